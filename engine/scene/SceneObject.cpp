#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::~SceneObject() {
    // Components go last to first, the transform last of all.
    while (!m_Components.empty()) m_Components.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return World::Get().NewObject(std::move(name), parent, parent && parent->IsRect());
}

SceneObject* SceneObject::CreateUI(std::string name, Transform* parent) {
    return World::Get().NewObject(std::move(name), parent, true);
}

void SceneObject::Attach(std::unique_ptr<Component> comp) {
    Component* raw = comp.get();
    m_Components.push_back(std::move(comp));
    ++m_ComponentChanges;
    World::TreeChanged();
    World::Get().OnComponentAttached(this, raw);
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    World::Get().OnSelfActiveChanged(this);
}

SceneObject* SceneObject::ParentObject() const {
    Transform* p = m_Transform->Parent();
    return p ? p->GetSceneObject() : nullptr;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (SceneObject* p = o->ParentObject()) o = p;
    return o->m_Scene;
}

void SceneObject::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    if (obj->ParentObject()) {
        Log::Warning("DontDestroyOnLoad only works on root objects: " + obj->Name());
        return;
    }
    Scene* persistent = SceneManager::PersistentScene();
    if (obj->m_Scene == persistent) return;
    if (obj->m_Scene) std::erase(obj->m_Scene->m_Roots, obj);
    obj->m_Scene = persistent;
    persistent->m_Roots.push_back(obj);
}

std::vector<SceneObject*> SceneObject::AllObjects(bool includeInactive) {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        if (!includeInactive && !o->m_ActiveInHierarchy) return;
        if (o->m_BeingDestroyed) return;
        out.push_back(o);
        for (Transform* c : o->m_Transform->Children()) walk(c->GetSceneObject());
    };
    for (Scene* s : SceneManager::OpenScenes())
        for (SceneObject* root : s->RootObjects()) walk(root);
    return out;
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        bool rooted = nameOrPath.front() == '/';
        if (rooted) nameOrPath.remove_prefix(1);
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        for (Scene* s : SceneManager::OpenScenes())
            for (SceneObject* root : s->RootObjects()) {
                if (!root->m_ActiveInHierarchy || root->Name() != first) continue;
                Transform* t = rest.empty() ? root->m_Transform : root->m_Transform->Find(rest);
                if (t && t->GetSceneObject()->m_ActiveInHierarchy) return t->GetSceneObject();
            }
        return nullptr;
    }
    for (SceneObject* o : AllObjects(false))
        if (o->Name() == nameOrPath) return o;
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    for (SceneObject* o : AllObjects(false))
        if (o->m_Tag == tag) return o;
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : AllObjects(false))
        if (o->m_Tag == tag) out.push_back(o);
    return out;
}

void SceneObject::DestroyChildren(Transform* parent, bool immediate) {
    if (!parent) return;
    std::vector<Ref<SceneObject>> children;
    for (Transform* c : parent->Children()) children.emplace_back(c->GetSceneObject());
    for (auto& c : children) {
        if (!c) continue;
        if (immediate)
            Object::DestroyImmediate(c.Get());
        else
            Object::Destroy(c.Get());
    }
}

} // namespace engine
