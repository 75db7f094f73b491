/*
 * Connects scene building, templates, startup, widgets and the reopening of screens to the classes
 * that carry them out. Most of the hooks are short forwards to a manager. The Show functions work
 * in two steps: the scene loader calls one of them with itself as argument, and that function adds
 * callbacks which create the screens once the scene has loaded. Pointers and ids captured on the
 * way must therefore stay valid across the scene change.
 */
#include "client/runner/GameWiring.h"

#include <functional>
#include <string>
#include <utility>

#include "client/app/AppScenes.h"
#include "client/app/AppTemplates.h"
#include "client/app/Initializer.h"
#include "client/app/SceneLoader.h"
#include "client/app/TitleUI.h"
#include "client/battle/BattleEntry.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/exploration/ExplorationTemplates.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/features/gacha/GachaSceneActivation.h"
#include "client/features/inventory/Inventory.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/features/shop/Shop.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/lobby/LobbyScene.h"
#include "client/lobby/LobbyTemplates.h"
#include "client/lobby/LobbyUI.h"
#include "client/lobby/shortcuts/ShortcutActions.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/stage/StageScreens.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryScene.h"
#include "client/story/StoryTemplates.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/UIRewardPopup.h"
#include "engine/core/Log.h"
#include "engine/assets/TextureRequest.h"
#include "client/foundation/core/SharedHttpClient.h"
#include "platform/Http.h"

namespace {

using kSTAGE_TYPE = StageChapterListFullPopup::kSTAGE_TYPE;

// Scene builders are passed as functions so that a scene's object is created when the scene is
// entered, not while wiring. Template registrars are added to a shared list instead, one call for
// each group of screens.
void WireScenesAndTemplates() {
    SetLobbySceneBuilder([] { engine::SceneObject::Create("LobbyScene")->AddComponent<LobbyScene>(); });
    AddScreenTemplates(RegisterLobbyTemplates);
    AddScreenTemplates(Inventory::RegisterTemplate);
    AddScreenTemplates(RegisterStageScreenTemplates);
    AddScreenTemplates(RegisterCollectionScreenTemplates);
    AddScreenTemplates(RegisterExplorationTemplates);
    AddScreenTemplates(CharacterInformation::RegisterTemplate);
    SetStorySceneBuilder([] { engine::SceneObject::Create("StoryScene")->AddComponent<StoryScene>(); });
    SetGachaCamSceneBuilder(BuildGachaCamScene);
    AddScreenTemplates(RegisterStoryTemplates);
}

// Gives the restart and the title screen their access to the story, the badges and the battle.
void WireStoryAndBattle() {
    // Cleaning up must not bring a story manager into being just to dispose of it, hence the
    // HasInstance test. The badge tree's second hook below follows the same rule.
    Initializer::SetStoryCleanUp([] {
        if (StoryManager::HasInstance()) StoryManager::Instance()->DisposeObject();
    });
    Initializer::SetBadgeTree([] { RedDotManager::Instance()->Initialization(); },
                              [] {
                                  if (RedDotManager::HasInstance()) RedDotManager::Instance()->DisposeObject();
                              });
    TitleUI::SetStoryAssetCache([] { StoryManager::Instance()->CacheAssetPaths(false); });
    TitleUI::SetShopPriceRefresh([] { UIInstanceManager::Instance()->Notify<Shop>(Shop::kNOTIFY::RefreshPrice); });
    TitleUI::SetFormationReader(&BattleEntry::ReadCurrentFormation);
    // The lambda takes the stage by reference and enters at once, so nothing of it is kept after
    // the call.
    TitleUI::SetStageEntry([](const StageSeqData& stage) { BattleEntry::Enter(stage); });
}

void WireWidgets() {
    CommonAssetSlot::SetIsLobbyOnTop([] { return UIOrderManager::Instance()->IsTopSUI<LobbyUI>(); });
    // Null is the normal answer when no battle-ready popup exists, so the grid must be ready to
    // work without a stage. The return type is written out to give the hook a pointer to const.
    CharacterGridListPopup::SetBattleReadyStageSource([]() -> const StageSeqData* {
        const BattleReadyPopup* ready = UIInstanceManager::Instance()->GetObject<BattleReadyPopup>();
        return ready ? ready->m_StageData : nullptr;
    });
    // Closing a reward popup is passed on to the season pass as LevelUp, so that screen learns
    // that the rewards have been dismissed.
    UIRewardPopup::SetClosedNotice([] { UIInstanceManager::Instance()->Notify<SeasonPass_Base>(SeasonPass_Base::kNOTIFY::LevelUp); });
    // Downloaded pictures (notice banners) go through the game's one HTTP client.
    engine::TextureRequest::SetFetcher([](const std::string& url, std::function<void(engine::TextureRequest::FetchResult)> done) {
        // Each fetch has its own options: it gives up after 30 seconds and follows redirects, so a
        // picture that has moved can still be loaded.
        platform::HttpSendOptions options;
        options.TimeoutSeconds = 30;
        options.FollowRedirects = true;
        // Nobody else holds the call (a transport may keep it only weakly): it keeps itself until it ends.
        auto keep = std::make_shared<std::shared_ptr<platform::HttpCall>>();
        *keep = SharedHttpClient::Get().Send(platform::HttpRequest(platform::kHTTP_METHOD::Get, url), options,
                                             [done = std::move(done), keep](const platform::HttpResponse& response) {
                                                 // Answered requires both a completed outcome and a
                                                 // whole body, so a picture cut off halfway counts as
                                                 // unanswered. The HTTP status is not part of the
                                                 // test: a complete response with status 404 still
                                                 // gives true, and the receiver has to look at
                                                 // Status.
                                                 const bool answered = response.Outcome == platform::kHTTP_OUTCOME::Completed && response.BodyComplete;
                                                 done({answered, response.Status, response.Body, response.Error});
                                                 // The callback holds keep and keep holds the call,
                                                 // so the two would keep each other alive without
                                                 // this reset. It comes after done because letting go
                                                 // of the call may also release this callback and
                                                 // what it captured.
                                                 keep->reset();
                                             });
    });
}

// Reopens the chapter list with the stage map over it, in two phases: the screens are created when
// the scene load ends, and the scrolling and refreshing wait for the fade.
void ShowStage(SceneLoader& loader, int stageMainGroup) {
    // Only the group number is captured; the chapter row is looked up inside the callback, from
    // the tables as they are by then.
    loader.SceneLoadEndCallback.Add([stageMainGroup] {
        PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>([stageMainGroup](StageChapterListFullPopup* list) {
            // A chapter unlock still to be presented opens the list its own way.
            if (list->AnyMainChapterDirection()) return;
            list->UpdateUI(kSTAGE_TYPE::Chapter);
            list->Show();
            const ChapterGroupData* chapter = TableManager::Instance()->GetChapterGroupData(stageMainGroup);
            // The list is already on screen at this point, so an unknown group costs only the map:
            // the error is logged and the player can still choose a chapter.
            if (!chapter) {
                engine::Log::Error("reopen: no chapter group " + std::to_string(stageMainGroup) + "; the chapter list stays");
                return;
            }
            // The map is requested from inside the list's callback, after the list has been shown,
            // so that it opens above the list.
            PrefabCreator::CreateBundleSUI<StageFullPopup>([chapter](StageFullPopup* map) {
                map->Show();
                map->UpdateStage(chapter, false);
            });
        });
    });
    loader.OnSceneFadeOutGettingLight.Add([] {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        // The map may be missing, after an unlock or an unknown group for example, and then there
        // is nothing to scroll.
        if (StageFullPopup* map = screens->GetObject<StageFullPopup>()) map->ScrollLastClearNode();
        // If the list is on top, no map covers it, so it is brought up to date and shown again now
        // that the picture is getting light. With the map on top the list is left alone.
        if (UIOrderManager::Instance()->IsTopSUI<StageChapterListFullPopup>()) {
            StageChapterListFullPopup* list = screens->GetObject<StageChapterListFullPopup>();
            list->UpdateUI(kSTAGE_TYPE::Chapter);
            list->Show();
        }
    });
}

// Requests the list on its daily dungeon tab first and the dungeon's own screen second, so that
// leaving the dungeon leads back to the matching tab.
void ShowDailyDungeon(SceneLoader& loader, DungeonSubGroupData::kSUB_GROUP stageSubGroup) {
    loader.SceneLoadEndCallback.Add([stageSubGroup] {
        PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>([](StageChapterListFullPopup* list) {
            list->UpdateUI(kSTAGE_TYPE::DailyDungeon);
            list->Show();
        });
        PrefabCreator::CreateBundleSUI<DailyDungeonStage>([stageSubGroup](DailyDungeonStage* stage) {
            stage->Show();
            stage->UpdateUI(stageSubGroup);
        });
    });
}

void ShowChallengeDungeon(SceneLoader& loader, std::function<void()> callback) {
    loader.SceneLoadEndCallback.Add([callback = std::move(callback)] {
        PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>([callback](StageChapterListFullPopup* list) {
            // The caller's callback runs before the list is filled, so anything it prepares is in
            // place when UpdateUI reads it. It may be empty.
            if (callback) callback();
            list->UpdateUI(kSTAGE_TYPE::ChallengeDungeon);
            list->Show();
        });
    });
}

// Rebuilds the path a player would take by hand: the collection menu, the story screen on its main
// tab, then the chapter list. The order of the requests is the order of the layers.
void ShowCollectionChapterStory(SceneLoader& loader, const ChapterGroupData* chapterGroup) {
    loader.SceneLoadEndCallback.Add([chapterGroup] {
        PrefabCreator::CreateBundleSUI<CollectionMenuFullPopup>([](CollectionMenuFullPopup* menu) { menu->UpdateUI(); });
        PrefabCreator::CreateBundleSUI<CollectionStory>(
            [](CollectionStory* story) { story->UpdateUI(CollectionStory::kTAB_TYPE::MainStory); });
        PrefabCreator::CreateBundleSUI<CollectionStoryChapterListPopup>(
            [chapterGroup](CollectionStoryChapterListPopup* list) { list->UpdateUI(chapterGroup); });
    });
}

// Follows the same path as the chapter story, but through the SideStory tab, and ends in the
// guiding story with call type Collection.
void ShowCollectionGuidingStory(SceneLoader& loader, const ActorData* esper) {
    loader.SceneLoadEndCallback.Add([esper] {
        PrefabCreator::CreateBundleSUI<CollectionMenuFullPopup>([](CollectionMenuFullPopup* menu) { menu->UpdateUI(); });
        PrefabCreator::CreateBundleSUI<CollectionStory>(
            [](CollectionStory* story) { story->UpdateUI(CollectionStory::kTAB_TYPE::SideStory); });
        PrefabCreator::CreateBundleSUI<GuidingStory>(
            [esper](GuidingStory* story) { story->UpdateUI(esper, GuidingStory::kCALL_TYPE::Collection); });
    });
}

void ShowCharacterInformation(SceneLoader& loader) {
    loader.SceneLoadEndCallback.Add([] {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* info) { info->UpdateUI(); });
    });
}

// The character screen is set to the esper before the story is requested, so the screen behind the
// story belongs to the same character.
void ShowCharacterInformationGuidingStory(SceneLoader& loader, const ActorData* esper) {
    loader.SceneLoadEndCallback.Add([esper] {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([esper](CharacterInformation* info) { info->UpdateEsper(esper, true); });
        PrefabCreator::CreateBundleSUI<GuidingStory>(
            [esper](GuidingStory* story) { story->UpdateUI(esper, GuidingStory::kCALL_TYPE::CharacterInformation); });
    });
}

// The list is filled and shown before the story is requested. The Lobby call type tells the story
// where it was opened from, unlike the Collection and CharacterInformation types used above.
void ShowLobbyGuidingStory(SceneLoader& loader, const ActorData* esper) {
    loader.SceneLoadEndCallback.Add([esper] {
        PrefabCreator::CreateOrGetBundleSUI<LobbyGuidingStory>([](LobbyGuidingStory* list) {
            list->UpdateUI();
            list->Show();
        });
        PrefabCreator::CreateBundleSUI<GuidingStory>([esper](GuidingStory* story) { story->UpdateUI(esper, GuidingStory::kCALL_TYPE::Lobby); });
    });
}

// Hands the loader one table with all the Show functions. Designated initializers must follow the
// order in which the struct declares its members, so a new entry has to go in its declared place.
void WireReopenedScreens() {
    SceneLoader::SetReopenScreens({
        .ShowStage = ShowStage,
        .ShowDailyDungeon = ShowDailyDungeon,
        .ShowChallengeDungeon = ShowChallengeDungeon,
        .ShowCollectionChapterStory = ShowCollectionChapterStory,
        .ShowCollectionGuidingStory = ShowCollectionGuidingStory,
        .ShowCharacterInformation = ShowCharacterInformation,
        .ShowCharacterInformationGuidingStory = ShowCharacterInformationGuidingStory,
        .ShowLobbyGuidingStory = ShowLobbyGuidingStory,
    });
}

} // namespace

// The app shell's scenes, templates, restart and title reach the lobby, the
// stage, the collection, the character screens, the story and the battle; the
// widgets reach the lobby. All through the hooks set here.
void WireWidgetsAndApp() {
    WireScenesAndTemplates();
    WireStoryAndBattle();
    WireWidgets();
    WireReopenedScreens();
    // The shortcut manager gets plain functions from the lobby's side, one to fill its table and
    // one to answer whether a last hard stage group exists, so it needs no knowledge of the
    // screens behind them.
    ShortcutManager::SetTable(ShortcutActions::Initialization);
    ShortcutManager::SetHasLastHardStageGroup(ShortcutActions::HasLastHardStageGroup);
}
