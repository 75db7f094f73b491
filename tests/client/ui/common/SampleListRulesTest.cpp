/*
 * Runs the inventory's sorting and filtering rules against the sample content, to keep rules and
 * tables in step. One test ties the configured experience items to their types and to the front of
 * the material order, one ties chipset option rows to filter choices, and one checks the titles in
 * both languages. All of them depend on ids, positions or texts agreeing, so an edit to the sample
 * data can fail here as easily as one to the rules.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/app/SampleBoot.h"
#include "client/data/tables/TableFixture.h"
#include "client/ui/common/GuideInformationSortingRules.h"
#include "client/ui/common/InventoryRules.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "client/data/tables/ChipsetTables.h"

namespace {

// The list rules over the sample world.
class SampleListRulesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
    }
    void TearDown() override {
        UseResources(Root());
        TablesTest::TearDown();
    }

    // Titles must be present and distinct: a set drops repeats, so two options sharing a title
    // leave it smaller than the option list.
    static void ExpectTitled(const std::string& language, const InventorySortingRule& rule) {
        std::set<std::string> titles;
        for (const SortingData& option : rule.GetAllSortingData()) {
            EXPECT_FALSE(option.title.empty()) << language;
            titles.insert(option.title);
        }
        EXPECT_EQ(titles.size(), rule.GetAllSortingData().size()) << language << ": titles repeat";
    }
    // The filter overload asks for non-empty group names and titles, with no check for repeats. It
    // dereferences the returned pointer, so the rule must have filtering data.
    static void ExpectTitled(const std::string& language, const InventoryFilteringRule& rule) {
        for (const auto& [group, choices] : *rule.GetAllFilteringData()) {
            EXPECT_FALSE(group.empty()) << language;
            for (const FilteringData& choice : choices) EXPECT_FALSE(choice.title.empty()) << language << " " << group;
        }
    }
};

TEST_F(SampleListRulesTest, ExperienceRowsNameExperienceMaterials) {
    struct Family {
        const char* kind;
        int count;
        Item::kITEM_TYPE type;
    };
    const Family families[] = {{"Guide", 4, Item::kITEM_TYPE::GuideExpMaterial},
                               {"Actor", 4, Item::kITEM_TYPE::EsperExpMaterial},
                               {"Chipset", 3, Item::kITEM_TYPE::ChipsetExpMaterial}};
    UserList<UserElementData> materials;
    // One entry is made for each item in the table, not just the experience materials, so the sort
    // has to bring those forward itself.
    for (const Item* item : Tables().GetItems()) materials.push_back(std::make_shared<UserItemData>(item->Index));
    // An ordered set keeps the ids ascending and without repeats; read backwards at the end, it is
    // the highest-first order the rule must give.
    std::set<int> named;
    for (const Family& family : families) {
        for (int n = 1; n <= family.count; ++n) {
            const std::string key = std::string("Item_Exp_") + family.kind + "_" + std::to_string(n);
            const int itemId = Tables().GetConfigDataValue<int>(key, 1);
            const Item* item = Tables().GetItem(itemId);
            ASSERT_NE(item, nullptr) << key;
            EXPECT_EQ(item->ItemType, family.type) << key;
            named.insert(itemId);
        }
    }

    engine::LogCapture log;
    InventorySortingMaterialRule rule;
    rule.UpdateSorting(materials);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 0) << (log.Entries().empty() ? "" : log.Entries().front().Message);
    // The experience materials lead, highest code first.
    ASSERT_GT(materials.size(), named.size());
    std::vector<int> leading;
    for (size_t i = 0; i < named.size(); ++i) leading.push_back(materials[i]->INDEX());
    EXPECT_EQ(leading, std::vector<int>(named.rbegin(), named.rend()));
}

TEST_F(SampleListRulesTest, EveryOptionKindHasItsPickUpRowInChoiceOrder) {
    for (const ChipsetOptionGroupData* option : Tables().GetChipsetOptionGroupDatas()) {
        const ChipsetPickupOptionData* pickup = Tables().GetChipsetPickupOptionData(option->SubStatType, option->SubValueType);
        ASSERT_NE(pickup, nullptr) << "option row " << option->Index;
        // A chipset with this option passes the choice of that pick-up number.
        UserChipsetData chipset;
        chipset.subSlotData = {ChipsetOptionData{option->Index, option->SubValue_1, false}};
        EXPECT_TRUE(FilteringHelper::ChipsetOptionFilterFunc(chipset, pickup->Index)) << option->Index;
        // The option filter types run in pick-up order from OPTION_ATK_ADD: pick-up 1 adds 0 and
        // pick-up 14 adds 13. Reordering one side alone breaks the match.
        const auto choice = static_cast<FilteringHelper::kFILTER_TYPE>(static_cast<int>(FilteringHelper::kFILTER_TYPE::OPTION_ATK_ADD) +
                                                                       pickup->Index - 1);
        const FilteringData data{"", choice};
        const FilteringData* selection[] = {&data};
        UserList<UserElementData> list{std::make_shared<UserChipsetData>(chipset)};
        // Filter works on the list itself, so a size of 1 afterwards means the chipset was kept.
        FilteringHelper::Filter(list, selection);
        EXPECT_EQ(list.size(), 1u) << option->Index;
    }
    for (int n = 1; n <= 14; ++n) {
        const ChipsetPickupOptionData* pickup = Tables().GetChipsetPickupOptionData(n);
        ASSERT_NE(pickup, nullptr) << n;
        EXPECT_EQ(pickup->Sort, n);
    }
}

TEST_F(SampleListRulesTest, RulesAreTitledInEnglishAndKorean) {
    // The rules are constructed inside the loop, after the texts are loaded, so their titles are
    // in the language being checked. Korean comes last and is still loaded when the final line
    // compares a title word for word.
    for (const char* language : {"English", "Korean"}) {
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, language);
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        ExpectTitled(language, InventorySortingGuideRule());
        ExpectTitled(language, DecompositionSortingGuideRule());
        ExpectTitled(language, InventorySortingMaterialRule());
        ExpectTitled(language, InventorySortingConsumableRule());
        ExpectTitled(language, InventorySortingChipsetRule());
        ExpectTitled(language, GuideInformationSortingEquipRule());
        ExpectTitled(language, GuideInformationSortingLevelUpRule());
        ExpectTitled(language, InventoryFilteringGuideRule());
        ExpectTitled(language, InventoryFilteringChipsetRule());
    }
    EXPECT_EQ(InventorySortingGuideRule().GetAllSortingData().front().title, "기본순");
}

} // namespace
