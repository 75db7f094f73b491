#pragma once
#include <string>
#include <vector>

#include "client/data/tables/TableTypes.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UserEntityData;

// One line of the stat popup and of the detail page's stat list.
class CharacterInformationStatSlot : public SBehaviour {
public:
    kSTAT m_StatType = kSTAT::None;
    engine::Ref<engine::Text> m_TextOfValue;
    kSTAT StatType() const { return m_StatType; }
    void UpdateUI(const std::string& value);
    void UpdateEmpty() { UpdateUI("-"); }
};

// An esper's final stats, one line per stat the template lists.
class CharacterInformationStatPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterInformationStatPopup")
    std::vector<engine::Ref<CharacterInformationStatSlot>> m_ListOfSlots;
    // Only an esper is drawn; anything else leaves the lines as they are.
    void UpdateUI(const UserEntityData* data);
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    static void RegisterTemplate();
};

class CharacterInformationTypeSlot : public SBehaviour {
public:
    kELEMENTAL m_ElementalType = kELEMENTAL::None;
    engine::Ref<engine::SceneObject> m_ObjectOfSelect;
    kELEMENTAL ElementalType() const { return m_ElementalType; }
    void UpdateUI(bool isTrue);
};

// The element types, the esper's own marked and listed first.
class CharacterInformationTypePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterInformationTypePopup")
    std::vector<engine::Ref<CharacterInformationTypeSlot>> m_ListOfSlots;
    void UpdateUI(kELEMENTAL currentElemetal);
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    static void RegisterTemplate();
};

// A stat with its icon and name, a value before and one after a growth step.
class CharacterInformationStatUpgradeSlot : public SBehaviour {
public:
    engine::Ref<engine::Image> m_ImageOfStatIcon;
    engine::Ref<engine::Text> m_TextOfStatName;
    engine::Ref<engine::Text> m_TextOfBefore;
    engine::Ref<engine::SceneObject> m_ObjectOfAfter;
    engine::Ref<engine::Text> m_TextOfAfter;
    void UpdateUI(kSTAT stat, double before, double after);
    void AfterSetActive(bool isOn);
};

// A pooled text row of the skill level-up stat list.
class CharacterInformationSkillStatUpgradeSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterInformationSkillStatUpgradeSlot")
    engine::Ref<engine::Text> m_TextOfType;
    engine::Ref<engine::Text> m_TextOfBefore;
    engine::Ref<engine::SceneObject> m_ObjectOfArrow;
    engine::Ref<engine::SceneObject> m_ObjectOfAfter;
    engine::Ref<engine::Text> m_TextOfAfter;
    // The arrow and the after value show only with an after text.
    void UpdateUI(const std::string& type, const std::string& before, const std::string& after);
    void DisposeObject() override;
};
