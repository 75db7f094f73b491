/*
 * Works out which units an action is aimed at and keeps the current selection in m_TargetUnitList.
 * A target type is resolved relative to the side whose turn it is, and the types that mean a
 * selection read the list and may refill it with a default unit. Methods that change the list also
 * keep the units' marks and target flags in step with it. Several of them copy the index of
 * m_skillData to the acting unit, so the skill has to be chosen before the target. The list holds
 * Refs, and entries whose unit is gone are skipped.
 */
#include <algorithm>

#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kSORT_TARGET = 17;
constexpr int kSORT_UNTARGETED = 15;

void SetSorting(UnitBase* unit, int order) {
    UnitSpineModel* model = unit ? unit->m_UnitSpineModel.Get() : nullptr;
    if (!model) return;
    if (engine::Renderer* renderer = model->GetComponent<engine::Renderer>()) renderer->SetSortingOrder(order);
}

// Takes the list by value, so filtering never touches the caller's copy.
std::vector<UnitBase*> Living(std::vector<UnitBase*> units) {
    std::erase_if(units, [](UnitBase* unit) { return !unit || !unit->IsAlive(); });
    return units;
}

// Gives a snapshot in list order without destroyed units. Callers can loop over it while the list
// itself changes, but shouldn't keep the raw pointers across a wait.
std::vector<UnitBase*> Resolve(const std::vector<engine::Ref<UnitBase>>& list) {
    std::vector<UnitBase*> units;
    for (const auto& ref : list)
        if (UnitBase* unit = ref.Get()) units.push_back(unit);
    return units;
}

// A null unit becomes an empty list, so a stat search that finds nobody doesn't yield a list
// holding a null.
std::vector<UnitBase*> One(UnitBase* unit) { return unit ? std::vector<UnitBase*>{unit} : std::vector<UnitBase*>{}; }

} // namespace

// Relies on the numbering of the enum: 1 to 14 are ally types and 21 to 34 enemy types, and a
// value between, such as 15, is neither. A type added outside these ranges would fail both tests.
bool CharacterManager::IsAllyTargetType(TargetType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 14;
}

bool CharacterManager::IsEnemyTargetType(TargetType type) {
    const int value = static_cast<int>(type);
    return value >= 21 && value <= 34;
}

// Changes what is shown and nothing else: the list and the unit's own target flag are up to the
// caller. Players are marked on their HUD slot, monsters by their marker object and sorting order.
void CharacterManager::MarkTarget(UnitBase* unit, bool marked) {
    if (!unit) return;
    if (unit->isPlayer) {
        if (UIBattleHudCharacterSlot* slot = unit->GetBattleHudCharacter()) slot->SetTarget(marked);
        return;
    }
    if (unit->m_Target) unit->m_Target->SetActive(marked);
    SetSorting(unit, marked ? kSORT_TARGET : kSORT_UNTARGETED);
}

namespace {

void Untarget(UnitBase* unit) {
    if (!unit->isPlayer) unit->SetTarget(false);
}

// The list's first unit is present and of that side (true: the player's).
bool OnSide(const std::vector<engine::Ref<UnitBase>>& list, bool side) {
    const UnitBase* first = list.empty() ? nullptr : list.front().Get();
    return first && first->isPlayer == side;
}

} // namespace

// Ally means the side that is acting, not the caster's side; the caster matters just for the self
// types. With cloneOnly set, the selection is read but never changed, which suits a caller that
// only wants to look.
std::vector<UnitBase*> CharacterManager::GetTargetsByType(UnitBase* caster, TargetType type, bool cloneOnly) {
    const bool acting = GameInfoBase::Instance()->IsActionTurn;
    // Each side's living units, listed only for the types that read them.
    auto allies = [this, acting] { return GetUnitType(acting); };
    auto enemies = [this, acting] { return GetUnitType(!acting); };
    auto random = [](const std::vector<UnitBase*>& units) {
        // Returns before drawing, so an empty side takes nothing from the battle's random
        // sequence. The upper bound is exclusive: three units give an index from 0 to 2.
        if (units.empty()) return std::vector<UnitBase*>{};
        return std::vector<UnitBase*>{units[static_cast<size_t>(engine::Random::Battle().Range(0, static_cast<int>(units.size())))]};
    };
    switch (type) {
    case TargetType::None:
    case TargetType::Self:
        // None counts as the caster here, while the overload with a defender answers it with
        // nobody.
        return caster && caster->IsAlive() ? One(caster) : std::vector<UnitBase*>{};
    case TargetType::SelfIncludedAllies:
    case TargetType::AllAllies: return allies();
    case TargetType::SelfExcludedAllies: {
        std::vector<UnitBase*> others = allies();
        std::erase(others, caster);
        return others;
    }
    // The selection is kept while it stands on the side the type names, relative
    // to the acting side: a monster's choice of an esper is its selected enemy.
    case TargetType::SelectedAlly:
        // A selection on the wrong side is dropped and replaced by the first living ally. If there
        // is none, the selection ends up empty.
        if (!cloneOnly && (m_TargetUnitList.empty() || !OnSide(m_TargetUnitList, acting))) {
            const std::vector<UnitBase*> side = allies();
            TargetClear();
            // False keeps m_skillData, so a support skill survives the default choice. The enemy
            // cases pass true, which switches to the acting unit's normal attack.
            if (!side.empty()) SetUnitAttackTarget(side.front(), false);
        }
        return Resolve(m_TargetUnitList);
    case TargetType::RandomAlly: return random(allies());
    case TargetType::LowestHPAlly: return One(GetUnitByStatFirst(acting, kSTAT::HP, false));
    case TargetType::HighestHPAlly: return One(GetUnitByStatFirst(acting, kSTAT::HP, true));
    case TargetType::LowestAttackAlly: return One(GetUnitByStatFirst(acting, kSTAT::ATK, false));
    case TargetType::HighestAttackAlly: return One(GetUnitByStatFirst(acting, kSTAT::ATK, true));
    case TargetType::AttackingEnemy:
        // Fills an empty selection but doesn't check the side of an existing one, unlike
        // SelectedEnemy.
        if (!cloneOnly && m_TargetUnitList.empty())
            if (const std::vector<UnitBase*> side = enemies(); !side.empty()) SetUnitAttackTarget(side.front(), true);
        return Resolve(m_TargetUnitList);
    case TargetType::AllEnemies: return enemies();
    case TargetType::BossEnemy: {
        std::vector<UnitBase*> bosses = enemies();
        std::erase_if(bosses, [](UnitBase* unit) { return !unit->isBoss; });
        return bosses;
    }
    case TargetType::SelectedEnemy:
        if (!cloneOnly && (m_TargetUnitList.empty() || !OnSide(m_TargetUnitList, !acting))) {
            const std::vector<UnitBase*> side = enemies();
            TargetClear();
            if (!side.empty()) SetUnitAttackTarget(side.front(), true);
        }
        return Resolve(m_TargetUnitList);
    case TargetType::RandomEnemy: return random(enemies());
    case TargetType::LowestHPEnemy: return One(GetUnitByStatFirst(!acting, kSTAT::HP, false));
    case TargetType::HighestHPEnemy: return One(GetUnitByStatFirst(!acting, kSTAT::HP, true));
    case TargetType::LowestAttackEnemy: return One(GetUnitByStatFirst(!acting, kSTAT::ATK, false));
    case TargetType::HighestAttackEnemy: return One(GetUnitByStatFirst(!acting, kSTAT::ATK, true));
    }
    return {};
}

// Treats the ally lists with regard to the caster's side and leaves the other types to the form
// above, which never sees the defender.
std::vector<UnitBase*> CharacterManager::GetTargetsByType(UnitBase* caster, UnitBase* defender, TargetType type,
                                                          bool cloneOnly) {
    const bool acting = GameInfoBase::Instance()->IsActionTurn;
    switch (type) {
    case TargetType::None: return {};
    case TargetType::SelfIncludedAllies:
    case TargetType::AllAllies:
        return GetUnitType(acting || !caster || !caster->isPlayer);
    case TargetType::SelfExcludedAllies: {
        if (caster && caster->isPlayer) {
            std::vector<UnitBase*> others = GetUnitType(acting);
            std::erase(others, caster);
            return others;
        }
        // For a monster or a missing caster, the list is the player's units without the defender.
        std::vector<UnitBase*> players = GetUnitType(true);
        std::erase(players, defender);
        return players;
    }
    default: return GetTargetsByType(caster, type, cloneOnly);
    }
}

// HP means the current value, other stats come from statValues, and a missing stat counts as 0, so
// such a unit leads a lowest-first list. The sort is stable: with HP 300, 120 and 120, the lowest
// is the 120 that GetUnitType lists first.
std::vector<UnitBase*> CharacterManager::GetUnitByStat(bool side, kSTAT stat, bool getHighest) const {
    std::vector<UnitBase*> units = GetUnitType(side);
    auto key = [stat](const UnitBase* unit) -> double {
        if (stat == kSTAT::HP) return unit->_CurrentHp;
        auto it = unit->statValues.find(stat);
        return it == unit->statValues.end() ? 0.0 : it->second;
    };
    std::stable_sort(units.begin(), units.end(), [&](const UnitBase* a, const UnitBase* b) {
        // Must stay strict, because a comparison that is true for equal keys breaks the sort's
        // contract.
        return getHighest ? key(a) > key(b) : key(a) < key(b);
    });
    return units;
}

UnitBase* CharacterManager::GetUnitByStatFirst(bool side, kSTAT stat, bool getHighest) const {
    const std::vector<UnitBase*> units = GetUnitByStat(side, stat, getHighest);
    return units.empty() ? nullptr : units.front();
}

// With isNomal set, the acting unit's normal attack replaces m_skillData first, so the index
// copied further down belongs to the new skill.
void CharacterManager::SetUnitAttackTarget(UnitBase* target, bool isNomal) {
    UnitBase* actor = UnitisActionTurn();
    if (isNomal && actor && actor->actorDataInfo)
        m_skillData = TableManager::Instance()->GetSkillData(actor->actorDataInfo->BaseSkillGroup.NormalAttack);
    for (UnitBase* unit : GetAllUnitIsPlayer(false)) SetSorting(unit, kSORT_UNTARGETED);
    if (!target) return;
    const bool listed = std::any_of(m_TargetUnitList.begin(), m_TargetUnitList.end(),
                                    [target](const engine::Ref<UnitBase>& ref) { return ref.Get() == target; });
    // A target already in the list leaves the selection as it is, so picking one unit of a group
    // doesn't shrink the group.
    if (!listed) SetTargetClear(target);
    // SetTargetClear does the same for a new target; this covers one that was already listed.
    if (m_skillData && actor) {
        actor->m_SkillIndex = m_skillData->Index;
        damageType = kGameDamageType::Normal;
    }
}

// Makes the target the sole selection. The old units are unmarked before the list is emptied,
// since afterwards nothing would lead back to them. A null target simply clears the selection.
void CharacterManager::SetTargetClear(UnitBase* target) {
    for (const auto& ref : m_TargetUnitList) {
        if (!ref) {
            engine::Log::Warning("[SetTargetClear] 이전 타겟이 이미 Destroy됨 - 스킵");
            continue;
        }
        MarkTarget(ref.Get(), false);
        Untarget(ref.Get());
    }
    m_TargetUnitList.clear();
    // Tested after the clearing, so a target about to be destroyed leaves an empty selection, not
    // the old one.
    if (!target || target->GetSceneObject()->IsDestroyPending()) {
        if (target) engine::Log::Warning("[SetTargetClear] 신규 타겟이 Destroy됨 - 스킵");
        return;
    }
    MarkTarget(target, true);
    m_TargetUnitList.push_back(target);
    target->SetTarget(true);
    UnitBase* actor = UnitisActionTurn();
    if (m_skillData && actor) {
        actor->m_SkillIndex = m_skillData->Index;
        damageType = kGameDamageType::Normal;
    }
}

// Replaces the selection with the living units of the given list, in its order. Duplicates are not
// filtered out, so a unit passed twice is listed twice.
void CharacterManager::SetMultiTargets(const std::vector<UnitBase*>& targets) {
    for (UnitBase* unit : Resolve(m_TargetUnitList)) {
        MarkTarget(unit, false);
        Untarget(unit);
    }
    m_TargetUnitList.clear();
    UnitBase* actor = UnitisActionTurn();
    for (UnitBase* unit : targets) {
        if (!unit || !unit->IsAlive()) continue;
        MarkTarget(unit, true);
        if (!unit->isPlayer) unit->SetTarget(true);
        m_TargetUnitList.push_back(unit);
        if (actor && m_skillData) {
            actor->m_SkillIndex = m_skillData->Index;
            damageType = kGameDamageType::Normal;
        }
    }
    // Sets the target flag for players' units too, which the loop above leaves out, and raises
    // IsAttack.
    SetTarget();
}

// IsAttack is raised inside the loop, so an empty selection leaves it unchanged.
void CharacterManager::SetTarget() {
    UnitBase* actor = UnitisActionTurn();
    for (UnitBase* unit : Resolve(m_TargetUnitList)) {
        unit->IsHpDone(false);
        unit->SetTarget(true);
        GameInfoBase::Instance()->IsAttack = true;
        if (actor && m_skillData) {
            actor->m_SkillIndex = m_skillData->Index;
            damageType = kGameDamageType::Normal;
        }
    }
}

// Clears marks and flags much as SetTargetClear does, but leaves the sorting order alone;
// SetUnitAttackTarget resets that for the monsters.
void CharacterManager::TargetClear() {
    for (UnitBase* unit : Resolve(m_TargetUnitList)) {
        if (unit->isPlayer) {
            if (UIBattleHudCharacterSlot* slot = unit->GetBattleHudCharacter()) slot->SetTarget(false);
            continue;
        }
        if (unit->m_Target) unit->m_Target->SetActive(false);
        unit->SetTarget(false);
    }
    m_TargetUnitList.clear();
}

// Adds to the selection instead of replacing it; the check against the list keeps a unit from
// being entered twice.
void CharacterManager::SetAllUnitAttackTarget(bool side) {
    for (UnitBase* unit : GetUnitType(side)) {
        const bool listed = std::any_of(m_TargetUnitList.begin(), m_TargetUnitList.end(),
                                        [unit](const engine::Ref<UnitBase>& ref) { return ref.Get() == unit; });
        if (listed) continue;
        m_TargetUnitList.push_back(unit);
        unit->SetTarget(true);
        SetSorting(unit, kSORT_TARGET);
    }
}

// Judged by the first entry alone, so a mixed list goes by its leading unit. An empty list or a
// destroyed first unit gives false.
bool CharacterManager::IsEnemyList(const std::vector<engine::Ref<UnitBase>>& list) {
    return !list.empty() && list.front() && !list.front()->isPlayer;
}

// The lower a unit's HP, the likelier it is picked. HP 9000 and 4000 give weights 1000 and 6000; a
// draw of 2500 isn't below 1000, drops to 1500 and lands on the second unit. A lone candidate is
// returned without a draw.
UnitBase* CharacterManager::SelectTargetWithWeights(bool side) const {
    std::vector<UnitBase*> candidates = Living(GetUnitType(side));
    std::erase_if(candidates, [](UnitBase* unit) { return unit->_CurrentHp < 1; });
    if (candidates.empty()) return nullptr;
    if (candidates.size() == 1) return candidates.front();
    std::vector<int> weights;
    int sum = 0;
    for (UnitBase* unit : candidates) {
        // The floor of 1 keeps units with 10000 HP or more selectable and the sum above zero.
        weights.push_back(std::max(10000 - unit->_CurrentHp, 1));
        sum += weights.back();
    }
    int draw = engine::Random::Battle().Range(0, sum);
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (draw < weights[i]) return candidates[i];
        draw -= weights[i];
    }
    return candidates.back();
}

// Applies no weights of its own, and may change the selection, since cloneOnly is false.
std::vector<UnitBase*> CharacterManager::AiSelectTargetWithWeights(TargetType type, UnitBase* unit) {
    return GetTargetsByType(unit, type, false);
}
