#pragma once
#include <functional>
#include <map>
#include <vector>

#include "client/foundation/core/Singleton.h"

// What a shortcut id does: open its place, and tell whether it can be followed now.
class ShortcutAction {
public:
    using Execute_t = std::function<void(const std::vector<int>& args)>;
    using IsValid_t = std::function<bool(const std::vector<int>& args)>;

    static bool kDEFAULT_IS_VALID(const std::vector<int>&) { return true; }

    Execute_t Execute;
    IsValid_t IsValid = kDEFAULT_IS_VALID;
};

// Navigation shortcuts by id. The table of places is registered by the screens'
// layer (installed at start-up) when the packs and game tables have loaded.
class ShortcutManager : public SingletonObject<ShortcutManager> {
public:
    using Action = ShortcutAction::Execute_t;
    using Validity = ShortcutAction::IsValid_t;
    // The last cleared hard stage: its validity is the player's progress, not its check.
    static constexpr int SCENE_LAST_HARD_STAGE_INFO = 230200;

    // Registers every place; runs again at each later end of pack loading
    // (the first registration of an id stays).
    void Initialization();
    bool IsInitialized() const { return m_IsInitialized; }
    // The screens' layer installs the table that Initialization registers, and the
    // rule that tells whether the player has a last cleared hard stage group.
    static void SetTable(std::function<void(ShortcutManager&)> registerAll);
    static void SetHasLastHardStageGroup(std::function<bool()> hasGroup);

    // Registers path unless it is registered already; no check means always valid.
    void AddShortcutAction(int path, Action action, Validity isValid = nullptr);
    // Replaces whatever path held (a screen or a test installing its own place).
    void Register(int id, std::function<void()> action) {
        if (!action) return;
        Register(id, [action = std::move(action)](const std::vector<int>&) { action(); });
    }
    void Register(int id, Action action, Validity isValid = nullptr);
    bool IsRegistered(int id) const { return m_DictOfShortcut.count(id) != 0; }

    // Whether the place can be followed now.
    bool IsValidShortcut(int shortcut, const std::vector<int>& args) const;
    // Follows the place when it is registered and valid; the remembered item is
    // cleared afterwards in every case.
    void MoveToAcquireLocation(int shortcut, const std::vector<int>& args);

    // The item whose acquisition place is followed next (0 for none).
    void SetItemId(int itemId) { m_ItemId = itemId; }
    int ItemId() const { return m_ItemId; }

private:
    bool m_IsInitialized = false;
    std::map<int, ShortcutAction> m_DictOfShortcut;
    int m_ItemId = 0;
};
