/*
 * Runs the achievement menu: a scroll row of category buttons, filled from the achievement table,
 * that lead to the achievement screen. Initialization takes the buttons from the pool and
 * subscribes the menu to the one event they share; a touch raises that event with the button's
 * category, and UpdateUI then shows or creates the screen. The entrance goes from the menu's own
 * clip to a routine that reveals the buttons in turn and holds back touches on them until the last
 * clip has ended. DisposeObject undoes the subscription and gives the buttons back.
 */
#include "client/features/achievements/AchievementMenuFullPopup.h"

#include <algorithm>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/features/achievements/AchievementMain.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/badges/RedDotComponents.h"

// ---- A button ----

engine::Event<AchievementMenuButton::kCATEGORY>& AchievementMenuButton::OnSelected() {
    // Built on the first call and shared from then on, so a listener hears a touch on whichever
    // button raised it; the category in the event tells which one it was.
    static engine::Event<kCATEGORY> event;
    return event;
}

void AchievementMenuButton::UpdateButton(const AchievementsData& data) {
    m_Category = data.AchievementCategory;
    if (engine::Text* title = m_TitleText.Get()) title->SetText(TextManager::Instance()->GetBundleText(data.Category_DESC));
    if (engine::Image* icon = m_IconImage.Get()) {
        ResourcesLoad::UpdateSprite(icon, kSPRITE::Achievement, data.IconCategory);
        if (!icon->GetSprite()) {
            // The empty sprite stands in, and an unknown name still leaves the icon off.
            const bool enabled = icon->Enabled();
            ResourcesLoad::SetEmptySprite(icon);
            icon->SetEnabled(enabled);
        }
    }
    if (RedDotManualComponent* badge = m_RedDot.Get()) badge->Initialize({static_cast<int64_t>(m_Category)});
}

void AchievementMenuButton::OnTouch() { OnSelected().Invoke(m_Category); }

void AchievementMenuButton::ShowAnimation() {
    GetSceneObject()->SetActive(true);
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_AnimationShow.empty())
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
}

bool AchievementMenuButton::IsPlayAnimation() const {
    const engine::Animation* animation = m_Animation.Get();
    return animation && !m_AnimationShow.empty() && animation->IsPlaying(m_AnimationShow);
}

void AchievementMenuButton::DisposeObject() {
    Pooling::Instance()->Push<AchievementMenuButton>(this);
    SBehaviour::DisposeObject();
}

// ---- The menu ----

namespace {
bool AnyPlaying(const std::vector<engine::Ref<AchievementMenuButton>>& buttons) {
    for (const engine::Ref<AchievementMenuButton>& ref : buttons)
        if (const AchievementMenuButton* button = ref.Get(); button && button->IsPlayAnimation()) return true;
    return false;
}

// The list comes by value, so clearing m_Buttons while the routine waits leaves this loop's own
// copy whole. Each Ref is read again after a wait because its button may be gone by then. With the
// default delay the interval is 4 / 60, about 0.067 s, so the fourth button starts about 0.2 s
// after the first.
engine::Routine EnterButtons(engine::Ref<AchievementMenuFullPopup> menu, std::vector<engine::Ref<AchievementMenuButton>> buttons,
                             float interval) {
    for (const engine::Ref<AchievementMenuButton>& ref : buttons) {
        if (AchievementMenuButton* button = ref.Get()) button->ShowAnimation();
        co_await engine::WaitSeconds(interval);
    }
    while (AnyPlaying(buttons)) co_await engine::NextFrame();
    // Touches come back only here, after the last entrance clip; with an empty button list this is
    // reached at once.
    if (AchievementMenuFullPopup* popup = menu.Get())
        if (engine::CanvasGroup* group = popup->m_CanvasGroupOfSlot.Get()) group->SetBlocksRaycasts(true);
}
} // namespace

void AchievementMenuFullPopup::Awake() {
    SUI::Awake();
    // The names must match the events put on the clips in BuildMenu; the show clip calls this one.
    RegisterAction("ShowButtonAnimation", [this] { ShowButtonAnimation(); });
    // The hide clip ends by hiding the menu.
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void AchievementMenuFullPopup::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<AchievementMenuButton>(kPOOL_COUNT);
    engine::Transform* content = m_ScrollRect.Get() ? m_ScrollRect->Content() : nullptr;
    for (const AchievementsData* row : TableManager::Instance()->GetAchievementsDatas()) {
        AchievementMenuButton* button = Pooling::Instance()->Pop<AchievementMenuButton>(content);
        // A failed pop ends the filling, and the buttons made so far stay in use.
        if (!button) break;
        button->GetSceneObject()->SetName("Button_" + std::to_string(static_cast<int>(row->AchievementCategory)));
        button->UpdateButton(*row);
        button->GetSceneObject()->SetActive(true);
        m_Buttons.emplace_back(button);
    }
    engine::Ref<AchievementMenuFullPopup> self(this);
    // The listener is registered under this menu, which is how DisposeObject removes it again,
    // while the handler goes through a Ref and does nothing once the menu is gone.
    AchievementMenuButton::OnSelected().Add(this, [self](kCATEGORY category) {
        if (AchievementMenuFullPopup* menu = self.Get()) menu->UpdateUI(category);
    });
    m_IsSubscribed = true;
}

void AchievementMenuFullPopup::DisposeObject() {
    if (m_IsSubscribed) AchievementMenuButton::OnSelected().Remove(this);
    m_IsSubscribed = false;
    for (const engine::Ref<AchievementMenuButton>& ref : m_Buttons)
        if (AchievementMenuButton* button = ref.Get()) button->DisposeObject();
    m_Buttons.clear();
    SUI::DisposeObject();
}

// Reuses the achievement screen if there is one, otherwise creates it and finishes in the
// callback. Both ways hand it the same comeBack handler, which shows the menu again and sets its
// root alpha to 1, since the hide clip fades it to 0.
void AchievementMenuFullPopup::UpdateUI(kCATEGORY category) {
    engine::Ref<AchievementMenuFullPopup> self(this);
    auto comeBack = [self] {
        AchievementMenuFullPopup* menu = self.Get();
        if (!menu) return;
        menu->Show();
        if (engine::CanvasGroup* root = menu->m_CanvasGroupOfRoot.Get()) root->SetAlpha(1);
    };
    auto play = [](AchievementMain& screen) {
        if (engine::Animation* animation = screen.m_Animation.Get(); animation && !screen.m_AnimationShow.empty())
            AnimationExtension::PlayNaturally(*animation, screen.m_AnimationShow);
    };
    if (AchievementMain* screen = UIInstanceManager::Instance()->GetObject<AchievementMain>()) {
        screen->UpdateCategory(category);
        screen->Show();
        play(*screen);
        screen->OnEscaped = comeBack;
        UIOrderManager::Instance()->SetTopSUI(screen);
        return;
    }
    PrefabCreator::CreateBundleSUI<AchievementMain>([category, comeBack, play](AchievementMain* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->Initialize(category);
        screen->Show();
        play(*screen);
        screen->OnEscaped = comeBack;
    });
}

void AchievementMenuFullPopup::Show() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Show();
    // Back took the menu out of the sorting order; it goes in again once.
    const std::vector<SUI*> sorted = order->GetList(ParentCanvasTag);
    if (std::find(sorted.begin(), sorted.end(), this) == sorted.end()) order->RegisterSUI(this);
    order->EndChangeTopShowSUI();
}

void AchievementMenuFullPopup::Hide() {
    // A show clip still running is put back to its first frame, so that the menu isn't left half
    // faded in.
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_AnimationShow.empty() && animation->IsPlaying(m_AnimationShow))
        AnimationExtension::SampleFirstFrame(*animation, m_AnimationShow);
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Hide();
    order->EndChangeTopShowSUI();
}

// Leaves the sorting order at once but stays visible for the hide clip, whose last event calls
// OnHideAnimationEnd. Without a clip, or with the object inactive, no event would come, so the end
// is called directly.
void AchievementMenuFullPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_ESCAPE);
    UIOrderManager::Instance()->UnRegisterSUI(this);
    engine::Animation* animation = m_Animation.Get();
    if (animation && !m_AnimationHide.empty() && GetSceneObject()->ActiveInHierarchy())
        AnimationExtension::PlayNaturally(*animation, m_AnimationHide);
    else
        OnHideAnimationEnd();
}

// Calls the base version on purpose: the menu has already left the order in OnEscapeEvent, and
// this class's Hide would go through the order manager again.
void AchievementMenuFullPopup::OnHideAnimationEnd() { SUI::Hide(); }

void AchievementMenuFullPopup::OnTouchBack() { OnEscapeEvent(); }

void AchievementMenuFullPopup::OnTouchHome() {
    Hide();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void AchievementMenuFullPopup::ShowPopupAnimation() {
    ++m_ShowAnimations;
    // Buttons are hidden first so that EnterButtons can bring them in one after another. The show
    // clip calls ShowButtonAnimation through its event; without a clip it is called here.
    for (const engine::Ref<AchievementMenuButton>& ref : m_Buttons)
        if (AchievementMenuButton* button = ref.Get()) button->Hide();
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_AnimationShow.empty())
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
    else
        ShowButtonAnimation();
}

void AchievementMenuFullPopup::ShowButtonAnimation() {
    if (engine::CanvasGroup* group = m_CanvasGroupOfSlot.Get()) group->SetBlocksRaycasts(false);
    StartRoutine(EnterButtons(engine::Ref<AchievementMenuFullPopup>(this), m_Buttons, m_MenuButtonAnimDelay / 60.0f));
}
