#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserData.h"

class ShortcutManager;
class StageChapterGroupData;
class UserGuideData;

// The places shortcut ids lead to, registered in the order of their ids.
// Each action reads its arguments when it runs and looks its rows up before it opens anything.
class ShortcutActions {
public:
    using Args = std::vector<int>;

    // Fills the item-to-stage cache, then registers every id (the first registration stays).
    static void Initialization(ShortcutManager& manager);
    // Whether the player has a last cleared hard stage group (the rule of 230200).
    static bool HasLastHardStageGroup();
    // The stage groups 230100 and 230200 lead to: the last cleared group of the kind
    // (for hard, else the first group with a hard stage), or the remembered item's
    // closest cleared stage of the kind; null for none.
    static const StageChapterGroupData* NormalStageTarget();
    static const StageChapterGroupData* HardStageTarget();

    // The guide among the candidates that a guide shortcut opens: highest level,
    // then limit break, then its esper's level, then its esper's grade; null for none.
    static std::shared_ptr<UserGuideData> GetInventoryGuideData(const UserList<UserGuideData>& guides);

    // The checks.
    static bool CharacterInformationDefaultFunc(const Args& args);
    static bool Func510110(const Args& args);
    static bool Func510111(const Args& args);
    static bool GuideUpgradeFunc(const Args& args);
    static bool DailyDungeonDefaultFunc(const Args& args);
    static bool Func330000(const Args& args);
    static bool CombinationDefaultFunc(const Args& args);
    static bool ExplorationDefaultFunc(const Args& args);
    static bool AIChattingDefaultFunc(const Args& args);
    static bool Func1331002(const Args& args);
    static bool Func1342000(const Args& args);
};
