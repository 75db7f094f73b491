#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Brackwen::StageNodeTool {

// A straight line image from one point to another: it stands on its bottom
// edge at `from` and is turned and stretched to reach `to`.
class SimpleLine : public SBehaviour {
public:
    static constexpr float kROTATION_OFFSET = -90.0f;
    engine::Ref<engine::Image> m_LineImage;

    // Pivot at the bottom middle, and the image on this object when none is given.
    virtual void Reset();
    virtual void UpdateLine(engine::Vector2 from, engine::Vector2 to);

protected:
    bool WantsUpdate() const override { return false; }
};

// A line that can show its direction: the plain line fades out and a strip of
// arrows fades in and scrolls along it.
class DirectionLine : public SimpleLine {
public:
    // Repeats its arrow texture along the line.
    engine::Ref<engine::RawImage> m_DirectionImage;
    float m_TweenDuration = 0.3f;
    engine::kEASE m_TweenEasing = engine::kEASE::OutQuad;
    // Texture lengths per second.
    float m_RollingSpeed = 1;

    void SetActiveDirection(bool isOn);
    bool IsRolling() const { return m_RollingRoutine && m_RollingRoutine->IsRunning(); }

protected:
    void OnDestroy() override;

private:
    engine::Routine RollingRoutine();
    engine::RoutineHandle m_RollingRoutine;
};

} // namespace Brackwen::StageNodeTool
