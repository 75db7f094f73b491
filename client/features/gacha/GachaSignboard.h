#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

// The burst a signboard shows when it reveals its first grade.
class GachaSignboardEffect : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaSignboardEffect")
    engine::Ref<engine::ParticleSystem> m_RootParticle;

protected:
    bool WantsUpdate() const override { return false; }
};

// One board of the draw presentation: it lights up gray, then shows the grade
// it starts on and jumps grade by grade up to the drawn one.
class GachaSignboard : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaSignboard")
    using ZoomCallback = std::function<void(GachaSignboard*)>;

    static constexpr const char* kBLINK_TIME = "_Blink_Time";
    static constexpr const char* kLOGO_OPACITY = "_Logo_Opacity";
    static constexpr const char* kMAIN_TEXTURE = "_Main_Texture";
    static constexpr int kBLINK_REST = 2;
    static constexpr int kBLINK_LIGHTING = 40;
    static constexpr int kBLINK_JUMP = 80;
    static constexpr int kBLINK_SETTLED = 0;
    static constexpr float kLOGO_FADE_SECONDS = 0.5f;
    static constexpr int kSOUND_R = 11001;
    static constexpr int kSOUND_SR = 11010;
    static constexpr int kSOUND_SSR = 11011;
    static constexpr int kSOUND_JUMP = 11009;
    static constexpr int kSOUND_JUMP_UI = 11002;

    // Raised whenever a board turns SSR.
    static engine::Event<>& OnLightningEffect();
    static const std::map<kGRADE, std::string>& GradePairColor();

    void UpdateUI(kGRADE fakeGrade, kGRADE realGrade, ZoomCallback onZoomSignboard);
    void SetEffect(GachaSignboardEffect* effect);
    // Starts the reveal; the caller can await the handle.
    engine::RoutineHandle PlayDirection();
    void SetSignboardColor(engine::Material& material, kGRADE grade);
    void EnableLightningEffect(kGRADE grade);
    void PlaySFX(kGRADE grade);
    void TryZoomSignboard();
    // The lent effect, taken back (and forgotten) by the scene.
    GachaSignboardEffect* TakeEffect();

    kGRADE FakeGrade() const { return m_FakeGrade; }
    kGRADE RealGrade() const { return m_RealGrade; }
    const std::deque<kGRADE>& GradeQueue() const { return m_GradeQueue; }
    GachaSignboardEffect* Effect() const { return m_Effect.Get(); }
    bool IsRevealing() const { return m_DirectionRoutine != nullptr; }
    std::shared_ptr<engine::Material> Material() const;

    engine::Ref<engine::SpriteRenderer> m_SignboardRenderer;
    engine::Ref<engine::SceneObject> m_SSRLightning;
    engine::Vector3 m_EffectCenter;
    engine::TextureRef m_SignboardTexture;
    float ZoomRadius = 1.5f;
    // The board's face on the scene's interface: it takes the board's colour and shows while the board does.
    engine::Ref<engine::Image> m_BoardImage;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine SignboardDirection();
    void ResetLook();

    ZoomCallback m_OnZoomSignboard;
    engine::Ref<GachaSignboardEffect> m_Effect;
    std::deque<kGRADE> m_GradeQueue;
    engine::RoutineHandle m_DirectionRoutine;
    engine::TweenerPtr m_SignboardOpacityTween;
    kGRADE m_FakeGrade = kGRADE::None;
    kGRADE m_RealGrade = kGRADE::None;
};
