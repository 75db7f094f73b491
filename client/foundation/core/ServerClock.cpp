/*
 * Computes the current time as the server's stamp plus GameManager's tick, then shifts it for
 * other clocks.
 */
#include "client/foundation/core/ServerClock.h"

#include <cmath>

#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/TimeExtension.h"
#include "platform/DateTime.h"

void ServerClock::SetServerDT(int64_t value) {
    // Without this, seconds counted before the new stamp would be added to it.
    GameManager::Instance()->ClearTick();
    s_ServerDT = value;
}

int64_t ServerClock::GetUniversalTime() {
    // A stamp of 1000000 with 2.5 s counted gives 1002500.
    return s_ServerDT + std::llround(static_cast<double>(GameManager::Instance()->GetTick()) * 1000.0);
}

int64_t ServerClock::GetKST() { return platform::UtcToKoreanTime(GetUniversalTime()); }

int64_t ServerClock::GetLocalCurrentTime() {
    return TimeExtension::ParseToLocalEpoch(platform::DateTime::FromEpochMilliseconds(GetUniversalTime()), TimeExtension::kDATE_KIND::Utc);
}
