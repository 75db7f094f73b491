/*
 * Fills the battlefield with units and keeps the list that the lookups, the wave presentation and
 * the removals work on. Init empties the lists, prepares anchors and pools and starts the creation
 * routines, monsters before the formation; Monster runs the monster half alone. Both paths end in
 * CreateUnit, which takes a pooled object, binds it to its actor and appends it to m_UnitList.
 * That list stays in creation order, so a lookup that returns a single unit gives the earliest
 * match. Its references turn empty when a unit is destroyed, so they are tested before use.
 */
#include "client/battle/CharacterManager.h"

#include <algorithm>

#include "client/battle/CameraManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameInfoBaseTest.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void CharacterManager::Awake() {
    SingletonGameObject<CharacterManager>::Awake();
    // An object that is not the singleton's instance stops here and loads no templates.
    if (!IsInstance()) return;
    m_OriginUnitObj = engine::Resources::Load(kUNIT_TEMPLATE);
    m_OriginSpinObj = engine::Resources::Load(kUNIT_SPINE_TEMPLATE);
}

void CharacterManager::FindAnchors() {
    // An anchor that is still set is kept; the search by name runs just for an empty one.
    if (!m_left) m_left = engine::SceneObject::Find("TeamPos");
    if (!m_Right) m_Right = engine::SceneObject::Find("EnemyPos");
    if (!m_Center) m_Center = engine::SceneObject::Find("Center");
}

void CharacterManager::Init(Callback callback) {
    AllClear();
    FindAnchors();
    Pooling* pooling = Pooling::Instance();
    // Init can run again for a later battle, so a pool that already exists is reused. Both pools
    // and the anchors must be ready before the routine below starts to create units.
    if (!pooling->HasGameObjectPool(UNIT_BASE_KEY)) pooling->Create(UNIT_BASE_KEY, m_OriginUnitObj, kPOOL_SIZE);
    if (!pooling->HasGameObjectPool(UNIT_SPINE_KEY)) pooling->Create(UNIT_SPINE_KEY, m_OriginSpinObj, kPOOL_SIZE);
    StartRoutine(CreateAllUnits(std::move(callback)));
}

void CharacterManager::Monster(Callback callback) { StartRoutine(MonsterRespawn(std::move(callback))); }

engine::Routine CharacterManager::CreateAllUnits(Callback callback) {
    // The monsters are awaited to the end before the formation starts, and the callback is handed
    // on rather than called here, so it runs once, after both sides exist.
    co_await CreateUnitsSequentially(false);
    co_await MainPlayerCreate(std::move(callback));
}

engine::Routine CharacterManager::MainPlayerCreate(Callback callback) {
    co_await CreateUnitsSequentially(true);
    if (callback) callback(true);
}

engine::Routine CharacterManager::MonsterRespawn(Callback callback) {
    co_await CreateUnitsSequentially(false);
    if (callback) callback(true);
}

engine::Routine CharacterManager::CreateUnitsSequentially(bool isPlay) {
    if (CameraManager::InGameTest) {
        GameInfoBaseTest* test = GameInfoBaseTest::Instance();
        // A copy, because the routine suspends between units and the source list could change
        // meanwhile.
        const std::vector<GameInfoBaseTest::TestUnitInfo> units = isPlay ? test->testPlayerUnits : test->testEnemyUnits;
        for (size_t i = 0; i < units.size(); ++i) {
            if (i > 0) {
                co_await engine::WaitSeconds(0.5);
                co_await engine::NextFrame();
            }
            // Numbers start at 1 here, and CreateUnitRoutine uses the number as the unit id too.
            co_await CreateUnitRoutine(isPlay, units[i].tid, units[i].posIndex, static_cast<int>(i) + 1, 0);
        }
        co_return;
    }
    if (isPlay) {
        const auto& formation = GameManager::Instance()->InGameUserEsperData;
        if (!formation) co_return;
        const std::vector<int> ids = formation->values;
        for (size_t slot = 0; slot < ids.size(); ++slot) {
            // An id of 0 is an empty slot. It is skipped but still counted, so the ids {101, 0,
            // 103} create units with the numbers 0 and 2, and each unit keeps its formation slot.
            if (ids[slot] == 0) continue;
            co_await CreateUnitRoutine(true, ids[slot], 0, static_cast<int>(slot), 0);
            co_await engine::NextFrame();
        }
        co_return;
    }
    co_await engine::WaitSeconds(kMONSTER_DELAY);
    // The member keeps the current wave's spawn list for other readers, while the loop walks a
    // local copy that stays valid across the suspensions.
    waveMonsterInfoLis = GetWaveMonsterData();
    const std::vector<WaveMonsterInfo> spawns = waveMonsterInfoLis;
    for (const WaveMonsterInfo& entry : spawns) {
        co_await CreateUnitRoutine(false, entry.ActorID, entry.PositionIndex, entry.Position, 0);
        co_await engine::NextFrame();
    }
}

engine::Routine CharacterManager::CreateUnitRoutine(bool isPlayer, int tid, int waveId, int number, float time) {
    // The result is dropped on purpose of the flow: a unit that cannot be created is logged and
    // the sequence goes on with the next one. The number serves both as the id and as the slot.
    CreateUnit(static_cast<uint64_t>(number), tid, isPlayer, waveId, number);
    co_await engine::EndOfFrame();
}

// Returns null when the template did not load, when the pool gives no object, or when the object
// has no UnitBase component; CreateUnit treats the three cases alike.
UnitBase* CharacterManager::CreateNewUnitBase(bool isPlayer) {
    if (!m_OriginUnitObj) return nullptr;
    engine::SceneObject* anchor = isPlayer ? m_left.Get() : m_Right.Get();
    engine::SceneObject* object = Pooling::Instance()->Pop(UNIT_BASE_KEY, anchor ? anchor->GetTransform() : nullptr);
    if (!object) return nullptr;
    UnitBase* unit = object->GetComponent<UnitBase>();
    // Remembers the first unit ever taken and does not replace it while that unit exists.
    if (unit && !m_UnitBasePrefab) m_UnitBasePrefab = unit;
    return unit;
}

UnitBase* CharacterManager::CreateUnit(uint64_t Suid, int tid, bool isPlayer, int waveid, int number) {
    UnitBase* unit = CreateNewUnitBase(isPlayer);
    if (!unit) {
        engine::Log::Error("[CharacterManager] no unit object for actor " + std::to_string(tid));
        return nullptr;
    }
    engine::SceneObject* anchor = isPlayer ? m_left.Get() : m_Right.Get();
    unit->GetTransform()->SetParent(anchor ? anchor->GetTransform() : nullptr, false);
    // This has to come before the test below, which reads the actorDataInfo that the unit holds
    // after its setup.
    unit->SetUnit(isPlayer, Suid, tid, waveid, number);
    if (!unit->actorDataInfo) {
        // Logged by the unit; a unit without its row would stand on the field with nothing to act on.
        engine::Object::Destroy(unit->GetSceneObject());
        return nullptr;
    }
    unit->Show();
    // A repeated id is only reported: the unit still joins the list, and GetUnitSuid then keeps
    // returning the earlier of the two.
    for (const auto& other : m_UnitList)
        if (other && other.Get() != unit && other->m_Suid == unit->m_Suid)
            engine::Log::Error("[CharacterManager] unit id " + std::to_string(unit->m_Suid) + " of actor " +
                               std::to_string(unit->m_Cuid) + " is already used by actor " + std::to_string(other->m_Cuid));
    m_UnitList.push_back(unit);
    // Formation units are listed here as well. SetAliveDel and SetUnitRemove do not touch this
    // list; AllClear empties it.
    if (isPlayer) m_DestroyUnitList.push_back(unit);
    return unit;
}

// Without a current stage, or without a row for the current wave, the result is empty and
// SpwawnerLV keeps its former value.
std::vector<WaveMonsterInfo> CharacterManager::GetWaveMonsterData() {
    std::vector<WaveMonsterInfo> list;
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (!stage) return list;
    const TableManager* tables = TableManager::Instance();
    const auto& waves = tables->GetBattleWaveDatas(stage->Index);
    auto wave = waves.find(GameInfoBase::Instance()->CurBattleWave);
    if (wave == waves.end()) return list;
    SpwawnerLV = wave->second.SpwawnerLV;
    const auto& spawners = wave->second.SpawnerID;
    for (size_t i = 0; i < spawners.size(); ++i) {
        const SpawnerMonData* row = tables->GetSpawnerMonData(spawners[i].Position);
        // A spawner without a row is left out, but the slot is the index in the wave's list, not
        // in the result. With three spawners and no row for the second, the two monsters get the
        // slots 0 and 2.
        if (!row) continue;
        list.push_back({row->ActorID, row->ActorResourceID, spawners[i].Position, static_cast<int>(i)});
    }
    return list;
}

engine::Routine CharacterManager::InitAllSpineAnimations() {
    int counter = 0;
    // The routine suspends between monsters, so it walks a copy; a unit added to or erased from
    // m_UnitList meanwhile does not disturb the loop.
    const std::vector<engine::Ref<UnitBase>> units = m_UnitList;
    for (const auto& ref : units) {
        UnitBase* unit = ref.Get();
        // Units of the player's side are skipped, so the counter numbers just the living monsters,
        // from 0.
        if (!unit || !unit->IsAlive() || unit->isPlayer) continue;
        unit->InitComponent();
        if (UnitSpineModel* model = unit->m_UnitSpineModel.Get()) {
            model->SetAnimation(unit);
            if (UISpineCharacter* picture = model->m_UISpineCharacter.Get()) picture->AlphaFadeIn(1);
        }
        unit->ResizeColliderToSpine(counter);
        if (UIBattleHudHpBar* bar = unit->m_UIBattleHudHpBar.Get()) {
            unit->UpdateHpBarPositionOnce();
            bar->Show();
            if (unit->isBoss) bar->InitBoss(unit->m_CharacterName, 100, true);
            co_await BattleHpBarShowRoutine(unit);
        }
        // The wait for the HP bar can last many frames, and the unit may have been destroyed in
        // that time. The raw pointer must not be used again before this test.
        if (!ref) continue;
        unit->UpdateHpBarPositionOnce();
        ++counter;
        co_await engine::NextFrame();
        // Every second monster is followed by one more frame: after the first the counter is 1 and
        // one frame passes, after the second it is 2 and two frames pass.
        if (counter % 2 == 0) co_await engine::NextFrame();
    }
}

engine::Routine CharacterManager::BattleHpBarShowRoutine(UnitBase* unit) {
    UIBattleHudHpBar* bar = unit ? unit->m_UIBattleHudHpBar.Get() : nullptr;
    if (!bar) co_return;
    // The flag is shared with the callback, so it stays valid even if the bar calls back after
    // this routine is gone. If the bar calls back at once, the loop is skipped and no frame is
    // spent.
    auto shown = std::make_shared<bool>(false);
    bar->BattleHpBarShow([shown] { *shown = true; });
    while (!*shown) co_await engine::NextFrame();
}

// Only the references are dropped; the units' scene objects are not destroyed here.
void CharacterManager::AllClear() {
    _hasRunNpcGuide = false;
    m_UnitList.clear();
    m_DestroyUnitList.clear();
    m_UnitTurnList.clear();
    m_TargetUnitList.clear();
}

void CharacterManager::SetAliveDel() {
    // The dead are collected first, because erasing from m_UnitList while walking it would
    // invalidate the iteration. A unit counts as dead if it is not alive or if its HP is 0 or
    // less, so one flagged alive with 0 HP is removed as well.
    std::vector<engine::Ref<UnitBase>> dead;
    for (const auto& unit : m_UnitList)
        if (unit && !(unit->IsAlive() && unit->_CurrentHp > 0)) dead.push_back(unit);
    for (const auto& ref : dead) {
        UnitBase* unit = ref.Get();
        if (!unit) {
            engine::Log::Warning("[UnitCleanup] unit 이미 파괴됨, 스킵");
            continue;
        }
        // The name is copied now because the log line comes after the object has been given up for
        // destruction.
        const std::string name = unit->GetSceneObject()->Name();
        if (unit->m_HpBar) engine::Object::Destroy(unit->m_HpBar.Get());
        engine::Object::Destroy(unit->GetSceneObject());
        std::erase(m_UnitList, ref);
        std::erase(m_TargetUnitList, ref);
        engine::Log::Info("[UnitCleanup] " + name + " 제거 완료");
    }
    // A last sweep takes out empty references and units whose destruction was requested elsewhere.
    // The turn list is not changed; SetUnitRemove and GetTurnListDel do that.
    std::erase_if(m_UnitList, [](const engine::Ref<UnitBase>& unit) {
        return !unit || unit->GetSceneObject()->IsDestroyPending();
    });
}

void CharacterManager::SetUnitRemove(UnitBase* unit) {
    if (!unit) return;
    std::erase(m_UnitList, engine::Ref<UnitBase>(unit));
    // Turn entries are snapshots, not references, so the unit is recognised by both of its ids.
    std::erase_if(m_UnitTurnList, [unit](const UnitBaseData& entry) {
        return entry.m_Cuid == unit->m_Cuid && entry.m_Suid == unit->m_Suid;
    });
}

void CharacterManager::GetTurnListDel(uint64_t suid) {
    auto it = std::find_if(m_UnitTurnList.begin(), m_UnitTurnList.end(),
                           [suid](const UnitBaseData& entry) { return entry.m_Suid == suid; });
    if (it != m_UnitTurnList.end()) m_UnitTurnList.erase(it);
}

// Acts once per living unit. It writes the HP and state fields directly and does not go through
// SetDying, so no buffs are removed and no death is presented.
void CharacterManager::RefreshAliveState(UnitBase* unit) {
    if (!unit || !unit->IsAlive()) return;
    unit->_CurrentHp = 0;
    unit->m_CurrentState = kUnitState::Dying;
    if (engine::Image* image = unit->m_HpBarImage[0].Get()) image->SetEnabled(false);
    if (unit->m_Target) unit->m_Target->SetActive(false);
}

// Dead units that are still listed are included; GetUnitType is the query that leaves them out.
std::vector<UnitBase*> CharacterManager::GetUnitAll() const {
    std::vector<UnitBase*> units;
    for (const auto& unit : m_UnitList)
        if (unit) units.push_back(unit.Get());
    return units;
}

UnitBase* CharacterManager::GetUnitSuid(uint64_t suid) const {
    for (const auto& unit : m_UnitList)
        if (unit && unit->m_Suid == suid) return unit.Get();
    return nullptr;
}

// The side is part of the key, since one actor can stand on both sides. GetUnitFindCuid ignores
// the side and returns whichever was created first.
UnitBase* CharacterManager::GetUnitCuid(int cuid, bool isPlayer) const {
    for (const auto& unit : m_UnitList)
        if (unit && unit->m_Cuid == cuid && unit->isPlayer == isPlayer) return unit.Get();
    return nullptr;
}

UnitBase* CharacterManager::GetUnitFindCuid(int cuid) const {
    for (const auto& unit : m_UnitList)
        if (unit && unit->m_Cuid == cuid) return unit.Get();
    return nullptr;
}

std::vector<UnitBase*> CharacterManager::GetAllUnitIsPlayer(bool isPlayer) const {
    std::vector<UnitBase*> units;
    for (const auto& unit : m_UnitList)
        if (unit && unit->isPlayer == isPlayer) units.push_back(unit.Get());
    return units;
}

std::vector<UnitBase*> CharacterManager::GetUnitType(bool mainPlayer) const {
    std::vector<UnitBase*> units;
    for (const auto& unit : m_UnitList)
        if (unit && unit->isPlayer == mainPlayer && unit->IsAlive()) units.push_back(unit.Get());
    return units;
}

bool CharacterManager::AreAllUnitsDead(bool isPlayer) const {
    // A side without units counts as dead, so this is also true before the side has been created.
    return std::none_of(m_UnitList.begin(), m_UnitList.end(), [isPlayer](const engine::Ref<UnitBase>& unit) {
        return unit && unit->isPlayer == isPlayer && unit->IsAlive();
    });
}

UnitBase* CharacterManager::GetUnitBoss() const {
    for (const auto& unit : m_UnitList)
        if (unit && unit->isBoss && unit->IsAlive()) return unit.Get();
    return nullptr;
}

UnitBase* CharacterManager::GetUnitActionTurn() const {
    for (const auto& unit : m_UnitList)
        if (unit && unit->isActionTurn) return unit.Get();
    return nullptr;
}

// Stricter than GetUnitActionTurn: the marked unit must also be alive and belong to the side whose
// turn it is.
UnitBase* CharacterManager::UnitisActionTurn() const {
    const bool side = GameInfoBase::Instance()->GetActionTurn();
    for (const auto& ref : m_UnitList)
        if (UnitBase* unit = ref.Get(); unit && unit->isPlayer == side && unit->isActionTurn && unit->IsAlive()) return unit;
    return nullptr;
}
