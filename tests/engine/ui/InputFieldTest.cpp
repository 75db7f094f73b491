/*
 * Types into an input field and checks what text, caret, selection and notifications come out.
 * Typing needs an activated, interactable field, and each typed character passes the field's
 * filters and limit by itself, while set text goes through the limit and the validation callback
 * too. SetUp records value changes in m_Changes and finished edits in m_Ends.
 */
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/InputField.h"

using namespace engine;

class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        m_Field = MakeRect("Field", Root(), {300, 50})->AddComponent<InputField>();
        m_Field->OnValueChanged().AddListener([this](const std::string& s) { m_Changes.push_back(s); });
        m_Field->OnEndEdit().AddListener([this](const std::string& s) { m_Ends.push_back(s); });
    }
    InputField* m_Field = nullptr;
    std::vector<std::string> m_Changes, m_Ends;
};

// The typed string has seven characters, one of them three bytes long, and the first five are
// kept. Each accepted character raises one change, the two refused ones none. The literal is split
// after the escape because d is a hexadecimal digit and would be read as part of it.
TEST_F(InputFieldTest, CharacterLimitCutsTypingAndSetTextAlike) {
    m_Field->SetCharacterLimit(5);
    m_Field->ActivateInputField();
    EXPECT_EQ(m_Field->TypeText("ab\xEA\xB0\x80" "defg"), 5) << "the limit counts characters, not bytes";
    EXPECT_EQ(m_Field->GetText(), "ab\xEA\xB0\x80" "de");
    EXPECT_EQ(m_Field->CaretPosition(), 5);
    EXPECT_EQ(m_Changes.size(), 5u);

    m_Field->SetText("1234567");
    EXPECT_EQ(m_Field->GetText(), "12345");
    // The caret at 1 and the selection's focus at 4 enclose the characters at 1, 2 and 3. The
    // field is at its limit of 5, yet x is accepted because it replaces those three.
    m_Field->SetCaretPosition(1);
    m_Field->SetSelectionFocusPosition(4);
    EXPECT_EQ(m_Field->SelectedText(), "234");
    EXPECT_EQ(m_Field->TypeText("x"), 1) << "typing replaces the selection";
    EXPECT_EQ(m_Field->GetText(), "1x5");
}

TEST_F(InputFieldTest, ValidationCallbackSeesEveryCharacterAndCanDropOrChangeIt) {
    std::vector<int> positions;
    // Returning 0 drops the character. The index is where it would go in: in a1b2 the 1 is refused
    // at 1, so b is offered at 1 again and the 2 at 2.
    m_Field->SetOnValidateInput([&](const std::string& text, int index, char32_t c) -> char32_t {
        positions.push_back(index);
        if (c >= U'0' && c <= U'9') return 0;
        return c >= U'a' && c <= U'z' ? c - 32 : c;
    });
    m_Field->ActivateInputField();
    EXPECT_EQ(m_Field->TypeText("a1b2"), 2);
    EXPECT_EQ(m_Field->GetText(), "AB");
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 1, 2}));
    m_Field->SetTextWithoutNotify("x9y");
    EXPECT_EQ(m_Field->GetText(), "XY") << "set text is validated too";
    EXPECT_EQ(m_Changes, (std::vector<std::string>{"A", "AB"})) << "without notification nothing is raised";
}

TEST_F(InputFieldTest, ContentTypesKeepOnlyTheirCharacters) {
    struct Case {
        kCONTENT_TYPE Type;
        const char* Typed;
        const char* Kept;
    };
    const Case cases[] = {
        {kCONTENT_TYPE::Standard, "a-1 .", "a-1 ."},
        {kCONTENT_TYPE::IntegerNumber, "-12a3-", "-123"},
        {kCONTENT_TYPE::IntegerNumber, "1-2", "12"},
        {kCONTENT_TYPE::DecimalNumber, "1.2.3", "1.23"},
        {kCONTENT_TYPE::Pin, "12ab3", "123"},
        {kCONTENT_TYPE::Alphanumeric, "a_b!1", "ab1"},
        {kCONTENT_TYPE::Name, "john  SMITH", "John Smith"},
        {kCONTENT_TYPE::EmailAddress, "a@b@c..d", "a@bc.d"},
    };
    for (const Case& c : cases) {
        // Emptied before the type changes, so no text from the case before is left when the new
        // rules apply.
        m_Field->SetTextWithoutNotify("");
        m_Field->SetContentType(c.Type);
        m_Field->ActivateInputField();
        m_Field->TypeText(c.Typed);
        EXPECT_EQ(m_Field->GetText(), c.Kept) << c.Typed;
        m_Field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, LineBreakSubmitsASingleLineFieldAndEndsEditingOnce) {
    std::vector<std::string> submits;
    m_Field->OnSubmit().AddListener([&](const std::string& s) { submits.push_back(s); });
    EXPECT_EQ(m_Field->TypeText("ignored"), 0) << "typing needs focus";
    m_Field->ActivateInputField();
    // The line break submits and ends the editing, so the rest of the string meets a field without
    // focus and is dropped.
    m_Field->TypeText("hi\nthere");
    EXPECT_EQ(m_Field->GetText(), "hi");
    EXPECT_FALSE(m_Field->IsFocused());
    EXPECT_EQ(submits, std::vector<std::string>{"hi"});
    EXPECT_EQ(m_Ends, std::vector<std::string>{"hi"});

    m_Field->SetLineType(kLINE_TYPE::MultiLineNewline);
    m_Field->ActivateInputField();
    // The same line break is now kept as text. Typing goes on at the end of the text the field
    // already held.
    m_Field->TypeText("\nyo");
    EXPECT_EQ(m_Field->GetText(), "hi\nyo");
    m_Field->Backspace();
    EXPECT_EQ(m_Field->GetText(), "hi\ny");
    m_Field->SetInteractable(false);
    EXPECT_EQ(m_Field->TypeText("z"), 0);
}
