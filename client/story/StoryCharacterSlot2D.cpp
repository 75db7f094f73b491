/*
 * Plays a story character as a skeleton in the world, tinted on the skeleton itself and faded
 * through its render texture. UpdateUI stores the step's record before the base update, and the
 * methods that pick skins and animations read it from there. SetSkeletonDataAsset rebuilds the
 * skeleton and hooks its update event, which fits the cover box to the mesh. DisposeObject resets
 * the slot, marks it recycled and hands it to the pool; PrepareRenderTexture later consumes that
 * mark.
 */
#include "client/story/StoryCharacterSlot2D.h"

#include <algorithm>

#include "client/foundation/core/Constants.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/render/URPManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"
#include "engine/core/Time.h"

namespace Brackwen::StoryMode {

// The skeleton, its pose or a named skin may be missing, for example before data is loaded; the
// record's IndexValue answers then. StoryCharacterSlotUI::CopyOtherCharacterSlot uses the result
// to dress its copy in the same skin.
std::string StoryCharacterSlot2D::SkinName() const {
    if (m_Data.Type == kTYPE::GuidingSpine) return "default";
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (skeleton && skeleton->Skeleton())
        if (const engine::spine::Skin* skin = skeleton->Skeleton()->Skin(); skin && !skin->Name().empty()) return skin->Name();
    return m_Data.IndexValue;
}

int StoryCharacterSlot2D::SortingOrder() const {
    engine::Renderer* renderer = m_MeshRenderer.Get();
    return renderer ? renderer->SortingOrder() : 0;
}

// An unchanged order returns early, so the refresh counter rises on real changes only. Without a
// renderer nothing is stored and SortingOrder goes on answering 0.
void StoryCharacterSlot2D::SetSortingOrder(int value) {
    engine::Renderer* renderer = m_MeshRenderer.Get();
    if (!renderer || renderer->SortingOrder() == value) return;
    renderer->SetSortingOrder(value);
    // The texture is drawn in the mesh's place: it takes the new order.
    m_RenderTextureSortingOrder = value;
    ++m_RenderTextureSortingRefreshes;
}

// Works once per recycling: the mark is cleared at the end, so further calls do nothing until
// DisposeObject or SetIsRecycled raises it again. The mark is cleared even when the slot has no
// render texture.
void StoryCharacterSlot2D::PrepareRenderTexture() {
    if (!m_IsRecycled) return;
    if (engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get()) {
        texture->SetTargetCamera(nullptr);
        m_RenderTextureSortingOrder = SortingOrder();
        ++m_RenderTextureBuilds;
    }
    m_IsRecycled = false;
}

// The pivot and size getters both come through here, so asking for both at one game time rebuilds
// the mesh once. The time is stamped before the skeleton is checked: with no valid skeleton the
// old bounds stay, and a pose changed later at the same time is not measured until the time moves
// on.
void StoryCharacterSlot2D::UpdateBounds() {
    const double now = engine::Time::TimeSinceStart();
    if (m_BoundsUpdateTime == now) return;
    m_BoundsUpdateTime = now;
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get(); skeleton && skeleton->IsValid()) {
        skeleton->RefreshMesh();
        m_Bounds = skeleton->MeshBounds();
    }
}

void StoryCharacterSlot2D::SwitchRenderTexture() {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get())
        texture->SetEnabled(skeleton && skeleton->SkeletonDataAsset() != nullptr);
}

// PlayLDAnimation and SkinName read m_Data, so the new record has to be in place before the base
// update can reach them. An empty list keeps the last record. The texture is switched on both
// sides of the base update because the skeleton data it depends on can change in between.
void StoryCharacterSlot2D::UpdateUI(const std::vector<CharacterData>& directionDatas) {
    if (!directionDatas.empty()) m_Data = directionDatas.front();
    SwitchRenderTexture();
    StoryCharacterSlot::UpdateUI(directionDatas);
    SwitchRenderTexture();
}

// Runs after each completed skeleton update through the handler added in SetSkeletonDataAsset, so
// the box follows the animated pose and not just the setup pose.
void StoryCharacterSlot2D::OnSkeletonUpdated() {
    engine::BoxCollider2D* box = m_Box.Get();
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!box || !skeleton) return;
    // The box lives on the skeleton's object, so the mesh's local outline is its own.
    const engine::Rect bounds = skeleton->MeshBounds();
    box->SetOffset(bounds.center());
    box->SetSize(bounds.size());
}

// The bone's position is relative to the skeleton, so the skeleton object's transform carries it
// into the world. A missing skeleton or an unknown bone gives the zero vector, which a caller
// can't tell from a bone that really is at the origin.
engine::Vector3 StoryCharacterSlot2D::BoneWorldPosition(const std::string& bone) const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton || !skeleton->Skeleton()) return {};
    const engine::spine::Bone* b = skeleton->Skeleton()->FindBone(bone);
    if (!b) return {};
    return skeleton->GetTransform()->TransformPoint({b->WorldPosition().x, b->WorldPosition().y, 0});
}

// A monster uses its own body animation unless a nonzero face is asked for and its data has that
// face. Face 0 therefore takes the monster path, while face 3 takes the shared path below if the
// data has an animation for it. Other types go straight to the shared path.
void StoryCharacterSlot2D::PlayLDAnimation(int face, const std::string& body) {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton || !skeleton->IsValid()) return;
    if (m_Data.Type == kTYPE::MonsterSpine) {
        const auto& data = skeleton->SkeletonDataAsset();
        if (face == 0 || !data || !SpineAnimationExtension::HasFaceAnmation(*data, face)) {
            SpineAnimationExtension::PlayMonsterAnimation(*skeleton->AnimationState(), body);
            return;
        }
    }
    SpineAnimationExtension::PlayLDAnimation(*skeleton, face, body, false, true);
}

void StoryCharacterSlot2D::PlayGuidingAnimation(const CharacterData& data) {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton || !skeleton->IsValid()) return;
    const bool censored = Constants::IsCensored() && data.CENSORED;
    // The slots are looked up again only for a different identifier or censoring; the silhouette
    // and cover calls at the end run every time on the remembered slots.
    if (m_CensoredData.IsDiffierent(data)) m_CensoredData.SetData(data, skeleton->Skeleton());
    SkeletonAnimationMosaic* mosaic = m_MosaicRenderer.Get();
    if (censored) {
        skeleton->ClearState();
        if (mosaic) mosaic->StopMosaic();
    } else {
        SpineAnimationExtension::PlayGuidingAnimation(*skeleton, data.AnimationName(), data.SpineTransition, true);
        // Only the QPX edition draws mosaics; every other one keeps the features off.
        const bool mosaics = Constants::StorePlatform() == kSTORE_PLATFORM::QPX;
        if (URPManager::HasInstance()) {
            URPManager::Instance()->SetActiveRenderFeatureDefault(URPManager::kMOSAIC, mosaics);
            URPManager::Instance()->SetActiveRenderFeatureDefault(URPManager::kMOSAIC_RENDER_FEATURE, mosaics);
        }
        if (mosaics && mosaic) {
            // The parent is set before the mosaic starts, so it already knows its slot while it
            // plays. DisposeObject takes the parent away again.
            mosaic->Parent = this;
            mosaic->PlayMosaic(*skeleton);
        }
    }
    // Both ways: a character shown censored earlier turns back from black.
    SpineAnimationExtension::SetSilhouette(m_CensoredData.SilhouetteSlots, censored);
    SpineAnimationExtension::SetCutscene(m_CensoredData.CutsceneSlots, censored);
}

// The canvas scale and pixels per unit are multiplied in: with a canvas scale of 0.5 and 100
// pixels per unit, a scale of 1.2 is stored as 60. GetSkeletonScale returns that 60, not 1.2, so a
// caller that wants the plain scale has to divide by both factors.
void StoryCharacterSlot2D::SetSkeletonScale(float scale) {
    const float s = scale * Character::CanvasScale() * Character::CanvasPPU();
    if (engine::SceneObject* root = m_SkeletonRootObject.Get()) root->GetTransform()->SetLocalScale({s, s, s});
}

float StoryCharacterSlot2D::GetSkeletonScale() const {
    engine::SceneObject* root = m_SkeletonRootObject.Get();
    return root ? root->GetTransform()->LocalScale().z : 1;
}

engine::Routine StoryCharacterSlot2D::SetSkeletonFullScreen() {
    // The local reference is tested again after the wait, since the skeleton may be gone by the
    // next frame.
    engine::Ref<engine::spine::SkeletonAnimation> skeleton = m_SkeletonAnimation;
    co_await engine::NextFrame();
    if (skeleton) SpineAnimationExtension::MakeFullScreen(*skeleton, 1, nullptr);
}

void StoryCharacterSlot2D::SetSkeletonTimeScale(float timeScale) {
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get()) skeleton->SetTimeScale(timeScale);
}

// The remembered censored slots are raw pointers into the current skeleton, so they must be
// dropped before Initialize rebuilds it. Null data disables the skeleton and, through
// SwitchRenderTexture, its texture.
void StoryCharacterSlot2D::SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData> data) {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton) return;
    skeleton->SetSkeletonDataAsset(data);
    // New data, new slots: the censored look is taken again from them.
    m_CensoredData.Clear();
    if (data) skeleton->Initialize(true);
    skeleton->SetEnabled(data != nullptr);
    // Removing first keeps a single handler however often data is set on this pooled slot.
    skeleton->UpdateComplete().Remove(this);
    skeleton->UpdateComplete().Add(this, [this](engine::spine::SkeletonPlayer&) { OnSkeletonUpdated(); });
    SwitchRenderTexture();
}

// The handler captures this slot, so it must leave the event before the slot is gone.
void StoryCharacterSlot2D::OnDestroy() {
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get()) skeleton->UpdateComplete().Remove(this);
}

engine::Color StoryCharacterSlot2D::GetSkeletonColor() const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    return skeleton ? skeleton->GetColor() : engine::Color::White();
}

void StoryCharacterSlot2D::SetSkeletonColor(engine::Color color) {
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get()) skeleton->SetColor(color);
}

float StoryCharacterSlot2D::GetSkeletonAlpha() const {
    engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get();
    return texture ? texture->Alpha() : 1;
}

// Alpha lives on the render texture, apart from the skeleton's colour, so fading leaves the tint
// alone. Without a texture the call has no effect and GetSkeletonAlpha answers 1.
void StoryCharacterSlot2D::SetSkeletonAlpha(float alpha) {
    if (engine::spine::SkeletonRenderTexture* texture = m_SkeletonRenderTexture.Get()) texture->SetAlpha(alpha);
}

// Gives the skeleton's origin as a fraction of its mesh box. A mesh from -300 to 700 has centre
// 200 and size 1000, so the pivot is 0.5 - 0.2 = 0.3. An origin below the box would come out
// negative and is held at 0; there is no upper limit. An empty axis gives 0.5 and avoids dividing
// by zero.
engine::Vector2 StoryCharacterSlot2D::GetSkeletonPivot() const {
    const_cast<StoryCharacterSlot2D*>(this)->UpdateBounds();
    const engine::Vector2 centre = m_Bounds.center(), size = m_Bounds.size();
    auto axis = [](float c, float s) { return s > 0 ? std::max(0.5f - c / s, 0.0f) : 0.5f; };
    return {axis(centre.x, size.x), axis(centre.y, size.y)};
}

// Mesh units become pixels here: a width of 5 at 100 pixels per unit gives 500. The root's scale
// is not included.
engine::Vector2 StoryCharacterSlot2D::GetSkeletonSize() const {
    const_cast<StoryCharacterSlot2D*>(this)->UpdateBounds();
    return {m_Bounds.width * Character::CanvasPPU(), m_Bounds.height * Character::CanvasPPU()};
}

engine::Transform* StoryCharacterSlot2D::GetSkeletonTransform() const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    return skeleton ? skeleton->GetTransform() : nullptr;
}

float StoryCharacterSlot2D::SlotScaling() const { return Character::CanvasScale(); }

// Does nothing when the wanted skin is already worn, judged by name, so the slots are not reset
// for no reason. Data without a default skin leaves the current one on.
void StoryCharacterSlot2D::SetSkeletonSkin(const std::string& skinName) {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton || !skeleton->Skeleton() || !skeleton->SkeletonDataAsset()) return;
    const engine::spine::SkeletonData& data = *skeleton->SkeletonDataAsset();
    const engine::spine::Skin* skin = skinName.empty() ? nullptr : data.FindSkin(skinName);
    if (!skin) skin = SpineAnimationExtension::GetDefaultSkin(data);
    if (!skin) return;
    engine::spine::Skeleton& posed = *skeleton->Skeleton();
    if (posed.Skin() && posed.Skin()->Name() == skin->Name()) return;
    posed.SetSkin(skin);
    // Slots keep their old attachments when a skin is set, so they go back to the setup pose to
    // take the new skin's.
    posed.SetSlotsToSetupPose();
}

// Undoes what a step may have left behind, so the next user of a pooled slot starts with normal
// speed, order 0, full alpha and no tint. Handing the slot to the pool comes last, once all of
// this is done; without a pool for this class the slot is only hidden.
void StoryCharacterSlot2D::DisposeObject() {
    m_BoundsUpdateTime = 0;
    StoryCharacterSlot::DisposeObject();
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get()) {
        skeleton->SetTimeScale(1);
        skeleton->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    SetSortingOrder(0);
    SetSkeletonAlpha(1);
    SetSkeletonColor(engine::Color::White());
    m_CensoredData.Clear();
    if (SkeletonAnimationMosaic* mosaic = m_MosaicRenderer.Get()) {
        mosaic->Parent = nullptr;
        mosaic->StopMosaic();
        mosaic->DisposeObject();
    }
    // The cover manager must let go of the slot before it is pooled, or it would go on covering a
    // character no longer shown.
    if (StoryMosaicCoverManager::HasInstance()) StoryMosaicCoverManager::Instance()->Unregister(this);
    m_IsRecycled = true;
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<StoryCharacterSlot2D>()) Pooling::Instance()->Push(this);
    else Hide();
}

} // namespace Brackwen::StoryMode
