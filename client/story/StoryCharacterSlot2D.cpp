#include "client/story/StoryCharacterSlot2D.h"

#include "client/foundation/core/Constants.h"
#include "client/foundation/render/SpineAnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"

namespace Brackwen::StoryMode {

engine::Vector3 StoryCharacterSlot2D::BoneWorldPosition(const std::string& bone) const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton || !skeleton->Skeleton()) return {};
    const engine::spine::Bone* b = skeleton->Skeleton()->FindBone(bone);
    if (!b) return {};
    return skeleton->GetTransform()->TransformPoint({b->WorldPosition().x, b->WorldPosition().y, 0});
}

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
    if (m_CensoredData.IsDiffierent(data)) m_CensoredData.SetData(data, skeleton->Skeleton());
    if (censored) skeleton->ClearState();
    else SpineAnimationExtension::PlayGuidingAnimation(*skeleton, data.AnimationName(), data.SpineTransition, true);
    SpineAnimationExtension::SetSilhouette(m_CensoredData.SilhouetteSlots, censored);
    SpineAnimationExtension::SetCutscene(m_CensoredData.CutsceneSlots, censored);
}

void StoryCharacterSlot2D::SetSkeletonScale(float scale) {
    const float s = scale * Character::CanvasScale() * Character::CanvasPPU();
    if (engine::SceneObject* root = m_SkeletonRootObject.Get()) root->GetTransform()->SetLocalScale({s, s, s});
}

float StoryCharacterSlot2D::GetSkeletonScale() const {
    engine::SceneObject* root = m_SkeletonRootObject.Get();
    return root ? root->GetTransform()->LocalScale().z : 1;
}

engine::Routine StoryCharacterSlot2D::SetSkeletonFullScreen() {
    engine::Ref<engine::spine::SkeletonAnimation> skeleton = m_SkeletonAnimation;
    co_await engine::NextFrame();
    if (skeleton) SpineAnimationExtension::MakeFullScreen(*skeleton, 1, nullptr);
}

void StoryCharacterSlot2D::SetSkeletonTimeScale(float timeScale) {
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get()) skeleton->SetTimeScale(timeScale);
}

void StoryCharacterSlot2D::SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData> data) {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton) return;
    skeleton->SetSkeletonDataAsset(data);
    m_CensoredData.Clear();
    if (data) skeleton->Initialize(true);
    skeleton->SetEnabled(data != nullptr);
}

engine::Color StoryCharacterSlot2D::GetSkeletonColor() const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    return skeleton ? skeleton->GetColor() : engine::Color::White();
}

void StoryCharacterSlot2D::SetSkeletonColor(engine::Color color) {
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get()) skeleton->SetColor(color);
}

void StoryCharacterSlot2D::SetSkeletonAlpha(float alpha) {
    engine::Color c = GetSkeletonColor();
    c.a = alpha;
    SetSkeletonColor(c);
}

engine::Vector2 StoryCharacterSlot2D::GetSkeletonPivot() const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton) return {0.5f, 0.5f};
    engine::Vector2 size, pivot;
    SpineAnimationExtension::GetBounds(*skeleton, size, pivot);
    return pivot;
}

engine::Vector2 StoryCharacterSlot2D::GetSkeletonSize() const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton) return {};
    const engine::Rect bounds = skeleton->MeshBounds();
    return {bounds.width, bounds.height};
}

engine::Transform* StoryCharacterSlot2D::GetSkeletonTransform() const {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    return skeleton ? skeleton->GetTransform() : nullptr;
}

float StoryCharacterSlot2D::SlotScaling() const { return Character::CanvasScale(); }

void StoryCharacterSlot2D::SetSkeletonSkin(const std::string& skinName) {
    engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton || !skeleton->Skeleton() || !skeleton->SkeletonDataAsset()) return;
    if (!skinName.empty() && skeleton->Skeleton()->SetSkin(skinName)) return;
    if (const engine::spine::Skin* skin = SpineAnimationExtension::GetDefaultSkin(*skeleton->SkeletonDataAsset()))
        skeleton->Skeleton()->SetSkin(skin);
}

void StoryCharacterSlot2D::DisposeObject() {
    StoryCharacterSlot::DisposeObject();
    if (engine::spine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get()) {
        skeleton->SetTimeScale(1);
        skeleton->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    m_SortingOrder = 0;
    SetSkeletonColor(engine::Color::White());
    m_CensoredData.Clear();
    if (StoryMosaicCoverManager::HasInstance()) StoryMosaicCoverManager::Instance()->Unregister(this);
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<StoryCharacterSlot2D>()) Pooling::Instance()->Push(this);
    else Hide();
}

} // namespace Brackwen::StoryMode
