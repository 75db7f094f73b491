/*
 * Turns presses on the battle HUD into unit actions, mostly in two steps: a first press previews a
 * skill, its targets and its point change, and a second one commits it. The selected skill and the
 * marked targets live in CharacterManager, while GameInfoBase holds the skill points and the flags
 * for a running attack and an armed ultimate, so the steps communicate through that shared state.
 * Arming the ultimate saves what it is about to replace, and a refused confirmation puts it back
 * through UndoArming. The guiding skill runs as a chain of routines and clip callbacks,
 * SetInitGuideData, SetGuideData and GuideAnim, and spends its points at the very end. Type and
 * index are written to the unit before ChangeState starts its action.
 */
#include "client/battle/UIBattleHud.h"

#include <algorithm>
#include <cmath>

#include "client/app/SettingManager.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UIGuidingSkillCutIn.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/timeline/PlayableDirector.h"

using Helper::BattleFormulaHelper;

namespace {

GameInfoBase* Info() { return GameInfoBase::Instance(); }
CharacterManager* Characters() { return CharacterManager::Instance(); }

void Toast(int textId) { UIToastCanvas::Instance()->ShowToast(textId, false); }
void PlaySound(int key) { SoundManager::Instance()->PlayEffect(key); }

// IsAttackIng is raised when an action is committed, so a second press cannot commit another one
// while the first still runs.
bool CommandsBusy(const UIBattleHud& hud) { return hud.isButtonCooldown || Info()->IsAttackIng; }

// The skill costs more points than the battle holds.
bool CostExceedsPoints(const SkillData& skill) { return Info()->SkillPoint < -skill.ResourceSp; }

// Takes the list by value, so the caller's own list keeps its entries. The order is kept, which
// matters because single-target skills take the front one.
std::vector<UnitBase*> Present(std::vector<UnitBase*> units) {
    std::erase(units, nullptr);
    return units;
}

// Like Present, but also drops the fallen units, so that a preview cannot mark one of them by
// default.
std::vector<UnitBase*> Living(std::vector<UnitBase*> units) {
    std::erase_if(units, [](UnitBase* unit) { return !unit || !unit->IsAlive(); });
    return units;
}

UISpineCharacterAnim* GuidePicture(UIBattleHud& hud) {
    return hud.m_GuideCharacter ? hud.m_GuideCharacter->GetComponent<UISpineCharacterAnim>() : nullptr;
}

// The guide picture's clip, or the callback at once without a picture.
void PlayGuide(UIBattleHud& hud, bool show, std::function<void()> then) {
    UISpineCharacterAnim* picture = GuidePicture(hud);
    // The callbacks carry the next step of the guiding sequence. Without this direct call, a HUD
    // with no picture would stop halfway with IsAttackIng still raised.
    if (!picture) {
        then();
        return;
    }
    if (show) picture->BattleEsperShow(false, std::move(then));
    else picture->BattleEsperHide(false, std::move(then));
}

void ShowGuideSkeleton(UIBattleHud& hud, bool isView) {
    if (UISpineCharacter* character = hud.m_UISpineGuideCharacter.Get()) character->GetSceneObject()->SetActive(isView);
}

int GuideGradeSound(kGRADE grade) {
    switch (grade) {
    case kGRADE::SSR: return UIBattleHud::kSOUND_GUIDE_SSR;
    case kGRADE::SR: return UIBattleHud::kSOUND_GUIDE_SR;
    case kGRADE::R: return UIBattleHud::kSOUND_GUIDE_R;
    default: return UIBattleHud::kSOUND_GUIDE_OTHER;
    }
}

// Missing settings count as not censoring. The answer decides both whether the guiding cut-in is
// created and how long GuideAnim waits for it.
bool IsCensoring() {
    auto settings = SettingManager::Settings();
    return settings && settings->IsSubwayMode;
}

void ShowGauge(UIBattleHud& hud, UnitBase* unit) {
    // Reads the value back from the unit, so it has to follow the call that charges the gauge;
    // before it, the slot would show the old value.
    if (unit->isActionTurn && unit->actorDataInfo)
        hud.SetCharacterUltimateGauge(unit->actorDataInfo->Index, unit->UltimateGaugeValue());
}

} // namespace

// ---- Cool-down ------------------------------------------------------------------------

void UIBattleHud::StartCooldown(float delay) {
    // Two routines at once would end the cool-down early. With a delay of 1 second and starts at 0
    // and 0.4, the older routine would clear the flag at 1.0 although the newer one runs to 1.4.
    if (cooldownRoutine) StopRoutine(cooldownRoutine);
    cooldownRoutine = StartRoutine(ButtonCooldownRoutine(delay));
}

engine::Routine UIBattleHud::ButtonCooldownRoutine(float delay) {
    isButtonCooldown = true;
    // Unscaled time keeps the lock equally long for the player whatever the battle speed is. A
    // delay of zero or less skips the loop and clears the flag straight away.
    const double end = engine::Time::UnscaledTime() + delay;
    while (engine::Time::UnscaledTime() < end) co_await engine::NextFrame();
    isButtonCooldown = false;
}

void UIBattleHud::ResetButtonState() {
    // Stopping the routine skips its last line and leaves isButtonCooldown as it was. So the flag
    // needs either a fresh cool-down that will clear it or, on an inactive HUD, the direct reset
    // below.
    if (cooldownRoutine) StopRoutine(cooldownRoutine);
    cooldownRoutine = {};
    if (IsActiveAndEnabled())
        StartCooldown(kBUTTON_COOLDOWN);
    else
        isButtonCooldown = false;
}

// ---- Buttons 0 to 3 -------------------------------------------------------------------------

void UIBattleHud::OnSkillButtonClick(int idx, bool isOn) {
    switch (idx) {
    case 0: OnTouchAttack(isOn); break;
    case 1: OnTouchSkillAttack(isOn); break;
    case 2: OnTouchSkillGuiding(isOn); break;
    // Button 3 has no preview step, so isOn is not used: its press is the confirmation. The arming
    // before it comes from a character slot, through HandleUltimateSkillActivateButton.
    case 3: OnTouchUltimateSkillClicked(false); break;
    default: break;
    }
}

void UIBattleHud::OnTouchAttack(bool isNormal) {
    // Tested before the sound, so a blocked press on the normal attack stays silent; the skill and
    // guiding buttons play theirs first. isNormal false asks for the preview and true commits the
    // attack.
    if (CommandsBusy(*this)) return;
    PlaySound(kSOUND_SKILL_BUTTON);
    UnitBase* unit = Characters()->UnitisActionTurn();
    if (!unit || Info()->InGameAuto || !unit->actorDataInfo) return;
    HandleSkillAttack(kSkillType::Normal, isNormal, &unit->actorDataInfo->BaseSkillGroup, UltimateGaugeChargeType::NormalAttack, 0);
}

void UIBattleHud::OnTouchSkillAttack(bool isNormal) {
    PlaySound(kSOUND_SKILL_BUTTON);
    UnitBase* unit = Characters()->UnitisActionTurn();
    if (!unit || Info()->InGameAuto || !unit->actorDataInfo) return;
    // A silenced unit is turned away here, before HandleSkillAttack, so the refusal starts no
    // cool-down and leaves no skill selected.
    if (unit->IsSilenced()) {
        Characters()->m_skillData = nullptr;
        Toast(kTEXT_SILENCED);
        return;
    }
    HandleSkillAttack(kSkillType::Active, isNormal, &unit->actorDataInfo->BaseSkillGroup, UltimateGaugeChargeType::ActiveSkillUse, 1);
}

void UIBattleHud::OnTouchSkillGuiding(bool isNormal) {
    PlaySound(kSOUND_SKILL_BUTTON);
    if (!Characters()->UnitisActionTurn() || Info()->InGameAuto) return;
    // No skill group is passed because the guiding skill belongs to the unit's guide data, where
    // ButtonSkill finds it.
    HandleSkillGuiding(kSkillType::Guiding, isNormal, nullptr, UltimateGaugeChargeType::GuidingSkillUse, 2);
}

const SkillData* UIBattleHud::ButtonSkill(UnitBase* unit, int buttonIndex) const {
    if (!unit || !unit->actorDataInfo) return nullptr;
    const ActorBaseSkillGroup& skills = unit->actorDataInfo->BaseSkillGroup;
    const TableManager* tables = TableManager::Instance();
    // Button 3 falls to the default and gives null, since the ultimate is looked up where it is
    // armed and confirmed. UndoArming compares these pointers with the saved skill, so it relies
    // on the table returning the same pointer for the same index.
    switch (buttonIndex) {
    case 0: return tables->GetSkillData(skills.NormalAttack);
    case 1: return tables->GetSkillData(skills.Active1S);
    case 2: return unit->GetGuideData() ? tables->GetSkillData(unit->GetGuideData()->BaseSkillGroup.Guiding) : nullptr;
    default: return nullptr;
    }
}

void UIBattleHud::SetButtonsOn(int buttonIndex) {
    // An index that fits no button switches them all off.
    for (size_t i = 0; i < m_BattleHudAtkBtn.size(); ++i)
        if (UIBattleHudSkillButton* button = m_BattleHudAtkBtn[i].Get()) button->SetOnOffBtn(static_cast<int>(i) == buttonIndex);
}

void UIBattleHud::HideGuidePicture() {
    // A picture that is already hidden, itself or through a parent, plays no hide clip.
    if (!m_GuideCharacter || !m_GuideCharacter->ActiveInHierarchy()) return;
    // The clip may outlast the HUD, so the callback holds a Ref and tests it instead of capturing
    // this.
    engine::Ref<UIBattleHud> self = this;
    PlayGuide(*this, false, [self] {
        if (UIBattleHud* hud = self.Get()) hud->SetGuideCharacterObj(false);
    });
}

void UIBattleHud::HandleSkillAttack(kSkillType skillType, bool isNormal, const ActorBaseSkillGroup* skillGroup,
                                    UltimateGaugeChargeType gaugeType, int buttonIndex) {
    if (CommandsBusy(*this)) return;
    // Starts ahead of the remaining checks, so a refused press costs the cool-down too.
    StartCooldown(kBUTTON_COOLDOWN);
    CharacterManager* characters = Characters();
    UnitBase* unit = characters->UnitisActionTurn();
    if (!unit || !skillGroup) return;
    const bool pointUse = skillType != kSkillType::Normal;
    const int skillIndex = skillType == kSkillType::Normal   ? skillGroup->NormalAttack
                           : skillType == kSkillType::Active ? skillGroup->Active1S
                                                             : 0;
    const SkillData* skill = TableManager::Instance()->GetSkillData(skillIndex);
    // Set before the checks, and each refusal below puts it back to null, so that no later step
    // acts on a skill that was turned down.
    characters->m_skillData = skill;
    if (!skill) return;
    // A cost is a negative ResourceSp. With 1 point held and a ResourceSp of -2 the test is 1 < 2
    // and refuses; a skill that gains 1 gives 1 < -1 and passes.
    if (CostExceedsPoints(*skill)) {
        characters->m_skillData = nullptr;
        Toast(kTEXT_NOT_ENOUGH_SP);
        return;
    }

    // The preview: it marks targets and shows the point change, but spends nothing and leaves the
    // unit's state alone.
    if (!isNormal) {
        SetButtonsOn(buttonIndex);
        HideGuidePicture();
        unit->m_SkillType = skillType;
        std::vector<UnitBase*> candidates;
        // Picks the default marks. The first three kinds mark the caster alone, found by its
        // m_Cuid; the next two offer the living allies without the caster; the rest ask the
        // manager and drop the fallen.
        switch (skill->Target) {
        case TargetType::Self:
        case TargetType::SelfIncludedAllies:
        case TargetType::AllAllies:
            for (UnitBase* ally : Living(characters->GetUnitType(true)))
                if (ally->m_Cuid == unit->m_Cuid) candidates.push_back(ally);
            break;
        case TargetType::SelfExcludedAllies:
        case TargetType::SelectedAlly:
            for (UnitBase* ally : Living(characters->GetUnitType(true)))
                if (ally->m_Cuid != unit->m_Cuid) candidates.push_back(ally);
            break;
        default: candidates = Living(characters->GetTargetsByType(unit, skill->Target, false)); break;
        }
        // Choosing a default target marks it for the normal attack; the selection stays current.
        characters->m_skillData = skill;
        // With nobody to mark the selection is dropped and the cool-down starts anew. Returning
        // here also guarantees that front() below has an element to return.
        if (candidates.empty()) {
            characters->m_skillData = nullptr;
            ResetButtonState();
            return;
        }
        characters->TargetClear();
        if (skill->IsWide != 0) characters->SetMultiTargets(candidates);
        else characters->SetTargetClear(candidates.front());
        // ResourceSp is handed over with its sign, so the bar shows a loss for a cost and a gain
        // for the normal attack.
        SkillPointPeak(pointUse, skill->ResourceSp);
        return;
    }

    // The check reports through shown whether it has already told the player why, which keeps a
    // second toast from covering the first.
    if (bool shown = false; !BattleFormulaHelper::IsAttackCheck(shown)) {
        characters->m_skillData = nullptr;
        if (!shown) Toast(kTEXT_ATTACK_REFUSED);
        return;
    }
    if (pointUse) OnActionSkillAttack.Invoke();
    else OnActionNormalAttack.Invoke();
    // Charging comes before ShowGauge, which reads the new value from the unit.
    BattleFormulaHelper::UltimateGauge(gaugeType, unit);
    ShowGauge(*this, unit);
    Info()->IsAttackIng = true;
    unit->m_SkillType = skillType;
    unit->m_SkillIndex = skill->Index;
    SkillPoint(pointUse, skill->ResourceSp);
    // The unit's skill type has to be set by now because it is passed on here, and the call
    // precedes ChangeState because these buffs belong to the stage before the action.
    BuffManager::Instance()->TriggerBuffsByStage(unit, nullptr, unit->m_SkillType, BuffManager::SkillFireType::BeforeAction, 0.2f);
    unit->ChangeState(skillType == kSkillType::Normal ? kUnitState::Attack : kUnitState::Skill, false);
    SetWaitAttack(false);
    ToggleSwitches(true);
}

void UIBattleHud::HandleSkillGuiding(kSkillType skillType, bool isNormal, const ActorBaseSkillGroup*,
                                     UltimateGaugeChargeType gaugeType, int buttonIndex) {
    if (isButtonCooldown) return;
    StartCooldown(kBUTTON_COOLDOWN);
    CharacterManager* characters = Characters();
    UnitBase* unit = characters->UnitisActionTurn();
    if (!unit || !unit->GetGuideData()) return;
    // The index is fixed at 2, the guiding entry of ButtonSkill; buttonIndex only chooses which
    // button lights up.
    const SkillData* skill = ButtonSkill(unit, 2);
    characters->m_skillData = skill;
    if (!skill) return;
    if (CostExceedsPoints(*skill)) {
        characters->m_skillData = nullptr;
        Toast(kTEXT_NOT_ENOUGH_SP);
        return;
    }
    if (!isNormal) {
        // Must come before SetInitGuideData, which returns without showing anything unless the
        // unit's type is Guiding.
        unit->m_SkillType = skillType;
        characters->TargetClear();
        SetButtonsOn(buttonIndex);
        SkillPointPeak(true, skill->ResourceSp);
        SetInitGuideData(unit, false);
        return;
    }
    if (bool shown = false; !BattleFormulaHelper::IsAttackCheck(shown)) {
        characters->m_skillData = nullptr;
        if (!shown) Toast(kTEXT_ATTACK_REFUSED);
        return;
    }
    BattleFormulaHelper::UltimateGauge(gaugeType, unit);
    ShowGauge(*this, unit);
    if (skillType == kSkillType::Guiding) {
        OnActionGuiding.Invoke();
        // No points are spent yet: the routine hides the picture, plays the cut-in and leaves the
        // payment to the end of GuideAnim.
        StartRoutine(SetGuideData(unit));
    }
}

// ---- The ultimate ---------------------------------------------------------------------------

void UIBattleHud::HandleUltimateSkillActivateButton(UIBattleHudCharacterSlot* characterSlot) {
    GameInfoBase* info = Info();
    // Refusing while isSpecial is set protects the saved state: a second arming would overwrite
    // m_BeforeArming with the armed state, and UndoArming could no longer return to the earlier
    // one.
    if (!characterSlot || info->InGameAuto || info->isSpecial) return;
    UnitBase* owner = characterSlot->GetUnit();
    // Exactly full: a gauge a hair short of it arms nothing.
    if (!owner || owner->UltimateGaugeValue() != 1.0f) return;
    CharacterManager* characters = Characters();
    UnitBase* caster = characters->UnitisActionTurn();
    if (!caster || !caster->actorDataInfo) return;
    if (caster->IsSilenced()) {
        characters->m_skillData = nullptr;
        Toast(kTEXT_SILENCED);
        return;
    }
    // Looked up before anything is saved or changed, so a missing skill can return with nothing to
    // undo.
    const SkillData* skill = TableManager::Instance()->GetSkillData(caster->actorDataInfo->BaseSkillGroup.Ultimate);
    if (!skill) return;

    // Everything that the arming replaces is recorded before the first change. The targets in
    // particular have to be copied ahead of TargetClear.
    BeforeArming before;
    before.skill = characters->m_skillData;
    before.targets = characters->m_TargetUnitList;
    before.caster = caster;
    before.casterSkillType = caster->m_SkillType;
    before.casterSkillIndex = caster->m_SkillIndex;
    before.hudSkillType = skillType;
    // ActiveSelf records the object's own switch, which is what the undo sets again, and not
    // whether a parent happens to hide it.
    before.esperShown = m_EsperCharacter && m_EsperCharacter->ActiveSelf();
    before.guideShown = m_GuideCharacter && m_GuideCharacter->ActiveSelf();
    m_BeforeArming = std::move(before);

    OnActionUltimateCharacter.Invoke(characterSlot->Index);
    if (PlayerCharacterSlot) PlayerCharacterSlot->SetActive(false);
    SetButtonsOn(3);
    SetSkillBtn(false);

    characters->TargetClear();
    characters->m_skillData = skill;
    characters->TargetClear();
    const std::vector<UnitBase*> candidates = Present(characters->GetTargetsByType(caster, skill->Target, false));
    // Set once more after the target lookup, so that the marking below runs with the ultimate
    // selected whatever the lookup did to the selection.
    characters->m_skillData = skill;
    // Wide skills mark all candidates. The next branch compares enum values as a range, so it
    // depends on the order of TargetType: a value inserted between SelfIncludedAllies and
    // HighestAttackAlly would join it. Other kinds leave the choice to SetTarget.
    if (skill->IsWide != 0) {
        characters->SetMultiTargets(candidates);
    } else if (skill->Target >= TargetType::SelfIncludedAllies && skill->Target <= TargetType::HighestAttackAlly) {
        if (!candidates.empty()) characters->SetTargetClear(candidates.front());
    } else {
        characters->SetTarget();
    }

    // Without a cut-in asset the arming goes on and just has no film. The instance becomes the
    // HUD's last sibling, so it does not hang below the HUD and is drawn over its other siblings.
    if (auto cutIn = ResourcesLoad::LoadUltimateCutInSkillEffect(caster->m_Cuid)) {
        engine::SceneObject* instance = engine::Instantiate(*cutIn, GetTransform()->Parent());
        instance->GetTransform()->SetAsLastSibling();
        m_UltimateCutIn = instance;
        // The cut-in goes when its timeline has played.
        if (engine::PlayableDirector* director = instance->GetComponent<engine::PlayableDirector>()) {
            // UndoArming may destroy the cut-in before the timeline stops, so the handler keeps a
            // Ref and skips an object that is gone or already about to go.
            engine::Ref<engine::SceneObject> ref = instance;
            director->Stopped().Add(this, [ref](engine::PlayableDirector&) {
                if (engine::SceneObject* obj = ref.Get(); obj && !obj->IsDestroyPending()) engine::Object::Destroy(obj);
            });
        }
    }
    if (m_BattleHudAtkBtn.size() > 3)
        if (UIBattleHudSkillButton* button = m_BattleHudAtkBtn[3].Get()) button->SetSkillBtnImage(caster->actorDataInfo, skill->IconPath);
    SetEsperCharacterObj(false);
    SetGuideCharacterObj(false);
    // HandleTargetClicked reads this member and lets a pick through blocked input while it is
    // Special.
    skillType = kSkillType::Special;
    caster->m_SkillType = kSkillType::Special;
    caster->m_SkillIndex = skill->Index;
    info->isSpecial = true;
    SkillPointPeak(true, skill->ResourceSp);
    if (CameraManager::HasInstance()) CameraManager::Instance()->BlackPlane(true);
    // Keeps a single routine for the slot row, and the stored handle lets UndoArming cancel it. An
    // older one left running would show the row too early.
    if (m_SlotRowRoutine) StopRoutine(m_SlotRowRoutine);
    m_SlotRowRoutine = StartRoutine(BattleHudCharacter());
}

engine::Routine UIBattleHud::BattleHudCharacter() {
    co_await engine::WaitSeconds(kULTIMATE_SLOT_HIDE);
    if (PlayerCharacterSlot) PlayerCharacterSlot->SetActive(true);
}

void UIBattleHud::UndoArming() {
    // The saved state doubles as the sign that something is armed; without it there is nothing to
    // restore.
    if (!m_BeforeArming) return;
    // Moved out and cleared first, so a nested or repeated call finds nothing and returns.
    BeforeArming before = std::move(*m_BeforeArming);
    m_BeforeArming.reset();
    CharacterManager* characters = Characters();
    Info()->isSpecial = false;
    skillType = before.hudSkillType;
    // The row is shown by hand below, so the pending routine has no work left and must not switch
    // it on at some later moment.
    if (m_SlotRowRoutine) StopRoutine(m_SlotRowRoutine);
    m_SlotRowRoutine = {};
    if (PlayerCharacterSlot) PlayerCharacterSlot->SetActive(true);
    // A cut-in cut short would leave the HUD hidden.
    if (engine::SceneObject* cutIn = m_UltimateCutIn.Get(); cutIn && !cutIn->IsDestroyPending()) {
        engine::Object::Destroy(cutIn);
        if (CameraManager::HasInstance()) CameraManager::Instance()->SetUIBattleHud(true);
    }
    m_UltimateCutIn = {};
    if (CameraManager::HasInstance()) CameraManager::Instance()->BlackPlane(false);
    SetSkillBtn(true);
    // The caster can be gone by now. ButtonSkill accepts null, so the rest of the undo still runs
    // and falls back to button 0.
    UnitBase* caster = before.caster.Get();
    if (caster) {
        caster->m_SkillType = before.casterSkillType;
        caster->m_SkillIndex = before.casterSkillIndex;
    }
    SetEsperCharacterObj(before.esperShown);
    SetGuideCharacterObj(before.guideShown);
    // The button of the skill that was selected, the normal attack when none was.
    int selected = 0;
    // Compares table pointers and stops at 2 because ButtonSkill has no skill for button 3. If the
    // saved skill is the guiding one, i = 2 matches and that button lights up again.
    for (int i = 1; i < 3; ++i)
        if (before.skill && ButtonSkill(caster, i) == before.skill) selected = i;
    SetButtonsOn(selected);
    characters->TargetClear();
    std::vector<UnitBase*> targets;
    // Targets that have vanished or fallen since the arming are left out; with none remaining, the
    // marks stay cleared.
    for (const auto& target : before.targets)
        if (UnitBase* unit = target.Get(); unit && unit->IsAlive()) targets.push_back(unit);
    if (!targets.empty()) characters->SetMultiTargets(targets);
    // Restored after the marking, so that the saved skill is what remains selected.
    characters->m_skillData = before.skill;
    const SkillData* preview = before.skill ? before.skill : ButtonSkill(caster, 0);
    // Brings back the earlier point preview. With no saved skill it shows the normal attack's
    // change, and selected 0 makes it a gain instead of a use.
    SkillPointPeak(selected != 0, preview ? preview->ResourceSp : 0);
}

void UIBattleHud::OnTouchUltimateSkillClicked(bool) {
    PlaySound(kSOUND_ULTIMATE_BUTTON);
    if (isButtonCooldown) return;
    StartCooldown(kBUTTON_COOLDOWN);
    CharacterManager* characters = Characters();
    UnitBase* unit = characters->UnitisActionTurn();
    if (!unit || !unit->actorDataInfo) return;
    bool refusalShown = false;
    // Runs while the previous selection is still in m_skillData; the result is acted on further
    // down, after the cost test.
    const bool check = BattleFormulaHelper::IsAttackCheck(refusalShown);
    const SkillData* skill = TableManager::Instance()->GetSkillData(unit->actorDataInfo->BaseSkillGroup.Ultimate);
    characters->m_skillData = skill;
    // A refused confirmation leaves the battle where it was before the arming, so
    // that the player can command again; the HUD hides only for an action.
    if (skill && CostExceedsPoints(*skill)) {
        characters->m_skillData = nullptr;
        Toast(kTEXT_NOT_ENOUGH_SP);
        UndoArming();
        return;
    }
    if (!check) {
        characters->m_skillData = nullptr;
        if (!refusalShown) Toast(kTEXT_ATTACK_REFUSED);
        UndoArming();
        return;
    }
    if (!skill) {
        characters->m_skillData = nullptr;
        UndoArming();
        return;
    }
    // The point of no return: from here UndoArming finds no saved state, so a committed ultimate
    // cannot be rolled back.
    m_BeforeArming.reset();
    OnActionUltimate.Invoke();
    if (unit->isActionTurn) {
        // Empties the unit's gauge and the slot's display together, since the slot is not redrawn
        // from the unit here.
        unit->SetUltimateGaugeAbsolute(0);
        SetCharacterUltimateGauge(unit->actorDataInfo->Index, 0);
    }
    Info()->IsAttackIng = true;
    unit->m_SkillType = kSkillType::Special;
    unit->m_SkillIndex = skill->Index;
    // Passing true applies the cost even while point gains are blocked.
    SkillPoint(true, skill->ResourceSp);
    UpdateAttakeClearData(kSkillType::Special, unit);
    if (UnitBase* actor = characters->GetUnitActionTurn()) actor->ChangeState(kUnitState::Skill, false);
    SetWaitAttack(false);
    ToggleSwitches(true);
    if (CameraManager::HasInstance()) CameraManager::Instance()->SetUICameraView(false);
}

// ---- Ally picking -------------------------------------------------------------------------

void UIBattleHud::HandleTargetClicked(UIBattleHudCharacterSlot* characterSlot) {
    GameInfoBase* info = Info();
    // Tests the slot's displayed health, so a slot at 0 cannot be picked.
    if (info->InGameAuto || !characterSlot || characterSlot->CurrentHp < 1) return;
    // Blocked input stops a pick except while the ultimate is armed, when choosing an ally is
    // still part of the command.
    if (info->GetInputBlockReasons() != InputBlockReason::None && skillType != kSkillType::Special) return;
    CharacterManager* characters = Characters();
    const SkillData* skill = characters->m_skillData;
    UnitBase* picked = characterSlot->GetUnit();
    if (!skill || !picked) return;
    // A pick makes sense for single-target skills of two kinds. Self accepts just the slot of the
    // unit on turn, SelectedAlly accepts any slot that passed the tests above, and other kinds
    // keep their marks.
    switch (skill->Target) {
    case TargetType::Self:
        if (picked != characters->UnitisActionTurn() || skill->IsWide != 0) return;
        break;
    case TargetType::SelectedAlly:
        if (skill->IsWide != 0) return;
        break;
    default: return;
    }
    // The whole row is cleared first, so the picked slot ends up as the one marked.
    for (const auto& slot : m_BattleHudCharacter)
        if (slot) slot->SetTarget(false);
    characters->TargetClear();
    characters->SetTargetClear(picked);
    characterSlot->SetTarget(true);
}

// ---- The guiding sequence ---------------------------------------------------------------

void UIBattleHud::SetInitGuideData(UnitBase* unit, bool isAutoGuide) {
    // Needs m_SkillType set to Guiding beforehand, as HandleSkillGuiding does.
    if (!unit || unit->m_SkillType != kSkillType::Guiding || !unit->GetGuideData()) return;
    SetGuideCharacterObj(true);
    SetEsperCharacterObj(true);
    ShowGuideSkeleton(*this, true);
    if (UISpineCharacter* character = m_UISpineGuideCharacter.Get()) character->InitSetGuideData(unit);
    engine::Ref<UIBattleHud> self = this;
    engine::Ref<UnitBase> ref = unit;
    // After a manual preview the sequence waits for the confirming press. With isAutoGuide nobody
    // will press, so the end of the show clip starts SetGuideData itself.
    PlayGuide(*this, true, [self, ref, isAutoGuide] {
        if (UIBattleHud* hud = self.Get(); hud && isAutoGuide) hud->StartRoutine(hud->SetGuideData(ref, true));
    });
}

engine::Routine UIBattleHud::SetGuideData(engine::Ref<UnitBase> unit, bool isAutoGuide) {
    // Raised before the first wait, so that the attack buttons are refused during the whole
    // sequence and not just from the unit's own action on.
    Info()->IsAttackIng = true;
    SetWaitAttack(false);
    ToggleSwitches(true);
    isButtonCooldown = true;
    co_await engine::Presentation::Wait(kGUIDE_HOLD);
    engine::Ref<UIBattleHud> self = this;
    // The wait and the clip give both objects time to disappear. The HUD is tested first, and the
    // unit travels as a Ref that is tested at each later stage.
    PlayGuide(*this, false, [self, unit, isAutoGuide] {
        UIBattleHud* hud = self.Get();
        if (!hud) return;
        hud->SetGuideCharacterObj(false);
        hud->SetEsperCharacterObj(false);
        const GuideData* guide = unit ? unit->GetGuideData() : nullptr;
        if (guide) {
            // Censoring drops the picture of the cut-in but keeps the grade's sound.
            if (!IsCensoring()) hud->GuidingSkillCutIn(*guide);
            PlaySound(GuideGradeSound(guide->Grade));
        }
        hud->StartRoutine(hud->GuideAnim(unit, isAutoGuide));
    });
}

void UIBattleHud::GuidingSkillCutIn(const GuideData& guideData) {
    auto effect = ResourcesLoad::LoadEffect(UIGuidingSkillCutInTimeline::kEFFECT_FOLDER, UIGuidingSkillCutInTimeline::kEFFECT_NAME);
    // A missing effect skips the cut-in alone; the caller still plays the sound and starts
    // GuideAnim.
    if (!effect) return;
    engine::SceneObject* instance = engine::Instantiate(*effect, GetTransform()->Parent());
    if (UIGuidingSkillCutInTimeline* cutIn = instance->GetComponent<UIGuidingSkillCutInTimeline>()) cutIn->SetChargingImage(guideData);
    instance->GetTransform()->SetLocalPosition({1, 1, 0});
    instance->GetTransform()->SetLocalScale({1, 1, 1});
}

engine::Routine UIBattleHud::GuideAnim(engine::Ref<UnitBase> unit, bool isAutoGuide) {
    // The wait covers the cut-in, so the censored mode, which creates none, has a length of its
    // own.
    co_await engine::Presentation::Wait(IsCensoring() ? kGUIDE_CUT_IN_CENSORED : kGUIDE_CUT_IN);
    if (!unit) co_return;
    SetChoiseSpine(unit.Get(), kLDUnitState::Idle);
    SetGuideCharacterObj(true);
    SetEsperCharacterObj(true);
    ShowGuideSkeleton(*this, true);
    // The unit AI counts the guiding skill it chooses itself.
    if (!isAutoGuide) UpdateAttakeClearData(kSkillType::Guiding, unit.Get());
    engine::Ref<UIBattleHud> self = this;
    PlayGuide(*this, true, [self, unit] {
        UIBattleHud* hud = self.Get();
        UnitBase* esper = unit.Get();
        if (!hud || !esper || !esper->GetGuideData()) return;
        CharacterManager* characters = Characters();
        const SkillData* skill = characters->m_skillData;
        // The selection may have changed during the waits. Anything that is not a guiding skill is
        // replaced by the one from the unit's guide data.
        if (!skill || skill->Type != kSkillType::Guiding) skill = hud->ButtonSkill(esper, 2);
        if (!skill) return;
        characters->m_skillData = skill;
        // Wide skills mark their candidates anew, and ally kinds drop the older marks first. None
        // and Self mark what the Self lookup returns. Other single-target kinds match neither
        // branch and keep the target already marked.
        if (skill->IsWide != 0) {
            const std::vector<UnitBase*> candidates = Present(characters->GetTargetsByType(esper, skill->Target, false));
            if (CharacterManager::IsAllyTargetType(skill->Target)) characters->TargetClear();
            characters->SetMultiTargets(candidates);
        } else if (skill->Target == TargetType::None || skill->Target == TargetType::Self) {
            const std::vector<UnitBase*> candidates = Present(characters->GetTargetsByType(esper, TargetType::Self, false));
            characters->TargetClear();
            characters->SetMultiTargets(candidates);
        }
        esper->m_SkillType = kSkillType::Guiding;
        esper->m_SkillIndex = skill->Index;
        esper->SetBp(esper->_MaxBp);
        Info()->isGuiding = true;
        hud->SetChoiseSpine(esper, esper->_CurrentBp == 0 ? kLDUnitState::Face_11 : kLDUnitState::Idle);
        // The sequence pays here, right before the action, so one that ended earlier because the
        // unit was gone has cost nothing.
        hud->SkillPoint(true, skill->ResourceSp);
        esper->ChangeState(kUnitState::Guiding, false);
    });
}

// ---- Skill points ---------------------------------------------------------------------------

void UIBattleHud::SkillPoint(bool pointUse, int point) {
    // A reference into the battle's state, so each assignment below changes the real total.
    int& sp = Info()->SkillPoint;
    // Cuts an excess before the change is applied. With a maximum of 5, 7 held and a cost of 1,
    // the result is 5 - 1 = 4; without this line it would be 6, clamped to 5.
    if (sp > kMAX_SKILL_POINT) sp = kMAX_SKILL_POINT;
    // Uses are applied even when points are blocked, and a blocked gain is dropped. A point of -2
    // turns 3 into 1, and turns 1 into 0 because of the floor.
    if (pointUse) {
        sp = std::max(sp + point, 0);
    } else if (!Info()->isSPBlocked) {
        sp = std::min(sp + point, kMAX_SKILL_POINT);
    }
    // Covers what the branches leave open: a negative change passed as a gain, or a total below
    // zero while gains are blocked.
    sp = std::clamp(sp, 0, kMAX_SKILL_POINT);
    SetAttackStack();
}

void UIBattleHud::SetSkillPointBlocked(bool value) { Info()->SetSPBlocked(value); }

// Without a bar object the flag last stored by SkillPointPeak answers instead.
bool UIBattleHud::IsUseBarShown() const { return m_SkillPointUse ? m_SkillPointUse->GetSceneObject()->ActiveSelf() : m_UseBarShown; }

bool UIBattleHud::IsGainBarShown() const {
    return m_SkillPointGain ? m_SkillPointGain->GetSceneObject()->ActiveSelf() : m_GainBarShown;
}

void UIBattleHud::SkillPointPeak(bool pointUse, int point) {
    // Shows what a skill would do to the points without changing them: 3 held and a point of -1
    // give a target of 2. The real change is made by SkillPoint.
    const int sp = Info()->SkillPoint;
    const int target = std::clamp(sp + point, 0, kMAX_SKILL_POINT);
    m_PeakTarget = target;
    engine::Animation* clips = m_Animation.Get();
    auto showBars = [this](bool use, bool gain) {
        // Stored even when the bars are missing, since IsUseBarShown and IsGainBarShown fall back
        // on these flags.
        m_UseBarShown = use;
        m_GainBarShown = gain;
        if (m_SkillPointUse) m_SkillPointUse->GetSceneObject()->SetActive(use);
        if (m_SkillPointGain) m_SkillPointGain->GetSceneObject()->SetActive(gain);
    };
    auto showPips = [this, sp](bool stop) {
        for (size_t i = 0; i < m_BattleHudSkillPoint.size(); ++i) {
            UIBattleHudSkillPointSlot* pip = m_BattleHudSkillPoint[i].Get();
            if (!pip) continue;
            if (stop && pip->m_Animation) pip->m_Animation->Stop();
            // Pip i stands for point i + 1: with 3 points, pips 0, 1 and 2 are lit and pip 3 is
            // not.
            pip->SetFirstFrame(sp >= static_cast<int>(i) + 1);
        }
    };

    // Nothing would change: the skill is free, a gain meets a full stock or a use an empty one.
    // Clips left from an earlier preview are faded out, since they would still show its change.
    if (target == sp) {
        if (clips) {
            for (auto [check, moving] : {std::pair{kSP_GAIN_CHECK_CLIP, kSP_GAIN_CHECK_MOVING_CLIP},
                                         std::pair{kSP_USE_CHECK_CLIP, kSP_USE_CHECK_MOVING_CLIP}})
                if (clips->IsPlaying(check) || clips->IsPlaying(moving)) {
                    clips->Blend(check, 0, 0);
                    clips->Blend(moving, 0, 0);
                }
        }
        showBars(false, false);
        showPips(true);
        return;
    }
    showPips(false);
    // The test for a zero point matters when the total lies outside the range: the clamp alone
    // then makes target differ from sp, and no bar should appear.
    showBars(pointUse && point != 0, point != 0 && !pointUse);

    engine::Transform* bar = (pointUse ? m_SkillPointUse : m_SkillPointGain).Get();
    // The bar starts at the first unlit pip, so 3 points give pip 3. A full stock has no such pip
    // and uses the last one: with a maximum of 5, sp 5 gives pip 4.
    const int from = std::min(std::max(sp, 0), kMAX_SKILL_POINT - 1);
    if (bar && from < static_cast<int>(m_BattleHudSkillPoint.size()) && m_BattleHudSkillPoint[from] &&
        m_BattleHudSkillPoint[from]->RootTransform) {
        engine::Vector2 position = bar->AnchoredPosition();
        position.x = m_BattleHudSkillPoint[from]->RootTransform->AnchoredPosition().x - kSP_BAR_OFFSET;
        bar->SetAnchoredPosition(position);
        engine::Vector2 size = bar->SizeDelta();
        // Uses the clamped target, so the bar covers just the points that really move: with a
        // maximum of 5, 4 held and a gain of 2 make it one point wide.
        size.x = static_cast<float>(std::abs(sp - target)) * kSP_BAR_WIDTH_PER_POINT;
        bar->SetSizeDelta(size);
    }
    const char* check = pointUse ? kSP_USE_CHECK_CLIP : kSP_GAIN_CHECK_CLIP;
    const char* moving = pointUse ? kSP_USE_CHECK_MOVING_CLIP : kSP_GAIN_CHECK_MOVING_CLIP;
    if (clips) AnimationExtension::BlendNaturally(*clips, check);
    // The moving pips form a half-open range from the lower to the higher total. A use from 3 to 1
    // animates pips 1 and 2; a gain from 3 to 5 animates pips 3 and 4.
    const int first = pointUse ? target : sp;
    const int last = pointUse ? sp : target;
    engine::Ref<UIBattleHud> self = this;
    for (int j = std::max(first, 0); j < last && j < static_cast<int>(m_BattleHudSkillPoint.size()); ++j) {
        UIBattleHudSkillPointSlot* pip = m_BattleHudSkillPoint[j].Get();
        if (!pip) continue;
        // Pins the check clip to its last frame before blending into the moving one, so that the
        // bar carries on from its end pose. Each pip in the range gets a copy, so it has to
        // tolerate running more than once.
        auto atEnd = [self, check, moving] {
            UIBattleHud* hud = self.Get();
            if (!hud || !hud->m_Animation) return;
            AnimationExtension::SampleLastFrame(*hud->m_Animation, check);
            AnimationExtension::BlendNaturally(*hud->m_Animation, moving);
        };
        if (pointUse) pip->SetUseCheck(atEnd);
        else pip->SetGainCheck(atEnd);
    }
}

void UIBattleHud::UpdateAttakeClearData(kSkillType type, UnitBase* unitData) {
    // Clear data counts the player's units alone, so enemy actions are dropped here.
    if (!unitData || !unitData->isPlayer) return;
    const ClearData::EsperCount entry{unitData->m_Cuid, 1};
    // Adds one use under the unit's m_Cuid; skill types other than Special and Guiding leave no
    // record.
    if (type == kSkillType::Special) Info()->UpdateUltimateSkillData(1, entry);
    else if (type == kSkillType::Guiding) Info()->UpdateGuidingData(1, 1, entry);
}
