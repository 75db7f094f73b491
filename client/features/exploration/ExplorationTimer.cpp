/*
 * Turns the milliseconds left of an area's exploration into a text and a gauge fill, and refreshes
 * both from a routine until the time is up. TryProcessTimer stores the area and shows the widget
 * before it starts the routine; enabling the object later resumes with the same stored area.
 * m_Routine marks a running tick, so each way out of ticking clears it.
 */
#include "client/features/exploration/ExplorationTimer.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/foundation/text/TextManager.h"

namespace {
constexpr int64_t kHOUR_MS = 3'600'000;
constexpr int64_t kMINUTE_MS = 60'000;
constexpr int64_t kSECOND_MS = 1'000;
} // namespace

// Each remainder drops the larger unit: 3'725'900 ms gives 1, 2 and 5, and the last 900 ms are cut
// off.
std::string ExplorationTimer::RestTimeText(int64_t rest) {
    const int64_t hours = rest / kHOUR_MS;
    const int64_t minutes = (rest % kHOUR_MS) / kMINUTE_MS;
    const int64_t seconds = (rest % kMINUTE_MS) / kSECOND_MS;
    return TextManager::Instance()->GetBundleTextFormating(kTEXT_REST_TIME, {hours, minutes, seconds});
}

float ExplorationTimer::GaugeFill(int64_t rest, float exploreHours) {
    if (exploreHours <= 0) return 1;
    const float restHours = static_cast<float>(rest) / static_cast<float>(kHOUR_MS);
    // The gauge shows the part that has passed: 1 h left of 4 h gives 0.75. A rest longer than the
    // slot is clamped to an empty gauge.
    return 1 - std::clamp(restHours / exploreHours, 0.0f, 1.0f);
}

bool ExplorationTimer::TryProcessTimer(const ExploreData* data) {
    if (!data) return false;
    m_Data = data;
    if (DataManager::Instance()->GetExploreRestTime(data->Index) == 0) {
        SetActive(false);
        return false;
    }
    // Showing the widget enables it, which comes back here.
    m_IsStarting = true;
    SetActive(true);
    m_IsStarting = false;
    // Under an inactive parent no routine starts here; OnEnable does it later from m_Data.
    if (!m_Routine && IsActiveAndEnabled()) m_Routine = StartRoutine(Tick());
    return true;
}

void ExplorationTimer::StopTimer() {
    if (!m_Routine) return;
    StopRoutine(m_Routine);
    m_Routine.reset();
    SetActive(false);
}

void ExplorationTimer::OnEnable() {
    if (!m_IsStarting && m_Data) TryProcessTimer(m_Data);
}

void ExplorationTimer::OnDisable() {
    // The engine stops an inactive object's routines by itself.
    m_Routine.reset();
}

void ExplorationTimer::SetActive(bool active) {
    if (engine::SceneObject* self = GetSceneObject(); self && self->ActiveSelf() != active) self->SetActive(active);
}

engine::Routine ExplorationTimer::Tick() {
    const ExploreData* area = m_Data;
    const ConfigData* row = nullptr;
    const auto exploreHours = static_cast<float>(TableManager::Instance()->ExploreTime(DataManager::Instance()->GetExplorationTimeIndex(area->Index), row));
    while (true) {
        const int64_t rest = DataManager::Instance()->GetExploreRestTime(area->Index);
        if (rest <= 0) {
            if (OnCompleteExplore) OnCompleteExplore(*area);
            m_Routine.reset();
            SetActive(false);
            co_return;
        }
        if (engine::Text* text = m_TimeText.Get()) text->SetText(RestTimeText(rest));
        const float fill = GaugeFill(rest, exploreHours);
        for (const auto& gauge : m_Gauges)
            if (engine::Image* image = gauge.Get()) image->SetFillAmount(fill);
        co_await engine::WaitFixedStep();
    }
}
