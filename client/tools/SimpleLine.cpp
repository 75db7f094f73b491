/*
 * Stretches a line image between two points and, for the directional kind, cross-fades it with a
 * scrolling strip of arrows. An image that is missing is skipped. The scroll runs as a routine
 * whose handle is kept, so that switching the direction off or destroying the object can stop it.
 */
#include "client/tools/SimpleLine.h"

#include <cmath>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace Brackwen::StageNodeTool {

void SimpleLine::Reset() {
    CacheTransform()->SetPivot({0.5f, 0});
    if (!m_LineImage) m_LineImage = GetSceneObject()->GetComponent<engine::Image>();
}

void SimpleLine::UpdateLine(engine::Vector2 from, engine::Vector2 to) {
    engine::Image* image = m_LineImage.Get();
    if (!image) return;
    engine::Transform* t = image->GetTransform();
    const engine::Vector2 d = to - from;
    // The unturned image points up, so the offset takes off 90 degrees: d = (0, 10) gives 90 - 90
    // = 0, and d = (10, 0) gives 0 - 90 = -90.
    t->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f + kROTATION_OFFSET});
    t->SetSizeDelta({t->SizeDelta().x, d.Magnitude()});
}

void DirectionLine::SetActiveDirection(bool isOn) {
    if (engine::Image* line = m_LineImage.Get()) engine::DOFade(line, isOn ? 0 : 1, m_TweenDuration)->SetEase(m_TweenEasing);
    if (engine::RawImage* arrows = m_DirectionImage.Get()) engine::DOFade(arrows, isOn ? 1 : 0, m_TweenDuration)->SetEase(m_TweenEasing);
    // The old scroll stops before a new one starts: two at once would move the arrows at double
    // speed.
    if (m_RollingRoutine) StopRoutine(m_RollingRoutine);
    m_RollingRoutine.reset();
    if (isOn) m_RollingRoutine = StartRoutine(RollingRoutine());
}

engine::Routine DirectionLine::RollingRoutine() {
    engine::RawImage* arrows = m_DirectionImage.Get();
    if (!arrows || arrows->GetTransform()->SizeDelta().y == 0) co_return;
    engine::Rect uv = arrows->UvRect();
    uv.y = 0;
    arrows->SetUvRect(uv);
    while (engine::RawImage* image = m_DirectionImage.Get()) {
        engine::Rect r = image->UvRect();
        r.y -= m_RollingSpeed * engine::Time::DeltaTime();
        const engine::Texture2D* texture = image->GetTexture().get();
        // A strip 200 high with a texture 50 high shows 4 repeats.
        if (texture && texture->Height() > 0) r.height = image->GetTransform()->SizeDelta().y / static_cast<float>(texture->Height());
        image->SetUvRect(r);
        co_await engine::NextFrame();
    }
}

void DirectionLine::OnDestroy() {
    if (m_RollingRoutine) StopRoutine(m_RollingRoutine);
    m_RollingRoutine.reset();
}

} // namespace Brackwen::StageNodeTool
