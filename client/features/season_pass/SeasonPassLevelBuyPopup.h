/*
 * Declares two popups: one sells pass levels for an item, the other celebrates a new level. The
 * first is filled by UpdateUI, sends its request from OnTouchConfirm and plays a hide clip before
 * it is destroyed. The second starts its clip in UpdateUI and is destroyed when the clip ends.
 * Both learn of the clip's end through an action registered by name in Initialization, which
 * therefore has to run first.
 */
#pragma once
#include <functional>
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Buys pass levels up to the next one at the configured "PassLevelPrice"
// (item, price of one level); one request per opening.
class SeasonPassLevelBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPassLevelBuyPopup")
    static constexpr int kCURRENT_LEVEL = 353008;
    static constexpr int kNEXT_LEVEL = 353009;
    static constexpr int kCONSUME_MONEY = 353010;
    static constexpr int kLEVELUP_TEXT_1 = 353006;
    static constexpr int kLEVELUP_TEXT_2 = 353018;
    static constexpr int kTEXT_SHORT = 315052;
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr const char* kPRICE_KEY = "PassLevelPrice";
    static constexpr const char* kHIDE_END_ACTION = "OnHideAnimationEnd";

    engine::Ref<engine::Text> m_CurrentLevelText;
    engine::Ref<engine::Text> m_NextLevelText;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Text> m_QuantityText;
    engine::Ref<engine::Image> m_ProductImage;
    engine::Ref<engine::Text> m_ConsumeMoenyText;
    engine::Ref<engine::Text> m_LevelUpText1;
    engine::Ref<engine::Text> m_LevelUpText2;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_Show = "AutoMode_Popup_Show";
    std::string m_Hide = "AutoMode_Popup_Hide";

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(int groupId, int currentLevel, int nextLevel);
    void OnTouchConfirm();
    void OnTouchBack();
    void OnHideAnimationEnd();
    void OnEscapeEvent() override;

    bool IsBuy() const { return m_IsBuy; }

    static void RegisterTemplate();

private:
    void PlayHide();

    int m_GroupId = 0;
    int m_CurrentLevel = 0;
    // The target level on display; OnTouchConfirm subtracts the pass level held at that moment
    // from it to get the number of levels to request.
    int m_NextLevel = 0;
    bool m_IsBuy = false;
    bool m_IsButtonEscape = false;
    // Raised by PlayHide, so that a later call cannot start the hide clip again.
    bool m_IsClosing = false;
};

// The short celebration of a new pass level: its number, a sound, the clip
// and the effect; it closes itself when the clip ends.
class SeasonPassLevelUp : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPassLevelUp")
    static constexpr int kSOUND_EFFECT = 1000;
    static constexpr const char* kEND_ACTION = "OnEndAnimation";

    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::SceneObject> m_LevelUpVFX;
    std::string m_Show = "UI_SeasonPassLevelUP";

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(int level);
    // Keeps the callback until OnEndAnimation takes it; when the popup lacks the clip, that
    // happens before this call returns.
    void PlayAnimation(const std::string& anim, std::function<void()> callback);
    void OnEndAnimation();
    void OnEscapeEvent() override;

    static void RegisterTemplate();

private:
    std::function<void()> m_OnAnimationEnd;
    bool m_IsEnding = false;
};
