/*
 * Covers the two ends of prologue group 2: the requests that enter its stage and the save after
 * its clear. Step 200 sends its requests one after another, so the tests answer each pending
 * request by hand and look at what is sent next. A granted stage start fills the line-up in
 * GameManager and the stage row in StoryManager, which TearDown resets. The save test goes on to
 * steps 210 and 211, which end at scene loads rather than at presses.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TutorialFixture.h"
#include "client/foundation/core/GameManager.h"
#include "client/story/StoryManager.h"

namespace {

class TutorialPrologueTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // With group 1 listed as cleared, Trigger1_2 is the next group and is not itself cleared,
        // so it can start.
        Tutorials("[1]");
    }
    void TearDown() override {
        GameManager::Instance()->InGameUserEsperData = nullptr;
        // The instance is asked for only where one exists, so that the cleanup does not bring a
        // StoryManager up.
        if (StoryManager::HasInstance()) StoryManager::Instance()->m_CurrentStageData = nullptr;
        TutorialTest::TearDown();
    }
    static UserData& User() { return *DataManager::Instance()->UserData(); }
};

// The server must hold the current formation before the stage starts: one
// request at a time, the stage's start whatever the formation's save answered.
TEST_F(TutorialPrologueTest, TheFormationGoesFirstWhenTheServerLacksItAndTheStageStartFollowsEitherAnswer) {
    const int stage = TableManager::Instance()->GetConfigDataValue<int>("Prologue_Stage_01", 1);
    const StageSeqData* row = TableManager::Instance()->GetStageSeqData(stage);
    ASSERT_NE(row, nullptr);
    struct Case {
        const char* Name;
        std::optional<bool> LocalOnly; // none: no formation 0
        bool SaveFails;
        const char* FormationBody;     // empty: no formation request
    };
    const Case cases[] = {
        {"a saved formation", false, false, ""},
        {"a formation made on the client", true, false, R"({"num":0,"name":"","form":[10101,10102,0,0]})"},
        {"no formation", std::nullopt, false, R"({"num":0,"name":"","form":[0,0,0,0]})"},
        {"a refused formation save", std::nullopt, true, R"({"num":0,"name":"","form":[0,0,0,0]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh list for each case keeps formation 0 of the case before from hiding that this
        // one has none.
        User().formationInfoList = std::make_shared<UserFormationData>();
        if (c.LocalOnly) {
            auto formation = std::make_shared<UserFormationData::Formation>(*c.LocalOnly);
            formation->SetFORM({10101, 10102, 0, 0});
            User().formationInfoList->Set(0, formation);
        }
        Runner()->StartTutorialGroup(kGROUP::Trigger1_2);
        Frame();
        ASSERT_EQ(CurrentID(), 200);
        if (*c.FormationBody) {
            // While the formation's save is unanswered it is the only pending request. The stage's
            // start may appear only after the answer below, which is why the count is checked
            // again and is 1 both times.
            ASSERT_EQ(m_Network->Pending().size(), 1u);
            EXPECT_EQ(ScriptedNetwork::Path(m_Network->Pending()[0]), "/api/v1/battle/changeFormation");
            EXPECT_EQ(m_Network->Pending()[0].Content.value_or(""), c.FormationBody);
            m_Network->Answer("{}", c.SaveFails);
        }
        ASSERT_EQ(m_Network->Pending().size(), 1u);
        EXPECT_EQ(ScriptedNetwork::Path(m_Network->Pending()[0]), "/api/v1/stage/enter");
        EXPECT_EQ(m_Network->Pending()[0].Content.value_or(""), R"({"stageId":)" + std::to_string(stage) + R"(,"formationNum":0,"isNPC":true})");
        m_Network->Answer(R"({"currentFormation": [10101, 0, 10102, {"Actor_Id": 10105, "NpcCha_Level": 30}]})");
        const auto lineUp = GameManager::Instance()->InGameUserEsperData;
        ASSERT_NE(lineUp, nullptr);
        // The answer's zero slot is left out and the object entry is taken by its Actor_Id, so
        // [10101, 0, 10102, {10105}] becomes 10101, 10102, 10105.
        EXPECT_EQ(lineUp->values, (std::vector<int>{10101, 10102, 10105}));
        ASSERT_NE(lineUp->actorData, nullptr);
        EXPECT_EQ(StoryManager::Instance()->m_CurrentStageData, row);
        EXPECT_TRUE(m_Network->Pending().empty());
        Runner()->DisposeObject();
        GameManager::Instance()->InGameUserEsperData = nullptr;
        // Lets a running load finish, within 600 frames, so that the next case does not start in
        // the middle of it.
        for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame();
    }
}

TEST_F(TutorialPrologueTest, ARefusedStageStartKeepsTheStepAndEntersNothing) {
    // Built with false, the formation counts as saved on the server, so the one pending request is
    // the stage's start and the refusal hits that.
    auto formation = std::make_shared<UserFormationData::Formation>(false);
    User().formationInfoList = std::make_shared<UserFormationData>();
    User().formationInfoList->Set(0, formation);
    Runner()->StartTutorialGroup(kGROUP::Trigger1_2);
    Frame();
    ASSERT_EQ(m_Network->Pending().size(), 1u);
    m_Network->Answer("{}", true);
    // Half a second of frames gives a wrong late entry time to show up before the checks.
    Run(0.5f);
    EXPECT_EQ(CurrentID(), 200);
    EXPECT_EQ(GameManager::Instance()->InGameUserEsperData, nullptr);
    EXPECT_FALSE(SceneLoader::Instance()->IsLoading());
}

// After the battle: the configured prologue stage's clear, then the load that
// leaves the battle; group 2 is saved as the next scene begins, without waiting.
TEST_F(TutorialPrologueTest, TheGroupSavesAtTheLoadAfterThePrologueIsCleared) {
    const int stage = TableManager::Instance()->GetConfigDataValue<int>("Prologue_Stage_01", 1);
    PlayFrom(kGROUP::Trigger1_2, 210);
    // Step 200 ran as the group started: its requests are refused, so that it enters nothing.
    while (!m_Network->Pending().empty()) m_Network->Answer("{}", true);
    Run(0.2f);
    ASSERT_EQ(CurrentID(), 210);
    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
    for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame();
    EXPECT_EQ(CurrentID(), 210) << "a load before the clear does not count";
    // The clear comes after a whole load has passed, so the step has to tell a load after the
    // clear from one before it.
    SetClear(stage, 1);
    Run(0.1f);
    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
    // The loop ends as soon as the step changes, which happens during the load; waiting for the
    // load's end would miss that moment.
    for (int i = 0; i < 600 && CurrentID() == 210; ++i) Frame();
    ASSERT_EQ(CurrentID(), 211);
    EXPECT_TRUE(m_Network->Pending().empty());
    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
    // Step 211 sends its save during this second load. The loop stops at the first pending
    // request, so the next check sees the runner before any answer was given.
    for (int i = 0; i < 600 && m_Network->Pending().empty(); ++i) Frame();
    EXPECT_FALSE(Runner()->IsTutorialPlaying()) << "the group moves on before the answer";
    EXPECT_EQ(AnswerSaves(), std::vector<int>{2});
    for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame();
}

} // namespace
