/*
 * Plays the pictures, videos and skeletons of a story step's cutscenes. PlayDirection groups the
 * records by identifier, takes a slot for each group from m_Slots or the pool and calls UpdateUI,
 * which loads the graphic and joins the effects into one sequence; position and sorting order
 * follow. CheckFinishDirection then waits for the slots and ends the step. A slot moves, zooms and
 * rotates wrapper transforms, not the graphic itself. Its accessors choose the graphic by
 * m_Data.Type, so m_Data must be set before they are used.
 */
#include "client/story/Cutscene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/render/URPManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/story/StorySlots.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/video/VideoClip.h"
#include "platform/Format.h"

namespace Brackwen::StoryMode {

namespace {
// Stands for a value not computed yet. The lowest float serves as marker because no real
// pixels-per-unit value comes near it.
constexpr float kSTART = std::numeric_limits<float>::lowest();
constexpr float kSPINE_TRANSITION = 0.2f;

engine::CanvasScaler* Scaler(kTAG tag) {
    return CanvasManager::HasInstance() ? CanvasManager::Instance()->GetCanvasScaler(tag) : nullptr;
}

// Puts a transform back to no offset, no rotation and unit scale; a rect transform also loses its
// size delta. Null is accepted, so callers can pass the result of Wrapper directly.
void ResetLocal(engine::Transform* t) {
    if (!t) return;
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::Identity());
    if (t->IsRect()) t->SetSizeDelta({0, 0});
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->GetSceneObject()->SetActive(active);
}

// An invariant float of a coordinate text; nothing when it is empty or does not read.
std::optional<float> Coordinate(const std::string& text) {
    float value = 0;
    if (text.empty() || !platform::TryParseFloat(text, value)) return std::nullopt;
    return value;
}

// The first entry for the slot counts; null means the list has none, and the callers then leave
// the cutscene where it is.
const PositionData* FindPosition(const std::vector<PositionData>& positions, PositionData::kPOSITION slot) {
    for (const PositionData& entry : positions)
        if (entry.SLOT == slot) return &entry;
    return nullptr;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The length test comes first because the subtraction is unsigned: with a text of 1 character
    // and a tail of 3 it would wrap to a huge offset.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

// ---- Cutscene's scales ------------------------------------------------------------------

float Cutscene::CanvasScale() { return CutsceneData::CanvasScale(); }

// Without the story canvases yet, the values read as 1 and are computed again on the next read.
float Cutscene::CanvasPPU() {
    if (m_CanvasPPU == kSTART)
        if (engine::CanvasScaler* scaler = Scaler(kTAG::UICanvasStoryMiddle)) m_CanvasPPU = scaler->ReferencePixelsPerUnit();
    return m_CanvasPPU == kSTART ? 1 : m_CanvasPPU;
}

// Takes the scale of the backward canvas but stores the ratio only once the middle canvas exists
// too; until then 0 marks it as open. A canvas scale of 0.0125 over a CanvasScale of 0.01 gives
// 1.25.
float Cutscene::MatchResolution() {
    if (m_MatchResolution == 0)
        if (engine::CanvasScaler* scaler = Scaler(kTAG::UICanvasStoryBackward); scaler && Scaler(kTAG::UICanvasStoryMiddle))
            m_MatchResolution = scaler->GetTransform()->LocalScale().z / CanvasScale();
    return m_MatchResolution == 0 ? 1 : m_MatchResolution;
}

// ---- CutsceneSlot ---------------------------------------------------------------------

const std::set<CutsceneData::kEFFECT> CutsceneSlot::kCENSORED_PASS_EFFECT = {
    kEFFECT::Zoom,           kEFFECT::Zoom3Step,      kEFFECT::MoveFromTo,     kEFFECT::MoveTo,
    kEFFECT::MoveOutsideHor, kEFFECT::MoveOutsideVer, kEFFECT::ScaleMoveRotate,
};

// Three wrappers serve the whole effect list: MoveTo and the two outside moves share the one of
// MoveFromTo, Zoom3Step shares the one of Zoom, and ScaleMoveRotate adds its own for the rotation.
// The fades work on the colour and need none.
CutsceneSlot::CutsceneSlot() { m_TweenUsedTransform = {kEFFECT::MoveFromTo, kEFFECT::Zoom, kEFFECT::ScaleMoveRotate}; }

void CutsceneSlot::InitializeTween() {
    // On a slot that is already set up the wrappers are left alone, so a zoom or move reached in
    // one step is where the next step starts.
    if (m_TweenTransforms) return;
    DirectionSlot::InitializeTween();
    for (kEFFECT effect : m_TweenUsedTransform) ResetLocal(Wrapper(effect));
}

// Null before InitializeTween has run and for an effect without a wrapper of its own. The tween
// builders answer that with a null tween, which UpdateUI skips.
engine::Transform* CutsceneSlot::Wrapper(kEFFECT effect) const {
    if (!m_TweenTransforms) return nullptr;
    auto it = m_TweenTransforms->find(effect);
    return it == m_TweenTransforms->end() ? nullptr : it->second.Get();
}

// The slot's place is the offset of its move wrapper, which the move tweens change as well; a read
// during a move gives the point reached so far. Without the wrapper it is (0, 0).
engine::Vector2 CutsceneSlot::Position() const {
    engine::Transform* t = Wrapper(kEFFECT::MoveFromTo);
    if (!t) return {};
    const engine::Vector3 p = t->LocalPosition();
    return {p.x, p.y};
}

void CutsceneSlot::SetPosition(engine::Vector2 value) {
    if (engine::Transform* t = Wrapper(kEFFECT::MoveFromTo)) t->SetLocalPosition({value.x, value.y, 0});
}

int CutsceneSlot::SortingOrder() const {
    switch (m_Data.Type) {
    case kTYPE::Image:
    case kTYPE::FullSizeImage: return m_Sprite ? m_Sprite->SortingOrder() : 0;
    case kTYPE::Video: return m_VideoSprite ? m_VideoSprite->SortingOrder() : 0;
    case kTYPE::Spine: return m_SpineRenderer ? m_SpineRenderer->SortingOrder() : 0;
    }
    return 0;
}

// Reaches just the graphic of the current type. PlayDirection therefore calls it after UpdateUI,
// once m_Data holds the new record; called earlier, the order would go to the graphic of the
// previous type.
void CutsceneSlot::SetSortingOrder(int value) {
    switch (m_Data.Type) {
    case kTYPE::Image:
    case kTYPE::FullSizeImage:
        if (m_Sprite) m_Sprite->SetSortingOrder(value);
        break;
    case kTYPE::Video:
        if (m_VideoSprite) m_VideoSprite->SetSortingOrder(value);
        break;
    case kTYPE::Spine:
        // The texture is drawn in the mesh's place: it takes the order with it.
        if (m_SpineRenderer) m_SpineRenderer->SetSortingOrder(value);
        break;
    }
}

// A skeleton's colour is read from its render texture, while its sorting order sits on the
// renderer. White is the answer when the graphic is missing.
engine::Color CutsceneSlot::GraphicColor() const {
    switch (m_Data.Type) {
    case kTYPE::Image:
    case kTYPE::FullSizeImage: return m_Sprite ? m_Sprite->GetColor() : engine::Color::White();
    case kTYPE::Video: return m_VideoSprite ? m_VideoSprite->GetColor() : engine::Color::White();
    case kTYPE::Spine: return m_SpineRenderTexture ? m_SpineRenderTexture->GetColor() : engine::Color::White();
    }
    return engine::Color::White();
}

void CutsceneSlot::SetGraphicColor(engine::Color color) {
    switch (m_Data.Type) {
    case kTYPE::Image:
    case kTYPE::FullSizeImage:
        if (m_Sprite) m_Sprite->SetColor(color);
        break;
    case kTYPE::Video:
        if (m_VideoSprite) m_VideoSprite->SetColor(color);
        break;
    case kTYPE::Spine:
        if (m_SpineRenderTexture) m_SpineRenderTexture->SetColor(color);
        break;
    }
}

void CutsceneSlot::SetCurrentGraphicAlpha(float alpha) {
    // Reads the whole colour first so that a tint survives; just the alpha is replaced.
    engine::Color color = GraphicColor();
    color.a = alpha;
    SetGraphicColor(color);
}

// For a video this is the player's transform, the one SetVideo scales to the clip, and not that of
// the sprite that carries colour and order.
engine::Transform* CutsceneSlot::GraphicTransform() const {
    switch (m_Data.Type) {
    case kTYPE::Image:
    case kTYPE::FullSizeImage: return m_Sprite ? m_Sprite->GetTransform() : nullptr;
    case kTYPE::Video: return m_Video ? m_Video->GetTransform() : nullptr;
    case kTYPE::Spine: return m_Spine ? m_Spine->GetTransform() : nullptr;
    }
    return nullptr;
}

// Center carries the pivot, not a midpoint, and Extents is half the size in canvas pixels before
// the graphic's own scale. A sprite with extents of 3 units at 100 pixels per unit gives 300.
// Whatever is missing or not valid leaves the bounds at their defaults.
engine::Bounds CutsceneSlot::GraphicBounds() const {
    engine::Bounds bounds;
    const float ppu = Cutscene::CanvasPPU();
    switch (m_Data.Type) {
    case kTYPE::Image:
    case kTYPE::FullSizeImage:
        if (m_Sprite) {
            if (const auto& sprite = m_Sprite->GetSprite()) bounds.Center = {sprite->PivotX(), sprite->PivotY(), 0};
            bounds.Extents = m_Sprite->LocalBounds().Extents * ppu;
        }
        break;
    case kTYPE::Video:
        if (m_Video) {
            const engine::Vector3 s = m_Video->GetTransform()->LocalScale();
            bounds.Center = {0.5f, 0.5f, 0};
            const auto& clip = m_Video->Clip();
            const float w = clip ? static_cast<float>(clip->Width()) : 0, h = clip ? static_cast<float>(clip->Height()) : 0;
            // The clip's pixels are divided by the scale because DOMoveToOutside multiplies by it
            // again: a clip 1920 wide at scale 2 gives 480 here, and 480 * 2 * 2 is 1920 there. A
            // scale of 0 gives 0 instead of a division by zero.
            bounds.Extents = {s.x != 0 ? w / s.x / 2 : 0, s.y != 0 ? h / s.y / 2 : 0, 0};
        }
        break;
    case kTYPE::Spine:
        if (engine::spine::SkeletonAnimation* skeleton = m_Spine.Get(); skeleton && skeleton->IsValid()) {
            engine::Vector2 size, pivot;
            SpineAnimationExtension::GetBounds(*skeleton, size, pivot);
            bounds.Center = {pivot.x, pivot.y, 0};
            bounds.Extents = {size.x * ppu / 2, size.y * ppu / 2, 0};
        }
        break;
    }
    return bounds;
}

void CutsceneSlot::PrepareRenderTexture() {
    // Does its work once per trip through the pool: DisposeObject sets the flag and the end of
    // this method clears it.
    if (!m_IsRecycled) return;
    if (engine::spine::SkeletonRenderTexture* texture = m_SpineRenderTexture.Get()) {
        texture->SetTargetCamera(nullptr);
        ++m_RenderTextureBuilds;
    }
    m_IsRecycled = false;
}

// Passing null hides the three graphics. A graphic the template lacks compares equal to null, but
// SetActive ignores it.
void CutsceneSlot::ShowOnly(engine::Component* shown) {
    SetActive(m_Spine.Get(), shown == m_Spine.Get());
    SetActive(m_Sprite.Get(), shown == m_Sprite.Get());
    SetActive(m_Video.Get(), shown == m_Video.Get());
}

void CutsceneSlot::SetGraphic(const CutsceneData& record) {
    switch (record.Type) {
    case kTYPE::Video: SetVideo(record); break;
    case kTYPE::Spine: SetSpine(record); break;
    case kTYPE::Image:
    case kTYPE::FullSizeImage: SetImage(record); break;
    }
}

void CutsceneSlot::SetVideo(const CutsceneData& record) {
    const float match = Cutscene::MatchResolution();
    // Two scales multiply here: the slot takes the canvas's match factor, the root takes pixels
    // per unit times canvas scale. At 100 pixels per unit and a scale of 0.01 the root's factor is
    // 1.
    CacheTransform()->SetLocalScale({match, match, match});
    const float content = Cutscene::CanvasPPU() * Cutscene::CanvasScale();
    if (engine::Transform* root = m_RootTransform.Get()) root->SetLocalScale({content, content, content});
    engine::VideoPlayer* video = m_Video.Get();
    ShowOnly(video);
    if (!video) return;
    const std::string path = std::string(CutsceneData::kVIDEO_FILE_PATH) + record.AssetName();
    // The same clip is left as it is, so a further record for a running video neither reloads nor
    // restarts it. Both path forms are accepted, the full one with extension and the bare one.
    if (const auto& current = video->Clip();
        current && (EndsWith(current->OriginalPath(), path + CutsceneData::kVIDEO_FILE_EXTENSION) || current->OriginalPath() == path))
        return;
    auto clip = ResourcesLoad::LoadObject<engine::VideoClip>(kBUNDLE::Cutscene, path, CutsceneData::kVIDEO_FILE_EXTENSION);
    if (!clip) engine::Log::Warning("story: no cutscene video at " + path + CutsceneData::kVIDEO_FILE_EXTENSION);
    ++m_VideoLoads;
    const float width = clip ? static_cast<float>(clip->Width()) : 0, height = clip ? static_cast<float>(clip->Height()) : 0;
    // A failed load sets a null clip on purpose: the previous video must not go on under the new
    // record. Width and height are 0 then, and the scale below shrinks the picture to nothing.
    video->SetClip(std::move(clip));
    if (video->Clip()) video->Play();
    const float ppu = Cutscene::CanvasPPU();
    engine::Vector3 frame{1, 1, 0};
    if (engine::SpriteRenderer* picture = m_VideoSprite.Get()) frame = picture->LocalBounds().Size();
    // Scale that brings the sprite to the clip's size: 1920 pixels at 100 per unit are 19.2 units,
    // and over a sprite 4 units wide that is 4.8. A sprite without extent gets 0 instead of a
    // division by zero.
    auto axis = [&](float pixels, float units) { return units > 0 ? pixels / ppu / units : 0.0f; };
    video->GetTransform()->SetLocalScale({axis(width, frame.x), axis(height, frame.y), 1});
}

void CutsceneSlot::SetSpine(const CutsceneData& record) {
    // Unit scales, unlike a video: MatchRectTransformWithMesh fits the skeleton to the camera
    // itself, and a factor above it would spoil that fit.
    CacheTransform()->SetLocalScale({1, 1, 1});
    if (engine::Transform* root = m_RootTransform.Get()) root->SetLocalScale({1, 1, 1});
    engine::spine::SkeletonAnimation* skeleton = m_Spine.Get();
    ShowOnly(skeleton);
    if (!skeleton) return;
    const std::string name = record.SpineAssetName();
    // Data is loaded and the fit made just when the asset's name changes. A repeated record goes
    // straight to the animation and the censored look.
    if (!skeleton->SkeletonDataAsset() || skeleton->SkeletonDataAsset()->Name() != name) {
        const std::string path = std::string(CutsceneData::kSPINE_FILE_PATH) + name;
        auto data = ResourcesLoad::LoadObject<engine::spine::SkeletonData>(kBUNDLE::Cutscene, path, ResourcesLoad::kEXTENSION_ASSET);
        if (!data) {
            // Nothing shows rather than the previous cutscene's skeleton.
            engine::Log::Warning("story: no cutscene skeleton at " + path + ResourcesLoad::kEXTENSION_ASSET);
            // With the asset null, the name test above fails for the next record too, so the load
            // is tried again then.
            skeleton->SetSkeletonDataAsset(nullptr);
            skeleton->ClearState();
            m_CensoredData.Clear();
            SetActive(skeleton, false);
            return;
        }
        skeleton->SetSkeletonDataAsset(std::move(data));
        skeleton->Initialize(true);
        // New data, new slots: the censored look is taken again from them.
        m_CensoredData.Clear();
        MatchRectTransformWithMesh();
    }
    if (!skeleton->IsValid()) return;
    m_CensoredData.SetData(record, skeleton->Skeleton());
    const bool censored = m_CensoredData.IsCensored;
    SkeletonAnimationMosaic* mosaic = m_MosaicRenderer.Get();
    if (censored) {
        // Empty animations with a mix time of 0 drop the running pose at once, so the censored
        // skeleton stands still.
        if (engine::spine::AnimationState* state = skeleton->AnimationState()) state->SetEmptyAnimations(0);
        if (mosaic) mosaic->StopMosaic();
    } else {
        SpineAnimationExtension::PlayGuidingAnimation(*skeleton, record.SpineAainmation(), kSPINE_TRANSITION, true);
        // Only the QPX edition draws mosaics; every other one keeps the features off.
        const bool mosaics = Constants::StorePlatform() == kSTORE_PLATFORM::QPX;
        // The render features belong to the shared manager, not to this slot, so they are set even
        // when the slot has no mosaic component. The censored branch leaves them as they are.
        if (URPManager::HasInstance()) {
            URPManager::Instance()->SetActiveRenderFeatureDefault(URPManager::kMOSAIC, mosaics);
            URPManager::Instance()->SetActiveRenderFeatureDefault(URPManager::kMOSAIC_RENDER_FEATURE, mosaics);
        }
        if (mosaics && mosaic) {
            mosaic->Parent = this;
            mosaic->PlayMosaic(*skeleton);
        }
    }
    // Both ways: a cutscene shown censored earlier turns back from black.
    SpineAnimationExtension::SetSilhouette(m_CensoredData.SilhouetteSlots, censored);
    SpineAnimationExtension::SetCutscene(m_CensoredData.CutsceneSlots, censored);
}

void CutsceneSlot::SetImage(const CutsceneData& record) {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    ShowOnly(sprite);
    if (!sprite) return;
    sprite->SetSprite(CutsceneData::LoadCutsceneImage(m_Data.CENSORED, record.AssetName()));
    // A plain image keeps its natural size in canvas pixels, scaled like a video, and is done
    // here. A full-size image goes on below with unit scales and is fitted to the default camera.
    if (record.Type == kTYPE::Image) {
        const float match = Cutscene::MatchResolution();
        CacheTransform()->SetLocalScale({match, match, match});
        const float content = Cutscene::CanvasPPU() * Cutscene::CanvasScale();
        if (engine::Transform* root = m_RootTransform.Get()) root->SetLocalScale({content, content, content});
        return;
    }
    CacheTransform()->SetLocalScale({1, 1, 1});
    if (engine::Transform* root = m_RootTransform.Get()) root->SetLocalScale({1, 1, 1});
    engine::SceneObject* cameraObject = engine::SceneObject::Find("Camera (Default)");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (sprite->GetSprite()) SpineAnimationExtension::MakeFullScreen(*sprite, camera);
}

void CutsceneSlot::MatchRectTransformWithMesh() {
    engine::spine::SkeletonAnimation* skeleton = m_Spine.Get();
    // An invalid skeleton is passed over, which is why SetSpine calls this after Initialize and
    // not before.
    if (!skeleton || !skeleton->IsValid()) return;
    skeleton->RefreshMesh();
    engine::SceneObject* cameraObject = engine::SceneObject::Find("Camera (Default)");
    SpineAnimationExtension::MakeFullScreen(*skeleton, 1, cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr);
}

void CutsceneSlot::UpdateUI(const std::vector<CutsceneData>& records) {
    if (records.empty()) return;
    Show();
    InitializeTween();
    m_DirectionDatas = records;
    // Set before SetGraphic and the tweens, which read and write colour through m_Data.Type. It
    // stays the first record of the group while the loop goes through the others.
    m_Data = records.front();
    m_Sequence = engine::TweenEngine::CreateSequence();
    bool joined = false;
    for (const CutsceneData& r : records) {
        SetGraphic(r);
        const kEFFECT effect = r.EffectEnum();
        // A censored record still gets its graphic and its fades, but the moves and zooms in the
        // set are skipped. MoveFromTo_Always is not in the set and runs even then.
        if (Constants::IsCensored() && r.CENSORED && kCENSORED_PASS_EFFECT.contains(effect)) continue;
        engine::TweenPtr tween;
        engine::SequencePtr sequence;
        switch (effect) {
        case kEFFECT::FadeOut: tween = DOFade(r, kTWEEN_WAY::Out); break;
        case kEFFECT::FadeIn: tween = DOFade(r, kTWEEN_WAY::In); break;
        case kEFFECT::FadeInOut: sequence = DOFade(r, m_DefaultTweenEase, kTWEEN_WAY::In); break;
        case kEFFECT::FadeOutIn: sequence = DOFade(r, m_DefaultTweenEase, kTWEEN_WAY::Out); break;
        case kEFFECT::Zoom: tween = DOZoom(r); break;
        case kEFFECT::Zoom3Step: sequence = DOZoom3Step(r, m_DefaultTweenEase); break;
        case kEFFECT::MoveFromTo:
        case kEFFECT::MoveFromTo_Always: tween = DOMoveFromTo(r); break;
        case kEFFECT::MoveTo: tween = DOMoveTo(r); break;
        case kEFFECT::MoveOutsideVer: tween = DOMoveToOutside(r, r.Vertical()); break;
        case kEFFECT::MoveOutsideHor: tween = DOMoveToOutside(r, r.Horizontal()); break;
        case kEFFECT::ScaleMoveRotate: sequence = DOScaleMoveRotate(r); break;
        default: break;
        }
        engine::TweenPtr part = tween ? tween : std::static_pointer_cast<engine::Tween>(sequence);
        if (!part) continue;
        // An effect without duration is brought to its end at once and kept out of the sequence,
        // so a later record in the loop starts from the finished state.
        if (GetDurarionOrDefault(r) == 0) {
            part->Complete(true);
            continue;
        }
        // Sequences bring the eases of their parts with them; a lone tween gets the default here.
        if (tween) tween->SetEase(m_DefaultTweenEase);
        // Joined parts run side by side, so the step lasts as long as its longest effect.
        m_Sequence->Join(part);
        joined = true;
    }
    if (!joined) {
        // With nothing to play the slot keeps no sequence at all; the member is null before the
        // empty one is killed.
        engine::SequencePtr empty = std::exchange(m_Sequence, nullptr);
        empty->Kill();
    }
}

engine::TweenPtr CutsceneSlot::DOFade(const CutsceneData& record, kTWEEN_WAY way) {
    const bool in = way == kTWEEN_WAY::In;
    // Jumps to the opposite alpha at once, so a fade in starts from kFADE_OUT whatever was shown
    // before.
    SetCurrentGraphicAlpha(in ? kFADE_OUT : kFADE_IN);
    engine::Ref<CutsceneSlot> self(this);
    // Both callbacks go through a Ref: a tween that outlives its slot reads white and writes
    // nothing.
    return engine::TweenEngine::ToAlpha(
        [self] { return self ? self->GraphicColor() : engine::Color::White(); },
        [self](engine::Color c) {
            if (CutsceneSlot* slot = self.Get()) slot->SetGraphicColor(c);
        },
        in ? kFADE_IN : kFADE_OUT, GetDurarionOrDefault(record));
}

engine::SequencePtr CutsceneSlot::DOFade(const CutsceneData& record, engine::kEASE ease, kTWEEN_WAY firstFade) {
    // Each direction takes half the time: 3 seconds become 1.5 and 1.5. Unlike the single fade, no
    // start alpha is set, so the first half begins at the alpha the graphic has.
    const float half = GetDurarionOrDefault(record) / 2;
    engine::Ref<CutsceneSlot> self(this);
    auto fade = [self, half, ease](float to) {
        return engine::TweenEngine::ToAlpha([self] { return self ? self->GraphicColor() : engine::Color::White(); },
                                            [self](engine::Color c) {
                                                if (CutsceneSlot* slot = self.Get()) slot->SetGraphicColor(c);
                                            },
                                            to, half)
            ->SetEase(ease);
    };
    const bool in = firstFade == kTWEEN_WAY::In;
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Append(fade(in ? kFADE_IN : kFADE_OUT));
    sequence->Append(fade(in ? kFADE_OUT : kFADE_IN));
    return sequence;
}

engine::TweenPtr CutsceneSlot::DOZoom(const CutsceneData& record) {
    engine::Transform* wrapper = Wrapper(kEFFECT::Zoom);
    if (!wrapper) return nullptr;
    const float v = record.VALUE();
    return engine::DOScale(wrapper, engine::Vector3{v, v, 1}, GetDurarionOrDefault(record));
}

engine::SequencePtr CutsceneSlot::DOZoom3Step(const CutsceneData& record, engine::kEASE ease) {
    engine::Transform* wrapper = Wrapper(kEFFECT::Zoom);
    if (!wrapper) return nullptr;
    const float d = GetDurarionOrDefault(record);
    // The start is read while the sequence is being built, so a zoom completed earlier in the same
    // group counts, but one still to be played does not.
    const float from = wrapper->LocalScale().x;
    const float to = record.VALUE();
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    for (int k = 1; k <= kZOOM_3STEP; ++k) {
        // Equal steps towards the target: if kZOOM_3STEP is 3, going from 1 to 4 stops at 2, 3 and
        // 4. With a duration of 2 seconds each step takes 0.6, and the closing pause is 0.1.
        const float f = from + (to - from) * static_cast<float>(k) / kZOOM_3STEP;
        sequence->Append(engine::DOScale(wrapper, engine::Vector3{f, f, f}, d * 0.3f)->SetEase(ease));
    }
    sequence->AppendInterval(d * 0.05f);
    return sequence;
}

engine::TweenPtr CutsceneSlot::DOMoveFromTo(const CutsceneData& record) {
    engine::Transform* wrapper = Wrapper(kEFFECT::MoveFromTo);
    if (!wrapper) return nullptr;
    const engine::Vector3 begin = record.BeginPos(), end = record.EndPos();
    // The jump to the start happens now, not when the tween begins. PlayDirection reads Position
    // after UpdateUI, so it gets this point and keeps it unless the record gives a place of its
    // own.
    wrapper->SetLocalPosition({begin.x, begin.y, 0});
    return engine::DOLocalMove(wrapper, {end.x, end.y, 0}, GetDurarionOrDefault(record));
}

engine::TweenPtr CutsceneSlot::DOMoveTo(const CutsceneData& record) {
    engine::Transform* wrapper = Wrapper(kEFFECT::MoveFromTo);
    if (!wrapper) return nullptr;
    // The record's value is the number of a position slot; the cast drops a fraction, so 2.5 means
    // slot 2.
    const auto slot = static_cast<PositionData::kPOSITION>(static_cast<int>(record.VALUE()));
    const PositionData* entry = FindPosition(m_Positions, slot);
    if (!entry) {
        engine::Log::Warning("story: the cutscene " + record.Identifier() + " names no known position; it stays");
        return nullptr;
    }
    return engine::DOLocalMove(wrapper, entry->POS, GetDurarionOrDefault(record));
}

// Moves the picture until it has just left the screen, on the axes where direction is not 0;
// another axis keeps its place. A picture 1000 pixels wide on a 1920 screen with scale 0.01 goes
// to (1000 + 1920) / 2 * 0.01 = 14.6: half its width is 5, so its near edge stands at 9.6, the
// screen's edge. Zoom is taken as it is when the tween is built.
engine::TweenPtr CutsceneSlot::DOMoveToOutside(const CutsceneData& record, engine::Vector2 direction) {
    engine::Transform* wrapper = Wrapper(kEFFECT::MoveFromTo);
    engine::Transform* zoom = Wrapper(kEFFECT::Zoom);
    if (!wrapper || !zoom) return nullptr;
    const engine::Bounds bounds = GraphicBounds();
    const engine::Transform* graphic = GraphicTransform();
    const engine::Vector3 s = graphic ? graphic->LocalScale() : engine::Vector3{1, 1, 1};
    const engine::Vector3 z = zoom->LocalScale();
    engine::Vector2 screen{};
    if (CanvasManager::HasInstance())
        if (engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)) screen = canvas->GetTransform()->SizeDelta();
    const float scale = Cutscene::CanvasScale();
    engine::Vector3 to = wrapper->LocalPosition();
    if (direction.x != 0) to.x = direction.x * (bounds.Extents.x * 2 * s.x * z.x + screen.x) / 2 * scale;
    if (direction.y != 0) to.y = direction.y * (bounds.Extents.y * 2 * s.y * z.y + screen.y) / 2 * scale;
    return engine::DOLocalMove(wrapper, to, GetDurarionOrDefault(record));
}

// Move, rotation and zoom each turn their own wrapper, so they can run together without
// overwriting one another. The move starts from the current place; the record's begin position is
// not used.
engine::SequencePtr CutsceneSlot::DOScaleMoveRotate(const CutsceneData& record) {
    engine::Transform* move = Wrapper(kEFFECT::MoveFromTo);
    engine::Transform* rotate = Wrapper(kEFFECT::ScaleMoveRotate);
    if (!move || !rotate) return nullptr;
    const float d = GetDurarionOrDefault(record);
    const engine::Vector3 end = record.EndPos();
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(engine::DOLocalMove(move, {end.x, end.y, 0}, d)->SetEase(engine::kEASE::OutSine));
    sequence->Join(engine::DOLocalRotate(rotate, record.Rotation().EulerAngles(), d)->SetEase(m_DefaultTweenEase));
    if (engine::TweenPtr zoom = DOZoom(record)) sequence->Join(zoom);
    return sequence;
}

// Clearing the assets also matters for reuse: SetSpine and SetVideo compare with what is loaded,
// and an emptied slot makes them load again.
void CutsceneSlot::ReleaseCutscene() {
    if (engine::spine::SkeletonAnimation* skeleton = m_Spine.Get()) {
        skeleton->SetSkeletonDataAsset(nullptr);
        skeleton->ClearState();
    }
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) sprite->SetSprite(nullptr);
    if (engine::VideoPlayer* video = m_Video.Get()) video->SetClip(nullptr);
    ShowOnly(nullptr);
}

void CutsceneSlot::DisposeObject() {
    ReleaseCutscene();
    m_CensoredData.Clear();
    if (SkeletonAnimationMosaic* mosaic = m_MosaicRenderer.Get()) {
        mosaic->Parent = nullptr;
        mosaic->StopMosaic();
        mosaic->DisposeObject();
    }
    if (StoryMosaicCoverManager::HasInstance()) StoryMosaicCoverManager::Instance()->Unregister(this);
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) sprite->GetTransform()->SetLocalPosition({0, 0, 0});
    if (engine::VideoPlayer* video = m_Video.Get()) video->GetTransform()->SetLocalPosition({0, 0, 0});
    if (engine::spine::SkeletonAnimation* skeleton = m_Spine.Get()) {
        // The skeleton goes back to its stored default position, not to zero like the sprite and
        // the video.
        skeleton->GetTransform()->SetLocalPosition(m_SpineDefaultPosition);
        skeleton->GetTransform()->SetLocalScale({1, 1, 1});
    }
    CacheTransform()->SetLocalScale({1, 1, 1});
    // InitializeTween returns early on a slot that is already set up, so without this the next
    // cutscene from the pool would begin with the last one's move, zoom and rotation.
    for (kEFFECT effect : m_TweenUsedTransform) ResetLocal(Wrapper(effect));
    // Set before the slot is pushed, so the next Pop finds it and PrepareRenderTexture does its
    // work.
    m_IsRecycled = true;
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<CutsceneSlot>()) Pooling::Instance()->Push(this);
    else Hide();
}

// ---- Cutscene -------------------------------------------------------------------------

void Cutscene::Initialization() {
    UIBaseStory::Initialization();
    m_Slots.clear();
    PrefabCreator::CreatePoolBundle<CutsceneSlot>(1);
    if (engine::Transform* root = m_CutsceneRoot.Get()) {
        // The root leaves the layer for the scene and sits at the origin, so slot positions below
        // it are in world units whatever the canvas scale. OnDestroy has to remove it for that
        // reason.
        root->SetParent(nullptr, false);
        root->SetLocalPosition({0, 0, 0});
        root->SetLocalRotation(engine::Quaternion::Identity());
        root->SetLocalScale({1, 1, 1});
    }
}

bool Cutscene::TryGetSlot(const std::string& identifier, CutsceneSlot*& slot) const {
    slot = nullptr;
    auto it = m_Slots.find(identifier);
    if (it == m_Slots.end()) return false;
    slot = it->second.Get();
    return slot != nullptr;
}

void Cutscene::PlayDirection(const std::vector<StoryData>& storyList) {
    std::vector<std::pair<std::string, std::vector<CutsceneData>>> groups;
    for (const StoryData& row : storyList)
        for (CutsceneData record : row.Cutscene) {
            record.CENSORED = row.IsNeedCensored();
            const std::string id = record.Identifier();
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == id; });
            // New groups go to the end, which keeps them in the order of the records; the sorting
            // orders further down follow from it.
            if (it == groups.end()) groups.emplace_back(id, std::vector<CutsceneData>{std::move(record)});
            else it->second.push_back(std::move(record));
        }
    if (groups.empty()) {
        DisposeCutsceneSlots();
        Hide();
        FinishDirection();
        return;
    }
    m_IsEnableDirection = true;
    Show();
    engine::Transform* root = m_CutsceneRoot.Get() ? m_CutsceneRoot.Get() : CacheTransform();
    std::set<std::string> used;
    int sortingOrder = 0;
    for (const auto& [id, records] : groups) {
        const CutsceneData& d = records.front();
        if (id.empty()) {
            engine::Log::Warning("story: a cutscene record without a file is left out");
            continue;
        }
        CutsceneSlot* slot = nullptr;
        if (!TryGetSlot(id, slot)) {
            slot = Pooling::HasInstance() ? Pooling::Instance()->Pop<CutsceneSlot>(root) : nullptr;
            if (!slot) {
                engine::Log::Error("story: no cutscene slot template at " + PrefabPaths::GetPath<CutsceneSlot>());
                continue;
            }
            slot->PrepareRenderTexture();
            // Assignment, not emplace: an identifier whose slot has been destroyed still has an
            // entry, and that entry must point to the new slot.
            m_Slots[id] = slot;
        }
        // Ends what is left of the previous step first, since UpdateUI replaces the sequence and
        // builds its tweens from the current transforms.
        slot->FinishDirection();
        slot->UpdateUI(records);
        engine::Vector2 p = slot->Position();
        // A censored record's coordinates are ignored; the slot stays where UpdateUI left it.
        if (!(Constants::IsCensored() && d.CENSORED)) {
            if (!d.Is_Poisition) {
                // Each axis stands alone: with Pos_X at 200, Pos_Y empty and a scale of 0.01, x
                // becomes 2 and y is kept. Named positions are taken without scaling.
                if (auto x = Coordinate(d.Pos_X)) p.x = *x * CanvasScale();
                if (auto y = Coordinate(d.Pos_Y)) p.y = *y * CanvasScale();
            } else if (d.Poisition != PositionData::kPOSITION::None) {
                if (const PositionData* entry = FindPosition(m_Positions, d.Poisition)) p = {entry->POS.x, entry->POS.y};
                else engine::Log::Warning("story: the cutscene " + id + " names no known position; it stays");
            }
        }
        slot->SetPosition(p);
        slot->SetSortingOrder(sortingOrder++);
        used.insert(id);
    }
    storyslots::DisposeUnused(m_Slots, used);
    // An older wait would otherwise end this step as well, as it polls the same slots.
    if (m_Coroutine.Routine) m_Coroutine.Routine->Stop();
    SetCoroutine(StartRoutine(CheckFinishDirection()));
}

engine::Routine Cutscene::CheckFinishDirection() {
    while (storyslots::AnyDirecting(m_Slots)) co_await engine::NextFrame();
    ClearCoroutine();
    FinishDirection();
}

void Cutscene::DisposeCutsceneSlots() {
    storyslots::DisposeAll(m_Slots);
}

void Cutscene::FinishDirection() {
    for (const auto& [id, ref] : m_Slots)
        if (CutsceneSlot* slot = ref.Get()) slot->FinishDirection();
    UIBaseStory::FinishDirection();
}

void Cutscene::Hide() {
    // The slots hang under a root that Initialization moved out of the layer, so hiding the layer
    // does not reach them; they have to be disposed.
    UIBaseStory::Hide();
    DisposeCutsceneSlots();
}

void Cutscene::DisposeObject() {
    DisposeCutsceneSlots();
    UIBaseStory::DisposeObject();
}

void Cutscene::OnDestroy() {
    // A root that still has a parent goes with that parent; one that stands free in the scene
    // would stay behind.
    if (engine::Transform* t = m_CutsceneRoot.Get(); t && t->Parent() == nullptr) engine::Object::Destroy(t->GetSceneObject());
    UIBaseStory::OnDestroy();
}

} // namespace Brackwen::StoryMode
