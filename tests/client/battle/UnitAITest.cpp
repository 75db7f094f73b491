/*
 * Runs a unit's AI on hand-made rows and checks which rows it chooses, what action follows and
 * whether the turn ends. Give puts a test's rows on a unit, and Run lets the crawler choose once,
 * reads the chosen rows back from the battle log and plays the action out before the next choice.
 * The unit holds pointers into the fixture's own list of rows, so that list has to stay unchanged
 * while the unit may still choose. Cases that look at the middle of an action, or at an esper,
 * call ExecuteNextAI directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/battle/CameraManager.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UnitFixture.h"
#include "engine/core/Random.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/render/ColorHelper.h"

namespace {

// The AI of the crawler (monster 19001) of 101003's first wave, with rows of each test's own.
class UnitAITest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(101003, {10101, 0, 10102, 0});
        crawler = Characters().GetUnitSuid(190010);
        seorin = Characters().GetUnitCuid(10101, true);
        ASSERT_TRUE(crawler && seorin);
        MakeActor(crawler);
    }
    // Rows of the crawler's group: normal attack unless given otherwise.
    static ActorAI Row(int index, kACTIONTYPE action = kACTIONTYPE::Normal) {
        ActorAI row;
        row.Index = index;
        row.AIGroupID = 9001;
        // Sort type 1 tries the rows in their order; the rotation case sets 3 and the random case
        // 2.
        row.AIGroupSortType = 1;
        row.ActionType = action;
        return row;
    }
    // Gives the row a condition that cannot hold: an HP percentage below 0 is false even for a
    // unit with 0 HP.
    static ActorAI Failing(ActorAI row) {
        row.AIConditionType = kConditionalType::TurnStart;
        row.ValueConditionType = kValueConditionType::HpPercent;
        row.InequalitySignType = kInequalitySignType::Less;
        row.ConditionTypeValue = 0;
        return row;
    }
    // The rows move into the member before their addresses go to the unit, because the argument is
    // gone when the call returns. A second Give replaces them, so pointers that another unit got
    // from an earlier call no longer hold.
    void Give(std::vector<ActorAI> newRows, UnitBase* unit = nullptr) {
        if (!unit) unit = crawler;
        rows = std::move(newRows);
        unit->ActorAIs.clear();
        unit->aiRepeatCounts.clear();
        for (const ActorAI& row : rows) {
            unit->ActorAIs.push_back(&row);
            // A RepeatCount of 0 means no limit and is stored as -1, because a stored 0 means used
            // up: a count of 2 goes to 1, then 0, and the row is passed over from then on.
            unit->aiRepeatCounts[row.Index] = row.RepeatCount == 0 ? -1 : row.RepeatCount;
        }
    }
    // The rows chosen by one call, in order, and whether the call ended the turn.
    std::vector<int> Run(bool* endedTurn = nullptr) {
        // Leaves any TurnResult of an earlier call, so that finding that state below means this
        // call ended the turn.
        GameStateManager::Instance()->ChangeState(kGameState::Start);
        const int lines = static_cast<int>(BattleLog::Instance()->Lines().size());
        crawler->ExecuteNextAI();
        std::vector<int> chosen;
        const std::string prefix = "ai " + BattleLog::Name(*crawler) + " row ";
        const auto& all = BattleLog::Instance()->Lines();
        // Starts at the first line this call added, so earlier choices do not count. A match has
        // to stand at the start of the line, and stoi reads the row's index and stops at the first
        // character that is no digit.
        for (size_t i = static_cast<size_t>(lines); i < all.size(); ++i)
            if (all[i].rfind(prefix, 0) == 0) chosen.push_back(std::stoi(all[i].substr(prefix.size())));
        // Read before the frames below run, since the action's own end may bring TurnResult too.
        if (endedTurn) *endedTurn = MachineState() == kGameState::TurnResult;
        // Let the action run out before the next call.
        RunFor(2.5);
        // Undoes the hits taken, so that seorin is still there as a target after many runs.
        seorin->SetHp(seorin->_MaxHp);
        MakeActor(crawler);
        return chosen;
    }

    std::vector<ActorAI> rows;
    UnitBase* crawler = nullptr;
    UnitBase* seorin = nullptr;
};

TEST_F(UnitAITest, ARowWithARepeatCountIsChosenThatOftenThenTheNextOne) {
    ActorAI limited = Row(1);
    limited.RepeatCount = 2;
    Give({limited, Row(2, kACTIONTYPE::Active)});
    EXPECT_EQ(Run(), std::vector<int>{1});
    EXPECT_EQ(Run(), std::vector<int>{1});
    EXPECT_EQ(Run(), std::vector<int>{2});
    EXPECT_EQ(crawler->aiRepeatCounts[1], 0);
    EXPECT_EQ(crawler->aiRepeatCounts[2], -1);
    // A new set-up brings the count back.
    crawler->InitAIs(9001);
    EXPECT_FALSE(crawler->ActorAIs.empty());
}

TEST_F(UnitAITest, PassGroupsChainTheirRowsAndAChainCutShortEndsTheTurn) {
    ActorAI first = Row(1);
    first.AIPassGroup = 1;
    // Pass type 2 goes on to the next row of the same pass group once this one is chosen, so one
    // call gives rows 1 and 2. Row 3 is outside the group and is not reached.
    first.AIPassType = 2;
    ActorAI second = Row(2, kACTIONTYPE::Active);
    second.AIPassGroup = 1;
    bool ended = false;
    Give({first, second, Row(3)});
    EXPECT_EQ(Run(&ended), (std::vector<int>{1, 2}));
    EXPECT_FALSE(ended);

    // Row 1 is still chosen and logged, but the failing row 2 breaks the chain: the turn ends at
    // once and row 3 is not tried.
    Give({first, Failing(second), Row(3)});
    EXPECT_EQ(Run(&ended), std::vector<int>{1});
    EXPECT_TRUE(ended);
    EXPECT_EQ(crawler->m_CurrentState, kUnitState::Idle);

    // A failed condition with pass type 1 tries the next row of the group.
    ActorAI skipping = Failing(Row(1));
    skipping.AIPassGroup = 1;
    skipping.AIPassType = 1;
    Give({skipping, second, Row(3)});
    EXPECT_EQ(Run(), std::vector<int>{2});
}

TEST_F(UnitAITest, RowsOutsideAPassGroupWithAPassTypeAreLeftToTheFallback) {
    ActorAI one = Row(1, kACTIONTYPE::Active);
    // With a pass type but no pass group the usual choice leaves the row out, so row 3 is taken
    // although it comes last.
    one.AIPassType = 1;
    ActorAI two = Row(2);
    two.AIPassType = 2;
    Give({one, two, Row(3, kACTIONTYPE::Active)});
    EXPECT_EQ(Run(), std::vector<int>{3});
    // Without a row of its own the fallback takes the first normal row.
    Give({one, two});
    EXPECT_EQ(Run(), std::vector<int>{2});
}

TEST_F(UnitAITest, ARotationTriesFromItsPositionAndMovesOn) {
    std::vector<ActorAI> rotation;
    for (int i = 1; i <= 3; ++i) {
        ActorAI row = Row(i);
        row.AIGroupSortType = 3;
        rotation.push_back(row);
    }
    rotation[1] = Failing(rotation[1]);
    Give(rotation);
    // Positions count from 1. Position 2 is the failing row, so row 3 is chosen, and the position
    // after the last row is 1 again.
    crawler->currentAIGroupIndex = 2;
    EXPECT_EQ(Run(), std::vector<int>{3});
    EXPECT_EQ(crawler->currentAIGroupIndex, 1);
    // A position past the end starts over at 1 and is not wrapped by remainder: 5 among three rows
    // would then land on row 2, which fails, and give row 3.
    crawler->currentAIGroupIndex = 5;
    EXPECT_EQ(Run(), std::vector<int>{1});
    EXPECT_EQ(crawler->currentAIGroupIndex, 2);
}

TEST_F(UnitAITest, ARandomGroupDrawsOnceAmongItsPossibleRows) {
    std::vector<ActorAI> random;
    for (int i = 1; i <= 3; ++i) {
        ActorAI row = Row(i);
        row.AIGroupSortType = 2;
        random.push_back(row);
    }
    random[0] = Failing(random[0]);
    Give(random);
    std::set<int> seen;
    // Fixed seeds make the draws repeatable. Over the six of them both possible rows have to come
    // up, and the failing row 1 not once.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::Battle().Seed(seed);
        const std::vector<int> chosen = Run();
        ASSERT_EQ(chosen.size(), 1u);
        seen.insert(chosen.front());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

TEST_F(UnitAITest, ASilencedUnitTakesItsNormalAttackOrTheRowsSkill) {
    crawler->AddStatus(kSTAT::Silence);
    ActorAI ultimate = Row(1, kACTIONTYPE::Special);
    Give({ultimate});
    Run();
    EXPECT_EQ(crawler->m_SkillIndex, crawler->actorDataInfo->BaseSkillGroup.NormalAttack);
    // An ActionValue that names a skill replaces the normal attack for a silenced unit. The skill
    // then runs as an active one, although the row's action is Special.
    ultimate.ActionValue = 190012;
    Give({ultimate});
    Run();
    EXPECT_EQ(crawler->m_SkillIndex, 190012);
    EXPECT_EQ(crawler->m_SkillType, kSkillType::Active);
}

TEST_F(UnitAITest, ANotificationTellsTheChallengePanelAndEndsTheTurn) {
    for (kACTIONTYPE kind : {kACTIONTYPE::ChallengeUINotification, kACTIONTYPE::MonsterDialogue}) {
        ActorAI notice = Row(1, kind);
        // For these two kinds the value is the number of the text to show, not a skill.
        notice.ActionValue = 7;
        Give({notice});
        bool ended = false;
        EXPECT_EQ(Run(&ended), std::vector<int>{1});
        // The red banner of a type-3 warning, with the row's text.
        UIBattleHudChallenge* panel = hud->m_UIBattleHudChallenge.Get();
        EXPECT_TRUE(panel->ChallengeTurnAllam->ActiveSelf());
        EXPECT_EQ(panel->TextWarning->GetText(), "WARNING");
        EXPECT_EQ(panel->TextWarning->GetColor(), ColorHelper::HexToColor("#FF0000", 255).ToColor());
        EXPECT_EQ(panel->TextContent->GetText(), TextManager::Instance()->GetBundleText(7));
        // Hidden by hand, so that the second kind has to raise the banner itself.
        panel->ChallengeTurnAllam->SetActive(false);
        EXPECT_TRUE(ended);
        EXPECT_EQ(crawler->m_CurrentState, kUnitState::Idle);
    }
    // A monster's guiding row and a row that cannot act also end the turn.
    for (ActorAI row : {Row(1, kACTIONTYPE::Guiding), Row(1, kACTIONTYPE::RemoveBuff)}) {
        row.ActionValue = 201011;
        Give({row});
        bool ended = false;
        Run(&ended);
        EXPECT_TRUE(ended);
    }
}

TEST_F(UnitAITest, WithoutALivingEnemyTheAIHitsNoAllyAndTheTurnEnds) {
    for (UnitBase* esper : Characters().GetUnitType(true)) esper->SetHp(0);
    Characters().TargetClear();
    Give({Row(1)});
    // The sentinel stands on the crawler's own side and would lose HP if the search for a target
    // fell back to allies.
    UnitBase* sentinel = Characters().GetUnitSuid(190021);
    const int hp = sentinel->_CurrentHp;
    // Called directly, because Run would heal seorin and make the crawler the actor again before
    // the checks.
    crawler->ExecuteNextAI();
    EXPECT_EQ(MachineState(), kGameState::TurnResult);
    RunFor(2);
    EXPECT_EQ(sentinel->_CurrentHp, hp);
    EXPECT_EQ(BattleLog::Instance()->Count("ai "), 0);
    EXPECT_EQ(BattleLog::Instance()->Count("hit "), 0);
}

TEST_F(UnitAITest, ConditionsCompareTheirValue) {
    struct Case {
        kValueConditionType value;
        kInequalitySignType sign;
        float against;
        int hp;
        bool holds;
    };
    // With ten million HP a single point is 0.00001 percent, fine enough to test Equal: 5000001 is
    // 50.00001 percent and still counts as 50, while 5010000 is 50.1 percent and does not.
    crawler->_MaxHp = 10000000;
    // The sign None holds even with 0 against 50, and TurnCountOver holds for less than -1, which
    // no count of turns could meet. The last row fails because skill points do not reach 99.
    for (const Case& c : {Case{kValueConditionType::HpPercent, kInequalitySignType::Equal, 50, 5000001, true},
                          Case{kValueConditionType::HpPercent, kInequalitySignType::Equal, 50, 5010000, false},
                          Case{kValueConditionType::HpPercent, kInequalitySignType::LessOrEqual, 50, 4900000, true},
                          Case{kValueConditionType::HpPercent, kInequalitySignType::Greater, 50, 5000000, false},
                          Case{kValueConditionType::HpPercent, kInequalitySignType::None, 50, 0, true},
                          Case{kValueConditionType::TurnCountOver, kInequalitySignType::Less, -1, 0, true},
                          Case{kValueConditionType::SpAmount, kInequalitySignType::GreaterOrEqual, 99, 0, false}}) {
        ActorAI row = Row(1);
        row.AIConditionType = kConditionalType::TurnStart;
        row.ValueConditionType = c.value;
        row.InequalitySignType = c.sign;
        row.ConditionTypeValue = c.against;
        crawler->_CurrentHp = c.hp;
        EXPECT_EQ(crawler->CheckAICondition(row, crawler), c.holds) << c.hp << " " << c.against;
    }
    // The comparison in this row would still fail; a condition type of None lets the row through
    // without it.
    ActorAI always = Failing(Row(1));
    always.AIConditionType = kConditionalType::None;
    EXPECT_TRUE(crawler->CheckAICondition(always, crawler));
}

TEST_F(UnitAITest, AnEspersSkillsPayOrGainSkillPointsAndChargeItsGauge) {
    struct Case {
        kACTIONTYPE action;
        int pointsBefore;
        int pointsAfter;
        kUnitState state;
    };
    // Taken from the table, so the expected charge follows the configured value.
    const float normalCharge = Tables().GetConfigData("UltimateGaugeChargeValue_1")->ConfigValue[0].Value;
    // A normal attack gains one point and the skill costs two: 2 becomes 3, and 3 becomes 1. In
    // the last case 5 + 1 stays at 5, but the gauge is charged all the same.
    for (const Case& c : {Case{kACTIONTYPE::Normal, 2, 3, kUnitState::Attack}, Case{kACTIONTYPE::Active, 3, 1, kUnitState::Skill},
                          Case{kACTIONTYPE::Normal, 5, 5, kUnitState::Attack}}) {
        // State, turn and gauge are set back for each case, so the action and charge of the one
        // before do not carry over.
        seorin->ChangeState(kUnitState::Idle, false);
        MakeActor(seorin);
        seorin->SetUltimateGaugeAbsolute(0);
        Info().SkillPoint = c.pointsBefore;
        Give({Row(1, c.action)}, seorin);
        seorin->ExecuteNextAI();
        EXPECT_EQ(Info().SkillPoint, c.pointsAfter) << c.pointsBefore;
        EXPECT_EQ(seorin->m_CurrentState, c.state) << c.pointsBefore;
        if (c.action == kACTIONTYPE::Normal) {
            EXPECT_FLOAT_EQ(seorin->ultimateGaugeValue, normalCharge) << c.pointsBefore;
        }
        RunFor(2.5);
    }
}

TEST_F(UnitAITest, AnEspersUltimateClearsTheStageThenEntersSkillASecondLater) {
    MakeActor(seorin);
    // The gauge starts full, so the 0 below shows that it is spent at the choice, a second before
    // the skill itself.
    seorin->SetUltimateGaugeAbsolute(seorin->UltimateGaugeValueMax);
    Give({Row(1, kACTIONTYPE::Special)}, seorin);
    seorin->ExecuteNextAI();
    EXPECT_TRUE(Info().isSpecial);
    EXPECT_FLOAT_EQ(seorin->ultimateGaugeValue, 0);
    EXPECT_TRUE(CameraManager::Instance()->IsBlackPlaneShown());
    EXPECT_FALSE(hud->PlayerCharacterSlot->ActiveSelf());
    EXPECT_FALSE(hud->m_EsperCharacter->ActiveSelf());
    // The cut-in goes beside the screen, as the last child of its canvas.
    engine::Transform* canvas = hud->GetTransform()->Parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetChild(canvas->ChildCount() - 1)->GetSceneObject()->Name(), "FX_UltCutIn_10101(Clone)");
    const std::string skill = "unit " + BattleLog::Name(*seorin) + " Skill";
    // 0.9 s is still inside the one-second wait, and the next step passes its end by a frame. By
    // then the character slot hidden at the start is back.
    RunFor(0.9);
    EXPECT_EQ(BattleLog::Instance()->Count(skill), 0);
    RunFor(0.1 + kFRAME);
    EXPECT_EQ(BattleLog::Instance()->Count(skill), 1);
    EXPECT_TRUE(hud->PlayerCharacterSlot->ActiveSelf());
}

// A skill aimed at the boss of the other side when that side has none still
// strikes the other side: the fallback never turns a unit's attack on its allies.
TEST_F(UnitAITest, ASkillWithoutItsNamedTargetFallsBackToTheSideItAims) {
    ChangedRow<SkillData> skill(Skill(190011));
    ASSERT_NE(skill.get(), nullptr);
    skill->Target = TargetType::BossEnemy;
    ActorAI row = Row(1, kACTIONTYPE::SkillByIndex);
    row.ActionValue = skill->Index;
    Give({row});
    const std::string prefix = "ai " + BattleLog::Name(*crawler) + " row 1 skill " + std::to_string(skill->Index) + " -> ";
    // Several rounds, because a fallback that draws its target could hit the right side once by
    // chance.
    for (int draw = 0; draw < 6; ++draw) {
        // Drops the targets of the round before, so that the skill has to look for its target
        // anew.
        Characters().TargetClear();
        crawler->ChangeState(kUnitState::Idle, false);
        // Cleared each round, so that the count of 1 and the search below see this round's line
        // alone.
        BattleLog::Instance()->Clear();
        ASSERT_EQ(Run(), std::vector<int>{1});
        ASSERT_EQ(BattleLog::Instance()->Count(prefix), 1);
        for (const std::string& line : BattleLog::Instance()->Lines()) {
            if (line.rfind(prefix, 0) != 0) continue;
            // The search starts behind the prefix, so it looks at the targets and not at the
            // crawler's own name.
            EXPECT_EQ(line.find("monster", prefix.size()), std::string::npos) << line;
            EXPECT_NE(line.find("esper", prefix.size()), std::string::npos) << line;
        }
        RunFor(4);
        // Heals both sides, so that no unit dies over the rounds and changes who can be hit.
        for (UnitBase* unit : Characters().GetUnitAll()) unit->SetHp(unit->_MaxHp);
    }
}

} // namespace
