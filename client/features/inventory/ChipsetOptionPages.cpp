/*
 * Runs the chipset option pages: the option list with its single re-roll, the confirm questions
 * before it, the popup that re-rolls until a target is met, and the overclock that raises an
 * option to its top step. Each page takes its chipset through Stored, fills its rows, then derives
 * costs and button locks from what the rows show, so rows must be filled before costs. Button
 * touches test the lock object's active state rather than recomputing the rule. Server answers
 * come back through callbacks that refresh the page or, in the auto re-roll, set flags that a
 * coroutine polls.
 */
#include "client/features/inventory/ChipsetOptionPages.h"

#include <algorithm>
#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/core/YieldInstructionCache.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"

namespace {

constexpr int kSOUND_TOUCH = 1;
constexpr int kSOUND_CHECK = 4;
constexpr int kSOUND_CLOSE = 5;
constexpr int kSOUND_REFUSED = 13;
constexpr int kSOUND_LOCK = 29;
constexpr int kSOUND_UNLOCK = 30;
constexpr int kDEFAULT_QUESTION = 315044;
constexpr int kHIGH_OPTION_QUESTION = 315045;
// Stop shows these two toasts, when an automatic run ends without meeting its target.
constexpr int kRESET_COUNT_TOAST = 315051;
constexpr int kUNDER_COST_TOAST = 315052;
constexpr const char* kSHORT_COLOR = "#D93131";
constexpr const char* kENOUGH_COLOR = "#FFFFFF";

void ShowObj(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
// An unset reference counts as not shown, so a button whose lock object is missing is treated as
// unlocked.
bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
using sceneobjects::SetText;
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
std::string Bundle(int id, std::initializer_list<platform::FormatArg> args) {
    return TextManager::Instance()->GetBundleTextFormating(id, args);
}
// Reads one number of a config row and gives 0 when the row or the index is missing. A missing
// limit thus closes a feature rather than opening it: with MaxReset 0, resetCount >= 0 holds and
// the reset button is locked.
int ConfigInt(const std::string& key, int index) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    if (!row || index < 0 || index >= static_cast<int>(row->ConfigValue.size())) return 0;
    return row->ConfigValue[static_cast<size_t>(index)].ToInt();
}
std::string StatName(kSTAT stat) {
    const StatData* row = TableManager::Instance()->GetStatData(stat);
    return row ? TextManager::Instance()->GetBundleText(row->Index_DESC) : std::string();
}
// "12" for plain numbers, "2.5%" for hundredths of a percent; the row's text (315006) carries the sign.
std::string OptionValueText(int value, kVALUE_TYPE type) {
    if (type == kVALUE_TYPE::Add) return std::to_string(value);
    return platform::Format("{0:0.##}%", {value / 100.0});
}
// Share of the row's steps reached, by position and not by size. With steps 10, 20, 30, 40 a value
// of 30 is the third of four and gives 0.75. A value that is not exactly one of the steps gives 0.
float Gauge(const ChipsetOptionGroupData& row, int value) {
    const std::vector<int> steps = row.GetAllSubValue();
    const auto at = std::find(steps.begin(), steps.end(), value);
    if (at == steps.end() || steps.empty()) return 0;
    return static_cast<float>(at - steps.begin() + 1) / static_cast<float>(steps.size());
}
// Takes the last step as the highest, so a row must list its steps in rising order. A row without
// steps gives 0.
int TopValue(const ChipsetOptionGroupData& row) {
    const std::vector<int> steps = row.GetAllSubValue();
    return steps.empty() ? 0 : steps.back();
}
void ShowItemInfo(int itemId) {
    PrefabCreator::CreateOrGetBundleSUI<ItemInfoPopup>([itemId](ItemInfoPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(itemId);
    });
}
// Writes the price and colours it by what the player holds. Holding exactly the price counts as
// enough: for a price of 5, 4 is short and 5 is not.
void ColorCost(const engine::Ref<engine::Text>& text, int itemId, int quantity) {
    engine::Text* t = text.Get();
    if (!t) return;
    t->SetText(std::to_string(quantity));
    const bool shortOf = DataManager::Instance()->GetUserItemQty(itemId) < quantity;
    t->SetColor(ColorHelper::HexToColor(shortOf ? kSHORT_COLOR : kENOUGH_COLOR, 255).ToColor());
}
ChipsetData::kTYPE_GROUP GroupOf(const UserChipsetData& chipset) {
    const ChipsetData* row = TableManager::Instance()->GetChipsetData(chipset.tid);
    return row ? row->ChipsetTypeGroup : ChipsetData::kTYPE_GROUP::None;
}
// k counts from 1, as the server's slots do, so callers looping from 0 pass k + 1. Gives null past
// the end. The pointer leads into data's own list and must not outlive it or a change to that
// list.
const ChipsetOptionData* SubOption(const UserChipsetData& data, int k) {
    return k >= 1 && k <= static_cast<int>(data.subSlotData.size()) ? &data.subSlotData[static_cast<size_t>(k - 1)] : nullptr;
}
// Prefers the player's stored copy of the chipset, so that a page reopened or refreshed after a
// server answer shows the present options. Falls back to the caller's object when the store has
// none, and gives null only for null.
std::shared_ptr<UserChipsetData> Stored(const std::shared_ptr<UserChipsetData>& data) {
    if (!data) return nullptr;
    std::shared_ptr<UserChipsetData> stored = DataManager::Instance()->GetChipsetData(data->chipsetId);
    return stored ? stored : data;
}
void Toast(int id) {
    if (UIToastCanvas* toast = UIToastCanvas::Instance()) toast->ShowToast(Bundle(id));
}
// The shared lock touch of the page and the popup: the mark flips at once and the server is told.
bool SwitchLock(const UserChipsetData& data, std::vector<ChipsetUpgradeOptionPage::ChipsetOptionSlot>& rows, int index) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return false;
    // The count is taken before the touch, and CanSwitch gets it together with the wanted state,
    // so it can judge a new lock against the locks already set.
    const int locks = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.IsLock(); }));
    const bool lock = !rows[static_cast<size_t>(index)].IsLock();
    if (!ChipsetLockRules::CanSwitch(locks, lock)) return false;
    // Rows count from 0 and the request's slots from 1: touching row 2 sends slot 3.
    NetworkManager::Instance()->ReqChipsetUpdateSubSlotLock(data.chipsetId, index + 1, lock, nullptr);
    rows[static_cast<size_t>(index)].SetLock(lock);
    SoundManager::Instance()->PlayUI(lock ? kSOUND_LOCK : kSOUND_UNLOCK);
    return true;
}
// Picks the text by whether another lock is still possible. With a limit of 2, one lock uses the
// valid text and two locks the invalid one; both are given the count and the limit.
void LockCountText(const engine::Ref<engine::Text>& text, int locks) {
    const int most = ChipsetLockRules::MaxLock();
    SetText(text, Bundle(locks < most ? ChipsetUpgradeOptionPage::kVALID_LOCK_STRING : ChipsetUpgradeOptionPage::kINVALID_LOCK_STRING,
                         {locks, most}));
}
// x to the nearest whole number, halves to the even neighbour.
double Nearest(double x) { return std::nearbyint(x); }

} // namespace

// ---- Rules -----------------------------------------------------------------------------

int ChipsetLockRules::MaxLock() { return ConfigInt("Item_Chipset_MaxLock", 0); }
int ChipsetLockRules::MaxReset() { return ConfigInt("Item_Chipset_MaxReset", 0); }

// Item id and quantity of one re-roll, which depend on how many options are locked. The config
// keys count from 1: no locks reads Item_Chipset_LockCost1, two locks read Item_Chipset_LockCost3.
// A missing row gives item 0 and quantity 0.
std::pair<int, int> ChipsetLockRules::ResetCost(int locks) {
    const std::string key = "Item_Chipset_LockCost" + std::to_string(locks + 1);
    return {ConfigInt(key, 0), ConfigInt(key, 1)};
}

// True when at least one option has reached the eighth step of its row, which makes OnTouchReset
// ask a second question.
bool ChipsetLockRules::IsHighOption(const UserChipsetData& data) {
    for (const ChipsetOptionData& option : data.subSlotData) {
        const ChipsetOptionGroupData* row = TableManager::Instance()->GetChipsetOptionGroupData(option.optionTid);
        // A zero eighth step means the row has no such step. Without that test, an option of a
        // shorter row would count as high at any value from 0 up.
        if (row && row->SubValue_8 != 0 && option.value >= row->SubValue_8) return true;
    }
    return false;
}

// ---- Option rows ---------------------------------------------------------------------------

void ChipsetUpgradeOptionPage::ChipsetOptionSlot::UpdateUI(int optionId, int value) {
    const ChipsetOptionGroupData* row = TableManager::Instance()->GetChipsetOptionGroupData(optionId);
    // Callers pass id 0 for a slot without an option. The row then shows a dash and an empty gauge
    // instead of keeping what the previous chipset left there.
    if (!row) {
        SetText(m_TextOfValue, "-");
        ShowObj(m_ObjectOfMaxValue, false);
        if (engine::Slider* s = m_SliderOfGauge.Get()) s->SetValueWithoutNotify(0);
        return;
    }
    ResourcesLoad::UpdateStatImage(m_ImageOfStatType.Get(), row->SubStatType);
    if (engine::Slider* s = m_SliderOfGauge.Get()) s->SetValueWithoutNotify(Gauge(*row, value));
    ShowObj(m_ObjectOfMaxValue, value == TopValue(*row));
    SetText(m_TextOfValue, Bundle(kOPTION_VALUE_STRING, {StatName(row->SubStatType), OptionValueText(value, row->SubValueType)}));
}

// The flag and the two marks change together here. LockCount and SwitchLock read the flag, so a
// lock set by showing the marks alone would not be priced.
void ChipsetUpgradeOptionPage::ChipsetOptionSlot::SetLock(bool on) {
    m_IsLock = on;
    ShowObj(m_ObjectOfLock, on);
    ShowObj(m_ObjectOfUnLock, !on);
}

// ---- Option page -------------------------------------------------------------------------

int ChipsetUpgradeOptionPage::LockCount() const {
    // Counts the rows on screen, not the isLock flags in m_Data, so a lock just touched changes
    // the price before the server has answered.
    return static_cast<int>(std::count_if(m_ListOfChipsetOption.begin(), m_ListOfChipsetOption.end(), [](const auto& r) { return r.IsLock(); }));
}

void ChipsetUpgradeOptionPage::UpdateUI(std::shared_ptr<UserChipsetData> data) {
    m_Data = Stored(data);
    if (!m_Data) return;
    for (size_t k = 0; k < m_ListOfChipsetOption.size(); ++k) {
        const ChipsetOptionData* option = SubOption(*m_Data, static_cast<int>(k) + 1);
        m_ListOfChipsetOption[k].UpdateUI(option ? option->optionTid : 0, option ? option->value : 0);
        m_ListOfChipsetOption[k].SetLock(option && option->isLock);
    }
    SetText(m_TextOfResetCount, Bundle(kRESET_COUNT_STRING, {m_Data->resetCount, ChipsetLockRules::MaxReset()}));
    // This object is both the visible lock and the state that OnTouchReset tests, so it has to be
    // refreshed whenever the reset count may have changed.
    ShowObj(m_ObjectOfResetButtonLock, m_Data->resetCount >= ChipsetLockRules::MaxReset());
    // Comes after the loop because the price depends on the lock flags that SetLock has just
    // written.
    UpdateCost();
}

void ChipsetUpgradeOptionPage::UpdateCost() {
    const auto [item, quantity] = ChipsetLockRules::ResetCost(LockCount());
    ResourcesLoad::UpdateItemImage(m_ImageOfResetCost.Get(), item);
    ColorCost(m_TextOfResetCost, item, quantity);
    LockCountText(m_TextOfLockCount, LockCount());
}

void ChipsetUpgradeOptionPage::OnTouchLock(int index) {
    // A refused switch changes nothing, so the price is left as it is.
    if (!m_Data || !SwitchLock(*m_Data, m_ListOfChipsetOption, index)) return;
    UpdateCost();
}

void ChipsetUpgradeOptionPage::OnTouchCost() { ShowItemInfo(ChipsetLockRules::ResetCost(LockCount()).first); }

void ChipsetUpgradeOptionPage::OnTouchSetting() {
    // The popup's setup gets copies of the chipset and the refresh callback instead of this page,
    // so it does not depend on the page still being there when it runs.
    std::shared_ptr<UserChipsetData> data = m_Data;
    if (!data) return;
    auto refresh = m_OnRefresh;
    PrefabCreator::CreateOrGetBundleSUI<ChipsetOptionResetPopup>([data, refresh](ChipsetOptionResetPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(data);
        // The popup re-rolls on its own, so the page is refreshed once, when the popup is
        // disposed, and not after each roll.
        if (refresh) popup->SetDisposeCallback(refresh);
    });
}

void ChipsetUpgradeOptionPage::OnTouchReset() {
    if (!m_Data) return;
    if (Shown(m_ObjectOfResetButtonLock)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    const std::string id = m_Data->chipsetId;
    auto refresh = m_OnRefresh;
    // The request is packed into a function that the check popup runs once its questions are
    // answered. It holds the chipset id by value, so a later change of m_Data cannot redirect it.
    // On an error the page is not refreshed.
    std::function<void()> reroll = [id, refresh] {
        NetworkManager::Instance()->ReqChipsetResetSubSlotRandom(id, [refresh](const platform::JSONNode&, bool isError) {
            if (!isError && refresh) refresh();
        });
    };
    std::vector<ChipsetOptionCheckPopup::Entry> list;
    // For a chipset with a high option the first entry carries no action: confirming it only leads
    // to the second question, and the re-roll goes out after that one. Cancelling either question
    // drops the whole list, so nothing is sent.
    if (ChipsetLockRules::IsHighOption(*m_Data)) {
        list.emplace_back(ChipsetOptionCheckPopup::kTAB_TYPE::Default, nullptr);
        list.emplace_back(ChipsetOptionCheckPopup::kTAB_TYPE::HighOption, reroll);
    } else {
        list.emplace_back(ChipsetOptionCheckPopup::kTAB_TYPE::Default, reroll);
    }
    PrefabCreator::CreateOrGetBundleSUI<ChipsetOptionCheckPopup>([list](ChipsetOptionCheckPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(list);
    });
}

// ---- Check popup ---------------------------------------------------------------------------

namespace {
// Each question has its own saved time, so silencing the default question still leaves the
// high-option one asked. A reference is returned because Next reads the mark and OnTouchConfirm
// writes it.
int64_t& DayMark(LocalUserData& local, ChipsetOptionCheckPopup::kTAB_TYPE type) {
    return type == ChipsetOptionCheckPopup::kTAB_TYPE::HighOption ? local.RESET_CHIPSET_HIGH_OPTION_COOLTIME : local.RESET_CHIPSET_DEFAULT_COOLTIME;
}
} // namespace

void ChipsetOptionCheckPopup::Initialization() {
    // The registered action holds a reference that can be tested instead of a bare this, so a call
    // that comes after the popup is gone does nothing.
    engine::Ref<ChipsetOptionCheckPopup> self(this);
    RegisterAction("OnHideAnimationEnd", [self] {
        if (ChipsetOptionCheckPopup* p = self.Get()) p->OnHideAnimationEnd();
    });
    SUI::Initialization();
}

void ChipsetOptionCheckPopup::UpdateUI(std::vector<Entry> list) {
    if (list.empty()) {
        Close();
        return;
    }
    m_ListOfPopup.assign(list.begin(), list.end());
    Next();
}

// Works through the queue until an entry needs an answer. Entries silenced for the day run their
// action at once and the loop goes on; the first one that must be asked shows its text and
// returns. OnHideAnimationEnd calls in here again after a confirm. An empty queue closes the
// popup.
void ChipsetOptionCheckPopup::Next() {
    while (!m_ListOfPopup.empty()) {
        SoundManager::Instance()->PlayUI(kSOUND_CHECK);
        Entry entry = std::move(m_ListOfPopup.front());
        m_ListOfPopup.pop_front();
        m_CurrentTabType = entry.first;
        m_CurrentOnConfirm = std::move(entry.second);
        std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
        const int64_t mark = local ? DayMark(*local, m_CurrentTabType) : 0;
        if (Utility::IsValidFromResetTime(mark)) {
            SetText(m_TextOfDesc, Bundle(m_CurrentTabType == kTAB_TYPE::Default ? kDEFAULT_QUESTION : kHIGH_OPTION_QUESTION));
            if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(kSHOW_ANIMATION))
                AnimationExtension::PlayNaturally(*animation, kSHOW_ANIMATION);
            // The entry's action stays in m_CurrentOnConfirm until the player answers.
            return;
        }
        // Ticked earlier this game day: no question.
        if (auto action = std::move(m_CurrentOnConfirm)) action();
        // A moved-from function has no guaranteed state, so it is emptied explicitly. Otherwise
        // the action might be found and run a second time.
        m_CurrentOnConfirm = nullptr;
    }
    Close();
}

void ChipsetOptionCheckPopup::OnTouchCheckBox(bool isOn) {
    m_IsCheck = isOn;
    ShowObj(m_ObjectOfCheck, isOn);
}

void ChipsetOptionCheckPopup::OnTouchConfirm() {
    // The mark is written on confirm only. Ticking the box and then cancelling leaves the question
    // to be asked next time.
    if (m_IsCheck) {
        if (std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData()) {
            DayMark(*local, m_CurrentTabType) = ServerClock::GetKST();
            local->Save();
        }
    }
    // Set before the animation starts, because OnHideAnimationEnd reads it to tell a confirm from
    // a cancel.
    m_IsConfirm = true;
    engine::Animation* animation = m_Animation.Get();
    // The next step hangs on the end of the hide clip. Without the clip, or with the popup
    // inactive, that end would not come, so the handler is called directly.
    if (animation && animation->HasClip(kHIDE_ANIMATION) && GetSceneObject()->ActiveInHierarchy())
        AnimationExtension::PlayNaturally(*animation, kHIDE_ANIMATION);
    else
        OnHideAnimationEnd();
}

void ChipsetOptionCheckPopup::OnTouchCancel() {
    m_IsConfirm = false;
    engine::Animation* animation = m_Animation.Get();
    if (animation && animation->HasClip(kHIDE_ANIMATION) && GetSceneObject()->ActiveInHierarchy())
        AnimationExtension::PlayNaturally(*animation, kHIDE_ANIMATION);
    else
        OnHideAnimationEnd();
}

// Both answers end here. A cancel discards the questions still waiting along with the current
// action; a confirm runs the action and moves on to the next entry.
void ChipsetOptionCheckPopup::OnHideAnimationEnd() {
    if (!m_IsConfirm) {
        m_ListOfPopup.clear();
        Close();
        return;
    }
    // Cleared before the next question, so that an earlier confirm is not taken as the answer to
    // it.
    m_IsConfirm = false;
    if (auto action = std::move(m_CurrentOnConfirm)) action();
    m_CurrentOnConfirm = nullptr;
    Next();
}

void ChipsetOptionCheckPopup::Close() { UIInstanceManager::Instance()->Destroy<ChipsetOptionCheckPopup>(); }

void ChipsetOptionCheckPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    // Escape counts as a cancel of everything: the queue is emptied and the current action is not
    // run.
    m_ListOfPopup.clear();
    Close();
}

// ---- Reset popup -----------------------------------------------------------------------------

int ChipsetOptionResetPopup::LockCount() const {
    return static_cast<int>(std::count_if(m_ListOfChipsetOption.begin(), m_ListOfChipsetOption.end(), [](const auto& r) { return r.IsLock(); }));
}

void ChipsetOptionResetPopup::UpdateUI(std::shared_ptr<UserChipsetData> data) {
    m_Data = Stored(data);
    if (!m_Data) return;
    m_ChipsetIcon.UpdateUI(m_Data.get());
    for (size_t k = 0; k < m_ListOfChipsetOption.size(); ++k) {
        const ChipsetOptionData* option = SubOption(*m_Data, static_cast<int>(k) + 1);
        m_ListOfChipsetOption[k].UpdateUI(option ? option->optionTid : 0, option ? option->value : 0);
        m_ListOfChipsetOption[k].SetLock(option && option->isLock);
    }
    const std::vector<const ChipsetPickupOptionData*> rows = TableManager::Instance()->GetChipsetPickupOptionDatas();
    for (size_t i = 0; i < m_ListOfStatSlots.size(); ++i) {
        StatSlot& cell = m_ListOfStatSlots[i];
        // Cells beyond the table's rows get null, which OnTouchStatSlotEvent relies on to tell
        // empty cells from real ones.
        cell.m_Data = i < rows.size() ? rows[i] : nullptr;
        ShowObj(cell.m_ObjectOfSelect, false);
        if (cell.m_Data)
            SetText(cell.m_TextOfOption, platform::Format("{0}{1}", {StatName(cell.m_Data->SubStatType),
                                                                    std::string(cell.m_Data->SubValueType == kVALUE_TYPE::Add ? "+" : "%")}));
    }
    UpdateResetCount();
    UpdateCost();
    UpdateTarget();
}

// Finds the option row for the chosen stat: the chipset's type group selects an option group
// through the config, then stat and value type select the row in it. Gives null while no stat is
// chosen, and callers then leave the target alone.
const ChipsetOptionGroupData* ChipsetOptionResetPopup::TargetRow() const {
    if (!m_Data || !m_TargetStatData) return nullptr;
    const int group = ConfigInt("Item_ChipsetSubOptGroup_" + std::to_string(static_cast<int>(GroupOf(*m_Data))), 0);
    return TableManager::Instance()->GetChipsetOptionGroupData(group, m_TargetStatData->SubStatType, m_TargetStatData->SubValueType);
}

// Also puts the count text back after a run, since OnTouchReset replaces it with the stop text
// while one is going.
void ChipsetOptionResetPopup::UpdateResetCount() {
    if (!m_Data) return;
    SetText(m_TextOfResetCount, Bundle(kRESET_OPTION_STRING, {m_Data->resetCount, ChipsetLockRules::MaxReset()}));
    ShowObj(m_ObjectOfResetButtonLock, m_Data->resetCount >= ChipsetLockRules::MaxReset());
}

void ChipsetOptionResetPopup::UpdateCost() {
    const auto [item, quantity] = ChipsetLockRules::ResetCost(LockCount());
    ResourcesLoad::UpdateItemImage(m_ImageOfResetCost.Get(), item);
    ColorCost(m_TextOfResetCost, item, quantity);
    LockCountText(m_TextOfLockCount, LockCount());
}

// Redraws everything that follows from the chosen stat and step. The handlers change
// m_TargetStatData, m_TargetOptionIndex and m_Slider first and then call this, so the text, the
// end locks and the slider agree.
void ChipsetOptionResetPopup::UpdateTarget() {
    const bool chosen = m_TargetStatData != nullptr;
    ShowObj(m_ObjectOfResetButton, chosen);
    ShowObj(m_ObjectOfResetCost, chosen);
    ShowObj(m_ObjectOfResetTarget, chosen);
    ShowObj(m_ObjectOfOptionRange, chosen);
    const ChipsetOptionGroupData* row = TargetRow();
    if (!row) return;
    const std::vector<int> steps = row->GetAllSubValue();
    if (steps.empty()) return;
    SetText(m_TextOfOptionRange, Bundle(kRANGE_STRING, {OptionValueText(steps.front(), row->SubValueType), OptionValueText(steps.back(), row->SubValueType)}));
    const int target = row->GetSubValue(m_TargetOptionIndex);
    // Percent values are stored in hundredths of a percent, and the % format multiplies by 100
    // itself: 250 becomes 0.025 and shows as 2.5%.
    SetText(m_TextOfOptionTarget, row->SubValueType == kVALUE_TYPE::Add ? "+" + std::to_string(target)
                                                                        : platform::Format("{0:#0.#%}", {target * 0.0001}));
    ShowObj(m_ObjectOfMinusLock, target == steps.front());
    ShowObj(m_ObjectOfPlusLock, target == steps.back());
    // Set without notifying, because OnSliderValueChanged calls this method and a notification
    // would lead back into it.
    if (engine::Slider* slider = m_SliderOfResetTarget.Get()) slider->SetValueWithoutNotify(m_Slider);
}

void ChipsetOptionResetPopup::OnTouchStatSlotEvent(const ChipsetPickupOptionData* row) {
    m_TargetStatData = row;
    // A new stat starts at its lowest step. The step kept from the previous stat would be a target
    // the player never chose for this one.
    m_TargetOptionIndex = 1;
    m_Slider = 0;
    // The test for row matters when null is passed: empty cells also hold null and would otherwise
    // all light up as selected.
    for (StatSlot& cell : m_ListOfStatSlots) ShowObj(cell.m_ObjectOfSelect, row && cell.m_Data == row);
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    UpdateTarget();
}

float ChipsetOptionResetPopup::SnapSlider(float value, int steps) {
    const double s = steps * 0.01;
    if (s <= 0) return 0;
    return static_cast<float>(s * Nearest(value / s));
}

void ChipsetOptionResetPopup::SetIndexFromSlider() {
    // Slider 0 would aim at step 0, whose value 0 any option meets: the first step is the least target.
    m_TargetOptionIndex = std::max(1, static_cast<int>(Nearest(m_Slider * 10.0)));
}

void ChipsetOptionResetPopup::OnTouchPlus() {
    const ChipsetOptionGroupData* row = TargetRow();
    if (!row) return;
    const std::vector<int> steps = row->GetAllSubValue();
    // The end is found by value, not by index: once the target equals the last step, further
    // touches do nothing.
    if (steps.empty() || row->GetSubValue(m_TargetOptionIndex) == steps.back()) return;
    // Goes through the slider instead of raising the index directly, so both stay in step. With
    // ten steps, index 3 asks for 0.4, which snaps to 0.4 and becomes index 4.
    m_Slider = SnapSlider(static_cast<float>((m_TargetOptionIndex + 1) / 10.0), static_cast<int>(steps.size()));
    SetIndexFromSlider();
    UpdateTarget();
}

void ChipsetOptionResetPopup::OnTouchMinus() {
    const ChipsetOptionGroupData* row = TargetRow();
    if (!row) return;
    const std::vector<int> steps = row->GetAllSubValue();
    if (steps.empty() || row->GetSubValue(m_TargetOptionIndex) == steps.front()) return;
    // The mirror of OnTouchPlus: with ten steps, index 4 asks for 0.3 and becomes index 3.
    m_Slider = SnapSlider(static_cast<float>((m_TargetOptionIndex - 1) / 10.0), static_cast<int>(steps.size()));
    SetIndexFromSlider();
    UpdateTarget();
}

void ChipsetOptionResetPopup::OnSliderValueChanged(float value) {
    const ChipsetOptionGroupData* row = TargetRow();
    if (!row) return;
    // The raw position is replaced by the snapped one, and UpdateTarget writes that back, so the
    // handle jumps to the nearest step while it is dragged.
    m_Slider = SnapSlider(value, static_cast<int>(row->GetAllSubValue().size()));
    SetIndexFromSlider();
    UpdateTarget();
}

void ChipsetOptionResetPopup::OnTouchLock(int index) {
    if (!m_Data || !SwitchLock(*m_Data, m_ListOfChipsetOption, index)) return;
    UpdateCost();
}

void ChipsetOptionResetPopup::OnTouchCost() { ShowItemInfo(ChipsetLockRules::ResetCost(LockCount()).first); }

void ChipsetOptionResetPopup::OnTouchInfo() {
    if (m_Data) OpenChipsetProbPopup(GroupOf(*m_Data));
}

// One button starts and stops the automatic run, and m_IsPlaying decides which. The reset lock is
// tested first, so a locked button refuses in either case.
void ChipsetOptionResetPopup::OnTouchReset() {
    if (Shown(m_ObjectOfResetButtonLock)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    if (m_IsPlaying) {
        SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
        if (m_CoroutineOfReset) StopRoutine(m_CoroutineOfReset);
        m_CoroutineOfReset = nullptr;
        m_IsPlaying = false;
        // Stopping does not recall a request already sent. Raising the number makes its answer
        // stale: a run that asked as 5 leaves the counter at 6, and answer 5 no longer matches.
        ++m_ResetRequest;
        UpdateResetCount();
        return;
    }
    if (!m_Data || !TargetRow()) return;
    // Written before the run starts, so that a run ending at its first checks leaves the count
    // text from UpdateResetCount in place.
    SetText(m_TextOfResetCount, Bundle(kSTOP_RESET_STRING));
    m_IsPlaying = true;
    m_CoroutineOfReset = StartRoutine(PlayReset());
}

// Sends one re-roll at a time and waits for its answer, until the target is met, the resets or the
// cost item run out, a request fails or the player stops it. The callback only sets flags; ending
// the run is left to this loop.
engine::Routine ChipsetOptionResetPopup::PlayReset() {
    m_IsPlaying = true;
    m_IsComplete = false;
    const ChipsetOptionGroupData* row = TargetRow();
    // The target is read once. Moving the slider or choosing another stat during the run changes
    // the display and the next run, not this one.
    const int target = row ? row->GetSubValue(m_TargetOptionIndex) : 0;
    const kSTAT stat = row ? row->SubStatType : kSTAT::None;
    const kVALUE_TYPE kind = row ? row->SubValueType : kVALUE_TYPE{};
    const int limit = ChipsetLockRules::MaxReset();
    const auto [item, quantity] = ChipsetLockRules::ResetCost(LockCount());
    const std::string id = m_Data ? m_Data->chipsetId : std::string();
    engine::Ref<ChipsetOptionResetPopup> self(this);
    while (true) {
        // Tested before the limits, so that a target met with the last reset or the last item ends
        // as a success and not with a refusal toast.
        if (m_IsComplete) {
            Stop(StopReason::Complete);
            co_return;
        }
        if (!m_Data || m_Data->resetCount >= limit) {
            Stop(StopReason::ResetCount);
            co_return;
        }
        if (DataManager::Instance()->GetUserItemQty(item) < quantity) {
            Stop(StopReason::UnderCost);
            co_return;
        }
        // Cleared before the request goes out. Clearing them afterwards could wipe out an answer
        // that had already come in, and the wait below would not end.
        m_IsAnswered = false;
        m_HasFailed = false;
        // An answer belongs to the request that asked it: one to a stopped run counts for no later run.
        const int request = ++m_ResetRequest;
        NetworkManager::Instance()->ReqChipsetResetSubSlotRandom(id, [self, target, stat, kind, request](const platform::JSONNode&, bool isError) {
            ChipsetOptionResetPopup* popup = self.Get();
            if (!popup) return;
            // Compared with the counter as it is now, not as it was when sending, which is how a
            // stop in between is noticed.
            const bool current = request == popup->m_ResetRequest;
            if (isError) {
                if (current) popup->m_HasFailed = true;
                return;
            }
            // The callback reads the re-rolled options from the stored chipset, not from the
            // answer's JSON, which it ignores.
            popup->m_Data = Stored(popup->m_Data);
            for (size_t k = 0; k < popup->m_ListOfChipsetOption.size(); ++k) {
                const ChipsetOptionData* option = SubOption(*popup->m_Data, static_cast<int>(k) + 1);
                if (!option || option->isLock) continue;
                popup->m_ListOfChipsetOption[k].UpdateUI(option->optionTid, option->value);
                popup->m_ListOfChipsetOption[k].SetLock(option->isLock);
            }
            // The options shown are the stored ones whichever run asked.
            if (!current) return;
            for (const ChipsetOptionData& option : popup->m_Data->subSlotData) {
                // Locked options do not count. One that already met the target would otherwise end
                // the run after its first reset, whatever had been rolled.
                if (option.isLock) continue;
                const ChipsetOptionGroupData* got = TableManager::Instance()->GetChipsetOptionGroupData(option.optionTid);
                if (got && got->SubStatType == stat && got->SubValueType == kind && option.value >= target) popup->m_IsComplete = true;
            }
            popup->m_IsAnswered = true;
        });
        // The callback cannot resume the coroutine, so the flags are polled once a frame.
        while (!m_IsAnswered) {
            // After a refused re-roll nothing more would come: the run goes back to idle.
            if (m_HasFailed) {
                m_IsPlaying = false;
                m_CoroutineOfReset = nullptr;
                UpdateResetCount();
                co_return;
            }
            co_await engine::NextFrame();
        }
        // Holds each result for half a second before the next pass, so it can be seen. A met
        // target is also noticed only after this pause.
        co_await YieldManager::Instance()->GetYield(0.5f);
    }
}

// Common end of a run that met its target or hit a limit; success makes no sound and shows no
// toast. Clearing m_IsPlaying matters most, as the next touch of the button would otherwise be
// taken as a stop.
void ChipsetOptionResetPopup::Stop(StopReason reason) {
    if (reason != StopReason::Complete) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        Toast(reason == StopReason::ResetCount ? kRESET_COUNT_TOAST : kUNDER_COST_TOAST);
    }
    m_IsPlaying = false;
    m_CoroutineOfReset = nullptr;
    UpdateResetCount();
}

void ChipsetOptionResetPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<ChipsetOptionResetPopup>();
}

void ChipsetOptionResetPopup::DisposeObject() {
    // The run uses this popup's members every frame, so it is stopped before the base class
    // disposes of the object.
    if (m_CoroutineOfReset) StopRoutine(m_CoroutineOfReset);
    m_CoroutineOfReset = nullptr;
    m_IsPlaying = false;
    SUI::DisposeObject();
}

// ---- Overclock ---------------------------------------------------------------------------------

void ChipsetUpgradeOverclock::ChipsetOptionSlot::UpdateUI(const UserChipsetData& data, int k) {
    // In this slot the lock does not mean the player's option lock: it marks a row that cannot be
    // raised, because it is empty or already at its top step.
    const ChipsetOptionData* option = SubOption(data, k);
    const ChipsetOptionGroupData* row = option ? TableManager::Instance()->GetChipsetOptionGroupData(option->optionTid) : nullptr;
    if (!row) {
        // No option to raise: shown as done so it cannot be chosen.
        m_IsLock = true;
        ShowObj(m_ObjectOfLock, true);
        ShowObj(m_ObjectOfMaxValue, false);
        SetText(m_TextOfBeforeValue, "-");
        SetText(m_TextOfAfterValue, "-");
        return;
    }
    const int top = TopValue(*row);
    m_IsLock = option->value == top;
    ShowObj(m_ObjectOfLock, m_IsLock);
    ShowObj(m_ObjectOfMaxValue, m_IsLock);
    if (engine::Slider* s = m_SliderOfGauge.Get()) s->SetValueWithoutNotify(Gauge(*row, option->value));
    ResourcesLoad::UpdateStatImage(m_ImageOfStatType.Get(), row->SubStatType);
    SetText(m_TextOfBeforeValue,
            Bundle(kOPTION_VALUE_STRING, {StatName(row->SubStatType), OptionValueText(option->value, row->SubValueType)}));
    // The value after an overclock is always shown as the row's top step, whatever the option has
    // now.
    SetText(m_TextOfAfterValue, StateHelper::AddRageValueToString(top, row->SubValueType, false));
}

void ChipsetUpgradeOverclock::ChipsetOptionSlot::SetSelect(bool on) {
    m_IsSelect = on;
    ShowObj(m_ObjectOfSelect, on);
    ShowObj(m_ObjectOfAfter, on);
    if (engine::Image* image = m_ImageOfAfterGauge.Get()) image->GetSceneObject()->SetActive(on);
}

int ChipsetUpgradeOverclock::SelectedCount() const {
    return static_cast<int>(std::count_if(m_ListOfChipsetOption.begin(), m_ListOfChipsetOption.end(), [](const auto& r) { return r.IsSelect(); }));
}

void ChipsetUpgradeOverclock::UpdateUI(std::shared_ptr<UserChipsetData> data) {
    m_Data = Stored(data);
    // Zero means no slot chosen, since slots count from 1.
    m_SelectedIndex = 0;
    if (!m_Data) return;
    for (size_t k = 0; k < m_ListOfChipsetOption.size(); ++k) {
        m_ListOfChipsetOption[k].UpdateUI(*m_Data, static_cast<int>(k) + 1);
        m_ListOfChipsetOption[k].SetSelect(false);
    }
    // Comes after the selections are cleared, because cost and button lock depend on how many rows
    // are selected.
    UpdateOverclockCost();
}

void ChipsetUpgradeOverclock::OnTouchSelect(int index) {
    if (index < 0 || index >= static_cast<int>(m_ListOfChipsetOption.size())) return;
    ChipsetOptionSlot& row = m_ListOfChipsetOption[static_cast<size_t>(index)];
    // A finished or empty row cannot be chosen, but a row that is already selected can still be
    // let go.
    if (row.IsLock() && !row.IsSelect()) return;
    // At the limit a further row is refused, not swapped in: the player first has to release a
    // selected one.
    if (!row.IsSelect() && SelectedCount() >= kOPTION_SELECT_MAX) return;
    m_SelectedIndex = index + 1;
    row.SetSelect(!row.IsSelect());
    UpdateOverclockCost();
}

void ChipsetUpgradeOverclock::UpdateOverclockCost() {
    const int selected = SelectedCount();
    SetText(m_TextOfOverclockSelect, Bundle(selected > 0 ? kINVALID_OVERCLOCK_STRING : kVALID_OVERCLOCK_STRING, {selected, kOPTION_SELECT_MAX}));
    ShowObj(m_ObjectOfOverclockCost, selected > 0);
    const int item = ConfigInt("Item_Chipset_GrantEssenceCost", 0);
    const int quantity = ConfigInt("Item_Chipset_GrantEssenceCost", 1);
    if (selected > 0) {
        ResourcesLoad::UpdateItemImage(m_ImageOfOverclockCost.Get(), item);
        ColorCost(m_TextOfOverclockCost, item, quantity);
    }
    // The button needs both a selection and enough of the item. OnTouchOverclock tests only this
    // object, so each change of selection has to pass through here.
    ShowObj(m_ObjectOfOverclockButtonLock, selected == 0 || DataManager::Instance()->GetUserItemQty(item) < quantity);
}

void ChipsetUpgradeOverclock::OnTouchCost() { ShowItemInfo(ConfigInt("Item_Chipset_GrantEssenceCost", 0)); }

void ChipsetUpgradeOverclock::OnTouchOverclock() {
    if (!m_Data || Shown(m_ObjectOfOverclockButtonLock)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    // Id, slot and refresh are copied before the question opens, so the request concerns the
    // chipset and slot shown at the touch even if the page changes before the player confirms.
    const std::string id = m_Data->chipsetId;
    const int slot = m_SelectedIndex;
    auto refresh = m_OnRefresh;
    PrefabCreator::CreateOrGetSUI<CommonPopup>([id, slot, refresh](CommonPopup* box) {
        UIOrderManager::Instance()->SetTopSUI(box);
        box->SetEscapeEvent(true);
        box->ShowConfirmCancelPopup(
            [id, slot, refresh] {
                NetworkManager::Instance()->ReqChipsetGrantEssence(id, slot, [refresh](const platform::JSONNode&, bool isError) {
                    // The page is redrawn only after the server accepts; on an error the old
                    // values stay on screen.
                    if (!isError && refresh) refresh();
                });
            },
            nullptr, Bundle(kQUESTION_STRING), std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
    });
}
