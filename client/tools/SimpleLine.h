#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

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

} // namespace Brackwen::StageNodeTool
