#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::spine {

struct Attachment;
class SkeletonPlayer;
class Slot;

// Follows the bounding boxes (polygon attachments) of one slot of a skeleton component: the box
// the slot shows now is its current collider, and points are tested against it.
class BoundingBoxFollower : public Behaviour {
public:
    // A SkeletonAnimation or SkeletonGraphic; any other component (or null) clears the skeleton.
    void SetSkeleton(Component* skeletonComponent);
    SkeletonPlayer* GetSkeleton() const;

    const std::string& SlotName() const { return m_SlotName; }
    void SetSlotName(std::string name) { m_SlotName = std::move(name); }

    // Collects the names of the slot's bounding boxes under the skeleton's skin and the default
    // skin. False, with nothing collected, when the skeleton or the slot is missing.
    bool Initialize();
    const std::vector<std::string>& BoundingBoxNames() const { return m_Names; }

    Slot* GetSlot() const;
    // The collected bounding box the slot shows now, or null.
    const Attachment* CurrentAttachment() const;
    std::string CurrentAttachmentName() const;
    bool HasCurrentCollider() const { return CurrentAttachment() != nullptr; }
    // The current box's corners in world space; empty without a current box.
    std::vector<Vector2> CurrentWorldPolygon() const;
    // Whether the world point (x, y) lies inside the current box.
    bool ContainsPoint(Vector2 worldPoint) const;

private:
    Ref<Component> m_Skeleton;
    std::string m_SlotName;
    std::vector<std::string> m_Names;
};

// Even-odd test of a point against a closed polygon.
bool PolygonContainsPoint(const std::vector<Vector2>& polygon, Vector2 point);

} // namespace engine::spine
