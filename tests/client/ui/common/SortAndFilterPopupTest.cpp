/*
 * Drives the inventory's sort and filter popups by simulated taps and checks what they mark, play
 * and report. The fixture creates a popup, puts it on top of the UI order, fills it through
 * UpdateUI and sets a callback that appends to a list in the fixture; a frame passes before the
 * popup is fetched. Choices stay inside the popup until the confirm button is tapped, while escape
 * closes it without a report. Sort slots are reached by position in the option list, filter slots
 * by their kind.
 */
#include <memory>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventoryRules.h"
#include "client/ui/common/InventorySortingPopup.h"

namespace {

using kKIND = FilteringHelper::kFILTER_TYPE;

class SortAndFilterTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        InventorySortingPopup::RegisterTemplate();
        InventoryFilteringPopup::RegisterTemplate();
        m_Groups["Grade"] = {{"SSR", kKIND::GRADE_SSR}, {"SR", kKIND::GRADE_SR}, {"R", kKIND::GRADE_R}};
        m_Groups["Limit break"] = {{"3", kKIND::LIMIT_BREAK_3}};
        m_Groups["Team"] = {{"Commando", kKIND::TEAM_COMMANDO}, {"Nature", kKIND::ELEMENTAL_NATURE}};
        m_Groups["Option"] = {{"ATK", kKIND::OPTION_ATK_ADD}, {"DEF", kKIND::OPTION_DEF_ADD},
                              {"HP", kKIND::OPTION_HP_ADD}, {"SPD", kKIND::OPTION_SPD_ADD}};
    }
    InventorySortingPopup* OpenSort(const std::vector<SortingData>& options, const SortingData& current) {
        PrefabCreator::CreateBundleSUI<InventorySortingPopup>([&](InventorySortingPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(options, current);
            // Copies the title, so the record stays readable once the popup and its options are
            // gone.
            popup->SetSortingCallback([this](const SortingData& chosen) { m_Chosen.push_back(chosen.title); });
        });
        Frame();
        return Get<InventorySortingPopup>();
    }
    // A null current means nothing is preselected; isChipset turns on the limit of three choices.
    InventoryFilteringPopup* OpenFilter(const FilteringSelection* current, bool isChipset) {
        PrefabCreator::CreateBundleSUI<InventoryFilteringPopup>([&](InventoryFilteringPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(m_Groups, current, isChipset);
            // Holding the shared pointer keeps the reported list alive after the popup closes.
            popup->SetFilterCallback([this](std::shared_ptr<FilteringSelection> selection) { m_Confirmed.push_back(selection); });
        });
        Frame();
        return Get<InventoryFilteringPopup>();
    }
    // A failed ASSERT returns from this helper, not from the test that called it, so the test
    // carries on after a tap that did not land.
    static void Tap(SBehaviour* slot) { ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(slot->GetSceneObject()))); }
    static void TapChild(SUI* popup, const char* path) {
        engine::Transform* t = popup->CacheTransform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(t->GetSceneObject())));
    }
    // Slots without data are skipped, and a kind that no slot shows gives null.
    static InventoryFilteringSlot* SlotOf(InventoryFilteringPopup* popup, kKIND type) {
        for (InventoryFilteringSlot* slot : popup->Slots())
            if (slot->Data() && slot->Data()->type == type) return slot;
        return nullptr;
    }
    // Collects all lit slots instead of stopping at the first, so two marked at once fail the
    // comparison. In these tests a slot's Type equals its index in the options.
    static std::vector<int> Marked(InventorySortingPopup* popup) {
        std::vector<int> out;
        for (InventorySortingSlot* slot : popup->Slots())
            if (slot->IsOn()) out.push_back(slot->Type());
        return out;
    }

    FilteringGroups m_Groups;
    std::vector<std::string> m_Chosen;
    std::vector<std::shared_ptr<FilteringSelection>> m_Confirmed;
};

TEST_F(SortAndFilterTest, TheSortPopupMarksTheFirstOptionOfTheTitleElseTheFirstOne) {
    // Grade appears twice to show that the first match wins: the mark belongs on 1, not on 2 or on
    // both. Unknown matches no title and falls back to 0.
    const std::vector<SortingData> options = {{"Level", {}}, {"Grade", {}}, {"Grade", {}}, {"Name", {}}};
    struct Case {
        const char* Current;
        int Marked;
    } cases[] = {{"Grade", 1}, {"Name", 3}, {"Unknown", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Current);
        InventorySortingPopup* popup = OpenSort(options, {c.Current, {}});
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->Slots().size(), options.size());
        EXPECT_EQ(Marked(popup), std::vector<int>{c.Marked});
        // Closed before the next round, so that Get returns the popup opened with the next title.
        popup->OnEscapeEvent();
        Frame();
    }
}

TEST_F(SortAndFilterTest, OnlyANewSortOptionSoundsAndOnlyConfirmReportsIt) {
    const std::vector<SortingData> options = {{"Level", {}}, {"Grade", {}}, {"Name", {}}};
    InventorySortingPopup* popup = OpenSort(options, {"Level", {}});
    Tap(popup->Slots()[0]);
    EXPECT_EQ(PlayingUISound(), 0) << "the marked option again";
    Tap(popup->Slots()[2]);
    EXPECT_EQ(PlayingUISound(), InventorySortingSlot::kSOUND_SELECT);
    EXPECT_EQ(Marked(popup), std::vector<int>{2});
    // The choice of slot 2 is still pending here, and going back drops it.
    ASSERT_TRUE(engine::InputDriver::PressBack());
    Frame();
    EXPECT_EQ(Get<InventorySortingPopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), InventorySortingPopup::kSOUND_CLOSE);
    EXPECT_TRUE(m_Chosen.empty()) << "escape keeps the screen's option";

    // A fresh popup starts from the passed option again, so tapping slot 1 is a real change and
    // confirm reports Grade once.
    popup = OpenSort(options, {"Level", {}});
    Tap(popup->Slots()[1]);
    TapChild(popup, "Window/ConfirmButton");
    Frame();
    EXPECT_EQ(m_Chosen, std::vector<std::string>{"Grade"});
    EXPECT_EQ(Get<InventorySortingPopup>(), nullptr);
}

TEST_F(SortAndFilterTest, TheConfirmedOptionIsTheRulesOwnAndOutlivesThePopup) {
    InventorySortingGuideRule rule;
    rule.SetDefaultSortingRule();
    // A reference to the rule's own list, not a copy, because the last check compares addresses.
    const std::vector<SortingData>& options = rule.GetAllSortingData();
    ASSERT_GE(options.size(), 2u);
    InventorySortingPopup* popup = nullptr;
    PrefabCreator::CreateBundleSUI<InventorySortingPopup>([&](InventorySortingPopup* p) {
        UIOrderManager::Instance()->SetTopSUI(p);
        p->UpdateUI(options, *rule.GetCurrentSortingData());
        // Stores the address of what the popup passes in. That works only if the popup hands back
        // the element of the caller's list; a reference to a copy of its own would dangle after
        // closing.
        p->SetSortingCallback([&rule](const SortingData& chosen) { rule.SetSortingData(&chosen); });
        popup = p;
    });
    Frame();
    ASSERT_NE(popup, nullptr);
    Tap(popup->Slots()[1]);
    TapChild(popup, "Window/ConfirmButton");
    Frame();
    ASSERT_EQ(Get<InventorySortingPopup>(), nullptr);
    EXPECT_EQ(rule.GetCurrentSortingData(), &options[1]) << "the screen keeps a pointer into its rule, not into the closed popup";
}

TEST_F(SortAndFilterTest, ChipsetModeRefusesAFourthChoiceUntilOneIsReleased) {
    InventoryFilteringPopup* popup = OpenFilter(nullptr, true);
    ASSERT_NE(popup, nullptr);
    // Fills the limit exactly: three option kinds, three selected entries.
    for (kKIND type : {kKIND::OPTION_ATK_ADD, kKIND::OPTION_DEF_ADD, kKIND::OPTION_HP_ADD}) Tap(SlotOf(popup, type));
    ASSERT_EQ(popup->Selection().size(), 3u);
    InventoryFilteringSlot* fourth = SlotOf(popup, kKIND::OPTION_SPD_ADD);
    Tap(fourth);
    EXPECT_FALSE(fourth->IsOn());
    EXPECT_EQ(popup->Selection().size(), 3u);
    EXPECT_TRUE(Dumped(InventoryFilteringPopup::kCHIPSET_LIMIT_TOAST));

    // The middle one of three is released, so a popup that dropped its first or last entry instead
    // would be caught. The selection goes from ATK, DEF, HP to ATK, HP, and then takes SPD.
    InventoryFilteringSlot* second = SlotOf(popup, kKIND::OPTION_DEF_ADD);
    Tap(second);
    EXPECT_FALSE(second->IsOn());
    for (const FilteringData* d : popup->Selection()) EXPECT_NE(d, second->Data()) << "that very entry left";
    Tap(fourth);
    EXPECT_TRUE(fourth->IsOn());
    EXPECT_EQ(popup->Selection().size(), 3u);

    // Outside chipset mode there is no cap.
    popup->OnEscapeEvent();
    Frame();
    popup = OpenFilter(nullptr, false);
    for (kKIND type : {kKIND::OPTION_ATK_ADD, kKIND::OPTION_DEF_ADD, kKIND::OPTION_HP_ADD, kKIND::OPTION_SPD_ADD, kKIND::GRADE_R})
        Tap(SlotOf(popup, type));
    EXPECT_EQ(popup->Selection().size(), 5u);
    // Both popups were used without confirm, so the callback has not run.
    EXPECT_TRUE(m_Confirmed.empty());
}

TEST_F(SortAndFilterTest, PreselectionMatchesByKindAndResetThenConfirmGivesAnEmptyList) {
    // Same kind as the fixture's SR entry but another title and address, so a match by pointer or
    // by title would leave the slot unlit.
    const FilteringData other{"another SR", kKIND::GRADE_SR};
    const FilteringSelection current = {&other};
    InventoryFilteringPopup* popup = OpenFilter(&current, false);
    InventoryFilteringSlot* sr = SlotOf(popup, kKIND::GRADE_SR);
    ASSERT_NE(sr, nullptr);
    EXPECT_TRUE(sr->IsOn());
    ASSERT_EQ(popup->Selection().size(), 1u);
    EXPECT_EQ(popup->Selection()[0], sr->Data()) << "the popup's own entry, not the caller's";
    EXPECT_FALSE(SlotOf(popup, kKIND::GRADE_SSR)->IsOn());

    TapChild(popup, "Window/ResetButton");
    EXPECT_FALSE(sr->IsOn());
    EXPECT_TRUE(m_Confirmed.empty()) << "nothing before confirm";
    TapChild(popup, "Window/ConfirmButton");
    Frame();
    // Confirming with nothing selected still reports once, with a list that is empty but not null,
    // so the screen can clear its filter.
    ASSERT_EQ(m_Confirmed.size(), 1u);
    ASSERT_NE(m_Confirmed[0], nullptr);
    EXPECT_TRUE(m_Confirmed[0]->empty());
    EXPECT_EQ(Get<InventoryFilteringPopup>(), nullptr);
}

TEST_F(SortAndFilterTest, LimitBreakTitlesTakeTheirSuffixAndTeamsAndElementsAnIcon) {
    InventoryFilteringPopup* popup = OpenFilter(nullptr, false);
    ASSERT_EQ(popup->Groups().size(), m_Groups.size());
    // Limit break has index 1 both in the order of insertion and in the order of titles.
    EXPECT_EQ(popup->Groups()[1]->m_TextOfTitle->GetText(), "Limit break");
    struct Case {
        kKIND Type;
        bool Icon;
        const char* Single;
    } cases[] = {{kKIND::LIMIT_BREAK_3, false, "3단계"}, {kKIND::GRADE_SSR, false, "SSR"},
                 {kKIND::OPTION_ATK_ADD, false, "ATK"}, {kKIND::TEAM_COMMANDO, true, "Commando"},
                 {kKIND::ELEMENTAL_NATURE, true, "Nature"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Single);
        InventoryFilteringSlot* slot = SlotOf(popup, c.Type);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->m_ObjectOfGroup->ActiveSelf(), c.Icon);
        EXPECT_EQ(slot->m_ObjectOfSingle->ActiveSelf(), !c.Icon);
        // The text is checked for icon slots too, although their single object is inactive.
        EXPECT_EQ(slot->m_TextOfSingleRule->GetText(), c.Single);
        if (c.Icon) {
            EXPECT_FALSE(SpriteName(slot->m_ImageIcon.Get()).empty());
        }
    }
}

} // namespace
