/*
 * Shows a full-screen picture and runs one effect on it as a routine. UpdateUI stores the step's
 * data, sets the image up, stops the effect before it and starts Play, which animates alpha,
 * scale, the enabled state, an animation clip or the scene's shake objects. A layer directs from
 * UpdateUI until Play reaches EndEffect or FinishDirection cuts it short. FinishDirection picks
 * the end state from m_Data.EFFECT, so its cases have to match the last values written by Play.
 * Effects with a missing image or animation still run through to EndEffect.
 */
#include "client/story/vn/UIBaseScreenEffect.h"

#include "client/foundation/content/SpriteManager.h"
#include "client/foundation/core/EnumExtension.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/story/vn/VNParticle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Brackwen::VN {

namespace {
// Searches the scene on each call and caches nothing, so Play and FinishDirection may get
// different objects if the scene changed in between.
std::vector<VNShakeObject*> ShakeObjects() { return engine::FindObjectsOfType<VNShakeObject>(); }
} // namespace

void UIBaseScreenEffect::DisposeObject() {
    // Stopping the routine first keeps Play from writing to the image or reading the data once
    // both are cleared.
    StopVNCoroutine();
    m_Data = VNScreenData{};
    if (engine::Image* image = m_Image.Get()) image->SetSprite(nullptr);
    UIOrderManager::Instance()->UnRegisterSUI(this);
}

void UIBaseScreenEffect::Hide() {
    UIBaseVNLayer::Hide();
    if (engine::Image* image = m_Image.Get()) SpriteManager::Instance()->SetEmptySprite(image);
}

// UpdateUI treats a value outside the enum like None: the picture is shown and directing ends at
// once.
bool UIBaseScreenEffect::IsDefinefEffect(const VNScreenData& data) const { return EnumExtension::IsDefined(data.EFFECT); }

// Takes the path already built from m_BundlePath. An override may fetch the picture elsewhere; a
// null result makes UpdateUI fall back to the empty sprite with the image off.
std::shared_ptr<engine::Sprite> UIBaseScreenEffect::GetResource(const std::string& path) {
    return VNTools::LoadSprite(m_BundleName, path);
}

void UIBaseScreenEffect::SetAlpha(float alpha) {
    if (engine::Image* image = m_Image.Get()) image->SetAlpha(alpha);
}

void UIBaseScreenEffect::SetScale(float x, float y, float z) {
    if (engine::Image* image = m_Image.Get()) image->GetSceneObject()->GetTransform()->SetLocalScale({x, y, z});
}

void UIBaseScreenEffect::UpdateUI(const VNScreenData& data) {
    m_Data = data;
    if (m_Data.IMAGE_NAME.empty() && m_Data.EFFECT == kEFFECT::None) {
        Hide();
        return;
    }
    // Set even for a step with a picture and no effect. Such a step clears it again below, so the
    // finish subscribers are still told.
    SetEnableDirection(true);
    Show();
    if (engine::Image* image = m_Image.Get()) {
        if (m_Data.IMAGE_NAME.empty()) {
            SpriteManager::Instance()->SetEmptySprite(image);
            image->SetEnabled(false);
        } else {
            // An earlier fade may have left the image transparent, so the colour is reset before
            // the picture is shown again.
            image->SetColor(engine::Color::White());
            image->GetSceneObject()->GetTransform()->SetLocalPosition({0, 0, 0});
            // The sprite's name decides whether a load is needed; a step repeating the same
            // picture only enables it and restores its native size.
            if (!image->GetSprite() || image->GetSprite()->Name() != m_Data.IMAGE_NAME) {
                std::shared_ptr<engine::Sprite> sprite = GetResource(VNTools::FormatPath(m_BundlePath, m_Data.IMAGE_NAME));
                if (sprite) {
                    image->SetSprite(std::move(sprite));
                    image->SetEnabled(true);
                    image->SetNativeSize();
                } else {
                    SpriteManager::Instance()->SetEmptySprite(image);
                    image->SetEnabled(false);
                }
            } else {
                image->SetEnabled(true);
                image->SetNativeSize();
            }
        }
    }
    // The previous effect must stop before the new one starts, or both would write to the same
    // image.
    StopVNCoroutine();
    if (!IsDefinefEffect(m_Data) || m_Data.EFFECT == kEFFECT::None) {
        SetEnableDirection(false);
        return;
    }
    m_Coroutine = StartRoutine(Play(m_Data.EFFECT));
}

void UIBaseScreenEffect::EndEffect() {
    // Play calls this as its last step, so the handle is just dropped; there is nothing left to
    // stop. It is cleared before the finish handlers run.
    m_Coroutine = nullptr;
    SetEnableDirection(false);
}

engine::Routine UIBaseScreenEffect::Play(kEFFECT effect) {
    const float d = Duration();
    switch (effect) {
    case kEFFECT::FadeOut:
        co_await Lerp(d, [this](float t) { SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeIn:
        co_await Lerp(d, [this](float t) { SetAlpha(t); });
        break;
    case kEFFECT::FadeInOut:
        // The two halves share the duration: with 1 second, alpha rises for 0.5 s and falls for
        // 0.5 s.
        co_await Lerp(d / 2, [this](float t) { SetAlpha(t); });
        co_await Lerp(d / 2, [this](float t) { SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeOutIn:
        co_await Lerp(d / 2, [this](float t) { SetAlpha(1 - t); });
        co_await Lerp(d / 2, [this](float t) { SetAlpha(t); });
        break;
    case kEFFECT::Flicker: {
        const bool limited = m_Data.DURATION == kLIMITED;
        // For a DURATION of -1 the clock starts at -1000000000 and would end at 0. Floats of that
        // size lie 64 apart, so adding a frame time leaves the value unchanged and the loop runs
        // until the routine is stopped.
        float time = limited ? kLIMITED_TIME : 0;
        const float end = limited ? 0 : d;
        float delay = 0;
        while (time < end) {
            co_await engine::NextFrame();
            time += engine::Time::DeltaTime();
            delay += engine::Time::DeltaTime();
            // Toggles the image and drops the surplus time. With the default 0.05 and frames of
            // 0.02 s, the sum reaches 0.06 on the third frame, so the image switches every third
            // frame.
            if (delay >= m_FlickerDelay) {
                delay = 0;
                if (engine::Image* image = m_Image.Get()) image->SetEnabled(!image->Enabled());
            }
        }
        // The toggling may stop on either state, so the end state is set explicitly;
        // FinishDirection sets the same one.
        if (engine::Image* image = m_Image.Get()) {
            SpriteManager::Instance()->SetEmptySprite(image);
            image->SetEnabled(false);
        }
        break;
    }
    case kEFFECT::FlashOut: {
        engine::Animation* animation = m_Animation.Get();
        // Leaving the switch here still reaches EndEffect, so a layer without an animation or clip
        // does not stay directing.
        if (!animation || !m_IsUseAnimation || !m_FlashOutClip) break;
        const std::string name = m_FlashOutClip->Name();
        if (!animation->HasClip(name)) animation->AddClip(m_FlashOutClip, name);
        animation->Play(name);
        engine::Ref<engine::Animation> ref(animation);
        // The lambda keeps its own Ref and tests it before use, so the wait also ends when the
        // animation is gone.
        co_await engine::WaitWhile([ref] { return ref && ref->IsPlaying(); });
        break;
    }
    case kEFFECT::Bounce: {
        // A VALUE of 0 means the template's scale. With 1.5, x and y go from 1 to 1.5 and back
        // while z goes from 1 to 0 and back.
        const float v = m_Data.VALUE != 0 ? m_Data.VALUE : m_BounceScale;
        co_await Lerp(d / 2, [this, v](float t) { SetScale(engine::Lerp(1, v, t), engine::Lerp(1, v, t), engine::Lerp(1, 0, t)); });
        co_await Lerp(d / 2, [this, v](float t) { SetScale(engine::Lerp(v, 1, t), engine::Lerp(v, 1, t), engine::Lerp(0, 1, t)); });
        break;
    }
    case kEFFECT::Shaking: {
        co_await engine::NextFrame();
        std::vector<VNShakeObject*> objects = ShakeObjects();
        // With nothing to shake the effect ends at once rather than directing forever.
        if (objects.empty()) break;
        // The loop below spans many frames, in which objects may be destroyed; the Refs are
        // therefore tested before each later use.
        std::vector<engine::Ref<VNShakeObject>> refs(objects.begin(), objects.end());
        for (auto& o : refs) o->BeginShake();
        const bool limited = m_Data.DURATION == kLIMITED;
        float time = limited ? kLIMITED_TIME : 0;
        const float end = limited ? 0 : d;
        while (time < end) {
            co_await engine::NextFrame();
            time += engine::Time::DeltaTime();
            for (auto& o : refs)
                if (o) o->ShakeFromOrigin({engine::Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE), engine::Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE)});
        }
        for (auto& o : refs)
            if (o) o->EndShake();
        break;
    }
    default:
        break;
    }
    EndEffect();
}

void UIBaseScreenEffect::FinishDirection() {
    // Without this check a second call would raise the finish event again for an effect that has
    // already ended.
    if (!m_IsEnableDirection) return;
    StopVNCoroutine();
    engine::Image* image = m_Image.Get();
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
    case kEFFECT::FadeInOut:
        SetAlpha(0);
        break;
    case kEFFECT::FadeIn:
        SetAlpha(1);
        break;
    case kEFFECT::FadeOutIn:
        if (image) image->SetColor(engine::Color::White());
        break;
    case kEFFECT::Flicker:
        if (image) {
            SpriteManager::Instance()->SetEmptySprite(image);
            image->SetEnabled(false);
        }
        break;
    case kEFFECT::FlashOut:
        // Moves the clip's state to its end instead of stopping it, so the picture takes the
        // clip's last pose.
        if (engine::Animation* animation = m_Animation.Get())
            if (engine::AnimationState* state = UtilManager::GetAnimationState(*animation, 1)) state->SetTime(state->Length());
        break;
    case kEFFECT::Bounce:
        SetScale(1, 1, 1);
        break;
    case kEFFECT::Shaking:
        // The Refs held by Play went with its stopped routine, so the objects are searched for
        // again.
        for (VNShakeObject* o : ShakeObjects()) o->EndShake();
        break;
    default:
        break;
    }
    SetEnableDirection(false);
    // Cleared after the switch above, which still needs EFFECT.
    m_Data = VNScreenData{};
}

} // namespace Brackwen::VN
