/*
 * Plays single steps of two tutorial groups against the HUD of a started battle and checks the
 * mask, the bubble, the blockers and the change of step. Each test jumps to a step through the
 * shared TutorialManager, lets time pass with RunFor, then presses the mouse or fires the scene
 * loader's callback. The manager and the time scale are shared state, so teardown resets both
 * before the base fixture's own teardown runs.
 */
#include <gtest/gtest.h>

#include "client/app/SceneLoader.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UnitFixture.h"
#include "client/features/tutorial/Tutorial.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// The steps of groups 5 and 7 that act on an open battle HUD.
class TutorialBattleStepsTest : public UnitTest {
protected:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(101002, {10101, 0, 0, 0});
        engine::Time::SetTimeScale(1);
        engine::Input::EnsureRegistered();
    }
    void TearDown() override {
        if (TutorialManager::HasInstance()) TutorialManager::Instance()->DisposeObject();
        engine::Time::SetTimeScale(1);
        UnitTest::TearDown();
    }
    static TutorialManager* Runner() { return TutorialManager::Instance(); }
    static int CurrentID() { return Runner()->CurrentData() ? Runner()->CurrentData()->ID() : 0; }
    // The group has to be running before SkipTo, and after MoveToNext the tests find the step with
    // this id current, not the one behind it.
    static void PlayFrom(kGROUP group, int id) {
        Runner()->StartTutorialGroup(group);
        Runner()->SkipTo(id);
        Runner()->MoveToNext();
    }
    // A frame runs between press and release, so the button is down in one frame and up in a later
    // one.
    static void Press() {
        engine::Input::PressMouseButton(0);
        RunFor(kFRAME);
        engine::Input::ReleaseMouseButton(0);
        RunFor(kFRAME);
    }
};

TEST_F(TutorialBattleStepsTest, TheOptionButtonsAreMaskedThreeTimesWithTheBubbleToTheirLeftAndStayShown) {
    PlayFrom(kGROUP::Trigger1_7, 704);
    // 4.9 and then 0.2 seconds put one check on each side of the five-second wait: no mask at 4.9,
    // a full one at 5.1.
    RunFor(4.9);
    EXPECT_EQ(Runner()->CurrentData()->MaskRect.width, 0.0f) << "704 waits five seconds first";
    RunFor(0.2);
    for (int step : {704, 705, 706}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(CurrentID(), step);
        TutorialData* current = Runner()->CurrentData();
        const engine::Rect option = TutorialData::GetScreenRectFromRectTransform(hud->m_RootOption->GetTransform());
        // Without this, an empty option rect would equal an empty mask and the comparison would
        // prove nothing.
        ASSERT_GT(option.width, 0.0f);
        EXPECT_EQ(current->MaskRect, option);
        EXPECT_EQ(current->BubblePivot, (engine::Vector2{1, 0.5f}));
        // The point lies 50 left of the option's edge at half its height: a rect at x 800, y 100,
        // height 40 gives {750, 120} before conversion.
        const engine::Vector2 left = TutorialData::GetBubbleScreenPoint({option.x - 50, option.y + option.height * 0.5f});
        EXPECT_FLOAT_EQ(current->BubblePosition.x, left.x);
        EXPECT_FLOAT_EQ(current->BubblePosition.y, left.y);
        Tutorial* view = Runner()->View();
        EXPECT_TRUE(view->m_ObjectOfNonTouch->ActiveSelf()) << "the press reaches nothing underneath";
        EXPECT_TRUE(view->m_GlowImage->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(view->m_TopBlocker->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(hud->m_RootOption->ActiveSelf());
        Press();
        RunFor(0.35);
    }
    EXPECT_EQ(CurrentID(), 707);
}

TEST_F(TutorialBattleStepsTest, AfterTheSecondLoadGroupFiveHidesTheOptionsOfTheOpenBattle) {
    PlayFrom(kGROUP::Trigger1_5, 504);
    RunFor(0.15);
    ASSERT_EQ(CurrentID(), 504);
    EXPECT_TRUE(hud->m_RootOption->ActiveSelf());
    // No time runs after this call, so both the hiding and the move to 505 must happen inside the
    // callback itself.
    SceneLoader::Instance()->SceneLoadEndCallback.Invoke();
    EXPECT_FALSE(hud->m_RootOption->ActiveSelf()) << "the battle HUD is open already";
    EXPECT_EQ(CurrentID(), 505);
}

} // namespace
