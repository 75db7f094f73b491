#pragma once
#include <vector>

#include "client/lobby/LobbyPanel.h"
#include "engine/scene/SceneObject.h"

namespace Brackwen::Lobby {

// A settings tab of the change panel. Here only what the panel calls.
class LobbySetting : public SBehaviour {
public:
    // Leaves the tab and undoes what it did to the lobby.
    virtual void Close() = 0;

protected:
    bool WantsUpdate() const override { return false; }
};

// The standing-characters tab and the illustration tab. Each brings its
// characters back into the lobby when the background tab opens.
class LobbySpineSetting : public LobbySetting {
public:
    virtual void ShowCharacters() = 0;
};

class LobbyIllustSetting : public LobbySetting {
public:
    virtual void ShowCharacters() = 0;
};

// The lobby change panel: the four settings tabs the lobby's notices close,
// show or offer.
class ChangePanel : public LobbyPanel {
public:
    enum class kTAB { CharacterSpine = 0, CharacterIllust = 1, Background = 2, BGM = 3 };
    struct SettingTab {
        kTAB Tab = kTAB::CharacterSpine;
        engine::Ref<engine::SceneObject> Root;
    };

    engine::Ref<LobbySpineSetting> m_CharacterSetting;
    engine::Ref<LobbyIllustSetting> m_GachaIllustSetting;
    engine::Ref<LobbySetting> m_BackgroundSetting;
    engine::Ref<LobbySetting> m_BGMSetting;
    std::vector<SettingTab> m_SettingTabs;

    void CloseTab(kTAB tab);
    void SetActiveTab(kTAB tab, bool isActive);
    // By the working copy's display type.
    void ShowLobbyCharacter();
};

} // namespace Brackwen::Lobby
