#pragma once
#include <string>

#include "engine/animation/Animation.h"
#include "engine/scene/Component.h"

// The clip plays of its object's animation component, for animation events and
// controls on its template.
class SimpleAnimationPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> m_Animation;

    // Finds the animation component of the object.
    void Reset();
    void Play(const std::string& clipName);
    void PlayNaturally(const std::string& clipName);
    // The engine's blend: full weight over 0.3 s.
    void Blend(const std::string& clipName);
    void BlendNaturally(const std::string& clipName);

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
