#pragma once

// The action event on which a skill's buffs start.
enum class ActionSkillFireType {
    None = 0, OnAttack = 1, OnNormalAttack = 2, OnActiveSkill = 3, OnUltimateSkill = 4, OnAttackTargetDeath = 5,
    OnAttackHpBelow50 = 6, OnAttackCritical = 7, OnAttackMiss = 8, OnAttackWeak = 9, OnHit = 10,
    OnHitByNormalAttack = 11, OnHitBySkill = 12, OnHitByUltimateSkill = 13, OnHitAndDeath = 14, OnHitHpBelow50 = 15,
    OnHitCritical = 16, OnHitMiss = 17, OnHitWeak = 18
};
// Whether the buffs start before or after the action.
enum class SkillFireType { None = 0, BeforeAction = 1, AfterAction = 2 };
