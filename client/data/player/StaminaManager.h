#pragma once
#include <cstdint>
#include <functional>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"

// The countdown to the next stamina refill. When it runs out the server is
// asked to apply the refill; one request is in flight at a time.
class StaminaManager : public SingletonGameObject<StaminaManager> {
public:
    BRACKWEN_CLASS_NAME("StaminaManager")

    // Raised with the milliseconds left whenever the countdown is recomputed.
    engine::Event<int64_t> OnUpdateGapTime;

    int64_t ChargeGap() const { return m_ChargeGap; }
    bool IsProgressingRequest() const { return m_IsProgressingRequest; }
    int64_t ChargeTime() const { return m_ChargeTime; }
    int MaxStamina() const { return m_MaxStamina; }
    int StaminaItemId() const { return m_StaminaItemId; }

    // Sends the refill request; whatever becomes of it (an answer with or
    // without error, or a drop by the request client) ends the wait.
    void ReqAutoCharge();
    // How the request client sends the refill request; `onEnd` runs, or is
    // dropped, as the request's own callback would be. Installed by the
    // runner's wiring; without it nothing is sent and the wait ends at once.
    static void SetAutoChargeRequester(std::function<void(std::function<void()> onEnd)> requester);
    // Seconds until the stamina is full; 0 when it is, or without player data.
    int GetMaxChargeTimeSecond() const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    class ChargeWait;

    int64_t m_ChargeTime = 0;
    int m_MaxStamina = 0;
    int m_StaminaItemId = 0;
    bool m_IsProgressingRequest = false;
    // Counts refill requests, so that only the latest one's end clears the flag.
    uint64_t m_RequestSerial = 0;
    int64_t m_ChargeGap = 0;

    // What the last refill request was sent against: an answer that changes
    // neither the refill time nor the quantity is not asked again before
    // another refill period has passed.
    bool m_HasAsked = false;
    int64_t m_AskedAt = 0;
    int64_t m_AskedUpdateDate = 0;
    int m_AskedQty = 0;
    bool m_IsChargeTimeReported = false;
};
