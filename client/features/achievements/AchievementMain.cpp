/*
 * Drives the achievement screen: picks the missions of one category, fills a recycling list with
 * them and sends claims to the server. UpdateCategory is the centre, reached from Initialize, from
 * a tab's notice and from a received reward, and it rebuilds m_Missions, which the list's fill
 * callback reads by index. Claim buttons only send requests; the rows change when the
 * ReceivedReward notice arrives. Animation events registered in Awake hide the rows, bring in tabs
 * and rows one after another, and give touch back at the end.
 */
#include "client/features/achievements/AchievementMain.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/features/achievements/AchievementLeftTab.h"
#include "client/features/achievements/AchievementMenuFullPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/LoopScrollRectExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/MissionFormatHelper.h"
#include "engine/scene/Resources.h"

namespace {
using kSTATE = MissionData::kMISSION_STATE;

// Keeps its own list of handles because it runs over many frames, in which rows may vanish. A
// vanished row is skipped.
engine::Routine RevealRows(std::vector<engine::Ref<AchievementListSlot>> rows, float interval) {
    for (const engine::Ref<AchievementListSlot>& row : rows) {
        if (AchievementListSlot* slot = row.Get()) slot->ShowAnimation();
        co_await engine::WaitSeconds(interval);
    }
}

// Ignores both arguments, so the badge is worked out again whatever the reply holds.
void RefreshBadges(const platform::JSONNode&, bool) { RedDotManager::Instance()->LocalRedDot(RedDotManager::Achievement); }
} // namespace

// ---- The row ----

void AchievementListSlot::UpdateUI(const MissionData& data) {
    // Keeps a pointer and no copy, so the row must outlive its use in this slot. OnTouchReceive
    // claims whatever this points at, which is why a recycled slot has to pass through here before
    // it is shown.
    m_Data = &data;
    kSTATE state{};
    float progress = 0;
    int value = 0;
    // Fills all three values; the row uses the state and the raw count, not the progress fraction.
    data.MissionStates(state, progress, value);
    TextManager* texts = TextManager::Instance();
    if (engine::Text* title = m_TitleText.Get()) {
        std::vector<platform::FormatArg> args;
        MissionFormatHelper::GetTitleFormat(data, args);
        title->SetText(texts->GetBundleTextFormating(data.MissionTitle_DESC, args));
    }
    if (engine::Text* text = m_ProgressText.Get()) text->SetText(texts->GetBundleTextFormating(kTEXT_PROGRESS, {value, data.MissionClearCount}));
    if (engine::Text* desc = m_DescText.Get()) {
        std::vector<platform::FormatArg> args;
        // The condition fills args before the first branch reads them. When it reports false, the
        // text is shown without arguments.
        desc->SetText(MissionFormatHelper::GetMissionFormat(data, args) ? texts->GetBundleTextFormating(data.Mission_DESC, args)
                                                                        : texts->GetBundleText(data.Mission_DESC));
    }
    UpdateRewardSlots(state);
    UpdateButtonState(state);
}

void AchievementListSlot::UpdateButtonState(kSTATE state) {
    m_ButtonState = state;
    // Exactly the roots whose State matches are shown; a state with no entry in m_Buttons leaves
    // the row without a button.
    for (const ButtonsState& button : m_Buttons)
        if (engine::SceneObject* root = button.Root.Get()) root->SetActive(button.State == state);
}

void AchievementListSlot::OnTouchReceive() {
    if (!m_Data) return;
    NetworkManager::Instance()->ReqAchievementReward(*m_Data, RefreshBadges);
}

void AchievementListSlot::OnTouchReceived() { UIToastCanvas::Instance()->ShowToast(kTEXT_RECEIVED, false); }

void AchievementListSlot::ShowAnimation() {
    GetSceneObject()->SetActive(true);
    engine::Animation* animation = m_Animation.Get();
    if (!animation || m_AnimationShow.empty()) return;
    if (animation->IsPlaying(m_AnimationShow)) AnimationExtension::SampleLastFrame(*animation, m_AnimationShow);
    AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
}

// ---- The screen ----

AchievementMain::kCONTENTS_TYPE AchievementMain::ContentsType(kCATEGORY category) {
    switch (category) {
    // These categories sit 9 below their contents types, so a value of 2 would give 11. The cast
    // is valid only while both enums keep that distance, and a new category needs its own case or
    // it shows the user achievements.
    case kCATEGORY::Foster: case kCATEGORY::Battle: case kCATEGORY::Item: return static_cast<kCONTENTS_TYPE>(static_cast<int>(category) + 9);
    default: return kCONTENTS_TYPE::UserAchievement;
    }
}

std::vector<const MissionData*> AchievementMain::CurrentStepMissionDatas(kCONTENTS_TYPE contentsType) {
    std::vector<const MissionData*> rows;
    DataManager* data = DataManager::Instance();
    for (const MissionData* row : TableManager::Instance()->GetMissionDatas(contentsType)) {
        const std::shared_ptr<UserAchievementData> record = data->GetUserAchievementData(row->ListGroup);
        // A line with steps 1, 2 and 3 gives one row: step 2 if the record says 2, step 1 if there
        // is no record. A record whose step matches no row leaves the line out.
        if (row->MissionStep == (record ? record->step : 1)) rows.push_back(row);
    }
    return rows;
}

void AchievementMain::Awake() {
    SUI::Awake();
    // The names are looked up by the animation clips' events, so renaming one means changing the
    // clip too.
    RegisterAction("OnAnimationStart", [this] { OnAnimationStart(); });
    RegisterAction("ShowSlotAnimation", [this] { ShowSlotAnimation(); });
    RegisterAction("ShowLeftTabAnimation", [this] { ShowLeftTabAnimation(); });
    RegisterAction("OnAnimationEnd", [this] { OnAnimationEnd(); });
    // The hide clip ends by hiding the screen.
    RegisterAction("OnHideAnimationEnd", [this] { Hide(); });
}

void AchievementMain::Initialization() {
    SUI::Initialization();
    // The template has to carry an AchievementListSlot; the fill callback gives up on a cell
    // without one.
    if (engine::RecyclingScrollList* list = m_Scroll.Get())
        if (auto tmpl = engine::Resources::Load(m_ScrollSlot)) list->SetCellTemplate(*tmpl);
}

void AchievementMain::Initialize(kCATEGORY category) {
    if (AchievementLeftTab* tabs = m_LeftTab.Get()) tabs->CreateToggleTabs(category);
    UpdateCategory(category);
}

void AchievementMain::UpdateCategory(kCATEGORY category) {
    // Stored before SelectTab, which can come back here through the tab's notice with the same
    // category. The nested pass completes first, then this one builds its rows and refills the
    // list.
    m_Category = category;
    if (AchievementLeftTab* tabs = m_LeftTab.Get()) tabs->SelectTab(category);
    std::vector<const MissionData*> rows = MissionData::BasicSorting(CurrentStepMissionDatas(ContentsType(category)));
    engine::RecyclingScrollList* list = m_Scroll.Get();
    // Live cells go before m_Missions is replaced, as their indexes refer to the old rows.
    if (list) list->ClearCells();
    // A reward the item table does not know cannot be drawn or checked against its limit.
    TableManager* tables = TableManager::Instance();
    // One unknown reward removes the whole mission from the list; a mission without rewards stays.
    std::erase_if(rows, [tables](const MissionData* row) {
        return std::any_of(row->RewardItem.begin(), row->RewardItem.end(),
                           [tables](const MissionData::RewardItemData& reward) { return tables->GetItem(reward.ItemID) == nullptr; });
    });
    m_Missions = std::move(rows);
    if (!list) return;
    engine::Ref<AchievementMain> self(this);
    // The callback outlives this call and reads m_Missions at the time a cell is filled. The range
    // check covers an index that no longer fits the current rows.
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        AchievementMain* screen = self.Get();
        AchievementListSlot* slot = cell ? cell->GetComponent<AchievementListSlot>() : nullptr;
        if (!screen || !slot || index < 0 || index >= static_cast<int>(screen->m_Missions.size())) return;
        cell->SetName("Achievement_" + std::to_string(index));
        slot->UpdateUI(*screen->m_Missions[static_cast<size_t>(index)]);
        cell->SetActive(true);
    });
    list->SetTotalCount(static_cast<int>(m_Missions.size()));
    list->RefillCells(0);
}

void AchievementMain::Notify(const std::any& notice) {
    m_Notices.Record(notice);
    // The pointer form of any_cast gives null for another type, so one notice can be tried as a
    // category and then as a kNOTIFY.
    if (const kCATEGORY* category = std::any_cast<kCATEGORY>(&notice)) {
        UpdateCategory(*category);
        return;
    }
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    if (!value || *value != kNOTIFY::ReceivedReward) return;
    engine::RecyclingScrollList* list = m_Scroll.Get();
    // Read before the refresh, because UpdateCategory refills from the first row. Putting it back
    // afterwards keeps the player near the row just claimed.
    const float position = list ? list->VerticalNormalizedPosition() : 0;
    UpdateCategory(m_Category);
    if (list) list->SetVerticalNormalizedPosition(position);
}

void AchievementMain::Show() {
    SUI::Show();
    if (engine::RecyclingScrollList* list = m_Scroll.Get()) LoopScrollRectExtension::MakeScrollable(*list);
}

void AchievementMain::Hide() {
    if (AchievementLeftTab* tabs = m_LeftTab.Get()) {
        // Clears the toggles silently first, then lets the looks go off. Neither step reports a
        // category, so closing does not rebuild the list, and the next SelectTab finds the tabs
        // ready to turn on again.
        tabs->SelectTab(kCATEGORY::None);
        tabs->TweenOffAll();
    }
    SUI::Hide();
}

void AchievementMain::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_ESCAPE);
    engine::Animation* animation = m_Animation.Get();
    // With a clip, Hide comes later from its OnHideAnimationEnd event. An inactive screen or an
    // empty clip name hides at once, since no event could be counted on.
    if (animation && !m_AnimationHide.empty() && GetSceneObject()->ActiveInHierarchy())
        AnimationExtension::PlayNaturally(*animation, m_AnimationHide);
    else
        Hide();
    // Emptied before it is called, so a callback that sets a new OnEscaped keeps it and a second
    // back press does not repeat the old one. It runs without waiting for the hide clip.
    if (std::function<void()> escaped = std::exchange(OnEscaped, nullptr)) escaped();
}

void AchievementMain::OnTouchBack() { OnEscapeEvent(); }

void AchievementMain::OnTouchHome() {
    // Goes straight to Hide, so neither the hide clip nor OnEscaped runs on the way home.
    Hide();
    UIInstanceManager* screens = UIInstanceManager::Instance();
    if (screens->IsActive<AchievementMenuFullPopup>()) screens->Hide<AchievementMenuFullPopup>();
    screens->EscapeTopAll(true);
}

void AchievementMain::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(kTIP_LIST_INDEX, kTIP_PAGE_INDEX);
    });
}

// Claims for the contents type of the current category only, not for the other tabs.
void AchievementMain::OnTouchReceiveAll() { NetworkManager::Instance()->ReqAchievementRewardAll(ContentsType(), RefreshBadges); }

// Collects the slots of the cells the list holds now, not one per mission; rows further down have
// no slot yet.
std::vector<AchievementListSlot*> AchievementMain::VisibleSlots() const {
    std::vector<AchievementListSlot*> rows;
    if (engine::RecyclingScrollList* list = m_Scroll.Get())
        for (engine::SceneObject* cell : list->LiveCells())
            if (AchievementListSlot* slot = cell->GetComponent<AchievementListSlot>()) rows.push_back(slot);
    return rows;
}

void AchievementMain::ShowAnimation() {
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_AnimationShow.empty())
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
}

void AchievementMain::ShowLeftTabAnimation() {
    if (AchievementLeftTab* tabs = m_LeftTab.Get()) tabs->ShowLeftTabAnimation();
}

void AchievementMain::ShowSlotAnimation() {
    std::vector<engine::Ref<AchievementListSlot>> rows;
    for (AchievementListSlot* slot : VisibleSlots()) rows.emplace_back(slot);
    // The default 3 becomes 0.05 seconds between two rows.
    StartRoutine(RevealRows(std::move(rows), m_ListSlotAnimDelay / 60.0f));
}

void AchievementMain::OnAnimationStart() {
    // Nothing else in this class turns touch back on, so the clip must reach OnAnimationEnd.
    if (engine::CanvasGroup* group = m_AnimationCanvasGroup.Get()) group->SetBlocksRaycasts(false);
    // Hidden rows come back one by one when ShowSlotAnimation reaches them.
    for (AchievementListSlot* slot : VisibleSlots()) slot->GetSceneObject()->SetActive(false);
}

void AchievementMain::OnAnimationEnd() {
    if (engine::CanvasGroup* group = m_AnimationCanvasGroup.Get()) group->SetBlocksRaycasts(true);
}
