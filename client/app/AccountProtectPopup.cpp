/*
 * Builds two account popups from code and runs the account link request of the first. The
 * registered templates create the objects and fill the popups' lists, which Initialization and the
 * later state changes walk to show or hide things. A touch on a login button sends a network
 * request, whose reply records the outcome and starts a short routine that ends in OnLinkResult.
 * Two flags, one for a request under way and one for success, decide whether a touch is accepted.
 * The second popup only switches between a select view and a confirm view.
 */
#include "client/app/AccountProtectPopup.h"

#include "client/data/player/DataManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

// The two looks are always set to opposite states. Each reference is checked by itself, so a
// button that has only one of them still works.
void LoginButton::SetActiveLinked(bool isActive) {
    if (engine::SceneObject* linked = LinkedObject.Get()) linked->SetActive(isActive);
    if (engine::SceneObject* unlinked = UnLinkedObject.Get()) unlinked->SetActive(!isActive);
}

// ---- Account protection -----------------------------------------------------------

void AccountProtectPopup::Initialization() {
    SUI::Initialization();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    // Hides all the buttons first, then the next loop shows the Vantrel one again. The Google and
    // Apple buttons built by the template therefore stay hidden.
    for (const auto& ref : m_ListOfLoginButton)
        if (LoginButton* button = ref.Get(); button && button->ButtonRoot) button->ButtonRoot->SetActive(false);
    for (const auto& ref : m_ListOfLoginButton)
        if (LoginButton* button = ref.Get(); button && button->LoginType == kLOGIN_TYPE::Vantrel && button->ButtonRoot)
            button->ButtonRoot->SetActive(true);
    // Comes after the visibility changes, so the layout is computed at once for the buttons that
    // are left.
    for (const auto& rect : m_ListOfLayoutGroup)
        if (engine::Transform* t = rect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(t);
}

// The progress flag is raised before the request goes out and lowered in OnLinkResult on both
// outcomes. After a failure both flags are false, so the player can try again.
void AccountProtectPopup::OnTouchLinkAccount(kLOGIN_TYPE type) {
    if (m_IsProgress || m_IsSuccess) return;
    m_IsProgress = true;
    // The popup can be closed while the request is pending, so the reply goes through this
    // reference instead of a raw this and is dropped if the popup is gone.
    engine::Ref<AccountProtectPopup> self(this);
    NetworkManager::Instance()->ReqConnectUser(type, [self, type](const platform::JSONNode&, bool isError) {
        AccountProtectPopup* popup = self.Get();
        if (!popup) return;
        // Must be stored before the routine starts, because OnLinkResult reads the outcome from
        // the member and gets only the type as an argument.
        popup->m_IsSuccess = !isError;
        popup->StartRoutine(popup->AccountLinkCallback(type));
    });
}

// Waits about one frame before handling the result, using the frame time at its start as the
// length. With a start of 0.016 s and following frames of 0.010 s it resumes twice, as 0.020 is
// the first sum to reach 0.016. A frame time of zero skips the wait.
engine::Routine AccountProtectPopup::AccountLinkCallback(kLOGIN_TYPE type) {
    const float wait = engine::Time::DeltaTime();
    float waited = 0;
    while (waited < wait) {
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
    }
    OnLinkResult(type);
}

void AccountProtectPopup::OnLinkResult(kLOGIN_TYPE type) {
    m_IsProgress = false;
    DataManager* store = DataManager::Instance();
    if (m_IsSuccess) {
        // The store is updated before the loop below asks it about each button's platform, so the
        // looks are drawn from the new login type.
        store->SetLoginType(type);
        for (const auto& ref : m_ListOfLoginButton)
            if (LoginButton* button = ref.Get()) button->SetActiveLinked(store->IsConnectPlatform(button->LoginType));
        return;
    }
    const std::string message = TextManager::Instance()->GetLocalText(kLOCAL_TEXT_LINK_FAILED);
    // The message is captured by value, so the callback depends neither on this function's locals
    // nor on this popup.
    PrefabCreator::CreateOrGetSUI<CommonPopup>([message](CommonPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->SetEscapeEvent(true);
        popup->ShowOneButtonPopup(message, "", nullptr);
    });
}

void AccountProtectPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Destruction comes last, after the base handling and the sound, so nothing here touches the
    // popup afterwards.
    UIInstanceManager::Instance()->Destroy<AccountProtectPopup>();
}

// ---- Account choice ------------------------------------------------------------------

void AccountConnectPopup::Initialization() {
    SUI::Initialization();
    // Goes through UpdateState instead of setting the field, so the visible objects match the
    // state from the start.
    UpdateState(kSTATE::Select);
}

// Each list is visible only in its own state, so None would hide both.
void AccountConnectPopup::UpdateState(kSTATE state) {
    m_State = state;
    for (const auto& object : m_ListOfSelectObject)
        if (engine::SceneObject* o = object.Get()) o->SetActive(state == kSTATE::Select);
    for (const auto& object : m_ListOfConfirmObject)
        if (engine::SceneObject* o = object.Get()) o->SetActive(state == kSTATE::Confirm);
}

// Moves forward only: a second touch in the Confirm state does nothing.
void AccountConnectPopup::OnTouchConfirm() {
    if (m_State == kSTATE::Select) UpdateState(kSTATE::Confirm);
}

void AccountConnectPopup::OnTouchClose() { UIInstanceManager::Instance()->Destroy<AccountConnectPopup>(); }

// Loops over pointers to the two references, so both toggles get the same null check and are
// switched off.
void AccountConnectPopup::UpdateData() {
    for (const engine::Ref<engine::Toggle>* toggle : {&m_ToggleOfLeft, &m_ToggleOfRight})
        if (engine::Toggle* t = toggle->Get()) t->SetIsOn(false);
}

// ---- Templates ------------------------------------------------------------------------

namespace {
engine::SceneObject* AddButton(engine::Transform* parent, const char* name, engine::Vector2 position, std::function<void()> tap) {
    return UIButtonChild(parent, name, {360, 90}, position, std::move(tap));
}
} // namespace

void RegisterAccountTemplates() {
    RegisterScreenTemplate<AccountProtectPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, AccountProtectPopup& popup) {
        engine::Ref<AccountProtectPopup> self(&popup);
        engine::SceneObject* list = UIChild(root.GetTransform(), "Buttons", {800, 300});
        list->AddComponent<engine::VerticalLayoutGroup>();
        // Recorded so that Initialization can rebuild this layout once it has chosen the visible
        // buttons.
        popup.m_ListOfLayoutGroup.emplace_back(list->GetTransform());
        // Pairs a name and login type with the member function to call, so one loop can build all
        // three buttons.
        struct Kind {
            const char* Name;
            kLOGIN_TYPE Type;
            void (AccountProtectPopup::*Touch)();
        };
        for (const Kind& kind : {Kind{"Vantrel", kLOGIN_TYPE::Vantrel, &AccountProtectPopup::OnTouchVantrel},
                                 Kind{"Google", kLOGIN_TYPE::Google, &AccountProtectPopup::OnTouchGoogle},
                                 Kind{"Apple", kLOGIN_TYPE::Apple, &AccountProtectPopup::OnTouchApple}}) {
            // Copied out because the list of kinds is temporary and ends with the loop, while the
            // tap handler lives on with the button.
            auto touch = kind.Touch;
            // From here to the end of the loop body, root means this button and hides the popup's
            // root parameter.
            engine::SceneObject* root = AddButton(list->GetTransform(), kind.Name, {}, [self, touch] {
                if (AccountProtectPopup* p = self.Get()) (p->*touch)();
            });
            auto* button = root->AddComponent<LoginButton>();
            button->LoginType = kind.Type;
            button->ButtonRoot = root;
            button->LinkedObject = UIChild(root->GetTransform(), "Linked", {300, 80});
            button->UnLinkedObject = UIChild(root->GetTransform(), "UnLinked", {300, 80});
            // Starts with the not-linked look; OnLinkResult sets the real one after a successful
            // link.
            button->SetActiveLinked(false);
            popup.m_ListOfLoginButton.emplace_back(button);
        }
    });
    RegisterScreenTemplate<AccountConnectPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, AccountConnectPopup& popup) {
        engine::Ref<AccountConnectPopup> self(&popup);
        popup.m_ListOfSelectObject.emplace_back(UIChild(root.GetTransform(), "Select", {1000, 500}));
        popup.m_ListOfConfirmObject.emplace_back(UIChild(root.GetTransform(), "Confirm", {1000, 500}));
        // Both buttons hang on the popup's root, not on Select or Confirm, so they stay visible
        // when UpdateState switches views.
        AddButton(root.GetTransform(), "ConfirmButton", {200, -300}, [self] {
            if (AccountConnectPopup* p = self.Get()) p->OnTouchConfirm();
        });
        AddButton(root.GetTransform(), "Close", {-200, -300}, [self] {
            if (AccountConnectPopup* p = self.Get()) p->OnTouchClose();
        });
    });
}
