/*
 * Runs a stage sweep from its settings to its result. UpdateSweepPopup takes the stage and draws
 * either repeat or target mode, as the toggle says; the stage must be set before the count, the
 * toggle or the confirm button has an effect. OnTouchConfirm opens the progress screen and sends
 * the request, OnSweeped stores the answer and notifies that screen, and OnProgressEscaped passes
 * the stored result to the reward popup. EndSweep then destroys this popup and refreshes the stage
 * information.
 */
#include "client/stage/AutoModePopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/AutoModeItemSelectPopup.h"
#include "client/stage/AutoModeProgress.h"
#include "client/stage/AutoModeRewardPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "engine/core/Log.h"

namespace {
// Gives an empty string for an id that has no table row.
std::string ItemName(int itemID) {
    const Item* item = TableManager::Instance()->GetItem(itemID);
    return item ? TextManager::Instance()->GetBundleText(item->Index_Name) : "";
}
} // namespace

void AutoModePopup::Initialization() {
    SUI::Initialization();
    // A popup that went without its disposal must not be reached through the shared event.
    engine::Ref<AutoModePopup> self(this);
    AutoModeItemSelectPopup::OnSelectItem.AddUnique(this, [self](int itemID) {
        if (AutoModePopup* popup = self.Get()) popup->OnSweepTarget(itemID);
    });
}

void AutoModePopup::DisposeObject() {
    SUI::DisposeObject();
    AutoModeItemSelectPopup::OnSelectItem.Remove(this);
}

void AutoModePopup::Show() {
    SUI::Show();
    if (DOTweenAnimationArray* begin = m_BeginTween.Get()) begin->CreateAndPlayVOID();
}

void AutoModePopup::OnEscapeEvent() {
    UpdateUI(false, false);
    if (m_Closing) return;
    // The way out is started once; later calls stop above, so the popup is not destroyed twice.
    m_Closing = true;
    const auto destroy = [] { UIInstanceManager::Instance()->Destroy<AutoModePopup>(); };
    engine::SequencePtr end = m_EndTween ? m_EndTween->CreateAndPlay() : nullptr;
    if (end) end->OnComplete(destroy);
    else destroy();
}

// Redraws the popup for a stage and sets the count back to REPEAT_MIN. Null clears the stage and
// leaves the widgets as they are; the count and confirm handlers then do nothing to the sweep.
void AutoModePopup::UpdateSweepPopup(const StageSeqData* seqData) {
    m_SeqData = seqData;
    if (!seqData) return;
    if (engine::SceneObject* area = m_TargetSweepModeRoot.Get()) area->SetActive(seqData->IsItemSelectSweep);
    std::string message;
    if (IsTargetMode()) {
        if (engine::SceneObject* slot = m_TargetSweepSlot.Get()) slot->SetActive(true);
        if (ExplorationRewardItem* icon = m_TargetSweepSlotItem.Get()) icon->UpdateRewardSlot({m_TargetSweepItemID, kREWARD_TYPE::Item, 0});
        if (engine::Text* name = m_TargetSweepSlotName.Get()) name->SetText(ItemName(m_TargetSweepItemID));
        message = TextManager::Instance()->GetBundleTextFormating(kTEXT_TARGET_MESSAGE, {ItemName(m_TargetSweepItemID)});
    } else {
        const int cost = seqData->Reqtype.ItemID;
        if (engine::Image* icon = m_CurrencyIcon.Get()) ResourcesLoad::UpdateItemImage(icon, cost);
        if (engine::Text* name = m_CurrencyName.Get()) name->SetText(ItemName(cost));
        message = TextManager::Instance()->GetBundleTextFormating(kTEXT_REPEAT_MESSAGE, {ItemName(cost)});
    }
    // Runs after the item name has been inserted, since the form of a Korean particle depends on
    // the word before it.
    if (engine::Text* text = m_MessageText.Get()) text->SetText(Josa::ReplaceJosa(message));
    m_SweepRepeatCount = REPEAT_MIN;
    OnSweepCount();
}

void AutoModePopup::UpdateSweepPopupTarget(const StageSeqData* seqData, int targetItem) {
    // Stored first, because OnSweepTarget redraws from m_SeqData.
    m_SeqData = seqData;
    OnSweepTarget(targetItem);
}

// Applies the step, then the limits one after another, so the tightest wins. From 1 with a change
// of 10, the count is 11; with 3 clears left it drops to 3, and with 25 held at a cost of 10 each
// it ends at 25 / 10 = 2.
void AutoModePopup::OnTouchCount(int change) {
    if (!m_SeqData) return;
    int count = std::min(m_SweepRepeatCount + change, REPEAT_MAX);
    // Stepping down stops at 1: from 5, a change of -10 gives -5 and so 1. The limits below come
    // later and can still bring the count to 0.
    if (count < 2) count = REPEAT_MIN;
    int rest = 0;
    // A negative rest counts as 0, so the count itself never turns negative here.
    if (m_SeqData->TryGetRestClearCount(rest)) count = std::min(count, std::max(rest, 0));
    // A free stage has no cost to run out of.
    if (m_SeqData->Reqtype.Value > 0)
        count = std::min(count, static_cast<int>(UserDataQuery::GetUserItemQty(m_SeqData->Reqtype.ItemID) / m_SeqData->Reqtype.Value));
    m_SweepRepeatCount = count;
    OnSweepCount();
}

void AutoModePopup::OnSweepCount() {
    if (engine::Text* count = m_SweepRepeatText.Get()) count->SetText(std::to_string(m_SweepRepeatCount));
    // Nothing is sent for no clear at all.
    if (engine::SceneObject* confirm = m_ConfirmButton.Get()) confirm->SetActive(m_SweepRepeatCount > 0);
    if (!m_SeqData) return;
    // The cost is widened to 64 bits before it is multiplied, matching the held quantity. With 25
    // held, a cost of 10 and a count of 2, the texts read 25 and 5.
    const int64_t held = UserDataQuery::GetUserItemQty(m_SeqData->Reqtype.ItemID);
    if (engine::Text* before = m_CurrencyQtyBefore.Get()) before->SetText(std::to_string(held));
    if (engine::Text* after = m_CurrencyQtyAfter.Get())
        after->SetText(std::to_string(held - static_cast<int64_t>(m_SeqData->Reqtype.Value) * m_SweepRepeatCount));
}

void AutoModePopup::OnToggleSweepMode(bool onSweepMode) {
    if (!m_SeqData) return;
    if (onSweepMode) {
        std::vector<int> ids;
        // The choice needs just the ids; the reward quantities are dropped.
        for (const auto& [id, qty] : m_SeqData->RewardGroup.GetRewardItems(StageRewardData::kGROUP::NormalClear)) ids.push_back(id);
        PrefabCreator::CreateBundleSUI<AutoModeItemSelectPopup>([ids](AutoModeItemSelectPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateSelectPopup(ids);
            popup->Show();
        });
        // Hidden while the choice is open. OnSweepTarget shows it again when the choice closes,
        // also when it closes with 0 for no item.
        Hide();
        if (engine::SceneObject* slot = m_TargetSweepSlot.Get()) slot->SetActive(true);
    } else {
        if (engine::SceneObject* slot = m_TargetSweepSlot.Get()) slot->SetActive(false);
        // Returns to the repeat message and cost, with the count back at 1.
        UpdateSweepPopup(m_SeqData);
    }
}

void AutoModePopup::OnSweepTarget(int itemID) {
    Show();
    // Stored before any redraw, because UpdateSweepPopup reads it for the icon, name and message
    // of target mode.
    m_TargetSweepItemID = itemID;
    engine::Toggle* toggle = m_TargetSweepModeToggle.Get();
    const bool on = toggle && toggle->IsOn();
    if (toggle && ((itemID == 0 && on) || (itemID != 0 && !on))) {
        toggle->SetIsOn(itemID != 0);
        // Turning target mode on by a result opens no second item choice.
        if (itemID != 0) UpdateSweepPopup(m_SeqData);
        return;
    }
    // The toggle already agrees with the item here, or there is none, so a redraw is enough.
    UpdateSweepPopup(m_SeqData);
    if (toggle) toggle->SetIsOnWithoutNotify(itemID != 0);
}

void AutoModePopup::OnTouchConfirm() {
    if (!m_SeqData || m_SweepRepeatCount <= 0) return;
    // Taken before the request goes out, so the reward popup is given the player's state from
    // before the sweep.
    if (const auto& user = DataManager::Instance()->UserData(); user && user->userInfo) m_UserInfoSnapshot = *user->userInfo;
    engine::Ref<AutoModePopup> self(this);
    const StageSeqData* stage = m_SeqData;
    PrefabCreator::CreateBundleSUI<AutoModeProgress>([self, stage](AutoModeProgress* progress) {
        UIOrderManager::Instance()->SetTopSUI(progress);
        progress->Show();
        progress->UpdatePopup(stage);
        progress->OnEscaped.AddUnique(self.Get(), [self](AutoModeProgress* screen) {
            if (AutoModePopup* popup = self.Get()) popup->OnProgressEscaped(screen);
        });
    });
    // The answer may arrive after this popup has gone; the checked reference then drops it.
    const auto answered = [self](const platform::JSONNode& node, bool error) {
        if (AutoModePopup* popup = self.Get()) popup->OnSweeped(node, error);
    };
    // Target mode sends the item id along with the count; repeat mode sends the count alone.
    if (IsTargetMode()) NetworkManager::Instance()->SweepStage(stage->Index, m_TargetSweepItemID, m_SweepRepeatCount, answered);
    else NetworkManager::Instance()->SweepStage(stage->Index, m_SweepRepeatCount, answered);
}

void AutoModePopup::OnSweeped(const platform::JSONNode& node, bool error) {
    // The answer holds the player's whole state; only the outcome goes to the log.
    engine::Log::Info(std::string("OnSweeped : [") + (error ? "true" : "false") + "]");
    // A failed or empty answer is replaced by an empty object, so the steps below run the same way
    // and no values of an earlier sweep remain.
    const platform::JSONNode answer = error || node.IsNone() ? platform::JSONNode::Parse("{}") : node;
    std::optional<std::vector<ViewRewardItem>> rewards = DataManager::Instance()->ParseToRewardData(answer, true, true);
    m_SweepResponse = platform::MapJSON<SweepResponse>(answer).value_or(SweepResponse{});
    // Must follow the line above, which replaces the whole response and would wipe the list.
    m_SweepResponse.viewRewardList = rewards.value_or(std::vector<ViewRewardItem>{});
    // Sent on failure too, so the progress screen learns that the request is over.
    UIInstanceManager::Instance()->Notify<AutoModeProgress>(AutoModeProgress::kNOTIFY::SweepCompleted);
}

void AutoModePopup::OnProgressEscaped(AutoModeProgress* progress) {
    // With no rewards to show, the flow ends without a reward popup.
    if (m_SweepResponse.viewRewardList.empty()) {
        EndSweep();
        return;
    }
    engine::Ref<AutoModeProgress> closing(progress);
    // The callback gets its own copies, because EndSweep below destroys this popup and its members
    // must not be needed afterwards.
    const StageSeqData* stage = m_SeqData;
    const SweepResponse response = m_SweepResponse;
    const UserInfoData snapshot = m_UserInfoSnapshot;
    PrefabCreator::CreateBundleSUI<AutoModeRewardPopup>([closing, stage, response, snapshot](AutoModeRewardPopup* popup) {
        // Just beneath the progress screen while that one plays its way out.
        UIOrderManager::Instance()->SetTopSUI(popup);
        if (AutoModeProgress* screen = closing.Get()) UIOrderManager::Instance()->SetTopSUI(screen);
        popup->Show();
        popup->UpdatePopup(stage, response, snapshot);
    });
    EndSweep();
}

void AutoModePopup::EndSweep() {
    // Destroys the popup directly, without the closing animation that OnEscapeEvent plays.
    UIInstanceManager::Instance()->Destroy<AutoModePopup>();
    // Both flags are combined into a single notification.
    UIInstanceManager::Instance()->Notify<StageInformationPopup>(static_cast<int>(StageInformationPopup::kNOTIFY::RefreshAssetSlot) |
                                                                 static_cast<int>(StageInformationPopup::kNOTIFY::UpdateTab));
}
