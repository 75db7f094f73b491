#pragma once
#include <functional>
#include <map>

#include "client/foundation/core/Singleton.h"

// Navigation shortcuts by id. Its set-up runs once the game tables are loaded
// (after the pack check); the screens that register actions come later.
class ShortcutManager : public SingletonObject<ShortcutManager> {
public:
    void Initialization();
    bool IsInitialized() const { return m_IsInitialized; }
    // Runs the action of the id; false when none is registered.
    bool TryShortcut(int id) const;
    void Register(int id, std::function<void()> action) { m_DictOfShortcut[id] = std::move(action); }

private:
    bool m_IsInitialized = false;
    std::map<int, std::function<void()>> m_DictOfShortcut;
};
