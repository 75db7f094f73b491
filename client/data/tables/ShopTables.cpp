/*
 * Loads the shop tables, indexes the products for the shop's lists, and works out prices, limits,
 * dates and flash-sale conditions for the player. Loading stores the product rows first and then
 * builds indexes of pointers into them, so rows and indexes must be released together and no
 * returned pointer or reference may outlive a release or reload. The queries only read these
 * stores, while purchase counts and owned characters come from UserDataQuery at each call. Popups
 * open through two installed hooks, which keeps this code independent of the screens.
 */
#include "client/data/tables/ShopTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "client/foundation/core/Constants.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/text/TextManager.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
// Stands for "no limit" as a plain int, so std::min and comparisons work on it without a special
// case.
constexpr int kUNLIMITED = std::numeric_limits<int>::max();

// Picks the value of the build's store platform. All five arguments share one type T, which is why
// callers with mixed fields cast first. An unlisted platform gets T{}: 0 for numbers, which
// AddShopIndexes reads as "not sold here", and an empty string for product ids.
template <typename T>
T SelectPlatform(T google, T appStore, T steam, T qpx, T vantrel) {
    switch (Constants::StorePlatform()) {
    case kSTORE_PLATFORM::Google: return google;
    case kSTORE_PLATFORM::AppStore: return appStore;
    case kSTORE_PLATFORM::Steam: return steam;
    case kSTORE_PLATFORM::QPX: return qpx;
    case kSTORE_PLATFORM::Vantrel: return vantrel;
    default: return T{};
    }
}
} // namespace

int ShopData::ShopPlatform::SelectCurrentPlatform() const { return SelectPlatform(Google, AppStore, Steam, QPX, Vantrel); }

std::string ShopData::ShopPlatformPID::SelectCurrentPlatform() const {
    return SelectPlatform(Google, AppStore, Steam, QPX, Vantrel);
}

// Steam's price is the one fractional field, and the cast cuts its fraction off: 4.99 becomes 4.
// SelectCurrentPlatformFloat keeps it.
int ShopData::ShopBuyCashText::SelectCurrentPlatformInt() const {
    return SelectPlatform(Google, AppStore, static_cast<int>(Steam), QPX, Vantrel);
}

float ShopData::ShopBuyCashText::SelectCurrentPlatformFloat() const {
    return SelectPlatform(static_cast<float>(Google), static_cast<float>(AppStore), Steam, static_cast<float>(QPX),
                          static_cast<float>(Vantrel));
}

// An empty or unreadable day yields the largest int, so such a product ranks as newer than any
// product with a smaller day number.
int ShopData::ProductAddDayNumric() const {
    int32_t day = 0;
    if (ProductAddDay.empty() || !platform::TryParseInt(ProductAddDay, day)) return kUNLIMITED;
    return day;
}

// The required count is compared with the purchases of the other product, not of this one. With a
// required count of 2, one purchase gives false and two give true.
bool ShopData::ConditionPrePurchased() const {
    if (ConditionPrePurchasedProduct == 0) return true;
    return UserDataQuery::GetPurchaseCount(ConditionPrePurchasedProduct) >= ConditionPrePurchasedProductCount;
}

// A non-zero BuyLimitType is itself the number of purchases allowed: 5 with 2 bought leaves 3. The
// clamp matters when the count exceeds the limit, as 5 with 7 bought gives 0 rather than -2.
int ShopData::RestPurchaseCount() const {
    if (BuyLimitType == 0) return kUNLIMITED;
    return std::max(0, BuyLimitType - UserDataQuery::GetPurchaseCount(Index));
}

// The smaller of the two limits wins: at most 5 at a time with 2 purchases left gives 2. For an
// unlimited product the per-purchase limit alone decides.
int ShopData::RestPurchaseCountAtOneTime() const { return std::min(PurchasesAtOneTimeLimitCount, RestPurchaseCount()); }

// The date is stored as a number whose digits are the text yyyyMMddHH, so it is turned back into
// text before parsing.
std::optional<platform::DateTime> ShopData::ProductEndDateLocalized() const {
    return KST2Localized(std::to_string(ProductEndDate), "yyyyMMddHH");
}

std::optional<platform::DateTime> ShopData::BuyLimitResetTimeLocalized() const {
    return KST2Localized(BuyLimitResetTime, "yyyyMMddHH");
}

float ShopData::PlayerGmtOffset() {
    constexpr float kKOREA = 9;
    const std::string text = UserDataQuery::GetAccountGmt();
    float gmt = 0;
    // The offset comes from the server as text; anything that is not a real
    // zone offset would shift every shown date, so the dates stay Korean.
    if (platform::TryParseFloat(text, gmt) && std::isfinite(gmt) && gmt >= -12.0f && gmt <= 14.0f) return gmt;
    // Every conversion without a given offset comes through here, so the texts already reported
    // are remembered; insert returns true in second only for a new one, which keeps the log to one
    // warning per text.
    static std::set<std::string> reported;
    if (reported.insert(text).second)
        engine::Log::Warning("the account's time-zone offset \"" + text + "\" is not an offset in hours; shop dates stay in Korean time");
    return kKOREA;
}

std::optional<platform::DateTime> ShopData::KST2Localized(const std::string& date, const std::string& format) {
    return KST2Localized(date, format, PlayerGmtOffset());
}

// Parses the Korean wall time and shifts it by the difference between the two offsets. The result
// holds the player's wall-clock reading, so it must not be shifted again for display.
std::optional<platform::DateTime> ShopData::KST2Localized(const std::string& date, const std::string& format, float gmt) {
    std::string error;
    std::optional<platform::DateTime> korean = platform::DateTime::ParseExact(date, format, &error);
    if (!korean) {
        engine::Log::Warning("shop date \"" + date + "\" does not read as " + format + ": " + error);
        return std::nullopt;
    }
    // Milliseconds from Korean time to the player's: an offset of 9 gives 0, and 5.5 gives
    // 19,800,000 - 32,400,000 = -12,600,000, which is three and a half hours earlier.
    const float shift = gmt * 3600000.0f - static_cast<float>(platform::kKST_OFFSET_MS);
    return korean->AddMilliseconds(static_cast<int64_t>(shift));
}

// The zero test comes first, so a product without an end is never parsed as a date and logs no
// warning. An unreadable date counts as not expired, which keeps the product on sale.
bool ShopData::IsOverExpiryDate() const {
    if (ProductEndDate == 0) return false;
    std::optional<platform::DateTime> end = ProductEndDateLocalized();
    if (!end) return false;
    return end->ToEpochMilliseconds() < ServerClock::GetLocalCurrentTime();
}

namespace {
// The hook is a function-local static, built on first use, so an opener can be installed whatever
// the initialisation order of other globals.
InstalledHook<void(const ShopData&)>& ProductPopupOpener() {
    static InstalledHook<void(const ShopData&)> hook("the product purchase popup");
    return hook;
}
InstalledHook<void(const ShopFlashSaleData&, float)>& FlashSalePopupOpener() {
    static InstalledHook<void(const ShopFlashSaleData&, float)> hook("the flash-sale popup");
    return hook;
}
} // namespace

void ShopData::CreateBuyPopup() const {
    if (const auto* opener = ProductPopupOpener().Get()) (*opener)(*this);
}

void ShopData::SetBuyPopupOpener(std::function<void(const ShopData&)> opener) { ProductPopupOpener().Set(std::move(opener)); }

// ---- Flash sales ------------------------------------------------------------

bool ShopFlashSaleData::IsAchieveCondition() const {
    // OpenConditionValue changes meaning with FlashSaleType: a stage group for the two stage
    // conditions, a character row for an esper, a guide for the last. A new condition needs a case
    // here and in GetConditionText, else it is never met and has no text.
    const TableManager& tables = *TableManager::Instance();
    switch (FlashSaleType) {
    case kFLASH_SALE_CONDITION::StageClearNormal:
    case kFLASH_SALE_CONDITION::StageClearHard: {
        std::optional<int> stage = tables.GetFlashSaleStage(OpenConditionValue, FlashSaleType == kFLASH_SALE_CONDITION::StageClearHard);
        return stage && UserDataQuery::HasStageClear(*stage);
    }
    case kFLASH_SALE_CONDITION::GettingEsper: {
        const CharacterData* character = tables.GetCharacterData(OpenConditionValue);
        // Ownership is asked by the character's TypeValue, not by the row key held in
        // OpenConditionValue.
        return character && UserDataQuery::HasEsper(character->TypeValue);
    }
    case kFLASH_SALE_CONDITION::GettingGuide: return UserDataQuery::HasGuide(OpenConditionValue);
    default: return false;
    }
}

std::string ShopFlashSaleData::GetConditionText() const {
    const TableManager& tables = *TableManager::Instance();
    switch (FlashSaleType) {
    case kFLASH_SALE_CONDITION::StageClearNormal:
    case kFLASH_SALE_CONDITION::StageClearHard:
        return tables.GetFlashSaleStageText(OpenConditionValue, FlashSaleType == kFLASH_SALE_CONDITION::StageClearHard);
    case kFLASH_SALE_CONDITION::GettingEsper: {
        const CharacterData* character = tables.GetCharacterData(OpenConditionValue);
        return character ? TextManager::Instance()->GetBundleText(character->Name_DESC) : std::string();
    }
    case kFLASH_SALE_CONDITION::GettingGuide: {
        // A guide row's Index_DESC is the key of the character row holding its
        // name, not a text id: the name is read through that row.
        const GuideData* guide = tables.GetGuideData(OpenConditionValue);
        return guide ? TextManager::Instance()->GetBundleText(guide->NAME_INDEX()) : std::string();
    }
    default: return {};
    }
}

void ShopFlashSaleData::CreateBuyPopup(float changeAnimationTime) const {
    if (const auto* opener = FlashSalePopupOpener().Get()) (*opener)(*this, changeAnimationTime);
}

void ShopFlashSaleData::SetBuyPopupOpener(std::function<void(const ShopFlashSaleData&, float)> opener) {
    FlashSalePopupOpener().Set(std::move(opener));
}

// ---- The store's shop tables ------------------------------------------------

void TableManager::ReleaseShopDatas() {
    // The product indexes hold pointers into m_ShopDatas, so they are emptied along with it; a new
    // index must be added here too.
    m_Stores->m_ShopDatas.clear();
    m_Stores->m_ShopIAPDatas.clear();
    m_Stores->m_ShopShopGroupPairMajorClass.clear();
    m_Stores->m_ShopMajorClassPairSubClass.clear();
    m_Stores->m_ShopMajorClassPairShopData.clear();
    m_Stores->m_ShopClassPairShopData.clear();
    m_Stores->m_ShopStepDatas.clear();
    m_Stores->m_ShopFlashSaleDatas.clear();
    m_Stores->m_DictOfShopProductListData.clear();
}

// Call ReleaseShopDatas before loading again. Only the sales, contents and rows are replaced here;
// the indexes are added to, and would keep pointers to the rows just cleared.
void TableManager::LoadShopDatas() {
    m_Stores->m_ShopFlashSaleDatas = GetBundleJson<ShopFlashSaleData>(m_PathOfShopFlashSale);

    m_Stores->m_DictOfShopProductListData.clear();
    for (ShopProductListData& row : GetBundleJson<ShopProductListData>(m_PathOfShopProductList))
        m_Stores->m_DictOfShopProductListData[row.ProductListGroup].push_back(std::move(row));

    // Every row is stored before any index takes its address.
    m_Stores->m_ShopDatas.clear();
    // Remembers the table order of the kept rows, because the indexing pass below depends on it:
    // it sets the order of the product lists and step chains.
    std::vector<int> indexed;
    for (ShopData& row : GetBundleJson<ShopData>(m_PathOfShop)) {
        const int index = row.Index;
        // try_emplace leaves an existing entry untouched, so the first row of a duplicated Index
        // stays.
        if (!m_Stores->m_ShopDatas.try_emplace(index, std::move(row)).second) {
            engine::Log::Error("shop table: product " + std::to_string(index) +
                               " appears more than once; the first row is kept and the later one dropped");
            continue;
        }
        indexed.push_back(index);
    }
    for (int index : indexed) AddShopIndexes(m_Stores->m_ShopDatas.at(index));
}

// Files one product under each index it qualifies for, through successive gates: sold on this
// platform, then real-money lookup, then switched on, then step product. The address of product is
// stored, so it must be the element inside m_ShopDatas, not a copy.
void TableManager::AddShopIndexes(const ShopData& product) {
    if (product.IsPlatformType.SelectCurrentPlatform() == 0) return;
    // This comes before the IsProductOnFlag test, so a product switched off in the shop can still
    // be found by its store id. If two products share an id, the first in the table keeps it.
    if (product.BuyType.SelectCurrentBuyType() == ShopData::kPAYMENT_TYPE::RealCash) {
        const std::string pid = product.ProductId();
        if (!pid.empty()) m_Stores->m_ShopIAPDatas.try_emplace(pid, &product);
    }
    if (!product.IsProductOnFlag) return;

    m_Stores->m_ShopShopGroupPairMajorClass[product.ShopGroup].insert(product.CategoryNo);
    const ShopMajorClass major(product);
    // Both entries are created even if they stay empty. A major class that has only sub classes
    // therefore has an empty direct list, which GetShopSampleData handles.
    auto& subClasses = m_Stores->m_ShopMajorClassPairSubClass[major];
    auto& majorList = m_Stores->m_ShopMajorClassPairShopData[major];
    // A product goes into exactly one of the two lists, so the list of a major class does not
    // include the products of its sub classes.
    if (product.IsSubCategoryUse) {
        subClasses.insert(product.SubCategoryNo);
        m_Stores->m_ShopClassPairShopData[ShopSubClass(product)].push_back(&product);
    } else {
        majorList.push_back(&product);
    }

    if (!product.IsStepProduct) return;
    // Builds the step chain row by row. If 10 needs nothing, 11 needs 10 and 12 needs 11, the
    // table order 10, 12, 11 works out as: 10 goes to the front, 12 finds no 11 and goes to the
    // end, then 11 is inserted right after 10, giving 10, 11, 12.
    auto& chain = m_Stores->m_ShopStepDatas[ShopStepCollectionKey(product)];
    if (product.ConditionPrePurchasedProduct == 0) {
        chain.push_front(&product);
        return;
    }
    // Looks for the prerequisite from the back and inserts directly behind it. When two products
    // need the same one, the later row ends up nearer to it.
    for (auto it = chain.end(); it != chain.begin();) {
        --it;
        if ((*it)->Index == product.ConditionPrePurchasedProduct) {
            chain.insert(std::next(it), &product);
            return;
        }
    }
    // The prerequisite is not in this chain so far, so the product waits at the end.
    chain.push_back(&product);
}

// Loading and GetShopStepDatas both build the key here, so they cannot disagree. SubCategoryNo is
// part of it even for a product that does not use sub categories.
ShopStepClass ShopQueries::ShopStepCollectionKey(const ShopData& product) {
    return {product.ShopGroup, product.CategoryNo, product.SubCategoryNo, product.StepGroup};
}

const ShopData* ShopQueries::GetShopIAPData(const std::string& pid) const {
    auto it = Stores()->m_ShopIAPDatas.find(pid);
    return it == Stores()->m_ShopIAPDatas.end() ? nullptr : it->second;
}

std::vector<const ShopData*> ShopQueries::GetShopIAPDatas() const {
    std::vector<const ShopData*> list;
    list.reserve(Stores()->m_ShopIAPDatas.size());
    for (const auto& [pid, product] : Stores()->m_ShopIAPDatas) list.push_back(product);
    return list;
}

std::vector<int> ShopQueries::GetShopGroups() const {
    std::vector<int> groups;
    for (const auto& [group, majors] : Stores()->m_ShopShopGroupPairMajorClass) groups.push_back(group);
    return groups;
}

std::vector<int> ShopQueries::GetShopMajorClasses(int shopGroup) const {
    auto it = Stores()->m_ShopShopGroupPairMajorClass.find(shopGroup);
    if (it == Stores()->m_ShopShopGroupPairMajorClass.end()) return {};
    // Sorts a copy, leaving the index in its own order.
    std::vector<int> majors(it->second.begin(), it->second.end());
    std::stable_sort(majors.begin(), majors.end());
    return majors;
}

std::vector<int> ShopQueries::GetShopSubClasses(int shopGroup, int majorClass) const {
    auto it = Stores()->m_ShopMajorClassPairSubClass.find(ShopMajorClass(shopGroup, majorClass));
    if (it == Stores()->m_ShopMajorClassPairSubClass.end()) return {};
    return std::vector<int>(it->second.begin(), it->second.end());
}

const ShopData* ShopQueries::GetShopSampleData(int shopGroup, int majorClass) const {
    const auto& direct = GetShopDatas(shopGroup, majorClass);
    if (!direct.empty()) return direct.front();
    const std::vector<int> subClasses = GetShopSubClasses(shopGroup, majorClass);
    // A sub class number and its first product are indexed together, so a listed sub class has a
    // product to return.
    return subClasses.empty() ? nullptr : GetShopSampleData(shopGroup, majorClass, subClasses.front());
}

const ShopData* ShopQueries::GetShopSampleData(int shopGroup, int majorClass, int subClass) const {
    const auto& list = GetShopDatas(shopGroup, majorClass, subClass);
    return list.empty() ? nullptr : list.front();
}

const std::vector<const ShopData*>& ShopQueries::GetShopDatas(int shopGroup, int majorClass) const {
    // The method returns a reference, so the empty result must be an object that outlives the
    // call.
    static const std::vector<const ShopData*> kEMPTY;
    auto it = Stores()->m_ShopMajorClassPairShopData.find(ShopMajorClass(shopGroup, majorClass));
    return it == Stores()->m_ShopMajorClassPairShopData.end() ? kEMPTY : it->second;
}

const std::vector<const ShopData*>& ShopQueries::GetShopDatas(int shopGroup, int majorClass, int subClass) const {
    static const std::vector<const ShopData*> kEMPTY;
    auto it = Stores()->m_ShopClassPairShopData.find(ShopSubClass(shopGroup, majorClass, subClass));
    return it == Stores()->m_ShopClassPairShopData.end() ? kEMPTY : it->second;
}

// Reads the class list, not the step chain: the result keeps table order and can include products
// with the same StepGroup that are not marked as step products. Use GetShopStepDatas for purchase
// order.
std::vector<const ShopData*> ShopQueries::GetShopDatasByStepGroup(const ShopData& product) const {
    const auto& list = product.IsSubCategoryUse
                           ? GetShopDatas(product.ShopGroup, product.CategoryNo, product.SubCategoryNo)
                           : GetShopDatas(product.ShopGroup, product.CategoryNo);
    std::vector<const ShopData*> steps;
    for (const ShopData* row : list)
        if (row->StepGroup == product.StepGroup && row->ShopGroup == product.ShopGroup) steps.push_back(row);
    return steps;
}

const std::list<const ShopData*>& ShopQueries::GetShopStepDatas(const ShopData& product) const {
    static const std::list<const ShopData*> kEMPTY;
    auto it = Stores()->m_ShopStepDatas.find(ShopStepCollectionKey(product));
    return it == Stores()->m_ShopStepDatas.end() ? kEMPTY : it->second;
}

const std::vector<ShopProductListData>& ShopQueries::GetShopProductContents(int productListGroup) const {
    static const std::vector<ShopProductListData> kEMPTY;
    const auto* list = Find(Stores()->m_DictOfShopProductListData, productListGroup);
    return list ? *list : kEMPTY;
}

const ShopFlashSaleData* ShopQueries::GetShopFlashSaleData(int index) const {
    for (const ShopFlashSaleData& sale : Stores()->m_ShopFlashSaleDatas)
        if (sale.Index == index) return &sale;
    return nullptr;
}

// Needs a purchase record with a valid date for the product sold, then purchases left; an
// unlimited product passes, since its rest is the largest int. GetShopData finds rows of any
// platform or on/off state, so neither is checked here.
std::vector<const ShopFlashSaleData*> ShopQueries::OpendFlashShopDataAll() const {
    std::vector<const ShopFlashSaleData*> open;
    for (const ShopFlashSaleData& sale : Stores()->m_ShopFlashSaleDatas) {
        auto record = UserDataQuery::GetPurchaseData(sale.LimitProduct);
        if (!record || !record->IsValidDate()) continue;
        const ShopData* product = GetShopData(sale.LimitProduct);
        if (product && product->RestPurchaseCount() != 0) open.push_back(&sale);
    }
    return open;
}

std::optional<int> ShopQueries::GetFlashSaleStage(int stageGroup, bool hard) const {
    const StageChapterGroupData* group = Tables().GetStageGroupData(stageGroup);
    if (!group) return std::nullopt;
    return hard ? group->StageHard : group->StageNormal;
}

// The last spot is the highest StageSubGroup in the chapter. In chapter 3 with spots 1 to 5, spot
// 5 gives "3" and spot 2 gives the name of its normal or hard stage.
std::string ShopQueries::GetFlashSaleStageText(int stageGroup, bool hard) const {
    const StageChapterGroupData* group = Tables().GetStageGroupData(stageGroup);
    if (!group) return {};
    int lastSpot = 0;
    for (const StageChapterGroupData* spot : Tables().GetStageGroupDatas(group->StageMainGroup))
        lastSpot = std::max(lastSpot, spot->StageSubGroup);
    // The chapter's last spot names the chapter; any other spot its stage.
    if (group->StageSubGroup == lastSpot) return std::to_string(group->StageMainGroup);
    const StageSeqData* stage = Tables().GetStageSeqData(hard ? group->StageHard : group->StageNormal);
    return stage ? TextManager::Instance()->GetBundleText(stage->Index_DESC) : std::string();
}

const ShopData* ShopQueries::GetShopData(int shopIndex) const { return Find(Stores()->m_ShopDatas, shopIndex); }
const std::vector<ShopFlashSaleData>& ShopQueries::GetShopFlashSaleDataAll() const {
    return Stores()->m_ShopFlashSaleDatas;
}
