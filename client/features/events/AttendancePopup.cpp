/*
 * Fills an attendance board with pooled day slots and runs its reward sequence. Filling a board
 * first returns the old slots, then turns the player's check-in count into a day, hands that day
 * to a slot for each row and scrolls to the current one. Stamping the current slot leads, at the
 * end of its clip, to a reward popup, and closing that popup notifies the two attendance screens.
 * Boards and slots keep plain pointers to table rows, so those rows must outlive them.
 */
#include "client/features/events/AttendancePopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/features/events/DailyRewardFullPopup.h"
#include "client/features/events/EventDailyReward.h"
#include "client/ui/common/EventRemain.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/common/RewardItem.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {
constexpr int64_t kHOUR_MS = 3600000;
constexpr int64_t kDAY_MS = 86400000;

using sceneobjects::SetActive;

// A slot goes back to its pool; with no pool left it is destroyed rather than left on show.
template <typename T>
void ReturnSlot(T* slot) {
    // DisposePopup passes the result of a dynamic_cast, which can be null. T has to be the
    // concrete slot class, because the pool is looked up by type.
    if (!slot) return;
    if (Pooling::Instance()->HasKey<T>()) Pooling::Instance()->Push(slot);
    else engine::Object::Destroy(slot->GetSceneObject());
}
} // namespace

// ---- Day slots --------------------------------------------------------------

void DailyRewardSlotBase::Awake() {
    SBehaviour::Awake();
    // Ties the action name to the handler, which ShowDoneAnimation otherwise calls directly when
    // there is no clip to play.
    RegisterAction(kDONE_ANIMATION_END, [this] { OnDoneAnimationCallback(); });
}

// Resets the visuals a pooled slot may still carry from its last use. Every day up to the current
// one shows as done, so with a current day of 3 the slots 1, 2 and 3 are stamped. The next-day
// mark starts hidden until ShowNextRewardAnimation is called.
void DailyRewardSlotBase::UpdateUI(const AttendanceListData& row, int currentValue, int lastValue) {
    m_Data = &row;
    m_CurrentValue = currentValue;
    m_LastValue = lastValue;
    SetActive(m_RootOfNextDay, false);
    SetActive(m_RootOfDone, currentValue >= row.Value);
    if (engine::Text* day = m_TextOfDay.Get()) day->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_DAY, {row.Value}));
    UpdateReward();
    Show();
}

AttendanceListData::Reward DailyRewardSlotBase::FirstReward() const {
    if (!m_Data || m_Data->RewardItem.empty()) return {kREWARD_TYPE::Item, 0, 0};
    return m_Data->RewardItem.front();
}

void DailyRewardSlotBase::ShowDoneAnimation() {
    SetActive(m_RootOfDone, true);
    engine::Animation* animation = m_AnimationOfDone.Get();
    // Without its clip the stamp ends at once, so the day's rewards still show.
    if (!animation || !animation->GetClip(m_AnimationReward)) return OnDoneAnimationCallback();
    AnimationExtension::PlayNaturally(*animation, m_AnimationReward);
}

void DailyRewardSlotBase::ShowNextRewardAnimation() {
    if (!m_Data) return;
    // With day 3 of 7 current, only slot 4 is marked. On day 7 of 7 nothing is, since day 8 lies
    // past the end.
    SetActive(m_RootOfNextDay, m_LastValue >= m_CurrentValue + 1 && m_Data->Value == m_CurrentValue + 1);
}

std::vector<ViewRewardItem> DailyRewardSlotBase::ConvertViewRewardItem() const {
    std::vector<ViewRewardItem> rewards;
    if (!m_Data) return rewards;
    for (const AttendanceListData::Reward& reward : m_Data->RewardItem) {
        ViewRewardItem view;
        view.rewardType = reward.RewardType;
        view.tid = reward.ItemID;
        view.count = reward.Qty;
        rewards.push_back(view);
    }
    return rewards;
}

void DailyRewardSlotBase::OnDoneAnimationCallback() {
    std::vector<ViewRewardItem> rewards = ConvertViewRewardItem();
    // The rewards are captured by value, so the popup's setup does not depend on the slot, which
    // may have gone back to its pool and been given another day.
    CommonRewardPopup* popup = PrefabCreator::CreateBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* p) {
        p->UpdatePopupSorting(rewards);
        p->Show();
    });
    // The slot does not know which screen holds it, so both kinds are told. This runs when the
    // reward popup is disposed, not when it opens.
    const auto finished = [] {
        UIInstanceManager::Instance()->Notify<DailyRewardFullPopup>(DailyRewardFullPopup::kNOTIFY::FinishSlotAnimation);
        UIInstanceManager::Instance()->Notify<EventDailyReward>(EventDailyReward::kNOTIFY::FinishSlotAnimation);
    };
    // No reward popup to close: the boards must not wait for one.
    if (!popup) return finished();
    popup->SetDisposeCallback(finished);
}

void DailyRewardSlot::UpdateReward() {
    const AttendanceListData::Reward reward = FirstReward();
    if (RewardItem* item = m_RewardItem.Get()) item->UpdateRewardSlot(reward.ItemID, reward.Qty, reward.RewardType, kDECO_ALPHA);
}

void DailyRewardSlot_Special::UpdateReward() {
    const AttendanceListData::Reward reward = FirstReward();
    if (engine::Image* icon = m_ImageOfRewardIcon.Get()) ResourcesLoad::UpdateItemImage(icon, reward.ItemID, true);
    const Item* item = TableManager::Instance()->GetItem(reward.ItemID);
    // An item missing from the table hides the quantity just as a lobby background does.
    const bool showQty = item && item->ItemType != Item::kITEM_TYPE::LobbyBackground;
    SetActive(m_RootOfRewardQty, showQty);
    if (engine::Text* qty = m_TextOfRewardQty.Get()) qty->SetText(showQty ? std::to_string(reward.Qty) : std::string());
}

// Opens the item popup for the day's first reward. If the slot itself sits inside an
// ItemInfoPopup, that one is closed first and the new one opens from its dispose callback, so the
// two do not overlap.
void DailyRewardSlot_Special::OnTouchReward() {
    if (TutorialHooks::IsRunnerPlaying()) return;
    // Read now and captured as a number, because the slot may no longer hold this day when the
    // callback runs.
    const int itemId = FirstReward().ItemID;
    const auto open = [itemId] {
        PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemId](ItemInfoPopup* popup) {
            popup->UpdateUI(itemId);
            UIOrderManager::Instance()->SetTopSUI(popup);
        });
    };
    for (engine::Transform* t = CacheTransform()->Parent(); t; t = t->Parent()) {
        if (auto* holder = t->GetSceneObject()->GetComponent<ItemInfoPopup>()) {
            // Set before the exit call, so that the callback is in place however soon the popup is
            // disposed.
            holder->SetDisposeCallback(open);
            holder->OnTouchExit();
            return;
        }
    }
    open();
}

// ---- The board ----------------------------------------------------------------

int AttendancePopup::CurrentValue(int nowCount, int lastValue) {
    // With 7 days, a count of 5 stays 5, 7 and 14 both give 7, and 8 gives 1. A plain remainder
    // would turn 7 and 14 into 0, which is no day on the board. The first test also keeps a last
    // value of 0 away from the modulo.
    if (lastValue <= 0 || nowCount < lastValue) return nowCount;
    const int rest = nowCount % lastValue;
    return rest != 0 ? rest : lastValue;
}

std::string AttendancePopup::RemainText(int64_t milliseconds) {
    return FormatEventRemain(milliseconds, {kTEXT_DAYS, kTEXT_DAYS_HOURS, kTEXT_HOURS_MINUTES, kTEXT_MINUTES_SECONDS});
}

void AttendancePopup::CreatePools() {
    PrefabCreator::CreatePoolBundle<DailyRewardSlot>(5);
    PrefabCreator::CreatePoolBundle<DailyRewardSlot_Special>(1);
}

void AttendancePopup::UpdatePopup(const AttendanceGroupData& group) {
    m_Data = &group;
    TextManager* texts = TextManager::Instance();
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(texts->GetBundleText(group.Index_DESC));
    if (engine::Image* background = m_ImageOfBackground.Get()) ResourcesLoad::UpdateDailyRewardBackground(background, group.ResourceImage);
    int64_t reset = 0;
    TableManager::Instance()->ResetTime(reset);
    // The division drops the part hour: 12,600,000 ms, or three and a half hours, shows as 3.
    if (engine::Text* text = m_TextOfResetTime.Get())
        text->SetText(texts->GetBundleTextFormating(kTEXT_RESET_TIME, {static_cast<int>(reset / kHOUR_MS)}));
    UpdateReward();
    UpdateRemainRoot();
}

// Works out whether the board has an end and when. Event boards close with their event window;
// new-user and returning-user boards close a configured number of days after the player's own
// record was created. Both flag and date are cleared first, so a board of another type, or one
// lacking a row or record, shows no time left.
void AttendancePopup::UpdateRemainRoot() {
    m_IsActiveRemainTime = false;
    m_CloseDate = 0;
    using kTYPE = AttendanceGroupData::kATTENDANCE_TYPE;
    const kTYPE type = m_Data->AttendanceType;
    if (type == kTYPE::Event || type == kTYPE::NewUser || type == kTYPE::ReturnUser) {
        const EventData* row = TableManager::Instance()->GetEventDataByType(EventData::kEVENT_TYPE::Attendance, m_Data->Index);
        int64_t open = 0, close = 0;
        // Personal boards need a valid event window too, although their close date is then taken
        // from the record instead.
        if (row && !row->OpenDate.empty() && !row->CloseDate.empty() && TableManager::TryGetEventWindow(row, open, close)) {
            if (type == kTYPE::Event) {
                m_CloseDate = close;
            } else if (auto record = DataManager::Instance()->GetAttendanceData(m_Data->Index)) {
                const int days = TableManager::Instance()->GetConfigDataValue<int>("Attendancelimit_01", 1);
                // The nine-hour offset brings the creation time onto the clock that GetKST is
                // compared with below. The day count is multiplied as a 64-bit value, so long
                // limits do not overflow.
                m_CloseDate = record->createDate + days * kDAY_MS + kKST_OFFSET;
            }
            m_IsActiveRemainTime = m_CloseDate > ServerClock::GetKST();
        }
    }
    SetActive(m_RootOfRemainTime, m_IsActiveRemainTime);
    if (engine::Text* text = m_TextOfRemainTime.Get()) text->GetSceneObject()->SetActive(m_IsActiveRemainTime);
    if (m_IsActiveRemainTime) UpdateRemainTime();
}

void AttendancePopup::UpdateRemainTime() {
    const int64_t remaining = m_CloseDate - ServerClock::GetKST();
    // Once the close date has passed, the text last set stays as it is.
    if (remaining < 0) return;
    if (engine::Text* text = m_TextOfRemainTime.Get()) text->SetText(RemainText(remaining));
}

void AttendancePopup::DisposePopup() {
    for (const auto& ref : m_ListOfRewardSlot) {
        DailyRewardSlotBase* slot = ref.Get();
        // Each slot must go back under its own class, since the two kinds are drawn from separate
        // pools.
        if (auto* special = dynamic_cast<DailyRewardSlot_Special*>(slot)) ReturnSlot(special);
        else ReturnSlot(dynamic_cast<DailyRewardSlot*>(slot));
    }
    m_ListOfRewardSlot.clear();
}

// Rebuilds the row of slots from the table. The old slots are returned before anything is looked
// up, so a board without a record or rows ends up empty instead of showing the previous board's
// days.
void AttendancePopup::UpdateReward() {
    DisposePopup();
    auto record = DataManager::Instance()->GetAttendanceData(m_Data->Index);
    const std::vector<AttendanceListData>* rows = TableManager::Instance()->GetAttendanceLists(m_Data->Index);
    if (!record || !rows || rows->empty()) return;
    std::vector<const AttendanceListData*> days;
    for (const AttendanceListData& row : *rows) days.push_back(&row);
    // Sorted by day through pointers, leaving the table untouched. The last element then gives the
    // board's length, which CurrentValue needs and which picks the special slot.
    std::ranges::stable_sort(days, {}, &AttendanceListData::Value);
    const int last = days.back()->Value;
    const int current = CurrentValue(record->nowCount, last);
    engine::HorizontalLayoutGroup* layout = m_RewardSlotLayout.Get();
    engine::Transform* parent = layout ? layout->GetSceneObject()->GetTransform() : nullptr;
    int index = 0;
    float width = 0;
    for (const AttendanceListData* row : days) {
        DailyRewardSlotBase* slot = nullptr;
        if (row->Value == last) slot = Pooling::Instance()->Pop<DailyRewardSlot_Special>(parent);
        else slot = Pooling::Instance()->Pop<DailyRewardSlot>(parent);
        if (!slot) continue;
        // A popped slot may sit anywhere among its siblings; moving it to the end keeps the layout
        // in day order.
        slot->CacheTransform()->SetAsLastSibling();
        slot->UpdateUI(*row, current, last);
        // This is the position among the slots actually made, not the day number, because a failed
        // pop is skipped. It stays 0 when no slot matches, as with a count of 0.
        if (row->Value == current) index = static_cast<int>(m_ListOfRewardSlot.size());
        // The first slot's width stands for the plain days when the scroll offset is worked out.
        if (m_ListOfRewardSlot.empty()) width = slot->CacheTransform()->SizeDelta().x;
        m_ListOfRewardSlot.emplace_back(slot);
    }
    UpdateScroll(index, width);
}

void AttendancePopup::UpdateScroll(int index, float width) {
    engine::ScrollRect* scroll = m_RewardScrollRect.Get();
    engine::HorizontalLayoutGroup* layout = m_RewardSlotLayout.Get();
    if (!scroll || !scroll->Content() || !scroll->Viewport()) return;
    engine::Transform* content = scroll->Content();
    // The new slots change the content's width only once the layout has run, and the overflow
    // below is read from that width.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const float overflow = content->GetRect().width - scroll->Viewport()->GetRect().width;
    if (overflow < 0) {
        scroll->SetHorizontalNormalizedPosition(0);
        return;
    }
    const float spacing = layout ? layout->Spacing() : 0;
    const bool atLast = !m_ListOfRewardSlot.empty() && index == static_cast<int>(m_ListOfRewardSlot.size()) - 1;
    engine::Vector2 position = content->AnchoredPosition();
    // Offsets are counted from a centred content. With an overflow of 400, a slot width of 120 and
    // a spacing of 10, the first slot gives 200, the second 70, and the last one -200, which lines
    // up the right edges.
    position.x = atLast ? -overflow / 2 : overflow / 2 - index * (width + spacing);
    content->SetAnchoredPosition(position);
}

// Finds the slot whose day equals the current value it was given. There is none before the first
// check-in, when the value is 0, and ShowRewardAnimation then returns false.
DailyRewardSlotBase* AttendancePopup::CurrentSlot() const {
    for (const auto& ref : m_ListOfRewardSlot)
        if (DailyRewardSlotBase* slot = ref.Get(); slot && slot->m_Data && slot->m_Data->Value == slot->m_CurrentValue) return slot;
    return nullptr;
}

bool AttendancePopup::ShowRewardAnimation() {
    DailyRewardSlotBase* slot = CurrentSlot();
    if (!slot) return false;
    slot->ShowDoneAnimation();
    return true;
}

void AttendancePopup::ShowNextDayAnimation() {
    for (const auto& ref : m_ListOfRewardSlot)
        if (DailyRewardSlotBase* slot = ref.Get()) slot->ShowNextRewardAnimation();
}
