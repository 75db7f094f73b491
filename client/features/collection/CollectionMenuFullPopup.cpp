/*
 * Runs the archive's menu: an opening animation, buttons revealed one after another, and a touch
 * that opens the chosen screen. Each button hands its tab type to SlotTouchEvent, which creates or
 * reuses the screen and sets its first tab. Closing starts in OnEscapeEvent, and the popup is
 * destroyed once OnHideAnimationEnd is reached, either through its named action or directly when
 * no hide animation plays.
 */
#include "client/features/collection/CollectionMenuFullPopup.h"

#include "client/features/collection/CollectionIllust.h"
#include "client/features/collection/CollectionCharacterList.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"

void CollectionMenuButton::OnTouch() {
    if (m_Callback) m_Callback(m_TabType);
}

void CollectionMenuButton::SampleShowAnimation() {
    // Poses the button at the clip's start without playing it, so it waits in that state until
    // ShowButtons reaches it.
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Sample(m_AnimationNameShow, 0);
}

void CollectionMenuButton::PlayShowAnimation() {
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Play(m_AnimationNameShow);
}

void CollectionMenuFullPopup::Initialization() {
    SUI::Initialization();
    IsEscapeEvent = true;
    // The reveal is reached through this name rather than by a call in Initialization, so a
    // changed string would leave the buttons in their sampled first pose.
    RegisterAction("ShowCollectionMenuButtons", [this] { ShowCollectionMenuButtons(); });
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
    engine::Ref<CollectionMenuFullPopup> self(this);
    for (const auto& ref : m_ListOfButton) {
        CollectionMenuButton* button = ref.Get();
        if (!button) continue;
        button->SampleShowAnimation();
        button->SetCallback([self](kTAB_TYPE tabType) {
            if (auto* menu = self.Get()) menu->SlotTouchEvent(tabType);
        });
    }
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->PlayAndSample(m_AnimationNameShow);
}

void CollectionMenuFullPopup::ShowCollectionMenuButtons() { StartRoutine(ShowButtons()); }

engine::Routine CollectionMenuFullPopup::ShowButtons() {
    // The list is read again after each wait: a button may be gone by then.
    for (size_t i = 0; i < m_ListOfButton.size(); ++i) {
        if (CollectionMenuButton* button = m_ListOfButton[i].Get()) button->PlayShowAnimation();
        // An empty entry still costs its interval, so the rest keep their timing: the button at
        // index 2 starts after two waits.
        co_await engine::WaitSeconds(m_SlotBySlotInterval);
    }
}

void CollectionMenuFullPopup::SlotTouchEvent(kTAB_TYPE tabType) {
    switch (tabType) {
    case kTAB_TYPE::Esper:
        PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterListPopup>(
            [](CollectionCharacterListPopup* list) { list->UpdateUI(UserCharacterData::kCLASS::Esper); });
        break;
    case kTAB_TYPE::Guide:
        PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterListPopup>(
            [](CollectionCharacterListPopup* list) { list->UpdateUI(UserCharacterData::kCLASS::Guide); });
        break;
    case kTAB_TYPE::Story:
        PrefabCreator::CreateOrGetBundleSUI<CollectionStory>(
            [](CollectionStory* story) { story->UpdateUI(CollectionStory::kTAB_TYPE::MainStory); });
        break;
    case kTAB_TYPE::Illust:
        PrefabCreator::CreateOrGetBundleSUI<CollectionIllust>(
            [](CollectionIllust* illust) { illust->UpdateUI(CollectionIllust::kTAB_TYPE::Chapter, false); });
        break;
    }
}

void CollectionMenuFullPopup::OnEscapeEvent() {
    // A second escape during the hide animation, or one that follows OnTouchHome, stops here, so
    // the sound and the animation do not restart.
    if (m_IsClosing) return;
    m_IsClosing = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) group->SetBlocksRaycasts(false);
    engine::Animation* animation = m_RootAnimation.Get();
    // Without a playing hide animation there is no end to wait for, so the popup is destroyed at
    // once.
    if (!animation || !animation->PlayAndSample(m_AnimationNameHide)) OnHideAnimationEnd();
}

void CollectionMenuFullPopup::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void CollectionMenuFullPopup::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<CollectionMenuFullPopup>(); }
