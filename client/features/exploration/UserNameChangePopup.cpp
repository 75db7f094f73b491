/*
 * Tests a nickname before it is accepted, and closes the popup on escape. IsValidSetName asks the
 * table's filter first, then looks for refused characters, an unchanged name and a length out of
 * range; a failure leaves through Refuse. The character and length tests both decode the UTF-8
 * text into code points first.
 */
#include "client/features/exploration/UserNameChangePopup.h"

#include <cstdint>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"

namespace {

// The code points of a UTF-8 text; a byte that starts no well-formed sequence reads as itself.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // The top bits of the lead byte tell how many bytes follow: 0xE3 gives 2. The value 4
        // marks a byte that cannot lead, such as 0x80.
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        // Keeps the payload bits of the lead byte: with 2 following bytes the mask is 0x0F, so
        // 0xE3 leaves 3.
        char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3F >> extra));
        bool ok = extra < 4 && i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            // Moves on by one byte only, so the bytes after a bad lead are tried as leads
            // themselves.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsAsciiPunctuation(char32_t c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

bool Refuse(int toast) {
    if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(toast, false);
    SoundManager::Instance()->PlayUI(UserNameChangePopup::kSOUND_FAIL);
    return false;
}

} // namespace

size_t UserNameChangePopup::Utf16Length(const std::string& text) {
    size_t units = 0;
    // A code point above 0xFFFF takes a surrogate pair, so an emoji there counts two.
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
    if (!tables->IsValidString(changeName)) return Refuse(kTOAST_FILTERED);
    if (HasRefusedCharacter(changeName)) return Refuse(kTOAST_CHARACTER);
    const auto& user = DataManager::Instance()->UserData();
    if (user && user->userInfo && user->userInfo->nickname == changeName) return Refuse(kTOAST_SAME_NAME);
    const size_t length = Utf16Length(changeName);
    const int minimum = tables->GetConfigDataValue<int>("NicknameLengthLimit", 1);
    const int maximum = tables->GetConfigDataValue<int>("NicknameLengthLimit", 2);
    // Both limits are themselves allowed.
    if (static_cast<int64_t>(length) < minimum || static_cast<int64_t>(length) > maximum) return Refuse(kTOAST_LENGTH);
    return true;
}

void UserNameChangePopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<UserNameChangePopup>(); }
