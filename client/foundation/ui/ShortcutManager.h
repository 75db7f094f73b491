#pragma once
#include <functional>
#include <map>
#include <vector>

#include "client/foundation/core/Singleton.h"

// Navigation shortcuts by id. Its set-up runs once the game tables are loaded
// (after the pack check); the screens that register actions come later.
class ShortcutManager : public SingletonObject<ShortcutManager> {
public:
    using Action = std::function<void(const std::vector<int>& args)>;
    using Validity = std::function<bool(const std::vector<int>& args)>;

    void Initialization();
    bool IsInitialized() const { return m_IsInitialized; }
    // Runs the action of the id; false when none is registered.
    bool TryShortcut(int id) const;
    void Register(int id, std::function<void()> action) {
        if (!action) return;
        Register(id, [action = std::move(action)](const std::vector<int>&) { action(); });
    }
    // An action that takes the place's arguments; without a validity check every argument list is accepted.
    void Register(int id, Action action, Validity isValid = nullptr) {
        m_DictOfShortcut[id] = Entry{std::move(action), std::move(isValid)};
    }
    // Whether the place can be followed now: an action is registered and accepts the arguments.
    bool IsValidShortcut(int id, const std::vector<int>& args) const;
    // Follows the place when it is valid; otherwise nothing happens.
    void MoveToAcquireLocation(int id, const std::vector<int>& args) const;

private:
    struct Entry {
        Action action;
        Validity isValid;
    };
    bool m_IsInitialized = false;
    std::map<int, Entry> m_DictOfShortcut;
};
