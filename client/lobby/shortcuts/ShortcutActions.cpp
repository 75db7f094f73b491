/*
 * Maps numeric shortcut ids to the code that opens the matching screen. Rows builds a table of id,
 * required argument count, action and optional check, and Initialization registers each row with
 * the ShortcutManager behind a test on the argument count, so actions and checks can read their
 * arguments directly. Two helpers recur in the actions: New does nothing when such a screen is
 * open, Reuse takes the open one. Screens that depend on server lists are filled in the request's
 * callback. The checks at the end decide whether a shortcut's target is open to the player.
 */
#include "client/stage/ChallengeInformationPopup.h"
#include "client/lobby/shortcuts/ShortcutActions.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "client/app/GameNoticePopup.h"
#include "client/app/SceneLoader.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingListSlot.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/achievements/AchievementMenuFullPopup.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/features/collection/CollectionCharacterList.h"
#include "client/features/collection/CollectionIllust.h"
#include "client/features/collection/CollectionIllustPlayPopup.h"
#include "client/features/collection/CollectionMenuFullPopup.h"
#include "client/features/collection/CollectionStory.h"
#include "client/features/collection/GuidingStory.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaBanners.h"
#include "client/features/inventory/Inventory.h"
#include "client/features/inventory/InventoryDecomposition.h"
#include "client/features/inventory/Combination.h"
#include "client/features/inventory/CombinationSelect.h"
#include "client/features/events/EventScreens.h"
#include "client/features/shop/Shop.h"
#include "client/ui/tips/TipFullPopup.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/lobby/MissionMain.h"
#include "client/lobby/menu/Mail.h"
#include "client/lobby/shortcuts/ShortcutStageItems.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/DailyDungeonStage.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "client/stage/StageSlot.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"

namespace {

using Args = ShortcutActions::Args;
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;

// The group behind 1100000 and 1110000 and the one FirstSubClass searches. 1120000 takes the
// product's own group instead.
constexpr int kSHOP_GROUP = 1000;
constexpr int kTEXT_NO_NOTICE = 51012;
// Contents groups whose completion opens a feature; the checks at the end of the file pass them to
// GroupAchieved.
constexpr int kCONTENTS_COMBINATION = 12;
constexpr int kCONTENTS_EXPLORATION = 17;
constexpr int kCONTENTS_AICHAT = 18;

// Takes null so that callers can hand over a screen pointer untested; the order of screens is then
// left as it is.
template <typename T>
void Top(T* screen) {
    if (screen) UIOrderManager::Instance()->SetTopSUI(screen);
}

// A new screen; when one of the type is open already the shortcut goes no further.
template <typename T>
void New(std::function<void(T*)> init) {
    // The open screen keeps its state: `init` isn't passed on, so the tab or target of the
    // shortcut has no effect on it. Where an open screen has to move to the target, Reuse is the
    // one to take.
    if (UIInstanceManager::Instance()->GetObject<T>()) return;
    PrefabCreator::CreateBundleSUI<T>(std::move(init));
}

// `init` must suit a fresh screen as well as one that is already up. OpenMissions,
// OpenAchievements and OpenDailyReward rely on it to fill and show the screen they made hidden.
template <typename T>
void Reuse(std::function<void(T*)> init) {
    PrefabCreator::CreateOrGetBundleSUI<T>(std::move(init));
}

// The owner of the detail popup's escape handler when a shortcut opened it.
constexpr int kEXPLORATION_SHORTCUT = 1010000;

// Also the first step of 1010000, which hides this screen again once the detail popup is there.
void OpenExploration() {
    Reuse<ExplorationMain>([](ExplorationMain* screen) {
        screen->Show();
        screen->UpdateUI();
    });
}

// nullopt means that the major class has no sub classes. Callers pass it on to the shop as it is,
// so an empty list is no error.
std::optional<int> FirstSubClass(int major) {
    const std::vector<int> subs = TableManager::Instance()->GetShopSubClasses(kSHOP_GROUP, major);
    if (subs.empty()) return std::nullopt;
    return subs.front();
}

// The owned esper of argument 0; null when it is not owned.
std::shared_ptr<UserEsperData> Esper(const Args& args) { return DataManager::Instance()->GetEsperData(args[0]); }

// The cap belongs to the esper's current promotion and grows with it. Without a limit row it is 0,
// so an esper of level 1 or more doesn't count as below its cap.
int LevelCap(const UserEsperData& esper) {
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(esper);
    return limit ? limit->GetAscendCount(esper.promotion) : 0;
}

// The character screen on the esper of argument 0, then `tab` when one is given.
void CharacterOn(const Args& args, std::optional<kTAB_TYPE> tab, bool upgrade = false,
                 kSkillType skill = kSkillType::None) {
    // Looks the id up in the table before any screen is made, so an unknown one leaves a warning
    // with its number and the current screen stays.
    const ActorData* actor = TableManager::Instance()->GetActorData(args[0]);
    if (!actor) {
        engine::Log::Warning("shortcut: no esper row " + std::to_string(args[0]));
        return;
    }
    // UpdateEsper comes before UpdateTab so that the tab has its esper to show. `upgrade` and
    // `skill` matter only with a tab; without one they are dropped.
    New<CharacterInformation>([actor, tab, upgrade, skill](CharacterInformation* screen) {
        Top(screen);
        screen->UpdateEsper(actor, true);
        if (tab) screen->UpdateTab(*tab, upgrade, skill);
    });
}

std::optional<UserList<UserGuideData>> Guides(int index) { return DataManager::Instance()->GetGuideDatas(index); }

// Works in two steps: the screen is made hidden at once, then filled and shown when the list has
// come. The callback goes through Reuse, so it finds that hidden screen, or makes a new one if it
// was closed in the meantime. A mission screen that was open before stays visible during the
// request, because New leaves it alone.
void OpenMissions(MissionData::kCONTENTS_TYPE type) {
    New<MissionMain>([](MissionMain* mission) { mission->Hide(); });
    // The screen opens on what the store holds, error or not.
    NetworkManager::Instance()->ReqAchievementListAll([type](const platform::JSONNode&, bool) {
        Reuse<MissionMain>([type](MissionMain* mission) {
            Top(mission);
            mission->UpdateUI(type);
            mission->Show();
        });
    });
}

// The achievement menu as the lobby opens it; with a category, that category's screen over it.
void OpenAchievements(std::optional<AchievementsData::kCATEGORY> category) {
    // Hidden first and shown in the callback, as in OpenMissions.
    New<AchievementMenuFullPopup>([](AchievementMenuFullPopup* menu) { menu->Hide(); });
    NetworkManager::Instance()->ReqAchievementListAll([category](const platform::JSONNode&, bool) {
        // The achievement badge is brought up to date after the list has come and before the menu
        // is shown.
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Achievement);
        Reuse<AchievementMenuFullPopup>([category](AchievementMenuFullPopup* menu) {
            Top(menu);
            menu->Show();
            menu->ShowPopupAnimation();
            if (category) menu->UpdateUI(*category);
        });
    });
}

// The challenge's information popup on one tab, with the player's record.
void OpenChallengeInformation(ChallengeInformationPopup::kTAB_TYPE tab) {
    const auto& user = DataManager::Instance()->UserData();
    // The record is null when there is no user data, and UpdateUI receives it like that. The
    // shared pointer is copied into the function below, so the record lives on even if the user
    // data is replaced before it runs.
    std::shared_ptr<UserChallengeInfo> record = user ? user->challengeInfo : nullptr;
    New<ChallengeInformationPopup>([record, tab](ChallengeInformationPopup* popup) {
        Top(popup);
        popup->UpdateUI(record, tab);
        popup->Show();
    });
}

// The row table: id, how many arguments the action reads, the action, the check.
struct Row {
    int id;
    // The arguments the row can't do without. Initialization turns shorter arrays away from both
    // action and check, which is what makes a[0] valid in them. Optional ones aren't counted:
    // 1110000 has 1 here although it also takes a sub class as its second argument.
    size_t reads;
    std::function<void(const Args&)> action;
    // Null when the argument count is the only condition.
    std::function<bool(const Args&)> check;
};

// The event screen, activated when open, else made, raised and shown; then on its tab.
void OpenEvent(EventTab::EventCategory category, std::optional<int> group, bool mission) {
    EventUI* screen = UIInstanceManager::Instance()->GetObject<EventUI>();
    if (screen) {
        // An open screen may be inactive, so it is switched on. Top and Show run only for one that
        // is newly made.
        screen->CacheGameObject()->SetActive(true);
    } else {
        screen = PrefabCreator::CreateBundleSUI<EventUI>([](EventUI* s) {
            Top(s);
            s->Show();
        });
    }
    // Runs on both paths, so the category, group and mission flag apply however the screen was
    // obtained.
    if (screen) screen->Open(category, group, mission);
}

// The attendance screen once the boards are fresh, on the tab of `board` when given.
void OpenDailyReward(std::optional<int> board) {
    // Hidden until the attendance list has come, so that the player doesn't see boards that are
    // out of date.
    if (!UIInstanceManager::Instance()->GetObject<DailyReward>())
        PrefabCreator::CreateBundleSUI<DailyReward>([](DailyReward* screen) { screen->Hide(); });
    NetworkManager::Instance()->ReqAttendanceList([board](const platform::JSONNode&, bool) {
        Reuse<DailyReward>([board](DailyReward* screen) {
            Top(screen);
            screen->Show();
            // Has to come before SelectTab, which picks among the tabs that are set up here. With
            // no board, or with an id that has no row, the choice made by Initialize stands.
            screen->Initialize();
            if (!board || !screen->m_LeftTab) return;
            if (const AttendanceGroupData* row = TableManager::Instance()->GetAttendanceGroup(*board)) screen->m_LeftTab->SelectTab(*row);
        });
    });
}

// The challenge's information popup goes before a stage screen opens over it.
void ExitChallengeInformationPopup() {
    if (UIInstanceManager::Instance()->GetObject<ChallengeInformationPopup>()) UIInstanceManager::Instance()->Destroy<ChallengeInformationPopup>();
}

using kSTAGE_TYPE = StageChapterListFullPopup::kSTAGE_TYPE;

// The chapter list on a page; `show` also shows a list that was hidden under a map.
void OpenChapterList(kSTAGE_TYPE page, bool show = false) {
    // With `show` false a hidden list stays hidden, which suits the rows that put a map over it.
    // 230100 passes true because it may end on the list itself.
    Reuse<StageChapterListFullPopup>([page, show](StageChapterListFullPopup* list) {
        Top(list);
        if (show) list->Show();
        list->UpdateUI(page);
    });
}

// A chapter's map, which shows the chapter list again when it goes; null when
// a map is open already.
StageFullPopup* OpenStageMap(const ChapterGroupData* chapter, bool scrollLast) {
    // The null tells callers to stop, so a map the player already has open isn't scrolled or moved
    // to another chapter.
    if (UIInstanceManager::Instance()->GetObject<StageFullPopup>()) return nullptr;
    return PrefabCreator::CreateBundleSUI<StageFullPopup>(
        [chapter, scrollLast](StageFullPopup* map) {
            Top(map);
            map->UpdateStage(chapter, scrollLast);
            map->Show();
        },
        [] { UIInstanceManager::Instance()->Show<StageChapterListFullPopup>(); });
}

// The map scrolled to a stage group, its node touched (which opens the stage's information).
void TouchGroup(StageFullPopup* map, int group) {
    // Goes through the slot's own OnTouch so that a shortcut and a tap by the player take the same
    // path. If the map has no slot for the group, it is only scrolled.
    map->UpdateScrollToTarget(group);
    if (StageSlot* slot = map->FindSlotByGroup(group)) slot->OnTouch();
}

// `hard` picks the column to compare, and the first match in table order wins. With a row of
// StageNormal 101 and StageHard 201, stage 201 is found only when `hard` is true.
const StageChapterGroupData* FirstGroupOf(int stage, bool hard) {
    for (const StageChapterGroupData* row : TableManager::Instance()->GetStageGroupDatas())
        if (row && (hard ? row->StageHard : row->StageNormal) == stage) return row;
    return nullptr;
}

// Groups and chapters are joined through StageMainGroup, not through the chapter's index, hence
// the search over the rows.
const ChapterGroupData* ChapterOfMainGroup(int mainGroup) {
    for (const ChapterGroupData* chapter : TableManager::Instance()->GetChapterGroupDatas())
        if (chapter && chapter->StageMainGroup == mainGroup) return chapter;
    return nullptr;
}

// The map of the target group's chapter on that group; the stage information the touch opened, or null.
StageInformationPopup* OpenGroupOnMap(const StageChapterGroupData* target) {
    // Null can come from three places: no chapter for the group, a map that is already open, or a
    // touch that opened no popup. Callers have to test the result.
    const ChapterGroupData* chapter = ChapterOfMainGroup(target->StageMainGroup);
    if (!chapter) return nullptr;
    StageFullPopup* map = OpenStageMap(chapter, false);
    if (!map) return nullptr;
    TouchGroup(map, target->Index);
    // OnTouch doesn't hand back what it opened, so the popup is looked up among the open screens.
    return UIInstanceManager::Instance()->GetObject<StageInformationPopup>();
}

// The stage group an item is followed to: its closest cleared stage of the kind, else `fallback`.
const StageChapterGroupData* ItemGroup(bool normal, const StageChapterGroupData* fallback) {
    // Item 0 means that no item is being followed. It gives stage 0 and thus `fallback`, as does
    // an item with no cleared stage. If the closest stage is 203, the result is the first group
    // that has 203 in the wanted column. `fallback` may itself be null.
    const int item = ShortcutManager::Instance()->ItemId();
    const int stage = item ? ShortcutStageItems::Instance()->GetClosestClearStageByItemIndex(normal, item) : 0;
    if (stage == 0) return fallback;
    const StageChapterGroupData* group = FirstGroupOf(stage, !normal);
    return group ? group : fallback;
}

// The information popup on its hard stage: its toggle named so, else the popup's own switch.
void SwitchToHard(StageInformationPopup* popup) {
    for (engine::Toggle* toggle : popup->GetSceneObject()->GetComponentsInChildren<engine::Toggle>(true)) {
        std::string name = toggle->GetSceneObject()->Name();
        // Lower case lets names such as "ToggleHard" and "hardToggle" both match. The parameter is
        // an unsigned char because std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("hard") != std::string::npos) {
            // The first match ends the search; OnToggleHard after the loop is reached only when no
            // name fits.
            toggle->SetIsOn(true);
            return;
        }
    }
    popup->OnToggleHard(true);
}

// An open dungeon screen isn't moved to another sub group, because New stops there. 330000 still
// adds its information popup in that case.
void OpenDailyDungeon(DungeonSubGroupData::kSUB_GROUP subGroup) {
    New<DailyDungeonStage>([subGroup](DailyDungeonStage* screen) {
        Top(screen);
        screen->UpdateUI(subGroup);
        screen->Show();
    });
}

void OpenInventory(std::optional<Inventory::kTAB_TYPE> tab) {
    Reuse<Inventory>([tab](Inventory* inventory) {
        Top(inventory);
        // Without a tab an inventory that is already open keeps the page it is on.
        if (tab) inventory->UpdateUI(*tab);
        inventory->Show();
    });
}

void OpenDecomposition(Inventory::kTAB_TYPE tab) {
    Reuse<InventoryDecomposition>([tab](InventoryDecomposition* screen) {
        Top(screen);
        screen->UpdateUI(tab);
    });
}

// Starts on banner 0. 710000 calls this first and then switches to its own banner.
void OpenGacha() {
    Reuse<Gacha>([](Gacha* gacha) {
        gacha->UpdateBanners(0);
        gacha->Show();
        Top(gacha);
    });
}

void OpenGuidingStory(int esper, GuidingStory::kCALL_TYPE from) {
    // The argument is an esper id from outside, so a missing row ends the shortcut before a screen
    // is made.
    const ActorData* actor = TableManager::Instance()->GetActorData(esper);
    if (!actor) return;
    New<GuidingStory>([actor, from](GuidingStory* story) {
        Top(story);
        story->UpdateUI(actor, from);
    });
}

void OpenCollectionList(UserCharacterData::kCLASS kind) {
    New<CollectionCharacterListPopup>([kind](CollectionCharacterListPopup* list) {
        Top(list);
        list->UpdateUI(kind);
    });
}

void OpenCollectionCharacter(int index) {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(index);
    if (!row) return;
    New<CollectionCharacter>([row](CollectionCharacter* viewer) {
        Top(viewer);
        viewer->UpdateUI(row);
    });
}

void OpenCollectionStory(CollectionStory::kTAB_TYPE tab) {
    New<CollectionStory>([tab](CollectionStory* story) {
        Top(story);
        story->UpdateUI(tab);
    });
}

void OpenCollectionIllust(CollectionIllust::kTAB_TYPE tab) {
    New<CollectionIllust>([tab](CollectionIllust* illust) {
        Top(illust);
        illust->UpdateUI(tab, false);
    });
}

// The order of the rows doesn't matter, as each is registered under its own id. Arguments are cast
// to enums as they come, so the numbers in shortcut data have to match the enum values. An action
// must not count on its check having run just before, so many test their rows and records again.
std::vector<Row> Rows() {
    using S = ShortcutActions;
    // Rows whose argument 0 reads as 0 when the array is empty.
    auto a0OrZero = [](const Args& args) { return args.empty() ? 0 : args[0]; };
    std::vector<Row> rows;
    rows.push_back({100000, 0, [](const Args&) {
                        engine::Scene* active = engine::SceneManager::GetActiveScene();
                        // In the lobby it is enough to close what is open. From another scene, or
                        // with no active scene, the lobby has to be loaded.
                        if (active && active->BuildIndex() == static_cast<int>(kSCENE::Lobby))
                            UIInstanceManager::Instance()->EscapeTopAll(true);
                        else
                            SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
                    }, nullptr});
    rows.push_back({200000, 0, [](const Args&) {
                        ExitChallengeInformationPopup();
                        New<StageChapterListFullPopup>([](StageChapterListFullPopup* list) {
                            list->UpdateUI(kSTAGE_TYPE::Chapter);
                            Top(list);
                        });
                    }, nullptr});
    rows.push_back({210000, 1, [](const Args& a) {
                        ExitChallengeInformationPopup();
                        // Opened before the id is looked up, so an unknown chapter still leaves
                        // the player on the chapter list.
                        OpenChapterList(kSTAGE_TYPE::Chapter);
                        if (const ChapterGroupData* chapter = TableManager::Instance()->GetChapterGroupData(a[0])) OpenStageMap(chapter, true);
                    }, nullptr});
    rows.push_back({220000, 1, [](const Args& a) {
                        ExitChallengeInformationPopup();
                        OpenChapterList(kSTAGE_TYPE::Chapter);
                        const StageChapterGroupData* group = FirstGroupOf(a[0], false);
                        // `chapter` can be set only when `group` is, so the single null test below
                        // also covers the later use of group->Index.
                        const ChapterGroupData* chapter = group ? ChapterOfMainGroup(group->StageMainGroup) : nullptr;
                        if (!chapter) return;
                        if (StageFullPopup* map = OpenStageMap(chapter, true)) TouchGroup(map, group->Index);
                    }, nullptr});
    rows.push_back({230100, 0, [](const Args&) {
                        ExitChallengeInformationPopup();
                        const StageChapterGroupData* target = ShortcutActions::NormalStageTarget();
                        // The list is shown in any case: with no target, or with a target that has
                        // no chapter, it is where the shortcut ends.
                        OpenChapterList(kSTAGE_TYPE::Chapter, true);
                        if (target) OpenGroupOnMap(target);
                    }, nullptr});
    rows.push_back({230200, 0, [](const Args&) {
                        ExitChallengeInformationPopup();
                        const StageChapterGroupData* target = ShortcutActions::HardStageTarget();
                        // Unlike 230100, this one opens no list when there is no target.
                        if (!target) return;
                        OpenChapterList(kSTAGE_TYPE::Chapter);
                        if (StageInformationPopup* popup = OpenGroupOnMap(target)) SwitchToHard(popup);
                    }, nullptr});
    rows.push_back({300000, 0, [](const Args&) {
                        New<StageChapterListFullPopup>([](StageChapterListFullPopup* list) {
                            Top(list);
                            list->UpdateUI(kSTAGE_TYPE::DailyDungeon);
                        });
                    }, nullptr});
    rows.push_back({310000, 1, [](const Args& a) {
                        const auto subs = TableManager::Instance()->GetDungeonSubGroupDatas(static_cast<DungeonMainGroupData::kMAIN_GROUP>(a[0]));
                        // The main group can have no sub groups, or a null first entry. Otherwise
                        // the first one decides the page.
                        if (subs.empty() || !subs.front()) return;
                        OpenDailyDungeon(subs.front()->SubGroup);
                    }, nullptr});
    rows.push_back({320000, 1, [](const Args& a) { OpenDailyDungeon(static_cast<DungeonSubGroupData::kSUB_GROUP>(a[0])); }, nullptr});
    rows.push_back({330000, 1, [](const Args& a) {
                        const DungeonStageGroupData* stage = TableManager::Instance()->GetDungeonStageGroupData(a[0]);
                        if (!stage) return;
                        // The dungeon screen goes first, on the page of the stage's sub group, so
                        // that the information popup comes up over it.
                        OpenDailyDungeon(stage->SubGroup);
                        New<StageInformationPopup>([stage](StageInformationPopup* popup) {
                            popup->UpdatePopup(stage, false);
                            popup->Show();
                        });
                    }, S::Func330000});
    rows.push_back({400000, 0, [](const Args&) {
                        New<StageChapterListFullPopup>([](StageChapterListFullPopup* list) {
                            Top(list);
                            list->UpdateUI(kSTAGE_TYPE::ChallengeDungeon);
                        });
                    }, S::DailyDungeonDefaultFunc});
    rows.push_back({410100, 0, [](const Args&) { OpenChallengeInformation(ChallengeInformationPopup::kTAB_TYPE::Reward); },
                    S::DailyDungeonDefaultFunc});
    rows.push_back({410200, 0, [](const Args&) {
                        // The missions open on what the store holds, error or not.
                        NetworkManager::Instance()->ReqAchievementListAll([](const platform::JSONNode&, bool) {
                            OpenChallengeInformation(ChallengeInformationPopup::kTAB_TYPE::Mission);
                        });
                    }, S::DailyDungeonDefaultFunc});
    rows.push_back({500000, 0, [](const Args&) {
                        New<CharacterInformation>([](CharacterInformation* screen) {
                            Top(screen);
                            screen->UpdateUI();
                        });
                    }, nullptr});
    // Gives no tab, so the screen stays on the one it opens with. The other rows that use
    // CharacterOn differ only in the tab and the upgrade and skill values.
    rows.push_back({510100, 1, [](const Args& a) { CharacterOn(a, std::nullopt); }, S::CharacterInformationDefaultFunc});
    rows.push_back({510110, 1, [](const Args& a) { CharacterOn(a, kTAB_TYPE::Esper, true); }, S::Func510110});
    rows.push_back({510111, 1, [](const Args& a) {
                        // The promotion screen takes the player's own record, not the table row.
                        // Null is tested here because the check is registered as a separate
                        // function.
                        std::shared_ptr<UserEsperData> esper = Esper(a);
                        if (!esper) return;
                        New<CharacterPromotion>([esper](CharacterPromotion* screen) {
                            Top(screen);
                            screen->UpdateUI(esper);
                        });
                    }, S::Func510111});
    rows.push_back({510200, 1, [](const Args& a) { CharacterOn(a, kTAB_TYPE::Guide); }, S::CharacterInformationDefaultFunc});
    rows.push_back({510300, 1, [](const Args& a) { CharacterOn(a, kTAB_TYPE::Skill); }, S::CharacterInformationDefaultFunc});
    // Reads two arguments: {5, 2} opens the skill tab of esper 5 on the skill type with the value
    // 2, while {5} alone is turned away by the count.
    rows.push_back({510310, 2, [](const Args& a) { CharacterOn(a, kTAB_TYPE::Skill, true, static_cast<kSkillType>(a[1])); },
                    S::CharacterInformationDefaultFunc});
    rows.push_back({510400, 1, [](const Args& a) { CharacterOn(a, kTAB_TYPE::Chipset); }, S::CharacterInformationDefaultFunc});
    rows.push_back({510500, 1, [](const Args& a) { CharacterOn(a, kTAB_TYPE::MemoryImprint); }, S::CharacterInformationDefaultFunc});
    using kINVENTORY_TAB = Inventory::kTAB_TYPE;
    rows.push_back({600000, 0, [](const Args&) { OpenInventory(std::nullopt); }, nullptr});
    rows.push_back({610100, 0, [](const Args&) { OpenInventory(kINVENTORY_TAB::Material); }, nullptr});
    rows.push_back({610200, 0, [](const Args&) { OpenInventory(kINVENTORY_TAB::Guide); }, nullptr});
    rows.push_back({610201, 0, [](const Args&) { OpenDecomposition(kINVENTORY_TAB::Guide); }, nullptr});
    rows.push_back({610300, 0, [](const Args&) { OpenInventory(kINVENTORY_TAB::Chipset); }, nullptr});
    rows.push_back({610301, 0, [](const Args&) { OpenDecomposition(kINVENTORY_TAB::Chipset); }, nullptr});
    rows.push_back({610400, 0, [](const Args&) { OpenDecomposition(kINVENTORY_TAB::Consumable); }, nullptr});
    // Makes the action for 620210 and 620212, which differ only in the tab. From the player's
    // guides of that index GetInventoryGuideData picks one; an empty list gives null and ends the
    // shortcut. The screen receives the guide's id, not the record.
    auto guideTab = [](GuideInformation::kTAB_TYPE tab) {
        return [tab](const Args& a) {
            std::optional<UserList<UserGuideData>> guides = Guides(a[0]);
            std::shared_ptr<UserGuideData> guide = guides ? ShortcutActions::GetInventoryGuideData(*guides) : nullptr;
            if (!guide) return;
            const std::string id = guide->guideId;
            Reuse<GuideInformation>([tab, id](GuideInformation* screen) {
                Top(screen);
                screen->UpdateUI(tab, id);
            });
        };
    };
    rows.push_back({620210, 1, guideTab(GuideInformation::kTAB_TYPE::Levelup), S::GuideUpgradeFunc});
    rows.push_back({620211, 1, [](const Args& a) {
                        std::optional<UserList<UserGuideData>> guides = Guides(a[0]);
                        if (!guides) return;
                        UserList<UserGuideData> below;
                        for (const auto& guide : *guides) {
                            if (!guide) continue;
                            const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(*guide);
                            bool atCap = false;
                            // A guide whose level equals one of the AscendCount values is left
                            // out. With 20 and 40 in the row, a guide of level 20 drops out and
                            // one of level 27 stays. A guide without a limit row stays too.
                            if (limit)
                                for (const auto& cap : limit->LimitLevel) atCap = atCap || cap.AscendCount == guide->level;
                            if (!atCap) below.push_back(guide);
                        }
                        std::shared_ptr<UserGuideData> guide = ShortcutActions::GetInventoryGuideData(below);
                        if (!guide) return;
                        Reuse<GuideInformationPromotion>([guide](GuideInformationPromotion* screen) {
                            Top(screen);
                            screen->UpdateUI(guide);
                        });
                    }, S::GuideUpgradeFunc});
    rows.push_back({620212, 1, guideTab(GuideInformation::kTAB_TYPE::LimitBreak), S::GuideUpgradeFunc});
    rows.push_back({700000, 0, [](const Args&) { OpenGacha(); }, nullptr});
    rows.push_back({710000, 1, [](const Args& a) {
                        const GachaData* row = TableManager::Instance()->GetGachaData(a[0]);
                        // Tested before OpenGacha, so an unknown id leaves the current screen in
                        // place.
                        if (!row) return;
                        OpenGacha();
                        // The search comes after OpenGacha because the banners have to exist by
                        // then. They are matched by Index, so the banner and the table lookup
                        // needn't share the same row object.
                        for (GachaBanner* banner : engine::FindObjectsOfType<GachaBanner>())
                            if (banner->Data() && banner->Data()->Index == row->Index) {
                                banner->SetToggle(true);
                                break;
                            }
                    }, nullptr});
    rows.push_back({800000, 0, [](const Args&) {
                        Reuse<CombinationSelect>([](CombinationSelect* screen) {
                            Top(screen);
                            screen->UpdateUI(0);
                        });
                    }, S::CombinationDefaultFunc});
    rows.push_back({810000, 1, [](const Args& a) {
                        Reuse<CombinationSelect>([main = a[0]](CombinationSelect* screen) {
                            Top(screen);
                            screen->UpdateUI(main);
                        });
                    }, S::CombinationDefaultFunc});
    rows.push_back({820000, 1, [](const Args& a) {
                        Reuse<Combination>([item = a[0]](Combination* screen) {
                            Top(screen);
                            screen->Show();
                            screen->UpdateUI(item);
                        });
                    }, S::CombinationDefaultFunc});
    rows.push_back({900000, 0, [](const Args&) { OpenMissions(MissionData::kCONTENTS_TYPE::DailyMission); }, nullptr});
    rows.push_back({910000, 1, [](const Args& a) { OpenMissions(static_cast<MissionData::kCONTENTS_TYPE>(a[0])); }, nullptr});
    rows.push_back({1000000, 0, [](const Args&) { OpenExploration(); }, S::ExplorationDefaultFunc});
    rows.push_back({1010000, 1, [](const Args& a) {
                        OpenExploration();
                        const ExploreData* area = TableManager::Instance()->GetExploreData(a[0]);
                        // The exploration screen is already up at this point, so an unknown or
                        // closed area simply leaves the player there.
                        if (!area || !ExplorationDetailPopup::CanOpen(*area)) return;
                        Reuse<ExplorationDetailPopup>([area](ExplorationDetailPopup* popup) {
                            UIInstanceManager* screens = UIInstanceManager::Instance();
                            screens->Hide<ExplorationMain>();
                            // A reused popup may still hold the handler of an earlier shortcut, so
                            // that is taken off before the new one goes on; otherwise they would
                            // pile up. The address of the constant serves as the owner's key, and
                            // its number plays no part.
                            popup->OnEscape.Remove(&kEXPLORATION_SHORTCUT);
                            popup->OnEscape.Add(&kEXPLORATION_SHORTCUT, [] {
                                // The main screen was hidden when the popup opened, so leaving the
                                // popup has to show it again and then have it refreshed.
                                UIInstanceManager::Instance()->Show<ExplorationMain>();
                                UIInstanceManager::Instance()->Notify<ExplorationMain>(ExplorationMain::kNOTI::Refresh);
                            });
                            popup->Show();
                            popup->UpdateUI(*area);
                            Top(popup);
                        });
                    }, S::ExplorationDefaultFunc});
    rows.push_back({1100000, 0, [](const Args&) {
                        const std::vector<int> majors = TableManager::Instance()->GetShopMajorClasses(kSHOP_GROUP);
                        // Emptiness is carried along: without major classes both values are
                        // nullopt, and without sub classes only the second is.
                        std::optional<int> major = majors.empty() ? std::nullopt : std::optional<int>(majors.front());
                        std::optional<int> sub = major ? FirstSubClass(*major) : std::nullopt;
                        Reuse<Shop>([major, sub](Shop* shop) {
                            Top(shop);
                            shop->UpdateUI(kSHOP_GROUP, major, sub);
                        });
                    }, nullptr});
    rows.push_back({1110000, 1, [](const Args& a) {
                        const int major = a[0];
                        // The second argument is optional. {3, 7} opens sub class 7 of major class
                        // 3; {3} opens the first sub class of 3, or none when it has none.
                        std::optional<int> sub = a.size() > 1 ? std::optional<int>(a[1]) : FirstSubClass(major);
                        Reuse<Shop>([major, sub](Shop* shop) {
                            shop->UpdateUI(kSHOP_GROUP, major, sub);
                            Top(shop);
                        });
                    }, nullptr});
    rows.push_back({1120000, 1, [](const Args& a) {
                        const ShopData* product = TableManager::Instance()->GetShopData(a[0]);
                        if (!product) return;
                        const int group = product->ShopGroup;
                        const int major = product->CategoryNo;
                        // SubCategoryNo counts only when the product says that it uses one;
                        // otherwise the shop gets no sub class.
                        const std::optional<int> sub = product->IsSubCategoryUse ? std::optional<int>(product->SubCategoryNo) : std::nullopt;
                        Reuse<Shop>([group, major, sub](Shop* shop) {
                            Top(shop);
                            shop->UpdateUI(group, major, sub);
                        });
                        // Comes after the shop has been opened on the product's page, so that the
                        // buy popup belongs on top of it.
                        product->CreateBuyPopup();
                    }, nullptr});
    rows.push_back({1200000, 0, [](const Args&) {
                        Reuse<LobbyGuidingStory>([](LobbyGuidingStory* list) {
                            Top(list);
                            list->UpdateUI();
                            list->Show();
                        });
                    }, nullptr});
    // 1331101 opens the same story screen; only the call type differs, telling it whether it was
    // reached from the lobby or the collection.
    rows.push_back({1210000, 1, [](const Args& a) { OpenGuidingStory(a[0], GuidingStory::kCALL_TYPE::Lobby); }, nullptr});
    rows.push_back({1300000, 0, [](const Args&) {
                        New<CollectionMenuFullPopup>([](CollectionMenuFullPopup* menu) {
                            Top(menu);
                            menu->UpdateUI();
                        });
                    }, nullptr});
    rows.push_back({1310000, 0, [](const Args&) { OpenCollectionList(UserCharacterData::kCLASS::Esper); }, nullptr});
    rows.push_back({1310001, 1, [](const Args& a) { OpenCollectionCharacter(a[0]); }, nullptr});
    rows.push_back({1320000, 0, [](const Args&) { OpenCollectionList(UserCharacterData::kCLASS::Guide); }, nullptr});
    rows.push_back({1320001, 1, [](const Args& a) { OpenCollectionCharacter(a[0]); }, nullptr});
    rows.push_back({1330000, 0, [](const Args&) { OpenCollectionStory(CollectionStory::kTAB_TYPE::MainStory); }, nullptr});
    rows.push_back({1331002, 1, [](const Args& a) {
                        const ChapterGroupData* chapter = TableManager::Instance()->GetChapterGroupData(a[0]);
                        if (!chapter) return;
                        New<CollectionStoryChapterListPopup>([chapter](CollectionStoryChapterListPopup* list) {
                            Top(list);
                            list->UpdateUI(chapter);
                        });
                    }, S::Func1331002});
    rows.push_back({1331100, 0, [](const Args&) { OpenCollectionStory(CollectionStory::kTAB_TYPE::SideStory); }, nullptr});
    rows.push_back({1331101, 1, [](const Args& a) { OpenGuidingStory(a[0], GuidingStory::kCALL_TYPE::Collection); }, nullptr});
    rows.push_back({1340000, 0, [](const Args&) { OpenCollectionIllust(CollectionIllust::kTAB_TYPE::Chapter); }, nullptr});
    rows.push_back({1341100, 0, [](const Args&) { OpenCollectionIllust(CollectionIllust::kTAB_TYPE::Guiding); }, nullptr});
    rows.push_back({1342000, 1, [](const Args& a) {
                        const BookData* book = TableManager::Instance()->GetBookData(a[0]);
                        if (!book) return;
                        New<CollectionIllustPlayPopup>([book](CollectionIllustPlayPopup* popup) {
                            Top(popup);
                            popup->UpdateUI(book, false);
                        });
                    }, S::Func1342000});
    rows.push_back({1400000, 0, [](const Args&) { OpenAchievements(std::nullopt); }, nullptr});
    rows.push_back({1410000, 1, [](const Args& a) { OpenAchievements(static_cast<AchievementsData::kCATEGORY>(a[0])); }, nullptr});
    rows.push_back({1500000, 0, [](const Args&) {
                        New<Mail>([](Mail* mail) {
                            Top(mail);
                            mail->UpdateUI(Mail::kTAB_TYPE::Normal);
                        });
                    }, nullptr});
    rows.push_back({1600000, 0, [](const Args&) { OpenEvent(EventTab::EventCategory::Roulette, std::nullopt, false); }, nullptr});
    // Always passes a group, 0 for an empty array, whereas 1600000 passes none at all.
    rows.push_back({1610000, 0, [a0OrZero](const Args& a) {
                        OpenEvent(EventTab::EventCategory::Roulette, a0OrZero(a), false);
                    }, nullptr});
    // The AI chat; with a group, that group's row switched on and connected.
    rows.push_back({1700000, 0, [](const Args&) {
                        Reuse<AIChatting>([](AIChatting* chat) {
                            Top(chat);
                            chat->Show();
                            chat->UpdateUI();
                        });
                    }, S::AIChattingDefaultFunc});
    rows.push_back({1710000, 1, [](const Args& a) {
                        const int group = a[0];
                        Reuse<AIChatting>([group](AIChatting* chat) {
                            Top(chat);
                            chat->Show();
                            // The list has to be filled before SlotOf can find the group's row in
                            // it, and the row is switched on before OnTouchConnect so that the
                            // connection follows that choice.
                            chat->UpdateUI();
                            if (AIChattingListSlot* row = chat->SlotOf(group)) row->SetOn(true);
                            chat->OnTouchConnect();
                        });
                    }, S::AIChattingDefaultFunc});
    // The tips browser: on a category (0 All), or on the topic and page of one tip.
    const auto tips = [](std::function<void(TipFullPopup*)> open) {
        // Goes through New, so a browser that is already open stays on its page and `open` isn't
        // run.
        New<TipFullPopup>([open](TipFullPopup* browser) {
            Top(browser);
            open(browser);
        });
    };
    rows.push_back({1800000, 0, [tips](const Args&) { tips([](TipFullPopup* b) { b->OpenGroup(0); }); }, nullptr});
    rows.push_back({1810000, 0, [tips, a0OrZero](const Args& a) {
                        const int group = a0OrZero(a);
                        tips([group](TipFullPopup* b) { b->OpenGroup(group); });
                    }, nullptr});
    rows.push_back({1820000, 0, [tips, a0OrZero](const Args& a) {
                        const int index = a0OrZero(a);
                        tips([index](TipFullPopup* b) { b->OpenByTipIndex(index); });
                    }, nullptr});
    rows.push_back({1900000, 0, [](const Args&) { OpenDailyReward(std::nullopt); }, nullptr});
    rows.push_back({1910000, 1, [](const Args& a) { OpenDailyReward(a[0]); }, nullptr});
    rows.push_back({2000000, 0, [](const Args&) { OpenEvent(EventTab::EventCategory::SeasonPass, std::nullopt, false); }, nullptr});
    rows.push_back({2010000, 0, [a0OrZero](const Args& a) {
                        OpenEvent(EventTab::EventCategory::SeasonPass, a0OrZero(a), false);
                    }, nullptr});
    rows.push_back({2010200, 0, [](const Args& a) {
                        // Only numbers from 1 up name a group here: {} and {0} give none, {3}
                        // gives 3. In 2010000 a 0 is passed on as a group.
                        std::optional<int> group = !a.empty() && a[0] >= 1 ? std::optional<int>(a[0]) : std::nullopt;
                        OpenEvent(EventTab::EventCategory::SeasonPass, group, true);
                    }, nullptr});
    rows.push_back({2100000, 0, [](const Args&) {
                        NetworkManager::Instance()->ReqNotificationList([](const platform::JSONNode&, bool) {
                            // Read from the store only once the request has answered, whether it
                            // succeeded or not. With no notices the player gets a toast and no
                            // empty popup.
                            const auto& notices = DataManager::Instance()->NotificationData();
                            if (!notices || notices->empty()) {
                                UIToastCanvas::Instance()->ShowToast(kTEXT_NO_NOTICE, false);
                                return;
                            }
                            New<GameNoticePopup>([](GameNoticePopup* popup) {
                                UIOrderManager::Instance()->SetTopSUI<GameNoticePopup>();
                                popup->UpdateUI();
                            });
                        });
                    }, nullptr});
    rows.push_back({2200000, 0, [](const Args&) {
                        // Names no tab, so an event screen that is open is only switched on and
                        // keeps the tab it had, unlike with OpenEvent.
                        if (EventUI* screen = UIInstanceManager::Instance()->GetObject<EventUI>()) {
                            screen->CacheGameObject()->SetActive(true);
                            return;
                        }
                        Reuse<EventUI>([](EventUI* screen) {
                            Top(screen);
                            screen->Show();
                        });
                    }, nullptr});
    return rows;
}

} // namespace

// Every id goes in with two functions, the action and the check, and both start with the same test
// on the argument count. Row functions are therefore safe to index up to `reads`, but no further.
void ShortcutActions::Initialization(ShortcutManager& manager) {
    // Loaded here because ItemGroup later asks this object for the closest cleared stage of an
    // item.
    ShortcutStageItems::Instance()->LoadStageItemDatas();
    // The table lives until the loop ends, and the reference isn't const so that the action can be
    // moved out of its row. The other values are copied into locals, as both functions are used
    // after the table is gone.
    for (Row& row : Rows()) {
        const int id = row.id;
        const size_t reads = row.reads;
        auto check = row.check;
        // A row reads its arguments unchecked; an array shorter than that leads nowhere.
        manager.AddShortcutAction(
            id,
            [id, reads, action = std::move(row.action)](const Args& args) {
                // For 510310, which reads 2, {5} is logged and dropped while {5, 2} runs. The
                // check below makes the same comparison without a log line, so asking whether a
                // shortcut is open stays quiet.
                if (args.size() < reads) {
                    engine::Log::Warning("shortcut " + std::to_string(id) + " needs " + std::to_string(reads) +
                                         " arguments, got " + std::to_string(args.size()));
                    return;
                }
                action(args);
            },
            [reads, check](const Args& args) { return args.size() >= reads && (!check || check(args)); });
    }
}

// A followed item comes first, then the last cleared normal group. Null when there is neither, so
// callers have to test it.
const StageChapterGroupData* ShortcutActions::NormalStageTarget() {
    return ItemGroup(true, DataManager::Instance()->GetLastClearNormalStageGroup());
}

const StageChapterGroupData* ShortcutActions::HardStageTarget() {
    // Starts from the last cleared hard group. A player without one gets the first group in the
    // table that has a hard stage; StageHard 0 marks a group without one.
    const StageChapterGroupData* last = DataManager::Instance()->GetLastClearHardStageGroup();
    if (!last)
        for (const StageChapterGroupData* row : TableManager::Instance()->GetStageGroupDatas())
            if (row && row->StageHard != 0) {
                last = row;
                break;
            }
    // `last` is tested before the item is looked at, so when it is null a followed item gives no
    // target either.
    return last ? ItemGroup(false, last) : nullptr;
}

// Asks about cleared hard groups only. It can be false while HardStageTarget still returns a
// group, since that one falls back on the table.
bool ShortcutActions::HasLastHardStageGroup() { return DataManager::Instance()->GetLastClearHardStageGroup() != nullptr; }

// Picks the strongest guide of the list: highest level, then limit break, then level and grade of
// the esper wearing it. Null entries are skipped, and null comes back when nothing is left, so
// callers must test the result.
std::shared_ptr<UserGuideData> ShortcutActions::GetInventoryGuideData(const UserList<UserGuideData>& guides) {
    // A guide with its wearer's values, looked up once per guide so that the sort needn't repeat
    // the lookups at each comparison.
    struct Key {
        std::shared_ptr<UserGuideData> guide;
        int esperLevel = 0;
        int esperGrade = 0;
    };
    std::vector<Key> keys;
    const DataManager& player = *DataManager::Instance();
    for (const auto& guide : guides) {
        if (!guide) continue;
        Key key{guide};
        // A guide that nobody wears, or whose wearer isn't found, keeps 0 for both values and so
        // ranks behind an otherwise equal one on an esper of level 1 or more.
        if (!guide->equipEsperId.empty())
            if (std::shared_ptr<UserEsperData> esper = player.GetEsperData(guide->equipEsperId)) {
                key.esperLevel = esper->level;
                if (const ActorData* actor = TableManager::Instance()->GetActorData(esper->tid))
                    key.esperGrade = static_cast<int>(actor->Grade);
            }
        keys.push_back(key);
    }
    // Each field counts only when the ones before it are equal. Level 31 with limit break 0 beats
    // level 30 with limit break 5; of two guides at level 30 and limit break 1, the one on an
    // esper of level 40 beats the one on level 20. The sort is stable, so full ties keep the order
    // of the list.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.guide->level != b.guide->level) return a.guide->level > b.guide->level;
        if (a.guide->limitBreak != b.guide->limitBreak) return a.guide->limitBreak > b.guide->limitBreak;
        if (a.esperLevel != b.esperLevel) return a.esperLevel > b.esperLevel;
        return a.esperGrade > b.esperGrade;
    });
    return keys.empty() ? nullptr : keys.front().guide;
}

// Being owned is the whole condition. Like the other checks that read args[0], it relies on the
// count test made in Initialization, so a direct caller has to pass at least one argument.
bool ShortcutActions::CharacterInformationDefaultFunc(const Args& args) { return Esper(args) != nullptr; }

// Open while the esper can still gain levels at its current promotion. With a cap of 30, level 29
// passes and level 30 doesn't.
bool ShortcutActions::Func510110(const Args& args) {
    std::shared_ptr<UserEsperData> esper = Esper(args);
    return esper && esper->level < LevelCap(*esper);
}

// The counterpart of Func510110: with a cap of 30 it passes from level 30 on. An owned esper meets
// exactly one of the two, an esper that isn't owned meets neither.
bool ShortcutActions::Func510111(const Args& args) {
    std::shared_ptr<UserEsperData> esper = Esper(args);
    return esper && esper->level >= LevelCap(*esper);
}

// One guide of the index is enough, whatever its level; choosing among several is left to the
// action.
bool ShortcutActions::GuideUpgradeFunc(const Args& args) {
    std::optional<UserList<UserGuideData>> guides = Guides(args[0]);
    return guides && !guides->empty();
}

// Guards the challenge rows 400000, 410100 and 410200. It follows the current boss to its stage
// and from there to the contents row that unlocks it. A gap anywhere in that chain counts as
// closed, so with no current boss the three shortcuts are shut.
bool ShortcutActions::DailyDungeonDefaultFunc(const Args&) {
    const TableManager& tables = *TableManager::Instance();
    const ChallengeBossData* boss = tables.GetCurrentChallengeBossData();
    if (!boss) return false;
    const StageSeqData* stage = tables.GetStageSeqData(boss->StageSeqID);
    const ContentsData* unlock = stage ? tables.GetContentsData(stage->ContentUnlock) : nullptr;
    return unlock && unlock->IsAchieved();
}

bool ShortcutActions::Func330000(const Args& args) { return DataManager::Instance()->IsOpenDungeonStage(args[0]); }

namespace {
// A group without a row counts as not achieved, so a wrong id keeps its shortcuts closed and
// doesn't open them to everyone.
bool GroupAchieved(int group) {
    const ContentsGroupData* row = TableManager::Instance()->GetContentsGroupData(group);
    return row && row->IsAchieved();
}
} // namespace

// Takes no notice of the arguments, so 800000 without any and 810000 and 820000 with one can share
// it. The next two work the same way.
bool ShortcutActions::CombinationDefaultFunc(const Args&) { return GroupAchieved(kCONTENTS_COMBINATION); }
bool ShortcutActions::ExplorationDefaultFunc(const Args&) { return GroupAchieved(kCONTENTS_EXPLORATION); }
bool ShortcutActions::AIChattingDefaultFunc(const Args&) { return GroupAchieved(kCONTENTS_AICHAT); }

// An unknown chapter is closed. A known one depends on its own ContentUnlock condition, not on
// whether its stages were cleared.
bool ShortcutActions::Func1331002(const Args& args) {
    const ChapterGroupData* chapter = TableManager::Instance()->GetChapterGroupData(args[0]);
    return chapter && TableManager::Instance()->IsUnlockConditionAchieved(chapter->ContentUnlock);
}

bool ShortcutActions::Func1342000(const Args& args) {
    const BookData* book = TableManager::Instance()->GetBookData(args[0]);
    if (!book) return false;
    // Book groups count from one place higher than the tabs, so 1 is taken off: group 1 becomes
    // the tab with value 0, group 2 the one with value 1. Changing the order of either enum breaks
    // this link without a compile error.
    const auto tab = static_cast<CollectionIllust::kTAB_TYPE>(static_cast<int>(book->BookResourceGroup) - 1);
    return CollectionIllust::CheckIllustOpen(tab, book->Index);
}
