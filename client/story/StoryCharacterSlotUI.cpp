/*
 * Plays a story character as a skeleton graphic on the canvas, either from its own records or as a
 * copy of a character in the world. UpdateUI stores the records, switches the render texture and
 * runs the base update; new skeleton data also starts a routine that fits the rectangle to the
 * mesh a frame later. CopyOtherCharacterSlot takes over data, skin, running animations and
 * placement from a StoryCharacterSlot2D, turning world values into canvas values. DisposeObject
 * stops the fitting, empties the graphic and returns the slot to its pool.
 */
#include "client/story/StoryCharacterSlotUI.h"

#include "client/services/render/SkeletonDataExtension.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"
#include "client/story/StoryCharacterSlot2D.h"
#include "engine/ui/Canvas.h"

namespace Brackwen::StoryMode {

std::string StoryCharacterSlotUI::SkinName() const {
    if (m_Data.Type == kTYPE::GuidingSpine) return "default";
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (graphic && graphic->Skeleton())
        if (const engine::spine::Skin* skin = graphic->Skeleton()->Skin(); skin && !skin->Name().empty()) return skin->Name();
    return m_Data.IndexValue;
}

// Acts only when the wanted state differs from the current one. Turning on also needs skeleton
// data; without it the texture stays off and a later call tries again, which is why UpdateUI calls
// this after the base update too.
void StoryCharacterSlotUI::SwitchRenderTexture() {
    engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get();
    if (!texture) return;
    const bool wanted = IsNeedEnableRenderTexture();
    if (wanted == texture->Enabled()) return;
    if (!wanted) {
        texture->SetEnabled(false);
        return;
    }
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (!graphic || !graphic->SkeletonDataAsset()) return;
    texture->SetEnabled(true);
    // An already assigned camera is kept; otherwise the canvas that holds the graphic supplies its
    // own, if there is a canvas.
    if (!texture->TargetCamera())
        if (engine::Canvas* canvas = graphic->GetCanvas()) texture->SetTargetCamera(canvas->WorldCamera());
    texture->SetQuadMaterial(nullptr);
}

void StoryCharacterSlotUI::UpdateUI(const std::vector<CharacterData>& directionDatas) {
    // Both members are stored before the first switch, because IsNeedEnableRenderTexture takes no
    // arguments and can only judge by what the slot holds. An empty list keeps the last m_Data but
    // does empty m_DirectionDatas.
    if (!directionDatas.empty()) m_Data = directionDatas.front();
    m_DirectionDatas = directionDatas;
    SwitchRenderTexture();
    StoryCharacterSlot::UpdateUI(directionDatas);
    SwitchRenderTexture();
}

void StoryCharacterSlotUI::FinishDirection() {
    // The empty completion action has to be in place before the base finishes the step. A slot
    // without a sequence goes straight to the base.
    if (m_Sequence) m_Sequence->OnComplete([] {});
    StoryCharacterSlot::FinishDirection();
}

engine::Vector3 StoryCharacterSlotUI::BoneWorldPosition(const std::string& bone) const {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (!graphic || !graphic->Skeleton()) return {};
    const engine::Vector2 p = SkeletonDataExtension::BoneWorldPosition(*graphic->Skeleton(), bone);
    return {p.x, p.y, 0};
}

// A monster plays its own body animation unless its data has the asked face. Of the other types
// only a standing skeleton goes on to the shared path; a guiding one, for instance, is left
// untouched here.
void StoryCharacterSlotUI::PlayLDAnimation(int face, const std::string& body) {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (!graphic || !graphic->IsValid()) return;
    if (m_Data.Type == kTYPE::MonsterSpine) {
        const auto& data = graphic->SkeletonDataAsset();
        if (!data || !SpineAnimationExtension::HasFaceAnmation(*data, face)) {
            SpineAnimationExtension::PlayMonsterAnimation(*graphic->AnimationState(), body);
            return;
        }
    } else if (m_Data.Type != kTYPE::StandingSpine) {
        return;
    }
    SpineAnimationExtension::PlayLDAnimation(*graphic, face, body, false, true);
}

// The animation plays on each call, but the silhouette is set only when the identifier or the
// censoring changed since the last time.
void StoryCharacterSlotUI::PlayGuidingAnimation(const CharacterData& data) {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (!graphic || !graphic->IsValid()) return;
    SpineAnimationExtension::PlayGuidingAnimation(*graphic, data.AnimationName(), data.SpineTransition, true);
    if (!m_CensoredData.IsDiffierent(data)) return;
    m_CensoredData.SetData(data, graphic->Skeleton());
    SpineAnimationExtension::SetSilhouette(m_CensoredData.SilhouetteSlots, m_CensoredData.IsCensored);
}

// Takes the scale as it is, without the canvas factors that StoryCharacterSlot2D multiplies in, so
// GetSkeletonScale returns what was set here. CopyOtherCharacterSlot has to allow for that
// difference.
void StoryCharacterSlotUI::SetSkeletonScale(float scale) {
    if (engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get()) graphic->GetTransform()->SetLocalScale({scale, scale, scale});
}

float StoryCharacterSlotUI::GetSkeletonScale() const {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    return graphic ? graphic->GetTransform()->LocalScale().z : 1;
}

engine::Routine StoryCharacterSlotUI::SetSkeletonFullScreen() {
    // The local reference is checked again after the wait, as the graphic may be gone by then.
    engine::Ref<engine::spine::SkeletonGraphic> graphic = m_Skeleton;
    co_await engine::NextFrame();
    if (graphic) co_await SpineAnimationExtension::MakeFullScreen(graphic.Get(), nullptr);
}

void StoryCharacterSlotUI::SetSkeletonTimeScale(float timeScale) {
    if (engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get()) graphic->SetTimeScale(timeScale);
}

void StoryCharacterSlotUI::SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData> data) {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (!graphic) return;
    graphic->SetSkeletonDataAsset(data);
    // The remembered slots point into the old skeleton, so they are dropped before Initialize
    // builds a new one.
    m_CensoredData.Clear();
    if (data) graphic->Initialize(true);
    // A fitting still waiting from earlier data is stopped, so only the routine for the newest
    // data resizes the rectangle.
    if (m_MatchRoutine) m_MatchRoutine->Stop();
    m_MatchRoutine = StartRoutine(MatchRectTransformWithMesh());
}

// Waits a frame before measuring the new skeleton. Reading m_Data.Type after the wait means the
// record in force by then decides, even if it was stored after the data was set.
engine::Routine StoryCharacterSlotUI::MatchRectTransformWithMesh() {
    engine::Ref<engine::spine::SkeletonGraphic> graphic = m_Skeleton;
    co_await engine::NextFrame();
    if (!graphic || !graphic->MatchRectTransformWithBounds()) co_return;
    if (m_Data.Type == kTYPE::GuidingSpine) co_return;
    engine::Transform* rect = graphic->GetTransform();
    // Adds a fifth to each side length around the fitted mesh: 500 by 1000 becomes 600 by 1200.
    // Guiding skeletons have left above and keep the exact fit.
    rect->SetSizeDelta(rect->SizeDelta() * 1.2f);
}

engine::Color StoryCharacterSlotUI::GetSkeletonColor() const {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    return graphic ? graphic->GetColor() : engine::Color::White();
}

void StoryCharacterSlotUI::SetSkeletonColor(engine::Color color) {
    if (engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get()) graphic->SetColor(color);
}

float StoryCharacterSlotUI::GetSkeletonAlpha() const {
    engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get();
    return texture ? texture->Alpha() : 1;
}

// As in StoryCharacterSlot2D, alpha belongs to the render texture and not to the graphic's colour;
// without a texture the call does nothing.
void StoryCharacterSlotUI::SetSkeletonAlpha(float alpha) {
    if (engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get()) texture->SetAlpha(alpha);
}

engine::Vector2 StoryCharacterSlotUI::GetSkeletonPivot() const {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    return graphic ? graphic->GetTransform()->Pivot() : engine::Vector2{0.5f, 0.5f};
}

engine::Vector2 StoryCharacterSlotUI::GetSkeletonSize() const {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    return graphic ? graphic->GetTransform()->SizeDelta() : engine::Vector2{};
}

engine::Transform* StoryCharacterSlotUI::GetSkeletonTransform() const {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    return graphic ? graphic->GetTransform() : nullptr;
}

// An empty name asks for the default skin. The same skin, judged by name, is not set again, so its
// slots are not reset to the setup pose.
void StoryCharacterSlotUI::SetSkeletonSkin(const std::string& skinName) {
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (!graphic || !graphic->Skeleton() || !graphic->SkeletonDataAsset()) return;
    const engine::spine::SkeletonData& data = *graphic->SkeletonDataAsset();
    // A name the data lacks leaves the skin as it is.
    const engine::spine::Skin* skin = skinName.empty() ? SpineAnimationExtension::GetDefaultSkin(data) : data.FindSkin(skinName);
    if (!skin) return;
    engine::spine::Skeleton& posed = *graphic->Skeleton();
    if (posed.Skin() && posed.Skin()->Name() == skin->Name()) return;
    posed.SetSkin(skin);
    posed.SetSlotsToSetupPose();
}

// Only a StoryCharacterSlot2D can be copied; another kind, or null, changes nothing. The order
// matters: the data builds the skeleton, which the skin and then the animations need. The canvas
// scale and pixels per unit must not be 0, since positions and scale are divided by them.
void StoryCharacterSlotUI::CopyOtherCharacterSlot(StoryCharacterSlot* characterSlot) {
    auto* other = dynamic_cast<StoryCharacterSlot2D*>(characterSlot);
    engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get();
    if (!other || !graphic) return;
    // A slot that already has a record keeps it; only an empty Index takes the source's.
    if (m_Data.Index.empty()) m_Data = other->Data();
    m_SkeletonLoadData = other->SkeletonLoadData();
    engine::spine::SkeletonAnimation* source = other->Skeleton();
    SetSkeletonDataAsset(source ? source->SkeletonDataAsset() : nullptr);
    SetSkeletonSkin(other->SkinName());
    if (source && source->AnimationState() && graphic->AnimationState()) {
        const auto& tracks = source->AnimationState()->Tracks();
        for (size_t i = 0; i < tracks.size(); ++i) {
            const auto& from = tracks[i];
            // Empty tracks are skipped, but the others keep their track number, so layered
            // animations stay in the same order.
            if (!from || from->IsEmptyAnimation()) continue;
            auto to = graphic->AnimationState()->SetAnimation(static_cast<int>(i), from->Animation(), from->Loop());
            if (!to) continue;
            // The copy carries on where the source is: a loop 1.4 seconds in goes on from 1.4 and
            // does not start over.
            to->SetTrackTime(from->TrackTime());
            to->SetTimeScale(from->TimeScale());
            to->SetAlpha(from->Alpha());
            to->SetMixDuration(from->MixDuration());
        }
    }
    InitializeTween();
    const float scaling = other->SlotScaling();
    // World positions are canvas positions times the canvas scale, so dividing takes them back:
    // 2.5 at a scale of 0.01 becomes 250. This follows InitializeTween, so the copied placement
    // has the last word.
    SetPosition(other->Position() / scaling);
    SetRotation(other->Rotation());
    SetScale(other->Scale());
    // Takes out both factors that the world slot multiplied in: its stored 60 at canvas scale 0.5
    // and 100 pixels per unit is 1.2 here.
    SetSkeletonScale(other->GetSkeletonScale() / (Character::CanvasScale() * Character::CanvasPPU()));
    SetSkeletonColor(other->GetSkeletonColor());
    SetSkeletonAlpha(other->GetSkeletonAlpha());
    if (engine::Transform* skeletonTransform = other->GetSkeletonTransform())
        graphic->GetTransform()->SetLocalPosition(skeletonTransform->LocalPosition() / scaling);
    UpdateScenarioValue(m_Data);
}

void StoryCharacterSlotUI::DisposeObject() {
    StoryCharacterSlot::DisposeObject();
    // Stopped before the slot is pooled, so a waiting fit can't resize the rectangle for the
    // slot's next user.
    if (m_MatchRoutine) m_MatchRoutine->Stop();
    m_MatchRoutine = nullptr;
    if (engine::spine::SkeletonGraphic* graphic = m_Skeleton.Get()) {
        // Unlike the world slot's DisposeObject, this one drops the skeleton data directly, so a
        // pooled slot doesn't hold on to it.
        graphic->SetSkeletonDataAsset(nullptr);
        graphic->ClearState();
        graphic->SetTimeScale(1);
        graphic->SetColor(engine::Color::White());
        graphic->GetTransform()->SetAnchoredPosition({0, 0});
    }
    if (engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get()) {
        texture->SetColor(engine::Color::White());
        texture->SetEnabled(false);
    }
    m_CensoredData.Clear();
    // Comes after every reset, since the slot may be taken again once it is in the pool. With no
    // pool for this class it is just hidden.
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<StoryCharacterSlotUI>()) Pooling::Instance()->Push(this);
    else Hide();
}

} // namespace Brackwen::StoryMode
