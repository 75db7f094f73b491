/*
 * Routes requests to the panel's settings tabs, turning a tab kind or the edited lobby's character
 * type into calls on the matching tab object. An unset reference makes the request do nothing.
 */
#include "client/lobby/ChangePanel.h"

#include "client/data/player/UserLobbyData.h"

namespace Brackwen::Lobby {

void ChangePanel::CloseTab(kTAB tab) {
    LobbySetting* setting = nullptr;
    switch (tab) {
    case kTAB::CharacterSpine: setting = m_CharacterSetting.Get(); break;
    case kTAB::CharacterIllust: setting = m_GachaIllustSetting.Get(); break;
    case kTAB::Background: setting = m_BackgroundSetting.Get(); break;
    case kTAB::BGM: setting = m_BGMSetting.Get(); break;
    }
    if (setting) setting->Close();
}

void ChangePanel::SetActiveTab(kTAB tab, bool isActive) {
    // Every matching entry is switched, so several roots may share one tab kind.
    for (const SettingTab& entry : m_SettingTabs)
        if (entry.Tab == tab)
            if (auto* root = entry.Root.Get()) root->SetActive(isActive);
}

void ChangePanel::ShowLobbyCharacter() {
    std::shared_ptr<UserLobbyData> editing = UserLobbyData::Editing();
    // Without a working copy there is no display type to go by, so neither character tab is asked.
    if (!editing) return;
    if (editing->LobbyCharacterType() == BookData::LOBBY_CHARACTER::Illust) {
        if (auto* illust = m_GachaIllustSetting.Get()) illust->ShowCharacters();
    } else if (editing->LobbyCharacterType() == BookData::LOBBY_CHARACTER::Spine) {
        if (auto* spine = m_CharacterSetting.Get()) spine->ShowCharacters();
    }
}

} // namespace Brackwen::Lobby
