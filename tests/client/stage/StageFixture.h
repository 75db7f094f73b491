#pragma once
#include <string>
#include <vector>

#include "client/support/TutorialTestStep.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageScreens.h"
#include "client/stage/StageInformationPopup.h"
#include "client/stage/StageSlot.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/PopupFixture.h"
#include "engine/ui/Canvas.h"
#include "platform/JSONNode.h"
#include "support/TestPacks.h"

// The sample world with the stage screens' templates, a signed-in player "p"
// and, for maps of the test's own, a chapter row of the first chapter whose
// stage map the test installs.
class StageTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        RegisterStageScreenTemplates();
        Clears({});
        m_Chapter.StageMainGroup = 1;
        m_Chapter.ChapterString = 61901;
        m_Chapter.StageNode = "Map_Test";
    }

    // The player's clear records, each with its goal flags.
    static void Clears(const std::vector<std::pair<int, std::string>>& stages) {
        std::string list;
        for (const auto& [stage, star] : stages)
            list += (list.empty() ? "" : ",") + std::string(R"({"tid": )") + std::to_string(stage) + R"(, "star": ")" + star +
                    R"(", "firstClearDate": 1})";
        DataManager::Instance()->ParseToUserData(
            platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 10}, "stageList": [)" + list + "]}"));
    }
    // Replaces the scripts pack's maps with this one as "Map_Test" (the tables stay loaded).
    static void InstallMap(const std::string& json) {
        testpacks::Install(kBUNDLE::Scripts, "scripts", testpacks::JsonAssets({{"Scripts/StageNodePlace/Map_Test", json}}, ".json"));
    }
    static StageFullPopup* OpenMap(const ChapterGroupData* chapter, bool scrollingLastSlot) {
        return PrefabCreator::CreateBundleSUI<StageFullPopup>([chapter, scrollingLastSlot](StageFullPopup* map) {
            map->UpdateStage(chapter, scrollingLastSlot);
            map->Show();
        });
    }
    static void CloseMap() { UIInstanceManager::Instance()->Destroy<StageFullPopup>(); }
    static std::vector<int> Shown(const StageFullPopup& map) {
        std::vector<int> out;
        for (StageSlot* slot : map.StageSlots()) out.push_back(slot->NodeData->StageIndex);
        return out;
    }
    static bool Active(const engine::Component* c) { return c && c->GetSceneObject()->ActiveInHierarchy(); }
    static bool Active(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    static float Alpha(const engine::Component* c) {
        auto* group = c ? c->GetSceneObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        return group ? group->Alpha() : -1;
    }
    static float ContentX(const StageFullPopup& map) { return map.m_StageScroll->Content()->AnchoredPosition().x; }

    ChapterGroupData m_Chapter;
};
