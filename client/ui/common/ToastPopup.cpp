#include "client/ui/common/ToastPopup.h"

#include "client/foundation/ui/Pooling.h"

void ToastPopup::Show(const std::string& toastMessage, ToastStyle style) { UIToast::Show(toastMessage); }

void ToastPopup::Show(const std::string& toastMessage, ToastStyle style, int value) {
    if (style == ToastStyle::AIChat) {
        if (auto* blur = m_Blur.Get()) blur->SetActive(true);
        if (auto* character = m_Character.Get()) character->SetActive(true);
        if (auto* background = m_Background.Get()) background->SetColor(kAICHAT_BACKGROUND_COLOR);
        if (auto* top = m_TopDecoration.Get()) top->SetColor(kAICHAT_DECORATION_COLOR);
        if (auto* bottom = m_BottomDecoration.Get()) bottom->SetColor(kAICHAT_DECORATION_COLOR);
    }
    UIToast::Show(toastMessage);
}

void ToastPopup::DisposeObject() { Pooling::Instance()->Push<ToastPopup>(this); }
