/*
 * Drives the chipset list screen, its detail pane and the odds popup through their own event
 * methods, then checks what they show, which requests wait and how the user's records changed.
 * Chipsets go into the user's data first, because opening the screen fills it for one esper and
 * one slot. Touches, filters and the sort direction are then fed straight in, with a frame run
 * where a screen has to open or close. Requests stay in Pending until Answer is called, so local
 * changes can be told apart from what an answer brings.
 */
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "client/features/inventory/ChipsetScreens.h"

// Sample chipsets: 40101 is an attack chipset (slots 1 and 2 take attack), 40201
// defence, 40301 health. Option rows of group 101: 10101 ATK% 200..500, 10102 ATK+
// 10..20, 10103 stat 600 (Rage) 100..200. Pick-up options sort ATK+ 1, ATK% 2.
namespace {

class ChipsetInventoryTest : public InventoryTest {
protected:
    using F = FilteringHelper::kFILTER_TYPE;

    void SetUp() override {
        InventoryTest::SetUp();
        ChipsetInventory::RegisterTemplate();
    }

    // Several tests drop the returned record and still expect the chipset in the list, so Chipset
    // must leave it in the user's data and share it with the caller.
    static std::shared_ptr<UserChipsetData> Chip(const std::string& id, int level, std::vector<ChipsetOptionData> options, int tid = 40101) {
        auto chipset = Chipset(id, tid, level);
        chipset->subSlotData = std::move(options);
        return chipset;
    }
    // Puts the chipset in an esper's slot, on both records.
    static void WearChip(const std::shared_ptr<UserChipsetData>& chipset, int esper, int slot) {
        // Slots count from 1 but the esper's list from 0, so slot 2 lands in equipChipsetList[1].
        // The esper must already be in esperList and the slot inside its list, as neither is
        // checked.
        chipset->equipEsperId = "e" + std::to_string(esper);
        (*User().esperList)[esper]->equipChipsetList[static_cast<size_t>(slot - 1)] = chipset->chipsetId;
    }
    static ChipsetInventory* Open(int esper, int slot) {
        PrefabCreator::CreateBundleSUI<ChipsetInventory>([esper, slot](ChipsetInventory* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateUI(esper, slot);
        });
        Frame();
        return Get<ChipsetInventory>();
    }
    static std::shared_ptr<const FilteringSelection> Choose(ChipsetInventory* screen, std::vector<F> types) {
        auto selection = std::make_shared<FilteringSelection>();
        for (F type : types)
            for (const auto& [title, choices] : *screen->FilteringRule()->GetAllFilteringData())
                for (const FilteringData& choice : choices)
                    if (choice.type == type) selection->push_back(&choice);
        // A type the rule offers nowhere, or twice, makes the sizes differ. EXPECT is used because
        // ASSERT cannot return from a function that has a result.
        EXPECT_EQ(selection->size(), types.size());
        return selection;
    }
    static std::string Selected(ChipsetInventory* screen) {
        for (InventoryItemSlot* slot : screen->LiveSlots())
            if (slot->IsSelect() && slot->Data()) return Id(*slot->Data());
        return "-";
    }
};

// The chipset worn by the opened esper leads although it is level 1 and sits in slot 2, not the
// opened slot 1. Level follows, highest first, and within a level the lower option rank comes
// first. The ranks fit sort number times 10000 plus value: ATK% sorts 2, so 300 gives 20300.
TEST_F(ChipsetInventoryTest, TheListPutsThisEspersChipsetsFirstThenTheChosenOptionsSumThenLevelThenTheBestOtherOption) {
    Chip("other", 5, {{10101, 300, false}});
    WearChip(Chip("mine", 1, {}), 10101, 2);
    Chip("plus", 5, {{10102, 20, false}});
    Chip("high", 9, {{10101, 200, false}, {10103, 100, false}});
    WearChip(Chip("elsewhere", 5, {{10101, 400, false}}), 10102, 1);
    Chip("defence", 12, {}, 40201);  // another type group: never listed

    ChipsetInventory* screen = Open(10101, 1);
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* Name;
        std::vector<F> Options;
        bool Reverse;
        std::vector<std::string> Order;
    };
    // Reversing turns the whole list round, worn chipset included. A filter drops "mine" as well,
    // since it carries no options.
    const Case cases[] = {
        // Level 5 ties: ATK+ 20 ranks 10020, ATK% 300 20300, ATK% 400 20400.
        {"no option", {}, false, {"mine", "high", "plus", "other", "elsewhere"}},
        {"reversed", {}, true, {"elsewhere", "other", "plus", "high", "mine"}},
        // Only ATK% carriers stay; the larger ATK% sum goes before the higher level.
        {"ATK%", {F::OPTION_ATK_RAGE}, false, {"elsewhere", "other", "high"}},
        {"ATK+", {F::OPTION_ATK_ADD}, false, {"plus"}},
    };
    // The cases share one screen, so each sets both filter and direction; otherwise the previous
    // case's choice would carry over. A null selection means no filter.
    for (const Case& c : cases) {
        screen->OnFilterEvent(c.Options.empty() ? nullptr : Choose(screen, c.Options));
        screen->OnOrderEvent(c.Reverse);
        EXPECT_EQ(Ids(screen->ListedItems()), c.Order) << c.Name;
    }
}

// The sums are 210 for both-small and 315 for both-big, so the level 1 chipset goes before the
// level 3 one. The two level 9 chipsets carry one option each and drop out.
TEST_F(ChipsetInventoryTest, TwoOptionsKeepOnlyChipsetsCarryingBothAndSumTheirValues) {
    Chip("both-small", 3, {{10101, 200, false}, {10102, 10, false}});
    Chip("both-big", 1, {{10101, 300, false}, {10102, 15, false}});
    Chip("rage-only", 9, {{10101, 500, false}});
    Chip("add-only", 9, {{10102, 20, false}});
    ChipsetInventory* screen = Open(10101, 1);
    ASSERT_NE(screen, nullptr);
    screen->OnFilterEvent(Choose(screen, {F::OPTION_ATK_ADD, F::OPTION_ATK_RAGE}));
    EXPECT_EQ(Ids(screen->ListedItems()), (std::vector<std::string>{"both-big", "both-small"}));
    screen->OnFilterEvent(nullptr);
    EXPECT_EQ(screen->ListedItems().size(), 4u);
}

// The button text depends on slot and selection together: 320005 while the slot's own chipset is
// selected, 320004 for a different one with the slot filled, 320009 when the slot is empty.
TEST_F(ChipsetInventoryTest, TheFirstSelectionAndTheEquipButtonFollowThisEspersSlot) {
    auto worn = Chip("worn", 3, {});
    auto spare = Chip("spare", 5, {});
    WearChip(worn, 10101, 1);
    ChipsetInventory* screen = Open(10101, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Selected(screen), "worn") << "a filled slot selects its chipset";
    EXPECT_EQ(screen->m_RightTab.m_ChipsetEquipButton.m_Text->GetText(), Text(320005));
    screen->OnTouchSlotEvent(Listed(screen, "spare"));
    EXPECT_EQ(Selected(screen), "spare");
    EXPECT_EQ(screen->m_RightTab.m_ChipsetEquipButton.m_Text->GetText(), Text(320004));
    UIInstanceManager::Instance()->Destroy<ChipsetInventory>();
    Frame();

    screen = Open(10101, 2);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->ListedItems().empty());
    EXPECT_EQ(Selected(screen), Id(*screen->ListedItems().front())) << "an empty slot selects the first listed";
    EXPECT_EQ(screen->m_RightTab.m_ChipsetEquipButton.m_Text->GetText(), Text(320009));
}

// "moved" starts in slot 2 of another esper while "held" fills the slot being opened. Equipping
// has to change both espers' records, and does so before the server has answered.
TEST_F(ChipsetInventoryTest, EquippingTakesTheChipsetOffTheOtherEsperAndReleaseSendsTheWornOne) {
    auto moved = Chip("moved", 5, {});
    WearChip(moved, 10102, 2);
    auto held = Chip("held", 3, {});
    WearChip(held, 10101, 1);

    ChipsetInventory* screen = Open(10101, 1);
    ASSERT_NE(screen, nullptr);
    screen->OnTouchSlotEvent(Listed(screen, "moved"));
    EXPECT_EQ(screen->m_RightTab.m_ChipsetEquipButton.m_Text->GetText(), Text(320004)) << "worn elsewhere, this slot is full";
    screen->m_RightTab.OnTouchEquip();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]).find("esper/equipChipset") != std::string::npos, true);
    EXPECT_EQ(Body(Pending()[0])["chipsetId"].Value(), "moved");
    EXPECT_EQ(Body(Pending()[0])["slotNumber"].AsInt(), 1);
    EXPECT_EQ(Body(Pending()[0])["esperId"].Value(), "e10101");
    EXPECT_EQ((*User().esperList)[10101]->equipChipsetList[0], "moved");
    EXPECT_EQ((*User().esperList)[10102]->equipChipsetList[1], "") << "off the other esper at once";
    EXPECT_EQ(Get<ChipsetInventory>(), nullptr) << "closed at once, no hide clip";
    // The answer carries no records, so the selection seen after reopening comes from the change
    // made locally.
    Answer("{}");
    Frame();

    screen = Open(10101, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Selected(screen), "moved");
    screen->m_RightTab.OnTouchEquip();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending()[0])["chipsetId"].Value(), "moved") << "the server releases the chipset the slot holds";
    EXPECT_EQ((*User().esperList)[10101]->equipChipsetList[0], "");
    EXPECT_EQ(Get<ChipsetInventory>(), nullptr);
    Answer("{}");
}

// Attack and defence chipsets are owned, but none that slot 5 accepts. The amount still reads 2,
// the number owned, while the list has nothing to show.
TEST_F(ChipsetInventoryTest, ASlotWithoutCandidatesShowsOnlyTheNoneViewAndTheCountOfAll) {
    Chip("a", 1, {});
    Chip("d", 1, {}, 40201);
    ChipsetInventory* screen = Open(10101, 5);  // slot 5 takes health chipsets
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Active(screen->m_ObjectOfNone));
    EXPECT_FALSE(Active(screen->m_ObjectOfPage));
    EXPECT_EQ(screen->m_TopTab.m_TextOfAmountValue->GetText(), "2/1000");
}

TEST_F(ChipsetInventoryTest, TheUpgradeButtonOpensTheTabTheLevelCallsForAndRefreshesOnClose) {
    const int top = TableManager::Instance()->GetConfigData("Item_Chipset_MaxLevel")->ConfigValue[0].ToInt();
    auto chip = Chip("top", top, {});
    ChipsetInventory* screen = Open(10101, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_RightTab.m_ButtonText->GetText(), Text(315021));
    screen->m_RightTab.OnTouchUpgrade();
    Frame();
    ASSERT_NE(Get<ChipsetUpgrade>(), nullptr);
    EXPECT_EQ(Get<ChipsetUpgrade>()->TabType(), ChipsetUpgrade::kTAB_TYPE::Option);
    // A record merged while the upgrade screen was open replaces the shown one.
    auto merged = std::make_shared<UserChipsetData>(*chip);
    merged->level = 3;
    (*User().chipsetList)["top"] = merged;
    // Closing the upgrade screen makes the list screen read the user's data again. Comparing
    // pointers shows that it holds the replacing record itself; level 3 is below the top, so the
    // button text changes too.
    UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
    Frame();
    EXPECT_EQ(screen->m_RightTab.Data().get(), merged.get());
    EXPECT_EQ(screen->m_RightTab.m_ButtonText->GetText(), Text(359002));
}

// Each row weighs 50 + 30 + 20 = 100 out of 400, which gives each of the four kinds 25%. The first
// step adds up to 4 x 50 = 200 of 400, or 50%; the second to 120 and the third to 80.
TEST_F(ChipsetInventoryTest, TheOddsWeighEachKindByItsRatiosAndEachStepByTheRowsHavingIt) {
    // Four rows weighing 50, 30, 20 each.
    std::vector<ChipsetOptionGroupData> rows(4);
    const std::pair<kSTAT, kVALUE_TYPE> kinds[] = {
        {kSTAT::ATK, kVALUE_TYPE::Add}, {kSTAT::ATK, kVALUE_TYPE::Rage}, {kSTAT::DEF, kVALUE_TYPE::Rage}, {kSTAT::HP, kVALUE_TYPE::Add}};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].SubStatType = kinds[i].first;
        rows[i].SubValueType = kinds[i].second;
        rows[i].SubValue_1 = 250;
        rows[i].SubValue_2 = 300;
        rows[i].SubValue_3 = 1234;
        rows[i].SubValueRatio_1 = 50;
        rows[i].SubValueRatio_2 = 30;
        rows[i].SubValueRatio_3 = 20;
    }
    // These pointers lead into rows, so rows must not be resized from here on.
    std::vector<const ChipsetOptionGroupData*> refs;
    for (const auto& row : rows) refs.push_back(&row);
    const ChipsetProbPopup::Odds odds = ChipsetProbPopup::Calculate(refs);
    ASSERT_EQ(odds.Stats.size(), 4u);
    for (const auto& line : odds.Stats) EXPECT_EQ(line.OptionProb, "25%") << line.Number;
    EXPECT_EQ(odds.Stats[0].OptionType.back(), '+');
    EXPECT_EQ(odds.Stats[1].OptionType.back(), '%');
    ASSERT_EQ(odds.Options.size(), 3u);
    EXPECT_EQ(odds.Options[0].Prob, "50%");
    EXPECT_EQ(odds.Options[1].Prob, "30%");
    EXPECT_EQ(odds.Options[2].Prob, "20%");
    ASSERT_EQ(odds.Options[0].Values.size(), 4u);
    // Rage values are in hundredths of a percent, so 250 reads 2.50% and 1234 reads 12.34%; an Add
    // value is printed whole with a plus.
    EXPECT_EQ(odds.Options[0].Values[0].text, "+250");
    EXPECT_EQ(odds.Options[0].Values[1].text, "2.50%");
    EXPECT_EQ(odds.Options[2].Values[2].text, "12.34%");

    // The attack group of the sample: the first row has a fourth step the others lack.
    ChipsetInventory* screen = Open(10101, 1);
    ASSERT_NE(screen, nullptr);
    OpenChipsetProbPopup(ChipsetData::kTYPE_GROUP::Atk);
    Frame();
    ChipsetProbPopup* popup = Get<ChipsetProbPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Shown().Options.size(), 4u);
    EXPECT_EQ(popup->Shown().Options[0].Prob, "40%");
    EXPECT_EQ(popup->Shown().Options[3].Prob, "2.5%") << "10 x one row of 400";
    // The option cells are already filled while their page is hidden; touching the tab shows it.
    EXPECT_EQ(popup->m_OptionCells[3].m_TextOfProb->GetText(), "2.5%");
    EXPECT_FALSE(Active(popup->m_ObjectOfOptionProb));
    popup->OnTouchTab(ChipsetProbPopup::kTAB_TYPE::Option);
    EXPECT_TRUE(Active(popup->m_ObjectOfOptionProb));
}

} // namespace
