/*
 * Keeps a map from shortcut id to an action and its validity check, filled by a table function
 * that another layer installs. SetTable has to come before Initialization for the places to be
 * registered; afterwards callers ask IsValidShortcut or follow a place with MoveToAcquireLocation.
 */
#include "client/foundation/ui/ShortcutManager.h"

#include <string>

#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"

namespace {
// A function-local static is built on first use, so installing the hook does not depend on static
// initialization order.
InstalledHook<void(ShortcutManager&)>& Table() {
    static InstalledHook<void(ShortcutManager&)> hook("the shortcut table");
    return hook;
}
InstalledHook<bool()>& HasLastHardStageGroup() {
    static InstalledHook<bool()> hook("the last hard stage rule");
    return hook;
}
} // namespace

void ShortcutManager::SetTable(std::function<void(ShortcutManager&)> registerAll) { Table().Set(std::move(registerAll)); }

void ShortcutManager::SetHasLastHardStageGroup(std::function<bool()> hasGroup) {
    HasLastHardStageGroup().Set(std::move(hasGroup));
}

void ShortcutManager::Initialization() {
    if (const auto* registerAll = Table().Get()) (*registerAll)(*this);
    m_IsInitialized = true;
    engine::Log::Info("shortcuts: " + std::to_string(m_DictOfShortcut.size()) + " registered");
}

void ShortcutManager::AddShortcutAction(int path, Action action, Validity isValid) {
    // The first registration wins here, whereas Register overwrites both the action and the check.
    if (!action || m_DictOfShortcut.count(path)) return;
    Register(path, std::move(action), std::move(isValid));
}

void ShortcutManager::Register(int id, Action action, Validity isValid) {
    if (!action) return;
    ShortcutAction& entry = m_DictOfShortcut[id];
    entry.Execute = std::move(action);
    // An empty std::function would throw when called, so a missing check becomes the one that
    // accepts everything.
    entry.IsValid = isValid ? std::move(isValid) : Validity(ShortcutAction::kDEFAULT_IS_VALID);
}

bool ShortcutManager::IsValidShortcut(int shortcut, const std::vector<int>& args) const {
    if (shortcut == SCENE_LAST_HARD_STAGE_INFO) {
        // Answered before the map is consulted, so the id need not be registered; without an
        // installed rule the answer is false.
        const auto* hasGroup = HasLastHardStageGroup().Get();
        return hasGroup && (*hasGroup)();
    }
    auto it = m_DictOfShortcut.find(shortcut);
    return it != m_DictOfShortcut.end() && it->second.IsValid(args);
}

void ShortcutManager::MoveToAcquireLocation(int shortcut, const std::vector<int>& args) {
    auto it = m_DictOfShortcut.find(shortcut);
    if (it != m_DictOfShortcut.end() && it->second.IsValid(args)) {
        // A copy: the action may register places or open screens that follow others.
        ShortcutAction::Execute_t execute = it->second.Execute;
        execute(args);
    }
    // Cleared only after the action, which can therefore still read ItemId.
    m_ItemId = 0;
}
