#include "client/ui/common/CommonPopup.h"

#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void CommonPopup::RegisterTemplate() {
    const std::string path = PrefabPaths::GetPath<CommonPopup>();
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        auto* popup = root.AddComponent<CommonPopup>();
        popup->ParentCanvasTag = kTAG::PopupCanvas;
        popup->m_Title = engine::SceneObject::CreateUI("Title", root.GetTransform())->AddComponent<engine::Text>();
        popup->m_Message = engine::SceneObject::CreateUI("Message", root.GetTransform())->AddComponent<engine::Text>();
        engine::SceneObject* confirm = engine::SceneObject::CreateUI("Confirm", root.GetTransform());
        confirm->AddComponent<engine::Image>();
        confirm->AddComponent<engine::Button>()->OnClick().AddListener([popup] { popup->OnTouchConfirm(); });
    });
}

void CommonPopup::OneButtonPopup(const std::string& message, const std::string& title, std::function<void()> onConfirm) {
    m_IsOneButton = true;
    m_OnConfirm = std::move(onConfirm);
    if (m_Message) m_Message->SetText(message);
    if (m_Title) {
        m_Title->SetText(title);
        m_Title->GetSceneObject()->SetActive(!title.empty());
    }
    Show();
}

void CommonPopup::OnTouchConfirm() {
    std::function<void()> confirm = std::move(m_OnConfirm);
    m_OnConfirm = nullptr;
    UIInstanceManager::Instance()->Destroy<CommonPopup>();
    if (confirm) confirm();
}

void CommonPopup::OnEscapeEvent() {
    if (m_IsBackgroundEscape) OnTouchConfirm();
}
