/*
 * Turns game milestones and store purchases into events for the attribution SDK. Each public call
 * ends up with a token or a purchased product, which either goes straight to Send or waits in a
 * first-in, first-out queue that Update drains by frame time. Initialization fills the token map,
 * and until it has, events given by enum name find no token and are dropped before they reach the
 * queue.
 */
#include "client/app/AdjustManager.h"

#include <algorithm>

#include "client/app/AdjustSetting.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/ItemTables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using SDK = platform::AttributionSDK;

constexpr int kTICKET_TYPE_ESPER = 1004;
constexpr int kTICKET_TYPE_STANDARD = 1006;

} // namespace

void AdjustManager::SubscribeRevenue() {
    // Removed first, so that a repeated call still leaves a single registration.
    IAPManager::OnRevenue.Remove(this);
    // The event outlives managers that an engine reset destroys without disposal.
    engine::Ref<AdjustManager> self(this);
    IAPManager::OnRevenue.Add(this, [self](const IAPManager::Product& product, bool isImmediate) {
        if (AdjustManager* manager = self.Get()) manager->Revenue(product, isImmediate);
    });
}

void AdjustManager::Initialization() {
    // Comes before the settings check, so the revenue event is subscribed even when the early
    // return below leaves the SDK unstarted.
    SubscribeRevenue();
    const AdjustSetting* setting = AdjustSetting::Instance();
    if (!setting) {
        engine::Log::Warning("attribution: no \"AdjustSetting\" resource; the SDK stays unstarted and events are dropped");
        return;
    }
    SDK::Config config;
    config.AppToken = setting->AppToken();
    config.Environment = setting->IsSandboxMode() ? SDK::kENVIRONMENT::Sandbox : SDK::kENVIRONMENT::Production;
    config.LogLevel = setting->LogLevel();
    SDK::Start(config);
    m_RevenueToken = setting->RevenueToken();
    // A repeated call starts from an empty map; otherwise tokens of events that the setting no
    // longer lists would stay.
    m_DicOfEventName.clear();
    for (const auto& [name, token] : setting->EventTokens()) {
        const std::optional<kEVENT_NAME> event = EnumFromName<kEVENT_NAME>(name);
        // "None" is itself a listed enum name, so it has to be refused by value. An entry with an
        // empty token ends in the same warning.
        if (!event || *event == kEVENT_NAME::None || token.empty()) {
            engine::Log::Warning("attribution: the setting names no event \"" + name + "\"");
            continue;
        }
        m_DicOfEventName[*event] = token;
    }
}

std::string AdjustManager::TokenOf(kEVENT_NAME eventName) const {
    const auto found = m_DicOfEventName.find(eventName);
    return found == m_DicOfEventName.end() ? std::string() : found->second;
}

void AdjustManager::Event(kEVENT_NAME eventName, const Params& dicParam, bool isImmediate) {
    const std::string token = TokenOf(eventName);
    if (token.empty()) return;
    Event(token, dicParam, isImmediate);
}

void AdjustManager::Event(const std::string& eventName, const Params& dicParam, bool isImmediate) {
    // NAME holds the SDK token here, not the enum's name. The empty PRODUCT makes Send take its
    // plain event branch.
    AdjustEventData data{eventName, dicParam, std::nullopt};
    if (isImmediate) Send(data);
    else m_QueueOfEvent.push_back(std::move(data));
}

void AdjustManager::UserLevelEvent(int beforeLevel, int afterLevel, const Params& dicParam, bool isImmediate) {
    // Runs parallel to kMILESTONES by index, so the two lists must change together. Going from
    // level 6 to 20 sends LEVEL_7 and LEVEL_20; going from 20 to 29 sends nothing, as the starting
    // level is not counted again.
    static constexpr kEVENT_NAME kEVENTS[] = {kEVENT_NAME::LEVEL_7, kEVENT_NAME::LEVEL_20, kEVENT_NAME::LEVEL_30, kEVENT_NAME::LEVEL_36,
                                              kEVENT_NAME::LEVEL_45};
    for (size_t i = 0; i < std::size(kMILESTONES); ++i)
        if (beforeLevel < kMILESTONES[i] && kMILESTONES[i] <= afterLevel) Event(kEVENTS[i], dicParam, isImmediate);
}

void AdjustManager::GachaTicketPurchaseEvent(int index, const std::vector<ViewRewardItem>& reward, const Params& dicParam, bool isImmediate) {
    if (reward.empty()) return;
    const TableManager* tables = TableManager::Instance();
    const ShopData* product = tables->GetShopData(index);
    if (!product || product->BuyType.SelectCurrentBuyType() != ShopData::kPAYMENT_TYPE::IngameCash) return;
    std::vector<int> tickets;
    for (const ViewRewardItem& item : reward)
        if (const Item* row = tables->GetItem(item.tid)) {
            const int type = static_cast<int>(row->ItemType);
            if (type == kTICKET_TYPE_ESPER || type == kTICKET_TYPE_STANDARD) tickets.push_back(type);
        }
    // Both sizes matter: a ticket bundled with one other item gives one entry in tickets but two
    // in reward, and sends nothing.
    if (tickets.size() != 1 || reward.size() != 1) return;
    Event(tickets.front() == kTICKET_TYPE_ESPER ? kEVENT_NAME::BUY_GACHA_2 : kEVENT_NAME::BUY_GACHA_1, dicParam, isImmediate);
}

void AdjustManager::ShopPurchaseEvent(int index, const Params& dicParam, bool isImmediate) {
    // The enum's name list decides: index 2100 gives "BUY_SHOP_2100" and an event, while 2106
    // matches no name and is ignored.
    if (const std::optional<kEVENT_NAME> event = EnumFromName<kEVENT_NAME>("BUY_SHOP_" + std::to_string(index)))
        Event(*event, dicParam, isImmediate);
}

void AdjustManager::Revenue(const IAPManager::Product& product, bool isImmediate) {
    // kREVENUE only labels the entry; Send recognises revenue by PRODUCT and uses m_RevenueToken.
    AdjustEventData data{kREVENUE, {}, product};
    if (isImmediate) Send(data);
    else m_QueueOfEvent.push_back(std::move(data));
}

void AdjustManager::Update() {
    // Time is not gathered while the queue is empty, so after an idle spell the next event waits
    // for whatever is left of the interval.
    if (m_QueueOfEvent.empty()) return;
    m_Tick += engine::Time::DeltaTime();
    if (m_Tick < kLOG_INTERVAL_SEC) return;
    // The surplus is kept: starting from zero, a 0.5 s frame sends one event and leaves about
    // 0.334, so each of the next two frames can send one as well.
    m_Tick -= kLOG_INTERVAL_SEC;
    const AdjustEventData data = std::move(m_QueueOfEvent.front());
    m_QueueOfEvent.pop_front();
    Send(data);
}

void AdjustManager::Send(const AdjustEventData& data) const {
    if (data.PRODUCT) {
        SDK::Event event(m_RevenueToken);
        event.SetRevenue(data.PRODUCT->Metadata.LocalizedPrice, data.PRODUCT->Metadata.IsoCurrencyCode);
        event.TransactionId = data.PRODUCT->TransactionId;
        event.DeduplicationId = data.PRODUCT->TransactionId;
        SDK::TrackEvent(event);
        return;
    }
    SDK::Event event(data.NAME);
    for (const auto& [key, value] : data.ARGS) event.AddCallbackParameter(key, value);
    SDK::TrackEvent(event);
}

void AdjustManager::DisposeObject() {
    // Unsubscribed before the base disposal, so that no purchase is handed to a manager being torn
    // down.
    IAPManager::OnRevenue.Remove(this);
    SingletonGameObject<AdjustManager>::DisposeObject();
}
