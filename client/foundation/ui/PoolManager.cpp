/*
 * Makes, hands out, takes back and destroys the pooled copies. PopFrom takes the oldest live copy
 * or makes one, and Park returns it to the back of the queue. Copies are hidden when made and when
 * parked, and PopFrom doesn't show them, so that is left to the caller.
 */
#include "client/foundation/ui/PoolManager.h"

SBehaviour* PoolManager::PoolObjects::MakeCopy() {
    // A template held by the pool wins; otherwise the path is loaded each time a copy is made.
    std::shared_ptr<const engine::Template> prefab = m_PrefabObject;
    if (!prefab && !m_PrefabPath.empty()) prefab = engine::Resources::Load(m_PrefabPath);
    if (!prefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*prefab, m_Parent.Get());
    SBehaviour* item = copy ? m_Component(copy) : nullptr;
    if (!item) {
        // A copy without the wanted component is destroyed at once, so it isn't left in the scene.
        if (copy) engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    item->Hide();
    return item;
}

void PoolManager::Initialization(kTAG defaultRootTag) {
    engine::SceneObject* obj = engine::SceneObject::FindWithTag(EnumToString(defaultRootTag));
    m_DefaultParent = obj ? obj->GetTransform() : nullptr;
}

SBehaviour* PoolManager::PopFrom(std::type_index type, engine::Transform* parent) {
    auto it = m_DicObject.find(type);
    if (it == m_DicObject.end()) return nullptr;
    PoolObjects& pool = it->second;
    while (!pool.m_Queue.empty() && !pool.m_Queue.front()) pool.m_Queue.pop_front();
    SBehaviour* item = nullptr;
    if (pool.m_Queue.empty()) {
        item = pool.MakeCopy();
    } else {
        item = pool.m_Queue.front().Get();
        pool.m_Queue.pop_front();
    }
    if (!item) return nullptr;
    engine::Transform* t = item->GetTransform();
    // The reset below follows the parenting because the values are local to the new parent.
    t->SetParent(parent, true);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::Identity());
    return item;
}

void PoolManager::Park(PoolObjects& pool, SBehaviour* item) {
    if (!item) return;
    // A copy queued twice would later be handed to two users.
    for (auto& r : pool.m_Queue)
        if (r.Get() == item) return;
    item->Hide();
    item->GetTransform()->SetParent(pool.m_Parent.Get(), true);
    pool.m_Queue.emplace_back(item);
}

void PoolManager::ClearPool(std::type_index type) {
    auto it = m_DicObject.find(type);
    if (it == m_DicObject.end()) return;
    for (auto& r : it->second.m_Queue)
        if (r) engine::Object::Destroy(r->GetSceneObject());
    m_DicObject.erase(it);
}

void PoolManager::Clear() {
    // ClearPool erases from the map, so the keys are copied before the loop.
    std::vector<std::type_index> keys;
    for (auto& [k, v] : m_DicObject) keys.push_back(k);
    for (auto& k : keys) ClearPool(k);
}

void PoolManager::DisposeObject() {
    Clear();
    SingletonGameObject<PoolManager>::DisposeObject();
}
