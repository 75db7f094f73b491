#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// What the three confirmation popups of the AI chat share: the show and hide clips,
// and a closing sound played once whichever way the popup closes.
class AIChattingConfirmPopup : public SUI {
public:
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kSHORT_TOAST = 315052;
    static constexpr int kPROPERTY_TEXT = 114;

    engine::Ref<engine::Animation> m_Animation;
    std::string m_Show = "Common_Popup_Show";
    std::string m_Hide = "Common_Popup_Hide";
    bool m_IsButtonEscape = false;

    void Initialization() override;
    void OnTouchBack();
    void OnHideAnimationEnd() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    virtual void OnTouchConfirm() = 0;

protected:
    void Awake() override;
    void PlayHide();
    // Closes by the screen registry of the popup's own type.
    virtual void DestroySelf() = 0;
    // Text 114 with the name of the configured cost item, its quantity and icon.
    void FillCost(const std::string& configKey, engine::Text* property, engine::Text* count, engine::Image* icon, int& item,
                  int& qty);
    // False (sound 13, toast 315052) when the player holds fewer than `qty` of `item`.
    static bool HasCost(int item, int qty);

private:
    bool m_Closed = false;
};

// Before a pair's first chat, or after a reset: which of the two the player speaks as.
class AIChattingContactPopup : public AIChattingConfirmPopup {
public:
    BRACKWEN_CLASS_NAME("AIChattingContactPopup")
    static constexpr int kSOUND_TOGGLE = 2;
    using ConfirmHandler = std::function<void(int, int, int)>;

    int m_GroupId = 0;
    int m_EsperIndex = 0;
    int m_GuideIndex = 0;
    engine::Ref<engine::Image> m_EsperImage;
    engine::Ref<engine::Image> m_GuideImage;
    engine::Ref<engine::Text> m_EsperName;
    engine::Ref<engine::Text> m_GuideName;
    engine::Ref<engine::ToggleGroup> m_SelectGroup;
    engine::Ref<engine::Toggle> m_EsperToggle;
    engine::Ref<engine::Toggle> m_GuideToggle;
    ConfirmHandler m_OnConfirm;

    void Initialization() override;
    void DisposeObject() override;
    void UpdateUI(int groupId, int esperIndex, int guideIndex);
    using SUI::UpdateUI;
    void SetConfirmHandler(ConfirmHandler onConfirm) { m_OnConfirm = std::move(onConfirm); }
    void OnTouchConfirm() override;

protected:
    void DestroySelf() override;

private:
    void BindToggles();
    void UnbindToggles();
};

// Confirms a view change: the player and the partner swap roles, once per cool-down.
class AIChattingChangePopup : public AIChattingConfirmPopup {
public:
    BRACKWEN_CLASS_NAME("AIChattingChangePopup")
    static constexpr int kBUNDLE_COOLDOWN_TOAST = 361015;
    static constexpr int kINFO_TEXT = 361009;
    static constexpr int64_t kMINUTE_MS = 60000;

    engine::Ref<engine::Image> m_TargetImage;
    engine::Ref<engine::Text> m_TargetName;
    engine::Ref<engine::Text> m_InfoText;
    engine::Ref<engine::Text> m_Property;
    engine::Ref<engine::Text> m_PropertyCount;
    engine::Ref<engine::Image> m_PropertyIcon;
    int m_ItemIndex = 0;
    int m_ItemQty = 0;
    std::function<void()> m_OnConfirm;

    void UpdateUI(int target);
    using SUI::UpdateUI;
    void SetConfirmHandler(std::function<void()> onConfirm) { m_OnConfirm = std::move(onConfirm); }
    void OnTouchConfirm() override;

    // Milliseconds until a change is allowed again (at most 0 when it is).
    static int64_t CooldownRest(int64_t lastChange, int cooldownMinutes, int64_t nowKst);
    // The whole minutes a toast names for a rest: at least 1.
    static int RestMinutes(int64_t rest);

protected:
    void DestroySelf() override;
};

// Confirms a reset of the pair's conversation.
class AIChattingResetPopup : public AIChattingConfirmPopup {
public:
    BRACKWEN_CLASS_NAME("AIChattingResetPopup")

    engine::Ref<engine::Text> m_Property;
    engine::Ref<engine::Text> m_PropertyCount;
    engine::Ref<engine::Image> m_PropertyIcon;
    int m_ItemIndex = 0;
    int m_ItemQty = 0;
    std::function<void()> m_OnConfirm;

    void UpdateUI();
    using SUI::UpdateUI;
    void SetConfirmHandler(std::function<void()> onConfirm) { m_OnConfirm = std::move(onConfirm); }
    void OnTouchConfirm() override;

protected:
    void DestroySelf() override;
};

// The overlay played once after a view change, with the portrait the player now speaks as.
class AIChattingChangeAnimation : public SUI {
public:
    BRACKWEN_CLASS_NAME("AIChattingChangeAnimation")

    engine::Ref<engine::Animation> m_Animation;
    std::string m_Change = "AIChatting_Change";
    engine::Ref<engine::Image> m_Image;

    void Show() override;
    void UpdateUI(int index);
    using SUI::UpdateUI;
    void OnAnimationEnd() { OnEscapeEvent(); }
    void OnEscapeEvent() override;

protected:
    void Awake() override;

private:
    bool m_Closed = false;
};
