/*
 * Asks for a yes or no before records are used up. The opener calls UpdateUI with the records and
 * texts and sets m_OnDisposeCallback, which holds the action to run. Both ways out close the popup
 * through UIInstanceManager; they differ in whether the callback is kept and run or dropped first.
 */
#include "client/features/inventory/DecompositionAlertPopup.h"

#include "client/data/player/UserEntityData.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Image.h"

namespace {
constexpr int kSOUND_OPEN = 4;
constexpr int kSOUND_CLOSE = 5;
constexpr int kTEXT_CONFIRM = 51000;
constexpr int kTEXT_CANCEL = 51001;

using sceneobjects::SetText;
} // namespace

void DecompositionAlertPopup::UpdateUI(std::vector<std::shared_ptr<UserEntityData>> itemDatas, const std::string& topText,
                                       const std::string& bottomText) {
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    // The popup shares ownership of the records, so they stay alive while it is open even if the
    // caller lets go of them.
    m_ItemDatas = std::move(itemDatas);
    SetText(m_TextOfTop, topText);
    SetText(m_TextOfBottom, bottomText);
    std::string names;
    TextManager* texts = TextManager::Instance();
    for (const auto& data : m_ItemDatas) {
        // Null entries stay in m_ItemDatas but add no text. Testing `names` rather than a counter
        // keeps a skipped first entry from leaving a leading comma: null, A, B gives "A Lv.3, B
        // Lv.5".
        if (!data) continue;
        if (!names.empty()) names += ", ";
        names += texts->GetBundleText(data->NAME_INDEX()) + " Lv." + std::to_string(data->LEVEL());
    }
    SetText(m_TextOfItems, names);
}

void DecompositionAlertPopup::OnTouchConfirm() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Taken out before Destroy, since the member may be gone with the popup afterwards. Running it
    // last means the action starts with this popup already closed, so it can open another screen.
    std::function<void()> confirmed = std::move(m_OnDisposeCallback);
    m_OnDisposeCallback = nullptr;
    UIInstanceManager::Instance()->Destroy<DecompositionAlertPopup>();
    if (confirmed) confirmed();
}

void DecompositionAlertPopup::OnTouchCancel() { OnEscapeEvent(); }

void DecompositionAlertPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Dropped before closing, so nothing on the way out can run the action the player refused.
    m_OnDisposeCallback = nullptr;
    UIInstanceManager::Instance()->Destroy<DecompositionAlertPopup>();
}

void DecompositionAlertPopup::RegisterTemplate() {
    RegisterScreenTemplate<DecompositionAlertPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, DecompositionAlertPopup& popup) {
        UIStretch(root.GetTransform());
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        engine::SceneObject* window = UIChild(root.GetTransform(), "Window", {1000, 560});
        UIPopupFrame(window->GetTransform());
        engine::Transform* w = window->GetTransform();
        const auto label = [](engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, float font) {
            auto* text = UIChild(parent, name, size, at)->AddComponent<engine::Text>();
            UITextStyle(text, font);
            // Labels do not take touches, so the captions leave theirs to the buttons beneath.
            text->SetRaycastTarget(false);
            return text;
        };
        popup.m_TextOfTop = label(w, "TopText", {920, 130}, {0, 180}, 28);
        popup.m_TextOfItems = label(w, "Items", {920, 120}, {0, 40}, 24);
        popup.m_TextOfBottom = label(w, "BottomText", {920, 90}, {0, -80}, 26);
        engine::Ref<DecompositionAlertPopup> self(&popup);
        TextManager* texts = TextManager::Instance();
        engine::SceneObject* cancel = UIButtonChild(w, "CancelButton", {260, 80}, {-170, -200}, [self] {
            if (DecompositionAlertPopup* p = self.Get()) p->OnTouchCancel();
        });
        // Button captions are read when this builder runs, while the three message texts are set
        // on each UpdateUI.
        label(cancel->GetTransform(), "Label", {260, 80}, {}, 26)->SetText(texts->GetLocalText(kTEXT_CANCEL));
        engine::SceneObject* confirm = UIButtonChild(w, "ConfirmButton", {260, 80}, {170, -200}, [self] {
            if (DecompositionAlertPopup* p = self.Get()) p->OnTouchConfirm();
        });
        label(confirm->GetTransform(), "Label", {260, 80}, {}, 26)->SetText(texts->GetLocalText(kTEXT_CONFIRM));
    });
}
