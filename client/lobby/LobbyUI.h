#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/features/character/CharacterInformation.h"
#include "client/foundation/ui/SUI.h"
#include "client/lobby/customisation/ChangePanel.h"
#include "client/lobby/customisation/LobbyStickerPanel.h"
#include "client/lobby/LobbyBackground.h"
#include "client/lobby/LobbyBanner.h"
#include "client/lobby/LobbyCharacterGachaIllust.h"
#include "client/lobby/LobbyCharacterSpeechBubble.h"
#include "client/lobby/LobbyCharacterSpine.h"
#include "client/lobby/LobbyPanel.h"
#include "client/lobby/LobbyUserInformaiton.h"
#include "engine/animation/Animation.h"
#include "platform/JSONNode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenAnimation.h"

class UserLobbyData;
class CommonAssetSlot;
class FlashShopButton;
class UserProfileIconSlot;

// The lobby's main screen: the player summary, the menu buttons, the panels
// that slide over it and the view mode that hides every control.
class LobbyUI : public SUI {
public:
    enum class kNOTIFY {
        LobbyInit = 0,
        SettingPanel_CloseCharacterSpine = 1,
        SettingPanel_CloseCharacterIllust = 2,
        SettingPanel_CloseBackground = 3,
        SettingPanel_CloseBGM = 4,
        SettingPanel_ShowLobbyCharacters = 5,
        SettingPanel_ActiveBackgroundTab = 6,
        SettingPanel_DeactiveBackgroundTab = 7,
        SubscribeFlashShopEvent = 8,
    };

    engine::Ref<engine::Animation> m_LobbyAnimation;
    std::string m_LobbyAnimationShow;
    engine::Ref<engine::SceneObject> m_ViewModeRoot;
    engine::Ref<engine::SceneObject> m_ViewModeScreen;
    engine::Ref<Brackwen::Lobby::MenuPanel> m_MenuPanel;
    engine::Ref<Brackwen::Lobby::ChangePanel> m_LobbyChangePanel;
    engine::Ref<Brackwen::Lobby::LobbyStickerPanel> m_LobbyStickerPanel;
    std::vector<engine::Ref<LobbyCharacterSpine>> m_CharacterSpines;
    engine::Ref<LobbyCharacterSpeechBubble> m_CharacterSpeechBubble;
    engine::Ref<Brackwen::Lobby::LobbyCharacterGachaIllust> m_CharacterIllust;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    std::vector<engine::Ref<engine::TweenAnimation>> m_ShowButtons;
    std::vector<engine::Ref<engine::TweenAnimation>> m_HideButtons;
    engine::Ref<LobbyUserInformaiton> m_UserInfo;
    engine::Ref<FlashShopButton> m_FlashShopButton;
    engine::Ref<UserProfileIconSlot> m_LobbyIcon;
    engine::Ref<UserProfileIconSlot> m_MenuIcon;
    engine::Ref<engine::SceneObject> m_AIChattingButton;
    engine::Ref<engine::SceneObject> m_RootOfFreeVcoin;
    engine::Ref<LobbyBanner> m_LobbyBanner;
    engine::Ref<engine::Animation> m_DecoAnimation;
    std::string m_DecoShow;
    std::string m_DecoHide;
    engine::Ref<LobbyBackground> m_LobbyBackground;
    engine::Ref<engine::SceneObject> m_StickerArea;
    // The sibling place the sticker area takes while stickers are edited: above the panel's blocker, below its controls.
    engine::Ref<engine::Transform> m_LobbyStickerPopup;
    int m_StickerSibling = -1;
    engine::Ref<engine::SceneObject> m_ExplorationButton;
    engine::Ref<engine::SceneObject> m_CombinationButton;
    engine::Ref<engine::SceneObject> m_PairRoomButton;

    std::vector<LobbyCharacterSpine*> GetCharacterSpines() const;
    Brackwen::Lobby::LobbyCharacterGachaIllust* GetCharacterGachaIllust() const { return m_CharacterIllust.Get(); }
    LobbyBackground* GetBackground() const { return m_LobbyBackground.Get(); }
    bool IsEnabledViewMode() const { return m_IsEnabledViewMode; }
    bool IsDecoShow() const { return m_IsDecoShow; }
    const engine::SequencePtr& CurrentSequence() const { return m_CurrentSequence; }

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;

    void RefreshLobby();
    void OnLobbyChanged(UserLobbyData& lobbyData);
    bool AnyPanelEnabled();
    void OnChangedTopShow(SUI* top);
    void ChangeProfileIcon();
    // Both run the callback with the answer and its error flag once the badge is refreshed.
    void RefreshMail(std::function<void(const platform::JSONNode&, bool)> callback);
    void RefreshAchievement(std::function<void(const platform::JSONNode&, bool)> callback);
    void OnAnimationEnd_CharacterInformation(CharacterInformation::kANIMATION animation);
    void OnAnimationBegin_CharacterInformation(CharacterInformation::kANIMATION animation);

    void OnTouchMenuPanel(bool isEnabled);
    void OnTouchLobbyChange(bool isEnabled);
    // Opens or closes the sticker panel; the saved layout is laid out again, editable exactly while it is open.
    void OnTouchLobbySticker(bool isEnabled);
    void OnTouchViewMode();
    void OnTouchViewModeScreen() { OnTouchViewMode(); }
    void OnTouchDeco();

    void OnTouchCharacters();
    void OnTouchStage();
    void OnTouchGuidingStory();
    void OnTouchInventory();
    void OnTouchCollection();
    void OnTouchMission();
    void OnTouchNotice();
    void OnTouchExploration();
    void OnTouchCombination();
    void OnTouchGacha();
    void OnTouchUserProfile();
    void OnTouchMail();
    void OnTouchAchievement();
    void OnTouchShop();
    void OnTouchSetting();
    void OnTouchTip();
    void OnTouchAttendance();
    void OnTouchEvent();
    void OnTouchFreeVcoin();

    // Enqueues the attendance boards' events in the configured order of kinds.
    void SetAttendanceLobbyEvent();
    // Fills the arrival queue: attendance, pick-up adverts, flash sale, notices, account protection.
    void EnqueueLobbyEvents();

private:
    void Greeting();
    void ApplyBackground(UserLobbyData& lobbyData);
    void CheckEtc();
    void BindAllContentButtons();
    // Plays the sound of the request; false, with nothing else done, when the
    // panel already is where it was asked to go.
    bool OnTouchLobbyPanel(Brackwen::Lobby::LobbyPanel& panel, bool isEnabled);
    void ResetSequence();
    engine::SequencePtr MakeSequence(const std::vector<engine::Ref<engine::TweenAnimation>>& animations);
    static bool IsGameStartTutorialClear();

    engine::SequencePtr m_CurrentSequence;
    bool m_IsEnabledViewMode = false;
    bool m_IsDecoShow = false;
};
