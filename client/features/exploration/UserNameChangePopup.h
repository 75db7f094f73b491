#pragma once
#include <cstddef>
#include <string>

#include "client/foundation/ui/SUI.h"

// The nickname change popup. The name test is shared with the first naming.
class UserNameChangePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserNameChangePopup")
    static constexpr int kTOAST_FILTERED = 319020;
    static constexpr int kTOAST_SAME_NAME = 319021;
    static constexpr int kTOAST_LENGTH = 319022;
    static constexpr int kTOAST_CHARACTER = 319023;
    static constexpr int kSOUND_FAIL = 13;

    // True for an acceptable name; otherwise shows the reason's toast, plays the
    // failure sound and returns false. The first failing test decides.
    static bool IsValidSetName(const std::string& changeName);
    // The name's length in UTF-16 code units; a byte that starts no UTF-8 character counts one.
    static size_t Utf16Length(const std::string& text);
    // Whether the name holds a whitespace character or one of ASCII's 32 punctuation marks.
    static bool HasRefusedCharacter(const std::string& text);

    // Here only what the profile calls of the popup itself: its redraw, counted, and closing.
    void UpdateUI() { ++m_Updates; }
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    int Updates() const { return m_Updates; }

private:
    int m_Updates = 0;
};
