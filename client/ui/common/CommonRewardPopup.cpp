/*
 * Builds the reward popup's template in code and drives its timed reveal. UpdatePopup and
 * UpdatePopupSorting store the rewards, put the reveal event on the show clip and pass the list to
 * the base class. CreateRewardSlot leaves the new icons hidden; when the clip reaches the event,
 * the action registered in Awake starts RevealRoutine, which shows them one after another and then
 * starts the routine for the scroll. The event and the registered action must use the same name,
 * or the icons stay hidden.
 */
#include "client/ui/common/CommonRewardPopup.h"

#include <algorithm>
#include <tuple>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/ui/common/RewardItem.h"
#include "client/ui/common/UIGridBlinkLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace {
// Must stay above kREVEAL_EVENT_TIME, 35/60 or about 0.58 seconds, so that the reveal event falls
// inside the clip.
constexpr float kSHOW_CLIP_SECONDS = 1.0f;

void BuildCommonRewardPopup(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<CommonRewardPopup>();
    popup->ParentCanvasTag = kTAG::PopupCanvas;

    // A tap anywhere closes it, as the back key does.
    engine::SceneObject* background = engine::SceneObject::CreateUI("Background", t);
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    background->GetTransform()->SetSizeDelta({0, 0});
    background->AddComponent<engine::Image>();
    // The listener holds a Ref and asks it at each tap, so a popup that is gone is skipped instead
    // of being reached through a stale pointer.
    engine::Ref<CommonRewardPopup> self(popup);
    background->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CommonRewardPopup* p = self.Get()) p->OnEscapeEvent();
    });

    engine::SceneObject* blink = engine::SceneObject::CreateUI("GridBlink", t);
    auto* particles = blink->AddComponent<engine::ParticleSystem>();
    auto* loop = blink->AddComponent<UIGridBlinkLoop>();
    loop->ps = particles;
    // A smaller grid than the component's own, behind the icon row only.
    loop->cols = 16;
    loop->rows = 8;

    engine::SceneObject* scrollObject = engine::SceneObject::CreateUI("RewardScroll", t);
    scrollObject->GetTransform()->SetSizeDelta({1200, 200});
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    engine::SceneObject* viewport = engine::SceneObject::CreateUI("Viewport", scrollObject->GetTransform());
    viewport->GetTransform()->SetAnchorMin({0, 0});
    viewport->GetTransform()->SetAnchorMax({1, 1});
    viewport->GetTransform()->SetSizeDelta({0, 0});
    viewport->AddComponent<engine::Image>()->SetRaycastTarget(false);
    viewport->AddComponent<engine::Mask>();
    engine::SceneObject* content = engine::SceneObject::CreateUI("Content", viewport->GetTransform());
    // Anchored and pivoted at the left middle, the row starts at the viewport's left edge and
    // grows to the right as the fitter widens it from 0; the height stays 160.
    content->GetTransform()->SetAnchorMin({0, 0.5f});
    content->GetTransform()->SetAnchorMax({0, 0.5f});
    content->GetTransform()->SetPivot({0, 0.5f});
    content->GetTransform()->SetSizeDelta({0, 160});
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    // Icons keep their own size.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::kFIT_MODE::PreferredSize);
    content->AddComponent<engine::LayoutElement>();
    scroll->SetViewport(viewport->GetTransform());
    scroll->SetContent(content->GetTransform());
    popup->m_RewardScroll = scroll;

    auto* animation = root.AddComponent<engine::Animation>();
    popup->m_ShowAnimation = animation;
    popup->m_AnimationShow = "CommonRewardPopup_Show";
    // Named after m_AnimationShow, by which AddAnimationEvent later finds the clip.
    auto show = engine::AnimationClip::Create(popup->m_AnimationShow, kSHOW_CLIP_SECONDS, engine::kWRAP_MODE::Once);
    animation->AddClip(show);
    animation->SetClip(show);
    animation->SetPlayAutomatically(false);
}
} // namespace

void CommonRewardPopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<CommonRewardPopup>();
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildCommonRewardPopup);
}

void CommonRewardPopup::Awake() {
    UIRewardPopup::Awake();
    // The clip event carries only a name; this ties that name to the method.
    RegisterAction(kSHOW_SLOT_ANIMATION, [this] { ShowSlotAnimation(); });
}

// Works out the sort keys once per reward, so the table lookups aren't repeated in each
// comparison.
void CommonRewardPopup::UpdatePopupSorting(std::vector<ViewRewardItem> rewardItems) {
    TableManager* tables = TableManager::Instance();
    struct Keyed {
        int RewardType, ItemType, NegGrade, Tid;
        ViewRewardItem Reward;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rewardItems.size());
    for (ViewRewardItem& reward : rewardItems) {
        // Defaults for a reward without a row: it stays in the list, sorted as item type 0 and
        // grade None. Actors have item type 0 in either case.
        int itemType = 0;
        kGRADE grade = kGRADE::None;
        if (reward.rewardType == kREWARD_TYPE::Actor) {
            if (const ActorData* actor = tables->GetActorData(reward.tid)) grade = actor->Grade;
        } else if (const Item* row = RewardItem::RepresentingItem(reward.tid, reward.rewardType)) {
            itemType = static_cast<int>(row->ItemType);
            grade = row->Grade;
        }
        // The grade is negated so that one ascending comparison puts higher grades first: 3 and 2
        // become -3 and -2. The fields are filled from left to right, so the tid is read before
        // the reward is moved.
        keyed.push_back({static_cast<int>(reward.rewardType), itemType, -static_cast<int>(grade), reward.tid, std::move(reward)});
    }
    // Rewards equal in all four keys keep the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.RewardType, a.ItemType, a.NegGrade, a.Tid) < std::tie(b.RewardType, b.ItemType, b.NegGrade, b.Tid);
    });
    std::vector<ViewRewardItem> ordered;
    ordered.reserve(keyed.size());
    for (Keyed& k : keyed) ordered.push_back(std::move(k.Reward));
    AddAnimationEvent();
    m_ListOfRewards = ordered;
    UIRewardPopup::UpdatePopup(m_ListOfRewards);
}

void CommonRewardPopup::UpdatePopup(MissionData::kCONTENTS_TYPE contentsType, std::vector<ViewRewardItem> rewardItems) {
    m_ContentsType = contentsType;
    AddAnimationEvent();
    m_ListOfRewards = std::move(rewardItems);
    UIRewardPopup::UpdatePopup(m_ListOfRewards);
}

void CommonRewardPopup::AddAnimationEvent() {
    engine::Animation* animation = m_ShowAnimation.Get();
    auto clip = animation ? animation->GetClip(m_AnimationShow) : nullptr;
    if (!clip) return;
    // The clip may be shared and filled more than once: one reveal event per clip.
    for (const engine::AnimationEvent& e : clip->Events())
        if (e.FunctionName == kSHOW_SLOT_ANIMATION) return;
    clip->AddEvent(engine::AnimationEvent(kREVEAL_EVENT_TIME, kSHOW_SLOT_ANIMATION));
}

void CommonRewardPopup::CreateRewardSlot(const std::vector<ViewRewardItem>& rewardItems) {
    UIRewardPopup::CreateRewardSlot(rewardItems);
    for (RewardItem* slot : RewardSlots()) slot->Hide();
}

// Keeps the whole reveal within 2 seconds: 6 icons take the usual 1/6 second each, 1 second in
// all, while 24 would need 4 seconds and so get 2/24, or 1/12, each. At 12 both branches give 1/6.
float CommonRewardPopup::RevealInterval(size_t count) {
    if (count == 0) return kREVEAL_INTERVAL;
    const float n = static_cast<float>(count);
    return n * kREVEAL_INTERVAL >= kREVEAL_LONGEST ? kREVEAL_LONGEST / n : kREVEAL_INTERVAL;
}

void CommonRewardPopup::ShowSlotAnimation() { StartRoutine(RevealRoutine()); }

engine::Routine CommonRewardPopup::RevealRoutine() {
    if (m_RewardSlots.empty()) co_return;
    const float interval = RevealInterval(m_RewardSlots.size());
    // A copy, since the member list may change while the routine waits; a slot gone by then gives
    // null, is skipped and still uses up its interval.
    std::vector<engine::Ref<RewardItem>> slots = m_RewardSlots;
    for (auto& slot : slots) {
        if (RewardItem* icon = slot.Get()) {
            icon->Show();
            icon->ShowAnimation();
        }
        // Waiting after the icon lets the first one show at once, and leaves one interval between
        // the last one and the scroll routine.
        co_await engine::WaitSeconds(interval);
    }
    StartRoutine(EnableScrollNextFrame());
}
