#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/lobby/LobbyUserInformaiton.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Brackwen::Lobby {

// A panel that slides over the lobby: its show or hide tweens make one
// sequence, which the lobby plays as part of its own transition.
class LobbyPanel : public SBehaviour {
public:
    engine::Ref<engine::CanvasGroup> m_InteractCanvasGroup;
    std::vector<engine::Ref<engine::Graphic>> m_BlockingBackgrounds;
    std::vector<engine::Ref<engine::TweenAnimation>> m_ShowTweens;
    std::vector<engine::Ref<engine::TweenAnimation>> m_HideTweens;
    // True while the panel is open or opening.
    bool PanelState = false;

    virtual engine::SequencePtr DOSequence(bool isEnabled);
    virtual void SetInteractable(bool isInteractable);
    virtual void SetActivePanel(bool isActive);
    bool IsActivePanel();

protected:
    bool WantsUpdate() const override { return false; }
};

// The lobby's menu panel, with its own user information block.
class MenuPanel : public LobbyPanel {
public:
    engine::Ref<LobbyUserInformaiton> m_UserInformation;

    void Initialize();
    void DisposeObject() override;
    void SetActivePanel(bool isActive) override;
};

} // namespace Brackwen::Lobby
