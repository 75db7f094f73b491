/*
 * Plays the opening of a battle on the game clock, from several ways in, and checks what stands at
 * chosen moments. Most tests set a stage and line-up through the fixture's EnterStage, call
 * InGameStart and step frames to times measured from t0. The last test goes through BattleEntry or
 * the story-only start instead, with scene loads and a scripted network. The state lives in
 * singletons, so a check depends on the steps run before it and on the fixture's reset between
 * cases.
 */
#include <gtest/gtest.h>

#include "client/app/AppScenes.h"
#include "client/app/Initializer.h"
#include "client/app/SceneLoader.h"
#include "client/app/TitleUI.h"
#include "client/battle/BattleEntry.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameInfoBaseTest.h"
#include "client/foundation/text/TextManager.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "client/battle/BattleFixture.h"
#include "support/ScriptedNetwork.h"

namespace {

class BattleEntryTest : public BattleTest {
protected:
    // Looked up anew at each call, so a null result tells a test that the HUD does not exist yet
    // at that moment.
    static UIBattleHud* Hud() { return UIInstanceManager::Instance()->GetObject<UIBattleHud>(); }
    // False covers several situations: no director, a director that is not playing, no track of
    // that name, or a muted track. A negative check therefore says only that the track is not
    // running, not why.
    static bool TrackPlays(const char* name) {
        engine::PlayableDirector* director = CameraManager::Instance()->CMVcam1.Get();
        if (!director || director->State() != engine::kPLAY_STATE::Playing) return false;
        engine::TrackAsset* track = director->PlayableAsset()->FindTrack(name);
        return track && !track->Muted();
    }
};

// The developer test scene is opened on its own: its battle state runs the
// start-up defaults, the pack texts and the pack tables when it is created.
TEST_F(BattleEntryTest, TheTestScenesStateRunsTheStartUpItNeedsWhenCreated) {
    // The skill table is emptied and the bundle text checked to be missing first, so that finding
    // both afterwards can only come from the creation of the component.
    Tables().ReleaseSkillDatas();
    ASSERT_EQ(Tables().GetSkillData(101011), nullptr);
    ASSERT_TRUE(TextManager::Instance()->GetBundleText(300031).empty());
    std::vector<std::string> steps;
    // The observer writes into a local vector by reference, so it has to be taken off again before
    // the test ends.
    Initializer::Instance()->SetStepObserver([&steps](std::string_view step) { steps.emplace_back(step); });
    CameraManager::InGameTest = true;
    // No frame is stepped between this line and the checks, so the start-up has to be complete by
    // the time AddComponent returns.
    engine::SceneObject::Create("GameInfoBaseTest")->AddComponent<GameInfoBaseTest>();
    Initializer::Instance()->SetStepObserver(nullptr);
    CameraManager::InGameTest = false;
    EXPECT_NE(std::find(steps.begin(), steps.end(), "TableManager.LoadDefaultLocal"), steps.end());
    EXPECT_NE(Tables().GetSkillData(101011), nullptr) << "the pack tables";
    EXPECT_FALSE(TextManager::Instance()->GetBundleText(300031).empty()) << "the pack texts";
    ASSERT_NE(GameStateManager::Instance()->GetStateFSM(), nullptr);
    // MachineState also answers Wait when there is no state machine, so the null check before it
    // is what gives this line its meaning.
    EXPECT_EQ(MachineState(), kGameState::Wait);
}

TEST_F(BattleEntryTest, TheOpeningRunsIntroHudAndUnitsThenStartOnItsSchedule) {
    EnterStage(101003, {10101, 10102, 10105, 10104});
    // Read after EnterStage, which steps a frame of its own; the times below count from the call
    // of InGameStart.
    const double t0 = engine::Time::TimeSinceStart();
    InGameManager::Instance()->InGameStart();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // A frame lasts 0.05 s and RunUntil stops on the first frame that reaches its target. Checks
    // at 0.95 and 1.05 thus bracket an event due at 1.0 s with one frame to spare on either side.
    // The later pairs work alike: 1.45 and 1.55 for the HUD, 4.15 and 4.25 for Start.
    RunUntil(t0 + 0.95);
    EXPECT_FALSE(TrackPlays("Battle_Start_Up"));
    RunUntil(t0 + 1.05);
    EXPECT_TRUE(TrackPlays("Battle_Start_Up"));
    EXPECT_FALSE(TrackPlays("Battle_Normal"));
    RunUntil(t0 + 1.45);
    EXPECT_EQ(Hud(), nullptr);
    RunUntil(t0 + 1.55);
    ASSERT_NE(Hud(), nullptr);
    RunUntil(t0 + 4.15);
    EXPECT_EQ(MachineState(), kGameState::Wait);
    // The HUD has existed since about 1.5 s but stays inactive until the machine reaches Start,
    // 2.7 s later.
    EXPECT_FALSE(Hud()->IsUIActive());
    RunUntil(t0 + 4.25);
    EXPECT_EQ(MachineState(), kGameState::Start);
    EXPECT_TRUE(TrackPlays("Battle_Normal"));
    EXPECT_FALSE(TrackPlays("Battle_Start_Up"));
    EXPECT_TRUE(Hud()->IsUIActive());

    // The units exist, the HUD is bound to them and shows the first round.
    EXPECT_EQ(Characters().GetAllUnitIsPlayer(true).size(), 4u);
    // Without this check two empty lists would satisfy the size comparison that follows.
    ASSERT_FALSE(Hud()->OrderTurn().empty());
    EXPECT_EQ(Hud()->OrderTurn().size(), Characters().GetUnitAll().size());
    EXPECT_EQ(Hud()->BattleHudTurn(), 1);
    for (UnitBase* monster : Characters().GetAllUnitIsPlayer(false)) {
        ASSERT_NE(monster->m_UIBattleHudHpBar.Get(), nullptr);
        EXPECT_FLOAT_EQ(monster->m_HpBar->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
        EXPECT_TRUE(monster->m_HpBar->ActiveSelf());
        // The bar stands over the monster's head as the player sees it, on the screen.
        engine::Camera* ui = CameraManager::Instance()->GetUICamera();
        ASSERT_NE(ui, nullptr);
        // The bar is placed in the UI camera's space and the head in the main camera's, so their
        // world positions cannot be compared directly. Each goes through its own camera to screen
        // coordinates, where they must agree within 1 across.
        const engine::Vector3 bar = ui->WorldToScreenPoint(monster->m_HpBar->GetTransform()->Position());
        const engine::Vector3 head = engine::Camera::Main()->WorldToScreenPoint(monster->headWorldPosition);
        EXPECT_NEAR(bar.x, head.x, 1) << monster->m_HpBar->GetTransform()->Position().x;
        EXPECT_GT(bar.y, head.y);
        EXPECT_GT(bar.x, 0);
        EXPECT_LT(bar.x, engine::Screen::Width());
        EXPECT_LT(bar.y, engine::Screen::Height());
    }
    UnitBase* seorin = Characters().GetUnitCuid(10101, true);
    ASSERT_NE(seorin, nullptr);
    ASSERT_NE(seorin->GetBattleHudCharacter(), nullptr);
    EXPECT_EQ(seorin->GetBattleHudCharacter()->Index, seorin->m_Cuid);
    EXPECT_EQ(seorin->GetBattleHudCharacter()->CurrentHp, seorin->_CurrentHp);

    // The last bound esper, the lent 10104, has a guide: its guiding button shows.
    ASSERT_EQ(Hud()->m_BattleHudAtkBtn.size(), 4u);
    EXPECT_TRUE(Hud()->m_BattleHudAtkBtn[2]->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Hud()->m_BattleHudAtkBtn[0]->TextPointOn->GetText(), std::to_string(Tables().GetSkillData(101041)->ResourceSp));

    // The first actor is marked and, for an esper, shown large with its idle face.
    ASSERT_TRUE(Characters().SetActionTurneChange());
    UnitBase* actor = Characters().UnitisActionTurn();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->m_Suid, Characters().GetTurnList().front().m_Suid);
    // The turn order may put a monster first, and the checks of the large portrait apply to espers
    // only.
    if (actor->isPlayer) {
        EXPECT_EQ(Hud()->ChoiseUnit(), actor);
        EXPECT_EQ(Hud()->ChoiseFace(), kLDUnitState::Idle);
        EXPECT_TRUE(actor->GetBattleHudCharacter()->m_attkCurrent);
    }

    // The start banner ends 3.7 s after the HUD began it and raises the turn start once.
    int turnStarts = 0;
    // Added at 4.25 s, ahead of the banner's end at 1.5 + 3.7 = 5.2 s, so the event cannot be
    // missed; the two checks fall at 5.15 and 5.3 s. The handler holds a local by reference, hence
    // its removal under the same key before the test returns.
    UIBattleHud::OnTurnStart().Add(this, [&turnStarts] { ++turnStarts; });
    RunUntil(t0 + 1.5 + 3.65);
    EXPECT_EQ(turnStarts, 0);
    RunUntil(t0 + 1.5 + 3.8);
    EXPECT_EQ(turnStarts, 1);
    UIBattleHud::OnTurnStart().Remove(this);
}

// The second call starts the one-second wait over rather than adding another opening. Called at
// 0.5 s, it moves the start track from 1.0 s to 1.5 s and the HUD from 1.5 s to 2.0 s.
TEST_F(BattleEntryTest, ASecondStartWithinTheFirstSecondRunsTheOpeningOnce) {
    EnterStage(101003, {10101, 10102, 0, 0});
    const double t0 = engine::Time::TimeSinceStart();
    InGameManager::Instance()->InGameStart();
    RunUntil(t0 + 0.5);
    InGameManager::Instance()->InGameStart();
    RunUntil(t0 + 1.45);
    EXPECT_FALSE(TrackPlays("Battle_Start_Up"));
    RunUntil(t0 + 1.55);
    EXPECT_TRUE(TrackPlays("Battle_Start_Up"));
    RunUntil(t0 + 1.95);
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<UIBattleHud>(), nullptr);
    // Start comes 2.7 s after the HUD (2 s), before the start banner ends at 5.7 s.
    RunUntil(t0 + 5.5);
    // An opening run twice would show here as a second wave line, or below as more than two units
    // on a side.
    EXPECT_EQ(BattleLog::Instance()->Count("wave "), 1);
    EXPECT_EQ(Characters().GetAllUnitIsPlayer(true).size(), 2u);
    EXPECT_EQ(Characters().GetAllUnitIsPlayer(false).size(), 2u);
    EXPECT_EQ(MachineState(), kGameState::Start);
    EXPECT_FALSE(InGameManager::Instance()->IsStartSequenceRunning());
}

TEST_F(BattleEntryTest, AfterTheDataClearASecondBattleStartsClean) {
    EnterStage(101003, {10101, 10102, 0, 0});
    InGameManager::Instance()->InGameStart();
    RunFor(4.5);
    ASSERT_EQ(MachineState(), kGameState::Start);
    // These are given values other than zero so that the zeros read in the second battle prove a
    // reset.
    Info().SkillPoint = 3;
    Info().SettotalScore(40);
    InGameManager::Instance()->InGameDataClear();
    EXPECT_EQ(Info().GetClearData(false), nullptr);
    EXPECT_TRUE(Characters().GetUnitAll().empty() || !CharacterManager::HasInstance());
    // The managers are expected to be gone only after this stretch of game time, not straight
    // after the clear.
    RunFor(2.2);
    EXPECT_FALSE(GameInfoBase::HasInstance());
    EXPECT_FALSE(CharacterManager::HasInstance());
    EXPECT_FALSE(GameStateManager::HasInstance());

    UIInstanceManager::Instance()->Destroy<UIBattleHud>();
    // Stage and line-up both differ from the first battle, so a leftover would show as the wrong
    // stage index or as a second esper. The zeros are empty places and create no unit.
    EnterStage(101002, {10105, 0, 0, 0});
    InGameManager::Instance()->InGameStart();
    RunFor(4.5);
    EXPECT_EQ(MachineState(), kGameState::Start);
    EXPECT_EQ(Info().SkillPoint, 0);
    EXPECT_EQ(Info().totalScore(), 0);
    EXPECT_EQ(Info().CurTurn(), 1);
    EXPECT_EQ(Info().m_StageSeqData->Index, 101002);
    EXPECT_EQ(Characters().GetAllUnitIsPlayer(true).size(), 1u);
    EXPECT_EQ(Characters().GetAllUnitIsPlayer(false).size(), 2u);
    EXPECT_EQ(BattleLog::Instance()->Count("wave "), 1);
}

TEST_F(BattleEntryTest, NoCurrentStageMeansNoBattle) {
    EnterStage(101003, {10101, 0, 0, 0});
    // Taken away after the scene has loaded, so that InGameStart itself meets the missing stage.
    StoryManager::Instance()->m_CurrentStageData = nullptr;
    engine::LogCapture log;
    InGameManager::Instance()->InGameStart();
    // Longer than the 4.2 s the opening needs to reach Start, so a battle that was going to begin
    // would have done so.
    RunFor(5);
    EXPECT_GE(log.Count(engine::kLOG_LEVEL::Error), 1);
    EXPECT_EQ(MachineState(), kGameState::Wait);
    EXPECT_TRUE(Characters().GetUnitAll().empty());
}

// Every way into a stage the server started goes through the one entry; the
// callers differ only in what they add: the title reads the line-up before it
// enters, the tutorial drops the battle when its runner is gone by the end of
// the opening story and hooks the load, the scenario line skips the opening
// story and seeds the battle before its start, and a story-only stage plays
// its story and sends its end where a battle stage loads the battle.
TEST_F(BattleEntryTest, EachWayInReadsTheLineUpSetsTheStageAndEntersItsScene) {
    using Calls = std::vector<std::string>;
    struct Case {
        const char* Name;
        int Stage;
        // The start answer's line-up; null: the title read it before the entry.
        const char* Formation;
        bool StoryOnly;
        // A plain function pointer, so only lambdas without captures fit. The callbacks it returns
        // keep a reference to the case's call list, which has to outlive the story and the scene
        // load.
        BattleEntry::Options (*Options)(Calls& calls);
        std::vector<int> LineUp;  // empty: no line-up set
        // The Actor_Id of the lent character carried in the line-up, or 0 when there is none.
        int Guest;
        const char* Story;  // the opening story entered, "" for none
        bool Battle;        // the battle scene loaded and its battle started
        Calls Expected;
    };
    const auto none = [](Calls&) { return BattleEntry::Options{}; };
    // Static, because the capture-less lambdas in the table call it and could not capture a local
    // one.
    static const auto tutorial = [](Calls& calls, bool runnerLives) {
        BattleEntry::Options options;
        options.IsStillWanted = [&calls, runnerLives] {
            calls.push_back("still wanted?");
            return runnerLives;
        };
        // The hook has to be in place before loading begins, so the recorded word depends on the
        // loader's state at that moment. The scenario's callbacks below test their own order in
        // the same way, by whether the start sequence is running.
        options.BeforeLoad = [&calls] { calls.push_back(SceneLoader::Instance()->IsLoading() ? "hooked late" : "load hooked"); };
        options.AfterStart = [&calls] { calls.push_back("HUD hidden"); };
        return options;
    };
    // Empty places drop out of the line-up and a lent character counts by its Actor_Id: the first
    // row's [10101, 0, 10102, {10104}] becomes 10101, 10102, 10104 with guest 10104.
    const Case cases[] = {
        {"the battle-ready popup", 101003, R"([10101, 0, 10102, {"Actor_Id": 10104, "Index": 501, "NpcCha_Level": 20}])", false, none,
         {10101, 10102, 10104}, 10104, "", true, {}},
        {"the title's prologue", 101002, nullptr, false, none, {10105, 10103}, 0, "Story_101002", true, {}},
        {"the tutorial's prologue", 101002, "[10101, 10102, 0, 0]", false, [](Calls& calls) { return tutorial(calls, true); },
         {10101, 10102}, 0, "Story_101002", true, {"still wanted?", "load hooked", "HUD hidden"}},
        {"the tutorial's prologue after its runner went", 101002, "[10101, 10102, 0, 0]", false,
         [](Calls& calls) { return tutorial(calls, false); }, {10101, 10102}, 0, "Story_101002", false, {"still wanted?"}},
        {"the scenario's battle line", 101002, "[10101, 0, 0, 0]", false,
         [](Calls& calls) {
             BattleEntry::Options options;
             options.PlayOpeningStory = false;
             options.BeforeStart = [&calls] {
                 calls.push_back(InGameManager::Instance()->IsStartSequenceRunning() ? "seeded late" : "seeded");
             };
             options.AfterStart = [&calls] {
                 calls.push_back(InGameManager::Instance()->IsStartSequenceRunning() ? "auto on a started battle" : "auto too soon");
             };
             return options;
         },
         {10101}, 0, "", true, {"seeded", "auto on a started battle"}},
        {"a story-only stage", 101001, nullptr, true, none, {}, 0, "Story_101001", false, {}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshCase(first);
        SceneLoader::RegisterTemplate();
        RegisterAppScenes();
        RegisterBattleScene();
        ScriptedNetwork network;
        // Requests stay pending until the test answers them, so their path and body can be read
        // before anything reacts to the answer.
        network.HoldRequests();
        const StageSeqData* row = Tables().GetStageSeqData(c.Stage);
        ASSERT_NE(row, nullptr);
        Calls calls;
        int ended = 0;
        if (c.StoryOnly) {
            // This way in asks the server itself: the stage and story are set once the enter
            // request has been answered, and the callback fires after the end request has been.
            row->StartScenarioStage(nullptr, [&ended] { ++ended; });
            ASSERT_EQ(network.Pending().size(), 1u);
            EXPECT_EQ(ScriptedNetwork::Path(network.Pending()[0]), "/api/v1/stage/enter");
            EXPECT_EQ(ScriptedNetwork::Body(network.Pending()[0])["formationNum"].AsInt(), 0);
            network.Answer("{}");
        } else if (c.Formation) {
            const platform::JSONNode answer = platform::JSONNode::Parse(std::string(R"({"currentFormation": )") + c.Formation + "}");
            EXPECT_TRUE(BattleEntry::Enter(*row, answer, c.Options(calls)));
        } else {
            // The title stores the line-up first and then uses the overload without an answer,
            // which has to leave that line-up in place.
            GameManager::Instance()->InGameUserEsperData = TitleUI::ReadCurrentFormation(platform::JSONNode::Parse("[10105, 0, 10103, 0]"));
            EXPECT_TRUE(BattleEntry::Enter(*row, c.Options(calls)));
        }

        const auto& lineUp = GameManager::Instance()->InGameUserEsperData;
        if (c.LineUp.empty()) {
            // A story-only stage leaves the pointer null rather than pointing at an empty line-up;
            // this relies on TearDown having reset it after the case before.
            EXPECT_EQ(lineUp, nullptr);
        } else {
            ASSERT_NE(lineUp, nullptr);
            EXPECT_EQ(lineUp->values, c.LineUp);
            EXPECT_EQ(lineUp->actorData ? lineUp->actorData->Actor_Id : 0, c.Guest);
        }
        EXPECT_EQ(StoryManager::Instance()->m_CurrentStageData, row);

        StoryManager* story = StoryManager::Instance();
        if (*c.Story) {
            ASSERT_TRUE(story->IsPlayingStory());
            EXPECT_EQ(story->StoryFile(), c.Story);
            // At most 600 frames, or 30 s of game time, so a load that never finishes fails the
            // checks below instead of hanging the test.
            for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame(kFRAME);
            EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Story");
            EXPECT_TRUE(calls.empty()) << "nothing of the battle before the story ends";
            // Ends the story by hand; for a battle stage this is the moment when IsStillWanted is
            // asked and the load may begin.
            story->TriggerStoryEndCallback();
        } else {
            EXPECT_FALSE(story->IsPlayingStory());
        }
        for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame(kFRAME);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name() == "InGame", c.Battle);
        // HasInstance comes first, so that the manager is only asked for when it exists. Comparing
        // with c.Battle also makes the cases without a battle prove that none started.
        EXPECT_EQ(InGameManager::HasInstance() && InGameManager::Instance()->IsStartSequenceRunning(), c.Battle);
        EXPECT_EQ(calls, c.Expected);
        if (c.StoryOnly) {
            ASSERT_EQ(network.Pending().size(), 1u);
            EXPECT_EQ(ScriptedNetwork::Path(network.Pending()[0]), "/api/v1/stage/end");
            network.Answer("{}");
            EXPECT_EQ(ended, 1);
        }
        EXPECT_TRUE(network.Pending().empty());
    }
}

} // namespace
