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

class UIBattleHud;
class UnitBase;
struct CharacterTextData;
struct SkillData;
enum class TargetType;
enum class kSTAT;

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

    // ---- The action turn ------------------------------------------------------
    // Each action turn gets a new tag; work of an older action that finishes late
    // (a slow death of a wide action) leaves the newer turn alone.
    int ActionTurnTag() const { return m_ActionTurnTag; }
    void BeginActionTurn() { ++m_ActionTurnTag; }

    // ---- Targets (CharacterManagerTarget.cpp) -----------------------------------
    // Whom a type names, relative to the acting side. The "selected" types give
    // the target list (choosing a default first unless `cloneOnly`), as a copy.
    std::vector<UnitBase*> GetTargetsByType(UnitBase* caster, TargetType type, bool cloneOnly);
    // The buff conditions' form, which reads the defender too.
    std::vector<UnitBase*> GetTargetsByType(UnitBase* caster, UnitBase* defender, TargetType type, bool cloneOnly);
    // The side's living unit with the lowest or highest stat (current HP for HP); the first created wins a tie.
    UnitBase* GetUnitByStatFirst(bool side, kSTAT stat, bool getHighest) const;
    std::vector<UnitBase*> GetUnitByStat(bool side, kSTAT stat, bool getHighest) const;
    void SetUnitAttackTarget(UnitBase* target, bool isNomal);
    void SetTargetClear(UnitBase* target);
    void SetMultiTargets(const std::vector<UnitBase*>& targets);
    void SetTarget();
    void TargetClear();
    void SetAllUnitAttackTarget(bool side);
    static bool IsEnemyList(const std::vector<engine::Ref<UnitBase>>& list);
    const std::vector<engine::Ref<UnitBase>>& GetUnitAttackTarget() const { return m_TargetUnitList; }
    UnitBase* SelectTargetWithWeights(bool side) const;
    std::vector<UnitBase*> AiSelectTargetWithWeights(TargetType type, UnitBase* unit);
    static bool IsAllyTargetType(TargetType type);
    static bool IsEnemyTargetType(TargetType type);

    // ---- Hits (CharacterManagerHit.cpp) -----------------------------------------
    static constexpr float kHIT_REACTION_DELAY = 0.2f;
    static constexpr float kHIT_INTERVAL = 0.5f;
    static constexpr int kSCREEN_HIT_SOUND = 5021;

    void CollisionWithDelay(UnitBase* attacker, UnitBase* target, bool isAttack, bool addAttack);
    engine::Routine HandleCollisionByCount(engine::Ref<UnitBase> attacker, engine::Ref<UnitBase> target, bool isAttack,
                                           bool addAttack, int hitCount);
    engine::Routine HandleCollision(engine::Ref<UnitBase> attacker, engine::Ref<UnitBase> defender, bool isAttack,
                                    bool addAttack, int hitCount, bool isFinalHit,
                                    std::vector<engine::Ref<UnitBase>> targets, const SkillData* skill);
    void ProcessTargetUnit(UnitBase* attacker, UnitBase* target, UIBattleHud* hud, bool isAttack, bool addAttack,
                           int hitCount, bool isFinalHit);
    void CollisionWithDelayUltimateAttack(UnitBase* attacker, UnitBase* target);
    engine::Routine HandleCollisionUltimateAttack(engine::Ref<UnitBase> attacker, engine::Ref<UnitBase> defender);
    void SetTargetHpBar(UnitBase* attacker, UnitBase* target, bool addAttack, int hitCount, bool isFinalHit);
    void SetBattleSumDmage(UnitBase* attacker, UnitBase* target, int skillId);
    // The counter roll of a Counterattack buff: Value + ValueEquation x level above an integer draw in 0 ... 9999.
    static bool CounterRollPasses(float value, float valueEquation, int skillLevel, int draw);

    // ---- End of an action (CharacterManagerEnd.cpp) -----------------------------
    static constexpr float kDEATH_TIMEOUT = 3.0f;

    // Settles a kill, lets the effects run out, clears the targets and asks for TurnResult.
    engine::Routine CheckGameState(engine::Ref<UnitBase> unit, engine::Ref<UnitBase> defender);
    // Starts the unit's death; `onComplete` runs once the death has been presented.
    void SetDying(UnitBase* unit, std::function<void()> onComplete);
    // Starts the unit's death and ends when it has been presented, or after kDEATH_TIMEOUT.
    engine::Routine DieAndWait(engine::Ref<UnitBase> unit);
    // Ends when `done` is set or after `timeout` seconds (logged).
    static engine::Routine WaitForDeath(std::shared_ptr<bool> done, float timeout, std::string name);
    void GuidingAnim(UnitBase* esper);
    engine::Routine HandleGuidingAnim(engine::Ref<UnitBase> esper);
    static bool IsMatched(const CharacterTextData& row, const UnitBase& esper);
    static bool IsMatched(const CharacterTextData& row, int characterId);

    // The two lines of a guiding exchange, or a missing line.
    struct GuidingLines {
        const CharacterTextData* esperRow = nullptr;
        const CharacterTextData* guideRow = nullptr;
        int esperText = -1;
        int guideText = -1;
        bool IsComplete() const { return esperRow && guideRow; }
    };
    static GuidingLines ChooseGuidingLines(const std::vector<CharacterTextData>* esperRows,
                                           const std::vector<CharacterTextData>* guideRows, int esperId, int guideGroupId);

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine InvokeRoutine(engine::Routine first, std::function<void()> then);
    void FindAnchors();
    // The first hit of an action writes the action's line.
    void LogActionOnce(UnitBase* attacker);
    // Shows or hides one unit's target mark.
    static void MarkTarget(UnitBase* unit, bool marked);

    int m_ActionTurnTag = 0;
    int m_LoggedActionTag = -1;
};
