/*
 * Runs the background and music tabs of the change panel and the slots in their lists. Both work
 * on two copies of the lobby data: choices are written to the editing copy, while the applied
 * marks and the apply button compare against the origin copy. Opening a tab subscribes it to its
 * slot type's static event, fills the list from the pool and switches on the toggle that matches
 * the editing copy. A toggled slot raises that event, the tab writes the choice and then refreshes
 * the apply state. Closing a tab removes the subscription, so a hidden tab does not react to
 * slots.
 */
#include "client/lobby/customisation/LobbyBackgroundSettings.h"

#include <cmath>

#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyCharacterGachaIllust.h"
#include "client/lobby/LobbyCharacterSpine.h"
#include "client/lobby/LobbyUI.h"
#include "client/story/StoryManager.h"
#include "engine/audio/AudioClip.h"
#include "platform/Format.h"

namespace Brackwen::Lobby {

using GROUP = BookData::LOBBY_BACKGROUND_GROUP;
using LOBBY_CHARACTER = BookData::LOBBY_CHARACTER;

namespace {

// An index without an actor row gives None, so callers need no check of their own.
kELEMENTAL ElementOf(int actorIndex) {
    const ActorData* actor = TableManager::Instance()->GetActorData(actorIndex);
    return actor ? actor->Elemental : kELEMENTAL::None;
}

// Looks in the main sound table first and falls back to the local one. The result can still be
// null.
const SoundData* TrackRow(int index) {
    const TableManager& tables = *TableManager::Instance();
    const SoundData* row = tables.GetSoundData(index);
    return row ? row : tables.GetLocalSoundData(index);
}

} // namespace

// ---- Background slot ----

engine::Event<const BookData*>& ChangeBackgroundSlot::OnSelectSlot() {
    // One event shared by all background slots. The tab subscribes once and is told of a choice by
    // the row passed along, so pooled slots need no wiring when they are reused.
    static engine::Event<const BookData*> event;
    return event;
}

// Slots are reused, so each call has to overwrite what the last row left. Null data gives an empty
// name and the empty sprite, and so does a sprite that cannot be found.
void ChangeBackgroundSlot::UpdateSlot(int index, const BookData* data) {
    m_BackgroundData = data;
    Index = index;
    CacheGameObject()->SetName("BackgroundSlot_" + std::to_string(index));
    if (engine::Text* name = m_NameText.Get()) name->SetText(data ? data->Thumbnail : std::string());
    std::shared_ptr<engine::Sprite> sprite;
    // The group decides where the picture is loaded from. A group outside these three leaves the
    // sprite null and ends at the empty one.
    if (data) switch (data->LobbyBackGroundGroup) {
        case GROUP::Etc: sprite = ResourcesLoad::Instance()->GetLobbyEtcBackground(data->Thumbnail); break;
        case GROUP::Battle: sprite = ResourcesLoad::Instance()->GetLobbyBattleBackground(data->Thumbnail); break;
        case GROUP::StoryBackground: sprite = StoryManager::Instance()->BackgroundSprite(data->Thumbnail); break;
        default: break;
        }
    if (sprite) ResourcesLoad::SetSprite(m_SlotImage.Get(), sprite);
    else ResourcesLoad::SetEmptySprite(m_SlotImage.Get());
    UpdateApplyState();
}

void ChangeBackgroundSlot::UpdateApplyState() {
    const UserLobbyData* origin = UserLobbyData::Origin().get();
    // Compares with the saved data and not with the edited choice. A saved random background marks
    // no slot, even though its rolled Index may equal this one.
    const bool applied = origin && !origin->LobbyBackgroundData().IsRandom && origin->LobbyBackgroundData().Index == Index;
    if (auto* mark = m_Applicated.Get()) mark->SetActive(applied);
}

void ChangeBackgroundSlot::OnToggleSlot(bool isOn) {
    // Switching off is not reported: when another slot takes over, that slot's own event carries
    // the new choice.
    if (isOn && m_BackgroundData) OnSelectSlot().Invoke(m_BackgroundData);
}

bool ChangeBackgroundSlot::IsOn() const { return SelectToggle && SelectToggle->IsOn(); }

void ChangeBackgroundSlot::DisposeObject() {
    if (engine::Toggle* toggle = SelectToggle.Get()) {
        // Leaves the group before going off, and does so without notifying, so that returning a
        // slot neither disturbs the other toggles nor counts as a choice. The push comes last,
        // once the slot holds no row or picture.
        toggle->SetGroup({});
        toggle->SetIsOnWithoutNotify(false);
    }
    if (engine::Image* image = m_SlotImage.Get()) image->SetSprite(nullptr);
    m_BackgroundData = nullptr;
    Pooling::Instance()->Push(this);
}

// ---- Background tab ----

std::vector<ChangeBackgroundSlot*> LobbyBackgroundSetting::Slots() const { return Live(m_Slots); }

void LobbyBackgroundSetting::ReturnSlots() { DisposeAll(m_Slots); }

// Gives the rows of a group that suit the current lobby character. The element comes from the
// illustration's character, or from the first entry when spine characters are set; in other modes,
// or with no characters, it is None. A group without rows, or no editing data, gives an empty
// list.
std::vector<const BookData*> LobbyBackgroundSetting::OfferedBackgrounds(GROUP group) {
    std::vector<const BookData*> offered;
    const UserLobbyData* editing = Editing();
    if (!editing) return offered;
    const LOBBY_CHARACTER mode = editing->LobbyCharacterType();
    kELEMENTAL element = kELEMENTAL::None;
    if (mode == LOBBY_CHARACTER::Illust) element = ElementOf(editing->LobbyCharacterIllust().Index);
    else if (mode == LOBBY_CHARACTER::Spine && !editing->LobbyCharacters().empty())
        element = ElementOf(editing->LobbyCharacters().front().Index);
    for (const BookData* row : TableManager::Instance()->GetLobbyBackgroundDatas(group).value_or(std::vector<const BookData*>{}))
        if (row->IsSuitable(mode, element)) offered.push_back(row);
    return offered;
}

void LobbyBackgroundSetting::OnTab(bool isOn) {
    if (!isOn) {
        // Unsubscribed before the toggles change, so nothing below can alter the edited choice.
        // Turning the None tab on first makes it take over from the open group tab; the second
        // loop then leaves all of them off for the next opening.
        UnsubscribeEvents();
        Hide();
        for (const Tab& tab : m_Tabs)
            if (engine::Toggle* toggle = tab.Toggle.Get(); toggle && tab.Group == GROUP::None) toggle->SetIsOn(true);
        for (const Tab& tab : m_Tabs)
            if (engine::Toggle* toggle = tab.Toggle.Get()) toggle->SetIsOn(false);
        return;
    }
    // The lobby is asked to show its characters just when the editing tab really changes, so
    // reopening this tab does not repeat it.
    if (UserLobbyData::EditingTab() != UserLobbyData::kTAB::Background) {
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::Background);
        UIInstanceManager::Instance()->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_ShowLobbyCharacters);
    }
    // Removes an earlier subscription first; without this, a second call with true could leave two
    // handlers for one tap.
    UnsubscribeEvents();
    engine::Ref<LobbyBackgroundSetting> self(this);
    ChangeBackgroundSlot::OnSelectSlot().Add(this, [self](const BookData* data) {
        if (auto* s = self.Get()) s->OnSlotSelect(data);
    });
    UserLobbyData* editing = Editing();
    if (!editing) return;
    UserLobbyData::LobbyBackground& background = editing->EditLobbyBackgroundData();
    // With an illustration in the lobby just the Etc tab is offered, and the edited group is moved
    // there to match. Otherwise an unset group becomes StoryBackground. The hidden None tab is
    // left out of the loop so that it stays hidden.
    const bool illust = editing->LobbyCharacterType() == LOBBY_CHARACTER::Illust;
    for (const Tab& tab : m_Tabs)
        if (engine::Toggle* toggle = tab.Toggle.Get(); toggle && tab.Group != GROUP::None)
            toggle->GetSceneObject()->SetActive(!illust || tab.Group == GROUP::Etc);
    if (illust) background.GROUP = GROUP::Etc;
    else if (background.GROUP == GROUP::None) background.GROUP = GROUP::StoryBackground;
    m_CurrentGroup = background.GROUP;
    // Shown before the list is built: the exclusive group only acts on active toggles.
    Show();
    for (const Tab& tab : m_Tabs)
        if (tab.Group == m_CurrentGroup) {
            // Switching the tab on notifies, and its handler calls UpdatePanel. A tab without a
            // toggle has no handler to do so, so the panel is filled directly.
            if (engine::Toggle* toggle = tab.Toggle.Get()) SwitchOnWithNotify(toggle);
            else UpdatePanel(m_CurrentGroup);
            break;
        }
}

void LobbyBackgroundSetting::UnsubscribeEvents() { ChangeBackgroundSlot::OnSelectSlot().Remove(this); }

void LobbyBackgroundSetting::OnPanelStoryTab(bool isOn) {
    // The off half of a tab change is ignored, as the tab coming on rebuilds the list. The other
    // two tab handlers work the same way.
    if (isOn) UpdatePanel(GROUP::StoryBackground);
}

void LobbyBackgroundSetting::OnPanelBattleTab(bool isOn) {
    if (isOn) UpdatePanel(GROUP::Battle);
}

void LobbyBackgroundSetting::OnPanelEtcTab(bool isOn) {
    if (isOn) UpdatePanel(GROUP::Etc);
}

// Rebuilds the list for one group and selects what the editing data holds. m_CurrentGroup is set
// first because the handlers that run during the rebuild read it.
void LobbyBackgroundSetting::UpdatePanel(GROUP group) {
    m_CurrentGroup = group;
    ReturnSlots();
    const UserLobbyData* editing = Editing();
    if (!editing) return;
    bool anyOn = false;
    for (const BookData* row : OfferedBackgrounds(group)) {
        ChangeBackgroundSlot* slot = Pooling::Instance()->Pop<ChangeBackgroundSlot>(SlotContent());
        if (!slot) continue;
        slot->Show();
        slot->UpdateSlot(row->Index, row);
        engine::Toggle* toggle = slot->SelectToggle.Get();
        if (toggle) toggle->SetGroup(m_SlotToggleGroup);
        // Stored before the toggle is switched on: SetIsOn leads through the slot event to
        // OnSlotSelect and UpdateApplyState, which searches this list for the selected slot.
        m_Slots.emplace_back(slot);
        const UserLobbyData::LobbyBackground& working = editing->LobbyBackgroundData();
        if (toggle && !working.IsRandom && working.GROUP == row->LobbyBackGroundGroup && working.Index == row->Index) {
            toggle->SetIsOn(true);
            anyOn = true;
        }
    }
    // No slot of this group is the edited choice. Random is lit just for the group it was chosen
    // in: with a random Battle background, opening Etc lights nothing, and Battle lights random.
    if (!anyOn) {
        const UserLobbyData::LobbyBackground& working = editing->LobbyBackgroundData();
        if (working.IsRandom && working.GROUP == group) SwitchOnWithNotify(m_RandomSlotToggle.Get());
        else SwitchOnWithNotify(m_SelectNothingToggle.Get());
    }
    UpdateApplyState();
}

void LobbyBackgroundSetting::OnSlotSelect(const BookData* data) {
    UserLobbyData* editing = Editing();
    if (!editing || !data) return;
    UserLobbyData::LobbyBackground& background = editing->EditLobbyBackgroundData();
    // A concrete choice ends random mode. The group is taken from the row, so index and group stay
    // a matching pair.
    background.IsRandom = false;
    background.Index = data->Index;
    background.GROUP = data->LobbyBackGroundGroup;
    editing->MarkValueChanged();
    UpdateApplyState();
}

void LobbyBackgroundSetting::OnToggleRandom(bool isRandom) {
    // Switching to nothing leaves the random flag as it was.
    if (IsToggleOn(m_SelectNothingToggle)) return;
    UserLobbyData* editing = Editing();
    if (!editing) return;
    UserLobbyData::LobbyBackground& background = editing->EditLobbyBackgroundData();
    // Flag and group are written before the reroll, which is handed the editing data that contains
    // them. Going off just clears the flag and keeps the last rolled Index.
    background.IsRandom = isRandom;
    background.GROUP = m_CurrentGroup;
    if (isRandom) {
        background.RerollRandom(*editing);
        editing->MarkValueChanged();
    }
    UpdateApplyState();
}

// Works out two flags: applied when the selection equals the saved data, blocked when there is
// nothing to apply. With 7 saved in the open group, selecting 7 sets both, selecting 9 clears both
// and so allows applying, and selecting nothing sets blocked alone. Without saved data both stay
// false.
void LobbyBackgroundSetting::UpdateApplyState() {
    const UserLobbyData* origin = Origin();
    bool applied = false, blocked = false;
    if (origin) {
        const UserLobbyData::LobbyBackground& saved = origin->LobbyBackgroundData();
        ChangeBackgroundSlot* selected = nullptr;
        for (ChangeBackgroundSlot* slot : Slots())
            if (slot->IsOn()) selected = slot;
        if (IsToggleOn(m_RandomSlotToggle)) {
            // Random counts as saved just within its own group, so random in another group can
            // still be applied.
            applied = blocked = saved.IsRandom && saved.GROUP == m_CurrentGroup;
        } else if (!selected) {
            blocked = true;
        } else {
            // A group offering one background is judged like any other: an
            // unsaved choice there must stay applicable.
            applied = blocked = !saved.IsRandom && saved.Index == selected->Index && saved.GROUP == m_CurrentGroup;
        }
    }
    SetApplyState(applied, blocked);
}

void LobbyBackgroundSetting::OnTouchApply() {
    // Stops when applying did not succeed. Afterwards the marks are redone on all slots, since
    // both the old and the new saved one change.
    if (!ApplyEditing(false)) return;
    for (ChangeBackgroundSlot* slot : Slots()) slot->UpdateApplyState();
    UpdateApplyState();
}

void LobbyBackgroundSetting::Close() {
    UnsubscribeEvents();
    SelectNothingToggle();
}

void LobbyBackgroundSetting::SelectNothingToggle() {
    // Set without notifying, so closing the panel resets the toggles but leaves the edited choice
    // alone.
    if (auto* nothing = m_SelectNothingToggle.Get()) nothing->SetIsOnWithoutNotify(true);
    for (const Tab& tab : m_Tabs)
        if (engine::Toggle* toggle = tab.Toggle.Get()) toggle->SetIsOnWithoutNotify(false);
}

void LobbyBackgroundSetting::DisposeObject() { ReturnSlots(); }

// ---- Music slot ----

engine::Event<const SoundData*>& ChangeBGMSlot::OnSelectSlot() {
    static engine::Event<const SoundData*> event;
    return event;
}

// A slot without a row reports 0.
int ChangeBGMSlot::Index() const { return m_Data ? m_Data->Index : 0; }

// Rounds down to whole seconds and treats negative times as zero. 125.7 gives 2 minutes and 5
// seconds, \"02:05\"; minutes are not carried into hours, so 3725 gives \"62:05\".
std::string ChangeBGMSlot::FormatTime(float seconds) {
    const float clamped = std::max(0.f, seconds);
    const int minutes = static_cast<int>(std::floor(clamped / 60));
    const int rest = static_cast<int>(std::floor(std::fmod(clamped, 60.f)));
    return platform::Format("{0:D2}:{1:D2}", {minutes, rest});
}

void ChangeBGMSlot::UpdateSlot(const SoundData* data) {
    m_Data = data;
    if (!data) return;
    CacheGameObject()->SetName("BGMSlot_" + std::to_string(data->Index));
    TMPExtension::SetBundleText(m_TitleText.Get(), data->Index_DESC);
    std::shared_ptr<engine::AudioClip> clip = ResourcesLoad::LoadAudioClip(*data, data->IS_BUNDLE);
    if (!clip) return;
    m_PlayLength = clip->Length();
    if (engine::Text* end = m_PlayTimeEnd.Get()) end->SetText(FormatTime(m_PlayLength));
    UpdateTime(0);
    UpdateSlotState();
    UpdateApplyState();
    ResourcesLoad::UpdateAlbumCover(m_JacketImage.Get(), data->AlbumResource);
}

void ChangeBGMSlot::UpdateTime(float playback) { UpdateTime(playback, m_PlayLength); }

void ChangeBGMSlot::UpdateTime(float playback, float playLength) {
    if (engine::Text* time = m_PlayTime.Get()) time->SetText(FormatTime(playback));
    // The bar takes a fraction: 45 seconds of 180 gives 0.25. A length of zero gives 0 and avoids
    // the division. Setting it without notifying keeps this from looking like user input.
    if (engine::Slider* slider = m_PlayTimeSlider.Get()) slider->SetValueWithoutNotify(playLength > 0 ? playback / playLength : 0);
}

// The track in the editing data decides which slot shows as playing, not the toggle. That is how a
// randomly rolled track lights its row while the random toggle is the one that is on.
void ChangeBGMSlot::UpdateSlotState() {
    StopTimeRoutine();
    const UserLobbyData* editing = UserLobbyData::Editing().get();
    if (editing && m_Data && editing->LobbyBGMData().Index == m_Data->Index) SetPlayState();
    else SetStopState();
}

void ChangeBGMSlot::SetPlayState() {
    // Ends an earlier routine first, so at most one updates this slot's time.
    StopTimeRoutine();
    m_UpdateTimeRoutine = StartRoutine(UpdateTimeRoutine());
    if (auto* animation = m_SoundPlayingAnimation.Get()) animation->Play();
    if (auto* root = m_SoundPlayingAnimationRoot.Get()) root->SetActive(true);
    if (auto* root = m_SoundPauseRoot.Get()) root->SetActive(false);
}

void ChangeBGMSlot::SetStopState() {
    StopTimeRoutine();
    UpdateTime(0);
    if (auto* animation = m_SoundPlayingAnimation.Get()) animation->Stop();
    if (auto* root = m_SoundPlayingAnimationRoot.Get()) root->SetActive(false);
    if (auto* root = m_SoundPauseRoot.Get()) root->SetActive(true);
}

engine::Routine ChangeBGMSlot::UpdateTimeRoutine() {
    // Waits a frame before the first check, so SetPlayState has stored the handle before this
    // routine can finish and clear it.
    co_await engine::NextFrame();
    while (true) {
        const UserLobbyData* editing = UserLobbyData::Editing().get();
        // Ends by itself when the slot is hidden, loses its row or is no longer the edited track,
        // so nobody has to stop it when another track is chosen.
        if (!GetSceneObject()->ActiveInHierarchy() || !editing || !m_Data || editing->LobbyBGMData().Index != m_Data->Index) break;
        float playback = 0, length = 0;
        // The total is the slot's own clip length, which keeps the bar in step with the end time
        // printed beside it. If no playing info is available the last time stays.
        if (SoundManager::Instance()->TryGetPlayingInfo(kSoundLayer::BGM, playback, length)) UpdateTime(playback, m_PlayLength);
        co_await engine::NextFrame();
    }
    // Cleared before SetStopState, which calls StopTimeRoutine; with the handle still set, the
    // routine would be told to stop itself halfway through its clean-up.
    m_UpdateTimeRoutine.reset();
    SetStopState();
}

void ChangeBGMSlot::StopTimeRoutine() {
    if (m_UpdateTimeRoutine) StopRoutine(m_UpdateTimeRoutine);
    m_UpdateTimeRoutine.reset();
}

void ChangeBGMSlot::UpdateApplyState() {
    const UserLobbyData* origin = UserLobbyData::Origin().get();
    const bool applied = origin && m_Data && !origin->LobbyBGMData().IsRandom && origin->LobbyBGMData().Index == m_Data->Index;
    if (auto* mark = m_RootApplied.Get()) mark->SetActive(applied);
}

void ChangeBGMSlot::OnToggleSlot(bool isOn) {
    if (!isOn) {
        SetStopState();
        return;
    }
    // The event comes first: OnSlotSelect writes this track to the editing data, and
    // UpdateSlotState then reads it there to decide whether to show playing.
    if (m_Data) OnSelectSlot().Invoke(m_Data);
    UpdateSlotState();
}

bool ChangeBGMSlot::IsOn() const { return SelectToggle && SelectToggle->IsOn(); }

void ChangeBGMSlot::DisposeObject() {
    if (engine::Toggle* toggle = SelectToggle.Get()) {
        toggle->SetGroup({});
        toggle->SetIsOnWithoutNotify(false);
    }
    m_Data = nullptr;
    // The routine is stopped before the slot goes to the pool, so it cannot write times into a row
    // that has since been given another track.
    StopTimeRoutine();
    Pooling::Instance()->Push(this);
    SBehaviour::DisposeObject();
}

// ---- Music tab ----

std::vector<ChangeBGMSlot*> LobbyBGMSetting::Slots() const { return Live(m_Slots); }

void LobbyBGMSetting::ReturnSlots() { DisposeAll(m_Slots); }

void LobbyBGMSetting::OnTab(bool isOn) {
    if (!isOn) {
        // A tab that is already hidden has nothing to undo, so repeated off calls end here.
        if (!CacheGameObject()->ActiveSelf()) return;
        UnsubscribeEvents();
        Hide();
        if (auto* animation = m_RootAnimation.Get(); animation && !m_CDHideAnimationName.empty()) animation->Play(m_CDHideAnimationName);
        return;
    }
    UserLobbyData::SetEditingTab(UserLobbyData::kTAB::Bgm);
    // The editing tab is recorded even when the list is already open, but the rest is skipped so
    // that the rows and the record player do not restart.
    if (CacheGameObject()->ActiveSelf()) return;
    // Music is chosen with no character in view: both character settings are closed and the
    // lobby's spines and illustration fade to 0.
    UIInstanceManager::Instance()->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_CloseCharacterIllust);
    UIInstanceManager::Instance()->Notify<LobbyUI>(LobbyUI::kNOTIFY::SettingPanel_CloseCharacterSpine);
    if (LobbyUI* lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>()) {
        for (LobbyCharacterSpine* spine : lobby->GetCharacterSpines()) spine->DOFade(0);
        if (auto* illust = lobby->GetCharacterGachaIllust()) illust->DOFade(0);
    }
    UnsubscribeEvents();
    engine::Ref<LobbyBGMSetting> self(this);
    ChangeBGMSlot::OnSelectSlot().Add(this, [self](const SoundData* data) {
        if (auto* s = self.Get()) s->OnSlotSelect(data);
    });
    Show();
    UpdatePanel();
    // Activated before its show animation is played.
    if (auto* root = m_CDRoot.Get()) root->SetActive(true);
    if (auto* animation = m_RootAnimation.Get(); animation && !m_CDShowAnimationName.empty()) animation->Play(m_CDShowAnimationName);
    if (auto* rotation = m_CDRotationAnimation.Get()) rotation->Play();
}

void LobbyBGMSetting::UnsubscribeEvents() { ChangeBGMSlot::OnSelectSlot().Remove(this); }

void LobbyBGMSetting::UpdatePanel() {
    UserLobbyData* editing = Editing();
    if (!editing) return;
    // Random or nothing is switched on before the rows are made. A row that matches the edited
    // track then goes on later and takes over within the group.
    if (editing->LobbyBGMData().IsRandom) SwitchOnWithNotify(m_RandomSlotToggle.Get());
    else SwitchOnWithNotify(m_SelectNothingToggle.Get());
    ReturnSlots();
    for (const SoundData* row : TableManager::Instance()->GetLobbyBgmDatas()) {
        ChangeBGMSlot* slot = Pooling::Instance()->Pop<ChangeBGMSlot>(SlotContent());
        if (!slot) continue;
        slot->Show();
        slot->UpdateSlot(row);
        engine::Toggle* toggle = slot->SelectToggle.Get();
        if (toggle) toggle->SetGroup(m_SlotToggleGroup);
        m_Slots.emplace_back(slot);
        const UserLobbyData::LobbyBGM& music = editing->LobbyBGMData();
        // A matching row notifies and so passes through OnSlotSelect, which starts the track. The
        // row is already in m_Slots by then, as UpdateApplyState needs.
        if (toggle) toggle->SetIsOn(!music.IsRandom && music.Index == row->Index);
    }
    UpdateApplyState();
    // Needed because OnSlotSelect changes the cover just when the track differs, and reopening
    // selects the same one.
    ShowCover(editing->LobbyBGMData().Index);
}

void LobbyBGMSetting::ShowCover(int index) {
    // An index found in neither table leaves the present cover in place.
    if (const SoundData* row = TrackRow(index)) ResourcesLoad::UpdateAlbumCover(m_CDCoverImage.Get(), row->AlbumResource);
}

void LobbyBGMSetting::OnSlotSelect(const SoundData* data) {
    UserLobbyData* editing = Editing();
    if (!editing || !data) return;
    UserLobbyData::LobbyBGM& music = editing->EditLobbyBGMData();
    const int previous = music.Index;
    music.Index = data->Index;
    // Plays even when the track is unchanged, while the record animation and the cover are
    // refreshed just on a real change. The random flag is not written here: OnToggleRandom clears
    // it when the random toggle goes off.
    music.Play();
    if (previous != music.Index) {
        OnBGMChanged();
        ResourcesLoad::UpdateAlbumCover(m_CDCoverImage.Get(), data->AlbumResource);
    }
    UpdateApplyState();
}

void LobbyBGMSetting::OnToggleRandom(bool isRandom) {
    // While nothing is selected the call is ignored, so moving to the nothing toggle keeps the
    // random flag as it was.
    if (IsToggleOn(m_SelectNothingToggle)) return;
    UserLobbyData* editing = Editing();
    if (!editing) return;
    UserLobbyData::LobbyBGM& music = editing->EditLobbyBGMData();
    music.IsRandom = isRandom;
    if (isRandom) {
        music.RerollRandom();
        music.Play();
        OnBGMChanged();
    }
    // The rolled track's row is not toggled on, so the rows must be told to compare themselves
    // with the editing data again; one starts showing playback and the others stop.
    for (ChangeBGMSlot* slot : Slots()) slot->UpdateSlotState();
    UpdateApplyState();
}

void LobbyBGMSetting::OnBGMChanged() {
    for (auto* animation : {m_CDRotationAnimation.Get(), m_CDChangeAnimation.Get()})
        if (animation) {
            // Rewound first so that both start from the beginning when tracks change in quick
            // succession.
            animation->Rewind();
            animation->Play();
        }
}

void LobbyBGMSetting::UpdateApplyState() {
    const UserLobbyData* origin = Origin();
    bool applied = false, blocked = false;
    if (origin) {
        const UserLobbyData::LobbyBGM& saved = origin->LobbyBGMData();
        ChangeBGMSlot* selected = nullptr;
        for (ChangeBGMSlot* slot : Slots())
            if (slot->IsOn()) selected = slot;
        // Music has no groups, so with random saved the random toggle counts as applied whichever
        // track was rolled. A single track must match by index and the saved data must not be
        // random.
        if (IsToggleOn(m_RandomSlotToggle)) applied = blocked = saved.IsRandom;
        else if (!selected) blocked = true;
        else applied = blocked = !saved.IsRandom && saved.Index == selected->Index();
    }
    SetApplyState(applied, blocked);
}

void LobbyBGMSetting::OnTouchApply() {
    if (!ApplyEditing(false)) return;
    for (ChangeBGMSlot* slot : Slots()) slot->UpdateApplyState();
    UpdateApplyState();
}

void LobbyBGMSetting::Close() {
    UnsubscribeEvents();
    // Hides the record player directly, without its hide animation.
    if (auto* root = m_CDRoot.Get()) root->SetActive(false);
}

void LobbyBGMSetting::DisposeObject() { ReturnSlots(); }

} // namespace Brackwen::Lobby
