#pragma once
#include <vector>

#include "client/battle/BattleTypes.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/fsm/BaseState.h"
#include "engine/scene/Object.h"

class UnitBase;

// A state of a battle unit's machine: a component on the unit's object,
// enabled only while it is the current state. Each entry and exit runs the
// base step first, so an entry may itself ask for another change.
class UnitStateBase : public BaseState<UnitBase*> {
public:
    virtual kUnitState Key() const = 0;
    void OnEnter(Action callback) override;

protected:
    bool WantsUpdate() const override { return false; }
    UnitBase* Owner() const { return parent(); }
    // The living-target check of the action states: with no living unit in the
    // target list the turn moves to TurnResult and the owner back to Idle; false then.
    bool CheckTargets(bool warn);
    // The present units of the target list.
    static std::vector<UnitBase*> ListedTargets();
};

class IdleState : public UnitStateBase {
public:
    BRACKWEN_CLASS_NAME("IdleState")
    kUnitState Key() const override { return kUnitState::Idle; }
    void OnEnter(Action callback) override;
};

class AttackState : public UnitStateBase {
public:
    BRACKWEN_CLASS_NAME("AttackState")
    kUnitState Key() const override { return kUnitState::Attack; }
    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;

protected:
    void OnDisable() override { CancelInvoke(); }
};

class SkillState : public UnitStateBase {
public:
    BRACKWEN_CLASS_NAME("SkillState")
    static constexpr int kVOICE_OFFSET = 20000;
    static constexpr float kVOICE_SPEED = 1.25f;

    kUnitState Key() const override { return kUnitState::Skill; }
    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    // The ultimate's timeline, voice and effect, or the active skill's effect.
    void SkillEffect(const std::vector<UnitBase*>& targets, kSkillType skillType);
    // Binds the skeleton to the timeline's skeleton tracks and plays it. The
    // director plays also without a skeleton to bind: its clips fire the hits.
    static void PlaySkillTimeline(engine::SceneObject* timelinePrefab, engine::SceneObject* skeletonObject);
    static void PreserveTimelineTypes() {}
    // The skill voice's speed: the double-speed factor in the battle-speed mode, else 1.25.
    static float VoiceSpeed();

protected:
    void OnDisable() override { CancelInvoke(); }
};

class GuidingState : public UnitStateBase {
public:
    BRACKWEN_CLASS_NAME("GuidingState")
    kUnitState Key() const override { return kUnitState::Guiding; }
    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    void SkillEffect(const std::vector<UnitBase*>& targets, kSkillType skillType);

protected:
    void OnDisable() override { CancelInvoke(); }
};

class DyingState : public UnitStateBase {
public:
    BRACKWEN_CLASS_NAME("DyingState")
    static constexpr int kDEATH_SOUND = 5019;
    static constexpr int kBOSS_DEATH_SOUND = 5020;

    float m_DeleteDelay = 0.2f;
    float m_fadeTime = 1;
    float currentFadeTime = 0;

    kUnitState Key() const override { return kUnitState::Dying; }
    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;

protected:
    bool WantsUpdate() const override { return true; }
    void Update() override;

private:
    void DestroyUnitObjects();
};

class NoneState : public UnitStateBase {
public:
    BRACKWEN_CLASS_NAME("NoneState")
    kUnitState Key() const override { return kUnitState::None; }
    void OnEnter(Action callback) override;
};
