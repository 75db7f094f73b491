/*
 * Asks the player for a nickname, sends it to the server and runs the caller's callback once the
 * name is accepted. The template builds the input field and the confirm button and stores both in
 * the popup; UpdateUI then supplies the callback and the length limit. A confirm tap leads to
 * OnTouchConfirm, where isReq keeps a second request from starting while one is under way. The
 * reply either reopens the popup for another try or shows a toast, runs the callback and destroys
 * the popup.
 */
#include "client/features/tutorial/TutorialUserNamePopup.h"

#include "client/data/tables/ShopTables.h"
#include "client/features/profile/UserNameChangePopup.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Shared look for the popup's texts: dark and centred. Callers set the words themselves and may
// override the colour afterwards, as the placeholder does.
engine::Text* PlacedText(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize) {
    auto* text = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor({0.1f, 0.1f, 0.12f, 1});
    text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    return text;
}
} // namespace

void TutorialUserNamePopup::Initialization() {
    SUI::Initialization();
    SUI::UpdateUI(false, true);
}

// Call this after the template has filled m_InputFieldOfName; without a field the callback is
// still kept, but no character limit is set.
void TutorialUserNamePopup::UpdateUI(std::function<void()> callback) {
    m_Callback = std::move(callback);
    if (engine::InputField* input = m_InputFieldOfName.Get())
        input->SetCharacterLimit(TableManager::Instance()->GetConfigDataValue<int>("NicknameLengthLimit", 2));
}

void TutorialUserNamePopup::OnTouchConfirm() {
    engine::InputField* input = m_InputFieldOfName.Get();
    const std::string name = input ? input->GetText() : std::string();
    // A missing field counts as an empty name and goes through the same check. The flag is raised
    // only after the name passes, so a rejected name leaves the button usable.
    if (isReq || !UserNameChangePopup::IsValidSetName(name)) return;
    isReq = true;
    // The reply can arrive after the popup is gone, so the lambda holds a Ref and checks it
    // instead of capturing a bare this.
    engine::Ref<TutorialUserNamePopup> self(this);
    NetworkManager::Instance()->ReqSetName(name, [self](const platform::JSONNode&, bool isError) {
        TutorialUserNamePopup* popup = self.Get();
        if (!popup) return;
        if (isError) {
            // Only a failure lowers the flag. After a success it stays up, so a tap during the
            // callback cannot send the name again.
            popup->isReq = false;
            return;
        }
        if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(kTOAST_NAMED, false);
        // The callback may move the tutorial on; the popup goes after it, as a request that answered.
        std::function<void()> callback = popup->m_Callback;
        // This runs from a local copy: if the callback destroys the popup, m_Callback goes with
        // it, and a function must not be destroyed while it runs. For the same reason the popup
        // pointer is not used after this call.
        if (callback) callback();
        UIInstanceManager::Instance()->Destroy<TutorialUserNamePopup>();
    });
}

void TutorialUserNamePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<TutorialUserNamePopup>();
}

void TutorialUserNamePopup::DisposeObject() { SUI::DisposeObject(); }

void TutorialUserNamePopup::RegisterTemplate() {
    RegisterScreenTemplate<TutorialUserNamePopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, TutorialUserNamePopup& popup) {
        engine::Transform* r = root.GetTransform();
        UIStretch(r);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        engine::SceneObject* panel = UIChild(r, "Panel", {900, 460});
        panel->AddComponent<engine::Image>()->SetColor({0.95f, 0.94f, 0.91f, 1});
        engine::Transform* p = panel->GetTransform();
        TextManager* texts = TextManager::Instance();
        PlacedText(p, "Title", {820, 70}, {0, 160}, 40)->SetText(texts->GetBundleText(kTEXT_TITLE));

        engine::SceneObject* field = UIChild(p, "InputFieldOfName", {720, 84}, {0, 20});
        field->AddComponent<engine::Image>()->SetColor({0.86f, 0.87f, 0.9f, 1});
        auto* input = field->AddComponent<engine::InputField>();
        input->SetLineType(engine::kLINE_TYPE::SingleLine);
        input->SetTextComponent(PlacedText(field->GetTransform(), "Text", {690, 64}, {0, 0}, 32));
        // Same box and position as the typed text, so the hint stands where the name will appear.
        engine::Text* hint = PlacedText(field->GetTransform(), "Placeholder", {690, 64}, {0, 0}, 30);
        hint->SetText(texts->GetBundleText(kTEXT_HINT));
        hint->SetColor({0.45f, 0.45f, 0.5f, 1});
        input->SetPlaceholder(hint);
        popup.m_InputFieldOfName = input;

        engine::Ref<TutorialUserNamePopup> self(&popup);
        engine::SceneObject* confirm = UIButtonChild(p, "Confirm", {320, 90}, {0, -150}, [self] {
            if (TutorialUserNamePopup* s = self.Get()) s->OnTouchConfirm();
        });
        PlacedText(confirm->GetTransform(), "Label", {300, 70}, {0, 0}, 34)->SetText(texts->GetBundleText(kTEXT_CONFIRM));
        popup.m_ButtonOfConfirm = confirm->GetComponent<engine::Button>();
    });
}
