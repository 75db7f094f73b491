/*
 * Checks how records are turned into materials, which records can be chosen, and which popups
 * stand between the choice and the request. The first tests and the warning test call static
 * functions on hand-made records; the others open the screen and touch its slots, buttons and
 * tabs. Records must be added before OpenDecomposition, since the screen lists what the player
 * holds when it is drawn. A selection feeds the counter and the preview cells, then goes through
 * the alarm, and for valuable records the alert, before a request is sent. Held requests let the
 * last test answer each one by hand.
 */
#include <utility>

#include "InventoryFixture.h"
#include "client/features/inventory/DecompositionAlertPopup.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"

namespace {

using kTAB = Inventory::kTAB_TYPE;
using Result = InventoryDecomposition::Result;
using Records = std::vector<std::shared_ptr<UserEntityData>>;

// Guide materials 120104, 120111, 120112, 120113 hold 100, 200, 300 and 500
// experience; chipset materials 120105, 120114, 120115 hold 100, 200, 300; an
// R, SR or SSR guide adds 500, 1000 or 3000; a chipset is worth 100 plus half
// its experience, and from level 5 one extract item 120201.
class DecompositionTest : public InventoryTest {
protected:
    // Collects the texts of the active toasts in child order. Before a canvas exists the answer is
    // an empty list, and children that are hidden or carry no ToastMessage are skipped.
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    // Takes the last active toast in child order and gives an empty text when none is shown, so a
    // comparison with an expected message fails instead of reading past the list.
    static std::string LastToast() {
        const std::vector<std::string> toasts = ShownToasts();
        return toasts.empty() ? std::string() : toasts.back();
    }
    // Keeps the order of the selection, so comparing with a vector also checks the order in which
    // records were picked.
    static std::vector<std::string> Selected(const InventoryDecomposition* screen) {
        std::vector<std::string> ids;
        for (const auto& record : screen->Selection()) ids.push_back(record->UNIQUE_ID());
        return ids;
    }
    // Sets the experience inside the current level on top of a plain guide; what the earlier
    // levels cost is added by the code under test. A guide at level 2 with 290 therefore counts
    // for more than 290.
    static std::shared_ptr<UserGuideData> Grown(const std::string& id, int tid, int level, int exp) {
        std::shared_ptr<UserGuideData> guide = Guide(id, tid, level);
        guide->exp = exp;
        return guide;
    }
    // Reads the preview back from the cells, not from GetResult, so it shows what the player sees.
    // Cells without item data fail the cast and are skipped. Materials with a count of 0 get no
    // cell, which is why expected previews are shorter than the lists GetResult returns.
    static Result Preview(const InventoryDecomposition* screen) {
        Result shown;
        for (InventoryItemSlot* cell : screen->ResultSlots())
            if (const auto* item = dynamic_cast<const UserItemData*>(cell->Data().get())) shown.emplace_back(item->tid, item->count);
        return shown;
    }
};

TEST_F(DecompositionTest, GuidesBreakIntoTheLargestMaterialsFirstWithTheirGradeBonus) {
    // The expected lists name every guide material in a fixed order, zeros included, so a missing
    // entry fails as well as a wrong count. Level 2 with 290 gives 500 for the grade, 60 for the
    // first level and 290, together 850: one of 500, one of 300, and the last 50 is lost. The SR
    // and SSR pair adds 1000 and 3000 before dividing, and 4000 is eight of 500. An unknown tid
    // gets no grade bonus, so its 90 yields nothing.
    const struct {
        const char* Name;
        Records List;
        Result Expected;
    } cases[] = {
        {"a fresh R guide: its bonus alone", {Grown("a", 20104, 1, 0)}, {{120104, 0}, {120111, 0}, {120112, 0}, {120113, 1}}},
        {"R level 2 with 290: 850, one of 500 and one of 300", {Grown("a", 20104, 2, 290)},
         {{120104, 0}, {120111, 0}, {120112, 1}, {120113, 1}}},
        {"R level 2 with 50: 610, the last 110 as one of 100", {Grown("a", 20104, 2, 50)},
         {{120104, 1}, {120111, 0}, {120112, 0}, {120113, 1}}},
        {"an SR and an SSR guide: 4000", {Grown("a", 20102, 1, 0), Grown("b", 20101, 1, 0)},
         {{120104, 0}, {120111, 0}, {120112, 0}, {120113, 8}}},
        {"no guide row: 90 experience is below every material", {Grown("a", 29999, 1, 90)},
         {{120104, 0}, {120111, 0}, {120112, 0}, {120113, 0}}},
    };
    for (const auto& c : cases) EXPECT_EQ(InventoryDecomposition::GetResult(c.List), c.Expected) << c.Name;
}

TEST_F(DecompositionTest, ChipsetsTruncateHalfTheirExperienceAndGiveExtractItemsFromTheirLevel) {
    // Level 2 with 49 holds 150 + 49 = 199 experience; half is 99.5, cut to 99, and 199 in total
    // pays one material of 100. Rounding up would reach 200 and pay 120114 instead. The last case
    // shows that the values are pooled first: 550 and 850 make 1400, four of 300 and one of 200,
    // while broken down apart they would give three of 300 and two of 200. Only the level 5
    // chipset adds an extract item.
    const struct {
        const char* Name;
        Records List;
        Result Expected;
    } cases[] = {
        {"none at all reads as chipsets", {}, {{120105, 0}, {120114, 0}, {120115, 0}, {120201, 0}}},
        {"level 1: the addend alone", {Chipset("a", 40101, 1)}, {{120105, 1}, {120114, 0}, {120115, 0}, {120201, 0}}},
        {"level 2 with 49: 100 + trunc(99.5)", {Chipset("a", 40101, 2, 49)}, {{120105, 1}, {120114, 0}, {120115, 0}, {120201, 0}}},
        {"level 5: 850 and one extract", {Chipset("a", 40201, 5)}, {{120105, 0}, {120114, 1}, {120115, 2}, {120201, 1}}},
        {"levels 4 and 5: 1400, one extract", {Chipset("a", 40101, 4), Chipset("b", 40201, 5)},
         {{120105, 0}, {120114, 1}, {120115, 4}, {120201, 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(InventoryDecomposition::GetResult(c.List), c.Expected) << c.Name;
}

TEST_F(DecompositionTest, TheSelectionKeepsToFreeUnlockedRecordsAndTheStackLimits) {
    // Four guides of one kind, so that being worn, locked or free is what sets them apart. The
    // worn one is left out of the list, while the locked one is listed but refused when touched.
    Wear(Guide("worn", 20104), 10104);
    Guide("locked", 20104)->isLock = true;
    Guide("free", 20104);
    Guide("other", 20104);
    InventoryDecomposition* screen = OpenDecomposition(kTAB::Guide);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Listed(screen, "worn"), nullptr) << "worn guides are not candidates";
    ASSERT_NE(Listed(screen, "locked"), nullptr);

    screen->OnSlotTouchEvent(Listed(screen, "locked"));
    EXPECT_TRUE(screen->Selection().empty());
    EXPECT_EQ(LastToast(), Text(359023));
    EXPECT_EQ(screen->m_LeftTab->Data(), Listed(screen, "locked")) << "the panel still shows the touched record";

    screen->OnSlotTouchEvent(Listed(screen, "free"));
    EXPECT_EQ(Selected(screen), std::vector<std::string>{"free"});
    InventoryItemSlot* cell = Cell(screen, "free");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Active(cell->m_ObjectOfIconMinus));
    EXPECT_TRUE(Active(cell->m_ObjectOfSelected));
    EXPECT_TRUE(Active(cell->m_ObjectOfSelect));
    EXPECT_EQ(screen->m_TextOfSlotCount->GetText(), Formatted(359008, {1, 50}));
    // A fresh R guide is worth its bonus of 500, which is exactly one 120113; the materials with a
    // count of 0 are not drawn.
    EXPECT_EQ(Preview(screen), (Result{{120113, 1}}));

    // A second touch takes it out again.
    screen->OnSlotTouchEvent(Listed(screen, "free"));
    EXPECT_TRUE(screen->Selection().empty());
    EXPECT_FALSE(Active(cell->m_ObjectOfIconMinus));
    EXPECT_TRUE(Preview(screen).empty());

    // One more 120113 would pass its holding limit: refused with a toast.
    Item(120113, 9999);
    // The guide "other" is also worth one 120113, so choosing it would bring the 9999 held to
    // 10000. The check is made when the record is touched, before it joins the selection.
    screen->OnSlotTouchEvent(Listed(screen, "other"));
    EXPECT_TRUE(screen->Selection().empty());
    EXPECT_EQ(LastToast(), Text(51011));
}

TEST_F(DecompositionTest, SelectAllStopsAtTheMostAndAFullSelectionOnlyShrinksByMinus) {
    // The limit is read from the config row, so the test follows the table when the number
    // changes.
    const int most = TableManager::Instance()->GetConfigData("Item_Resolve_GuideMaxLimit")->ConfigValue[0].ToInt();
    Guide("locked", 20104)->isLock = true;
    // Two more free guides than the limit, so select-all has to stop by itself and not because the
    // list ran out. The locked guide comes on top and must be passed over.
    for (int i = 0; i < most + 2; ++i) Grown("g" + std::to_string(100 + i), 20104, 1, 0);
    InventoryDecomposition* screen = OpenDecomposition(kTAB::Guide);
    ASSERT_NE(screen, nullptr);
    screen->m_BottomTab->OnTouchSelectAll();
    ASSERT_EQ(static_cast<int>(screen->Selection().size()), most);
    for (const auto& record : screen->Selection()) EXPECT_FALSE(record->IS_LOCK());
    EXPECT_EQ(screen->m_TextOfSlotCount->GetText(), Formatted(359008, {most, most}));

    // Full: touching a chosen record keeps it, the minus button takes it out.
    const std::shared_ptr<UserElementData> chosen = screen->Selection().front();
    // Below the limit a second touch would take the record out. At the limit the full check
    // answers first, so the touch changes nothing and shows a toast.
    screen->OnSlotTouchEvent(chosen);
    EXPECT_EQ(static_cast<int>(screen->Selection().size()), most);
    EXPECT_EQ(LastToast(), Text(359024));
    screen->OnSlotMinusEvent(chosen);
    EXPECT_EQ(static_cast<int>(screen->Selection().size()), most - 1);

    // One place is free and three guides are left to fill it, so select-all must add a single
    // record to what is already chosen. The second call finds no place and must neither add nor
    // drop records.
    screen->OnSelectAllEvent(true);
    EXPECT_EQ(static_cast<int>(screen->Selection().size()), most);
    screen->OnSelectAllEvent(true);
    EXPECT_EQ(static_cast<int>(screen->Selection().size()), most) << "nothing more once full";
    // Goes through the button this time: its first touch above switched the check on, and the
    // direct calls to OnSelectAllEvent stand in between, so this touch switches it off.
    screen->m_BottomTab->OnTouchSelectAll();
    EXPECT_TRUE(screen->Selection().empty()) << "the check off empties the selection";
}

TEST_F(DecompositionTest, ChangingTheChipsetTypeEmptiesTheSelection) {
    Chipset("atk", 40101, 1);
    Chipset("def", 40201, 5);
    // A chipset is marked as worn by its equipEsperId alone, which is enough to keep it out of the
    // list: two of the three are listed.
    Chipset("worn", 40101, 1)->equipEsperId = "e10101";
    InventoryDecomposition* screen = OpenDecomposition(kTAB::Chipset);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ListedItems().size(), 2u);
    screen->OnSlotTouchEvent(Listed(screen, "def"));
    EXPECT_EQ(Selected(screen), std::vector<std::string>{"def"});
    EXPECT_EQ(screen->m_TextOfSlotCount->GetText(), Formatted(359009, {1, 50}));
    // Level 5 is worth 850: two of 300, one of 200, and the last 50 is lost. 120105 has a count of
    // 0 and gets no cell.
    EXPECT_EQ(Preview(screen), (Result{{120114, 1}, {120115, 2}, {120201, 1}})) << "the extract item comes last";

    // The ATK slot of the type bar.
    InventoryChipsetTopTabSlot* atk = nullptr;
    for (const auto& slot : screen->m_ChipsetTopTab->m_ListOfTopTabSlots)
        if (slot->m_Type == ChipsetData::kTYPE_GROUP::Atk) atk = slot.Get();
    ASSERT_NE(atk, nullptr);
    // Setting the toggle stands in for a touch on the bar. The chosen "def" is not of this type,
    // so keeping it would leave a selected record that the list no longer shows.
    atk->m_Toggle->SetIsOn(true);
    EXPECT_TRUE(screen->Selection().empty());
    EXPECT_EQ(Ids(screen->ListedItems()), std::vector<std::string>{"atk"});
    EXPECT_TRUE(Preview(screen).empty());
}

// Only guides and chipsets break down; another tab draws the screen on the tab it is on.
TEST_F(DecompositionTest, ATabWithNothingToBreakDownStartsOverOnTheCurrentOne) {
    Guide("g", 20104);
    Chipset("c", 40101, 1);
    const struct {
        const char* Name;
        std::vector<kTAB> Calls;
        kTAB Shown;
        int Counter;
        std::vector<std::string> Listed;
    } cases[] = {
        {"consumables on a new screen: guides", {kTAB::Consumable}, kTAB::Guide, 359008, {"g"}},
        {"materials after guides", {kTAB::Guide, kTAB::Material}, kTAB::Guide, 359008, {"g"}},
        {"consumables after chipsets", {kTAB::Chipset, kTAB::Consumable}, kTAB::Chipset, 359009, {"c"}},
    };
    // The first call opens the screen and the rest are made on that same screen. It is destroyed
    // after each case, because the tab it was on decides the result of the next call. The counter
    // text differs by tab, 359008 for guides and 359009 for chipsets.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        InventoryDecomposition* screen = OpenDecomposition(c.Calls.front());
        ASSERT_NE(screen, nullptr);
        for (size_t i = 1; i < c.Calls.size(); ++i) screen->UpdateUI(c.Calls[i]);
        EXPECT_EQ(screen->CurrentTab(), c.Shown);
        EXPECT_EQ(screen->m_TextOfSlotCount->GetText(), Formatted(c.Counter, {0, 50}));
        EXPECT_EQ(Ids(screen->ListedItems()), c.Listed);
        EXPECT_EQ(Active(screen->m_ObjectOfChipsetTopTab), c.Shown == kTAB::Chipset);
        UIInstanceManager::Instance()->Destroy<InventoryDecomposition>();
        Frame();
    }
}

TEST_F(DecompositionTest, TheWarningLineNamesWhatIsValuable) {
    const std::string ssr = Text(359017), broken = Text(359018), grown = Text(359019);
    std::shared_ptr<UserGuideData> brokenGuide = Guide("b", 20104, 1, 0, 1);
    // The text id follows the number of reasons: 359014 for one, 359015 for two, 359016 for three,
    // and no text at all without a reason. The reasons keep the order SSR, limit-broken, grown,
    // whichever record brings them. Growth counts from experience at level 1 as well as from level
    // 2 with none. Several cases reuse an id and so replace each other in the player's list, but
    // each case holds its own pointers.
    const struct {
        const char* Name;
        Records List;
        std::optional<std::string> Expected;
    } cases[] = {
        {"fresh R guides", {Guide("r", 20104), Guide("r2", 20105)}, std::nullopt},
        {"an SSR guide", {Guide("r", 20104), Guide("s", 20101)}, Formatted(359014, {ssr})},
        {"a limit-broken guide", {brokenGuide}, Formatted(359014, {broken})},
        {"an SSR guide with experience", {Grown("s", 20101, 1, 10)}, Formatted(359015, {ssr, grown})},
        {"all three", {Grown("s", 20101, 2, 0), brokenGuide}, Formatted(359016, {ssr, broken, grown})},
        {"a levelled chipset", {Chipset("c", 40101, 2)}, Formatted(359014, {grown})},
    };
    for (const auto& c : cases) EXPECT_EQ(DecompositionAlarmPopup::GetWarningText(c.List), c.Expected) << c.Name;
}

TEST_F(DecompositionTest, ValuableRecordsNeedTheAlertBeforeTheRequestAndARefusalKeepsTheSelection) {
    // Requests stay pending until Answer is called, so the test can look at what is sent, and at
    // the fact that nothing is sent, between two touches.
    m_Network.HoldRequests();
    Guide("r", 20104);
    Guide("s", 20101);
    InventoryDecomposition* screen = OpenDecomposition(kTAB::Guide);
    ASSERT_NE(screen, nullptr);
    screen->OnTouchDecomposition();
    Frame();
    EXPECT_EQ(Get<DecompositionAlarmPopup>(), nullptr) << "nothing chosen";
    EXPECT_EQ(LastToast(), Text(359025));

    // "r" is touched before "s", and the request must list them in that order.
    for (const char* id : {"r", "s"}) screen->OnSlotTouchEvent(Listed(screen, id));
    screen->OnTouchDecomposition();
    Frame();
    DecompositionAlarmPopup* alarm = Get<DecompositionAlarmPopup>();
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->m_TextOfDecompositionType->GetText(), Text(359013));
    EXPECT_TRUE(Active(alarm->m_ObjectOfAlarm));
    EXPECT_EQ(alarm->m_ObjectOfResultGrid->GetTransform()->ChildCount(), 1) << "3500: seven of 500";
    alarm->OnTouchConfirm();
    Frame();
    // Confirming the alarm with an SSR guide chosen opens the alert in its place; the request
    // leaves when that one is confirmed too.
    EXPECT_TRUE(Pending().empty()) << "the SSR guide needs the alert first";
    DecompositionAlertPopup* alert = Get<DecompositionAlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Get<DecompositionAlarmPopup>(), nullptr);
    EXPECT_EQ(alert->m_TextOfTop->GetText(), Text(359021));
    EXPECT_EQ(alert->m_TextOfBottom->GetText(), Text(359022));
    alert->OnTouchConfirm();
    Frame();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/item/resolve");
    const platform::JSONNode body = Body(Pending()[0]);
    EXPECT_EQ(body["itemType"].AsInt(), 1111);
    ASSERT_EQ(body["resolveItemList"].Count(), 2);
    EXPECT_EQ(body["resolveItemList"][0].Value(), "r") << "in the order picked";
    // A refused answer leaves both guides chosen and opens no reward popup, so the player can try
    // again without picking them anew.
    Answer("{}", true);
    EXPECT_EQ(Selected(screen), (std::vector<std::string>{"r", "s"}));
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);

    // Fresh R guides alone go straight to the request; cancelling the alarm sends nothing.
    screen->OnSlotMinusEvent(Listed(screen, "s"));
    screen->OnTouchDecomposition();
    Frame();
    ASSERT_NE(Get<DecompositionAlarmPopup>(), nullptr);
    EXPECT_FALSE(Active(Get<DecompositionAlarmPopup>()->m_ObjectOfAlarm));
    Get<DecompositionAlarmPopup>()->OnEscapeEvent();
    Frame();
    EXPECT_TRUE(Pending().empty());
    screen->OnTouchDecomposition();
    Frame();
    Get<DecompositionAlarmPopup>()->OnTouchConfirm();
    Frame();
    EXPECT_EQ(Get<DecompositionAlertPopup>(), nullptr);
    ASSERT_EQ(Pending().size(), 1u);
    Answer(R"({"getItemList":[{"tid":120113,"count":1}]})");
    Frame();
    EXPECT_TRUE(screen->Selection().empty());
    // The side panel must let go of the record it was showing, since that guide has just been
    // broken down.
    EXPECT_EQ(screen->m_LeftTab->Data(), nullptr);
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
}

} // namespace
