#include <gtest/gtest.h>

#include <functional>

#include "client/battle/BattleFixture.h"
#include "client/battle/BuffManager.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/GameResultState.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "engine/core/Log.h"
#include "client/services/net/NetworkManager.h"
#include "platform/ScriptedHttpTransport.h"

namespace {

// 201003 (three waves, the boss last) started by its own entry and held in
// Start; each case sets the field up and enters TurnResult, whose work then
// runs as in a battle.
class TurnResultTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        EnterStage(201003, {10101, 10102, 10105, 10107});
        InGameManager::Instance()->InGameStart();
        RunFor(5);
        HoldInStart();
        // Past the start banner's end, which nobody listens for now.
        RunFor(0.3);
        ASSERT_EQ(MachineState(), kGameState::Start);
        ASSERT_EQ(Info().MaxBattleWave, 3);
        BattleLog::Instance()->Clear();
    }
    void Restart() {
        TearDown();
        SetUp();
    }
    // Game seconds until the machine is in the state, or -1 within `limit`.
    static double SecondsUntil(kGameState state, double limit) {
        const double begin = engine::Time::TimeSinceStart();
        while (engine::Time::TimeSinceStart() - begin < limit) {
            if (MachineState() == state) return engine::Time::TimeSinceStart() - begin;
            Frame(kFRAME);
        }
        return -1;
    }
    static std::vector<UnitBase*> Enemies() { return Characters().GetUnitType(false); }
    static std::vector<UnitBase*> Espers() { return Characters().GetUnitType(true); }
    static void KillAll(const std::vector<UnitBase*>& units) {
        for (UnitBase* unit : units) unit->SetHp(0);
    }
    // Marks the round's first `count` entries as acted and picks the next actor.
    static void Acted(size_t count) {
        for (size_t i = 0; i < count; ++i) Characters().RemoveFirstUnit();
        Characters().SetActionTurneChange();
    }
    static size_t Entries() { return Characters().m_UnitTurnList.size(); }
    static int Lines(const std::string& prefix) { return BattleLog::Instance()->Count(prefix); }
    // A damage-over-time record on `target`, cast by `caster`, whose skill answers `condition`.
    static void GiveBurn(UnitBase* caster, UnitBase* target, kConditionalType condition) {
        static SkillData skill;
        skill = *TableManager::Instance()->GetSkillData(300045);
        skill.ConditionalType = condition;
        const BuffData* row = TableManager::Instance()->GetBuffData(3005);
        ASSERT_NE(row, nullptr);
        ::Buff entry = skill.Buff.at(0);
        entry.Target = TargetType::Self;
        BuffManager::Instance()->AddBuff(target, std::make_shared<SkillBuffData>(caster, target, skill, *row, entry));
    }
};

TEST_F(TurnResultTest, TheTurnResultEndsTheBattleOrMovesToTheNextWaveOrRound) {
    struct Case {
        const char* what;
        // Sets the field up; returns the unit a damage over time kills, if any.
        std::function<UnitBase*()> setUp;
        kGameState state;  // at once after the entry
        int wave;
        int round;
        // The banner before the next action, or none; a round's end starts its banner
        // even when the battle ends there.
        const char* banner;
        bool win;
    };
    const Case cases[] = {
        {"the last enemy of the last wave",
         [] {
             Info().CurBattleWave = 3;
             Acted(0);
             KillAll(Enemies());
             return nullptr;
         },
         kGameState::GameResult, 3, 1, nullptr, true},
        {"a challenge's last round, a damage over time on its last enemy",
         [] {
             Info().m_StageSeqData = TableManager::Instance()->GetStageSeqData(401001);
             Info().SetCurTurn(1);
             KillAll({Enemies().back()});
             UnitBase* last = Enemies().front();
             last->SetHp(1);
             GiveBurn(Espers().front(), last, kConditionalType::None);
             Acted(Entries() - 1);
             return last;
         },
         kGameState::GameResult, 1, 0, "banner round 0", true},
        {"the last esper killed by a damage over time",
         [] {
             std::vector<UnitBase*> espers = Espers();
             UnitBase* last = espers.back();
             espers.pop_back();
             KillAll(espers);
             last->SetHp(1);
             GiveBurn(Enemies().front(), last, kConditionalType::None);
             Acted(Entries() - 1);
             return last;
         },
         kGameState::GameResult, 1, 2, "banner round 2", false},
        {"wave 1 cleared in round 3",
         [] {
             Info().SetCurTurn(3);
             Acted(1);
             KillAll(Enemies());
             return nullptr;
         },
         kGameState::TurnResult, 2, 4, "banner wave 2", false},
        {"wave 2 cleared: the boss wave",
         [] {
             Info().CurBattleWave = 2;
             Acted(1);
             KillAll(Enemies());
             return nullptr;
         },
         kGameState::TurnResult, 3, 2, "banner boss 3", false},
        {"the round's last actor done",
         [] {
             Acted(Entries() - 1);
             return nullptr;
         },
         kGameState::TurnResult, 1, 2, "banner round 2", false},
        {"an actor within the round",
         [] {
             Acted(1);
             return nullptr;
         },
         kGameState::TurnResult, 1, 1, nullptr, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        UnitBase* dotted = c.setUp();
        GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
        EXPECT_EQ(MachineState(), c.state);
        if (c.state == kGameState::GameResult) {
            EXPECT_EQ(Info().CurTurn(), c.round);
            EXPECT_EQ(Lines("banner "), c.banner ? 1 : 0);
            if (c.banner) {
                EXPECT_EQ(Lines(c.banner), 1);
            }
            // A challenge that ran out of rounds leaves its damage-over-time death unsettled.
            if (dotted) {
                EXPECT_EQ(BuffManager::Instance()->IsDotDeathPending(dotted), Info().GetChallengeBattleType());
            }
            RunFor(GameResultState::kRESULT_DELAY + kFRAME);
            EXPECT_EQ(Lines(c.win ? "result win" : "result loss"), 1);
            continue;
        }
        if (c.banner && std::string(c.banner) == "banner round 2") {
            // Until the new-round banner ends, the strip and the round counter are hidden.
            UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
            EXPECT_EQ(hud->m_Order->m_OrderCanvasGroup->Alpha(), 0);
            EXPECT_EQ(hud->m_BattleHudTurnCanvasGroup->Alpha(), 0);
            EXPECT_EQ(hud->m_Order->m_OrderSlotList.size(), Characters().GetTurnList().size());
        }
        // The next action: half a second after the pick, or after the banner.
        const double seconds = SecondsUntil(kGameState::ActionTurn, 8);
        EXPECT_GT(seconds, c.banner ? 1.0 : 0.45);
        EXPECT_EQ(Info().CurBattleWave, c.wave);
        EXPECT_EQ(Info().CurTurn(), c.round);
        EXPECT_EQ(Lines("banner "), c.banner ? 1 : 0);
        if (c.banner) {
            EXPECT_EQ(Lines(c.banner), 1);
        }
        if (c.wave > 1) {
            EXPECT_EQ(Lines("wave " + std::to_string(c.wave) + "/3"), 1);
        }
    }
}

// A monster's wide skill on the last two espers: each target's end of action asks
// for TurnResult, and only the first one counts.
TEST_F(TurnResultTest, AWideAttackKillingTheLastTwoEspersEndsTheBattleOnce) {
    auto transport = std::make_shared<platform::ScriptedHttpTransport>();
    int stageEnds = 0;
    transport->SetHandler([&stageEnds](const platform::HttpRequest& request) {
        if (request.Url.find("/stage/end") != std::string::npos) ++stageEnds;
        return platform::ScriptedAnswer().Held();
    });
    NetworkManager::SetTransport(transport);

    std::vector<UnitBase*> espers = Espers();
    ASSERT_GE(espers.size(), 3u);
    for (size_t i = 2; i < espers.size(); ++i) Characters().SetDying(espers[i], nullptr);
    RunFor(1);
    Info().SetCurTurn(2);
    UnitBase* monster = GiveTurnTo(false);
    ASSERT_NE(monster, nullptr);
    std::vector<UnitBase*> last = {espers[0], espers[1]};
    for (UnitBase* esper : last) {
        esper->SetHp(1);
        esper->statValues[kSTAT::AVD] = 0;
    }
    monster->statValues[kSTAT::HIT] = 100000;
    const SkillData* wide = TableManager::Instance()->GetSkillData(190032);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(wide->IsWide, 0);
    Characters().m_skillData = wide;
    monster->m_SkillIndex = wide->Index;
    monster->m_SkillType = wide->Type;
    Characters().SetMultiTargets(last);
    ASSERT_EQ(Characters().m_TargetUnitList.size(), 2u);
    BattleLog::Instance()->Clear();
    monster->ChangeState(kUnitState::Skill, false);
    RunFor(8);

    ASSERT_EQ(Lines("death esper "), 2);
    EXPECT_EQ(Lines("state TurnResult"), 1);
    EXPECT_EQ(Lines("state GameResult"), 1);
    EXPECT_EQ(Lines("result loss clearTurn 2"), 1);
    EXPECT_EQ(Lines("result "), 1);
    EXPECT_EQ(Info().CurTurn(), 2);
    EXPECT_EQ(MachineState(), kGameState::GameResult);
    EXPECT_EQ(stageEnds, 1);
}

TEST_F(TurnResultTest, TheEndOfRoundPassIsTurnEndAllExactlyWhenEveryEnemyIsDead) {
    for (bool enemiesDead : {true, false}) {
        SCOPED_TRACE(enemiesDead);
        if (!enemiesDead) Restart();
        UnitBase* esper = Espers().front();
        GiveBurn(Enemies().front(), esper, kConditionalType::TurnEndAll);
        Acted(enemiesDead ? Entries() : Entries() - 1);
        if (enemiesDead) KillAll(Enemies());
        GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
        EXPECT_EQ(Lines("round 2"), 1);
        EXPECT_EQ(Lines("buff tick " + BattleLog::Name(*esper)), enemiesDead ? 1 : 0);
    }
}

TEST_F(TurnResultTest, WithoutAScreenAnActorOrASpawnTheBattleWaitsWithOneError) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* error;
    };
    const Case cases[] = {
        {"no screen", [] { UIInstanceManager::Instance()->Destroy<UIBattleHud>(); }, "no battle screen"},
        {"an empty turn list", [] { Characters().m_UnitTurnList.clear(); }, "the turn list is empty"},
        {"a wave without monsters",
         [] {
             Info().CurBattleWave = 3;
             Info().MaxBattleWave = 4;
             Acted(1);
             KillAll(Enemies());
         },
         "wave 4 spawned no enemy"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        c.setUp();
        Frame(kFRAME);
        engine::LogCapture log;
        GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
        RunFor(5);
        EXPECT_EQ(MachineState(), kGameState::TurnResult);
        EXPECT_EQ(log.CountContaining(c.error), 1);
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 1);
    }
}

TEST_F(TurnResultTest, ARoundBannerThatEndsOnTheFrameItStartsStillStartsTheRound) {
    // Without its clips the screen's new-round banner ends inside the turn result, before the next actor is picked.
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    ASSERT_NE(hud, nullptr);
    hud->m_Animation = nullptr;
    Acted(Entries() - 1);
    GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
    EXPECT_EQ(Lines("banner round 2"), 1);
    EXPECT_TRUE(UIBattleHud::OnTurnStart().Empty()) << "the ended banner is noted, not listened for";
    const double seconds = SecondsUntil(kGameState::ActionTurn, 3);
    EXPECT_GT(seconds, 0.45);
    EXPECT_LT(seconds, 1.0) << "half a second after the pick, as after any banner's end";
}

TEST_F(TurnResultTest, AStartBannerThatEndsBeforeStartListensStillStartsTheBattle) {
    for (bool endsEarly : {false, true}) {
        SCOPED_TRACE(endsEarly);
        TearDown();
        BattleTest::SetUp();
        EnterStage(201003, {10101, 10102, 10105, 10107});
        const double t0 = engine::Time::TimeSinceStart();
        InGameManager::Instance()->InGameStart();
        RunUntil(t0 + 3);
        ASSERT_EQ(MachineState(), kGameState::Wait);
        if (endsEarly) {
            // A banner shorter than the wait for Start: its end is raised while the battle is in Wait,
            // and a fresh screen without a banner takes the old one's place.
            UIBattleHud::OnTurnStart().Invoke();
            UIInstanceManager::Instance()->Destroy<UIBattleHud>();
            Frame(kFRAME);
            ASSERT_NE(PrefabCreator::CreateBundleSUI<UIBattleHud>(), nullptr);
        }
        // Start comes at 4.2 s and listens at 5.2 s, when the 3.7 s banner begun at 1.5 s ends.
        RunUntil(t0 + 5.1);
        EXPECT_EQ(MachineState(), kGameState::Start);
        RunUntil(t0 + 5.2 + 2 * kFRAME);
        EXPECT_EQ(MachineState(), kGameState::ActionTurn);
        EXPECT_TRUE(UIBattleHud::OnTurnStart().Empty());
    }
}

} // namespace
