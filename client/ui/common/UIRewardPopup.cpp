/*
 * Fills a horizontal scroll view with pooled reward slots and gives them back when the popup is
 * disposed of. Both UpdatePopup overloads create the slots and then set up the scroll view, whose
 * scrolling is decided a frame later from the widths. Closing by escape destroys the popup and
 * then runs the installed notice.
 */
#include "client/ui/common/UIRewardPopup.h"

#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/ui/common/RewardItem.h"
#include "engine/ui/LayoutElement.h"

namespace {

// Tells the season pass screen, when it is open, that a level-up it held back
// behind this popup may show now (the pass screen installs it).
InstalledHook<void()>& ClosedNoticeHook() {
    // A function-local static is constructed on first use, so installing the notice does not
    // depend on the order of static initialisation.
    static InstalledHook<void()> hook("the reward popup's closing notice");
    return hook;
}

} // namespace

const std::vector<SortingHelper::kSORTING_TYPE>& UIRewardPopup::SortingDefaultRule() {
    using kSORTING_TYPE = SortingHelper::kSORTING_TYPE;
    static const std::vector<kSORTING_TYPE> rule{kSORTING_TYPE::ItemTypeAscending, kSORTING_TYPE::ItemGrade, kSORTING_TYPE::Index};
    return rule;
}

void UIRewardPopup::Initialization() {
    SUI::Initialization();
    // The RewardItem pool is prepared here, before PopSlot draws from it.
    PrefabCreator::CreatePoolBundle<RewardItem>(1);
}

void UIRewardPopup::Show() {
    SBehaviour::Show();
    SoundManager::Instance()->PlayEffect(kSOUND_SHOW, true);
    if (engine::Animation* animation = m_ShowAnimation.Get()) animation->Play();
}

void UIRewardPopup::UpdatePopup(UserList<UserItemData> rewardItems) {
    SortRewardItem(rewardItems);
    CreateRewardSlot(rewardItems);
    SetUpScroll();
}

void UIRewardPopup::UpdatePopup(const std::vector<ViewRewardItem>& rewardItems) {
    // Nothing is sorted on this path: the slots follow the caller's order.
    CreateRewardSlot(rewardItems);
    SetUpScroll();
}

void UIRewardPopup::SortRewardItem(UserList<UserItemData>& rewardItems) {
    // An empty m_SortingRule selects the default rule; a popup that fills it replaces the default
    // entirely.
    SortingHelper::Sort(rewardItems, m_SortingRule.empty() ? SortingDefaultRule() : m_SortingRule);
}

RewardItem* UIRewardPopup::PopSlot() {
    engine::ScrollRect* scroll = m_RewardScroll.Get();
    engine::Transform* content = scroll ? scroll->Content() : nullptr;
    // Without a scroll view or its content, slots are parented to the popup itself.
    return Pooling::Instance()->Pop<RewardItem>(content ? content : CacheTransform());
}

void UIRewardPopup::CreateRewardSlot(const UserList<UserItemData>& rewardItems) {
    for (const auto& reward : rewardItems) {
        if (!reward) continue;
        RewardItem* slot = PopSlot();
        if (!slot) continue;
        slot->UpdateRewardSlot(*reward, kDECO_ALPHA);
        slot->Show();
        m_RewardSlots.push_back(slot);
    }
}

void UIRewardPopup::CreateRewardSlot(const std::vector<ViewRewardItem>& rewardItems) {
    for (const ViewRewardItem& reward : rewardItems) {
        RewardItem* slot = PopSlot();
        if (!slot) continue;
        slot->UpdateRewardSlot(reward, kDECO_ALPHA);
        slot->Show();
        m_RewardSlots.push_back(slot);
    }
}

void UIRewardPopup::SetUpScroll() {
    engine::ScrollRect* scroll = m_RewardScroll.Get();
    if (!scroll) return;
    scroll->SetHorizontalNormalizedPosition(0);
    engine::Transform* content = scroll->Content();
    engine::Transform* viewport = scroll->Viewport();
    // The minimum width lets the content fill the viewport even when a few slots need less room.
    if (content && viewport)
        if (auto* layout = content->GetSceneObject()->GetComponent<engine::LayoutElement>()) layout->SetMinWidth(viewport->RectWidth());
    StartRoutine(EnableScrollNextFrame());
}

engine::Routine UIRewardPopup::EnableScrollNextFrame() {
    co_await engine::NextFrame();
    // The reference is read again after the wait, since the scroll view may have gone in the
    // meantime.
    engine::ScrollRect* scroll = m_RewardScroll.Get();
    if (!scroll) co_return;
    engine::Transform* content = scroll->Content();
    engine::Transform* viewport = scroll->Viewport();
    // The comparison is strict: content stretched to exactly the viewport's width by the minimum
    // set in SetUpScroll does not scroll.
    scroll->SetEnabled(content && viewport && content->RectWidth() > viewport->RectWidth());
}

void UIRewardPopup::OnEscapeEvent() {
    // typeid(*this) gives the runtime type, so a derived popup is destroyed under its own type
    // without overriding this method.
    UIInstanceManager::Instance()->Destroy(std::type_index(typeid(*this)));
    // The notice runs after the destroy call and touches no member of the popup.
    if (const auto* notify = ClosedNoticeHook().Get()) (*notify)();
}

void UIRewardPopup::SetClosedNotice(std::function<void()> notify) { ClosedNoticeHook().Set(std::move(notify)); }

void UIRewardPopup::DisposeObject() {
    SUI::DisposeObject();
    // The live slots are copied out and the member list is emptied before they are disposed of, so
    // the popup keeps no references to slots it has given back.
    std::vector<RewardItem*> slots = RewardSlots();
    m_RewardSlots.clear();
    GameManager::DisposeObjectList(&slots);
}

std::vector<RewardItem*> UIRewardPopup::RewardSlots() const {
    std::vector<RewardItem*> out;
    // References whose slot no longer exists are left out, so callers get no null pointers.
    for (const auto& slot : m_RewardSlots)
        if (slot) out.push_back(slot.Get());
    return out;
}
