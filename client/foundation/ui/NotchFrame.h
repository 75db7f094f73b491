#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"

// Keeps a rectangle clear of the display cut-outs (the screen's safe area),
// once, when it starts.
class NotchFrame : public SBehaviour {
public:
    enum class kNOTCH_DIRECTION { None = 0, Top = 2, Bottom = 4, Left = 8, Right = 16 };
    enum class kPROPERTY { None = 0, Position = 2, RectSize = 4 };

    kNOTCH_DIRECTION m_NotchDirection = kNOTCH_DIRECTION::None;
    // The canvas whose scale turns pixels into layout units.
    kTAG m_CanvasTag = kTAG::UICanvas;
    engine::Ref<engine::Transform> m_RectTransform;
    kPROPERTY m_EditProperty = static_cast<kPROPERTY>(6);

    // Authoring hook: takes the enclosing screen's canvas and its own rectangle.
    void Reset();
    // The adjustment for the current screen and safe area.
    void ApplyNotch();

protected:
    void Start() override { ApplyNotch(); }
};
