/*
 * Turns a click on the battle field into a target choice for the acting unit. Update drops clicks
 * that hit a widget, come too soon or find no actor or skill, then either targets the whole enemy
 * side for a wide skill or has HandleClickTargetSelection find the unit under the pointer. The
 * choice goes to the character manager, whose m_skillData decides which side may be picked.
 */
#include "client/battle/InGameInputManager.h"

#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"

namespace {
// Relies on the enum's order: each value between these two counts as an ally target, so a new
// target type must not be placed among them unless it is one.
bool IsAllyTarget(TargetType target) {
    const int value = static_cast<int>(target);
    return value >= static_cast<int>(TargetType::SelfIncludedAllies) && value <= static_cast<int>(TargetType::HighestAttackAlly);
}
bool IsSelfOrAllyTarget(TargetType target) {
    const int value = static_cast<int>(target);
    return value >= static_cast<int>(TargetType::Self) && value <= static_cast<int>(TargetType::HighestAttackAlly);
}
bool InputBlocked() { return GameInfoBase::Instance()->GetInputBlockReasons() != InputBlockReason::None; }
} // namespace

// clickDelay holds the moment the cooldown ends, not its length.
bool InGameInputManager::isClickCoolTime() const { return engine::Time::RealtimeSinceStartup() < clickDelay; }

void InGameInputManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A touch on the screen's widgets belongs to them, not to the field behind.
    if (engine::EventSystem::RaycastTop(engine::Input::MousePosition())) return;
    if (isClickCoolTime() || !CharacterManager::HasInstance()) return;
    CharacterManager* characters = CharacterManager::Instance();
    UnitBase* actor = characters->GetUnitActionTurn();
    if (!actor) return;
    // The normal attack is stored in the manager, not just used here, because
    // HandleClickTargetSelection reads the skill from there.
    if (!characters->m_skillData && actor->actorDataInfo)
        characters->m_skillData = TableManager::Instance()->GetSkillData(actor->actorDataInfo->BaseSkillGroup.NormalAttack);
    const SkillData* skill = characters->m_skillData;
    if (!skill) return;
    if (!GameInfoBase::HasInstance() || GameInfoBase::Instance()->InGameAuto) return;
    if (skill->IsWide != 0) {
        // This return skips the cooldown below, whereas a single-target click starts it even when
        // it hits no unit.
        if (IsAllyTarget(skill->Target) || InputBlocked()) return;
        characters->SetMultiTargets(characters->GetUnitType(false));
    } else {
        HandleClickTargetSelection(actor);
    }
    clickDelay = engine::Time::RealtimeSinceStartup() + kCLICK_COOL_TIME;
}

void InGameInputManager::HandleClickTargetSelection(UnitBase*) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // The point on the battle field's plane (z 0) under the pointer; a perspective camera needs its depth.
    const float depth = camera->Orthographic() ? 0 : -camera->GetTransform()->Position().z;
    const engine::Vector2 pointer = engine::Input::MousePosition();
    // A perspective camera at z -10 gets a depth of 10, which brings the point back to z 0.
    const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    // A zero direction makes the ray a test of the single point under the pointer.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
    if (!hit) return;
    // The unit is looked up on the collider's parent, so a unit's collider has to sit on a direct
    // child of the object that carries UnitBase.
    engine::Transform* parent = hit.Collider->GetTransform()->Parent();
    UnitBase* unit = parent ? parent->GetSceneObject()->GetComponent<UnitBase>() : nullptr;
    if (!unit || InputBlocked()) return;
    CharacterManager* characters = CharacterManager::Instance();
    UnitBase* actor = characters->GetUnitActionTurn();
    const SkillData* skill = characters->m_skillData;
    if (!skill) return;
    // An enemy can be picked unless the skill is meant for the actor or its allies. On the player
    // side a click counts just for the acting unit itself, and then only with a SelectedAlly
    // skill.
    if (!unit->isPlayer) {
        if (unit == actor || IsSelfOrAllyTarget(skill->Target)) return;
        engine::Log::Info(unit->m_CharacterName);
        characters->SetTargetClear(unit);
    } else if (unit == actor && skill->Target == TargetType::SelectedAlly) {
        characters->SetTargetClear(unit);
    }
}
