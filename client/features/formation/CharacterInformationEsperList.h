/*
 * Declares the esper strip and its cell. The list owns the rule that supplies its actors, while
 * the cells belong to the recycling scroll and are bound again for each row they show. Actor data
 * is held by plain pointer in both classes and isn't owned by either, so it has to outlive them or
 * be replaced first. Callbacks are best set before the first UpdateScroll, because a cell gets its
 * copy when it is filled.
 */
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/features/character/CharacterInformation.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Toggle.h"

class ActorData;
// Only declared here, which is why the list's destructor is defined in the .cpp.
class OverviewRule;
class RedDotManualComponent;
class UIGradient;

// One face of the esper list.
class CharacterInformationEsperListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterInformationEsperListSlot")
    struct Gradient {
        // The hex strings carry the colour and the Alpha fields the opacity, from 0 to 255: 67 is
        // about 26 percent and 210 about 82 percent.
        const char* ColorA;
        std::uint8_t AlphaA;
        const char* ColorB;
        std::uint8_t AlphaB;
    };
    // The SSR and SR pairs share ColorA and both alphas, so the two grades differ only in ColorB.
    static constexpr Gradient kGRADIENT_STROKE_SSR{"#D5D5D5", 67, "#E3A510", 255};
    static constexpr Gradient kGRADIENT_STROKE_SR{"#D5D5D5", 67, "#9A38FF", 255};
    static constexpr Gradient kGRADIENT_BG_SSR{"#1F1F1F", 0, "#A38621", 210};
    static constexpr Gradient kGRADIENT_BG_SR{"#1F1F1F", 0, "#914FE3", 210};

    // Raised whenever any cell becomes selected.
    static inline engine::Event<const ActorData*> OnSelected;

    // Optional; without it the cell's own cached transform is resized.
    engine::Ref<engine::Transform> m_RectTransform;
    // The size MakeVisible restores, so it has to match the cell template's layout.
    engine::Vector2 m_DefaultRectSize{104, 104};
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Graphic> m_RaycastTarget;
    engine::Ref<engine::Image> m_ImageOfCharacter;
    engine::Ref<engine::SceneObject> m_ObjectOfFavorite;
    engine::Ref<engine::Image> m_ImageOfElemental;
    engine::Ref<engine::SceneObject> m_ElementalRoot;
    engine::Ref<UIGradient> m_GradientOfStroke;
    engine::Ref<UIGradient> m_GradientOfBGGradient;
    engine::Ref<RedDotManualComponent> m_RedDot;
    engine::Ref<engine::SceneObject> m_RootEmpty;
    engine::Ref<engine::SceneObject> m_RootFill;

    void UpdateUI(engine::ToggleGroup* group, const ActorData* actorData);
    const ActorData* Data() const { return m_Data; }
    bool IsOn() const;
    void SetIsOn(bool isOn);
    void SetOnSlotCallback(std::function<void(const ActorData*)> callback) { m_OnSlotCallback = std::move(callback); }
    // Only stores the flag; UpdateVisible applies it.
    void SetFormationSlot(bool isFormationSlot) { m_IsFormationSlot = isFormationSlot; }
    bool IsFormationSlot() const { return m_IsFormationSlot; }
    bool IsEmptyEsper() const { return m_IsEmptyEsper; }
    void UpdateVisible();
    void MakeVisible();
    void MakeInvisible();
    void UpdateFaceChip();
    void UpdateGradient();
    void UpdateFavorit();
    void UpdateElemental();
    void UpdateRedDot();
    void OnToggleSlot(bool isOn);

protected:
    void OnDisable() override;

private:
    const ActorData* m_Data = nullptr;
    // Worked out by UpdateUI from the actor, so it is out of date if m_Data changes any other way.
    bool m_IsEmptyEsper = false;
    bool m_IsFormationSlot = false;
    std::function<void(const ActorData*)> m_OnSlotCallback;
};

// The vertical strip of esper faces, with the button that opens the grid picker.
class CharacterInformationEsperList : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterInformationEsperList")
    using kRULE = CharacterInformation::kRULE;

    engine::Ref<engine::SceneObject> m_RootOfGridButton;
    engine::Ref<engine::ToggleGroup> m_ScrollToggleGroup;
    engine::Ref<engine::RecyclingScrollList> m_CharacterScroll;
    // The cell template's path.
    std::string m_CharacterScrollSlot;
    // Copied into each cell as it is filled, so a later change reaches a cell only at its next
    // fill.
    std::function<void(const ActorData*)> m_OnSlotCallback;
    std::function<void(const ActorData*)> m_OnEsperGridListSlotCallback;

    // Defined where OverviewRule is a complete type, which the unique_ptr needs in order to delete
    // it.
    ~CharacterInformationEsperList() override;

    // Only Default, Formation and Preview are accepted.
    void InitRule(kRULE rule, const std::vector<std::any>& args);
    void UpdateUI();
    void UpdateScroll();
    void SelectCurrentEsper();
    void UpdateToSelectIndex(int selectIndex);
    void UpdateToActorData(const ActorData* actorData);
    void UpdateFirstItem();
    void SelectEsper(const ActorData* esperData);
    void ScrollToEsper(const ActorData* esper);
    void SetFormationSlots(const std::vector<int>& slotIndexes);
    void OnTouchCharGridVlew();
    // Null when nothing is selected or the current esper has no live cell.
    CharacterInformationEsperListSlot* GetCurrentVerticalSlot() const;
    int GetCurrentVerticalIndex() const;
    int GetSelectedVerticalIndex() const;
    void InitOnTouchSlotCallback(std::function<void(const ActorData*)> callback) { m_OnSlotCallback = std::move(callback); }
    void InitOnTouchEsperGridListSlotCallback(std::function<void(const ActorData*)> callback) {
        m_OnEsperGridListSlotCallback = std::move(callback);
    }
    void DisposeObject() override;

    const std::vector<const ActorData*>& ActorDatas() const { return m_ActorDatas; }
    const ActorData* CurrentActorData() const { return m_CurrentActorData; }
    const std::set<int>& FormationSlots() const { return m_FormationSlots; }
    OverviewRule* Rule() const { return m_OverviewRule.get(); }
    CharacterGridListPopup* GridListPopup() const { return m_GridListPopup.Get(); }
    // Only the cells the scroll holds right now, so there can be fewer of them than actors.
    std::vector<CharacterInformationEsperListSlot*> LiveSlots() const;

private:
    // The position here is the scroll row, which the fill callback and ScrollToEsper rely on.
    std::vector<const ActorData*> m_ActorDatas;
    std::unique_ptr<OverviewRule> m_OverviewRule;
    engine::Ref<CharacterGridListPopup> m_GridListPopup;
    // Changed by the select methods only. Touching a cell doesn't write it, so whoever takes the
    // slot callback has to pass the esper back, for example through UpdateToActorData.
    const ActorData* m_CurrentActorData = nullptr;
    // Rows, not esper indexes; an empty cell in one of them stays visible.
    std::set<int> m_FormationSlots;
};
