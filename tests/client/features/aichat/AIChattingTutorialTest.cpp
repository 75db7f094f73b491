/*
 * Runs the tutorial over the real chat screen and follows it by the id of the current step. A test
 * lets the screen start the group itself or cuts the group to begin at a later step, then touches
 * the screen or the popup and lets time pass until the next step is due. The step list belongs to
 * a manager shared by the tests, so a shortened list has to be put back after each use. Runs are
 * ended before that, since a running group works on those steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AIChattingFixture.h"
#include "client/features/tutorial/Tutorial.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"
#include "engine/input/Input.h"
#include "support/PointerClick.h"

namespace {

// The chat screen's first explanation (group 1500) over the screen itself.
class AIChattingTutorialTest : public AIChattingTest {
protected:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;

    // The base set-up comes first, so that marking the tutorials unseen has the last word; a group
    // marked as seen would not start with the screen.
    void SetUp() override {
        AIChattingTest::SetUp();
        SeeContentTutorials(User(), false);
        engine::Input::EnsureRegistered();
    }
    // The manager outlives the test. The run is disposed before its steps are exchanged, and both
    // happen before the base takes the screens away. m_Saved is empty when the test never
    // shortened the group, and the steps are then left alone.
    void TearDown() override {
        if (TutorialManager::HasInstance()) {
            Runner()->DisposeObject();
            if (!m_Saved.empty()) Runner()->ReplaceGroupSteps(kGROUP::AIChatting, m_Saved);
        }
        AIChattingTest::TearDown();
    }
    static TutorialManager* Runner() { return TutorialManager::Instance(); }
    // Gives 0 when no step is current, so a finished run fails a comparison instead of crashing
    // it.
    static int CurrentID() { return Runner()->CurrentData() ? Runner()->CurrentData()->ID() : 0; }
    // The group from the step with the id, the earlier steps left out, over a screen opened without it.
    AIChatting* OpenFrom(int id) {
        std::vector<TutorialData*> steps = Runner()->GroupSteps(kGROUP::AIChatting);
        m_Saved = steps;
        auto first = std::find_if(steps.begin(), steps.end(), [id](TutorialData* s) { return s->ID() == id; });
        EXPECT_NE(first, steps.end());
        // Marked as seen only while the screen opens, so its show starts nothing. The notice is
        // confirmed because it would hold a step back. Then the group is made unseen again,
        // shortened and started by hand: OpenFrom(150004) makes 150004 the first step.
        SeeContentTutorials(User());
        AIChatting* chat = Open();
        chat->OnTouchNoticeConfirm();
        SeeContentTutorials(User(), false);
        Runner()->ReplaceGroupSteps(kGROUP::AIChatting, std::vector<TutorialData*>(first, steps.end()));
        Runner()->StartTutorialGroup(kGROUP::AIChatting);
        return chat;
    }
    // The full step list, kept to undo the shortening. The pointers are borrowed from the manager,
    // so nothing is freed here.
    std::vector<TutorialData*> m_Saved;
};

TEST_F(AIChattingTutorialTest, TheFirstStepWaitsOutTheNoticeAndTheScreenClosedMeanwhileEndsTheRunUnsaved) {
    AIChatting* chat = Open();
    ASSERT_TRUE(chat->IsNoticePopupAlive());
    EXPECT_EQ(CurrentID(), 150000) << "the chat screen's show starts the group";
    Run(1.0f);
    EXPECT_EQ(CurrentID(), 150000) << "held while the notice shows";

    // Closing the screen under a waiting step must end the run without marking the group as done,
    // or the explanation would never come again.
    UIInstanceManager::Instance()->Destroy<AIChatting>();
    Frame();
    Frame();
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
    EXPECT_TRUE(Pending().empty()) << "nothing saved";
    EXPECT_FALSE(DataManager::Instance()->IsTutorialClear(kGROUP::AIChatting));

    chat = Open();
    EXPECT_EQ(CurrentID(), 150000) << "the next opening plays the group again";
    chat->OnTouchNoticeConfirm();
    Frame();
    Run(0.35f);
    EXPECT_EQ(CurrentID(), 150001);
    EXPECT_EQ(Runner()->CurrentData()->TableIndex, 10038);
}

TEST_F(AIChattingTutorialTest, TheRowOfLowestGroupIdEndsItsStepAtItsToggleFirstChangeEitherWay) {
    Record(1, 10101, false, 100);
    Record(2, 10105, false, 200);
    Own(10105);
    // The step ends at the toggle's first change, so both directions are played, each with a newly
    // opened screen.
    for (bool turnsOn : {true, false}) {
        SCOPED_TRACE(turnsOn);
        AIChatting* chat = OpenFrom(150004);
        AIChattingListSlot* lowest = Row(chat, 1);
        AIChattingListSlot* other = Row(chat, 2);
        ASSERT_TRUE(lowest && other);
        // The search meets the other row first.
        other->GetSceneObject()->GetTransform()->SetAsFirstSibling();
        ASSERT_EQ(engine::FindObjectsOfType<AIChattingListSlot>().front(), other);
        // Must happen before the step begins, or this change would already end it.
        if (!turnsOn) lowest->SetOn(true);
        Run(0.35f);
        ASSERT_EQ(CurrentID(), 150004);
        const engine::Rect hole = Runner()->CurrentData()->MaskRect;
        const engine::Rect row = TutorialData::GetScreenRectFromRectTransform(lowest->GetSceneObject()->GetTransform());
        EXPECT_EQ(hole.x, row.x);
        EXPECT_EQ(hole.y, row.y);
        EXPECT_GT(hole.width, 0.0f);
        EXPECT_FALSE(chat->m_ConnectButton->IsInteractable()) << "the screen's other buttons are locked";
        // Nothing runs between this and the lowest row's change. When the other row goes on, the
        // screen turns the former one off a moment later, which would end the step without the
        // call below.
        other->SetOn(!other->IsOn());
        EXPECT_EQ(CurrentID(), 150004) << "another row changes nothing";
        lowest->SetOn(turnsOn);
        // Both rows are set up alike, so a listener left behind by the step would show as a
        // difference between their counts.
        EXPECT_EQ(lowest->m_Toggle->OnValueChanged().RuntimeListenerCount(),
                  Row(chat, 2)->m_Toggle->OnValueChanged().RuntimeListenerCount())
            << "the step's listener is gone";
        Run(0.35f);
        EXPECT_EQ(CurrentID(), 150005);
        // The next round needs a clean start: the run ends first, then the full steps return, the
        // screens go, and the requests left over are answered.
        Runner()->DisposeObject();
        Runner()->ReplaceGroupSteps(kGROUP::AIChatting, m_Saved);
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        while (!Pending().empty()) Answer("{}");
    }
}

// Through the connect: the contact popup's two steps, or past them when the chat opens at once.
TEST_F(AIChattingTutorialTest, TheConnectLeadsThroughTheContactPopupOrPastItWhenTheChatOpensAtOnce) {
    for (bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord);
        // Drops the record of an earlier round, since its presence alone decides whether the popup
        // appears.
        User().aichatGroupInfo.reset();
        if (withRecord) Record(1, 10101, false);
        AIChatting* chat = OpenFrom(150005);
        Row(chat, 1)->SetOn(true);
        Run(0.35f);
        ASSERT_EQ(CurrentID(), 150005);
        // One press has to do two things: end the tutorial's step and run the button's own action.
        chat->m_ConnectButton->Press();
        Run(0.35f);
        if (withRecord) {
            EXPECT_TRUE(chat->m_IsChatting);
            EXPECT_EQ(Get<AIChattingContactPopup>(), nullptr);
            // The steps 150006 and 150007 explain the popup. With none open they have to pass by
            // themselves, so more time is given than for a normal step.
            Run(1.1f);
            EXPECT_EQ(CurrentID(), 150008) << "no popup to explain";
        } else {
            AIChattingContactPopup* popup = Get<AIChattingContactPopup>();
            ASSERT_NE(popup, nullptr) << "the connect's own action ran";
            ASSERT_EQ(CurrentID(), 150006);
            TutorialManager* runner = Runner();
            EXPECT_GT(runner->CurrentData()->MaskRect.width, 0.0f);
            EXPECT_TRUE(runner->View()->m_TopBlocker->GetSceneObject()->ActiveSelf()) << "blockers around the choice";
            EXPECT_FALSE(runner->View()->m_ObjectOfNonTouch->ActiveSelf()) << "the choice stays touchable";
            // A touch is enough to leave 150006; no choice has to be made in the popup.
            pointer::Click();
            Run(0.35f);
            ASSERT_EQ(CurrentID(), 150007);
            popup->m_GuideToggle->SetIsOn(true);
            // Found by its key, as the tutorial marks its buttons; the check after it makes sure
            // that the marker sits in the popup now open.
            TutorialButton* confirm = TutorialData::FindComponent<TutorialButton>(
                [](const TutorialButton& marker) { return marker.Key == TutorialData::kKEY_AICHATTING_POPUP_CONNECT; });
            ASSERT_TRUE(confirm && confirm->Button);
            EXPECT_TRUE(confirm->GetSceneObject()->GetComponentInParent<AIChattingContactPopup>() == popup);
            confirm->Button->Press();
            Run(1.1f);
            EXPECT_EQ(CurrentID(), 150008);
            EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/open") << "the popup's own action ran";
        }
        Runner()->DisposeObject();
        Runner()->ReplaceGroupSteps(kGROUP::AIChatting, m_Saved);
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        while (!Pending().empty()) Answer("{}");
    }
}

} // namespace
