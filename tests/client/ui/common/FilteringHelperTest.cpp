/*
 * Checks which records remain when a list is filtered by several choices at once. Lists are built
 * with the shared fixture's record makers, run through the filter, and compared by id, so both
 * membership and order count. Choices combine as "and": a record stays only if it passes every
 * choice that has a test. The cases cover guides, espers, items and chipsets, then choices without
 * a test and records whose table row is absent.
 */
#include <gtest/gtest.h>

#include "client/ui/common/ListRulesFixture.h"

namespace {

using F = FilteringHelper::kFILTER_TYPE;

class FilteringHelperTest : public ListRulesTest {
protected:
    // The choices are stored completely before their addresses are taken, because a growing vector
    // would move them and leave the pointers dangling. Filter edits the list it is given, so it
    // works on a copy and the caller can reuse the original.
    std::vector<std::string> Filtered(const UserList<UserElementData>& list, std::vector<F> kinds) {
        std::vector<FilteringData> choices;
        for (F kind : kinds) choices.push_back(FilteringData{"", kind});
        std::vector<const FilteringData*> selection;
        for (const FilteringData& choice : choices) selection.push_back(&choice);
        UserList<UserElementData> copy = list;
        FilteringHelper::Filter(copy, selection);
        return Ids(copy);
    }
};

TEST_F(FilteringHelperTest, EveryChoiceMustHoldAndTheOrderStays) {
    // This esper holds the guide "ssrCommando" below. Its own team is Taeul, yet the guide must
    // not pass the Taeul choice: a guide's team comes from its own row, not from its holder.
    Esper(10101, "e1");
    // SSR 20101 (Taeul), SR 20102 (Commando), R 20103, SSR 20104 (Commando).
    UserList<UserElementData> guides = List(Guide("r", {.tid = 20103, .limitBreak = 1}), Guide("ssrTaeul", {.tid = 20101}),
                                            Guide("sr", {.tid = 20102, .limitBreak = 2}),
                                            Guide("ssrCommando", {.tid = 20104, .equipEsperId = "e1"}));
    struct Case {
        std::vector<F> kinds;
        std::vector<std::string> kept;
    };
    // The guides are deliberately not in grade order, so a filter that sorted its result would
    // fail the first case. No choice at all keeps the full list.
    const Case cases[] = {
        {{}, {"r", "ssrTaeul", "sr", "ssrCommando"}},
        {{F::GRADE_SSR}, {"ssrTaeul", "ssrCommando"}},
        // Two grades at once keep nothing: a guide has one grade.
        {{F::GRADE_SSR, F::GRADE_SR}, {}},
        {{F::GRADE_SR}, {"sr"}},
        {{F::GRADE_SSR, F::TEAM_TAEUL}, {"ssrTaeul"}},
        {{F::LIMIT_BREAK_0}, {"ssrTaeul", "ssrCommando"}},
        {{F::LIMIT_BREAK_2}, {"sr"}},
        {{F::TEAM_COMMANDO}, {"sr", "ssrCommando"}},
        // A kind that does not fit the entries removes them all.
        {{F::OPTION_ATK_RAGE}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Filtered(guides, c.kinds), c.kept) << c.kinds.size() << " choices";

    // Espers: team and element by the esper row.
    UserList<UserElementData> espers = List(Esper(10101, "a"), Esper(10102, "b"), Esper(10103, "c"));
    EXPECT_EQ(Filtered(espers, {F::TEAM_TAEUL}), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Filtered(espers, {F::ELEMENTAL_NATURE}), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Filtered(espers, {F::GRADE_R}), (std::vector<std::string>{"c"}));
    // Items have no grade choice and no limit break.
    EXPECT_EQ(Filtered(List(ItemStack(120105)), {F::GRADE_R}), (std::vector<std::string>{}));
}

// An option choice passes if any slot of the chipset carries that option. "third" has the wanted
// one in its last slot, so looking only at the first would miss it.
TEST_F(FilteringHelperTest, OptionChoicesLookAtEveryFilledSlot) {
    auto third = Chipset("third", 40101, 9, {{kATK_ADD, 10}, {kDEF_ADD, 8}, {kATK_RAGE, 15}});
    // The second slot has option 0 with a value of 15: a value alone does not make a slot count as
    // filled.
    auto empty = Chipset("empty", 40101, 9, {{kATK_ADD, 10}, {0, 15}});
    auto both = Chipset("both", 40101, 9, {{kCRI_RAGE, 25}, {kATK_RAGE, 25}});
    UserList<UserElementData> list = List(third, empty, both);
    EXPECT_EQ(Filtered(list, {F::OPTION_ATK_RAGE}), (std::vector<std::string>{"third", "both"}));
    EXPECT_EQ(Filtered(list, {F::OPTION_ATK_RAGE, F::OPTION_CRI_RAGE}), (std::vector<std::string>{"both"}));
    EXPECT_EQ(Filtered(list, {F::OPTION_ATK_ADD}), (std::vector<std::string>{"third", "empty"}));
    EXPECT_EQ(Filtered(list, {F::LIMIT_BREAK_0}), (std::vector<std::string>{}));
    EXPECT_EQ(FilteringHelper::ChipsetOptionFilterFunc(*third, 2), true);
    // A record that is not a chipset simply fails the option test.
    EXPECT_EQ(FilteringHelper::ChipsetOptionFilterFunc(*ItemStack(120105), 2), false);
}

TEST_F(FilteringHelperTest, ChoicesWithoutATestAndAbsentRows) {
    // The capture has to exist before the first filtering, since the warnings counted below are
    // given only once.
    engine::LogCapture log;
    UserList<UserElementData> guides = List(Guide("a", {.tid = 20101}), Guide("lost", {.tid = 29999}));
    // The buff kinds have no test: the choice is skipped with one warning.
    EXPECT_EQ(FilteringHelper::GetFilterFunc(F::BUFF_PLAYER), nullptr);
    EXPECT_EQ(Filtered(guides, {F::BUFF_ENEMY}), (std::vector<std::string>{"a", "lost"}));
    // Skipping a choice does not switch off the others: the grade still removes "lost", whose row
    // cannot be found.
    EXPECT_EQ(Filtered(guides, {F::BUFF_ENEMY, F::GRADE_SSR}), (std::vector<std::string>{"a"}));
    EXPECT_EQ(log.CountContaining("filter kind 4 has no test", engine::kLOG_LEVEL::Warning), 1);
    // A guide without its row fails the test, reported once.
    EXPECT_EQ(Filtered(guides, {F::GRADE_SR}), (std::vector<std::string>{}));
    // "lost" has by now been through two grade choices, SSR and SR, and the warning must still
    // appear only once.
    EXPECT_EQ(log.CountContaining("no guide row 29999", engine::kLOG_LEVEL::Warning), 1);

    // Goes through every filter kind, so adding a kind with a test, or losing one, changes the
    // total and has to be reflected here.
    int withTest = 0;
    for (int i = 0; i < FilteringHelper::kFILTER_TYPE_COUNT; ++i)
        withTest += FilteringHelper::GetFilterFunc(static_cast<F>(i)) != nullptr;
    EXPECT_EQ(withTest, 37);
}

} // namespace
