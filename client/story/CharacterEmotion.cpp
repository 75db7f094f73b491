#include "client/story/CharacterEmotion.h"

#include <utility>

#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/Character.h"
#include "client/story/StoryCharacterSlot2D.h"

void CharacterEmotion::Play(const std::string& poolKey, const std::string& slotIdentifier, kMATERIALS materialName) {
    m_SlotIdentifier = slotIdentifier;
    m_PoolKey = poolKey;
    Play(materialName);
    if (!m_SyncOwnerTransform) m_SyncOwnerTransform = StartRoutine(SyncOwnerTransform());
}

engine::Routine CharacterEmotion::SyncOwnerTransform() {
    using Brackwen::StoryMode::Character;
    engine::Ref<Character> layer(UIInstanceManager::Instance()->GetObject<Character>());
    while (true) {
        if (m_SlotIdentifier.empty()) {
            m_SyncOwnerTransform.reset();
            ReleaseBoneFollower();
            co_return;
        }
        co_await engine::NextFrame();
        if (!layer) co_return;
        Brackwen::StoryMode::StoryCharacterSlot* slot = nullptr;
        if (!layer->TryGetSlot(m_SlotIdentifier, slot)) continue;
        if (auto* skeleton = dynamic_cast<Brackwen::StoryMode::StoryCharacterSlot2D*>(slot))
            if (engine::spine::BoneFollower* follower = m_BoneFollower.Get()) {
                follower->SetSkeleton(skeleton->m_SkeletonAnimation.Get());
                follower->SetEnabled(follower->SetBone(BoneName));
            }
        const float scale = slot->Scale();
        CacheTransform()->SetLocalScale({scale, scale, CacheTransform()->LocalScale().z});
    }
}

void CharacterEmotion::OnParticleStopped() {
    ReleaseBoneFollower();
    Hide();
}

void CharacterEmotion::Play(kMATERIALS /*materialName*/) {
    Show();
    if (engine::ParticleSystem* particle = m_RootParticle.Get()) particle->Play(true);
}

void CharacterEmotion::Stop() {
    if (!CacheGameObject()->ActiveSelf()) return;
    ReleaseBoneFollower();
    Hide();
}

void CharacterEmotion::ReleaseBoneFollower() {
    if (engine::spine::BoneFollower* follower = m_BoneFollower.Get()) {
        follower->SetEnabled(false);
        follower->SetSkeleton(nullptr);
    }
    m_SlotIdentifier.clear();
    if (engine::RoutineHandle routine = std::exchange(m_SyncOwnerTransform, nullptr)) routine->Stop();
}

void CharacterEmotion::DisposeObject() {
    ReleaseBoneFollower();
    if (m_PoolKey.empty() || !Pooling::HasInstance()) {
        Hide();
        return;
    }
    Pooling::Instance()->Push(m_PoolKey, CacheGameObject());
}

CharacterEmotion* CharacterEmotionSet::Item(const std::string& emotionName) {
    if (!m_IsDictBuilt) {
        m_IsDictBuilt = true;
        for (const EmotionPair& pair : m_EmotionPairs) m_EmotionDict.emplace(pair.Name, pair.Instance);
    }
    auto it = m_EmotionDict.find(emotionName);
    return it == m_EmotionDict.end() ? nullptr : it->second.Get();
}

void CharacterEmotionSet::Play(const std::string& emotionName) {
    if (CharacterEmotion* emotion = Item(emotionName)) emotion->Play(CharacterEmotion::kMATERIALS::Default);
}

void CharacterEmotionSet::Stop() {
    for (const EmotionPair& pair : m_EmotionPairs)
        if (CharacterEmotion* emotion = pair.Instance.Get()) emotion->Stop();
}

void CharacterEmotionSet::Stop(const std::string& emotionName) {
    if (CharacterEmotion* emotion = Item(emotionName)) emotion->Stop();
}
