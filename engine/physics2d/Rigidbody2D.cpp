/*
 * Moves an object by adding velocity times the fixed step to its world position; the setters keep
 * the velocity finite, and zero on a static body.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void Rigidbody2D::SetBodyType(kRIGIDBODY_TYPE_2D type) {
    m_Type = type;
    // Cleared here, so a body later made dynamic again starts at rest.
    if (type == kRIGIDBODY_TYPE_2D::Static) m_Velocity = {};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (m_Type == kRIGIDBODY_TYPE_2D::Static || !std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    m_Velocity = velocity;
}

Vector2 Rigidbody2D::Position() const { return static_cast<Vector2>(GetTransform()->Position()); }

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform* t = GetTransform();
    t->SetPosition({position.x, position.y, t->Position().z});
}

void Rigidbody2D::FixedUpdate() {
    if (!m_Simulated || m_Type == kRIGIDBODY_TYPE_2D::Static) return;
    if (m_Velocity.x == 0 && m_Velocity.y == 0) return;
    Transform* t = GetTransform();
    // At velocity (3, 0) and a step of 0.02 seconds, x grows by 0.06 and z stays.
    t->SetPosition(t->Position() + Vector3(m_Velocity * Time::FixedDeltaTime()));
}

} // namespace engine
