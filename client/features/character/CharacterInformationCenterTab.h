#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/features/character/CharacterInformation.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ActorData;
class UserChipsetData;
class UserEsperData;
class UserGuideData;
class CharacterInformationMemoryImprintSlot;
namespace engine::spine {
class SkeletonGraphic;
}

// A guide's card: its illustration, grade, tinted frame and level, or the empty look.
class GuideCardSlot : public SBehaviour {
public:
    using Action = std::function<void(const std::shared_ptr<const UserGuideData>&)>;
    engine::Ref<engine::SceneObject> m_ObjectOfEquip;
    engine::Ref<engine::SceneObject> m_ObjectOfEmpty;
    engine::Ref<engine::Image> m_ImageOfGuide;
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::Image> m_ImageOfFrame;
    engine::Ref<engine::Image> m_ImageOfFrameDeco;
    engine::Ref<engine::SceneObject> m_ObjectOfRemove;
    engine::Ref<engine::Image> m_ImageOfRemove;
    engine::Ref<engine::Text> m_TextOfLevel;

    void UpdateUI(std::shared_ptr<const UserGuideData> data);
    void UpdateRemove();
    // A blank record of the table id alone.
    void UpdatePreview(int index);
    void SetOnTouchCallback(Action callback) { m_OnTouchCallback = std::move(callback); }
    void SetOnRemoveCallback(Action callback) { m_OnRemoveCallback = std::move(callback); }
    void OnTouchSlot();
    void OnTouchRemove();
    const std::shared_ptr<const UserGuideData>& Data() const { return m_Data; }

private:
    void UpdateEquip();
    std::shared_ptr<const UserGuideData> m_Data;
    Action m_OnTouchCallback;
    Action m_OnRemoveCallback;
};

// Lays out a guide card (the guide's look over the empty look, a remove mark
// at its corner) for the screens that show one.
GuideCardSlot* BuildGuideCard(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position);

// One chipset slot of the centre's chipset page.
class ChipsetSlot : public SBehaviour {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfSelect;
    engine::Ref<engine::SceneObject> m_ObjectOfChipset;
    engine::Ref<engine::Image> m_ImageOfChipset;

    void UpdateUI(int slotIndex, std::shared_ptr<const UserChipsetData> data);
    void UpdateSelect(bool isOn);
    void SetOnTouchCallback(std::function<void(int)> callback) { m_OnTouchCallback = std::move(callback); }
    // UI sound 2, then the touch action with the slot number.
    void OnTouchSlot();
    int SlotIndex() const { return m_SlotIndex; }
    const std::shared_ptr<const UserChipsetData>& Data() const { return m_Data; }

private:
    std::shared_ptr<const UserChipsetData> m_Data;
    int m_SlotIndex = 0;
    std::function<void(int)> m_OnTouchCallback;
};

// The centre of the character screen: the standing character or its
// illustration with the guide card, the guide page, the chipset slots, the
// memory imprint steps, or an empty page.
class CharacterInformationCenterTab : public SBehaviour {
public:
    using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
    static constexpr int kCHIPSET_SLOT_COUNT = 6;

    engine::Ref<engine::SceneObject> m_ObjectOfEsperPage;
    engine::Ref<engine::SceneObject> m_ObjectOfGuidePage;
    engine::Ref<engine::SceneObject> m_ObjectOfNonEquipPage;
    engine::Ref<engine::SceneObject> m_ObjectOfChipsetPage;
    engine::Ref<engine::SceneObject> m_ObjectOfMemoryImprintPage;
    engine::Ref<engine::SceneObject> m_ObjectOfGachaIllust;
    engine::Ref<engine::Image> m_ImageOfGachaIllust;
    engine::Ref<engine::SceneObject> m_ObjectOfStanding;
    engine::Ref<engine::spine::SkeletonGraphic> m_EsperStanding;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideCard;
    engine::Ref<GuideCardSlot> m_GuideCardOfEsperTab;
    engine::Ref<GuideCardSlot> m_GuideCardOfGuideTab;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideGlow;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideBG;
    std::vector<engine::Ref<ChipsetSlot>> m_ChipsetSlots;
    engine::Ref<engine::SceneObject> m_ObjectOfNonChipset;
    engine::Ref<engine::SceneObject> m_ObjectOfChipset;
    engine::Ref<engine::SceneObject> m_ObjectOfChipsetAtkEquipped;
    engine::Ref<engine::SceneObject> m_ObjectOfChipsetDefEquipped;
    engine::Ref<engine::SceneObject> m_ObjectOfChipsetHpEquipped;
    engine::Ref<engine::Image> m_ImageOfMemoryImprintFace;
    engine::Ref<engine::Image> m_ImageOfMemoryImprintFace2;
    std::vector<engine::Ref<CharacterInformationMemoryImprintSlot>> m_ListOfMemoryImprintSlots;
    engine::Ref<engine::Image> m_ImageOfMemoryImprintGauge;
    std::vector<float> kMEMORY_IMPRINT_GAUGE_VALUE;

    std::function<void(int)> m_ChipsetSelectChangeCallback;
    std::function<void(int)> m_MemoryImprintSelectChangeCallback;
    std::function<bool()> m_MemoryImprintSlotTouchValidFunc;

    void UpdateUI(const ActorData* data, kTAB_TYPE tabType);
    void UpdateEsperTab();
    void UpdateGudieCard(GuideCardSlot* guideCardSlot, std::shared_ptr<const UserGuideData> data, bool isRemovable);
    void UpdateChipset(int selectSlotIndex);
    void UpdateChipsetUI(const ActorData* data);
    void UpdateMemoryImprint();
    void RefreshMemoryImprintUI() { UpdateMemoryImprint(); }
    void UpdateGuideUI(std::shared_ptr<const UserGuideData> data);
    void UpdateOnTouchGachaIllust();
    void UpdateOnTouchGachaIllust(bool isOn);
    void UpdateCharacterStanding(const ActorData* data);
    void UpdateGachaIllust(const ActorData* data);
    void ShowEsperGuideSlot();
    void HideEsperGuideSlot();
    void ShowMemoryImprint();
    void HideMemoryImprint();
    void SetPreviewPage(bool isPreview) { m_IsPreviewPage = isPreview; }
    void InitCurrentSelectChipsetSlotIndex(std::function<void(int)> callback) { m_ChipsetSelectChangeCallback = std::move(callback); }
    void InitCurrentSelectMemoryImprintSlotIndex(std::function<void(int)> callback) {
        m_MemoryImprintSelectChangeCallback = std::move(callback);
    }
    void InitMemoryImprintSlotTouchValidFunc(std::function<bool()> func) { m_MemoryImprintSlotTouchValidFunc = std::move(func); }
    // Puts the best free chipset of each slot's type group into it, at once and on the server.
    void OnTouchChipsetAutoRegister();
    void DisposeObject() override;

    // The (slot, chipset id) pairs the automatic equip would send for the esper:
    // per slot the highest-ranked free chipset of the slot's type group not yet
    // chosen, unless the chipset the slot holds ranks at least as high.
    static std::vector<std::pair<int, std::string>> ChooseChipsetPairs(const UserEsperData& esper);

    const ActorData* Actor() const { return m_Data; }
    kTAB_TYPE Tab() const { return m_Tab; }
    bool IsEmptyPage() const;
    bool IsPreviewPage() const { return m_IsPreviewPage; }
    bool IsShowGachaIllust() const { return m_IsShowGachaIllust; }
    int CurrentSelectChipsetSlotIndex() const { return m_CurrentSelectChipsetSlotIndex; }
    const std::shared_ptr<const UserGuideData>& PreviewGuide() const;

private:
    void HideAllPages();
    void SelectChipset(int slotIndex);
    void SelectMemoryImprint(int step);
    void OnRemoveGuide();
    engine::Routine FitStanding();

    const ActorData* m_Data = nullptr;
    kTAB_TYPE m_Tab = kTAB_TYPE::Esper;
    int m_CurrentSelectChipsetSlotIndex = 1;
    bool m_IsShowGachaIllust = false;
    bool m_IsPreviewPage = false;
};
