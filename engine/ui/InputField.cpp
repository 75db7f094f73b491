/*
 * Keeps an editable text as UTF-32 characters, with a UTF-8 copy for readers and events. Text set
 * from code goes through Set, typed text through TypeText and InsertOne; both check character by
 * character and end in Commit, which refreshes the copy and the label and tells the listeners. The
 * caret and the selection anchor index the characters, and the selection is the span between them,
 * whichever comes first. Typing and deleting need the focus that ActivateInputField gives and that
 * submitting, deselecting or disabling takes away.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// From 0xC0 up everything counts as a letter except the multiplication and division signs.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
} // namespace

// The text holds the characters accepted so far, without the new one, and pos is where it would
// go. The result may differ from ch, since the Name rule changes case.
char32_t InputField::ValidateForContentType(kCONTENT_TYPE type, const std::u32string& text, int pos, char32_t ch) {
    switch (type) {
    case kCONTENT_TYPE::Standard:
    case kCONTENT_TYPE::Autocorrected:
    case kCONTENT_TYPE::Password:
    case kCONTENT_TYPE::Custom:
        return ch;
    case kCONTENT_TYPE::Pin:
        return IsDigit(ch) ? ch : 0;
    case kCONTENT_TYPE::IntegerNumber:
    case kCONTENT_TYPE::DecimalNumber: {
        bool hasMinus = !text.empty() && text[0] == U'-';
        if (hasMinus && pos == 0) return 0; // nothing goes before the sign
        if (IsDigit(ch)) return ch;
        if (ch == U'-' && pos == 0 && !hasMinus) return ch;
        // One separator in all, point or comma: 1,5.2 becomes 1,52.
        if (type == kCONTENT_TYPE::DecimalNumber && (ch == U'.' || ch == U',') && text.find(U'.') == std::u32string::npos &&
            text.find(U',') == std::u32string::npos)
            return ch;
        return 0;
    }
    case kCONTENT_TYPE::Alphanumeric:
        return IsDigit(ch) || IsAsciiLetter(ch) ? ch : 0;
    case kCONTENT_TYPE::Name: {
        if (IsLetter(ch)) {
            // Only a space starts a word, so o'NEIL becomes O'neil. Letters outside ASCII keep
            // their case.
            bool wordStart = pos == 0 || text[pos - 1] == U' ';
            if (wordStart && ch >= U'a' && ch <= U'z') return ch - 32;
            if (!wordStart && ch >= U'A' && ch <= U'Z') return ch + 32;
            return ch;
        }
        if (ch == U'\'' || ch == U' ') {
            if (pos == 0) return 0;
            char32_t prev = text[pos - 1];
            if (prev == U' ' || prev == U'\'') return 0;
            if (ch == U'\'' && text.find(U'\'') != std::u32string::npos) return 0;
            return ch;
        }
        return 0;
    }
    case kCONTENT_TYPE::EmailAddress: {
        if (IsDigit(ch) || IsAsciiLetter(ch)) return ch;
        if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
        static const std::u32string kAllowed = U"!#$%&'*+-/=?^_`{|}~.";
        if (kAllowed.find(ch) != std::u32string::npos) {
            // A dot may neither come first nor follow another dot.
            if (ch == U'.' && (pos == 0 || text[pos - 1] == U'.')) return 0;
            return ch;
        }
        return 0;
    }
    }
    return ch;
}

char32_t InputField::ValidateChar(const std::u32string& text, int pos, char32_t ch) const {
    // A callback replaces the content type's rule entirely. It gets the text as UTF-8 while pos
    // still counts characters, so pos is no byte offset.
    if (m_Validator) return m_Validator(Utf32ToUtf8(text), pos, ch);
    return ValidateForContentType(m_ContentType, text, pos, ch);
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = std::max(0, limit);
    if (m_CharacterLimit > 0 && static_cast<int>(m_Chars.size()) > m_CharacterLimit) {
        m_Chars.resize(m_CharacterLimit);
        Commit(true);
    }
}

void InputField::SetContentType(kCONTENT_TYPE t) {
    m_ContentType = t;
    if (t == kCONTENT_TYPE::IntegerNumber || t == kCONTENT_TYPE::DecimalNumber || t == kCONTENT_TYPE::Pin ||
        t == kCONTENT_TYPE::Alphanumeric || t == kCONTENT_TYPE::Name || t == kCONTENT_TYPE::EmailAddress)
        m_LineType = kLINE_TYPE::SingleLine;
}

void InputField::Set(std::string_view text, bool notify) {
    std::u32string in = Utf8ToUtf32(text);
    if (!MultiLine()) std::erase_if(in, [](char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t'; });
    std::u32string out;
    bool validate = m_Validator || m_ContentType != kCONTENT_TYPE::Standard;
    // The limit caps the characters read, before validation drops some: a Pin field with limit 2
    // given a12 reads a1 and keeps 1.
    size_t limit = m_CharacterLimit > 0 ? std::min<size_t>(m_CharacterLimit, in.size()) : in.size();
    for (size_t i = 0; i < limit; ++i) {
        char32_t c = validate ? ValidateChar(out, static_cast<int>(out.size()), in[i]) : in[i];
        if (c != 0) out += c;
    }
    // Unchanged text raises no event, so a listener that sets the same text again does not loop.
    if (out == m_Chars) return;
    m_Chars = std::move(out);
    ClampCaret();
    Commit(notify);
}

// Must follow a change to the characters. The copy and the label are refreshed before the event,
// so listeners see them in step.
void InputField::Commit(bool notify) {
    m_Text = Utf32ToUtf8(m_Chars);
    UpdateLabel();
    if (notify) m_OnValueChanged.Invoke(m_Text);
}

void InputField::UpdateLabel() {
    if (Text* t = m_TextComponent.Get()) {
        // One star per character, not per byte, so the label's length matches the caret positions.
        if (m_ContentType == kCONTENT_TYPE::Password || m_ContentType == kCONTENT_TYPE::Pin)
            t->SetText(std::string(m_Chars.size(), '*'));
        else
            t->SetText(m_Text);
    }
    if (Graphic* p = m_Placeholder.Get()) p->SetEnabled(m_Chars.empty());
}

void InputField::SetTextComponent(Ref<Text> t) {
    m_TextComponent = std::move(t);
    UpdateLabel();
}

void InputField::SetPlaceholder(Ref<Graphic> g) {
    m_Placeholder = std::move(g);
    UpdateLabel();
}

int InputField::Length() const { return static_cast<int>(m_Chars.size()); }

void InputField::ClampCaret() {
    m_Caret = std::clamp(m_Caret, 0, Length());
    m_SelectionAnchor = std::clamp(m_SelectionAnchor, 0, Length());
}

void InputField::SetCaretPosition(int pos) {
    m_Caret = std::clamp(pos, 0, Length());
    m_SelectionAnchor = m_Caret;
}

// Anchor and focus move independently here, unlike SetCaretPosition; the focus is the caret
// itself.
void InputField::SetSelectionAnchorPosition(int pos) { m_SelectionAnchor = std::clamp(pos, 0, Length()); }
void InputField::SetSelectionFocusPosition(int pos) { m_Caret = std::clamp(pos, 0, Length()); }

void InputField::MoveTextEnd(bool shift) {
    m_Caret = Length();
    if (!shift) m_SelectionAnchor = m_Caret;
}

void InputField::MoveTextStart(bool shift) {
    m_Caret = 0;
    if (!shift) m_SelectionAnchor = 0;
}

void InputField::SelectAll() {
    m_SelectionAnchor = 0;
    m_Caret = Length();
}

std::string InputField::SelectedText() const {
    int a = std::min(m_Caret, m_SelectionAnchor), b = std::max(m_Caret, m_SelectionAnchor);
    return Utf32ToUtf8(std::u32string_view(m_Chars).substr(a, b - a));
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || m_Focused) return;
    // Set before Select and the event, so a nested call returns at the guard above.
    m_Focused = true;
    Select();
    m_OnSelect.Invoke(m_Text);
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so a listener that calls back in cannot raise OnEndEdit twice.
    m_Focused = false;
    m_SelectionAnchor = m_Caret;
    m_OnEndEdit.Invoke(m_Text);
}

// Replaces the selection with one character, but only once it is accepted; a refusal leaves text
// and selection alone. The limit is checked without the selected part: with limit 5 and "ell"
// selected in "hello", two characters remain, so typing a gives "hao" with the caret at 2. The
// caller must commit.
bool InputField::InsertOne(char32_t ch) {
    int a = std::min(m_Caret, m_SelectionAnchor), b = std::max(m_Caret, m_SelectionAnchor);
    std::u32string without = m_Chars.substr(0, a) + m_Chars.substr(b);
    if (m_CharacterLimit > 0 && static_cast<int>(without.size()) >= m_CharacterLimit) return false;
    char32_t c = ValidateChar(without, a, ch);
    if (c == 0) return false;
    m_Chars = without.substr(0, a) + c + without.substr(a);
    m_Caret = m_SelectionAnchor = a + 1;
    return true;
}

int InputField::TypeText(std::string_view utf8) {
    if (!m_Focused || m_ReadOnly || !IsActiveAndEnabled() || !IsInteractable()) return 0;
    int inserted = 0;
    for (char32_t ch : Utf8ToUtf32(utf8)) {
        // Dropped so that a carriage return and line feed pair counts as one break.
        if (ch == U'\r') continue;
        if (ch == U'\n' && m_LineType != kLINE_TYPE::MultiLineNewline) {
            // What follows the break is discarded: "ab", a break and "cd" in a single-line field
            // insert two characters and submit.
            Submit();
            return inserted;
        }
        if (InsertOne(ch)) {
            ++inserted;
            Commit(true);
            // A listener may end editing or disable the field.
            if (!m_Focused || !IsActiveAndEnabled()) break;
        }
    }
    return inserted;
}

int InputField::AppendTextFromInput(std::string_view utf8) {
    ActivateInputField();
    return TypeText(utf8);
}

void InputField::Backspace() {
    if (!m_Focused || m_ReadOnly) return;
    int a = std::min(m_Caret, m_SelectionAnchor), b = std::max(m_Caret, m_SelectionAnchor);
    // Without a selection the span grows one character to the left, and at the start there is
    // nothing to delete.
    if (a == b) {
        if (a == 0) return;
        --a;
    }
    m_Chars.erase(a, b - a);
    m_Caret = m_SelectionAnchor = a;
    Commit(true);
}

void InputField::DeleteForward() {
    if (!m_Focused || m_ReadOnly) return;
    int a = std::min(m_Caret, m_SelectionAnchor), b = std::max(m_Caret, m_SelectionAnchor);
    // The same span, grown to the right instead, so the caret stays where it was.
    if (a == b) {
        if (b >= Length()) return;
        ++b;
    }
    m_Chars.erase(a, b - a);
    m_Caret = m_SelectionAnchor = a;
    Commit(true);
}

void InputField::Submit() {
    if (!m_Focused) return;
    // OnSubmit comes before OnEndEdit. If a listener already ended editing, the call below does
    // nothing.
    m_OnSubmit.Invoke(m_Text);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != 0) return;
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& eventData) {
    Selectable::OnDeselect(eventData);
    // A field that was already submitted has lost focus, so neither event is raised for it here.
    if (m_Focused) {
        DeactivateInputField();
        m_OnDeselect.Invoke(m_Text);
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
