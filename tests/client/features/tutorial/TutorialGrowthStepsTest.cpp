/*
 * Tests the branches, waits and saves of groups 8 and 9 one step at a time. PlayOnly starts a
 * group at a chosen step, marked buttons stand in for the real screens' controls, and player data
 * parsed beforehand decides where a press leads. The runner's full step lists are kept in m_Saved,
 * and Stop or teardown puts them back. The popups that some tests open are destroyed before the
 * base teardown.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/gacha/GachaResult.h"
#include "client/features/collection/GuidingStorySlot.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/features/character/growth/GuidingStoryConnectPopup.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "support/PointerClick.h"

namespace {

// Groups 8 and 9: the first draw and the first growth, their branches on the
// player's data and the first guiding-story episode.
class TutorialGrowthStepsTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        Tutorials("[1, 2, 3, 4, 5, 6, 7]");
        engine::Input::EnsureRegistered();
    }
    void TearDown() override {
        for (const auto& [group, steps] : m_Saved) Runner()->ReplaceGroupSteps(group, steps);
        // The manager is asked for only if it exists, so teardown creates none.
        if (UIInstanceManager::HasInstance()) {
            UIInstanceManager::Instance()->Destroy<GuidingStoryConnectPopup>();
            UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        }
        TutorialTest::TearDown();
    }
    // Plays a group from the step with the id, the earlier steps left out.
    void PlayOnly(kGROUP group, int id) {
        std::vector<TutorialData*> steps = Runner()->GroupSteps(group);
        auto first = std::find_if(steps.begin(), steps.end(), [id](TutorialData* s) { return s->ID() == id; });
        ASSERT_NE(first, steps.end());
        // Only the first call for a group stores its steps. A later call finds the shortened list
        // in the runner and must not save that as the full one.
        if (!m_Saved.contains(group)) m_Saved[group] = steps;
        Runner()->ReplaceGroupSteps(group, std::vector<TutorialData*>(first, steps.end()));
        Runner()->StartTutorialGroup(group);
    }
    void Stop() {
        // The run ends first, so that no step is playing while the lists are swapped. Clearing the
        // map lets the next PlayOnly save afresh.
        Runner()->DisposeObject();
        for (const auto& [group, steps] : m_Saved) Runner()->ReplaceGroupSteps(group, steps);
        m_Saved.clear();
    }
    // Makes a button that the tutorial can find by key, either as a plain rectangle to show or as
    // a button whose press moves the step on.
    engine::SceneObject* Marked(const std::string& key, bool rect) {
        engine::Button* button = MakeButton("UICanvas", key);
        if (rect) {
            button->GetSceneObject()->AddComponent<TutorialRect>()->Key = key;
        } else {
            auto* marker = button->GetSceneObject()->AddComponent<TutorialButton>();
            marker->Key = key;
            marker->Button = button;
        }
        m_Marked.push_back(button->GetSceneObject());
        return button->GetSceneObject();
    }
    static void Espers(int level, int promotion) {
        // The first esper stays at level 1 with no promotion and only the second one varies, so a
        // branch that looked at the first alone would give the wrong step.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"esperList": [{"esperId": "E0001", "tid": 10101, "level": 1, "promotion": 0, "equipGuideId": ""},
                              {"esperId": "E0002", "tid": 10102, "level": )" + std::to_string(level) +
            R"(, "promotion": )" + std::to_string(promotion) + R"(, "equipGuideId": ""}]})"));
    }

    std::map<kGROUP, std::vector<TutorialData*>> m_Saved;
    std::vector<engine::Ref<engine::SceneObject>> m_Marked;
};

TEST_F(TutorialGrowthStepsTest, TheBranchesSkipWhatThePlayersDataShowsDoneAtThePress) {
    // The markers are made once and serve all rows, because Stop leaves the scene objects in
    // place.
    Marked(TutorialData::kKEY_GACHA_BUTTONS_RECT, true);
    engine::Button* lobbyButton = Marked(TutorialData::kKEY_LOBBY_CHARACTERINFORMATION_BUTTON, false)->GetComponent<engine::Button>();
    engine::Button* levelUp = Marked(TutorialData::kKEY_CHARACTERINFORMATION_LEVELUP_BUTTON, false)->GetComponent<engine::Button>();
    struct Row {
        const char* Name;
        kGROUP Group;
        int Step;
        int DrawCount, Level, Promotion;
        int Next;
        // The step current after the press: a watch found satisfied passes at once.
        int Current;
    };
    // Next is where the branch lands and Current is where the runner rests. With a promoted esper,
    // 901 jumps to 913, whose wait is already over, so 914 is current at once.
    const Row rows[] = {
        {"banner 2 never drawn", kGROUP::Trigger1_8, 802, 0, 1, 0, 803, 803},
        {"banner 2 drawn before", kGROUP::Trigger1_8, 802, 10, 1, 0, 806, 806},
        {"nobody promoted", kGROUP::Trigger1_9, 901, 0, 25, 0, 902, 902},
        {"a second esper promoted", kGROUP::Trigger1_9, 901, 0, 20, 1, 913, 914},
        {"every esper below level 20", kGROUP::Trigger1_9, 904, 0, 19, 0, 905, 905},
        {"a second esper at level 20", kGROUP::Trigger1_9, 904, 0, 20, 0, 907, 908},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"gachaList": [{"tid": 2, "drawCount": )" + std::to_string(row.DrawCount) + R"(, "pityCount": 0}]})"));
        Espers(row.Level, row.Promotion);
        // Made anew for each row, so the error count below belongs to that row alone.
        engine::LogCapture log;
        PlayOnly(row.Group, row.Step);
        Run(1.05f);
        ASSERT_EQ(CurrentID(), row.Step);
        // Step 802 takes a click on the screen, while 901 and 904 wait for their own marked
        // button.
        if (row.Step == 802) {
            pointer::Click();
        } else {
            engine::Button* pressed = row.Step == 904 ? levelUp : lobbyButton;
            // Queued behind the step now: what follows its press unless it skips.
            ASSERT_FALSE(Runner()->QueuedIDs().empty());
            // Before the press the queue still runs in order, for example 902 behind 901. This
            // shows that the skip is decided at the press and not when the group starts.
            EXPECT_EQ(Runner()->QueuedIDs().front(), row.Step + 1);
            pressed->Press();
        }
        EXPECT_EQ(CurrentID(), row.Current);
        const std::vector<int> queued = Runner()->QueuedIDs();
        // From 901 to 913 the loop checks 902 to 912; for a row that goes on to the very next step
        // it checks nothing.
        for (int skipped = row.Step + 1; skipped < row.Next; ++skipped)
            EXPECT_EQ(std::count(queued.begin(), queued.end(), skipped), 0) << skipped << " is dropped";
        // The lobby button here has no screen behind it, so its press is expected to log this
        // error exactly once.
        if (row.Step == 901) {
            EXPECT_EQ(log.CountContaining("opened no character information screen", engine::kLOG_LEVEL::Error), 1);
        }
        Stop();
    }
}

TEST_F(TutorialGrowthStepsTest, ThePromotionWatchNeedsThePromotionAndTheGrowthResultOnTopInOneFrame) {
    Marked(TutorialData::kKEY_CHARACTERPROMOTION_PROMOTION_ELEMENT_RECT, true);
    // Level 20 with no promotion is the starting state, so the watch cannot be satisfied by the
    // data yet.
    Espers(20, 0);
    PlayOnly(kGROUP::Trigger1_9, 912);
    Run(0.35f);
    ASSERT_EQ(CurrentID(), 912);
    EXPECT_FALSE(CoverOn()) << "the player works the promotion inside the hole";
    CharacterGrowthPopup::RegisterTemplate();
    CharacterGrowthPopup* growth = PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>();
    ASSERT_NE(growth, nullptr);
    growth->GetSceneObject()->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(CurrentID(), 912) << "the popup alone is not enough";
    // A screen of the same canvas over the result.
    GuidingStoryConnectPopup::RegisterTemplate();
    SUI* over = PrefabCreator::CreateBundleSUI<GuidingStoryConnectPopup>();
    ASSERT_NE(over, nullptr);
    // Both screens must share a canvas, or the second would not count as lying over the first.
    ASSERT_EQ(over->ParentCanvasTag, growth->ParentCanvasTag);
    over->GetSceneObject()->SetActive(true);
    // The promotion is now in the data, but the growth result is covered, so one of the two
    // conditions still fails.
    Espers(20, 1);
    Run(0.1f);
    EXPECT_EQ(CurrentID(), 912) << "another screen is on top of the growth result";
    // Removing the cover leaves both conditions true in the same frame, and the watch passes.
    UIInstanceManager::Instance()->Destroy<GuidingStoryConnectPopup>();
    Run(0.1f);
    EXPECT_EQ(CurrentID(), 913);
    Run(0.1f);
    EXPECT_EQ(CurrentID(), 913) << "it waits for the result to leave the top";
    // Step 913 waits for the opposite: it ends once the growth result is no longer on top.
    UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
    Run(0.6f);
    EXPECT_EQ(CurrentID(), 914);
}

TEST_F(TutorialGrowthStepsTest, TheFirstEpisodeIsTheLowestIndexWhereverItIsListed) {
    std::vector<engine::Button*> buttons;
    // The slots are made in the order 3, 1, 2, so the lowest index sits at buttons[1] and neither
    // the first nor the last one made is right.
    for (int index : {3, 1, 2}) {
        engine::Button* button = MakeButton("UICanvas", "Episode" + std::to_string(index));
        // The positions are 660, 220 and 440, so each button has its own rectangle and the mask
        // check can tell them apart.
        button->GetSceneObject()->GetTransform()->SetAnchoredPosition({static_cast<float>(index * 220), 0});
        button->GetSceneObject()->AddComponent<GuidingStorySlot>()->m_Data.Index = index;
        buttons.push_back(button);
    }
    PlayOnly(kGROUP::Trigger1_9, 915);
    Run(0.35f);
    ASSERT_EQ(CurrentID(), 915);
    EXPECT_EQ(Runner()->CurrentData()->MaskRect, TutorialData::GetScreenRectFromRectTransform(buttons[1]->GetSceneObject()->GetTransform()));
    EXPECT_FALSE(buttons[0]->Interactable());
    EXPECT_TRUE(buttons[1]->Interactable());
    // The lock is lifted by hand to show that a press on another episode does not move the step
    // even when it gets through.
    buttons[0]->SetInteractable(true);
    buttons[0]->Press();
    EXPECT_EQ(CurrentID(), 915);
    buttons[1]->Press();
    EXPECT_EQ(CurrentID(), 916);
    EXPECT_TRUE(buttons[2]->Interactable()) << "the press unlocks the screen";
}

TEST_F(TutorialGrowthStepsTest, TheDrawGroupWaitsForEveryResultAndIsSavedByTheBackButton) {
    engine::Button* ten = Marked(TutorialData::kKEY_GACHA_TEN_BUTTON, false)->GetComponent<engine::Button>();
    PlayOnly(kGROUP::Trigger1_8, 803);
    Run(0.35f);
    ASSERT_EQ(CurrentID(), 803);
    ten->Press();
    EXPECT_EQ(CurrentID(), 804) << "its handler is in place in the frame of the press";
    Run(0.5f);
    // Half a second passes without a change: step 804 waits for the event and not for time.
    EXPECT_EQ(CurrentID(), 804);
    GachaResult::OnShowAllGachaResult().Invoke();
    Frame();
    EXPECT_EQ(CurrentID(), 805);
    // The step must take its handler off the event when it is done, or a later result would call
    // into a finished step.
    EXPECT_EQ(GachaResult::OnShowAllGachaResult().Count(), 0u);
    // Ends the first half and restores the full group, from which step 808 is then cut.
    Stop();

    engine::Button* back = Marked(TutorialData::kKEY_GACHA_ESCAPE_BUTTON, false)->GetComponent<engine::Button>();
    PlayOnly(kGROUP::Trigger1_8, 808);
    Run(0.35f);
    ASSERT_EQ(CurrentID(), 808);
    back->Press();
    EXPECT_TRUE(Runner()->IsTutorialPlaying()) << "the group ends only after the save's answer";
    // The save for group 8 goes out at the press, and its reply is what ends the run.
    EXPECT_EQ(AnswerSaves(), std::vector<int>{8});
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
}

} // namespace
