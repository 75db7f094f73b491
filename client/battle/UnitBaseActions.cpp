/*
 * Turns battle events on a unit into state, numbers and visible feedback. A hit enters at
 * SetTargetHpBar, which picks the acting unit and the skill, gets the damage from the formula
 * helper and passes it to the target's TakeDamage; that lowers HP and BP, refreshes the HUD and
 * reports the hit. Healing runs beside it through ApplyHealingBuff, and both paths call
 * SetFloating for the number. HitEffect, BuffEffect, SetDyingEffect and TintFlash add effects,
 * sound and colour. The damage type, target list and current skill are shared through the
 * CharacterManager singleton, so the order in which they are written and read matters.
 */
#include <algorithm>
#include <cmath>

#include "client/battle/BattleEffectLoad.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudDamage.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/content/BundleKind.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"

// The unit's state changes and animations, its damage intake and its hit feedback.

namespace {

using Helper::BattleFormulaHelper;

constexpr int kHEAL_SOUND = 5013;
constexpr float kFLOATING_SPEED = 50;
constexpr float kSLOT_EFFECT_SCALE = 200;
constexpr float kMONSTER_EFFECT_SCALE = 1.5f;
constexpr float kBOSS_DEATH_SCALE = 1.53f;

UIBattleHud* Hud() { return UIInstanceManager::Instance()->GetObject<UIBattleHud>(); }

// An id without a table row gives null rather than an error, so each caller tests the result
// before it spawns anything.
std::shared_ptr<const engine::Template> EffectOfRow(int effectId) {
    const EffectData* row = TableManager::Instance()->GetEffectData(effectId);
    return row ? BattleEffectLoad::LoadEffect(row->FolderPath, row->Path) : nullptr;
}

// Effect wins and Cutscene is only the fallback: Effect 0 with Cutscene 712 gives 712, and 0 comes
// back when both are 0.
int SkillEffectId(const SkillData& skill) { return skill.Effect != 0 ? skill.Effect : skill.Cutscene; }

// The position is in world space and the instance gets no parent. It is returned so that a caller
// can keep hold of it, as BuffEffect does to register it.
engine::SceneObject* SpawnAt(const engine::Template& effect, engine::Vector3 position, float scale) {
    engine::SceneObject* instance = engine::Instantiate(effect);
    instance->GetTransform()->SetPosition(position);
    instance->GetTransform()->SetLocalScale({scale, scale, scale});
    return instance;
}

// The skill held by the CharacterManager takes precedence over the attacker's own index, so a null
// attacker still yields a skill while one is set there.
const SkillData* CurrentSkill(UnitBase* attacker) {
    if (const SkillData* skill = CharacterManager::Instance()->m_skillData) return skill;
    return attacker ? TableManager::Instance()->GetSkillData(attacker->m_SkillIndex) : nullptr;
}

bool IsChallenge() { return GameInfoBase::Instance()->GetChallengeBattleType(); }

} // namespace

// ---- State and animation ------------------------------------------------------

void UnitBase::ChangeState(kUnitState _NextkState, bool _Compulsion) {
    // Asking for the state the unit is already in does nothing unless _Compulsion is set, which
    // lets a caller enter the same state afresh.
    if (!_Compulsion && _NextkState == m_CurrentState) return;
    if (m_Fsm) {
        m_Fsm->ChangeStateByState(_NextkState);
        // The machine's key, also when an entry has already moved on to another state.
        m_CurrentState = m_Fsm->Current_State();
        return;
    }
    // Without a state machine the field alone records the state, and no entry code runs.
    m_CurrentState = _NextkState;
}

// A unit without a spine model skips the animation silently, so state changes do not depend on the
// model being there. The two methods below behave the same way.
void UnitBase::SetAnimationChange(kUnitState state) {
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) model->SetAnimationChange(state);
}

void UnitBase::SetAnimationMonterChange(kUnitState state) {
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) model->SetAnimationMonsterChange(state);
}

void UnitBase::SetLDAnimationChange(kLDUnitState state) {
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) model->SetLDAnimationChange(state, m_Cuid);
}

// ---- Damage ---------------------------------------------------------------------

void UnitBase::SetTargetHpBar(UnitBase* atkUnit, UnitBase* unitData, bool addAttack, int hitCount, bool isFinalHit) {
    // Resolves one hit of a skill and hands the result to unitData's TakeDamage. The object it is
    // called on plays no part: attacker and target both come from the arguments and the
    // CharacterManager.
    CharacterManager* characters = CharacterManager::Instance();
    kGameDamageType damageType = characters->damageType;
    // A unit with a counter left strikes outside its own turn, so it goes before the unit whose
    // turn it is. The next line falls back to atkUnit when no unit has the turn.
    UnitBase* attacker = atkUnit && atkUnit->_counterCount > 0 ? atkUnit : characters->UnitisActionTurn();
    if (!attacker) attacker = atkUnit;
    if (!attacker || !unitData) return;
    const TableManager* tables = TableManager::Instance();
    const SkillData* skill = tables->GetSkillData(attacker->m_SkillIndex);
    // For a Weak skill the hit count and attack flag come from atkUnit's normal attack instead. If
    // that attack has no table row, hitCount becomes 0 and the check below drops the hit.
    if (skill && skill->Type == kSkillType::Weak && atkUnit && atkUnit->actorDataInfo) {
        skill = tables->GetSkillData(atkUnit->actorDataInfo->BaseSkillGroup.NormalAttack);
        hitCount = skill ? skill->HitCount : 0;
    }
    int damage = 0;
    int mental = 0;
    // In the test mode the formulas are skipped: damage and mental stay 0, the damage type stays
    // as the manager had it, and TakeDamage still runs.
    if (!CameraManager::InGameTest) {
        // Nothing is dealt without a skill, without hits, or for a non-attack skill unless the hit
        // is an added attack. The test for 0 hits also protects the division by hitCount further
        // down.
        if (!skill || hitCount == 0 || (skill->IsAttack == 0 && !addAttack)) return;
        damageType = kGameDamageType::Normal;
        const int base = BattleFormulaHelper::BattleFormulaDmageHelper(attacker->m_SkillIndex, attacker, unitData, damageType);
        // TargeDmage keeps the figure for the whole skill, before it is split over the hits.
        unitData->TargeDmage = base;
        if (IsChallenge()) {
            // The challenge rules rework the whole skill's damage first and the split comes after.
            // It is an integer division by the table's hit count: 1000 over 3 hits gives 333 for
            // each call.
            const int challenge = TruncateToInt(GameInfoBase::Instance()->CalculateDamage(attacker, unitData, static_cast<float>(base)));
            damage = skill->HitCount == 0 ? 0 : challenge / skill->HitCount;
            // The score is the boss side's loss, which the server grades against its hit points.
            if (!unitData->isPlayer) GameInfoBase::Instance()->SettotalScore(damage);
        } else if (addAttack) {
            damageType = kGameDamageType::Normal;
            // Outside challenge battles an added attack counts as one blow, so its damage is not
            // divided by the hit count.
            damage = BattleFormulaHelper::DmageHelper(attacker->m_SkillIndex, attacker, unitData, damageType);
        } else {
            // The remainder is dropped here too: a base of 250 over 4 hits gives 62 per hit.
            damage = base / hitCount;
        }
        // Only player units lose BP to a hit; for others mental stays 0 and TakeDamage leaves
        // their BP as it was.
        if (unitData->isPlayer) mental = TruncateToInt(BattleFormulaHelper::CalculateMentalDamage(attacker, skill));
    }
    // The type is stored before TakeDamage runs, so code that reads it from the manager during the
    // hit finds the type of this hit.
    characters->damageType = damageType;
    unitData->TakeDamage(attacker, unitData, damageType, damage, mental, addAttack);
}

void UnitBase::TakeDamage(UnitBase* attackerUnit, UnitBase* TargetUnit, kGameDamageType damageType, int dmage,
                          int mentalDamage, bool addAttack) {
    // Applies one hit to this unit and is where SetTargetHpBar and QueueExtraDamage meet. HP and
    // BP change before the HUD reads them, and the event and the log entry come last, so whoever
    // handles them sees the lowered values.
    SetFloating(this, damageType, dmage, "");
    UIBattleHudHpBar* bar = m_UIBattleHudHpBar.Get();
    if (addAttack && bar) {
        bar->ResetHealthUI();
        bar->isDone = false;
    }
    // HP and BP stop at 0, but the number shown and the damage recorded are not cut: 50 damage
    // against 30 HP leaves 0 HP and still shows 50.
    SetHp(std::max(_CurrentHp - dmage, 0));
    SetBp(std::max(_CurrentBp - mentalDamage, 0));
    // Player units show their health in a HUD slot, others on a bar of their own, and either may
    // be absent without stopping the hit.
    if (isPlayer) {
        if (UIBattleHudCharacterSlot* slot = GetBattleHudCharacter()) {
            slot->SetTakeDamage(_CurrentHp);
            slot->SetTakeBpDamage(_CurrentBp);
        }
    } else {
        if (bar) {
            bar->isDone = true;
            bar->TakeDamage(dmage);
            bar->SeturrentHp(_CurrentHp);
        }
        GameInfoBase::Instance()->UpdateMaxDamage(dmage);
        // The grade takes the HP left as a percentage, so 250 of 1000 gives 25. The casts to float
        // matter, since an integer division would give 0 for anything below full health, and the
        // test on _MaxHp rules out a division by zero.
        if (IsChallenge())
            if (UIBattleHud* hud = Hud(); hud && hud->m_UIBattleHudChallenge && _MaxHp > 0)
                hud->m_UIBattleHudChallenge->SetChallengeGrade(this, static_cast<float>(_CurrentHp) / static_cast<float>(_MaxHp) * 100);
    }
    // A caller may pass a null target; the event then names this unit, which is the one that lost
    // the HP.
    BuffManager::Instance()->ReportDamageEvent(attackerUnit, TargetUnit ? TargetUnit : this, damageType);
    BattleLog::Instance()->Hit(attackerUnit, *this, damageType, dmage, mentalDamage);
}

// Deals a share of this unit's ATK, rounded up, within the call itself: ATK 101 at ratio 0.5 is
// 50.5 and becomes 51. A unit without an ATK entry deals 0. The hit takes no BP and does not count
// as an added attack.
void UnitBase::QueueExtraDamage(UnitBase* target, float ratio) {
    // The state and HP are tested besides IsAlive, so an extra hit does not land on a unit that is
    // already in Dying or has no HP left.
    if (!target || !target->IsAlive() || target->m_CurrentState == kUnitState::Dying || target->_CurrentHp < 1) return;
    auto atk = statValues.find(kSTAT::ATK);
    const int damage = TruncateToInt(std::ceil((atk == statValues.end() ? 0.0 : atk->second) * ratio));
    target->TakeDamage(this, target, kGameDamageType::Weakness, damage, 0, false);
    engine::Log::Info("[QueueExtraDamage] " + BattleLog::Name(*this) + " -> " + BattleLog::Name(*target) + " " +
                      std::to_string(damage));
}

void UnitBase::QueueExtraNormalAttack(UnitBase* atkUnit, UnitBase* targetUnit) {
    engine::Log::Info("[QueueExtraNormalAttack] an added normal attack");
    // The last argument sets this apart from the ordinary attack in UnitAction, which passes
    // false.
    CharacterManager::Instance()->CollisionWithDelay(atkUnit, targetUnit, true, true);
}

void UnitBase::UnitAction(bool isAttake) {
    if (!isAttake) return;
    CharacterManager* characters = CharacterManager::Instance();
    // The loop runs over a copy, so it stays valid even if a hit changes the manager's list. The
    // references can be empty, hence the test inside the loop.
    const std::vector<engine::Ref<UnitBase>> targets = characters->m_TargetUnitList;
    for (const auto& target : targets) {
        if (!target) continue;
        SetAnimationMonterChange(kUnitState::Attack);
        characters->CollisionWithDelay(this, target.Get(), true, false);
    }
}

// Restores HP or BP as a share of the unit's maximum, depending on the buff's stat, then shows the
// number and the buff's effect. A buff for any other stat changes neither value here but still
// gets its icon and effect.
void UnitBase::ApplyHealingBuff(const std::shared_ptr<SkillBuffData>& skillBuff) {
    if (!skillBuff) return;
    const double amount = skillBuff->Amount();
    int heal = 0;
    kGameDamageType type = kGameDamageType::Normal;
    UIBattleHudCharacterSlot* slot = isPlayer ? GetBattleHudCharacter() : nullptr;
    if (skillBuff->statType == kSTAT::RageHPUp || skillBuff->statType == kSTAT::Vitality) {
        // The share is rounded up: an amount of 0.1 with 1005 maximum HP is 100.5 and heals 101.
        heal = TruncateToInt(std::ceil(amount * _MaxHp));
        // HP is capped at the maximum while heal keeps the full figure: 950 of 1000 plus 100 ends
        // at 1000, and the floating number still reads 100.
        SetHp(std::min(_CurrentHp + heal, _MaxHp));
        SoundManager::Instance()->PlayEffect(kHEAL_SOUND);
        if (isPlayer) {
            if (slot) slot->SetTakeDamage(_CurrentHp);
            // The record keeps the HP the heal reached, as the game reports it.
            GameInfoBase::Instance()->UpdateMaxHeal(_CurrentHp);
            type = kGameDamageType::HealPlus;
        }
    } else if (skillBuff->statType == kSTAT::RageBPUp) {
        heal = TruncateToInt(std::ceil(amount * _MaxBp));
        SetBp(std::min(_CurrentBp + heal, _MaxBp));
        if (isPlayer) {
            if (slot) slot->SetTakeBpDamage(_CurrentBp);
            type = kGameDamageType::MentalPlus;
        }
    }
    // Only units that are not players get the buff icon here, since the bar is theirs; the slot of
    // a player unit is not touched for it.
    if (UIBattleHudHpBar* bar = isPlayer ? nullptr : m_UIBattleHudHpBar.Get()) bar->AddBuffUI(skillBuff);
    SetFloating(skillBuff->target ? skillBuff->target.Get() : this, type, heal, "");
    BuffEffect(skillBuff);
}

// ---- Feedback -------------------------------------------------------------------

void UnitBase::SetFloating(UnitBase* targetUnit, kGameDamageType damageType, int damage, const std::string& preferBoneName) {
    // Borrows a number widget from a pool, fills it and places it on the in-game canvas, near the
    // HUD slot for a player unit and near a bone for others. Up to the point where the piece is
    // taken, a failed lookup can just return; after that, giving up has to go through putAway.
    if (!targetUnit || !CameraManager::HasInstance()) return;
    engine::SceneObject* canvasObject = CameraManager::Instance()->InGameCanvas.Get();
    engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    auto prefab = ResourcesLoad::LoadSubObject<engine::Template>(kBUNDLE::Prefabs, UIBattleHudDamage::kPATH, UIBattleHudDamage::kNAME);
    if (!prefab) return;
    engine::SceneObject* number = UIBattleHudDamage::Pieces().Take(*prefab, canvasObject->GetTransform());
    if (!number) return;
    UIBattleHudDamage* widget = number->GetComponent<UIBattleHudDamage>();
    // Only a piece that carries the widget goes back to the pool, so the pool never receives one
    // from here that could not show a number; anything else is destroyed.
    auto putAway = [&] {
        if (widget)
            UIBattleHudDamage::Pieces().Park(number);
        else
            engine::Object::Destroy(number);
    };
    if (widget) {
        widget->moveSpeed = kFLOATING_SPEED;
        widget->SetDamage(damageType, damage);
    }
    engine::Transform* placed = number->GetTransform();
    engine::Transform* canvasRect = canvasObject->GetTransform();
    // An overlay canvas is drawn without a camera, and the conversion helpers expect null for it.
    // The other render modes need the canvas's own camera or the point would land in the wrong
    // place.
    engine::Camera* canvasCamera = canvas->RenderMode() == engine::kRENDER_MODE::ScreenSpaceOverlay ? nullptr : canvas->WorldCamera();
    // Converts a screen point to the canvas's local space and adds the offset afterwards, so
    // offsets are in canvas units and not in screen pixels.
    auto toCanvas = [&](engine::Vector2 screen, engine::Vector2 offset) {
        engine::Vector2 local;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, canvasCamera, local);
        placed->SetLocalPosition({local.x + offset.x, local.y + offset.y, 0});
    };
    if (targetUnit->isPlayer) {
        if (UIBattleHudCharacterSlot* slot = targetUnit->GetBattleHudCharacter()) {
            engine::Transform* slotTransform = slot->GetTransform();
            // Recovery numbers become children of the slot and follow it when it moves. Damage
            // numbers stay on the canvas, at the place the slot had when the hit landed.
            if (damageType == kGameDamageType::HealPlus || damageType == kGameDamageType::MentalPlus) {
                placed->SetParent(slotTransform, false);
                placed->SetAnchorMin({0.5f, 0.5f});
                placed->SetAnchorMax({0.5f, 0.5f});
                placed->SetPivot({0.5f, 0.5f});
                placed->SetAnchoredPosition(slotTransform->AnchoredPosition() + engine::Vector2(0, 100));
            } else {
                const engine::Vector3 world = slotTransform->Position() + engine::Vector3(0, 100, 0);
                toCanvas(engine::RectTransformUtility::WorldToScreenPoint(canvasCamera, world), {});
            }
        }
    } else {
        UnitSpineModel* model = targetUnit->m_UnitSpineModel.Get();
        engine::Camera* main = engine::Camera::Main();
        if (!model || !model->GetPlayer() || !main) {
            putAway();
            return;
        }
        // The bone is chosen in steps: the preferred one if it is named and found, then the head
        // bone, and failing both the model's own position. TakeDamage and ApplyHealingBuff pass an
        // empty name and so start at the head bone.
        engine::spine::Bone* bone = preferBoneName.empty() ? nullptr : model->FindBone(preferBoneName);
        if (!bone) bone = model->GetHeadBone();
        const engine::Vector3 point = bone ? model->BoneWorldPosition(*bone) : model->GetTransform()->Position();
        const engine::Vector3 screen = main->WorldToScreenPoint(point);
        // A negative depth means the point lies behind the camera, where the projected x and y
        // would put the number at a false place on screen.
        if (screen.z < 0) {
            putAway();
            return;
        }
        // The sideways shift varies so that numbers in quick succession do not cover each other.
        // With a shift of -20, a local point of (300, 400) becomes (280, 450), or (280, 200) for a
        // boss, whose number sits lower.
        toCanvas({screen.x, screen.y},
                 {static_cast<float>(engine::Presentation::Range(-50, 1)), targetUnit->isBoss ? -200.0f : 50.0f});
    }
    // Scale and sibling order are set on every use because a pooled piece can bring old values
    // along; as last sibling it is drawn over the others.
    placed->SetLocalScale({1, 1, 1});
    placed->SetAsLastSibling();
}

// Returns a sound id, with 0 meaning that no sound is played; HitEffect relies on that. Skill
// types other than Normal and Active have none, and neither does an attack type without a case.
int UnitBase::HitSound(const SkillData& skill) {
    if (skill.Type == kSkillType::Normal) {
        switch (skill.AttackType) {
        case kAttackType::Sword: return 5032;
        case kAttackType::Blunt: return 5033;
        case kAttackType::Pierce: return 5034;
        case kAttackType::Projectile: return 5035;
        default: return 0;
        }
    }
    if (skill.Type == kSkillType::Active) {
        switch (skill.AttackType) {
        case kAttackType::Sword: return 5036;
        case kAttackType::Blunt: return 5037;
        case kAttackType::Pierce: return 5038;
        // The game plays the sword sound here.
        case kAttackType::Projectile: return 5036;
        default: return 0;
        }
    }
    return 0;
}

// Runs on the unit that was hit, with the attacker in unitData. For a player unit it spawns an
// effect at the HUD slot and returns, so the hit sound at the end belongs to the other units
// alone.
void UnitBase::HitEffect(UnitBase* unitData, int isAttack, bool addAttack) {
    const SkillData* skill = CurrentSkill(unitData);
    if (isPlayer) {
        UIBattleHudCharacterSlot* slot = GetBattleHudCharacter();
        if (!slot) return;
        const engine::Vector3 position = slot->GetTransform()->Position();
        // A normal attack uses one fixed prefab and needs no skill row; other attacks take the
        // effect from the skill.
        if (unitData && unitData->m_SkillType == kSkillType::Normal) {
            if (auto hit = ResourcesLoad::LoadSubObject<engine::Template>(kBUNDLE::Effect, "Effect/Hit.prefab", "Hit"))
                SpawnAt(*hit, position + engine::Vector3(0, 100, 0), kSLOT_EFFECT_SCALE);
        } else if (skill) {
            if (auto effect = EffectOfRow(SkillEffectId(*skill))) SpawnAt(*effect, position, kSLOT_EFFECT_SCALE);
        }
        return;
    }
    if (!skill) return;
    int effectId = 0;
    // An attack shows the skill's own effect, while a supporting skill shows that of its first
    // buff. If neither applies the id stays 0 and the lookup below decides whether anything
    // spawns.
    if (isAttack != 0 || addAttack) {
        effectId = SkillEffectId(*skill);
    } else if (!skill->Buff.empty()) {
        if (const BuffData* buff = TableManager::Instance()->GetBuffData(skill->Buff.front().Index)) effectId = buff->EffectID;
    }
    UnitSpineModel* model = m_UnitSpineModel.Get();
    engine::spine::Bone* mid = model ? model->GetMidBone() : nullptr;
    if (auto effect = EffectOfRow(effectId); effect && mid) {
        engine::Vector3 position = model->BoneWorldPosition(*mid);
        // Flattening z keeps the effect in the plane at depth 0, whatever depth the model stands
        // at.
        position.z = 0;
        SpawnAt(*effect, position, kMONSTER_EFFECT_SCALE);
    }
    // Kept outside the block above, so the sound plays even when the effect or the bone is
    // missing.
    if (const int sound = HitSound(*skill)) SoundManager::Instance()->PlayEffect(sound);
}

// Spawns the looping effect of a buff on the slot or the model and registers it with the
// BuffManager. An effect id of 0 in the table means the buff has none.
void UnitBase::BuffEffect(const std::shared_ptr<SkillBuffData>& skillBuffData) {
    if (!skillBuffData || !skillBuffData->buffTableData || skillBuffData->buffTableData->EffectID == 0) return;
    auto effect = EffectOfRow(skillBuffData->buffTableData->EffectID);
    if (!effect) return;
    engine::SceneObject* instance = nullptr;
    if (isPlayer) {
        UIBattleHudCharacterSlot* slot = GetBattleHudCharacter();
        if (!slot) return;
        instance = engine::Instantiate(*effect, slot->GetTransform());
        engine::Transform* placed = instance->GetTransform();
        placed->SetAnchorMin({0.5f, 0.5f});
        placed->SetAnchorMax({0.5f, 0.5f});
        placed->SetPivot({0.5f, 0.5f});
        placed->SetLocalScale({1, 1, 1});
        placed->SetLocalRotation(engine::Quaternion::Identity());
        placed->SetAnchoredPosition({0, 0});
        placed->SetAsLastSibling();
        // A layout group on the slot would otherwise arrange the effect like one of its own items
        // and move it off centre.
        if (!instance->GetComponent<engine::LayoutElement>()) instance->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
        if (engine::ParticleSystem* particles = instance->GetComponentInChildren<engine::ParticleSystem>()) {
            // The particles need a large scale because the slot is measured in UI units; the slot
            // with m_attkCurrent set gets a slightly larger one.
            const float scale = slot->m_attkCurrent ? 48.0f : 45.0f;
            particles->GetTransform()->SetLocalScale({scale, scale, scale});
        }
    } else {
        UnitSpineModel* model = m_UnitSpineModel.Get();
        engine::spine::Bone* mid = model ? model->GetMidBone() : nullptr;
        if (!mid) return;
        // Only x follows the bone. Height and depth stay 0, so the effect stands at ground level
        // under the unit however its body is posed.
        instance = SpawnAt(*effect, {model->BoneWorldPosition(*mid).x, 0, 0}, 1);
    }
    // The early returns all come before an instance is made, so whatever was spawned reaches this
    // registration, filed under the unit and the buff id.
    BuffManager::Instance()->RegisterLoopFx(this, skillBuffData->buffId, instance);
}

void UnitBase::SetDyingEffect() {
    UnitSpineModel* model = m_UnitSpineModel.Get();
    engine::spine::Bone* mid = model ? model->GetMidBone() : nullptr;
    engine::SceneObject* canvas = engine::SceneObject::Find("InGameCanvas");
    auto effect = ResourcesLoad::LoadSubObject<engine::Template>(
        kBUNDLE::Effect, "Effect/Battle/DeathEffect/FX_DeathEffect_01.prefab", "FX_DeathEffect_01");
    // A bone can only come from a model, so testing mid also covers the use of model below.
    if (!mid || !canvas || !effect) return;
    const engine::Vector3 bone = model->BoneWorldPosition(*mid);
    engine::SceneObject* instance = engine::Instantiate(*effect, canvas->GetTransform());
    instance->GetTransform()->SetPosition({bone.x, 0, bone.z});
    // The scale is set after parenting and is therefore relative to the canvas.
    const float scale = isBoss ? kBOSS_DEATH_SCALE : 1.0f;
    instance->GetTransform()->SetLocalScale({scale, scale, scale});
}

// A coroutine that fades the model from white to flashColor and back, spending half the duration
// each way. With a duration of 0.2 and frames of 0.05, t runs 0.5, 1 in each direction, so the
// flash takes four frames.
engine::Routine UnitBase::TintFlash(engine::Ref<UnitSpineModel> model, engine::Color flashColor, float duration) {
    const engine::Color white = engine::Color::White();
    const float half = duration / 2;
    // The model is looked up again for each tint because it can be destroyed while the routine
    // waits. Capturing it by reference holds across the waits, since the parameter lives in the
    // coroutine's frame.
    auto tint = [&model](engine::Color color) {
        if (UnitSpineModel* target = model.Get())
            if (engine::spine::SkeletonPlayer* player = target->GetPlayer()) player->Skeleton()->SetColor(color);
    };
    for (const bool toward : {true, false}) {
        float t = 0;
        while (t < 1) {
            // A duration of 0 or less adds 1 at once, which avoids a division by zero and leaves
            // one frame per direction. A long frame can push t past 1, for example to 1.4, and the
            // clamp below brings the blend back to 1.
            t += half > 0 ? engine::Time::DeltaTime() / half : 1;
            const float k = std::clamp(t, 0.0f, 1.0f);
            tint(toward ? engine::Color::Lerp(white, flashColor, k) : engine::Color::Lerp(flashColor, white, k));
            co_await engine::NextFrame();
        }
    }
    tint(white);
    if (UnitSpineModel* target = model.Get())
        if (engine::spine::SkeletonPlayer* player = target->GetPlayer()) player->ApplyPose();
}

// Shows or clears the target markers. Clearing walks over all monsters and not just the target
// list, so markers from an earlier selection go too.
void UnitBase::SetTarget(bool bView) {
    isTarget = bView;
    CharacterManager* characters = CharacterManager::Instance();
    if (!bView) {
        for (UnitBase* monster : characters->GetUnitType(false)) {
            if (monster->m_Target) monster->m_Target->SetActive(false);
            if (UIBattleHudHpBar* bar = monster->m_UIBattleHudHpBar.Get()) bar->HideAllWeakTypes();
        }
        if (UIBattleHudHpBar* bar = m_UIBattleHudHpBar.Get()) bar->ResetHealthUI();
        return;
    }
    if (characters->m_TargetUnitList.empty()) return;
    // Weakness icons are hidden on every monster first, so that afterwards only the current
    // targets show them.
    for (UnitBase* monster : characters->GetUnitType(false))
        if (UIBattleHudHpBar* bar = monster->m_UIBattleHudHpBar.Get()) bar->HideAllWeakTypes();
    UnitBase* actor = characters->UnitisActionTurn();
    if (!actor || !actor->actorDataInfo) return;
    const std::vector<engine::Ref<UnitBase>> targets = characters->m_TargetUnitList;
    for (const auto& ref : targets) {
        UnitBase* target = ref.Get();
        if (!target) continue;
        if (target->isPlayer) {
            if (UIBattleHudCharacterSlot* slot = target->GetBattleHudCharacter()) slot->SetTarget(true);
            continue;
        }
        if (target->m_Target) target->m_Target->SetActive(true);
        // The type is reset for each target, so one left by the previous target does not carry
        // over into this calculation. The returned damage is dropped, as marking a target is not a
        // hit.
        characters->damageType = kGameDamageType::Normal;
        BattleFormulaHelper::DmageHelper(actor->actorDataInfo->BaseSkillGroup.NormalAttack, actor, target, characters->damageType);
        if (UIBattleHudHpBar* bar = target->m_UIBattleHudHpBar.Get()) bar->InitShowWeakType(actor->actorDataInfo->Elemental);
    }
}
