#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A widget's event (a button's click, a toggle's value change). Listeners set
// on the template ("persistent") run first, then run-time listeners in order
// of addition. RemoveAllListeners drops only the run-time ones. Adding or
// removing while the event runs is safe: removed listeners are skipped, added
// ones wait for the next invoke.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // Template-set listeners; they survive RemoveAllListeners.
    ListenerId AddPersistentListener(Listener fn) { return AddEntry(m_Persistent, nullptr, std::move(fn)); }
    ListenerId AddListener(Listener fn) { return AddEntry(m_Runtime, nullptr, std::move(fn)); }
    // A listener keyed by its owner, removable with RemoveListeners(owner).
    ListenerId AddListener(const void* owner, Listener fn) { return AddEntry(m_Runtime, owner, std::move(fn)); }
    // Removes a run-time or persistent listener by its id; false when unknown.
    bool RemoveListener(ListenerId id) {
        return RemoveIf(m_Runtime, [id](const Entry& e) { return e.Id == id; }) ||
               RemoveIf(m_Persistent, [id](const Entry& e) { return e.Id == id; });
    }
    void RemoveListeners(const void* owner) {
        if (!owner) return;
        RemoveIf(m_Runtime, [owner](const Entry& e) { return e.Owner == owner; });
    }
    void RemoveAllListeners() {
        for (auto& e : m_Runtime) e->Live = false;
        m_Runtime.clear();
    }
    void RemoveAllPersistentListeners() {
        for (auto& e : m_Persistent) e->Live = false;
        m_Persistent.clear();
    }
    int PersistentListenerCount() const { return static_cast<int>(m_Persistent.size()); }
    int RuntimeListenerCount() const { return static_cast<int>(m_Runtime.size()); }

    void Invoke(Args... args) const {
        auto snapshot = m_Persistent;
        snapshot.insert(snapshot.end(), m_Runtime.begin(), m_Runtime.end());
        for (auto& e : snapshot)
            if (e->Live && e->Fn) e->Fn(args...);
    }

private:
    struct Entry {
        ListenerId Id;
        const void* Owner;
        Listener Fn;
        bool Live;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    ListenerId AddEntry(List& list, const void* owner, Listener fn) {
        ListenerId id = ++m_NextId;
        list.push_back(std::make_shared<Entry>(Entry{id, owner, std::move(fn), true}));
        return id;
    }
    template <typename Pred>
    static bool RemoveIf(List& list, Pred pred) {
        bool any = false;
        for (auto& e : list)
            if (pred(*e)) {
                e->Live = false;
                any = true;
            }
        std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return !e->Live; });
        return any;
    }

    List m_Persistent;
    List m_Runtime;
    ListenerId m_NextId = 0;
};

} // namespace engine
