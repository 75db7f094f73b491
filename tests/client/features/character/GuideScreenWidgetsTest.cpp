/*
 * Checks the individual widgets of the guide screen, and of the character screen's chipset page,
 * against user records, table rows and texts. The fixture fills the user lists and registers the
 * sorting and filtering popups, so a touch on the bottom bar can open them and hand the confirmed
 * choice back to the list. Several tests draw one case after another on the same widget to catch
 * leftovers of the previous one. Lock changes show at once, while callbacks wait for the answer,
 * so the order of touch, check and answer matters.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cmath>

#include "client/foundation/core/Constants.h"
#include "client/data/tables/GuideTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/character/guide/GuideInformationPages.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventorySortingPopup.h"
#include "client/ui/common/PopupFixture.h"

namespace {

using kTAB = GuideInformation::kTAB_TYPE;
using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;

// Sample guides: 20101 pairs with espers 10101 and 10102, 20103 with 10104 only;
// level-limit row 1 (caps 20, 30, 40, 50). Item 120104 is a C experience item.
class GuideScreenWidgetsTest : public PopupTest {
protected:
    // The popup templates must be registered before the bottom bar is touched, since its sort and
    // filter buttons open those popups. All four user lists start empty apart from the three
    // espers.
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCharacterScreens();
        InventorySortingPopup::RegisterTemplate();
        InventoryFilteringPopup::RegisterTemplate();
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        User().itemList = std::make_shared<UserMap<int, UserItemData>>();
        User().chipsetList = std::make_shared<UserMap<std::string, UserChipsetData>>();
        for (int tid : {10101, 10102, 10104}) Esper(tid);
    }
    // Covers the popups and stage screens too, so a test that stops early at a failed assertion
    // does not leave them to the next one.
    void TearDown() override {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        screens->Destroy<InventorySortingPopup>();
        screens->Destroy<InventoryFilteringPopup>();
        screens->Destroy<GuideInformation>();
        screens->Destroy<BattleReadyPopup>();
        screens->Destroy<StageInformationPopup>();
        screens->Destroy<CharacterInformation>();
        Frame();
        PopupTest::TearDown();
    }

    // Keyed by tid, with a server id such as "e10101" and six empty chipset slots.
    static void Esper(int tid) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->esperId = "e" + std::to_string(tid);
        esper->level = 1;
        esper->equipChipsetList.assign(6, "");
        (*User().esperList)[tid] = esper;
    }
    // Stores the guide under its id, replacing an earlier one, and returns the stored record. The
    // promotion decides which level cap applies: 0 gives 20, 1 gives 30.
    static std::shared_ptr<UserGuideData> Guide(const std::string& id, int tid, int level = 1, int promotion = 0, int limitBreak = 0) {
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        guide->tid = tid;
        guide->level = level;
        guide->promotion = promotion;
        guide->limitBreak = limitBreak;
        (*User().guideList)[id] = guide;
        return guide;
    }
    // The returned record is the one in the store, which the lock test needs: a copy would be
    // ignored by the lock.
    static std::shared_ptr<UserChipsetData> Chipset(const std::string& id, int tid, int level) {
        auto chipset = std::make_shared<UserChipsetData>();
        chipset->chipsetId = id;
        chipset->tid = tid;
        chipset->level = level;
        (*User().chipsetList)[id] = chipset;
        return chipset;
    }
    static void Pair(int esper, const std::string& guide) { DataManager::Instance()->SetEsperEquipGuide(esper, guide); }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    static std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
        return TextManager::Instance()->GetBundleTextFormating(id, args);
    }

    GuideInformation* Open(std::function<void(GuideInformation*)> entry) {
        PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([entry](GuideInformation* screen) {
            // The screen is placed on top before its entry call runs, so that it lies above any
            // popup opened earlier. The home button test depends on that stacking.
            UIOrderManager::Instance()->SetTopSUI(screen);
            entry(screen);
        });
        Frame();
        return Get<GuideInformation>();
    }
    // Returns the listed entry itself, or null when nothing matches. Guides are matched by their
    // own id, items by a name such as "item120104".
    static std::shared_ptr<UserElementData> Listed(GuideInformation* screen, const std::string& id) {
        for (const auto& entry : screen->ListedItems()) {
            const auto* guide = dynamic_cast<const UserGuideData*>(entry.get());
            if (guide ? guide->guideId == id : "item" + std::to_string(entry->INDEX()) == id) return entry;
        }
        return nullptr;
    }
    static InventoryItemSlot* Slot(GuideInformation* screen, const std::string& id) {
        for (InventoryItemSlot* slot : screen->LiveSlots())
            if (slot->Data() && slot->Data() == Listed(screen, id)) return slot;
        return nullptr;
    }
    static std::vector<std::string> Ids(const UserList<UserElementData>& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) {
            const auto* guide = dynamic_cast<const UserGuideData*>(entry.get());
            ids.push_back(guide ? guide->guideId : "item" + std::to_string(entry->INDEX()));
        }
        return ids;
    }
    // A missing reference counts as inactive. The object's own flag is read, not whether its
    // parents are visible.
    static bool Active(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
};

// Runs the same lock widget on a guide and a chipset, which differ in the request path and the
// name of the id field. The first touch is accepted by the server and the second refused, and the
// widget must treat the two answers differently.
TEST_F(GuideScreenWidgetsTest, TheLockFlipsTheStoredRecordAtOnceAndCallsBackOnlyWhenTheServerAgrees) {
    const struct {
        const char* Name;
        // A function rather than a record, so that each record is created when its round starts.
        std::function<std::shared_ptr<UserElementData>()> Make;
        const char* Path;
        const char* IdKey;
    } cases[] = {
        {"guide", [] { return Guide("g", 20101); }, "/api/v1/guide/updateLock", "guideId"},
        {"chipset", [] { return Chipset("c", 40101, 1); }, "/api/v1/chipset/updateLock", "chipsetId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::shared_ptr<UserElementData> record = c.Make();
        // Gives access to lock state and unique id without knowing which of the two kinds it is.
        // The pointer stays valid because the record above owns the object.
        const auto* entity = dynamic_cast<const UserEntityData*>(record.get());
        // The widget is tested without a screen around it, so its two marks are created by hand.
        InventoryItemLock lock;
        lock.m_ObjectOfLock = engine::SceneObject::CreateUI("Locked");
        lock.m_ObjectOfUnLock = engine::SceneObject::CreateUI("Unlocked");
        std::vector<std::shared_ptr<UserElementData>> agreed;
        // Collects the records passed back. Its size separates "no answer yet" from "agreed", and
        // must not grow on a refusal.
        lock.m_Callback = [&](const std::shared_ptr<UserElementData>& data) { agreed.push_back(data); };
        lock.UpdateUI(record.get());
        EXPECT_FALSE(lock.m_ObjectOfLock->ActiveSelf());
        EXPECT_TRUE(lock.m_ObjectOfUnLock->ActiveSelf());

        lock.OnTouch(record.get());
        EXPECT_TRUE(entity->IS_LOCK()) << "flipped before any answer";
        EXPECT_TRUE(lock.m_ObjectOfLock->ActiveSelf());
        EXPECT_FALSE(lock.m_ObjectOfUnLock->ActiveSelf());
        EXPECT_EQ(PlayingUISound(), 29);
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(Path(Pending()[0]), c.Path);
        EXPECT_EQ(Body(Pending()[0])[c.IdKey].Value(), entity->UNIQUE_ID());
        // The request carries the new state, not the old: true on this touch and false on the
        // next.
        EXPECT_TRUE(Body(Pending()[0])["isLock"].AsBool());
        EXPECT_TRUE(agreed.empty());
        Answer("{}");
        ASSERT_EQ(agreed.size(), 1u);

        lock.OnTouch(record.get());
        EXPECT_EQ(PlayingUISound(), 30);
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_FALSE(Body(Pending()[0])["isLock"].AsBool());
        // The second argument makes this answer a refusal. The record was unlocked by the touch
        // and stays so, because nothing rolls it back.
        Answer("{}", true);
        EXPECT_EQ(agreed.size(), 1u) << "a refusal does not call back";
        EXPECT_FALSE(entity->IS_LOCK()) << "nor undoes the flip";

        // Without a record both marks are hidden, which is different from the unlocked look.
        lock.UpdateUI(nullptr);
        EXPECT_FALSE(lock.m_ObjectOfLock->ActiveSelf());
        EXPECT_FALSE(lock.m_ObjectOfUnLock->ActiveSelf());
    }
    // A copy that is not the stored record (a preview) changes nothing and sends nothing.
    std::shared_ptr<UserGuideData> preview = UserGuideData::MakePreview(20101, 50, 0, 3, 0);
    InventoryItemLock lock;
    // No marks or callback are set on this lock. The touch must end before anything is changed or
    // sent, because the record is not the one in the store.
    lock.OnTouch(preview.get());
    EXPECT_FALSE(preview->isLock);
    EXPECT_TRUE(Pending().empty());
}

// The same page draws several guides in turn, so values and rows of the last guide must not
// remain. It is opened for esper 10101, while "held" is worn by 10102, so the holder shown must
// come from the guide and not from the opener.
TEST_F(GuideScreenWidgetsTest, TheEquipPageDrawsLevelLimitBreakHolderAndOnePairRowPerPairEsperOfTheShownGuide) {
    Guide("held", 20101, 12, 0, 2);
    Pair(10102, "held");
    // Level 25 is above the first cap, but promotion 1 raises it to 30, so the page must read 25
    // of 30.
    Guide("free", 20103, 25, 1, 0);
    GuideInformation* screen = Open([](GuideInformation* s) { s->UpdateEquipUI(10101, nullptr); });
    ASSERT_NE(screen, nullptr);
    GuideInformationEquipPage* page = screen->m_RightTab->EquipPage();

    // The order goes from two pair rows to one and back to two, which catches both rows left over
    // and rows not created again. A holder of 0 means that nobody wears the guide.
    const struct {
        const char* Guide;
        int Tid, Level, Cap, LimitBreak;
        int Holder;
    } cases[] = {
        {"held", 20101, 12, 20, 2, 10102},
        {"free", 20103, 25, 30, 0, 0},
        {"held", 20101, 12, 20, 2, 10102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Guide);
        screen->OnTouchSlotEvent(Listed(screen, c.Guide));
        ASSERT_NE(page->Guide(), nullptr);
        EXPECT_EQ(page->m_GuideInfo.m_TextOfLevel->GetText(), Formatted(359004, {c.Level, c.Cap}));
        EXPECT_EQ(page->m_GuideLimitBreakInfo.m_TextOfLimitBreak->GetText(), Formatted(320000, {c.LimitBreak}));
        // At a limit break of 0 the text is still written but the image is hidden.
        EXPECT_EQ(page->m_GuideLimitBreakInfo.m_ImageOfLimitBreak->GetSceneObject()->ActiveSelf(), c.LimitBreak != 0);
        EXPECT_EQ(Active(page->m_GuideEsperEquipped.m_Root), c.Holder != 0);
        if (c.Holder) {
            EXPECT_EQ(page->m_GuideEsperEquipped.m_TextOfEsper->GetText(), Text(c.Holder));
        }
        const GuideData* row = TableManager::Instance()->GetGuideData(c.Tid);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(page->m_GuideTeamTypeInfo.m_TextOfTeam->GetText(), TextManager::Instance()->GetTeamTypeText(row->TeamType).value_or(""));
        // Rows of the guide shown before are gone: exactly one row per pair esper, in the row's order.
        ASSERT_EQ(page->m_GuideDesc.PairRows().size(), row->CoupleActorID.size());
        // The extra child is the guiding skill's row. Guide 20101 with two pair espers gives 3
        // children and 20103 with one gives 2; a larger number would mean rows from the last
        // guide.
        EXPECT_EQ(page->m_GuideDesc.m_Content->GetTransform()->ChildCount(), static_cast<int>(row->CoupleActorID.size()) + 1);
        for (size_t i = 0; i < row->CoupleActorID.size(); ++i) {
            InventoryGuidePairDescSlot* pair = page->m_GuideDesc.PairRows()[i].Get();
            ASSERT_NE(pair, nullptr);
            EXPECT_EQ(pair->CoupleActorID(), row->CoupleActorID[i].ID);
            EXPECT_EQ(pair->m_TextOfEsper->GetText(), Text(row->CoupleActorID[i].ID));
            // The skill at the same index belongs to this pair esper. If it has no row the text is
            // empty, otherwise it depends on the guide's limit break.
            const SkillData* passive = TableManager::Instance()->GetSkillData(row->CoupleSkillID[i].Passive);
            EXPECT_EQ(pair->m_TextOfDesc->GetText(), passive ? passive->GetSkillDesc(c.LimitBreak) : std::string());
        }
        InventoryGuideSkillDescSlot* skill = page->m_GuideDesc.SkillRow();
        ASSERT_NE(skill, nullptr);
        const SkillData* guiding = TableManager::Instance()->GetSkillData(row->BaseSkillGroup.Guiding);
        EXPECT_EQ(skill->m_TextOfName->GetText(), guiding ? Text(guiding->Index_DESC) : std::string());
    }

    // The page's lock: the list cell of that guide is drawn again once the server agreed.
    InventoryItemSlot* cell = Slot(screen, "held");
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->m_ObjectOfLock->ActiveSelf());
    page->OnTouchLock();
    EXPECT_TRUE(DataManager::Instance()->GetGuideData("held")->isLock);
    EXPECT_TRUE(page->m_GuideLock.m_ObjectOfLock->ActiveSelf());
    // The page changes its own mark on the touch, but the list is told through the lock's
    // callback, which runs after the server has agreed.
    EXPECT_FALSE(cell->m_ObjectOfLock->ActiveSelf()) << "the cell waits for the answer";
    Answer("{}");
    // The cell found before the answer is read again, so it has to be redrawn in place.
    EXPECT_TRUE(cell->m_ObjectOfLock->ActiveSelf());
}

// The right tab describes the guide being grown, while the tooltip describes the candidate touched
// last. The two guides have different promotions so that mixing them up shows in the stars and the
// cap.
TEST_F(GuideScreenWidgetsTest, TheRightTabNamesTheGuideAndTheToolTipShowsTheGroupOfTheTouchedKind) {
    Guide("up", 20101, 5, 2);
    Guide("fodder", 20103, 3, 1);
    // Four are owned because the test touches this item three times, twice in the first loop and
    // once in the second, and none of these may be refused.
    SetItem(120104, 4);
    GuideInformation* screen = Open([](GuideInformation* s) { s->UpdateUI(kTAB::Levelup, std::string("up")); });
    ASSERT_NE(screen, nullptr);
    GuideInformationRightTab* right = screen->m_RightTab.Get();
    const GuideData* row = TableManager::Instance()->GetGuideData(20101);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(right->m_GuideName.m_TextOfName->GetText(), Text(row->NAME_INDEX()));
    EXPECT_EQ(right->m_GuideSubName.m_TextOfSubTitle->GetText(), Text(row->GuideNickname));
    std::vector<int> alphas;
    // The colour's alpha runs from 0 to 1. Scaling by 255 and rounding gives whole numbers that
    // can be compared exactly despite floating point error.
    for (const auto& star : right->m_GuidePromotion.m_ListOfStarImage) alphas.push_back(static_cast<int>(std::lround(star->GetColor().a * 255)));
    EXPECT_EQ(alphas, (std::vector<int>{255, 255, 76, 76, 76})) << "two promotions lit";

    GuideInformationToolTipPage* tip = right->m_ToolTipPage.Get();
    const struct {
        const char* Entry;
        bool IsGuide;
        std::string Name;
    } cases[] = {
        {"item120104", false, Text(TableManager::Instance()->GetItem(120104)->Index_Name)},
        {"fodder", true, Text(TableManager::Instance()->GetGuideData(20103)->NAME_INDEX())},
    };
    const Item* item = TableManager::Instance()->GetItem(120104);
    ASSERT_FALSE(item->GetInfo.empty()) << "the sample item lists where it is obtained";
    // The second touch draws the same item again. The number of rows must stay equal to the number
    // of places, so rows have to be replaced rather than appended.
    for (int touch = 0; touch < 2; ++touch) {
        screen->OnTouchSlotEvent(Listed(screen, "item120104"));
        EXPECT_TRUE(tip->m_GetInfoContents.m_Root->ActiveSelf());
        ASSERT_EQ(tip->m_GetInfoContents.Slots().size(), item->GetInfo.size()) << "one row per place, none left from before";
        EXPECT_EQ(tip->m_GetInfoContents.Slots().front()->GetInfo().SceneID, item->GetInfo.front().SceneID);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        screen->OnTouchSlotEvent(Listed(screen, c.Entry));
        ASSERT_TRUE(tip->GetSceneObject()->ActiveSelf());
        // Exactly one of the two halves is shown, and the name is read from the half that fits the
        // kind of entry.
        EXPECT_EQ(tip->m_ObjectOfGuide->ActiveSelf(), c.IsGuide);
        EXPECT_EQ(tip->m_ObjectOfItem->ActiveSelf(), !c.IsGuide);
        EXPECT_EQ((c.IsGuide ? tip->m_GuideName : tip->m_ItemName).m_TextOfName->GetText(), c.Name);
    }
    // Level 3 is read against 30, because "fodder" has promotion 1. Without its promotion the cap
    // would be 20.
    EXPECT_EQ(tip->m_GuideLevelInfo.m_TextOfLevel->GetText(), Formatted(359004, {3, 30})) << "the cap of its first promotion";
    std::vector<int> tipStars;
    for (const auto& star : tip->m_GuidePromotionInfo.m_ListOfStar) tipStars.push_back(static_cast<int>(std::lround(star->GetColor().a * 255)));
    // One star is lit for one promotion. Unlit stars have alpha 153 here but 76 in the right tab,
    // so the two lists cannot share an expectation.
    EXPECT_EQ(tipStars, (std::vector<int>{255, 153, 153, 153, 153})) << "the touched guide's own promotions, not the grown guide's";
    EXPECT_EQ(tip->m_ItemDesc.m_TextOfDesc->GetText(), TableManager::Instance()->GetItemByGuideIndex(20103)->GetItemDesc())
        << "every widget draws the touched guide: the description is its item form's";
    // The guide is the entry touched last, so the tooltip's lock must reach "fodder" and not the
    // guide being grown.
    tip->OnTouchLock();
    EXPECT_TRUE(DataManager::Instance()->GetGuideData("fodder")->isLock);
}

// Each tab shows a different part of the top bar. The currency slots are checked in every round,
// so their values must be filled in even where the bar hides them.
TEST_F(GuideScreenWidgetsTest, TheTopBarShowsTheCountOnEquipTheCurrenciesOnLevelupAndNothingOnLimitBreak) {
    Guide("g", 20101);
    Guide("copy", 20101);
    // Gold is stored as an ordinary item, and its slot must show this count.
    SetItem(Constants::GoldItemCode, 1234);
    const struct {
        kTAB Tab;
        bool Amount, Assets;
    } cases[] = {{kTAB::Equip, true, false}, {kTAB::Levelup, false, true}, {kTAB::LimitBreak, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Tab));
        GuideInformation* screen = Open([&](GuideInformation* s) { s->UpdateUI(c.Tab, std::string("g")); });
        ASSERT_NE(screen, nullptr);
        GuideInformationTopTab* top = screen->m_TopTab.Get();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(Active(top->m_ObjectOfAmount), c.Amount);
        EXPECT_EQ(Active(top->m_ObjectOfAsset), c.Assets);
        if (c.Amount) {
            const ConfigData* config = nullptr;
            // The first number is the two guides stored above, the second the limit taken from the
            // tables.
            EXPECT_EQ(top->m_TextOfAmountValue->GetText(), Formatted(51100, {2, TableManager::Instance()->GuideMaxStack(config)}));
        }
        ASSERT_FALSE(top->m_AssetSlots.empty());
        CommonAssetSlot* gold = top->m_AssetSlots.front().Get();
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->AssetType(), CommonAssetSlot::kASSETS::Gold);
        EXPECT_EQ(gold->m_AssetText->GetText(), "1234");
        // The screen goes before the next round so that each tab is drawn from a new bar.
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
    }
}

// First checks which buttons each tab offers, then follows each choice from the bar through its
// popup into the screen and back to the bar's title and arrow.
TEST_F(GuideScreenWidgetsTest, TheBottomBarOffersSortAndFilterOnEquipAndLevelupAndItsChoicesReachTheList) {
    // Different tids and levels give sorting and filtering something to work on.
    Guide("a", 20101, 9);
    Guide("b", 20103, 4);
    Guide("c", 20104, 6);
    const struct {
        kTAB Tab;
        std::vector<kBUTTON> Shown;
    } cases[] = {
        {kTAB::Equip, {kBUTTON::Filter, kBUTTON::Sort}},
        {kTAB::Levelup, {kBUTTON::Filter, kBUTTON::Sort}},
        {kTAB::LimitBreak, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Tab));
        GuideInformation* screen = Open([&](GuideInformation* s) { s->UpdateUI(c.Tab, std::string("a")); });
        ASSERT_NE(screen, nullptr);
        InventoryBottomTab* bar = screen->m_BottomTab.Get();
        ASSERT_NE(bar, nullptr);
        // All four buttons are asked for, including the two that no tab here offers, so a button
        // shown by mistake fails as well.
        for (kBUTTON button : {kBUTTON::Filter, kBUTTON::Sort, kBUTTON::SelectAll, kBUTTON::Decomposition})
            EXPECT_EQ(bar->IsShown(button), std::find(c.Shown.begin(), c.Shown.end(), button) != c.Shown.end()) << static_cast<int>(button);
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
    }

    GuideInformation* screen = Open([](GuideInformation* s) { s->UpdateEquipUI(10101, nullptr); });
    ASSERT_NE(screen, nullptr);
    InventoryBottomTab* bar = screen->m_BottomTab.Get();
    // A reference into the rule's own list, because the chosen option is later compared by
    // address.
    const std::vector<SortingData>& options = screen->SortingRule()->GetAllSortingData();
    ASSERT_GE(options.size(), 2u);
    EXPECT_EQ(bar->m_TextOfSortingTitle->GetText(), options.front().title);

    // Order: the arrow flips and the list reverses.
    const std::vector<std::string> before = Ids(screen->ListedItems());
    bar->OnTouchOrder();
    EXPECT_TRUE(screen->IsOrderReverse());
    EXPECT_TRUE(bar->m_ObjectOfOrderReverse->ActiveSelf());
    EXPECT_FALSE(bar->m_ObjectOfOrderDefault->ActiveSelf());
    std::vector<std::string> reversed = before;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Ids(screen->ListedItems()), reversed);

    // Sort: the popup's confirmed option becomes the screen's and the bar's title.
    bar->OnTouchSort();
    InventorySortingPopup* sorting = Get<InventorySortingPopup>();
    ASSERT_NE(sorting, nullptr);
    // Selecting marks the option with index 1 in the popup; it takes effect on the screen with the
    // confirmation that follows.
    sorting->OnSlotSelectEvent(1);
    sorting->OnTouchConfirm();
    Frame();
    EXPECT_EQ(screen->SortingRule()->GetCurrentSortingData(), &options[1]);
    EXPECT_EQ(bar->m_TextOfSortingTitle->GetText(), options[1].title);

    // Reopening the tab puts the order and the title back to their defaults.
    screen->UpdateUI(kTAB::Equip, 10101);
    EXPECT_FALSE(screen->IsOrderReverse());
    EXPECT_TRUE(bar->m_ObjectOfOrderDefault->ActiveSelf());
    EXPECT_EQ(bar->m_TextOfSortingTitle->GetText(), screen->SortingRule()->GetAllSortingData().front().title);
    EXPECT_EQ(Ids(screen->ListedItems()), before);

    // Filter: the popup opens on the rule's groups and its confirmed choice narrows the list.
    const FilteringData* ssr = nullptr;
    // Both loops bind by reference, so the address kept is that of the rule's own entry and stays
    // valid after the loop. The popup is given this pointer.
    for (const auto& [title, choices] : *screen->FilteringRule()->GetAllFilteringData())
        for (const FilteringData& choice : choices)
            if (choice.type == FilteringHelper::kFILTER_TYPE::GRADE_SSR) ssr = &choice;
    ASSERT_NE(ssr, nullptr);
    bar->OnTouchFilter();
    InventoryFilteringPopup* filtering = Get<InventoryFilteringPopup>();
    ASSERT_NE(filtering, nullptr);
    filtering->OnSlotSelectEvent(ssr);
    filtering->OnTouchConfirm();
    Frame();
    std::vector<std::string> expected;
    // Built by walking the default order and keeping the guides of grade SSR, so the filter is
    // also required to leave the order unchanged.
    for (const std::string& id : before)
        if (TableManager::Instance()->GetGuideData(DataManager::Instance()->GetGuideData(id)->tid)->Grade == kGRADE::SSR) expected.push_back(id);
    // The sample must contain some guides of this grade but not only those. Otherwise a filter
    // that does nothing, or removes everything, could pass.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), before.size());
    EXPECT_EQ(Ids(screen->ListedItems()), expected);
}

// The same page goes from a filled slot to an empty one and back, so each module has to switch its
// look in both directions.
TEST_F(GuideScreenWidgetsTest, TheChipsetPageDrawsItsModulesForAFilledSlotAndTheirEmptyLookForAnEmptyOne) {
    Chipset("atk", 40101, 3);
    DataManager::Instance()->SetEsperEquipChipset(10101, 1, "atk");
    PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* screen) {
        screen->UpdateEsper(TableManager::Instance()->GetActorData(10101), true);
    });
    Run(0.3f);
    CharacterInformation* screen = Get<CharacterInformation>();
    ASSERT_NE(screen, nullptr);
    screen->OnLeftTabTouchEvent(CharacterInformation::kTAB_TYPE::Chipset);
    Run(0.5f);
    CharacterInformationChipsetPage* page = screen->m_RightTab->m_ChipsetPage.Get();
    ASSERT_NE(page, nullptr);

    const struct {
        int Slot;
        bool Filled;
    } cases[] = {{1, true}, {2, false}, {1, true}};
    // Selecting a slot redraws the page. The round for slot 2 has no chipset, so the icon and
    // description switch to their empty look and both lock marks are hidden.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Slot);
        screen->OnChangeChipsetSlotSelectEvent(c.Slot);
        EXPECT_EQ(Active(page->m_ChipsetIcon.m_ObjectOfChipset), c.Filled);
        EXPECT_EQ(Active(page->m_ChipsetDesc.m_ObjectOfAbleChipset), c.Filled);
        EXPECT_EQ(Active(page->m_ChipsetDesc.m_ObjectOfNoneChipset), !c.Filled);
        EXPECT_EQ(Active(page->m_ChipsetLock.m_ObjectOfUnLock), c.Filled) << "an empty slot shows no lock mark";
        EXPECT_FALSE(Active(page->m_ChipsetLock.m_ObjectOfLock));
        // For the empty slot there is no chipset to ask, so the main stat has to follow from the
        // slot number.
        const kSTAT stat = ChipsetMainOptionModule::MainStat(page->ChipsetData().get(), c.Slot);
        EXPECT_EQ(stat, kSTAT::ATK) << "slots 1 and 2 are the attack slots";
        EXPECT_FALSE(page->m_MainOption.m_TextOfMainStat->GetText().empty());
        // The three option slots remain for an empty chipset slot as well, so their number does
        // not depend on the content.
        ASSERT_EQ(page->m_SubOption.m_OptionSlots.size(), 3u);
    }
    // The last round selected slot 1 again, so this locks "atk". The record and the mark change
    // while the request is still waiting for its answer.
    page->OnTouchLock();
    EXPECT_TRUE(DataManager::Instance()->GetChipsetData("atk")->isLock);
    EXPECT_TRUE(Active(page->m_ChipsetLock.m_ObjectOfLock));
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/chipset/updateLock");
}

// The home button closes the guide screen in each case. The stage popup is gone immediately just
// when the equip tab was opened over the formation; both conditions are needed, and the other two
// cases each lack one.
TEST_F(GuideScreenWidgetsTest, HomeFromTheEquipTabOverTheBattleFormationAlsoClosesTheStageInformationAtOnce) {
    // The stage popup and the formation are not among the screens set up by the fixture, so they
    // are registered for this test.
    RegisterStageScreenTemplates();
    Guide("g", 20101);
    const struct {
        const char* Name;
        kTAB Tab;
        bool Formation;
        bool StageInfoAtOnce;
    } cases[] = {
        {"equip over the formation", kTAB::Equip, true, true},
        {"levelup over the formation", kTAB::Levelup, true, false},
        {"equip without the formation", kTAB::Equip, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stage popup comes first, then the formation if wanted, then the guide screen. Each
        // is put on top as it is created, which gives the stacking the home button finds.
        PrefabCreator::CreateBundleSUI<StageInformationPopup>([](StageInformationPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdatePopup(TableManager::Instance()->GetStageGroupData(101), false);
            popup->Show();
        });
        if (c.Formation)
            PrefabCreator::CreateBundleSUI<BattleReadyPopup>([](BattleReadyPopup* ready) { UIOrderManager::Instance()->SetTopSUI(ready); });
        Run(0.5f);
        ASSERT_NE(Get<StageInformationPopup>(), nullptr);
        GuideInformation* screen = Open([&](GuideInformation* s) { s->UpdateUI(c.Tab, 10101); });
        ASSERT_NE(screen, nullptr);
        screen->OnTouchHome();
        EXPECT_EQ(Get<GuideInformation>(), nullptr);
        // Read directly after the touch, with no frame in between. In the other two cases the
        // popup must still exist at this point.
        EXPECT_EQ(Get<StageInformationPopup>() == nullptr, c.StageInfoAtOnce) << "the stage popup's own hiding takes a while";
        UIInstanceManager* screens = UIInstanceManager::Instance();
        // Removes what the case left open, so that the next one builds its own stack from the
        // bottom.
        screens->Destroy<BattleReadyPopup>();
        screens->Destroy<StageInformationPopup>();
        Run(0.5f);
    }
}

} // namespace
