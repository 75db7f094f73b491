#pragma once
#include <functional>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The first naming: asks for the nickname and sends it once. It cannot be
// closed by the back key; only a successful naming closes it.
class TutorialUserNamePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("TutorialUserNamePopup")
    static constexpr int kTOAST_NAMED = 319046;
    static constexpr int kTEXT_TITLE = 319040;
    static constexpr int kTEXT_HINT = 319041;
    static constexpr int kTEXT_CONFIRM = 319042;

    static void RegisterTemplate();

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(std::function<void()> callback);
    void OnTouchConfirm();
    void OnEscapeEvent() override;
    void DisposeObject() override;
    bool IsRequesting() const { return isReq; }

    engine::Ref<engine::InputField> m_InputFieldOfName;
    engine::Ref<engine::Button> m_ButtonOfConfirm;

private:
    std::function<void()> m_Callback;
    bool isReq = false;
};
