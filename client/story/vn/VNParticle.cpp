/*
 * Keeps particle objects in pools keyed by background image name and moves shaken objects around a
 * stored origin. Pop gives an object its pool's key as its name, and Push reads that name to find
 * the pool again, so an object renamed while in use does not return.
 */
#include "client/story/vn/VNParticle.h"

#include "engine/scene/Resources.h"

namespace Brackwen::VN {

void VNParticleManager::Create(const VNBackgroundParticleData& data, int count) {
    // The first pool made for an image stays; a later call with another template or count changes
    // nothing.
    if (HasKey(data.IMAGE_NAME)) return;
    std::shared_ptr<const engine::Template> prefab = engine::Resources::Load(data.PREFAB);
    if (!prefab) {
        engine::Log::Warning("no particle template " + data.PREFAB + " for " + data.IMAGE_NAME);
        return;
    }
    m_DicObject.emplace(data.IMAGE_NAME, std::make_unique<Pool>(std::move(prefab), CacheTransform(), Pool::PoolType::GameObject, count));
}

engine::SceneObject* VNParticleManager::Pop(const std::string& name, engine::Transform* parent) {
    auto it = m_DicObject.find(name);
    if (it == m_DicObject.end()) return nullptr;
    engine::SceneObject* obj = it->second->Pop(parent);
    if (obj) obj->SetName(name);
    return obj;
}

void VNParticleManager::Push(SBehaviour* obj) {
    if (!obj) return;
    engine::SceneObject* sceneObject = obj->GetSceneObject();
    auto it = m_DicObject.find(sceneObject->Name());
    if (it == m_DicObject.end()) return;
    it->second->Push(sceneObject);
}

void VNParticleManager::Clear() {
    for (auto& [name, pool] : m_DicObject) pool->Clear();
    m_DicObject.clear();
}

void VNParticleManager::DisposeObject() {
    Clear();
    SingletonGameObject<VNParticleManager>::DisposeObject();
}

void VNParticleObject::DisposeObject() {
    // Without a manager there is no pool to return to, and disposal does nothing.
    if (VNParticleManager::HasInstance()) VNParticleManager::Instance()->Push(this);
}

void VNShakeObject::BeginShake() {
    const engine::Vector3 p = CacheTransform()->LocalPosition();
    m_OriginPosition = {p.x, p.y};
}

void VNShakeObject::ShakeFromOrigin(engine::Vector2 offset) {
    // The offset is added to the stored origin, not to the current position, so repeated shakes do
    // not drift. Local z becomes 0.
    CacheTransform()->SetLocalPosition({m_OriginPosition.x + offset.x, m_OriginPosition.y + offset.y, 0});
}

void VNShakeObject::EndShake() { CacheTransform()->SetLocalPosition({m_OriginPosition.x, m_OriginPosition.y, 0}); }

} // namespace Brackwen::VN
