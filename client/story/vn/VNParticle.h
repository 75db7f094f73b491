#pragma once
#include <map>
#include <memory>
#include <string>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/Pooling.h"
#include "engine/core/Math.h"

namespace Brackwen::VN {

// A particle template bound to one background image.
struct VNBackgroundParticleData {
    std::string IMAGE_NAME;
    // The template path of the particle object.
    std::string PREFAB;
};

// Pools of particle objects by name; an object taken out bears its pool's
// name, so that it finds its way back.
class VNParticleManager final : public SingletonGameObject<VNParticleManager> {
public:
    BRACKWEN_CLASS_NAME("VNParticleManager")

    void Create(const VNBackgroundParticleData& data, int count);
    engine::SceneObject* Pop(const std::string& name, engine::Transform* parent);
    void Push(SBehaviour* obj);
    bool HasKey(const std::string& name) const { return m_DicObject.count(name) != 0; }
    // Destroys every idle object and forgets every pool.
    void Clear();
    void DisposeObject() override;

private:
    std::map<std::string, std::unique_ptr<Pool>> m_DicObject;
};

// A particle object shown over a background; disposing it hands it back.
class VNParticleObject final : public SBehaviour {
public:
    void DisposeObject() override;
};

// An object the screen's shaking moves around the position it had when the shaking began.
class VNShakeObject : public SBehaviour {
public:
    engine::Vector2 m_OriginPosition;

    void BeginShake();
    void ShakeFromOrigin(engine::Vector2 offset);
    void EndShake();
    // What the editor's reset does: the current position becomes the origin.
    void Reset() { BeginShake(); }
};

} // namespace Brackwen::VN
