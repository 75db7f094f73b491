/*
 * Takes battles to their end and checks the report sent to the server and the screen that follows.
 * BattleFlowTest holds a battle in Start, wipes out a side by hand, then pushes the machine
 * through TurnResult and past the result delay; the server's answer must be scripted before that.
 * PresentationSwitchTest instead lets a seeded battle play itself twice through BattleHarness and
 * compares the two records. The purpose logger is tested without a battle, on its static counters
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "client/battle/BattleFixture.h"
#include "client/battle/GameResultState.h"
#include "client/battle/StagePurposeLogger.h"
#include "client/battle/UIBattleHudResult.h"
#include "client/data/player/DataManager.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "client/app/SceneLoader.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/Transform.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "support/ScriptedNetwork.h"

namespace {

// The order in which flags are combined has no effect on the keys: AttackWeakness | WinStage still
// writes winStage first.
TEST(StagePurposeLoggerTest, AddsTheKeysOfTheFlagsInsideTheSetInRegistrationOrder) {
    using Log = StagePurposeLogger::Log;
    // The counters are static and outlive the test; SetAsDefault below puts them back. Their
    // values all differ, so a number written under the wrong key would show.
    StagePurposeLogger::WinStage = true;
    StagePurposeLogger::ClearTurn = 7;
    StagePurposeLogger::DeathFriendly = 2;
    StagePurposeLogger::AttackWeakness = 5;
    struct Case {
        Log log;
        const char* json;
    };
    const Case cases[] = {
        {Log::WinStage | Log::ClearTurn, R"({"winStage":true,"clearTurn":7})"},
        {Log::All, R"({"winStage":true,"clearTurn":7,"deathFriendly":2,"attackWeakness":5})"},
        {Log::DeathFriendly, R"({"deathFriendly":2})"},
        {Log::AttackWeakness | Log::WinStage, R"({"winStage":true,"attackWeakness":5})"},
    };
    for (const Case& c : cases) {
        // A new object for each case, since AddLoggingData adds its keys to the node it is given.
        platform::JSONNode node = platform::JSONNode::NewObject();
        StagePurposeLogger::Instance()->AddLoggingData(node, c.log);
        EXPECT_EQ(node.ToString(), c.json) << static_cast<int>(c.log);
    }
    StagePurposeLogger::Instance()->SetAsDefault();
    platform::JSONNode node = platform::JSONNode::NewObject();
    // A reset counter still gets its key, as false or 0; only the flag set decides which keys
    // appear.
    StagePurposeLogger::Instance()->AddLoggingData(node, Log::All);
    EXPECT_EQ(node.ToString(), R"({"winStage":false,"clearTurn":0,"deathFriendly":0,"attackWeakness":0})");
}

// A battle held in Start whose side is wiped out by hand, then the turn
// result, the result state and its report, answered in-process.
class BattleFlowTest : public BattleTest {
protected:
    // FreshCase calls SetUp and TearDown between cases, so every case gets its own network with an
    // empty record of sent requests.
    void SetUp() override {
        BattleTest::SetUp();
        m_Network.emplace();
        // The failure message of a challenge is compared with the bundle texts, which have to be
        // loaded for that.
        LoadBundleTexts();
    }
    void TearDown() override {
        // Released before the base class takes down the rest, in the reverse of the order in
        // SetUp.
        m_Network.reset();
        BattleTest::TearDown();
    }
    void StartBattle(int stageId) {
        EnterStage(stageId, {10101, 10102, 10105, 10107});
        InGameManager::Instance()->InGameStart();
        // By the opening's schedule Start comes at about 4.2 s and its banner ends at about 5.2 s,
        // so after 5 s the battle is in Start and has not yet handed over the first action. The
        // 0.3 s after the hold run past the banner's end, and the final check shows that the hold
        // worked.
        RunFor(5);
        HoldInStart();
        RunFor(0.3);
        ASSERT_EQ(MachineState(), kGameState::Start);
    }
    static void WipeOut(bool players) {
        for (UnitBase* unit : Characters().GetUnitType(players)) unit->SetHp(0);
    }
    // Into TurnResult, then past the result state's delay and the answer.
    void Finish() {
        // The change goes through TurnResult to GameResult within the call, with no frame stepped.
        // It works only if the battle is already decided, so the callers wipe out a side or use up
        // the rounds first.
        GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
        ASSERT_EQ(MachineState(), kGameState::GameResult);
        // The three extra frames, 0.15 s, leave time after the delay for the request queue to send
        // the report.
        RunFor(GameResultState::kRESULT_DELAY + 3 * kFRAME);
        ScriptedNetwork::Settle();
        Frame(kFRAME);
    }
    // Returns every request to that exact path in the order sent, so a size of 1 rules out both a
    // missing report and a repeated one.
    std::vector<platform::HttpRequest> SentTo(const std::string& path) const {
        std::vector<platform::HttpRequest> found;
        for (const auto& request : m_Network->Sent())
            if (ScriptedNetwork::Path(request) == path) found.push_back(request);
        return found;
    }
    std::optional<ScriptedNetwork> m_Network;
};

TEST_F(BattleFlowTest, AStageEndReportsTheOutcomeAndOpensTheResultScreenWithTheAnswersRewards) {
    struct Case {
        const char* what;
        bool playersWiped;
        bool serverFails;
        size_t rewards;
    };
    const Case cases[] = {
        {"a win", false, false, 2},
        {"a loss by the death of every esper", true, false, 0},
        {"a win whose report the server refuses", false, true, 0},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCase(first);
        StartBattle(101002);
        // An unusual speed, so that the 1.0 read at the end shows that finishing the battle
        // restores normal time.
        engine::Time::SetTimeScale(2.5f);
        // The refusal is an error envelope inside a successful HTTP answer, not a failed
        // connection.
        if (c.serverFails) m_Network->Script("stage/end", platform::ScriptedAnswer::Ok(ScriptedNetwork::ErrorEnvelope(ScriptedNetwork::kANSWERED_ERROR)));
        else
            m_Network->Reply(R"({"userInfo": {"userId": "sample-battle", "level": 10, "exp": 50},
                "viewRewardList": [{"rewardType": 3, "tid": 1001001, "count": 300}, {"rewardType": 3, "tid": 1002001, "count": 20}]})",
                             "stage/end");
        // A loss: every esper falls, the enemies live on; a win: the last wave's enemies fall.
        WipeOut(c.playersWiped);
        // The stage has several waves to get through, so the current one is set to the last for
        // the fallen enemies to decide it.
        if (!c.playersWiped) Info().CurBattleWave = Info().MaxBattleWave;
        Finish();

        const auto sent = SentTo("/api/v1/stage/end");
        ASSERT_EQ(sent.size(), 1u);
        const platform::JSONNode body = ScriptedNetwork::Body(sent.front());
        EXPECT_EQ(body["stageId"].AsInt(), 101002);
        EXPECT_EQ(body["isClear"].AsBool(), !c.playersWiped);
        EXPECT_TRUE(body["clearData"].IsObject());
        EXPECT_EQ(body["clearData"]["clearTurn"].AsInt(), Info().CurTurn());

        UIBattleHudResult* screen = UIInstanceManager::Instance()->GetObject<UIBattleHudResult>();
        ASSERT_NE(screen, nullptr) << "the result screen opens on an error too";
        // The outcome comes from the battle and not from the answer: a win whose report is refused
        // still shows as a win.
        EXPECT_EQ(screen->m_IsWin, !c.playersWiped);
        EXPECT_EQ(screen->m_ListOfWinObject.front()->ActiveSelf(), !c.playersWiped);
        EXPECT_EQ(screen->m_ListOfLoseObject.front()->ActiveSelf(), c.playersWiped);
        // The loss receives the same two rewards in its answer as the win, yet shows no slots.
        EXPECT_EQ(screen->RewardSlots().size(), c.rewards);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(BattleFlowTest, AChallengeEndSaysClearedAndCarriesTheScoreWhateverTheOutcome) {
    struct Case {
        const char* what;
        bool bossDies;
        bool serverFails;
        int64_t serverTime;  // epoch ms; the sample season runs 2025 to 2030
    };
    constexpr int64_t k2026 = 1780000000000, k2035 = 2060000000000;
    // The lobby load of the last case outlives the case: it comes last.
    const Case cases[] = {
        {"the rounds ran out, the boss alive", false, false, k2026},
        {"the boss killed", true, false, k2026},
        {"the report refused outside a season", false, true, k2035},
        {"the report refused during a season", false, true, k2026},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCase(first);
        SceneLoader::RegisterTemplate();
        StartBattle(401001);
        // Set once the battle is running, so the date bears only on how its end is handled. The
        // first constant falls inside the sample season and the second after it.
        DataManager::Instance()->SetServerDT(c.serverTime);
        ASSERT_TRUE(Info().GetChallengeBattleType());
        Info().SettotalScore(1234);
        if (c.serverFails) m_Network->Script("battle/endChallenge", platform::ScriptedAnswer::Ok(ScriptedNetwork::ErrorEnvelope(ScriptedNetwork::kANSWERED_ERROR)));
        else m_Network->Reply("{}", "battle/endChallenge");
        if (c.bossDies) WipeOut(false);
        // Running out of rounds ends a challenge even with the boss alive, which is what lets the
        // cases without a kill reach the result.
        Info().SetCurTurn(0);
        Finish();

        const auto sent = SentTo("/api/v1/battle/endChallenge");
        ASSERT_EQ(sent.size(), 1u);
        const platform::JSONNode body = ScriptedNetwork::Body(sent.front());
        EXPECT_EQ(body["challengeId"].AsInt(), 1);
        // Here isClear is true even when the boss survives; whether it died shows only in the
        // popup's m_IsWin further down.
        EXPECT_TRUE(body["isClear"].AsBool());
        EXPECT_EQ(body["clearData"]["totalDamage"].AsInt(), 1234);
        EXPECT_EQ(body["clearData"]["totalHP"].AsInt(), Info().bossMaxHP());

        ChallengeRewardPopup* popup = UIInstanceManager::Instance()->GetObject<ChallengeRewardPopup>();
        if (c.serverFails) {
            EXPECT_EQ(popup, nullptr);
            CommonPopup* message = UIInstanceManager::Instance()->GetObject<CommonPopup>();
            if (c.serverTime == k2026) {
                // A season is current: straight back to the lobby.
                EXPECT_TRUE(SceneLoader::Instance()->IsLoading());
                EXPECT_EQ(message, nullptr);
                continue;
            }
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->m_Message->GetText(), TextManager::Instance()->GetBundleText(GameResultState::kTEXT_CHALLENGE_END_FAILED));
            // Guards the comparison above, which two empty texts would also pass.
            EXPECT_FALSE(message->m_Message->GetText().empty());
            EXPECT_FALSE(SceneLoader::Instance()->IsLoading());
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_IsWin, c.bossDies);
        EXPECT_TRUE(popup->m_IsEnd);
        ASSERT_NE(popup->m_ClearData, nullptr);
        EXPECT_EQ(popup->m_ClearData->totalDamage, 1234);
    }
}

TEST_F(BattleFlowTest, TheChallengeRewardPopupLeavesForTheChallengePageOnceAndClearsTheBattleFirst) {
    struct Case {
        const char* what;
        bool isEnd;
        bool bannerLeaves;
    };
    const Case cases[] = {
        {"a finished battle: the banner gives way, the leave button leaves", true, false},
        {"a given-up battle: the banner leaves at once", false, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCase(first);
        SceneLoader::RegisterTemplate();
        CreateUnits(401001, {10101, 10102});
        ASSERT_TRUE(CharacterManager::HasInstance());
        // The object is fetched while the manager still exists, so its pending destruction can be
        // checked after the popup has left.
        engine::SceneObject* characters = CharacterManager::Instance()->GetSceneObject();
        ChallengeRewardPopup* popup = PrefabCreator::CreateBundleSUI<ChallengeRewardPopup>();
        ASSERT_NE(popup, nullptr);
        popup->InitData(false, c.isEnd, c.isEnd ? std::make_shared<ClearData>() : nullptr, nullptr);
        engine::Transform* root = popup->GetTransform();
        SceneLoader* loader = SceneLoader::Instance();

        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(root->Find("Lose")->GetSceneObject())));
        EXPECT_EQ(loader->IsLoading(), c.bannerLeaves);
        if (!c.bannerLeaves) {
            EXPECT_FALSE(popup->m_LoseObj->ActiveSelf()) << "the banner is cleared away";
            ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(root->Find("Leave")->GetSceneObject())));
            EXPECT_TRUE(loader->IsLoading());
        }
        // By now the popup is already leaving. Both handlers are called once more, and the single
        // load-end callback shows that neither registers a second way back.
        popup->OnTouchGameEnd();
        popup->OnTouchWinLose();
        EXPECT_EQ(loader->SceneLoadEndCallback.Count(), 1u) << "one way back to the challenge page";
        EXPECT_TRUE(characters->IsDestroyPending()) << "the battle is torn down before the scene goes";
    }
}

} // namespace

namespace {

// The same seeded automatic battle with its looks played at 60 frames a
// second and with every look ending on the frame it starts.
class PresentationSwitchTest : public BattleTest {
protected:
    struct Run {
        BattleHarness::Outcome outcome;
        std::string stageEndBody;
    };
    // Runs one whole battle and returns its record and report. Seed, stage and frame length are
    // the same for both calls, so the presentation switch is the only input that differs.
    static Run Play(bool presentation) {
        // The earlier battle's report, held unanswered, would keep this one's in the queue.
        NetworkManager::Instance()->CancelRequest();
        engine::Presentation::SetEnabled(presentation);
        BattleHarness::Options options;
        options.stageId = 101005;
        options.seed = 7;
        options.frame = 1.0f / 60.0f;
        // 36,000 frames, ten minutes of game time at 60 frames a second; a battle still undecided
        // by then is returned with a failure text.
        options.frameCap = 60 * 600;
        // The harness is told not to hold requests because this method installs its own transport,
        // which holds them where their bodies can be read.
        options.holdRequests = false;
        auto transport = std::make_shared<platform::ScriptedHttpTransport>();
        transport->SetHandler([](const platform::HttpRequest&) { return platform::ScriptedAnswer().Held(); });
        NetworkManager::SetTransport(transport);
        Run run;
        BattleHarness::Enter(options, run.outcome.failure);
        run.outcome.frames = BattleHarness::StepUntilResult(options.frameCap, options.frame);
        // The record, the outcome and the report body are all copied out before Leave ends the
        // battle.
        run.outcome.log = BattleLog::Instance()->Lines();
        if (BattleHarness::Decided()) run.outcome.isWin = GameStateManager::Instance()->GetCurrentFsmState<GameResultState>()->IsWin();
        else run.outcome.failure = "no result";
        // The request queue sends on its next frames.
        BattleHarness::StepFrames(3);
        for (const auto& request : transport->HeldRequests())
            if (request.Url.find("/stage/end") != std::string::npos && request.Content) run.stageEndBody = *request.Content;
        BattleHarness::Leave();
        // The switch is global, so it is turned back on for whatever runs next.
        engine::Presentation::SetEnabled(true);
        return run;
    }
};

TEST_F(PresentationSwitchTest, ABattleEndsTheSameWithItsLooksPlayedOrSkipped) {
    const Run on = Play(true);
    const Run off = Play(false);
    ASSERT_TRUE(on.outcome.Finished()) << on.outcome.failure;
    ASSERT_TRUE(off.outcome.Finished()) << off.outcome.failure;
    // The record names every action, target, hit with its type and amount, buff and death.
    auto count = [](const std::vector<std::string>& log, const std::string& prefix) {
        // Counts the lines that begin with the prefix: rfind with position 0 can match only at the
        // start.
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    // These counts keep the comparison below from passing on two records in which nothing
    // happened.
    EXPECT_GT(count(on.outcome.log, "hit "), 0);
    EXPECT_GT(count(on.outcome.log, "buff "), 0);
    EXPECT_GT(count(on.outcome.log, "death "), 0);
    EXPECT_EQ(on.outcome.log, off.outcome.log);
    EXPECT_EQ(on.outcome.isWin, off.outcome.isWin);
    ASSERT_FALSE(on.stageEndBody.empty());
    EXPECT_EQ(on.stageEndBody, off.stageEndBody);
    // Skipping the looks must save frames; otherwise equal records could simply mean that the
    // switch did nothing.
    EXPECT_LT(off.outcome.frames, on.outcome.frames);
}

} // namespace
