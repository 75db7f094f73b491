#pragma once
#include "client/story/SkeletonMosaic.h"
#include "client/story/StoryCharacterSlot.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonRenderTexture.h"

namespace Brackwen::StoryMode {

// A skeletal character drawn in the world: standing, monster and guiding
// skeletons. Pooled. The skeleton is drawn through a render texture, so the
// character fades as one picture; its mesh outline is its cover box.
class StoryCharacterSlot2D : public StoryCharacterSlot, public IStoryCharacterSortingOrder, public IStoryMosaicCoverable,
                             public IPrepareRenderTexture {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryCharacterSlot2D")

    // Values of the template.
    engine::Ref<engine::spine::SkeletonAnimation> m_SkeletonAnimation;
    engine::Ref<engine::spine::SkeletonRenderTexture> m_SkeletonRenderTexture;
    engine::Ref<engine::Renderer> m_MeshRenderer;
    engine::Ref<engine::BoxCollider2D> m_Box;
    engine::Ref<SkeletonAnimationMosaic> m_MosaicRenderer;

    engine::spine::SkeletonAnimation* Skeleton() const { return m_SkeletonAnimation.Get(); }
    // "default" for a guiding skeleton; else the current skin's name, else the record's IndexValue.
    std::string SkinName() const;

    // The mesh renderer's order; a change makes the render texture take it.
    int SortingOrder() const override;
    void SetSortingOrder(int value) override;
    bool IsRecycled() const override { return m_IsRecycled; }
    void SetIsRecycled(bool value) override { m_IsRecycled = value; }
    // After a recycling: the render texture's camera object and mesh are rebuilt.
    void PrepareRenderTexture() override;
    // How often the render texture was rebuilt and how often it took a new sorting order.
    int RenderTextureBuilds() const { return m_RenderTextureBuilds; }
    int RenderTextureSortingRefreshes() const { return m_RenderTextureSortingRefreshes; }
    int RenderTextureSortingOrder() const { return m_RenderTextureSortingOrder; }

    // The mesh bounds, measured at most once per game time.
    void UpdateBounds();
    const engine::Rect& Bounds() const { return m_Bounds; }
    engine::BoxCollider2D* Box() const { return m_Box.Get(); }
    float Alpha() const override { return GetSkeletonAlpha(); }
    engine::BoxCollider2D* CoverBox() const override { return m_Box.Get(); }
    engine::Transform* CoverTransform() override { return CacheTransform(); }

    void UpdateUI(const std::vector<CharacterData>& directionDatas) override;
    using StoryCharacterSlot::UpdateUI;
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
    float GetSkeletonAlpha() const override;
    void SetSkeletonAlpha(float alpha) override;
    engine::Vector2 GetSkeletonPivot() const override;
    engine::Vector2 GetSkeletonSize() const override;
    engine::Transform* GetSkeletonTransform() const override;
    void CopyOtherCharacterSlot(StoryCharacterSlot*) override {}
    float SlotScaling() const override;
    // The named skin, else the default one.
    void SetSkeletonSkin(const std::string& skinName) override;

protected:
    void OnDestroy() override;

private:
    void SwitchRenderTexture();
    void OnSkeletonUpdated();

    bool m_IsRecycled = false;
    engine::Rect m_Bounds;
    double m_BoundsUpdateTime = -1;
    int m_RenderTextureBuilds = 0;
    int m_RenderTextureSortingRefreshes = 0;
    int m_RenderTextureSortingOrder = 0;
};

} // namespace Brackwen::StoryMode
