/*
 * Shows the pictures and videos of a story step. The layer gives each record to the slot that
 * already shows that image, or to one popped from the pool, and slots no record names stay as they
 * are. A slot either plays a clip, whose loop point event ends its progress, or runs a picture
 * effect as a routine. The layer's WaitSlots polls the slots' m_IsProgress every frame and then
 * runs the end callback. FinishDirection jumps to the effects' end states, but not while a video
 * is present.
 */
#include "client/story/vn/UIBaseIllust.h"

#include <algorithm>

#include "client/foundation/content/SpriteManager.h"
#include "client/foundation/core/EnumExtension.h"
#include "client/foundation/ui/PoolManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"

namespace Brackwen::VN {

// ---- slot -------------------------------------------------------------------------------------

void UIBaseIllustSlot::OnDisable() {
    // Hiding stops the effect's routine (a skip hides the layer mid-effect): the
    // effect ends in its final state rather than staying in progress for good.
    if (!m_IsProgress) return;
    // FinishDirection returns at once for a video, so the flag has to be cleared directly.
    if (IsVideo()) m_IsProgress = false;
    else FinishDirection();
}

void UIBaseIllustSlot::OnDestroy() {
    // The handler registered in UpdateUI captures this, so it must not outlive the slot.
    if (engine::VideoPlayer* player = m_VideoPlayer.Get()) player->LoopPointReached.Remove(this);
}

// Looked up by tag on first use and kept. While no tagged object is found the result is null, and
// the next call searches again.
engine::Camera* UIBaseIllustSlot::MainCamera() {
    if (!m_Camera)
        if (engine::SceneObject* obj = engine::SceneObject::FindWithTag(m_CameraTag)) m_Camera = obj->GetComponent<engine::Camera>();
    return m_Camera.Get();
}

std::shared_ptr<engine::Sprite> UIBaseIllustSlot::GetResource(const std::string& path) { return VNTools::LoadSprite(m_BundleName, path); }

std::shared_ptr<engine::VideoClip> UIBaseIllustSlot::GetVideoResource(const std::string& path) {
    return VNTools::LoadVideo(m_BundleName, path);
}

bool UIBaseIllustSlot::IsDefinefEffect(const VNIllustData& data) const { return EnumExtension::IsDefined(data.EFFECT); }

// Null when the image is gone. Effects ask again at each step instead of keeping the pointer
// across waits.
engine::Transform* UIBaseIllustSlot::ImageTransform() const {
    engine::Image* image = m_Image.Get();
    return image ? image->GetSceneObject()->GetTransform() : nullptr;
}

void UIBaseIllustSlot::SetAlpha(float alpha) {
    if (engine::Image* image = m_Image.Get()) image->SetAlpha(alpha);
}
void UIBaseIllustSlot::SetColor(engine::Color color) {
    if (engine::Image* image = m_Image.Get()) image->SetColor(color);
}
void UIBaseIllustSlot::SetScale(float x, float y, float z) {
    if (engine::Transform* t = ImageTransform()) t->SetLocalScale({x, y, z});
}
void UIBaseIllustSlot::SetMask(engine::Vector2 size) {
    if (engine::RectMask2D* mask = m_RectMask.Get()) mask->GetSceneObject()->GetTransform()->SetSizeDelta(size);
}
// This moves the tagged scene camera, which isn't the slot's own, so an effect using it has to end
// at size 1 and the origin.
void UIBaseIllustSlot::SetCamera(float size, engine::Vector3 position) {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    camera->SetOrthographicSize(size);
    camera->GetSceneObject()->GetTransform()->SetLocalPosition(position);
}

void UIBaseIllustSlot::EnableClipping() {
    engine::RectMask2D* mask = m_RectMask.Get();
    if (!mask) return;
    mask->SetEnabled(true);
    mask->SetSoftness({0, 0});
    // The mask starts at the image's own size, so UpdateSprite must have set the native size
    // before this.
    if (engine::Transform* t = ImageTransform()) SetMask(t->SizeDelta());
}

void UIBaseIllustSlot::DisableClipping() {
    if (engine::RectMask2D* mask = m_RectMask.Get()) mask->SetEnabled(false);
}

void UIBaseIllustSlot::UpdateSprite() {
    engine::Image* image = m_Image.Get();
    if (!image) return;
    // When the same picture is already there only the load is skipped. The enabled state, alpha
    // and size are still restored below, as an earlier effect may have changed them.
    if (!image->GetSprite() || image->GetSprite()->Name() != m_Data.IMAGE_NAME) {
        std::shared_ptr<engine::Sprite> sprite = GetResource(VNTools::FormatPath(m_BundlePath, m_Data.IMAGE_NAME));
        if (!sprite) {
            SpriteManager::Instance()->SetEmptySprite(image);
            image->SetEnabled(false);
            return;
        }
        image->SetSprite(std::move(sprite));
    }
    image->SetEnabled(true);
    image->SetAlpha(1);
    image->SetNativeSize();
}

void UIBaseIllustSlot::UpdateUI(const VNIllustData& data) {
    // A slot can be reused while its last effect is running. That routine has to end before m_Data
    // changes under it.
    StopEffect();
    m_IsProgress = true;
    m_Data = data;
    m_HasData = true;
    // An effect stopped in the middle of TurnOn or TurnOff leaves the mask on, which would cut the
    // new picture.
    DisableClipping();
    Show();
    CacheTransform()->SetLocalPosition({static_cast<float>(data.POS_X), static_cast<float>(data.POS_Y), 0});
    if (m_IsUseVideo && data.TYPE == VNIllustData::kTYPE::Video) {
        std::shared_ptr<engine::VideoClip> clip = GetVideoResource(VNTools::FormatPath(m_BundlePath, data.IMAGE_NAME));
        if (engine::SceneObject* root = m_RootOfVideo.Get()) root->SetActive(true);
        if (engine::Image* image = m_Image.Get()) image->SetEnabled(false);
        engine::VideoPlayer* player = m_VideoPlayer.Get();
        // Without a clip nothing would ever end the wait.
        if (!clip || !player) {
            engine::Log::Warning("no video " + data.IMAGE_NAME);
            m_IsProgress = false;
            return;
        }
        // Removing first keeps a reused slot from holding two handlers.
        player->LoopPointReached.Remove(this);
        // Reaching the end of the clip is what ends the progress of a playing video; hiding or
        // disposing of the slot are the other ways.
        player->LoopPointReached.Add(this, [this](engine::VideoPlayer*) { m_IsProgress = false; });
        player->SetClip(std::move(clip));
        player->Play();
        return;
    }
    // Undoes what the video branch does, for a slot that showed a clip before.
    if (engine::SceneObject* root = m_RootOfVideo.Get()) root->SetActive(false);
    if (engine::Image* image = m_Image.Get()) image->SetEnabled(true);
    // With no effect to run, the picture is set at once and the slot is finished before the
    // layer's wait begins. In the other case Play sets the picture itself.
    if (!IsDefinefEffect(data) || data.EFFECT == kEFFECT::None) {
        UpdateSprite();
        m_IsProgress = false;
        return;
    }
    m_Coroutine = StartRoutine(Play(data.EFFECT));
}

engine::Routine UIBaseIllustSlot::Play(kEFFECT effect) {
    // Has to precede the reading of size below, because SetNativeSize determines it.
    UpdateSprite();
    // A DURATION of 0 stands for m_Duration. Effects in two halves give d / 2 to each, so both
    // forms last d in all.
    const float d = m_Data.DURATION == 0 ? m_Duration : m_Data.DURATION;
    const engine::Vector2 size = ImageTransform() ? ImageTransform()->SizeDelta() : engine::Vector2{};
    const engine::Color black{0, 0, 0, 1};
    const engine::Color white = engine::Color::White();
    switch (effect) {
    case kEFFECT::FadeOut:
        co_await UIBaseVNLayer::Lerp(d, [this](float t) { SetAlpha(1 - t); });
        break;
    case kEFFECT::FadeIn:
        co_await UIBaseVNLayer::Lerp(d, [this](float t) { SetAlpha(t); });
        break;
    case kEFFECT::FadeInOut:
        // These two fades work on the colour, between black and white, and keep alpha at 1
        // throughout.
        co_await UIBaseVNLayer::Lerp(d / 2, [this, black, white](float t) { SetColor(engine::Color::Lerp(black, white, t)); });
        co_await UIBaseVNLayer::Lerp(d / 2, [this, black, white](float t) { SetColor(engine::Color::Lerp(white, black, t)); });
        break;
    case kEFFECT::FadeOutIn:
        co_await UIBaseVNLayer::Lerp(d / 2, [this, black, white](float t) { SetColor(engine::Color::Lerp(white, black, t)); });
        co_await UIBaseVNLayer::Lerp(d / 2, [this, black, white](float t) { SetColor(engine::Color::Lerp(black, white, t)); });
        break;
    case kEFFECT::Tilt: {
        const float h = VNTools::GameScreenSize().y;
        // The camera closes in to size 0.5 and travels upwards, then widens to 1 while returning
        // to the centre. With a screen height of 8 it goes from y = -2 to 2, then back to 0.
        co_await UIBaseVNLayer::Lerp(d / 2, [this, h](float t) { SetCamera(0.5f, engine::Vector3::Lerp({0, -h / 4, 0}, {0, h / 4, 0}, t)); });
        co_await UIBaseVNLayer::Lerp(d / 2, [this, h](float t) {
            SetCamera(engine::Lerp(0.5f, 1, t), engine::Vector3::Lerp({0, h / 4, 0}, {0, 0, 0}, t));
        });
        break;
    }
    case kEFFECT::ZoomIn:
    case kEFFECT::ExtremeZoomIn: {
        // A VALUE of 0 picks the default: 2 for ZoomIn, m_ExtremeZoomIn for the other. With 2, t =
        // 0.5 gives a scale of 1.5.
        const float v = m_Data.VALUE != 0 ? m_Data.VALUE : effect == kEFFECT::ZoomIn ? 2 : m_ExtremeZoomIn;
        co_await UIBaseVNLayer::Lerp(d, [this, v](float t) { SetScale(engine::Lerp(1, v, t), engine::Lerp(1, v, t), 1); });
        break;
    }
    case kEFFECT::ZoomOut: {
        const float v = m_Data.VALUE != 0 ? m_Data.VALUE : 2;
        co_await UIBaseVNLayer::Lerp(d, [this, v](float t) { SetScale(engine::Lerp(v, 1, t), engine::Lerp(v, 1, t), 1); });
        break;
    }
    case kEFFECT::ZoomIn3Step:
    case kEFFECT::ZoomOut3Step:
        for (int i = 1; i <= 3; ++i) {
            // Zooming in runs 1 to 2, 2 to 3 and 3 to 4; zooming out runs 4 to 3, 3 to 2 and 2 to
            // 1. The delay follows each step, the last one included.
            const float from = effect == kEFFECT::ZoomIn3Step ? static_cast<float>(i) : static_cast<float>(5 - i);
            const float to = effect == kEFFECT::ZoomIn3Step ? static_cast<float>(i + 1) : static_cast<float>(4 - i);
            co_await UIBaseVNLayer::Lerp(d, [this, from, to](float t) { SetScale(engine::Lerp(from, to, t), engine::Lerp(from, to, t), 1); });
            co_await UIBaseVNLayer::Wait(m_ZoomDelay);
        }
        break;
    case kEFFECT::TurnOn:
        EnableClipping();
        // First a thin strip widens, then it opens in height. An 800x600 picture goes from 1x10 to
        // 800x10, then from 800x4 to 800x600.
        co_await UIBaseVNLayer::Lerp(d / 2, [this, size](float t) { SetMask({engine::Lerp(1, size.x, t), 10}); });
        co_await UIBaseVNLayer::Lerp(d / 2, [this, size](float t) { SetMask({size.x, engine::Lerp(4, size.y, t)}); });
        // The clipping is needed only during the effect. Left on, it would hold the mask at this
        // picture's size.
        DisableClipping();
        break;
    case kEFFECT::TurnOff:
        EnableClipping();
        co_await UIBaseVNLayer::Lerp(d / 2, [this, size](float t) { SetMask({size.x, engine::Lerp(size.y, 4, t)}); });
        co_await UIBaseVNLayer::Lerp(d / 2, [this, size](float t) { SetMask({engine::Lerp(size.x, 1, t), 10}); });
        DisableClipping();
        // Without the mask the whole picture would be back in view, so it is made transparent in
        // the same go, with no wait in between.
        SetAlpha(0);
        break;
    case kEFFECT::RotateBottomToRight:
        // Anchors and pivot move to the middle of the left edge, so the picture swings around that
        // edge from -90 degrees to level. The anchored position is set last because it is measured
        // from them.
        if (engine::Transform* t = ImageTransform()) {
            t->SetAnchorMin({0, 0.5f});
            t->SetAnchorMax({0, 0.5f});
            t->SetPivot({0, 0.5f});
            t->SetAnchoredPosition({0, 0});
        }
        co_await UIBaseVNLayer::Lerp(d, [this](float t) {
            if (engine::Transform* image = ImageTransform()) image->SetLocalEulerAngles({0, 0, engine::Lerp(-90, 0, t)});
        });
        break;
    case kEFFECT::AppearLeft:
    case kEFFECT::AppearRight: {
        const engine::Vector3 to{static_cast<float>(m_Data.POS_X), static_cast<float>(m_Data.POS_Y), 0};
        // The start lies half a screen width to the side. With a width of 1000 and POS_X 100,
        // AppearLeft starts at x = -400 and AppearRight at 600.
        const float shift = VNTools::GameScreenSize().x / 2 * (effect == kEFFECT::AppearLeft ? -1 : 1);
        const engine::Vector3 from{to.x + shift, to.y, 0};
        co_await UIBaseVNLayer::Lerp(d, [this, from, to](float t) {
            if (engine::Transform* image = ImageTransform()) image->SetLocalPosition(engine::Vector3::Lerp(from, to, t));
        });
        break;
    }
    default:
        break;
    }
    // Clearing the handle tells StopEffect that nothing runs any more; clearing the flag lets the
    // layer's wait go on.
    m_Coroutine = nullptr;
    m_IsProgress = false;
}

void UIBaseIllustSlot::StopEffect() {
    engine::RoutineHandle routine = std::move(m_Coroutine);
    m_Coroutine = nullptr;
    if (routine) StopRoutine(routine);
}

void UIBaseIllustSlot::FinishDirection() {
    // A clip can't be skipped; its progress runs on until the loop point.
    if (IsVideo()) return;
    StopEffect();
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
    case kEFFECT::FadeInOut:
        SetAlpha(0);
        break;
    case kEFFECT::FadeIn:
        SetAlpha(1);
        break;
    case kEFFECT::FadeOutIn:
        SetColor(engine::Color::White());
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
        // Takes the same VALUE and m_ExtremeZoomIn that Play uses, so that a skipped zoom and a
        // played one can agree on the scale.
        const float v = FinalZoomScale(m_Data.EFFECT, m_Data.VALUE, m_ExtremeZoomIn);
        SetScale(v, v, 1);
        break;
    }
    case kEFFECT::TurnOn:
        DisableClipping();
        break;
    case kEFFECT::TurnOff:
        DisableClipping();
        SetAlpha(0);
        break;
    case kEFFECT::RotateBottomToRight:
        // No rotation is where the turn from -90 to 0 degrees ends.
        if (engine::Transform* t = ImageTransform()) t->SetLocalRotation(engine::Quaternion::Identity());
        break;
    case kEFFECT::AppearLeft:
    case kEFFECT::AppearRight:
        if (engine::Transform* t = ImageTransform())
            t->SetLocalPosition({static_cast<float>(m_Data.POS_X), static_cast<float>(m_Data.POS_Y), 0});
        break;
    default:
        break;
    }
    m_IsProgress = false;
}

void UIBaseIllustSlot::DisposeObject() {
    StopEffect();
    if (engine::VideoPlayer* player = m_VideoPlayer.Get()) player->Stop();
    m_Data = VNIllustData{};
    m_HasData = false;
    // Cleared before the slot is pushed or hidden, so that OnDisable returns at its first test
    // instead of finishing an effect on the emptied record.
    m_IsProgress = false;
    if (PoolManager::HasInstance() && PoolManager::Instance()->HasKey<UIBaseIllustSlot>())
        PoolManager::Instance()->Push<UIBaseIllustSlot>({this});
    else
        Hide();
}

// ---- layer ------------------------------------------------------------------------------------

void UIBaseIllust::Initialization() {
    UIBaseVNLayer::Initialization();
    PoolManager::Instance()->Create<UIBaseIllustSlot>(engine::Resources::Load(m_PathOfIllustPrefab), 1);
}

void UIBaseIllust::DisposeSlots() {
    // The list is emptied before the slots are disposed of, so nothing reached from there finds a
    // half-disposed list.
    std::vector<engine::Ref<UIBaseIllustSlot>> slots = std::move(m_List);
    m_List.clear();
    for (auto& slot : slots)
        if (slot) slot->DisposeObject();
}

void UIBaseIllust::DisposeObject() {
    // Stopped first, since WaitSlots would see the emptied list as finished and run the end
    // callback.
    StopVNCoroutine();
    DisposeSlots();
    UIBaseVNLayer::DisposeObject();
}

// One video is enough to clear the whole layer, pictures included. The slots go first, which ends
// their progress before the layer is hidden.
void UIBaseIllust::CheckVideo() {
    const bool video = std::any_of(m_List.begin(), m_List.end(), [](const auto& slot) { return slot && slot->IsVideo(); });
    if (!video) return;
    DisposeSlots();
    Hide();
}

void UIBaseIllust::UpdateUI(const std::vector<VNIllustData>& list, std::function<void()> endCallback) {
    UpdateEndCallback(std::move(endCallback));
    if (list.empty()) {
        Hide();
        DisposeSlots();
        ExecuteEndCallback();
        return;
    }
    SetEnableDirection(true);
    StopVNCoroutine();
    Show();
    // The search below dereferences each entry without a test, so references to slots that are
    // gone must be out of the list.
    std::erase_if(m_List, [](const auto& slot) { return !slot; });
    for (const VNIllustData& record : list) {
        UIBaseIllustSlot* slot = nullptr;
        for (auto& shown : m_List)
            if (shown->IsSame(record.IMAGE_NAME)) {
                slot = shown.Get();
                break;
            }
        if (!slot) {
            slot = PoolManager::Instance()->Pop<UIBaseIllustSlot>(CacheTransform());
            // When the pool gives no slot the record is passed over and the others still play.
            if (!slot) continue;
            m_List.emplace_back(slot);
        }
        slot->UpdateUI(record);
    }
    m_Coroutine = StartRoutine(WaitSlots());
}

engine::Routine UIBaseIllust::WaitSlots() {
    for (;;) {
        const bool running = std::any_of(m_List.begin(), m_List.end(), [](const auto& slot) { return slot && slot->IsProgress(); });
        if (!running) break;
        co_await engine::NextFrame();
    }
    m_Coroutine = nullptr;
    // Runs before the callback, which may fill the layer for the next step; checking afterwards
    // could throw those new slots away.
    CheckVideo();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseIllust::FinishDirection() {
    if (!m_IsEnableDirection) return;
    // A single video keeps the whole layer from being skipped. The direction stays on and
    // WaitSlots goes on to end the step.
    if (std::any_of(m_List.begin(), m_List.end(), [](const auto& slot) { return slot && slot->IsVideo(); })) return;
    // Stopped before the flags change, so that the end callback is run from here and not from
    // WaitSlots as well.
    StopVNCoroutine();
    for (auto& slot : m_List)
        if (slot) slot->FinishDirection();
    CheckVideo();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

} // namespace Brackwen::VN
