/*
 * Tests the three ways a guide grows: feeding it items and guides for experience, feeding it
 * copies for limit breaks, and promoting it. A typical test puts guides and items into the user's
 * maps, opens a screen, touches entries through the screen's own slot events, then reads the
 * selection, the page's texts, the queued requests and the popups. Server answers are given by
 * hand, so the state between sending and receiving can be checked too. User data must be in place
 * before a screen opens, and a standing screen is destroyed first when a test needs an empty
 * selection.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/character/CharacterScreenFixture.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/character/guide/GuideGrowthPages.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/inventory/DecompositionAlertPopup.h"
#include "client/features/inventory/InventoryGuideDetail.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/common/PopupFixture.h"

namespace guide_growth_test {

using kTAB = GuideInformation::kTAB_TYPE;
constexpr int kGOLD = 1001001;
constexpr int kC_ITEM = 120104;   // 100 experience, 100 gold
constexpr int kUC_ITEM = 120111;  // 200 experience, 200 gold
constexpr int kSR_ITEM = 120113;  // 500 experience, 500 gold
constexpr int kPROMOTION_ITEM = 120107;
// A level costs its own number times 100 at this grade, so level 20 stands at 100 x (1 + ... + 19)
// = 19000. The other grades follow the same curve: 80 a step for grade 4 (15200 at level 20) and
// 60 for grade 3, which gives 60 x (1 + 2) = 180 at level 3.
constexpr int kSSR = 20101;  // grade 5: level 19 at 17100 experience, 20 at 19000
constexpr int kSR = 20102;
constexpr int kR = 20104;    // grade 3: level 3 at 180 experience

// Guides on level-limit row 1 (caps 20, 30, 40, 50; promotion 1 costs 5000 gold
// and five 120107); the limit-break cap is 5.
class GuideGrowthTest : public PopupTest {
protected:
    // The three user maps are replaced by empty ones, so a test sees only the guides and items it
    // adds. The gold is plentiful by default; tests about being short of it overwrite the entry.
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCharacterScreens();
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        User().itemList = std::make_shared<UserMap<int, UserItemData>>();
        Item(kGOLD, 100000);
    }
    void TearDown() override {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        // Closing one popup can bring up another: after a level-up the growth popup gives way to
        // the rewards and the reopened tab. The second pass, one frame later, removes what the
        // first may have set off. The base class is torn down last, once these screens are gone.
        for (int i = 0; i < 2; ++i) {
            screens->Destroy<CharacterGrowthPopup>();
            screens->Destroy<CommonRewardPopup>();
            screens->Destroy<CommonPopup>();
            screens->Destroy<DecompositionAlertPopup>();
            screens->Destroy<GuideInformationPromotion>();
            screens->Destroy<GuideInformation>();
            screens->Destroy<InventoryGuideDetail>();
            Frame();
        }
        PopupTest::TearDown();
    }

    // Puts a new object under the id instead of changing the old one. A screen that already holds
    // the earlier pointer keeps it until it reads the map again, and the refresh tests rely on
    // that by comparing pointers. The returned pointer is the stored one, so setting isLock or
    // equipEsperId on it afterwards changes the user's guide.
    static std::shared_ptr<UserGuideData> Guide(const std::string& id, int tid, int level = 1, int exp = 0, int limitBreak = 0,
                                                int promotion = 0) {
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        guide->tid = tid;
        guide->level = level;
        guide->exp = exp;
        guide->limitBreak = limitBreak;
        guide->promotion = promotion;
        (*User().guideList)[id] = guide;
        return guide;
    }
    // Sets what the user owns rather than adding to it: a second call for the same tid replaces
    // the entry and its count.
    static void Item(int tid, int count) {
        auto item = std::make_shared<UserItemData>(tid);
        item->count = count;
        (*User().itemList)[tid] = item;
    }
    // An item entry that is not put into the user's map. It serves as a probe for the adding rule
    // or as part of a hand-made selection, without changing what is owned.
    static std::shared_ptr<UserItemData> Entry(int tid, int count) {
        auto item = std::make_shared<UserItemData>(tid);
        item->count = count;
        return item;
    }
    // An already open GuideInformation is reused and only updated, so a test that wants a fresh
    // screen destroys the old one and runs a frame before calling this. The pointer is fetched
    // after the frame and can be null, which is why callers assert it.
    GuideInformation* Open(kTAB tab, const std::string& id) {
        PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([tab, id](GuideInformation* s) { s->UpdateUI(tab, id); });
        Frame();
        return Get<GuideInformation>();
    }
    // Finds a list entry by name: a guide by its guideId, anything else by "item" and its index,
    // such as "item120104". The comparison with the item name belongs to the second branch of the
    // conditional only, so a guide is never matched by its index. Returns null when nothing in the
    // list fits.
    static std::shared_ptr<UserElementData> Listed(GuideInformation* screen, const std::string& id) {
        for (const auto& entry : screen->ListedItems()) {
            const auto* guide = dynamic_cast<const UserGuideData*>(entry.get());
            if (guide ? guide->guideId == id : "item" + std::to_string(entry->INDEX()) == id) return entry;
        }
        return nullptr;
    }
    // Null when the tab holds no page of this type, as the cast is checked at run time.
    static GuideInformationLevelUpPage* LevelUpPage(GuideInformation* screen) {
        return dynamic_cast<GuideInformationLevelUpPage*>(screen->m_RightTab->Page(kTAB::Levelup));
    }
    static GuideInformationLimitBreakPage* LimitBreakPage(GuideInformation* screen) {
        return dynamic_cast<GuideInformationLimitBreakPage*>(screen->m_RightTab->Page(kTAB::LimitBreak));
    }
    // Toasts whose object is inactive are left out, and the rest come in child order. Most callers
    // compare the whole list, so an extra toast fails them as much as a missing one does. With no
    // canvas the list is empty.
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    // Keeps the order of the JSON array, since the tests compare it with the order of the
    // selection.
    static std::vector<std::string> Ids(const platform::JSONNode& list) {
        std::vector<std::string> ids;
        for (const platform::JSONNode& id : list.Children()) ids.push_back(id.Value());
        return ids;
    }
    // One touch may not be enough to close the popup, so a second follows. It goes out only while
    // Get still finds the popup, because the pointer must not be used once the first touch has
    // closed it. Calling this with no growth popup open just runs a frame.
    static void CloseGrowthPopup() {
        if (CharacterGrowthPopup* growth = Get<CharacterGrowthPopup>()) {
            growth->OnClickWholePopup();
            if (Get<CharacterGrowthPopup>()) growth->OnClickWholePopup();
        }
        Frame();
    }
};

TEST_F(GuideGrowthTest, TheLevelUpRuleRefusesWhatCannotBeTakenAndLetsTheLastMaterialReachTheLimit) {
    struct Case {
        const char* Name;
        std::function<void(GuideInformation*)> Prepare;  // chooses the selection
        // A function and not a ready entry, because the table is built before the guides are
        // registered below. The lookup of "m0" or "locked" has to wait until the case runs.
        std::function<std::shared_ptr<UserElementData>()> Probe;
        bool Accepted;
    };
    // Nine free guides and the C items give ten entries.
    const auto tenEntries = [](GuideInformation* screen) {
        for (int i = 0; i < 9; ++i) screen->OnTouchSlotEvent(Listed(screen, "m" + std::to_string(i)));
        screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    };
    const Case cases[] = {
        {"ten entries take more of a chosen item", tenEntries, [] { return Entry(kC_ITEM, 1); }, true},
        {"ten entries take no new item kind", tenEntries, [] { return Entry(kUC_ITEM, 1); }, false},
        {"ten entries take no other guide", tenEntries, [] { return DataManager::Instance()->GetGuideData("m9"); }, false},
        {"a chosen guide is not taken twice", [](GuideInformation* s) { s->OnTouchSlotEvent(Listed(s, "m0")); },
         [] { return DataManager::Instance()->GetGuideData("m0"); }, false},
        {"a locked guide", nullptr, [] { return DataManager::Instance()->GetGuideData("locked"); }, false},
        {"all that is owned is chosen",
         [](GuideInformation* s) {
             for (int i = 0; i < 3; ++i) s->OnTouchSlotEvent(Listed(s, "item120111"));
         },
         [] { return Entry(kUC_ITEM, 1); }, false},
        {"a fresh guide", nullptr, [] { return DataManager::Instance()->GetGuideData("m0"); }, true},
    };
    Guide("up", kSSR, 5);
    for (int i = 0; i < 10; ++i) Guide("m" + std::to_string(i), kR);
    Guide("locked", kR)->isLock = true;
    Item(kC_ITEM, 50);
    Item(kUC_ITEM, 3);
    // The screen is rebuilt for each case, otherwise the selection of one case would count towards
    // the next. The guides and items are shared, as asking the rule or choosing an entry uses
    // nothing up.
    for (const Case& c : cases) {
        GuideInformation* screen = Open(kTAB::Levelup, "up");
        ASSERT_NE(screen, nullptr) << c.Name;
        // Cases that need no selection leave Prepare empty, and calling an empty std::function
        // would throw.
        if (c.Prepare) c.Prepare(screen);
        EXPECT_EQ(screen->IsValidLevelUpAddItem(*c.Probe()), c.Accepted) << c.Name;
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
    }

    // At 18900 of the 19000 that level 20 needs: one C item (100) reaches it exactly and
    // one more is still taken, since the rule looks before adding; then nothing is.
    Guide("up", kSSR, 19, 1800);
    GuideInformation* screen = Open(kTAB::Levelup, "up");
    ASSERT_NE(screen, nullptr);
    screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    EXPECT_TRUE(screen->IsValidLevelUpAddItem(*Entry(kC_ITEM, 1))) << "exactly at the limit's total";
    screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), 2);
    EXPECT_FALSE(screen->IsValidLevelUpAddItem(*Entry(kC_ITEM, 1)));
    EXPECT_FALSE(screen->IsValidLevelUpAddItem(*DataManager::Instance()->GetGuideData("m0")));
    // CalculateLevel gives the levels gained, not the level reached. The two C items bring 18900
    // to 19100, past the 19000 of level 20, and the gain is still 1, from 19 to 20.
    EXPECT_EQ(LevelUpPage(screen)->CalculateLevel(GuideInformation::CalculateExp(screen->SelectedUpgradeItems())), 1)
        << "the preview stops at the limit";
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
    Frame();

    // An unpromoted guide is capped at level 20, so this one has no room at all. Unlike the direct
    // question to the rule, the touch must also tell the player, with toast 300000.
    Guide("up", kSSR, 20);
    screen = Open(kTAB::Levelup, "up");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsValidLevelUpAddItem(*Entry(kC_ITEM, 1))) << "at the promotion's limit nothing is taken";
    screen->OnTouchSlotEvent(Listed(screen, "m0"));
    EXPECT_TRUE(screen->SelectedUpgradeItems().empty());
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(300000)});
}

TEST_F(GuideGrowthTest, ExperienceAndCostAddUpItemsAndGuidesByGrade) {
    Guide("up", kSSR, 1);
    // Both sums are static and work on a plain list, so no screen is opened. A guide's level and
    // experience count towards what it gives but not towards what it costs: "r" gives 690 and
    // costs the same 500 as a new guide of its grade. The unknown index has to be skipped by both
    // sums.
    const UserList<UserElementData> selection = {
        Entry(kC_ITEM, 3), Entry(kSR_ITEM, 2), Guide("r", kR, 3, 10), Guide("sr", kSR), Guide("ssr", kSSR), Entry(999999, 4)};
    // 300 + 1000 from the items; R: 500 + 180 (its level) + 10; SR: 1000; SSR: 3000; the unknown item gives nothing.
    EXPECT_EQ(GuideInformation::CalculateExp(selection), 300 + 1000 + 690 + 1000 + 3000);
    // 3 x 100 + 2 x 500 for the items, 500, 1000 and 2000 for the guides.
    EXPECT_EQ(GuideInformationLevelUpPage::CalculateCost(selection), 300 + 1000 + 500 + 1000 + 2000);
    EXPECT_EQ(GuideInformationLevelUpPage::CostItemIndex(), kGOLD);
    EXPECT_EQ(GuideInformation::CalculateExp({}), 0);
}

TEST_F(GuideGrowthTest, ThePageShowsThePreviewAndTheCostRedWhenShortButStillSends) {
    Guide("up", kSSR, 1);
    Item(kC_ITEM, 10);
    Item(kGOLD, 250);
    GuideInformation* screen = Open(kTAB::Levelup, "up");
    ASSERT_NE(screen, nullptr);
    GuideInformationLevelUpPage* page = LevelUpPage(screen);
    EXPECT_TRUE(page->IsButtonLocked()) << "nothing chosen";
    EXPECT_FALSE(page->m_ObjectOfCost->ActiveSelf());
    EXPECT_EQ(page->m_GuideRegisterItemButton.m_Text->GetText(), Text(310006));
    // A touch on the locked button is still handled: it plays sound 13 and queues no request.
    page->OnTouchLevelUp();
    EXPECT_EQ(PlayingUISound(), 13);
    EXPECT_TRUE(Pending().empty());

    for (int i = 0; i < 3; ++i) screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    EXPECT_FALSE(page->IsButtonLocked());
    EXPECT_EQ(page->m_TextOfCost->GetText(), "300");
    // The cost of 300 is above the 250 owned. Red is recognised by its green channel being zero,
    // as white text would have it at full.
    EXPECT_EQ(page->m_TextOfCost->GetColor().g, 0) << "250 gold are owned";
    EXPECT_EQ(page->m_GuideRegisterItemButton.m_Text->GetText(), Text(310007));
    // 300 experience from level 1 of grade 5: 100 to level 2, 200 to level 3.
    EXPECT_EQ(page->m_GuideUpgradeLevel.m_TextOfLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(321013, {3, 20}));
    // The plus text shows the levels gained (2), while the text before it pairs the level reached
    // with the current cap (3 of 20).
    EXPECT_EQ(page->m_GuideUpgradePlusLevel.m_TextOfLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(321014, {2}));
    EXPECT_EQ(page->m_GuideUpgradeExp.m_TextOfExp->GetText(), TextManager::Instance()->GetBundleTextFormating(51100, {100, 100}));
    EXPECT_TRUE(page->m_GuideUpgradeStat.m_ObjectOfStat->ActiveSelf());
    ASSERT_NE(page->m_ListOfMaterialSlot[0].Get(), nullptr);
    // Three C items fill a single material slot because slots stand for entries, not pieces, so
    // the second slot stays hidden.
    EXPECT_TRUE(page->m_ListOfMaterialSlot[0]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(page->m_ListOfMaterialSlot[1]->GetSceneObject()->ActiveSelf());
    InventoryGuideDetail* detail = PrefabCreator::CreateBundleSUI<InventoryGuideDetail>();
    ASSERT_NE(detail, nullptr);
    detail->UpdateUI("up");
    // The detail was filled with the earlier object, and this call swaps the map's entry for a new
    // one. The pointers can match below only if sending the level-up makes the detail look the
    // guide up again. No answer has been given by then, so the refresh belongs to the send.
    const auto fresh = Guide("up", kSSR, 1);
    page->OnTouchLevelUp();
    ASSERT_EQ(Pending().size(), 1u) << "short of gold, the server decides";
    EXPECT_EQ(detail->Data(), fresh) << "the inventory's detail read the guide again";
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/guide/levelUp");

    // The material slot's touch gives one back.
    page->m_ListOfMaterialSlot[0]->OnTouch();
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), 2);
    // The same button has two jobs: with something chosen it clears the selection, with nothing
    // chosen it adds all it may. Its label changes with it, from 310006 to 310007.
    page->OnTouchRegisterItem();
    EXPECT_TRUE(screen->SelectedUpgradeItems().empty()) << "the register button empties a selection";
}

TEST_F(GuideGrowthTest, ValuableGuidesAskFirstWithTheirWarningAndOnlyTheConfirmSends) {
    struct Case {
        const char* Name;
        int Tid, Level, Exp, LimitBreak;
        // Zero means that no question is expected. Otherwise the text depends on how many reasons
        // apply: 321002 for one, 321010 for two, 321011 for three.
        int Text;
        // The reasons filled into the text, in a fixed order: grade, limit break, growth. Level
        // and experience share 359019, so a guide at level 1 with 5 experience warns just like one
        // at level 2.
        std::vector<int> Parts;
    };
    const Case cases[] = {
        {"plain", kR, 1, 0, 0, 0, {}},
        {"SSR", kSSR, 1, 0, 0, 321002, {359017}},
        {"limit-broken", kR, 1, 0, 1, 321002, {359018}},
        {"levelled", kR, 2, 0, 0, 321002, {359019}},
        {"with experience", kR, 1, 5, 0, 321002, {359019}},
        {"SSR and grown", kSSR, 3, 0, 0, 321010, {359017, 359019}},
        {"SSR and limit-broken", kSSR, 1, 0, 2, 321010, {359017, 359018}},
        {"limit-broken and grown", kR, 2, 0, 1, 321010, {359018, 359019}},
        {"all three", kSSR, 2, 0, 1, 321011, {359017, 359018, 359019}},
    };
    Guide("up", kSR, 1);
    for (const Case& c : cases) {
        // Replaces the material guide of the previous case. The guide being raised stays as it
        // was, because each request in this loop is answered with an error.
        Guide("m", c.Tid, c.Level, c.Exp, c.LimitBreak);
        GuideInformation* screen = Open(kTAB::Levelup, "up");
        ASSERT_NE(screen, nullptr) << c.Name;
        screen->OnTouchSlotEvent(Listed(screen, "m"));
        ASSERT_EQ(screen->SelectedUpgradeItems().size(), 1u) << c.Name;
        LevelUpPage(screen)->OnTouchLevelUp();
        DecompositionAlertPopup* alert = Get<DecompositionAlertPopup>();
        if (c.Text == 0) {
            EXPECT_EQ(alert, nullptr) << c.Name;
            EXPECT_EQ(Pending().size(), 1u) << c.Name;
        } else {
            ASSERT_NE(alert, nullptr) << c.Name;
            std::vector<platform::FormatArg> args;
            for (int part : c.Parts) args.emplace_back(Text(part));
            EXPECT_EQ(alert->m_TextOfTop->GetText(), TextManager::Instance()->GetBundleTextFormating(c.Text, args)) << c.Name;
            EXPECT_EQ(alert->m_TextOfBottom->GetText(), Text(321015));
            ASSERT_EQ(alert->ItemDatas().size(), 1u);
            EXPECT_TRUE(Pending().empty()) << c.Name << ": nothing before the confirm";
            // The dismissal must leave the selection alone: the next touch on the level-up button
            // asks again without the guide being chosen anew.
            alert->OnTouchCancel();
            Frame();
            EXPECT_TRUE(Pending().empty()) << c.Name << ": a dismissal sends nothing";
            LevelUpPage(screen)->OnTouchLevelUp();
            Get<DecompositionAlertPopup>()->OnTouchConfirm();
            EXPECT_EQ(Pending().size(), 1u) << c.Name;
        }
        // Fails the queued request, so that Pending() is empty again for the count in the next
        // case.
        Answer("", true);
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
    }
}

TEST_F(GuideGrowthTest, TheLevelUpSendsTheSelectionInOrderAndItsAnswerChainsGrowthRewardsAndTheReopenedTab) {
    Guide("up", kSR, 1);
    Guide("a", kR);
    Guide("b", kR);
    Item(kC_ITEM, 10);
    Item(kUC_ITEM, 10);
    GuideInformation* screen = Open(kTAB::Levelup, "up");
    ASSERT_NE(screen, nullptr);
    // The touches mix guides and items on purpose. Two touches on the C item become one entry with
    // count 2, so five touches leave four entries.
    screen->OnTouchSlotEvent(Listed(screen, "b"));
    screen->OnTouchSlotEvent(Listed(screen, "item120111"));
    screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    screen->OnTouchSlotEvent(Listed(screen, "item120104"));
    screen->OnTouchSlotEvent(Listed(screen, "a"));
    std::vector<std::string> guideOrder;
    std::vector<int> itemOrder;
    // The expected order is read from the screen and split the way the request splits it, into
    // guides and items. The test therefore holds the request to the selection without fixing how
    // the selection sorts itself.
    for (const auto& entry : screen->SelectedUpgradeItems()) {
        if (const auto* guide = dynamic_cast<const UserGuideData*>(entry.get())) guideOrder.push_back(guide->guideId);
        else itemOrder.push_back(entry->INDEX());
    }
    GuideInformationLevelUpPage* page = LevelUpPage(screen);

    // An error keeps everything as it was.
    page->OnTouchLevelUp();
    // The first request is still unanswered, so this touch must add nothing to the queue.
    page->OnTouchLevelUp();
    ASSERT_EQ(Pending().size(), 1u) << "one request at a time";
    Answer("", true);
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 4u);
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);

    page->OnTouchLevelUp();
    ASSERT_EQ(Pending().size(), 1u);
    const platform::JSONNode body = Body(Pending()[0]);
    EXPECT_EQ(body["guideId"].Value(), "up");
    EXPECT_EQ(Ids(body["useGuideList"]), guideOrder) << "the selection's order";
    ASSERT_EQ(body["useItemList"].Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(body["useItemList"][i]["tid"].AsInt(), itemOrder[static_cast<size_t>(i)]);
        EXPECT_EQ(body["useItemList"][i]["count"].AsInt(), itemOrder[static_cast<size_t>(i)] == kC_ITEM ? 2 : 1);
    }
    // The answer carries the guide's new state and two C items handed back. They must surface one
    // after the other: growth popup and toast at once, rewards and the reopened tab only after the
    // growth popup is closed.
    Answer(R"({"guideList":[{"guideId":"up","tid":20102,"level":4,"exp":0}],
               "getItemList":[{"rewardType":3,"tid":120104,"count":2}]})");
    CharacterGrowthPopup* growth = Get<CharacterGrowthPopup>();
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->CurrentAnim(), CharacterGrowthPopup::kANIMATION::UI_GuideLevelUPPopup);
    // The guide was level 1 when the request went out. If the popup read the old level after the
    // answer had been applied, it would show a 4 here as well.
    EXPECT_EQ(growth->m_GuideLevelUp->m_BeforLevel->GetText().find('4'), std::string::npos) << "before is the old level";
    EXPECT_NE(growth->m_GuideLevelUp->m_AfterLevel->GetText().find('4'), std::string::npos);
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(321005)});
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr) << "the rewards wait for the growth popup";
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 4u) << "the tab reopens after the popup";
    CloseGrowthPopup();
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(Get<CommonRewardPopup>()->Rewards().size(), 1u);
    // The tab is reopened in the same screen object, with an empty selection and the raised guide.
    ASSERT_EQ(Get<GuideInformation>(), screen);
    EXPECT_TRUE(screen->SelectedUpgradeItems().empty());
    EXPECT_EQ(screen->UpgradeGuide()->level, 4);
}

TEST_F(GuideGrowthTest, AddAllTakesCItemsFirstAndAHoldSpeedsUpUntilWhatIsOwned) {
    // Level 19 of grade 4 (13680) to 20 (15200): 1520 to go, C items of 100 each.
    Guide("up", kSR, 19);
    // An unlocked guide that could be chosen by hand, present so that adding all has something to
    // pass over.
    Guide("free", kR);
    Item(kC_ITEM, 10);
    Item(kUC_ITEM, 10);
    GuideInformation* screen = Open(kTAB::Levelup, "up");
    ASSERT_NE(screen, nullptr);
    LevelUpPage(screen)->OnTouchRegisterItem();
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), 10) << "every C item, 1000 experience";
    // UC items go on while the total is within the limit: 1000, 1200, 1400, then 1600 is past it.
    EXPECT_EQ(screen->SelectedCount(kUC_ITEM), 3);
    EXPECT_FALSE(screen->IsSelected(*DataManager::Instance()->GetGuideData("free"))) << "never a guide";

    // Level 1 leaves 15200 experience to go, far more than 25 C items give, so the hold below is
    // stopped by the amount owned and not by the level limit.
    Guide("up", kSR, 1);
    Item(kC_ITEM, 25);
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
    Frame();
    screen = Open(kTAB::Levelup, "up");
    ASSERT_NE(screen, nullptr);
    const auto item = Listed(screen, "item120104");
    screen->OnPointerDownSlotEvent(item);
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), 1) << "the first step at once";
    std::vector<int> gains;
    for (int i = 0; i < 12; ++i) {
        const int before = screen->SelectedCount(kC_ITEM);
        Frame(GuideInformation::kPRESS_INTERVAL);
        gains.push_back(screen->SelectedCount(kC_ITEM) - before);
    }
    // Ten steps of one, counting the one at pointer down, then steps of two. After these twelve
    // intervals 1 + 9 + 3 x 2 = 16 are chosen.
    for (size_t i = 0; i < gains.size(); ++i) EXPECT_EQ(gains[i], i < 9 ? 1 : 2) << "step " << i + 2;
    screen->OnPointerUpSlotEvent(item);
    const int held = screen->SelectedCount(kC_ITEM);
    Frame(1.0f);
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), held) << "released";
    screen->OnPointerDownSlotEvent(item);
    // Nine items are missing, so twenty intervals are enough even at one a step. The hold must
    // then end by itself, as no pointer up has been sent when IsPressing is checked.
    for (int i = 0; i < 20; ++i) Frame(GuideInformation::kPRESS_INTERVAL);
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), 25) << "stops at what is owned";
    EXPECT_FALSE(screen->IsPressing());

    // On the cell itself: a tap takes one, a press held past half a second keeps taking until released.
    screen->OnTouchRemoveAllItemEvent();
    InventoryItemSlot* cell = nullptr;
    // A live cell may hold no data, so that is tested before its index is read.
    for (InventoryItemSlot* slot : screen->LiveSlots())
        if (slot->Data() && slot->Data()->INDEX() == kC_ITEM) cell = slot;
    ASSERT_NE(cell, nullptr);
    const engine::Ref<engine::SceneObject> target(cell->GetSceneObject());
    ASSERT_TRUE(engine::InputDriver::Tap(target));
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), 1);
    ASSERT_TRUE(engine::InputDriver::PressAndHold(target, 1.0f));
    const int afterHold = screen->SelectedCount(kC_ITEM);
    EXPECT_GT(afterHold, 3) << "half a second of steps";
    // Staying below 25 shows that the release ended the hold, not the lack of further items.
    EXPECT_LT(afterHold, 25);
    Frame(1.0f);
    EXPECT_EQ(screen->SelectedCount(kC_ITEM), afterHold) << "released";
}

TEST_F(GuideGrowthTest, TheLimitBreakTakesCopiesUpToTheCapAsksAboutGrownOnesAndCountsTheirOwnSteps) {
    Guide("up", kSSR);
    Guide("c1", kSSR);
    // A copy is worth one step plus the limit breaks it already has: c1 gives 1, c2 gives 3 and c3
    // gives 2. The first two make 4, and c3 would make 6 against the cap of 5.
    Guide("c2", kSSR, 1, 0, 2);
    Guide("c3", kSSR, 1, 0, 1);
    GuideInformation* screen = Open(kTAB::LimitBreak, "up");
    ASSERT_NE(screen, nullptr);
    GuideInformationLimitBreakPage* page = LimitBreakPage(screen);
    EXPECT_TRUE(page->IsButtonLocked());
    screen->OnTouchSlotEvent(Listed(screen, "c1"));
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 1u) << "an untouched copy is added at once";
    screen->OnTouchSlotEvent(Listed(screen, "c2"));
    CommonPopup* question = Get<CommonPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->m_Message->GetText(), Text(320016));
    EXPECT_FALSE(question->m_IsBackgroundEscape);
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 1u) << "not before the confirm";
    question->OnTouchConfirm();
    Frame();
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 2u);
    EXPECT_EQ(GuideInformationLimitBreakPage::Gain(screen->SelectedUpgradeItems()), 4) << "c2 brings its own two";
    EXPECT_EQ(page->m_GuideLimitBreak.m_TextOfAddLimitBreak->GetText(), TextManager::Instance()->GetBundleTextFormating(323004, {4}));
    screen->OnTouchSlotEvent(Listed(screen, "c3"));
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 2u) << "c3 and its own step would take 4 past the cap of 5";
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(300000)});
    EXPECT_FALSE(page->IsButtonLocked());

    // An error lifts the cover and keeps the selection; a success shows the result and reopens.
    page->OnTouchLimitBreak();
    // The button is covered from the first touch until the answer, so the second touch sends
    // nothing.
    page->OnTouchLimitBreak();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/guide/limitBreak");
    EXPECT_EQ(Ids(Body(Pending()[0])["useGuideList"]), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_TRUE(page->IsButtonLocked()) << "covered while it is sent";
    Answer("", true);
    EXPECT_FALSE(page->IsButtonLocked());
    EXPECT_EQ(screen->SelectedUpgradeItems().size(), 2u);
    page->OnTouchLimitBreak();
    Answer(R"({"guideList":[{"guideId":"up","tid":20101,"level":1,"limitBreak":4}]})");
    CharacterGrowthPopup* growth = Get<CharacterGrowthPopup>();
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->CurrentAnim(), CharacterGrowthPopup::kANIMATION::UI_GuideOverlapPopup);
    // Only the last toast is compared, since the earlier refusal may still be on show.
    EXPECT_EQ(ShownToasts().back(), Text(321007));
    // This differs from the level-up, which keeps its selection until the growth popup is closed.
    EXPECT_TRUE(screen->SelectedUpgradeItems().empty()) << "reopened at once";
    EXPECT_EQ(screen->UpgradeGuide()->limitBreak, 4);
}

TEST_F(GuideGrowthTest, EachGrowthOfACopyAsksItsOwnQuestionAndAddAllTakesTheUntouchedUnlockedCopies) {
    const struct {
        const char* Name;
        int Level, Exp, LimitBreak, Promotion;
        // Only one question is asked, and the strongest reason wins: limit break before promotion
        // before level or experience. The first case is also promoted and still gets 320016; the
        // second is level 20 and gets 320017.
        int Question;
    } cases[] = {
        {"limit-broken", 1, 0, 1, 1, 320016},
        {"promoted", 20, 0, 0, 1, 320017},
        {"levelled", 2, 0, 0, 0, 320018},
        {"experience only", 1, 1, 0, 0, 320018},
    };
    Guide("up", kSSR);
    for (const auto& c : cases) {
        Guide("copy", kSSR, c.Level, c.Exp, c.LimitBreak, c.Promotion);
        GuideInformation* screen = Open(kTAB::LimitBreak, "up");
        ASSERT_NE(screen, nullptr) << c.Name;
        screen->OnTouchSlotEvent(Listed(screen, "copy"));
        ASSERT_NE(Get<CommonPopup>(), nullptr) << c.Name;
        EXPECT_EQ(Get<CommonPopup>()->m_Message->GetText(), Text(c.Question)) << c.Name;
        // The question is removed unanswered, so the next case cannot mistake it for its own.
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
    }

    // One guide for each way the choice can go: untouched, locked, paired with an esper, grown,
    // and of another tid. Only the first and the third may be added without a question.
    Guide("copy", kSSR);
    Guide("locked", kSSR)->isLock = true;
    Guide("paired", kSSR)->equipEsperId = "e10101";
    Guide("grown", kSSR, 3);
    Guide("other", kR);
    GuideInformation* screen = Open(kTAB::LimitBreak, "up");
    ASSERT_NE(screen, nullptr);
    screen->OnTouchSlotEvent(Listed(screen, "locked"));
    EXPECT_TRUE(screen->SelectedUpgradeItems().empty()) << "the server takes no locked copy";
    screen->OnTouchSlotEvent(Listed(screen, "paired"));
    ASSERT_EQ(screen->SelectedUpgradeItems().size(), 1u) << "a paired copy is taken (its esper loses it)";
    LimitBreakPage(screen)->OnTouchRegisterItem();
    EXPECT_TRUE(screen->SelectedUpgradeItems().empty()) << "the register button removes all first";
    LimitBreakPage(screen)->OnTouchRegisterItem();
    std::vector<std::string> taken;
    for (const auto& entry : screen->SelectedUpgradeItems()) taken.push_back(dynamic_cast<const UserGuideData*>(entry.get())->guideId);
    // Sorted because the order in which add-all picks the copies is not what is tested here.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{"copy", "paired"})) << "add-all takes the untouched copies, paired or not";
    // The copy at level 3 would raise a question if touched, so add-all leaves it out instead of
    // asking.
    EXPECT_EQ(Get<CommonPopup>(), nullptr) << "add-all asks nothing";
}

// A hold speeds up, but each item it takes passes the adding rule: owning a few
// more than the rule takes, the last pass stops where adding all stops.
TEST_F(GuideGrowthTest, AHoldStopsWhereTheAddingRuleStops) {
    Guide("up", kSR, 1);
    Item(kC_ITEM, 1000);
    GuideInformation* screen = Open(kTAB::Levelup, "up");
    ASSERT_NE(screen, nullptr);
    // Adding all, with more than enough owned, measures the rule's own limit. The 15200 experience
    // to level 20 take 152 C items, and one more fits because the rule looks before adding, which
    // makes 153.
    LevelUpPage(screen)->OnTouchRegisterItem();
    const int limit = screen->SelectedCount(kC_ITEM);
    ASSERT_GT(limit, 30) << "far enough for the hold to speed up";
    ASSERT_LT(limit, 1000);
    // With a few items to spare, a fast step that checked only the amount owned would run past the
    // limit on its last pass. Several surpluses are tried because the size of that overshoot
    // depends on how many are left over.
    for (int extra = 1; extra <= 8; ++extra) {
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        Frame();
        Item(kC_ITEM, limit + extra);
        screen = Open(kTAB::Levelup, "up");
        ASSERT_NE(screen, nullptr);
        const auto item = Listed(screen, "item120104");
        screen->OnPointerDownSlotEvent(item);
        // The bound of 400 keeps a hold that never ends from hanging the test; the comparison
        // below then decides.
        for (int i = 0; i < 400 && screen->IsPressing(); ++i) Frame(GuideInformation::kPRESS_INTERVAL);
        screen->OnPointerUpSlotEvent(item);
        EXPECT_EQ(screen->SelectedCount(kC_ITEM), limit) << limit + extra << " owned";
    }
}

// Shares the user data, helpers and cleanup of the growth tests; the inherited TearDown already
// destroys the promotion popup.
class GuidePromotionTest : public GuideGrowthTest {
protected:
    // The guide is looked up when this is called, so it has to be registered before. The callback
    // is set only when one is given; an empty function is not handed to the popup.
    GuideInformationPromotion* OpenPromotion(const std::string& id, std::function<void()> disposed = {}) {
        std::shared_ptr<const UserGuideData> guide = DataManager::Instance()->GetGuideData(id);
        PrefabCreator::CreateOrGetBundleSUI<GuideInformationPromotion>([guide, disposed](GuideInformationPromotion* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(guide);
            if (disposed) popup->SetDisposeCallback(disposed);
        });
        Frame();
        return Get<GuideInformationPromotion>();
    }
    static GuideInformationPromotionPage* PromotionPage(GuideInformationPromotion* popup) {
        return dynamic_cast<GuideInformationPromotionPage*>(popup->m_RightTab->Page(kTAB::Promotion));
    }
};

TEST_F(GuidePromotionTest, TheLimitBreakPageAndThePromotionDescribeThePairAndGuidingSkillsAtTheGuidesLimitBreak) {
    Guide("g", kSSR, 20, 0, 2);
    const GuideData* row = TableManager::Instance()->GetGuideData(kSSR);
    ASSERT_NE(row, nullptr);
    const SkillData* guiding = TableManager::Instance()->GetSkillData(row->BaseSkillGroup.Guiding);
    ASSERT_NE(guiding, nullptr);
    // An ASSERT inside this lambda leaves only the lambda, so a failure for one page does not keep
    // the other from being checked. The trace names the page in the message.
    const auto check = [&](const InventoryGuideDesc& desc, const char* where) {
        SCOPED_TRACE(where);
        // The sizes are compared first, because the loop uses one index for both the shown rows
        // and the table's pairs.
        ASSERT_EQ(desc.PairRows().size(), row->CoupleActorID.size());
        for (size_t i = 0; i < desc.PairRows().size(); ++i) EXPECT_EQ(desc.PairRows()[i]->CoupleActorID(), row->CoupleActorID[i].ID) << i;
        ASSERT_NE(desc.SkillRow(), nullptr);
        // The guide has two limit breaks, so the skill must be described at step 2 and not at its
        // base.
        EXPECT_EQ(desc.SkillRow()->m_TextOfDesc->GetText(), guiding->GetSkillDesc(2));
        ASSERT_NE(desc.m_Content.Get(), nullptr);
        EXPECT_TRUE(desc.m_Content->ActiveInHierarchy());
    };
    GuideInformation* screen = Open(kTAB::LimitBreak, "g");
    ASSERT_NE(screen, nullptr);
    check(LimitBreakPage(screen)->m_GuideDesc, "limit break");
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
    Frame();
    GuideInformationPromotion* popup = OpenPromotion("g");
    ASSERT_NE(popup, nullptr);
    check(PromotionPage(popup)->m_GuideDesc, "promotion");
}

TEST_F(GuidePromotionTest, OwningEveryQuantityExactlyLiftsTheCoverAndOneShortKeepsIt) {
    const struct {
        int Gold, Material;
        // Each short case lacks a single unit of one thing, which shows that both gold and
        // material are checked and that owning exactly enough will do.
        bool Locked;
    } cases[] = {{5000, 5, false}, {4999, 5, true}, {5000, 4, true}};
    Guide("g", kSSR, 20);
    for (const auto& c : cases) {
        Item(kGOLD, c.Gold);
        Item(kPROMOTION_ITEM, c.Material);
        GuideInformationPromotion* popup = OpenPromotion("g");
        ASSERT_NE(popup, nullptr);
        GuideInformationPromotionPage* page = PromotionPage(popup);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->IsButtonLocked(), c.Locked) << c.Gold << " gold, " << c.Material;
        EXPECT_EQ(page->m_TextOfCost->GetText(), "5000");
        EXPECT_EQ(engine::Color32::FromColor(page->m_TextOfCost->GetColor()), ColorHelper::HexToColor(c.Gold < 5000 ? "#FA3737" : "#FFFFFF"));
        CharacterInformationUpgradeMaterialSlot* slot = page->m_ListOfMaterialSlots[0].Get();
        EXPECT_TRUE(slot->IsShown());
        // The slot judges the material alone: with 4999 gold and 5 pieces the page is locked, yet
        // the slot uses the text for enough.
        EXPECT_EQ(slot->CountText(), TextManager::Instance()->GetBundleTextFormating(c.Material < 5 ? 311007 : 51100, {c.Material, 5}));
        EXPECT_FALSE(page->m_ListOfMaterialSlots[1]->IsShown()) << "gold is no material";
        page->OnTouchUpgrade();
        EXPECT_EQ(Pending().size(), c.Locked ? 0u : 1u);
        if (c.Locked) EXPECT_EQ(PlayingUISound(), 13);
        else Answer("", true);
        UIInstanceManager::Instance()->Destroy<GuideInformationPromotion>();
        Frame();
    }
}

TEST_F(GuidePromotionTest, TheStarsAndLimitsPreviewTheStepAndTheAnswerShowsTheResultAndCloses) {
    // One promotion done puts the cap at 30, and the guide has reached it. The next step is the
    // second: it costs 10000 gold and lifts the cap to 40.
    Guide("g", kSSR, 30, 0, 0, 1);
    Item(kGOLD, 20000);
    Item(kPROMOTION_ITEM, 20);
    int disposed = 0;
    GuideInformationPromotion* popup = OpenPromotion("g", [&] { ++disposed; });
    ASSERT_NE(popup, nullptr);
    GuideInformationPromotionPage* page = PromotionPage(popup);
    const auto& stars = page->m_GuideUpgradePromotion.m_ListOfStarImage;
    ASSERT_GE(stars.size(), 3u);
    EXPECT_EQ(engine::Color32::FromColor(stars[0]->GetColor()), ColorHelper::HexToColor("FFFFFF", 255)) << "earned";
    EXPECT_EQ(engine::Color32::FromColor(stars[1]->GetColor()), ColorHelper::HexToColor("FF9F49", 255)) << "being earned";
    EXPECT_EQ(engine::Color32::FromColor(stars[2]->GetColor()), ColorHelper::HexToColor("FFFFFF", 76));
    EXPECT_EQ(page->m_GuideUpgradePromotionLevel.m_TextOfBefore->GetText(), TextManager::Instance()->GetBundleTextFormating(322008, {30, 30}));
    EXPECT_EQ(page->m_GuideUpgradePromotionLevel.m_TextOfAfter->GetText(), TextManager::Instance()->GetBundleTextFormating(322008, {30, 40}));
    EXPECT_EQ(page->m_TextOfCost->GetText(), "10000");

    page->OnTouchUpgrade();
    page->OnTouchUpgrade();
    ASSERT_EQ(Pending().size(), 1u) << "the cover stops a second send";
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/guide/promotionUp");
    EXPECT_EQ(Body(Pending()[0])["guideId"].Value(), "g");
    Answer("", true);
    EXPECT_FALSE(page->IsButtonLocked()) << "an error lifts the cover";
    // A failed request must not count as closing, so the popup stays open and the opener is not
    // called.
    EXPECT_EQ(disposed, 0);
    page->OnTouchUpgrade();
    Answer(R"({"guideList":[{"guideId":"g","tid":20101,"level":30,"promotion":2}]})");
    ASSERT_NE(Get<CharacterGrowthPopup>(), nullptr);
    EXPECT_EQ(Get<CharacterGrowthPopup>()->CurrentAnim(), CharacterGrowthPopup::kANIMATION::UI_GuidePromotionPopup);
    EXPECT_EQ(Get<GuideInformationPromotion>(), nullptr);
    EXPECT_EQ(disposed, 1) << "the opener's callback ran";
}

TEST_F(GuidePromotionTest, EscapingRefreshesTheInventorysGuideDetail) {
    Guide("g", kSSR, 20);
    InventoryGuideDetail* detail = PrefabCreator::CreateBundleSUI<InventoryGuideDetail>();
    ASSERT_NE(detail, nullptr);
    detail->UpdateUI("g");
    GuideInformationPromotion* popup = OpenPromotion("g");
    ASSERT_NE(popup, nullptr);
    // The popup and the detail both still hold the earlier object, while the map now has a
    // promoted one. Leaving by the back button, with no request sent, must be enough to make the
    // detail read the guide again.
    auto fresh = Guide("g", kSSR, 20, 0, 1);
    EXPECT_NE(detail->Data(), fresh);
    popup->OnTouchBack();
    Frame();
    EXPECT_EQ(Get<GuideInformationPromotion>(), nullptr);
    EXPECT_EQ(detail->Data(), fresh);
}

} // namespace guide_growth_test
