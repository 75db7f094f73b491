#include "client/story/CharacterEmotion.h"

#include "client/foundation/ui/Pooling.h"

void CharacterEmotion::Play(const std::string& poolKey, const std::string& slotIdentifier, kMATERIALS materialName) {
    m_SlotIdentifier = slotIdentifier;
    m_PoolKey = poolKey;
    Play(materialName);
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

void CharacterEmotion::ReleaseBoneFollower() { m_SlotIdentifier.clear(); }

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
