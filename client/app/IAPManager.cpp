/*
 * Takes store purchases from set-up to a recorded grant. InitProductIds hands the shop's products
 * to the store, which answers through StoreListener; the controller received then is what Purchase
 * and the product lookups need. A paid purchase arrives in ProcessPurchase, passes a local receipt
 * check and goes to the server through OnPurchaseComplete. It stays pending in the store until the
 * confirm action sent along is called. The records kept for each product serve both to recognise
 * purchases already granted and to apply purchase limits.
 */
#include "client/app/IAPManager.h"

#include <algorithm>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/core/UtilManager.h"
#include "engine/core/Log.h"
#include "platform/store/StoreReceipt.h"

using Validator = platform::CrossPlatformValidator;

// Forwards the store's calls to the manager while it lives.
class IAPManager::StoreListener : public platform::StoreService::Listener {
public:
    explicit StoreListener(IAPManager* owner) : m_Owner(owner) {}
    void OnInitialized(SS::Controller& controller) override {
        if (IAPManager* owner = m_Owner.Get()) owner->OnInitialized(controller);
    }
    void OnInitializeFailed(SS::kINITIALIZATION_FAILURE error) override {
        if (IAPManager* owner = m_Owner.Get()) owner->OnInitializeFailed(error);
    }
    void OnInitializeFailed(SS::kINITIALIZATION_FAILURE error, const std::string& message) override {
        if (IAPManager* owner = m_Owner.Get()) owner->OnInitializeFailed(error, message);
    }
    SS::kPROCESSING_RESULT ProcessPurchase(const Product& product) override {
        IAPManager* owner = m_Owner.Get();
        // Without a manager nobody can grant the purchase, so it is left pending and not reported
        // as finished.
        return owner ? owner->ProcessPurchase(product) : SS::kPROCESSING_RESULT::Pending;
    }
    void OnPurchaseFailed(const Product& product, SS::kPURCHASE_FAILURE reason) override {
        if (IAPManager* owner = m_Owner.Get()) owner->OnPurchaseFailed(product, reason);
    }
    void OnPurchaseFailed(const Product& product, const SS::FailureDescription& description) override {
        if (IAPManager* owner = m_Owner.Get()) owner->OnPurchaseFailed(product, description);
    }

private:
    engine::Ref<IAPManager> m_Owner;
};

namespace {

void LogPurchase(const std::string& productId, const std::string& outcome) {
    engine::Log::Info("store purchase of " + productId + ": " + outcome);
}

} // namespace

void IAPManager::InitProductIds(const std::vector<const ShopData*>& list) {
    // Set-up needs a listener for its result and one to pass purchases to the server. Without
    // either it does nothing, not even announce a connection.
    if (OnPurchaseReady.Empty() || OnPurchaseComplete.Empty()) return;
    OnConnect.Invoke(true);
    m_Products.clear();
    for (const ShopData* row : list) {
        if (!row) continue;
        SS::ProductDefinition definition;
        definition.Id = row->ProductId();
        definition.StoreSpecificId = definition.Id;
        // Kinds other than non-consumable and subscription are registered as consumable.
        definition.Type = row->ProductKindType == ShopData::kPRODUCT_KIND::NonConsumable  ? SS::kPRODUCT_TYPE::NonConsumable
                          : row->ProductKindType == ShopData::kPRODUCT_KIND::Subscription ? SS::kPRODUCT_TYPE::Subscription
                                                                                           : SS::kPRODUCT_TYPE::Consumable;
        m_Products.push_back(std::move(definition));
    }
    m_InitializeAttempts = 0;
    StartStore();
}

void IAPManager::StartStore() {
    // Counted before the store is called, so a failure reported from inside Initialize already
    // sees the right number.
    ++m_InitializeAttempts;
    // Retries reuse the same listener.
    if (!m_Listener) m_Listener = std::make_shared<StoreListener>(this);
    SS::Initialize(m_Listener, m_Products, [](const Product&) { OnConnect.Invoke(false); });
}

engine::Routine IAPManager::RetryInitialize(double delaySeconds) {
    co_await engine::WaitRealSeconds(delaySeconds);
    StartStore();
}

void IAPManager::OnInitialized(SS::Controller& controller) {
    m_Controller = &controller;
    m_InitializeAttempts = 0;
    OnConnect.Invoke(false);
    // The first argument says whether set-up failed. It is false here, so the reason beside it
    // carries no meaning.
    OnPurchaseReady.Invoke(false, SS::kINITIALIZATION_FAILURE::PurchasingUnavailable);
}

void IAPManager::OnInitializeFailed(SS::kINITIALIZATION_FAILURE error) { OnInitializeFailed(error, std::string()); }

void IAPManager::OnInitializeFailed(SS::kINITIALIZATION_FAILURE error, const std::string& message) {
    engine::Log::Warning("store initialisation failed (attempt " + std::to_string(m_InitializeAttempts) + " of " +
                         std::to_string(kINITIALIZE_ATTEMPTS) + ")" + (message.empty() ? "" : ": " + message));
    if (m_InitializeAttempts < kINITIALIZE_ATTEMPTS) {
        // The wait doubles with each failure: the first delay times 1, then times 2, then times 4,
        // for as long as attempts remain. OnConnect stays true meanwhile, since the connection is
        // reported as ended only on success or after the last attempt.
        StartRoutine(RetryInitialize(kFIRST_RETRY_DELAY_SEC * (1 << (m_InitializeAttempts - 1))));
        return;
    }
    m_InitializeAttempts = 0;
    OnConnect.Invoke(false);
    OnPurchaseReady.Invoke(true, error);
}

// True means only that the purchase is under way; its outcome comes through the events. False
// means the store is not ready or does not know the product, and then OnConnect is not raised, so
// there is nothing to close.
bool IAPManager::Purchase(const std::string& productID) {
    if (!m_Controller) return false;
    const Product* product = m_Controller->WithID(productID);
    if (!product) return false;
    OnConnect.Invoke(true);
    if (product->TransactionId.empty()) {
        LogPurchase(productID, "started");
        m_Controller->InitiatePurchase(productID, UtilManager::GetNewGuid());
        return true;
    }
    // The store still holds a purchase of it: finish that one instead of
    // asking the player to pay again.
    LogPurchase(productID, "the store holds an unconfirmed purchase; sending it again");
    // A copy, because confirming may change the store's own product while this one is still in
    // use.
    const Product held = *product;
    // This call does not come from the store, so nobody else acts on the result: Complete has to
    // be turned into a confirmation here. With Pending, the confirm action does it later.
    if (ProcessPurchase(held) == SS::kPROCESSING_RESULT::Complete) m_Controller->ConfirmPendingPurchase(productID);
    return true;
}

IAPManager::SS::kPROCESSING_RESULT IAPManager::ProcessPurchase(const Product& product) {
    // Closes the connection that Purchase opened.
    OnConnect.Invoke(false);
    const std::string& id = product.Definition.Id;
    const SS::Settings& store = SS::GetSettings();
    std::vector<Validator::PurchaseReceipt> receipts;
    std::string why;
    if (!Validator(store.Key, store.AppIdentifier).Validate(product.Receipt, receipts, &why)) {
        LogPurchase(id, "refused by the local receipt check (" + why + ")");
        if (!OnPurchaseFailure.Empty()) OnPurchaseFailure.Invoke(SS::kPURCHASE_FAILURE::Unknown);
        // Pending and not Complete, so that the store does not close a purchase that was never
        // granted.
        return SS::kPROCESSING_RESULT::Pending;
    }
    // One deferred entry holds back the whole purchase. Nothing is sent to the server and no
    // failure is raised, since the payment may still arrive.
    for (const Validator::PurchaseReceipt& receipt : receipts)
        if (receipt.Store == SS::kGOOGLE_PLAY && receipt.PurchaseState == platform::StoreReceipt::kPURCHASE_STATE_DEFERRED) {
            LogPurchase(id, "deferred; waiting for the payment");
            return SS::kPROCESSING_RESULT::Pending;
        }
    return ConfirmPurchase(product, receipts);
}

// Picks the receipt entry to send and hands it to the server. Complete is returned only when the
// records already cover the receipt; a new purchase leaves here as Pending, even after it has been
// sent.
IAPManager::SS::kPROCESSING_RESULT IAPManager::ConfirmPurchase(const Product& product, const std::vector<Validator::PurchaseReceipt>& receipts) {
    const std::string& id = product.Definition.Id;
    std::string transactionId;
    int64_t time = 0;
    std::unique_ptr<Receipt> receipt;
    bool isNewReceipt = false;
    // One receipt can list several purchases. For product b with entries a/1 (recorded), b/2 and
    // b/3 (both new), a/1 is skipped, b/2 is sent and b/3 is passed over, because a receipt has
    // been built by then.
    for (const Validator::PurchaseReceipt& seen : receipts) {
        if (HasReceipt(seen.ProductId, seen.TransactionId)) continue;
        isNewReceipt = true;
        if (seen.ProductId != id || receipt) continue;
        transactionId = seen.TransactionId;
        time = seen.PurchaseDate;
        // The entry's store must match the platform this client runs on. The App Store form
        // carries the product's whole receipt, the Google form only the entry's purchase token.
        if (m_StorePlatform == kSTORE_PLATFORM::AppStore && seen.Store == SS::kAPPLE_APP_STORE)
            receipt = std::make_unique<ReceiptAppStore>(seen.ProductId, product.Receipt);
        else if (m_StorePlatform == kSTORE_PLATFORM::Google && seen.Store == SS::kGOOGLE_PLAY)
            receipt = std::make_unique<ReceiptGooglePlay>(seen.ProductId, seen.PurchaseToken);
    }
    if (!isNewReceipt) {
        // Granted and recorded already: the store may finish it.
        LogPurchase(id, "already granted; confirmed");
        return SS::kPROCESSING_RESULT::Complete;
    }
    // Reached when the new entries belong to another product or another store, so there is nothing
    // to send for this one.
    if (transactionId.empty() || !receipt) {
        LogPurchase(id, "no receipt of this store for the product; kept pending");
        if (!OnPurchaseFailure.Empty()) OnPurchaseFailure.Invoke(SS::kPURCHASE_FAILURE::Unknown);
        return SS::kPROCESSING_RESULT::Pending;
    }
    if (OnPurchaseComplete.Empty()) return SS::kPROCESSING_RESULT::Pending;
    engine::Ref<IAPManager> self(this);
    // Shared by all copies of the confirm action, so a second call through any copy neither
    // records nor reports the purchase again.
    auto done = std::make_shared<bool>(false);
    ConfirmAction confirm = [self, done, product, transactionId, time] {
        IAPManager* manager = self.Get();
        if (*done || !manager) return;
        *done = true;
        LogPurchase(product.Definition.Id, "granted by the server; confirmed");
        OnRevenue.Invoke(product, false);
        // Recorded before the store is told, so that if the store delivers the purchase once more,
        // HasReceipt finds it and it is not sent for a second grant.
        manager->AddReceipt(product.Definition.Id, transactionId, time);
        if (manager->m_Controller) manager->m_Controller->ConfirmPendingPurchase(product.Definition.Id);
    };
    LogPurchase(id, "sent to the server");
    // The receipt object is destroyed when this method returns. A handler that works on later must
    // keep its own copy of what it needs.
    OnPurchaseComplete.Invoke(id, 1, *receipt, confirm);
    return SS::kPROCESSING_RESULT::Pending;
}

void IAPManager::OnPurchaseFailed(const Product& product, SS::kPURCHASE_FAILURE reason) {
    OnConnect.Invoke(false);
    LogPurchase(product.Definition.Id, "failed (reason " + std::to_string(static_cast<int>(reason)) + ")");
    if (!OnPurchaseFailure.Empty()) OnPurchaseFailure.Invoke(reason);
}

void IAPManager::OnPurchaseFailed(const Product& product, const SS::FailureDescription& description) {
    OnPurchaseFailed(product, description.Reason);
}

// A transaction counts as known only under its own product; the same id recorded for another
// product does not match.
bool IAPManager::HasReceipt(const std::string& productID, const std::string& transactionID) const {
    const auto found = m_PurcaseReceipt.find(productID);
    if (found == m_PurcaseReceipt.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](const IAPData& data) { return data.TRANSACTION_ID == transactionID; });
}

void IAPManager::AddReceipt(const std::string& productID, const std::vector<IAPData>& list) {
    // An empty list leaves no entry behind, so GetPurchasedID names only products with at least
    // one record.
    for (const IAPData& data : list) AddReceipt(productID, data);
}

void IAPManager::AddReceipt(const std::string& productID, const IAPData& data) {
    std::vector<IAPData>& records = m_PurcaseReceipt[productID];
    // The same transaction is kept once, however often it is added. Records without a transaction
    // id cannot be compared, so each of them is kept and counted.
    if (!data.TRANSACTION_ID.empty() && HasReceipt(productID, data.TRANSACTION_ID)) return;
    records.push_back(data);
}

void IAPManager::AddReceipt(const std::string& productID, const std::string& transactionID, int64_t dt) {
    IAPData data;
    data.TRANSACTION_ID = transactionID;
    data.DT = dt;
    AddReceipt(productID, data);
}

int IAPManager::GetPurchasedCount() const {
    size_t count = 0;
    for (const auto& [id, records] : m_PurcaseReceipt) count += records.size();
    return static_cast<int>(count);
}

int IAPManager::GetPurchasedCount(const std::string& productID) const {
    const auto found = m_PurcaseReceipt.find(productID);
    return found == m_PurcaseReceipt.end() ? 0 : static_cast<int>(found->second.size());
}

int IAPManager::GetDailyPurchaseCount(const std::string& productID, int64_t currentTime) const {
    const auto found = m_PurcaseReceipt.find(productID);
    if (found == m_PurcaseReceipt.end()) return 0;
    // Counts the records whose purchase time falls on the same day as currentTime, as UtilManager
    // draws the day's boundary.
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [currentTime](const IAPData& data) { return !UtilManager::IsDifferentDay(currentTime, data.DT); }));
}

std::vector<std::string> IAPManager::GetPurchasedID() const {
    std::vector<std::string> ids;
    for (const auto& [id, records] : m_PurcaseReceipt) ids.push_back(id);
    return ids;
}

bool IAPManager::IsValidProduct(const std::string& productID, int maxPurchase, int dailyMaxPurchase, int64_t currentTime) const {
    // A limit of 0 means that limit is not set. A product without records is allowed whatever its
    // limits are.
    if (productID.empty() || (maxPurchase == 0 && dailyMaxPurchase == 0) || !m_PurcaseReceipt.contains(productID)) return true;
    // The total limit takes precedence and the daily one is then not looked at: with a total of 3,
    // a daily limit of 1 and two purchases today, 2 < 3 still allows another.
    if (maxPurchase != 0) return GetPurchasedCount(productID) < maxPurchase;
    return GetDailyPurchaseCount(productID, currentTime) < dailyMaxPurchase;
}

std::string IAPManager::GetProductPriceString(const std::string& productID) const {
    const Product* product = GetProductData(productID);
    return product ? product->Metadata.LocalizedPriceString : std::string();
}

std::optional<IAPManager::SS::ProductMetadata> IAPManager::GetProductMetaData(const std::string& productID) const {
    const Product* product = GetProductData(productID);
    if (!product) return std::nullopt;
    return product->Metadata;
}

const IAPManager::Product* IAPManager::GetProductData(const std::string& productID) const {
    // Null until the store has been initialised, which the price and metadata lookups turn into an
    // empty result. The product belongs to the store, so callers should not hold on to the
    // pointer.
    return m_Controller ? m_Controller->WithID(productID) : nullptr;
}

void IAPManager::DisposeObject() {
    // OnConnect and OnRevenue are also raised from lambdas that hold no manager, so their handlers
    // would outlast this object if they were not removed.
    OnConnect.Clear();
    OnRestore.Clear();
    OnPurchaseComplete.Clear();
    OnPurchaseFailure.Clear();
    OnRevenue.Clear();
    m_PurcaseReceipt.clear();
    SingletonGameObject<IAPManager>::DisposeObject();
}
