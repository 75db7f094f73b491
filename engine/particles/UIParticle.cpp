/*
 * Passes playback calls on to a list of particle systems, skipping entries that read as null.
 */
#include "engine/particles/UIParticle.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void UIParticle::AddParticle(Ref<ParticleSystem> system) {
    if (system) m_Particles.push_back(std::move(system));
}

void UIParticle::RefreshParticles() {
    m_Particles.clear();
    for (ParticleSystem* s : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true)) m_Particles.emplace_back(s);
}

// Each call covers the listed system alone, because RefreshParticles lists nested systems in their
// own right and reaching down from a parent would call them twice.
void UIParticle::Play() {
    for (auto& s : m_Particles)
        if (s) s->Play(false);
}

void UIParticle::Pause() {
    for (auto& s : m_Particles)
        if (s) s->Pause(false);
}

void UIParticle::Stop() {
    for (auto& s : m_Particles)
        if (s) s->Stop(false);
}

void UIParticle::Clear() {
    for (auto& s : m_Particles)
        if (s) s->Clear(false);
}

bool UIParticle::IsAlive() const {
    for (auto& s : m_Particles)
        if (s && s->IsAlive(false)) return true;
    return false;
}

} // namespace engine
