/*
 * Checks how a target type turns into units for a given caster, using two espers and two monsters
 * whose HP and attack are set by hand. Ally and enemy are judged from the side whose turn it is,
 * so each test sets the acting side before it resolves anything. Results are compared as lists of
 * unit ids, order included. Resolving is not a pure query: the selected types can fill the shared
 * target list, set the skill and switch target marks, and later calls build on what earlier ones
 * left. Random choices draw from the battle generator, which is seeded to make them repeatable.
 */
#include <gtest/gtest.h>

#include "client/battle/BattleFixture.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "engine/core/Random.h"

namespace {

// Wave 1 of 101003: monsters 190010 and 190021; espers 10101 and 10102.
class TargetingTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        CreateUnits(101003, {10101, 0, 10102, 0});
        seorin = Characters().GetUnitCuid(10101, true);
        ara = Characters().GetUnitCuid(10102, true);
        crawler = Characters().GetUnitSuid(190010);
        sentinel = Characters().GetUnitSuid(190021);
        // Stops the test here if a lookup fails, since the tests use these pointers without
        // checking them.
        ASSERT_TRUE(seorin && ara && crawler && sentinel);
    }
    // Passes false for cloneOnly, so a call may change the shared target list as well as return
    // units.
    std::vector<uint64_t> Resolve(UnitBase* caster, TargetType type) {
        return Suids(Characters().GetTargetsByType(caster, type, false));
    }
    // Reads the stored list itself, so a test can tell what was kept from what a call returned.
    std::vector<uint64_t> Listed() const {
        std::vector<uint64_t> ids;
        for (const auto& unit : Characters().m_TargetUnitList) ids.push_back(unit->m_Suid);
        return ids;
    }

    UnitBase* seorin = nullptr;
    UnitBase* ara = nullptr;
    UnitBase* crawler = nullptr;
    UnitBase* sentinel = nullptr;
};

TEST_F(TargetingTest, TypesResolveRelativeToTheActingSide) {
    const uint64_t s = seorin->m_Suid, a = ara->m_Suid, c = crawler->m_Suid, t = sentinel->m_Suid;
    // The values differ within each side, so every lowest or highest type has a single answer: 500
    // against 900 HP for the monsters, 400 against 200 attack for the espers.
    crawler->SetHp(500);
    sentinel->SetHp(900);
    seorin->statValues[kSTAT::ATK] = 400;
    ara->statValues[kSTAT::ATK] = 200;
    struct Case {
        bool espersAct;
        bool casterIsEsper;
        TargetType type;
        std::vector<uint64_t> expected;
    };
    // The same unit can be reached from both sides: the crawler, with 500 HP, is LowestHPEnemy
    // while the espers act and LowestHPAlly while the monsters do. In this form None gives the
    // caster, just as Self does, and the value 7 gives an empty list instead of falling back to
    // some unit.
    for (const Case& k : {Case{true, true, TargetType::Self, {s}}, Case{true, true, TargetType::None, {s}},
                          Case{true, true, TargetType::AllAllies, {s, a}}, Case{true, true, TargetType::SelfIncludedAllies, {s, a}},
                          Case{true, true, TargetType::SelfExcludedAllies, {a}}, Case{true, true, TargetType::AllEnemies, {c, t}},
                          Case{true, true, TargetType::BossEnemy, {}}, Case{true, true, TargetType::LowestHPEnemy, {c}},
                          Case{true, true, TargetType::HighestHPEnemy, {t}}, Case{true, true, TargetType::LowestAttackAlly, {a}},
                          Case{true, true, TargetType::HighestAttackAlly, {s}},
                          Case{false, false, TargetType::AllAllies, {c, t}}, Case{false, false, TargetType::AllEnemies, {s, a}},
                          Case{false, false, TargetType::SelfExcludedAllies, {t}}, Case{false, false, TargetType::LowestHPAlly, {c}},
                          Case{false, false, TargetType::HighestAttackEnemy, {s}}, Case{false, false, TargetType::LowestAttackEnemy, {a}},
                          Case{true, true, static_cast<TargetType>(7), {}}}) {
        // Set before resolving, because this and not the caster's own side decides who counts as
        // an ally.
        Info().SetActionTurn(k.espersAct);
        UnitBase* caster = k.casterIsEsper ? seorin : crawler;
        EXPECT_EQ(Resolve(caster, k.type), k.expected) << static_cast<int>(k.type) << (k.espersAct ? " espers" : " monsters");
    }
    // The buff conditions' form: all allies of a monster caster are the espers while the espers act.
    Info().SetActionTurn(true);
    EXPECT_EQ(Suids(Characters().GetTargetsByType(crawler, seorin, TargetType::AllAllies, false)), (std::vector<uint64_t>{s, a}));
    // The unit left out is the second argument, seorin, not the caster. Leaving out the crawler
    // would have kept both espers.
    EXPECT_EQ(Suids(Characters().GetTargetsByType(crawler, seorin, TargetType::SelfExcludedAllies, false)),
              (std::vector<uint64_t>{a}));
    // Unlike the form with one unit, where None gives the caster, this one gives nothing.
    EXPECT_TRUE(Characters().GetTargetsByType(seorin, crawler, TargetType::None, false).empty());
}

TEST_F(TargetingTest, TiesGoToTheFirstCreatedAndTheDeadDropOut) {
    Info().SetActionTurn(true);
    crawler->SetHp(700);
    sentinel->SetHp(700);
    // With both monsters at 700 HP, lowest and highest agree on the crawler. A later unit must be
    // strictly better to replace an earlier one, in either direction.
    EXPECT_EQ(Resolve(seorin, TargetType::LowestHPEnemy), (std::vector<uint64_t>{crawler->m_Suid}));
    EXPECT_EQ(Resolve(seorin, TargetType::HighestHPEnemy), (std::vector<uint64_t>{crawler->m_Suid}));
    seorin->statValues[kSTAT::ATK] = ara->statValues[kSTAT::ATK] = 300;
    // Asked on behalf of ara, yet the tie goes to seorin: the order of creation decides, and being
    // the caster gives no advantage.
    EXPECT_EQ(Resolve(ara, TargetType::HighestAttackAlly), (std::vector<uint64_t>{seorin->m_Suid}));

    seorin->SetHp(0);
    // Even Self checks for life, so a caster without HP gets an empty list and not itself.
    EXPECT_TRUE(Resolve(seorin, TargetType::Self).empty());
    EXPECT_EQ(Resolve(ara, TargetType::AllAllies), (std::vector<uint64_t>{ara->m_Suid}));
    // A unit can drop out in three ways, each tried on a different one: no HP for seorin, the
    // alive flag for the crawler and the Dying state for the sentinel.
    crawler->SetIsAlive(false);
    sentinel->ChangeState(kUnitState::Dying, false);
    EXPECT_TRUE(Resolve(ara, TargetType::RandomEnemy).empty());
    EXPECT_TRUE(Resolve(ara, TargetType::LowestHPEnemy).empty());
    // With no living candidate the weighted choice returns null, so a caller has to check the
    // result.
    EXPECT_EQ(Characters().SelectTargetWithWeights(false), nullptr);
}

TEST_F(TargetingTest, SelectedTypesChooseADefaultAndThenKeepTheList) {
    Info().SetActionTurn(true);
    // The unit whose turn it is gets found through this flag. It is cleared on ara, so that only
    // seorin can match.
    seorin->isActionTurn = true;
    ara->isActionTurn = false;
    ASSERT_EQ(Characters().UnitisActionTurn(), seorin);
    // The choice reaches beyond the returned list: afterwards the current skill is the caster's
    // normal attack, the caster's m_SkillIndex agrees with it, and the chosen monster's mark is
    // on.
    EXPECT_EQ(Resolve(seorin, TargetType::SelectedEnemy), (std::vector<uint64_t>{crawler->m_Suid}));
    ASSERT_NE(Characters().m_skillData, nullptr);
    EXPECT_EQ(Characters().m_skillData->Index, seorin->actorDataInfo->BaseSkillGroup.NormalAttack);
    EXPECT_EQ(seorin->m_SkillIndex, Characters().m_skillData->Index);
    EXPECT_TRUE(crawler->m_Target->ActiveSelf());

    // A monster already chosen stays.
    Characters().SetTargetClear(sentinel);
    // Choosing the sentinel also takes the mark off the crawler, so the marks follow the list.
    EXPECT_FALSE(crawler->m_Target->ActiveSelf());
    EXPECT_EQ(Resolve(seorin, TargetType::SelectedEnemy), (std::vector<uint64_t>{sentinel->m_Suid}));
    EXPECT_EQ(Resolve(seorin, TargetType::AttackingEnemy), (std::vector<uint64_t>{sentinel->m_Suid}));
    // Monsters in the list give way to the acting side's first living unit.
    EXPECT_EQ(Resolve(seorin, TargetType::SelectedAlly), (std::vector<uint64_t>{seorin->m_Suid}));
    EXPECT_FALSE(sentinel->m_Target->ActiveSelf());
    EXPECT_EQ(Listed(), (std::vector<uint64_t>{seorin->m_Suid}));
    // cloneOnly leaves the list as it is.
    EXPECT_EQ(Suids(Characters().GetTargetsByType(seorin, TargetType::SelectedEnemy, true)),
              (std::vector<uint64_t>{seorin->m_Suid}));

    // Several targets, living ones only, then cleared.
    sentinel->SetHp(0);
    // Dead units and null entries are dropped instead of being stored, so three entries leave one
    // target.
    Characters().SetMultiTargets({crawler, sentinel, nullptr});
    EXPECT_EQ(Listed(), (std::vector<uint64_t>{crawler->m_Suid}));
    EXPECT_TRUE(Info().IsAttack);
    Characters().TargetClear();
    EXPECT_TRUE(Characters().m_TargetUnitList.empty());
    EXPECT_FALSE(crawler->m_Target->ActiveSelf());
}

TEST_F(TargetingTest, RandomAndWeightedChoicesFollowTheSeed) {
    Info().SetActionTurn(true);
    engine::Random::Battle().Seed(11);
    const std::vector<uint64_t> first = Resolve(seorin, TargetType::RandomEnemy);
    // Seeded again because the first draw moved the generator on. Only the same starting point
    // makes the two results comparable.
    engine::Random::Battle().Seed(11);
    EXPECT_EQ(Resolve(seorin, TargetType::RandomEnemy), first);
    // Two empty lists would also be equal, so this makes sure that a monster was really picked.
    ASSERT_EQ(first.size(), 1u);
    // With one candidate left the weighted choice needs no draw.
    crawler->SetHp(0);
    EXPECT_EQ(Characters().SelectTargetWithWeights(false), sentinel);
}

} // namespace
