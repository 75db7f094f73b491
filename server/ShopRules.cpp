/*
 * Sells the shop's products, opens flash sales and answers the purchase counters and the publisher
 * coin balance. Purchase checks the body and the product, answers a repeated coin token or store
 * order from its kept answer, and only then tests the sale's limits, takes the price, collects the
 * rewards and stores everything. The counters in "purchaseList" are shared by the list, purchase
 * and flash sale handlers, which reach them through Purchases: it renews passed windows when
 * built, and its Save stores and answers the list. A handler that returns false has refused the
 * request, with the reason already set on the context.
 */
#include "platform/store/StoreReceipt.h"
#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// The first answer of each publisher-coin purchase token; kept in the store, never answered as such.
constexpr std::string_view kPURCHASE_TOKENS = "_purchaseTokens";
// The server's own refund window: a token is answered again for 30 days after
// its purchase and forgotten after that, so that the kept answers do not grow
// with the account.
constexpr int64_t kPURCHASE_TOKEN_KEPT_MS = 30 * int64_t(86400000);
// This server plays the store platform of the client's edition.
constexpr std::string_view kPLATFORM = "Vantrel";

// Compared with a product's "BuyType" for this platform. kQPX_POINT has no case in Purchase, so
// such a product is refused there as not paid on this platform.
enum kPAYMENT_TYPE : int64_t { kFREE = 0, kINGAME_CASH = 1, kREAL_CASH = 2, kQPX_POINT = 3, kVANTREL_VCOIN = 4 };
constexpr int64_t kSHOP_TYPE_FLASH = 7;
constexpr int64_t kCONTENT_ATTENDANCE = 5;
constexpr int64_t kRESET_DAILY = 1;
constexpr int64_t kRESET_WEEKLY = 2;
constexpr int64_t kRESET_MONTHLY = 3;
constexpr int64_t kFLASH_TEMPORARY = 0;
constexpr int64_t kHOUR_MS = 3600000;
constexpr int kMISSION_ITEM = 12;
constexpr int kMISSION_SHOP_PURCHASE = 1;

// Some Shop columns hold an object with one value per platform: a "BuyType" of {"Vantrel": 4}
// reads as 4, a coin purchase.
int64_t Platform(const JSONNode& row, std::string_view key) { return row[key][kPLATFORM].AsLong(); }

// The limit window of a product with a periodic reset, holding `now`; false for a product without one.
bool LimitWindow(const ServerTables& tables, const JSONNode& row, int64_t now, int64_t& start, int64_t& end) {
    switch (row["BuyLimitResetType"].AsLong()) {
    case kRESET_DAILY:
        start = DayStart(tables, now);
        end = start + kDAY_MS;
        return true;
    case kRESET_WEEKLY:
        start = WeekStart(tables, now);
        end = start + 7 * kDAY_MS;
        return true;
    case kRESET_MONTHLY:
        start = MonthStart(tables, now);
        // No month is longer than 31 days, so 32 days after a month's start always lies in the
        // next month, whose start ends this window. From the first of January this reaches the
        // second of February, and MonthStart brings it back to the first.
        end = MonthStart(tables, start + 32 * kDAY_MS);
        return true;
    default:
        // The two bounds are left untouched here, so a caller that reads them after a false result
        // must have set them itself.
        return false;
    }
}

// The player's purchase counters, one per product; a counter whose limit window
// has passed starts again. Answered whole, as the client replaces the list.
class Purchases {
public:
    // Renewing before anything is read lets the limit checks and the answered list see the current
    // window. A renewal alone marks the list as changed, so Save stores it even when nothing is
    // bought.
    explicit Purchases(RuleContext& context) : m_Context(context) {
        m_List = context.Store.Member(context.UserId, "purchaseList");
        if (!m_List.IsArray()) m_List = JSONNode::NewArray();
        m_Changed = RenewPurchaseCounters(context.World.Tables, m_List, context.Now);
    }
    // The counter of a product, added (all zero) when the player has none.
    JSONNode Of(const JSONNode& row) {
        for (const JSONNode& record : m_List.Children())
            if (record["shopId"].AsLong() == row["Index"].AsLong()) return record;
        JSONNode record = JSONNode::NewObject();
        record.Set("shopId", row["Index"].AsLong());
        record.Set("type", row["ShopType"].AsLong());
        record.Set("buyCount", 0);
        record.Set("limitBuyCount", 0);
        int64_t start = 0, end = 0;
        // Without a periodic reset both dates are 0, which IsOpen reads as closed; for a flash
        // sale they stay so until OpenFlashSale sets them.
        if (!LimitWindow(m_Context.World.Tables, row, m_Context.Now, start, end)) start = end = 0;
        record.Set("updateDate", start);
        record.Set("endDate", end);
        // Adding a counter does not mark the list as changed: unless a renewal or Touch does, Save
        // answers the new counter without storing it.
        m_List.Add(record);
        // The list's own element is returned, since callers raise the counter through this handle
        // and Save writes the list.
        return m_List[m_List.Count() - 1];
    }
    // Reads the count over all time, which no renewal resets, so a product bought in an earlier
    // window still satisfies a purchase condition.
    int64_t Bought(int64_t shopId) const {
        for (const JSONNode& record : m_List.Children())
            if (record["shopId"].AsLong() == shopId) return record["buyCount"].AsLong();
        return 0;
    }
    // Needed after changing a record that Of returned; otherwise Save would answer the new numbers
    // but not store them.
    void Touch() { m_Changed = true; }
    bool Save() {
        if (m_Changed && !SaveMember(m_Context, "purchaseList", m_List)) return false;
        m_Context.Data.Set("purchaseList", m_List);
        return true;
    }

private:
    RuleContext& m_Context;
    JSONNode m_List;
    bool m_Changed = false;
};

// The opening moment belongs to the window and the closing one does not: at exactly "endDate" the
// sale is over.
bool IsOpen(const JSONNode& record, int64_t now) { return record["updateDate"].AsLong() <= now && now < record["endDate"].AsLong(); }

// The publisher account of the player, checked against the "vt-access-token" the request carries.
bool PublisherAccountOf(RuleContext& context, std::string& uid, int64_t& coins) {
    const auto publisher = context.Store.PublisherOfUser(context.UserId);
    const std::string token = context.Header("vt-access-token");
    // Both the link from user to publisher account and a matching token are required; the out
    // values are written only once both hold.
    if (!publisher || !PublisherTokenMatches(context.Store, *publisher, token))
        return context.Fail(kERROR_PUBLISHER, "the publisher token does not belong to this account");
    uid = *publisher;
    coins = context.Store.FindPublisherAccount(uid).value_or(PlayerStore::PublisherRecord{}).Coins;
    return true;
}

JSONNode CoinInfo(int64_t coins) {
    JSONNode info = JSONNode::NewObject();
    info.Set("coins", coins);
    return info;
}

// A product paid out over days opens (or extends) its attendance board: a
// purchase adds "Basic" days, refused while "Limited" whole days or more are
// still to run, as the shop's buy popup refuses it.
bool OpenAttendanceBoard(RuleContext& context, const JSONNode& content, int64_t count) {
    const int64_t group = content["RewardTypeParam"].AsLong();
    if (!context.World.Tables.HasRow("AttendanceGroup", group)) return context.Fail(kERROR_INTERNAL, "no attendance board " + std::to_string(group));
    int64_t days = 0, span = 0;
    // Times refuses the request itself on overflow, hence the plain return. With "Basic" 30 and a
    // count of 2 the span is 60 days, 5184000000 ms, which needs 64 bits.
    if (!Times(context, content["RewardPeriod"]["Basic"].AsLong(), count, days) || !Times(context, days, kDAY_MS, span)) return false;
    const int64_t most = content["RewardPeriod"]["Limited"].AsLong();
    JSONNode list = context.Store.Member(context.UserId, "attendanceList");
    if (!list.IsArray()) list = JSONNode::NewArray();
    JSONNode record;
    for (const JSONNode& entry : list.Children())
        if (entry["groupId"].AsLong() == group) record = entry;
    if (record.IsNone()) {
        record = JSONNode::NewObject();
        record.Set("groupId", group);
        list.Add(record);
        record = list[list.Count() - 1];
    }
    const int64_t end = record["endDate"].AsLong();
    if (end >= context.Now) {
        // The division drops the part day. With "Limited" 7, a board with 6 days and 23 hours left
        // may be extended, while one with exactly 7 days left is refused; 0 sets no limit.
        if (most > 0 && (end - context.Now) / kDAY_MS >= most)
            return context.Fail(kERROR_LIMIT_REACHED, "the package still runs " + std::to_string(most) + " days or more");
        // Extending counts from the old end, so the days still to run are kept, and the attendance
        // progress goes on.
        record.Set("endDate", end + span);
    } else {
        record.Set("rewardCount", 0);
        record.Set("nowCount", 0);
        record.Set("lastAttendanceDate", 0);
        record.Set("createDate", context.Now);
        // Counting from the start of the game day makes today the first paid day: 30 days bought
        // at noon cover today and the 29 days after it.
        record.Set("endDate", DayStart(context.World.Tables, context.Now) + span);
    }
    // Stored at once, unlike the item rewards of the same purchase, which wait in Grants until its
    // Save.
    if (!SaveMember(context, "attendanceList", list)) return false;
    context.Data.Set("attendanceList", list);
    return true;
}

// A store payment counts only with a purchase token the store signed under
// the shared key, for this app, paid (not deferred), for the row's own product.
// The refusal (code and reason) when it does not.
struct Refusal {
    int Code = 0;
    std::string Reason;
};
// The refusal is returned rather than set on the context, so that Purchase can report a closed
// sale or a reached limit first. `facts` is filled only when every check has passed.
std::optional<Refusal> CheckStoreReceipt(const RuleContext& context, const JSONNode& row, const JSONNode& receipt, int64_t count,
                                         platform::StorePurchaseFacts& facts) {
    const std::string index = row["Index"].Value();
    const std::string store = receipt["platform"].Value();
    // Each store's receipt carries its token under another name; an unknown store leaves the
    // pointer null, which is refused before it is used as a key.
    const char* tokenKey = store == "Google" ? "purchaseToken" : store == "AppStore" ? "receipt-data" : nullptr;
    if (!receipt.IsObject() || !tokenKey) return Refusal{kERROR_PAYMENT, "no completed store payment of product " + index};
    std::string why;
    const std::optional<platform::StorePurchaseFacts> verified =
        platform::StoreReceipt::Verify(receipt[tokenKey].Text(), context.World.StoreReceiptKey, &why);
    if (!verified) return Refusal{kERROR_PAYMENT, "the store receipt of product " + index + " was refused: " + why};
    if (verified->PackageName != context.World.StoreAppIdentifier) return Refusal{kERROR_PAYMENT, "the store receipt belongs to another app"};
    if (verified->PurchaseState != platform::StoreReceipt::kPURCHASE_STATE_PURCHASED)
        return Refusal{kERROR_PAYMENT, "the store payment of product " + index + " is not completed"};
    const std::string product = row["StoreCode"][kPLATFORM].Value();
    // Three product codes must agree: the row's, the one in the verified receipt and the one the
    // body states. A row without a code cannot be bought with real money.
    if (product.empty() || verified->ProductId != product || receipt["productId"].Value() != product)
        return Refusal{kERROR_PAYMENT, "the store receipt pays for another product than " + index};
    // The receipt covers a single unit, and the rewards are multiplied by the count, so a larger
    // count would grant more than was paid for.
    if (count != 1) return Refusal{kERROR_VALIDATION, "a store receipt pays for one unit"};
    facts = *verified;
    return std::nullopt;
}

// Asking for the list also renews passed windows, which Save then stores before answering.
bool ShopList(RuleContext& context) { return Purchases(context).Save(); }

bool Purchase(RuleContext& context) {
    int64_t index = 0, count = 0;
    std::string platformName;
    if (!ReadInt(context, "index", index) || !ReadInt(context, "count", count) || !ReadText(context, "platform", platformName)) return false;
    const JSONNode receipt = context.Body["receipt"];
    if (!receipt.IsObject() && !(receipt.IsString() && receipt.Text() == "{}"))
        return context.Fail(kERROR_VALIDATION, "\"receipt\" must be a receipt object or the text \"{}\"");
    if (platformName != kPLATFORM) return context.Fail(kERROR_VALIDATION, "this server sells on the Vantrel platform only");
    const ServerTables& tables = context.World.Tables;
    const JSONNode row = tables.Row("Shop", index);
    if (row.IsNone() || Platform(row, "IsPlatformType") == 0)
        return context.Fail(kERROR_NOT_AVAILABLE, "no product " + std::to_string(index) + " on this platform");
    // A row with no limit, or one of 0, allows one unit per request.
    const int64_t atOnce = std::max<int64_t>(1, row["PurchasesAtOneTimeLimitCount"].AsLong());
    if (count < 1 || count > atOnce) return context.Fail(kERROR_VALIDATION, "\"count\" must be 1 to " + std::to_string(atOnce));
    const int64_t payType = Platform(row, "BuyType");

    // A retried coin purchase answers what its first attempt granted.
    std::string token;
    // Filled only for coin purchases, and kept until the end, where the new answer joins the
    // earlier ones.
    JSONNode tokens;
    if (payType == kVANTREL_VCOIN) {
        token = receipt["purchaseToken"].Text();
        if (token.empty()) return context.Fail(kERROR_VALIDATION, "a coin purchase needs a purchase token");
        tokens = context.Store.Member(context.UserId, kPURCHASE_TOKENS);
        if (!tokens.IsObject()) tokens = JSONNode::NewObject();
        const JSONNode first = tokens[token];
        // This comes before the limit checks because the first attempt may have used up the limit,
        // and a retry must still get its answer. Nothing is granted or charged again: the rewards
        // are the kept ones, while the counters and the balance are today's.
        if (!first.IsNone()) {
            if (first["index"].AsLong() != index) return context.Fail(kERROR_VALIDATION, "the purchase token was used for another product");
            std::string uid;
            int64_t coins = 0;
            if (!PublisherAccountOf(context, uid, coins) || !Purchases(context).Save()) return false;
            context.Data.Set("viewRewardList", first["viewRewardList"]);
            context.Data.Set("coinInfo", CoinInfo(coins));
            return true;
        }
    }
    platform::StorePurchaseFacts order;
    std::optional<Refusal> unpaid;
    // A refusal is only held here and reported in the payment switch, after the sale's own
    // conditions.
    if (payType == kREAL_CASH) unpaid = CheckStoreReceipt(context, row, receipt, count, order);
    if (payType == kREAL_CASH && !unpaid) {
        // The store's transaction id plays the part of the coin token: an order already granted to
        // this player gets its kept reward list back, and one granted to another account is
        // refused.
        if (const auto first = context.Store.FindStoreOrder(order.TransactionId)) {
            if (first->UserId != context.UserId) return context.Fail(kERROR_PAYMENT, "the store order was granted to another account");
            if (!Purchases(context).Save()) return false;
            context.Data.Set("viewRewardList", first->Answer["viewRewardList"]);
            return true;
        }
    }

    const int64_t endsAt = row["ProductEndDate"].AsLong();
    if (endsAt != 0) {
        // The row's number stops at the hour, so "00" supplies the minutes KoreanWallTime expects;
        // a value ending in 23 closes at 23:00. Text that cannot be read as a time counts as
        // ended.
        const auto end = KoreanWallTime(std::to_string(endsAt) + "00");
        if (!end || context.Now > *end) return context.Fail(kERROR_NOT_AVAILABLE, "product " + std::to_string(index) + " is no longer sold");
    }
    Purchases purchases(context);
    JSONNode record = purchases.Of(row);
    if (row["ShopType"].AsLong() == kSHOP_TYPE_FLASH && !IsOpen(record, context.Now))
        return context.Fail(kERROR_NOT_AVAILABLE, "the flash sale of product " + std::to_string(index) + " is not open");
    const int64_t limit = row["BuyLimitType"].AsLong();
    // "limitBuyCount" covers the current window only. With a limit of 5 and 3 already bought, 2
    // more pass and 3 are refused; a limit of 0 means none.
    if (limit > 0 && record["limitBuyCount"].AsLong() + count > limit)
        return context.Fail(kERROR_LIMIT_REACHED, "product " + std::to_string(index) + " may be bought " + std::to_string(limit) + " times");
    const int64_t before = row["ConditionPrePurchasedProduct"].AsLong();
    // A condition that names a product but no count asks for one purchase of it.
    if (before != 0 && purchases.Bought(before) < std::max<int64_t>(1, row["ConditionPrePurchasedProductCount"].AsLong()))
        return context.Fail(kERROR_NOT_AVAILABLE, "product " + std::to_string(before) + " must be bought first");

    // Price and rewards go through the same item list, so both land in one write; a second list
    // read from the store would overwrite the first one's changes.
    Grants grants(context);
    std::string uid;
    int64_t coins = 0, price = 0;
    switch (payType) {
    case kFREE:
        break;
    case kINGAME_CASH:
        if (!grants.ItemList().PayPrice(row["BuyCostItem"].AsLong(), row["BuyCostItemQty"].AsLong(), count)) return false;
        break;
    case kVANTREL_VCOIN:
        if (!PublisherAccountOf(context, uid, coins)) return false;
        // The price is later negated for the debit, so a negative one would add coins to the
        // account.
        if (Platform(row, "BuyCashText") < 0) return context.Fail(kERROR_INTERNAL, "product " + std::to_string(index) + " has a negative price");
        if (!Times(context, Platform(row, "BuyCashText"), count, price)) return false;
        // Only the balance is tested here; the coins move at the end, once the goods are stored.
        if (coins < price)
            return context.Fail(kERROR_NOT_ENOUGH, "coins: " + std::to_string(price) + " needed, " + std::to_string(coins) + " held");
        break;
    case kREAL_CASH:
        // Paid in the store: its receipt was read above.
        if (unpaid) return context.Fail(unpaid->Code, unpaid->Reason);
        break;
    default:
        return context.Fail(kERROR_NOT_AVAILABLE, "product " + std::to_string(index) + " is not paid on this platform");
    }

    // Every content row of the product's list group is granted, its quantity multiplied by the
    // count. Attendance rows open a board instead and never reach Grants.
    for (const JSONNode& content : tables.Rows("ShopProductList")) {
        if (content["ProductListGroup"].AsLong() != row["ProductListGroup"].AsLong()) continue;
        if (content["RewardType"].AsLong() == kCONTENT_ATTENDANCE) {
            if (content["IsRewardPeriod"].AsBool() && !OpenAttendanceBoard(context, content, count)) return false;
            continue;
        }
        int64_t quantity = 0;
        if (!Times(context, content["RewardTypeQty"].AsLong(), count, quantity) ||
            !grants.Add(content["RewardType"].AsLong(), content["RewardTypeParam"].AsLong(), quantity))
            return false;
    }
    // The first counter runs over all time and serves purchase conditions and once-only flash
    // sales; the second starts again with each window and serves the limit.
    record.Set("buyCount", record["buyCount"].AsLong() + count);
    record.Set("limitBuyCount", record["limitBuyCount"].AsLong() + count);
    purchases.Touch();
    if (!grants.Save() || !purchases.Save() || !RaiseMissions(context, kMISSION_ITEM, kMISSION_SHOP_PURCHASE, count)) return false;

    if (payType == kREAL_CASH) {
        JSONNode first = JSONNode::NewObject();
        first.Set("index", index);
        first.Set("viewRewardList", grants.View());
        // Kept under the transaction id, where the lookup near the top of this method finds it
        // when the same receipt comes again.
        if (!context.Store.AddStoreOrder(order.TransactionId, context.UserId, first)) return context.Fail(kERROR_INTERNAL, "the store order was not kept");
    }
    if (payType == kVANTREL_VCOIN) {
        JSONNode first = JSONNode::NewObject();
        first.Set("index", index);
        first.Set("viewRewardList", grants.View());
        first.Set("at", context.Now);
        JSONNode kept = JSONNode::NewObject();
        // The map is rebuilt so that old tokens drop out: an answer is kept while less than
        // 2592000000 ms have passed since its "at". The date is added to a clone, which leaves the
        // list read from the store as it was.
        for (const auto& [earlier, answer] : tokens.Members()) {
            // One kept before answers carried their date starts its window now.
            JSONNode entry = answer.Clone();
            if (!entry.HasKey("at")) entry.Set("at", context.Now);
            if (entry["at"].AsLong() + kPURCHASE_TOKEN_KEPT_MS > context.Now) kept.Set(earlier, entry);
        }
        // Added after the filter, so the answer of this purchase is always among the kept ones.
        kept.Set(token, first);
        if (!SaveMember(context, kPURCHASE_TOKENS, kept)) return false;
        // In the request's transaction: a failed commit takes the debit back with the goods.
        int64_t balance = 0;
        // A debit is a negative movement; the balance after it is handed back and answered, so the
        // client need not ask for it.
        if (!context.Store.MoveCoins(uid, -price, "shop/purchase " + std::to_string(index), context.Now, &balance))
            return context.Fail(kERROR_INTERNAL, "the publisher ledger refused the debit: " + context.Store.Error());
        context.Data.Set("coinInfo", CoinInfo(balance));
    }
    return true;
}

bool OwnsByTid(RuleContext& context, std::string_view member, int64_t tid) {
    for (const JSONNode& record : context.Store.Member(context.UserId, member).Children())
        if (record["tid"].AsLong() == tid) return true;
    return false;
}

// Kinds 1 and 2 ask for a record of the normal or hard stage of a stage group, 11 and 12 for an
// owned esper or guide with the given table id. Any other kind keeps the sale closed.
bool FlashConditionMet(RuleContext& context, const JSONNode& sale) {
    const int64_t value = sale["OpenConditionValue"].AsLong();
    switch (sale["FlashSaleType"].AsLong()) {
    case 1:
    case 2: {
        const JSONNode group = context.World.Tables.Row("StageGroup", value);
        const int64_t stage = group[sale["FlashSaleType"].AsLong() == 1 ? "StageNormal" : "StageHard"].AsLong();
        // A stage of 0 means the group names none, and must not count as cleared.
        return stage != 0 && !StageRecord(context, stage).IsNone();
    }
    case 11:
        return OwnsByTid(context, "esperList", value);
    case 12:
        return OwnsByTid(context, "guideList", value);
    default:
        return false;
    }
}

// Opens a flash sale whose condition the player meets, for its duration; an
// open sale stays as it is, and a once-only sale is not offered again once bought.
bool OpenFlashSale(RuleContext& context) {
    int64_t index = 0;
    if (!ReadInt(context, "index", index)) return false;
    const JSONNode sale = context.World.Tables.Row("ShopFlashSale", index);
    const JSONNode row = context.World.Tables.Row("Shop", sale["LimitProduct"].AsLong());
    if (sale.IsNone() || row.IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "no flash sale " + std::to_string(index));
    if (!FlashConditionMet(context, sale)) return context.Fail(kERROR_NOT_AVAILABLE, "the flash sale's condition is not met");
    Purchases purchases(context);
    JSONNode record = purchases.Of(row);
    const int64_t limit = row["BuyLimitType"].AsLong();
    // Tests the count over all time, because the windowed one is reset below whenever the sale
    // opens again.
    if (sale["FlashSaleCheckType"].AsLong() == kFLASH_TEMPORARY && limit > 0 && record["buyCount"].AsLong() >= limit)
        return context.Fail(kERROR_ALREADY_RECEIVED, "the flash sale was bought");
    // Only a closed sale gets new dates, so repeating the request cannot prolong an open one.
    if (!IsOpen(record, context.Now)) {
        record.Set("limitBuyCount", 0);
        record.Set("updateDate", context.Now);
        // The duration is in hours: 24 gives 86400000 ms from now.
        record.Set("endDate", context.Now + sale["DurationTime"].AsLong() * kHOUR_MS);
        purchases.Touch();
    }
    return purchases.Save();
}

bool VcoinInfo(RuleContext& context) {
    std::string uid;
    int64_t coins = 0;
    if (!PublisherAccountOf(context, uid, coins)) return false;
    context.Data.Set("coinInfo", CoinInfo(coins));
    return true;
}

} // namespace

bool RenewPurchaseCounters(const ServerTables& tables, JSONNode& purchaseList, int64_t now) {
    bool changed = false;
    for (JSONNode record : purchaseList.Children()) {
        const JSONNode row = tables.Row("Shop", record["shopId"].AsLong());
        int64_t start = 0, end = 0;
        // A window is recognised by its start. A daily counter dated yesterday differs from
        // today's start and is reset, while one already renewed today is skipped, so a second call
        // changes nothing. Products without a periodic reset, whose dates may belong to a flash
        // sale, are left alone.
        if (!LimitWindow(tables, row, now, start, end) || record["updateDate"].AsLong() == start) continue;
        // "buyCount" stays, since purchase conditions and once-only sales depend on it.
        record.Set("limitBuyCount", 0);
        record.Set("updateDate", start);
        record.Set("endDate", end);
        changed = true;
    }
    return changed;
}

void AddShopRules(std::unordered_map<std::string_view, Rule>& rules) {
    // The map's keys are views that own no text; string literals last as long as the program,
    // which a temporary string would not.
    rules["shop/getList"] = ShopList;
    rules["shop/purchase"] = Purchase;
    rules["shop/openFlashSale"] = OpenFlashSale;
    rules["shop/getVcoinInfo"] = VcoinInfo;
}

} // namespace server
