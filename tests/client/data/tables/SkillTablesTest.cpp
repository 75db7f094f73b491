/*
 * Checks how skill rows turn into description text and how stat codes select values. The builders
 * make a skill and its buffs in memory, GetSkillDescArgs turns them into an ordered argument list,
 * and the last skill test feeds such a list through a real text template. Argument positions are
 * the contract here: templates refer to them by number, so moving one changes what players read.
 */
#include <gtest/gtest.h>

#include "client/data/tables/TableFixture.h"

namespace {

using kKIND = platform::FormatArg::kKIND;

// The chance fields are in hundredths of a percent and the multipliers are fractions, so 2500
// should print as 25 and 1.2 as 120. The caller's buffs are moved in.
SkillData SkillWith(std::vector<Buff> buffs) {
    SkillData skill;
    skill.ConditionalProb = 2500;
    skill.ConditionalProbEquation = 100;
    skill.HitCount = 3;
    skill.SkillPower.HpMultiplierDmg = 1.2f;
    skill.SkillPower.HpTrueDmg = 50;
    skill.SkillPower.HpEquation = 0.05f;
    skill.SkillPower.HpTrueEquation = 4;
    skill.Buff = std::move(buffs);
    return skill;
}

Buff BuffOf(Buff::kVALUE type, float value, float equation = 0) {
    Buff buff;
    buff.ValueType = type;
    buff.Value = value;
    buff.ValueEquation = equation;
    buff.AttachRate = 7500;
    buff.AttachRateEquation = 100;
    buff.Duration = 2;
    buff.Durabillty = 1;
    return buff;
}

std::string Text(const platform::FormatArg& arg) { return platform::FormatValue(arg); }

TEST(SkillDescTest, SkillArgumentsAndTheirWidths) {
    const std::vector<platform::FormatArg> args = SkillWith({}).GetSkillDescArgs(2);
    ASSERT_EQ(args.size(), 7u);
    // With argument 2 the power growths are doubled: 0.05 becomes 10 percent and 4 becomes 8. The
    // chance growth of 100 prints as 1.
    const kKIND kinds[] = {kKIND::Double, kKIND::Double, kKIND::Integer, kKIND::Float, kKIND::Float, kKIND::Float, kKIND::Float};
    const char* texts[] = {"25", "1", "3", "120", "50", "10", "8"};
    for (size_t i = 0; i < args.size(); ++i) {
        EXPECT_EQ(args[i].Kind(), kinds[i]) << i;
        EXPECT_EQ(Text(args[i]), texts[i]) << i;
    }
}

TEST(SkillDescTest, BuffArguments) {
    struct Case {
        Buff::kVALUE Type;
        float Value;
        float Equation;
        const char* ValueText;
        const char* GrowthText;
    };
    // RageUp divides by 100 and adds a percent sign: 1500 gives 15%, and growth 100 times 2 gives
    // 2%. RageDown and AddUp print plain numbers, rounded to two decimals, so 1234.567 becomes
    // 1234.57.
    const Case cases[] = {
        {Buff::kVALUE::RageUp, 1500, 100, "15%", "2%"},
        {Buff::kVALUE::RageDown, 1500, 100, "1500", "200"},
        {Buff::kVALUE::AddUp, 1234.5f, 0, "1234.5", "0"},
        {Buff::kVALUE::AddUp, 1234.567f, 0.5f, "1234.57", "1"},
        {Buff::kVALUE::None, 0, 0, "0", "0"},
    };
    for (const Case& c : cases) {
        const std::vector<platform::FormatArg> args = SkillWith({BuffOf(c.Type, c.Value, c.Equation)}).GetSkillDescArgs(2);
        ASSERT_EQ(args.size(), 13u);
        EXPECT_EQ(args[7].Kind(), kKIND::Double);
        EXPECT_EQ(Text(args[7]), "75");
        EXPECT_EQ(Text(args[8]), "2");
        // Value and growth arrive as finished text because the percent sign depends on the buff
        // type; duration and durability stay integers.
        EXPECT_EQ(args[9].Text(), c.ValueText) << c.Value;
        EXPECT_EQ(args[10].Text(), c.GrowthText) << c.Value;
        EXPECT_EQ(args[11].Int(), 2);
        EXPECT_EQ(args[12].Int(), 1);
    }
    // A second buff fills the next six places.
    const auto two = SkillWith({BuffOf(Buff::kVALUE::AddUp, 1), BuffOf(Buff::kVALUE::RageUp, 300)}).GetSkillDescArgs(1);
    // Seven skill arguments plus two times six make 19. The second buff starts at 13, so its value
    // sits at 15.
    ASSERT_EQ(two.size(), 19u);
    EXPECT_EQ(two[15].Text(), "3%");
}

TEST_F(TablesTest, SkillDescriptionIsTheTemplateFilledIn) {
    // The template writes its own percent sign after {3} and {7}, but not after {9}, whose
    // argument already carries one.
    LoadBundles({{kSKILL, R"([{"Index": 1, "Desc_DESC": 900, "SkillPower": {"HpMultiplierDmg": 1.8},
                              "Buff": [{"Index": 3001, "ValueType": 2, "Value": 1000, "Duration": 2, "AttachRate": 5000}]}])"},
                 {kBUNDLE_TEXT, R"([{"Index": 900, "SoundID": 0, "Script": {"English": "Deals {3}% damage; {7}% to raise ATK by {9} for {11} turns."}}])"}});
    ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
    const SkillData* skill = Tables().GetSkillData(1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->GetSkillDesc(1), "Deals 180% damage; 50% to raise ATK by 10% for 2 turns.");
}

TEST_F(TablesTest, StatsByCode) {
    LoadBundles({{kSTAT_TABLE, R"([{"Index": 100, "Index_DESC": 47001}, {"Index": 1100, "Index_DESC": 47011}])"}});
    ASSERT_NE(Tables().GetStatData(kSTAT::ATK), nullptr);
    EXPECT_EQ(Tables().GetStatData(100), Tables().GetStatData(kSTAT::ATK));
    EXPECT_EQ(Tables().GetStatData(kSTAT::AddATKUp), nullptr);

    // Eleven different values, in the same order as the codes below, so two swapped fields would
    // show up.
    StatValueGroup stats{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const kSTAT bases[] = {kSTAT::ATK, kSTAT::DEF, kSTAT::HP, kSTAT::SPD, kSTAT::BP, kSTAT::CRI,
                           kSTAT::CRI_DMG, kSTAT::EFT_HIT, kSTAT::EFT_RES, kSTAT::HIT, kSTAT::AVD};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(stats.GetStatValue(bases[i]), i + 1) << static_cast<int>(bases[i]);
    // Codes that are not one of the eleven base stats read as 0.
    EXPECT_EQ(stats.GetStatValue(kSTAT::AddATKUp), 0);
    EXPECT_EQ(stats.GetStatValue(kSTAT::Stun), 0);
}

} // namespace
