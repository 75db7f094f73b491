#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/BattleTypes.h"
#include "client/battle/UnitBaseData.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class Renderer;
class Text;
} // namespace engine

enum class kSkillType;
enum class TargetType;
enum class UltimateGaugeChargeType;
struct ActorBaseSkillGroup;
struct SkillData;
class EnemySkillInfoBuffTooltip;
class UIBattleHudChallenge;
class UIBattleHudCharacterSlot;
class UIBattleHudOrder;
class UIBattleHudOrderInfoPopup;
class UIBattleHudSkillButton;
class UIBattleHudSkillPointSlot;
class GuideData;
struct SkillData;
class UIGuidingSkillCutInTimeline;
class UISpineCharacter;
class UIToolTip;
class UnitBase;
class UnitSpineModel;
struct BubbleDialogueData;

// The battle screen: character slots, skill buttons, skill points, the turn
// counter, the order strip, the banners, the pictures, the speech bubble, the
// auto, speed and pause controls and the tooltips.
class UIBattleHud : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIBattleHud")

    enum class kNOTIFY { ShowBuffTooltip = 0, HideBuffTooltip = 1 };
    using OnAnimationDelegate = std::function<void()>;

    static constexpr const char* kSTART_CLIP = "BattleHud_BattleStart_Design";
    // The wave, round and boss banners' clips.
    static constexpr const char* kWAVE_CHANGE_CLIP = "BattleHud_WaveChange";
    static constexpr const char* kWAVE_TURN_POPUP_CLIP = "BattleHud_WaveTurnPopup_Design";
    static constexpr const char* kTURN_POPUP_CLIP = "BattleHud_TurnPopup_Design";
    static constexpr const char* kTURN_CHANGE_CLIP = "BattleHud_TurnChange";
    static constexpr const char* kBOSS_ALARM_CLIP = "BattleHud_BossMonsterAllam_Show";
    static constexpr const char* kBOSS_HP_CLIP = "BattleHud_BossHP_Show";
    static constexpr const char* kBUBBLE_SHOW_CLIP = "BattleHud_BubbleSpeech_Show";
    static constexpr const char* kBUBBLE_HIDE_CLIP = "BattleHud_BubbleSpeech_Hide";
    static constexpr const char* kAUTO_CLICK_CLIP = "Button_BattleAutoClick";
    static constexpr const char* kAUTO_CLIP = "Button_BattleAuto";
    static constexpr const char* kSPEED_CLICK_CLIP = "Button_BattleX2Click";
    static constexpr const char* kSPEED_CLIP = "Button_BattleX2";
    static constexpr const char* kPAUSE_CLIP = "Button_BattlePause";
    // The banners' lines: the wave and the round, one number each.
    static constexpr int kTEXT_WAVE = 300031;
    static constexpr int kTEXT_TURN = 300032;
    // Where the wave and boss banners put the esper picture.
    static constexpr float kBANNER_ESPER_X = 300;
    static constexpr int kMAX_SKILL_POINT = 5;
    static constexpr float kINIT_WAIT = 3.0f;
    static constexpr float kAUTO_START_DELAY = 0.05f;
    static constexpr float kAUTO_ATTACK_HOLD = 0.25f;
    static constexpr const char* kSIDE_SWITCH_FLOAT = "_Enermy_Color_Switch";
    static constexpr const char* kSIDE_LEFT_RIGHT_FLOAT = "_Left_Right_Swich";
    static constexpr const char* kSIDE_COLOR = "_Color";

    // A start, wave, round or boss banner has ended. Subscribers add themselves
    // before a banner and remove themselves when called; it outlives a HUD.
    static engine::Event<>& OnTurnStart();
    // A wave was cleared and another follows.
    static engine::Event<>& OnWaveEnd();
    // Both lose their handlers: a handler left by one battle must not run in the next.
    static void ClearStaticEvents();

    bool _isCreatingToolTip = false;
    engine::RoutineHandle m_WaitForAnimationEnd;
    engine::Event<> OnActionNormalAttack;
    engine::Event<> OnActionSkillAttack;
    engine::Event<> OnActionGuiding;
    engine::Event<int> OnActionUltimateCharacter;
    engine::Event<> OnActionUltimate;
    bool isAutoProcessing = false;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::CanvasGroup> m_BattleHudTurnCanvasGroup;
    engine::Ref<engine::SceneObject> m_BattleHudTurnIconObj;
    engine::Ref<engine::Text> m_BattleHudTurnText;
    // The acting esper's standing picture; it and the guide picture carry a UISpineCharacterAnim.
    engine::Ref<engine::SceneObject> m_EsperCharacter;
    engine::Ref<engine::SceneObject> m_EsperCharacterBurst;
    engine::Ref<UISpineCharacter> m_UISpineCharacter;
    engine::Ref<engine::SceneObject> m_GuideCharacter;
    engine::Ref<UISpineCharacter> m_UISpineGuideCharacter;
    engine::Ref<engine::SceneObject> m_BattleHudStart;
    // The row of character slots.
    engine::Ref<engine::SceneObject> PlayerCharacterSlot;
    engine::Ref<engine::HorizontalLayoutGroup> m_HorizontalLayoutGroup;
    engine::Ref<engine::SceneObject> m_TurnWaveToast;
    engine::Ref<engine::Text> m_TurnText;
    engine::Ref<engine::Text> m_WaveText;
    std::vector<engine::Ref<UIBattleHudCharacterSlot>> m_BattleHudCharacter;
    std::vector<engine::Ref<UIBattleHudSkillButton>> m_BattleHudAtkBtn;
    engine::Ref<engine::CanvasGroup> m_BattleHudAtkBtnCanvasGroup;
    engine::Ref<engine::Transform> m_SkillPointRoot;
    // Slot i stands for the (i + 1)-th point.
    std::vector<engine::Ref<UIBattleHudSkillPointSlot>> m_BattleHudSkillPoint;
    engine::Ref<engine::Text> m_CurrentSkillPointText;
    engine::Ref<engine::Transform> m_SkillPointGain;
    engine::Ref<engine::Transform> m_SkillPointUse;
    engine::Ref<UIGuidingSkillCutInTimeline> m_UIGuidingSkillCutInTimeline;
    engine::Ref<engine::SceneObject> m_BossMonsterAlarm;
    engine::Ref<engine::SceneObject> m_BossMonsterParticleObj;
    engine::Ref<UIBattleHudOrder> m_Order;
    engine::Ref<UIToolTip> m_toolTip;
    engine::Ref<EnemySkillInfoBuffTooltip> m_BuffTooltip;
    engine::Ref<engine::SceneObject> m_BubbleObject;
    engine::Ref<engine::SceneObject> m_BubbleCharacterObject;
    engine::Ref<engine::Image> m_BubbleCharacterImage;
    engine::Ref<engine::Text> m_BubbleText;
    engine::Ref<engine::SceneObject> m_battleHudOrderInfoPopupObj;
    engine::Ref<engine::SceneObject> cachedOrderInfoPopup;
    engine::Ref<engine::SceneObject> m_Challenge;
    // Present in a challenge battle.
    engine::Ref<UIBattleHudChallenge> m_UIBattleHudChallenge;
    // Tutorial steps hide the option buttons.
    engine::Ref<engine::SceneObject> m_RootOption;
    engine::Ref<engine::SceneObject> autoBtn_On, autoBtn_Off;
    engine::Ref<engine::SceneObject> speedBtn_On, speedBtn_Off;
    engine::Ref<engine::SceneObject> m_SkillSelectObj;
    engine::Ref<engine::SceneObject> m_ActingObj;
    engine::Ref<engine::SceneObject> m_PlayerObj;
    engine::Ref<engine::SceneObject> m_EnemyObj;
    engine::Ref<engine::SceneObject> m_HeartbeatObj;
    std::vector<engine::Ref<engine::Renderer>> targetColorRenderer;
    engine::Ref<engine::Renderer> targetColorSwitchRenderer;
    engine::Ref<engine::Text> text;
    engine::RoutineHandle m_BubbleCoroutine;
    engine::Ref<UnitBase> m_CurrentUniBase;

    // Binds the controls once the battle state exists (SafeInitialize).
    void Initialize();
    // Hides every character slot.
    void InitSetData();
    // Plays the start banner; OnTurnStart is raised at its end.
    void SetStartObj();
    // The wave, round and boss banners; each raises OnTurnStart at its end.
    void NewWave();
    void NewTurn();
    void BossAlarm();
    void SetBattleHudTurn(int turn);
    // The turn number the counter shows.
    int BattleHudTurn() const;
    // The order strip shows the turn list.
    void SetInitOrderTurn(const std::vector<UnitBaseData>& turnList);
    void ClearOrderView();
    // Opens the order information popup for a strip entry.
    virtual void ShowOrderInfoPopup(const UnitBaseData& entry);
    // The popup, created once and reused; onReady runs when it is there.
    void GetOrCreateOrderInfoPopup(std::function<void(UIBattleHudOrderInfoPopup*)> onReady);
    const std::vector<UnitBaseData>& OrderTurn() const { return m_OrderTurn; }
    // Buttons 0 to 2 shown exactly when isView, the ultimate button exactly when not.
    void SetSkillBtn(bool isView);
    void SetHorizontalLayoutGroup(bool bView);
    void SetGuideCharacterObj(bool isView);
    void SetEsperCharacterObj(bool isView);
    // The order strip drops a slot: the first for 0, else the unit's with that id.
    void SetOrderView(uint64_t index);
    const std::vector<uint64_t>& RemovedOrderSlots() const { return m_RemovedOrderSlots; }
    // The gauge of every slot whose formation index is `index`.
    void SetCharacterUltimateGauge(int index, float value);
    // The esper picture for the unit with the face; the burst overlay with Face_11.
    void SetChoiseSpine(UnitBase* unitData, kLDUnitState face);
    // The esper picture with its hit face, shown.
    void SetEsperHit(UnitBase* unitData);
    UnitBase* ChoiseUnit() const;
    kLDUnitState ChoiseFace() const { return m_ChoiseFace; }
    // The model of the esper picture.
    UnitSpineModel* GetChoiseSpine() const;
    void SetCharacterUltimate(int index) { SetAttackStack(); }
    // Shows the skill points while a unit acts.
    void SetAttackStack();
    // The skill points the number shows.
    int SkillPointText() const;
    // Hiding first restarts the command cool-down.
    void SetUIActive(bool isView);
    bool IsUIActive() const;
    void SetOptionActive(bool isOn);
    bool IsTargetAlliesWithoutSelected(TargetType target) const;
    void UpdateSkillPointUI(int currentSP) {}

    // ---- Controls -------------------------------------------------------------
    void OnTouchAuto();
    void OnTouchSpeed();
    void OnTouchPause();
    void ApplyAutoMode(bool enabled);
    void ApplyDoubleSpeed(bool enabled);
    void StopWaitingForPauseAnimationEnd();

    // ---- Tooltips ------------------------------------------------------------
    // The skill of button idx for the unit (the acting unit when none).
    void ShowSkillTooltipByIdx(int idx, UnitBase* unit);
    void ShowSkillToolTip(const SkillData* skill);
    void HideSkillToolTip();
    void Notify(const std::any& notice) override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;

    // ---- Commands and skill points (UIBattleHudCommands.cpp) --------------------
    // Text ids of the refusals and the sounds of the commands.
    static constexpr int kTEXT_NOT_ENOUGH_SP = 300028;
    static constexpr int kTEXT_ATTACK_REFUSED = 357059;
    static constexpr int kTEXT_SILENCED = 30210;
    static constexpr int kSOUND_SKILL_BUTTON = 5009;
    static constexpr int kSOUND_ULTIMATE_BUTTON = 5010;
    // The guide grade's sound at a guiding skill: SSR, SR, R, any other.
    static constexpr int kSOUND_GUIDE_SSR = 5040;
    static constexpr int kSOUND_GUIDE_SR = 5041;
    static constexpr int kSOUND_GUIDE_R = 5042;
    static constexpr int kSOUND_GUIDE_OTHER = 5043;
    // The guiding sequence's waits: before the guide leaves, and the cut-in (a shorter
    // one without the cut-in, in the censoring mode).
    static constexpr float kGUIDE_HOLD = 1.0f;
    static constexpr float kGUIDE_CUT_IN = 2.85f;
    static constexpr float kGUIDE_CUT_IN_CENSORED = 1.0f;
    // The slot row comes back this long after an ultimate is armed.
    static constexpr float kULTIMATE_SLOT_HIDE = 1.4f;
    // The skill-point preview: its clips on the HUD's clip player, and the bars' geometry.
    static constexpr const char* kSP_GAIN_CHECK_CLIP = "BattleHud_SkillPoint_Effect_GainCheck";
    static constexpr const char* kSP_GAIN_CHECK_MOVING_CLIP = "BattleHud_SkillPoint_Effect_GainCheckMoving";
    static constexpr const char* kSP_USE_CHECK_CLIP = "BattleHud_SkillPoint_Effect_UseCheck";
    static constexpr const char* kSP_USE_CHECK_MOVING_CLIP = "BattleHud_SkillPoint_Effect_UseCheckMoving";
    static constexpr float kSP_BAR_OFFSET = 8.5f + 34.0f;
    static constexpr float kSP_BAR_WIDTH_PER_POINT = 17.0f;

    // The four skill buttons: 0 normal attack, 1 active skill, 2 guiding skill
    // (isOn: the on face confirms, the off face selects), 3 the armed ultimate.
    void OnSkillButtonClick(int idx, bool isOn);
    void OnTouchAttack(bool isNormal);
    void OnTouchSkillAttack(bool isNormal);
    void OnTouchSkillGuiding(bool isNormal);
    void OnTouchUltimateSkillClicked(bool isNoraml);
    void HandleSkillAttack(kSkillType skillType, bool isNormal, const ActorBaseSkillGroup* skillGroup,
                           UltimateGaugeChargeType gaugeType, int buttonIndex);
    void HandleSkillGuiding(kSkillType skillType, bool isNormal, const ActorBaseSkillGroup* skillGroup,
                            UltimateGaugeChargeType gaugeType, int buttonIndex);
    // Arms the acting esper's ultimate from its slot when its gauge is full.
    void HandleUltimateSkillActivateButton(UIBattleHudCharacterSlot* characterSlot);
    // Moves a single-target ally skill's mark to the slot's esper.
    void HandleTargetClicked(UIBattleHudCharacterSlot* characterSlot);
    // The guiding sequence of a unit whose chosen skill is its guide's: the
    // guide shows; on the AI's road (isAutoGuide) the sequence goes on, and at
    // its end the unit takes its targets, pays the skill points and enters Guiding.
    void SetInitGuideData(UnitBase* unit, bool isAutoGuide);
    // Spends (pointUse) or gains skill points on the battle's shared count, held to 0 ... 5.
    void SkillPoint(bool pointUse, int point);
    // Previews on the pips the count the skill would leave, held to 0 ... 5; the block is not considered.
    void SkillPointPeak(bool pointUse, int point);
    int SkillPointPeakTarget() const { return m_PeakTarget; }
    bool IsUseBarShown() const;
    bool IsGainBarShown() const;
    void SetSkillPointBlocked(bool value);
    void UpdateAttakeClearData(kSkillType type, UnitBase* unitData);
    // The command cool-down, in unscaled time so that it also ends during a pause.
    void StartCooldown(float delay);
    // Stops the cool-down; an active HUD starts a new one of kBUTTON_COOLDOWN.
    void ResetButtonState();
    static constexpr float kBUTTON_COOLDOWN = 0.5f;
    bool isButtonCooldown = false;
    engine::RoutineHandle cooldownRoutine;
    // None until an ultimate is armed, then Special.
    kSkillType skillType{};

    // ---- The action turn's calls ------------------------------------------------
    // The waiting-for-the-player panel, or the acting look.
    void SetWaitAttack(bool isView);
    bool IsWaitAttack() const { return m_WaitAttack; }
    // The player's or the enemy's turn look.
    void ToggleSwitches(bool isPlayer);
    void ToggleLeftRightSwitches(bool isPlayer);
    bool IsPlayerSide() const { return m_PlayerSide; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    // Plays the clip and continues at its end; at once without a clip player.
    void PlayBannerClip(const char* clip, std::function<void()> then);
    // The last clip of the wave, round and boss banners, then the turn start.
    void EndBanner(bool withBubble);
    // The wave and round lines of the banners.
    void SetBannerLines(bool withWave);
    // Raises OnTurnStart; a throwing subscriber is logged and the banner goes on.
    static void RaiseTurnStart();
    void SetMaterialColor(bool isPlayer);
    void SetBubble();
    engine::Routine SafeInitialize();
    engine::Routine BubbleRoutine(std::vector<const BubbleDialogueData*> rows);
    engine::Routine BubbleRoutineElement(const BubbleDialogueData* row);
    engine::Routine ApplyAutoRoutine(bool enabled);
    engine::Routine WaitForPauseAnimationEnd(std::string clipName);
    void SetupAndShow(const SkillData* skill);
    void BindControls();
    // ---- Commands (UIBattleHudCommands.cpp) ----
    // What arming an ultimate changed, put back when its confirmation is refused.
    struct BeforeArming {
        const SkillData* skill = nullptr;
        std::vector<engine::Ref<UnitBase>> targets;
        engine::Ref<UnitBase> caster;
        kSkillType casterSkillType{};
        int casterSkillIndex = 0;
        kSkillType hudSkillType{};
        bool esperShown = false;
        bool guideShown = false;
    };
    engine::Routine ButtonCooldownRoutine(float delay);
    // isAutoGuide: the unit AI counted the guiding skill when it chose it.
    engine::Routine SetGuideData(engine::Ref<UnitBase> unit, bool isAutoGuide = false);
    engine::Routine GuideAnim(engine::Ref<UnitBase> unit, bool isAutoGuide);
    engine::Routine BattleHudCharacter();
    void GuidingSkillCutIn(const GuideData& guideData);
    // The skill rows of the acting esper's buttons 0 to 2.
    const SkillData* ButtonSkill(UnitBase* unit, int buttonIndex) const;
    void SetButtonsOn(int buttonIndex);
    // Back to the selection the ultimate was armed from.
    void UndoArming();
    void HideGuidePicture();
    std::optional<BeforeArming> m_BeforeArming;
    engine::Ref<engine::SceneObject> m_UltimateCutIn;
    engine::RoutineHandle m_SlotRowRoutine;
    int m_PeakTarget = 0;
    bool m_UseBarShown = false;
    bool m_GainBarShown = false;

    std::vector<uint64_t> m_RemovedOrderSlots;
    bool m_WaitAttack = false;
    bool m_PlayerSide = false;
    std::vector<UnitBaseData> m_OrderTurn;
    engine::Ref<UnitBase> m_ChoiseUnit;
    kLDUnitState m_ChoiseFace = kLDUnitState::Idle;
    engine::RoutineHandle m_StartRoutine;
    engine::RoutineHandle m_BannerRoutine;
    engine::RoutineHandle m_AutoRoutine;
};
