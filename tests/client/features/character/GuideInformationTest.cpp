/*
 * Drives the guide screen, the promotion screen and the character screen's guide and chipset pages
 * through their touch handlers, then compares the outcome with user records and table rows. A base
 * fixture fills the shared user lists and has helpers that build records, open the screen and turn
 * its entries into short ids; two derived fixtures add a set of candidates and the character
 * screen. A test stores its records, opens a screen, touches it, and reads the result from the
 * screen, the store or the pending request. The store and the screen manager outlive a round, so
 * looping tests destroy their screens and rewrite their records.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/character/guide/GuideInformationPages.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/foundation/ui/ToastMessage.h"

namespace {

using kTAB = GuideInformation::kTAB_TYPE;

// Guides on level-limit row 1 (caps 20, 30, 40, 50); the limit-break cap is 5.
// Experience items: 120104 (C), 120111 (UC), 120112 (R), 120113 (SR).
class GuideInformationTest : public PopupTest {
protected:
    // New, empty lists replace whatever the user held, so a test sees the three espers below and
    // whatever it adds itself. The chipset list is left to the fixture that needs it.
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCharacterScreens();
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        User().itemList = std::make_shared<UserMap<int, UserItemData>>();
        for (int tid : {10101, 10102, 10104}) Esper(tid);
    }
    // Runs after the test body has returned. A test whose dispose callback captures its own locals
    // by reference must therefore destroy the screen itself, while those locals still exist.
    void TearDown() override {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        screens->Destroy<GuideInformationPromotion>();
        screens->Destroy<GuideInformation>();
        screens->Destroy<CharacterInformation>();
        Frame();
        PopupTest::TearDown();
    }

    // Stores the esper under its tid and derives the server id from it, so 10101 becomes "e10101";
    // the request checks rebuild the id the same way. The six blank entries are its chipset slots,
    // all empty.
    static void Esper(int tid) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->esperId = "e" + std::to_string(tid);
        esper->level = 1;
        esper->equipChipsetList.assign(6, "");
        (*User().esperList)[tid] = esper;
    }
    // Replaces any record already stored under the same id, which is how the looping tests reset a
    // guide. The returned pointer is the stored record itself, so fields set on it afterwards,
    // such as the limit break, are seen by the screens.
    static std::shared_ptr<UserGuideData> Guide(const std::string& id, int tid, int level = 1, bool locked = false) {
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        guide->tid = tid;
        guide->level = level;
        guide->isLock = locked;
        (*User().guideList)[id] = guide;
        return guide;
    }
    // A count of zero still stores a record, which lets a test tell a used-up item kind from one
    // that was never listed.
    static void Item(int tid, int count) {
        auto item = std::make_shared<UserItemData>(tid);
        item->count = count;
        (*User().itemList)[tid] = item;
    }
    // Goes through the data manager so that the esper's and the guide's side of the link are both
    // set. Tests pass an empty guide id to leave an esper without one.
    static void Pair(int esper, const std::string& guide) { DataManager::Instance()->SetEsperEquipGuide(esper, guide); }
    // The answer of a growth request: the stored record is replaced by a new one.
    static void Grown(const std::string& id, int level, int promotion, int limitBreak) {
        // The id must already be stored, because the old record is dereferenced to copy its tid,
        // lock and links. Allocating a new record matters: a test compares pointers to prove that
        // the screen took up the answer's record.
        auto grown = std::make_shared<UserGuideData>(*DataManager::Instance()->GetGuideData(id));
        grown->level = level;
        grown->promotion = promotion;
        grown->limitBreak = limitBreak;
        (*User().guideList)[id] = grown;
    }

    // The entry call runs inside the creation callback and may close the screen again. The result
    // is therefore looked up afresh after a frame, and is null when the screen did not stay open.
    GuideInformation* Open(std::function<void(GuideInformation*)> entry) {
        PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([entry](GuideInformation* screen) { entry(screen); });
        Frame();
        return Get<GuideInformation>();
    }
    static std::vector<std::string> Ids(const UserList<UserElementData>& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) {
            // The list mixes guides and items behind one base type, so the cast decides. A guide
            // gives its own id and anything else its index, for example "item120104".
            if (const auto* guide = dynamic_cast<const UserGuideData*>(entry.get())) ids.push_back(guide->guideId);
            else ids.push_back("item" + std::to_string(entry->INDEX()));
        }
        return ids;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Gives the very entry the screen lists, as the touch handlers expect, or null when the id is
    // not among the candidates.
    static std::shared_ptr<UserElementData> Listed(GuideInformation* screen, const std::string& id) {
        for (const auto& entry : screen->ListedItems())
            if (Ids({entry}).front() == id) return entry;
        return nullptr;
    }
    // Finds the cell currently drawing the entry. Cells are rebuilt when the list is sorted or
    // filtered, so tests ask again instead of keeping the pointer.
    static InventoryItemSlot* Slot(GuideInformation* screen, const std::string& id) {
        for (InventoryItemSlot* slot : screen->LiveSlots())
            if (slot->Data() && Ids({slot->Data()}).front() == id) return slot;
        return nullptr;
    }
    // Reads the marks from the cells rather than the screen's selection, which checks that both
    // agree. Sorting makes the result independent of the cell order.
    static std::vector<std::string> Chosen(GuideInformation* screen) {
        std::vector<std::string> ids;
        for (InventoryItemSlot* slot : screen->LiveSlots())
            if (slot->IsSelectedOn()) ids.push_back(Ids({slot->Data()}).front());
        return Sorted(ids);
    }
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        // Asking for the canvas first keeps this query from reaching for an instance when no toast
        // has been shown; the answer is then an empty list.
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
};

// Seven guides and three item kinds, one of them not owned.
class GuideCandidatesTest : public GuideInformationTest {
protected:
    // The guides differ in one respect at a time: same tid as "up" or not, locked, worn by an
    // esper, or free. That way a wrongly listed or missing candidate points at the rule that
    // failed.
    void SetUp() override {
        GuideInformationTest::SetUp();
        // Level 5 with no promotion lies below the first cap of 20, so this guide can still be
        // levelled. It is the one being grown in the level-up and limit-break cases.
        Guide("up", 20101, 5);
        Pair(10101, "up");
        // This and the next two copies share tid 20101 with "up". A limit break takes them even
        // when locked or worn, while levelling up accepts just the free one.
        Guide("copyLocked", 20101, 1, true);
        Guide("copyPaired", 20101);
        Pair(10104, "copyPaired");
        Guide("copyFree", 20101);
        Guide("locked", 20102, 1, true);
        Guide("paired", 20104);
        Pair(10102, "paired");
        Guide("free", 20103);
        Item(120104, 3);
        // The record exists but nothing is owned, so the level-up tab must leave this kind out.
        Item(120111, 0);
        Item(120113, 2);
    }
};

// Equip offers all seven guides. Levelup drops the guide being grown, the locked and worn ones and
// the item with a count of zero, which leaves two guides and two item kinds. LimitBreak keeps the
// three other guides with tid 20101.
TEST_F(GuideCandidatesTest, EachTabListsItsOwnCandidatesAndTheCellsShowThem) {
    const struct {
        kTAB Tab;
        std::vector<std::string> Expected;
    } cases[] = {
        {kTAB::Equip, {"copyFree", "copyLocked", "copyPaired", "free", "locked", "paired", "up"}},
        {kTAB::Levelup, {"copyFree", "free", "item120104", "item120113"}},
        {kTAB::LimitBreak, {"copyFree", "copyLocked", "copyPaired"}},
    };
    for (const auto& c : cases) {
        GuideInformation* screen = Open([&](GuideInformation* s) { s->UpdateUI(c.Tab, std::string("up")); });
        ASSERT_NE(screen, nullptr);
        // Both sides are sorted because membership is tested here, not order. The tab number is
        // printed to tell which round failed.
        EXPECT_EQ(Sorted(Ids(screen->ListedItems())), c.Expected) << static_cast<int>(c.Tab);
        EXPECT_EQ(screen->LiveSlots().size(), c.Expected.size());
        // The next round then starts from a new screen instead of one already set to another tab.
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
    }
}

// Touching on the equip tab moves a single focus and redraws the page, but leaves the guide that
// opened the tab as it was. The second half opens for an esper id that has no data and expects the
// screen to be gone.
TEST_F(GuideCandidatesTest, TheEquipTabOpensOnTheEspersOwnGuideAndAnEsperWithoutARowClosesTheScreen) {
    int disposed = 0;
    GuideInformation* screen = Open([&](GuideInformation* s) { s->UpdateEquipUI(10101, [&] { ++disposed; }); });
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->ListedItems().empty());
    EXPECT_EQ(Ids(screen->ListedItems()).front(), "up") << "the esper's own guide sorts first";
    GuideInformationEquipPage* page = screen->m_RightTab->EquipPage();
    ASSERT_NE(page->Guide(), nullptr);
    EXPECT_EQ(page->Guide()->guideId, "up");
    EXPECT_TRUE(Slot(screen, "up")->IsSelectOn());
    // The button caption depends on the touched guide: 320005 for the guide the esper already
    // wears, 320004 for replacing it with another.
    EXPECT_EQ(page->m_GuideEquipButton.m_Text->GetText(), Text(320005));

    screen->OnTouchSlotEvent(Listed(screen, "free"));
    EXPECT_FALSE(Slot(screen, "up")->IsSelectOn()) << "the focus moves";
    EXPECT_TRUE(Slot(screen, "free")->IsSelectOn());
    EXPECT_EQ(page->Guide()->guideId, "free");
    EXPECT_EQ(page->m_GuideEquipButton.m_Text->GetText(), Text(320004));
    EXPECT_EQ(screen->UpgradeGuide()->guideId, "up") << "the guide being grown stays";
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
    // Checked before the next frame, so the dispose callback has to run within Destroy itself.
    EXPECT_EQ(disposed, 1);
    Frame();

    // Reset so that the failed opening below is counted by itself.
    disposed = 0;
    Open([&](GuideInformation* s) { s->UpdateEquipUI(99999, [&] { ++disposed; }); });
    EXPECT_EQ(Get<GuideInformation>(), nullptr);
    EXPECT_EQ(disposed, 0) << "the opener's callback was never taken";
}

// The selection belongs to the screen and not to its cells. It must stay intact when sorting,
// filtering or reversing rebuilds the list, and it is emptied when a successful upgrade reopens
// the tab.
TEST_F(GuideCandidatesTest, TheMaterialSelectionCountsItemsRefusesPastWhatIsOwnedAndSurvivesSortFilterAndOrder) {
    GuideInformation* screen = Open([](GuideInformation* s) { s->UpdateUI(kTAB::Levelup, std::string("up")); });
    ASSERT_NE(screen, nullptr);
    // Each touch on an item adds one, so three touches reach the three owned. The fourth below is
    // refused with a toast and leaves the count at 3.
    for (int i = 0; i < 3; ++i) screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    EXPECT_EQ(screen->SelectedCount(120104), 3);
    EXPECT_TRUE(ShownToasts().empty());
    screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    EXPECT_EQ(screen->SelectedCount(120104), 3) << "only three are owned";
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(300000)});
    screen->OnTouchSlotEvent(Listed(screen, "free"));
    // A second touch on a guide adds nothing. The selection then holds two entries, the guide and
    // one item kind with a count of 3, not four.
    screen->OnTouchSlotEvent(Listed(screen, "free"));
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 2u) << "a guide is chosen once; one entry per item kind";
    // The two values are the chosen and the owned count, so the cell reads 3 of 3 here and 2 of 3
    // after the minus touch below.
    EXPECT_EQ(Slot(screen, "item120104")->CountText(), TextManager::Instance()->GetBundleTextFormating(51100, {3, 3}));
    EXPECT_EQ(Chosen(screen), (std::vector<std::string>{"free", "item120104"}));

    // Taken before any reordering, this is the reference for the reversed list now and for the
    // restored list at the end.
    const std::vector<std::string> defaultOrder = Ids(screen->ListedItems());
    screen->OnOrderEvent(true);
    std::vector<std::string> reversed = defaultOrder;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Ids(screen->ListedItems()), reversed);
    // Held by reference because the sorting rule is compared by address: the option passed on must
    // be an element of its own list, not a copy.
    const auto& options = screen->SortingRule()->GetAllSortingData();
    ASSERT_GE(options.size(), 2u);
    screen->OnSortEvent(&options[1]);
    screen->OnFilterEvent(nullptr);
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 2u);
    EXPECT_EQ(screen->SelectedCount(120104), 3);
    EXPECT_EQ(Chosen(screen), (std::vector<std::string>{"free", "item120104"})) << "the rebuilt cells show the same marks";

    // Minus takes one item off and keeps the entry while the count is above zero. For a guide the
    // count is one, so the next minus removes it from the selection.
    screen->OnMinusSlotEvent(Listed(screen, "item120104"));
    EXPECT_EQ(screen->SelectedCount(120104), 2);
    EXPECT_EQ(Slot(screen, "item120104")->CountText(), TextManager::Instance()->GetBundleTextFormating(51100, {2, 3}));
    screen->OnMinusSlotEvent(Listed(screen, "free"));
    EXPECT_EQ(Chosen(screen), std::vector<std::string>{"item120104"});
    EXPECT_FALSE(Slot(screen, "free")->IsMinusOn());

    // An upgrade that leaves the guide below its cap reopens the tab: empty selection, default order and sort.
    screen->OnTouchUpgradeEvent();
    // The stored record was not replaced here, so "up" is still level 5 under its cap of 20 and
    // the screen has no reason to close.
    EXPECT_TRUE(screen->SelectedUpgradeItems().empty());
    EXPECT_FALSE(screen->IsOrderReverse());
    EXPECT_EQ(screen->SortingRule()->GetCurrentSortingData(), &screen->SortingRule()->GetAllSortingData().front());
    EXPECT_EQ(Ids(screen->ListedItems()), defaultOrder);
    EXPECT_TRUE(Chosen(screen).empty());
}

// The second argument selects what the tab opens for: a number is an esper, a string is a guide
// id.
TEST_F(GuideCandidatesTest, HelpShowsTheGuideTipsAndEscapeSoundsAndCloses) {
    GuideInformation* screen = Open([](GuideInformation* s) { s->UpdateUI(kTAB::Equip, 10101); });
    ASSERT_NE(screen, nullptr);
    screen->OnTouchHelp();
    TipPopup* tips = Get<TipPopup>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->ListGroupDesc(), GuideInformation::TipGuideListIndex);
    EXPECT_EQ(tips->PageCount(), 2) << "the sample's guide tips";
    EXPECT_EQ(tips->Page(), 0);
    // The fixture's teardown does not cover the tip popup, so it is destroyed here.
    UIInstanceManager::Instance()->Destroy<TipPopup>();
    screen->OnEscapeEvent();
    EXPECT_EQ(PlayingUISound(), 7);
    EXPECT_EQ(Get<GuideInformation>(), nullptr);
}

// The screen judges the record found in the store after the upgrade. At a final cap it closes and
// runs its callback, at an intermediate level cap it passes the callback to the promotion screen,
// and below the cap it stays open with an empty selection.
TEST_F(GuideInformationTest, AfterAnUpgradeTheScreenClosesAtACapHandsItsCallbackToThePromotionOrReopensEmpty) {
    // The promotion picks the level cap from 20, 30, 40 and 50. Level 30 with promotion 1 is at
    // its cap with more to come, level 50 with promotion 3 is at the last one, and level 12 with
    // promotion 0 is below 20. A limit break of 5 is full and 2 is not.
    const struct {
        const char* Name;
        kTAB Tab;
        int Level, Promotion, LimitBreak;
        bool StaysOpen, Promotes;
    } cases[] = {
        {"limit break at the cap", kTAB::LimitBreak, 1, 0, 5, false, false},
        {"limit break below the cap", kTAB::LimitBreak, 1, 0, 2, true, false},
        {"level at an intermediate cap", kTAB::Levelup, 30, 1, 0, false, true},
        {"level at the final cap", kTAB::Levelup, 50, 3, 0, false, false},
        {"level below the cap", kTAB::Levelup, 12, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        // Rewritten each round, since the previous one left "g" grown and its item count is not to
        // be relied on.
        Guide("g", 20101, 1);
        Guide("copy", 20101, 1);
        Item(120104, 5);
        int disposed = 0;
        GuideInformation* screen = Open([&](GuideInformation* s) {
            s->SetDisposeCallback([&] { ++disposed; });
            s->UpdateUI(c.Tab, std::string("g"));
        });
        ASSERT_NE(screen, nullptr) << c.Name;
        // Whichever candidate comes first will do, as either a guide or an item makes one entry.
        // The upgrade needs a selection to work with.
        screen->OnTouchSlotEvent(screen->ListedItems().front());
        ASSERT_EQ(screen->SelectedUpgradeItems().size(), 1u) << c.Name;
        // Has to come after the selection and before the upgrade event, so that the screen opens
        // on the old record and then decides by the new one.
        Grown("g", c.Level, c.Promotion, c.LimitBreak);
        screen->OnTouchUpgradeEvent();
        Frame();
        EXPECT_EQ(Get<GuideInformation>() != nullptr, c.StaysOpen) << c.Name;
        GuideInformationPromotion* promotion = Get<GuideInformationPromotion>();
        EXPECT_EQ(promotion != nullptr, c.Promotes) << c.Name;
        if (c.StaysOpen) {
            EXPECT_TRUE(screen->SelectedUpgradeItems().empty()) << c.Name;
            // Compares pointers, not values: a screen still holding the record from before the
            // growth would fail here.
            EXPECT_EQ(screen->UpgradeGuide(), DataManager::Instance()->GetGuideData("g")) << c.Name << ": the answer's record";
            EXPECT_EQ(disposed, 0) << c.Name;
        } else if (c.Promotes) {
            ASSERT_NE(promotion->Data(), nullptr);
            EXPECT_EQ(promotion->Data()->level, c.Level) << c.Name;
            EXPECT_EQ(disposed, 0) << c.Name << ": the promotion holds the callback";
            // The promotion screen now owns the callback, so the opener is told when that screen
            // goes and not earlier. The count moves from 0 to 1 exactly once.
            UIInstanceManager::Instance()->Destroy<GuideInformationPromotion>();
            EXPECT_EQ(disposed, 1) << c.Name;
        } else {
            EXPECT_EQ(disposed, 1) << c.Name;
        }
        // In the rounds that stay open the screen still holds a callback referring to this round's
        // counter, so it must go before the round ends.
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
    }
}

// Changing the pair updates the store and closes the screen without waiting for the server. All
// checks up to the answer therefore look at the state while the request is still pending.
TEST_F(GuideInformationTest, PairingUnlinksTheOtherHolderFirstReleaseNamesTheCurrentGuideAndTheOpenerRedraws) {
    // The caption tells the three cases apart: 320004 replaces a worn guide, 320009 fills an esper
    // without one, 320005 takes off its own. On release the request still names the guide taken
    // off, although the esper ends with none.
    const struct {
        const char* Name;
        int Esper;
        const char* Touched;
        int Caption;
        const char* Sent;
        const char* EsperHolds;
    } cases[] = {
        {"replace with a guide another esper holds", 10101, "theirs", 320004, "theirs", "theirs"},
        {"equip an esper without a guide", 10104, "theirs", 320009, "theirs", "theirs"},
        {"release the esper's own guide", 10101, "mine", 320005, "mine", ""},
    };
    for (const auto& c : cases) {
        // New guide records drop the links of the last round. The three pairings then restore the
        // same start, including esper 10104, which the second case leaves wearing a guide.
        Guide("mine", 20101, 3);
        Guide("theirs", 20102, 4);
        Pair(10101, "mine");
        Pair(10102, "theirs");
        Pair(10104, "");
        PrefabCreator::CreateBundleSUI<CharacterInformation>([&](CharacterInformation* screen) {
            screen->UpdateEsper(TableManager::Instance()->GetActorData(c.Esper), true);
        });
        Run(0.3f);
        CharacterInformation* character = Get<CharacterInformation>();
        ASSERT_NE(character, nullptr);
        // The count is taken once the character screen has settled, so that a later increase comes
        // from the guide screen and not from the opening.
        const int redraws = character->m_RightTab->Redraws();
        int disposed = 0;
        GuideInformation* screen = Open([&](GuideInformation* s) { s->UpdateEquipUI(c.Esper, [&] { ++disposed; }); });
        ASSERT_NE(screen, nullptr) << c.Name;
        screen->OnTouchSlotEvent(Listed(screen, c.Touched));
        GuideInformationEquipPage* page = screen->m_RightTab->EquipPage();
        EXPECT_EQ(page->m_GuideEquipButton.m_Text->GetText(), Text(c.Caption)) << c.Name;
        // With nothing pending beforehand, the single request found after the touch must come from
        // it.
        ASSERT_TRUE(Pending().empty());
        page->OnTouchPair();

        DataManager* store = DataManager::Instance();
        ASSERT_EQ(Pending().size(), 1u) << c.Name;
        EXPECT_EQ(Path(Pending()[0]), "/api/v1/esper/equipGuide");
        EXPECT_EQ(Body(Pending()[0])["esperId"].Value(), "e" + std::to_string(c.Esper)) << c.Name;
        EXPECT_EQ(Body(Pending()[0])["guideId"].Value(), c.Sent) << c.Name;
        EXPECT_EQ(store->GetEsperData(c.Esper)->equipGuideId, c.EsperHolds) << c.Name;
        // Both of these cases take the guide from esper 10102, so its side must be cleared and the
        // guide must name the new holder.
        if (std::string(c.Touched) == "theirs") {
            EXPECT_TRUE(store->GetEsperData(10102)->IsGuideEmpty()) << c.Name << ": the other holder lost it";
            EXPECT_EQ(store->GetGuideData("theirs")->equipEsperId, "e" + std::to_string(c.Esper)) << c.Name;
        } else {
            EXPECT_TRUE(store->GetGuideData("mine")->IsEsperEmpty()) << c.Name;
        }
        // Just the first case has an esper that gives up another guide, and that guide must be
        // left without a holder.
        if (c.Esper == 10101 && std::string(c.Touched) == "theirs") {
            EXPECT_TRUE(store->GetGuideData("mine")->IsEsperEmpty()) << c.Name << ": the replaced guide is free";
        }
        EXPECT_EQ(Get<GuideInformation>(), nullptr) << c.Name << ": the screen closes";
        EXPECT_EQ(disposed, 1) << c.Name;
        EXPECT_GT(character->m_RightTab->Redraws(), redraws) << c.Name << ": the character screen redrew";
        // Takes the request off the pending list, which the next round requires to be empty.
        Answer("{}");
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
    }
}

class CharacterPagesTest : public GuideInformationTest {
protected:
    // The character screen's chipset page needs a chipset list too; the base fixture leaves it
    // alone.
    void SetUp() override {
        GuideInformationTest::SetUp();
        User().chipsetList = std::make_shared<UserMap<std::string, UserChipsetData>>();
    }
    // The tab is touched after the screen has had time to open, and the second wait lets the page
    // change finish. The null check leaves a failed opening for the calling test to report.
    CharacterInformation* OpenOn(int esper, CharacterInformation::kTAB_TYPE tab) {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([esper](CharacterInformation* screen) {
            screen->UpdateEsper(TableManager::Instance()->GetActorData(esper), true);
        });
        Run(0.3f);
        CharacterInformation* screen = Get<CharacterInformation>();
        if (screen) screen->OnLeftTabTouchEvent(tab);
        Run(0.5f);
        return screen;
    }
    static std::shared_ptr<UserChipsetData> Chipset(const std::string& id, int tid, int level) {
        auto chipset = std::make_shared<UserChipsetData>();
        chipset->chipsetId = id;
        chipset->tid = tid;
        chipset->level = level;
        (*User().chipsetList)[id] = chipset;
        return chipset;
    }
};

TEST_F(CharacterPagesTest, WithoutAGuideTheUpgradeOnlySoundsAndTheLimitBreakStillOpensForTheEsper) {
    CharacterInformation* screen = OpenOn(10102, CharacterInformation::kTAB_TYPE::Guide);
    ASSERT_NE(screen, nullptr);
    CharacterInformationGuidePage* page = screen->m_RightTab->m_GuideInfoPage.Get();
    EXPECT_EQ(page->GuideData(), nullptr);
    EXPECT_TRUE(page->m_GuideUnEquip.m_ObjectOfUnEquip->ActiveSelf());
    EXPECT_FALSE(page->m_ObjectOfLimitBreakButton->ActiveSelf()) << "the equipped view is hidden";
    EXPECT_EQ(page->m_GuideName.m_TextOfName->GetText(), Text(320010));
    // Drawing the page again without a frame in between makes the short span visible in which the
    // size fitter is switched off.
    page->UpdateUI(DataManager::Instance()->GetEsperData(10102));
    ASSERT_NE(page->m_LayoutSizeFitter.Get(), nullptr);
    EXPECT_FALSE(page->m_LayoutSizeFitter->Enabled()) << "held off while the page is redrawn";
    Frame();
    EXPECT_TRUE(page->m_LayoutSizeFitter->Enabled()) << "back on at the frame's end";
    // Without a guide there is nothing to level, so the touch plays sound 13 and opens no screen.
    // The limit break below opens regardless and carries the esper along.
    page->OnTouchUpgrade();
    EXPECT_EQ(PlayingUISound(), 13);
    EXPECT_EQ(Get<GuideInformation>(), nullptr);
    page->OnTouchLimitBreak();
    GuideInformation* guides = Get<GuideInformation>();
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides->TabType(), kTAB::LimitBreak);
    ASSERT_NE(guides->PairingEsper(), nullptr);
    EXPECT_EQ(guides->PairingEsper()->Index, 10102);
}

// The skill texts depend on the limit break, so the guide is given 2 and the expected descriptions
// are asked for with the same number.
TEST_F(CharacterPagesTest, TheGuidePageDescribesThePairSkillsAndTheGuidingSkillOfTheWornGuide) {
    auto guide = Guide("g", 20101, 12);
    guide->limitBreak = 2;
    Pair(10101, "g");
    CharacterInformation* screen = OpenOn(10101, CharacterInformation::kTAB_TYPE::Guide);
    ASSERT_NE(screen, nullptr);
    CharacterInformationGuidePage* page = screen->m_RightTab->m_GuideInfoPage.Get();
    const GuideData* row = TableManager::Instance()->GetGuideData(20101);
    ASSERT_NE(row, nullptr);
    // Guards the loop, which reads the rows, the couple ids and the couple skills by the same
    // index.
    ASSERT_EQ(page->m_GuideDesc.PairRows().size(), row->CoupleActorID.size());
    for (size_t i = 0; i < row->CoupleActorID.size(); ++i) {
        InventoryGuidePairDescSlot* pair = page->m_GuideDesc.PairRows()[i].Get();
        ASSERT_NE(pair, nullptr);
        const int couple = row->CoupleActorID[i].ID;
        // Worn by 10101: its own row reads as the pair, the other as worn by another.
        const int textId = couple == 10101 ? InventoryGuidePairDescSlot::kDESC_PAIR_STRING : InventoryGuidePairDescSlot::kDESC_NON_PAIR_STRING;
        EXPECT_EQ(pair->m_TextOfGuidePairDesc->GetText(), TextManager::Instance()->GetBundleTextFormating(textId, {Text(couple), std::string()})) << i;
        // A pair without a passive skill row is allowed and must show an empty description.
        const SkillData* passive = TableManager::Instance()->GetSkillData(row->CoupleSkillID[i].Passive);
        EXPECT_EQ(pair->m_TextOfDesc->GetText(), passive ? passive->GetSkillDesc(2) : std::string()) << i;
    }
    InventoryGuideSkillDescSlot* guiding = page->m_GuideDesc.SkillRow();
    ASSERT_NE(guiding, nullptr);
    const SkillData* skill = TableManager::Instance()->GetSkillData(row->BaseSkillGroup.Guiding);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(guiding->m_TextOfName->GetText(), Text(skill->Index_DESC));
    EXPECT_EQ(guiding->m_TextOfDesc->GetText(), skill->GetSkillDesc(2));
    EXPECT_FALSE(guiding->m_TextOfDesc->GetText().empty());
    // Kept across the redraw below. The check uses the hierarchy state because hiding a parent is
    // enough to take the rows out of sight.
    engine::SceneObject* rows = page->m_GuideDesc.m_Content.Get();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->ActiveInHierarchy());
    // An esper without a guide: the empty view, no descriptions in sight.
    page->UpdateUI(DataManager::Instance()->GetEsperData(10102));
    EXPECT_FALSE(rows->ActiveInHierarchy());
}

// The page compares the level with the cap of the current promotion: 20 at promotion 0 and 30 at
// promotion 1 are full and lead to the promotion, while 5 at promotion 0 leads to levelling.
// Caption and opened screen must agree.
TEST_F(CharacterPagesTest, TheUpgradeOpensThePromotionAtAnIntermediateCapElseLevelUpAndClosingRedrawsTheEspersCurrentGuide) {
    const struct {
        int Level, Promotion;
        bool Promotes;
    } cases[] = {{20, 0, true}, {5, 0, false}, {30, 1, true}};
    for (const auto& c : cases) {
        auto guide = Guide("g", 20101, c.Level);
        guide->promotion = c.Promotion;
        Pair(10101, "g");
        CharacterInformation* screen = OpenOn(10101, CharacterInformation::kTAB_TYPE::Guide);
        ASSERT_NE(screen, nullptr);
        CharacterInformationGuidePage* page = screen->m_RightTab->m_GuideInfoPage.Get();
        ASSERT_NE(page->GuideData(), nullptr);
        EXPECT_EQ(page->m_TextOfUpgradeButton->GetText(), Text(c.Promotes ? 320007 : 311004)) << c.Level;
        page->OnTouchUpgrade();
        EXPECT_EQ(Get<GuideInformationPromotion>() != nullptr, c.Promotes) << c.Level;
        EXPECT_EQ(Get<GuideInformation>() != nullptr, !c.Promotes) << c.Level;
        if (!c.Promotes) {
            EXPECT_EQ(Get<GuideInformation>()->TabType(), kTAB::Levelup);
            EXPECT_EQ(Get<GuideInformation>()->UpgradeGuide()->guideId, "g");
            // Another guide is paired while the screen is open; closing it shows that one.
            Guide("other", 20102, 7);
            Pair(10101, "other");
            // Closing runs the page's callback, which must read the esper's guide again. A page
            // that kept the guide from its opening would still show "g".
            UIInstanceManager::Instance()->Destroy<GuideInformation>();
            ASSERT_NE(page->GuideData(), nullptr);
            EXPECT_EQ(page->GuideData()->guideId, "other");
        }
        UIInstanceManager::Instance()->Destroy<GuideInformationPromotion>();
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
        // Removes "other" as well as "g", so the next round starts without guides and the esper is
        // then unlinked.
        User().guideList->clear();
        Pair(10101, "");
    }
}

// Covers a chipset at the top level, one below it and an empty slot, then removes one chipset and
// checks that the change is local to its slot and visible before any answer.
TEST_F(CharacterPagesTest, TheChipsetPageShowsTheSlotsRowRemovesAtOnceAndOpensTheUpgradeOnOptionAtTheTopLevel) {
    Chipset("atk", 40101, 15);
    Chipset("def", 40201, 3);
    DataManager::Instance()->SetEsperEquipChipset(10101, 1, "atk");
    DataManager::Instance()->SetEsperEquipChipset(10101, 3, "def");
    CharacterInformation* screen = OpenOn(10101, CharacterInformation::kTAB_TYPE::Chipset);
    ASSERT_NE(screen, nullptr);
    CharacterInformationChipsetPage* page = screen->m_RightTab->m_ChipsetPage.Get();

    // Level 15 is the top level and opens the option tab, level 3 still opens levelling. Slot 2 is
    // empty, so its odds group cannot come from a chipset and follows from the slot.
    const struct {
        int Slot;
        const char* Chipset;
        ChipsetUpgrade::kTAB_TYPE Tab;
        ChipsetData::kTYPE_GROUP Group;
    } cases[] = {
        {1, "atk", ChipsetUpgrade::kTAB_TYPE::Option, ChipsetData::kTYPE_GROUP::Atk},
        {3, "def", ChipsetUpgrade::kTAB_TYPE::Levelup, ChipsetData::kTYPE_GROUP::Def},
        {2, nullptr, ChipsetUpgrade::kTAB_TYPE::Levelup, ChipsetData::kTYPE_GROUP::Atk},
    };
    for (const auto& c : cases) {
        screen->OnChangeChipsetSlotSelectEvent(c.Slot);
        EXPECT_EQ(page->m_ButtonOfOne->ActiveSelf(), c.Chipset == nullptr) << c.Slot;
        EXPECT_EQ(page->m_ButtonOfThree->ActiveSelf(), c.Chipset != nullptr) << c.Slot;
        page->OnTouchInfo();
        ASSERT_NE(Get<ChipsetProbPopup>(), nullptr);
        EXPECT_EQ(Get<ChipsetProbPopup>()->Group(), c.Group) << c.Slot << ": the odds of the chipset shown";
        UIInstanceManager::Instance()->Destroy<ChipsetProbPopup>();
        // An empty slot has no chipset to upgrade, and the tab in its row is not used.
        if (!c.Chipset) continue;
        page->OnTouchUpgrade();
        ChipsetUpgrade* upgrade = Get<ChipsetUpgrade>();
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(upgrade->TabType(), c.Tab) << c.Slot;
        EXPECT_EQ(upgrade->Data()->chipsetId, c.Chipset);
        UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
    }

    // The loop ended on the empty slot 2, so a filled slot has to be selected before removing.
    screen->OnChangeChipsetSlotSelectEvent(1);
    ASSERT_TRUE(Pending().empty());
    page->OnTouchUnEquip();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/esper/equipChipset");
    EXPECT_EQ(Body(Pending()[0])["chipsetId"].Value(), "atk") << "the slot's own chipset names the removal";
    EXPECT_EQ(Body(Pending()[0])["slotNumber"].AsInt(), 1);
    EXPECT_EQ(DataManager::Instance()->GetEsperData(10101)->GetEquipChipsetUniqueId(1), "");
    EXPECT_TRUE(DataManager::Instance()->GetChipsetData("atk")->IsEsperEmpty());
    EXPECT_EQ(page->ChipsetData(), nullptr);
    EXPECT_TRUE(page->m_ButtonOfOne->ActiveSelf()) << "empty before any answer";
    // The other slot must keep its chipset, which shows that just the selected one was cleared.
    EXPECT_EQ(DataManager::Instance()->GetEsperData(10101)->GetEquipChipsetUniqueId(3), "def");
}

} // namespace
