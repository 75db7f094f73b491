#include "client/tools/SimpleLine.h"

#include <cmath>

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
    t->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f + kROTATION_OFFSET});
    t->SetSizeDelta({t->SizeDelta().x, d.Magnitude()});
}

} // namespace Brackwen::StageNodeTool
