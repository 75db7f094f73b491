/*
 * Turns the moves in TweenInfos into local-position tweens that share one ease and delay through
 * Move. TweenPosition plays a move by index, on enable or on call. SetTweenPosition and
 * LibertPosition play move 0 in opposite directions and, on completion, run the installed camera
 * hook and then the caller's callback.
 */
#include "client/foundation/ui/UIDoTweenPosition.h"

#include "client/foundation/core/InstalledHook.h"
#include "engine/tween/TweenShortcuts.h"

namespace {
InstalledHook<void()>& CameraViewer() {
    static InstalledHook<void()> hook("the battle camera's view");
    return hook;
}

void CameraView() {
    if (const auto* cameraView = CameraViewer().Get()) (*cameraView)();
}
} // namespace

void UIDoTweenPosition::SetCameraViewer(std::function<void()> cameraView) { CameraViewer().Set(std::move(cameraView)); }

void UIDoTweenPosition::OnEnable() {
    if (IsEnableStart) TweenPosition(0);
}

engine::TweenerPtr UIDoTweenPosition::Move(engine::Vector3 to, float duration) {
    return engine::DOLocalMove(GetTransform(), to, duration)->SetEase(TweenCurve)->SetDelay(Delay);
}

void UIDoTweenPosition::TweenPosition(int index) {
    if (!HasMove(index)) return;
    // Copied, so the way back keeps its target and duration even if TweenInfos changes during the
    // first leg.
    const TweenInfo info = TweenInfos[index];
    // The completion may run after this component is gone, so it holds a Ref and tests it before
    // starting the second leg.
    engine::Ref<UIDoTweenPosition> self(this);
    if (info.isFrom) GetTransform()->SetLocalPosition(info.position);
    if (repeat) {
        engine::Vector3 first = info.isFrom ? OriginPosition : info.position;
        engine::Vector3 back = info.isFrom ? info.position : OriginPosition;
        Move(first, info.duration)->OnComplete([self, back, info] {
            if (auto* me = self.Get()) me->Move(back, info.duration);
        });
    } else if (info.isFrom) {
        // With the origin at y 0 and the position at y 100, it has jumped to 100 and now runs to
        // 0, back to 100 and so on.
        Move(OriginPosition, info.duration)->SetLoops(-1, engine::kLOOP_TYPE::Yoyo);
    } else {
        Move(info.position, info.duration);
    }
}

void UIDoTweenPosition::SetTweenPosition(std::function<void()> callback) {
    if (!HasMove(0)) return;
    const TweenInfo info = TweenInfos[0];
    if (info.isFrom) GetTransform()->SetLocalPosition(info.position);
    Move(info.isFrom ? OriginPosition : info.position, info.duration)->OnComplete([callback = std::move(callback)] {
        CameraView();
        if (callback) callback();
    });
}

void UIDoTweenPosition::LibertPosition(std::function<void()> callback) {
    if (!HasMove(0)) return;
    const TweenInfo info = TweenInfos[0];
    engine::Ref<UIDoTweenPosition> self(this);
    // The reverse of SetTweenPosition, without a jump: it starts from wherever the object stands
    // now.
    Move(info.isFrom ? info.position : OriginPosition, info.duration)->OnComplete([self, callback = std::move(callback)] {
        CameraView();
        if (callback) callback();
        // Asked only after the callback, which may have destroyed this object.
        if (auto* me = self.Get()) me->SetEnabled(false);
    });
}

engine::Vector3 UIDoTweenPosition::GetTweenPosition(int index) const {
    return HasMove(index) ? TweenInfos[index].position : engine::Vector3::Zero();
}

float UIDoTweenPosition::GetTweenDuration(int index) const { return HasMove(index) ? TweenInfos[index].duration : 0; }
