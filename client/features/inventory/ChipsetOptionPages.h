/*
 * Declares the option side of chipset upgrading: a page that re-rolls sub options, a popup that
 * queues questions, a popup that re-rolls towards a target, and an overclock page. The two pages
 * are plain classes holding scene references, while the popups derive from SUI. The option page
 * and both popup and page rows share one slot type, so a change to that slot reaches the reset
 * popup too. Apart from the question popup, these screens take the chipset record through UpdateUI
 * and hold it as a shared pointer, so it stays alive while they point at it.
 */
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/ChipsetModules.h"
#include "engine/routine/Routine.h"

// A forward declaration is enough while this header only names the type in references and shared
// pointers; a source that reads its fields has to include the full definition.
class UserChipsetData;
namespace engine {
class Animation;
class Slider;
}

// The tabs of the upgrade screen.
enum class ChipsetUpgradeTab { Levelup = 0, Option = 1, Overclock = 2 };

// The lock and re-roll rules both the option page and the reset popup follow.
struct ChipsetLockRules {
    // The cap CanSwitch compares with. The count passed there is the one before the switch: with a
    // cap of 2, one locked row may become two (1 + 1 <= 2), a third is refused, and unlocking is
    // accepted at any count.
    static int MaxLock();
    static int MaxReset();
    // "Item_Chipset_LockCost{locks + 1}": (item id, quantity).
    static std::pair<int, int> ResetCost(int locks);
    // Whether a row may switch to `lock` with `locks` rows locked now.
    static bool CanSwitch(int locks, bool lock) { return lock ? locks + 1 <= MaxLock() : true; }
    // A value at or above its row's eighth step.
    static bool IsHighOption(const UserChipsetData& data);
};

// The option page: three sub options with lock marks, the reset count and cost, one re-roll per touch.
class ChipsetUpgradeOptionPage {
public:
    // ChipsetOptionResetPopup repeats these ids, with 315043 under the name kRESET_OPTION_STRING.
    // Edit both places together to keep the wording of the two screens the same.
    static constexpr int kVALID_LOCK_STRING = 315040;
    static constexpr int kINVALID_LOCK_STRING = 315053;
    static constexpr int kRESET_COUNT_STRING = 315043;

    // Public because ChipsetOptionResetPopup builds its own rows from it. Page and popup each hold
    // separate slot objects, so a lock set on one does not by itself appear on the other.
    class ChipsetOptionSlot {
    public:
        static constexpr int kOPTION_VALUE_STRING = 315006;
        engine::Ref<engine::Image> m_ImageOfStatType;
        engine::Ref<engine::Text> m_TextOfValue;
        engine::Ref<engine::SceneObject> m_ObjectOfMaxValue;
        engine::Ref<engine::Slider> m_SliderOfGauge;
        engine::Ref<engine::SceneObject> m_ObjectOfLock;
        engine::Ref<engine::SceneObject> m_ObjectOfUnLock;

        void UpdateUI(int optionId, int value);
        void SetLock(bool on);
        bool IsLock() const { return m_IsLock; }

    private:
        // Code outside the slot can read this through IsLock but cannot assign it directly. A new
        // row starts unlocked.
        bool m_IsLock = false;
    };

    engine::Ref<engine::SceneObject> m_Object;
    std::vector<ChipsetOptionSlot> m_ListOfChipsetOption;
    engine::Ref<engine::Text> m_TextOfLockCount;
    engine::Ref<engine::Image> m_ImageOfResetCost;
    engine::Ref<engine::Text> m_TextOfResetCost;
    engine::Ref<engine::Text> m_TextOfResetCount;
    engine::Ref<engine::SceneObject> m_ObjectOfResetButtonLock;
    // Sends Refresh to the upgrade screen.
    std::function<void()> m_OnRefresh;

    void UpdateUI(std::shared_ptr<UserChipsetData> data);
    void OnTouchLock(int index);
    void OnTouchCost();
    void OnTouchSetting();
    void OnTouchReset();
    int LockCount() const;
    // Hands out a reference to the member, not a new owner. Copy the shared_ptr to keep the record
    // across a later UpdateUI, which may replace it.
    const std::shared_ptr<UserChipsetData>& Data() const { return m_Data; }

private:
    void UpdateCost();
    std::shared_ptr<UserChipsetData> m_Data;
};

// The re-roll questions; each may be skipped for the rest of the game day.
class ChipsetOptionCheckPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetOptionCheckPopup")
    enum class kTAB_TYPE { Default = 0, HighOption = 1 };
    static constexpr const char* kSHOW_ANIMATION = "UI_CommonPopup_Show";
    static constexpr const char* kHIDE_ANIMATION = "UI_CommonPopup_Hide";
    using Entry = std::pair<kTAB_TYPE, std::function<void()>>;

    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::Text> m_TextOfDesc;

    void Initialization() override;
    using SUI::UpdateUI;
    // The using line above keeps the base class overloads visible; without it this declaration
    // would hide them for callers holding this type.
    void UpdateUI(std::vector<Entry> list);
    engine::Ref<engine::SceneObject> m_ObjectOfCheck;
    void OnTouchCheckBox(bool isOn);
    bool IsCheck() const { return m_IsCheck; }
    void OnTouchConfirm();
    void OnTouchCancel();
    void OnHideAnimationEnd();
    void OnEscapeEvent() override;
    kTAB_TYPE CurrentTabType() const { return m_CurrentTabType; }
    static void RegisterTemplate();

private:
    void Next();
    void Close();
    // Pending questions, each paired with the action for its confirmation. A deque lets the front
    // one be removed without shifting the rest.
    std::deque<Entry> m_ListOfPopup;
    bool m_IsCheck = false;
    kTAB_TYPE m_CurrentTabType = kTAB_TYPE::Default;
    // Empty until a question supplies an action. Calling an empty std::function throws
    // std::bad_function_call, so test it first.
    std::function<void()> m_CurrentOnConfirm;
    bool m_IsConfirm = false;
};

// The automatic reset: a target kind and step, then re-rolls until one is reached.
class ChipsetOptionResetPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetOptionResetPopup")
    enum class StopReason { Complete = 0, UnderCost = 1, ResetCount = 2 };
    static constexpr int kRESET_OPTION_STRING = 315043;
    static constexpr int kVALID_LOCK_STRING = 315040;
    static constexpr int kINVALID_LOCK_STRING = 315053;
    static constexpr int kSTOP_RESET_STRING = 315054;
    static constexpr int kRANGE_STRING = 315048;

    struct StatSlot {
        engine::Ref<engine::Text> m_TextOfOption;
        engine::Ref<engine::SceneObject> m_ObjectOfSelect;
        // Points at a table row without owning it, and is null until one is assigned. The row must
        // outlive the slot.
        const ChipsetPickupOptionData* m_Data = nullptr;
    };

    ChipsetSlotIconModule m_ChipsetIcon;
    // Same row type as the option page, but a separate list with its own lock flags; LockCount
    // here and on the page therefore belong to different rows.
    std::vector<ChipsetUpgradeOptionPage::ChipsetOptionSlot> m_ListOfChipsetOption;
    std::vector<StatSlot> m_ListOfStatSlots;
    engine::Ref<engine::Slider> m_SliderOfResetTarget;
    engine::Ref<engine::SceneObject> m_ObjectOfMinusLock, m_ObjectOfPlusLock;
    engine::Ref<engine::SceneObject> m_ObjectOfOptionRange;
    engine::Ref<engine::Text> m_TextOfOptionRange;
    engine::Ref<engine::SceneObject> m_ObjectOfResetTarget;
    engine::Ref<engine::Text> m_TextOfOptionTarget;
    engine::Ref<engine::Text> m_TextOfLockCount;
    engine::Ref<engine::SceneObject> m_ObjectOfResetCost;
    engine::Ref<engine::Image> m_ImageOfResetCost;
    engine::Ref<engine::Text> m_TextOfResetCost;
    engine::Ref<engine::SceneObject> m_ObjectOfResetButton;
    engine::Ref<engine::Text> m_TextOfResetCount;
    engine::Ref<engine::SceneObject> m_ObjectOfResetButtonLock;

    using SUI::UpdateUI;
    void UpdateUI(std::shared_ptr<UserChipsetData> data);
    void OnTouchLock(int index);
    void OnTouchCost();
    void OnTouchInfo();
    void OnTouchMinus();
    void OnTouchPlus();
    void OnSliderValueChanged(float value);
    void OnTouchReset();
    // Receives the table row itself rather than a position in m_ListOfStatSlots, so the choice
    // does not depend on the order of the slots.
    void OnTouchStatSlotEvent(const ChipsetPickupOptionData* row);
    void OnEscapeEvent() override;
    void DisposeObject() override;
    static void RegisterTemplate();

    bool IsPlaying() const { return m_IsPlaying; }
    int TargetOptionIndex() const { return m_TargetOptionIndex; }
    float SliderValue() const { return m_Slider; }
    const ChipsetPickupOptionData* TargetStatData() const { return m_TargetStatData; }
    // The option row the target names in the chipset's group; null when none.
    const ChipsetOptionGroupData* TargetRow() const;
    int LockCount() const;
    const std::shared_ptr<UserChipsetData>& Data() const { return m_Data; }
    // The slider position after a move to `value`: steps of (row steps x 0.01), halves to even.
    static float SnapSlider(float value, int steps);

private:
    engine::Routine PlayReset();
    void UpdateTarget();
    void UpdateCost();
    void UpdateResetCount();
    void Stop(StopReason reason);
    void SetIndexFromSlider();

    std::shared_ptr<UserChipsetData> m_Data;
    // Null while no kind is chosen. Like the slot's pointer, it does not own the row.
    const ChipsetPickupOptionData* m_TargetStatData = nullptr;
    // Starts at 1 while m_Slider starts at 0, so the two are on different scales and cannot stand
    // in for each other.
    int m_TargetOptionIndex = 1;
    float m_Slider = 0;
    // Kept as a member so that the running routine can still be reached from other methods after
    // the call that started it has returned.
    engine::RoutineHandle m_CoroutineOfReset;
    bool m_IsPlaying = false;
    bool m_IsComplete = false;
    bool m_IsAnswered = false;
    bool m_HasFailed = false;
    int m_ResetRequest = 0;
};

// Overclock: one sub option not yet at its top goes there, for an essence item.
class ChipsetUpgradeOverclock {
public:
    // The page stores its choice in the single m_SelectedIndex, so raising this limit would also
    // mean changing how the selection is kept.
    static constexpr int kOPTION_SELECT_MAX = 1;
    static constexpr int kVALID_OVERCLOCK_STRING = 315061;
    static constexpr int kINVALID_OVERCLOCK_STRING = 315066;
    static constexpr int kQUESTION_STRING = 315064;

    // Unrelated to the option page's slot despite the shared name. The lock has no public setter
    // here, so callers can read it but only drive the selection.
    class ChipsetOptionSlot {
    public:
        static constexpr int kOPTION_VALUE_STRING = 315006;
        engine::Ref<engine::Image> m_ImageOfStatType;
        engine::Ref<engine::Text> m_TextOfBeforeValue;
        engine::Ref<engine::SceneObject> m_ObjectOfMaxValue;
        engine::Ref<engine::SceneObject> m_ObjectOfAfter;
        engine::Ref<engine::Text> m_TextOfAfterValue;
        engine::Ref<engine::Slider> m_SliderOfGauge;
        engine::Ref<engine::Image> m_ImageOfAfterGauge;
        engine::Ref<engine::SceneObject> m_ObjectOfLock;
        engine::Ref<engine::SceneObject> m_ObjectOfSelect;

        // Takes the whole record and a number, where the option page's slot takes an option id and
        // a value, so the caller does not have to resolve the option first.
        void UpdateUI(const UserChipsetData& data, int k);
        void SetSelect(bool on);
        bool IsSelect() const { return m_IsSelect; }
        bool IsLock() const { return m_IsLock; }

    private:
        bool m_IsSelect = false;
        bool m_IsLock = false;
    };

    engine::Ref<engine::SceneObject> m_Object;
    std::vector<ChipsetOptionSlot> m_ListOfChipsetOption;
    engine::Ref<engine::Text> m_TextOfOverclockSelect;
    engine::Ref<engine::SceneObject> m_ObjectOfOverclockCost;
    engine::Ref<engine::Image> m_ImageOfOverclockCost;
    engine::Ref<engine::Text> m_TextOfOverclockCost;
    engine::Ref<engine::SceneObject> m_ObjectOfOverclockButtonLock;
    // Unset until the owner assigns it, so check it before a call: an empty std::function throws
    // when invoked.
    std::function<void()> m_OnRefresh;

    void UpdateUI(std::shared_ptr<UserChipsetData> data);
    void OnTouchSelect(int index);
    void OnTouchCost();
    void OnTouchOverclock();
    int SelectedIndex() const { return m_SelectedIndex; }
    int SelectedCount() const;

private:
    void UpdateOverclockCost();
    std::shared_ptr<UserChipsetData> m_Data;
    int m_SelectedIndex = 0;
};
