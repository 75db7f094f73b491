/*
 * Keeps the shared state of a battle and carries it from scene load to the first game state. Awake
 * prepares the camera and the state machine, Start resets the counters and stores the stage row
 * through Init, and GameStart, which needs that row, builds the screen and the characters while a
 * timer leads to the Start state. During the battle other code asks here for challenge bonuses and
 * input blocks and reports its records. Those records are kept only between Init and DataAllClear.
 */
#include "client/battle/GameInfoBase.h"

#include "client/battle/BattleLog.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/StagePurposeLogger.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitBase.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/GameManager.h"
#include "client/data/player/UserFormationData.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void GameInfoBase::Awake() {
    SingletonGameObject<GameInfoBase>::Awake();
    // With InGameTest set, the camera and the state machine are left alone here;
    // GameInfoBaseTest::Awake sets up both itself.
    if (!IsInstance() || CameraManager::InGameTest) return;
    // Before the first state listens: a handler a previous battle left must not run in this one.
    UIBattleHud::ClearStaticEvents();
    CameraManager::Instance()->InitCamera(nullptr, false);
    GameStateManager::Instance()->InitGameState();
}

void GameInfoBase::Start() {
    if (!CameraManager::InGameTest) Init();
}

// Turn changes should go through here: a direct write to m_CurTurn would leave the logger's
// ClearTurn on the old number.
void GameInfoBase::SetCurTurn(int value) {
    m_CurTurn = value;
    StagePurposeLogger::ClearTurn = value;
}

bool GameInfoBase::Init() {
    if (CameraManager::InGameTest) return false;
    isGuiding = false;
    isSpecial = false;
    isCurBattleTurn = true;
    isCurBattleWave = true;
    CurBattleWave = 1;
    SetCurTurn(1);
    SkillPoint = 0;
    // Assigned directly because SettotalScore and SetbossMaxHP add to the sum; passing them 0
    // would keep the last battle's value.
    _totalScore = 0;
    _bossMaxHP = 0;
    // The record and the three running tallies are renewed together, since each tally is copied
    // whole into the record on its next update.
    clearData = std::make_unique<ClearData>();
    guidingData = {};
    ultimateSkillData = {};
    attackWeaknessData = {};
    IsActionTurn = false;
    IsAttack = false;
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    // The counters are already back at their starting values when this fails; the stage row and
    // the wave count are written only after the check.
    if (!stage) {
        engine::Log::Error("[GameInfoBase] no current stage: the battle cannot start");
        return false;
    }
    m_StageSeqData = stage;
    MaxBattleWave = stage->WaveCount;
    if (stage->BattleType == StageSeqData::kTYPE::Challenge) {
        m_ChallengeBossData = TableManager::Instance()->GetChallengeBossDataBySeqIndex(stage->Index);
        // Replaces the 1 set above: a challenge starts at its turn limit and counts down, which
        // GetClearData converts back into turns used.
        SetCurTurn(stage->TurnCount);
    }
    return true;
}

void GameInfoBase::InitGameSpeed() {
    auto local = DataManager::Instance()->LocalUserData();
    // Without local user data the battle runs at normal speed.
    const bool speedMode = local && local->IS_BATTLE_SPEED_MODE;
    // The fast scale is 2.5 unless the field is changed, despite its name.
    engine::Time::SetTimeScale(speedMode ? Speedx2 : Speedx1);
}

void GameInfoBase::InitGame() {
    if (!m_StageSeqData) {
        engine::Log::Error("[GameInfoBase] InitGame without a stage");
        return;
    }
    SoundManager::Instance()->PlayBGM(m_StageSeqData->SoundID, true);
    CameraManager::Instance()->SetCameraTimeLine("Battle_Start_Up", false);
}

namespace {

// The button's cost, icon and element from a skill row; the cost is
// affordable when the shared points cover it (costs are negative).
void FillSkillButton(UIBattleHudSkillButton* button, const SkillData* skill, int skillPoint, bool withColour) {
    // A missing skill row leaves the button as it was, with whatever it showed before.
    if (!button || !skill) return;
    button->SetTextPoint(skill->ResourceSp);
    button->SetSkillBtnImage(nullptr, skill->IconPath);
    button->SetSkillElement(skill->Elemental);
    // A cost of -2 needs 2 points: with 1 point the test is 1 >= 2 and fails. A skill that gives
    // points, say 1, passes even at 0 points, as 0 >= -1.
    if (withColour) button->SetTextPointColor(skillPoint >= -skill->ResourceSp);
}

// Gives null for a missing screen or an index past the list, which FillSkillButton accepts, so
// callers need no check of their own.
UIBattleHudSkillButton* Button(UIBattleHud* hud, size_t index) {
    return hud && index < hud->m_BattleHudAtkBtn.size() ? hud->m_BattleHudAtkBtn[index].Get() : nullptr;
}

} // namespace

void GameInfoBase::GameStart() {
    if (!m_StageSeqData) {
        engine::Log::Error("[GameInfoBase] GameStart without a stage");
        return;
    }
    // Requested before the characters are set up, because the callback below looks the screen up.
    // If it finds none, the units still get their turn list and animations, just no slots.
    PrefabCreator::CreateBundleSUI<UIBattleHud>([](UIBattleHud* hud) {
        hud->Initialize();
        hud->InitSetData();
        hud->SetStartObj();
    });
    // This timer, not the character callback below, moves the battle into its Start state, 2.7
    // seconds from here.
    Invoke("SetCameraTimeLineNormal", [this] { SetCameraTimeLineNormal(); }, kCAMERA_NORMAL_DELAY);
    BattleLog::Instance()->Wave(CurBattleWave, MaxBattleWave);
    BattleLog::Instance()->Round(CurTurn());
    CharacterManager::Instance()->Init([this](bool) {
        CharacterManager* characters = CharacterManager::Instance();
        characters->GetTurnListClone();
        StartRoutine(characters->InitAllSpineAnimations());
        UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
        const auto& formation = GameManager::Instance()->InGameUserEsperData;
        if (formation && hud) {
            for (size_t i = 0; i < formation->values.size(); ++i) {
                const int index = formation->values[i];
                // A 0 marks an empty place in the formation. Slots go by position, so gaps stay:
                // values of 11, 0, 13 fill the first and third slots and leave the second alone.
                if (index == 0 || i >= hud->m_BattleHudCharacter.size()) continue;
                UIBattleHudCharacterSlot* slot = hud->m_BattleHudCharacter[i].Get();
                UnitBase* unit = characters->GetUnitCuid(index, true);
                if (!slot || !unit) continue;
                slot->Show();
                unit->SetBattleHudCharacter(slot);
                // All espers share one set of skill buttons, so each pass overwrites the one
                // before and the last esper accepted stays on show.
                SetSkillButtons(hud, unit, true);
            }
        }
        if (hud) {
            hud->SetInitOrderTurn(characters->GetTurnList());
            hud->SetBattleHudTurn(CurTurn());
            hud->GetTransform()->SetAsLastSibling();
        }
    });
}

// Buttons are addressed by position: 0 is the normal attack, 1 the active skill, 2 the guiding
// skill and 3 the ultimate. A monster, or a unit without actor data, leaves the screen untouched.
// The points come from the GameInfoBase instance, whoever calls this.
void GameInfoBase::SetSkillButtons(UIBattleHud* hud, UnitBase* unit, bool withPreview) {
    if (!hud || !unit || !unit->isPlayer || !unit->actorDataInfo) return;
    const TableManager* tables = TableManager::Instance();
    const int sp = Instance()->SkillPoint;
    const ActorBaseSkillGroup& skills = unit->actorDataInfo->BaseSkillGroup;
    hud->SetSkillBtn(true);
    const SkillData* normal = tables->GetSkillData(skills.NormalAttack);
    // The normal attack is filled without the affordability colour, unlike the active and guiding
    // skills.
    FillSkillButton(Button(hud, 0), normal, sp, false);
    FillSkillButton(Button(hud, 1), tables->GetSkillData(skills.Active1S), sp, true);
    if (UIBattleHudSkillButton* ultimate = Button(hud, 3)) {
        // The ultimate takes its image from the actor data and gets no cost text; only its element
        // comes from the skill row.
        ultimate->SetSkillBtnImage(unit->actorDataInfo, "");
        if (const SkillData* skill = tables->GetSkillData(skills.Ultimate)) ultimate->SetSkillElement(skill->Elemental);
    }
    if (withPreview) hud->SkillPointPeak(false, normal ? normal->ResourceSp : 0);
    if (UIBattleHudSkillButton* guiding = Button(hud, 2)) {
        if (const GuideData* guide = unit->GetGuideData()) {
            guiding->Show();
            FillSkillButton(guiding, tables->GetSkillData(guide->BaseSkillGroup.Guiding), sp, true);
        } else {
            // The button is reused from unit to unit, so one shown for an earlier esper has to be
            // hidden again.
            guiding->Hide();
        }
    }
}

void GameInfoBase::SetCameraTimeLineNormal() {
    CameraManager* camera = CameraManager::Instance();
    camera->SetUICameraView(true);
    camera->SetCameraTimeLineNormal(true);
    SoundManager::Instance()->PlayEffect(kSTART_SOUND);
    // Comes last, so the Start state finds the normal camera and the interface view already
    // requested.
    GameStateManager::Instance()->ChangeState(kGameState::Start);
}

bool GameInfoBase::GetChallengeBattleType() const {
    return m_StageSeqData && m_StageSeqData->BattleType == StageSeqData::kTYPE::Challenge;
}

StageSeqData::kTYPE GameInfoBase::GetBattleType() const {
    return m_StageSeqData ? m_StageSeqData->BattleType : StageSeqData::kTYPE::MainNormal;
}

void GameInfoBase::DataAllClear() {
    IsActionTurn = false;
    IsAttack = false;
    CurBattleWave = 1;
    SkillPoint = 0;
    SetCurTurn(1);
    // From here on the update methods do nothing, until Init creates a new record.
    clearData.reset();
    // A manager that does not exist has nothing to clear, so it is not asked for.
    if (CharacterManager::HasInstance()) CharacterManager::Instance()->AllClear();
    if (GameStateManager::HasInstance()) GameStateManager::Instance()->AllDataClear();
}

std::vector<const ChallengeDamageData*> GameInfoBase::ChallengeDamageRules() const {
    std::vector<const ChallengeDamageData*> rules;
    if (!m_ChallengeBossData) return rules;
    // An id without a table row is left out, so callers never meet a null rule. Outside a
    // challenge the list is empty and both bonuses come to 0.
    for (const ChallengeBossData::GroupData& id : m_ChallengeBossData->ChallengeDamageID)
        if (const ChallengeDamageData* row = TableManager::Instance()->GetChallengeDamageData(id.Group)) rules.push_back(row);
    return rules;
}

bool GameInfoBase::IsConditionalBuffMatched(UnitBase* target, const ChallengeDamageData& data) {
    // A condition of 0 applies to everyone, even without a target; any other value needs a target
    // carrying that buff or debuff.
    if (data.ConditionalBuff == 0) return true;
    return target && target->HasBuffOrDebuffStatType(data.ConditionalBuff);
}

// Sums the matching rules of output type 1 as a fraction: values of 15 and 10 give 0.15 + 0.10 =
// 0.25.
float GameInfoBase::GetChallengeDamagePercentBonus(UnitBase* attacker, UnitBase* target) const {
    float bonus = 0;
    for (const ChallengeDamageData* row : ChallengeDamageRules())
        if (row->OutputType == 1 && IsConditionalBuffMatched(target, *row)) bonus += row->OutputValue / 100.0f;
    return bonus;
}

// Sums the matching rules of output type 2 without dividing by 100, so a value of 15 adds 15 here,
// not 0.15 as in the damage bonus.
float GameInfoBase::GetChallengeDebuffChanceBonus(UnitBase* target) const {
    float bonus = 0;
    for (const ChallengeDamageData* row : ChallengeDamageRules())
        if (row->OutputType == 2 && IsConditionalBuffMatched(target, *row)) bonus += static_cast<float>(row->OutputValue);
    return bonus;
}

float GameInfoBase::CalculateDamage(UnitBase* attacker, UnitBase* target, float baseDamage) const {
    if (!GetChallengeBattleType()) return baseDamage;
    // The bonuses are added together before they multiply, so they do not compound: 200 base
    // damage with a bonus of 0.25 becomes 250.
    return baseDamage * (1 + GetChallengeDamagePercentBonus(attacker, target));
}

// Combines the stored reasons with ones worked out afresh on each call. The stored value is not
// changed, so a derived reason vanishes as soon as its cause does.
InputBlockReason GameInfoBase::GetInputBlockReasons() const {
    InputBlockReason reasons = currentInputBlockReasons;
    UnitBase* actor = CharacterManager::HasInstance() ? CharacterManager::Instance()->GetUnitActionTurn() : nullptr;
    // Having no acting unit counts as a dying one. Health below 1 is tested as well, which blocks
    // input even if the unit has not entered the Dying state.
    if (!actor || !actor->IsAlive() || actor->m_CurrentState == kUnitState::Dying || actor->_CurrentHp < 1)
        reasons = reasons | InputBlockReason::UnitDying;
    if (IsAttackIng) reasons = reasons | InputBlockReason::IsAttacking;
    // A missing state machine also counts as not being in the action turn, so input stays blocked
    // before the battle is set up.
    const bool inActionTurn = GameStateManager::HasInstance() && GameStateManager::Instance()->GetStateFSM() &&
                              GameStateManager::Instance()->GetStateFSM()->Current_State() == kGameState::ActionTurn;
    if (!inActionTurn) reasons = reasons | InputBlockReason::GameStateNotActionTurn;
    return reasons;
}

ClearData* GameInfoBase::GetClearData(bool isChallengeBattleType) {
    if (!clearData) return nullptr;
    const int turnCount = m_StageSeqData ? m_StageSeqData->TurnCount : 0;
    // Computed on each call, so the record holds the turn as of the latest one. A challenge counts
    // down: with a limit of 10 and the counter at 8, the result is 10 - 8 + 1 = 3, the third turn.
    clearData->clearTurn = isChallengeBattleType ? turnCount - CurTurn() + 1 : CurTurn();
    return clearData.get();
}

void GameInfoBase::UpdateMaxDamage(int value) {
    // Keeps the highest value reported: 40, then 90, then 60 leaves 90. The three methods below
    // work the same way.
    if (clearData) clearData->maxDamage = std::max(clearData->maxDamage, value);
}
void GameInfoBase::UpdateMaxHeal(int value) {
    if (clearData) clearData->maxHeal = std::max(clearData->maxHeal, value);
}
void GameInfoBase::UpdateMaxBuffTurn(int value) {
    if (clearData) clearData->maxBuffTurn = std::max(clearData->maxBuffTurn, value);
}
void GameInfoBase::UpdateMaxDebuffTurn(int value) {
    if (clearData) clearData->maxDebuffTurn = std::max(clearData->maxDebuffTurn, value);
}

// Adds to a running tally, then copies the whole tally into the record, so the record is current
// after each call: totals of 2 and 3 leave 5. Init empties the tally; DataAllClear drops only the
// record.
void GameInfoBase::UpdateGuidingData(int total, int pair, const ClearData::EsperCount& esper) {
    if (!clearData) return;
    guidingData.total += total;
    guidingData.pair += pair;
    ClearData::AddCount(guidingData.esper, esper.tid, esper.count);
    clearData->guiding = guidingData;
}

void GameInfoBase::UpdateUltimateSkillData(int total, const ClearData::EsperCount& esper) {
    if (!clearData) return;
    ultimateSkillData.total += total;
    ClearData::AddCount(ultimateSkillData.esper, esper.tid, esper.count);
    clearData->ultimateSkill = ultimateSkillData;
}

void GameInfoBase::UpdateAttackWeaknessData(int total, const ClearData::EsperCount& esper,
                                            const ClearData::ElementalCount& elemental) {
    if (!clearData) return;
    attackWeaknessData.total += total;
    ClearData::AddCount(attackWeaknessData.esper, esper.tid, esper.count);
    // The count carries its element in another type, hence the cast to the enum that AddCount
    // takes here.
    ClearData::AddCount(attackWeaknessData.elemental, static_cast<kELEMENTAL>(elemental.elemental), elemental.count);
    clearData->attackWeakness = attackWeaknessData;
}
