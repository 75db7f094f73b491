#include "client/app/SceneLoader.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/TableManager.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/gacha/CollectionScreens.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/stage/StageScreens.h"
#include "engine/core/Log.h"

using kSTAGE_TYPE = StageChapterListFullPopup::kSTAGE_TYPE;

void SceneLoader::RegistCallbackShowStage(int stageMainGroup) {
    SceneLoadEndCallback.Add([stageMainGroup] {
        PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>([stageMainGroup](StageChapterListFullPopup* list) {
            // A chapter unlock still to be presented opens the list its own way.
            if (list->AnyMainChapterDirection()) return;
            list->UpdateUI(kSTAGE_TYPE::Chapter);
            list->Show();
            const ChapterGroupData* chapter = TableManager::Instance()->GetChapterGroupData(stageMainGroup);
            if (!chapter) {
                engine::Log::Error("reopen: no chapter group " + std::to_string(stageMainGroup) + "; the chapter list stays");
                return;
            }
            PrefabCreator::CreateBundleSUI<StageFullPopup>([chapter](StageFullPopup* map) {
                map->Show();
                map->UpdateStage(chapter, false);
            });
        });
    });
    OnSceneFadeOutGettingLight.Add([] {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        if (StageFullPopup* map = screens->GetObject<StageFullPopup>()) map->ScrollLastClearNode();
        if (UIOrderManager::Instance()->IsTopSUI<StageChapterListFullPopup>()) {
            StageChapterListFullPopup* list = screens->GetObject<StageChapterListFullPopup>();
            list->UpdateUI(kSTAGE_TYPE::Chapter);
            list->Show();
        }
    });
}

void SceneLoader::RegistCallbackShowDailyDungeon(DungeonSubGroupData::kSUB_GROUP stageSubGroup) {
    SceneLoadEndCallback.Add([stageSubGroup] {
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

void SceneLoader::RegistCallbackShowChallengeDungeon(std::function<void()> callback) {
    SceneLoadEndCallback.Add([callback = std::move(callback)] {
        PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>([callback](StageChapterListFullPopup* list) {
            if (callback) callback();
            list->UpdateUI(kSTAGE_TYPE::ChallengeDungeon);
            list->Show();
        });
    });
}

void SceneLoader::RegistCallbackShowCollectionChapterStory(const ChapterGroupData* chapterGroup) {
    SceneLoadEndCallback.Add([chapterGroup] {
        PrefabCreator::CreateBundleSUI<CollectionMenuFullPopup>([](CollectionMenuFullPopup* menu) { menu->UpdateUI(); });
        PrefabCreator::CreateBundleSUI<CollectionStory>(
            [](CollectionStory* story) { story->UpdateUI(CollectionStory::kTAB_TYPE::MainStory); });
        PrefabCreator::CreateBundleSUI<CollectionStoryChapterListPopup>(
            [chapterGroup](CollectionStoryChapterListPopup* list) { list->UpdateUI(chapterGroup); });
    });
}

void SceneLoader::RegistCallbackShowCollectionGuidingStory(const ActorData* esper) {
    SceneLoadEndCallback.Add([esper] {
        PrefabCreator::CreateBundleSUI<CollectionMenuFullPopup>([](CollectionMenuFullPopup* menu) { menu->UpdateUI(); });
        PrefabCreator::CreateBundleSUI<CollectionStory>(
            [](CollectionStory* story) { story->UpdateUI(CollectionStory::kTAB_TYPE::SideStory); });
        PrefabCreator::CreateBundleSUI<GuidingStory>(
            [esper](GuidingStory* story) { story->UpdateUI(esper, GuidingStory::kCALL_TYPE::Collection); });
    });
}

void SceneLoader::RegistCallbackShowCharacterInformation() {
    SceneLoadEndCallback.Add([] {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* info) { info->UpdateUI(); });
    });
}

void SceneLoader::RegistCallbackShowCharacterInformationGuidingStory(const ActorData* esper) {
    SceneLoadEndCallback.Add([esper] {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([esper](CharacterInformation* info) { info->UpdateEsper(esper, true); });
        PrefabCreator::CreateBundleSUI<GuidingStory>(
            [esper](GuidingStory* story) { story->UpdateUI(esper, GuidingStory::kCALL_TYPE::CharacterInformation); });
    });
}

void SceneLoader::RegistCallbackShowLobbyGuidingStory(const ActorData* esper) {
    SceneLoadEndCallback.Add([esper] {
        PrefabCreator::CreateOrGetBundleSUI<LobbyGuidingStory>([](LobbyGuidingStory* list) {
            list->UpdateUI();
            list->Show();
        });
        PrefabCreator::CreateBundleSUI<GuidingStory>([esper](GuidingStory* story) { story->UpdateUI(esper, GuidingStory::kCALL_TYPE::Lobby); });
    });
}
