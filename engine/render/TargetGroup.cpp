/*
 * A weighted set of transforms is reduced to one centre and one enclosing radius. Members whose
 * transform is gone or whose weight is not positive stay listed but count for nothing.
 */
#include "engine/render/TargetGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TargetGroup::AddMember(Transform* target, float weight, float radius) {
    if (!target || FindMember(target) >= 0) return;
    m_Targets.push_back({Ref<Transform>(target), weight, radius});
}

bool TargetGroup::RemoveMember(const Transform* target) {
    int i = FindMember(target);
    if (i < 0) return false;
    m_Targets.erase(m_Targets.begin() + i);
    return true;
}

int TargetGroup::FindMember(const Transform* target) const {
    // Without this, a null argument could match an entry whose own reference is empty.
    if (!target) return -1;
    for (size_t i = 0; i < m_Targets.size(); ++i)
        if (m_Targets[i].Object.Get() == target) return static_cast<int>(i);
    return -1;
}

bool TargetGroup::IsEmpty() const {
    return std::none_of(m_Targets.begin(), m_Targets.end(), [](const Target& t) { return t.Object && t.Weight > 0; });
}

Vector3 TargetGroup::Center() const {
    Vector3 sum;
    float weights = 0;
    for (const Target& t : m_Targets)
        if (t.Object && t.Weight > 0) {
            sum += t.Object->Position() * t.Weight;
            weights += t.Weight;
        }
    // Positions 0 and 10 on x with weights 1 and 3 give 30 / 4 = 7.5.
    return weights > 0 ? sum / weights : GetTransform()->Position();
}

float TargetGroup::Radius() const {
    Vector3 center = Center();
    float radius = 0;
    for (const Target& t : m_Targets)
        if (t.Object && t.Weight > 0)
            radius = std::max(radius, Vector3::Distance(center, t.Object->Position()) + std::max(t.Radius, 0.0f));
    return radius;
}

} // namespace engine
