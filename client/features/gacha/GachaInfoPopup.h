/*
 * Declares a popup with two tabs, one for a banner's single-draw odds and one for the draw
 * history, together with the rows and cards that fill them. ComputeRates splits the odds into
 * pick-up groups and single details, in the shapes that GachaInfoGroup::UpdateGroup and
 * GachaInfoDetail::UpdateDetail take. The detail and history rows share a base for class, grade
 * and name, and each adds a value of its own. The popup keeps handles to its groups, details and
 * histories in three vectors, with one flag per tab for whether it has been filled.
 */
#pragma once
#include <memory>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// Declarations are enough for the Ref members below; a source file that calls into one of these
// types has to include its full header.
class UIGradient;

namespace engine {
class CanvasGroup;
class HorizontalLayoutGroup;
class ScrollRect;
} // namespace engine

// A row of the odds or the history: class, grade and name of a character.
class GachaInfoDataSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaInfoDataSlot")
    static constexpr int kTEXT_ESPER = 348015;
    static constexpr int kTEXT_GUIDE = 348016;
    struct GradePairColor {
        kGRADE Grade = kGRADE::None;
        engine::Color Color;
    };

    void UpdateSlot(const UserCharacterData* character);
    void UpdateIndex(int index);
    void SetActiveLayoutElement(bool isActive);

    engine::Ref<engine::Text> m_ClassText;
    engine::Ref<engine::Text> m_GradeText;
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::HorizontalLayoutGroup> m_LayoutGroup;
    engine::Ref<engine::Image> m_Background;
    // Slightly lighter than the even shade (0.24 against 0.19 in green), so neighbouring rows
    // stand apart; both are opaque.
    engine::Color m_BackColorOdd{0.22f, 0.24f, 0.3f, 1};
    engine::Color m_BackColorEven{0.17f, 0.19f, 0.24f, 1};
    std::vector<GradePairColor> m_GradeColors;
    std::vector<engine::Ref<engine::Text>> m_AllTexts;

protected:
    // Detail and history rows inherit this answer unless they override it themselves.
    bool WantsUpdate() const override { return false; }
};

// One character's single-draw probability.
class GachaInfoDetail : public GachaInfoDataSlot {
public:
    BRACKWEN_CLASS_NAME("GachaInfoDetail")
    static constexpr int kTEXT_PERCENT = 348019;
    // The percentage comes in beside the entry rather than being read from it; the pair matches a
    // DetailRate from ComputeRates.
    void UpdateDetail(const GachaListData& entry, float percentage);
    void DisposeObject() override;

    const UserCharacterData* Character() const { return m_Character; }
    bool IsPickup() const { return m_IsPickup; }
    float Percentage() const { return m_Percentage; }

    engine::Ref<engine::Text> m_PrecentageText;

private:
    // The base row has no field for its character, so each subclass keeps its own. It is a plain
    // pointer that keeps nothing alive, and it is null at first, so callers of Character() must
    // allow for null.
    const UserCharacterData* m_Character = nullptr;
    bool m_IsPickup = false;
    float m_Percentage = 0;
};

// One character drawn, with its date.
class GachaInfoHistory : public GachaInfoDataSlot {
public:
    BRACKWEN_CLASS_NAME("GachaInfoHistory")
    static constexpr int kTEXT_DATE = 348024;
    void UpdateHistory(const UserCharacterData* character, int64_t epochTime);
    void DisposeObject() override;

    const UserCharacterData* Character() const { return m_Character; }
    int64_t EpochTime() const { return m_EpochTime; }

    engine::Ref<engine::Text> m_DateText;

private:
    const UserCharacterData* m_Character = nullptr;
    // Held in 64 bits: a 32-bit count of seconds since the epoch would overflow in 2038.
    int64_t m_EpochTime = 0;
};

// A featured character's card in a pick-up group.
class GachaInfoSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaInfoSlot")
    void UpdateSlot(const UserCharacterData* character);
    void DisposeObject() override;
    const UserCharacterData* Character() const { return m_Character; }

    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Image> m_ElemantalIcon;
    engine::Ref<engine::Image> m_EsperImage;
    // The esper picture and the guide picture each have a root object of their own, which lets one
    // be switched as a whole without touching the other.
    engine::Ref<engine::SceneObject> m_EsperImageRoot;
    engine::Ref<engine::Image> m_GuideImage;
    engine::Ref<engine::SceneObject> m_GuideImageRoot;
    engine::Ref<UIGradient> m_BackgroundGradient;

protected:
    bool WantsUpdate() const override { return false; }

private:
    const UserCharacterData* m_Character = nullptr;
};

// The featured characters of one pick-up rate and their share of their list.
class GachaInfoGroup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaInfoGroup")
    static constexpr int FloatingPlace = 4;
    static constexpr int kTEXT_PERCENT = 348017;

    // Takes the two things a PickupGroup carries as Entries and GroupRate. Grade and Probability
    // are not passed in here; they are public fields of the component.
    void UpdateGroup(const std::vector<const GachaListData*>& sameProbPickups, int groupRate);
    void DisposeObject() override;

    kGRADE Grade = kGRADE::None;
    float Probability = 0;
    const std::vector<engine::Ref<GachaInfoSlot>>& SlotList() const { return m_SlotList; }

    engine::Ref<engine::Image> m_GradeSprite;
    engine::Ref<engine::Text> m_Percentage;
    engine::Ref<engine::SceneObject> m_SlotRoot;

protected:
    bool WantsUpdate() const override { return false; }

private:
    void DisposeSlots();
    // SlotList() hands this vector out by reference, so no iterator into it may be kept across a
    // call that rebuilds or disposes the slots.
    std::vector<engine::Ref<GachaInfoSlot>> m_SlotList;
};

// The odds and the draw history of a banner.
class GachaInfoPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaInfoPopup")
    static constexpr int kHISTORY_ROWS = 100;
    static constexpr int kTEXT_HEADING = 348023;

    // A pick-up group: the featured entries of one rate in one list.
    struct PickupGroup {
        // Borrowed pointers to table rows: the rows must outlive any use of the group.
        std::vector<const GachaListData*> Entries;
        int GroupRate = 0;
        kGRADE Grade = kGRADE::None;
        float Probability = 0;
    };
    struct DetailRate {
        const GachaListData* Entry = nullptr;
        float Percentage = 0;
    };
    // Returned by value from a static function, so the odds can be worked out without a popup
    // instance.
    struct Rates {
        // In the order they are shown, top first.
        std::vector<PickupGroup> Groups;
        std::vector<DetailRate> Details;
    };
    // The single-draw odds of a banner's unlocked entries, from the tables.
    static Rates ComputeRates(const GachaData& gachaData);

    static void RegisterTemplate();
    // Drops the row pools the gacha screen made for the popup.
    static void ClearPools();

    void UpdatePopup(const GachaData* gachaData);
    void OnToggleProbTab(bool isOn);
    void OnToggleHistoryTab(bool isOn);
    void UpdateProbTab(const GachaData* gachaData);
    // Oldest first, as the server keeps them.
    void UpdateHistoryTab(const std::vector<std::shared_ptr<UserGachaRecord>>& records);

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;

    // These return the live vectors and not copies, so their contents change whenever the popup
    // refills or disposes its rows.
    const std::vector<engine::Ref<GachaInfoGroup>>& InfoGroups() const { return m_InfoGroups; }
    const std::vector<engine::Ref<GachaInfoDetail>>& InfoDetails() const { return m_InfoDetails; }
    const std::vector<engine::Ref<GachaInfoHistory>>& InfoHistories() const { return m_InfoHistories; }
    bool IsUpdatedProbTab() const { return m_IsUpdatedProbTab; }
    bool IsUpdatedHistoryTab() const { return m_IsUpdatedHistoryTab; }

    engine::Ref<engine::ScrollRect> m_GachaDetailScroll;
    engine::Ref<engine::SceneObject> m_GachaDetailRoot;
    engine::Ref<engine::SceneObject> m_GachaInfoTitle;
    engine::Ref<engine::Text> m_GachaInfoTitleText;
    engine::Ref<engine::ScrollRect> m_GachaHistoryScroll;
    engine::Ref<engine::CanvasGroup> m_HistoryScrollGroup;
    engine::Ref<engine::Toggle> m_ToggleProb;
    engine::Ref<engine::Toggle> m_ToggleHistory;

private:
    void DisposeRows();
    // The rows are taken by value because a coroutine keeps such parameters in its own frame: the
    // list stays valid across suspensions even if the member vector is cleared meanwhile. The
    // handles inside can still go null.
    template <typename Row>
    engine::Routine UpdateLayout(std::vector<engine::Ref<Row>> rows, bool revealHistory);

    std::vector<engine::Ref<GachaInfoGroup>> m_InfoGroups;
    std::vector<engine::Ref<GachaInfoDetail>> m_InfoDetails;
    std::vector<engine::Ref<GachaInfoHistory>> m_InfoHistories;
    const GachaData* m_GachaData = nullptr;
    // Separate flags let each tab be filled independently of the other; both start false.
    bool m_IsUpdatedProbTab = false;
    bool m_IsUpdatedHistoryTab = false;
};
