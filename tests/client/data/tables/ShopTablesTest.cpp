/*
 * Feeds small hand-made shop tables to the table manager and checks what becomes of them: which
 * index a product enters, how step products are chained, how many purchases remain, when a sale
 * ends and which popup opens. Product builds a plain row, and RealCash and With supply the fields
 * in which a case differs. LoadBundles turns the rows into tables, after which purchase records
 * and the clock are set as the test needs. The popup tests first install a pack of bare popup
 * templates, because opening a popup loads its template from the prefab bundle.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "client/data/tables/CommerceTablesFixture.h"
#include "client/features/shop/FlashSalePopup.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"

namespace {

using json = nlohmann::json;

// A listed free product of shop group 1, major class 1, on every platform.
json Product(int index, json overrides = json::object()) {
    // Overrides replace whole top-level fields and do not merge nested ones. Passing
    // IsPlatformType with two entries drops the other three, and a new BuyType takes the place of
    // the free one.
    json row = {{"Index", index},
                {"IsProductOnFlag", true},
                {"IsPlatformType", {{"Google", 1}, {"AppStore", 1}, {"Steam", 1}, {"QPX", 1}, {"Vantrel", 1}}},
                {"ShopGroup", 1},
                {"CategoryNo", 1},
                {"BuyType", {{"Vantrel", 0}}}};
    row.update(overrides);
    return row;
}

// Fields that turn the free product into one paid with real money: buy type 2 and a store id. An
// empty id is allowed and is used as a case of its own.
json RealCash(const std::string& pid) { return {{"BuyType", {{"Vantrel", 2}}}, {"StoreCode", {{"Vantrel", pid}}}}; }

// The first argument is a copy, so a shared base such as the step fields stays unchanged. On the
// same key the second argument wins.
json With(json a, const json& b) {
    a.update(b);
    return a;
}

class ShopTablesTest : public CommerceTablesTest {
protected:
    // Pack templates of the popups, each building a bare popup of its class.
    template <typename... Popups>
    static void InstallPopupTemplates() {
        std::vector<engine::PackSourceAsset> assets;
        // Runs once per popup class. It registers a builder under the class's prefab path and adds
        // an asset whose payload names that same path, so that loading the asset leads to the
        // builder.
        auto add = [&]<typename T>() {
            const std::string path = PrefabPaths::GetPath<T>();
            engine::Resources::RegisterTemplate(path, [](engine::SceneObject& root) { root.AddComponent<T>(); });
            const std::string payload = R"({"template": ")" + path + R"("})";
            // The asset's name has to be the full path under which the resource manager looks for
            // the prefab, root and file extension included.
            assets.push_back({ResourceManager::Instance()->BundleResourceRoot() + path + ".prefab", engine::kASSET_KIND::Template,
                              nlohmann::ordered_json::object(), std::vector<std::uint8_t>(payload.begin(), payload.end())});
        };
        (add.template operator()<Popups>(), ...);
        std::vector<std::uint8_t> bytes;
        std::string error;
        // A failed write leaves only this helper, with the builder's own error text in the output.
        // The test that called it continues.
        ASSERT_TRUE(engine::PackBuilder::WritePack("prefabs", assets, nullptr, bytes, error)) << error;
        BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::Prefabs), engine::AssetPack::OpenMemory(std::move(bytes), "prefabs"));
    }
    // Lists the whole chain that the given product belongs to, in table order. The product must
    // exist, since its row is dereferenced at once.
    std::vector<int> Chain(int index) {
        std::vector<int> out;
        for (const ShopData* row : Tables().GetShopStepDatas(*Tables().GetShopData(index))) out.push_back(row->Index);
        return out;
    }
};

TEST_F(ShopTablesTest, IndexesHoldOnlyWhatThisPlatformSellsAndLists) {
    // Capturing starts before the load because the repeated product is reported while the rows are
    // read.
    engine::LogCapture log;
    // Each row breaks one rule: 1 is not sold here, 2 is unlisted, 3 repeats the store id of 2, 4
    // sits in a sub class, 5 has an empty store id, and the last one repeats product 3 in another
    // class.
    LoadBundles({{kSHOP, Rows({Product(1, With(RealCash("p1"), {{"IsPlatformType", {{"Google", 1}, {"Vantrel", 0}}}})),
                               Product(2, With(RealCash("p2"), {{"IsProductOnFlag", false}})),
                               Product(3, With(RealCash("p2"), {{"CategoryNo", 3}})),
                               Product(4, {{"CategoryNo", 2}, {"IsSubCategoryUse", true}, {"SubCategoryNo", 5}}),
                               Product(5, RealCash("")),
                               Product(3, {{"CategoryNo", 9}})})}});

    // Not on this platform: found by id only.
    ASSERT_NE(Tables().GetShopData(1), nullptr);
    EXPECT_EQ(Tables().GetShopIAPData("p1"), nullptr);
    // Unlisted real-cash products are sold by their store id, in no tab; the
    // first product of a store id keeps it, and an empty id enters no index.
    ASSERT_NE(Tables().GetShopIAPData("p2"), nullptr);
    EXPECT_EQ(Tables().GetShopIAPData("p2")->Index, 2);
    // Only product 2 remains: 1 is not sold here, 3 came second for its store id, and 5 has none.
    EXPECT_EQ(Indexes(Tables().GetShopIAPDatas()), std::vector<int>{2});
    EXPECT_EQ(Indexes(Tables().GetShopDatas(1, 1)), std::vector<int>{5});

    // A repeated product id keeps its first row, and only that one is indexed.
    EXPECT_EQ(Tables().GetShopData(3)->CategoryNo, 3);
    // Class 3 comes from the first row of product 3. Class 9 of the second row must stay empty, or
    // the product would appear in two tabs.
    EXPECT_EQ(Indexes(Tables().GetShopDatas(1, 3)), std::vector<int>{3});
    EXPECT_TRUE(Tables().GetShopDatas(1, 9).empty());
    EXPECT_EQ(log.CountContaining("product 3 appears more than once"), 1);

    // Tabs: majors ascending whatever the file order; sub classes; samples.
    EXPECT_EQ(Tables().GetShopGroups(), std::vector<int>{1});
    // The file brings the classes in the order 3, 2, 1, so this result shows that they are sorted.
    EXPECT_EQ(Tables().GetShopMajorClasses(1), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Tables().GetShopMajorClasses(7).empty());
    EXPECT_EQ(Tables().GetShopSubClasses(1, 2), std::vector<int>{5});
    // Product 4 is filed under sub class 5, so asking for class 2 alone finds nothing. The sample
    // lookup still returns it as the product that stands for the class.
    EXPECT_TRUE(Tables().GetShopDatas(1, 2).empty());
    ASSERT_NE(Tables().GetShopSampleData(1, 2), nullptr);
    EXPECT_EQ(Tables().GetShopSampleData(1, 2)->Index, 4);
    EXPECT_EQ(Tables().GetShopSampleData(1, 7), nullptr);
}

TEST_F(ShopTablesTest, StepChainOrderFollowsFileOrder) {
    // All three products share one step key. The one without a condition is a head, and each of
    // the others names the product to be bought before it.
    const json step = {{"CategoryNo", 4}, {"IsStepProduct", true}, {"StepGroup", 1}};
    const json a = Product(11, step);
    const json b = Product(12, With(step, {{"ConditionPrePurchasedProduct", 11}}));
    const json c = Product(13, With(step, {{"ConditionPrePurchasedProduct", 12}}));
    struct Case {
        std::vector<json> File;
        std::vector<int> Chain;
    };
    // Reading a, b, c appends each after its predecessor. Reading c, b, a gives 13, then 13, 12,
    // then 11, 13, 12, because a product whose predecessor is not yet in the chain goes to the end
    // and is not moved later.
    for (const Case& test : {Case{{a, b, c}, {11, 12, 13}},
                             // C finds no B and B no A: both go to the tail; A takes the head.
                             Case{{c, b, a}, {11, 13, 12}}}) {
        LoadBundles({{kSHOP, json(test.File).dump()}});
        EXPECT_EQ(Chain(11), test.Chain);
        EXPECT_EQ(Chain(13), test.Chain) << "one chain per step key";
    }
    // Two heads: the later one comes first.
    LoadBundles({{kSHOP, Rows({Product(21, step), Product(22, step)})}});
    // Neither product has a condition, so 21 goes to the front and 22 is then put before it. The
    // list by step group, checked next, keeps the file order instead.
    EXPECT_EQ(Chain(21), (std::vector<int>{22, 21}));
    EXPECT_EQ(Indexes(Tables().GetShopDatasByStepGroup(*Tables().GetShopData(22))), (std::vector<int>{21, 22}));
}

TEST_F(ShopTablesTest, RestPurchaseCountNeverGoesBelowZero) {
    // Product 1 may be bought three times in total and up to ten at once; product 2 has no limit.
    LoadBundles({{kSHOP, Rows({Product(1, {{"BuyLimitType", 3}, {"PurchasesAtOneTimeLimitCount", 10}}), Product(2)})}});
    const ShopData& limited = *Tables().GetShopData(1);
    const ShopData& unlimited = *Tables().GetShopData(2);
    EXPECT_EQ(limited.RestPurchaseCount(), 3) << "no purchase record";

    Player().purchaseList = std::make_shared<UserMap<int, UserPurchaseInfo>>();
    // The map holds a shared pointer to this record, so changing the count in the loop is seen by
    // the next query without storing it again.
    auto record = std::make_shared<UserPurchaseInfo>();
    record->shopId = 1;
    (*Player().purchaseList)[1] = record;
    // Three allowed less one bought leaves 2, and less five would be -2, which is raised to 0. The
    // count for a single purchase follows the rest, as that is below ten.
    for (auto [bought, rest] : {std::pair{1, 2}, {3, 0}, {5, 0}}) {
        record->limitBuyCount = bought;
        EXPECT_EQ(limited.RestPurchaseCount(), rest) << bought;
        EXPECT_EQ(limited.RestPurchaseCountAtOneTime(), rest) << bought;
    }
    // A product without a limit answers with the largest int, so callers can compare with it as
    // with any other number.
    EXPECT_EQ(unlimited.RestPurchaseCount(), std::numeric_limits<int>::max());
}

TEST_F(ShopTablesTest, KoreanEndOfSaleShowsInThePlayersZone) {
    struct Case {
        const char* Gmt;
        int Hour;
        int Minute;
    };
    // An offset that is not a zone's (out of range, not a number, missing) leaves the time Korean.
    for (const Case& test : {Case{"9", 12, 0}, Case{"0", 3, 0}, Case{"-5", 22, 0}, Case{"5.5", 8, 30}, Case{"99", 12, 0},
                             Case{"nine", 12, 0}, Case{"", 12, 0}}) {
        Player().userInfo->gmt = test.Gmt;
        std::optional<platform::DateTime> shown = ShopData::KST2Localized("2026010112", "yyyyMMddHH");
        ASSERT_TRUE(shown.has_value()) << test.Gmt;
        EXPECT_EQ(shown->Hour(), test.Hour) << test.Gmt;
        EXPECT_EQ(shown->Minute(), test.Minute) << test.Gmt;
        // Only the case that shows 22:00 falls on the previous day, which is the 31st; an hour
        // above 12 singles it out.
        EXPECT_EQ(shown->Day(), test.Hour > 12 ? 31 : 1) << test.Gmt;
    }
    EXPECT_FALSE(ShopData::KST2Localized("2026-01-01", "yyyyMMddHH").has_value());
}

TEST_F(ShopTablesTest, ExpiryComparesTheEndOfSaleWithNow) {
    // The end of sale is a number of ten digits, from year to hour. Product 3 has only eight, so
    // it cannot be read, and product 2 has none.
    LoadBundles({{kSHOP, Rows({Product(1, {{"ProductEndDate", 2026030112}}), Product(2), Product(3, {{"ProductEndDate", 20260301}})})}});
    // With offset 9 the player's time equals Korean time, so the conversion does not shift the
    // comparison.
    Player().userInfo->gmt = "9";
    SetNowKst(Kst(2026, 2, 27));
    EXPECT_FALSE(Tables().GetShopData(1)->IsOverExpiryDate());
    SetNowKst(Kst(2026, 3, 5));
    EXPECT_TRUE(Tables().GetShopData(1)->IsOverExpiryDate());
    EXPECT_FALSE(Tables().GetShopData(2)->IsOverExpiryDate()) << "no end of sale";
    EXPECT_FALSE(Tables().GetShopData(3)->IsOverExpiryDate()) << "an unreadable end is not an expiry";
}

TEST_F(ShopTablesTest, OpenFlashSalesNeedARunningWindowAndPurchasesLeft) {
    // Sales 1 to 3 point at existing products, the third of which has no purchase limit. Sale 4
    // names a product that is not in the shop table and must never show up as open.
    LoadBundles({{kSHOP, Rows({Product(31, {{"BuyLimitType", 1}}), Product(32, {{"BuyLimitType", 1}}), Product(33)})},
                 {kSHOP_FLASH_SALE, Rows({{{"Index", 1}, {"FlashSaleSort", 2}, {"LimitProduct", 31}},
                                          {{"Index", 2}, {"FlashSaleSort", 1}, {"LimitProduct", 32}},
                                          {{"Index", 3}, {"FlashSaleSort", 1}, {"LimitProduct", 33}},
                                          {{"Index", 4}, {"FlashSaleSort", 0}, {"LimitProduct", 99}}})}});
    SetNowKst(Kst(2026, 3, 1, 12));
    // Read once, so that all windows below are measured from the same moment.
    const int64_t now = ServerClock::GetUniversalTime();
    Player().purchaseList = std::make_shared<UserMap<int, UserPurchaseInfo>>();
    // Replaces the player's record for a product with one whose window began a second ago and ends
    // at the given time.
    auto window = [&](int shopId, int bought, int64_t end) {
        auto record = std::make_shared<UserPurchaseInfo>();
        record->shopId = shopId;
        record->limitBuyCount = bought;
        record->updateDate = now - 1000;
        record->endDate = end;
        (*Player().purchaseList)[shopId] = record;
    };
    window(31, 0, now + 5000);
    window(32, 1, now + 5000); // sold out
    window(33, 0, now + 1000);

    // Sale 2 is out because its single purchase is used up, although its window is running.
    EXPECT_EQ(Indexes(Tables().OpendFlashShopDataAll()), (std::vector<int>{1, 3}));
    // With nothing bought, sale 2 is open again. It shares sort 1 with sale 3, whose window ends
    // first, and sale 1 has sort 2, which gives 3, 2, 1.
    window(32, 0, now + 9000);
    // By sort, then by the earlier end of the purchase window.
    EXPECT_EQ(Indexes(FlashShopObserver::OrderFlashShopDatas(Tables().OpendFlashShopDataAll())), (std::vector<int>{3, 2, 1}));
}

TEST_F(ShopTablesTest, BuyPopupFitsTheProduct) {
    InstallPopupTemplates<ShopBuyPopup, ShopBuyPopupQuantity, ShopBuyPopupStep>();
    // The rows go from the most special to the plainest: step list with quantity, quantity of 5,
    // quantity of 1, and no quantity at all.
    LoadBundles({{kSHOP, Rows({Product(1, {{"IsShowStepProductList", true}, {"PurchasesAtOneTimeLimitCount", 5}}),
                               Product(2, {{"PurchasesAtOneTimeLimitCount", 5}}), Product(3, {{"PurchasesAtOneTimeLimitCount", 1}}),
                               Product(4)})}});
    UIInstanceManager& screens = *UIInstanceManager::Instance();
    // Returns the product shown by a popup of this class, or 0 if there is none or it is inactive.
    // It also destroys the popup, so the next check cannot meet a leftover.
    auto shown = [&]<typename T>() {
        T* popup = screens.GetObject<T>();
        const int index = popup && popup->GetSceneObject()->ActiveSelf() ? popup->ShopIndex() : 0;
        screens.Destroy<T>();
        return index;
    };
    Tables().GetShopData(1)->CreateBuyPopup();
    EXPECT_EQ(shown.operator()<ShopBuyPopupStep>(), 1) << "the step popup wins over the quantity popup";
    Tables().GetShopData(2)->CreateBuyPopup();
    EXPECT_EQ(shown.operator()<ShopBuyPopupQuantity>(), 2);
    // A limit of one leaves nothing to choose, so product 3 opens the same plain popup as product
    // 4, which has no such limit.
    for (int index : {3, 4}) {
        Tables().GetShopData(index)->CreateBuyPopup();
        EXPECT_EQ(shown.operator()<ShopBuyPopup>(), index);
    }
    EXPECT_EQ(screens.GetObject<ShopBuyPopupQuantity>(), nullptr);
}

TEST_F(ShopTablesTest, FlashSalePopupIsNamedExactly) {
    InstallPopupTemplates<FlashSalePopup, StarterPackagePopup>();
    // Both sales offer the same product and differ in the first letter of the prefab name, so only
    // that letter can decide which popup opens.
    LoadBundles({{kSHOP, Rows({Product(31, {{"BuyLimitType", 1}})})},
                 {kSHOP_FLASH_SALE, Rows({{{"Index", 1}, {"FlashSalePrefab", "StarterPackagePopup"}, {"LimitProduct", 31}},
                                          {{"Index", 2}, {"FlashSalePrefab", "starterPackagePopup"}, {"LimitProduct", 31}}})}});
    SetNowKst(Kst(2026, 3, 1, 12));
    Player().purchaseList = std::make_shared<UserMap<int, UserPurchaseInfo>>();
    auto record = std::make_shared<UserPurchaseInfo>();
    record->shopId = 31;
    // The window must be running when the popups are made, since the starter popup lists the sales
    // that are open.
    record->updateDate = ServerClock::GetUniversalTime() - 1000;
    record->endDate = ServerClock::GetUniversalTime() + 5000;
    (*Player().purchaseList)[31] = record;
    const auto& sales = Tables().GetShopFlashSaleDataAll();
    UIInstanceManager& screens = *UIInstanceManager::Instance();

    sales[0].CreateBuyPopup(0.5f);
    StarterPackagePopup* starter = screens.GetObject<StarterPackagePopup>();
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->SaleIndex(), 1);
    // One purchase record opens both sales, because both point at product 31.
    EXPECT_EQ(starter->OpenSaleIndexes(), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(starter->PageAnimationStartTime(), 0.5f);

    // Called without a start time, unlike the first sale, which passes 0.5 on to its popup.
    sales[1].CreateBuyPopup();
    FlashSalePopup* generic = screens.GetObject<FlashSalePopup>();
    ASSERT_NE(generic, nullptr) << "another letter case opens the generic popup";
    EXPECT_EQ(generic->SaleIndex(), 2);
    EXPECT_FLOAT_EQ(generic->PageAnimationStartTime(), 0) << "no page animation without a start time";
}

} // namespace
