#pragma once
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;
class EventData;
struct MinigamePuzzleListData;
struct SeasonalGroupData;

// The hub of a seasonal event with a puzzle: its time left, its currency and
// the buttons to the pick-up, decorations, missions and the piece catalog.
class Christmas : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("Christmas")
    static constexpr int kTEXT_DAYS = 348003;
    static constexpr int kTEXT_DAYS_HOURS = 348004;
    static constexpr int kTEXT_HOURS_MINUTES = 348005;
    static constexpr int kTEXT_MINUTES_SECONDS = 348006;
    static constexpr int kTEXT_ENDED = 1202;

    engine::Ref<engine::Text> m_RemainText;
    engine::Ref<CommonAssetSlot> m_AssetSlot;
    engine::Ref<engine::Image> m_ButtonIconImage;
    engine::Ref<engine::Image> m_TitleImage;

    static std::string FormatRemain(int64_t milliseconds);
    void UpdateUI(int groupId);
    void UpdateRemain(int64_t now);
    void OnTouchCatalog();
    // The pick-up, decoration and mission screens do not exist in this edition.
    void OnTouchPickUp() {}
    void OnTouchDeco() {}
    void OnTouchMission() {}
    void DisposeObject() override;

    int GroupId() const { return m_GroupId; }
    bool IsTicking() const { return m_TickRemain; }

    static void RegisterTemplate();

private:
    engine::Routine RemainTicker();

    int m_GroupId = 0;
    const SeasonalGroupData* m_Group = nullptr;
    const EventData* m_EventData = nullptr;
    bool m_TickRemain = false;
    engine::RoutineHandle m_TimeCoroutine;
};

// One puzzle piece of the catalog.
class ChristmasCatalogSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChristmasCatalogSlot")
    engine::Ref<engine::Image> m_Image;

    void UpdateUI(const MinigamePuzzleListData& data);
    void OnTouchSlot();
    void DisposeObject() override {}
    const MinigamePuzzleListData* Data() const { return m_Data; }

private:
    const MinigamePuzzleListData* m_Data = nullptr;
};

// The catalog of puzzle pieces: a box of 24, a box of 6 and one piece enlarged.
class ChristmasCatalogPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChristmasCatalogPopup")
    static constexpr int kBOX_24 = 24;
    static constexpr int kBOX_6 = 6;
    engine::Ref<engine::SceneObject> m_Box24;
    std::vector<engine::Ref<ChristmasCatalogSlot>> m_Slot24;
    engine::Ref<engine::SceneObject> m_Box6;
    std::vector<engine::Ref<ChristmasCatalogSlot>> m_Slot6;
    engine::Ref<engine::SceneObject> m_PreviewPopup;
    engine::Ref<engine::Image> m_PreviewImage;

    using SUI::UpdateUI;
    void UpdateUI() {}
    void UpdatePreviewPopup(const MinigamePuzzleListData& data);
    void OnTouchPreviewPopup();
    void OnEscapeEvent() override;
    const MinigamePuzzleListData* Previewed() const { return m_Previewed; }

    static void RegisterTemplate();

private:
    const MinigamePuzzleListData* m_Previewed = nullptr;
};
