/*
 * Runs the popups for a coupon code, a two-step data reset and advertising consent. Each plays a
 * sound on Show and closes through OnEscapeEvent, which has UIInstanceManager destroy it, in the
 * consent popup's case after a hide animation if one plays. Server answers arrive in callbacks
 * that hold an engine::Ref, since the popup may be gone by then, and a busy flag blocks a second
 * request meanwhile. The reset goes from a typed phrase to a confirm popup, and local data is
 * deleted only after the server reports success.
 */
#include "client/lobby/menu/SettingPopups.h"

#include <cctype>

#include "client/app/Initializer.h"
#include "client/data/player/DataManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Preferences.h"

namespace {
constexpr int kSOUND_SHOW = 4;
constexpr int kSOUND_ESCAPE = 5;

void PlayUI(int key) { SoundManager::Instance()->PlayUI(key); }

// Empty text counts as blank, because the loop finds nothing to reject. The unsigned char matters:
// std::isspace is undefined for negative values, which a plain char can hold.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

// Narrows the half-open range from begin to end: " AB " ends with begin 1 and end 3, so two
// characters are kept. Text of whitespace alone makes both meet and gives an empty string.
std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

std::string UserId() {
    // Gives an empty id while the user data or its info part is absent.
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}
} // namespace

// ---- Redeem code ---------------------------------------------------------------------------

void RedeemCodePopup::Show() {
    SUI::Show();
    PlayUI(kSOUND_SHOW);
    engine::InputField* input = m_InputField.Get();
    if (!input) return;
    input->SetCharacterLimit(MAX_LEN);
    input->SetContentType(engine::kCONTENT_TYPE::Standard);
    input->SetLineType(engine::kLINE_TYPE::SingleLine);
    // Listeners add up, so showing the same instance again must not attach another one, or each
    // edit would be handled twice.
    if (!m_Attached) {
        m_Attached = true;
        input->SetOnValidateInput(&RedeemCodePopup::ValidateRedeemChar);
        engine::Ref<RedeemCodePopup> self(this);
        input->OnValueChanged().AddListener([self](const std::string& text) {
            if (RedeemCodePopup* p = self.Get()) p->OnInputValueChanged(text);
        });
    }
    // Called by hand because text already in the field raises no change event, yet the button must
    // match it.
    OnInputValueChanged(input->GetText());
}

void RedeemCodePopup::OnEscapeEvent() {
    PlayUI(kSOUND_ESCAPE);
    UIInstanceManager::Instance()->Destroy<RedeemCodePopup>();
}

char32_t RedeemCodePopup::ValidateRedeemChar(const std::string&, int, char32_t added) {
    if (added == U' ' || added == U'\t' || added == U'\n' || added == U'\r' || added == U'\v' || added == U'\f' || added == 0x3000 ||
        added == 0xA0)
        return 0;
    // Lower case is shifted by the distance between the alphabets: 'b' is 98, minus 97 plus 65
    // gives 66, 'B'. A character such as '-' fails the range test below and is refused.
    const char32_t upper = added >= U'a' && added <= U'z' ? added - U'a' + U'A' : added;
    if ((upper >= U'A' && upper <= U'Z') || (upper >= U'0' && upper <= U'9')) return upper;
    return 0;
}

std::string RedeemCodePopup::Sanitize(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // The limit counts kept characters, so dropped ones use up no room: "ab-12" becomes
        // "AB12". Bytes of multi-byte UTF-8 characters fall outside both ranges and are dropped
        // too.
        if (out.size() >= MAX_LEN) break;
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) out += upper;
    }
    return out;
}

void RedeemCodePopup::OnInputValueChanged(const std::string& text) {
    // Stops re-entry: a change event raised while the cleaned text is being written back ends
    // here.
    if (m_SuppressChange) return;
    const std::string clean = Sanitize(text);
    // Text that is already clean isn't rewritten, which leaves the caret where the player put it.
    if (engine::InputField* input = m_InputField.Get(); input && clean != text) {
        m_SuppressChange = true;
        input->SetTextWithoutNotify(clean);
        input->MoveTextEnd(false);
        m_SuppressChange = false;
    }
    SetInteractable(m_CheckButton, !m_Busy && !clean.empty());
}

void RedeemCodePopup::TryRedeem() {
    if (m_Busy) return;
    engine::InputField* input = m_InputField.Get();
    if (!input) return;
    const std::string code = Trim(input->GetText());
    if (code.empty()) return;
    // Writes the trimmed code back so that the field shows exactly what is sent.
    input->SetTextWithoutNotify(code);
    Redeem(code);
}

void RedeemCodePopup::Redeem(const std::string& code) {
    // Set before the request goes out, so the callback's reset comes after it even if the answer
    // is immediate.
    SetBusy(true);
    engine::Ref<RedeemCodePopup> self(this);
    NetworkManager::Instance()->RequestCoupon(code, [self](const platform::JSONNode&, bool isError) {
        RedeemCodePopup* popup = self.Get();
        if (isError) {
            // The request layer has shown the server's error already.
            if (popup) popup->SetBusy(false);
            return;
        }
        // Shown even if the popup has been closed meanwhile, since the code was redeemed all the
        // same. The busy flag isn't cleared on this path because the popup is destroyed next.
        UIToastCanvas::Instance()->ShowToast(kREDEEM_MAIL, false);
        if (popup) popup->OnEscapeEvent();
    });
}

void RedeemCodePopup::SetBusy(bool busy) {
    m_Busy = busy;
    engine::InputField* input = m_InputField.Get();
    if (input) input->SetInteractable(!busy);
    // Looks at the text again, so the end of a failed request doesn't enable the button over an
    // empty field.
    SetInteractable(m_CheckButton, !busy && input && !IsBlank(input->GetText()));
}

// ---- Data reset ----------------------------------------------------------------------------

void DataResetPopup_1::Show() {
    SUI::Show();
    SetInteractable(m_CheckButton, false);
    engine::InputField* input = m_InputField.Get();
    if (input && !m_Attached) {
        m_Attached = true;
        engine::Ref<DataResetPopup_1> self(this);
        input->OnValueChanged().AddListener([self](const std::string& text) {
            if (DataResetPopup_1* p = self.Get()) p->OnInputValueChanged(text);
        });
    }
    PlayUI(kSOUND_SHOW);
    // Replaces the disabled state set above with one that fits the current text; without an input
    // field, an empty string is compared.
    OnInputValueChanged(input ? input->GetText() : std::string());
}

void DataResetPopup_1::OnEscapeEvent() {
    PlayUI(kSOUND_ESCAPE);
    UIInstanceManager::Instance()->Destroy<DataResetPopup_1>();
}

void DataResetPopup_1::OnInputValueChanged(const std::string& text) {
    // The match is exact, so case and stray spaces count, and every edit decides anew: one
    // character too many disables the button again.
    SetInteractable(m_CheckButton, text == TextManager::Instance()->GetBundleText(kRESET_POPUP_CODE));
}

void DataResetPopup_1::OnTouchCheckButton() {
    // The callback captures nothing from this popup, so it can run whether or not this one still
    // exists.
    PrefabCreator::CreateOrGetBundleSUI<DataResetPopup_2>([](DataResetPopup_2* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show();
    });
    // Leaves by the same path as the back button, so the escape sound plays here as well.
    OnEscapeEvent();
}

void DataResetPopup_2::Show() {
    SUI::Show();
    PlayUI(kSOUND_SHOW);
}

void DataResetPopup_2::OnEscapeEvent() {
    PlayUI(kSOUND_ESCAPE);
    UIInstanceManager::Instance()->Destroy<DataResetPopup_2>();
}

void DataResetPopup_2::OnTouchConfirm() {
    // One reset at a time: a second tap while it is out would queue another.
    if (m_Busy || DataManager::Instance()->SettingData().LOGIN_TYPE == kLOGIN_TYPE::None) return;
    m_Busy = true;
    // Copied before the request, because the callback deletes the local record and restarts the
    // client before it builds the keys from this id.
    const std::string userId = UserId();
    engine::Ref<DataResetPopup_2> self(this);
    NetworkManager::Instance()->ReqUserInit([self, userId](const platform::JSONNode&, bool isError) {
        // On failure nothing on the device has changed, and clearing the flag lets the player try
        // again.
        if (isError) {
            if (DataResetPopup_2* popup = self.Get()) popup->m_Busy = false;
            return;
        }
        if (const auto record = DataManager::Instance()->LocalUserData()) record->Delete();
        Initializer::Instance()->ReStart();
        // Keys are prefix plus id, so id "42" removes "StickerSave_42" and the two frame keys,
        // while entries of other accounts on the device stay. This needs only the copied id, not
        // the popup.
        for (const char* prefix : {kLOCAL_PROFILE_FRAME, kLOCAL_ILLUST_FRAME, kSTICKER_SAVE})
            engine::Preferences::DeleteKey(prefix + userId);
        engine::Preferences::Save();
    });
}

// ---- Advertising consent -------------------------------------------------------------------

void AdvertisementPopup::Awake() {
    SUI::Awake();
    // Once the hide clip has started, OnEscapeEvent doesn't destroy the popup itself; this named
    // action is the way back to the code that does.
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void AdvertisementPopup::Show() {
    SUI::Show();
    PlayUI(kSOUND_SHOW);
    const platform::DateTime day = DataManager::Instance()->SettingData().AGREE_PUSH_DAY();
    const std::string text = TextManager::Instance()->GetBundleTextFormating(kTEXT_AGREE_DAY, {day.ToString("yyyy.MM.dd")});
    // The comparison is made on the finished text, after the date has been put into the template,
    // so the dash appears only when the result equals kNO_DAY exactly.
    if (engine::Text* label = m_DayText.Get()) label->SetText(text == kNO_DAY ? "-" : text);
    if (engine::Animation* animation = GetComponent<engine::Animation>()) animation->Play(m_Show);
}

void AdvertisementPopup::OnEscapeEvent() {
    PlayUI(kSOUND_ESCAPE);
    engine::Animation* animation = GetComponent<engine::Animation>();
    // With no animation component, or a clip that fails to start, no end of animation would
    // follow, so the popup is destroyed at once.
    if (!animation || !animation->Play(m_Hide)) OnHideAnimationEnd();
}

void AdvertisementPopup::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<AdvertisementPopup>(); }
