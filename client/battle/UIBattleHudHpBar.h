#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/TableTypes.h"
#include "client/battle/UIBattleHudBuffIcons.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"

class UnitBase;

// A monster's HP bar over the field (or the boss panel).
class UIBattleHudHpBar : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudHpBar")

    bool isDone = false;
    // The current-health image.
    engine::Ref<engine::Image> m_HpImage;
    int MaxHp = 0;
    int CurrentHp = 0;
    bool IsBoss = false;
    std::string BossName;
    // The icons of the buffs on the unit.
    UIBattleHudBuffIcons Buffs;
    bool IsShown = false;

    void InitWeakType(UnitBase* unit);
    void SetHp(int maxHp) {
        MaxHp = maxHp;
        CurrentHp = maxHp;
    }
    void InitBoss(const std::string& name, int percent, bool isView);
    // The bar shows (hides); the callback always runs, once.
    void BattleHpBarShow(std::function<void()> callback);
    void BattleHpBarHide(std::function<void()> callback);
    const std::vector<int>& WeakElements() const { return m_WeakElements; }

    // A hit on the monster, then its HP after the hit.
    void TakeDamage(int damage) { LastDamage = damage; }
    void SeturrentHp(int hp) { CurrentHp = hp; }
    // The display shows the current value at once.
    void ResetHealthUI() { isDone = true; }
    // Lights the icon of the element when the monster is weak to it.
    void InitShowWeakType(kELEMENTAL elemental);
    void HideAllWeakTypes() { m_ShownWeak.clear(); }
    const std::vector<int>& ShownWeakTypes() const { return m_ShownWeak; }
    int LastDamage = 0;

private:
    std::vector<int> m_WeakElements;
    std::vector<int> m_ShownWeak;
};
