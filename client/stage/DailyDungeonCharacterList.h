#pragma once
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/SortingData.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class UIGradient;

// Filters and orders the characters of one team for the daily dungeon's list.
class DailyDungeonSortingRule {
public:
    virtual ~DailyDungeonSortingRule() = default;
    // Keeps the rows that belong to the list and puts them in its order.
    virtual void UpdateSorting(std::vector<const UserCharacterData*>& tabItemDatas, kTEAM_TYPE teamType, kGRADE grade);
    virtual void SetDefaultSortingRule() = 0;
    virtual void Sort(std::vector<const UserCharacterData*>& dataList) = 0;
    const SortingData* SortingDatas() const { return m_SortingDatas; }

protected:
    const SortingData* m_SortingDatas = nullptr;
};

// Espers of the team, enemies left out, every grade: owned first, then the
// higher grades, then by index.
class DailyDungeonSortingEsperRule : public DailyDungeonSortingRule {
public:
    static constexpr int kTEXT_TITLE = 51202;
    DailyDungeonSortingEsperRule() { SetDefaultSortingRule(); }
    void UpdateSorting(std::vector<const UserCharacterData*>& tabItemDatas, kTEAM_TYPE teamType, kGRADE grade) override;
    void SetDefaultSortingRule() override;
    void Sort(std::vector<const UserCharacterData*>& dataList) override;

private:
    SortingData kSORTING_DATA;
};

// Guides of the team and of one grade: owned first, then by index.
class DailyDungeonSortingGuideRule : public DailyDungeonSortingRule {
public:
    static constexpr int kTEXT_TITLE = 51202;
    DailyDungeonSortingGuideRule() { SetDefaultSortingRule(); }
    void UpdateSorting(std::vector<const UserCharacterData*>& tabItemDatas, kTEAM_TYPE teamType, kGRADE grade) override;
    void SetDefaultSortingRule() override;
    void Sort(std::vector<const UserCharacterData*>& dataList) override;

private:
    SortingData kSORTING_DATA;
};

// One character of the list: face or guide card, name, grade, element, and a
// mark while the player does not own it. Pooled.
class DailyDungeonCharacterListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("DailyDungeonCharacterListSlot")
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::SceneObject> m_ObjectOfCharacter;
    engine::Ref<engine::Image> m_ImageOfCharacter;
    engine::Ref<engine::SceneObject> m_ObjectOfGuide;
    engine::Ref<engine::Image> m_ImageOfGuide;
    engine::Ref<engine::SceneObject> m_ObjectOfGrade;
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::SceneObject> m_ObjectOfElemental;
    engine::Ref<engine::Image> m_ImageOfElemental;
    engine::Ref<UIGradient> m_GradientOfBackground;
    engine::Ref<engine::SceneObject> m_ObjectOfNotOwned;

    void UpdateUI(const UserCharacterData* data);
    const UserCharacterData* Data() const { return m_Data; }
    void DisposeObject() override;

private:
    const UserCharacterData* m_Data = nullptr;
};

// The characters a team-restricted daily dungeon admits, from the tables,
// owned ones first; a read-only list.
class DailyDungeonCharacterListPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("DailyDungeonCharacterListPopup")
    enum class kTYPE { Esper = 0, Guide = 1 };
    static constexpr int kTEXT_TITLE_ESPER = 316024;
    static constexpr int kTEXT_TITLE_GUIDE = 316023;

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::SceneObject> m_ObjectOfGradeToggle;
    engine::Ref<engine::ScrollRect> m_ScrollOfContent;

    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Initialization() override;

    void UpdateUI(kTYPE popupType, kTEAM_TYPE teamType);
    using SUI::UpdateUI;
    void UpdateSortingData();
    void OnTouchGrade(int grade);
    void OnTouchExit() { OnEscapeEvent(); }

    // The released rows of the list's table, in table order, before filtering.
    static std::vector<const UserCharacterData*> SourceRows(kTYPE popupType);

    kTYPE PopupType() const { return m_PopupType; }
    kGRADE Grade() const { return m_Grade; }
    std::vector<DailyDungeonCharacterListSlot*> Slots() const;

private:
    void DisposeSlots();

    kTYPE m_PopupType = kTYPE::Esper;
    kTEAM_TYPE m_TeamType = kTEAM_TYPE::None;
    kGRADE m_Grade = kGRADE::SSR;
    std::unique_ptr<DailyDungeonSortingRule> m_SortingRule;
    std::vector<engine::Ref<DailyDungeonCharacterListSlot>> m_ListOfSlots;
};
