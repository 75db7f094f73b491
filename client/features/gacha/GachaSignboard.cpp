/*
 * Plays the reveal of one board. UpdateUI queues the grades from the starting one up to the drawn
 * one, PlayDirection starts a routine that takes them off the queue one at a time, and
 * SetSignboardColor turns each into a shader keyword, a face colour and the lightning. The queue
 * is the shared state: TryZoomSignboard looks at its front before the colour step removes it.
 * UpdateUI has to run before each PlayDirection, and disabling the board stops the reveal and
 * restores the resting look.
 */
#include "client/features/gacha/GachaSignboard.h"

#include "client/services/sound/SoundManager.h"
#include "engine/core/Presentation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

// One event serves all boards and carries no argument: a listener learns that some board turned
// SSR, but not which.
engine::Event<>& GachaSignboard::OnLightningEffect() {
    static engine::Event<> event;
    return event;
}

const std::map<kGRADE, std::string>& GachaSignboard::GradePairColor() {
    static const std::map<kGRADE, std::string> colours{{kGRADE::None, "_SIGNBOARD_COLOR_GRAY"},
                                                       {kGRADE::R, "_SIGNBOARD_COLOR_R_BLUE"},
                                                       {kGRADE::SR, "_SIGNBOARD_COLOR_SR_PURPLE"},
                                                       {kGRADE::SSR, "_SIGNBOARD_COLOR_SSR_GOLD"}};
    return colours;
}

std::shared_ptr<engine::Material> GachaSignboard::Material() const {
    engine::SpriteRenderer* renderer = m_SignboardRenderer.Get();
    return renderer ? renderer->GetMaterial() : nullptr;
}

void GachaSignboard::UpdateUI(kGRADE fakeGrade, kGRADE realGrade, ZoomCallback onZoomSignboard) {
    m_FakeGrade = fakeGrade;
    m_RealGrade = realGrade;
    m_GradeQueue.clear();
    // With R, SR and SSR as consecutive values, a start of R and a draw of SSR queue all three,
    // and equal grades queue one. A start above the draw queues nothing, and the reveal then shows
    // m_RealGrade.
    for (int grade = static_cast<int>(fakeGrade); grade <= static_cast<int>(realGrade); ++grade)
        m_GradeQueue.push_back(static_cast<kGRADE>(grade));
    EnableLightningEffect(fakeGrade);
    m_OnZoomSignboard = std::move(onZoomSignboard);
}

void GachaSignboard::SetEffect(GachaSignboardEffect* effect) {
    m_Effect = engine::Ref<GachaSignboardEffect>(effect);
    if (!effect) return;
    effect->GetSceneObject()->SetActive(false);
    effect->GetTransform()->SetLocalPosition(m_EffectCenter);
}

GachaSignboardEffect* GachaSignboard::TakeEffect() {
    GachaSignboardEffect* effect = m_Effect.Get();
    if (effect) effect->GetSceneObject()->SetActive(false);
    m_Effect = {};
    return effect;
}

namespace {
engine::Color FaceColour(kGRADE grade) {
    switch (grade) {
    case kGRADE::R: return {0.27f, 0.67f, 0.95f, 1};
    case kGRADE::SR: return {0.58f, 0.3f, 0.86f, 1};
    case kGRADE::SSR: return {0.95f, 0.73f, 0.27f, 1};
    default: return {0.45f, 0.45f, 0.48f, 1};
    }
}
} // namespace

void GachaSignboard::SetSignboardColor(engine::Material& material, kGRADE grade) {
    // The other keywords go off first, so at most one colour of the map stays on; a grade outside
    // the map leaves none.
    for (const auto& [other, keyword] : GradePairColor())
        if (other != grade) material.DisableKeyword(keyword);
    if (const auto it = GradePairColor().find(grade); it != GradePairColor().end()) material.EnableKeyword(it->second);
    if (engine::Image* face = m_BoardImage.Get()) face->SetColor(FaceColour(grade));
    EnableLightningEffect(grade);
}

void GachaSignboard::EnableLightningEffect(kGRADE grade) {
    if (grade == kGRADE::SSR) OnLightningEffect().Invoke();
    if (engine::SceneObject* lightning = m_SSRLightning.Get()) lightning->SetActive(grade == kGRADE::SSR);
}

void GachaSignboard::PlaySFX(kGRADE grade) {
    const int sound = grade == kGRADE::SR ? kSOUND_SR : grade == kGRADE::SSR ? kSOUND_SSR : kSOUND_R;
    SoundManager::Instance()->PlayEffect(sound);
}

void GachaSignboard::TryZoomSignboard() {
    // Looks at the grade about to be shown without removing it, so the zoom begins before the
    // board turns SSR.
    if (!m_GradeQueue.empty() && m_GradeQueue.front() == kGRADE::SSR && m_OnZoomSignboard) m_OnZoomSignboard(this);
}

engine::RoutineHandle GachaSignboard::PlayDirection() {
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
    // A second call restarts the reveal but does not refill the queue. After a full run the queue
    // is empty, so without a new UpdateUI the board goes straight to m_RealGrade with no jumps.
    if (m_DirectionRoutine) StopRoutine(m_DirectionRoutine);
    m_DirectionRoutine = StartRoutine(SignboardDirection());
    return m_DirectionRoutine;
}

engine::Routine GachaSignboard::SignboardDirection() {
    std::shared_ptr<engine::Material> material = Material();
    // Without a renderer the steps write to a throwaway material, so the sounds, the face colour
    // and the timing still run.
    if (!material) material = std::make_shared<engine::Material>();
    auto nextColour = [this, material] {
        const kGRADE grade = m_GradeQueue.empty() ? m_RealGrade : m_GradeQueue.front();
        if (!m_GradeQueue.empty()) m_GradeQueue.pop_front();
        SetSignboardColor(*material, grade);
    };
    material->SetInt(kBLINK_TIME, kBLINK_REST);
    SetSignboardColor(*material, kGRADE::None);
    material->SetFloat(kLOGO_OPACITY, 0);
    if (m_SignboardOpacityTween) m_SignboardOpacityTween->Kill();
    m_SignboardOpacityTween = engine::DOFloat(material, 1, kLOGO_OPACITY, kLOGO_FADE_SECONDS);
    m_SignboardOpacityTween->SetEase(engine::kEASE::Linear);
    // The waits before the first colour add up to 0.5 seconds (0.01 + 0.46 + 0.03), the length of
    // the logo fade. A second grade shows at 2.4 seconds and a third at 3.53.
    co_await engine::Presentation::Wait(0.01);

    material->SetInt(kBLINK_TIME, kBLINK_LIGHTING);
    TryZoomSignboard();
    co_await engine::Presentation::Wait(0.46);

    PlaySFX(m_FakeGrade);
    if (GachaSignboardEffect* effect = m_Effect.Get()) {
        effect->GetSceneObject()->SetActive(true);
        if (engine::ParticleSystem* particle = effect->m_RootParticle.Get()) particle->Play();
    }
    co_await engine::Presentation::Wait(0.03);

    nextColour();
    material->SetInt(kBLINK_TIME, kBLINK_SETTLED);
    material->SetFloat(kLOGO_OPACITY, 1);
    if (m_SignboardTexture) material->SetTexture(kMAIN_TEXTURE, m_SignboardTexture);
    if (!m_GradeQueue.empty()) {
        co_await engine::Presentation::Wait(0.91);
        material->SetInt(kBLINK_TIME, kBLINK_JUMP);
        SoundManager::Instance()->PlayEffect(kSOUND_JUMP);
        TryZoomSignboard();
        SoundManager::Instance()->PlayUI(kSOUND_JUMP_UI);
        co_await engine::Presentation::Wait(0.99);

        nextColour();
        material->SetInt(kBLINK_TIME, kBLINK_SETTLED);
        if (!m_GradeQueue.empty()) {
            co_await engine::Presentation::Wait(0.64);
            material->SetInt(kBLINK_TIME, kBLINK_JUMP);
            SoundManager::Instance()->PlayEffect(kSOUND_JUMP);
            TryZoomSignboard();
            co_await engine::Presentation::Wait(0.49);

            nextColour();
            material->SetInt(kBLINK_TIME, kBLINK_SETTLED);
        }
    }
    // Clearing the handle makes IsRevealing false again. A stopped routine does not get this far,
    // so ResetLook clears it as well.
    m_DirectionRoutine = nullptr;
}

void GachaSignboard::ResetLook() {
    if (m_SignboardOpacityTween) m_SignboardOpacityTween->Kill();
    m_SignboardOpacityTween = nullptr;
    if (std::shared_ptr<engine::Material> material = Material()) {
        for (const auto& [grade, keyword] : GradePairColor())
            if (grade != kGRADE::None) material->DisableKeyword(keyword);
        material->EnableKeyword(GradePairColor().at(kGRADE::None));
        material->SetInt(kBLINK_TIME, kBLINK_REST);
        material->SetFloat(kLOGO_OPACITY, 0);
    }
    if (engine::SceneObject* lightning = m_SSRLightning.Get()) lightning->SetActive(false);
    if (GachaSignboardEffect* effect = m_Effect.Get()) effect->GetSceneObject()->SetActive(false);
    if (m_DirectionRoutine) StopRoutine(m_DirectionRoutine);
    m_DirectionRoutine = nullptr;
}

void GachaSignboard::OnEnable() {
    if (engine::Image* face = m_BoardImage.Get()) face->GetSceneObject()->SetActive(true);
}

void GachaSignboard::OnDisable() {
    ResetLook();
    // ResetLook leaves the face alone, and the face is an object of its own, so its colour and
    // visibility are put back here.
    if (engine::Image* face = m_BoardImage.Get()) {
        face->SetColor(FaceColour(kGRADE::None));
        face->GetSceneObject()->SetActive(false);
    }
}
