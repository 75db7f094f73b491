#pragma once
#include <memory>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"

// The help popup: its pages are content of the template; the code drives the
// row of page dots under them.
class UIHelpPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIHelpPopup")
    static constexpr int kPAGE_COUNT = 3;

    // The dot: a template whose root carries an image.
    std::shared_ptr<const engine::Template> m_CarouselOrigin;
    engine::Ref<engine::Transform> m_CarouselRoot;
    engine::Color m_CarouselEnabledColor = engine::Color::White();
    engine::Color m_CarouselDisabledColor = engine::Color::White();
    std::vector<engine::Ref<engine::Image>> m_Carousels;
    int m_CurrentPage = 0;

    void UpdateUI();
    using SUI::UpdateUI;
    // A page outside the dots is ignored.
    void UpdatePage(int page);
    void OnTouchLeftArrow() { UpdatePage(m_CurrentPage - 1); }
    void OnTouchRightArrow() { UpdatePage(m_CurrentPage + 1); }
    void OnEscapeEvent() override;
};
