#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/Utf8.h"

namespace engine {

class Text;

enum class kCONTENT_TYPE { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom };
enum class kLINE_TYPE { SingleLine, MultiLineSubmit, MultiLineNewline };

using InputFieldEvent = UIEvent<const std::string&>;

// An editable text. Positions (caret, selection, character limit) count
// characters, not bytes. Every typed or set character goes through the
// validation callback when one is given (it returns the character to insert,
// or 0 to drop it), else through the content type's rule.
class InputField : public Selectable, public IPointerClickHandler {
public:
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    const std::string& GetText() const { return m_Text; }
    // Validated and cut to the limit; raises OnValueChanged when it changes.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    // 0: no limit.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    kCONTENT_TYPE ContentType() const { return m_ContentType; }
    void SetContentType(kCONTENT_TYPE t);
    kLINE_TYPE LineType() const { return m_LineType; }
    void SetLineType(kLINE_TYPE t) { m_LineType = t; }
    bool MultiLine() const { return m_LineType != kLINE_TYPE::SingleLine; }
    bool ReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool v) { m_ReadOnly = v; }
    const Validator& OnValidateInput() const { return m_Validator; }
    void SetOnValidateInput(Validator v) { m_Validator = std::move(v); }

    InputFieldEvent& OnValueChanged() { return m_OnValueChanged; }
    InputFieldEvent& OnEndEdit() { return m_OnEndEdit; }
    InputFieldEvent& OnSubmit() { return m_OnSubmit; }
    InputFieldEvent& OnSelect() { return m_OnSelect; }
    // The event accessor above shares its name with the selection handler.
    using Selectable::OnSelect;
    InputFieldEvent& OnDeselectEvent() { return m_OnDeselect; }

    Text* TextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Ref<Text> t);
    Graphic* Placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Ref<Graphic> g);

    int CaretPosition() const { return m_Caret; }
    // Moves the caret and collapses the selection onto it.
    void SetCaretPosition(int pos);
    int SelectionAnchorPosition() const { return m_SelectionAnchor; }
    void SetSelectionAnchorPosition(int pos);
    int SelectionFocusPosition() const { return m_Caret; }
    void SetSelectionFocusPosition(int pos);
    void MoveTextEnd(bool shift);
    void MoveTextStart(bool shift);
    void SelectAll();
    // The selected characters as UTF-8.
    std::string SelectedText() const;
    int Length() const;

    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    // Ends editing: raises OnEndEdit with the text.
    void DeactivateInputField();

    // Typing while focused: each character is validated and inserted at the
    // caret in place of the selection. A line break in a single-line field
    // (or in a multi-line field that submits) submits instead. Returns the
    // number of characters inserted.
    int TypeText(std::string_view utf8);
    // What the input driver's typing does: focuses the field when needed, then types.
    int AppendTextFromInput(std::string_view utf8);
    void Backspace();
    void DeleteForward();
    // Submits: OnSubmit then ends editing.
    void Submit();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

    // The content type's own rule for one character.
    static char32_t ValidateForContentType(kCONTENT_TYPE type, const std::u32string& text, int pos, char32_t ch);

protected:
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    char32_t ValidateChar(const std::u32string& text, int pos, char32_t ch) const;
    bool InsertOne(char32_t ch);
    void Commit(bool notify);
    void ClampCaret();
    void UpdateLabel();

    std::u32string m_Chars;
    std::string m_Text;
    int m_CharacterLimit = 0;
    kCONTENT_TYPE m_ContentType = kCONTENT_TYPE::Standard;
    kLINE_TYPE m_LineType = kLINE_TYPE::SingleLine;
    bool m_ReadOnly = false;
    Validator m_Validator;
    InputFieldEvent m_OnValueChanged;
    InputFieldEvent m_OnEndEdit;
    InputFieldEvent m_OnSubmit;
    InputFieldEvent m_OnSelect;
    InputFieldEvent m_OnDeselect;
    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    int m_Caret = 0;
    int m_SelectionAnchor = 0;
    bool m_Focused = false;
};

} // namespace engine
