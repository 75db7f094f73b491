/*
 * Checks the sorting and filtering rules behind the inventory, decomposition and guide information
 * lists. A rule offers a fixed set of options or filter groups, holds a pointer to the one chosen,
 * and reorders or shrinks a list in place when asked to update it. The tests therefore look at the
 * options first, as titles, key lists and object identity, and then at the order of small lists
 * built by the fixture. Options and filter choices are passed by address, so the rule that owns
 * them has to outlive their use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/ui/common/GuideInformationSortingRules.h"
#include "client/ui/common/InventoryRules.h"
#include "client/ui/common/ListRulesFixture.h"

namespace {

using T = SortingHelper::kSORTING_TYPE;
using F = FilteringHelper::kFILTER_TYPE;

TEST_F(ListRulesTest, EachRuleStartsOnItsFirstOption) {
    struct Case {
        std::unique_ptr<InventorySortingRule> rule;
        size_t count;
        std::string firstTitle;
        std::vector<T> firstKeys;
    };
    // The key lists are compared in full and in order, because an earlier key outranks the later
    // ones. GuideLock in front, for example, lets the lock decide before the grade does.
    Case cases[] = {
        {std::make_unique<InventorySortingGuideRule>(), 14, "Default",
         {T::GuideGrade, T::GuideEquipped, T::GuideLevel, T::GuideTeam, T::Index}},
        {std::make_unique<DecompositionSortingGuideRule>(), 14, "Grade", {T::GuideLock, T::GuideGrade, T::GuideTeam, T::Index}},
        {std::make_unique<InventorySortingMaterialRule>(), 2, "Default",
         {T::MaterialExp, T::MaterialPromotion, T::MaterialSkill, T::MaterialElemental, T::ItemGrade}},
        {std::make_unique<InventorySortingConsumableRule>(), 1, "Grade", {T::ItemGrade, T::ItemGrade}},
        {std::make_unique<InventorySortingChipsetRule>(), 1, "Level",
         {T::ChipsetLevel, T::ChipsetMainStat, T::ChipsetOptionStat, T::ChipsetObtainDate}},
        {std::make_unique<DecompositionSortingChipsetRule>(), 1, "Level", {T::ChipsetLock, T::ChipsetLevel, T::ChipsetObtainDate}},
        {std::make_unique<GuideInformationSortingEquipRule>(), 14, "Grade",
         {T::GuideCurrentEquipped, T::GuidePairGuideGrade, T::GuideGrade, T::GuideLevel, T::GuideLimitBreak, T::Index}},
        {std::make_unique<GuideInformationSortingLevelUpRule>(), 14, "Default",
         {T::MaterialExp, T::GuideGrade, T::GuideEquipped, T::GuideLevel, T::GuideTeam, T::Index}},
        {std::make_unique<GuideInformationSortingLimitBreakRule>(), 1, "Level",
         {T::GuideLevel, T::GuideGrade, T::GuideEquipped, T::GuideTeam, T::Index}},
    };
    // By reference, as a Case owns its rule through a unique_ptr and cannot be copied.
    for (Case& c : cases) {
        const auto& options = c.rule->GetAllSortingData();
        ASSERT_EQ(options.size(), c.count) << c.firstTitle;
        // The same objects on every call; the current option is one of them.
        EXPECT_EQ(&c.rule->GetAllSortingData(), &options);
        EXPECT_EQ(c.rule->GetCurrentSortingData(), &options.front());
        EXPECT_EQ(options.front().title, c.firstTitle);
        EXPECT_EQ(options.front().types, c.firstKeys) << c.firstTitle;
        // Moves away from the first option so that the reset has something to undo. Where a rule
        // has just one option, back() and front() are the same object.
        c.rule->SetSortingData(&options.back());
        c.rule->SetDefaultSortingRule();
        EXPECT_EQ(c.rule->GetCurrentSortingData(), &options.front());
    }

    // Stat rows: bundle texts on the inventory and level-up tabs, the stat
    // table's names on the decomposition and equip tabs.
    InventorySortingGuideRule inventory;
    DecompositionSortingGuideRule decomposition;
    GuideInformationSortingEquipRule equip;
    GuideInformationSortingLevelUpRule levelUp;
    // The stat options follow three general ones: index 3 is stat 100 and index 13 is stat 1100,
    // the last of the eleven rows in the stat table. That is where the count of 14 comes from.
    EXPECT_EQ(inventory.GetAllSortingData()[3].title, "ATK");
    EXPECT_EQ(inventory.GetAllSortingData()[13].title, "AVD");
    EXPECT_EQ(levelUp.GetAllSortingData()[13].title, "AVD");
    EXPECT_EQ(decomposition.GetAllSortingData()[3].title, "Attack");
    EXPECT_EQ(equip.GetAllSortingData()[13].title, "Evasion");
    EXPECT_EQ(inventory.GetAllSortingData()[13].types,
              (std::vector<T>{T::GuideStatAVD, T::GuideGrade, T::GuideTeam, T::GuideEquipped, T::GuidePromotion, T::Index}));
    EXPECT_EQ(equip.GetAllSortingData()[4].types,
              (std::vector<T>{T::GuideCurrentEquipped, T::GuidePairGuideGrade, T::GuideStatDEF, T::GuideGrade, T::GuideEquipped,
                              T::GuideLimitBreak, T::Index}));
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(decomposition.GetAllSortingData()[i].types.front(), T::GuideLock) << i;
        EXPECT_EQ(levelUp.GetAllSortingData()[i].types.front(), T::MaterialExp) << i;
        // Without its leading MaterialExp key, a level-up option must equal the inventory option
        // at the same index, so the two tabs have to be changed together.
        std::vector<T> withoutExp(levelUp.GetAllSortingData()[i].types.begin() + 1, levelUp.GetAllSortingData()[i].types.end());
        EXPECT_EQ(withoutExp, inventory.GetAllSortingData()[i].types) << i;
    }
}

TEST_F(ListRulesTest, DecompositionPutsUnlockedGuidesFirst) {
    DecompositionSortingGuideRule rule;
    // The locked guide has the highest grade, 5, and stands first in the input, yet must end last.
    // The other two follow by grade: 4 for "sr", then 3 for "r".
    UserList<UserElementData> list = List(Guide("lockedSsr", {.tid = 20101, .isLock = true}), Guide("r", {.tid = 20103}),
                                          Guide("sr", {.tid = 20102}));
    rule.UpdateSorting(list);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"sr", "r", "lockedSsr"}));
}

TEST_F(ListRulesTest, ChipsetRulesOrderByTheSelectionTheyAreGiven) {
    InventorySortingChipsetRule inventory;
    DecompositionSortingChipsetRule decomposition;
    InventoryFilteringChipsetRule filter;
    // A reference into the filter's own data, so the filter has to live as long as the selections
    // that point into it. The 14 choices match the fixture's pick-up rows in order.
    const auto& options = filter.GetAllFilteringData()->begin()->second;
    ASSERT_EQ(options.size(), 14u);
    EXPECT_EQ(options[1].type, F::OPTION_ATK_RAGE);
    EXPECT_EQ(options[10].type, F::OPTION_CRI_RAGE);

    auto atk = Chipset("atk", 40101, 3, {{kATK_RAGE, 25}});
    auto cri = Chipset("cri", 40101, 1, {{kCRI_RAGE, 30}});
    // Both rules go through the same steps by way of their base class. Chipset() sets no lock, so
    // the decomposition rule's extra first key does not part the two entries.
    for (InventorySortingRule* rule : std::initializer_list<InventorySortingRule*>{&inventory, &decomposition}) {
        UserList<UserElementData> list = List(atk, cri);
        // No selection: the higher level first, whatever the option's keys say.
        rule->UpdateSorting(list, {});
        EXPECT_EQ(Ids(list), (std::vector<std::string>{"atk", "cri"}));
        SortingParam param;
        // The selected option now outranks the level: "cri" is only level 1 against 3, but it
        // alone carries the chosen option. Selecting options[1] afterwards turns the same list
        // round again, which shows that the order follows the parameter of each call.
        param.selectedOption = std::make_shared<FilteringSelection>(FilteringSelection{&options[10]});
        rule->UpdateSorting(list, param);
        EXPECT_EQ(Ids(list), (std::vector<std::string>{"cri", "atk"}));
        param.selectedOption = std::make_shared<FilteringSelection>(FilteringSelection{&options[1]});
        rule->UpdateSorting(list, param);
        EXPECT_EQ(Ids(list), (std::vector<std::string>{"atk", "cri"}));
    }
}

TEST_F(ListRulesTest, FilterGroupsAndTheSelection) {
    InventoryFilteringGuideRule guide;
    const FilteringGroups* groups = guide.GetAllFilteringData();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(guide.GetAllFilteringData(), groups);
    std::vector<std::string> titles;
    for (const auto& [title, choices] : *groups) titles.push_back(title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Grade", "Limit Break", "Team"}));
    const auto& grades = groups->at("Grade");
    ASSERT_EQ(grades.size(), 3u);
    EXPECT_EQ(grades[2].title, "R");
    EXPECT_EQ(grades[2].type, F::GRADE_R);
    // Seven choices that run downwards, from 6 at the front to 0 at the back.
    const auto& limitBreaks = groups->at("Limit Break");
    ASSERT_EQ(limitBreaks.size(), 7u);
    EXPECT_EQ(limitBreaks.front().title, "6");
    EXPECT_EQ(limitBreaks.front().type, F::LIMIT_BREAK_6);
    EXPECT_EQ(limitBreaks.back().title, "0");
    EXPECT_EQ(limitBreaks.back().type, F::LIMIT_BREAK_0);
    const auto& teams = groups->at("Team");
    ASSERT_EQ(teams.size(), 6u);
    EXPECT_EQ(teams[1].title, "Taeul");
    EXPECT_EQ(teams[5].type, F::TEAM_RESEARCH);

    // The base rule offers no groups at all and returns null, so callers have to check before they
    // iterate.
    InventoryFilteringRule plain;
    EXPECT_EQ(plain.GetAllFilteringData(), nullptr);

    // The selection is the popup's list, kept as given; empty and none both mean no filter.
    UserList<UserElementData> list = List(Guide("ssr", {.tid = 20101}), Guide("sr", {.tid = 20102}));
    EXPECT_EQ(guide.GetCurrentFilteringData(), nullptr);
    guide.UpdateFiltering(list);
    EXPECT_EQ(list.size(), 2u);
    guide.SetFilteringData(std::make_shared<FilteringSelection>());
    guide.UpdateFiltering(list);
    EXPECT_EQ(list.size(), 2u);
    // The selection holds the address of the rule's own choice for the top grade. Guide 20101 has
    // grade 5 and stays; 20102 has grade 4 and is removed.
    auto selection = std::make_shared<FilteringSelection>(FilteringSelection{&grades[0]});
    guide.SetFilteringData(selection);
    EXPECT_EQ(guide.GetCurrentFilteringData(), selection);
    // The same buffer afterwards means the list was filtered in place rather than replaced by a
    // new one.
    const auto* buffer = list.data();
    guide.UpdateFiltering(list);
    EXPECT_EQ(list.data(), buffer);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"ssr"}));
}

TEST_F(ListRulesTest, MissingTextsKeepGroupsApartAndStatRowsFallBack) {
    engine::LogCapture log;
    LoadTexts({});
    // Leaves one stat row, 100, whose text 47001 is now missing too. Both reloads come before the
    // rules are made, so the rules work from the reduced data.
    LoadBundles({{kSTAT_TABLE, R"([{"Index": 100, "Index_DESC": 47001}])"}});
    InventoryFilteringGuideRule guide;
    const FilteringGroups* groups = guide.GetAllFilteringData();
    ASSERT_EQ(groups->size(), 3u);
    std::vector<std::string> keys;
    for (const auto& [key, choices] : *groups) keys.push_back(key);
    // With no texts the titles would all be empty and the three groups would fall together under
    // one key, so the text number serves as the key. The order is the one the groups were built
    // in: sorted as strings, "320008" would come first.
    EXPECT_EQ(keys, (std::vector<std::string>{"51301", "320008", "51306"}));
    EXPECT_EQ(groups->at("320008").size(), 7u);

    DecompositionSortingGuideRule decomposition;
    // Two different gaps: stat 100 still has its row but no text, which gives an empty title,
    // while stat 200 has no row, which gives the built-in name "DEF" and a warning. The warning
    // must come once although the options are fetched several times.
    EXPECT_EQ(decomposition.GetAllSortingData()[3].title, "");
    EXPECT_EQ(decomposition.GetAllSortingData()[4].title, "DEF");
    EXPECT_EQ(decomposition.GetAllSortingData()[13].title, "AVD");
    EXPECT_EQ(log.CountContaining("no stat row 200", engine::kLOG_LEVEL::Warning), 1);
    // Titles repeat; the options stay distinct objects.
    EXPECT_EQ(decomposition.GetAllSortingData()[0].title, decomposition.GetAllSortingData()[1].title);
    // A title therefore cannot identify an option; its address does.
    EXPECT_NE(&decomposition.GetAllSortingData()[0], &decomposition.GetAllSortingData()[1]);
}

TEST_F(ListRulesTest, GuideInformationTabs) {
    Esper(10102, "e2");
    // Equip: the esper's own guide, its pair guide, then the option.
    GuideInformationSortingEquipRule equip;
    // The three guides pull against the plain order: "own" has the lowest grade, 3, and "pair" is
    // level 1 where "other" is level 50 at the same grade 5. Being equipped by e2 and being
    // coupled with esper 10102 are what lift them.
    auto own = Guide("own", {.tid = 20103, .equipEsperId = "e2"});
    auto pair = Guide("pair", {.tid = 20101});
    auto other = Guide("other", {.tid = 20104, .level = 50});
    UserList<UserElementData> list = List(other, pair, own);
    SortingParam param;
    // This is the esper's tid, not its id "e2", and the esper has to be in the player's data for
    // the pair to be found.
    param.esperIndex = 10102;
    equip.UpdateSorting(list, param);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"own", "pair", "other"}));
    {
        engine::LogCapture log;
        // Without the esper the pair band is gone: the option alone (equipped first, then grade, level).
        equip.UpdateSorting(list, {});
        EXPECT_EQ(Ids(list), (std::vector<std::string>{"own", "other", "pair"}));
        EXPECT_EQ(log.CountContaining("no esper", engine::kLOG_LEVEL::Warning), 1);
    }

    // Levelup: experience items before every guide, for every option.
    GuideInformationSortingLevelUpRule levelUp;
    // The reference matters: the rule keeps the address it is given, and a copy made by the loop
    // would be gone after each pass.
    for (const SortingData& option : levelUp.GetAllSortingData()) {
        levelUp.SetSortingData(&option);
        // Built anew for every option, with the items in second and fourth place, so no pass
        // profits from the one before. Item 120108 has 500 in the config against 100 for 120104
        // and comes first. The guides behind them are not checked, as their order depends on the
        // option.
        UserList<UserElementData> mixed = List(other, ItemStack(120104), pair, ItemStack(120108));
        levelUp.UpdateSorting(mixed);
        ASSERT_EQ(mixed.size(), 4u);
        EXPECT_EQ(Ids(mixed)[0], "120108") << option.title;
        EXPECT_EQ(Ids(mixed)[1], "120104") << option.title;
    }

    // LimitBreak: lower level, then lower limit break, then lower experience.
    GuideInformationSortingLimitBreakRule limitBreak;
    // The same tid throughout, so grade and team are equal and cannot decide. "lv5" goes last by
    // level; of the three at level 1, "lb2" follows the two with limit break 0, and those two are
    // parted by experience, 3 before 9.
    UserList<UserElementData> copies = List(Guide("lb2", {.tid = 20101, .level = 1, .limitBreak = 2}),
                                            Guide("lv5", {.tid = 20101, .level = 5}),
                                            Guide("lb0exp9", {.tid = 20101, .level = 1, .exp = 9}),
                                            Guide("lb0exp3", {.tid = 20101, .level = 1, .exp = 3}));
    limitBreak.UpdateSorting(copies, {});
    EXPECT_EQ(Ids(copies), (std::vector<std::string>{"lb0exp3", "lb0exp9", "lb2", "lv5"}));

    // The stand-alone rule sorts only once it is given an option.
    GuideInformationSortingRule standAlone;
    UserList<UserElementData> guides = List(pair, other);
    // No option has been set yet, so the list must keep the order it was given.
    standAlone.UpdateSorting(guides);
    EXPECT_EQ(Ids(guides), (std::vector<std::string>{"pair", "other"}));
    // An option made outside any rule works as well, as long as it lives while the rule uses it.
    // Level 50 then goes ahead of level 1, which reverses the list.
    const SortingData byLevel{"", {T::GuideLevel}};
    standAlone.SetSortingData(&byLevel);
    standAlone.UpdateSorting(guides);
    EXPECT_EQ(Ids(guides), (std::vector<std::string>{"other", "pair"}));
}

} // namespace
