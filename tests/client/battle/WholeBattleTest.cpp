/*
 * Takes three battles to a decision, one lost, one won by taps and one stopped by its round limit,
 * and checks that the battle log, the report sent to the server and the result screen tell
 * matching stories. Each test registers the server's reply first, then calls Enter, then steps the
 * engine through RunToResult or its own loop. The report's answer has to be settled and a frame
 * run before the screen is looked up. Values that depend on how the fight went are compared
 * between these records and not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/BattleFixture.h"
#include "client/battle/UIBattleHudResult.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "support/BattleHarness.h"
#include "support/ScriptedNetwork.h"

namespace {

// Whole battles of the sample world entered as the stage screen enters them and
// stepped frame by frame to their result screen, their report answered in-process.
class WholeBattleTest : public BattleTest {
protected:
    // The scripted network is created before a test can enter a battle, and TearDown leaves the
    // battle before dropping it, so it is there for as long as the battle can send requests.
    void SetUp() override {
        BattleTest::SetUp();
        m_Network.emplace();
        LoadBundleTexts();
    }
    void TearDown() override {
        BattleHarness::Leave();
        m_Network.reset();
        BattleTest::TearDown();
    }
    void Enter(int stageId, bool automatic) {
        BattleHarness::Options options;
        options.stageId = stageId;
        options.holdRequests = false;
        std::string error;
        ASSERT_TRUE(BattleHarness::Enter(options, error)) << error;
        auto local = DataManager::Instance()->LocalUserData();
        ASSERT_NE(local, nullptr);
        // The saved preference and the running battle's InGameAuto are separate flags, so both are
        // set to the same value.
        local->IS_BATTLE_AUTO_MODE = automatic;
        local->IS_BATTLE_SPEED_MODE = false;
        Info().InGameAuto = automatic;
        // Past the units' creation.
        RunFor(2);
        // Weaken and the tests walk the unit lists, which would silently do nothing if the units
        // were not there yet.
        ASSERT_FALSE(Characters().GetUnitType(true).empty());
    }
    // Steps until the result state has decided and the report's answer has been handled.
    void RunToResult(int frameCap = BattleHarness::kFRAME_CAP) {
        // The cap keeps a battle that never decides from hanging the run, and the assertion after
        // it names the state in which the battle stopped.
        for (int frame = 0; frame < frameCap && !BattleHarness::Decided(); ++frame) engine::Engine::Step(kFRAME);
        ASSERT_TRUE(BattleHarness::Decided()) << "the battle is in " << EnumToString(MachineState());
        ScriptedNetwork::Settle();
        Frame(kFRAME);
    }
    // Fails if the path was requested twice or not at all. With no request it returns an empty
    // node, so the caller's checks can go on without reading a missing element.
    platform::JSONNode OnlyBodySentTo(const std::string& path) const {
        std::vector<platform::HttpRequest> found;
        for (const auto& request : m_Network->Sent())
            if (ScriptedNetwork::Path(request) == path) found.push_back(request);
        EXPECT_EQ(found.size(), 1u) << path;
        return found.empty() ? platform::JSONNode() : ScriptedNetwork::Body(found.front());
    }
    static int Lines(const std::string& prefix) { return BattleLog::Instance()->Count(prefix); }
    // The clear turn the result line reported.
    static int ReportedClearTurn() {
        // Takes the number after the last space of the first result line, so "result loss
        // clearTurn 5" gives 5. Without such a line the answer is -1.
        for (const std::string& line : BattleLog::Instance()->Lines())
            if (line.rfind("result ", 0) == 0) return std::stoi(line.substr(line.rfind(' ') + 1));
        return -1;
    }
    // An attack of 1 keeps this side from winning quickly. An hp of 0 means the units keep the HP
    // they have.
    static void Weaken(bool players, int hp) {
        for (UnitBase* unit : Characters().GetUnitType(players)) {
            unit->statValues[kSTAT::ATK] = 1;
            if (hp > 0) unit->SetHp(hp);
        }
    }
    // Optional so that SetUp and TearDown decide when it is created and destroyed.
    std::optional<ScriptedNetwork> m_Network;
};

TEST_F(WholeBattleTest, ABattleLostByEveryEspersDeathReportsALossAndShowsTheLostScreen) {
    m_Network->Reply(R"({"userInfo": {"userId": "sample-battle", "level": 10, "exp": 50}, "viewRewardList": []})", "stage/end");
    Enter(201003, true);
    // With 1 HP and an attack of 1 the espers fall at the first damage they take and hardly hurt
    // the monsters, which steers the automatic battle to a loss.
    Weaken(true, 1);
    RunToResult();

    EXPECT_EQ(Lines("death esper "), 4);
    EXPECT_EQ(Lines("result loss"), 1);
    EXPECT_EQ(Lines("state GameResult"), 1);
    const platform::JSONNode body = OnlyBodySentTo("/api/v1/stage/end");
    EXPECT_EQ(body["stageId"].AsInt(), 201003);
    EXPECT_FALSE(body["isClear"].AsBool());
    // The turn of the defeat depends on the fight, so the report is held against the log's own
    // figure.
    EXPECT_EQ(body["clearData"]["clearTurn"].AsInt(), ReportedClearTurn());
    EXPECT_EQ(body["clearData"]["deathFriendly"].AsInt(), 4);
    UIBattleHudResult* screen = UIInstanceManager::Instance()->GetObject<UIBattleHudResult>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->m_IsWin);
    EXPECT_TRUE(screen->m_ListOfLoseObject.front()->ActiveSelf());
    EXPECT_FALSE(screen->m_ListOfWinObject.front()->ActiveSelf());
}

// The player's turns played through the screen: a tap on a monster on the
// field, then the normal attack's or the active skill's button.
TEST_F(WholeBattleTest, ABattlePlayedByCommandsEndsInAWinWithItsReport) {
    m_Network->Reply(R"({"userInfo": {"userId": "sample-battle", "level": 10, "exp": 50}, "viewRewardList": []})", "stage/end");
    Enter(101003, false);
    // Gives the input driver the same frame length that the test steps with.
    engine::InputDriver::SetFrameSeconds(kFRAME);
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    ASSERT_NE(hud, nullptr);

    // Taps the middle of the unit's collider: a box at x 2 with width 4 is tapped at world x 4,
    // converted to screen coordinates by the main camera. Returns false if the unit has no
    // collider.
    auto tapOn = [](UnitBase* unit) {
        auto* collider = unit->m_UnitSpineModel->GetComponent<engine::BoxCollider2D>();
        if (!collider) return false;
        const engine::Rect box = collider->Bounds();
        const engine::Vector3 screen =
            engine::Camera::Main()->WorldToScreenPoint({box.x + box.width / 2, box.y + box.height / 2, 0});
        return engine::InputDriver::TapAt({screen.x, screen.y});
    };
    // A skill button has two faces with separate touch areas. For the active skill the off face is
    // tapped first to select it and the on face then fires it, while the normal attack is fired
    // from its on face directly.
    auto face = [hud](int button, bool on) {
        UIBattleHudSkillButton* skill = hud->m_BattleHudAtkBtn.at(button).Get();
        return engine::InputDriver::Tap((on ? skill->BtnOnTouch : skill->BtnOffTouch)->GetSceneObject());
    };
    // Waits by the real-time clock and keeps running frames meanwhile, so the wait does not depend
    // on the speed of battle time.
    auto waitReal = [](double seconds) {
        const double until = engine::Time::RealtimeSinceStartup() + seconds;
        while (engine::Time::RealtimeSinceStartup() < until) Frame(kFRAME);
    };

    int commands = 0, actives = 0, tappedTargetsHit = 0;
    for (int frame = 0; frame < BattleHarness::kFRAME_CAP && !BattleHarness::Decided(); ++frame) {
        engine::Engine::Step(kFRAME);
        UnitBase* actor = Characters().UnitisActionTurn();
        // A command is given only in a player unit's action turn, while the HUD waits for one, no
        // attack is running, a default target is set and input is not blocked. In any other frame
        // the battle just steps on.
        if (MachineState() != kGameState::ActionTurn || !actor || !actor->isPlayer || !hud->IsWaitAttack() ||
            Info().IsAttackIng || Characters().m_TargetUnitList.empty() ||
            Info().GetInputBlockReasons() != InputBlockReason::None)
            continue;
        // The last living monster, so that the tap is seen to change the default target.
        std::vector<UnitBase*> monsters = Characters().GetUnitType(false);
        ASSERT_FALSE(monsters.empty());
        UnitBase* target = monsters.back();
        ASSERT_TRUE(tapOn(target));
        ASSERT_EQ(Characters().m_TargetUnitList.size(), 1u);
        EXPECT_EQ(Characters().m_TargetUnitList.front().Get(), target);
        // Waits slightly longer than the button cooldown, so that the next tap is not swallowed by
        // it.
        waitReal(UIBattleHud::kBUTTON_COOLDOWN + 0.05);
        const SkillData* active = TableManager::Instance()->GetSkillData(actor->actorDataInfo->BaseSkillGroup.Active1S);
        // Every second command tries the active skill. ResourceSp is negative for a cost, so -2
        // needs at least 2 skill points. Wide skills and those not aimed at enemies are passed
        // over, because the test follows one tapped monster.
        const bool useActive = commands % 2 == 1 && active && Info().SkillPoint >= -active->ResourceSp &&
                               CharacterManager::IsEnemyTargetType(active->Target) && active->IsWide == 0;
        // Only lines written after this point are searched for the action.
        const size_t linesBefore = BattleLog::Instance()->Lines().size();
        if (useActive) {
            ASSERT_TRUE(face(1, false));
            waitReal(UIBattleHud::kBUTTON_COOLDOWN + 0.05);
            ASSERT_TRUE(face(1, true));
            ++actives;
        } else {
            ASSERT_TRUE(face(0, true));
        }
        ++commands;
        // The action takes the tapped monster, unless the selection moved the mark.
        const auto& lines = BattleLog::Instance()->Lines();
        for (size_t i = linesBefore; i < lines.size(); ++i)
            if (lines[i].rfind("action " + BattleLog::Name(*actor), 0) == 0 &&
                lines[i].find(BattleLog::Name(*target)) != std::string::npos)
                ++tappedTargetsHit;
        // Plays out the rest of the action turn so that one turn does not receive two commands.
        // These frames count towards the same cap as the outer loop's.
        while (MachineState() == kGameState::ActionTurn && !BattleHarness::Decided() && frame < BattleHarness::kFRAME_CAP) {
            engine::Engine::Step(kFRAME);
            ++frame;
        }
    }
    ASSERT_TRUE(BattleHarness::Decided());
    ScriptedNetwork::Settle();
    Frame(kFRAME);

    // Three commands are numbered 0, 1 and 2, so at least one of them is odd and may use the
    // active skill.
    EXPECT_GE(commands, 3);
    EXPECT_GE(actives, 1);
    // Active skills are left out of the minimum because selecting one may move the mark. With 7
    // commands, 2 of them active, at least 5 actions must name the tapped monster.
    EXPECT_GE(tappedTargetsHit, commands - actives);
    EXPECT_EQ(Lines("result win"), 1);
    const platform::JSONNode body = OnlyBodySentTo("/api/v1/stage/end");
    EXPECT_EQ(body["stageId"].AsInt(), 101003);
    EXPECT_TRUE(body["isClear"].AsBool());
    EXPECT_EQ(body["clearData"]["clearTurn"].AsInt(), ReportedClearTurn());
    // Kills depend on the stage's waves, so the report is compared with the deaths in the log.
    EXPECT_EQ(body["clearData"]["killMonster"].AsInt(), Lines("death monster "));
    UIBattleHudResult* screen = UIInstanceManager::Instance()->GetObject<UIBattleHudResult>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_IsWin);
}

// The challenge stage's round counter runs down to 0 with its boss alive.
TEST_F(WholeBattleTest, AChallengeRunToItsRoundLimitReportsItsRoundsAndShowsItsRewardPopup) {
    m_Network->Reply("{}", "battle/endChallenge");
    Enter(401001, true);
    ASSERT_TRUE(Info().GetChallengeBattleType());
    const int rounds = Info().m_StageSeqData->TurnCount;
    // The count set to 2 below shortens the battle only if the stage starts with more.
    ASSERT_GT(rounds, 2);
    // Espers that can neither kill nor be killed quickly, and a short count.
    Weaken(true, 0);
    // The monsters' attack drops to 1 as well and their HP stays, so the round limit comes before
    // either side falls.
    for (UnitBase* monster : Characters().GetUnitType(false)) monster->statValues[kSTAT::ATK] = 1;
    Info().SetCurTurn(2);
    RunToResult();

    EXPECT_EQ(Info().CurTurn(), 0);
    // The two rounds counted down, and no third.
    EXPECT_EQ(Lines("round 1"), 1);
    EXPECT_EQ(Lines("round 0"), 1);
    EXPECT_EQ(Lines("round -"), 0);
    // The clear turn follows the stage's own TurnCount and not the shortened run: a TurnCount of
    // 10 reports 11, although just two rounds were counted down.
    EXPECT_EQ(Lines("result loss clearTurn " + std::to_string(rounds + 1)), 1);
    const platform::JSONNode body = OnlyBodySentTo("/api/v1/battle/endChallenge");
    EXPECT_EQ(body["challengeId"].AsInt(), 1);
    // Running out of rounds is logged as a loss and the popup shows no win, yet the report marks
    // the challenge as cleared. The three values are meant to differ.
    EXPECT_TRUE(body["isClear"].AsBool());
    EXPECT_EQ(body["clearData"]["clearTurn"].AsInt(), rounds + 1);
    EXPECT_EQ(body["clearData"]["totalDamage"].AsInt(), Info().totalScore());
    ChallengeRewardPopup* popup = UIInstanceManager::Instance()->GetObject<ChallengeRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_IsWin);
    EXPECT_TRUE(popup->m_IsEnd);
}

} // namespace
