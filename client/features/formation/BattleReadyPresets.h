#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class ActorData;
namespace engine {
class CanvasGroup;
class InputField;
class RecyclingScrollList;
class TweenAnimation;
} // namespace engine

// One of the ten formation tabs of the battle-ready popup. Pooled.
class BattleReadyPresetTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("BattleReadyPresetTab")
    static constexpr int kSOUND_TOUCH = 4000;

    // Raised with the tab's formation number when a tab is switched on.
    static engine::Event<int>& OnSelectTab();

    engine::Ref<engine::Toggle> m_TabToggle;
    std::vector<engine::Ref<engine::Text>> m_TabIndexTexts;
    // The look of the tab while it is on.
    engine::Ref<engine::SceneObject> m_OnRoot;

    engine::Toggle* TabToggle() const { return m_TabToggle.Get(); }
    int TabIndex() const { return m_TabIndex; }
    bool IsOn() const { return m_TabToggle.Get() && m_TabToggle->IsOn(); }

    void UpdateTab(int tabIndex);
    void OnToggle(bool isOn);
    // Before the toggle takes the touch: a touch on the tab already on is silent.
    void OnTouch();
    void SetToggle(bool isOn);
    void DisposeObject() override;

private:
    int m_TabIndex = 0;
};

// A formation member in the preset list: an esper with its guide, or an empty place. Pooled.
class TeamPresetCharacterSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TeamPresetCharacterSlot")

    struct GradePairStrokeColor {
        kGRADE Grade = kGRADE::None;
        engine::Color32 Color;
    };

    engine::Ref<engine::SceneObject> m_RootEmptyEsper;
    engine::Ref<engine::SceneObject> m_RootEsper;
    engine::Ref<engine::SceneObject> m_RootEmptyGuide;
    engine::Ref<engine::SceneObject> m_RootGuide;
    engine::Ref<engine::Image> m_ElementIcon;
    engine::Ref<engine::Image> m_EsperImage;
    engine::Ref<engine::Image> m_EsperGradient;
    engine::Ref<engine::Image> m_EsperDeco;
    engine::Ref<engine::Image> m_EsperDecoStroke;
    engine::Ref<engine::Text> m_EsperLevel;
    std::string m_EsperLevelFormat = "Lv.{0}";
    engine::Ref<engine::Image> m_GuideImage;
    engine::Ref<engine::Image> m_GuideDecoStroke;
    engine::Ref<engine::Text> m_GuideLevel;
    std::string m_GuideLevelFormat = "Lv.{0}";
    std::vector<GradePairStrokeColor> m_GuideStrokeColors;

    void UpdateSlot(const ActorData* actor);
    void DisposeObject() override;

private:
    void UpdateEsperSlot(const ActorData& actor);
    void UpdateGuideSlot(const std::string& guideUniqueId);
};

// One formation row of the preset list: its name and its four members.
class TeamPresetListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TeamPresetListSlot")
    static constexpr int kSOUND_TOUCH = 4000;
    static const engine::Color32 kON_COLOR;
    static const engine::Color32 kOFF_COLOR;

    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Text> m_FormationName;
    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<engine::Transform> m_MemberRoot;

    void UpdateSlot(int formationIndex, engine::ToggleGroup* group, bool isSelected);
    void UpdateName();
    void OnToggleSlot(bool isOn);
    void OnTouchFormationName();
    bool IsOn() const { return m_Toggle.Get() && m_Toggle->IsOn(); }
    int FormationIndex() const { return m_FormationIndex; }
    const std::vector<TeamPresetCharacterSlot*>& FormationSlots() const { return m_FormationSlots; }
    void DisposeObject() override;

private:
    void DisposeMembers();

    int m_FormationIndex = 0;
    std::vector<TeamPresetCharacterSlot*> m_FormationSlots;
};

// The list of the ten formations with their members, over the battle-ready popup.
class TeamPresetListPopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TeamPresetListPopup")
    static constexpr int kROW_COUNT = 10;
    static constexpr float kJUMP_SPACING = -6;

    std::shared_ptr<const engine::Template> m_RowTemplate;
    engine::Ref<engine::RecyclingScrollList> m_Scroll;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Ref<engine::TweenAnimation>> m_TweenBegin;
    std::vector<engine::Ref<engine::TweenAnimation>> m_TweenEnd;

    void UpdatePopup();
    void Show() override;
    void Hide() override;
    void OnEditiedFormationName();
    void DisposeObject() override;
    std::vector<TeamPresetListSlot*> Rows() const;

private:
    engine::Routine ClampAfterJump();
};

// The rename of the current formation.
class FormationNamePopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("FormationNamePopup")
    static constexpr int kTEXT_PLACEHOLDER = 357023;

    // Run by a confirmed change of the name.
    std::function<void()> OnConfirmCallback;

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Transform> m_PopupBackground;
    engine::Color32 m_InvalidColor{230, 70, 70, 255};
    engine::Color32 m_DefaultColor{26, 26, 31, 255};

    // Spaces, letters and digits of any script, and nothing the word filter refuses.
    static bool IsValidName(const std::string& text);
    // The longest name: the last value of the configuration row.
    static int NameLengthLimit();

    void UpdatePopup(int formationIndex);
    void OnValueChanged(const std::string& text);
    void OnConfirm();
    void OnCancel();
    void Show() override;
    void Hide() override;
    bool IsInvalidInput() const { return m_IsInvalidInput; }
    int FormationIndex() const { return m_FormationIndex; }

private:
    bool m_IsInvalidInput = false;
    int m_FormationIndex = 0;
};
