/*
 * Plays complete battles with no player and judges them by the text log they leave and the clear
 * data at their end. The fixture's helpers recognise events by the words of a log line, so that
 * wording is a contract: a reworded line appears here as a missing event. Some tests let
 * BattleHarness::Run play the whole battle; two step the engine themselves between
 * BattleHarness::Enter and Leave, to inspect the turn strip or to add shakes. Equal seeds must
 * give equal logs, line for line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "client/battle/BattleFixture.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/BattleHarness.h"

namespace {

// Whole battles of 201003 (three waves, the boss last) with espers 10101,
// 10102, 10105 and 10107 in automatic mode, through the harness's fast mode.
class BattleRunTest : public BattleTest {
protected:
    static BattleHarness::Outcome Run(uint32_t seed) {
        BattleHarness::Options options;
        options.seed = seed;
        return BattleHarness::Run(options);
    }
    // Searching backwards from position 0 can match only at the start of the line. The space that
    // ends most prefixes matters: without it a longer first word would count too.
    static int Count(const std::vector<std::string>& log, const std::string& prefix) {
        int count = 0;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0) ++count;
        return count;
    }
    // The skill type of an esper's action line ("action esper <cuid>#<suid> skill <id> -> ..."), or None.
    static kSkillType EsperActionType(const std::string& line) {
        if (line.rfind("action esper ", 0) != 0) return kSkillType::None;
        std::istringstream words(line);
        std::string word;
        int skillId = 0;
        // Stops at the number after the word "skill". If the word is absent or no number follows,
        // skillId is 0, and the result is None when the table has no such row.
        while (words >> word)
            if (word == "skill" && words >> skillId) break;
        const SkillData* skill = TableManager::Instance()->GetSkillData(skillId);
        return skill ? skill->Type : kSkillType::None;
    }
    // Only meaningful for a real type: None would also count the lines that are not an esper's
    // action.
    static int EsperActions(const std::vector<std::string>& log, kSkillType type) {
        int count = 0;
        for (const std::string& line : log)
            if (EsperActionType(line) == type) ++count;
        return count;
    }
    // A "buff tick <unit> <buff> <amount>" line of a damage-over-time buff.
    static bool IsDotTick(const std::string& line) {
        if (line.rfind("buff tick monster ", 0) != 0 && line.rfind("buff tick esper ", 0) != 0) return false;
        std::istringstream words(line);
        std::string skip;
        int buffId = 0;
        // The unit takes two words, its kind and its id, so four words are skipped and the fifth
        // is the buff's id.
        words >> skip >> skip >> skip >> skip >> buffId;
        const BuffData* row = TableManager::Instance()->GetBuffData(buffId);
        return row && row->BuffType == BuffData::kTYPE::DotDamage;
    }
    // The lines of the first round of wave 1 naming the actors, in order.
    static std::vector<std::string> FirstRoundActors(const std::vector<std::string>& log) {
        std::vector<std::string> actors;
        for (const std::string& line : log) {
            // Compares the whole line, so "round 20" does not match. Without a second round the
            // actors of the complete log are returned.
            if (line == "round 2") break;
            if (line.rfind("actor ", 0) == 0) actors.push_back(line);
        }
        return actors;
    }
    // The monsters each wave's lines name.
    static std::vector<std::set<std::string>> WaveMonsters(const std::vector<std::string>& log) {
        std::vector<std::set<std::string>> waves;
        for (const std::string& line : log) {
            // A wave line opens its set before it is searched, so monsters named on that line
            // belong to the new wave. Lines before the first wave are dropped.
            if (line.rfind("wave ", 0) == 0) waves.emplace_back();
            if (waves.empty()) continue;
            for (size_t at = line.find("monster "); at != std::string::npos; at = line.find("monster ", at + 1)) {
                // The name runs to the next space or comma after the 8 characters of "monster ",
                // or to the end of the line. The set merges repeated mentions.
                const size_t end = line.find_first_of(" ,", at + 8);
                waves.back().insert(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
            }
        }
        return waves;
    }
};

TEST_F(BattleRunTest, AnAutomaticBattleRunsItsThreeWavesToItsResult) {
    const BattleHarness::Outcome outcome = Run(1);
    ASSERT_TRUE(outcome.Finished()) << outcome.failure;
    const std::vector<std::string>& log = outcome.log;
    EXPECT_EQ(Count(log, "wave "), 3);
    EXPECT_EQ(Count(log, "wave 3/3"), 1);
    EXPECT_EQ(Count(log, "banner boss 3"), 1);
    EXPECT_EQ(Count(log, "banner wave 2"), 1);

    struct Seen {
        const char* what;
        std::function<bool(const std::string&)> shows;
    };
    // These events must all occur in the battle of seed 1. A change to the tables, the formulas or
    // the order of draws can remove one from this battle without breaking the event itself.
    const Seen kinds[] = {
        {"a normal attack", [](const std::string& line) { return EsperActionType(line) == kSkillType::Normal; }},
        {"an active skill", [](const std::string& line) { return EsperActionType(line) == kSkillType::Active; }},
        {"an ultimate", [](const std::string& line) { return EsperActionType(line) == kSkillType::Special; }},
        {"an ultimate's closing hit", [](const std::string& line) { return line.rfind("clip end esper ", 0) == 0; }},
        {"a guiding exchange", [](const std::string& line) { return line.find(" Guiding") != std::string::npos; }},
        {"a counter-attack", [](const std::string& line) { return line.rfind("counter ", 0) == 0; }},
        {"a damage-over-time tick", IsDotTick},
        {"a buff expiry", [](const std::string& line) { return line.rfind("buff expire ", 0) == 0; }},
        {"a death", [](const std::string& line) { return line.rfind("death ", 0) == 0; }},
    };
    for (const Seen& kind : kinds)
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), kind.shows)) << "the log shows no " << kind.what;

    ASSERT_TRUE(outcome.clearData.has_value());
    const ClearData& data = *outcome.clearData;
    EXPECT_TRUE(outcome.isWin);
    // The clear data keeps its own tallies; counting the log lines checks them against what
    // happened in the battle.
    EXPECT_EQ(data.killMonster, Count(log, "death monster "));
    EXPECT_EQ(data.deathFriendly, Count(log, "death esper "));
    EXPECT_EQ(data.ultimateSkill.total, EsperActions(log, kSkillType::Special));
    EXPECT_EQ(Count(log, "result win clearTurn " + std::to_string(data.clearTurn)), 1);
    // The count above matches by prefix, so turn 12 would also accept 120. This compares the whole
    // line and requires that nothing is logged after the result.
    EXPECT_EQ(log.back(), "result win clearTurn " + std::to_string(data.clearTurn));
    EXPECT_GT(outcome.battleSeconds, 0);
    EXPECT_LE(outcome.frames, BattleHarness::kFRAME_CAP);
}

TEST_F(BattleRunTest, ASeedReplaysTheSameBattleAndAnotherSeedChangesOnlyTheRolls) {
    const BattleHarness::Outcome first = Run(1);
    ASSERT_TRUE(first.Finished()) << first.failure;
    // A formula constant left stale by an earlier reader does not reach the next battle.
    Helper::BattleFormulaHelper::configValues["DMG_ATK_Value_1"] = 0;
    const BattleHarness::Outcome again = Run(1);
    const BattleHarness::Outcome other = Run(2);
    // Seed 1 runs once more after a battle of seed 2, so state left behind by a different battle
    // would show as a changed log.
    const BattleHarness::Outcome afterOther = Run(1);
    for (const BattleHarness::Outcome* outcome : {&again, &other, &afterOther})
        ASSERT_TRUE(outcome->Finished()) << outcome->failure;

    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.clearDataJson, first.clearDataJson);
    EXPECT_EQ(afterOther.log, first.log) << "a battle in the same process changed the next one";
    EXPECT_EQ(afterOther.clearDataJson, first.clearDataJson);

    EXPECT_NE(other.log, first.log);
    // The seeds share the units and their order of action in the first round; only what the rolls
    // decide may differ. The check after it rules out two empty lists passing as equal.
    EXPECT_EQ(FirstRoundActors(other.log), FirstRoundActors(first.log));
    EXPECT_FALSE(FirstRoundActors(first.log).empty());
    const auto firstWaves = WaveMonsters(first.log), otherWaves = WaveMonsters(other.log);
    ASSERT_EQ(firstWaves.size(), 3u);
    EXPECT_EQ(otherWaves, firstWaves);
}

// The strip's own slots at the first action of each round and of each wave, in
// a whole automatic battle stepped frame by frame: exactly the entries still to
// act, in order, the first with the acting look, the strip and the round counter
// shown. With seed 2 the first wave ends on an esper's kill in its own turn;
// with seed 1 on damage over time at a round's end, the round and the wave
// ending in one turn result.
TEST_F(BattleRunTest, AtEachRoundAndWaveTheStripHoldsExactlyItsOrder) {
    for (uint32_t seed : {2u, 1u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BattleHarness::Options options;
        options.seed = seed;
        std::string error;
        ASSERT_TRUE(BattleHarness::Enter(options, error)) << error;
        // seen marks how much of the log has been read, so a line is handled once although the log
        // is visited each frame. pending means a round or wave line has appeared and its strip is
        // still unchecked; pendingWave marks the later waves, for wavesChecked.
        int checked = 0, wavesChecked = 0;
        std::string lastActor, lastKill;
        bool pending = false, pendingWave = false;
        size_t seen = 0;
        kGameState before = BattleHarness::State();
        for (int frame = 0; frame < BattleHarness::kFRAME_CAP && !BattleHarness::Decided(); ++frame) {
            engine::Engine::Step(BattleHarness::kFRAME);
            const std::vector<std::string>& log = BattleLog::Instance()->Lines();
            for (; seen < log.size(); ++seen) {
                const std::string& line = log[seen];
                if (line.rfind("actor ", 0) == 0) lastActor = line;
                // Keeps whichever came last, a kill or a round line. At the second wave this tells
                // the two endings apart: seed 2 must show an esper's kill, seed 1 a new round.
                if (line.rfind("kill ", 0) == 0 || line.rfind("round ", 0) == 0) lastKill = line;
                if (line == "wave 2/3" && seed == 2) {
                    EXPECT_EQ(lastActor.rfind("actor esper ", 0), 0u) << lastActor;
                    EXPECT_EQ(lastKill.rfind("kill esper ", 0), 0u) << lastKill;
                }
                if (line == "wave 2/3" && seed == 1) {
                    EXPECT_EQ(lastKill.rfind("round ", 0), 0u) << lastKill;
                }
                if (line.rfind("round ", 0) == 0) pending = true;
                // The first wave opens the battle rather than following another, so it is left out
                // and wavesChecked must end at 2.
                if (line.rfind("wave ", 0) == 0 && line != "wave 1/3") pending = pendingWave = true;
            }
            const kGameState now = BattleHarness::State();
            // Checks on the frame the state enters ActionTurn, not on later frames of the same
            // action, when the strip may already be changing.
            if (now == kGameState::ActionTurn && before != kGameState::ActionTurn && pending) {
                SCOPED_TRACE("at " + log.back());
                UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
                ASSERT_NE(hud, nullptr);
                UIBattleHudOrder* order = hud->m_Order.Get();
                ASSERT_NE(order, nullptr);
                std::vector<uint64_t> slots, expected;
                for (const auto& slot : order->m_OrderSlotList)
                    if (slot && !slot->GetSceneObject()->IsDestroyPending()) slots.push_back(slot->m_suid);
                // Dead units and those that have acted are left out. If A has acted, B waits, C is
                // dead and D waits, the strip must show B, D.
                for (const UnitBaseData& entry : Characters().GetTurnList())
                    if (entry.IsAlive && !entry.isActionTurnEnd) expected.push_back(entry.m_Suid);
                EXPECT_EQ(slots, expected);
                for (size_t i = 0; i < order->m_OrderSlotList.size(); ++i) {
                    if (UIBattleHudOrderSlot* slot = order->m_OrderSlotList[i].Get()) {
                        EXPECT_EQ(slot->m_CurrentOrder->ActiveSelf(), i == 0) << "slot " << i;
                    }
                }
                EXPECT_EQ(order->m_OrderCanvasGroup->Alpha(), 1);
                EXPECT_EQ(hud->m_BattleHudTurnCanvasGroup->Alpha(), 1);
                ++checked;
                if (pendingWave) ++wavesChecked;
                pending = pendingWave = false;
            }
            before = now;
        }
        // The loop also ends at the frame cap, so this tells a finished battle from one that ran
        // out of frames.
        EXPECT_TRUE(BattleHarness::Decided());
        EXPECT_EQ(wavesChecked, 2);
        EXPECT_GE(checked, 4);
        BattleHarness::Leave();
    }
}

// Shakes started all through a battle draw their paths from the looks' stream: the same
// seed gives the same battle, shaken or not, while the looks' stream is seen to move.
TEST_F(BattleRunTest, ShakesAddedDuringABattleChangeNeitherItsLogNorItsResult) {
    struct Played {
        std::vector<std::string> log;
        bool decided = false, isWin = false;
        std::string clearDataJson;
        // A copy of the generator itself: two std::mt19937 compare equal only when their states
        // match, which reveals whether numbers were drawn.
        std::mt19937 looks;
    };
    auto play = [](bool shaken) {
        Played run;
        // Both runs start the looks' stream from the same state, so a difference at the end comes
        // from the shakes.
        engine::Random::Seed(5);
        std::string error;
        // An ASSERT macro returns from its function without a value, which this lambda cannot do,
        // so EXPECT is used.
        EXPECT_TRUE(BattleHarness::Enter({}, error)) << error;
        engine::SceneObject* target = shaken ? engine::SceneObject::Create("Shaken") : nullptr;
        for (int frame = 0; frame < BattleHarness::kFRAME_CAP && !BattleHarness::Decided(); ++frame) {
            if (target && frame % 10 == 0) engine::DOShakePosition(target->GetTransform(), 0.2f, 5.0f);
            engine::Engine::Step(BattleHarness::kFRAME);
        }
        // The results are copied before Leave ends the battle they are read from.
        run.log = BattleLog::Instance()->Lines();
        run.decided = BattleHarness::Decided();
        if (run.decided) {
            run.isWin = GameStateManager::Instance()->GetCurrentFsmState<GameResultState>()->IsWin();
            if (const ClearData* data = GameInfoBase::Instance()->clearData.get()) run.clearDataJson = platform::ToJSONText(*data);
        }
        run.looks = engine::Random::Generator();
        BattleHarness::Leave();
        return run;
    };
    const Played plain = play(false);
    const Played shaken = play(true);
    // An undecided run keeps isWin false and its JSON empty, so two unfinished battles would
    // compare equal on both.
    ASSERT_TRUE(plain.decided);
    ASSERT_TRUE(shaken.decided);
    EXPECT_TRUE(shaken.looks != plain.looks) << "the shakes drew no numbers";
    EXPECT_GT(Count(plain.log, "hit "), 0);
    EXPECT_EQ(shaken.log, plain.log);
    EXPECT_EQ(shaken.isWin, plain.isWin);
    EXPECT_FALSE(plain.clearDataJson.empty());
    EXPECT_EQ(shaken.clearDataJson, plain.clearDataJson);
}

TEST_F(BattleRunTest, ABattleThatDoesNotEndWithinTheCapNamesItsState) {
    BattleHarness::Options options;
    // The cap falls well before a result, so the failure text must name both the cap and the state
    // reached, and no clear data may exist.
    options.frameCap = 150;  // 5 s: Start, before the first action
    const BattleHarness::Outcome outcome = BattleHarness::Run(options);
    EXPECT_FALSE(outcome.Finished());
    EXPECT_NE(outcome.failure.find("150 frames"), std::string::npos) << outcome.failure;
    EXPECT_NE(outcome.failure.find("Start"), std::string::npos) << outcome.failure;
    EXPECT_FALSE(outcome.clearData.has_value());
}

} // namespace
