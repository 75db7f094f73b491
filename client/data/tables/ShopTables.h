#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/TableManager.h"
#include "platform/DateTime.h"
#include "platform/RecordMapping.h"

// A product the client can sell: a shop row or a flash sale.
class ShopProductData {
public:
    virtual ~ShopProductData() = default;
    // Opens the purchase popup that fits the product.
    virtual void CreateBuyPopup() const = 0;

protected:
    ShopProductData() = default;
    ShopProductData(const ShopProductData&) = default;
    ShopProductData(ShopProductData&&) = default;
    ShopProductData& operator=(const ShopProductData&) = default;
    ShopProductData& operator=(ShopProductData&&) = default;
};

// One row of the product table. Prices, ids, payment types and availability
// are written once per store platform; only the build's platform is read.
class ShopData : public ShopProductData {
public:
    enum class kPAYMENT_TYPE { Free = 0, IngameCash = 1, RealCash = 2, QPXPoint = 3, VantrelVcoin = 4 };
    enum class kCASH_TYPE { Won = 1, Daller = 2, Yen = 3, Coin_QPX = 4, Coin_Vantrel = 5, Coin_Pellmar = 11, Coin_Quessa = 12 };
    enum class kSHOP_TYPE { Cash = 1, Package = 2, IngameShop = 3, Event = 4, Attendance = 5, Pass = 6, Flash = 7 };
    enum class kPRODUCT_TYPE { Default = 0, Package = 1 };
    enum class kPRODUCT_KIND { Consumable = 0, NonConsumable = 1, Subscription = 10 };
    enum class INVENTORY_CHECK_TYPE { None = 0, Normal = 1, Esper = 2, Guide = 3, Chipset = 4 };

    struct ShopPlatform {
        int Google = 0;
        int AppStore = 0;
        int Steam = 0;
        int QPX = 0;
        int Vantrel = 0;
        BRACKWEN_FIELDS(Google, AppStore, Steam, QPX, Vantrel)

        int SelectCurrentPlatform() const;
        kPAYMENT_TYPE SelectCurrentBuyType() const { return static_cast<kPAYMENT_TYPE>(SelectCurrentPlatform()); }
    };
    struct ShopPlatformPID {
        std::string Google;
        std::string AppStore;
        std::string Steam;
        std::string QPX;
        std::string Vantrel;
        BRACKWEN_FIELDS(Google, AppStore, Steam, QPX, Vantrel)

        std::string SelectCurrentPlatform() const;
    };
    struct ShopBuyCashText {
        int Google = 0;
        int AppStore = 0;
        float Steam = 0;
        int QPX = 0;
        int Vantrel = 0;
        BRACKWEN_FIELDS(Google, AppStore, Steam, QPX, Vantrel)

        int SelectCurrentPlatformInt() const;
        float SelectCurrentPlatformFloat() const;
    };

    int Index = 0;
    bool IsProductOnFlag = false;
    ShopPlatform IsPlatformType;
    std::string ProductAddDay;
    int ShopGroup = 0;
    int ShopGroupSort = 0;
    int CategoryNo = 0;
    int CategoryName = 0;
    bool IsSubCategoryUse = false;
    int SubCategoryNo = 0;
    int SubCategoryName = 0;
    kSHOP_TYPE ShopType{};
    kPRODUCT_TYPE ProductType = kPRODUCT_TYPE::Default;
    bool IsStepProduct = false;
    bool IsShowStepProductList = false;
    int StepGroup = 0;
    int ConditionPrePurchasedProduct = 0;
    int ConditionPrePurchasedProductCount = 0;
    std::string LabelIcon1;
    std::string LabelIcon2;
    bool IsUpLable = false;
    std::string UpString;
    int ProductNotice = 0;
    // yyyyMMddHH in Korean time; 0 for no end.
    int64_t ProductEndDate = 0;
    int ProductIconName = 0;
    std::string ProductIcon;
    int ProductListGroup = 0;
    // 0 for unlimited.
    int BuyLimitType = 0;
    kRESET_TYPE BuyLimitResetType = kRESET_TYPE::None;
    std::string BuyLimitResetTime;
    INVENTORY_CHECK_TYPE InventoryCheckType = INVENTORY_CHECK_TYPE::None;
    int PurchasesAtOneTimeLimitCount = 0;
    bool IsPurchasesAtOneTimeMax = false;
    ShopPlatform BuyType;
    int BuyCostItem = 0;
    int BuyCostItemQty = 0;
    kPRODUCT_KIND ProductKindType = kPRODUCT_KIND::Consumable;
    ShopPlatform CashType;
    ShopBuyCashText BuyCashText;
    ShopPlatformPID StoreCode;
    BRACKWEN_FIELDS(Index, IsProductOnFlag, IsPlatformType, ProductAddDay, ShopGroup, ShopGroupSort, CategoryNo,
                    CategoryName, IsSubCategoryUse, SubCategoryNo, SubCategoryName, ShopType, ProductType,
                    IsStepProduct, IsShowStepProductList, StepGroup, ConditionPrePurchasedProduct,
                    ConditionPrePurchasedProductCount, LabelIcon1, LabelIcon2, IsUpLable, UpString, ProductNotice,
                    ProductEndDate, ProductIconName, ProductIcon, ProductListGroup, BuyLimitType, BuyLimitResetType,
                    BuyLimitResetTime, InventoryCheckType, PurchasesAtOneTimeLimitCount, IsPurchasesAtOneTimeMax,
                    BuyType, BuyCostItem, BuyCostItemQty, ProductKindType, CashType, BuyCashText, StoreCode)

    // The store product id of the build's platform.
    std::string ProductId() const { return StoreCode.SelectCurrentPlatform(); }
    // 2,147,483,647 (newest) when the day is empty or not a number.
    int ProductAddDayNumric() const;
    // True without a prerequisite, or once it was bought often enough.
    bool ConditionPrePurchased() const;
    // 2,147,483,647 for unlimited products; never below 0.
    int RestPurchaseCount() const;
    int RestPurchaseCountAtOneTime() const;

    // The end of sale (or the purchase-limit reset) on the player's wall
    // clock; nothing when the table text cannot be read as a date.
    std::optional<platform::DateTime> ProductEndDateLocalized() const;
    std::optional<platform::DateTime> BuyLimitResetTimeLocalized() const;
    // A Korean wall time `date` read exactly by `format` and moved to the
    // player's time zone (the account's "gmt" offset in hours). An offset that
    // is not a number from -12 to 14 is not trusted: the time stays Korean.
    static std::optional<platform::DateTime> KST2Localized(const std::string& date, const std::string& format);
    // The same with the offset given.
    static std::optional<platform::DateTime> KST2Localized(const std::string& date, const std::string& format, float gmt);
    // The account's offset, or 9 (logged once per text) when it is missing or untrustworthy.
    static float PlayerGmtOffset();

    // False without an end of sale or with an unreadable one.
    bool IsOverExpiryDate() const;

    // The step popup, the quantity popup or the plain popup, filled with this product.
    void CreateBuyPopup() const override;
    // The popups are the shop screen's; the runner's wiring installs how one
    // opens for a product. Without it nothing opens.
    static void SetBuyPopupOpener(std::function<void(const ShopData& product)> opener);
};

// One content entry of a product.
struct ShopProductListData {
    enum class kREWARD_TYPE { Esper = 1, Guide = 2, Item = 3, Chipset = 4, Attendance = 5 };
    struct Period {
        // Days one purchase adds.
        int Basic = 0;
        // The most days that may remain.
        int Limited = 0;
        BRACKWEN_FIELDS(Basic, Limited)
    };

    int Index = 0;
    int ProductListGroup = 0;
    kREWARD_TYPE RewardType{};
    int RewardTypeParam = 0;
    int RewardTypeQty = 0;
    bool IsRewardPeriod = false;
    Period RewardPeriod;
    BRACKWEN_FIELDS(Index, ProductListGroup, RewardType, RewardTypeParam, RewardTypeQty, IsRewardPeriod, RewardPeriod)
};

// A limited offer opened by a progress condition; it sells LimitProduct.
class ShopFlashSaleData : public ShopProductData {
public:
    enum class kFLASH_SALE_LIFE { Temporary = 0, Repeat = 1 };
    enum class kFLASH_SALE_CONDITION { StageClearNormal = 1, StageClearHard = 2, GettingEsper = 11, GettingGuide = 12 };

    int Index = 0;
    kFLASH_SALE_LIFE FlashSaleCheckType = kFLASH_SALE_LIFE::Temporary;
    int FlashSaleSort = 0;
    std::string FlashSaleImage;
    std::string FlashSalePrefab;
    std::string FlashSaleBg;
    int OpenText_DESC = 0;
    int DurationTime = 0;
    kFLASH_SALE_CONDITION FlashSaleType{};
    int OpenConditionValue = 0;
    int LimitProduct = 0;
    BRACKWEN_FIELDS(Index, FlashSaleCheckType, FlashSaleSort, FlashSaleImage, FlashSalePrefab, FlashSaleBg,
                    OpenText_DESC, DurationTime, FlashSaleType, OpenConditionValue, LimitProduct)

    // Whether the player meets the opening condition; false when the row it
    // names is absent.
    bool IsAchieveCondition() const;
    // The chapter number or the stage, esper or guide name of the condition;
    // empty when the row it names is absent.
    std::string GetConditionText() const;
    // The popup named by FlashSalePrefab (exact names; any other the generic
    // one), on top, filled with the open sales and this one.
    void CreateBuyPopup(float changeAnimationTime) const;
    void CreateBuyPopup() const override { CreateBuyPopup(0); }
    // The popups are the shop screen's; the runner's wiring installs how one
    // opens for a sale. Without it nothing opens.
    static void SetBuyPopupOpener(std::function<void(const ShopFlashSaleData& sale, float changeAnimationTime)> opener);
};

// Keys of the shop's indexes.
struct ShopMajorClass {
    int ShopGroup = 0;
    int MajorClass = 0;
    ShopMajorClass() = default;
    ShopMajorClass(int shopGroup, int majorClass) : ShopGroup(shopGroup), MajorClass(majorClass) {}
    explicit ShopMajorClass(const ShopData& product) : ShopGroup(product.ShopGroup), MajorClass(product.CategoryNo) {}
    bool operator==(const ShopMajorClass&) const = default;
};
struct ShopSubClass {
    int ShopGroup = 0;
    int MajorClass = 0;
    int SubClass = 0;
    ShopSubClass() = default;
    ShopSubClass(int shopGroup, int majorClass, int subClass)
        : ShopGroup(shopGroup), MajorClass(majorClass), SubClass(subClass) {}
    explicit ShopSubClass(const ShopData& product)
        : ShopGroup(product.ShopGroup), MajorClass(product.CategoryNo), SubClass(product.SubCategoryNo) {}
    bool operator==(const ShopSubClass&) const = default;
};
struct ShopStepClass {
    int ShopGroup = 0;
    int MajorClass = 0;
    int SubClass = 0;
    int StepGroup = 0;
    bool operator==(const ShopStepClass&) const = default;
};

namespace shop_detail {
inline size_t HashCombine(size_t seed, int value) {
    return seed ^ (std::hash<int>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
} // namespace shop_detail

template <>
struct std::hash<ShopMajorClass> {
    size_t operator()(const ShopMajorClass& key) const {
        return shop_detail::HashCombine(std::hash<int>{}(key.ShopGroup), key.MajorClass);
    }
};
template <>
struct std::hash<ShopSubClass> {
    size_t operator()(const ShopSubClass& key) const {
        return shop_detail::HashCombine(shop_detail::HashCombine(std::hash<int>{}(key.ShopGroup), key.MajorClass),
                                        key.SubClass);
    }
};
template <>
struct std::hash<ShopStepClass> {
    size_t operator()(const ShopStepClass& key) const {
        size_t seed = shop_detail::HashCombine(std::hash<int>{}(key.ShopGroup), key.MajorClass);
        return shop_detail::HashCombine(shop_detail::HashCombine(seed, key.SubClass), key.StepGroup);
    }
};
