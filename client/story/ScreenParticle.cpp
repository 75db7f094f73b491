/*
 * Places, plays, fades and retires one pooled particle effect of a story step. UpdateParticle
 * takes the record and sets position, scale and life; Play then starts the systems and the
 * ParticleStopped routine, which polls until the effect may go and ends in DisposeObject. Stop
 * removes nothing itself: it turns emission off, starts the fades and changes the flags that the
 * routine reads. Loop, emission and opacity values are noted before their first change and put
 * back on disposal, so the next use of the pooled object starts from them.
 */
#include "client/story/ScreenParticle.h"

#include <utility>

#include "client/foundation/core/StringExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/Character.h"
#include "client/story/ScreenEffect.h"
#include "client/story/StoryCharacterSlot2D.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

// ---- ScreenParticleFading ---------------------------------------------------------------

void ScreenParticleFading::Reset() {
    ParticleRenderers.clear();
    for (engine::Renderer* renderer : GetSceneObject()->GetComponentsInChildren<engine::Renderer>(true))
        ParticleRenderers.emplace_back(renderer);
}

engine::SequencePtr ScreenParticleFading::DOFading(float opacity, std::optional<float> startOpacity) {
    // Two running fades would write the same opacity, so the older one is killed where it stands.
    // Without startOpacity the new fade goes on from the value reached.
    if (IsFading()) m_Sequence->Kill();
    m_Sequence = engine::TweenEngine::CreateSequence();
    for (const engine::Ref<engine::Renderer>& ref : ParticleRenderers) {
        engine::Renderer* renderer = ref.Get();
        if (!renderer) continue;
        std::shared_ptr<engine::Material> material = renderer->GetMaterial();
        if (!material || !material->HasFloat(OpacityControlProperty)) continue;
        // Noted before the jump to startOpacity. try_emplace keeps the first value, so a later
        // fade begun at 0.3 does not replace a noted 0.8.
        m_OriginOpacity.try_emplace(renderer, material->GetFloat(OpacityControlProperty));
        if (startOpacity) material->SetFloat(OpacityControlProperty, *startOpacity);
        m_Sequence->Join(engine::DOFloat(material, opacity, OpacityControlProperty, Duration)->SetEase(Easing));
    }
    return m_Sequence;
}

void ScreenParticleFading::DisposeObject() {
    // The fade must end before the opacities are written back, or its next update would overwrite
    // them.
    if (engine::SequencePtr sequence = std::exchange(m_Sequence, nullptr)) sequence->Kill();
    for (const engine::Ref<engine::Renderer>& ref : ParticleRenderers)
        if (engine::Renderer* renderer = ref.Get())
            if (auto it = m_OriginOpacity.find(renderer); it != m_OriginOpacity.end())
                if (const std::shared_ptr<engine::Material>& material = renderer->GetMaterial())
                    material->SetFloat(OpacityControlProperty, it->second);
}

namespace Brackwen::StoryMode {

namespace {
const PositionData* FindPosition(const std::vector<PositionData>& positions, int slot) {
    for (const PositionData& entry : positions)
        if (static_cast<int>(entry.SLOT) == slot) return &entry;
    return nullptr;
}

// Accepts an optional sign followed by digits alone. "-3" goes on to the parser, while "-" and
// "1,0,0" are refused and left to the later branches of UpdateParticle.
bool IsInteger(const std::string& text, int& value) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return platform::TryParseInt(text, value);
}

// Searches from the start again after each removal, so a part formed by joining the remains goes
// too: "CC__" without "C_" becomes empty. The part must not be empty, or the loop would not end.
std::string Without(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}
} // namespace

void ScreenParticle::Reset() {
    engine::SceneObject* self = GetSceneObject();
    m_RootParticle = self->GetComponent<engine::ParticleSystem>();
    // A template may carry its root system on the first child instead of on the object itself.
    if (!m_RootParticle && self->GetTransform()->ChildCount() > 0)
        m_RootParticle = self->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    m_AllParticles.clear();
    IsLoopingParticle = false;
    for (engine::ParticleSystem* system : self->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        m_AllParticles.emplace_back(system);
        // One looping system is enough to make the whole effect count as looping.
        IsLoopingParticle = IsLoopingParticle || system->Loop();
    }
    using kPOSITION = PositionData::kPOSITION;
    Positions = {{kPOSITION::Left, {-8, 0, 0}},     {kPOSITION::HalfLeft, {-4, 0, 0}}, {kPOSITION::Center, {0, 0, 0}},
                 {kPOSITION::HalfRight, {4, 0, 0}}, {kPOSITION::Right, {8, 0, 0}},     {kPOSITION::None, {0, 0, 0}}};
}

std::vector<ScreenParticleFading*> ScreenParticle::Fadings() {
    // The children are searched on the first call and the list is kept; entries whose object has
    // gone are left out of the result.
    if (!m_Fadings) {
        m_Fadings.emplace();
        for (ScreenParticleFading* fading : GetSceneObject()->GetComponentsInChildren<ScreenParticleFading>(true))
            m_Fadings->emplace_back(fading);
    }
    std::vector<ScreenParticleFading*> fadings;
    for (const auto& ref : *m_Fadings)
        if (ScreenParticleFading* fading = ref.Get()) fadings.push_back(fading);
    return fadings;
}

void ScreenParticle::UpdateParticle(const ScreenData& record) {
    m_ParticleData = record;
    const std::string& value = record.PositionValue();
    engine::Vector3 position;
    const PositionData* center = FindPosition(Positions, static_cast<int>(PositionData::kPOSITION::Center));
    int slot = 0;
    // The value has four forms: empty for the centre, an integer for a slot, "C_" with a character
    // id, or coordinates for what remains.
    if (value.empty()) {
        if (center) position = center->POS;
    } else if (IsInteger(value, slot)) {
        if (const PositionData* entry = FindPosition(Positions, slot)) position = entry->POS;
        else {
            engine::Log::Warning("story: the particle " + record.Image_Name + " names no known position " + value + "; it plays at the centre");
            if (center) position = center->POS;
        }
    } else if (value.starts_with("C_")) {
        if (center) position = center->POS;
        // An earlier follower is stopped first, or two routines would move the same effect. For
        // "C_12" the key looked up is "12" followed by the name of StandingSpine.
        if (m_SyncCharacterPos) m_SyncCharacterPos->Stop();
        m_SyncCharacterPos = StartRoutine(SyncCharacterPos(Without(value, "C_") + EnumToString(CharacterData::kTYPE::StandingSpine)));
    } else {
        position = StringExtension::ToVector3(value);
    }
    CacheTransform()->SetLocalPosition(position);
    m_LifeCount = record.ParticleLifetime();
    MultiplyScale(record.ParticleScale());
}

// The factor replaces the scale on the chosen axes, so repeated calls do not build up. With the
// default axes a factor of 2 turns (1, 1, 1) into (2, 2, 1).
void ScreenParticle::MultiplyScale(float factor) {
    engine::Transform* t = CacheTransform();
    engine::Vector3 scale = t->LocalScale();
    if (m_MultiplyScaleAxis.x != 0) scale.x = factor;
    if (m_MultiplyScaleAxis.y != 0) scale.y = factor;
    if (m_MultiplyScaleAxis.z != 0) scale.z = factor;
    t->SetLocalScale(scale);
}

void ScreenParticle::Play(bool isLooping) {
    // The systems are touched just when the request differs from the template. Their own flags are
    // noted first, since a template may mix looping and one-shot systems.
    if (isLooping != IsLoopingParticle)
        for (const auto& ref : m_AllParticles)
            if (engine::ParticleSystem* system = ref.Get()) {
                m_OriginLoops.try_emplace(system, system->Loop());
                system->SetLoop(isLooping);
            }
    Show();
    if (engine::ParticleSystem* root = m_RootParticle.Get()) root->Play(true);
    m_IsLooping = isLooping;
    if (StartFadeIn)
        for (ScreenParticleFading* fading : Fadings()) fading->DOFading(1, 0.0f);
    // A second Play replaces the watcher, which also starts the count of played time again from 0.
    if (m_ParticleStopped) m_ParticleStopped->Stop();
    m_ParticleStopped = StartRoutine(ParticleStopped());
}

void ScreenParticle::CountLife() {
    // The test comes before the countdown: with a life of 2 the first two calls count down and the
    // third stops the effect. The count then goes below 0, so further calls do not stop it again.
    if (m_LifeCount == 0) Stop();
    --m_LifeCount;
}

// Emission is turned off instead of stopping the systems, so particles already in the air live out
// their time while the fades run.
void ScreenParticle::Stop() {
    m_IsLooping = false;
    for (const auto& ref : m_AllParticles)
        if (engine::ParticleSystem* system = ref.Get()) {
            m_OriginEmissions.try_emplace(system, system->EmissionEnabled());
            system->SetEmissionEnabled(false);
        }
    engine::Ref<ScreenParticle> self(this);
    for (ScreenParticleFading* fading : Fadings()) {
        engine::SequencePtr fade = fading->DOFading(0);
        if (fading->OnFadedAction == ScreenParticleFading::FadedAction::ImmidiateDispose) {
            fade->OnComplete([self] {
                if (ScreenParticle* p = self.Get()) p->ImmidiateDispose();
            });
        } else {
            // Holds disposal back until the fade completes, even if the last particle dies
            // earlier.
            m_IsDisposable = false;
            fade->OnComplete([self] {
                if (ScreenParticle* p = self.Get()) p->MakeDisposable(true);
            });
        }
    }
}

bool ScreenParticle::HasLiveParticles() const {
    for (const auto& ref : m_AllParticles)
        if (const engine::ParticleSystem* system = ref.Get();
            system && (system->ParticleCount() > 0 || (system->IsEmitting() && system->EmissionEnabled())))
            return true;
    return false;
}

engine::Routine ScreenParticle::ParticleStopped() {
    float played = 0;
    while (true) {
        // Waiting before the first check gives the systems time to emit; otherwise an effect just
        // started could look finished.
        co_await engine::WaitSeconds(kDISPOSE_CHECK_SECONDS);
        played += kDISPOSE_CHECK_SECONDS;
        if (m_IsImmidiateDispose) break;
        if (m_IsDisposable && !m_IsLooping) {
            // A lifetime of 0 waits for the particles to go; any other value is measured from Play
            // in steps of half a second, so 1.2 is met at the check at 1.5.
            if (m_Lifetime == 0 ? !HasLiveParticles() : played >= m_Lifetime) break;
        }
    }
    // Cleared first, because DisposeObject stops the routine held here, and that would be this
    // one.
    m_ParticleStopped = nullptr;
    DisposeObject();
}

engine::Routine ScreenParticle::SyncCharacterPos(std::string characterId) {
    while (true) {
        Character* layer = UIInstanceManager::HasInstance() ? UIInstanceManager::Instance()->GetObject<Character>() : nullptr;
        StoryCharacterSlot* slot = nullptr;
        // The character is looked up anew for each frame; once the layer or the slot is gone, the
        // loop ends and the effect stops.
        if (!layer || !layer->TryGetSlot(characterId, slot)) break;
        co_await engine::NextFrame();
        if (auto* skeleton = dynamic_cast<StoryCharacterSlot2D*>(slot)) {
            engine::Transform* t = CacheTransform();
            engine::Vector3 p = t->LocalPosition();
            // Only x follows the character; y and z stay as they are.
            p.x = skeleton->Position().x;
            t->SetLocalPosition(p);
        }
    }
    m_SyncCharacterPos = nullptr;
    Stop();
}

void ScreenParticle::DisposeObject() {
    m_LifeCount = 0;
    m_IsLooping = false;
    m_IsDisposable = true;
    m_IsImmidiateDispose = false;
    if (engine::RoutineHandle routine = std::exchange(m_ParticleStopped, nullptr)) routine->Stop();
    if (engine::RoutineHandle routine = std::exchange(m_SyncCharacterPos, nullptr)) routine->Stop();
    // Copied now because the record is cleared further down, while the pool needs the key at the
    // end. ScreenEffect is told while the record is still whole.
    const std::string key = m_ParticleData.AssetName();
    if (UIInstanceManager::HasInstance()) UIInstanceManager::Instance()->SendObject<ScreenEffect>(ScreenEffect::kNOTIFY::DisposeParticle, this);
    for (const auto& ref : m_AllParticles)
        if (engine::ParticleSystem* system = ref.Get()) {
            if (auto it = m_OriginLoops.find(system); it != m_OriginLoops.end()) system->SetLoop(it->second);
            if (auto it = m_OriginEmissions.find(system); it != m_OriginEmissions.end()) system->SetEmissionEnabled(it->second);
            system->Stop(false, engine::kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear);
        }
    for (ScreenParticleFading* fading : Fadings()) fading->DisposeObject();
    m_ParticleData = ScreenData{};
    // Comes last, so the object enters the pool with its template values restored. Without a key
    // or a pool for it, the object is just switched off.
    if (Pooling::HasInstance() && !key.empty() && Pooling::Instance()->HasGameObjectPool(key)) Pooling::Instance()->Push(key, GetSceneObject());
    else CacheGameObject()->SetActive(false);
}

} // namespace Brackwen::StoryMode
