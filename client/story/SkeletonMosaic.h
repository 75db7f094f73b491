#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonGraphic.h"

// One mosaic quad following the attachment of one skeleton slot.
class MosaicSlot : public SBehaviour {
public:
    // Values of the template.
    engine::Ref<engine::SceneObject> m_MosaicRenderer;
    engine::Vector3 m_MosaicScale{1, 1, 1};

    // The picture the mosaic belongs to; set by its owner.
    IStoryMosaicCoverable* Parent = nullptr;
    engine::spine::Slot* ShowingSlot() const { return m_ShowingSlot; }

    void DisposeObject() override;
    // Lower left, lower right, upper right, upper left, in the world.
    virtual std::array<engine::Vector2, 4> WorldCorners() const = 0;
    virtual void PlayMosaic(engine::spine::SkeletonPlayer& skeleton, engine::spine::Slot& targetSlot) = 0;
    virtual void StopMosaic() = 0;
    virtual void OnSkeletonAnimationUpdated(engine::spine::SkeletonPlayer& skeleton) = 0;
    // Off while the own picture has faded out and a registered opaque picture (or the screen's
    // edge) holds every corner; on otherwise.
    virtual void CheckSlotCovered();

    // The area the slot's current attachment covers, in the skeleton's space: a region by its
    // four corners' centre and its own size; a polygon by its vertices' box; else nothing.
    static void CoveredArea(const engine::spine::Skeleton& skeleton, const engine::spine::Slot& slot, engine::Vector2& centre,
                            engine::Vector2& size);

protected:
    bool WantsUpdate() const override { return false; }
    // A quad destroyed while following must not be called by its skeleton any more.
    void OnDestroy() override { Unsubscribe(); }
    void Subscribe(engine::spine::SkeletonPlayer& skeleton);
    void Unsubscribe();

    engine::spine::Slot* m_ShowingSlot = nullptr;
    engine::Ref<engine::Behaviour> m_Skeleton;
};

// The quad over a skeleton drawn in the world.
class SkeletonAnimationMosaicSlot : public MosaicSlot {
public:
    BRACKWEN_CLASS_NAME("SkeletonAnimationMosaicSlot")
    engine::Ref<engine::BoxCollider2D> Box;

    std::array<engine::Vector2, 4> WorldCorners() const override;
    void PlayMosaic(engine::spine::SkeletonPlayer& skeleton, engine::spine::Slot& targetSlot) override;
    void StopMosaic() override;
    void OnSkeletonAnimationUpdated(engine::spine::SkeletonPlayer& skeleton) override;
    void DisposeObject() override;
};

// The quad over a canvas skeleton, or placed by hand over an illustration.
class ImageMosaicSlot : public MosaicSlot {
public:
    BRACKWEN_CLASS_NAME("ImageMosaicSlot")
    engine::Ref<engine::Transform> m_RectTransform;

    std::array<engine::Vector2, 4> WorldCorners() const override;
    void PlayMosaic(engine::spine::SkeletonPlayer& skeleton, engine::spine::Slot& targetSlot) override;
    void StopMosaic() override;
    void OnSkeletonAnimationUpdated(engine::spine::SkeletonPlayer& skeleton) override;
    void DisposeObject() override;
};

// Which skeleton slots a mosaic covers.
class SkeletonMosaicSetting {
public:
    std::string m_SlotRegex;
    // In the skeleton's slot order, the slots whose name matches, case ignored.
    std::vector<engine::spine::Slot*> GetMosaicSlote(const engine::spine::Skeleton& skeleton) const;
};

// The quads of one skeleton; made once per data asset.
template <typename TSlot>
class SkeletonMosaicBase : public SBehaviour {
public:
    std::shared_ptr<const SkeletonMosaicSetting> m_MosaicSetting;
    const std::vector<engine::Ref<TSlot>>& Slots() const { return m_Slots; }

    void StopMosaic();
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
    void PlayOn(engine::spine::SkeletonPlayer& skeleton, IStoryMosaicCoverable* parent);

    std::vector<engine::Ref<TSlot>> m_Slots;
    std::shared_ptr<const engine::spine::SkeletonData> m_SkeletonDataAsset;
};

class SkeletonAnimationMosaic : public SkeletonMosaicBase<SkeletonAnimationMosaicSlot> {
public:
    BRACKWEN_CLASS_NAME("SkeletonAnimationMosaic")
    IStoryMosaicCoverable* Parent = nullptr;
    void PlayMosaic(engine::spine::SkeletonAnimation& skeleton);
};

class SkeletonGraphicMosaic : public SkeletonMosaicBase<ImageMosaicSlot> {
public:
    BRACKWEN_CLASS_NAME("SkeletonGraphicMosaic")
    void PlayMosaic(engine::spine::SkeletonGraphic& skeleton);
};
