#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/player/UserData.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/CharacterGridListSlot.h"
#include "client/ui/common/SortingData.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class StageSeqData;

// The slide-in grid of the player's espers from which another screen picks
// one. It sorts its cells by the options of its owner's rule, offers the sort
// popup and a reverse button, and hands the picked esper to the owner's slot
// action. Closed and inactive until Show.
class CharacterGridListPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterGridListPopup")
    // What the picker is opened for.
    enum class kRULE { Default = 0, Formation = 1, Preview = 2, Explore = 3 };
    using kSORTING_TYPE = SortingHelper::kSORTING_TYPE;
    static constexpr int kTEXT_SORT_GRADE = 51301;
    static constexpr int kTEXT_SORT_LEVEL = 51203;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr const char* kCLONE_UPGRADE_BUTTON = "UpgradeButton";
    static constexpr const char* kTUTORIAL_KEY_UPGRADE = "에스퍼전투편성버튼";

    static inline engine::Event<> OnShow;
    static inline engine::Event<> OnHide;
    // While it has subscribers the back button is theirs.
    static inline engine::Event<> OnBack;

    engine::Ref<engine::Button> m_BackgroundButton;
    engine::Ref<engine::CanvasGroup> m_TopbarCanvasGroup;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    engine::Ref<engine::GridLayoutGroup> m_CharacterSlotLayout;
    engine::Ref<engine::Toggle> m_EmptyToggle;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    engine::Ref<DOTweenAnimationArray> m_TweenBegin;
    engine::Ref<DOTweenAnimationArray> m_TweenEnd;
    engine::Ref<engine::Text> m_SortingButtonText;
    engine::Ref<engine::Image> m_SortingReverseIcon;
    // Owners set it after Initialze; cells take the action in force at UpdateList.
    std::function<void(const ActorData*)> m_SlotAction;

    static void RegisterTemplate();
    // Where the picker learns the stage of the open battle-ready screen, which
    // decides the team it marks as buffed; null while none is open.
    static void SetBattleReadyStageSource(std::function<const StageSeqData*()> source);

    void Initialization() override;
    void Initialze(kRULE rule);
    void Show() override;
    void Hide() override;
    void DisposeObject() override;

    // Rebuilds the cells; the cell of onSlotIndex starts picked, else the empty choice.
    void UpdateList(const UserList<UserEsperData>& datas, std::optional<int> onSlotIndex);
    // Element records, read as the player's espers; nothing preselected.
    void UpdateList(const UserList<UserElementData>& datas);
    void UpdateForming(const std::vector<int>& formingIndexes);
    void UpdateExploreFormation(const std::set<int>& formationHashSet);

    void ReorderGrid() { ReorderGrid(m_CurrentSorting); }
    void ReorderGrid(const std::vector<kSORTING_TYPE>& sorting);
    void OrderThenBy(const std::function<UserList<UserElementData>(const UserList<UserElementData>&)>& reorder);

    void OnTouchSortingPopup();
    void OnTouchSortingReverse();
    void RevertSortingReverse();
    void OnSortingSelect(const SortingData& sorting);
    void OnTouchBack();

    void SetEmptyToggle(bool isOn);
    // The esper of the picked cell; 0 for none.
    int CurrentEsperIndex() const;
    bool IsShowing() const;
    void SetBlockRaycasts(bool isRaycast);
    void SetActiveBackgroundEvent(bool isEnable);

    // Lays an invisible button over `rect` (its rectangle as it is now), once per tag.
    void MakeCloneButton(const std::string& tag, engine::Transform* rect, const std::vector<std::function<void()>>& callbacks);
    void RemoveCloneButton(const std::string& tag);
    void InitSlotCallback(std::function<void(const ActorData*)> callback) { m_SlotAction = std::move(callback); }
    void DisposeSlots();

    kRULE Rule() const { return m_Rule; }
    const std::vector<SortingData>& SortingOptions(kRULE rule) const;
    int CurrentSortingType() const { return m_CurrentSortingType; }
    const std::vector<kSORTING_TYPE>& CurrentSorting() const { return m_CurrentSorting; }
    bool IsListReverse() const { return m_IsListReverse; }
    const UserList<UserElementData>& Datas() const { return m_Datas; }
    CharacterGridListSlot* Slot(int esperIndex) const;
    // The cells as the grid shows them.
    std::vector<CharacterGridListSlot*> SlotsInOrder() const;
    engine::SceneObject* CloneButton(const std::string& tag) const;

private:
    void BuildSortingOptions();
    void ApplyOrder();
    void SetActiveWithTopCheck(bool active);

    std::map<kRULE, std::vector<SortingData>> m_SortingOptions;
    kRULE m_Rule = kRULE::Default;
    std::vector<kSORTING_TYPE> m_CurrentSorting;
    int m_CurrentSortingType = 0;
    UserList<UserElementData> m_Datas;
    bool m_IsListReverse = false;
    tsl::ordered_map<int, engine::Ref<CharacterGridListSlot>> m_Slots;
    std::map<std::string, engine::Ref<engine::SceneObject>> m_CloneButtons;
};
