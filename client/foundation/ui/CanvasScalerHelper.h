#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Canvas.h"

// Makes a canvas scale by height on screens wider than its reference and by
// width otherwise, once, when it is created.
class CanvasScalerHelper : public SBehaviour {
public:
    static constexpr float kMATCH_WIDTH = 0;
    static constexpr float kMATCH_HEIGHT = 1;

    engine::Ref<engine::CanvasScaler> m_CanvasScaler;

    void UpdateMatch();

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
