#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"

namespace Brackwen::StoryMode {

// The card that closes a story; a tap or the end of its show clip hands control back.
class StoryEnding : public SUI {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryEnding")
    // "To be continued".
    static constexpr int kTEXT_ENDING = 300105;
    // The action the show clip calls at its end.
    static constexpr const char* kEND_SHOW_ACTION = "OnEndShowAnimation";

    engine::Event<> OnEndPoint;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow = "StoryEnding_Show";

    void Show() override;
    void OnTouch();
    void OnEndShowAnimation();

protected:
    void Awake() override;
};

} // namespace Brackwen::StoryMode
