#pragma once
#include <functional>
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The shared message box, built in (it is needed before the asset packs are
// present). Only its one-button form is here so far.
class CommonPopup : public SUI {
public:
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Message;
    // The escape action closes the popup as its button would.
    bool m_IsBackgroundEscape = false;

    // Registers the built-in template (once).
    static void RegisterTemplate();

    // Title and message as given (an empty title hides it); the confirm action may be absent.
    void OneButtonPopup(const std::string& message, const std::string& title, std::function<void()> onConfirm);
    void OnTouchConfirm();
    void OnEscapeEvent() override;

    bool IsOneButton() const { return m_IsOneButton; }

private:
    std::function<void()> m_OnConfirm;
    bool m_IsOneButton = false;
};
