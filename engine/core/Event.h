#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event. Handlers are keyed by the identity of their owner, so an
// owner can add itself once (AddUnique) and remove all of its handlers. Adding
// or removing handlers while the event is raised is safe: handlers removed
// during a raise are not called, handlers added during a raise wait for the
// next one.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) {
        m_Handlers.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler), true}));
    }
    void Add(Handler handler) { Add(nullptr, std::move(handler)); }
    // Adds the handler unless the owner already has one; returns whether it was added.
    bool AddUnique(const void* owner, Handler handler) {
        if (owner && Contains(owner)) return false;
        Add(owner, std::move(handler));
        return true;
    }
    void Remove(const void* owner) {
        for (auto& e : m_Handlers)
            if (e->Owner == owner) e->Live = false;
        std::erase_if(m_Handlers, [owner](auto& e) { return e->Owner == owner; });
    }
    bool Contains(const void* owner) const {
        for (auto& e : m_Handlers)
            if (e->Live && e->Owner == owner) return true;
        return false;
    }
    void Clear() {
        for (auto& e : m_Handlers) e->Live = false;
        m_Handlers.clear();
    }
    bool Empty() const { return m_Handlers.empty(); }
    size_t Count() const { return m_Handlers.size(); }

    void Invoke(Args... args) const {
        auto snapshot = m_Handlers;
        for (auto& e : snapshot)
            if (e->Live && e->Callback) e->Callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        const void* Owner;
        Handler Callback;
        bool Live;
    };
    std::vector<std::shared_ptr<Entry>> m_Handlers;
};

} // namespace engine
