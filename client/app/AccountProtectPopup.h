#pragma once
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// One sign-in kind's button, with its linked and not-linked looks.
class LoginButton : public SBehaviour {
public:
    kLOGIN_TYPE LoginType = kLOGIN_TYPE::None;
    engine::Ref<engine::SceneObject> ButtonRoot;
    engine::Ref<engine::SceneObject> LinkedObject;
    engine::Ref<engine::SceneObject> UnLinkedObject;

    void SetActiveLinked(bool isActive);

protected:
    bool WantsUpdate() const override { return false; }
};

// Offers a player on a publisher guest account the link to a full account.
// One link request at a time; after a success further touches are ignored.
class AccountProtectPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AccountProtectPopup")
    static constexpr int kSOUND_OPEN = 4;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kLOCAL_TEXT_LINK_FAILED = 1503;

    std::vector<engine::Ref<LoginButton>> m_ListOfLoginButton;
    std::vector<engine::Ref<engine::Transform>> m_ListOfLayoutGroup;

    void Initialization() override;
    void OnTouchVantrel() { OnTouchLinkAccount(kLOGIN_TYPE::Vantrel); }
    void OnTouchGoogle() { OnTouchLinkAccount(kLOGIN_TYPE::Google); }
    void OnTouchApple() { OnTouchLinkAccount(kLOGIN_TYPE::Apple); }
    void OnTouchLinkAccount(kLOGIN_TYPE type);
    void OnEscapeEvent() override;

    bool IsProgress() const { return m_IsProgress; }
    bool IsSuccess() const { return m_IsSuccess; }

private:
    engine::Routine AccountLinkCallback(kLOGIN_TYPE type);
    void OnLinkResult(kLOGIN_TYPE type);

    bool m_IsProgress = false;
    bool m_IsSuccess = false;
};

// Six texts about one account.
struct AccountInformation {
    engine::Ref<engine::Text> TextOfUID;
    engine::Ref<engine::Text> TextOfCreationDate;
    engine::Ref<engine::Text> TextOfLevel;
    engine::Ref<engine::Text> TextOfName;
    engine::Ref<engine::Text> TextOfLeptonium;
    engine::Ref<engine::Text> TextOfGreenLeptonium;
};

// The choice between two accounts; nothing opens it in this edition.
class AccountConnectPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AccountConnectPopup")
    enum class kSTATE { None = 0, Select = 1, Confirm = 2 };

    AccountInformation m_BeforeInformation;
    AccountInformation m_AfterInformation;
    AccountInformation m_ConfirmInformation;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfSelectObject;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfConfirmObject;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    engine::Ref<engine::Toggle> m_ToggleOfLeft;
    engine::Ref<engine::Toggle> m_ToggleOfRight;
    engine::Ref<engine::InputField> m_InputField;

    void Initialization() override;
    void OnTouchConfirm();
    void OnTouchClose();
    void UpdateData();
    void OnValueChangedToggle(bool) {}
    kSTATE State() const { return m_State; }

private:
    void UpdateState(kSTATE state);
    kSTATE m_State = kSTATE::None;
};

// Registers the templates of the account popups (named by the Prefabs pack's entries).
void RegisterAccountTemplates();
