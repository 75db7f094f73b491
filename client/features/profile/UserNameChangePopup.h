#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// The nickname change popup: a rename for a price, once per cool-down. The name
// test is shared with the first naming.
class UserNameChangePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserNameChangePopup")
    static constexpr int kTOAST_CHANGED = 319018;
    static constexpr int kTOAST_COOLTIME = 319019;
    static constexpr int kTOAST_FILTERED = 319020;
    static constexpr int kTOAST_SAME_NAME = 319021;
    static constexpr int kTOAST_LENGTH = 319022;
    static constexpr int kTOAST_CHARACTER = 319023;
    static constexpr int kTEXT_SHORTAGE = 300002;
    static constexpr int kSOUND_CONFIRM = 1;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kSOUND_FAIL = 13;
    static constexpr int64_t kMINUTE_MS = 60000;

    engine::Ref<engine::InputField> m_InputFieldOfName;
    engine::Ref<engine::Image> m_ImageOfCost;
    engine::Ref<engine::Text> m_TextOfCost;

    // True for an acceptable name; otherwise shows the reason's toast, plays the
    // failure sound and returns false. The first failing test decides.
    static bool IsValidSetName(const std::string& changeName);
    // The name's length in UTF-16 code units; a byte that starts no UTF-8 character counts one.
    static size_t Utf16Length(const std::string& text);
    // Whether the name holds a whitespace character or one of ASCII's 32 punctuation marks.
    static bool HasRefusedCharacter(const std::string& text);
    // What is left of the cool-down that began at `lastChange` (Korean time, ms).
    static int64_t CooldownRest(int64_t lastChange, int cooldownMinutes, int64_t nowKst);
    // The minutes the cool-down toast shows: whole minutes, at least 1 while any rest is left.
    static int RestMinutes(int64_t rest);

    void UpdateUI();
    using SUI::UpdateUI;
    void OnTouchConfirm();
    void OnEscapeEvent() override;

    // How many times the popup was filled.
    int Updates() const { return m_Updates; }
    bool IsRequesting() const { return m_IsRequesting; }

    static void RegisterTemplate();

protected:
    bool WantsUpdate() const override { return false; }

private:
    static void ShowShortagePopup();

    int m_Updates = 0;
    bool m_IsRequesting = false;
};
