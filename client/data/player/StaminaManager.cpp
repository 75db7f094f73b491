/*
 * Counts down to the next stamina refill and asks for it through an installed callback when the
 * countdown reaches zero. Start reads the item id, the maximum and the refill period that the
 * fixed steps then compare with the player's data and the server clock. While a request is out,
 * m_IsProgressingRequest stops further steps, and a ChargeWait shared with the callback clears it
 * again. The time until the stamina is full is worked out separately, on demand.
 */
#include "client/data/player/StaminaManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/core/ServerClock.h"
#include "engine/core/Log.h"

namespace {
// The function-local static is built on first use, so the requester can be installed before a
// manager exists.
InstalledHook<void(std::function<void()>)>& AutoChargeRequester() {
    static InstalledHook<void(std::function<void()>)> hook("the stamina refill request");
    return hook;
}
} // namespace

void StaminaManager::Start() {
    TableManager* tables = TableManager::Instance();
    int havingMax = 0;
    tables->MaxStamina(m_StaminaItemId, havingMax, m_MaxStamina);
    const ChargingPeriodData* period = tables->GetChargingPeriodData(m_StaminaItemId);
    // A missing row gives 0, which FixedUpdate treats as having no refill period.
    m_ChargeTime = period ? period->ChargeTimeLong() : 0;
    m_ChargeGap = 0;
}

void StaminaManager::FixedUpdate() {
    if (m_IsProgressingRequest || !UserDataQuery::HasUserData()) return;
    const int qty = UserDataQuery::GetUserItemQty(m_StaminaItemId);
    // At or above the maximum nothing is recomputed: m_ChargeGap keeps its last value and no event
    // is raised.
    if (qty >= m_MaxStamina) return;
    if (m_ChargeTime <= 0) {
        // Without a refill period every step would find the gap at 0.
        if (!m_IsChargeTimeReported)
            engine::Log::Error("stamina: no refill period for item " + std::to_string(m_StaminaItemId) + "; no refill is asked");
        m_IsChargeTimeReported = true;
        return;
    }
    const int64_t updateDate = UserDataQuery::GetStaminaChargeTime();
    const int64_t now = ServerClock::GetUniversalTime();
    // With a charge time of 1,000,000, a period of 300,000 and now at 1,100,000, the gap is
    // 200,000 ms; from 1,300,000 on it is held at 0.
    m_ChargeGap = std::max<int64_t>(0, updateDate + m_ChargeTime - now);
    OnUpdateGapTime.Invoke(m_ChargeGap);
    if (m_ChargeGap != 0) return;
    const bool unchanged = m_HasAsked && updateDate == m_AskedUpdateDate && qty == m_AskedQty;
    // If the last request went out at 1,300,000 with a period of 300,000 and nothing has changed,
    // the next goes out at 1,600,000 at the earliest. A new charge time or quantity lifts this
    // limit at once.
    if (unchanged && now < m_AskedAt + m_ChargeTime) return;
    m_HasAsked = true;
    m_AskedAt = now;
    m_AskedUpdateDate = updateDate;
    m_AskedQty = qty;
    // Must be set before the call: without a requester the wait ends inside ReqAutoCharge, and
    // setting the flag afterwards would leave it on for good.
    m_IsProgressingRequest = true;
    ReqAutoCharge();
}

// Ends the manager's wait for one request: when its answer arrives, or when the
// request client lets go of the callback without calling it (a request dropped
// while requests are blocked, or emptied from the queue by a cancel). Only the
// latest request's end counts.
class StaminaManager::ChargeWait {
public:
    ChargeWait(StaminaManager* manager, uint64_t serial) : m_Manager(manager), m_Serial(serial) {}
    // Not copyable, because the destruction of a copy would end the wait early.
    ChargeWait(const ChargeWait&) = delete;
    ChargeWait& operator=(const ChargeWait&) = delete;
    ~ChargeWait() { End(); }
    void End() {
        StaminaManager* manager = m_Manager.Get();
        // End can run twice, from the callback and from the destructor. If request 2 has started
        // before wait 1 is destroyed, the serials differ and the flag stays set for request 2.
        if (manager && manager->m_RequestSerial == m_Serial) manager->m_IsProgressingRequest = false;
    }

private:
    engine::Ref<StaminaManager> m_Manager;
    uint64_t m_Serial;
};

void StaminaManager::ReqAutoCharge() {
    // std::function needs a copyable callback, so its copies share one wait, which ends when the
    // last copy goes. With no requester this local pointer is the last one, and the wait ends on
    // return.
    auto wait = std::make_shared<ChargeWait>(this, ++m_RequestSerial);
    if (const auto* requester = AutoChargeRequester().Get()) (*requester)([wait] { wait->End(); });
}

void StaminaManager::SetAutoChargeRequester(std::function<void(std::function<void()>)> requester) {
    AutoChargeRequester().Set(std::move(requester));
}

int StaminaManager::GetMaxChargeTimeSecond() const {
    if (m_StaminaItemId == 0 || !UserDataQuery::HasUserData()) return 0;
    const int qty = UserDataQuery::GetUserItemQty(m_StaminaItemId);
    if (qty >= m_MaxStamina) return 0;
    const ChargingPeriodData* period = TableManager::Instance()->GetChargingPeriodData(m_StaminaItemId);
    if (!period || period->ChargeAmount <= 0) {
        engine::Log::Error("stamina: no usable refill period for item " + std::to_string(m_StaminaItemId));
        return 0;
    }
    // Rounds up, since a partly used period must still run out: 25 missing at 10 per period take 3
    // periods. With a PeriodValue of 5 that is 900,000 ms, counted from the stored charge time.
    const float periods = std::ceil(static_cast<float>(m_MaxStamina - qty) / static_cast<float>(period->ChargeAmount));
    // The period counts minutes here, whatever unit the row names.
    const double total = static_cast<double>(periods) * (static_cast<double>(period->PeriodValue) * 60000.0);
    // Clamped first because converting a double outside the int32 range is undefined; the cap is
    // about 24.8 days.
    const int32_t totalMs = static_cast<int32_t>(std::clamp(total, -2147483648.0, 2147483647.0));
    const int64_t left = UserDataQuery::GetStaminaChargeTime() + totalMs - ServerClock::GetUniversalTime();
    return static_cast<int32_t>(std::clamp<int64_t>(left / 1000, INT32_MIN, INT32_MAX));
}
