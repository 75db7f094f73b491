#pragma once
#include <vector>

#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/ClassName.h"
#include "client/lobby/customisation/LobbySetting.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LobbyCharacterSpine;

namespace Brackwen::Lobby {

class LobbyCharacterGachaIllust;

// A character of the standing and illustration lists: one esper, or every
// owned version of one guide.
class ChangeCharacterSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("Lobby.ChangeCharacterSlot")
    static engine::Event<const UserCharacterData*>& OnSelectSlot();

    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Image> m_FaceImage;
    engine::Ref<engine::Toggle> SelectToggle;
    engine::Ref<engine::SceneObject> m_Applicated;
    const UserCharacterData* m_Data = nullptr;
    // The owned ids the slot stands for (several versions of one guide).
    std::vector<int> Index;

    void UpdateSlot(const UserCharacterData* data, const std::vector<int>& ids, BookData::LOBBY_CHARACTER lobbyType);
    void UpdateApplyState(BookData::LOBBY_CHARACTER lobbyType);
    void OnToggleSlot(bool isOn);
    bool IsOn() const;
    bool Holds(int index) const;
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};

// A lobby position of the standing tab: while the tab is open the lobby's
// character of that position stands on it and ignores touches.
class ChangeCharacterStanding : public SBehaviour {
public:
    static engine::Event<int>& OnStandingIndex();

    float m_TweenDuration = 0.3f;
    engine::kEASE m_TweenEase = engine::kEASE::OutCubic;
    int m_StandingIndex = 0;
    engine::Ref<engine::SceneObject> m_SelectedArrow;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::SceneObject> m_EmptyRoot;
    engine::Ref<engine::Image> m_EmptyImage;
    engine::Ref<LobbyCharacterSpine> m_CharacterSpine;

    int CharacterIndex() const;
    void BringLobbyCharacterSpine(LobbyCharacterSpine* spine);
    void DOBringSpine(LobbyCharacterSpine* spine);
    void ReturnLobbyCharacterSpine(int index, int count);
    void DOFade(float alpha);
    void UpdateButtonState();
    void OnTouch();
    void SetSelectedArrow(int index);
    void OnChangedLobby() { UpdateButtonState(); }
    void Subscribe(UserLobbyData& editing);
    void Unsubscribe();
    bool IsHolding() const { return m_IsHolding; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    // Keeps the held character untouchable: its own fade-in and the lobby's
    // redraw would make it touchable again.
    void KeepUntouchable();
    // Between bringing the lobby character and returning it.
    bool m_IsHolding = false;
};

// The standing tab: who stands at each lobby position.
class LobbySpineSetting : public LobbySetting {
public:
    static constexpr int kSELECT_NOTHING = 0;
    static constexpr BookData::LOBBY_CHARACTER kLOBBY_TYPE_SPINE = BookData::LOBBY_CHARACTER::Spine;

    engine::Ref<engine::Toggle> m_EsperPanelToggle;
    engine::Ref<engine::Toggle> m_GuidePanelToggle;
    std::vector<engine::Ref<ChangeCharacterStanding>> m_CharacterStandings;
    const UserCharacterData* m_SelectedData = nullptr;
    int m_StandingIndex = 0;
    std::vector<engine::Ref<ChangeCharacterSlot>> m_Slots;
    UserCharacterData::kCLASS m_CurrentTab = UserCharacterData::kCLASS::Esper;

    void UpdateApplyState() override;
    void Close() override;
    void OnTab(bool isOn) override;
    void OnToggleRandom(bool isOn) override;
    void OnTouchApply() override;
    void DisposeObject() override;

    virtual void ShowCharacters();
    void OnStandingIndex(int standingIndex);
    void SyncPanelTab();
    void OnTabChangedEsper(bool isOn);
    void OnTabChangedGuide(bool isOn);
    void OnTabChanged(UserCharacterData::kCLASS type, bool isOn);
    void UpdateSlots(UserCharacterData::kCLASS type);
    void OnSlotSelect(const UserCharacterData* data);
    void OnToggleEmpty(bool isOn);
    void SelectNothing(bool isOn);
    void UnsubscribeEvents();
    std::vector<ChangeCharacterSlot*> Slots() const;

private:
    // The working copy's entry of the edited standing, appended when missing.
    UserLobbyData::LobbyCharacter* CurrentStandingData();
    ChangeCharacterStanding* CurrentStanding() const;
    void ReturnSlots();
};

// The illustration tab: which esper's illustration fills the lobby.
class LobbyIllustSetting : public LobbySetting {
public:
    static constexpr int kSELECT_NOTHING = 0;
    static constexpr BookData::LOBBY_CHARACTER kLOBBY_TYPE_ILLUST = BookData::LOBBY_CHARACTER::Illust;

    const UserCharacterData* m_SelectedData = nullptr;
    std::vector<engine::Ref<ChangeCharacterSlot>> m_Slots;
    engine::Ref<LobbyCharacterGachaIllust> m_CharacterIllust;

    void UpdateApplyState() override;
    void Close() override;
    void OnTab(bool isOn) override;
    void OnToggleRandom(bool isOn) override;
    void OnTouchApply() override;
    void DisposeObject() override;

    virtual void ShowCharacters();
    void UpdatePanel();
    void OnSlotSelect(const UserCharacterData* data);
    void OnToggleEmpty(bool isOn);
    void SelectNothing(bool isOn);
    void UnsubscribeEvents();
    std::vector<ChangeCharacterSlot*> Slots() const;

private:
    void ReturnSlots();
};

} // namespace Brackwen::Lobby
