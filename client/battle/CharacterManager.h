#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/BattleTypes.h"
#include "client/battle/UnitBaseData.h"
#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"

class UnitBase;
struct SkillData;

// One monster of a wave's spawn list.
struct WaveMonsterInfo {
    int ActorID = 0;
    int ActorResourceID = 0;
    // The spawner row.
    int PositionIndex = 0;
    // The entry's place in the wave's spawner list: the monster's slot.
    int Position = 0;
};

// The owner of the units on the field: it creates them from the formation
// and the waves, answers every query about them, holds the turn list of the
// round and removes the dead.
class CharacterManager : public SingletonGameObject<CharacterManager> {
public:
    BRACKWEN_CLASS_NAME("CharacterManager")

    static constexpr const char* kUNIT_TEMPLATE = "Prefabs/UI/InGame/UnitBase";
    static constexpr const char* kUNIT_SPINE_TEMPLATE = "Prefabs/UI/InGame/UnitSpine";
    static constexpr int kPOOL_SIZE = 20;
    static constexpr float kMONSTER_DELAY = 0.1f;

    using Callback = std::function<void(bool)>;

    bool dyingDone = false;
    bool isWeak = false;
    engine::Ref<engine::SceneObject> m_left;
    engine::Ref<engine::SceneObject> m_Right;
    engine::Ref<engine::SceneObject> m_Center;
    int SpwawnerLV = 0;
    std::vector<engine::Ref<UnitBase>> m_UnitList;
    std::vector<engine::Ref<UnitBase>> m_DestroyUnitList;
    std::vector<UnitBaseData> m_UnitTurnList;
    std::vector<engine::Ref<UnitBase>> m_TargetUnitList;
    engine::Ref<UnitBase> m_UnitBasePrefab;
    std::shared_ptr<const engine::Template> m_OriginUnitObj;
    std::shared_ptr<const engine::Template> m_OriginSpinObj;
    const SkillData* m_skillData = nullptr;
    std::vector<WaveMonsterInfo> waveMonsterInfoLis;
    kGameDamageType damageType = kGameDamageType::Normal;
    bool _hasRunNpcGuide = false;
    const std::string UNIT_BASE_KEY = "UnitBase";
    const std::string UNIT_SPINE_KEY = "UnitSpine";

    bool hasRunNpcGuide() const { return _hasRunNpcGuide; }
    void SethasRunNpcGuide(bool value) { _hasRunNpcGuide = value; }

    // ---- Creation -------------------------------------------------------------
    // Clears everything, finds the anchors and pools, then creates the first
    // wave's monsters and the formation's espers; the callback follows the last.
    void Init(Callback callback);
    // The current wave's monsters, then the callback.
    void Monster(Callback callback);
    engine::Routine CreateAllUnits(Callback callback);
    engine::Routine MainPlayerCreate(Callback callback);
    engine::Routine MonsterRespawn(Callback callback);
    engine::Routine CreateUnitsSequentially(bool isPlay);
    engine::Routine CreateUnitRoutine(bool isPlayer, int tid, int waveId, int number, float time);
    UnitBase* CreateUnit(uint64_t Suid, int tid, bool isPlayer, int waveid, int number);
    UnitBase* CreateNewUnitBase(bool isPlayer);
    std::shared_ptr<const engine::Template> GetUnitBasePrefab() const { return m_OriginUnitObj; }
    std::vector<WaveMonsterInfo> GetWaveMonsterData();
    // Presents the monsters of a new wave one after another.
    engine::Routine InitAllSpineAnimations();
    engine::Routine BattleHpBarShowRoutine(UnitBase* unit);

    // ---- Removal ------------------------------------------------------------
    void AllClear();
    void SetAliveDel();
    void SetUnitRemove(UnitBase* unit);
    void GetTurnListDel(uint64_t suid);
    void RefreshAliveState(UnitBase* unit);

    // ---- Lookups ------------------------------------------------------------
    std::vector<UnitBase*> GetUnitAll() const;
    UnitBase* GetUnitSuid(uint64_t suid) const;
    UnitBase* GetUnitCuid(int cuid, bool isPlayer) const;
    UnitBase* GetUnitFindCuid(int cuid) const;
    std::vector<UnitBase*> GetAllUnitIsPlayer(bool isPlayer) const;
    // The living units of the side.
    std::vector<UnitBase*> GetUnitType(bool mainPlayer) const;
    bool AreAllUnitsDead(bool isPlayer) const;
    UnitBase* GetUnitBoss() const;
    UnitBase* GetUnitActionTurn() const;
    UnitBase* UnitisActionTurn() const;
    void GetUnitAllHpHide(bool) {}

    // ---- Turn order -----------------------------------------------------------
    // Snapshots every living unit and sorts them into the round's acting order.
    void GetTurnListClone();
    // The entries whose snapshot is alive, in order.
    std::vector<UnitBaseData> GetTurnList() const;
    bool IsAllUnitTurnEnd() const;
    void RemoveFirstUnit();
    // Chooses and marks the next actor; false when no entry is left.
    bool SetActionTurneChange();
    // Stage, daily and start-of-round or wave effects at the start of an action turn.
    engine::Routine ApplyTurnStartBuffs();
    // Acting order of two snapshots: SPD descending, espers first, level descending.
    static bool TurnOrderLess(const UnitBaseData& a, const UnitBaseData& b);

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine InvokeRoutine(engine::Routine first, std::function<void()> then);
    void FindAnchors();
};
