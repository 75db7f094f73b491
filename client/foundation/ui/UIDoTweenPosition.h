#pragma once
#include <functional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenEngine.h"

// Moves its object from or to set local positions, as set on the template.
class UIDoTweenPosition : public engine::Behaviour {
public:
    struct TweenInfo {
        // Move from `position` to the origin instead of to `position`.
        bool isFrom = false;
        engine::Vector3 position;
        float duration = 0;
    };

    // Go and come back once.
    bool repeat = false;
    bool IsEnableStart = false;
    // Seconds before each move.
    float Delay = 0;
    std::vector<TweenInfo> TweenInfos;
    engine::Vector3 OriginPosition;
    engine::AnimationCurve TweenCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // With p the move's position: repeat and isFrom jump to p, move to the origin
    // and back to p; repeat alone moves to p and back to the origin; isFrom alone
    // jumps to p and moves between the origin and p without end; neither moves to
    // p once. Nothing for an index past the moves.
    void TweenPosition(int index);
    // Move 0, then the battle camera's view and the callback.
    void SetTweenPosition(std::function<void()> callback);
    // Move 0 (to its position when isFrom, else back to the origin), then the
    // battle camera's view and the callback; the component switches off.
    void LibertPosition(std::function<void()> callback);
    engine::Vector3 GetTweenPosition(int index) const;
    float GetTweenDuration(int index) const;
    // The battle camera is a screen's; the runner's wiring installs how its
    // view is set. Without it the camera is left as it is.
    static void SetCameraViewer(std::function<void()> cameraView);

protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::TweenerPtr Move(engine::Vector3 to, float duration);
    bool HasMove(int index) const { return index >= 0 && index < static_cast<int>(TweenInfos.size()); }
};
