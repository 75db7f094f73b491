/*
 * Shows a background picture and runs one effect on it as a routine. UpdateUI stores the record in
 * m_Data and starts Play, which loads the picture at the point its effect needs and finishes
 * through EndEffect. An effect cut short goes through ApplyFinalState instead, which sets the end
 * state directly from m_Data, so m_Data must still hold the old record at that moment. On both
 * ways the direction flag falls before the end callback runs. The particle object follows the
 * picture shown, through UpdateSprite.
 */
#include "client/story/vn/UIBaseBackground.h"

#include <algorithm>
#include <cmath>

#include "client/foundation/content/SpriteManager.h"
#include "client/foundation/core/EnumExtension.h"
#include "engine/core/Time.h"

namespace Brackwen::VN {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
} // namespace

void UIBaseBackground::Initialization() {
    UIBaseVNLayer::Initialization();
    // Without a tagged camera m_Camera stays empty and SetCamera does nothing; a tilt then still
    // takes its full time.
    if (engine::SceneObject* obj = engine::SceneObject::FindWithTag(m_CameraTag)) m_Camera = obj->GetComponent<engine::Camera>();
}

void UIBaseBackground::DisposeObject() {
    // The routine goes first, so that Play cannot resume on an image, particle or dummy already
    // given up.
    StopVNCoroutine();
    if (engine::Image* image = m_Image.Get()) image->SetSprite(nullptr);
    DisposeParticle();
    DestroyDummy();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseBackground::Hide() {
    UIBaseVNLayer::Hide();
    if (engine::Image* image = m_Image.Get()) SpriteManager::Instance()->SetEmptySprite(image);
}

bool UIBaseBackground::IsDefineEffect(const VNBackgroundData& data) const { return EnumExtension::IsDefined(data.EFFECT); }

std::shared_ptr<engine::Sprite> UIBaseBackground::GetResource(const std::string& path) {
    return VNTools::LoadSprite(m_BundleName, path);
}

// Only 0 selects the template's duration. kLIMITED (-1) passes through unchanged, which is why the
// endless effects test the record's own DURATION.
float UIBaseBackground::Duration() const { return m_Data.DURATION == 0 ? m_Duration : m_Data.DURATION; }

engine::Transform* UIBaseBackground::ImageTransform() const {
    engine::Image* image = m_Image.Get();
    return image ? image->GetSceneObject()->GetTransform() : nullptr;
}

void UIBaseBackground::SetAlpha(float alpha) {
    if (engine::Image* image = m_Image.Get()) image->SetAlpha(alpha);
}
void UIBaseBackground::SetScale(float x, float y, float z) {
    if (engine::Transform* t = ImageTransform()) t->SetLocalScale({x, y, z});
}
void UIBaseBackground::SetRotation(engine::Vector3 euler) {
    if (engine::Transform* t = ImageTransform()) t->SetLocalEulerAngles(euler);
}
void UIBaseBackground::SetPosition(engine::Vector3 position) {
    if (engine::Transform* t = ImageTransform()) t->SetLocalPosition(position);
}
void UIBaseBackground::SetCamera(float size, engine::Vector3 position) {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    camera->SetOrthographicSize(size);
    camera->GetSceneObject()->GetTransform()->SetLocalPosition(position);
}

void UIBaseBackground::UpdateUI(const VNBackgroundData& data, std::function<void()> endCallback) {
    // A record without a picture name runs no effect of its own: it settles the one in progress
    // and reports its end before returning.
    if (data.IMAGE_NAME.empty()) {
        // The picture shown stays. An effect cut off here would leave the layer
        // directing for good (automatic play would wait forever): it ends where it would have.
        if (m_IsEnableDirection) {
            StopVNCoroutine();
            // Must come before m_Data is replaced below, since the end state is chosen from the
            // old record's effect and value.
            ApplyFinalState();
            SetEnableDirection(false);
        } else if (GetSceneObject()->ActiveInHierarchy()) {
            StopAllRoutines();
            m_Coroutine = nullptr;
        }
        UpdateEndCallback(std::move(endCallback));
        m_Data = data;
        ExecuteEndCallback();
        return;
    }
    UpdateEndCallback(std::move(endCallback));
    m_Data = data;
    SetEnableDirection(true);
    // A fade-in stopped midway never reaches its own DestroyDummy, so the copy of the earlier
    // picture is removed here.
    DestroyDummy();
    Show();
    StopVNCoroutine();
    // An undefined effect value is treated like None: the picture changes at once and the end
    // callback runs before this call returns.
    if (!IsDefineEffect(m_Data) || m_Data.EFFECT == kEFFECT::None) {
        UpdateSprite();
        SetEnableDirection(false);
        ExecuteEndCallback();
        return;
    }
    m_Coroutine = StartRoutine(Play(m_Data.EFFECT));
}

void UIBaseBackground::UpdateSprite() {
    engine::Image* image = m_Image.Get();
    if (!image) return;
    const std::string& name = m_Data.IMAGE_NAME;
    // A picture already shown is not loaded again, but its size and look are still reset below.
    bool hasPicture = image->GetSprite() && image->GetSprite()->Name() == name;
    if (!hasPicture) {
        std::shared_ptr<engine::Sprite> sprite = GetResource(VNTools::FormatPath(m_BundlePath, name));
        if (!sprite) {
            SpriteManager::Instance()->SetEmptySprite(image);
            // With nothing loaded the sizing is skipped, and the disabled image makes
            // UpdateParticle drop the particle object too.
            image->SetEnabled(false);
        } else {
            image->SetEnabled(true);
            image->SetSprite(std::move(sprite));
            hasPicture = true;
        }
    }
    if (hasPicture) {
        image->SetEnabled(true);
        image->SetPreserveAspect(false);
        image->SetNativeSize();
        engine::Vector2 size = image->NativeSize();
        // Stretching only enlarges. With the default minimums a 600 x 1600 picture gets a 720 x
        // 1600 box, regardless of its proportions.
        if (Contains(m_ListOfStretchTexture, name)) {
            size.x = std::max(size.x, m_ImageMinWidth);
            size.y = std::max(size.y, m_ImageMinHeight);
        }
        // Runs after the stretch and overrides its height, while a stretched width is kept. A 1000
        // x 1200 picture gets a 1000 x 1560 box by default, and the preserved aspect keeps it
        // undistorted inside.
        if (Contains(m_ListOfInferenceTexture, name)) {
            image->SetPreserveAspect(true);
            size.y = m_InferenceImageHeight;
        }
        // Clears what an earlier effect left behind, such as the zero alpha of a fade-out or the
        // scale of a zoom.
        image->SetMaterial(nullptr);
        image->SetColor(engine::Color::White());
        engine::Transform* t = ImageTransform();
        t->SetSizeDelta(size);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({1, 1, 1});
        t->SetLocalRotation(engine::Quaternion::Identity());
    }
    UpdateParticle();
}

void UIBaseBackground::UpdateParticle() {
    if (m_Particles.empty()) return;
    engine::Image* image = m_Image.Get();
    const std::shared_ptr<engine::Sprite>& sprite = image ? image->GetSprite() : nullptr;
    const VNBackgroundParticleData* entry = nullptr;
    // Matches the sprite really shown, not the name in the record, so a failed load finds no
    // entry. The first entry with the name wins.
    if (sprite && image->Enabled())
        for (const VNBackgroundParticleData& particle : m_Particles)
            if (particle.IMAGE_NAME == sprite->Name()) {
                entry = &particle;
                break;
            }
    if (!entry) {
        DisposeParticle();
        return;
    }
    // The same picture again keeps its running particle object instead of restarting it.
    if (engine::SceneObject* shown = m_EnableParticle.Get(); shown && shown->Name() == entry->IMAGE_NAME) return;
    VNParticleManager* particles = VNParticleManager::Instance();
    // IMAGE_NAME is also the pool's key; the pool is filled with one object the first time the
    // picture needs it.
    if (!particles->HasKey(entry->IMAGE_NAME)) particles->Create(*entry, 1);
    DisposeParticle();
    engine::SceneObject* obj = particles->Pop(entry->IMAGE_NAME, ImageTransform());
    if (obj) obj->SetActive(true);
    m_EnableParticle = obj;
}

void UIBaseBackground::DisposeParticle() {
    engine::SceneObject* shown = m_EnableParticle.Get();
    m_EnableParticle.Reset();
    if (!shown) return;
    // A template without the particle component cannot find its pool again.
    if (auto* particle = shown->GetComponent<VNParticleObject>()) particle->DisposeObject();
    else engine::Object::Destroy(shown);
}

void UIBaseBackground::DestroyDummy() {
    if (engine::Image* dummy = m_DummyImage.Get()) engine::Object::DestroyImmediate(dummy->GetSceneObject());
    m_DummyImage.Reset();
}

void UIBaseBackground::ResetImage() {
    engine::Image* image = m_Image.Get();
    if (!image) return;
    image->SetMaterial(nullptr);
    image->SetNativeSize();
    image->SetColor(engine::Color::White());
    engine::Transform* t = ImageTransform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::Identity());
}

void UIBaseBackground::EndEffect() {
    // Play calls this from inside its own routine, so the handle is only dropped, not stopped. The
    // flag is cleared before the callback, which may therefore find the layer idle and start the
    // next record.
    m_Coroutine = nullptr;
    SetEnableDirection(false);
    ExecuteEndCallback();
}

engine::Routine UIBaseBackground::Flicker(float d) {
    // An unlimited flicker counts from kLIMITED_TIME towards 0, so far away that in practice it
    // lasts until the routine is stopped.
    float time = d == kLIMITED ? kLIMITED_TIME : 0;
    float delay = 0;
    const float end = d == kLIMITED ? 0 : d;
    while (time < end) {
        co_await engine::NextFrame();
        time += engine::Time::DeltaTime();
        delay += engine::Time::DeltaTime();
        // Toggles on the first frame that reaches the delay and drops the excess: with frames of
        // 0.02 s and a delay of 0.05 s, every third frame.
        if (delay >= m_FlickerDelay) {
            delay = 0;
            if (engine::Image* image = m_Image.Get()) image->SetEnabled(!image->Enabled());
        }
    }
    // An odd number of toggles would otherwise leave the picture hidden.
    if (engine::Image* image = m_Image.Get()) image->SetEnabled(true);
}

engine::Routine UIBaseBackground::Tilt(float d) {
    const float h = VNTools::GameScreenSize().y;
    // With d = 2 and a screen height of 1600, the camera pans from -400 to 400 in one second at
    // size 0.5, then returns to the centre in another second while widening to size 1.
    co_await Lerp(d / 2, [this, h](float t) { SetCamera(0.5f, engine::Vector3::Lerp({0, -h / 4, 0}, {0, h / 4, 0}, t)); });
    co_await Lerp(d / 2, [this, h](float t) { SetCamera(engine::Lerp(0.5f, 1, t), engine::Vector3::Lerp({0, h / 4, 0}, {0, 0, 0}, t)); });
}

engine::Routine UIBaseBackground::Rotate(engine::Vector3 axis, float d) {
    if (d == kLIMITED) {
        float clock = 0;
        // Never returns, so the end callback runs only once something else ends the effect.
        for (;;) {
            co_await engine::NextFrame();
            clock += engine::Time::DeltaTime();
            // Subtracting keeps the remainder and so an even speed: with a turn time of 1, a clock
            // of 1.02 becomes 0.02, or 7.2 degrees.
            if (clock >= m_LimitedRotateTime) clock -= m_LimitedRotateTime;
            SetRotation(axis * (360 * clock / m_LimitedRotateTime));
        }
    }
    co_await Lerp(d, [this, axis](float t) { SetRotation(axis * (360 * t)); });
    SetRotation({0, 0, 0});
}

// The place of UpdateSprite in each case decides which picture the effect works on. FadeOut never
// calls it and fades the picture already there; FadeOutIn swaps while the picture is invisible;
// most others swap first.
engine::Routine UIBaseBackground::Play(kEFFECT effect) {
    const float d = Duration();
    engine::Image* image = m_Image.Get();
    switch (effect) {
    case kEFFECT::FadeOut:
        co_await Lerp(d, [this](float t) { SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeIn: {
        // The copy keeps the old picture visible while the new one fades in, so it has to be made
        // before UpdateSprite replaces the sprite.
        if (image && image->GetSprite()) {
            engine::SceneObject* copy = engine::SceneObject::CreateUI("DummyImage", ImageTransform()->Parent());
            engine::Transform* t = copy->GetTransform();
            t->SetSiblingIndex(ImageTransform()->GetSiblingIndex());
            t->SetSizeDelta(ImageTransform()->SizeDelta());
            auto* dummy = copy->AddComponent<engine::Image>();
            dummy->SetSprite(image->GetSprite());
            m_DummyImage = dummy;
        }
        UpdateSprite();
        co_await Lerp(d, [this](float t) { SetAlpha(t); });
        DestroyDummy();
        break;
    }
    case kEFFECT::FadeInOut:
        UpdateSprite();
        co_await Lerp(d / 2, [this](float t) { SetAlpha(t); });
        co_await Lerp(d / 2, [this](float t) { SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeOutIn:
        co_await Lerp(d / 2, [this](float t) { SetAlpha(1 - t); });
        UpdateSprite();
        co_await Lerp(d / 2, [this](float t) { SetAlpha(t); });
        break;
    case kEFFECT::Flicker:
        UpdateSprite();
        co_await Flicker(m_Data.DURATION == kLIMITED ? kLIMITED : d);
        break;
    case kEFFECT::Tilt:
        UpdateSprite();
        co_await Tilt(d);
        break;
    case kEFFECT::ZoomIn:
    case kEFFECT::ExtremeZoomIn: {
        UpdateSprite();
        // A VALUE of 0 means the effect's default scale: 2, or m_ExtremeZoomIn for the extreme
        // zoom.
        const float v = m_Data.VALUE != 0 ? m_Data.VALUE : effect == kEFFECT::ZoomIn ? 2 : m_ExtremeZoomIn;
        co_await Lerp(d, [this, v](float t) { SetScale(engine::Lerp(1, v, t), engine::Lerp(1, v, t), 1); });
        break;
    }
    case kEFFECT::ZoomOut: {
        UpdateSprite();
        const float v = m_Data.VALUE != 0 ? m_Data.VALUE : 2;
        co_await Lerp(d, [this, v](float t) { SetScale(engine::Lerp(v, 1, t), engine::Lerp(v, 1, t), 1); });
        break;
    }
    case kEFFECT::ZoomIn3Step:
    case kEFFECT::ZoomOut3Step: {
        UpdateSprite();
        for (int i = 1; i <= 3; ++i) {
            // Zooming in goes on from the current scale to 2, 3 and 4; zooming out goes 4 to 3, 3
            // to 2 and 2 to 1. Each step takes the whole duration plus m_ZoomDelay, so with both
            // at 1 the effect lasts six seconds.
            const float from = effect == kEFFECT::ZoomIn3Step ? ImageTransform()->LocalScale().x : static_cast<float>(5 - i);
            const float to = effect == kEFFECT::ZoomIn3Step ? static_cast<float>(i + 1) : static_cast<float>(4 - i);
            co_await Lerp(d, [this, from, to](float t) { SetScale(engine::Lerp(from, to, t), engine::Lerp(from, to, t), 1); });
            co_await Wait(m_ZoomDelay);
        }
        break;
    }
    case kEFFECT::HorizontalRotate:
        UpdateSprite();
        co_await Rotate({0, 0, 1}, m_Data.DURATION == kLIMITED ? kLIMITED : d);
        break;
    case kEFFECT::VerticalRotate: {
        engine::Transform* t = ImageTransform();
        // Read before UpdateSprite, which resets the rotation. The limit on w counts a turn of
        // more than about 1.6 degrees.
        const bool turned = t && std::fabs(t->LocalRotation().w) < 0.9999f;
        UpdateSprite();
        // Tests the record's DURATION rather than d, because here 0 selects the half turn below
        // instead of the default duration.
        if (m_Data.DURATION == kLIMITED || m_Data.DURATION > 0) {
            co_await Rotate({0, 1, 0}, m_Data.DURATION);
        } else {
            const float from = turned ? -180.0f : 0.0f;
            float way = 0;
            SetRotation({0, from, 0});
            while (way < 1) {
                co_await engine::NextFrame();
                // Advances by frames, not by time: 33 steps reach 0.99 and the 34th is capped at
                // 1.
                way = std::min(1.0f, way + 0.03f);
                SetRotation({0, from + 180 * way, 0});
            }
        }
        break;
    }
    case kEFFECT::Reset:
        UpdateSprite();
        // The picture's own DURATION counts here as well; at 0 the reset follows without a wait.
        if (m_Data.DURATION > 0) co_await Wait(m_Data.DURATION);
        ResetImage();
        break;
    case kEFFECT::LookLeft:
    case kEFFECT::LookRight: {
        UpdateSprite();
        // Measured after UpdateSprite, so that it is the new picture's width.
        const float w = ImageTransform() ? ImageTransform()->SizeDelta().x : 0;
        // Looking left moves the picture right: a width of 1440 gives +360, and -360 for looking
        // right.
        const float to = effect == kEFFECT::LookLeft ? w / 4 : -w / 4;
        co_await Lerp(d, [this, to](float t) { SetPosition({engine::Lerp(0, to, t), 0, 0}); });
        break;
    }
    case kEFFECT::LookAround: {
        UpdateSprite();
        const float w = ImageTransform() ? ImageTransform()->SizeDelta().x : 0;
        const float q = d / 4;
        // The default factors add up to the whole duration. With d = 4 the moves take 0.45, 0.7
        // and 0.45 s and the two waits 1.2 s each, 4 s together.
        co_await Lerp(q * m_LookCenterMoveSpeed, [this, w](float t) { SetPosition({engine::Lerp(0, w / 4, t), 0, 0}); });
        co_await Wait(d * m_LockWaitTime);
        co_await Lerp(q * m_LookLeftRightMoveSpeed, [this, w](float t) { SetPosition({engine::Lerp(w / 4, -w / 4, t), 0, 0}); });
        co_await Wait(d * m_LockWaitTime);
        co_await Lerp(q * m_LookCenterMoveSpeed, [this, w](float t) { SetPosition({engine::Lerp(-w / 4, 0, t), 0, 0}); });
        break;
    }
    default:
        UpdateSprite();
        break;
    }
    EndEffect();
}

void UIBaseBackground::FinishDirection() {
    // A layer that is not directing ignores the call, so a finished effect does not report its end
    // again.
    if (!m_IsEnableDirection) return;
    StopVNCoroutine();
    ApplyFinalState();
    SetEnableDirection(false);
    ExecuteEndCallback();
    m_Data = VNBackgroundData{};
}

void UIBaseBackground::ApplyFinalState() {
    const float w = ImageTransform() ? ImageTransform()->SizeDelta().x : 0;
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
    case kEFFECT::FadeInOut:
        SetAlpha(0);
        break;
    case kEFFECT::FadeIn:
        DestroyDummy();
        SetAlpha(1);
        break;
    case kEFFECT::FadeOutIn:
        // The swap comes halfway through this effect, so a cut in the first half would otherwise
        // keep the old picture.
        UpdateSprite();
        if (engine::Image* image = m_Image.Get()) image->SetColor(engine::Color::White());
        break;
    case kEFFECT::Flicker:
        // The cut may fall in a moment when the flicker has the picture switched off.
        if (engine::Image* image = m_Image.Get()) image->SetEnabled(true);
        break;
    case kEFFECT::Tilt:
        // Where a tilt that runs to its end leaves the camera.
        SetCamera(1, {0, 0, 0});
        break;
    case kEFFECT::ZoomIn:
    case kEFFECT::ExtremeZoomIn:
    case kEFFECT::ZoomIn3Step:
    case kEFFECT::ZoomOut:
    case kEFFECT::ZoomOut3Step: {
        const float v = FinalZoomScale(m_Data.EFFECT, m_Data.VALUE, m_ExtremeZoomIn);
        SetScale(v, v, 1);
        break;
    }
    case kEFFECT::HorizontalRotate:
    case kEFFECT::VerticalRotate:
        SetRotation({0, 0, 0});
        break;
    case kEFFECT::Reset:
        ResetImage();
        break;
    case kEFFECT::LookLeft:
        SetPosition({w / 4, 0, 0});
        break;
    case kEFFECT::LookRight:
        SetPosition({-w / 4, 0, 0});
        break;
    case kEFFECT::LookAround:
        SetPosition({0, 0, 0});
        break;
    default:
        break;
    }
}

} // namespace Brackwen::VN
