#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

// One vertex of a UI graphic's mesh as the canvas builds it.
struct UIVertex {
    engine::Vector3 position;
    engine::Color32 color;
};

// Recolours a UI graphic's vertices with a two-colour gradient along one axis:
// ColorB at the bottom (or left) edge, ColorA at the top (or right) edge.
class UIGradient : public engine::Behaviour {
public:
    enum class kTYPE { Vertical = 0, Horizontal = 1 };

    kTYPE GradientType = kTYPE::Vertical;
    engine::Color ColorA = engine::Color::White();
    engine::Color ColorB = engine::Color::White();

    // Nothing while inactive or for an empty mesh. A mesh flat along the axis takes the middle colour.
    virtual void ModifyMesh(std::vector<UIVertex>& vertices);
    virtual float Vertex2Position(const UIVertex& vertex) const;
    // Asks the graphic to rebuild its vertices after a change of colours or type.
    void SetVerticesDirty();

protected:
    bool WantsUpdate() const override { return false; }
};
