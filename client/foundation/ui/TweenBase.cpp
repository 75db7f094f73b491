/*
 * Maps the tween values handed down by TweenBase onto alpha, colour, position, rotation or scale.
 * Each kind clamps the value to [0, 1] first, so a curve that overshoots cannot carry the property
 * past its two ends, and does nothing when its target is gone.
 */
#include "client/foundation/ui/TweenBase.h"

#include <cmath>

namespace Brackwen::SimpleTween {

void TweenAlpha::OnValidate() {
    m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    TweenBase::OnValidate();
}

void TweenAlpha::Reset() {
    m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    TweenBase::Reset();
}

void TweenAlpha::UpdateTween(float tweenValue) {
    // From 1 to 0.2, a tween value of 0.5 gives 1 + 0.5 * -0.8 = 0.6.
    float a = m_From + engine::Clamp01(tweenValue) * (m_To - m_From);
    // The group wins over the graphic, yet StartTween still needs the graphic as its target to run
    // at all.
    if (auto* group = m_CanvasGroup.Get()) {
        group->SetAlpha(a);
    } else if (auto* graphic = m_TweenTarget.Get()) {
        engine::Color c = graphic->GetColor();
        c.a = a;
        graphic->SetColor(c);
    }
}

void TweenAlphaForCanvasGroup::UpdateTween(float tweenValue) {
    if (auto* group = m_TweenTarget.Get()) group->SetAlpha(m_From + engine::Clamp01(tweenValue) * (m_To - m_From));
}

void TweenColor::UpdateTween(float tweenValue) {
    if (auto* graphic = m_TweenTarget.Get()) graphic->SetColor(engine::Color::Lerp(m_From, m_To, engine::Clamp01(tweenValue)));
}

void TweenPosition::UpdateTween(float tweenValue) {
    engine::Transform* t = m_TweenTarget.Get();
    if (!t) return;
    engine::Vector3 p = engine::Vector3::Lerp(m_From, m_To, engine::Clamp01(tweenValue));
    if (m_Space == kSPACE::Local)
        t->SetLocalPosition(p);
    else if (m_Space == kSPACE::World)
        t->SetPosition(p);
}

engine::Vector3 TweenRotation::Slerp(engine::Vector3 a, engine::Vector3 b, float t) {
    t = engine::Clamp01(t);
    float ma = a.Magnitude();
    float mb = b.Magnitude();
    // A triple of almost no length has no direction to turn from, and dividing by its length would
    // blow up.
    if (ma < 1e-6f || mb < 1e-6f) return engine::Vector3::Lerp(a, b, t);
    engine::Vector3 na = a / ma;
    engine::Vector3 nb = b / mb;
    float dot = std::clamp(engine::Vector3::Dot(na, nb), -1.0f, 1.0f);
    // The part of nb at right angles to na; it vanishes when both lie on one line, which the
    // branch below handles.
    engine::Vector3 ortho = (nb - na * dot).Normalized();
    if (ortho == engine::Vector3::Zero()) {
        if (dot > 0) return na * (ma + (mb - ma) * t);
        // Opposite directions: any arc will do; take one about a fixed axis.
        ortho = engine::Vector3::Cross(na, std::fabs(na.x) < 0.9f ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 1, 0)).Normalized();
    }
    float angle = std::acos(dot) * t;
    // Halfway from (90, 0, 0) to (0, 90, 0) the angle is 45 degrees, giving about (63.6, 63.6, 0)
    // where Lerp gives (45, 45, 0).
    engine::Vector3 direction = na * std::cos(angle) + ortho * std::sin(angle);
    return direction * (ma + (mb - ma) * t);
}

void TweenRotation::UpdateTween(float tweenValue) {
    engine::Transform* t = m_TweenTarget.Get();
    if (!t) return;
    float c = engine::Clamp01(tweenValue);
    engine::Vector3 v = m_Method == kINTERPOLATION::Slerp ? Slerp(m_From, m_To, c) : engine::Vector3::Lerp(m_From, m_To, c);
    engine::Quaternion q = engine::Quaternion::Euler(v);
    if (m_Space == kSPACE::Local)
        t->SetLocalRotation(q);
    else if (m_Space == kSPACE::World)
        t->SetRotation(q);
}

void TweenScale::UpdateTween(float tweenValue) {
    if (auto* t = m_TweenTarget.Get()) t->SetLocalScale(engine::Vector3::Lerp(m_From, m_To, engine::Clamp01(tweenValue)));
}

} // namespace Brackwen::SimpleTween
