#pragma once
#include "client/story/StoryCharacterSlot.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"

namespace Brackwen::StoryMode {

// A skeletal character drawn as a canvas graphic. The character layer never makes it; it can
// take over what a world skeleton slot shows. It draws through a render texture only while its
// step fades it.
class StoryCharacterSlotUI : public StoryCharacterSlot {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryCharacterSlotUI")

    // Values of the template.
    engine::Ref<engine::spine::SkeletonGraphic> m_Skeleton;
    engine::Ref<engine::spine::SkeletonRenderTexture> m_SkeletonRenderTexture;

    engine::spine::SkeletonGraphic* Skeleton() const { return m_Skeleton.Get(); }
    engine::spine::SkeletonRenderTexture* SkeletonRenderTexture() const { return m_SkeletonRenderTexture.Get(); }
    std::string SkinName() const;

    void UpdateUI(const std::vector<CharacterData>& directionDatas) override;
    using StoryCharacterSlot::UpdateUI;
    // The step's own completion no longer runs.
    void FinishDirection() override;
    void DisposeObject() override;
    engine::Vector3 BoneWorldPosition(const std::string& bone) const override;
    void PlayLDAnimation(int face, const std::string& body) override;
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
    // Of a world skeleton slot: its data, skin, every track's clip and timing, placement and colour.
    void CopyOtherCharacterSlot(StoryCharacterSlot* characterSlot) override;
    float SlotScaling() const override { return 1; }
    // The named skin when the data has it; the default skin for an empty name.
    void SetSkeletonSkin(const std::string& skinName) override;

    // Waits a frame, then fits the rectangle to the skeleton (with room to spare unless guiding).
    engine::Routine MatchRectTransformWithMesh();

protected:
    bool WantsUpdate() const override { return false; }

private:
    void SwitchRenderTexture();
    engine::RoutineHandle m_MatchRoutine;
};

} // namespace Brackwen::StoryMode
