#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

// Something that finishes over later frames: a scene load, an unload, a task.
// Routines can await it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return m_IsDone; }
    float Progress() const { return m_Progress; }
    void SetProgress(float p) { m_Progress = p; }
    bool AllowSceneActivation() const { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }
    // Runs at once when already done.
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (m_IsDone) {
            if (callback) callback(*this);
            return;
        }
        m_Callbacks.push_back(std::move(callback));
    }
    void Complete() {
        if (m_IsDone) return;
        m_IsDone = true;
        m_Progress = 1.0f;
        auto callbacks = std::move(m_Callbacks);
        m_Callbacks.clear();
        for (auto& cb : callbacks)
            if (cb) cb(*this);
    }

private:
    bool m_IsDone = false;
    float m_Progress = 0;
    bool m_AllowSceneActivation = true;
    std::vector<std::function<void(AsyncOperation&)>> m_Callbacks;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
