/*
 * Pool queues copies of one template, and Pooling finds the right pool by component class or by
 * string key. Pop takes from the front and makes a copy when no live one is left; Push parks at
 * the back. Plain objects are switched off and on by the pool itself, while component copies are
 * hidden before parking and shown by whoever popped them. Copies handed out are not tracked, so
 * clearing a pool leaves them alone.
 */
#include "client/foundation/ui/Pooling.h"

#include <algorithm>

Pool::Pool(std::shared_ptr<const engine::Template> prefab, engine::Transform* parent, PoolType type, int count,
           std::function<SBehaviour*(engine::SceneObject*)> component)
    : m_Prefab(std::move(prefab)), m_Parent(parent), m_PoolType(type), m_Component(std::move(component)) {
    // Stops at the first failure, as the same template would most likely fail again, and this logs
    // a missing component once.
    for (int i = 0; i < count; ++i)
        if (!MakeCopy()) break;
}

size_t Pool::ParkedCount() const {
    // Counts live references only, since parked copies may have been destroyed elsewhere.
    return static_cast<size_t>(std::count_if(m_Queue.begin(), m_Queue.end(), [](auto& r) { return static_cast<bool>(r); }));
}

// Adds the new copy to the queue instead of returning it; false means nothing was added.
bool Pool::MakeCopy() {
    if (!m_Prefab) return false;
    engine::SceneObject* copy = engine::Instantiate(*m_Prefab, m_Parent.Get());
    if (!copy) return false;
    if (m_PoolType == PoolType::SBehaviour) {
        SBehaviour* comp = m_Component ? m_Component(copy) : nullptr;
        if (!comp) {
            engine::Log::Error("pool template " + m_Prefab->Path() + " lacks the pooled component");
            engine::Object::DestroyImmediate(copy);
            return false;
        }
        comp->Hide();
    } else {
        copy->SetActive(false);
    }
    m_Queue.emplace_back(copy);
    return true;
}

engine::SceneObject* Pool::Pop(engine::Transform* parent) {
    // Parked copies destroyed with something else are simply gone.
    while (!m_Queue.empty() && !m_Queue.front()) m_Queue.pop_front();
    // After this line the front is a live copy: either the loop above stopped at one or MakeCopy
    // has just queued it.
    if (m_Queue.empty() && !MakeCopy()) return nullptr;
    engine::SceneObject* copy = m_Queue.front().Get();
    m_Queue.pop_front();
    engine::Transform* t = copy->GetTransform();
    // Parent first, then reset, because the values are local to the new parent.
    t->SetParent(parent, true);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::Identity());
    if (m_PoolType == PoolType::GameObject) copy->SetActive(true);
    return copy;
}

void Pool::Push(engine::SceneObject* copy) {
    if (!copy) return;
    // Parking a copy twice would hand one object to two owners later.
    for (auto& r : m_Queue)
        if (r.Get() == copy) {
            engine::Log::Warning("pool " + (m_Prefab ? m_Prefab->Path() : std::string("?")) + ": " + copy->Name() +
                                 " is already parked");
            return;
        }
    // Component copies are not switched off here; Pooling's typed Push hides them before calling.
    if (m_PoolType == PoolType::GameObject) copy->SetActive(false);
    copy->GetTransform()->SetParent(m_Parent.Get(), true);
    m_Queue.emplace_back(copy);
}

void Pool::Clear() {
    while (!m_Queue.empty()) {
        if (auto* o = m_Queue.front().Get()) engine::Object::Destroy(o);
        m_Queue.pop_front();
    }
}

std::shared_ptr<const engine::Template> Pooling::LoadTemplate(const std::string& path, bool isBundle) {
    // Only the bundle route passes the extension; the other takes the path as given.
    if (isBundle) return ResourceManager::Instance()->LoadBundle<engine::Template>(kBUNDLE::Prefabs, path, ".prefab");
    return engine::Resources::Load(path);
}

void Pooling::SetDefaultParent(kTAG defaultRootTag) {
    engine::SceneObject* obj = engine::SceneObject::FindWithTag(EnumToString(defaultRootTag));
    m_DefaultParent = obj ? obj->GetTransform() : nullptr;
}

void Pooling::Create(const std::string& key, std::shared_ptr<const engine::Template> prefab, int count) {
    // An existing key keeps its pool, and without a template no pool is made.
    if (m_DicGameObjectPool.count(key) || !prefab) return;
    m_DicGameObjectPool.emplace(key, std::make_unique<Pool>(std::move(prefab), CacheTransform(), Pool::PoolType::GameObject, count));
}

engine::SceneObject* Pooling::Pop(const std::string& key, engine::Transform* parent) {
    auto it = m_DicGameObjectPool.find(key);
    if (it == m_DicGameObjectPool.end()) return nullptr;
    // A null parent means the default parent, which may itself be empty.
    return it->second->Pop(parent ? parent : m_DefaultParent.Get());
}

void Pooling::Push(const std::string& key, engine::SceneObject* obj) {
    auto it = m_DicGameObjectPool.find(key);
    if (it == m_DicGameObjectPool.end()) return;
    it->second->Push(obj);
}

// The pool stays owned by the map, so the pointer is good only until that key is cleared; it is
// set to null when the key is unknown.
bool Pooling::TryGetObjectPool(const std::string& key, Pool*& pool) const {
    auto it = m_DicGameObjectPool.find(key);
    pool = it == m_DicGameObjectPool.end() ? nullptr : it->second.get();
    return pool != nullptr;
}

void Pooling::Clear(const std::string& key) {
    auto it = m_DicGameObjectPool.find(key);
    if (it == m_DicGameObjectPool.end()) return;
    it->second->Clear();
    // The key can now be created anew. Until then, pushing a copy that was out does nothing and it
    // stays with its holder.
    m_DicGameObjectPool.erase(it);
}

void Pooling::Clear() {
    // Parked copies are destroyed before the pools go, because dropping a pool only drops its
    // references.
    for (auto& [k, p] : m_DicObject) p->Clear();
    for (auto& [k, p] : m_DicGameObjectPool) p->Clear();
    m_DicObject.clear();
    m_DicGameObjectPool.clear();
}

void Pooling::DisposeObject() {
    // Later pops without a parent would otherwise still use the old root.
    Clear();
    m_DefaultParent.Reset();
    SingletonGameObject<Pooling>::DisposeObject();
}
