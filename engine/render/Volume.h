#pragma once
#include <memory>

#include "engine/render/VolumeProfile.h"
#include "engine/scene/Component.h"

namespace engine {

// A post-processing volume: a weight and a profile of effects. Profile() gives the volume its
// own copy of the shared profile on first use, so changes stay on this volume; dropping the copy
// (SetProfile(nullptr)) makes the next Profile() start again from the shared one.
class Volume : public Behaviour {
public:
    bool IsGlobal() const { return m_Global; }
    void SetIsGlobal(bool global) { m_Global = global; }
    float Weight() const { return m_Weight; }
    void SetWeight(float weight);  // clamped to [0, 1]
    float Priority() const { return m_Priority; }
    void SetPriority(float priority) { m_Priority = priority; }

    const std::shared_ptr<VolumeProfile>& SharedProfile() const { return m_Shared; }
    void SetSharedProfile(std::shared_ptr<VolumeProfile> profile) { m_Shared = std::move(profile); }
    // The volume's own profile: a copy of the shared one (an empty profile without one).
    VolumeProfile* Profile();
    // Gives the volume this profile as its own; null drops the own copy.
    void SetProfile(std::shared_ptr<VolumeProfile> profile) { m_Instance = std::move(profile); }
    bool HasInstantiatedProfile() const { return m_Instance != nullptr; }
    // The own profile when there is one, else the shared one (possibly null); never copies.
    VolumeProfile* ProfileInUse() const { return m_Instance ? m_Instance.get() : m_Shared.get(); }

private:
    bool m_Global = true;
    float m_Weight = 1;
    float m_Priority = 0;
    std::shared_ptr<VolumeProfile> m_Shared;
    std::shared_ptr<VolumeProfile> m_Instance;
};

} // namespace engine
