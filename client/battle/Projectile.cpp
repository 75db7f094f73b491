/*
 * Sends a 2D body after a target by setting its velocity anew on each update, so it follows a
 * target that moves. Start must find the target and the body first; while either is missing,
 * Update leaves the velocity as it was.
 */
#include "client/battle/Projectile.h"

#include "client/battle/CharacterManager.h"
#include "client/battle/UnitBase.h"
#include "engine/core/Time.h"

void Projectile::SetTarget(UnitBase* unit) {
    mainUnitBase = unit;
    if (unit) unit->SetAnimationChange(kUnitState::Attack);
}

void Projectile::Start() {
    spawnTime = engine::Time::TimeSinceStart();
    rb = GetComponent<engine::Rigidbody2D>();
    if (!CharacterManager::HasInstance()) return;
    for (const auto& unit : CharacterManager::Instance()->GetUnitAttackTarget())
        if (unit) {
            target = unit->GetTransform();
            break;
        }
}

void Projectile::Update() {
    engine::Transform* goal = target.Get();
    engine::Rigidbody2D* body = rb.Get();
    if (!goal || !body) return;
    const engine::Vector3 difference = goal->Position() - GetTransform()->Position();
    // Below this distance the direction is zero and the body stops. Otherwise a difference of (3,
    // 4, 0) at speed 10 gives (6, 8).
    const engine::Vector3 direction = difference.Magnitude() > 1e-5f ? difference.Normalized() : engine::Vector3{};
    body->SetVelocity({direction.x * speed, direction.y * speed});
}
