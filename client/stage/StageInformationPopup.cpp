/*
 * Drives the popup of one stage group: it turns the table rows and the player's clear records into
 * texts, reward cells and an entry state, and checks that state when a button is touched.
 * UpdatePopup stores the group and picks a tab; the toggle handlers set m_CurrentMode and run
 * UpdateTab, which rebuilds what depends on the current stage. The steps of UpdateTab write their
 * verdicts as flags into m_CurrentState; ApplyStateForEntry shows them as button covers and
 * CanEntry turns them into refusals. Closing runs from OnEscapeEvent or Notify through
 * OnEndHideAnimation, which destroys the popup.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/stage/StageInformationPopup.h"

#include <deque>

#include "client/data/player/DataManager.h"
#include "client/app/SceneLoader.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/StageAchieveGoalBadge.h"
#include "client/services/sound/SoundJukebox.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/stage/AutoModePopup.h"
#include "client/stage/BattleReadyHooks.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageRewardInformaiton.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/RewardItem.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "engine/scene/Resources.h"

namespace {
using sceneobjects::SetActive;
// Maps a reward group to its reward table id in the stage's row. A value outside the three cases
// gives 0.
int GroupId(const StageRewardData& groups, kSTAGE_REWARD_GROUPS group) {
    switch (group) {
    case kSTAGE_REWARD_GROUPS::First_Clear: return groups.FirstClear;
    case kSTAGE_REWARD_GROUPS::Purpose_Allclear: return groups.PurposeAllclear;
    case kSTAGE_REWARD_GROUPS::Normal_Clear: return groups.NormalClear;
    }
    return 0;
}
} // namespace

void StageInformationPopup::Awake() {
    SUI::Awake();
    // The hide clip ends by raising this event, and the handler is what destroys the popup.
    // Without the registration the clip would play out and leave the popup in place.
    RegisterAction(kEVENT_END_HIDE, [this] { OnEndHideAnimation(); });
}

void StageInformationPopup::Show() {
    SUI::Show();
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && animation->HasClip(m_AnimationShow))
        animation->Play(m_AnimationShow);
}

void StageInformationPopup::Initialization() {
    SUI::Initialization();
    if (CommonAssetSlot* slot = m_StaminaAsset.Get()) slot->Initialize();
    for (const auto& other : m_OtherAssetSlots)
        if (CommonAssetSlot* slot = other.Get()) slot->Initialize();
    // Keeps the cost line and the entry covers in step with the player's data while the popup is
    // open. The handler captures this, so DisposeObject has to remove it.
    DataManager::Instance()->OnUpdatedUserData.AddUnique(this, [this] { UpdateEntryCurrency(); });
}

const StageSeqData* StageInformationPopup::GetStageSeqData() const {
    if (!m_Data) return nullptr;
    const std::vector<int> stages = m_Data->STAGE();
    // A group lists its normal stage at position 0 and its hard stage at position 1. With a list
    // of one stage, the hard tab asks for position 1, fails the bounds check below and gets null.
    const size_t at = m_CurrentMode == StageSeqData::kTYPE::MainHard ? 1 : 0;
    return at < stages.size() ? TableManager::Instance()->GetStageSeqData(stages[at]) : nullptr;
}

int StageInformationPopup::SeqIndex() const {
    const StageSeqData* stage = GetStageSeqData();
    return stage ? stage->Index : 0;
}

// Null data clears the group and leaves the widgets as they were; the touch handlers then do
// nothing, because GetStageSeqData returns null. A request for the hard tab is honoured only when
// the hard stage exists and is unlocked, otherwise the normal tab opens.
void StageInformationPopup::UpdatePopup(const StageGroupData* data, bool onHardStage) {
    m_Data = data;
    if (!data) return;
    if (StageAchieveGoalBadge* badge = m_Badge.Get()) badge->UpdateBadge(*data);
    const std::vector<int> stages = data->STAGE();
    // A 0 in the second place counts as no hard stage, just like a list that is too short.
    const bool hasHard = stages.size() > 1 && stages[1] != 0;
    bool hardUnlocked = false;
    if (hasHard) {
        const StageChapterGroupData* row = TableManager::Instance()->GetStageGroupData(data->INDEX());
        hardUnlocked = row && row->IsHardUnlocked();
    }
    if (engine::Toggle* hardToggle = m_HardStageToggle.Get()) hardToggle->GetSceneObject()->SetActive(hasHard && hardUnlocked);

    engine::Toggle* target = (hasHard && hardUnlocked && onHardStage ? m_HardStageToggle : m_NormalStageToggle).Get();
    if (target) {
        // Set before the toggle changes, so the jukebox already holds the on state when the change
        // is reported.
        if (auto* jukebox = target->GetSceneObject()->GetComponent<ToggleJukebox>()) jukebox->LastToggleOn = true;
        // Turning on a toggle that is already on is no change and would not report one, so the
        // handler is called directly. Otherwise a popup reused for another group would keep the
        // old group's tab contents.
        if (target->IsOn()) target == m_HardStageToggle.Get() ? OnToggleHard(true) : OnToggleNormal(true);
        else target->SetIsOn(true);
    } else {
        // With no toggle to report a change, the mode is set here and the tab is built directly.
        m_CurrentMode = hasHard && hardUnlocked && onHardStage ? StageSeqData::kTYPE::MainHard : StageSeqData::kTYPE::MainNormal;
        UpdateTab();
    }
    if (StageAchieveGoalBadge* badge = m_Badge.Get()) badge->GetSceneObject()->SetActive(true);

    if (CommonAssetSlot* slot = m_StaminaAsset.Get()) {
        // Read after the tab is chosen, because the stage, and with it the kind of cost, depends
        // on m_CurrentMode. A missing stage falls back to stamina, and a need other than stamina
        // or the daily ticket shows Leptonium.
        const StageSeqData* stage = GetStageSeqData();
        const StageReqData::kTYPE need = stage ? stage->Reqtype.NeedType() : StageReqData::kTYPE::Stamina;
        slot->SetAssetType(need == StageReqData::kTYPE::Stamina       ? CommonAssetSlot::kASSETS::Stamina
                           : need == StageReqData::kTYPE::DailyTicket ? CommonAssetSlot::kASSETS::DailyDungeonTicket
                                                                      : CommonAssetSlot::kASSETS::Leptonium);
    }
    // Comes last so that the stamina slot refreshes with the asset type just set.
    RefreshAssetSlots();
}

void StageInformationPopup::OnToggleNormal(bool isOn) {
    // The toggle being switched off reports too; only the one switched on may set the mode, so a
    // tab change builds the contents once.
    if (!isOn) return;
    m_CurrentMode = StageSeqData::kTYPE::MainNormal;
    UpdateTab();
}

void StageInformationPopup::OnToggleHard(bool isOn) {
    if (!isOn) return;
    m_CurrentMode = StageSeqData::kTYPE::MainHard;
    UpdateTab();
}

// Rebuilds the popup for the current mode. It can be run again at any time, through Notify for
// example, since each step first clears what it set before.
void StageInformationPopup::UpdateTab() {
    // Both roots go off first, so at most one is on afterwards, and none when the mode is neither
    // of the two.
    SetActive(m_ButtonRootHard, false);
    SetActive(m_ButtonRootNormal, false);
    engine::Button* entry = m_EntryButton.Get();
    if (m_CurrentMode == StageSeqData::kTYPE::MainHard) {
        SetActive(m_ButtonRootHard, true);
        if (entry) entry->SetTargetGraphic(m_TargetGraphicHard);
    } else if (m_CurrentMode == StageSeqData::kTYPE::MainNormal) {
        SetActive(m_ButtonRootNormal, true);
        if (entry) entry->SetTargetGraphic(m_TargetGraphicNormal);
    }
    const StageSeqData* stage = GetStageSeqData();
    if (engine::Text* title = m_StageTitleText.Get())
        title->SetText(stage ? TextManager::Instance()->GetBundleText(stage->Index_DESC) : "");
    // Dungeon groups share this popup but show no stage number, hence the type test.
    if (engine::Text* number = m_StageNumberText.Get())
        number->SetText(m_Data && !dynamic_cast<const DungeonStageGroupData*>(m_Data) ? m_Data->GetStageNumberText() : "");
    if (!stage) {
        // A group without a stage row in this tab offers nothing to enter.
        SetActive(m_ClearLimitRoot, false);
        SetActive(m_EntryCurrencyRoot, false);
        if (engine::Button* sweep = m_SweepButton.Get()) sweep->GetSceneObject()->SetActive(false);
        m_Rewards.clear();
        m_RewardRanges.clear();
        m_ObtainedGroup.clear();
        // Leaves m_CurrentState as it was. That does not open the entry, because the touch
        // handlers stop at the null stage before they look at the flags.
        return;
    }
    UpdateClearLimit(*stage);
    UpdateEntryCurrency();
    UpdateRewards(*stage);
    UpdateContentsUnlock(*stage);
    if (engine::Button* sweep = m_SweepButton.Get()) {
        std::shared_ptr<UserStageDataNew::stageInfo> clear;
        // Sweeping is offered only for a battle stage that was cleared with all its purposes met
        // and that has a normal clear reward to give. The record is read only after the lookup has
        // succeeded.
        const bool shown = stage->IsBattle && DataManager::Instance()->TryGetStageClearData(stage->Index, clear) &&
                           clear->purposeAllClearDate != 0 && stage->RewardGroup.NormalClear != 0;
        sweep->GetSceneObject()->SetActive(shown);
    }
    // UpdateEntryCurrency has already refreshed the covers, but before the unlock flags of this
    // stage were settled, so they are refreshed again.
    ApplyStateForEntry();
}

void StageInformationPopup::UpdateClearLimit(const StageSeqData& stage) {
    int rest = 0;
    // Both flags of the pair are cleared before one is set, so the two can't contradict each
    // other. The currency and unlock pairs are handled the same way.
    SetFlags(LessClearChance | EnoughClearChane, 0);
    // False means the stage gives no remaining count: the limit line is hidden and the chance
    // counts as enough. With a count, 1 or more sets EnoughClearChane and 0 sets LessClearChance.
    if (stage.TryGetRestClearCount(rest)) {
        if (engine::Text* text = m_ClearLimitText.Get())
            text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_CLEAR_LIMIT, {rest, stage.DailyLimitCount}));
        SetActive(m_ClearLimitRoot, true);
        SetFlags(0, rest > 0 ? EnoughClearChane : LessClearChance);
    } else {
        SetActive(m_ClearLimitRoot, false);
        SetFlags(0, EnoughClearChane);
    }
}

// Runs from UpdateTab and also on its own when the user data changes, which is why it refreshes
// the covers itself.
void StageInformationPopup::UpdateEntryCurrency() {
    const StageSeqData* stage = GetStageSeqData();
    if (!stage) return;
    const StageReqData& cost = stage->Reqtype;
    if (cost.IsFree()) {
        SetActive(m_EntryCurrencyRoot, false);
    } else {
        SetActive(m_EntryCurrencyRoot, true);
        const Item* item = TableManager::Instance()->GetItem(cost.ItemID);
        const std::string name = item ? TextManager::Instance()->GetBundleText(item->Index_Name) : "";
        if (engine::Text* text = m_EntryCurrencyText.Get())
            text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_ENTRY_COST, {name}));
        if (engine::Image* icon = m_EntryCurrencyIcon.Get()) ResourcesLoad::UpdateItemImage(icon, cost.ItemID);
        if (engine::Text* qty = m_EntryCurrencyQtyText.Get()) qty->SetText(std::to_string(cost.Value));
    }
    SetFlags(LessEntryCurrency | EnoughClearCurrency, 0);
    // A free stage counts as affordable without asking for the player's holdings.
    SetFlags(0, cost.IsFree() || cost.IsHavingReqCurrency() ? EnoughClearCurrency : LessEntryCurrency);
    ApplyStateForEntry();
}

void StageInformationPopup::UpdateContentsUnlock(const StageSeqData& stage) {
    SetFlags(ContentsUnlock | ContentsLocked, 0);
    // Emptied first so that an unlocked stage doesn't keep the message of a locked one shown
    // before it.
    m_ContentsLockedMessage.clear();
    if (TableManager::Instance()->IsUnlockConditionAchieved(stage.ContentUnlock)) {
        SetFlags(0, ContentsUnlock);
        return;
    }
    SetFlags(0, ContentsLocked);
    // Falls back to a general text when the condition has no message or an empty one.
    if (!TableManager::Instance()->TryGetContentsUnlockMessage(stage.ContentUnlock, m_ContentsLockedMessage) ||
        m_ContentsLockedMessage.empty())
        m_ContentsLockedMessage = TextManager::Instance()->GetBundleText(kTEXT_LOCKED);
}

void StageInformationPopup::ApplyStateForEntry() {
    // All three good flags must be set, so the masked value is compared with the mask and not just
    // with zero. Default 1 + 8 + 16 + 32 = 57, and 57 & 56 = 56, so entry is open. With the daily
    // clears used up it is 1 + 4 + 16 + 32 = 53, and 53 & 56 = 48, so the covers go on.
    const bool available = (m_CurrentState & Available) == Available;
    // The covers are only the visible side; the touch handlers call CanEntry, which gives the
    // player the reason for a refusal.
    SetActive(m_EntryButtonDisableCover, !available);
    SetActive(m_SweepButtonDisableCover, !available);
}

// Builds one flat list of reward rows, with a range for each group, and then one cell for each
// row. Cell positions, m_Rewards and m_RewardRanges share the same index, so they must be rebuilt
// together.
void StageInformationPopup::UpdateRewards(const StageSeqData& stage) {
    m_Rewards.clear();
    m_RewardRanges.clear();
    m_ObtainedGroup.clear();
    std::deque<kSTAGE_REWARD_GROUPS> groups, received;
    DataManager::Instance()->GetStageRewardGroups(stage.Index, groups, received);
    // Groups already received are put behind the open ones, so what can still be earned comes
    // first, and are remembered for the Done tag.
    for (kSTAGE_REWARD_GROUPS group : received) {
        groups.push_back(group);
        m_ObtainedGroup.insert(group);
    }
    for (kSTAGE_REWARD_GROUPS group : groups) {
        RewardByRange range;
        range.Min = static_cast<int>(m_Rewards.size());
        range.Division = group;
        for (const RewardData* row : TableManager::Instance()->GetRewardDatas(GroupId(stage.RewardGroup, group)))
            m_Rewards.push_back(row);
        // Max is inclusive. A first group of 2 rows gets 0..1 and a second of 3 rows gets 2..4. A
        // group without rows at that point gets Min 2 and Max 1, which matches no index.
        range.Max = static_cast<int>(m_Rewards.size()) - 1;
        m_RewardRanges.push_back(range);
    }

    engine::Transform* content = m_RewardContent.Get();
    // The lists above are filled even without a place for cells, so Rewards and RewardTag still
    // answer.
    if (!content) return;
    engine::SceneObject::DestroyChildren(content, true);
    for (int i = 0; i < static_cast<int>(m_Rewards.size()); ++i) {
        engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<RewardItem>(), content);
        RewardItem* cell = made ? made->GetComponent<RewardItem>() : nullptr;
        if (!cell) continue;
        cell->UpdateRewardSlot(m_Rewards[i]->Item.ItemID, m_Rewards[i]->Item.Qty, kREWARD_TYPE::Item, 0.2f);
        cell->SetActiveTag(static_cast<RewardItem::kTAG>(RewardTag(i)));
    }
}

int StageInformationPopup::RewardTag(int index) const {
    for (const RewardByRange& range : m_RewardRanges) {
        if (index < range.Min || index > range.Max) continue;
        // Checked before the group's own tag, so a received reward reads as Done whichever group
        // it belongs to.
        if (m_ObtainedGroup.contains(range.Division)) return static_cast<int>(RewardItem::kTAG::Done);
        switch (range.Division) {
        case kSTAGE_REWARD_GROUPS::First_Clear: return static_cast<int>(RewardItem::kTAG::Bonus);
        case kSTAGE_REWARD_GROUPS::Purpose_Allclear: return static_cast<int>(RewardItem::kTAG::Achieve3Star);
        case kSTAGE_REWARD_GROUPS::Normal_Clear: return static_cast<int>(RewardItem::kTAG::Normal);
        }
    }
    return static_cast<int>(RewardItem::kTAG::Normal);
}

// Checks in a fixed order: cost, daily limit, content lock, then item overflow. The first failure
// ends it, so the player gets one reason at a time. It opens popups, toasts and sounds, so it
// belongs to a touch and not to a silent query.
bool StageInformationPopup::CanEntry(const StageSeqData& seqData) {
    const auto refuse = [] {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return false;
    };
    if (m_CurrentState & LessEntryCurrency) {
        const StageReqData::kTYPE need = seqData.Reqtype.NeedType();
        // The lambda copies the need by value and so does not depend on this popup or the stage
        // row when it runs.
        PrefabCreator::CreateBundleSUI<StaminaChargePopup>([need](StaminaChargePopup* popup) {
            popup->QuestionPopup(need);
            popup->Show();
        });
        return refuse();
    }
    if (m_CurrentState & LessClearChance) {
        std::shared_ptr<UserStageDataNew::todayStageClear> today;
        // The flag dates from the last tab update, so the limit is compared again with today's
        // record. Only a count that has reached the limit refuses; with a limit of 3, a count of 3
        // refuses and 2 goes on to the next check.
        if (DataManager::Instance()->TryGetStageClearDataToDay(seqData.Index, today) &&
            today->clearCount >= seqData.DailyLimitCount) {
            UIToastCanvas::Instance()->ShowToast(kTEXT_LIMIT_REACHED, false);
            return refuse();
        }
    }
    if (m_CurrentState & ContentsLocked) {
        if (m_ContentsLockedMessage.empty()) UIToastCanvas::Instance()->ShowToast(kTEXT_LOCKED, false);
        else UIToastCanvas::Instance()->ShowToast(m_ContentsLockedMessage);
        return refuse();
    }
    if (HasExceedingItems(seqData.Index)) return refuse();
    return true;
}

int StageInformationPopup::NextClearGroups(int stageIndex) {
    std::shared_ptr<UserStageDataNew::stageInfo> clear;
    // No record means the stage was never cleared, so all three groups are still open.
    if (!DataManager::Instance()->TryGetStageClearData(stageIndex, clear))
        return static_cast<int>(StageRewardData::kGROUP::FirstClear) | static_cast<int>(StageRewardData::kGROUP::PurposeAllclear) |
               static_cast<int>(StageRewardData::kGROUP::NormalClear);
    // The normal group is in the mask for every clear, while the other two join only as long as
    // their date is 0. A stage cleared once without all purposes gives NormalClear and
    // PurposeAllclear.
    int mask = static_cast<int>(StageRewardData::kGROUP::NormalClear);
    if (clear->firstClearDate == 0) mask |= static_cast<int>(StageRewardData::kGROUP::FirstClear);
    if (clear->purposeAllClearDate == 0) mask |= static_cast<int>(StageRewardData::kGROUP::PurposeAllclear);
    return mask;
}

bool StageInformationPopup::HasExceedingItems(int stageIndex) const {
    const StageSeqData* stage = GetStageSeqData();
    if (!stage) return false;
    // The rewards come from the stage of the current tab and the clear record from stageIndex, so
    // the two must mean the same stage. The touch handlers ensure this by passing the current
    // stage to CanEntry.
    const auto groups = static_cast<StageRewardData::kGROUP>(NextClearGroups(stageIndex));
    return TableManager::Instance()->IsWillExceedingWPopup(stage->RewardGroup.GetRewardItems(groups));
}

void StageInformationPopup::OnTouchEntry() {
    const StageSeqData* stage = GetStageSeqData();
    // The wait flag blocks a second touch while a scenario start is pending. It is tested before
    // CanEntry, so such a touch raises no toast or sound.
    if (!stage || m_IsWaitForResponse || !CanEntry(*stage)) return;
    if (stage->IsBattle) {
        BattleReadyHooks::OpenBattleReady(stage);
        return;
    }
    m_IsWaitForResponse = true;
    // The callback may run after the popup has been destroyed, so it holds a Ref and tests it
    // instead of using this.
    const engine::Ref<StageInformationPopup> self(this);
    // Copied now because the second callback needs the group for the lobby and must not reach into
    // the popup for it.
    const int mainGroup = m_Data ? m_Data->MAIN_GROUP() : 0;
    stage->StartScenarioStage(
        [self] {
            if (StageInformationPopup* popup = self.Get()) popup->m_IsWaitForResponse = false;
        },
        [mainGroup] {
            if (!SceneLoader::HasInstance()) return;
            // Registered before the load starts, so that the request to show this group's stages
            // is in place when the lobby comes up.
            SceneLoader::Instance()->RegistCallbackShowStage(mainGroup);
            SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
        });
}

void StageInformationPopup::OnTouchSweep() {
    const StageSeqData* stage = GetStageSeqData();
    if (!stage || !CanEntry(*stage)) return;
    PrefabCreator::CreateBundleSUI<AutoModePopup>([stage](AutoModePopup* sweep) {
        UIOrderManager::Instance()->SetTopSUI(sweep);
        sweep->UpdateSweepPopup(stage);
        sweep->Show();
    });
}

void StageInformationPopup::OnTouchReward() {
    const StageSeqData* stage = GetStageSeqData();
    if (!stage) return;
    // Only the index goes into the lambda, so it needs neither this popup nor the row.
    const int index = stage->Index;
    PrefabCreator::CreateBundleSUI<StageRewardInformaiton>([index](StageRewardInformaiton* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateReward(index);
        popup->Show();
    });
}

void StageInformationPopup::RefreshAssetSlots() {
    if (CommonAssetSlot* slot = m_StaminaAsset.Get()) slot->Refresh();
    for (const auto& other : m_OtherAssetSlots)
        if (CommonAssetSlot* slot = other.Get()) slot->Refresh();
}

void StageInformationPopup::Notify(const std::any& notice) {
    // Accepts the enum or a plain int, because combined flags are passed as an int: 2 + 4 = 6
    // refreshes the slots and the tab. Other types are ignored.
    int flags = 0;
    if (const auto* value = std::any_cast<kNOTIFY>(&notice)) flags = static_cast<int>(*value);
    else if (const auto* raw = std::any_cast<int>(&notice)) flags = *raw;
    else return;
    if (flags & static_cast<int>(kNOTIFY::RefreshAssetSlot)) RefreshAssetSlots();
    if (flags & static_cast<int>(kNOTIFY::UpdateTab)) UpdateTab();
    if (flags & static_cast<int>(kNOTIFY::EscapeImmediately)) {
        if (engine::Animation* animation = m_RootAnimation.Get()) {
            animation->Stop();
            // Jumps to the final pose of the hide clip, since the clip itself is not played on
            // this path.
            if (animation->HasClip(m_AnimationHide)) AnimationExtension::SampleLastFrame(*animation, m_AnimationHide);
        }
        // Destroys the popup, so this flag is handled after the others and nothing may follow it.
        OnEndHideAnimation();
    }
}

void StageInformationPopup::OnEscapeEvent() {
    engine::Animation* animation = m_RootAnimation.Get();
    if (animation && animation->IsPlaying(m_AnimationHide)) return;
    UpdateUI(false, false);
    if (!animation || !animation->HasClip(m_AnimationHide)) {
        // Without a hide clip no end event would arrive, so the popup is closed at once.
        OnEndHideAnimation();
        return;
    }
    animation->Play(m_AnimationHide);
}

void StageInformationPopup::OnEndHideAnimation() { UIInstanceManager::Instance()->Destroy<StageInformationPopup>(); }

void StageInformationPopup::DisposeObject() {
    // The manager may already be gone at shutdown. While it exists the handler must be removed, or
    // the next data update would call into a disposed popup.
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserData.Remove(this);
    // The popup doesn't record which map opened it, so both the chapter map and the daily dungeon
    // are told to drop the selection.
    UIInstanceManager::Instance()->SendObject<StageFullPopup>(StageFullPopup::kSEND::DeselectNode, this);
    UIInstanceManager::Instance()->SendObject<DailyDungeonStage>(DailyDungeonStage::kSEND::DeselectNode, this);
    if (CommonAssetSlot* slot = m_StaminaAsset.Get()) slot->DisposeObject();
    for (const auto& other : m_OtherAssetSlots)
        if (CommonAssetSlot* slot = other.Get()) slot->DisposeObject();
    SUI::DisposeObject();
}
