#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"

class RewardItem;
class UserCharacterData;

namespace engine {
class Animation;
class Image;
class Material;
class SceneObject;
class Text;
class Transform;
} // namespace engine

// One grade's look of a result slot: the character's picture, class, team and
// the items that came with it. Its begin clip calls the skip point, at which
// the next slot of the overview starts.
class GachaResultSlotByGrade : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaResultSlotByGrade")
    static constexpr int kSOUND_SLOT = 11018;
    static constexpr float kITEM_DECO_ALPHA = 0.2f;
    static constexpr float kITEM_SCALE = 0.45f;
    static constexpr const char* kSKIP_POINT = "OnBeginAnimationSkipPoint";
    static constexpr const char* kBEGIN_END = "OnBeginAnimationEnd";

    // One-shot: run at the skip point, then emptied.
    engine::Event<> OnProgressNextSlot;

    void UpdateSlot(const ViewRewardItem& result);
    void UpdateCharacter(const UserCharacterData& characterData);
    void SampleAnimation(const std::string& name);
    void OnBeginAnimationSkipPoint();
    void OnBeginAnimationEnd();
    // Back to rest: handlers dropped, loop pose, item icons returned, hidden.
    void DisposeSlot();

    const std::vector<engine::Ref<RewardItem>>& DuplicateRewardSlots() const { return m_DuplicateRewardSlots; }

    engine::Ref<engine::Animation> m_SlotAniamtion;
    std::string m_SlotAniamtionBegin;
    std::string m_SlotAniamtionLoop;
    engine::Ref<engine::SceneObject> m_NewTag;
    engine::Ref<engine::Image> m_TeamLogo;
    engine::Ref<engine::Text> m_TypeText;
    engine::Ref<engine::Image> m_CharacterImage;
    engine::Ref<engine::SceneObject> m_EsperTypeRoot;
    engine::Ref<engine::Image> m_EsperTypeIcon;
    engine::Ref<engine::SceneObject> m_DuplicateRewardRoot;
    engine::Ref<engine::Transform> m_DuplicateRewardGroup;

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    void DisposeRewards();

    std::vector<engine::Ref<RewardItem>> m_DuplicateRewardSlots;
    std::shared_ptr<engine::Material> m_FaceMaterial;
    bool m_HasFaceMaterial = false;
};

// A pooled slot of the result overview: one look per grade, the one of the
// result's grade shown.
class GachaResultSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaResultSlot")
    struct GradePairSlot {
        kGRADE Grade = kGRADE::None;
        engine::Ref<GachaResultSlotByGrade> Slot;
    };

    static void RegisterTemplate();

    void UpdateSlot(const ViewRewardItem& result);
    GachaResultSlotByGrade* SelectSlot() const { return m_SelectSlot.Get(); }
    // Disposes the look in use and returns the slot to its pool.
    void DisposeObject() override;

    std::vector<GradePairSlot> m_Slots;

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Ref<GachaResultSlotByGrade> m_SelectSlot;
};
