#include "client/features/inventory/ChipsetScreens.h"

#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// A centred window with its title and a close button.
template <typename T>
void RegisterWindow(const char* title) {
    RegisterScreenTemplate<T>(kTAG::PopupCanvas, [title](engine::SceneObject& root, T& popup) {
        UIStretch(root.GetTransform());
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        engine::SceneObject* window = UIChild(root.GetTransform(), "Window", {900, 600});
        UIPopupFrame(window->GetTransform());
        auto* label = UIChild(window->GetTransform(), "Title", {860, 60}, {0, 240})->AddComponent<engine::Text>();
        UITextStyle(label, 34);
        label->SetText(title);
        engine::Ref<T> self(&popup);
        engine::SceneObject* close = UIButtonChild(window->GetTransform(), "CloseButton", {200, 70}, {0, -240}, [self] {
            if (T* p = self.Get()) p->OnEscapeEvent();
        });
        auto* caption = UIChild(close->GetTransform(), "Label", {200, 70})->AddComponent<engine::Text>();
        UITextStyle(caption, 24);
        caption->SetText("Close");
    });
}
} // namespace

void ChipsetInventory::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<ChipsetInventory>(); }
void ChipsetUpgrade::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>(); }
void ChipsetProbPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<ChipsetProbPopup>(); }
void ChipsetInventory::RegisterTemplate() { RegisterWindow<ChipsetInventory>("Chipsets"); }
void ChipsetUpgrade::RegisterTemplate() { RegisterWindow<ChipsetUpgrade>("Chipset upgrade"); }
void ChipsetProbPopup::RegisterTemplate() { RegisterWindow<ChipsetProbPopup>("Option odds"); }
