#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// Takes a coupon code, cleaned while it is typed, and sends it to the server.
class RedeemCodePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("RedeemCodePopup")
    static constexpr int MAX_LEN = 30;
    static constexpr int kREDEEM_MAIL = 346114;
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_ESCAPE = 5;

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Button> m_CheckButton;

    void Show() override;
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void OnTouchCheckButton() { TryRedeem(); }
    void OnInputValueChanged(const std::string& text);
    // The input's filter: 0 refuses the character, else the character kept.
    static char32_t ValidateRedeemChar(const std::string& text, int charIndex, char32_t added);
    // No whitespace, upper case, only A to Z and 0 to 9, at most MAX_LEN.
    static std::string Sanitize(const std::string& text);
    void TryRedeem();
    void Redeem(const std::string& code);
    void SetBusy(bool busy);
    bool IsBusy() const { return m_Busy; }

private:
    bool m_Busy = false;
    bool m_SuppressChange = false;
    bool m_Attached = false;
};

// The reset's first step: the player types the phrase of text 346118.
class DataResetPopup_1 : public SUI {
public:
    BRACKWEN_CLASS_NAME("DataResetPopup_1")
    static constexpr int kRESET_POPUP_CODE = 346118;

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Button> m_CheckButton;

    void Show() override;
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void OnInputValueChanged(const std::string& text);
    void OnTouchCheckButton();

private:
    bool m_Attached = false;
};

// The reset's last step: the server resets the account, then the device's
// records of the account go and the client restarts.
class DataResetPopup_2 : public SUI {
public:
    BRACKWEN_CLASS_NAME("DataResetPopup_2")
    static constexpr const char* kLOCAL_PROFILE_FRAME = "LOCAL_PROFILE_FRAME_";
    static constexpr const char* kLOCAL_ILLUST_FRAME = "LOCAL_ILLUST_FRAME_";
    static constexpr const char* kSTICKER_SAVE = "StickerSave_";

    void Show() override;
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void OnTouchConfirm();

private:
    bool m_Busy = false;
};

// The day the player agreed to advertising notifications, or "-".
class AdvertisementPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AdvertisementPopup")
    static constexpr int kTEXT_AGREE_DAY = 333027;
    static constexpr const char* kNO_DAY = "0001.01.01";

    engine::Ref<engine::Text> m_DayText;
    std::string m_Show = "Common_Popup_Show";
    std::string m_Hide = "Common_Popup_Hide";

    void Awake() override;
    void Show() override;
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void OnHideAnimationEnd();
};
