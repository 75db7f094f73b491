#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

// Several transforms that a virtual camera follows or looks at as one point.
class TargetGroup : public Behaviour {
public:
    struct Target {
        Ref<Transform> Object;
        float Weight = 1;
        float Radius = 0;
    };

    // Editable in place (a caller may swap the object of the first target, keeping its weight).
    std::vector<Target>& Targets() { return m_Targets; }
    const std::vector<Target>& Targets() const { return m_Targets; }
    // Appends the transform unless it is a member already. Null is ignored.
    void AddMember(Transform* target, float weight, float radius);
    bool RemoveMember(const Transform* target);
    // Index of the member, or -1.
    int FindMember(const Transform* target) const;
    // No member with a live transform and a positive weight.
    bool IsEmpty() const;
    // The weighted average of the members' positions; the group's own position when empty.
    Vector3 Center() const;
    // The radius around Center() that holds every weighted member with its own radius.
    float Radius() const;

private:
    std::vector<Target> m_Targets;
};

} // namespace engine
