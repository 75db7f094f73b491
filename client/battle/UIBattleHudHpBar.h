#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/battle/UIBattleHudBuff.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UnitBase;

// One weakness icon under a monster's HP bar, lit while an attack of its
// element is aimed at the monster.
class UIBattleHudWeakType : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudWeakType")
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/InGame/BattleHud/BattleHudWeakType";
    static constexpr const char* kCLIP_ON = "BattleHud_WeakType_On";
    static constexpr const char* kGLOW_COLOR = "_GlowColor";

    engine::Ref<engine::SceneObject> m_EnemyWeaknessOn, m_EnemyWeaknessOff;
    engine::Ref<engine::Image> m_EnemyImageWeaknessOn, m_EnemyImageWeaknessOff;
    engine::Ref<engine::Image> m_buffIconOffSprite, m_buffIconSprite;
    engine::Ref<engine::Animation> m_Animation;

    // Always starts off, whatever isView says.
    void InitSetData(bool isView, kELEMENTAL elemental);
    void SetWeakTypeView(bool isView);
    void SetWeakTypeData(kELEMENTAL elemental);
    bool IsOn() const { return m_EnemyWeaknessOn && m_EnemyWeaknessOn->ActiveSelf(); }

protected:
    bool WantsUpdate() const override { return false; }
};

// A monster's HP bar over the field (a boss's with its name and percentage):
// the future fill jumps to the new HP, the current fill slides there and the
// pre-damage fill follows more slowly. One animation of the bar runs at a time.
class UIBattleHudHpBar : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudHpBar")
    static constexpr const char* kCLIP_SHOW = "BattleHud_MonsterHP_Show";
    static constexpr const char* kCLIP_HIDE = "BattleHud_MonsterHP_Hide";
    // The pre-damage fill's pace against the current fill's.
    static constexpr float kPRE_DAMAGE_PACE = 0.85f;
    // The unscaled caps of a clip's wait: its start, and what follows its length.
    static constexpr float kCLIP_START_CAP = 0.2f;
    static constexpr float kCLIP_END_MARGIN = 0.5f;

    engine::Ref<engine::SceneObject> m_UIBattleHudBarImage;
    engine::Ref<engine::Image> currentHealthBar, futureHealthBar, preDamageHealthBar;
    float maxHealth = 100;
    float m_currentHealth = 0;
    float m_damageAmount = 0;
    float blinkDuration = 0.5f;
    engine::Color blinkColor{1, 0, 0, 1};
    engine::Color preDamageColor{1, 0.92156863f, 0.015686275f, 1};
    float newHealth = 0;
    bool isDone = true;
    engine::Color originalColor;
    float damageAnimationDuration = 0.5f;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::SceneObject> m_buffObj;
    std::shared_ptr<const engine::Template> m_BattleHudBuff;
    UIBattleHudBuff::IconList m_BattleHudBuffList;
    engine::Ref<engine::SceneObject> m_weakTypeObj;
    engine::Ref<engine::Transform> m_weaknessRoot;
    std::shared_ptr<const engine::Template> m_BattleHudWeakTypeObj;
    std::map<kELEMENTAL, engine::Ref<UIBattleHudWeakType>> m_weakenssDict;
    engine::Ref<engine::Text> textName, textNameHP;
    bool isBoss = false;

    void InitBoss(const std::string& name, int hp, bool boss);
    void SetHP(int percent);
    void SetHp(int maxHp);
    void SeturrentHp(int hp);
    void UpdateHealthUI();
    void ResetHealthUI();
    void IsDone(bool value) { isDone = value; }
    void TakeDamage(int damage);
    void InitTakeDamage(bool isDoneValue, int damageAmount, kELEMENTAL elemental);
    UIBattleHudWeakType* GetWeakType(kELEMENTAL elemental) const;
    void InitShowWeakType(kELEMENTAL elemental);
    void HideAllWeakTypes();
    void InitWeakType(UnitBase* unit);
    void AddBuffUI(const std::shared_ptr<SkillBuffData>& record);
    void RemoveBuffUI(const std::shared_ptr<SkillBuffData>& record);
    void GetBuff(int buffIndex, int buffCount) { UIBattleHudBuff::CountInRow(m_BattleHudBuffList, buffIndex, buffCount); }
    void BattleHpBarShow(std::function<void()> onComplete);
    // A slide or clip under way is stopped first, so that a dying monster's bar goes.
    void BattleHpBarHide(std::function<void()> onComplete);
    engine::Routine PlayAnimationWithCallback(std::string animName, std::function<void()> onComplete);
    bool IsAnimating() const;

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    float Fraction(float health) const { return maxHealth > 0 ? health / maxHealth : 0; }
    void StopAnimation();
    void AnimateHealthBars(float target);
    void PlayClip(const char* clip, std::function<void()> onComplete);

    engine::RoutineHandle _playingCR;
    engine::TweenerPtr m_Slide;
};

// A boss's buff icon panel; nothing in the battle creates it.
class UIBossMonsterInformation : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBossMonsterInformation")
    engine::Ref<engine::SceneObject> m_buffObj;
    std::shared_ptr<const engine::Template> m_BattleHudBuff;
    UIBattleHudBuff::IconList m_BattleHudBuffList;

    void AddBuffUI(const std::shared_ptr<SkillBuffData>& record);
    void RemoveBuffUI(const std::shared_ptr<SkillBuffData>& record);
    const engine::Template* GetBattleHudBuff() const { return m_BattleHudBuff.get(); }

protected:
    bool WantsUpdate() const override { return false; }
};
