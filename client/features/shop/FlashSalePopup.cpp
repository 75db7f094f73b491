#include "client/features/shop/FlashSalePopup.h"

#include <typeindex>

#include "client/data/tables/TableManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"

void BaseFlashSalePopup::UpdatePopup(const std::vector<const ShopFlashSaleData*>& openSales,
                                     const ShopFlashSaleData& sale) {
    m_OpenSaleIndexes.clear();
    for (const ShopFlashSaleData* open : openSales)
        if (open) m_OpenSaleIndexes.push_back(open->Index);
    m_SaleIndex = sale.Index;
}

engine::Event<>& BaseFlashSalePopup::OnDispose() {
    static engine::Event<> event;
    return event;
}

void BaseFlashSalePopup::DisposeObject() {
    SUI::DisposeObject();
    OnDispose().Invoke();
}

void BaseFlashSalePopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(5);
    UIInstanceManager::Instance()->Destroy(std::type_index(typeid(*this)));
}

namespace {
template <typename T>
void RegisterFlashSaleTemplate() {
    RegisterScreenTemplate<T>(kTAG::PopupCanvas, [](engine::SceneObject& root, T& popup) {
        UIStretch(root.GetTransform());
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
        engine::SceneObject* board = UIChild(root.GetTransform(), "Board", {1400, 800});
        board->AddComponent<engine::Image>();
        auto* title = UIChild(board->GetTransform(), "Title", {1200, 90}, {0, 320})->AddComponent<engine::Text>();
        title->SetFontSize(44);
        title->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
        title->SetText("Special offer");
        engine::Ref<T> self(&popup);
        UIButtonChild(board->GetTransform(), "Close", {120, 80}, {620, 340}, [self] {
            if (auto* p = self.Get()) p->OnEscapeEvent();
        });
    });
}
} // namespace

void RegisterFlashSaleTemplates() {
    RegisterFlashSaleTemplate<FlashSalePopup>();
    RegisterFlashSaleTemplate<ChapterClearPackagePopup>();
    RegisterFlashSaleTemplate<StarterPackagePopup>();
    RegisterFlashSaleTemplate<FlashSaleGachaEsper>();
    RegisterFlashSaleTemplate<FlashSaleGachaGuide>();
}
