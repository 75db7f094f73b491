/*
 * Plays scripted server answers to the client's purchase, reward and chat requests and checks what
 * follows on the client: the request sent, the merge into User(), the callback, the popups and the
 * notices to open screens. A test typically loads small tables, calls a Req method, looks at
 * Pending() and then feeds an Answer(), after which the effects are read. Requests refused on the
 * client leave Pending() empty and get no answer. Purchase outcomes gather in m_Outcomes through a
 * subscription made in SetUp, so tests that loop over purchase cases clear them and the open
 * screens themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/AdjustManager.h"
#include "client/app/AdjustSetting.h"
#include "client/services/net/Receipt.h"
#include "client/app/VantrelManager.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/achievements/AchievementMain.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/features/exploration/ExplorationRewardPopup.h"
#include "client/data/tables/ExplorationUtil.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/features/season_pass/SeasonPassBuyPopup.h"
#include "client/features/shop/Shop.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopBuySuccessPopup.h"
#include "client/lobby/MissionMain.h"
#include "client/services/net/NetFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "client/stage/AutoModeItemExcessPopup.h"
#include "client/stage/ChallengeInformationPopup.h"
#include "client/ui/common/CommonRewardPopup.h"

namespace {

constexpr const char* kSHOP = "Scripts/Table/Shop";
constexpr const char* kSHOP_PRODUCT = "Scripts/Table/ShopProductList";
constexpr const char* kATTENDANCE_GROUP = "Scripts/Table/AttendanceGroup";
constexpr const char* kMISSION = "Scripts/Table/Mission";
constexpr const char* kEXPLORE = "Scripts/Table/Explore";

// Answers of the purchase, mail, pass, roulette, exploration and chat
// requests, with the pack popups they open and the screens they notify open.
class RewardRequestsTest : public NetTest {
protected:
    // The popups that an answer opens are created from their prefab paths, so their assets have to
    // be in the pack before a request is made; they are collected first and installed in one go.
    // The sign-in then supplies the publisher token that ReqPurchase() sends along, without which
    // a purchase is not sent at all.
    void SetUp() override {
        NetTest::SetUp();
        std::vector<engine::PackSourceAsset> assets;
        for (const char* path : {"Prefabs/ToastMessage/ToastCanvas", "Prefabs/ToastMessage/ToastMessage", "Prefabs/Common/ToastPopup"})
            assets.push_back(Asset(path, path));
        AddPackTemplate<ShopBuySuccessPopup>(assets);
        // The package popup's own layout: it shows the package bought.
        MonthlyPackagePopup::RegisterTemplate();
        assets.push_back(Asset(PrefabPaths::GetPath<MonthlyPackagePopup>(), PrefabPaths::GetPath<MonthlyPackagePopup>()));
        AddPackTemplate<CommonRewardPopup>(assets);
        AddPackTemplate<ExplorationRewardPopup>(assets);
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
        ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token")), VantrelManager::kRESULT_TYPE::Success);
        // Subscribed under this as key and capturing this, so TearDown has to remove it by the
        // same key; otherwise a later purchase could write into a fixture that no longer exists.
        Net().OnPurchaseResult.Add(this, [this](NetworkManager::kPURCHASE_RESPONSE r) { m_Outcomes.push_back(r); });
    }
    void TearDown() override {
        Net().OnPurchaseResult.Remove(this);
        platform::VantrelSDK::Reset();
        NetTest::TearDown();
    }

    static engine::PackSourceAsset Asset(const std::string& path, const std::string& templateName) {
        return testpacks::Asset(path + ".prefab", engine::kASSET_KIND::Template, R"({"template": ")" + templateName + R"("})");
    }
    // Lets the client open T by its usual path: a template whose root is given just the component
    // T is registered, and an asset at T's own prefab path points to it. The popup's logic runs
    // without its layout.
    template <typename T>
    static void AddPackTemplate(std::vector<engine::PackSourceAsset>& assets) {
        const std::string name = std::string("RewardRequestsTest/") + T::ClassName();
        engine::Resources::RegisterTemplate(name, [](engine::SceneObject& root) { root.AddComponent<T>(); });
        assets.push_back(Asset(PrefabPaths::GetPath<T>(), name));
    }
    // Opens a bare screen of the class from a built-in template.
    template <typename T>
    static T* Open() {
        const std::string name = std::string("RewardRequestsTest/Open/") + T::ClassName();
        engine::Resources::RegisterTemplate(name, [](engine::SceneObject& root) { root.AddComponent<T>(); });
        return UIInstanceManager::Instance()->Create<T>(name);
    }
    template <typename T>
    static T* Get() { return UIInstanceManager::Instance()->GetObject<T>(); }

    // The outcomes in the order they were raised, repeats included, so a test can tell one success
    // from two.
    std::vector<NetworkManager::kPURCHASE_RESPONSE> m_Outcomes;
};

using RESPONSE = NetworkManager::kPURCHASE_RESPONSE;
using BUY = ShopBuyPopup::kNOTIFY;

TEST_F(RewardRequestsTest, PurchaseWithoutPublisherTokenFailsLocallyAndTellsTheBuyPopups) {
    // Disposing the manager drops the sign-in made by SetUp and the token with it, so the purchase
    // fails before anything is sent. The callback is not called; the failure shows only as one
    // Failed outcome and an abort notice to each open buy popup.
    VantrelManager::Instance()->DisposeObject();
    auto* buy = Open<ShopBuyPopup>();
    auto* step = Open<ShopBuyPopupStep>();
    auto* pass = Open<SeasonPassBuyPopup>();
    std::vector<Call> calls;
    Net().ReqPurchase(3001, 1, nullptr, Recorder(calls));
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(m_Outcomes, std::vector<RESPONSE>{RESPONSE::Failed});
    EXPECT_EQ(buy->ReceivedNotices(), std::vector<BUY>{BUY::PurchaseWasAbort});
    EXPECT_EQ(step->ReceivedNotices(), std::vector<BUY>{BUY::PurchaseWasAbort});
    EXPECT_EQ(pass->ReceivedNotices(), std::vector<SeasonPassBuyPopup::kNOTIFY>{SeasonPassBuyPopup::kNOTIFY::PurchaseWasAbort});
}

// The two lists in an answer act apart: the purchases decide the merge and the callback, the view
// rewards decide the popup, the success outcome and the notices to the shop, the chat and the buy
// popup. Purchases alone therefore give no outcome at all, and the buy popup stays open without a
// notice.
TEST_F(RewardRequestsTest, PurchaseAnswersDecideMergeCallbackPopupAndOutcome) {
    LoadBundles({{kSHOP, R"([{"Index": 2103, "ShopType": 1}])"}, {kITEM, R"([{"Index": 1002001, "Grade": 3}])"}});
    WriteResource("AdjustSetting.json", R"({"m_EventTokens": {"BUY_SHOP_2103": "shop01"}})");
    // Unload() comes between writing the file and Initialization(), so that settings read earlier
    // are dropped and the token for shop index 2103 is found. The end of the test removes the file
    // and unloads again, as later tests would otherwise find these settings.
    AdjustSetting::Unload();
    AdjustManager::Instance()->Initialization();
    struct Case {
        std::string Name;
        std::string Answer;
        bool IsError;
        bool Called;
        bool Merged;
        bool Popup;
        std::vector<RESPONSE> Outcomes;
    };
    const std::string purchases = R"("purchaseList": [{"index": 2103, "count": 1}])";
    const std::string rewards = R"("viewRewardList": [{"rewardType": 3, "tid": 1002001, "count": 300}])";
    const std::vector<Case> cases = {
        {"error", "", true, false, false, false, {RESPONSE::Failed}},
        {"purchases and rewards", "{" + purchases + "," + rewards + "}", false, true, true, true, {RESPONSE::Success}},
        // Without the purchases nothing is merged and the caller is not confirmed; the popup still shows.
        {"rewards only", "{" + rewards + "}", false, false, false, true, {RESPONSE::Success}},
        {"purchases only", "{" + purchases + "}", false, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared so that a list seen below can only come from this case's answer.
        User().purchaseList.reset();
        m_Outcomes.clear();
        auto* shop = Open<Shop>();
        // Told of a success the buy popup closes and is gone after the answer's frames.
        const engine::Ref<ShopBuyPopup> buy(Open<ShopBuyPopup>());
        auto* chat = Open<AIChatting>();
        // The event queue is not emptied between cases, so the count is compared with this one. An
        // answer without error adds one event, whichever lists it holds: the four cases together
        // add three.
        const size_t eventsBefore = AdjustManager::Instance()->QueuedCount();
        std::vector<Call> calls;
        Net().ReqPurchase(2103, 1, nullptr, Recorder(calls));
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(ScriptedNetwork::Header(Pending()[0], "vt-access-token"), std::optional<std::string>("vt-token"));
        Answer(c.Answer, c.IsError);
        EXPECT_EQ(calls.size(), c.Called ? 1u : 0u);
        EXPECT_EQ(User().purchaseList != nullptr, c.Merged);
        EXPECT_EQ(Get<ShopBuySuccessPopup>() != nullptr, c.Popup);
        EXPECT_EQ(m_Outcomes, c.Outcomes);
        EXPECT_EQ(AdjustManager::Instance()->QueuedCount(), eventsBefore + (c.IsError ? 0 : 1)) << "the shop event of a granted purchase";
        if (c.Popup) {
            EXPECT_FALSE(buy) << "told of the success, the buy popup closed";
        } else {
            ASSERT_TRUE(buy);
            EXPECT_EQ(buy->ReceivedNotices(), c.IsError ? std::vector<BUY>{BUY::PurchaseWasAbort} : std::vector<BUY>{});
        }
        EXPECT_EQ(shop->ReceivedNotices().size(), c.Popup ? 1u : 0u);
        EXPECT_EQ(chat->ReceivedNotices().size(), c.Popup ? 1u : 0u);
        UIInstanceManager::Instance()->DestroyAll();
    }
    std::filesystem::remove(Root() / "AdjustSetting.json");
    AdjustSetting::Unload();
}

// One reward row turns into three entries: the esper and the two items of its getItem. Item
// 1002002 leads with grade 5; esper 10101 and item 1002001 share grade 4, and there the type
// decides. The handed list keeps all three, while the listed one leaves out the esper, whose
// isFirst is false, and has two.
TEST_F(RewardRequestsTest, RepeatedEsperWithTwoItemsShowsThreeEntriesByGradeThenType) {
    LoadBundles({{kSHOP, R"([{"Index": 3001, "ShopType": 1}])"},
                 {kITEM, R"([{"Index": 1002001, "Grade": 4}, {"Index": 1002002, "Grade": 5}])"},
                 {kACTOR, R"([{"Index": 10101, "Grade": 4}])"}});
    Net().ReqPurchase(3001, 1, nullptr, nullptr);
    Answer(R"({"viewRewardList": [{"rewardType": 1, "tid": 10101, "count": 1, "isFirst": false,
                                   "getItem": [{"tid": 1002001, "count": 5}, {"tid": 1002002, "count": 1}]}]})");
    auto* popup = Get<ShopBuySuccessPopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<std::pair<kREWARD_TYPE, int>> handed;
    for (const ViewRewardItem& reward : popup->PurchaseInfos()) handed.emplace_back(reward.rewardType, reward.tid);
    const std::vector<std::pair<kREWARD_TYPE, int>> expected = {
        {kREWARD_TYPE::Item, 1002002}, {kREWARD_TYPE::Actor, 10101}, {kREWARD_TYPE::Item, 1002001}};
    EXPECT_EQ(handed, expected) << "grade 5 first; at grade 4 the esper before the item";
    EXPECT_EQ(popup->ListedRewards().size(), 2u) << "a repeated esper is not listed";
}

// Shop row 3003 leads to product group 30, whose second product has IsRewardPeriod set and names
// attendance group 9 as its parameter. That group is the package that the popup has to show at the
// end.
TEST_F(RewardRequestsTest, AttendanceProductRefreshesOnCloseAndOpensThePackageUnlessRunning) {
    LoadBundles({{kSHOP, R"([{"Index": 3003, "ShopType": 5, "ProductListGroup": 30}])"},
                 {kSHOP_PRODUCT, R"([{"Index": 1, "ProductListGroup": 30, "RewardType": 3, "RewardTypeParam": 1002001},
                                     {"Index": 2, "ProductListGroup": 30, "RewardType": 5, "RewardTypeParam": 9, "IsRewardPeriod": true}])"},
                 {kATTENDANCE_GROUP, R"([{"Index": 9, "AttendanceType": 2}])"}});
    struct Case {
        std::string Name;
        bool Running;
        bool UpdateFails;
        bool Package;
    };
    for (const Case& c : std::vector<Case>{{"new package", false, false, true},
                                           {"already running", true, false, false},
                                           {"update error", false, true, true}}) {
        SCOPED_TRACE(c.Name);
        m_Outcomes.clear();
        // A fresh list for each case. A running package is one whose endDate still lies ahead on
        // the server clock, here by ten days, or 864000000 milliseconds.
        User().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
        if (c.Running) {
            auto record = std::make_shared<UserAttendanceInfo>();
            record->groupId = 9;
            record->endDate = ServerClock::GetUniversalTime() + 10LL * 24 * 3600 * 1000;
            (*User().attendanceList)[9] = record;
        }
        auto* shop = Open<Shop>();
        Open<ShopBuyPopup>();
        Net().ReqPurchase(3003, 1, nullptr, nullptr);
        Answer(R"({"viewRewardList": [{"rewardType": 3, "tid": 1002001, "count": 1}]})");
        ASSERT_NE(Get<ShopBuySuccessPopup>(), nullptr);
        // Closing the success popup is what leads to the attendance update, so the popup has to go
        // before the request is looked for in Pending().
        UIInstanceManager::Instance()->Destroy<ShopBuySuccessPopup>();
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(ScriptedNetwork::Path(Pending()[0]), "/api/v1/event/updateAttendance");
        // A failed update still raises the second outcome and still opens the package; of the
        // three cases, only the package that is already running keeps the popup shut.
        Answer("{}", c.UpdateFails);
        EXPECT_EQ(m_Outcomes, (std::vector<RESPONSE>{RESPONSE::Success, RESPONSE::Success}))
            << "the purchase, and again once the package's attendance update answered";
        EXPECT_EQ(shop->ReceivedNotices().size(), 2u) << "the close refreshes the shop";
        auto* package = Get<MonthlyPackagePopup>();
        EXPECT_EQ(package != nullptr, c.Package);
        EXPECT_EQ(Get<ShopBuyPopup>(), nullptr) << "the buy popup closes once its purchase succeeded";
        if (package) {
            ASSERT_EQ(package->m_ListOfRewardDatas.size(), 1u);
            ASSERT_NE(package->m_ListOfRewardDatas[0], nullptr);
            EXPECT_EQ(package->m_ListOfRewardDatas[0]->Index, 9);
            const auto& slots = package->m_Popup.m_ListOfMonthlyPackageSlot;
            ASSERT_FALSE(slots.empty());
            ASSERT_NE(slots[0]->m_Data, nullptr);
            EXPECT_EQ(slots[0]->m_Data->Index, 9) << "the popup shows the package bought";
        }
        UIInstanceManager::Instance()->DestroyAll();
    }
}

// Counterpart of the attendance product above: this shop row has ShopType 1 and no product group,
// so closing the success popup ends the purchase. The second half shows that ReqCreateSteamShop()
// leaves no trace here, neither a request nor a callback.
TEST_F(RewardRequestsTest, CashProductCloseSendsNothingAndShopCreationNeitherSendsNorAnswers) {
    LoadBundles({{kSHOP, R"([{"Index": 3001, "ShopType": 1}])"}});
    Net().ReqPurchase(3001, 1, nullptr, nullptr);
    Answer(R"({"viewRewardList": [{"rewardType": 3, "tid": 1002001, "count": 1}]})");
    UIInstanceManager::Instance()->Destroy<ShopBuySuccessPopup>();
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(m_Outcomes, std::vector<RESPONSE>{RESPONSE::Success}) << "a cash product raises its outcome once";
    std::vector<Call> calls;
    Net().ReqCreateSteamShop(1, 1, "", Recorder(calls));
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(calls.empty());
}

// The callback gets the purchaseList array itself, not the whole answer, and the merge has still
// stored it in User(). The coins of the second answer are read from VantrelManager instead of the
// user data.
TEST_F(RewardRequestsTest, FlashSaleCallbackGetsThePurchaseListTheMergeTookAndCoinsAreStored) {
    std::vector<Call> calls;
    Net().ReqFlashSale(7, Recorder(calls));
    Answer(R"({"purchaseList": [{"index": 3001, "count": 1}]})");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Node, R"([{"index":3001,"count":1}])");
    EXPECT_NE(User().purchaseList, nullptr);

    Net().ReqGetVcoinInfo(Recorder(calls));
    Answer(R"({"coinInfo": {"coins": 120}})");
    EXPECT_EQ(VantrelManager::Instance()->VcoinQty(), 120);
}

// Holding limits are checked before sending, against what is held plus everything the claim would
// bring. With 50 of 100 held, one row of 30 would fit at 80, but both rows of mission 1 make 110
// and the claim is refused. Item 1002002 has MaxStack 0 and still passes with 9, so zero does not
// act as a limit of nothing.
TEST_F(RewardRequestsTest, AchievementClaimsAreRefusedLocallyWithTheirFlags) {
    LoadBundles({{kITEM, R"([{"Index": 1002001, "MaxStack": 100}, {"Index": 1002002, "MaxStack": 0}])"},
                 {kMISSION, R"([{"Index": 1, "MissionContentsType": 10, "ListGroup": 11, "MissionStep": 1, "MissionClearCount": 1,
                                 "RewardItem": [{"RewardType": 3, "ItemID": 1002001, "Qty": 30}, {"RewardType": 3, "ItemID": 1002001, "Qty": 30}]},
                                {"Index": 2, "MissionContentsType": 11, "ListGroup": 12, "MissionStep": 1, "MissionClearCount": 1,
                                 "RewardItem": [{"RewardType": 1, "ItemID": 1002001, "Qty": 500}, {"RewardType": 3, "ItemID": 1002002, "Qty": 9}]}])"}});
    SetItem(1002001, 50);
    // Records an achievement with step and value 1, which meets the mission's clear count of 1.
    // The map is keyed by listGroup, so a second call for a group replaces its record; that is how
    // the fourth case turns the unclaimed group 11 of the third into a claimed one.
    auto achieved = [](int listGroup, bool claimed) {
        if (!User().achievementList) User().achievementList = std::make_shared<UserMap<int, UserAchievementData>>();
        auto record = std::make_shared<UserAchievementData>();
        record->listGroup = listGroup;
        record->step = 1;
        record->value = 1;
        record->isReward = claimed;
        (*User().achievementList)[listGroup] = record;
    };
    using CT = MissionData::kCONTENTS_TYPE;
    struct Case {
        std::string Name;
        // Run only when the case's turn comes, so the records it adds are not there for earlier
        // cases. "nothing claimable" relies on its place ahead of the first achieved() call.
        std::function<void(std::vector<Call>&)> Send;
        bool Sent;
        bool IsError;
    };
    const MissionData& overLimit = *TableManager::Instance()->GetMissionData(1);
    const std::vector<Case> cases = {
        {"two rows of one item tallied over the limit", [&](auto& c) { Net().ReqAchievementReward(overLimit, Recorder(c)); }, false, false},
        {"nothing claimable", [&](auto& c) { Net().ReqAchievementRewardAll(CT::UserAchievement, Recorder(c)); }, false, false},
        {"claimable over the limit", [&](auto& c) { achieved(11, false); Net().ReqAchievementRewardAll(CT::UserAchievement, Recorder(c)); },
         false, false},
        {"claimed rows do not count", [&](auto& c) { achieved(11, true); Net().ReqAchievementRewardAll(CT::UserAchievement, Recorder(c)); },
         false, false},
        // Only item rewards meet holding limits: 500 of a non-item reward row is not tallied.
        {"character rewards are not tallied", [&](auto& c) { achieved(12, false); Net().ReqAchievementRewardAll(CT::FosterAchievement, Recorder(c)); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Call> calls;
        c.Send(calls);
        EXPECT_EQ(Pending().size(), c.Sent ? 1u : 0u);
        if (c.Sent) Answer("{}");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].IsError, c.IsError);
        // A local refusal still calls back once, with an empty object and the error flag unset.
        // ReqMailRewardAll() differs: its refusal sets the flag.
        if (!c.Sent) {
            EXPECT_EQ(calls[0].Node, "{}");
        }
    }
}

// Three claims of one mission: an esper that is dropped, two item rows that are summed, and an
// error. The first opens no popup yet notifies the screens just as the second does, so each screen
// ends with two notices.
TEST_F(RewardRequestsTest, AchievementRewardsOpenThePopupOnlyForNewRewardsAndAlwaysNotify) {
    LoadBundles({{kMISSION, R"([{"Index": 1, "MissionContentsType": 12, "ListGroup": 11}])"}});
    auto* mission = Open<MissionMain>();
    auto* achievement = Open<AchievementMain>();
    auto* challenge = Open<ChallengeInformationPopup>();
    // The mission screen asks for the list again after each notice.
    m_Network.Reply("{}", "achievement/getList");
    m_Network.Reply("{}", "achievement/getList");
    const MissionData& row = *TableManager::Instance()->GetMissionData(1);
    std::vector<Call> calls;
    Net().ReqAchievementReward(row, Recorder(calls));
    Answer(R"({"viewRewardList": [{"rewardType": 1, "tid": 10101, "count": 1, "isCreate": false}]})");
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr) << "an esper not newly created is dropped";
    Net().ReqAchievementReward(row, Recorder(calls));
    Answer(R"({"viewRewardList": [{"rewardType": 3, "tid": 1002001, "count": 2}, {"rewardType": 3, "tid": 1002001, "count": 3}]})");
    auto* popup = Get<CommonRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ContentsType(), MissionData::kCONTENTS_TYPE::BattleAchievement);
    ASSERT_EQ(popup->Rewards().size(), 1u);
    // Rows of the same type and tid are added up for this popup, 2 + 3 = 5 in one entry. The
    // exploration popup further down keeps such rows apart.
    EXPECT_EQ(popup->Rewards()[0].count, 5);
    Net().ReqAchievementReward(row, Recorder(calls));
    Answer("", true);
    EXPECT_EQ(mission->ReceivedNotices().size(), 2u) << "not on error";
    EXPECT_EQ(achievement->ReceivedNotices().size(), 2u);
    EXPECT_EQ(challenge->ReceivedNotices().size(), 2u);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].Node.find("viewRewardList"), std::string::npos) << "the display took the list";
    EXPECT_TRUE(calls[2].IsError);
}

// The tab decides which mail types count. Character mail counts for tab 3 but not for tab 0,
// Exceeding mail counts for tab 0, and Purchase and Coupon mail do not count for tab 3. With
// nothing to claim the request is not sent and the callback gets an error straight away.
TEST_F(RewardRequestsTest, MailClaimAllIsSentOnlyWhenTheTabHoldsMail) {
    auto mailOf = [](MailData::kTYPE type) {
        auto mail = std::make_shared<UserMailData>();
        mail->mailId = "m-" + std::to_string(static_cast<int>(type));
        mail->type = type;
        return mail;
    };
    struct Case {
        std::vector<MailData::kTYPE> Mails;
        int Tab;
        bool Sent;
    };
    using T = MailData::kTYPE;
    for (const Case& c : std::vector<Case>{{{T::Purchase, T::Coupon}, 3, false},
                                           {{T::Character}, 0, false},
                                           {{}, 0, false},
                                           {{T::Coupon, T::Character}, 3, true},
                                           {{T::Exceeding}, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "tab " << c.Tab << ", " << c.Mails.size() << " mails");
        User().mailList = std::make_shared<UserMap<std::string, UserMailData>>();
        for (T type : c.Mails) (*User().mailList)[mailOf(type)->mailId] = mailOf(type);
        std::vector<Call> calls;
        Net().ReqMailRewardAll(c.Tab, Recorder(calls));
        EXPECT_EQ(Pending().size(), c.Sent ? 1u : 0u);
        if (c.Sent) {
            Answer("{}");
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_FALSE(calls[0].IsError);
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_TRUE(calls[0].IsError);
            EXPECT_EQ(calls[0].Node, "{}");
        }
    }
}

// Group 3 is created as held, group 4 is not. The first and the last request succeed for group 3
// and raise the event; the second succeeds for a group that is not held and the third fails, so
// neither raises it. All four still reach their callback.
TEST_F(RewardRequestsTest, PassChangeIsRaisedOnlyOnSuccessForAHeldGroup) {
    DataManager::Instance()->GetOrCreatePass(3);
    std::vector<int> changed;
    DataManager::Instance()->OnPassChanged.Add(this, [&](int group, DataManager::PassInfoPtr) { changed.push_back(group); });
    std::vector<Call> calls;
    Net().ReqPassReward(3, 1, false, Recorder(calls));
    Answer(R"({"viewRewardList": [{"rewardType": 3, "tid": 1002001, "count": 1}]})");
    Net().ReqPassReward(4, 1, true, Recorder(calls));
    Answer("{}");
    Net().ReqPassBuyLevel(3, 2, Recorder(calls));
    Answer("", true);
    Net().ReqPassBuyLevel(3, 2, Recorder(calls));
    Answer("{}");
    DataManager::Instance()->OnPassChanged.Remove(this);
    EXPECT_EQ(changed, (std::vector<int>{3, 3}));
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].Node.find("viewRewardList"), std::string::npos);
    EXPECT_TRUE(calls[2].IsError);
}

// The callback receives the stored history as it stands after the answer. Roulette 2 gets two
// records and keeps them through the error. Roulette 5 fails before it has any and hands over an
// empty list, not null, and an answer without spinLog does the same.
TEST_F(RewardRequestsTest, RouletteHistoryIsReplacedOnSuccessAndKeptOnError) {
    std::vector<size_t> sizes;
    // 99 marks a null list, which could otherwise not be told from an empty one.
    auto record = [&](std::shared_ptr<UserList<UserRouletteRecord>> list) { sizes.push_back(list ? list->size() : 99); };
    Net().ReqRouletteRecord(2, record);
    Answer(R"({"spinLog": [{"isPity": false, "spinCount": 10, "createDate": 5, "rouletteList": [1, 2]},
                           {"isPity": true, "spinCount": 1, "createDate": 6, "rouletteList": [3]}]})");
    Net().ReqRouletteRecord(2, record);
    Answer("", true);
    EXPECT_FALSE(Popup().IsOpen()) << "no error popup for the history";
    Net().ReqRouletteRecord(5, record);
    Answer("", true);
    Net().ReqRouletteRecord(5, record);
    Answer("{}");
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 0, 0}));
    const auto& stored = *(*User().rouletteRecord)[2];
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1]->isPity);
    EXPECT_EQ(stored[0]->rouletteList, (std::vector<int>{1, 2}));
}

// The area's timeStep picks the ExploreTimeBuff value by position: 1 gives 2, and 0 gives 1. Esper
// 10101 has the elemental that area 1 asks for, and 5000 out of 10000 adds the half that makes the
// factor 1.5; esper 10102 does not match and adds nothing.
TEST_F(RewardRequestsTest, ExplorationRewardsAreTalliedTogetherBeforeSending) {
    LoadBundles({{kITEM, R"([{"Index": 1002001, "MaxStack": 80}])"},
                 {kCONFIG, R"([{"Index": 8, "ConfigKey": "ExploreTimeBuff", "ConfigValue": [{"Value": 1}, {"Value": 2}], "StringValue": "3"},
                              {"Index": 9, "ConfigKey": "ExploreExtraBuff", "ConfigValue": [{"Value": 5000}], "StringValue": "10000"}])"},
                 {kACTOR, R"([{"Index": 10101, "Elemental": 1, "TeamType": 2}, {"Index": 10102, "Elemental": 3, "TeamType": 3}])"},
                 {kEXPLORE, R"([{"Index": 1, "ElementalCondition": [{"value": 1}], "TeamCondition": [],
                                 "BasicReward": [{"ItemID": 1002001, "RewardType": 3, "Qty": 20}]},
                                {"Index": 2, "ElementalCondition": [], "TeamCondition": [],
                                 "BasicReward": [{"ItemID": 1002001, "RewardType": 3, "Qty": 15}]}])"}});
    SetItem(1002001, 10);
    User().explorationList = std::make_shared<UserMap<int, UserExplorationData>>();
    auto area = [](int step, int timeStep, std::vector<int> form) {
        auto record = std::make_shared<UserExplorationData>();
        record->step = step;
        record->timeStep = timeStep;
        record->form = std::move(form);
        (*User().explorationList)[step] = record;
    };
    area(1, 1, {10101, 10102});  // 20 x 2 (time) x 1.5 (one matching esper) = 60
    area(2, 0, {10102});         // 15 x 1 = 15
    float buff = 0;
    // The null in the middle is an empty place in the form and adds nothing; the two espers around
    // it give the same 60 as the area recorded above.
    const std::vector<const ActorData*> form = {TableManager::Instance()->GetActorData(10101), nullptr,
                                                TableManager::Instance()->GetActorData(10102)};
    EXPECT_EQ(ExplorationUtil::CalcExploreReward(1, 1, form, buff), (std::vector<std::pair<int, int>>{{1002001, 60}}));
    EXPECT_FLOAT_EQ(buff, 1.5f);

    std::vector<Call> calls;
    Net().ReqExploreReward({1}, Recorder(calls));
    ASSERT_EQ(Pending().size(), 1u) << "10 + 60 fits";
    Answer("", true);
    EXPECT_TRUE(calls.empty()) << "an error answer stays silent towards the caller";
    EXPECT_EQ(Get<ExplorationRewardPopup>(), nullptr);

    // The limit is checked over all areas of one request: area 1 alone would reach 70 and area 2
    // alone 25, but both together reach 85.
    Net().ReqExploreReward({1, 2}, Recorder(calls));
    EXPECT_TRUE(Pending().empty()) << "10 + 60 + 15 passes 80 only together";
    EXPECT_TRUE(calls.empty()) << "the excess popup is the only feedback";
    EXPECT_NE(Get<AutoModeItemExcessPopup>(), nullptr);
}

TEST_F(RewardRequestsTest, ExplorationRewardMergesThenShowsRowsByAreaAndRefreshes) {
    auto* main = Open<ExplorationMain>();
    auto* detail = Open<ExplorationDetailPopup>();
    std::vector<Call> calls;
    // Written out instead of using Recorder(), because the check has to be made at the moment of
    // the call: the callback runs before the popup exists.
    Net().ReqExploreReward({1, 2}, [&](const platform::JSONNode& node, bool isError) {
        EXPECT_EQ(Get<ExplorationRewardPopup>(), nullptr) << "the popup follows the merge";
        calls.push_back({node.ToString(), isError, node.IsNone()});
    });
    Answer(R"({"explorationList": [{"step": 1}], "viewRewardList": [{"rewardType": 3, "tid": 1002001, "count": 5, "step": 2},
              {"rewardType": 3, "tid": 1002002, "count": 1, "step": 1}, {"rewardType": 3, "tid": 1002001, "count": 5, "step": 2}]})");
    ASSERT_EQ(calls.size(), 1u);
    auto* popup = Get<ExplorationRewardPopup>();
    ASSERT_NE(popup, nullptr);
    // Rows are grouped by step in the order of first appearance: step 2 comes first with its two
    // equal entries, then step 1 with one.
    ASSERT_EQ(popup->Rows().size(), 2u);
    EXPECT_EQ(popup->Rows()[0].step, 2);
    EXPECT_EQ(popup->Rows()[0].rewards.size(), 2u) << "not summed";
    EXPECT_EQ(main->ReceivedNotices().size(), 1u);
    // The main screen has one notice so far. The failed start adds one and the give-up another,
    // which makes the three expected below.
    Net().ReqExploreStart(1, 0, {10101}, nullptr);
    Answer("", true);
    Net().ReqExploreGiveup(1, nullptr);
    Answer("{}");
    EXPECT_EQ(main->ReceivedNotices().size(), 3u) << "start and give-up refresh, also on error";
    EXPECT_EQ(detail->ReceivedNotices().size(), 1u) << "only the start refreshes the detail popup";
}

TEST_F(RewardRequestsTest, ChatGroupListIsReadAtTheTopOrUnderData) {
    for (const std::string& answer : {std::string(R"({"chatGroupList": [{"groupId": 5, "level": 2}]})"),
                                      std::string(R"({"data": {"chatGroupList": [{"groupId": 5, "level": 2}]}})")}) {
        SCOPED_TRACE(answer);
        // Reset for each answer, or the group stored from the first form would satisfy the checks
        // for the second.
        User().aichatGroupInfo.reset();
        std::vector<Call> calls;
        Net().ReqAIChatGetGroupList(Recorder(calls));
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(Pending()[0].Method, platform::kHTTP_METHOD::Get);
        EXPECT_FALSE(Pending()[0].Content.has_value()) << "the one request without a body";
        Answer(answer);
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_TRUE(User().aichatGroupInfo);
        ASSERT_TRUE(User().aichatGroupInfo->contains(5));
        EXPECT_EQ((*User().aichatGroupInfo)[5]->level, 2);
    }
}

// The cases share one stored list and depend on their order: the first stores 3, 1, 2, the next
// two must leave that alone, and the last empties it. An absent messages key and an empty list are
// thus different answers.
TEST_F(RewardRequestsTest, ChatListMessagesReplaceTheGroupsListUnlessAbsent) {
    struct Case {
        std::string Name;
        std::string Answer;
        bool IsError;
        std::vector<int> Stored;
    };
    const std::vector<Case> cases = {
        {"three messages in order", R"({"messages": [{"id": 3}, {"id": 1}, {"id": 2}]})", false, {3, 1, 2}},
        {"no messages key keeps them", R"({"chatGroupInfo": {"groupId": 5}})", false, {3, 1, 2}},
        {"error keeps them", "", true, {3, 1, 2}},
        {"empty list empties", R"({"messages": []})", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Call> calls;
        Net().ReqAIChatGetChatList(5, 0, "English", Recorder(calls));
        Answer(c.Answer, c.IsError);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].IsError, c.IsError);
        std::vector<int> stored;
        if (User().aichatMessages && User().aichatMessages->contains(5))
            for (const auto& message : *(*User().aichatMessages)[5]) stored.push_back(message->id);
        EXPECT_EQ(stored, c.Stored);
    }
}

// A store purchase is matched to a shop row by its StoreCode: "pid.gems" becomes index 3002, while
// "pid.unknown" has no row and is neither sent nor confirmed. Confirmation needs an answer without
// error that also holds a purchaseList; a bare {} is not enough.
TEST_F(RewardRequestsTest, StorePurchaseIsConfirmedOnlyByAGrantedAnswer) {
    LoadBundles({{kSHOP, R"([{"Index": 3002, "ShopType": 1, "IsPlatformType": {"Vantrel": 1}, "BuyType": {"Vantrel": 2},
                               "StoreCode": {"Vantrel": "pid.gems"}}])"}});
    const ReceiptVantrel receipt("pt-9");
    // Not reset between the cases, so their expected numbers are running totals.
    int confirmed = 0;
    Net().OnPurchase("pid.unknown", 1, receipt, [&] { ++confirmed; });
    EXPECT_TRUE(Pending().empty());
    struct Case {
        const char* Answer;
        bool IsError;
        int Confirmed;
    };
    for (const Case c : {Case{"{}", true, 0}, Case{"{}", false, 0}, Case{R"({"purchaseList": [{"index": 3002, "count": 2}]})", false, 1}}) {
        Net().OnPurchase("pid.gems", 2, receipt, [&] { ++confirmed; });
        ASSERT_EQ(Pending().size(), 1u);
        // Compared as text, so the order of the members is fixed as well. The receipt was made
        // from the purchase token alone, and its productId is sent as null.
        EXPECT_EQ(*Pending()[0].Content,
                  R"({"index":3002,"count":2,"platform":"Vantrel","receipt":{"platform":"Vantrel","productId":null,"purchaseToken":"pt-9"}})");
        Answer(c.Answer, c.IsError);
        EXPECT_EQ(confirmed, c.Confirmed) << c.Answer << (c.IsError ? " as an error" : "");
    }
}

} // namespace
