/*
 * Opens three dungeon pages in turn and records which tutorial steps run on each. The fixture sets
 * the server clock and the clear records before a page opens, and the pages then start their steps
 * in the shared TutorialManager. PlayedOn reads the current step from that manager, checks that
 * its mask lies on the given page and clicks to go on. TearDown ends the tutorial before the
 * screens it points at, and puts the clock back to 0 for later tests.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/lobby/menu/MissionTemplates.h"
#include "client/stage/ChallengeDungeon.h"
#include "client/stage/DailyDungeonStage.h"
#include "engine/input/Input.h"
#include "support/PointerClick.h"

namespace {

// The dungeon pages' first explanations, started by the pages themselves: each
// step finds its element on the page that started it.
class DungeonTutorialTest : public StageTest {
protected:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;

    void SetUp() override {
        StageTest::SetUp();
        RegisterMissionTemplates();
        engine::Input::EnsureRegistered();
        // The challenge's season 1 runs, and opens with stage 201003's clear.
        ServerClock::SetServerDT(*Utility::ReadEpochDate("202605010000", "yyyyMMddHHmm") - 32400000);
        // Comes after the base SetUp, which parses an empty clear list, so this record is the one
        // the pages read.
        Clears({{201003, "111"}});
    }
    void TearDown() override {
        TutorialManager::Instance()->DisposeObject();
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        ServerClock::SetServerDT(0);
        StageTest::TearDown();
    }
    static int CurrentID() {
        TutorialData* step = TutorialManager::Instance()->CurrentData();
        return step ? step->ID() : 0;
    }
    // The steps met from the current one on, each masking an element of `page`, a touch each.
    static std::vector<int> PlayedOn(const engine::SceneObject* page) {
        std::vector<int> ids;
        // Eight rounds bound the loop: a tutorial that never ends gives a wrong id list instead of
        // a hang. The longest list expected below has four ids.
        for (int guard = 0; guard < 8 && TutorialManager::Instance()->IsTutorialPlaying(); ++guard) {
            // Time runs before the step is read, so that after a click the next step can become
            // current.
            Run(0.4f);
            TutorialData* step = TutorialManager::Instance()->CurrentData();
            if (!step) break;
            // The step holds a screen rectangle, not its element, so the element is found as the
            // marker whose rectangle starts at the same x and y. Width and height are not
            // compared.
            const engine::Transform* marked = TutorialData::GetObjectRectTransform<TutorialRect>([step](const TutorialRect& marker) {
                return TutorialData::GetScreenRectFromRectTransform(marker.GetSceneObject()->GetTransform()).x == step->MaskRect.x &&
                       TutorialData::GetScreenRectFromRectTransform(marker.GetSceneObject()->GetTransform()).y == step->MaskRect.y;
            });
            // A step held on its save's answer is met once.
            if (!ids.empty() && ids.back() == step->ID()) break;
            // An empty mask, no matching marker or a marker outside `page` ends the walk before
            // the id is stored, so an id in the result means its element was found on that page.
            if (step->MaskRect.width <= 0 || !marked || !marked->IsChildOf(page->GetTransform())) break;
            ids.push_back(step->ID());
            pointer::Click();
        }
        return ids;
    }
};

TEST_F(DungeonTutorialTest, TheDailyDungeonListItsStagePageAndTheChallengePageEachHaveTheirElements) {
    StageChapterListFullPopup* hub = PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>(
        [](StageChapterListFullPopup* h) { h->UpdateUI(StageChapterListFullPopup::kSTAGE_TYPE::DailyDungeon); });
    ASSERT_NE(hub, nullptr);
    hub->Show();
    EXPECT_EQ(PlayedOn(hub->m_DailyDungeonPopup->GetSceneObject()), std::vector<int>{20000});

    DailyDungeonStage* stage = PrefabCreator::CreateBundleSUI<DailyDungeonStage>([](DailyDungeonStage* s) {
        s->UpdateUI(DungeonSubGroupData::kSUB_GROUP::EsperPromotionTeam1);
        s->Show();
    });
    ASSERT_NE(stage, nullptr);
    // The hub still exists here, so these two ids also tell that the marks lie on the stage page
    // and not on the hub.
    EXPECT_EQ(PlayedOn(stage->GetSceneObject()), (std::vector<int>{30000, 30001}));
    UIInstanceManager::Instance()->Destroy<DailyDungeonStage>();

    hub->UpdateUI(StageChapterListFullPopup::kSTAGE_TYPE::ChallengeDungeon);
    // The hub can refuse this tab and stay on the one before, so the body is checked before its
    // steps are played.
    ASSERT_TRUE(hub->m_ChallengeDungeonPopup->GetSceneObject()->ActiveInHierarchy());
    EXPECT_EQ(PlayedOn(hub->m_ChallengeDungeonPopup->GetSceneObject()), (std::vector<int>{40000, 40001, 40002, 40003}));
}

} // namespace
