/*
 * Builds the popup's dimmed backdrop, board and close button, and closes it through OnEscapeEvent,
 * which the button shares with the escape event.
 */
#include "client/features/shop/MonthlyPackagePopup.h"

#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"

void MonthlyPackagePopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(5);
    // Kept last, since the popup must not be used after it.
    UIInstanceManager::Instance()->Destroy<MonthlyPackagePopup>();
}

void MonthlyPackagePopup::RegisterTemplate() {
    RegisterScreenTemplate<MonthlyPackagePopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, MonthlyPackagePopup& popup) {
        UIStretch(root.GetTransform());
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
        engine::SceneObject* board = UIChild(root.GetTransform(), "Board", {1400, 800});
        board->AddComponent<engine::Image>();
        engine::Ref<MonthlyPackagePopup> self(&popup);
        // The Ref is tested at the press, so a press without a live popup does nothing.
        UIButtonChild(board->GetTransform(), "Close", {120, 80}, {620, 340}, [self] {
            if (auto* p = self.Get()) p->OnEscapeEvent();
        });
    });
}
