/*
 * Plays an app store inside the process, with purchases that succeed, fail or stay deferred as the
 * settings say. Everything but the validator works on the one State behind Store(): Initialize
 * builds the product list, InitiatePurchase picks an outcome and opens a purchase, and Process
 * hands it to the listener until it is completed or confirmed. The listener hears in later frames,
 * through Later and After, so those callbacks carry product ids and look the product up again.
 * CrossPlatformValidator checks the receipts WriteReceipt makes, given the same key and app
 * identifier.
 */
#include "platform/store/StoreService.h"

#include <algorithm>

#include "engine/routine/Routine.h"
#include "platform/DeviceClock.h"
#include "platform/store/StoreReceipt.h"

namespace platform {

namespace {

using SS = StoreService;

// A product with its current purchase, if any. IsPending holds from NewPurchase until the purchase
// is finished or its deferred payment declined; a TransactionId that remains without IsPending
// marks a non-consumable that is owned.
struct Held {
    SS::Product Product;
    bool IsPending = false;
    int64_t PurchaseTime = 0;
};

struct State {
    SS::Settings Settings;
    SS::Calls Calls;
    // Weak, so the store does not keep its listener alive; once the listener is gone, its
    // notifications are dropped.
    std::weak_ptr<SS::Listener> Listener;
    std::function<void(const SS::Product&)> OnDeferred;
    std::vector<Held> Products;
    SS::Controller Controller;
    bool IsInitialized = false;
    int NextTransaction = 1;
};

State& Store() {
    static State state;
    return state;
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle after the first wait.
engine::Routine Deliver(int frames, std::function<void()> callback) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    if (callback) callback();
}

// A count of zero or less still waits one frame.
void After(int frames, std::function<void()> callback) {
    engine::RoutineRunner::Start(Deliver(std::max(1, frames), std::move(callback)));
}

// The delay is read now; changing Settings.Frames later does not move callbacks already waiting.
void Later(std::function<void()> callback) { After(Store().Settings.Frames, std::move(callback)); }

// The pointer leads into the Products vector and is good only until that grows or is replaced, so
// do not keep it across frames or listener calls.
Held* Find(std::string_view id) {
    for (Held& held : Store().Products)
        if (held.Product.Definition.Id == id) return &held;
    return nullptr;
}

SS::kOUTCOME OutcomeOf(const std::string& id) {
    // An entry for the product overrides the general outcome.
    const auto& settings = Store().Settings;
    const auto found = settings.Outcomes.find(id);
    return found != settings.Outcomes.end() ? found->second : settings.Outcome;
}

// Signs the held purchase in the given state and writes its receipt.
void WriteReceipt(Held& held, int purchaseState) {
    // Reads the transaction id and purchase time from `held`, so both must be set before the call.
    // The transaction id goes both into the signed payload and beside it, and the validator
    // compares the two.
    const State& store = Store();
    StorePurchaseFacts facts;
    facts.ProductId = held.Product.Definition.Id;
    facts.TransactionId = held.Product.TransactionId;
    facts.PackageName = store.Settings.AppIdentifier;
    facts.PurchaseTime = held.PurchaseTime;
    facts.PurchaseState = purchaseState;
    JSONNode receipt = JSONNode::NewObject();
    receipt.Set("Store", store.Settings.Store);
    receipt.Set("TransactionID", facts.TransactionId);
    receipt.Set("Payload", StoreReceipt::Sign(facts, store.Settings.Key));
    held.Product.Receipt = receipt.ToString();
}

void NewPurchase(Held& held, int purchaseState) {
    State& store = Store();
    // The first purchase after a start or Reset is GPA.1001, the next GPA.1002.
    held.Product.TransactionId = "GPA." + std::to_string(1000 + store.NextTransaction++);
    held.PurchaseTime = DeviceClock::UtcNowMilliseconds();
    held.IsPending = true;
    WriteReceipt(held, purchaseState);
}

void ClearPurchase(Held& held) {
    held.IsPending = false;
    // A non-consumable keeps its transaction and receipt as proof of ownership, so the
    // AlreadyOwned outcome can hand it over again. Other types lose both and can be bought anew.
    if (held.Product.Definition.Type == SS::kPRODUCT_TYPE::NonConsumable) return;
    held.Product.TransactionId.clear();
    held.Product.Receipt.clear();
}

// Hands the held purchase to the listener; a Complete answer finishes it.
void Process(const std::string& id) {
    // The shared pointer keeps the listener alive until its call returns.
    const std::shared_ptr<SS::Listener> listener = Store().Listener.lock();
    Held* held = Find(id);
    if (!listener || !held) return;
    // A copy, because the listener may confirm, buy or reset from inside its handler and so change
    // or remove the held entry.
    const SS::Product product = held->Product;
    // The product is looked up again and its transaction compared, so that Complete ends only the
    // purchase that was handed over. If the handler confirmed GPA.1001 itself and at once bought
    // GPA.1002, the new one stays pending.
    if (listener->ProcessPurchase(product) == SS::kPROCESSING_RESULT::Complete)
        if (Held* now = Find(id); now && now->Product.TransactionId == product.TransactionId) ClearPurchase(*now);
}

void Fail(const std::string& id, SS::kPURCHASE_FAILURE reason, std::string message) {
    const std::shared_ptr<SS::Listener> listener = Store().Listener.lock();
    if (!listener) return;
    SS::Product product;
    // An id the store does not know still gets its failure, with a product that carries only that
    // id.
    if (const Held* held = Find(id)) product = held->Product;
    else product.Definition.Id = id;
    listener->OnPurchaseFailed(product, SS::FailureDescription{id, reason, std::move(message)});
}

// Finds an exact, case-sensitive match in a table whose length is deduced; without one, `out` is
// left alone.
template <typename E, size_t N>
bool ParseName(const std::string& name, const std::pair<const char*, E> (&table)[N], E& out) {
    for (const auto& [text, value] : table)
        if (name == text) {
            out = value;
            return true;
        }
    return false;
}

// The spellings ApplySettings accepts; a new outcome needs a row here before settings can name it.
constexpr std::pair<const char*, SS::kOUTCOME> kOUTCOMES[] = {
    {"Success", SS::kOUTCOME::Success}, {"Failure", SS::kOUTCOME::Failure},           {"Cancel", SS::kOUTCOME::Cancel},
    {"Pending", SS::kOUTCOME::Pending}, {"PendingFails", SS::kOUTCOME::PendingFails}, {"AlreadyOwned", SS::kOUTCOME::AlreadyOwned},
};
constexpr std::pair<const char*, SS::kINITIALIZATION_FAILURE> kFAILURES[] = {
    {"PurchasingUnavailable", SS::kINITIALIZATION_FAILURE::PurchasingUnavailable},
    {"NoProductsAvailable", SS::kINITIALIZATION_FAILURE::NoProductsAvailable},
    {"AppNotKnown", SS::kINITIALIZATION_FAILURE::AppNotKnown},
};

} // namespace

// Null also for a listed product that the settings do not sell. The pointer leads into the shared
// list, so a later Initialize or a Reset can invalidate it.
const SS::Product* SS::Controller::WithID(std::string_view id) const {
    const Held* held = Find(id);
    return held && held->Product.AvailableToPurchase ? &held->Product : nullptr;
}

std::vector<SS::Product> SS::Controller::All() const {
    std::vector<Product> all;
    for (const Held& held : Store().Products) all.push_back(held.Product);
    return all;
}

void SS::Controller::InitiatePurchase(const std::string& productId, const std::string& payload) {
    State& store = Store();
    // Recorded before the checks, so refused purchases show up in Calls too.
    store.Calls.Purchases.push_back(productId);
    store.Calls.Payloads.push_back(payload);
    Held* held = Find(productId);
    if (!store.IsInitialized || !held || !held->Product.AvailableToPurchase)
        return Later([productId] { Fail(productId, kPURCHASE_FAILURE::ProductUnavailable, "the store does not sell " + productId); });
    const kOUTCOME outcome = OutcomeOf(productId);
    // Comes before the pending check, so a purchase that is still pending can be handed over
    // again. No new transaction is made: the listener gets the existing one.
    if (outcome == kOUTCOME::AlreadyOwned) {
        if (held->Product.TransactionId.empty())
            return Later([productId] { Fail(productId, kPURCHASE_FAILURE::DuplicateTransaction, "nothing of " + productId + " is owned"); });
        return Later([productId] { Process(productId); });
    }
    // One open purchase per product: the next is refused until this one is completed, confirmed or
    // declined.
    if (held->IsPending)
        return Later([productId] { Fail(productId, kPURCHASE_FAILURE::ExistingPurchasePending, "a purchase of " + productId + " is pending"); });
    switch (outcome) {
    case kOUTCOME::Failure:
        return Later([productId] { Fail(productId, kPURCHASE_FAILURE::PaymentDeclined, "the payment was declined"); });
    case kOUTCOME::Cancel:
        return Later([productId] { Fail(productId, kPURCHASE_FAILURE::UserCancelled, "the player closed the payment"); });
    case kOUTCOME::Pending:
    case kOUTCOME::PendingFails: {
        NewPurchase(*held, StoreReceipt::kPURCHASE_STATE_DEFERRED);
        // Kept so that the later callback can tell this purchase from a newer one of the same
        // product.
        const std::string transaction = held->Product.TransactionId;
        const bool pays = outcome == kOUTCOME::Pending;
        Later([productId] {
            if (const Held* now = Find(productId); now && Store().OnDeferred) Store().OnDeferred(now->Product);
            Process(productId);
        });
        // Counted from now, not from the first notice: with Frames 1 and PendingFrames 3 the
        // listener hears of the deferred purchase after 1 frame and the payment settles after 4.
        return After(store.Settings.Frames + store.Settings.PendingFrames, [productId, transaction, pays] {
            Held* now = Find(productId);
            // The purchase may have been finished meanwhile. A consumable then has no transaction
            // or another one; a non-consumable keeps its transaction, which is why IsPending is
            // tested as well.
            if (!now || now->Product.TransactionId != transaction || !now->IsPending) return;
            if (!pays) {
                // Cleared by hand because ClearPurchase would leave a non-consumable its
                // transaction and receipt, and the declined product would count as owned.
                now->IsPending = false;
                now->Product.TransactionId.clear();
                now->Product.Receipt.clear();
                return Fail(productId, kPURCHASE_FAILURE::PaymentDeclined, "the deferred payment was declined");
            }
            // The same transaction and purchase time are signed again with the state changed from
            // 4 to 0, so the listener meets one transaction twice.
            WriteReceipt(*now, StoreReceipt::kPURCHASE_STATE_PURCHASED);
            Process(productId);
        });
    }
    default:
        // The purchase opens at once and only the notice waits, so a second call in the same frame
        // already finds it pending.
        NewPurchase(*held, StoreReceipt::kPURCHASE_STATE_PURCHASED);
        return Later([productId] { Process(productId); });
    }
}

void SS::Controller::ConfirmPendingPurchase(const std::string& productId) {
    Store().Calls.Confirmed.push_back(productId);
    // Nothing changes without a pending purchase; the call is recorded either way.
    if (Held* held = Find(productId); held && held->IsPending) ClearPurchase(*held);
}

// Products already listed keep their price and availability until the next Initialize reads the
// new settings.
void SS::SetSettings(Settings settings) { Store().Settings = std::move(settings); }

const SS::Settings& SS::GetSettings() { return Store().Settings; }

bool SS::ApplySettings(const JSONNode& section, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!section.IsObject()) return fail("the \"store\" settings are not an object");
    // Works on a copy that is stored only at the end, so a section refused halfway changes
    // nothing. Keys that are absent keep their current values.
    Settings settings = Store().Settings;
    if (section.HasKey("Key")) settings.Key = section["Key"].Value();
    if (section.HasKey("Store")) settings.Store = section["Store"].Value();
    if (section.HasKey("AppIdentifier")) settings.AppIdentifier = section["AppIdentifier"].Value();
    if (section.HasKey("Initialize")) {
        // Either a boolean or the name of a failure: "AppNotKnown" makes the start fail with that
        // reason, while false fails with the reason already set.
        const JSONNode initialize = section["Initialize"];
        settings.InitializeSucceeds = initialize.IsBool() && initialize.AsBool();
        if (!initialize.IsBool() && !ParseName(initialize.Value(), kFAILURES, settings.InitializeFailure))
            return fail("unknown store initialisation failure \"" + initialize.Value() + "\"");
    }
    if (section.HasKey("Frames")) settings.Frames = section["Frames"].AsInt();
    if (section.HasKey("PendingFrames")) settings.PendingFrames = section["PendingFrames"].AsInt();
    if (section.HasKey("Products")) {
        // The list replaces the old one and is not merged with it; Outcomes below works the same
        // way.
        settings.Products.clear();
        for (const JSONNode& product : section["Products"].Children())
            settings.Products.push_back({product["Id"].Value(), product["Price"].Value(), product["Currency"].Value(), product["LocalizedPrice"].AsDouble()});
    }
    if (section.HasKey("Outcome") && !ParseName(section["Outcome"].Value(), kOUTCOMES, settings.Outcome))
        return fail("unknown store outcome \"" + section["Outcome"].Value() + "\"");
    if (section.HasKey("Outcomes")) {
        settings.Outcomes.clear();
        for (const auto& [id, name] : section["Outcomes"].Members()) {
            kOUTCOME outcome{};
            if (!ParseName(name.Value(), kOUTCOMES, outcome)) return fail("unknown store outcome \"" + name.Value() + "\"");
            settings.Outcomes[id] = outcome;
        }
    }
    Store().Settings = std::move(settings);
    return true;
}

void SS::Initialize(std::weak_ptr<Listener> listener, std::vector<ProductDefinition> products,
                    std::function<void(const Product&)> onDeferred) {
    State& store = Store();
    ++store.Calls.Initialize;
    // Takes effect at once, while the answer comes later. The callback reads the listener from the
    // state, so after two quick calls both answers go to the newer one.
    store.Listener = std::move(listener);
    store.OnDeferred = std::move(onDeferred);
    Later([products = std::move(products)] {
        State& now = Store();
        const std::shared_ptr<Listener> target = now.Listener.lock();
        if (!target) return;
        if (!now.Settings.InitializeSucceeds) return target->OnInitializeFailed(now.Settings.InitializeFailure, "the store refused to start");
        // Without a key Sign returns an empty token, and no receipt could pass the validator.
        if (now.Settings.Key.empty())
            return target->OnInitializeFailed(kINITIALIZATION_FAILURE::PurchasingUnavailable, "the store has no signing key");
        bool any = false;
        for (const ProductDefinition& definition : products) {
            // A product known from an earlier Initialize keeps its purchase; only its definition,
            // price and availability are renewed.
            Held* held = Find(definition.Id);
            if (!held) {
                now.Products.push_back({});
                held = &now.Products.back();
            }
            held->Product.Definition = definition;
            held->Product.AvailableToPurchase = false;
            // The search runs to the end, so of two settings with the same id the later one gives
            // the price.
            for (const ProductSetting& sold : now.Settings.Products)
                if (sold.Id == definition.Id) {
                    held->Product.Metadata = {sold.Price, sold.Currency, sold.LocalizedPrice};
                    held->Product.AvailableToPurchase = true;
                    any = true;
                }
        }
        if (!any) return target->OnInitializeFailed(kINITIALIZATION_FAILURE::NoProductsAvailable, "the store sells none of the products");
        // Set before the listener is told, so that a purchase started inside OnInitialized is
        // accepted.
        now.IsInitialized = true;
        target->OnInitialized(now.Controller);
    });
}

void SS::RestoreTransactions(std::function<void(bool)> callback) {
    ++Store().Calls.Restores;
    Later([callback = std::move(callback)] {
        // The ids are gathered first because Process runs listener code, which may change the
        // product list during the loop. Finished purchases, including owned non-consumables, are
        // not replayed.
        std::vector<std::string> pending;
        for (const Held& held : Store().Products)
            if (held.IsPending) pending.push_back(held.Product.Definition.Id);
        for (const std::string& id : pending) Process(id);
        if (callback) callback(Store().IsInitialized);
    });
}

bool SS::IsPending(const std::string& productId) {
    const Held* held = Find(productId);
    return held && held->IsPending;
}

const SS::Calls& SS::Recorded() { return Store().Calls; }

// Callbacks already waiting are not cancelled; they run against the fresh state and find only what
// has been set up there since.
void SS::Reset() { Store() = State{}; }

CrossPlatformValidator::CrossPlatformValidator(std::string key, std::string appIdentifier)
    : m_Key(std::move(key)), m_AppIdentifier(std::move(appIdentifier)) {}

// Checks the store name, then the signature, and only then compares the signed facts. `out` is
// appended to, never cleared, and only when every check has passed.
bool CrossPlatformValidator::Validate(const std::string& receipt, std::vector<PurchaseReceipt>& out, std::string* error) const {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    JSONNode root;
    if (!JSONNode::TryParse(receipt, root) || !root.IsObject()) return fail("the receipt is not a JSON object");
    const std::string store = root["Store"].Value();
    if (store != StoreService::kGOOGLE_PLAY && store != StoreService::kAPPLE_APP_STORE) return fail("the receipt names no known store");
    const std::string token = root["Payload"].Value();
    std::string why;
    const std::optional<StorePurchaseFacts> facts = StoreReceipt::Verify(token, m_Key, &why);
    if (!facts) return fail(why);
    if (facts->PackageName != m_AppIdentifier) return fail("the receipt belongs to another app");
    // The TransactionID outside the token is not covered by the signature, so it counts only if it
    // equals the signed one.
    if (facts->TransactionId != root["TransactionID"].Value()) return fail("the receipt's transaction is not the signed one");
    // The purchase state is passed on without being judged: a deferred purchase, state 4,
    // validates too, and the caller must look at it before granting anything.
    out.push_back({store, facts->ProductId, facts->TransactionId, facts->PurchaseTime, facts->PurchaseState, token});
    return true;
}

} // namespace platform
