/*
 * Base for the shop's tests: it brings up the popup test world, registers the shop's template and
 * puts shared state back afterwards. Its static helpers write table rows and purchase records for
 * a test's input, and open a buy popup or the shop for its output. Rows and records are best in
 * place before something is opened, since an open list is not redrawn by a new record alone.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/player/UserProgressData.h"
#include "client/data/tables/ShopTables.h"
#include "client/features/shop/Shop.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopBuySuccessPopup.h"
#include "client/features/shop/ShopElements.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/net/PublisherFixture.h"
#include "platform/publisher/VantrelSDK.h"

// The sample world with the shop's templates, and helpers for its products.
class ShopTest : public PopupTest {
protected:
    // 86,400,000 milliseconds, kept in 64 bits because 25 such days already exceed a 32-bit int.
    static constexpr int64_t kDAY = 24LL * 3600 * 1000;
    static constexpr const char* kSHOP = "Scripts/Table/Shop";
    static constexpr const char* kSHOP_PRODUCT = "Scripts/Table/ShopProductList";

    void SetUp() override {
        PopupTest::SetUp();
        Shop::RegisterTemplate();
    }
    void TearDown() override {
        // Screens go first and get a frame to finish, before the SDK and the clock they may read
        // are reset.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        platform::VantrelSDK::Reset();
        ServerClock::Reset();
        PopupTest::TearDown();
    }

    static void Bought(int shopId, int limitBuyCount) {
        UserData& user = User();
        // Tests drop the whole list to start clean, so it is created on demand. A second call for
        // the same product replaces its record instead of adding to the counts.
        if (!user.purchaseList) user.purchaseList = std::make_shared<UserMap<int, UserPurchaseInfo>>();
        auto record = std::make_shared<UserPurchaseInfo>();
        record->shopId = shopId;
        record->buyCount = limitBuyCount;
        record->limitBuyCount = limitBuyCount;
        (*user.purchaseList)[shopId] = record;
    }
    // A product row on this edition's platform; `fields` adds or overrides members.
    static std::string Row(int index, const std::string& fields) {
        // The extra fields come last, so a repeated key such as "ShopType": 7 follows the default
        // 3 and overrides it. Without an override each product has a reward group equal to its own
        // index.
        return R"({"Index": )" + std::to_string(index) +
               R"(, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1000, "CategoryNo": 1, "ShopType": 3,
                  "ProductListGroup": )" + std::to_string(index) + (fields.empty() ? "" : ", " + fields) + "}";
    }
    static ShopBuyPopup* OpenBuyPopup(int index) {
        const ShopData* row = TableManager::Instance()->GetShopData(index);
        if (!row) return nullptr;
        // The row decides which kind of popup opens, so the three types are asked for in turn. The
        // result is null when the row is unknown or none of them opened.
        row->CreateBuyPopup();
        ShopBuyPopup* popup = Get<ShopBuyPopup>();
        if (!popup) popup = Get<ShopBuyPopupQuantity>();
        if (!popup) popup = Get<ShopBuyPopupStep>();
        return popup;
    }
    static Shop* OpenShop(int group, std::optional<int> major, std::optional<int> sub) {
        PrefabCreator::CreateOrGetBundleSUI<Shop>([group, major, sub](Shop* shop) { shop->UpdateUI(group, major, sub); });
        return Get<Shop>();
    }
    static std::vector<int> Indexes(const std::vector<const ShopData*>& rows) {
        std::vector<int> out;
        for (const ShopData* row : rows) out.push_back(row->Index);
        return out;
    }
};
