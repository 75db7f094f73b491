/*
 * Tests the popup for monthly packages: the state of its slots, the stamp animation with the
 * reward popup that follows, and the way to the shop. SetUp loads two packages, one with day rows
 * and one without, and the tests give the player records that make them active or not. OpenPopup
 * hands over the boards whose rewards are to be shown. ShowRewardAnimation then plays the stamps,
 * and a single reward popup opens after they end.
 */
#include "EventFixture.h"
#include "client/foundation/ui/ShortcutManager.h"

namespace {

// Must match the item id that Days writes into its rows.
constexpr int kPACKAGE_REWARD = 1001001;

// Packages 2 (sold by 3003, 30 days of rebuy limit) and 6 (sold by 3006, no day rows).
class MonthlyPackagesTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        // Package 6 gets no day rows on purpose, so that the empty reward can be tested. Days
        // multiplies its quantity by the day, so package 2 pays 10 on day 1 and 20 on day 2. Only
        // product 3003 has a reward period, whose limit of 30 days is the base of the rebuy
        // numbers.
        LoadBundles({{kATTENDANCE_GROUP, "[" + Board(2, 2, R"("IsShopProduct": true, "ProductID": 3003)") + "," +
                                             Board(6, 2, R"("IsShopProduct": true, "ProductID": 3006, "Index_DESC": 58902)") + "]"},
                     {kATTENDANCE_LIST, "[" + Days(2, 30, 10) + "]"},
                     {kSHOP, "[" + Row(3003, R"("ShopType": 5, "CategoryNo": 3)") + "," + Row(3006, R"("ShopType": 5, "CategoryNo": 3)") + "]"},
                     {kSHOP_PRODUCT, R"([{"Index": 1, "ProductListGroup": 3003, "RewardType": 5, "RewardTypeParam": 2, "RewardTypeQty": 1,
                                          "IsRewardPeriod": true, "RewardPeriod": {"Basic": 30, "Limited": 30}}])"}});
        // Loading the tables starts the clock over.
        SetNowUtc(Utc(2026, 6, 1, 0, 0));
        ShortcutManager::Instance()->Initialization();
    }
    MonthlyPackagePopup* OpenPopup(std::vector<int> boards) {
        // The boards are added in the given order while the popup is being created, so the list is
        // filled before a test starts an animation. An empty list opens the popup with no rewards
        // to pay.
        PrefabCreator::CreateBundleSUI<MonthlyPackagePopup>([boards](MonthlyPackagePopup* popup) {
            for (int board : boards) popup->m_ListOfRewardDatas.push_back(TableManager::Instance()->GetAttendanceGroup(board));
        });
        return Get<MonthlyPackagePopup>();
    }
    static int RewardPopups() {
        int count = 0;
        // Counts every registered reward popup, because a lookup by type returns a single one and
        // would not reveal a second.
        for (SUI* screen : UIInstanceManager::Instance()->Registered())
            if (dynamic_cast<CommonRewardPopup*>(screen)) ++count;
        return count;
    }
    static bool Stamping(const MonthlyPackageSlot* slot) { return slot->m_Animation->IsPlaying(slot->m_AnimationDone); }
};

TEST_F(MonthlyPackagesTest, ASlotShowsItsDaysLeftOrAnInvitation) {
    const int64_t now = Utc(2026, 6, 1, 0, 0);
    struct Case {
        std::string Name;
        std::optional<int64_t> EndDate;
        bool Active;
        int Remaining;
        std::optional<int> Rebuy;
    };
    // The extra hour shows that part of a day is dropped: 35 days and an hour count as 35. The
    // rebuy value is the days left minus the limit of 30, so 35 gives 5, 30 gives 0, and 29 shows
    // no rebuy at all. An end date of 0 means that none is set and counts as active, unlike a
    // missing record.
    const Case cases[] = {
        {"not bought", std::nullopt, false, 0, std::nullopt},
        {"no end set", 0, true, 0, std::nullopt},
        {"ended an hour ago", now - kHOUR, false, 0, std::nullopt},
        {"35 days left", now + 35 * kDAY + kHOUR, true, 35, 5},
        {"30 days left", now + 30 * kDAY + kHOUR, true, 30, 0},
        {"29 days left", now + 29 * kDAY + kHOUR, true, 29, std::nullopt},
    };
    MonthlyPackagePopup* popup = OpenPopup({});
    ASSERT_NE(popup, nullptr);
    MonthlyPackageSlot* slot = popup->m_Popup.m_ListOfMonthlyPackageSlot[0].Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the previous case's record, since the "not bought" case depends on there being
        // none. The same popup is refreshed for each case, so parts shown earlier must also be
        // hidden again.
        User().attendanceList->clear();
        if (c.EndDate) Record(2, 3, 0, *c.EndDate);
        popup->m_Popup.UpdatePopup();
        EXPECT_EQ(slot->GetState() == MonthlyPackageSlot::kSTATE::Active, c.Active);
        EXPECT_EQ(slot->m_RootOfRewardDone->ActiveSelf(), c.Active);
        EXPECT_EQ(slot->m_RootOfPurchaseArrow->ActiveSelf(), !c.Active);
        EXPECT_EQ(slot->m_TextOfInducement->GetSceneObject()->ActiveSelf(), !c.Active);
        EXPECT_EQ(slot->m_RootOfRebuy->ActiveSelf(), c.Rebuy.has_value());
        if (c.Active) {
            EXPECT_EQ(slot->m_TextOfState->GetText(), Text(342001, {c.Remaining}));
        } else {
            EXPECT_EQ(slot->m_TextOfState->GetText(), Text(342003, {}));
            EXPECT_EQ(slot->m_TextOfInducement->GetText(), Text(342002, {Text(58901, {}), TextManager::Instance()->GetItemName(kPACKAGE_REWARD)}));
        }
        if (c.Rebuy) {
            EXPECT_EQ(slot->m_TextOfRebuyDate->GetText(), Text(333038, {*c.Rebuy}));
        }
    }
    EXPECT_EQ(slot->m_RewardItem->m_ItemID, kPACKAGE_REWARD) << "the first day's reward";
    EXPECT_EQ(popup->m_Popup.m_ListOfMonthlyPackageSlot[1]->m_RewardItem->m_ItemID, 0) << "a package without days shows an empty reward";
}

TEST_F(MonthlyPackagesTest, StampsGoToTheNamedPackageOrEveryActiveOneAndOneRewardPopupFollows) {
    const int64_t end = Utc(2026, 6, 20, 0, 0);
    // Both records end 19 days after the clock's time, so both packages are active and can be
    // stamped.
    Record(2, 1, 0, end);
    Record(6, 1, 0, end);
    // Package 6 comes first because it has no reward: collecting must skip it and still reach
    // package 2.
    MonthlyPackagePopup* popup = OpenPopup({6, 2});
    ASSERT_NE(popup, nullptr);
    const auto& slots = popup->m_Popup.m_ListOfMonthlyPackageSlot;
    // A board id stamps that package alone, here the second slot. The later call with 0 stamps all
    // active ones.
    popup->ShowRewardAnimation(6);
    EXPECT_FALSE(Stamping(slots[0].Get()));
    EXPECT_TRUE(Stamping(slots[1].Get()));
    popup->OnEscapeEvent();
    EXPECT_EQ(Get<MonthlyPackagePopup>(), popup) << "no escape before the stamps end";

    popup->ShowRewardAnimation(0);
    EXPECT_TRUE(Stamping(slots[0].Get()));
    EXPECT_TRUE(Stamping(slots[1].Get()));
    // Lets the stamps finish, since the reward popup opens only after them.
    Run(0.7f);
    EXPECT_EQ(RewardPopups(), 1) << "several stamps end in one reward popup";
    ASSERT_EQ(Get<CommonRewardPopup>()->Rewards().size(), 1u) << "the package without a reward is passed over, not the list's end";
    EXPECT_EQ(Get<CommonRewardPopup>()->Rewards()[0].tid, kPACKAGE_REWARD);
    EXPECT_EQ(Get<CommonRewardPopup>()->Rewards()[0].count, 10);
    CloseRewardPopup();
    popup->OnEscapeEvent();
    Frame();
    EXPECT_EQ(Get<MonthlyPackagePopup>(), nullptr);
}

TEST_F(MonthlyPackagesTest, ASlotWithoutAPackageIsNotShown) {
    // Replaces the attendance tables so that only package 2 remains, while the popup still has two
    // slots.
    LoadBundles({{kATTENDANCE_GROUP, "[" + Board(2, 2, R"("IsShopProduct": true, "ProductID": 3003)") + "]"},
                 {kATTENDANCE_LIST, "[" + Days(2, 30, 10) + "]"}});
    MonthlyPackagePopup* popup = OpenPopup({});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_Popup.m_ListOfMonthlyPackageSlot[0]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->m_Popup.m_ListOfMonthlyPackageSlot[1]->GetSceneObject()->ActiveSelf());
}

TEST_F(MonthlyPackagesTest, AnInactivePackageSlotLeadsToTheShopsMonthlyPage) {
    // Only package 2 gets a record, so the first slot is active and the second one invites to buy.
    Record(2, 1, 0, Utc(2026, 6, 20, 0, 0));
    MonthlyPackagePopup* popup = OpenPopup({});
    ASSERT_NE(popup, nullptr);
    const auto& slots = popup->m_Popup.m_ListOfMonthlyPackageSlot;
    engine::InputDriver::Tap(slots[0]->GetSceneObject());
    // A frame runs before the checks, so that a popup closing late or a shop opening late would
    // still be noticed.
    Frame();
    EXPECT_EQ(Get<MonthlyPackagePopup>(), popup) << "an active package's tap does nothing";
    EXPECT_EQ(Get<Shop>(), nullptr);
    engine::InputDriver::Tap(slots[1]->GetSceneObject());
    Frame();
    EXPECT_EQ(Get<MonthlyPackagePopup>(), nullptr);
    ASSERT_NE(Get<Shop>(), nullptr);
    EXPECT_EQ(Get<Shop>()->CurrentMajorClass(), MonthlyPackageSlot::kMONTHLY_PAGE);
}

} // namespace
