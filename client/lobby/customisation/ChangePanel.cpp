/*
 * Runs an editing session on the lobby's look, using two sets of lobby data: Origin, the saved
 * one, and Editing, the working one behind the preview. Initialization copies the first into the
 * second and picks the character tab to open; DOSequence, when asked to close, runs CloseEditor to
 * settle the two again. The work inside each tab belongs to the four settings, each of which may
 * be absent.
 */
#include "client/lobby/customisation/ChangePanel.h"

#include "client/data/player/UserLobbyData.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace Brackwen::Lobby {

using LOBBY_CHARACTER = BookData::LOBBY_CHARACTER;

void ChangePanel::Initialization() {
    std::shared_ptr<UserLobbyData> origin = UserLobbyData::Origin();
    std::shared_ptr<UserLobbyData> editing = UserLobbyData::Editing();
    if (origin && editing) editing->ValueCopy(*origin);
    if (auto* nothing = m_TabNothingToggle.Get()) nothing->SetIsOnWithoutNotify(false);
    LobbySpineSetting* spine = m_CharacterSetting.Get();
    LobbyIllustSetting* illust = m_GachaIllustSetting.Get();
    // Without saved data the spine tab opens. A type that is neither Spine nor Illust leaves both
    // character tabs as they are.
    const LOBBY_CHARACTER mode = origin ? origin->LobbyCharacterType() : LOBBY_CHARACTER::Spine;
    if (mode == LOBBY_CHARACTER::Spine) {
        if (illust) illust->SetTab(false);
        if (spine) spine->SetTab(true);
    } else if (mode == LOBBY_CHARACTER::Illust) {
        if (illust) illust->SetTab(true);
        if (spine) spine->SetTab(false);
    }
    if (auto* background = m_BackgroundSetting.Get()) background->SetTab(false);
    if (auto* music = m_BGMSetting.Get()) music->SetTab(false);
}

engine::SequencePtr ChangePanel::DOSequence(bool isEnabled) {
    // The edits are settled when the closing sequence is requested, not when it has finished
    // playing.
    if (!isEnabled) CloseEditor();
    return LobbyPanel::DOSequence(isEnabled);
}

void ChangePanel::CloseEditor() {
    for (LobbySetting* setting : {static_cast<LobbySetting*>(m_CharacterSetting.Get()), static_cast<LobbySetting*>(m_GachaIllustSetting.Get()),
                                  static_cast<LobbySetting*>(m_BackgroundSetting.Get()), static_cast<LobbySetting*>(m_BGMSetting.Get())})
        if (setting) setting->Close();
    UserLobbyData::SetEditingTab(UserLobbyData::kTAB::None);
    std::shared_ptr<UserLobbyData> origin = UserLobbyData::Origin();
    std::shared_ptr<UserLobbyData> editing = UserLobbyData::Editing();
    if (origin && editing) {
        // When nothing differs, the working copy stays in place and is only marked as changed.
        if (*editing == *origin) {
            editing->MarkValueChanged();
        } else {
            // A random choice keeps the pick the preview shows when it is of the same kind.
            if (editing->LobbyCharacterType() == LOBBY_CHARACTER::Illust && origin->LobbyCharacterIllust().IsRandom) {
                // The whole record is copied, its IsRandom flag included, so the flag is set again
                // afterwards. Without that, a saved random choice could turn into a fixed one. The
                // copies below follow the same pattern.
                origin->EditLobbyCharacterIllust() = editing->LobbyCharacterIllust();
                origin->EditLobbyCharacterIllust().IsRandom = true;
            }
            if (editing->LobbyCharacterType() == LOBBY_CHARACTER::Spine) {
                std::vector<UserLobbyData::LobbyCharacter>& saved = origin->EditLobbyCharacters();
                const std::vector<UserLobbyData::LobbyCharacter>& working = editing->LobbyCharacters();
                // At most the first two characters are looked at, within the size of both lists: 1
                // saved and 2 working means only index 0 is visited. A character that is not
                // random, or whose class differs, keeps its saved value.
                for (size_t i = 0; i < 2 && i < saved.size() && i < working.size(); ++i)
                    if (saved[i].IsRandom && saved[i].Class == working[i].Class) {
                        saved[i] = working[i];
                        saved[i].IsRandom = true;
                    }
            }
            UserLobbyData::LobbyBackground& background = origin->EditLobbyBackgroundData();
            if (background.IsRandom && background.GROUP == editing->LobbyBackgroundData().GROUP) {
                background = editing->LobbyBackgroundData();
                background.IsRandom = true;
            }
            UserLobbyData::LobbyBGM& music = origin->EditLobbyBGMData();
            // Music has no kind to match, unlike the background's GROUP, so a random saved choice
            // takes over whatever the preview plays.
            if (music.IsRandom) {
                music = editing->LobbyBGMData();
                music.IsRandom = true;
            }
            // Compared again because adopting the picks may have removed the last difference. If
            // both sides are random and differ only in the music picked, they are equal by now and
            // the working copy stays. Otherwise the saved data is handed over as the editing data,
            // which drops the edits that were not applied.
            if (*editing == *origin) editing->MarkValueChanged();
            else UserLobbyData::SetEditing(origin);
        }
    }
    if (auto* nothing = m_TabNothingToggle.Get()) nothing->SetIsOnWithoutNotify(true);
}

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
    // The loop does not stop at the first match, so several roots may share one tab.
    for (const SettingTab& entry : m_SettingTabs)
        if (entry.Tab == tab)
            if (auto* root = entry.Root.Get()) root->SetActive(isActive);
}

void ChangePanel::ShowLobbyCharacter() {
    std::shared_ptr<UserLobbyData> editing = UserLobbyData::Editing();
    if (!editing) return;
    if (editing->LobbyCharacterType() == LOBBY_CHARACTER::Illust) {
        if (auto* illust = m_GachaIllustSetting.Get()) illust->ShowCharacters();
    } else if (editing->LobbyCharacterType() == LOBBY_CHARACTER::Spine) {
        if (auto* spine = m_CharacterSetting.Get()) spine->ShowCharacters();
    }
}

void ChangePanel::OnTouchBack() { UIInstanceManager::Instance()->EscapeTopSUI(true); }

void ChangePanel::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void ChangePanel::DisposeObject() {
    // The settings are disposed of here, before the base panel is.
    for (LobbySetting* setting : {static_cast<LobbySetting*>(m_GachaIllustSetting.Get()), static_cast<LobbySetting*>(m_CharacterSetting.Get()),
                                  static_cast<LobbySetting*>(m_BackgroundSetting.Get()), static_cast<LobbySetting*>(m_BGMSetting.Get())})
        if (setting) setting->DisposeObject();
    LobbyPanel::DisposeObject();
}

} // namespace Brackwen::Lobby
