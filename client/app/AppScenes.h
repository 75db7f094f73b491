#pragma once
#include "client/app/SceneKind.h"
#include "client/foundation/core/SBehaviour.h"

// The title scene's controller: its canvases and screen registry, then the
// first-start sequence, or on every later opening only the additional one.
class TitleScene : public SBehaviour {
protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

// The lobby scene's controller.
class LobbyScene : public SBehaviour {
protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

// Loads a fixed scene when a control or an animation calls it.
class SceneLoadModule : public SBehaviour {
public:
    kSCENE m_TargetScene = kSCENE::Title;
    void LoadScene();
    void Reset() {}

protected:
    bool WantsUpdate() const override { return false; }
};

// Registers the five scenes by build index (Title 0, Lobby 1, Story 2,
// InGame 3, Gacha_Cam 4), each with a main camera that follows the letterbox
// and the canvases its screens open on. Calling it again registers them afresh.
void RegisterAppScenes();
