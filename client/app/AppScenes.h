#pragma once
#include <functional>
#include <string_view>

#include <vector>

#include "client/app/TitleScene.h"
#include "client/data/tables/SceneKind.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"

// A scene's canvases, sorting orders and screen registry, in the order of `tags`.
void InitializeSceneScreens(std::vector<kTAG> tags, kTAG defaultCanvas);

// The lobby's controller lives with the lobby, above the app shell; the game's
// wiring sets what a lobby scene is given after its camera and canvases.
void SetLobbySceneBuilder(std::function<void()> build);
// The developer tools the title scene holds beside its own screen (the cheat console).
void SetTitleSceneTools(std::function<void()> build);
// The same for the story scene's controller.
void SetStorySceneBuilder(std::function<void()> build);
// The same for the content of the gacha's camera scene, which opens on top of another.
void SetGachaCamSceneBuilder(std::function<void()> build);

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
