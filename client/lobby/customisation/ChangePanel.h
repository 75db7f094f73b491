#pragma once
#include <vector>

#include "client/lobby/LobbyPanel.h"
#include "client/lobby/customisation/LobbyBackgroundSettings.h"
#include "client/lobby/customisation/LobbyCharacterSettings.h"
#include "client/lobby/customisation/LobbySetting.h"
#include "engine/scene/SceneObject.h"

namespace Brackwen::Lobby {

// The lobby change panel: four settings tabs over a live preview of the
// lobby. Opening starts the working copy from the saved setting; closing
// keeps the saved setting, adopting the preview's picks where a saved choice
// is random, and drops whatever was not applied.
class ChangePanel : public LobbyPanel {
public:
    enum class kTAB { CharacterSpine = 0, CharacterIllust = 1, Background = 2, BGM = 3 };
    struct SettingTab {
        kTAB Tab = kTAB::CharacterSpine;
        engine::Ref<engine::SceneObject> Root;
    };

    engine::Ref<LobbySpineSetting> m_CharacterSetting;
    engine::Ref<LobbyIllustSetting> m_GachaIllustSetting;
    engine::Ref<LobbyBackgroundSetting> m_BackgroundSetting;
    engine::Ref<LobbyBGMSetting> m_BGMSetting;
    std::vector<SettingTab> m_SettingTabs;
    // On while no tab is open.
    engine::Ref<engine::Toggle> m_TabNothingToggle;

    void Initialization();
    engine::SequencePtr DOSequence(bool isEnabled) override;
    void DisposeObject() override;
    void CloseTab(kTAB tab);
    void SetActiveTab(kTAB tab, bool isActive);
    // By the working copy's display type.
    void ShowLobbyCharacter();
    void OnTouchBack();
    void OnTouchHome();

private:
    void CloseEditor();
};

} // namespace Brackwen::Lobby
