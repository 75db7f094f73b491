#pragma once
#include <optional>
#include <vector>

#include "client/foundation/core/Edition.h"
#include "client/story/StoryCharacterSlot.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"

class MosaicSlot;

namespace Brackwen::StoryMode {
BRACKWEN_EDITION_BEGIN

// A guiding-story illustration on the story canvas: the picture, its censored
// picture, up to four optional parts, and in the QPX edition the mosaic cover
// areas its template places. Built anew from its own template for every
// appearance and destroyed when it leaves.
class StoryCharacterIllust : public StoryCharacterSlot, public IStoryMosaicCoverable {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryCharacterIllust")
    enum class Parts { A = 0, B = 1, C = 2, D = 3 };
    struct IllustParts {
        StoryCharacterIllust::Parts Parts = Parts::A;
        engine::Ref<engine::SceneObject> Root;
        void SetActive(bool isActive) const {
            if (engine::SceneObject* root = Root.Get()) root->SetActive(isActive);
        }
    };

    // Values of the template.
    engine::Ref<engine::Image> m_Illust;
    engine::Ref<engine::Image> m_IllustPrevented;
    std::vector<IllustParts> m_Parts;
    // Every graphic below the slot; colour and opacity apply to all of them.
    std::vector<engine::Ref<engine::Graphic>> m_Graphics;
    engine::Ref<engine::BoxCollider2D> Box;

    float Alpha() const override { return GetSkeletonAlpha(); }
    engine::BoxCollider2D* CoverBox() const override { return Box.Get(); }
    engine::Transform* CoverTransform() override { return CacheTransform(); }
    std::vector<Parts> SerializedParts() const;
    void SetActiveParts(bool isActive, const std::vector<Parts>& activeParts);
    // The mosaic cover areas below the slot, gathered the first time a picture
    // shows uncensored in the QPX edition; nothing before, and in other editions.
    const std::optional<std::vector<engine::Ref<MosaicSlot>>>& MosaicSlots() const { return m_MosaicSlots; }

    void DisposeObject() override;
    engine::Vector3 BoneWorldPosition(const std::string&) const override { return {}; }
    void PlayLDAnimation(int, const std::string&) override {}
    // The parts follow the record; while censoring is on the censored picture shows instead.
    void PlayGuidingAnimation(const CharacterData& characterData) override;
    void SetSkeletonScale(float scale) override;
    float GetSkeletonScale() const override;
    // Native size, then one frame later scaled to cover the camera's view; the box takes the picture's size.
    engine::Routine SetSkeletonFullScreen() override;
    void SetSkeletonTimeScale(float) override {}
    void SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData>) override {}
    engine::Color GetSkeletonColor() const override;
    void SetSkeletonColor(engine::Color color) override;
    float GetSkeletonAlpha() const override;
    // Ignored while censoring is on.
    void SetSkeletonAlpha(float alpha) override;
    engine::Vector2 GetSkeletonPivot() const override;
    engine::Vector2 GetSkeletonSize() const override;
    engine::Transform* GetSkeletonTransform() const override;
    void CopyOtherCharacterSlot(StoryCharacterSlot*) override {}
    float SlotScaling() const override { return 1; }

protected:
    // The QPX edition tests its cover areas once a frame, after the frame's updates.
    bool WantsUpdate() const override;
    void LateUpdate() override;

private:
    std::optional<std::vector<engine::Ref<MosaicSlot>>> m_MosaicSlots;
};

BRACKWEN_EDITION_END
} // namespace Brackwen::StoryMode
