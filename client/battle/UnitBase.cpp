/*
 * Keeps the numbers, statuses, buffs, AI rows, states and on-screen parts of one battle unit, from
 * its set-up to its return to the pool. SetUnit drives the set-up: it clears the last use, picks
 * the table rows, lets InitUnit fill statValues, and only then builds the health bar, the AI rows
 * and the state machine. Buffs enter through ApplyBuff and leave through RemoveBuff; both go
 * through ApplyStatBuff, which changes statValues, copies them to statList and updates the HUD.
 * Most statuses are counters, and the health bar and target mark follow bones of the skeleton.
 */
#include "client/battle/UnitBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "client/battle/BuffManager.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameInfoBaseTest.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UnitSpineModel.h"
#include "client/battle/UnitStates.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelFormulaHelper.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/content/BundleKind.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace {

// The eleven base stats in the order the unit fills them.
constexpr std::array kBaseStats = {kSTAT::ATK, kSTAT::DEF, kSTAT::SPD, kSTAT::HP, kSTAT::BP, kSTAT::CRI,
                                   kSTAT::CRI_DMG, kSTAT::EFT_HIT, kSTAT::EFT_RES, kSTAT::HIT, kSTAT::AVD};

// Sends a base stat to its level formula; a stat outside kBaseStats gives 0. The result still has
// its fraction, which InitUnit cuts off for monsters.
double LevelState(const ActorData& actor, int level, kSTAT stat) {
    switch (stat) {
    case kSTAT::ATK: return LevelFormulaHelper::LevelAtkState(actor, level);
    case kSTAT::DEF: return LevelFormulaHelper::LevelDefState(actor, level);
    case kSTAT::SPD: return LevelFormulaHelper::LevelSpdState(actor, level);
    case kSTAT::HP: return LevelFormulaHelper::LevelHpState(actor, level);
    case kSTAT::BP: return LevelFormulaHelper::LevelBpState(actor, level);
    case kSTAT::CRI: return LevelFormulaHelper::LevelCriState(actor, level);
    case kSTAT::CRI_DMG: return LevelFormulaHelper::LevelCriDmgState(actor, level);
    case kSTAT::EFT_HIT: return LevelFormulaHelper::LevelEftHitState(actor, level);
    case kSTAT::EFT_RES: return LevelFormulaHelper::LevelEftResState(actor, level);
    case kSTAT::HIT: return LevelFormulaHelper::LevelHitState(actor, level);
    case kSTAT::AVD: return LevelFormulaHelper::LevelAvdState(actor, level);
    default: return 0;
    }
}

// Null unless the stage has at least four slots and the fourth, index 3, is an Experience slot
// with a positive id. The size test has to come before the index.
const SpawnerNPCData* GuestOfFourthSlot(const StageSeqData* stage) {
    if (!stage || stage->Slot.size() <= 3) return nullptr;
    const StageSeqData::FormSlot& slot = stage->Slot[3];
    if (slot.Type != StageSeqData::FormSlot::kTYPE::Experience || slot.Value <= 0) return nullptr;
    return TableManager::Instance()->GetSpawnerNPCData(slot.Value);
}

} // namespace

// Clears the counters only. Gauge, buffs and state survive switching the object off and on;
// dropping those is the work of ResetForReuse.
void UnitBase::OnEnable() { ClearAllStatus(); }

// Leaves reflectRatio and lifeStealRatio alone, which is why ResetForReuse sets them to zero
// itself.
void UnitBase::ClearAllStatus() {
    _stunCount = _immuneCount = _invincibleCount = _silenceCount = _undyingCount = _reflectCount = _lifeStealCount =
        _untargetableCount = _counterCount = _indomitableCount = 0;
}

// Prepares a pooled unit for its next use. The buff records are simply dropped, with nothing
// subtracted from statValues; the stats are left to InitUnit, which SetUnit calls later.
void UnitBase::ResetForReuse() {
    ultimateGaugeValue = 0;
    _isDead = false;
    m_CurrentState = kUnitState::None;
    activeBuffs.clear();
    activeDots.clear();
    TargeDmage = 0;
    currentAIGroupIndex = 1;
    isTarget = false;
    isCollisionHandled = false;
    m_SkillIndex = 0;
    ClearAllStatus();
    lifeStealRatio = reflectRatio = 0;
}

// For a player's unit tid picks the actor row. For a monster waveid picks the spawner row, whose
// ActorID decides the final actor row, while number is its place among the enemy positions and
// part of its m_Suid. When a row is missing the method logs and returns before the AI rows and the
// state machine are set up.
void UnitBase::SetUnit(bool _isPlayer, uint64_t suid, int tid, int waveid, int number) {
    ResetForReuse();
    const TableManager* tables = TableManager::Instance();
    // The guide copy and the guest row belong to one use of the unit; without this a pooled unit
    // would carry them into the next battle.
    guideDataInfo.reset();
    _cachedNpcData = nullptr;
    isPlayer = _isPlayer;
    m_Waveid = waveid;
    actorDataInfo = tables->GetCharacterInfoData<ActorData>(UserCharacterData::kCLASS::Esper, tid);

    const StageSeqData* stage = GameInfoBase::Instance()->m_StageSeqData;
    // The guest row is cached only when its ActorID equals tid. This has to happen before
    // InitUnit, which takes the level and stats of a player's unit from the cached row when there
    // is one.
    if (const SpawnerNPCData* guest = GuestOfFourthSlot(stage); guest && guest->ActorID == tid) {
        _cachedNpcData = guest;
        actorDataInfo = tables->GetActorData(guest->ActorID);
        engine::Log::Info("[SetUnit] NPC Data Cached (ActorID=" + std::to_string(guest->ActorID) +
                          ", Level=" + std::to_string(guest->NpcChaLevel) + ")");
    }
    characterDataInfo = actorDataInfo ? tables->GetCharacterData(actorDataInfo->Index) : nullptr;
    InitUnit();

    if (isPlayer) {
        // Checked after InitUnit because that method looks the actor row up again for a guest, so
        // the pointer may have changed since the first lookup.
        if (!actorDataInfo) {
            engine::Log::Error("[SetUnit] no actor row for esper " + std::to_string(tid));
            return;
        }
        CharacterManager* characters = CharacterManager::Instance();
        const GuideData* guide = nullptr;
        // A guest brings its own guide only while hasRunNpcGuide is still false; linking sets the
        // flag, so a later guest set-up skips this step. In the in-game test neither guide source
        // is used.
        if (!CameraManager::InGameTest && _cachedNpcData && _cachedNpcData->NpcGuideID != 0 &&
            !characters->hasRunNpcGuide()) {
            if ((guide = tables->GetCharacterInfoData<GuideData>(UserCharacterData::kCLASS::Guide, _cachedNpcData->NpcGuideID))) {
                // A copy is needed because the next line changes GuideLevel, and the table row is
                // shared with other readers.
                guideDataInfo = std::make_shared<GuideData>(*guide);
                guideDataInfo->GuideLevel = _cachedNpcData->NpcGuideLevel;
                characters->SethasRunNpcGuide(true);
                engine::Log::Info("[Guide] NPC Guide Linked (" + std::to_string(guide->Index) + ")");
            }
        }
        // The equipped guide is the second choice: it is looked up when no NPC guide was linked,
        // which includes a guest whose guide has already run.
        if (!guideDataInfo && !CameraManager::InGameTest) {
            if (auto equipped = DataManager::Instance()->GetEsperEquipGuide(tid)) {
                if ((guide = tables->GetCharacterInfoData<GuideData>(UserCharacterData::kCLASS::Guide, equipped->tid))) {
                    guideDataInfo = std::make_shared<GuideData>(*guide);
                    engine::Log::Info("[Guide] Esper Guide Linked (" + std::to_string(guide->Index) + ")");
                }
            }
        }
        m_UnitType = kUnitType::Player;
        m_Cuid = actorDataInfo->Index;
        isActionTurn = true;
        // Index 7 gives 7 * 2 + 10001 = 10015. The result depends on the actor alone, so two
        // different actors get different ids and the same actor gets the same one again.
        m_Suid = static_cast<uint64_t>(actorDataInfo->Index) * 2 + 10001;
        m_IsInitialized = true;
    } else {
        isActionTurn = false;
        const SpawnerMonData* spawner = tables->GetSpawnerMonData(waveid);
        if (spawner) actorDataInfo = tables->GetCharacterInfoData<ActorData>(UserCharacterData::kCLASS::Esper, spawner->ActorID);
        // Clearing the actor row on failure keeps a unit without a spawner from holding the row
        // that was looked up by tid.
        if (!spawner || !actorDataInfo) {
            engine::Log::Error("[SetUnit] no spawner or actor row for monster spawner " + std::to_string(waveid));
            actorDataInfo = nullptr;
            return;
        }
        m_Cuid = actorDataInfo->Index;
        // Index 7 at place 2 gives 72. Ids stay distinct while number is 0 to 9; place 10 of index
        // 7 would give 80, the same as place 0 of index 8.
        m_Suid = static_cast<uint64_t>(number) + static_cast<uint64_t>(actorDataInfo->Index) * 10;
        m_resourceID = spawner->ActorResourceID;
        m_spwActorID = spawner->ActorID;
        m_UnitType = kUnitType::Monster;
        m_MonsterType = spawner->MonsterType;
        m_Weak = spawner->Weak;
        m_ActorResourceType = spawner->ActorResourceType;
        isBoss = spawner->IsBoss;
        // isBoss has to be set before SetHpBar, which chooses the prefab by it, and _MaxHp has to
        // be filled by InitUnit before either call reads it.
        if (isBoss) GameInfoBase::Instance()->SetbossMaxHP(_MaxHp);
        SetHpBar(false);
    }
    // Both branches above return when there is no actor row, so the pointer can be followed here.
    InitAIs(actorDataInfo->AIGroupID);
    Init_UnitState();
    if (characterDataInfo) m_CharacterName = TextManager::Instance()->GetBundleText(characterDataInfo->Name_DESC);
    if (!isPlayer) {
        const auto& positions =
            CameraManager::InGameTest ? GameInfoBaseTest::Instance()->EnemyPos : GameInfoBase::Instance()->EnemyPos;
        // The position passed on is a fallback: SetPos prefers a non-zero position from the
        // character row. A number outside the list leaves the unit where it is and logs a warning.
        if (number >= 0 && static_cast<size_t>(number) < positions.size()) SetPos(positions[number], false);
        else engine::Log::Warning("[SetUnit] no enemy position " + std::to_string(number));
    }
}

// Takes level and stats from one of three sources: the guest's NPC row, the player's own record of
// the esper, or the level formulas at the spawner level. The shared steps after that fill the gaps
// with 0, start health and BP full and read the size of the ultimate gauge.
void UnitBase::InitUnit() {
    // This level lasts only for a player's unit with neither a guest row nor a record of its own;
    // the other cases overwrite it below.
    if (CameraManager::InGameTest) m_Lv = 1;
    m_SkillType = kSkillType::None;
    const TableManager* tables = TableManager::Instance();
    if (isPlayer && _cachedNpcData) {
        actorDataInfo = tables->GetCharacterInfoData<ActorData>(UserCharacterData::kCLASS::Esper, _cachedNpcData->ActorID);
        m_Lv = _cachedNpcData->NpcChaLevel;
        statValues = {};
        for (kSTAT stat : kBaseStats) statValues[stat] = static_cast<float>(StateHelper::NpcStat(*_cachedNpcData, stat));
    } else if (isPlayer) {
        std::shared_ptr<UserEsperData> esper =
            actorDataInfo ? DataManager::Instance()->GetEsperData(actorDataInfo->INDEX()) : nullptr;
        if (esper) {
            m_Lv = DataManager::Instance()->GetEsperLevel(actorDataInfo->Index);
            statValues = {};
            for (kSTAT stat : kBaseStats) {
                double value = StateHelper::StateSingleDouble(*actorDataInfo, m_Lv, esper->promotion, esper->limitBreak,
                                                              stat, true, true);
                // Percent stats are stored as whole percents, so a value of 0.25 becomes 25.
                if (IsPercentStat(stat)) value *= 100;
                statValues[stat] = static_cast<float>(value);
            }
        }
    } else {
        m_Lv = CharacterManager::Instance()->SpwawnerLV;
        statValues = {};
        // Monster stats lose their fraction: 153.9 is stored as 153. Without an actor row each
        // base stat is 0.
        for (kSTAT stat : kBaseStats)
            statValues[stat] = actorDataInfo ? static_cast<float>(std::trunc(LevelState(*actorDataInfo, m_Lv, stat))) : 0.0f;
    }
    // Gives the remaining stats an entry of 0. ModifyStat skips a stat that has no entry, so
    // without this loop a change to one of them would be lost.
    for (kSTAT stat : kAllStats)
        if (!statValues.count(stat)) statValues[stat] = 0;
    _MaxHp = _CurrentHp = TruncateToInt(statValues[kSTAT::HP]);
    _MaxBp = _CurrentBp = TruncateToInt(statValues[kSTAT::BP]);
    const ConfigData* gauge = tables->GetConfigData("UltimateGaugeValue");
    if (!gauge || gauge->ConfigValue.empty()) engine::Log::Error("[UnitBase] no configuration value UltimateGaugeValue");
    // The floor of 0 keeps the upper bound of the later std::clamp calls from falling below their
    // lower bound, which would be undefined. A missing or negative setting therefore gives a gauge
    // that stays at 0.
    UltimateGaugeValueMax = gauge && !gauge->ConfigValue.empty() ? std::max(gauge->ConfigValue[0].Value, 0.0f) : 0;
    SyncStatListFromDictionary();
}

void UnitBase::Init_UnitState() {
    // The states are components on the unit's own object, so they are added once and kept when the
    // unit is reused; adding them at each set-up would pile up duplicates.
    if (!m_Fsm) {
        m_Fsm = std::make_unique<UnitFsm>(this);
        engine::SceneObject* object = GetSceneObject();
        m_Fsm->AddState(kUnitState::Idle, object->AddComponent<IdleState>());
        m_Fsm->AddState(kUnitState::Attack, object->AddComponent<AttackState>());
        m_Fsm->AddState(kUnitState::Skill, object->AddComponent<::SkillState>());
        m_Fsm->AddState(kUnitState::Guiding, object->AddComponent<GuidingState>());
        m_Fsm->AddState(kUnitState::Dying, object->AddComponent<DyingState>());
        m_Fsm->AddState(kUnitState::None, object->AddComponent<NoneState>());
    }
    m_Fsm->Enable(true);
    // ResetForReuse had put None here; from now on the field shows the state the machine reports.
    m_CurrentState = m_Fsm->Current_State();
}

// Gives a monster a skeleton from the pool; a player's unit returns at once. If the pool yields
// nothing, the unit is not marked as initialized.
void UnitBase::InitComponent() {
    if (isPlayer) return;
    CharacterManager* characters = CharacterManager::Instance();
    engine::SceneObject* spine = Pooling::Instance()->Pop(characters->UNIT_SPINE_KEY, GetTransform());
    if (!spine) return;
    m_Spine = spine;
    if (!m_UnitSpineModel) m_UnitSpineModel = spine->GetComponent<UnitSpineModel>();
    if (UnitSpineModel* model = m_UnitSpineModel.Get()) {
        model->Init(this);
        if (engine::spine::SkeletonAnimation* skeleton = model->GetSkeletonAnimation()) {
            // Initialize runs only on a skeleton that is not valid yet. The setup pose then wipes
            // whatever pose the previous user of the pooled object left behind.
            if (!skeleton->IsValid()) skeleton->Initialize(false);
            if (skeleton->IsValid()) skeleton->Skeleton()->SetToSetupPose();
        }
    }
    m_IsInitialized = true;
}

// Returns the skeleton and then the unit's own object to their pools. HasInstance is asked first
// so that disposing a unit when no manager exists skips the pools and still finishes the rest.
void UnitBase::DisposeObject() {
    m_IsInitialized = false;
    if (CharacterManager::HasInstance()) {
        CharacterManager* characters = CharacterManager::Instance();
        if (m_Spine && characters->m_OriginSpinObj) Pooling::Instance()->Push(*characters->m_OriginSpinObj, m_Spine.Get());
        Pooling::Instance()->Push(characters->UNIT_BASE_KEY, GetSceneObject());
    }
    // The skeleton may already serve another unit once it is back in the pool, so the reference is
    // dropped before the base class finishes.
    m_Spine.Reset();
    SBehaviour::DisposeObject();
}

// Stores the value as given, with no clamp to 0 or _MaxHp. The HUD slot keeps its own copy, which
// is updated here for a player's unit.
void UnitBase::SetHp(int value) {
    _CurrentHp = value;
    if (isPlayer && m_BattleHudCharacterSlot) m_BattleHudCharacterSlot->CurrentHp = value;
}

void UnitBase::SetBp(int value) {
    _CurrentBp = value;
    if (isPlayer && m_BattleHudCharacterSlot) m_BattleHudCharacterSlot->CurrentBp = value;
}

// Caps at the maximum: with 90 of 100, healing 20 ends at 100.
void UnitBase::Heal(int amount) { _CurrentHp = std::min(_MaxHp, _CurrentHp + amount); }

// The filled share of the gauge, from 0 to 1. A gauge of size 0 reads as 0, which avoids a
// division by zero.
float UnitBase::UltimateGaugeValue() const {
    return UltimateGaugeValueMax > 0 ? ultimateGaugeValue / UltimateGaugeValueMax : 0;
}

// Adds to the gauge and does not replace it: at 90 of 100, a value of 20 ends at 100 and a value
// of -95 ends at 0. SetUltimateGaugeAbsolute is the one that replaces it.
void UnitBase::SetUltimateGaugeValue(float value) {
    ultimateGaugeValue = std::clamp(ultimateGaugeValue + value, 0.0f, UltimateGaugeValueMax);
}

void UnitBase::SetUltimateGaugeAbsolute(float value) { ultimateGaugeValue = std::clamp(value, 0.0f, UltimateGaugeValueMax); }

// Statuses are counted, not flagged, so two sources of Stun need two removals before the count is
// back at 0. Reflect and life steal are missing here because they carry a ratio and go through
// SetReflect and SetVampiric.
void UnitBase::AddStatus(kSTAT stat) {
    switch (stat) {
    case kSTAT::Stun: ++_stunCount; break;
    case kSTAT::Immunity: ++_immuneCount; break;
    case kSTAT::Silence: ++_silenceCount; break;
    case kSTAT::Undying: ++_undyingCount; break;
    case kSTAT::Invincibility: ++_invincibleCount; break;
    case kSTAT::Counterattack: ++_counterCount; break;
    case kSTAT::Smoke: ++_untargetableCount; break;
    case kSTAT::Indomitable: ++_indomitableCount; break;
    default: break;
    }
}

// Mirrors AddStatus case by case: a status added to one switch has to be added to the other, or
// its count would never come back down.
void UnitBase::RemoveStatus(kSTAT stat) {
    switch (stat) {
    case kSTAT::Stun: RemoveStatusCount(_stunCount, "Stun"); break;
    case kSTAT::Immunity: RemoveStatusCount(_immuneCount, "Immunity"); break;
    case kSTAT::Silence: RemoveStatusCount(_silenceCount, "Silence"); break;
    case kSTAT::Undying: RemoveStatusCount(_undyingCount, "Undying"); break;
    case kSTAT::Invincibility: RemoveStatusCount(_invincibleCount, "Invincibility"); break;
    case kSTAT::Counterattack: RemoveStatusCount(_counterCount, "Counterattack"); break;
    case kSTAT::Smoke: RemoveStatusCount(_untargetableCount, "Smoke"); break;
    case kSTAT::Indomitable: RemoveStatusCount(_indomitableCount, "Indomitable"); break;
    default: break;
    }
}

// The ratio of the latest call replaces the earlier one, and switching off sets it to 0.
// SetVampiric works the same way.
void UnitBase::SetReflect(bool value, float ratio) {
    Switch(_reflectCount, value);
    reflectRatio = value ? ratio : 0;
}

void UnitBase::SetVampiric(bool value, float ratio) {
    Switch(_lifeStealCount, value);
    lifeStealRatio = value ? ratio : 0;
}

// The block applies to the skill points of the battle HUD, not to this unit; without a HUD the
// call does nothing.
void UnitBase::SetGuideBlock(bool block) {
    if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>()) hud->SetSkillPointBlocked(block);
}

// ---- Stats -----------------------------------------------------------------

double UnitBase::RoundStat(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// The key under which a stat's total is kept. A variant maps to its group, so 102 gives 100, and a
// stat outside the groups is its own key.
kSTAT UnitBase::StoredStatKey(kSTAT stat) {
    const kSTAT group = GetBuffBaseId(stat);
    return group == kSTAT::None ? stat : group;
}

double UnitBase::GetStoredStat(kSTAT key) const {
    auto entry = statValues.find(key);
    return entry == statValues.end() ? 0 : RoundStat(entry->second);
}

std::map<kSTAT, double> UnitBase::GetCurrentStats() {
    std::map<kSTAT, double> stats;
    for (kSTAT stat : kAllStats) stats[stat] = GetFinalStat(stat);
    return stats;
}

// Changes existing entries only; a stat that has none is ignored, not created.
void UnitBase::ModifyStat(kSTAT stat, float value) {
    if (auto it = statValues.find(stat); it != statValues.end()) it.value() += value;
}

// statList is a plain copy of statValues. It is rebuilt whole, so a direct edit to it is lost at
// the next call.
void UnitBase::SyncStatListFromDictionary() {
    statList.clear();
    for (const auto& [stat, value] : statValues) statList.push_back({stat, value});
}

// Compares the exact stat of each held record, not its group: a record of stat 101 is not found by
// asking for 100.
bool UnitBase::HasBuffOrDebuffStatType(int statTypeIndex) const {
    for (const auto& [id, record] : activeBuffs)
        if (record && static_cast<int>(record->statType) == statTypeIndex) return true;
    return false;
}

bool UnitBase::HasAnyBuff() const { return BuffManager::Instance()->HasBuff(this, true); }
bool UnitBase::HasAnyDebuff() const { return BuffManager::Instance()->HasBuff(this, false); }

// ---- Buff bookkeeping -----------------------------------------------------------

void UnitBase::ApplyBuff(const std::shared_ptr<SkillBuffData>& skillBuff) {
    // A record without its table row is refused here because ApplyStatBuff would ignore it as
    // well, leaving an entry with no effect.
    if (!skillBuff || !skillBuff->buffTableData) return;
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (stage && stage->BattleType == StageSeqData::kTYPE::Challenge)
        if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>())
            if (UIBattleHudChallenge* panel = hud->m_UIBattleHudChallenge.Get()) panel->SetChallengeGradeToastPopup(2);
    // Healing is not held as a buff, so there is nothing to undo later; ApplyStatChange is the
    // path that carries it out.
    if (IsHpRecoveryStat(skillBuff->statType)) return;
    const int stat = static_cast<int>(skillBuff->statType);
    // Stats from 1900 to 3000, both included, first have to pass the attach-rate test; the others
    // skip it.
    if (stat >= 1900 && stat <= 3000 &&
        !BuffManager::Instance()->ShouldTriggerBuffAttachRate(this, &skillBuff->buff, skillBuff->skillTableData))
        return;
    auto held = activeBuffs.find(skillBuff->buffId);
    // A buff that does not stack only has its duration renewed on the record already held.
    // Applying it again would add its amount to the stat a second time.
    if (!skillBuff->isStackable && held != activeBuffs.end()) {
        held->second->duration = skillBuff->duration;
        return;
    }
    activeBuffs[skillBuff->buffId] = skillBuff;
    BuffManager::ApplyBuffEffect(this, skillBuff);
    ApplyStatBuff(skillBuff, true);
}

// Does nothing for a buff that is not held, so a repeated removal is harmless to the stats.
void UnitBase::RemoveBuff(const std::shared_ptr<SkillBuffData>& skillBuff) {
    if (!skillBuff) return;
    auto held = activeBuffs.find(skillBuff->buffId);
    if (held == activeBuffs.end()) return;
    // The held record is used, not the caller's, because it carries the amount that was applied.
    // Holding a shared pointer also keeps it alive past the erase, as the log line still reads its
    // id.
    const std::shared_ptr<SkillBuffData> record = held->second;
    BuffManager::RemoveBuffEffect(this, record);
    ApplyStatBuff(record, false);
    // An entry undone stays undone: keeping it would let a later removal undo it twice.
    activeBuffs.erase(record->buffId);
    engine::Log::Info("[UnitBase] RemoveBuff " + m_CharacterName + " " + std::to_string(record->buffId));
}

// Splits healing from the other stats. Healing acts once, on a living unit, and its removal
// changes nothing; the rest is applied or undone by ApplyStatBuff.
void UnitBase::ApplyStatChange(const std::shared_ptr<SkillBuffData>& skillBuff, bool isApplying) {
    if (!skillBuff) return;
    if (!IsHpRecoveryStat(skillBuff->statType)) {
        ApplyStatBuff(skillBuff, isApplying);
        return;
    }
    if (isApplying && IsAlive()) ApplyHealingBuff(skillBuff);
}

// For a stat in a group, the group entry holds the running total and the variant entry holds the
// amount of the latest buff. A stat outside the groups skips the arithmetic and goes straight to
// the HUD part.
void UnitBase::ApplyStatBuff(const std::shared_ptr<SkillBuffData>& skillBuff, bool isApplying) {
    if (!skillBuff || !skillBuff->buffTableData) return;
    const kSTAT key = skillBuff->statType;
    const kSTAT group = GetBaseStatGroup(key);
    if (group != kSTAT::None) {
        if (!statValues.contains(group)) statValues[group] = 0;
        if (!statValues.contains(key)) statValues[key] = 0;
        // Only the value types 1 to 4 are handled; any other leaves the method before the stats or
        // the HUD change.
        const int valueType = static_cast<int>(skillBuff->buff.ValueType);
        if (valueType < 1 || valueType > 4) return;
        if (isApplying) {
            double amount = skillBuff->Amount();
            // The Rage types scale with the group's current total. With a total of 200 and an
            // amount of 0.1, RageUp gives 20 and RageDown gives -20. A second RageUp then works
            // from 220 and gives 22. The remaining type keeps the amount as it is.
            switch (skillBuff->buff.ValueType) {
            case Buff::kVALUE::RageUp: amount *= statValues[group]; break;
            case Buff::kVALUE::AddDown: amount = -amount; break;
            case Buff::kVALUE::RageDown: amount *= -statValues[group]; break;
            default: break;
            }
            statValues[key] = static_cast<float>(amount);
            statValues[group] += static_cast<float>(amount);
            // Removal needs this exact amount: by then the total may have changed, and working out
            // the share again would subtract a different number.
            skillBuff->appliedAmount = amount;
            skillBuff->statApplied = true;
        } else if (skillBuff->statApplied) {
            statValues[group] -= static_cast<float>(skillBuff->appliedAmount);
            skillBuff->statApplied = false;
            // The variant key goes on naming the latest amount still applied.
            float latest = 0;
            // RemoveBuff erases the record only after this runs, so the one being undone is still
            // in the map and has to be left out. With no other buff on the key the value goes back
            // to 0.
            for (const auto& [id, other] : activeBuffs)
                if (other && other != skillBuff && other->statType == key && other->statApplied)
                    latest = static_cast<float>(other->appliedAmount);
            statValues[key] = latest;
        }
        SyncStatListFromDictionary();
    }
    // A player's unit shows its buffs in its HUD slot, a monster on its health bar, so at most one
    // of the two pointers is set.
    UIBattleHudCharacterSlot* slot = isPlayer ? GetBattleHudCharacter() : nullptr;
    UIBattleHudHpBar* bar = isPlayer ? nullptr : m_UIBattleHudHpBar.Get();
    if (isApplying) {
        if (slot) slot->AddBuffUI(skillBuff);
        if (bar) bar->AddBuffUI(skillBuff);
        BuffEffect(skillBuff);
        // These three stats also need the HUD's gauge or skill points to change at once, which
        // happens on applying and not on removal.
        if (key == kSTAT::UltimateGaugeIncrease || key == kSTAT::SPIncrease || key == kSTAT::SPDecrease)
            HandleGaugeOrSPBuff(key, skillBuff->SignedAmount());
    } else {
        if (slot) slot->RemoveBuffUI(skillBuff);
        if (bar) bar->RemoveBuffUI(skillBuff);
    }
}

// The gauge case redraws the slot from the unit's own filled share. The skill point cases pass
// whole points, cut toward zero, so 1.9 counts as 1; the flag is true for a decrease.
void UnitBase::HandleGaugeOrSPBuff(kSTAT stat, double value) {
    if (!isPlayer) return;
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    if (!hud) return;
    switch (stat) {
    case kSTAT::UltimateGaugeIncrease:
        if (UIBattleHudCharacterSlot* slot = GetBattleHudCharacter())
            hud->SetCharacterUltimateGauge(slot->Index, UltimateGaugeValue());
        break;
    case kSTAT::SPIncrease: hud->SkillPoint(false, TruncateToInt(value)); break;
    case kSTAT::SPDecrease: hud->SkillPoint(true, TruncateToInt(value)); break;
    default: break;
    }
}

bool UnitBase::IsPercentStat(kSTAT stat) { return StateHelper::IsPercentStat(stat); }

// Groups sit at the hundreds from 100 to 1100 and own the offsets 0 to 4: 304 gives 300, while 305
// and 1200 give None.
kSTAT UnitBase::GetBaseStatGroup(kSTAT stat) {
    const int value = static_cast<int>(stat);
    if (value >= 100 && value <= 1104 && value % 100 <= 4) return static_cast<kSTAT>(value - value % 100);
    return kSTAT::None;
}

// Wider than GetBaseStatGroup: it also places stats that have no running total, such as 305 to 307
// under HP. ApplyStatBuff uses the narrow test, so these stats do not enter its arithmetic.
kSTAT UnitBase::GetBuffBaseId(kSTAT stat) {
    if (kSTAT base = GetBaseStatGroup(stat); base != kSTAT::None) return base;
    const int v = static_cast<int>(stat);
    if (v >= 305 && v <= 307) return kSTAT::HP;
    if (v >= 505 && v <= 507) return kSTAT::BP;
    if (v == 1200 || v == 1201) return kSTAT::UltimateGaugeIncrease;
    if (v >= 1300 && v <= 1302) return kSTAT::SPIncrease;
    if (v >= 1400 && v <= 1406) return kSTAT::WeaknessHitBoost;
    if (v >= 1500 && v <= 1506) return kSTAT::FrenzyBoost;
    if ((v >= 1600 && v <= 1604) || (v >= 1700 && v <= 1703) || v == 1800 || v == 1801) return kSTAT::BuffUsageBlocked;
    switch (stat) {
    // Stun stands for this whole set of status effects, not only for itself.
    case kSTAT::Stun: case kSTAT::Immunity: case kSTAT::Silence: case kSTAT::GuideBlocked: case kSTAT::GuideSuccess:
    case kSTAT::GuideFailure: case kSTAT::Undying: case kSTAT::Invincibility: case kSTAT::Counterattack:
    case kSTAT::Lifesteal: case kSTAT::Burn: case kSTAT::Bleeding: case kSTAT::Poison: case kSTAT::Freeze:
    case kSTAT::Smoke: case kSTAT::Indomitable: case kSTAT::Vitality: case kSTAT::Encroachment: return kSTAT::Stun;
    default: return kSTAT::None;
    }
}

// ---- AI ------------------------------------------------------------------------

void UnitBase::InitAIs(int AIGroupID) {
    ActorAIs.clear();
    if (const std::vector<ActorAI>* rows = TableManager::Instance()->GetActorAIGroup(AIGroupID))
        for (const ActorAI& row : *rows)
            if (row.AIGroupID == AIGroupID) ActorAIs.push_back(&row);
    // Rows run in order of Index; the stable sort keeps table order between rows that share one.
    std::stable_sort(ActorAIs.begin(), ActorAIs.end(), [](const ActorAI* a, const ActorAI* b) { return a->Index < b->Index; });
    aiRepeatCounts.clear();
    // A RepeatCount of 0 in the table is stored as -1; other counts are stored unchanged.
    for (const ActorAI* row : ActorAIs) aiRepeatCounts[row->Index] = row->RepeatCount == 0 ? -1 : row->RepeatCount;
}

// ---- Accessors ---------------------------------------------------------------

UIBattleHudCharacterSlot* UnitBase::GetBattleHudCharacter() const { return m_BattleHudCharacterSlot.Get(); }

// Keeps the slot and has it fill itself from this unit. Null detaches the unit from its slot.
void UnitBase::SetBattleHudCharacter(UIBattleHudCharacterSlot* slot) {
    m_BattleHudCharacterSlot = slot;
    if (slot) slot->InitData(this);
}

// Without a socket the result is the zero vector, which a caller cannot tell from a socket at the
// origin.
engine::Vector3 UnitBase::GetUnitBasePos() const { return m_Soket ? m_Soket->GetTransform()->Position() : engine::Vector3(); }

void UnitBase::SetTextCurrentState() {
    if (engine::Text* text = m_TextCurrentState.Get()) text->SetText(EnumToString(m_CurrentState));
}

namespace {

// The skill level of a lent esper from the stage's trial slots; `lastLooked`
// keeps the NPC row of the last trial slot looked at.
const SpawnerNPCData* FindGuestSkillRow(int esperIndex, const SpawnerNPCData*& lastLooked) {
    const StageSeqData* stage = GameInfoBase::Instance()->m_StageSeqData;
    // Reset before the first return, so the caller never reads a row left from an earlier search.
    lastLooked = nullptr;
    if (!stage) return nullptr;
    for (const StageSeqData::FormSlot& slot : stage->Slot) {
        if (slot.Type != StageSeqData::FormSlot::kTYPE::Experience) continue;
        const SpawnerNPCData* npc = TableManager::Instance()->GetSpawnerNPCData(slot.Value);
        if (!npc) continue;
        // Set before the id is compared, so it names a row even when no slot matches;
        // GetEsperDataLevel depends on that.
        lastLooked = npc;
        if (npc->ActorID == esperIndex) return npc;
    }
    return nullptr;
}

} // namespace

// Looks for the esper among the stage's trial slots first, where one NPC level serves whatever
// skill type is asked for, then in the player's own record. Without a stage, slots or a record the
// level is 1.
int UnitBase::GetEsperDataSkillLevel(int esperIndex, kSkillType skillType) {
    const StageSeqData* stage = GameInfoBase::Instance()->m_StageSeqData;
    if (!stage || stage->Slot.empty()) return 1;
    const SpawnerNPCData* last = nullptr;
    if (const SpawnerNPCData* npc = FindGuestSkillRow(esperIndex, last)) return npc->NpcChaSkill;
    auto esper = DataManager::Instance()->GetEsperData(esperIndex);
    return esper ? esper->GetSkillLevel(skillType) : 1;
}

// Differs from GetEsperDataSkillLevel in one step: when no trial slot matches, the last trial row
// looked at decides before the player's record does. If the only trial slot holds actor 5 with
// skill level 4, asking for esper 7 gives 4 here, while the other method reads the record of esper
// 7.
int UnitBase::GetEsperDataLevel(int esperIndex, kSkillType skillType) {
    const StageSeqData* stage = GameInfoBase::Instance()->m_StageSeqData;
    if (!stage || stage->Slot.empty()) return 1;
    const SpawnerNPCData* last = nullptr;
    if (const SpawnerNPCData* npc = FindGuestSkillRow(esperIndex, last)) return npc->NpcChaSkill;
    if (last) return last->NpcChaSkill;
    auto esper = DataManager::Instance()->GetEsperData(esperIndex);
    return esper ? esper->GetSkillLevel(skillType) : 1;
}

// ---- Placement -----------------------------------------------------------------

void UnitBase::SetHpBar(bool isView) {
    // The name serves twice, in the prefab's path and as the name of the object inside it, so the
    // two have to match in the content.
    const std::string name = isBoss ? "BossMonsterInformation" : "BattleHudHpBar";
    auto prefab = ResourcesLoad::LoadSubObject<engine::Template>(kBUNDLE::Prefabs, "Prefabs/InGame/BattleHud/" + name + ".prefab", name);
    engine::SceneObject* canvas = engine::SceneObject::Find("InGameCanvas");
    if (!prefab || !canvas) {
        engine::Log::Warning("[UnitBase] no " + name + " for " + std::to_string(m_Suid));
        return;
    }
    engine::SceneObject* bar = engine::Instantiate(*prefab, canvas->GetTransform());
    if (!bar) return;
    // The bar starts hidden, so it does not show at the prefab's own position before it has been
    // placed.
    bar->SetActive(false);
    m_HpBar = bar;
    m_UIBattleHudHpBar = bar->GetComponent<UIBattleHudHpBar>();
    if (UIBattleHudHpBar* widget = m_UIBattleHudHpBar.Get()) {
        widget->InitWeakType(this);
        widget->SetHp(_MaxHp);
        // The boss bar is a different layout: it leaves the bar images, the remembered colour and
        // the sibling order untouched.
        if (!isBoss) {
            m_HpBarImage[0] = m_HpBarImage[1] = widget->currentHealthBar;
            if (widget->currentHealthBar) originalColor = widget->currentHealthBar->GetColor();
            bar->GetTransform()->SetAsFirstSibling();
        }
    }
}

// Places the bar over the head bone and the target mark on the middle bone. It needs both a bar
// and a model; the head step is for ordinary monsters only, while the mark step covers the other
// units too.
void UnitBase::UpdateHpBarPositionOnce() {
    UnitSpineModel* model = m_UnitSpineModel.Get();
    if (!m_HpBar || !model) return;
    if (!isPlayer && !isBoss) {
        if (engine::spine::Bone* head = model->FindBone("UI_B")) {
            headWorldPosition = model->BoneWorldPosition(*head);
            engine::Transform* bar = m_HpBar->GetTransform();
            engine::Transform* parent = bar->Parent();
            engine::Camera* main = engine::Camera::Main();
            if (main && parent && bar->IsRect() && parent->IsRect()) {
                // The point is lifted 0.6 world units above the bone before projection. It then
                // goes from world to screen through the main camera and from screen to the
                // parent's local space through the UI camera, since the bar lives on the canvas.
                const engine::Vector3 screen = main->WorldToScreenPoint(headWorldPosition + engine::Vector3(0, 0.6f, 0));
                engine::Vector2 local;
                engine::Camera* ui = CameraManager::HasInstance() ? CameraManager::Instance()->GetUICamera() : nullptr;
                if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, ui, local)) {
                    bar->SetAnchoredPosition(local);
                    bar->SetLocalScale({1.2f, 1.2f, 1.2f});
                }
            }
        }
    }
    if (engine::spine::Bone* mid = model->FindBone("Mid_B"); mid && m_Target)
        m_Target->GetTransform()->SetPosition(model->BoneWorldPosition(*mid));
}

bool UnitBase::HpBarInputs::operator==(const HpBarInputs& other) const {
    // The coordinates are compared bit by bit, so a NaN equals the same NaN and does not look like
    // a change at each comparison.
    return unit == other.unit && bar == other.bar && mark == other.mark && model == other.model && isBoss == other.isBoss &&
           head == other.head && mid == other.mid && std::memcmp(points, other.points, sizeof(points)) == 0;
}

// Gathers what UpdateHpBarPositionOnce depends on within the unit, for comparison with an earlier
// set. The bone names and conditions repeat those of that method, so a change to one has to be
// made in the other.
UnitBase::HpBarInputs UnitBase::HpBarPositionInputs() const {
    HpBarInputs inputs;
    inputs.unit = this;
    inputs.bar = m_HpBar.Get();
    inputs.mark = m_Target.Get();
    UnitSpineModel* model = m_UnitSpineModel.Get();
    inputs.model = model;
    inputs.isBoss = isBoss;
    if (!inputs.bar || !model) return inputs;
    if (!isPlayer && !isBoss)
        if (const engine::spine::Bone* head = model->FindBone("UI_B")) {
            inputs.head = head;
            inputs.points[0] = head->WorldX();
            inputs.points[1] = head->WorldY();
        }
    if (inputs.mark)
        if (const engine::spine::Bone* mid = model->FindBone("Mid_B")) {
            inputs.mid = mid;
            inputs.points[2] = mid->WorldX();
            inputs.points[3] = mid->WorldY();
        }
    return inputs;
}

void UnitBase::IsHpDone(bool done) {
    if (UIBattleHudHpBar* bar = m_UIBattleHudHpBar.Get()) bar->isDone = done;
}

// The player's side takes posData as it is. Otherwise the entries of the character row decide: a
// zero position means posData, so an entry of (0, 0, 0) with posData (3, 1, 0) gives (3, 1, 0).
// The last entry wins, and an empty list moves nothing.
void UnitBase::SetPos(engine::Vector3 posData, bool isPlayerSide) {
    if (isPlayerSide) {
        GetTransform()->SetLocalPosition(posData);
        return;
    }
    if (!characterDataInfo) return;
    for (const CharacterData::BATTLEV& entry : characterDataInfo->BATTLEValue) {
        const engine::Vector3 position = entry.GetPosition();
        GetTransform()->SetLocalPosition(position == engine::Vector3() ? posData : position);
    }
}

// Scales the model, not the unit, from the entries of the character row; with several entries the
// last one stays.
void UnitBase::SetScale(engine::Vector3 posData, bool isPlayerSide) {
    if (isPlayerSide || !characterDataInfo || !m_UnitSpineModel) return;
    for (const CharacterData::BATTLEV& entry : characterDataInfo->BATTLEValue)
        m_UnitSpineModel->GetTransform()->SetLocalScale(entry.GetScale());
}

// Large stats must not wrap.
int UnitBase::TruncateToInt(double value) {
    // NaN is caught first because clamp would let it through and converting it to int is
    // undefined. Then -2.7 becomes -2 and 3000000000 becomes 2147483647.
    if (std::isnan(value)) return 0;
    constexpr double kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

float UnitBase::safeDiv(float a, float b) { return engine::Approximately(b, 0.0f) ? 0 : a / b; }

// Fits the collider around the positions of the bones, not around the drawn picture. For an enemy
// the scale is set first, because the bones' world positions depend on it.
void UnitBase::ResizeColliderToSpine(int number) {
    if (!isPlayer) SetScale({}, false);
    UnitSpineModel* model = m_UnitSpineModel.Get();
    if (!model) return;
    if (!boxCollider) boxCollider = model->GetComponent<engine::BoxCollider2D>();
    engine::spine::SkeletonAnimation* skeleton = model->GetSkeletonAnimation();
    if (!boxCollider || !skeleton || !skeleton->IsValid()) return;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // The limits start inside out, so the first usable bone replaces all four. With no usable bone
    // the spans are negative and the minimum size below takes over, centred on the world origin.
    float maxX = -minX, maxY = -minX;
    for (const auto& bone : skeleton->Skeleton()->Bones()) {
        const engine::Vector3 point = model->BoneWorldPosition(*bone);
        // One NaN bone is skipped, so it cannot disturb the limits or the centre.
        if (std::isnan(point.x) || std::isnan(point.y)) continue;
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    engine::Transform* colliderTransform = boxCollider->GetTransform();
    const engine::Vector3 centre = colliderTransform->InverseTransformPoint({(minX + maxX) / 2, (minY + maxY) / 2, 0});
    boxCollider->SetOffset({centre.x, centre.y});
    const engine::Vector3 lossy = colliderTransform->LossyScale();
    // The spans are in world units and the collider's size is local, so each is divided by the
    // scale: a span of 4 at scale 2 gives 2. The floor of 0.01 keeps a flat skeleton from giving
    // an empty box, and a scale near 0 gives size 0 through safeDiv.
    boxCollider->SetSize({safeDiv(std::max(maxX - minX, 0.01f), lossy.x), safeDiv(std::max(maxY - minY, 0.01f), lossy.y)});
}
