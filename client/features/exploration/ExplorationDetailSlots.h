#pragma once
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

struct ExploreData;
class ExplorationRewardItem;
class UIGradient;

// One area in the detail popup's list: its name and the rewards it pays.
// Selecting a cell tells every listener of OnSelectSlot.
class ExplorationListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationListSlot")
    static constexpr int kSOUND_SELECT = 3;

    static inline engine::Event<ExplorationListSlot*> OnSelectSlot;

    const ExploreData* Data = nullptr;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::ScrollRect> m_RewardScroll;
    engine::Ref<engine::CanvasGroup> m_ScrollCanvasGroup;
    float m_RewardSlotScale = 1;
    engine::Ref<DOTweenAnimationArray> m_SelectTween;
    engine::Ref<DOTweenAnimationArray> m_DeselectTween;
    // Shown while selected (the tweens move the cell; this marks it in a still picture).
    engine::Ref<engine::SceneObject> m_SelectedMark;
    std::vector<engine::Ref<ExplorationRewardItem>> m_RewardItems;

    void UpdateUI(const ExploreData& data);
    void OnTouch(bool isSelect);
    bool IsSelected() const { return m_IsSelected; }
    // Drops only this cell's own listeners of OnSelectSlot; the popup's stay.
    void DisposeObject() override;

protected:
    void OnDestroy() override;

private:
    void ReturnRewardItems();
    bool m_IsSelected = false;
};

// One formation slot of the detail popup: empty, or an esper's face on its
// grade's colours with its element and the bonus mark when it matches the area.
class ExplorationDetailCharacterSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationDetailCharacterSlot")
    static constexpr int kSOUND_EMPTY = 26;
    static constexpr float kLIGHT_ALPHA = 0.49f;

    engine::Event<int, int> OnSelectSlot;

    engine::Ref<UIGradient> m_Background;
    engine::Ref<engine::Image> m_SpriteLight;
    engine::Ref<engine::Image> m_SpriteStroke;
    engine::Ref<engine::Image> m_ElementalIcon;
    engine::Ref<engine::Image> m_EsperImage;
    engine::Ref<engine::SceneObject> m_RootEquip;
    engine::Ref<engine::SceneObject> m_RootEmpty;
    engine::Ref<engine::SceneObject> m_RootBuff;

    void UpdateSlot(int slotIndex, int esperIndex, const ExploreData& exploreData);
    void OnTouch();
    int EsperIndex() const { return m_EsperIndex; }
    int SlotIndex() const { return m_SlotIndex; }

private:
    int m_EsperIndex = 0;
    int m_SlotIndex = 0;
};

// A recommended element of the area, lit while the team has it.
class ExplorationRecommendElemental : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationRecommendElemental")
    static constexpr float kBLUR_ALPHA = 0.4f;
    static constexpr float kOFF_ALPHA = 0.6f;

    engine::Ref<engine::SceneObject> m_OnRoot;
    engine::Ref<engine::Image> m_OnBlur;
    engine::Ref<engine::Image> m_OnIcon;
    engine::Ref<engine::SceneObject> m_OffRoot;
    engine::Ref<engine::Image> m_OffIcon;

    void UpdateIcon(kELEMENTAL elemental, bool isOn);
};

// A recommended team of the area, lit while the team has a member of it.
class ExplorationRecommendTeam : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationRecommendTeam")
    engine::Ref<engine::SceneObject> m_OnRoot;
    engine::Ref<engine::Image> m_OnIcon;
    engine::Ref<engine::SceneObject> m_OffRoot;
    engine::Ref<engine::Image> m_OffIcon;

    void UpdateIcon(kTEAM_TYPE team, bool isOn);
};
