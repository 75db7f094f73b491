/*
 * Checks a new nickname, its price and its cool-down on the device, then sends the rename to the
 * server. OnTouchConfirm drives it: the item count is tested first, then the name through
 * IsValidSetName, then the rest of the cool-down, and only then does the request go out. The name
 * tests decode UTF-8 into code points, so that characters and length are judged by text and not by
 * bytes. A successful answer stamps the time into the local user record, which the next confirm
 * reads as the start of the cool-down.
 */
#include "client/features/profile/UserNameChangePopup.h"

#include <cstdint>
#include <vector>

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"

namespace {

// The code points of a UTF-8 text; a byte that starts no well-formed sequence reads as itself.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // The leading bits give the number of continuation bytes; 4 marks a byte that cannot start
        // a sequence. For ED 95 9C, ED gives 2 and its low four bits 0x0D; adding six bits from
        // each following byte makes 0x355, then 0xD55C.
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3F >> extra));
        // The bound is tested before the loop below reads ahead, so a sequence cut off at the end
        // of the text is never read past it.
        bool ok = extra < 4 && i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Only one byte is consumed, so the bytes after a broken lead are examined in their own
        // right. C3 28 gives two entries, 0xC3 and 0x28, and the "(" is still found by the
        // punctuation test.
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Covers blanks beyond ASCII too, such as the no-break space 0xA0 and the full-width space 0x3000,
// so a name cannot contain them either.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The gaps between the four ranges are the digits and the two letter cases. Hyphen (45) and
// underscore (95) fall inside the ranges and are refused; punctuation outside ASCII is not
// matched.
bool IsAsciiPunctuation(char32_t c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

// Returns false in each case so that a failing test can report and leave in one statement.
bool Refuse(int toast) {
    if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(toast, false);
    SoundManager::Instance()->PlayUI(UserNameChangePopup::kSOUND_FAIL);
    return false;
}

// `position` picks one value of a config row. For "NicknameChange" the uses below are 1 for the
// item paid, 2 for its amount and 3 for the cool-down in minutes.
int Config(const char* key, int position) { return TableManager::Instance()->GetConfigDataValue<int>(key, position); }

} // namespace

size_t UserNameChangePopup::Utf16Length(const std::string& text) {
    size_t units = 0;
    // Code points above 0xFFFF take a surrogate pair. A Hangul syllable of three UTF-8 bytes
    // counts 1, an emoji such as U+1F600 of four bytes counts 2.
    for (char32_t c : CodePoints(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

bool UserNameChangePopup::HasRefusedCharacter(const std::string& text) {
    for (char32_t c : CodePoints(text))
        if (IsWhiteSpace(c) || IsAsciiPunctuation(c)) return true;
    return false;
}

bool UserNameChangePopup::IsValidSetName(const std::string& changeName) {
    TableManager* tables = TableManager::Instance();
    // Each test returns at once, so a name that breaks several rules shows a single toast and
    // plays the sound once.
    if (!tables->IsValidString(changeName)) return Refuse(kTOAST_FILTERED);
    if (HasRefusedCharacter(changeName)) return Refuse(kTOAST_CHARACTER);
    const auto& user = DataManager::Instance()->UserData();
    if (user && user->userInfo && user->userInfo->nickname == changeName) return Refuse(kTOAST_SAME_NAME);
    const size_t length = Utf16Length(changeName);
    const int minimum = tables->GetConfigDataValue<int>("NicknameLengthLimit", 1);
    const int maximum = tables->GetConfigDataValue<int>("NicknameLengthLimit", 2);
    // Both limits are inclusive. The length is made signed so that it compares with the config
    // values as plain numbers; an empty name counts 0 and fails any minimum of 1 or more.
    if (static_cast<int64_t>(length) < minimum || static_cast<int64_t>(length) > maximum) return Refuse(kTOAST_LENGTH);
    return true;
}

int64_t UserNameChangePopup::CooldownRest(int64_t lastChange, int cooldownMinutes, int64_t nowKst) {
    // Zero or less means the cool-down is over. A change at 1,000,000 with 60 minutes, seen at
    // 1,600,000, leaves 3,000,000 ms, or 50 minutes. The product is 64-bit because 30 days of
    // minutes already give 2,592,000,000 ms, more than a 32-bit int holds.
    return lastChange + static_cast<int64_t>(cooldownMinutes) * kMINUTE_MS - nowKst;
}

// A rest under a minute would read "0 minutes" while the rename is still refused.
int UserNameChangePopup::RestMinutes(int64_t rest) { return static_cast<int>(std::max<int64_t>(1, rest / kMINUTE_MS)); }

void UserNameChangePopup::UpdateUI() {
    ++m_Updates;
    ResourcesLoad::UpdateItemImage(m_ImageOfCost.Get(), Config("NicknameChange", 1), false);
    if (engine::Text* cost = m_TextOfCost.Get()) cost->SetText(std::to_string(Config("NicknameChange", 2)));
    // The field's limit comes from the same config value as the maximum in IsValidSetName, which
    // still makes its own test on confirm.
    if (engine::InputField* input = m_InputFieldOfName.Get()) input->SetCharacterLimit(Config("NicknameLengthLimit", 2));
}

void UserNameChangePopup::OnTouchConfirm() {
    // The request goes quietly, without a wait overlay: a second tap must not pay twice.
    if (m_IsRequesting) return;
    engine::InputField* input = m_InputFieldOfName.Get();
    const std::string name = input ? input->GetText() : std::string();
    const std::shared_ptr<UserItemData> owned = DataManager::Instance()->GetUserItemData(Config("NicknameChange", 1));
    // The price is tested before the name, so a player who is short sees the exchange offer
    // whatever was typed. An item with no record counts as 0 owned.
    if ((owned ? owned->count : 0) < Config("NicknameChange", 2)) {
        ShowShortagePopup();
        return;
    }
    if (!IsValidSetName(name)) return;
    const std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
    // Without a local record the last change reads as time 0, so the cool-down is measured from
    // there.
    const int64_t rest = CooldownRest(local ? local->CHANGE_NICKNAME_COOLTIME : 0, Config("NicknameChange", 3), ServerClock::GetKST());
    if (rest >= 1) {
        if (UIToastCanvas* toasts = UIToastCanvas::Instance())
            toasts->ShowToast(TextManager::Instance()->GetBundleTextFormating(kTOAST_COOLTIME, {RestMinutes(rest)}));
        SoundManager::Instance()->PlayUI(kSOUND_FAIL);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_CONFIRM);
    // Set before the request is sent, since the answer is what clears it.
    m_IsRequesting = true;
    engine::Ref<UserNameChangePopup> self(this);
    NetworkManager::Instance()->ReqChangeName(name, [self](const platform::JSONNode&, bool isError) {
        UserNameChangePopup* popup = self.Get();
        // Cleared before the error check, so that a failed rename can be tried again from the same
        // popup.
        if (popup) popup->m_IsRequesting = false;
        if (isError) return;
        // The rename took place even when the popup has gone meanwhile.
        if (const std::shared_ptr<LocalUserData> record = DataManager::Instance()->LocalUserData()) {
            // The cool-down starts from the server clock at the moment of the answer, the same
            // clock OnTouchConfirm compares with, and is saved so that it outlasts the session.
            record->CHANGE_NICKNAME_COOLTIME = ServerClock::GetKST();
            record->Save();
        }
        if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(kTOAST_CHANGED, false);
        // Left to the end because closing destroys the popup; the record and the toast do not
        // depend on it.
        if (popup) popup->OnEscapeEvent();
    });
}

void UserNameChangePopup::ShowShortagePopup() {
    TextManager* texts = TextManager::Instance();
    // The exchange pays with its first item for its third: the third is what runs short, the first
    // what charges it.
    const std::string message = Josa::ReplaceJosa(texts->GetBundleTextFormating(
        kTEXT_SHORTAGE, {texts->GetItemName(Config("CurrencyExchange", 3)), texts->GetItemName(Config("CurrencyExchange", 1))}));
    PrefabCreator::CreateOrGetSUI<CommonPopup>([message](CommonPopup* box) {
        box->SetEscapeEvent(true);
        box->ShowConfirmCancelPopup(
            [] {
                // Captures nothing, so the exchange can open even if the name popup has closed by
                // then.
                PrefabCreator::CreateOrGetBundleSUI<GachaPropertyBuyPopup>([](GachaPropertyBuyPopup* exchange) {
                    exchange->UpdateExchangeUI("CurrencyExchange", 0);
                    // Drops any callback set earlier, so closing the exchange runs none.
                    exchange->SetDisposeCallback(nullptr);
                    UIOrderManager::Instance()->SetTopSUI(exchange);
                    exchange->Show();
                });
            },
            nullptr, message, std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
    });
}

void UserNameChangePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // The last step, since the popup must not be used once it is destroyed.
    UIInstanceManager::Instance()->Destroy<UserNameChangePopup>();
}
