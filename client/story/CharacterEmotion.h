#pragma once
#include <map>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/spine/BoneFollower.h"

// An emotion effect shown on a story character: a particle effect that sits on
// a bone of the character's skeleton, scaled like the character, and returns
// to the pool it came from.
class CharacterEmotion : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterEmotion")
    enum class kMATERIALS { Default = 0, Hologram = 1 };

    // Values of the effect's template.
    engine::Ref<engine::ParticleSystem> m_RootParticle;
    engine::Ref<engine::spine::BoneFollower> m_BoneFollower;
    std::string BoneName;
    bool IsLooping = false;

    const std::string& PoolKey() const { return m_PoolKey; }
    const std::string& SlotIdentifier() const { return m_SlotIdentifier; }

    // For a story character: remembers the pool and the character, plays, and follows the character.
    void Play(const std::string& poolKey, const std::string& slotIdentifier, kMATERIALS materialName);
    // The particles ended by themselves.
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
