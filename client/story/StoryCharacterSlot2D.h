#pragma once
#include "client/story/StoryCharacterSlot.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "engine/spine/SkeletonAnimation.h"

namespace Brackwen::StoryMode {

// A skeletal character drawn in the world: standing, monster and guiding
// skeletons. Pooled. The drawing goes straight to the world; the render
// texture and the mosaic of the skeleton are not built here.
class StoryCharacterSlot2D : public StoryCharacterSlot, public IStoryCharacterSortingOrder, public IStoryMosaicCoverable {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryCharacterSlot2D")

    // Values of the template.
    engine::Ref<engine::spine::SkeletonAnimation> m_SkeletonAnimation;

    int SortingOrder() const override { return m_SortingOrder; }
    void SetSortingOrder(int value) override { m_SortingOrder = value; }
    void PrepareRenderTexture() {}

    void DisposeObject() override;
    engine::Vector3 BoneWorldPosition(const std::string& bone) const override;
    void PlayLDAnimation(int face, const std::string& body) override;
    // Censored (setting on and record censored): no animation, the silhouette and the cover show.
    void PlayGuidingAnimation(const CharacterData& characterData) override;
    void SetSkeletonScale(float scale) override;
    float GetSkeletonScale() const override;
    engine::Routine SetSkeletonFullScreen() override;
    void SetSkeletonTimeScale(float timeScale) override;
    void SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData> data) override;
    engine::Color GetSkeletonColor() const override;
    void SetSkeletonColor(engine::Color color) override;
    float GetSkeletonAlpha() const override { return GetSkeletonColor().a; }
    void SetSkeletonAlpha(float alpha) override;
    engine::Vector2 GetSkeletonPivot() const override;
    engine::Vector2 GetSkeletonSize() const override;
    engine::Transform* GetSkeletonTransform() const override;
    void CopyOtherCharacterSlot(StoryCharacterSlot*) override {}
    float SlotScaling() const override;
    // The named skin, else the default one.
    void SetSkeletonSkin(const std::string& skinName) override;

private:
    int m_SortingOrder = 0;
};

} // namespace Brackwen::StoryMode
