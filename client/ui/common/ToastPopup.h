#pragma once
#include <string>

#include "client/foundation/ui/ToastStyle.h"
#include "client/foundation/ui/UIToast.h"
#include "engine/ui/Image.h"

// The styled toast.
class ToastPopup : public UIToast {
public:
    // The AI chat look: a pink body under lighter pink edges.
    static constexpr engine::Color kAICHAT_BACKGROUND_COLOR{0xC4 / 255.0f, 0x30 / 255.0f, 0x5A / 255.0f, 1};
    static constexpr engine::Color kAICHAT_DECORATION_COLOR{0xFF / 255.0f, 0x82 / 255.0f, 0xA5 / 255.0f, 1};

    engine::Ref<engine::SceneObject> m_Blur;
    engine::Ref<engine::SceneObject> m_Character;
    engine::Ref<engine::Image> m_CharacterImage;
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::Image> m_TopDecoration;
    engine::Ref<engine::Image> m_BottomDecoration;

    using UIToast::Show;
    virtual void Show(const std::string& toastMessage, ToastStyle style);
    // For AIChat `value` is the id of the character whose picture the toast shows.
    virtual void Show(const std::string& toastMessage, ToastStyle style, int value);

    // Back to the pool of ToastPopup.
    void DisposeObject() override;
};
