#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

// Work that finishes over later frames and may fail; routines can await it.
class AsyncTask : public engine::AsyncOperation {
public:
    // Completes the task as failed.
    void Fail(std::string reason) {
        if (IsDone()) return;
        m_Error = std::move(reason);
        Complete();
    }
    bool IsFaulted() const { return m_Error.has_value(); }
    const std::optional<std::string>& Error() const { return m_Error; }

private:
    std::optional<std::string> m_Error;
};

// Handlers that each may hand back a task to wait for, added once per owner
// and removed by the owner's identity.
template <typename... Args>
class AsyncTaskEvent {
public:
    using Handler = std::function<std::shared_ptr<AsyncTask>(Args...)>;

    void Add(const void* owner, Handler handler) {
        if (handler) m_Handlers.push_back({owner, std::move(handler)});
    }
    void Remove(const void* owner) {
        std::erase_if(m_Handlers, [owner](const Entry& e) { return e.Owner == owner; });
    }
    bool Empty() const { return m_Handlers.empty(); }
    void Clear() { m_Handlers.clear(); }

    // Calls every handler (a snapshot: handlers may remove themselves) and
    // returns the tasks they handed back.
    std::vector<std::shared_ptr<AsyncTask>> Invoke(Args... args) const {
        auto snapshot = m_Handlers;
        std::vector<std::shared_ptr<AsyncTask>> tasks;
        for (auto& entry : snapshot)
            if (auto task = entry.Callback(args...)) tasks.push_back(std::move(task));
        return tasks;
    }

private:
    struct Entry {
        const void* Owner;
        Handler Callback;
    };
    std::vector<Entry> m_Handlers;
};
