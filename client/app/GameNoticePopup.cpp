#include "client/app/GameNoticePopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserProgressData.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

void GameNoticePopup::UpdateUI() {
    engine::Transform* list = m_RootOfList.Get();
    if (!list) return;
    while (list->ChildCount() > 0) engine::Object::DestroyImmediate(list->GetChild(0)->GetSceneObject());
    m_ShownCount = 0;
    const auto& notices = DataManager::Instance()->NotificationData();
    if (!notices) return;
    const std::string language = LocalizationSettings::GetCurrentLanguage();
    for (const auto& notice : *notices) {
        if (!notice || notice->message.empty()) continue;
        const NotificationData::MessageData* shown = &notice->message.front();
        for (const auto& message : notice->message)
            if (message.LANGUAGE == language) shown = &message;
        UIChild(list, "Notice", {900, 70})->AddComponent<engine::Text>()->SetText(shown->TITLE);
        ++m_ShownCount;
    }
}

void GameNoticePopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<GameNoticePopup>(); }

void GameNoticePopup::RegisterTemplate() {
    RegisterScreenTemplate<GameNoticePopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, GameNoticePopup& popup) {
        engine::SceneObject* list = UIChild(root.GetTransform(), "List", {1000, 600});
        list->AddComponent<engine::VerticalLayoutGroup>();
        popup.m_RootOfList = list->GetTransform();
        engine::Ref<GameNoticePopup> self(&popup);
        engine::SceneObject* close = UIChild(root.GetTransform(), "Close", {120, 80}, {520, 330});
        close->AddComponent<engine::Image>();
        close->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (GameNoticePopup* p = self.Get()) p->OnEscapeEvent();
        });
    });
}
