#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One button of the message box (and of other popups with their own two
// buttons): a background sprite and a caption by kind, and the actions its next
// press runs.
class CommonPopupButton : public SBehaviour {
public:
    enum class kTYPE { None = 0, Confirm = 1, Cancel = 2, VantrelAccountConnect = 3 };
    // The background sprite of each kind in the common atlas; None has none.
    static const std::map<kTYPE, std::string>& kBUTTON_NAME();

    std::vector<std::function<void()>> OnClick;
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::Text> m_Text;

    // The caption is the text when given, else the kind's own.
    void UpdateButton(kTYPE type, const std::optional<std::string>& text = std::nullopt);
    // Hides the open message box, then runs the actions added since the last press.
    void OnTouchButton();

    // The default caption of a kind (empty for None).
    static std::string DefaultCaption(kTYPE type);
};
