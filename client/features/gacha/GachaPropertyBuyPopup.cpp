#include "client/features/gacha/GachaPropertyBuyPopup.h"

#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
constexpr int kSOUND_CLOSE = 5;
constexpr int kTEXT_CLOSE = 300132;
// "{0} more tickets are needed."
constexpr int kTEXT_NEED = 348034;
} // namespace

void GachaPropertyBuyPopup::UpdatePurchaseUI(const std::string& configKey, int need) {
    m_ConfigKey = configKey;
    m_Need = need;
    if (engine::Text* text = m_TextOfNeed.Get()) text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_NEED, {need}));
}

void GachaPropertyBuyPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<GachaPropertyBuyPopup>();
}

void GachaPropertyBuyPopup::RegisterTemplate() {
    RegisterScreenTemplate<GachaPropertyBuyPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, GachaPropertyBuyPopup& popup) {
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
        engine::SceneObject* board = UIChild(rect, "Board", {900, 460});
        UIPopupFrame(board->GetTransform());
        popup.m_TextOfNeed = UITextStyle(UIChild(board->GetTransform(), "Need", {800, 200}, {0, 60})->AddComponent<engine::Text>(), 34);
        engine::Ref<GachaPropertyBuyPopup> self(&popup);
        engine::SceneObject* close = UIButtonChild(board->GetTransform(), "Close", {300, 90}, {0, -150}, [self] {
            if (auto* p = self.Get()) p->OnEscapeEvent();
        });
        auto* label = UITextStyle(UIChild(close->GetTransform(), "Text", {280, 80})->AddComponent<engine::Text>(), 32);
        label->SetText(TextManager::Instance()->GetBundleText(kTEXT_CLOSE));
        label->SetColor({0.1f, 0.1f, 0.12f, 1});
    });
}
