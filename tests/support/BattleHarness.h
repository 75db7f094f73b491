#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BattleTemplates.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameResultState.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/InGameManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/content/AssetBundleSetting.h"
#include "client/foundation/content/BundleManager.h"
#include "client/story/StoryManager.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "platform/JSONNode.h"
#include "platform/ScriptedHttpTransport.h"
#include "client/services/net/NetworkManager.h"
#include "client/battle/UIBattleHudResult.h"
#include "platform/RecordMapping.h"

// Whole battles of the sample world, headless and repeatable from a seed, for
// the tests and the benchmark. A battle is entered as the stage screen enters
// it (stage row, formation, InGame scene, InGameStart), fought in automatic
// mode and, in the fast mode, stepped in frames of fixed game time back to
// back until its result; leaving it tears it down as the result screen does.
class BattleHarness {
public:
    static constexpr float kFRAME = 1.0f / 30.0f;
    // Ten minutes of battle at 30 frames a second.
    static constexpr int kFRAME_CAP = 30 * 600;
    // InGameDataClear destroys the battle state 2 s after it is called.
    static constexpr float kTEARDOWN_SECONDS = 2.5f;

    struct Options {
        int stageId = 201003;
        // Off: the caller has aimed the request client somewhere; on, the
        // battle's report is held unanswered and nothing leaves the process.
        bool holdRequests = true;
        std::vector<int> formation = {10101, 10102, 10105, 10107};
        uint32_t seed = 1;
        int frameCap = kFRAME_CAP;
        float frame = kFRAME;
    };

    struct Outcome {
        // Empty when the battle reached its result; else what went wrong, naming the state it was left in.
        std::string failure;
        std::vector<std::string> log;
        bool isWin = false;
        std::optional<ClearData> clearData;
        std::string clearDataJson;
        int frames = 0;
        // Scaled game seconds from InGameStart to the result.
        double battleSeconds = 0;

        bool Finished() const { return failure.empty(); }
    };

    // Everything a process without the test fixtures needs (the benchmark): an
    // empty world, preferences in a folder of their own, the built sample packs
    // and tables, the battle templates and the sample player. False, with the
    // reason, when the sample content is missing.
    static bool BootSampleWorld(std::string& error) {
        engine::Log::SetEchoToStderr(false);
        engine::Engine::Reset();
        const auto folder = std::filesystem::temp_directory_path() / ("brackwen_battle_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Preferences::Open((folder / "prefs").string());
        BundleManager::Instance()->ClearLoadedBundles();
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
        if (BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR) < 2) {
            error = "the sample packs were not found in " + std::string(BRACKWEN_SAMPLE_PACK_DIR);
            return false;
        }
        return LoadSamplePlayer(error);
    }

    // The battle templates and the sample player's espers merged into the store.
    static bool LoadSamplePlayer(std::string& error) {
        RegisterBattleTemplates();
        std::ifstream file(std::string(BRACKWEN_SAMPLE_RESOURCES_DIR) + "/../players/battle.json");
        std::stringstream text;
        text << file.rdbuf();
        platform::JSONNode answer;
        if (!platform::JSONNode::TryParse(text.str(), answer, &error)) return false;
        DataManager::Instance()->ParseToUserData(answer);
        if (!DataManager::Instance()->GetEsperData(10101)) {
            error = "the sample player has no esper 10101";
            return false;
        }
        return true;
    }

    // The stage row and formation as the stage screen sets them, the InGame
    // scene, the seed, InGameStart and the automatic mode. False when the
    // stage row is missing or the scene does not load.
    static bool Enter(const Options& options, std::string& error) {
        if (options.holdRequests) HoldRequests();
        const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(options.stageId);
        if (!stage) {
            error = "no stage row " + std::to_string(options.stageId);
            return false;
        }
        StoryManager::Instance()->m_CurrentStageData = stage;
        auto lineUp = std::make_shared<InGameUserEsperData>();
        lineUp->values = options.formation;
        GameManager::Instance()->InGameUserEsperData = lineUp;
        if (auto local = DataManager::Instance()->LocalUserData()) local->IS_BATTLE_AUTO_MODE = true;
        if (!engine::SceneManager::LoadScene("InGame")) {
            error = "the InGame scene did not load";
            return false;
        }
        engine::Engine::Step(kFRAME);
        engine::Random::Battle().Seed(options.seed);
        InGameManager::Instance()->InGameStart();
        GameInfoBase::Instance()->InGameAuto = true;
        return true;
    }

    // Every request waits unanswered on an in-process transport.
    static void HoldRequests() {
        auto transport = std::make_shared<platform::ScriptedHttpTransport>();
        transport->SetHandler([](const platform::HttpRequest&) { return platform::ScriptedAnswer().Held(); });
        NetworkManager::SetTransport(transport);
    }

    static kGameState State() {
        if (!GameStateManager::HasInstance()) return kGameState::Wait;
        auto* fsm = GameStateManager::Instance()->GetStateFSM();
        return fsm ? fsm->Current_State() : kGameState::Wait;
    }

    // The result state's decision has been taken.
    static bool Decided() {
        // The state's number first: the cast below is too dear to make on every frame.
        if (State() != kGameState::GameResult) return false;
        const GameResultState* result = GameStateManager::Instance()->GetCurrentFsmState<GameResultState>();
        return result && result->IsDecided();
    }

    // Steps fixed frames back to back until the result is decided or the cap;
    // the frames stepped.
    static int StepUntilResult(int frameCap, float frame = kFRAME) {
        int frames = 0;
        while (frames < frameCap && !Decided()) {
            engine::Engine::Step(frame);
            ++frames;
        }
        return frames;
    }

    static void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::Step(kFRAME);
    }

    // Leaves the battle as the result screen does: the data clear, the screen
    // closed, and frames until the battle's objects are gone.
    static void Leave() {
        if (InGameManager::HasInstance()) InGameManager::Instance()->InGameDataClear();
        UIInstanceManager::Instance()->Destroy<UIBattleHud>();
        UIInstanceManager::Instance()->Destroy<UIBattleHudResult>();
        const float scale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(1);
        StepFrames(static_cast<int>(kTEARDOWN_SECONDS / kFRAME));
        engine::Time::SetTimeScale(scale);
    }

    // One whole battle in the fast mode, left afterwards.
    static Outcome Run(const Options& options) {
        Outcome outcome;
        std::string error;
        if (!Enter(options, error)) {
            outcome.failure = error;
            return outcome;
        }
        const double start = engine::Time::TimeSinceStart();
        outcome.frames = StepUntilResult(options.frameCap, options.frame);
        outcome.battleSeconds = engine::Time::TimeSinceStart() - start;
        outcome.log = BattleLog::Instance()->Lines();
        if (!Decided()) {
            const GameInfoBase* info = GameInfoBase::HasInstance() ? GameInfoBase::Instance() : nullptr;
            outcome.failure = "no result within " + std::to_string(options.frameCap) + " frames: the battle is in " +
                              EnumToString(State()) +
                              (info ? ", round " + std::to_string(info->CurTurn()) + ", wave " +
                                          std::to_string(info->CurBattleWave)
                                    : std::string());
        } else {
            outcome.isWin = GameStateManager::Instance()->GetCurrentFsmState<GameResultState>()->IsWin();
            if (const ClearData* data = GameInfoBase::Instance()->clearData.get()) {
                outcome.clearData = *data;
                outcome.clearDataJson = platform::ToJSONText(*data);
            }
        }
        Leave();
        return outcome;
    }
};
