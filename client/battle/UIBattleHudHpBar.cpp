#include "client/battle/UIBattleHudHpBar.h"

#include <algorithm>

#include "client/battle/UnitBase.h"

void UIBattleHudHpBar::InitWeakType(UnitBase* unit) {
    m_WeakElements.clear();
    if (!unit) return;
    for (const SpawnerMonData::Weakness& weak : unit->m_Weak) m_WeakElements.push_back(static_cast<int>(weak.Elemental));
}

void UIBattleHudHpBar::InitShowWeakType(kELEMENTAL elemental) {
    const int element = static_cast<int>(elemental);
    if (std::find(m_WeakElements.begin(), m_WeakElements.end(), element) == m_WeakElements.end()) return;
    if (std::find(m_ShownWeak.begin(), m_ShownWeak.end(), element) == m_ShownWeak.end()) m_ShownWeak.push_back(element);
}

void UIBattleHudHpBar::InitBoss(const std::string& name, int percent, bool isView) {
    IsBoss = true;
    BossName = name;
}

void UIBattleHudHpBar::BattleHpBarShow(std::function<void()> callback) {
    IsShown = true;
    if (callback) callback();
}

void UIBattleHudHpBar::BattleHpBarHide(std::function<void()> callback) {
    IsShown = false;
    if (callback) callback();
}
