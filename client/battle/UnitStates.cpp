/*
 * Carries out what a battle unit does on entering, staying in and leaving each of its states.
 * Entry does nearly all the work: it runs the base step, which logs the state, and then acts
 * through the battle managers. Attack and Skill first check the target list held by
 * CharacterManager and give up the action when nobody in it is alive, so that list must be filled
 * before either is entered. A Special skill packs its effect and the unit's action into a callback
 * that runs at once or is handed to a camera move. Dying is the one state that also works per
 * frame, counting time until a monster moves on to None.
 */
#include "client/battle/UnitStates.h"

#include <algorithm>
#include <cctype>

#include "client/battle/BattleEffectLoad.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/SkillTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/timeline/PlayableDirector.h"

namespace {

using Helper::BattleFormulaHelper;

UIBattleHud* Hud() { return UIInstanceManager::Instance()->GetObject<UIBattleHud>(); }

// Pushes the gauge value as it stands now, so call it after the gauge has been charged. A null
// unit or a unit without a HUD slot is skipped.
void ShowGauge(UnitBase* unit) {
    if (UIBattleHudCharacterSlot* slot = unit ? unit->GetBattleHudCharacter() : nullptr)
        slot->SetUltimateGauge(unit->UltimateGaugeValue());
}

// Drops the target marks of an action's targets before the action plays.
void UnmarkTargets(const std::vector<UnitBase*>& targets) {
    // Entries must not be null, which ListedTargets guarantees. A player's mark lives in its HUD
    // slot and a monster's on the unit itself; the early continue means isCollisionHandled is
    // reset here for monsters only.
    for (UnitBase* target : targets) {
        if (target->isPlayer) {
            if (UIBattleHudCharacterSlot* slot = target->GetBattleHudCharacter()) slot->SetTarget(false);
            continue;
        }
        if (target->m_Target) target->m_Target->SetActive(false);
        target->isCollisionHandled = false;
    }
}

// The effect row of the skill's Effect, or of its Cutscene when Effect is 0.
std::shared_ptr<const engine::Template> SkillEffectTemplate(const SkillData* skill) {
    // Null comes back for a missing skill or a missing table row, so callers test the result
    // before instantiating it.
    if (!skill) return nullptr;
    const EffectData* row = TableManager::Instance()->GetEffectData(skill->Effect != 0 ? skill->Effect : skill->Cutscene);
    return row ? BattleEffectLoad::LoadEffect(row->FolderPath, row->Path) : nullptr;
}

// The skill held by CharacterManager wins over the owner's own index; the owner is consulted only
// when the manager has none. Null when neither gives a skill.
const SkillData* CurrentSkill(UnitBase* owner) {
    if (const SkillData* skill = CharacterManager::Instance()->m_skillData) return skill;
    return owner ? TableManager::Instance()->GetSkillData(owner->m_SkillIndex) : nullptr;
}

// Prefers the unit whose turn it is over the state's owner, and is null only when both are
// missing.
UnitBase* Actor(UnitBase* owner) {
    UnitBase* actor = CharacterManager::Instance()->UnitisActionTurn();
    return actor ? actor : owner;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// ---- Base ------------------------------------------------------------------------

void UnitStateBase::OnEnter(Action callback) {
    BaseState::OnEnter(std::move(callback));
    if (UnitBase* owner = Owner()) BattleLog::Instance()->UnitState(*owner, Key());
}

std::vector<UnitBase*> UnitStateBase::ListedTargets() {
    // References whose unit is gone are dropped and the list order is kept, so front() is the
    // first listed unit still present. Dead units stay in as long as their object exists.
    std::vector<UnitBase*> targets;
    for (const auto& ref : CharacterManager::Instance()->m_TargetUnitList)
        if (UnitBase* unit = ref.Get()) targets.push_back(unit);
    return targets;
}

bool UnitStateBase::CheckTargets(bool warn) {
    const std::vector<UnitBase*> targets = ListedTargets();
    // One living unit is enough: a list of one dead and one living target passes, and the dead one
    // is not removed from it. An empty list fails, since any_of over nothing is false.
    if (std::any_of(targets.begin(), targets.end(), [](UnitBase* unit) { return unit->IsAlive(); })) return true;
    if (warn) engine::Log::Warning("[TurnSystem] No valid target units found. Forcing state change to TurnResult.");
    // Nothing is fired on the dead: the action ends here.
    GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
    // This change is requested from inside the caller's own entry, so a caller that gets false
    // must return at once and start no action.
    if (UnitBase* owner = Owner()) owner->ChangeState(kUnitState::Idle, false);
    return false;
}

// ---- Idle and None ----------------------------------------------------------------

void IdleState::OnEnter(Action callback) {
    UnitStateBase::OnEnter(std::move(callback));
    if (UnitBase* owner = Owner()) owner->SetAnimationMonterChange(kUnitState::Idle);
}

void NoneState::OnEnter(Action callback) {
    UnitStateBase::OnEnter(std::move(callback));
    // None stays the current state, but its component is switched off.
    SetEnabled(false);
}

// ---- Attack ----------------------------------------------------------------------

void AttackState::OnEnter(Action callback) {
    UnitStateBase::OnEnter(std::move(callback));
    UnitBase* owner = Owner();
    if (!owner) return;
    engine::Log::Info(std::string("[AttackState] ") + (owner->isPlayer ? "player" : "monster") + " attacks");
    CharacterManager::Instance()->GetUnitAllHpHide(false);
    if (!CheckTargets(true)) return;
    // Collision flags are cleared on players and monsters alike, and on the attacker, before
    // UnitAction starts, so the action does not begin with a flag left from an earlier one.
    for (UnitBase* target : ListedTargets()) target->isCollisionHandled = false;
    owner->isCollisionHandled = false;
    owner->UnitAction(true);
}

void AttackState::OnExit(Action callback) {
    UnitStateBase::OnExit(std::move(callback));
    // Drops delayed calls still pending on this state, so none fires after the unit has left it.
    CancelInvoke();
}

// ---- Skill -----------------------------------------------------------------------

void SkillState::OnEnter(Action callback) {
    UnitStateBase::OnEnter(std::move(callback));
    UnitBase* owner = Owner();
    if (!owner) return;
    CharacterManager* characters = CharacterManager::Instance();
    characters->GetUnitAllHpHide(false);
    if (!CheckTargets(false)) return;
    const std::vector<UnitBase*> targets = ListedTargets();
    UnmarkTargets(targets);
    owner->isCollisionHandled = false;

    // An Active skill starts its action right here, with no camera move and no SkillEffect call
    // from this entry.
    if (owner->m_SkillType == kSkillType::Active) {
        owner->UnitAction(true);
        return;
    }
    if (owner->m_SkillType != kSkillType::Special) return;

    // The callback may run after a camera move, when the state, the owner or a target may be gone.
    // It therefore holds references and tests each one instead of keeping raw pointers.
    engine::Ref<SkillState> self = this;
    engine::Ref<UnitBase> ownerRef = owner;
    std::vector<engine::Ref<UnitBase>> targetRefs(targets.begin(), targets.end());
    auto play = [self, ownerRef, targetRefs] {
        SkillState* state = self.Get();
        UnitBase* unit = ownerRef.Get();
        if (!state || !unit) return;
        std::vector<UnitBase*> present;
        // Targets that vanished in the meantime are left out, so the list can be empty here even
        // though the entry check passed; SkillEffect allows for that.
        for (const auto& ref : targetRefs)
            if (ref) present.push_back(ref.Get());
        state->SkillEffect(present, unit->m_SkillType);
        if (CameraManager::HasInstance()) CameraManager::Instance()->SetUICameraView(false);
        unit->UnitAction(false);
    };
    if (owner->isPlayer) {
        // Filled in before play runs, because SkillEffect reads the same field to decide whether
        // the skill is wide.
        if (!characters->m_skillData) characters->m_skillData = TableManager::Instance()->GetSkillData(owner->m_SkillIndex);
        const SkillData* skill = characters->m_skillData;
        // Only a player's skill aimed at enemies charges the gauge here and gets a camera move. A
        // monster's Special, or a player's skill on its own side, falls through to play() below.
        if (skill && CharacterManager::IsEnemyTargetType(skill->Target)) {
            BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::PlayerAttack, owner);
            ShowGauge(owner);
            CameraManager* cameras = CameraManager::Instance();
            // A wide skill frames the group; otherwise the camera goes to the first target. The
            // empty test also protects front().
            if (skill->IsWide != 0 || targets.empty()) cameras->SetSkillMultipleTargetCamera(play);
            else cameras->SetSkillTargetCamera(targets.front()->GetTransform(), play);
            // The camera has been given play, so returning here keeps the effect and the action
            // from starting a second time.
            return;
        }
    }
    play();
}

void SkillState::OnExit(Action callback) {
    UnitStateBase::OnExit(std::move(callback));
    CancelInvoke();
}

float SkillState::VoiceSpeed() {
    std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
    return local && local->IS_BATTLE_SPEED_MODE ? GameInfoBase::Instance()->Speedx2 : kVOICE_SPEED;
}

void SkillState::SkillEffect(const std::vector<UnitBase*>& targets, kSkillType skillType) {
    UnitBase* owner = Owner();
    if (!owner) return;
    if (skillType == kSkillType::Active) {
        if (targets.empty()) return;
        if (auto effect = SkillEffectTemplate(CurrentSkill(owner))) {
            engine::SceneObject* instance = engine::Instantiate(*effect, targets.front()->GetTransform());
            // The position is local to the first target, so the effect sits two units above that
            // target's origin.
            instance->GetTransform()->SetLocalPosition({0, 2, 0});
            instance->GetTransform()->SetLocalScale({1, 1, 1});
        }
        return;
    }
    if (skillType != kSkillType::Special) return;

    // These buffs are fired for the owner with no target, before the timeline is created.
    BuffManager::Instance()->TriggerBuffsByStage(owner, nullptr, owner->m_SkillType, BuffManager::SkillFireType::BeforeAction,
                                                 0.2f);
    UnitBase* actor = Actor(owner);
    // Players are looked up by m_Cuid and monsters by m_resourceID. The same number picks the
    // voice below: 12 gives 12 + 20000 = 20012.
    const int number = actor->isPlayer ? actor->m_Cuid : actor->m_resourceID;
    engine::SceneObject* timeline = nullptr;
    if (auto effect = ResourcesLoad::LoadUltimateSkillEffect(actor->isPlayer, number)) {
        timeline = engine::Instantiate(*effect);
        const SkillData* skill = CharacterManager::Instance()->m_skillData;
        // Missing skill data counts as wide. Only a player's single-target timeline is moved to
        // the first target; in the other cases it keeps the position of its template.
        const bool wide = !skill || skill->IsWide != 0 || targets.empty();
        if (!wide && actor->isPlayer) timeline->GetTransform()->SetLocalPosition(targets.front()->GetTransform()->LocalPosition());
    } else {
        engine::Log::Warning("[SkillState] no ultimate effect for " + std::to_string(number));
    }
    // The voice plays even when no effect was loaded, and PlaySkillTimeline simply returns on a
    // null timeline.
    SoundManager::Instance()->PlayEffectSkill(number + kVOICE_OFFSET, VoiceSpeed(), true);
    PlaySkillTimeline(timeline, actor->m_Spine.Get());
}

void SkillState::PlaySkillTimeline(engine::SceneObject* timelinePrefab, engine::SceneObject* skeletonObject) {
    if (!timelinePrefab) return;
    engine::PlayableDirector* director = timelinePrefab->GetComponent<engine::PlayableDirector>();
    if (!director || !director->PlayableAsset()) return;
    engine::spine::SkeletonAnimation* skeleton = nullptr;
    if (skeletonObject) {
        // The object's own component is preferred; its children are searched only when it has
        // none.
        skeleton = skeletonObject->GetComponent<engine::spine::SkeletonAnimation>();
        if (!skeleton) skeleton = skeletonObject->GetComponentInChildren<engine::spine::SkeletonAnimation>();
    }
    // A director that is already playing is stopped before its tracks are rebound, and Play below
    // starts it again with the new bindings.
    if (director->State() == engine::kPLAY_STATE::Playing) director->Stop();
    if (skeleton) {
        for (const engine::PlayableBinding& output : director->PlayableAsset()->Outputs()) {
            if (!output.SourceObject) continue;
            // Lowercasing makes the match ignore case. "Spine Track 2" matches the first pattern;
            // "Spine End Track" needs the second, because "end" splits the words of the first.
            const std::string stream = Lower(output.StreamName);
            if (stream.find("spine track") != std::string::npos || stream.find("spine end track") != std::string::npos)
                director->SetGenericBinding(output.SourceObject, skeleton);
        }
    }
    director->Play();
}

// ---- Guiding ---------------------------------------------------------------------

void GuidingState::OnEnter(Action callback) {
    UnitStateBase::OnEnter(std::move(callback));
    UnitBase* owner = Owner();
    if (!owner) return;
    CharacterManager::Instance()->GetUnitAllHpHide(false);
    // A guiding chosen on the screen has no targets: it still charges the gauge and
    // makes its exchange, whose end of action hands over to TurnResult; handing
    // over here too would end the next unit's action early.
    const std::vector<UnitBase*> targets = ListedTargets();
    UnmarkTargets(targets);
    owner->isCollisionHandled = false;
    SkillEffect(targets, owner->m_SkillType);
    if (CameraManager::HasInstance()) CameraManager::Instance()->SetUICameraView(true);
}

void GuidingState::OnExit(Action callback) {
    UnitStateBase::OnExit(std::move(callback));
    CancelInvoke();
}

void GuidingState::SkillEffect(const std::vector<UnitBase*>& targets, kSkillType skillType) {
    UnitBase* actor = Actor(Owner());
    if (!actor) return;
    // Charged once per use, outside the target loop, so three targets give the same single charge
    // as none.
    BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::GuidingSkillUse, actor);
    ShowGauge(actor);
    for (UnitBase* target : targets)
        BuffManager::Instance()->TriggerBuffsByStage(actor, target, actor->m_SkillType, BuffManager::SkillFireType::None, 0.2f);
    actor->ChangeState(kUnitState::Idle, false);
    CharacterManager::Instance()->GuidingAnim(actor);
}

// ---- Dying -----------------------------------------------------------------------

void DyingState::OnEnter(Action callback) {
    UnitStateBase::OnEnter(std::move(callback));
    UnitBase* owner = Owner();
    if (!owner) return;
    // Restarts the count so that the delay is measured from this entry.
    currentFadeTime = 0;
    GameInfoBase* info = GameInfoBase::Instance();
    if (owner->isPlayer) {
        if (UIBattleHudCharacterSlot* slot = owner->GetBattleHudCharacter()) {
            slot->SetTarget(false);
            slot->SetDieImage(true);
        }
        owner->SetUltimateGaugeAbsolute(0);
        if (info->clearData) ++info->clearData->deathFriendly;
    } else {
        SoundManager::Instance()->PlayEffect(owner->isBoss ? kBOSS_DEATH_SOUND : kDEATH_SOUND);
        if (owner->m_Target) owner->m_Target->SetActive(false);
        if (UnitSpineModel* model = owner->m_UnitSpineModel.Get()) {
            if (auto* texture = model->GetComponent<engine::spine::SkeletonRenderTexture>()) texture->SetColor({0, 0, 0, 1});
            if (UISpineCharacter* picture = model->m_UISpineCharacter.Get()) picture->AlphaFadeOut(m_fadeTime);
        }
        if (info->clearData) ++info->clearData->killMonster;
    }
    BattleLog::Instance()->Death(*owner);
    // The owner is still used by the calls below, so this relies on Destroy leaving the object
    // usable until they have run.
    DestroyUnitObjects();
    CharacterManager* characters = CharacterManager::Instance();
    characters->SetUnitRemove(owner);
    if (UIBattleHud* hud = Hud()) hud->SetOrderView(owner->m_Suid);
    characters->GetTurnListDel(owner->m_Suid);
}

void DyingState::Update() {
    UnitBase* owner = Owner();
    if (!owner || owner->isPlayer) return;
    currentFadeTime += engine::Time::DeltaTime();
    // With the default delay of 0.2 and frames of 0.06 seconds, the sum reaches 0.24 on the fourth
    // update and the monster moves to None. Players returned above, so this never moves them on.
    if (currentFadeTime >= m_DeleteDelay) owner->ChangeState(kUnitState::None, false);
}

void DyingState::OnExit(Action callback) {
    UnitStateBase::OnExit(std::move(callback));
    DestroyUnitObjects();
}

void DyingState::DestroyUnitObjects() {
    UnitBase* owner = Owner();
    if (!owner) return;
    // Runs on both entry and exit, so the HP bar may already be gone the second time. It is
    // destroyed separately from the unit's own object.
    if (owner->m_HpBar) engine::Object::Destroy(owner->m_HpBar.Get());
    engine::Object::Destroy(owner->GetSceneObject());
}
