/*
 * Tests single steps of groups 3 and 4 without playing the steps before them. PlayOnly cuts a
 * group down to the steps from a chosen id and starts it, after which a test clicks, loads a scene
 * or lets time pass and checks which step became current. The cut list replaces the runner's own,
 * so the full list is saved and must be put back before the next cut and at teardown.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "engine/input/Input.h"
#include "support/PointerClick.h"

namespace {

// Groups 3 and 4 before the battle: the scene step from the title and the
// formation branch on the battle preparation popup.
class TutorialFormationStepsTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // Set after the base setup, whose list also names groups 3 and 4, the ones played here.
        Tutorials("[1, 2]");
        engine::Input::EnsureRegistered();
    }
    void TearDown() override {
        // None means that nothing is cut at the moment, either because no group was played or
        // because the test has already restored it.
        if (m_Group != kGROUP::None) Runner()->ReplaceGroupSteps(m_Group, m_Saved);
        TutorialTest::TearDown();
    }
    // Plays a group from the step with the id, the earlier steps left out.
    void PlayOnly(kGROUP group, int id) {
        std::vector<TutorialData*> steps = Runner()->GroupSteps(group);
        auto first = std::find_if(steps.begin(), steps.end(), [id](TutorialData* s) { return s->ID() == id; });
        // A failed assertion leaves only this helper, so the group is then neither cut nor
        // started.
        ASSERT_NE(first, steps.end());
        m_Group = group;
        // The saved list is whatever the runner held at this moment. A second call without a
        // restore in between would save the shortened list in place of the full one.
        m_Saved = Runner()->ReplaceGroupSteps(group, std::vector<TutorialData*>(first, steps.end()));
        Runner()->StartTutorialGroup(group);
    }
    // Formation 0 and the one esper the player owns, with or without its guide.
    static void Player(const std::string& form, bool withGuide) {
        // The form array names espers by tid, with 0 for an empty slot. "[0, 10101, 0, 0]"
        // therefore leaves the first slot empty although the player owns esper 10101.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"formationList": [{"num": 0, "name": "", "form": )" + form +
            R"(}], "esperList": [{"esperId": "E0001", "tid": 10101, "level": 1, "promotion": 0, "equipGuideId": ")" +
            (withGuide ? "G0001" : "") + R"("}]})"));
    }

    kGROUP m_Group = kGROUP::None;
    std::vector<TutorialData*> m_Saved;
};

TEST_F(TutorialFormationStepsTest, TheWeaknessPressChoosesWhatTheFormationStillNeeds) {
    engine::Button* own = MakeButton("UICanvas", "Enemy");
    auto* marker = own->GetSceneObject()->AddComponent<TutorialButton>();
    marker->Key = TutorialData::kKEY_ENEMY_WEEKNESS_RECT;
    struct Row {
        const char* Name;
        const char* Form;
        bool WithGuide;
        int Next;
    };
    // One press at step 403 leads to three places: 404 when the first slot is empty, 407 when its
    // esper has no guide, and 411 when both are there.
    for (const Row& row : {Row{"an empty first slot", "[0, 10101, 0, 0]", true, 404}, Row{"an esper without a guide", "[10101, 0, 0, 0]", false, 407},
                           Row{"an esper with its guide", "[10101, 0, 0, 0]", true, 411}}) {
        SCOPED_TRACE(row.Name);
        Player(row.Form, row.WithGuide);
        PlayOnly(kGROUP::Trigger1_4, 403);
        Run(0.35f);
        ASSERT_EQ(CurrentID(), 403);
        // The hole must match the marked button's rectangle on the screen, found through the
        // marker's key.
        EXPECT_EQ(Runner()->CurrentData()->MaskRect, TutorialData::GetScreenRectFromRectTransform(own->GetSceneObject()->GetTransform()));
        EXPECT_TRUE(CoverOn()) << "the press reaches no control under the glow";
        pointer::Click();
        EXPECT_EQ(CurrentID(), row.Next);
        const std::vector<int> queued = Runner()->QueuedIDs();
        ASSERT_FALSE(queued.empty());
        // For the last row the current step is 411 and the queue starts at 412, so steps 404 to
        // 410 are gone.
        EXPECT_EQ(queued.front(), row.Next + 1) << "the steps before it are dropped from the queue";
        // The run is stopped and the full list restored before the next row cuts the group again;
        // None then tells teardown that there is nothing left to do.
        Runner()->DisposeObject();
        Runner()->ReplaceGroupSteps(m_Group, m_Saved);
        m_Group = kGROUP::None;
    }
}

TEST_F(TutorialFormationStepsTest, TheFirstStageGroupLoadsTheMapFromTheTitleAndElseWaitsForTheLoadUnderWay) {
    struct Row {
        const char* Scene;
        bool Loads;
    };
    for (const Row& row : {Row{"Title", true}, Row{"Lobby", false}, Row{"InGame", false}}) {
        SCOPED_TRACE(row.Scene);
        engine::SceneManager::LoadScene(row.Scene);
        Frame();
        Runner()->StartTutorialGroup(kGROUP::Trigger1_3);
        ASSERT_EQ(CurrentID(), 300);
        // Only the title makes step 300 start a load itself. In the other scenes the step stays
        // until a load from elsewhere finishes, which the test starts below.
        EXPECT_EQ(SceneLoader::Instance()->IsLoading(), row.Loads);
        if (!row.Loads) {
            Run(0.5f);
            EXPECT_EQ(CurrentID(), 300) << "no load of its own";
            SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
        }
        // The cap of 600 frames turns a load that never ends into a failed expectation instead of
        // a hang.
        for (int i = 0; i < 600 && CurrentID() == 300; ++i) Frame();
        EXPECT_EQ(CurrentID(), 301);
        Runner()->DisposeObject();
        // A load still running would make the next row's IsLoading check true for the wrong
        // reason.
        for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame();
    }
}

TEST_F(TutorialFormationStepsTest, TheFirstStageGroupIsSavedOnceItsStageIsCleared) {
    // The clear is recorded before the group starts, so step 303 finds its stage already done.
    SetClear(GameStartStage(101), 3);
    PlayOnly(kGROUP::Trigger1_3, 303);
    Run(0.35f);
    // AnswerSaves both checks the saved group and lets the run end, since the reply is held until
    // then.
    EXPECT_EQ(AnswerSaves(), std::vector<int>{3});
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
}

} // namespace
