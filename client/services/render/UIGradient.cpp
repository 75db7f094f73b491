/*
 * Measures the mesh's extent along the chosen axis, then gives each vertex a colour by its place
 * in it; both passes read positions through Vertex2Position, so an override changes them together.
 */
#include "client/services/render/UIGradient.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

float UIGradient::Vertex2Position(const UIVertex& vertex) const {
    return GradientType == kTYPE::Vertical ? vertex.position.y : vertex.position.x;
}

void UIGradient::ModifyMesh(std::vector<UIVertex>& vertices) {
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    float smallest = Vertex2Position(vertices.front()), largest = smallest;
    for (const UIVertex& v : vertices) {
        smallest = std::min(smallest, Vertex2Position(v));
        largest = std::max(largest, Vertex2Position(v));
    }
    const float range = largest - smallest;
    auto* graphic = GetComponent<engine::Graphic>();
    engine::Color tint = graphic ? graphic->GetColor() : engine::Color::White();
    for (UIVertex& v : vertices) {
        // Between 10 and 30, a vertex at 15 gets t = 0.25, a quarter of the way from ColorB to
        // ColorA. The range test avoids dividing by zero.
        float t = range > 0 ? engine::Clamp01((Vertex2Position(v) - smallest) / range) : 0.5f;
        engine::Color g{ColorB.r + (ColorA.r - ColorB.r) * t, ColorB.g + (ColorA.g - ColorB.g) * t,
                        ColorB.b + (ColorA.b - ColorB.b) * t, ColorB.a + (ColorA.a - ColorB.a) * t};
        // The vertex's old colour is overwritten, so the graphic's own colour is multiplied in
        // here to keep its tint and alpha.
        v.color = engine::Color32::FromColor({tint.r * g.r, tint.g * g.g, tint.b * g.b, tint.a * g.a});
    }
}

void UIGradient::SetVerticesDirty() {
    if (auto* graphic = GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
}
