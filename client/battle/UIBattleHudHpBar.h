#pragma once
#include <functional>
#include <string>
#include <vector>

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

private:
    std::vector<int> m_WeakElements;
};
