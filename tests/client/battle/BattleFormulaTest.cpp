/*
 * Checks the battle damage arithmetic in two ways: rolls are called with a chosen draw, and whole
 * calculations run on sample units whose stats and constants the test overwrites. The constants
 * live in BattleFormulaHelper::configValues, a static map that outlives a test, so the main
 * fixture loads it before and after the test body. The outcome type travels by reference through
 * the damage calls: it goes in as the roll's result and can come back as its weakness variant.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/BattleFixture.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Helper::BattleFormulaHelper;

// The rolls as functions of their draw, with no battle around them.
TEST(BattleRollsTest, EachRollIsAFunctionOfItsDraw) {
    // A draw misses when it is above hit minus avoid, floored at zero. With 80 and 20 the limit is
    // 60, so 60.0 hits and 60.5 misses. With 10 and 50 the limit is 0, not -40, and a draw of
    // exactly 0 still hits.
    struct Miss {
        double hit, avd;
        float draw;
        bool misses;
    };
    for (const Miss& c : {Miss{80, 20, 60.0f, false}, Miss{80, 20, 60.5f, true}, Miss{80, 20, 0.0f, false},
                          Miss{10, 50, 0.0f, false}, Miss{10, 50, 0.01f, true}, Miss{300, 0, 100.0f, false}})
        EXPECT_EQ(BattleFormulaHelper::IsMissByDraw(c.hit, c.avd, c.draw), c.misses) << c.hit << " " << c.avd << " " << c.draw;

    // The bound is inclusive, so even a rate of 0 is critical on a draw of 0. A rate of 1500.9
    // accepts 1500 but not 1501.
    struct Critical {
        double cri;
        int draw;
        bool critical;
    };
    for (const Critical& c : {Critical{0, 0, true}, Critical{0, 1, false}, Critical{1500.9, 1500, true},
                              Critical{1500.9, 1501, false}, Critical{10000, 9999, true}, Critical{NAN, 1, false}})
        EXPECT_EQ(BattleFormulaHelper::IsCriticalByDraw(c.cri, c.draw), c.critical) << c.cri << " " << c.draw;

    // Here the bound is exclusive, unlike the critical roll: a rate of 0 fails even on a draw of
    // 0, and 4000 passes 3999 but not 4000.
    struct Rate {
        double rate;
        int draw;
        bool passes;
    };
    for (const Rate& c : {Rate{0, 0, false}, Rate{-1, 0, false}, Rate{10000, 9999, true}, Rate{12000, 9999, true},
                          Rate{4000, 3999, true}, Rate{4000, 4000, false}})
        EXPECT_EQ(BuffManager::AttachRatePasses(c.rate, c.draw), c.passes) << c.rate << " " << c.draw;

    // A counter buff of 3000 + 500 per level at skill level 2 counters below 4000.
    EXPECT_TRUE(CharacterManager::CounterRollPasses(3000, 500, 2, 3999));
    EXPECT_FALSE(CharacterManager::CounterRollPasses(3000, 500, 2, 4000));
    EXPECT_TRUE(BattleFormulaHelper::IsEffectHitByDraw(80, 80.0f));
    EXPECT_FALSE(BattleFormulaHelper::IsEffectHitByDraw(80, 80.01f));
}

class BattleFormulaTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        BattleFormulaHelper::LoadConfigValues();
        CreateUnits(101003, {10101, 0, 10105, 0});
        esper = Characters().GetUnitCuid(10101, true);
        control = Characters().GetUnitCuid(10105, true);
        crawler = Characters().GetUnitSuid(190010);
        sentinel = Characters().GetUnitSuid(190021);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(esper && control && crawler && sentinel);
    }
    void TearDown() override {
        // Tests overwrite and erase entries of the static map; loading again keeps those edits
        // from the next test in the process.
        BattleFormulaHelper::LoadConfigValues();
        BattleTest::TearDown();
    }
    // type is both input and output: a caller that loops must set it again on each pass, or a
    // weakness variant is carried over.
    static float Damage(int skill, UnitBase* attacker, UnitBase* defender, kGameDamageType& type) {
        return BattleFormulaHelper::CalculateDamage(skill, attacker, defender, type);
    }

    UnitBase* esper = nullptr;    // Enforce; the crawler is weak to it
    UnitBase* control = nullptr;  // Control; nobody here is weak to it
    UnitBase* crawler = nullptr;
    UnitBase* sentinel = nullptr;
};

TEST_F(BattleFormulaTest, TheSampleWorldHoldsEveryKeyAndDealsSaneDamage) {
    engine::LogCapture log;
    BattleFormulaHelper::LoadConfigValues();
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);
    EXPECT_EQ(BattleFormulaHelper::configValues.size(), std::size(BattleFormulaHelper::kCONFIG_KEYS));
    // A normal attack takes a part of a monster's HP, not all of it and not nothing.
    kGameDamageType type = kGameDamageType::Normal;
    const int damage = BattleFormulaHelper::DmageHelper(101051, control, sentinel, type);
    EXPECT_GT(damage, sentinel->_MaxHp / 20);
    EXPECT_LT(damage, sentinel->_MaxHp / 2);
    EXPECT_EQ(type, kGameDamageType::Normal);
}

TEST_F(BattleFormulaTest, AMissIsNeverCriticalAndTakesOneDraw) {
    // Hit minus avoid is -100, so the limit is 0 and only a draw of exactly 0 would hit. The full
    // critical rate makes a critical rolled after the miss show up in the type.
    esper->statValues[kSTAT::HIT] = 0;
    esper->statValues[kSTAT::CRI] = 10000;
    crawler->statValues[kSTAT::AVD] = 100;
    engine::Random::Battle().Seed(7);
    kGameDamageType type = kGameDamageType::Normal;
    BattleFormulaHelper::BattleFormulaDmageHelper(101011, esper, crawler, type);
    // Weak to Enforce: the miss becomes its weakness variant, never a critical one.
    EXPECT_EQ(type, kGameDamageType::MissWeakness);
    const float next = engine::Random::Battle().Value();
    // Replays the stream from the same seed with a single draw thrown away. The following value
    // matches only if the damage call also took one draw; a critical roll after the miss would
    // shift it.
    engine::Random::Battle().Seed(7);
    engine::Random::Battle().Range(0.0f, 100.0f);
    EXPECT_EQ(engine::Random::Battle().Value(), next);

    // A certain hit rolls the critical.
    esper->statValues[kSTAT::HIT] = 100;
    crawler->statValues[kSTAT::AVD] = 0;
    BattleFormulaHelper::BattleFormulaDmageHelper(101051, control, crawler, type);
    EXPECT_EQ(type, kGameDamageType::Normal);
    control->statValues[kSTAT::CRI] = 10000;
    control->statValues[kSTAT::HIT] = 100;
    BattleFormulaHelper::BattleFormulaDmageHelper(101051, control, crawler, type);
    EXPECT_EQ(type, kGameDamageType::Critical);
}

TEST_F(BattleFormulaTest, TheGrowTypeChoosesTheBaseAndTrueDamageComesLast) {
    // Round constants give simple factors: defence 400 / 200 = 2, HP 3000 / 1000 = 3, speed 50 /
    // 100 = 0.5. The sentinel's defence lets 1 - 250 / 1250 = 0.8 through.
    auto& values = BattleFormulaHelper::configValues;
    values["DMG_ATK_Value_1"] = 1;
    values["DMG_DEF_Value_1"] = 200;
    values["DMG_DEF_Value_2"] = 1;
    values["DMG_HP_Value_1"] = 1000;
    values["DMG_HP_Value_2"] = 1;
    values["DMG_SPD_Value_1"] = 100;
    values["DMG_SPD_Value_2"] = 1;
    values["DMG_Enemy_DEF_Value_1"] = 1;
    values["DMG_Enemy_DEF_Value_2"] = 1000;
    control->statValues[kSTAT::ATK] = 300;
    control->statValues[kSTAT::DEF] = 400;
    control->statValues[kSTAT::HP] = 3000;
    control->statValues[kSTAT::SPD] = 50;
    sentinel->statValues[kSTAT::DEF] = 250;
    const double defence = 1 - 250.0 / 1250.0;
    // Skill 101051: multiplier 1.0, 0.05 per level; 10105's normal attack level.
    const double level = UnitBase::GetEsperDataSkillLevel(10105, kSkillType::Normal);
    ASSERT_GE(level, 1);
    // The unit is pointed at a local copy of its row, so GrowType can change here without altering
    // the row it had before.
    ActorData row = *control->actorDataInfo;
    control->actorDataInfo = &row;
    struct Case {
        int growType;
        double expected;
    };
    // Growth on attack multiplies attack by the level's share; growth on another stat only adds
    // the level term before that stat's factor. At level 1, type 1 gives 300 * 1.05 * 0.8 = 252
    // and type 2 gives 300.05 * 2 * 0.8 = 480.08. Types 7 and 99 choose no base and give 0.
    for (const Case& c : {Case{1, 300 * (1 + level * 0.05) * defence}, Case{11, 300 * (1 + level * 0.05) * defence},
                          Case{2, (300 + level * 0.05) * 2 * defence}, Case{3, (300 + level * 0.05) * 3 * defence},
                          Case{14, (300 + level * 0.05) * 0.5 * defence}, Case{7, 0}, Case{99, 0}}) {
        row.GrowType = c.growType;
        kGameDamageType type = kGameDamageType::Normal;
        EXPECT_NEAR(Damage(101051, control, sentinel, type), c.expected, 1e-3) << c.growType;
    }
    // Skill 190032 carries 30 of true damage: with no base it is all that is dealt, critical or not.
    row.GrowType = 7;
    // The true part joins after the outcome's factor, so a miss does not cut it either.
    for (kGameDamageType type : {kGameDamageType::Normal, kGameDamageType::Critical, kGameDamageType::Miss})
        EXPECT_EQ(BattleFormulaHelper::DmageHelper(190032, control, sentinel, type), 30);
}

TEST_F(BattleFormulaTest, WeaknessScalesEachOutcomeAndOnlyMonstersAreWeak) {
    auto& values = BattleFormulaHelper::configValues;
    values["DMG_Weak_Value_1"] = 1.3f;
    values["STAT_CRI_Value_2"] = 0.0001f;
    values["DMG_AVD_Value_1"] = 0.5f;
    esper->statValues[kSTAT::CRI_DMG] = 15000;
    kGameDamageType type = kGameDamageType::Normal;
    crawler->m_Weak.clear();
    const float plain = Damage(101011, esper, crawler, type);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(type, kGameDamageType::Normal);
    crawler->m_Weak = {{kELEMENTAL::Enforce}};
    struct Case {
        kGameDamageType in, out;
        double factor;
    };
    // The critical factor is 15000 * 0.0001 = 1.5. If the plain hit were 100, a weak hit gives
    // 130, a weak critical 195 and a weak miss 65, while HealPlus ignores the weakness.
    for (const Case& c : {Case{kGameDamageType::Normal, kGameDamageType::Weakness, 1.3},
                          Case{kGameDamageType::Critical, kGameDamageType::CriticalWeakness, 1.3 * 1.5},
                          Case{kGameDamageType::Miss, kGameDamageType::MissWeakness, 1.3 * 0.5},
                          Case{kGameDamageType::HealPlus, kGameDamageType::HealPlus, 1}}) {
        type = c.in;
        EXPECT_NEAR(Damage(101011, esper, crawler, type) / plain, c.factor, 1e-4) << static_cast<int>(c.in);
        EXPECT_EQ(type, c.out);
    }
    // An esper with the attacker's element on its list is still never weak.
    control->m_Weak = {{crawler->actorDataInfo->Elemental}};
    EXPECT_FALSE(BattleFormulaHelper::isWeakCheck(crawler, control, true));
    EXPECT_EQ(crawler->m_SkillIndex, 0);
}

TEST_F(BattleFormulaTest, AWeakHitSwitchesToTheElementsWeaknessSkill) {
    esper->m_SkillIndex = 101011;
    // The last argument permits the skill switch. The index moves only when the target is weak and
    // the switch is permitted; the three calls here try one condition missing, then the other,
    // then both met.
    EXPECT_FALSE(BattleFormulaHelper::isWeakCheck(esper, sentinel, true));
    EXPECT_EQ(esper->m_SkillIndex, 101011);
    EXPECT_TRUE(BattleFormulaHelper::isWeakCheck(esper, crawler, false));
    EXPECT_EQ(esper->m_SkillIndex, 101011);
    EXPECT_TRUE(BattleFormulaHelper::isWeakCheck(esper, crawler, true));
    // The weakness skill's id is the element's number plus 99, so Enforce, number 1, gives 100.
    EXPECT_EQ(esper->m_SkillIndex, 100);
    LoadBundleTexts();
    // Each element's weakness skill exists, of type Weak, with an after-action buff whose row exists.
    for (int element = 1; element <= 7; ++element) {
        const SkillData* skill = Tables().GetSkillData(element + 99);
        ASSERT_NE(skill, nullptr) << element;
        EXPECT_EQ(skill->Type, kSkillType::Weak);
        EXPECT_EQ(static_cast<int>(skill->Elemental), element);
        EXPECT_EQ(skill->SkillFireType, BuffManager::SkillFireType::AfterAction);
        ASSERT_FALSE(skill->Buff.empty());
        EXPECT_NE(Tables().GetBuffData(skill->Buff[0].Index), nullptr);
        EXPECT_FALSE(TextManager::Instance()->GetBundleText(skill->Index_DESC).empty());
    }
    // A Weak skill deals what the attacker's normal attack deals.
    kGameDamageType a = kGameDamageType::Normal, b = kGameDamageType::Normal;
    EXPECT_EQ(Damage(100, esper, crawler, a), Damage(101011, esper, crawler, b));
}

TEST_F(BattleFormulaTest, AZeroDivisorOrAMissingKeyLeavesTheDamageFinite) {
    auto& values = BattleFormulaHelper::configValues;
    ActorData row = *control->actorDataInfo;
    control->actorDataInfo = &row;
    row.GrowType = 2;
    // This constant divides the defence stat for GrowType 2, so a plain division would be
    // infinite.
    values["DMG_DEF_Value_1"] = 0;
    sentinel->statValues[kSTAT::DEF] = 0;
    // With the sentinel's defence also 0, the defence ratio would be 0 / 0, a NaN.
    values["DMG_Enemy_DEF_Value_2"] = 0;
    kGameDamageType type = kGameDamageType::Normal;
    const float grown = Damage(101051, control, sentinel, type);
    EXPECT_TRUE(std::isfinite(grown));
    EXPECT_GE(grown, 0);
    row.GrowType = 1;
    values["DMG_Enemy_DEF_Value_1"] = -5;
    EXPECT_EQ(Damage(101051, control, sentinel, type), 0);
    values["DMG_Enemy_DEF_Value_1"] = 1;
    // 1e30 fits a float but not an int, and converting it directly is undefined behaviour in C++,
    // so the result is held at the largest int.
    control->statValues[kSTAT::ATK] = 1e30f;
    EXPECT_EQ(BattleFormulaHelper::DmageHelper(101051, control, sentinel, type), std::numeric_limits<int>::max());
}

TEST_F(BattleFormulaTest, GaugeEffectChanceAndMentalDamage) {
    esper->SetUltimateGaugeAbsolute(esper->UltimateGaugeValueMax);
    BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::EnemyKill, esper);
    EXPECT_FLOAT_EQ(esper->UltimateGaugeValue(), 1);
    esper->SetUltimateGaugeAbsolute(10);
    // This setter adds to the gauge: 10 - 50 would be -40 and is held at 0. The next charge then
    // starts from 0 and equals the config value itself.
    esper->SetUltimateGaugeValue(-50);
    EXPECT_FLOAT_EQ(esper->ultimateGaugeValue, 0);
    BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::PlayerHit, esper);
    EXPECT_FLOAT_EQ(esper->ultimateGaugeValue, Tables().GetConfigData("UltimateGaugeChargeValue_5")->ConfigValue[0].Value);

    BattleFormulaHelper::configValues["STAT_EFTHIT_Value_1"] = 100;
    // The chance is the base plus the first argument less the second: 100 + 30 - 50 = 80, while
    // 100 + 30 - 200 = -70 is raised to 0. An erased base counts as 0, leaving 30 - 10 = 20.
    EXPECT_FLOAT_EQ(BattleFormulaHelper::EffectHitChance(30, 50), 80);
    EXPECT_FLOAT_EQ(BattleFormulaHelper::EffectHitChance(30, 200), 0);
    BattleFormulaHelper::configValues.erase("STAT_EFTHIT_Value_1");
    EXPECT_FLOAT_EQ(BattleFormulaHelper::EffectHitChance(30, 10), 20);

    // The mental damage reads the unit it is given.
    BattleFormulaHelper::configValues["DMG_MNT_Value_1"] = 2;
    esper->statValues[kSTAT::ATK] = 100;
    const SkillData* skill = Tables().GetSkillData(101011);
    EXPECT_FLOAT_EQ(BattleFormulaHelper::CalculateMentalDamage(esper, skill), 2 * 100 * skill->SkillPower.MentalMultiplierDmg);
    // A missing mental constant acts as a factor of 1, not 0, so the damage does not vanish.
    BattleFormulaHelper::configValues.erase("DMG_MNT_Value_1");
    EXPECT_FLOAT_EQ(BattleFormulaHelper::CalculateMentalDamage(esper, skill), 100 * skill->SkillPower.MentalMultiplierDmg);
}

// Runs on tables without the formula's config rows, so loading reports an error for every key.
// BattleFormulaTest loads the static map again in its own SetUp, so this state does not reach it.
class BattleFormulaKeysTest : public TablesTest {};

TEST_F(BattleFormulaKeysTest, EachMissingKeyIsLoggedOnceAndReadsZero) {
    engine::LogCapture log;
    BattleFormulaHelper::LoadConfigValues();
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), static_cast<int>(std::size(BattleFormulaHelper::kCONFIG_KEYS)));
    EXPECT_EQ(BattleFormulaHelper::ConfigValue("DMG_Weak_Value_1"), 0);
    EXPECT_EQ(BattleFormulaHelper::ConfigValue("DMG_Weak_Value_1"), 0);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), static_cast<int>(std::size(BattleFormulaHelper::kCONFIG_KEYS)));
}

} // namespace
