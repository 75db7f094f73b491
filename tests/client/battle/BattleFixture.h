#pragma once
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BattleTemplates.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameActionTurnState.h"
#include "client/battle/GameStartState.h"
#include "client/battle/GameWaitState.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/InGameManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UnitBase.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/TableFixture.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/StoryManager.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "platform/JSONNode.h"
#include "support/BattleHarness.h"

// A game state that only records that it was entered.
class RestingState : public GameState {};

// A battle of the sample world, stepped by hand: the built packs and tables,
// the sample player, a stage row and a formation, the InGame scene.
class BattleTest : public TablesTest {
protected:
    static constexpr float kFRAME = 1.0f / 20.0f;

    // A battle's report waits unanswered unless a test answers it: a test's own
    // request client, made after this, takes its place.
    BattleTest() { BattleHarness::HoldRequests(); }

    // For a table of cases: every case after the first starts on a fresh set-up.
    void FreshCase(bool& first) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
    }

    void SetUp() override {
        TablesTest::SetUp();
        CameraManager::InGameTest = false;
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 2);
        RegisterBattleTemplates();
        std::ifstream file(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/players/battle.json");
        std::stringstream text;
        text << file.rdbuf();
        platform::JSONNode answer;
        std::string error;
        ASSERT_TRUE(platform::JSONNode::TryParse(text.str(), answer, &error)) << error;
        DataManager::Instance()->ParseToUserData(answer);
        ASSERT_NE(DataManager::Instance()->GetEsperData(10101), nullptr);
    }
    void TearDown() override {
        StoryManager::Instance()->m_CurrentStageData = nullptr;
        GameManager::Instance()->InGameUserEsperData.reset();
        DataManager::Instance()->ResetUserData();
        UseResources(Root());
        TablesTest::TearDown();
    }

    // The stage and formation the stage screen would set, and the InGame scene.
    void EnterStage(int stageId, std::vector<int> formation) {
        const StageSeqData* stage = Tables().GetStageSeqData(stageId);
        ASSERT_NE(stage, nullptr) << stageId;
        StoryManager::Instance()->m_CurrentStageData = stage;
        auto lineUp = std::make_shared<InGameUserEsperData>();
        lineUp->values = std::move(formation);
        GameManager::Instance()->InGameUserEsperData = lineUp;
        ASSERT_NE(engine::SceneManager::LoadScene("InGame"), nullptr);
        Frame(kFRAME);
    }

    // The stage entered and its units created by the battle's own start,
    // without the HUD or the state machine.
    void CreateUnits(int stageId, std::vector<int> formation) {
        EnterStage(stageId, std::move(formation));
        bool done = false;
        Characters().Init([&done](bool ok) { done = ok; });
        for (int i = 0; i < 200 && !done; ++i) Frame(kFRAME);
        ASSERT_TRUE(done);
    }

    // Keeps a battle that has reached Start there: the start banner's end no
    // longer hands the first action over, so a test can give turns itself.
    static void HoldInStart() {
        if (GameStartState* start = GameStateManager::Instance()->GetCurrentFsmState<GameStartState>()) start->CancelInvoke();
        UIBattleHud::OnTurnStart().Clear();
    }

    // Keeps the battle where a test of single actions puts it: Start is held as
    // above, and TurnResult and GameResult become resting states, so the end of
    // an action is seen without the next one starting.
    static void ParkTurnLoop() {
        ASSERT_EQ(MachineState(), kGameState::Start);
        HoldInStart();
        GameState* holder = GameStateManager::Instance()->m_GameState.Get();
        ASSERT_NE(holder, nullptr);
        engine::SceneObject* object = holder->GetSceneObject();
        auto fsm = std::make_unique<GameState::GameFsm>(holder);
        fsm->AddState(kGameState::Wait, object->GetComponent<GameWaitState>());
        fsm->AddState(kGameState::Start, object->GetComponent<GameStartState>());
        fsm->AddState(kGameState::ActionTurn, object->GetComponent<GameActionTurnState>());
        fsm->AddState(kGameState::TurnResult, object->AddComponent<RestingState>());
        fsm->AddState(kGameState::GameResult, object->AddComponent<RestingState>());
        holder->m_Fsm = std::move(fsm);
        holder->m_Fsm->Enable(true);
        holder->ChangeState(kGameState::Start, true);
        ASSERT_EQ(MachineState(), kGameState::Start);
        HoldInStart();
        UIBattleHud::OnTurnStart().Clear();
    }

    // Steps frames until `seconds` of game time have passed since the test's clock began.
    static void RunUntil(double seconds) {
        while (engine::Time::TimeSinceStart() + 1e-6 < seconds) Frame(kFRAME);
    }
    static void RunFor(double seconds) { RunUntil(engine::Time::TimeSinceStart() + seconds); }

    // The pack's main text table, which the title road loads.
    static void LoadBundleTexts() {
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts,
                                                                kBUNDLE_TEXT, ".json"));
    }
    static CharacterManager& Characters() { return *CharacterManager::Instance(); }
    // Marks the entries before the first unit of the side as done and makes that unit the actor.
    UnitBase* GiveTurnTo(bool player) {
        for (int guard = 0; guard < 8; ++guard) {
            auto list = Characters().GetTurnList();
            auto next = std::find_if(list.begin(), list.end(), [](const UnitBaseData& e) { return !e.isActionTurnEnd; });
            if (next == list.end()) return nullptr;
            if (next->isPlayer == player) break;
            Characters().RemoveFirstUnit();
        }
        if (!Characters().SetActionTurneChange()) return nullptr;
        return Characters().UnitisActionTurn();
    }
    static GameInfoBase& Info() { return *GameInfoBase::Instance(); }
    static kGameState MachineState() {
        auto* fsm = GameStateManager::Instance()->GetStateFSM();
        return fsm ? fsm->Current_State() : kGameState::Wait;
    }
    static std::vector<uint64_t> Suids(const std::vector<UnitBase*>& units) {
        std::vector<uint64_t> ids;
        for (UnitBase* unit : units) ids.push_back(unit->m_Suid);
        return ids;
    }
};
