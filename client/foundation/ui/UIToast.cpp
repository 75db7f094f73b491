/*
 * Shows a message on a toast and disposes of it when the action registered in Awake is called.
 */
#include "client/foundation/ui/UIToast.h"

#include "client/foundation/text/TextManager.h"

void UIToast::Awake() { RegisterAction(kEND_CALLBACK, [this] { EndCallback(); }); }

void UIToast::Show(int toastTextCode, bool isLocalText) {
    TextManager* texts = TextManager::Instance();
    Show(isLocalText ? texts->GetLocalText(toastTextCode) : texts->GetBundleText(toastTextCode));
}

void UIToast::Show(const std::string& toastMessage) {
    // Set before showing, so a reused copy does not appear with its previous message.
    if (engine::Text* text = m_Text.Get()) text->SetText(toastMessage);
    SBehaviour::Show();
}

void UIToast::EndCallback() { DisposeObject(); }

void UIToast::DisposeObject() { SUI::DisposeObject(); }
