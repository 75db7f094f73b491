/*
 * Runs the battle HUD: button wiring, wave, turn and boss banners, speech bubbles, auto and speed
 * modes, pause and tooltips. Initialize starts a routine that waits for GameInfoBase, binds the
 * controls and then applies the saved modes. Banners are chains of animation clips whose last
 * callback raises OnTurnStart and may start a speech bubble. Battle state is read from
 * GameInfoBase, and the player's mode choices are kept in LocalUserData. Callbacks that can fire
 * late check an engine::Ref to the HUD before they touch it.
 */
#include "client/battle/UIBattleHud.h"

#include <algorithm>
#include <exception>

#include "client/battle/CharacterManager.h"
#include "client/battle/GameActionTurnState.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UIBattleHudBuff.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UIBattleHudOrderInfoPopup.h"
#include "client/battle/UIBattleHudPause.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/StringExtension.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PopUPHelper.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

// A function-local static, built on first use and shared by all HUD instances. It outlives any one
// of them, so handlers stay attached until they are removed or ClearStaticEvents runs.
engine::Event<>& UIBattleHud::OnTurnStart() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& UIBattleHud::OnWaveEnd() {
    static engine::Event<> event;
    return event;
}

void UIBattleHud::ClearStaticEvents() {
    OnTurnStart().Clear();
    OnWaveEnd().Clear();
}

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool isView) {
    if (obj) obj->SetActive(isView);
}

// Gives null when there is no data manager, so callers must test the result; SafeInitialize then
// treats both saved modes as off.
std::shared_ptr<LocalUserData> LocalRecord() {
    return DataManager::HasInstance() ? DataManager::Instance()->LocalUserData() : nullptr;
}

bool TutorialPlaying() { return TutorialHooks::IsRunnerPlaying(); }

// Reads the whole local position back first, so only x changes and y and z keep their layout
// values.
void MoveEsperPicture(const engine::Ref<engine::SceneObject>& picture, float x) {
    if (!picture) return;
    engine::Vector3 position = picture->GetTransform()->LocalPosition();
    position.x = x;
    picture->GetTransform()->SetLocalPosition(position);
}

} // namespace

// ---- Initialisation -----------------------------------------------------------

void UIBattleHud::Initialize() { StartRoutine(SafeInitialize()); }

engine::Routine UIBattleHud::SafeInitialize() {
    engine::Log::Info("[UIBattleHud] Start() begin");
    // The deadline is in unscaled time, so the wait also ends when the time scale is 0. If
    // GameInfoBase has not appeared by then, the routine leaves without binding anything.
    const double giveUp = engine::Time::UnscaledTime() + kINIT_WAIT;
    while (!GameInfoBase::HasInstance() && engine::Time::UnscaledTime() < giveUp) co_await engine::NextFrame();
    if (!GameInfoBase::HasInstance()) co_return;
    // BindControls indexes buttons 0 to 3 with no size check of its own, so fewer than four must
    // stop here.
    if (m_BattleHudCharacter.empty() || m_BattleHudAtkBtn.size() < 4) {
        engine::Log::Warning("[UIBattleHud] the template lacks its character slots or skill buttons");
        co_return;
    }
    BindControls();
    SetGuideCharacterObj(true);
    SetGuideCharacterObj(false);
    GameInfoBase* info = GameInfoBase::Instance();
    if (m_BattleHudTurnIconObj && m_Challenge) {
        const bool challenge = info->GetChallengeBattleType();
        m_BattleHudTurnIconObj->SetActive(challenge);
        m_Challenge->SetActive(challenge);
        if (challenge && m_UIBattleHudChallenge) m_UIBattleHudChallenge->SetChallengeData();
    }
    std::shared_ptr<LocalUserData> local = LocalRecord();
    // A tutorial starts with both modes off. The change is saved, so the modes remain off after
    // the tutorial until the player turns them on again.
    if (local && TutorialPlaying()) {
        local->IS_BATTLE_AUTO_MODE = false;
        local->IS_BATTLE_SPEED_MODE = false;
        local->Save();
    }
    ApplyAutoMode(local && local->IS_BATTLE_AUTO_MODE);
    ApplyDoubleSpeed(local && local->IS_BATTLE_SPEED_MODE);
}

void UIBattleHud::BindControls() {
    // The handlers capture this reference instead of the bare pointer, because a slot or button
    // may call them after the HUD has gone.
    engine::Ref<UIBattleHud> self = this;
    for (const auto& ref : m_BattleHudCharacter) {
        UIBattleHudCharacterSlot* slot = ref.Get();
        if (!slot) continue;
        slot->OnUltimateSkillClicked = [self](UIBattleHudCharacterSlot* touched) {
            if (UIBattleHud* hud = self.Get()) hud->HandleUltimateSkillActivateButton(touched);
        };
        slot->OnTargetClicked = [self](UIBattleHudCharacterSlot* touched) {
            if (UIBattleHud* hud = self.Get()) hud->HandleTargetClicked(touched);
        };
        if (TouchEventButton* button = slot->BtnOnTouch.Get()) {
            engine::Ref<UIBattleHudCharacterSlot> slotRef = slot;
            // Removing this HUD's handler before adding it keeps a repeated bind from opening the
            // tooltip twice. The slot's own two callbacks are plain assignments and simply replace
            // the old ones.
            button->OnLongClick.Remove(this);
            button->OnLongClick.Add(this, [self, slotRef] {
                // Index 3 selects the ultimate in ShowSkillTooltipByIdx. The unit is asked for at
                // the moment of the long click, so it is the one the slot holds then, not the one
                // it held at binding.
                if (UIBattleHud* hud = self.Get(); hud && slotRef) hud->ShowSkillTooltipByIdx(3, slotRef->GetUnit());
            });
        }
    }
    for (int i = 0; i < 4; ++i) {
        UIBattleHudSkillButton* button = m_BattleHudAtkBtn[i].Get();
        if (!button) continue;
        // This helper captures by reference but is used only within this pass of the loop. The
        // handlers it adds copy i and isOn, so each button keeps its own index.
        auto bind = [&](TouchEventButton* face, bool isOn) {
            if (!face) return;
            face->OnClick.Remove(this);
            face->OnLongClick.Remove(this);
            face->OnClick.Add(this, [self, i, isOn] {
                if (UIBattleHud* hud = self.Get()) hud->OnSkillButtonClick(i, isOn);
            });
            face->OnLongClick.Add(this, [self, i] {
                // A null unit makes ShowSkillTooltipByIdx fall back to the unit whose turn it is.
                if (UIBattleHud* hud = self.Get()) hud->ShowSkillTooltipByIdx(i, nullptr);
            });
        };
        // The on face and the ultimate face report a click as true, the off face as false. A long
        // click opens the same tooltip from each of them.
        bind(button->BtnOnTouch.Get(), true);
        bind(button->BtnOffTouch.Get(), false);
        bind(button->BtnUltimateTouch.Get(), true);
    }
}

void UIBattleHud::InitSetData() {
    for (const auto& slot : m_BattleHudCharacter)
        if (slot) slot->Hide();
}

// ---- Banners -------------------------------------------------------------------

void UIBattleHud::RaiseTurnStart() {
    // Handlers belong to other code and may throw. Catching here lets the banner go on to hide its
    // toast and start the bubble.
    try {
        OnTurnStart().Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[UIBattleHud] OnTurnStart exception: ") + e.what());
    }
}

// The turn line is refreshed on each call, the wave line only when withWave is set. NewTurn passes
// false because it announces a new round within the same wave.
void UIBattleHud::SetBannerLines(bool withWave) {
    const GameInfoBase* info = GameInfoBase::HasInstance() ? GameInfoBase::Instance() : nullptr;
    if (!info) return;
    TextManager* texts = TextManager::Instance();
    if (withWave && m_WaveText) m_WaveText->SetText(texts->GetBundleTextFormating(kTEXT_WAVE, {info->CurBattleWave}));
    if (m_TurnText) m_TurnText->SetText(texts->GetBundleTextFormating(kTEXT_TURN, {info->CurTurn()}));
}

void UIBattleHud::SetStartObj() {
    SetShown(m_BattleHudStart, true);
    SetBannerLines(true);
    // The first button starts switched on and the next two off. The fourth, at index 3, is left as
    // it is.
    for (size_t i = 0; i < m_BattleHudAtkBtn.size() && i < 3; ++i)
        if (m_BattleHudAtkBtn[i]) m_BattleHudAtkBtn[i]->SetOnOffBtn(i == 0);
    engine::Ref<UIBattleHud> self = this;
    auto atEnd = [self] {
        UIBattleHud* hud = self.Get();
        if (!hud) return;
        RaiseTurnStart();
        // A turn-start handler may have destroyed the HUD, which would leave the raw pointer hud
        // dangling, so the reference is tested again before further use.
        if (!self) return;
        SetShown(hud->m_BattleHudStart, false);
        SetShown(hud->m_TurnWaveToast, false);
        try {
            hud->SetBubble();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[UIBattleHud] SetBubble crash: ") + e.what());
        }
    };
    // Without an animation component no clip end would ever arrive, so the end step runs at once
    // and the turn start is still raised.
    if (!m_Animation) {
        atEnd();
        return;
    }
    m_StartRoutine = AnimationExtension::BlendAndInvoke(*m_Animation, kSTART_CLIP, atEnd);
}

// Plays one clip and then runs the next step of the chain, or runs it immediately if there is no
// animation component. The step is skipped when the HUD has gone by the time the clip ends, which
// is why callers may capture this directly in it.
void UIBattleHud::PlayBannerClip(const char* clip, std::function<void()> then) {
    if (!m_Animation) {
        then();
        return;
    }
    engine::Ref<UIBattleHud> self = this;
    m_BannerRoutine = AnimationExtension::BlendAndInvoke(*m_Animation, clip, [self, then = std::move(then)] {
        if (self) then();
    });
}

// The common tail of the banners. Wave and boss banners pass true, which also restores the attack
// buttons they faded out; a new round passes false, leaves the buttons alone and shows no bubble.
void UIBattleHud::EndBanner(bool withBubble) {
    PlayBannerClip(kTURN_CHANGE_CLIP, [this, withBubble] {
        // The wave and boss banners faded the buttons and the strip out, the end of a
        // round the strip and the turn counter: the turn change brings them back.
        if (withBubble && m_BattleHudAtkBtnCanvasGroup) m_BattleHudAtkBtnCanvasGroup->SetAlpha(1);
        if (UIBattleHudOrder* order = m_Order.Get()) order->SetAlpha(1);
        if (m_BattleHudTurnCanvasGroup) m_BattleHudTurnCanvasGroup->SetAlpha(1);
        engine::Ref<UIBattleHud> self = this;
        RaiseTurnStart();
        // Handlers of the turn start may have destroyed the HUD, and the lines below use its
        // members.
        if (!self) return;
        SetShown(m_TurnWaveToast, false);
        if (withBubble) {
            engine::Log::Info("SetBubble");
            SetBubble();
        }
    });
}

// Fades out the order strip and attack buttons, which EndBanner(true) brings back. The sequence is
// the wave popup clip, the Esper picture, the turn change clip, OnTurnStart and last the bubble.
void UIBattleHud::NewWave() {
    MoveEsperPicture(m_EsperCharacter, kBANNER_ESPER_X);
    if (UIBattleHudOrder* order = m_Order.Get()) order->SetAlpha(0);
    if (m_BattleHudAtkBtnCanvasGroup) m_BattleHudAtkBtnCanvasGroup->SetAlpha(0);
    SetShown(m_TurnWaveToast, true);
    SetBannerLines(true);
    // Blended in beside the popup clip below. Only the end of the popup clip moves the chain on.
    if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kWAVE_CHANGE_CLIP);
    PlayBannerClip(kWAVE_TURN_POPUP_CLIP, [this] {
        SetEsperCharacterObj(true);
        EndBanner(true);
    });
}

void UIBattleHud::NewTurn() {
    SetShown(m_TurnWaveToast, true);
    SetBannerLines(false);
    PlayBannerClip(kTURN_POPUP_CLIP, [this] {
        SetEsperCharacterObj(true);
        EndBanner(false);
    });
}

// Runs three clips in turn: the boss alarm, the wave popup and, inside EndBanner, the turn change.
// Each starts in the callback of the one before, so the alarm objects are hidden before the wave
// toast appears.
void UIBattleHud::BossAlarm() {
    MoveEsperPicture(m_EsperCharacter, kBANNER_ESPER_X);
    if (UIBattleHudOrder* order = m_Order.Get()) order->SetAlpha(0);
    if (m_BattleHudAtkBtnCanvasGroup) m_BattleHudAtkBtnCanvasGroup->SetAlpha(0);
    SetShown(m_BossMonsterAlarm, true);
    SetShown(m_BossMonsterParticleObj, true);
    PlayBannerClip(kBOSS_ALARM_CLIP, [this] {
        SetShown(m_BossMonsterAlarm, false);
        SetShown(m_BossMonsterParticleObj, false);
        SetShown(m_TurnWaveToast, true);
        SetBannerLines(true);
        if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kWAVE_CHANGE_CLIP);
        PlayBannerClip(kWAVE_TURN_POPUP_CLIP, [this] {
            // The boss HP clip is blended in just before the turn change clip starts, so the two
            // overlap.
            if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kBOSS_HP_CLIP);
            EndBanner(true);
        });
    });
}

// ---- Speech bubble ----------------------------------------------------------------

void UIBattleHud::SetBubble() {
    if (TutorialPlaying() || !GameInfoBase::HasInstance()) return;
    const GameInfoBase* info = GameInfoBase::Instance();
    // A battle without stage data has no wave table to look in, so it shows no bubble.
    if (!info->m_StageSeqData) return;
    const auto& waves = TableManager::Instance()->GetBattleWaveDatas(info->m_StageSeqData->Index);
    auto wave = waves.find(info->CurBattleWave);
    if (wave == waves.end() || !wave->second.IsBubbleDialogue) return;
    // A bubble still running is stopped first, because two routines would write to the same text
    // and portrait.
    if (m_BubbleCoroutine) StopRoutine(m_BubbleCoroutine);
    // The rows are pointers into the loaded tables and the routine keeps them as they are, so the
    // tables must outlive the bubble.
    std::vector<const BubbleDialogueData*> rows = TableManager::Instance()->GetBubbleDatas(wave->second.BubbleDialogueGroup);
    // A stable sort keeps rows of equal rank in table order. Ranks 2, 1, 1 play as the two 1s in
    // their listed order, then the 2.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BubbleDialogueData* a, const BubbleDialogueData* b) { return a->DialougeSort < b->DialougeSort; });
    m_BubbleCoroutine = StartRoutine(BubbleRoutine(std::move(rows)));
}

// Plays the rows strictly one after another, each starting when the previous one has hidden its
// bubble. An empty list just shows the bubble object and hides it again.
engine::Routine UIBattleHud::BubbleRoutine(std::vector<const BubbleDialogueData*> rows) {
    SetShown(m_BubbleObject, true);
    for (const BubbleDialogueData* row : rows) {
        engine::Routine element = BubbleRoutineElement(row);
        co_await std::move(element);
    }
    SetShown(m_BubbleObject, false);
    // Clearing the handle tells SetBubble that there is no bubble left to stop.
    m_BubbleCoroutine = {};
}

engine::Routine UIBattleHud::BubbleRoutineElement(const BubbleDialogueData* row) {
    SetShown(m_BubbleCharacterObject, row->PortraitCharacter != 0);
    ResourcesLoad::UpdateEsperListSlot(m_BubbleCharacterImage.Get(), row->PortraitCharacter);
    if (m_BubbleText) m_BubbleText->SetText(TextManager::Instance()->GetBundleText(row->DialougeString));
    // A missing clip or animation component counts as length 0, so the row still advances.
    auto clipLength = [this](const char* clip) {
        std::shared_ptr<engine::AnimationClip> found = m_Animation ? m_Animation->GetClip(clip) : nullptr;
        return found ? found->Length() : 0.0f;
    };
    if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kBUBBLE_SHOW_CLIP);
    co_await engine::Presentation::Wait(clipLength(kBUBBLE_SHOW_CLIP));
    // Only the Time type holds the text; other types go straight from the show clip to the hide
    // clip. With both clips 0.5 long and a value of 2, the waits asked for are 0.5, 2 and 0.5.
    if (row->ClearType == BubbleDialogueData::kCLEAR_TYPE::Time) co_await engine::Presentation::Wait(row->ClearTypeValue);
    if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kBUBBLE_HIDE_CLIP);
    co_await engine::Presentation::Wait(clipLength(kBUBBLE_HIDE_CLIP));
}

// ---- Views -------------------------------------------------------------------------

void UIBattleHud::SetBattleHudTurn(int turn) {
    if (m_BattleHudTurnText) m_BattleHudTurnText->SetText(std::to_string(turn));
}

// Reads the number back from the label, which is the HUD's only store of it here. Without a label
// the answer is 0.
int UIBattleHud::BattleHudTurn() const {
    return m_BattleHudTurnText ? StringExtension::ToInt(m_BattleHudTurnText->GetText()) : 0;
}

void UIBattleHud::SetSkillBtn(bool isView) {
    for (size_t i = 0; i < m_BattleHudAtkBtn.size(); ++i) {
        UIBattleHudSkillButton* button = m_BattleHudAtkBtn[i].Get();
        if (!button) continue;
        // With isView true, buttons 0 to 2 are shown and those from 3 on hidden; with false it is
        // the other way round. The two groups are never visible together through this call.
        if ((i < 3) == isView) button->Show();
        else button->Hide();
    }
}

void UIBattleHud::SetHorizontalLayoutGroup(bool bView) {
    if (m_HorizontalLayoutGroup) m_HorizontalLayoutGroup->SetEnabled(bView);
}

void UIBattleHud::SetGuideCharacterObj(bool isView) {
    SetShown(m_GuideCharacter, isView);
    if (UISpineCharacter* character = m_UISpineGuideCharacter.Get()) {
        character->GetSceneObject()->SetActive(isView);
        character->SetCamera(false);
    }
}

void UIBattleHud::SetEsperCharacterObj(bool isView) { SetShown(m_EsperCharacter, isView); }

void UIBattleHud::SetInitOrderTurn(const std::vector<UnitBaseData>& turnList) {
    m_OrderTurn = turnList;
    if (UIBattleHudOrder* order = m_Order.Get()) order->SetInitOrderTurn(turnList);
}

void UIBattleHud::ClearOrderView() {
    if (UIBattleHudOrder* order = m_Order.Get()) order->ClearOrderView();
}

void UIBattleHud::SetOrderView(uint64_t index) {
    m_RemovedOrderSlots.push_back(index);
    UIBattleHudOrder* order = m_Order.Get();
    if (!order) return;
    // Index 0 stands for whichever slot is first in the strip, while other values name a
    // particular slot. The index is recorded above even when there is no strip to update.
    if (index == 0) order->RemoveFirstSlot();
    else order->RemoveSlot(index);
}

void UIBattleHud::SetCharacterUltimateGauge(int index, float value) {
    for (const auto& slot : m_BattleHudCharacter)
        if (slot && slot->Index == index) slot->SetUltimateGauge(value);
}

void UIBattleHud::SetAttackStack() {
    // The label is refreshed only while a unit has the action turn; at other times it keeps its
    // last number.
    if (!CharacterManager::HasInstance() || !CharacterManager::Instance()->GetUnitActionTurn()) return;
    if (m_CurrentSkillPointText) m_CurrentSkillPointText->SetText(std::to_string(GameInfoBase::Instance()->SkillPoint));
}

int UIBattleHud::SkillPointText() const {
    return m_CurrentSkillPointText ? StringExtension::ToInt(m_CurrentSkillPointText->GetText()) : 0;
}

// Hides the HUD through its canvas group instead of deactivating the object. Button state is reset
// before hiding, and IsUIActive reads the same two group settings back.
void UIBattleHud::SetUIActive(bool isView) {
    if (!isView) ResetButtonState();
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        group->SetInteractable(isView);
        group->SetAlpha(isView ? 1 : 0);
    }
}

bool UIBattleHud::IsUIActive() const {
    const engine::CanvasGroup* group = m_CanvasGroup.Get();
    return group && group->Interactable() && group->Alpha() > 0;
}

void UIBattleHud::SetOptionActive(bool isOn) { SetShown(m_RootOption, isOn); }

bool UIBattleHud::IsTargetAlliesWithoutSelected(TargetType target) const {
    const int value = static_cast<int>(target);
    // Accepts the target values 2 to 14 except SelectedAlly, so 1 and 15 both give false.
    return value >= 2 && value <= 14 && target != TargetType::SelectedAlly;
}

// The skill selection is the opposite of the acting and heartbeat objects: exactly one side is
// asked to show for either value.
void UIBattleHud::SetWaitAttack(bool isView) {
    m_WaitAttack = isView;
    SetShown(m_SkillSelectObj, isView);
    SetShown(m_ActingObj, !isView);
    SetShown(m_HeartbeatObj, !isView);
}

void UIBattleHud::ToggleSwitches(bool isPlayer) {
    m_PlayerSide = isPlayer;
    SetShown(m_PlayerObj, isPlayer);
    SetShown(m_EnemyObj, !isPlayer);
    if (engine::Renderer* renderer = targetColorSwitchRenderer.Get())
        renderer->GetMaterial()->SetFloat(kSIDE_SWITCH_FLOAT, isPlayer ? 1.0f : 0.0f);
    SetMaterialColor(isPlayer);
}

// Does the same as ToggleSwitches but drives a different shader float, so a material must offer
// the property that its caller's variant sets.
void UIBattleHud::ToggleLeftRightSwitches(bool isPlayer) {
    m_PlayerSide = isPlayer;
    SetShown(m_PlayerObj, isPlayer);
    SetShown(m_EnemyObj, !isPlayer);
    if (engine::Renderer* renderer = targetColorSwitchRenderer.Get())
        renderer->GetMaterial()->SetFloat(kSIDE_LEFT_RIGHT_FLOAT, isPlayer ? 1.0f : 0.0f);
    SetMaterialColor(isPlayer);
}

void UIBattleHud::SetMaterialColor(bool isPlayer) {
    // In 8-bit terms the player's side is about (114, 234, 255), a light blue, and the enemy's
    // (255, 93, 93), a red.
    const engine::Color colour = isPlayer ? engine::Color{0.44705883f, 0.91764706f, 1, 1} : engine::Color{1, 0.3647059f, 0.3647059f, 1};
    for (const auto& ref : targetColorRenderer)
        if (engine::Renderer* renderer = ref.Get()) renderer->GetMaterial()->SetColor(kSIDE_COLOR, colour);
}

// ---- Standing pictures -------------------------------------------------------------

void UIBattleHud::SetChoiseSpine(UnitBase* unitData, kLDUnitState face) {
    // Unit and face are recorded before the null test, so a null unit clears ChoiseUnit while the
    // picture on screen stays unchanged.
    m_ChoiseUnit = unitData;
    m_ChoiseFace = face;
    if (!unitData) return;
    if (UISpineCharacter* picture = m_UISpineCharacter.Get()) {
        picture->InitSetEsperData(unitData);
        if (UnitSpineModel* model = picture->GetUnitSpineModel()) model->SetFaceAnimation(face, unitData->m_Cuid);
    }
    // The burst object goes with Face_11 alone, so choosing another face, such as Face_09 in
    // SetEsperHit, switches it off.
    SetShown(m_EsperCharacterBurst, face == kLDUnitState::Face_11);
}

void UIBattleHud::SetEsperHit(UnitBase* unitData) {
    SetChoiseSpine(unitData, kLDUnitState::Face_09);
    SetEsperCharacterObj(true);
}

UnitBase* UIBattleHud::ChoiseUnit() const { return m_ChoiseUnit.Get(); }

UnitSpineModel* UIBattleHud::GetChoiseSpine() const {
    return m_UISpineCharacter ? m_UISpineCharacter->GetUnitSpineModel() : nullptr;
}

// ---- Auto and speed ------------------------------------------------------------------

void UIBattleHud::OnTouchAuto() {
    if (isButtonCooldown) return;
    // The cooldown starts before the checks below, so a tap that is turned away still blocks the
    // next one for that time.
    StartCooldown(kBUTTON_COOLDOWN);
    const GameInfoBase* info = GameInfoBase::HasInstance() ? GameInfoBase::Instance() : nullptr;
    if (!info || info->isSpecial || info->isGuiding) return;
    std::shared_ptr<LocalUserData> local = LocalRecord();
    const bool enabled = !(local && local->IS_BATTLE_AUTO_MODE);
    ApplyAutoMode(enabled);
    engine::Log::Info(std::string("[Auto] FSM 비활성 상태에서 UI 토글만 적용됨 (") + (enabled ? "True" : "False") + ")");
    if (local) {
        local->IS_BATTLE_AUTO_MODE = enabled;
        local->Save();
    }
}

void UIBattleHud::ApplyAutoMode(bool enabled) {
    // Asking for the mode already in force does nothing, so the on and off pictures change only
    // with a real switch.
    if (!GameInfoBase::HasInstance() || GameInfoBase::Instance()->InGameAuto == enabled) return;
    // The flag stays up through all the waits of ApplyAutoRoutine, so a switch asked for during
    // the attack hold is refused, not queued.
    if (isAutoProcessing) {
        engine::Log::Warning("[Auto] 오토 모드 전환 중 중복 호출 방지");
        return;
    }
    m_AutoRoutine = StartRoutine(ApplyAutoRoutine(enabled));
}

// Changes the mode only when a game state machine exists; otherwise it logs a warning and leaves
// InGameAuto as it was. Switching off finishes without waiting, while switching on also tries to
// start the current turn's attack.
engine::Routine UIBattleHud::ApplyAutoRoutine(bool enabled) {
    isAutoProcessing = true;
    if (!GameStateManager::HasInstance()) {
        engine::Log::Warning("[Auto] GameStateManager.Instance is null — aborting Auto routine");
    } else if (!GameStateManager::Instance()->GetStateFSM()) {
        engine::Log::Warning("[Auto] GameStateManager FSM is null — skipping Auto routine");
    } else {
        GameInfoBase::Instance()->InGameAuto = enabled;
        SetShown(autoBtn_On, enabled);
        SetShown(autoBtn_Off, !enabled);
        if (enabled) {
            if (m_Animation) {
                AnimationExtension::BlendNaturally(*m_Animation, kAUTO_CLICK_CLIP);
                AnimationExtension::BlendNaturally(*m_Animation, kAUTO_CLIP);
            }
            co_await engine::NextFrame();
            SetWaitAttack(false);
            ToggleSwitches(true);
            co_await engine::WaitSeconds(kAUTO_START_DELAY);
            // The battle may have ended during the delay, so both singletons and the current state
            // are looked up afresh.
            GameInfoBase* info = GameInfoBase::HasInstance() ? GameInfoBase::Instance() : nullptr;
            GameActionTurnState* turn =
                GameStateManager::HasInstance() ? GameStateManager::Instance()->GetCurrentFsmState<GameActionTurnState>() : nullptr;
            // An attack already under way is left alone. Otherwise IsAttackIng is raised before
            // OnStartGame and held for a fixed time, which keeps this path from starting a second
            // attack meanwhile.
            if (info && turn && !info->IsAttackIng) {
                info->IsAttackIng = true;
                turn->OnStartGame();
                co_await engine::WaitSeconds(kAUTO_ATTACK_HOLD);
                if (GameInfoBase::HasInstance()) GameInfoBase::Instance()->IsAttackIng = false;
            }
        }
    }
    // Reached from each branch above, including the warnings, so a failed switch does not block
    // later ones.
    isAutoProcessing = false;
}

void UIBattleHud::OnTouchSpeed() {
    if (isButtonCooldown) return;
    StartCooldown(kBUTTON_COOLDOWN);
    std::shared_ptr<LocalUserData> local = LocalRecord();
    const bool enabled = !(local && local->IS_BATTLE_SPEED_MODE);
    ApplyDoubleSpeed(enabled);
    if (local) {
        local->IS_BATTLE_SPEED_MODE = enabled;
        local->Save();
    }
}

void UIBattleHud::ApplyDoubleSpeed(bool enabled) {
    SetShown(speedBtn_On, enabled);
    SetShown(speedBtn_Off, !enabled);
    if (enabled && m_Animation) {
        AnimationExtension::BlendNaturally(*m_Animation, kSPEED_CLICK_CLIP);
        AnimationExtension::BlendNaturally(*m_Animation, kSPEED_CLIP);
    }
    const GameInfoBase* info = GameInfoBase::HasInstance() ? GameInfoBase::Instance() : nullptr;
    // Without GameInfoBase the speeds fall back to 1 and 2.5. Despite the method's name, the fast
    // speed is whatever Speedx2 holds, not a fixed factor of two.
    const float x1 = info ? info->Speedx1 : 1.0f, x2 = info ? info->Speedx2 : 2.5f;
    engine::Time::SetTimeScale(enabled ? x2 : x1);
}

// ---- Pause -----------------------------------------------------------------------------

void UIBattleHud::OnTouchPause() {
    if (m_Animation) {
        // Stopping the clip first makes a repeated tap play it from the beginning.
        m_Animation->Stop(kPAUSE_CLIP);
        AnimationExtension::BlendNaturally(*m_Animation, kPAUSE_CLIP);
    }
    // Only one pause routine may be pending, or an older one could set the time scale to 0 after
    // the player has resumed.
    if (m_WaitForAnimationEnd) StopRoutine(m_WaitForAnimationEnd);
    m_WaitForAnimationEnd = StartRoutine(WaitForPauseAnimationEnd(kPAUSE_CLIP));
}

// Waits for the clip, opens the pause popup, waits the same length again and only then freezes
// time. With a length of 0.5, the popup opens after the first 0.5 and the freeze follows another
// 0.5 later.
engine::Routine UIBattleHud::WaitForPauseAnimationEnd(std::string clipName) {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    std::shared_ptr<engine::AnimationClip> clip = m_Animation ? m_Animation->GetClip(clipName) : nullptr;
    const double length = engine::Presentation::Seconds(clip ? clip->Length() : 0.0f);
    co_await engine::WaitSeconds(length);
    if (UIBattleHudPause* open = UIInstanceManager::Instance()->GetObject<UIBattleHudPause>()) {
        open->Show();
    } else {
        engine::Ref<UIBattleHud> self = this;
        PrefabCreator::CreateBundleSUI<UIBattleHudPause>([self, stage](UIBattleHudPause* popup) {
            engine::Transform* rect = popup->GetTransform();
            // Stretches the popup over its whole parent: anchors at opposite corners, with no
            // offsets and a scale of 1.
            rect->SetLocalScale({1, 1, 1});
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
            popup->Initialize(stage);
            UIBattleHud* hud = self.Get();
            if (!hud) return;
            // Closing the popup stops this routine, so a popup closed during the second wait is
            // not followed by a freeze. Removing before adding keeps it to one handler.
            popup->OnHide.Remove(hud);
            popup->OnHide.Add(hud, [self] {
                if (UIBattleHud* owner = self.Get()) owner->StopWaitingForPauseAnimationEnd();
            });
        });
    }
    // Measured in unscaled time, so the current battle speed does not shorten or stretch this
    // wait.
    const double end = engine::Time::UnscaledTime() + length;
    while (engine::Time::UnscaledTime() < end) co_await engine::NextFrame();
    engine::Time::SetTimeScale(0);
    m_WaitForAnimationEnd = {};
}

// Cancels a freeze that is still to come. It does not touch the time scale, so a freeze already
// made remains.
void UIBattleHud::StopWaitingForPauseAnimationEnd() {
    if (m_WaitForAnimationEnd) StopRoutine(m_WaitForAnimationEnd);
    m_WaitForAnimationEnd = {};
}

// ---- Tooltips ---------------------------------------------------------------------------

void UIBattleHud::ShowSkillTooltipByIdx(int idx, UnitBase* unit) {
    if (!unit && CharacterManager::HasInstance()) unit = CharacterManager::Instance()->UnitisActionTurn();
    if (!unit || !unit->actorDataInfo) return;
    const ActorBaseSkillGroup& skills = unit->actorDataInfo->BaseSkillGroup;
    int skillId = 0;
    switch (idx) {
    case 0: skillId = skills.NormalAttack; break;
    case 1: skillId = skills.Active1S; break;
    case 2:
        // Without guide data the id stays 0 and goes to the table lookup like any other;
        // ShowSkillToolTip ignores a null result.
        if (const GuideData* guide = unit->GetGuideData()) skillId = guide->BaseSkillGroup.Guiding;
        break;
    case 3: skillId = skills.Ultimate; break;
    default: return;
    }
    ShowSkillToolTip(TableManager::Instance()->GetSkillData(skillId));
}

void UIBattleHud::ShowSkillToolTip(const SkillData* skill) {
    if (!skill) return;
    HideSkillToolTip();
    // An instance already registered is reused and refilled, so a new tooltip is built only when
    // there is none.
    if (UIToolTip* open = UIInstanceManager::Instance()->GetObject<UIToolTip>()) {
        m_toolTip = open;
        SetupAndShow(skill);
        return;
    }
    // Turns away a call made while CreateSUI below is still running, which would build a second
    // tooltip.
    if (_isCreatingToolTip) return;
    _isCreatingToolTip = true;
    engine::Ref<UIBattleHud> self = this;
    PrefabCreator::CreateSUI<UIToolTip>([self, skill](UIToolTip* created) {
        UIBattleHud* hud = self.Get();
        if (!hud) return;
        hud->_isCreatingToolTip = false;
        UIOrderManager::Instance()->SetTopSUI<UIToolTip>();
        hud->m_toolTip = created;
        hud->SetupAndShow(skill);
    });
    // A template that failed to build must not block the next try.
    _isCreatingToolTip = false;
}

void UIBattleHud::SetupAndShow(const SkillData* skill) {
    UIToolTip* tooltip = m_toolTip.Get();
    if (!tooltip || !skill) return;
    tooltip->Show();
    tooltip->GetTransform()->SetAsLastSibling();
    tooltip->InitToolTip(true);
    tooltip->SetSkillInfo(*skill);
    // Layout is rebuilt at once, after the text has been set, so the tooltip takes the size of the
    // new skill text without waiting for a later layout pass.
    engine::Canvas::ForceUpdateCanvases();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(tooltip->GetTransform());
}

void UIBattleHud::HideSkillToolTip() {
    if (UIToolTip* tooltip = m_toolTip.Get()) {
        tooltip->OnTouchEnd();
        tooltip->Hide();
    }
}

void UIBattleHud::ReceiveObject(const std::any& message, SBehaviour* obj) {
    // The pointer form of any_cast gives null for a message of another type, so foreign messages
    // are ignored without an exception.
    const kNOTIFY* notice = std::any_cast<kNOTIFY>(&message);
    if (!notice || *notice != kNOTIFY::ShowBuffTooltip) return;
    UIBattleHudBuff* icon = dynamic_cast<UIBattleHudBuff*>(obj);
    if (!icon) return;
    // The tooltip may be ready only after the icon has gone, so place holds a reference and does
    // nothing once it is empty.
    engine::Ref<UIBattleHudBuff> iconRef = icon;
    auto place = [iconRef](EnemySkillInfoBuffTooltip* tooltip) {
        UIBattleHudBuff* shown = iconRef.Get();
        if (!shown || !tooltip) return;
        tooltip->InGameShow(shown->GetTransform(), shown->buffTableData);
        PopUPHelper::CenterTooltipOn(shown->GetTransform(), tooltip->GetTransform(), {0, 0});
    };
    if (EnemySkillInfoBuffTooltip* open = UIInstanceManager::Instance()->GetObject<EnemySkillInfoBuffTooltip>()) {
        m_BuffTooltip = open;
        place(open);
        return;
    }
    engine::Ref<UIBattleHud> self = this;
    PrefabCreator::CreateSUI<EnemySkillInfoBuffTooltip>([self, place](EnemySkillInfoBuffTooltip* created) {
        UIBattleHud* hud = self.Get();
        if (!hud) return;
        UIOrderManager::Instance()->SetTopSUI<EnemySkillInfoBuffTooltip>();
        // Remembered so that a later HideBuffTooltip notice, handled in Notify, can find the
        // tooltip to hide.
        hud->m_BuffTooltip = created;
        place(created);
    });
}

void UIBattleHud::Notify(const std::any& notice) {
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    if (value && *value == kNOTIFY::HideBuffTooltip)
        if (EnemySkillInfoBuffTooltip* tooltip = m_BuffTooltip.Get()) tooltip->Hide();
}

// ---- Order information popup --------------------------------------------------------------

void UIBattleHud::GetOrCreateOrderInfoPopup(std::function<void(UIBattleHudOrderInfoPopup*)> onReady) {
    if (engine::SceneObject* cached = cachedOrderInfoPopup.Get()) {
        // A cached popup is passed on without being shown, while a new one is shown first, so
        // onReady must call Show itself. The component lookup can give null, which onReady must
        // also allow for.
        if (onReady) onReady(cached->GetComponent<UIBattleHudOrderInfoPopup>());
        return;
    }
    engine::Ref<UIBattleHud> self = this;
    PrefabCreator::CreateBundleSUI<UIBattleHudOrderInfoPopup>([self, onReady](UIBattleHudOrderInfoPopup* popup) {
        // If the HUD has gone, the popup is not cached, but it is still shown and handed to
        // onReady.
        if (UIBattleHud* hud = self.Get()) hud->cachedOrderInfoPopup = popup->GetSceneObject();
        popup->Show();
        if (onReady) onReady(popup);
    });
}

void UIBattleHud::ShowOrderInfoPopup(const UnitBaseData& entry) {
    // The entry is copied into the callback because the popup may be built after the caller's
    // reference has ended.
    GetOrCreateOrderInfoPopup([entry](UIBattleHudOrderInfoPopup* popup) {
        if (!popup) return;
        popup->Show();
        popup->InitData(entry);
    });
}
