#pragma once
#include <string>
#include <vector>

#include "client/foundation/ui/ToastStyle.h"
#include "client/foundation/ui/UIToast.h"
#include "engine/ui/Image.h"

// The styled toast; pooled.
class ToastPopup : public UIToast {
public:
    BRACKWEN_CLASS_NAME("ToastPopup")
    // The AI chat look: a pink body under lighter pink edges.
    static constexpr const char* kAICHAT_BACKGROUND_HEX = "#C4305A";
    static constexpr const char* kAICHAT_DECORATION_HEX = "#FF82A5";

    engine::Ref<engine::SceneObject> m_SpriteBlur;
    engine::Ref<engine::SceneObject> m_AIChatCharacter;
    engine::Ref<engine::Image> m_SpriteBG;
    std::vector<engine::Ref<engine::Image>> m_TopDeco;
    std::vector<engine::Ref<engine::Image>> m_BottomDeco;
    engine::Ref<engine::Image> m_OtherIcon;

    using UIToast::Show;
    virtual void Show(const std::string& toastMessage, ToastStyle style);
    // For AIChat `value` is the character whose portrait the toast shows.
    virtual void Show(const std::string& toastMessage, ToastStyle style, int value);

    // Back to the pool of ToastPopup.
    void DisposeObject() override;

    // The template of the Prefabs pack's entry for the styled toast.
    static void RegisterTemplate();

private:
    // A pooled toast may come back from an AI chat toast: each show starts from
    // the template's look, kept on the first show.
    void ResetLook();

    bool m_HasTemplateLook = false;
    engine::Color m_TemplateBackground;
    std::vector<engine::Color> m_TemplateDecorations;
};
