#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class kRIGIDBODY_TYPE_2D { Dynamic, Kinematic, Static };

// Moves its object by its velocity every fixed step (world units per second, on the world xy
// plane). There is no gravity, drag, mass or contact: bodies pass through each other. A static
// body never moves.
class Rigidbody2D : public Behaviour {
public:
    kRIGIDBODY_TYPE_2D BodyType() const { return m_Type; }
    void SetBodyType(kRIGIDBODY_TYPE_2D type);
    Vector2 Velocity() const { return m_Velocity; }
    // Ignored (kept at zero) on a static body; non-finite values are ignored.
    void SetVelocity(Vector2 velocity);
    bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated) { m_Simulated = simulated; }
    // The object's world position on the xy plane.
    Vector2 Position() const;
    void SetPosition(Vector2 position);

protected:
    void FixedUpdate() override;

private:
    kRIGIDBODY_TYPE_2D m_Type = kRIGIDBODY_TYPE_2D::Dynamic;
    Vector2 m_Velocity;
    bool m_Simulated = true;
};

} // namespace engine
