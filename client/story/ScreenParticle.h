#pragma once
#include <map>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/story/StoryData.h"
#include "engine/core/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

// Fades the opacity property of an effect's particle renderers in and out.
class ScreenParticleFading : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ScreenParticleFading")
    enum class FadedAction { Disposable = 0, ImmidiateDispose = 1 };

    // Values of the template.
    FadedAction OnFadedAction = FadedAction::Disposable;
    std::string OpacityControlProperty = "_Opacity";
    std::vector<engine::Ref<engine::Renderer>> ParticleRenderers;
    engine::kEASE Easing = engine::kEASE::OutQuad;
    float Duration = 1;

    // Takes every renderer among the object's children.
    void Reset();
    // Fades to `opacity`, first jumping to `startOpacity` when given.
    engine::SequencePtr DOFading(float opacity, std::optional<float> startOpacity = std::nullopt);
    // Kills the fade and gives each faded renderer its first opacity back.
    void DisposeObject() override;
    bool IsFading() const { return m_Sequence && m_Sequence->IsActive() && m_Sequence->IsPlaying(); }

private:
    std::map<const engine::Renderer*, float> m_OriginOpacity;
    engine::SequencePtr m_Sequence;
};

namespace Brackwen::StoryMode {

// One particle effect of a story step, placed at a named position, at
// coordinates or on a standing character. Pooled per template name; a looping
// effect lives a number of steps, a one-shot one until its particles are gone.
class ScreenParticle : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryMode.ScreenParticle")
    static constexpr float kDISPOSE_CHECK_SECONDS = 0.5f;

    // Values of the template.
    engine::Ref<engine::ParticleSystem> m_RootParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> m_AllParticles;
    std::vector<PositionData> Positions;
    engine::Vector3 m_MultiplyScaleAxis{1, 1, 0};
    float m_Lifetime = 0;
    bool IsLoopingParticle = false;
    bool StartFadeIn = false;

    // Fills the template values from the object's particle systems and the standard positions.
    void Reset();

    void UpdateParticle(const ScreenData& record);
    void Play(bool isLooping);
    void Stop();
    // One step of a looping effect's life: at 0 it stops.
    void CountLife();
    void SetLife(int count) { m_LifeCount = count; }
    void MakeDisposable(bool value) { m_IsDisposable = value; }
    void ImmidiateDispose() { m_IsImmidiateDispose = true; }
    void MultiplyScale(float factor);
    void DisposeObject() override;

    int LifeCount() const { return m_LifeCount; }
    bool IsLooping() const { return m_IsLooping; }
    bool IsDisposable() const { return m_IsDisposable; }
    const ScreenData& ParticleData() const { return m_ParticleData; }

    engine::Routine ParticleStopped();
    engine::Routine SyncCharacterPos(std::string characterId);

private:
    std::vector<ScreenParticleFading*> Fadings();
    bool HasLiveParticles() const;

    int m_LifeCount = 0;
    bool m_IsLooping = false;
    bool m_IsDisposable = true;
    bool m_IsImmidiateDispose = false;
    ScreenData m_ParticleData;
    engine::RoutineHandle m_ParticleStopped;
    engine::RoutineHandle m_SyncCharacterPos;
    std::map<const engine::ParticleSystem*, bool> m_OriginEmissions;
    std::map<const engine::ParticleSystem*, bool> m_OriginLoops;
    std::optional<std::vector<engine::Ref<ScreenParticleFading>>> m_Fadings;
};

} // namespace Brackwen::StoryMode
