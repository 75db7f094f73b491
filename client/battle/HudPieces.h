#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

// Copies of one template of the battle HUD that come and go many times a
// battle (floating numbers): a copy put away is parked inactive under a holder
// outside every canvas and handed out again instead of a new copy. A copy
// handed out stands under its parent as a new one would, its root transform as
// the template builds it; the rest of its state is the caller's to set. Parked
// copies go with the scene their holder belongs to.
class HudPieces {
public:
    // An active copy of `prefab`, the last child of `parent`.
    engine::SceneObject* Take(const engine::Template& prefab, engine::Transform* parent);
    // Puts a copy away until the next Take.
    void Park(engine::SceneObject* copy);

    size_t ParkedCount() const;

private:
    struct RootLayout {
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
        engine::Vector3 localScale{1, 1, 1};
        engine::Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    };

    static RootLayout LayoutOf(const engine::Transform& t);
    static void Apply(const RootLayout& layout, engine::Transform& t);

    std::vector<engine::Ref<engine::SceneObject>> m_Parked;
    engine::Ref<engine::SceneObject> m_Holder;
    RootLayout m_Fresh;
    bool m_HasFresh = false;
};
