#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct ExploreData;

// The remaining time of an area's running exploration, with gauges that fill
// as it passes. It ticks with the engine's fixed steps while enabled and tells
// OnCompleteExplore once when the time is up.
class ExplorationTimer : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationTimer")
    static constexpr int kTEXT_REST_TIME = 335028;

    std::function<void(const ExploreData&)> OnCompleteExplore;
    engine::Ref<engine::Text> m_TimeText;
    std::vector<engine::Ref<engine::Image>> m_Gauges;

    // Shows the widget and starts ticking while the area explores; else hides
    // it. False without an area or with no time left.
    bool TryProcessTimer(const ExploreData* data);
    void StopTimer();

    // The text and gauge fill of a remaining time on a slot of the hours.
    // Hours are counted whole: 25 h 3 min reads 25:03:00. A slot of 0 hours
    // shows a full gauge.
    static std::string RestTimeText(int64_t restMilliseconds);
    static float GaugeFill(int64_t restMilliseconds, float exploreHours);

    bool IsTicking() const { return static_cast<bool>(m_Routine); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Tick();
    void SetActive(bool active);

    engine::RoutineHandle m_Routine;
    const ExploreData* m_Data = nullptr;
    bool m_IsStarting = false;
};
