/*
 * Finds the polygon a slot shows and tests points against it. Initialize gathers the slot's
 * bounding box names, and CurrentAttachment accepts just those names, so it must run after the
 * skeleton and slot are set. The polygon is rebuilt from the bone's present world transform on
 * each query, with no cached shape to refresh.
 */
#include "engine/spine/BoundingBoxFollower.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/spine/SkeletonPlayer.h"

namespace engine::spine {

bool PolygonContainsPoint(const std::vector<Vector2>& polygon, Vector2 p) {
    bool inside = false;
    // With an empty polygon the start value of j wraps around, but the loop body never runs.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vector2 a = polygon[i], b = polygon[j];
        // Counts edges crossed to the right of p. The first test skips horizontal edges, which
        // also keeps the divisor from being zero. For the square (0,0), (0,2), (2,2), (2,0) and p
        // (1,1), only the edge at x = 2 toggles, giving true.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

void BoundingBoxFollower::SetSkeleton(Component* skeletonComponent) {
    m_Skeleton = dynamic_cast<SkeletonPlayer*>(skeletonComponent) ? skeletonComponent : nullptr;
    // The names came from the previous skeleton; until Initialize runs again there is no current
    // box.
    m_Names.clear();
}

SkeletonPlayer* BoundingBoxFollower::GetSkeleton() const { return dynamic_cast<SkeletonPlayer*>(m_Skeleton.Get()); }

Slot* BoundingBoxFollower::GetSlot() const {
    SkeletonPlayer* player = GetSkeleton();
    if (!player || !player->Skeleton() || m_SlotName.empty()) return nullptr;
    return player->Skeleton()->FindSlot(m_SlotName);
}

bool BoundingBoxFollower::Initialize() {
    m_Names.clear();
    Slot* slot = GetSlot();
    if (!slot) return false;
    const Skeleton& skeleton = *GetSkeleton()->Skeleton();
    auto collect = [&](const spine::Skin* skin) {
        if (!skin) return;
        for (const Attachment* a : skin->GetAttachments(slot->Data().Index))
            if (a->Type == kATTACHMENT_TYPE::BoundingBox && std::find(m_Names.begin(), m_Names.end(), a->Name) == m_Names.end())
                m_Names.push_back(a->Name);
    };
    collect(skeleton.Skin());
    collect(skeleton.Data().DefaultSkin());
    return true;
}

const Attachment* BoundingBoxFollower::CurrentAttachment() const {
    Slot* slot = GetSlot();
    if (!slot || std::find(m_Names.begin(), m_Names.end(), slot->AttachmentName()) == m_Names.end()) return nullptr;
    const Attachment* a = GetSkeleton()->Skeleton()->GetAttachment(*slot);
    // The type is checked again because a collected name can resolve to another kind of attachment
    // under the present skin.
    return a && a->Type == kATTACHMENT_TYPE::BoundingBox ? a : nullptr;
}

std::string BoundingBoxFollower::CurrentAttachmentName() const {
    const Attachment* a = CurrentAttachment();
    return a ? a->Name : std::string();
}

std::vector<Vector2> BoundingBoxFollower::CurrentWorldPolygon() const {
    const Attachment* a = CurrentAttachment();
    if (!a) return {};
    const Bone& bone = GetSlot()->GetBone();
    Transform* t = m_Skeleton->GetTransform();
    std::vector<Vector2> polygon;
    polygon.reserve(a->Vertices.size());
    // Corners go from bone space to skeleton space, then through the component's transform to the
    // scene.
    for (Vector2 v : a->Vertices) polygon.push_back(static_cast<Vector2>(t->TransformPoint(bone.LocalToWorld(v))));
    return polygon;
}

bool BoundingBoxFollower::ContainsPoint(Vector2 worldPoint) const {
    std::vector<Vector2> polygon = CurrentWorldPolygon();
    return polygon.size() >= 3 && PolygonContainsPoint(polygon, worldPoint);
}

} // namespace engine::spine
