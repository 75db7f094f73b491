/*
 * Runs the lobby screen: it draws the saved characters, background and music, opens the panels
 * that live inside the lobby and launches the other screens from the buttons. A change in
 * UserLobbyData arrives at OnLobbyChanged, which updates the characters, then the background, then
 * the music. The inner panels share m_CurrentSequence: OnTouchLobbyPanel ends the running
 * transition and starts an empty sequence, and its caller then joins its own tweens. Listeners are
 * keyed by the lobby's address. Those that capture a plain this must be removed in DisposeObject,
 * while other callbacks hold an engine::Ref and test it before use.
 */
#include "client/lobby/LobbyUI.h"

#include "client/app/GameNoticePopup.h"
#include "client/app/PlatformSettings.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/app/SceneLoader.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/features/profile/UserProfile.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/inventory/CombinationSelect.h"
#include "client/features/inventory/Inventory.h"
#include "client/features/events/EventScreens.h"
#include "client/features/shop/FlashShopButton.h"
#include "client/features/shop/Shop.h"
#include "client/ui/tips/TipFullPopup.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/lobby/LobbyEventQueue.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/lobby/menu/Mail.h"
#include "client/lobby/MissionMain.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "client/lobby/customisation/StickerStorage.h"
#include "client/lobby/customisation/StickerTemplates.h"
#include "client/lobby/menu/SettingFullPopup.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenEngine.h"

using Brackwen::Lobby::ChangePanel;
using Brackwen::Lobby::LobbyPanel;
using kANIMATION = CharacterInformation::kANIMATION;
using kEVENT = AppEventManager::kEVENT_TYPE;

namespace {
constexpr int kSOUND_PANEL_OPEN = 6;
constexpr int kSOUND_PANEL_CLOSE = 7;
constexpr int kSOUND_MENU_BUTTON = 1;
constexpr int kTEXT_NO_NOTICE = 51012;
constexpr int kSHOP_GROUP_MAIN = 1000;
// The page name handed to PlatformPage, which gives the address that OnTouchFreeVcoin opens.
constexpr const char* kPAGE_FREE_COIN = "FreeCoin";
// The change panel's slots kept ready; the pools grow on demand.
constexpr int kCHANGE_CHARACTER_SLOT_COUNT = 12;
constexpr int kCHANGE_BACKGROUND_SLOT_COUNT = 12;
constexpr int kCHANGE_BGM_SLOT_COUNT = 2;

// Puts a screen at the top of the UI order; a null screen leaves the order as it is.
template <typename T>
void Raise(T* screen) {
    if (screen) UIOrderManager::Instance()->SetTopSUI(screen);
}
// The saved stickers, not editable, once the lobby's own objects have started.
engine::Routine LoadStickersNextFrame(engine::Ref<engine::SceneObject> area) {
    co_await engine::NextFrame();
    const auto& user = DataManager::Instance()->UserData();
    // The area and the user are both looked up after the wait, because either may have gone during
    // that frame. If one is missing, nothing is loaded.
    if (engine::SceneObject* a = area.Get(); a && user && user->userInfo)
        StickerStorage::Load(a->GetTransform(), kLOBBY_STICKER_TEMPLATE, false, user->userInfo->userId);
}
} // namespace

// The gate for the first session: Initialization and Show both stop early while the GameStart
// dialogue is not cleared, before they bind the content buttons.
bool LobbyUI::IsGameStartTutorialClear() {
    return DataManager::Instance()->IsTutorialClear(TutorialDialogueData::kTRIGGER_TYPE::GameStart);
}

// The order matters. The characters receive the speech bubble before RefreshLobby gives them their
// looks, and Greeting follows because it picks among the spines that RefreshLobby has just filled.
// Everything after the tutorial test is skipped in the first session.
void LobbyUI::Initialization() {
    SUI::Initialization();
    m_IsEnabledViewMode = false;
    PrefabCreator::CreatePoolBundle<Brackwen::Lobby::ChangeCharacterSlot>(kCHANGE_CHARACTER_SLOT_COUNT);
    PrefabCreator::CreatePoolBundle<Brackwen::Lobby::ChangeBackgroundSlot>(kCHANGE_BACKGROUND_SLOT_COUNT);
    PrefabCreator::CreatePoolBundle<Brackwen::Lobby::ChangeBGMSlot>(kCHANGE_BGM_SLOT_COUNT);
    LobbyCharacterSpeechBubble* bubble = m_CharacterSpeechBubble.Get();
    if (bubble) bubble->SetHideState();
    for (LobbyCharacterSpine* spine : GetCharacterSpines()) spine->Initialize(bubble);
    if (auto* illust = m_CharacterIllust.Get()) illust->Initialize(bubble);
    RefreshLobby();
    Greeting();
    for (const auto& slot : m_AssetSlots)
        if (auto* s = slot.Get()) s->Initialize();
    // The listener holds the user panel by Ref, so an update that comes after the panel has gone
    // does nothing. It is keyed by this, and DisposeObject removes it under the same key.
    engine::Ref<LobbyUserInformaiton> info = m_UserInfo;
    DataManager::Instance()->OnUpdatedUserData.AddUnique(this, [info] {
        if (auto* i = info.Get()) i->UpdateUserInfo();
    });
    // A static event: a lobby ended without its disposal may have left a listener
    // under this same address, which this one replaces.
    UserProfileIconChangePopup::OnProfileChanged().Remove(this);
    // The event is static and can outlive the lobby, so the handler reaches it through a Ref and
    // not through this.
    UserProfileIconChangePopup::OnProfileChanged().Add(this, [self = engine::Ref<LobbyUI>(this)] {
        if (LobbyUI* lobby = self.Get()) lobby->ChangeProfileIcon();
    });
    // Drawn once by hand, since the listener above only covers later updates.
    if (auto* i = m_UserInfo.Get()) i->UpdateUserInfo();
    if (auto* menu = m_MenuPanel.Get()) menu->Initialize();
    ChangeProfileIcon();
    if (auto* root = m_RootOfFreeVcoin.Get()) root->SetActive(true);
    // While the first tutorial runs the lobby shows no popups and leaves its controls as built.
    if (!IsGameStartTutorialClear()) return;
    StartRoutine(LoadStickersNextFrame(m_StickerArea));
    EnqueueLobbyEvents();
    CheckEtc();
    BindAllContentButtons();
    if (auto* chat = m_AIChattingButton.Get()) chat->SetActive(false);
}

// Runs from Initialization and again on each kNOTIFY::LobbyInit, so it has to stand being
// repeated.
void LobbyUI::CheckEtc() {
    if (auto* button = m_FlashShopButton.Get()) button->Initialize();
    // While a tutorial plays, the event queue is not armed here. A later LobbyInit notice comes
    // through this method again and can arm it then.
    if (TutorialHooks::IsRunnerPlaying()) return;
    SceneLoader* loader = SceneLoader::Instance();
    // Drops the listener of an earlier call, so that two calls before the same fade-out still take
    // only one event from the queue.
    loader->OnSceneFadeOutEnd.Remove(this);
    // Once: the first lobby event runs when the loading screen has faded out.
    loader->OnSceneFadeOutEnd.Add(this, [this, loader] {
        // Without this, every later fade-out would take another event from the queue.
        loader->OnSceneFadeOutEnd.Remove(this);
        LobbyEventQueue::Instance()->DequeueAndInvoke();
    });
}

// Called from Initialization, from every Show after the first tutorial and on escape, so
// BindContentButton regularly meets buttons that are bound already. The handlers hold a Ref, and a
// touch that arrives after the lobby has gone is ignored.
void LobbyUI::BindAllContentButtons() {
    TableManager* tables = TableManager::Instance();
    engine::Ref<LobbyUI> self(this);
    tables->BindContentButton(m_ExplorationButton.Get(), kCONTENTS_GROUP::Exploration, [self] {
        if (auto* s = self.Get()) s->OnTouchExploration();
    });
    tables->BindContentButton(m_AIChattingButton.Get(), kCONTENTS_GROUP::AIChatting, nullptr);
    // Switched off after the bind, so the button ends up hidden whatever the bind did to it. The
    // order must stay this way round.
    if (auto* chat = m_AIChattingButton.Get()) chat->SetActive(false);
    tables->BindContentButton(m_CombinationButton.Get(), kCONTENTS_GROUP::Combination, [self] {
        if (auto* s = self.Get()) s->OnTouchCombination();
    });
    tables->BindContentButton(m_PairRoomButton.Get(), kCONTENTS_GROUP::PairRoom, nullptr);
}

// Empty references are left out and the rest close up: slots {A, gone, C} give {A, C}, with C now
// at index 1. Callers that pair these indexes with the saved characters count in the closed-up
// list, not in m_CharacterSpines.
std::vector<LobbyCharacterSpine*> LobbyUI::GetCharacterSpines() const {
    std::vector<LobbyCharacterSpine*> spines;
    for (const auto& spine : m_CharacterSpines)
        if (auto* s = spine.Get()) spines.push_back(s);
    return spines;
}

// Plays the reaction of one shown character, as if it had been touched. The illustration is
// touched directly; among spines one is drawn at random. No lobby data, another character type or
// no filled spine means no greeting.
void LobbyUI::Greeting() {
    std::shared_ptr<UserLobbyData> origin = UserLobbyData::Origin();
    if (!origin) return;
    if (origin->LobbyCharacterType() == BookData::LOBBY_CHARACTER::Illust) {
        if (auto* illust = m_CharacterIllust.Get()) illust->OnTouch();
        return;
    }
    if (origin->LobbyCharacterType() != BookData::LOBBY_CHARACTER::Spine) return;
    std::vector<LobbyCharacterSpine*> shown;
    // Index 0 is what OnLobbyChanged gives a spine without a character. With indexes 12, 0 and 34
    // the draw is between the first and the third.
    for (LobbyCharacterSpine* spine : GetCharacterSpines())
        if (spine->CharacterIndex() != 0) shown.push_back(spine);
    if (shown.empty()) return;
    // No pointer: a plain touch, never a zone hit from wherever the pointer last was.
    shown[engine::Random::Range(0, static_cast<int>(shown.size()))]->OnTouch();
}

// Rerolls the saved lobby, draws it and then spreads the spine characters across the screen. An
// illustration needs no spreading, so that case returns early.
void LobbyUI::RefreshLobby() {
    std::shared_ptr<UserLobbyData> origin = UserLobbyData::Origin();
    if (!origin) return;
    origin->RerollLobby();
    // Called directly because the lobby listens to OnValueChanged only while the change panel is
    // open.
    OnLobbyChanged(*origin);
    if (origin->LobbyCharacterType() != BookData::LOBBY_CHARACTER::Spine) return;
    int count = 0;
    for (const UserLobbyData::LobbyCharacter& character : origin->LobbyCharacters())
        if (!UserLobbyData::LobbyCharacter::IsEmpty(character.Index)) ++count;
    std::vector<LobbyCharacterSpine*> spines = GetCharacterSpines();
    // Only the first count spines are moved, so the filled entries are expected at the front of
    // the list. With two characters and an empty third entry, count is 2: spines 0 and 1 take
    // their x from GetStandingPositionX(0, 2) and (1, 2), and spine 2 stays put. The second bound
    // covers a list with more characters than spines.
    for (int i = 0; i < count && i < static_cast<int>(spines.size()); ++i) {
        engine::Transform* rect = spines[i]->RectTransform();
        engine::Vector2 at = rect->AnchoredPosition();
        // Only x is replaced; the height set in the layout is kept.
        rect->SetAnchoredPosition({spines[i]->GetStandingPositionX(i, count), at.y});
    }
}

// Draws whichever data it is given: the origin from RefreshLobby, or the origin or the editing
// copy when one of them reports a change while the change panel is open.
void LobbyUI::OnLobbyChanged(UserLobbyData& lobbyData) {
    lobbyData.MakeValidBackground();
    // While the music tab is open the characters stay as they are.
    if (UserLobbyData::EditingTab() != UserLobbyData::kTAB::Bgm) {
        Brackwen::Lobby::LobbyCharacterGachaIllust* illust = m_CharacterIllust.Get();
        if (lobbyData.LobbyCharacterType() == BookData::LOBBY_CHARACTER::Illust) {
            if (illust) illust->UpdateCharacter(lobbyData.LobbyCharacterIllust().Index);
            // Only one kind of character may be visible, so each branch fades the other kind to 0.
            for (LobbyCharacterSpine* spine : GetCharacterSpines()) spine->DOFade(0);
            // The background tab is switched off for an illustration and on again for spines. Both
            // notices go to this lobby's own Notify and do nothing without a change panel.
            Notify(kNOTIFY::SettingPanel_DeactiveBackgroundTab);
        } else if (lobbyData.LobbyCharacterType() == BookData::LOBBY_CHARACTER::Spine) {
            const auto& characters = lobbyData.LobbyCharacters();
            std::vector<LobbyCharacterSpine*> spines = GetCharacterSpines();
            // Goes over the spines and not over the characters, so that spines beyond the saved
            // list get index 0 and lose the character they showed before. With three spines and
            // one saved character, spines 1 and 2 are emptied.
            for (size_t i = 0; i < spines.size(); ++i) {
                int index = i < characters.size() ? characters[i].Index : 0;
                if (index != 0 && i < characters.size() && characters[i].Class == UserCharacterData::kCLASS::Guide) {
                    // A guide's spine is filed under its group, not under its own index: a guide
                    // with index 7 in group 3 is drawn and loaded as 3. A guide without a table
                    // row becomes 0, an empty spine.
                    const GuideData* guide = TableManager::Instance()->GetGuideData(index);
                    index = guide ? guide->GuideGroupID : 0;
                }
                spines[i]->UpdateCharacter(index, ResourcesLoad::LoadSpinePlayableLD(index));
            }
            if (illust) illust->DOFade(0);
            Notify(kNOTIFY::SettingPanel_ActiveBackgroundTab);
        }
    }
    ApplyBackground(lobbyData);
    // Stands outside the tab test, so the music follows a change made in the music tab too.
    lobbyData.LobbyBGMData().Play();
}

void LobbyUI::ApplyBackground(UserLobbyData& lobbyData) {
    LobbyBackground* background = m_LobbyBackground.Get();
    if (!background) return;
    UserLobbyData::LobbyBackground choice = lobbyData.LobbyBackgroundData();
    // Index 0 means no background is fixed, so one is rolled. choice is a local copy, which is why
    // the pick has to be written back to last beyond this call.
    if (choice.Index == 0) {
        choice.RerollRandom(lobbyData);
        // Written back only when something was picked: the write raises the
        // change the open editor redraws from, and an empty pick would come
        // straight back here.
        if (choice.Index != 0) lobbyData.SetLobbyBackgroundData(choice);
    }
    // A choice still at 0 after the roll also comes to this lookup. Without a row the background
    // already on screen is kept.
    const BookData* row = TableManager::Instance()->GetLobbyBackgroundData(choice.Index);
    if (!row) {
        engine::Log::Warning("no lobby background row " + std::to_string(choice.Index) + "; the background stays");
        return;
    }
    if (row->Type == BookData::kTYPE::Image) background->UpdateBackgroundImage(*row);
    else if (row->Type == BookData::kTYPE::Prefab) background->UpdateBackgroundPrefab(*row);
}

// Takes notices of any type and acts only on those that hold exactly a kNOTIFY. The pointer form
// of any_cast gives null for another type instead of throwing, so foreign notices are dropped.
void LobbyUI::Notify(const std::any& notice) {
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    if (!value) return;
    switch (*value) {
    case kNOTIFY::LobbyInit: CheckEtc(); break;
    case kNOTIFY::SettingPanel_CloseCharacterSpine:
        if (auto* panel = m_LobbyChangePanel.Get()) panel->CloseTab(ChangePanel::kTAB::CharacterSpine);
        break;
    case kNOTIFY::SettingPanel_CloseCharacterIllust:
        if (auto* panel = m_LobbyChangePanel.Get()) panel->CloseTab(ChangePanel::kTAB::CharacterIllust);
        break;
    case kNOTIFY::SettingPanel_CloseBackground:
        if (auto* panel = m_LobbyChangePanel.Get()) panel->CloseTab(ChangePanel::kTAB::Background);
        break;
    case kNOTIFY::SettingPanel_CloseBGM:
        if (auto* panel = m_LobbyChangePanel.Get()) panel->CloseTab(ChangePanel::kTAB::BGM);
        break;
    case kNOTIFY::SettingPanel_ShowLobbyCharacters:
        if (auto* panel = m_LobbyChangePanel.Get()) panel->ShowLobbyCharacter();
        break;
    case kNOTIFY::SettingPanel_ActiveBackgroundTab:
        if (auto* panel = m_LobbyChangePanel.Get()) panel->SetActiveTab(ChangePanel::kTAB::Background, true);
        break;
    case kNOTIFY::SettingPanel_DeactiveBackgroundTab:
        if (auto* panel = m_LobbyChangePanel.Get()) panel->SetActiveTab(ChangePanel::kTAB::Background, false);
        break;
    case kNOTIFY::SubscribeFlashShopEvent: {
        UIOrderManager* order = UIOrderManager::Instance();
        // Removed first, so that repeated notices leave one listener. It captures this directly
        // and therefore depends on the removal in DisposeObject.
        order->OnChangedTopShow.Remove(this);
        order->OnChangedTopShow.Add(this, [this](SUI* top) { OnChangedTopShow(top); });
        break;
    }
    }
}

// dynamic_cast gives null for a null top as well as for another screen, so both return without a
// check, as does the active gacha scene.
void LobbyUI::OnChangedTopShow(SUI* top) {
    // Every return to the lobby looks whether a flash sale has opened meanwhile.
    if (GachaSceneActivation::IsActiveScene() || !dynamic_cast<LobbyUI*>(top)) return;
    FlashShopObserver::Instance()->CheckFlashSale(nullptr);
}

// Sets the lobby icon and the menu icon together, so that the two cannot show different characters
// or frames.
void LobbyUI::ChangeProfileIcon() {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    const UserStateData* state = user ? user->userState.get() : nullptr;
    const int index = state ? state->profileCharacterIndex : 0;
    int id = index;
    // An Esper's index is used as the icon id directly; any other class goes through the guide
    // table to its group. Index 7 stays 7 for an Esper, but becomes 3 for a guide in group 3.
    // Without user state the index is 0 and takes the guide path, and a missing row gives 0.
    if (!state || state->profileCharacterType != UserCharacterData::kCLASS::Esper) {
        const GuideData* guide = TableManager::Instance()->GetGuideData(index);
        id = guide ? guide->GuideGroupID : 0;
    }
    const std::string uid = user && user->userInfo ? user->userInfo->userId : std::string();
    const int frame = UserProfileIconChangePopup::LocalFrameStorage::Load(uid, 0);
    for (const auto& slot : {m_LobbyIcon, m_MenuIcon})
        if (auto* icon = slot.Get()) {
            icon->UpdateUI(id);
            icon->UpdateFrame(frame);
        }
}

bool LobbyUI::AnyPanelEnabled() {
    // The casts bring three panel types to one common pointer type, which the braced list needs. A
    // missing panel counts as closed.
    for (LobbyPanel* panel : {static_cast<LobbyPanel*>(m_MenuPanel.Get()), static_cast<LobbyPanel*>(m_LobbyChangePanel.Get()), static_cast<LobbyPanel*>(m_LobbyStickerPanel.Get())})
        if (panel && panel->IsActivePanel()) return true;
    return false;
}

void LobbyUI::ResetSequence() {
    // Only one transition at a time: the running one ends where it was going.
    if (m_CurrentSequence && m_CurrentSequence->IsActive()) m_CurrentSequence->Complete();
    m_CurrentSequence = engine::TweenEngine::CreateSequence();
}

// The common start of every panel transition. Only after it returns true is m_CurrentSequence new
// and ready for the caller's tweens; on false the panel is already in the wanted state, and the
// caller must leave the sequence alone.
bool LobbyUI::OnTouchLobbyPanel(LobbyPanel& panel, bool isEnabled) {
    // Played before the state test, so a touch that changes nothing is still heard.
    SoundManager::Instance()->PlayUI(isEnabled ? kSOUND_PANEL_OPEN : kSOUND_PANEL_CLOSE);
    if (panel.PanelState == isEnabled) return false;
    ResetSequence();
    panel.SetInteractable(isEnabled);
    return true;
}

// Joins the tweens so that they run side by side, not one after another. Empty references and
// animations without a tween are skipped, so the result may be an empty sequence but can always be
// joined by the caller.
engine::SequencePtr LobbyUI::MakeSequence(const std::vector<engine::Ref<engine::TweenAnimation>>& animations) {
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    for (const auto& animation : animations)
        if (auto* a = animation.Get())
            if (engine::TweenPtr tween = a->CreateTween(false)) sequence->Join(tween);
    return sequence;
}

void LobbyUI::OnTouchMenuPanel(bool isEnabled) {
    Brackwen::Lobby::MenuPanel* panel = m_MenuPanel.Get();
    if (!panel) return;
    // Sent before the state test, so a touch on a menu that is already open counts as well.
    if (isEnabled) AppEventManager::AppEvent(kEVENT::LOBBY_MENU);
    if (!OnTouchLobbyPanel(*panel, isEnabled)) return;
    engine::Ref<Brackwen::Lobby::MenuPanel> ref(panel);
    // Opening activates the panel before its tweens run. Closing waits for the end of the
    // sequence, or the panel would vanish before its animation could be seen.
    if (isEnabled) panel->SetActivePanel(true);
    else
        m_CurrentSequence->OnComplete([ref] {
            if (auto* p = ref.Get()) p->SetActivePanel(false);
        });
    m_CurrentSequence->Join(panel->DOSequence(isEnabled));
    m_CurrentSequence->Join(MakeSequence(isEnabled ? m_ShowButtons : m_HideButtons));
}

void LobbyUI::OnTouchLobbyChange(bool isEnabled) {
    LobbyPanel* panel = m_LobbyChangePanel.Get();
    if (!panel || !OnTouchLobbyPanel(*panel, isEnabled)) return;
    m_CurrentSequence->Join(panel->DOSequence(isEnabled));
    m_CurrentSequence->Join(MakeSequence(isEnabled ? m_ShowButtons : m_HideButtons));
    engine::Ref<LobbyPanel> ref(panel);
    engine::Ref<engine::SceneObject> stickers = m_StickerArea;
    if (isEnabled) {
        // Listening to both the origin and the editing data lets a choice made in the panel show
        // in the lobby at once. AddUnique keeps a repeated opening from drawing each change twice.
        std::shared_ptr<UserLobbyData> origin = UserLobbyData::Origin();
        std::shared_ptr<UserLobbyData> editing = UserLobbyData::Editing();
        for (const auto& data : {origin, editing})
            if (data) data->OnValueChanged.AddUnique(this, [this](UserLobbyData& changed) { OnLobbyChanged(changed); });
        // Shown first: the tabs build their lists as they open, and their toggle groups act on active toggles only.
        panel->Show();
        if (auto* change = m_LobbyChangePanel.Get()) change->Initialization();
        // The stickers are out of sight while the lobby is being changed and come back when the
        // panel closes.
        if (auto* area = stickers.Get()) area->SetActive(false);
        return;
    }
    // Taken off as soon as closing begins, not when the animation ends, so later changes to the
    // data no longer redraw the lobby.
    for (const auto& data : {UserLobbyData::Origin(), UserLobbyData::Editing()})
        if (data) data->OnValueChanged.Remove(this);
    // The panel is emptied and hidden only at the end, so its contents stay visible while it moves
    // out.
    m_CurrentSequence->OnComplete([ref] {
        if (auto* p = ref.Get()) {
            p->DisposeObject();
            p->Hide();
        }
    });
    if (auto* area = stickers.Get()) area->SetActive(true);
    OnTouchDeco();
}

void LobbyUI::OnTouchLobbySticker(bool isEnabled) {
    Brackwen::Lobby::LobbyStickerPanel* panel = m_LobbyStickerPanel.Get();
    if (!panel || !OnTouchLobbyPanel(*panel, isEnabled)) return;
    engine::SceneObject* area = m_StickerArea.Get();
    LobbyBackground* background = m_LobbyBackground.Get();
    if (isEnabled) {
        panel->Initialization();
        panel->Show();
        if (area) {
            // While stickers are edited the area takes the sibling index of the popup's place, and
            // its old index is remembered. An area at index 2 with the place at 9 moves to 9 and
            // returns to 2 on closing.
            m_StickerSibling = area->GetTransform()->GetSiblingIndex();
            if (engine::Transform* place = m_LobbyStickerPopup.Get()) area->GetTransform()->SetSiblingIndex(place->GetSiblingIndex());
        }
        // The background's gyro movement is off while stickers are being placed and is switched on
        // again on closing.
        if (background) background->SetIsGyroEnable(false);
    } else {
        engine::Ref<Brackwen::Lobby::LobbyStickerPanel> ref(panel);
        m_CurrentSequence->OnComplete([ref] {
            if (auto* p = ref.Get()) {
                p->DisposeObject();
                p->Hide();
            }
        });
        // Negative means that no index was remembered, so there is no place to return to.
        if (area && m_StickerSibling >= 0) area->GetTransform()->SetSiblingIndex(m_StickerSibling);
        if (background) background->SetIsGyroEnable(true);
        OnTouchDeco();
    }
    m_CurrentSequence->Join(panel->DOSequence(isEnabled));
    m_CurrentSequence->Join(MakeSequence(isEnabled ? m_ShowButtons : m_HideButtons));
    const auto& user = DataManager::Instance()->UserData();
    // From here on it is only about the stickers themselves. The panel's own transition is already
    // set up, so it still runs without an area or a user.
    if (!area || !user || !user->userInfo) return;
    const std::string& uid = user->userInfo->userId;
    // Closing shows the saved layout: with none saved that is no sticker at all, and whatever an
    // unreadable document leaves in place stays put, not editable.
    if (!isEnabled && !engine::Preferences::HasKey(StickerStorage::BuildKey(uid))) StickerStorage::RemoveAll(area->GetTransform());
    // Serves both directions: opening loads the stickers as editable, closing loads the saved ones
    // as fixed.
    StickerStorage::Load(area->GetTransform(), kLOBBY_STICKER_TEMPLATE, isEnabled, uid);
    if (!isEnabled)
        for (LobbySticker* sticker : area->GetComponentsInChildren<LobbySticker>(true)) sticker->SetEditable(false);
}

// The two roots are always set to opposite states. OnEscapeEvent relies on the flag to leave view
// mode.
void LobbyUI::OnTouchViewMode() {
    m_IsEnabledViewMode = !m_IsEnabledViewMode;
    if (auto* root = m_ViewModeRoot.Get()) root->SetActive(!m_IsEnabledViewMode);
    if (auto* screen = m_ViewModeScreen.Get()) screen->SetActive(m_IsEnabledViewMode);
}

// A switch, not a setter: each call flips the state, even when there is no animation to play.
// Closing the change panel or the sticker panel calls it too, so its effect depends on the state
// before.
void LobbyUI::OnTouchDeco() {
    if (auto* animation = m_DecoAnimation.Get()) animation->Play(m_IsDecoShow ? m_DecoHide : m_DecoShow);
    m_IsDecoShow = !m_IsDecoShow;
}

// Closes everything that is open, not only the topmost part, hence separate tests without else.
// The sticker panel is told through its own OnTouchESC and is not closed from here.
void LobbyUI::OnEscapeEvent() {
    if (m_IsEnabledViewMode) OnTouchViewMode();
    if (auto* menu = m_MenuPanel.Get(); menu && menu->IsActivePanel()) OnTouchMenuPanel(false);
    if (auto* change = m_LobbyChangePanel.Get(); change && change->IsActivePanel()) OnTouchLobbyChange(false);
    if (auto* stickers = m_LobbyStickerPanel.Get(); stickers && stickers->IsActivePanel()) stickers->OnTouchESC();
    BindAllContentButtons();
}

void LobbyUI::Show() {
    // The object is activated first, so that the animation and the banner work on an active lobby.
    CacheGameObject()->SetActive(true);
    if (auto* animation = m_LobbyAnimation.Get(); animation && !m_LobbyAnimationShow.empty())
        AnimationExtension::PlayNaturally(*animation, m_LobbyAnimationShow);
    if (!IsGameStartTutorialClear()) return;
    if (auto* banner = m_LobbyBanner.Get()) banner->UpdateUI();
    BindAllContentButtons();
}

void LobbyUI::Hide() { CacheGameObject()->SetActive(false); }

// Takes down what Initialization and the later touches set up. The spines are hidden first and
// disposed of later, and the bubble goes after them because they were given it at the start. The
// base class comes last.
void LobbyUI::DisposeObject() {
    // These listeners exist only when the lobby ends with the change panel still open.
    for (const auto& data : {UserLobbyData::Origin(), UserLobbyData::Editing()})
        if (data) data->OnValueChanged.Remove(this);
    for (LobbyCharacterSpine* spine : GetCharacterSpines()) spine->Hide();
    if (auto* illust = m_CharacterIllust.Get()) illust->Hide();
    if (auto* button = m_FlashShopButton.Get()) button->DisposeObject();
    for (const auto& slot : m_AssetSlots)
        if (auto* s = slot.Get()) s->DisposeObject();
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserData.Remove(this);
    if (auto* menu = m_MenuPanel.Get()) menu->DisposeObject();
    for (LobbyCharacterSpine* spine : GetCharacterSpines()) spine->DisposeObject();
    if (auto* bubble = m_CharacterSpeechBubble.Get()) bubble->DisposeObject();
    // Added only once the character screen has been opened, so there may be nothing to remove.
    CharacterInformation::OnAnimationEnd().Remove(this);
    CharacterInformation::OnAnimationStart().Remove(this);
    UserProfileIconChangePopup::OnProfileChanged().Remove(this);
    // HasInstance is asked first, so that taking the lobby down does not call on a manager that no
    // longer exists.
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->OnChangedTopShow.Remove(this);
    if (SceneLoader::HasInstance()) SceneLoader::Instance()->OnSceneFadeOutEnd.Remove(this);
    // Killed, not completed: the panels are going away, so the transition is dropped where it
    // stands.
    if (m_CurrentSequence) m_CurrentSequence->Kill();
    LobbyEventQueue::Instance()->Dispose();
    SUI::DisposeObject();
}

// On each answer, failed or not, the mail red dot is brought up to date before the caller's
// callback runs. The callback may be empty. The lobby itself is not captured, so the answer may
// come after it has gone.
void LobbyUI::RefreshMail(std::function<void(const platform::JSONNode&, bool)> callback) {
    NetworkManager::Instance()->ReqMailList([callback = std::move(callback)](const platform::JSONNode& answer, bool isError) {
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Mail);
        if (callback) callback(answer, isError);
    });
}

// Works like RefreshMail for the achievement list; the mission button and the achievement button
// both go through it.
void LobbyUI::RefreshAchievement(std::function<void(const platform::JSONNode&, bool)> callback) {
    NetworkManager::Instance()->ReqAchievementListAll([callback = std::move(callback)](const platform::JSONNode& answer, bool isError) {
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Achievement);
        if (callback) callback(answer, isError);
    });
}

// The lobby is hidden only when the character screen has finished appearing, so there is no gap
// behind it during the animation.
void LobbyUI::OnAnimationEnd_CharacterInformation(kANIMATION animation) {
    if (animation == kANIMATION::UI_CharacterInfo_Show) Hide();
}

// The counterpart: the lobby returns as the character screen starts to leave, so it is already
// there behind it.
void LobbyUI::OnAnimationBegin_CharacterInformation(kANIMATION animation) {
    if (animation == kANIMATION::UI_CharacterInfo_Hide) Show();
}

// Menu buttons

void LobbyUI::OnTouchCharacters() {
    AppEventManager::AppEvent(kEVENT::LOBBY_CHAR);
    engine::Ref<LobbyUI> self(this);
    PrefabCreator::CreateOrGetBundleSUI<CharacterInformation>([self](CharacterInformation* screen) {
        if (LobbyUI* lobby = self.Get()) {
            // The screen may be opened many times, and without the removal each touch would add
            // one more listener to these static events.
            CharacterInformation::OnAnimationEnd().Remove(lobby);
            CharacterInformation::OnAnimationStart().Remove(lobby);
            CharacterInformation::OnAnimationEnd().Add(lobby, [self](kANIMATION animation) {
                if (LobbyUI* l = self.Get()) l->OnAnimationEnd_CharacterInformation(animation);
            });
            CharacterInformation::OnAnimationStart().Add(lobby, [self](kANIMATION animation) {
                if (LobbyUI* l = self.Get()) l->OnAnimationBegin_CharacterInformation(animation);
            });
        }
        // Brings the lobby back without Show, so its opening clip is not played. The clip's first
        // frame is set before the object is activated.
        screen->SetDisposeCallback([self] {
            LobbyUI* lobby = self.Get();
            if (!lobby) return;
            if (auto* animation = lobby->m_LobbyAnimation.Get(); animation && !lobby->m_LobbyAnimationShow.empty())
                AnimationExtension::SampleFirstFrame(*animation, lobby->m_LobbyAnimationShow);
            lobby->CacheGameObject()->SetActive(true);
        });
        screen->UpdateUI();
    });
}

// The lobby is hidden in the creation callback, so it stays visible until the popup exists. The
// second callback brings it back through Show.
void LobbyUI::OnTouchStage() {
    AppEventManager::AppEvent(kEVENT::LOBBY_BATTLE);
    engine::Ref<LobbyUI> self(this);
    PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>(
        [self](StageChapterListFullPopup* popup) {
            if (auto* s = self.Get()) s->Hide();
            popup->UpdateUI(StageChapterListFullPopup::kSTAGE_TYPE::Chapter);
        },
        [self] {
            if (auto* s = self.Get()) s->Show();
        });
}

void LobbyUI::OnTouchGuidingStory() {
    AppEventManager::AppEvent(kEVENT::LOBBY_GUIDING_STORY);
    PrefabCreator::CreateOrGetBundleSUI<LobbyGuidingStory>([](LobbyGuidingStory* screen) {
        screen->UpdateUI();
        screen->Show();
    });
}

void LobbyUI::OnTouchInventory() {
    AppEventManager::AppEvent(kEVENT::MENU_INVENTORY);
    // An inventory that already exists is shown again, so a second touch does not make a second
    // one.
    if (Inventory* open = UIInstanceManager::Instance()->GetObject<Inventory>()) open->Show();
    // Made hidden, as the lobby makes it; the button shows it.
    else PrefabCreator::CreateBundleSUI<Inventory>([](Inventory* inventory) { inventory->Show(); });
}

void LobbyUI::OnTouchCombination() {
    SoundManager::Instance()->PlayUI(kSOUND_MENU_BUTTON);
    AppEventManager::AppEvent(kEVENT::MENU_MIX);
    PrefabCreator::CreateOrGetBundleSUI<CombinationSelect>([](CombinationSelect* screen) { screen->UpdateUI(0); });
}

void LobbyUI::OnTouchCollection() {
    AppEventManager::AppEvent(kEVENT::MENU_ARCHIVE);
    PrefabCreator::CreateOrGetBundleSUI<CollectionMenuFullPopup>([](CollectionMenuFullPopup* popup) { popup->UpdateUI(); });
}

void LobbyUI::OnTouchMission() {
    AppEventManager::AppEvent(kEVENT::LOBBY_MISSION);
    // Made and hidden ahead of the request, so that CreateOrGetBundleSUI can find a screen when
    // the answer comes. The mail, achievement and attendance buttons do the same.
    PrefabCreator::CreateBundleSUI<MissionMain>([](MissionMain* mission) { mission->Hide(); });
    // The screen opens on whatever the store holds, error or not.
    RefreshAchievement([](const platform::JSONNode&, bool) {
        PrefabCreator::CreateOrGetBundleSUI<MissionMain>([](MissionMain* mission) {
            Raise(mission);
            mission->UpdateUI(MissionData::kCONTENTS_TYPE::DailyMission);
            mission->Show();
        });
    });
}

void LobbyUI::OnTouchNotice() {
    NetworkManager::Instance()->ReqNotificationList([](const platform::JSONNode&, bool) {
        // Read after the answer and without looking at the error flag, so a failed request shows
        // the notices already held. A missing list counts as an empty one, and both give a toast
        // instead of a popup.
        const auto& notices = DataManager::Instance()->NotificationData();
        if (!notices || notices->empty()) {
            UIToastCanvas::Instance()->ShowToast(kTEXT_NO_NOTICE, false);
            return;
        }
        PrefabCreator::CreateOrGetBundleSUI<GameNoticePopup>([](GameNoticePopup* popup) {
            Raise(popup);
            popup->UpdateUI();
        });
    });
}

void LobbyUI::OnTouchExploration() {
    SoundManager::Instance()->PlayUI(kSOUND_MENU_BUTTON);
    AppEventManager::AppEvent(kEVENT::MENU_EXPLORATION);
    PrefabCreator::CreateOrGetBundleSUI<ExplorationMain>([](ExplorationMain* screen) {
        screen->Show();
        screen->UpdateUI();
    });
}

void LobbyUI::OnTouchGacha() {
    AppEventManager::AppEvent(kEVENT::LOBBY_GACHA);
    engine::Ref<LobbyUI> self(this);
    PrefabCreator::CreateOrGetBundleSUI<Gacha>([self](Gacha* gacha) {
        if (LobbyUI* lobby = self.Get()) {
            lobby->Hide();
            // The gacha screen can be one from an earlier touch that still carries the lobby's
            // listener, so the old one goes before the new one is added.
            gacha->OnClose.Remove(lobby);
            gacha->OnClose.Add(lobby, [self] {
                if (LobbyUI* l = self.Get()) l->Show();
            });
        }
        // Outside the lobby test: the screen opens even if the lobby has gone in the meantime.
        gacha->Show();
        gacha->UpdateBanners(0);
    });
}

void LobbyUI::OnTouchUserProfile() {
    PrefabCreator::CreateOrGetBundleSUI<UserProfile>([](UserProfile* profile) {
        profile->UpdateUI();
        profile->Show();
    });
}

void LobbyUI::OnTouchMail() {
    AppEventManager::AppEvent(kEVENT::LOBBY_MAIL);
    PrefabCreator::CreateBundleSUI<Mail>([](Mail* mail) { mail->Hide(); });
    RefreshMail([](const platform::JSONNode&, bool) {
        PrefabCreator::CreateOrGetBundleSUI<Mail>([](Mail* mail) {
            Raise(mail);
            mail->Show();
            mail->UpdateUI(Mail::kTAB_TYPE::Normal);
        });
    });
}

void LobbyUI::OnTouchAchievement() {
    AppEventManager::AppEvent(kEVENT::MENU_ACHIEVEMENT);
    PrefabCreator::CreateBundleSUI<AchievementMenuFullPopup>([](AchievementMenuFullPopup* popup) { popup->Hide(); });
    RefreshAchievement([](const platform::JSONNode&, bool) {
        PrefabCreator::CreateOrGetBundleSUI<AchievementMenuFullPopup>([](AchievementMenuFullPopup* popup) {
            Raise(popup);
            popup->Show();
            popup->ShowPopupAnimation();
        });
    });
}

void LobbyUI::OnTouchShop() {
    AppEventManager::AppEvent(kEVENT::LOBBY_SHOP);
    engine::Ref<LobbyUI> self(this);
    PrefabCreator::CreateOrGetBundleSUI<Shop>([self](Shop* shop) {
        Raise(shop);
        TableManager* tables = TableManager::Instance();
        // The shop opens on the first major class and its first sub class. Majors {10, 20} with
        // subs {101, 102} under 10 give 10 and 101. A class the tables do not have stays empty,
        // and without a major no sub is looked up.
        std::optional<int> major;
        std::optional<int> sub;
        if (const std::vector<int> majors = tables->GetShopMajorClasses(kSHOP_GROUP_MAIN); !majors.empty()) {
            major = majors.front();
            if (const std::vector<int> subs = tables->GetShopSubClasses(kSHOP_GROUP_MAIN, *major); !subs.empty())
                sub = subs.front();
        }
        shop->UpdateUI(kSHOP_GROUP_MAIN, major, sub);
        LobbyUI* lobby = self.Get();
        if (!lobby) return;
        // The way back is registered before the lobby hides below. The old listener goes first
        // because the shop may be reused.
        shop->OnHidden.Remove(lobby);
        shop->OnHidden.Add(lobby, [self] {
            if (LobbyUI* l = self.Get()) l->Show();
        });
        lobby->Hide();
    });
}

void LobbyUI::OnTouchSetting() {
    PrefabCreator::CreateOrGetBundleSUI<SettingFullPopup>([](SettingFullPopup* popup) { Raise(popup); });
}

void LobbyUI::OnTouchTip() {
    PrefabCreator::CreateOrGetBundleSUI<TipFullPopup>([](TipFullPopup* popup) {
        Raise(popup);
        popup->Show();
    });
}

void LobbyUI::OnTouchAttendance() {
    PrefabCreator::CreateBundleSUI<DailyReward>([](DailyReward* board) { board->Hide(); });
    NetworkManager::Instance()->ReqAttendanceList([](const platform::JSONNode&, bool) {
        PrefabCreator::CreateOrGetBundleSUI<DailyReward>([](DailyReward* board) {
            Raise(board);
            board->Show();
            board->Initialize();
        });
    });
}

void LobbyUI::OnTouchEvent() {
    if (EventUI* open = UIInstanceManager::Instance()->GetObject<EventUI>()) {
        open->CacheGameObject()->SetActive(true);
        return;
    }
    PrefabCreator::CreateOrGetBundleSUI<EventUI>([](EventUI* screen) {
        Raise(screen);
        screen->Show();
    });
}

void LobbyUI::OnTouchFreeVcoin() {
    // The touch counts only while this root is active, which Initialization sees to; a missing or
    // inactive root opens nothing.
    if (auto* root = m_RootOfFreeVcoin.Get(); !root || !root->ActiveSelf()) return;
    // An address that is not http or https is refused, with a warning.
    UtilManager::Instance()->OpenURL(PlatformPage(kPAGE_FREE_COIN), nullptr);
}
