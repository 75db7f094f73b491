/*
 * Runs the pause screen: it mirrors the user settings in sliders and toggles, shows the stage line
 * and goals, and leads back to the battle or out of it. Initialize stores the stage row, loads the
 * settings into the controls, attaches the listeners and fills the texts; from then on each
 * control change goes through its handler to StoreIfChanged. Resuming restores the time scale and
 * hides the screen, while giving up stops the battle's state machine, reports a lost stage to the
 * server and opens the result popup from the reply. The screen's clips run on unscaled time, so
 * they do not depend on the battle's time scale.
 */
#include "client/battle/UIBattleHudPause.h"

#include <algorithm>

#include "client/app/SceneLoader.h"
#include "client/app/SettingManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/StagePurposeLogger.h"
#include "client/battle/UIBattleHud.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "platform/Format.h"

#include "client/battle/UIBattleHudResult.h"

namespace {

using Settings = SettingManager::UserSettings;

// Stores one field of the settings record when it changed, and writes it through.
template <typename V>
void StoreIfChanged(V Settings::*field, V value) {
    std::shared_ptr<Settings> stored = SettingManager::Settings();
    // LoadUserSettings feeds the stored values through the volume handlers; this test ends those
    // calls without a save. The comparison is exact, so even a tiny slider movement counts as a
    // change.
    if ((*stored).*field == value) return;
    (*stored).*field = value;
    SettingManager::Save();
    SettingManager::Refresh();
}

// Shows the slider's own value, before the division by 10 that the sound manager gets.
void ShowValue(const engine::Ref<engine::Text>& text, float value) {
    if (text) text->SetText(platform::Format("{0}", {value}));
}

} // namespace

void UIBattleHudPause::OnEnable() {
    SUI::OnEnable();
    StartRoutine(PlayAnimation(m_Show));
}

void UIBattleHudPause::Initialize(const StageSeqData* data) {
    // Kept as a plain pointer and read again on give-up, so the row must outlive the screen's use
    // of it. Null is allowed: the stage line is left alone, the goals are hidden and a give-up is
    // refused.
    m_Data = data;
    StartRoutine(PlayAnimation(m_Show));
    SettingManager::Settings();
    LoadUserSettings();
    Listen();
    UpdateUI();
    UpdatePurposesUI();
}

void UIBattleHudPause::Listen() {
    // Initialize may run again on the same screen. Without this flag a second pass would add the
    // listeners again, and each change would be handled twice.
    if (m_Listening) return;
    m_Listening = true;
    // The listeners reach the screen through this Ref and test it on each call, so a control that
    // outlives the screen calls nothing.
    engine::Ref<UIBattleHudPause> self(this);
    // Binds one slider to one member function; a slider missing from the prefab is skipped. The
    // toggle helper below does the same for bool handlers.
    auto slider = [self](engine::Ref<engine::Slider>& ref, void (UIBattleHudPause::*handler)(float)) {
        if (engine::Slider* s = ref.Get())
            s->OnValueChanged().AddListener([self, handler](float value) {
                if (UIBattleHudPause* p = self.Get()) (p->*handler)(value);
            });
    };
    slider(m_MasterVolumeSlider, &UIBattleHudPause::OnMasterVolumeChanged);
    slider(m_BGMVolumeSlider, &UIBattleHudPause::OnBGMVolumeChanged);
    slider(m_SFXVolumeSlider, &UIBattleHudPause::OnSFXVolumeChanged);
    auto toggle = [self](engine::Ref<engine::Toggle>& ref, void (UIBattleHudPause::*handler)(bool)) {
        if (engine::Toggle* t = ref.Get())
            t->OnValueChanged().AddListener([self, handler](bool on) {
                if (UIBattleHudPause* p = self.Get()) (p->*handler)(on);
            });
    };
    toggle(m_UltimateSkillSkipToggle, &UIBattleHudPause::OnChangeUltimateSkillSkipToggle);
    toggle(m_GuidingSkipToggle, &UIBattleHudPause::OnChangeGuidingSkipToggle);
    toggle(m_StorySkipToggle, &UIBattleHudPause::OnChangeStorySkipToggle);
}

// ---- Settings -------------------------------------------------------------------------

void UIBattleHudPause::LoadUserSettings() {
    // Without saved preferences the controls keep the state they already have, and nothing is
    // written.
    if (!engine::Preferences::HasKey(SettingManager::kPREFERENCE_KEY)) return;
    const std::shared_ptr<Settings> stored = SettingManager::Settings();
    // Ties a slider to its stored value and its handler, so that the three volumes go through the
    // same two steps.
    struct Volume {
        engine::Ref<engine::Slider>* slider;
        float value;
        void (UIBattleHudPause::*handler)(float);
    };
    for (const Volume& v : {Volume{&m_MasterVolumeSlider, stored->MasterVolume, &UIBattleHudPause::OnMasterVolumeChanged},
                            Volume{&m_BGMVolumeSlider, stored->BGMVolume, &UIBattleHudPause::OnBGMVolumeChanged},
                            Volume{&m_SFXVolumeSlider, stored->SFXVolume, &UIBattleHudPause::OnSFXVolumeChanged}}) {
        // The slider is set silently and the handler then called by hand. This way the label and
        // the sound manager are updated once, and also when the slider is missing or already
        // stands at that value.
        if (engine::Slider* slider = v.slider->Get()) slider->SetValueWithoutNotify(v.value);
        (this->*v.handler)(v.value);
    }
    // These switches have no label or sound to refresh, so setting them silently is enough and
    // their handlers are not called.
    if (engine::Toggle* t = m_StorySkipToggle.Get()) t->SetIsOnWithoutNotify(stored->IsStorySkip);
    if (engine::Toggle* t = m_GuidingSkipToggle.Get()) t->SetIsOnWithoutNotify(stored->IsGuidingSkip);
    if (engine::Toggle* t = m_UltimateSkillSkipToggle.Get()) t->SetIsOnWithoutNotify(stored->IsUltimateSkip);
    SaveUserSettings();
}

void UIBattleHudPause::SaveUserSettings() {
    SettingManager::Save();
    SettingManager::Refresh();
}

void UIBattleHudPause::OnMasterVolumeChanged(float value) {
    ShowValue(m_MasterVolumeValue, value);
    SoundManager* sound = SoundManager::Instance();
    // The sound manager takes a tenth of the slider value: 7 on the slider becomes 0.7 here, while
    // the label and the stored setting keep 7. The stored value must stay on the slider's scale,
    // because LoadUserSettings puts it back unchanged.
    sound->SetMasterVolume(value / 10);
    sound->UpdateAllVolumes();
    StoreIfChanged(&Settings::MasterVolume, value);
}

void UIBattleHudPause::OnBGMVolumeChanged(float value) {
    ShowValue(m_BGMVolumeValue, value);
    SoundManager* sound = SoundManager::Instance();
    sound->SetBGMVolume(value / 10);
    sound->UpdateAllVolumes();
    StoreIfChanged(&Settings::BGMVolume, value);
}

void UIBattleHudPause::OnSFXVolumeChanged(float value) {
    ShowValue(m_SFXVolumeValue, value);
    SoundManager* sound = SoundManager::Instance();
    sound->SetSFXVolume(value / 10);
    // Interface sounds have no slider of their own and follow the effects volume.
    sound->SetUIVolume(value / 10);
    sound->UpdateAllVolumes();
    StoreIfChanged(&Settings::SFXVolume, value);
}

void UIBattleHudPause::OnChangeUltimateSkillSkipToggle(bool isOn) { StoreIfChanged(&Settings::IsUltimateSkip, isOn); }

void UIBattleHudPause::OnChangeGuidingSkipToggle(bool isOn) { StoreIfChanged(&Settings::IsGuidingSkip, isOn); }

void UIBattleHudPause::OnChangeStorySkipToggle(bool isOn) { StoreIfChanged(&Settings::IsStorySkip, isOn); }

// ---- Stage line and goals ------------------------------------------------------------

void UIBattleHudPause::UpdateUI() {
    // Needs both the row and the text field; without either, the line keeps its present content.
    if (!m_Data || !m_StageInfoText) return;
    TextManager* texts = TextManager::Instance();
    TableManager* tables = TableManager::Instance();
    const std::string stageName = texts->GetBundleText(m_Data->Index_DESC);
    std::string line;
    switch (m_Data->BattleType) {
    case StageSeqData::kTYPE::MainNormal:
    case StageSeqData::kTYPE::MainHard:
        // If the stage is in no chapter group, the line stays empty and the fallback after the
        // switch fills it.
        if (const StageChapterGroupData* group = tables->GetStageGroupDataBySequenceIndex(m_Data->Index)) {
            const int id = m_Data->BattleType == StageSeqData::kTYPE::MainNormal ? kTEXT_MAIN_NORMAL : kTEXT_MAIN_HARD;
            line = texts->GetBundleTextFormating(id, {group->StageMainGroup, group->StageSubGroup, stageName});
        }
        break;
    case StageSeqData::kTYPE::Daily:
        // Two lookups are needed: the stage gives its sub group, and the sub group is converted to
        // the main group that carries the dungeon's name. A miss in either leaves the line empty
        // for the fallback.
        if (const DungeonStageGroupData* group = tables->GetDungeonStageGroupData(m_Data->Index))
            if (const DungeonMainGroupData* main = tables->GetDungeonMainGroupData(TableManager::SubToUpperMainGroup(group->SubGroup)))
                line = texts->GetBundleTextFormating(kTEXT_DAILY, {texts->GetBundleText(main->Index_DESC), stageName});
        break;
    default: break;
    }
    // A stage outside its group tables still shows its name.
    if (line.empty()) line = texts->GetBundleTextFormating(kTEXT_OTHER, {stageName});
    m_StageInfoText->SetText(line);
}

void UIBattleHudPause::UpdatePurposesUI() {
    TextManager* texts = TextManager::Instance();
    // Runs over the text fields, not the stage's goals, so fields beyond the last goal are visited
    // too and can be hidden. Goals beyond the last field are not shown.
    for (size_t i = 0; i < m_StagePurPose.size(); ++i) {
        engine::Text* text = m_StagePurPose[i].Get();
        if (!text) continue;
        // An id of 0 stands for no goal. With two goals and three text fields, the third gets 0
        // and its object is switched off.
        const int id = m_Data && i < m_Data->BattlePurposeID.size() ? m_Data->BattlePurposeID[i].Purpose : 0;
        if (i < m_StagePurPoseObject.size() && m_StagePurPoseObject[i]) m_StagePurPoseObject[i]->SetActive(id > 0);
        if (id <= 0) continue;
        const BattlePurposeData* purpose = TableManager::Instance()->GetBattlePurposeData(id);
        // Three cases: a missing row blanks the text, a value of 1 or more is put into the
        // sentence, and a value below 1 uses the sentence as it is, without a number.
        if (!purpose) text->SetText("");
        else if (purpose->Value >= 1) text->SetText(texts->GetBundleTextFormating(purpose->Index_DESC, {purpose->Value}));
        else text->SetText(texts->GetBundleText(purpose->Index_DESC));
    }
}

// ---- Resume and give up ------------------------------------------------------------------

void UIBattleHudPause::OnTouchGameReStart() {
    // Absent game info is allowed for; the speeds then fall back to 2.5 in fast mode and 1
    // otherwise.
    const GameInfoBase* info = GameInfoBase::HasInstance() ? GameInfoBase::Instance() : nullptr;
    const auto local = DataManager::Instance()->LocalUserData();
    const bool fast = local && local->IS_BATTLE_SPEED_MODE;
    // Time is set running at the player's chosen speed before the screen starts to hide, so the
    // battle already moves during the hide clip.
    engine::Time::SetTimeScale(fast ? (info ? info->Speedx2 : 2.5f) : (info ? info->Speedx1 : 1.0f));
    Hide();
}

// Called from a lambda that captures no this pointer and may run after the screen is gone, so it
// must not depend on the screen's members. Each part is optional: a missing HUD, state manager or
// state machine is passed over.
void UIBattleHudPause::StopBattle() {
    // A give-up within the pause entry's last clip: the entry must not stop time under the result.
    if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>()) hud->StopWaitingForPauseAnimationEnd();
    // The battle must not reach its own result behind the give-up's and report a second time.
    if (!GameStateManager::HasInstance()) return;
    if (GameState::GameFsm* fsm = GameStateManager::Instance()->GetStateFSM()) fsm->Release();
}

void UIBattleHudPause::OnTouchGameEnd() {
    // A refused give-up leaves the battle paused behind the popup.
    if (!DataManager::Instance()->IsTutorialClear(TutorialDialogueData::kTRIGGER_TYPE::GameStart)) {
        if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(kTEXT_TUTORIAL_NOT_CLEARED, false);
        return;
    }
    // Set once a give-up is under way, so a second touch cannot send a second report. Hide clears
    // it again.
    if (IsTouchedGameEnd) return;
    // The battle has already reached its own result, so a give-up would compete with it.
    if (GameStateManager::HasInstance())
        if (const GameState::GameFsm* fsm = GameStateManager::Instance()->GetStateFSM(); fsm && fsm->Current_State() == kGameState::GameResult)
            return;
    if (!m_Data) {
        engine::Log::Error("[UIBattleHudPause] no stage row: the battle cannot be given up");
        return;
    }
    // Set before the branches, so the normal and the challenge route both count as a loss.
    StagePurposeLogger::WinStage = false;
    engine::Ref<UIBattleHudPause> self(this);
    TableManager* tables = TableManager::Instance();
    // The running battle decides which route is taken; the stage row's type is used when there is
    // no game info.
    const bool isChallenge = GameInfoBase::HasInstance() ? GameInfoBase::Instance()->GetChallengeBattleType()
                                                         : m_Data->BattleType == StageSeqData::kTYPE::Challenge;
    if (isChallenge) {
        const ChallengeBossData* current = tables->GetCurrentChallengeBossData();
        // With no current challenge row there is nothing to report, so no request is sent. The
        // player gets a popup with one button, and the battle is not stopped until that button is
        // pressed.
        if (!current) {
            PrefabCreator::CreateOrGetSUI<CommonPopup>([self](CommonPopup* popup) {
                // The escape key is switched off so that the popup is left through its button,
                // which does the stopping and the scene change.
                popup->SetEscapeEvent(false);
                popup->ShowOneButtonPopup(TextManager::Instance()->GetBundleText(kTEXT_NO_CHALLENGE_SEASON), std::nullopt, [self] {
                    if (UIBattleHudPause* pause = self.Get()) pause->IsTouchedGameEnd = true;
                    StopBattle();
                    // Put back to 1 before the scene changes, so the lobby does not inherit the
                    // battle's time scale.
                    engine::Time::SetTimeScale(1);
                    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
                });
            });
            return;
        }
        engine::Time::SetTimeScale(1);
        const ChallengeBossData* row = tables->GetChallengeBossDataBySeqIndex(m_Data->Index);
        // The flag and StopBattle come before the request: while the reply is awaited, neither
        // another touch nor the battle itself can start a second ending.
        IsTouchedGameEnd = true;
        StopBattle();
        // The boss row of this stage is preferred; the current season's row is the fallback when
        // the stage has none.
        NetworkManager::Instance()->ReqChallengeEnd(row ? row->Index : current->Index, false, ClearData{},
                                                    [self](const platform::JSONNode&, bool) {
                                                        if (UIBattleHudPause* pause = self.Get())
                                                            pause->ShowPopup<ChallengeRewardPopup>([](ChallengeRewardPopup* popup) {
                                                                popup->InitData(false, false, nullptr, nullptr);
                                                            });
                                                    });
        return;
    }
    engine::Time::SetTimeScale(1);
    IsTouchedGameEnd = true;
    StopBattle();
    // The callback reads neither of its arguments and opens the lost result if the screen still
    // exists.
    NetworkManager::Instance()->ReqStageEnd(m_Data->Index, false, ClearData{}, [self](const platform::JSONNode&, bool) {
        if (UIBattleHudPause* pause = self.Get())
            pause->ShowPopup<UIBattleHudResult>([](UIBattleHudResult* result) { result->InitData(false, {}, {}); });
    });
}

// Creates a popup, lets initAction fill it, then brings it to the top. Anchors from 0,0 to 1,1
// with zero offsets stretch it over its whole parent, whatever size the prefab was saved with.
template <typename T>
void UIBattleHudPause::ShowPopup(std::function<void(T*)> initAction) {
    PrefabCreator::CreateBundleSUI<T>([initAction](T* popup) {
        if (initAction) initAction(popup);
        UIOrderManager::Instance()->SetTopSUI<T>();
        engine::Transform* rect = popup->GetTransform();
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    });
}

// ---- Hiding and clips --------------------------------------------------------------------

void UIBattleHudPause::Hide() {
    // Cleared even when a hide is already running, so the screen can take a give-up again the next
    // time it is shown.
    IsTouchedGameEnd = false;
    // Keeps OnHide from firing twice and a second hide clip from starting over the first.
    if (m_IsHiding) return;
    OnHide.Invoke();
    // An inactive screen has no clip to show, so it is hidden directly.
    if (!GetSceneObject()->ActiveInHierarchy()) {
        SUI::Hide();
        return;
    }
    StartRoutine(HideCoRoutine());
}

engine::Routine UIBattleHudPause::HideCoRoutine() {
    m_IsHiding = true;
    if (m_Amimation && !m_Hide.empty() && m_Amimation->HasClip(m_Hide)) {
        engine::Routine clip = PlayAnimation(m_Hide);
        co_await std::move(clip);
    }
    // Lowered after the clip and before the base class hides the screen, so a later Hide is not
    // turned away.
    m_IsHiding = false;
    SUI::Hide();
}

// The clip name is taken by value on purpose: the coroutine is suspended between frames, and a
// reference could outlive the caller's string.
engine::Routine UIBattleHudPause::PlayAnimation(std::string clip) {
    engine::Animation* clips = m_Amimation.Get();
    if (!clips || !clips->HasClip(clip)) co_return;
    clips->Play(clip);
    engine::AnimationState* state = clips->GetState(clip);
    if (!state) co_return;
    // Speed 0 stops the player from advancing the clip; the loop moves it by unscaled time
    // instead, so it also plays while the battle's time stands still.
    state->SetSpeed(0);
    float t = 0;
    const float length = state->Length();
    while (true) {
        // Fetched anew each frame, because the component or the clip may have gone while the
        // routine was suspended.
        engine::Animation* player = m_Amimation.Get();
        engine::AnimationState* current = player ? player->GetState(clip) : nullptr;
        if (!current) co_return;
        // Tested before time is added, so the last pose is shown for a frame before the routine
        // ends. With length 0.5 and steps of 0.2, the positions are 0.4, 0.8 and 1.0 (1.2
        // clamped), and the next pass restores the speed and ends. A clip of length 0 ends on the
        // first pass.
        if (t >= length) {
            current->SetSpeed(1);
            co_return;
        }
        t += engine::Time::UnscaledDeltaTime();
        current->SetNormalizedTime(length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f);
        // The pose is applied by hand right after the position is set, so it shows in this frame.
        player->Sample();
        co_await engine::NextFrame();
    }
}
