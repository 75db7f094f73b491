#pragma once
#include <map>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/spine/BoneFollower.h"
#include "engine/spine/SkeletonGraphic.h"

// An emotion effect shown on a story character: a particle effect that sits on
// a bone of the character's skeleton, scaled like the character, and returns
// to the pool it came from.
class CharacterEmotion : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterEmotion")
    enum class kMATERIALS { Default = 0, Hologram = 1 };
    struct MaterialData {
        kMATERIALS Name = kMATERIALS::Default;
        std::shared_ptr<engine::Material> Mat;
    };

    // Values of the effect's template.
    engine::Ref<engine::ParticleSystem> m_RootParticle;
    engine::Ref<engine::spine::BoneFollower> m_BoneFollower;
    engine::Ref<engine::spine::BoneFollower> m_BoneFollowerUI;
    std::vector<engine::Ref<engine::Renderer>> m_RenderParticles;
    std::vector<MaterialData> m_Materials;
    std::string BoneName;
    bool IsLooping = false;

    // Authoring: the first particle system below becomes the root one and reports its stop here.
    void Reset();

    const std::string& PoolKey() const { return m_PoolKey; }
    const std::string& SlotIdentifier() const { return m_SlotIdentifier; }
    engine::spine::SkeletonGraphic* OwnerGraphic() const { return m_OwnerGraphic.Get(); }
    // The following routine while one runs, else null.
    const engine::RoutineHandle& FollowingRoutine() const { return m_SyncOwnerTransform; }

    // For a story character: remembers the pool and the character, plays, and follows the character.
    void Play(const std::string& poolKey, const std::string& slotIdentifier, kMATERIALS materialName);
    // For a canvas skeleton: follows its bone when the skeleton has it.
    void Play(const std::string& poolKey, engine::spine::SkeletonGraphic* ownerGraphic, kMATERIALS materialName);
    // The particles ended by themselves: hidden; back in its pool when no owner holds it any more.
    void OnParticleStopped();
    // Shows the effect and plays its particles.
    void Play(kMATERIALS materialName);
    // When shown: lets go of the character, then hides.
    void Stop();
    void ReleaseBoneFollower();
    // Back to its pool (hidden when it has none).
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine SyncOwnerTransform();

    std::string m_PoolKey;
    std::string m_SlotIdentifier;
    engine::Ref<engine::spine::SkeletonGraphic> m_OwnerGraphic;
    engine::RoutineHandle m_SyncOwnerTransform;
};

// The emotion effects built into a standing-picture template, by name.
class CharacterEmotionSet : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterEmotionSet")
    struct EmotionPair {
        std::string Name;
        engine::Ref<CharacterEmotion> Instance;
    };
    std::vector<EmotionPair> m_EmotionPairs;

    // Authoring: one pair per direct child with an effect, named after the child.
    void Reset();

    // The effect of that name; null when the set has none. Of two pairs with one name the first counts.
    CharacterEmotion* Item(const std::string& emotionName);
    // Plays that effect (Default material, no bone following) when the set has it.
    void Play(const std::string& emotionName);
    void Stop();
    void Stop(const std::string& emotionName);

protected:
    bool WantsUpdate() const override { return false; }

private:
    std::map<std::string, engine::Ref<CharacterEmotion>> m_EmotionDict;
    bool m_IsDictBuilt = false;
};

// Plays each listed animation on its own track of a canvas skeleton, all at full weight.
class SpineAnimationBlender : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("SpineAnimationBlender")
    engine::Ref<engine::spine::SkeletonGraphic> m_SkeletonGraphic;
    std::vector<std::string> m_Animations;

    void Refresh();

protected:
    bool WantsUpdate() const override { return false; }
};
