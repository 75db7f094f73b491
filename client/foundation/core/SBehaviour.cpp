/*
 * Looks up the scene object and transform once and serves them from references until DisposeObject
 * empties these; the next call then looks them up again.
 */
#include "client/foundation/core/SBehaviour.h"

engine::SceneObject* SBehaviour::CacheGameObject() {
    if (!m_CacheGameObject) m_CacheGameObject = GetSceneObject();
    return m_CacheGameObject.Get();
}

engine::Transform* SBehaviour::CacheTransform() {
    if (!m_CacheTransform) m_CacheTransform = GetTransform();
    return m_CacheTransform.Get();
}

void SBehaviour::DisposeObject() {
    m_CacheGameObject.Reset();
    m_CacheTransform.Reset();
}

void SBehaviour::Show() {
    if (auto* o = CacheGameObject()) o->SetActive(true);
}

void SBehaviour::Hide() {
    if (auto* o = CacheGameObject()) o->SetActive(false);
}
