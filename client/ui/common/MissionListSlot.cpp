/*
 * Draws a mission row and handles its buttons. UpdateUI stores the mission, asks it for state,
 * progress and value, then fills the texts and gauge and passes the state on to the reward icons
 * and the buttons. The base class borrows icons from the shared pool and returns them on redraw or
 * disposal. The row keeps only a pointer to the mission, so that data must outlive its use here.
 */
#include "client/ui/common/MissionListSlot.h"

#include <string>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/MissionFormatHelper.h"
#include "client/ui/common/RewardItem.h"
#include "platform/Format.h"

// Clearing the list after the push means a second call, such as a redraw followed by disposal,
// cannot return the same icon twice.
void MissionTableSlot::ReturnRewardSlots() {
    for (RewardItem* icon : m_ListOfRewardItemSlot)
        if (icon) Pooling::Instance()->Push<RewardItem>(icon);
    m_ListOfRewardItemSlot.clear();
}

void MissionTableSlot::UpdateRewardSlots(MissionData::kMISSION_STATE state) {
    // The old icons go back first, even if there turns out to be no parent or mission, so a reused
    // row never shows earlier rewards.
    ReturnRewardSlots();
    engine::Transform* parent = RewardSlotParent();
    if (!parent || !m_Data) return;
    for (const MissionData::RewardItemData& reward : m_Data->RewardItem) {
        RewardItem* icon = Pooling::Instance()->Pop<RewardItem>(parent);
        if (!icon) break;
        // Every mission reward is drawn as an item, whatever kind the row names.
        icon->UpdateRewardSlot(reward.ItemID, reward.Qty, kREWARD_TYPE::Item, kDECO_ALPHA);
        icon->GetSceneObject()->SetActive(true);
        icon->SetActiveTag(state == MissionData::kMISSION_STATE::Achieved ? RewardItem::kTAG::Done : RewardItem::kTAG::Normal);
        m_ListOfRewardItemSlot.push_back(icon);
    }
}

void MissionTableSlot::DisposeObject() { ReturnRewardSlots(); }

engine::Event<>& MissionListSlot::OnPassUpdate() {
    // One event shared by all rows, created on first use.
    static engine::Event<> event;
    return event;
}

void MissionListSlot::UpdateUI(const MissionData& data) {
    // Must be set before the calls below, because UpdateRewardSlots and UpdateButtonState read the
    // mission through m_Data.
    m_Data = &data;
    MissionData::kMISSION_STATE state{};
    float progress = 0;
    int value = 0;
    data.MissionStates(state, progress, value);
    if (engine::Text* desc = m_TextOfDesc.Get()) {
        std::vector<platform::FormatArg> args;
        TextManager* texts = TextManager::Instance();
        // A false result means the description has no placeholder, so its text is used
        // unformatted.
        desc->SetText(MissionFormatHelper::GetMissionFormat(data, args) ? texts->GetBundleTextFormating(data.Mission_DESC, args)
                                                                        : texts->GetBundleText(data.Mission_DESC));
    }
    if (engine::Image* gauge = m_ImageOfGauge.Get()) gauge->SetFillAmount(progress);
    if (engine::Text* gauge = m_TextOfGauge.Get())
        gauge->SetText(platform::Format("{0}/{1}", {value, data.MissionClearCount}));
    UpdateRewardSlots(state);
    UpdateButtonState(state);
}

void MissionListSlot::UpdateButtonState(MissionData::kMISSION_STATE state) {
    switch (state) {
    case MissionData::kMISSION_STATE::Achieved: m_ButtonState = kBUTTON_STATE::Received; break;
    case MissionData::kMISSION_STATE::Achieve: m_ButtonState = kBUTTON_STATE::Receive; break;
    // An unfinished mission offers the shortcut only if it names a scene; with SceneID 0 it shows
    // as in progress.
    default: m_ButtonState = m_Data && m_Data->SceneID != 0 ? kBUTTON_STATE::Movement : kBUTTON_STATE::InProgress; break;
    }
    for (const ButtonsState& button : m_Buttons)
        if (engine::SceneObject* root = button.Root.Get()) root->SetActive(button.State == m_ButtonState);
}

void MissionListSlot::ShowAnimation() {
    GetSceneObject()->SetActive(true);
    engine::Animation* animation = m_Animation.Get();
    if (!animation || m_ShowAnimationName.empty()) return;
    // Jumps a running clip to its final pose before it is started again.
    if (animation->IsPlaying(m_ShowAnimationName)) AnimationExtension::SampleLastFrame(*animation, m_ShowAnimationName);
    AnimationExtension::PlayNaturally(*animation, m_ShowAnimationName);
}

void MissionListSlot::OnTouchShortcut() {
    if (!m_Data) return;
    std::vector<int> args;
    for (const MissionData::IntValue& value : m_Data->SceneParameter) args.push_back(value.Value);
    ShortcutManager::Instance()->MoveToAcquireLocation(m_Data->SceneID, args);
}

void MissionListSlot::OnTouchReceive() {
    if (!m_Data) return;
    const int type = m_Data->MissionContentsType;
    // The weekly cap applies only to content types 1000000 to 1999999 inclusive, and only once
    // SetPassGroup has given a non-zero group. A capped pass shows a toast and sends no request.
    if (type >= kMIN_PASS_MISSION && type <= kMAX_PASS_MISSION && m_PassGroupId != 0 &&
        DataManager::Instance()->IsPassWeeklyCapped(m_PassGroupId)) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_PASS_WEEKLY_CAPPED, false);
        return;
    }
    // The callback holds a Ref and checks it through Get(), since the row may be gone by the time
    // the answer arrives.
    engine::Ref<MissionListSlot> self(this);
    NetworkManager::Instance()->ReqAchievementReward(*m_Data, [self](const platform::JSONNode&, bool) {
        // Runs before the row is checked, so the red dot is updated even if the row no longer
        // exists.
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Achievement);
        MissionListSlot* slot = self.Get();
        if (!slot || !slot->m_Data) return;
        // Reads the state afresh from the mission the row holds now, not from the callback's
        // arguments. Only the buttons change here; the gauge and icons wait for UpdateUI.
        slot->UpdateButtonState(slot->m_Data->MissionState());
        OnPassUpdate().Invoke();
    });
}

void MissionListSlot::OnTouchReceived() { UIToastCanvas::Instance()->ShowToast(kTEXT_RECEIVED, false); }

void MissionListSlot::DisposeObject() { MissionTableSlot::DisposeObject(); }
