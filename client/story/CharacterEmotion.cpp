/*
 * Runs the particle effects that mark a character's emotion, from showing them to handing them
 * back to their pool. The Play overloads record the owner, either a slot identifier or a canvas
 * skeleton, and then show the effect; for a slot, SyncOwnerTransform keeps bone and scale in step
 * with the character. ReleaseBoneFollower is the common way to let go of the owner, used by Stop,
 * DisposeObject and OnParticleStopped. CharacterEmotionSet finds effects by name, and
 * SpineAnimationBlender layers looping animations on a canvas skeleton.
 */
#include "client/story/CharacterEmotion.h"

#include <utility>

#include "client/foundation/ui/ParticleEvent.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/Character.h"
#include "client/story/StoryCharacterSlot2D.h"

void CharacterEmotion::Reset() {
    engine::ParticleSystem* particle = GetSceneObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    m_RootParticle = particle;
    if (!particle) return;
    ParticleEvent* stopped = particle->GetSceneObject()->GetComponent<ParticleEvent>();
    if (!stopped) {
        stopped = particle->GetSceneObject()->AddComponent<ParticleEvent>();
        stopped->Reset();
    }
    engine::Ref<CharacterEmotion> self(this);
    // The listener holds a Ref instead of this, so a stop reported after the effect is gone does
    // nothing.
    stopped->OnStopped.AddPersistentListener([self] {
        if (CharacterEmotion* e = self.Get()) e->OnParticleStopped();
    });
}

void CharacterEmotion::Play(const std::string& poolKey, engine::spine::SkeletonGraphic* ownerGraphic, kMATERIALS materialName) {
    m_OwnerGraphic = ownerGraphic;
    m_PoolKey = poolKey;
    Play(materialName);
    if (engine::spine::BoneFollower* follower = m_BoneFollowerUI.Get()) {
        follower->SetSkeleton(ownerGraphic);
        // The bone is looked up in the skeleton set on the line before, so the order matters. A
        // null graphic or a missing bone switches the follower off.
        follower->SetEnabled(ownerGraphic && follower->SetBone(BoneName));
    }
}

void CharacterEmotion::Play(const std::string& poolKey, const std::string& slotIdentifier, kMATERIALS materialName) {
    m_SlotIdentifier = slotIdentifier;
    m_PoolKey = poolKey;
    Play(materialName);
    // A routine that already runs is kept: it reads m_SlotIdentifier anew on each pass and so
    // moves on to the new character by itself.
    if (!m_SyncOwnerTransform) m_SyncOwnerTransform = StartRoutine(SyncOwnerTransform());
}

engine::Routine CharacterEmotion::SyncOwnerTransform() {
    using Brackwen::StoryMode::Character;
    engine::Ref<Character> layer(UIInstanceManager::Instance()->GetObject<Character>());
    while (true) {
        if (m_SlotIdentifier.empty()) {
            // The handle is dropped first, because ReleaseBoneFollower would otherwise stop the
            // very routine that is running.
            m_SyncOwnerTransform.reset();
            ReleaseBoneFollower();
            co_return;
        }
        co_await engine::NextFrame();
        if (!layer) co_return;
        Brackwen::StoryMode::StoryCharacterSlot* slot = nullptr;
        // A missing slot does not end the routine; it asks again next frame until a slot appears
        // or the identifier is cleared.
        if (!layer->TryGetSlot(m_SlotIdentifier, slot)) continue;
        if (auto* skeleton = dynamic_cast<Brackwen::StoryMode::StoryCharacterSlot2D*>(slot))
            if (engine::spine::BoneFollower* follower = m_BoneFollower.Get()) {
                // Set again on each pass, as the slot under this identifier may have been replaced
                // since the last frame.
                follower->SetSkeleton(skeleton->m_SkeletonAnimation.Get());
                follower->SetEnabled(follower->SetBone(BoneName));
            }
        const float scale = slot->Scale();
        CacheTransform()->SetLocalScale({scale, scale, CacheTransform()->LocalScale().z});
    }
}

void CharacterEmotion::OnParticleStopped() {
    // Taken before ReleaseBoneFollower, which clears both the identifier and the graphic; read
    // afterwards, it would be false for a held effect too.
    const bool held = !m_SlotIdentifier.empty() || m_OwnerGraphic;
    ReleaseBoneFollower();
    // An owner that let go never disposes it: left hidden, each later emotion would need a new copy.
    if (!held && !m_PoolKey.empty() && Pooling::HasInstance()) {
        DisposeObject();
        return;
    }
    Hide();
}

void CharacterEmotion::Play(kMATERIALS materialName) {
    for (const MaterialData& material : m_Materials) {
        // The first entry with the name counts. Without a match the renderers keep the material
        // they have, and the effect still plays.
        if (material.Name != materialName) continue;
        for (const auto& renderer : m_RenderParticles)
            if (engine::Renderer* r = renderer.Get()) r->SetSharedMaterial(material.Mat);
        break;
    }
    Show();
    if (engine::ParticleSystem* particle = m_RootParticle.Get()) particle->Play(true);
}

void CharacterEmotion::Stop() {
    if (!CacheGameObject()->ActiveSelf()) return;
    ReleaseBoneFollower();
    Hide();
}

void CharacterEmotion::ReleaseBoneFollower() {
    for (const auto& ref : {m_BoneFollower, m_BoneFollowerUI})
        if (engine::spine::BoneFollower* follower = ref.Get()) {
            follower->SetEnabled(false);
            follower->SetSkeleton(nullptr);
        }
    m_OwnerGraphic.Reset();
    m_SlotIdentifier.clear();
    if (engine::RoutineHandle routine = std::exchange(m_SyncOwnerTransform, nullptr)) routine->Stop();
}

void CharacterEmotion::DisposeObject() {
    SBehaviour::DisposeObject();
    ReleaseBoneFollower();
    if (m_PoolKey.empty() || !Pooling::HasInstance()) {
        Hide();
        return;
    }
    Pooling::Instance()->Push(m_PoolKey, CacheGameObject());
}

void CharacterEmotionSet::Reset() {
    m_EmotionPairs.clear();
    engine::Transform* t = CacheTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::SceneObject* child = t->GetChild(i)->GetSceneObject();
        if (CharacterEmotion* emotion = child->GetComponent<CharacterEmotion>()) m_EmotionPairs.push_back({child->Name(), emotion});
    }
    m_EmotionDict.clear();
    m_IsDictBuilt = false;
}

CharacterEmotion* CharacterEmotionSet::Item(const std::string& emotionName) {
    if (!m_IsDictBuilt) {
        // Set even when there are no pairs, so an empty set is not rebuilt on each lookup. Pairs
        // added later are not found until Reset clears the flag.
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
    // Walks the pairs, not the map: this works before the first lookup has built the map and also
    // reaches an effect hidden behind an equal name.
    for (const EmotionPair& pair : m_EmotionPairs)
        if (CharacterEmotion* emotion = pair.Instance.Get()) emotion->Stop();
}

void CharacterEmotionSet::Stop(const std::string& emotionName) {
    if (CharacterEmotion* emotion = Item(emotionName)) emotion->Stop();
}

void SpineAnimationBlender::Refresh() {
    engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    if (!graphic || !graphic->AnimationState()) return;
    // The list index is the track number: two names play on tracks 0 and 1, both looping, and
    // Spine applies the higher track over the lower.
    for (size_t i = 0; i < m_Animations.size(); ++i)
        if (auto entry = graphic->AnimationState()->SetAnimation(static_cast<int>(i), m_Animations[i], true)) entry->SetAlpha(1);
}
