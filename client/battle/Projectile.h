#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/core/Singleton.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/SpriteRenderer.h"

class UnitBase;

// Steers the 2D body on its object towards the first unit of the target list.
// Only a scene that places one uses it.
class Projectile : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("Projectile")

    float speed = 10;
    float lifetime = 50;
    double spawnTime = 0;
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Ref<engine::ParticleSystem> m_Particle;
    engine::Ref<UnitBase> mainUnitBase;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Rigidbody2D> rb;

    // The launcher plays its attack.
    void SetTarget(UnitBase* unit);

protected:
    void Start() override;
    void Update() override;
};

// Empty components of the battle scene.
class StageInfoManager : public SingletonGameObject<StageInfoManager> {
public:
    BRACKWEN_CLASS_NAME("StageInfoManager")

protected:
    bool WantsUpdate() const override { return false; }
};

class StageMapManager : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StageMapManager")

protected:
    bool WantsUpdate() const override { return false; }
};
