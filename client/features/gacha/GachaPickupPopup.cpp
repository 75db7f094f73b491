#include "client/features/gacha/GachaPickupPopup.h"

#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
constexpr int kSOUND_CLOSE = 5;
}

void GachaPickupPopup::UpdatePopup(const GachaPopupData& data) {
    m_GachaPopupIndex = data.Index;
    TextManager* texts = TextManager::Instance();
    if (engine::Text* top = m_TextOfTop.Get()) top->SetText(texts->GetBundleText(data.TopText_DESC));
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(texts->GetBundleText(data.TitleText_DESC));
}

void GachaPickupPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<GachaPickupPopup>();
}

void GachaPickupPopup::RegisterTemplate() {
    RegisterScreenTemplate<GachaPickupPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, GachaPickupPopup& popup) {
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
        engine::SceneObject* board = UIChild(rect, "Board", {1400, 800});
        board->AddComponent<engine::Image>();
        auto label = [&](const char* name, engine::Vector2 size, engine::Vector2 at, float fontSize) {
            auto* text = UIChild(board->GetTransform(), name, size, at)->AddComponent<engine::Text>();
            text->SetFontSize(fontSize);
            text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
            return text;
        };
        popup.m_TextOfTop = label("Top", {1200, 60}, {0, 330}, 32);
        popup.m_TextOfTitle = label("Title", {1200, 90}, {0, 250}, 48);
        engine::Ref<GachaPickupPopup> self(&popup);
        UIButtonChild(board->GetTransform(), "Close", {120, 80}, {620, 340}, [self] {
            if (auto* p = self.Get()) p->OnEscapeEvent();
        });
    });
}
