/*
 * Prepares a Title scene from which the scene loader can open the lobby, and turns the screens it
 * reopens into short strings that a test can compare. SetUp clears the event queue, installs
 * prefabs and tables, initialises the game and only then loads Title. After that a test calls Load
 * to change scene, FadeOutEnded to wait for the loader's camera to go, and Screens to read the
 * result. The packs, tables and registered screens sit in shared state, so a test can call
 * InstallPrefabs or LoadTables again with its own rows.
 */
#pragma once
#include <string>
#include <vector>

#include "AppFixture.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/features/inventory/Inventory.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyEventQueue.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/lobby/LobbyUI.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/RewardItem.h"
#include "engine/render/Camera.h"
#include "support/TestPacks.h"

// The Title scene open, the Prefabs pack holding the lobby's screens and the
// screens the loader reopens, and the sample rows those screens are given.
class LobbyReopenTest : public AppTest {
protected:
    using Names = std::vector<std::string>;

    void SetUp() override {
        AppTest::SetUp();
        // The queue outlives the engine's objects: a lobby left open by an earlier test leaves its events there.
        LobbyEventQueue::Instance()->Dispose();
        InstallPrefabs({});
        LoadTables(R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])");
        // A title reached again, not the first start's road with its splash screens.
        Initializer::Instance()->InitializeDefault();
        engine::SceneManager::LoadScene("Title");
        m_Loader = SceneLoader::Instance();
    }

    // The chapter rows given, an esper, the gold and experience dungeons, and a challenge
    // season open since the clock's start.
    void LoadTables(const std::string& chapters) {
        // The season ends in 2099, so it is open at whatever moment a test sets the clock to
        // before that. StageSeqID 401001 names the one row of StageSequence below: change the two
        // together.
        LoadBundles({{"Scripts/Table/ChapterGroup", chapters},
                     {"Scripts/Table/DungeonGroup", R"([{"Index": 1, "DungeonGroup": 1}, {"Index": 2, "DungeonGroup": 2}])"},
                     {"Scripts/Table/DungeonSubGroup", R"([{"Index": 1, "MainGroup": 1, "SubGroup": 1}, {"Index": 2, "MainGroup": 11, "SubGroup": 2}])"},
                     {kACTOR, R"([{"Index": 10101, "Type": 1}])"},
                     {"Scripts/Table/ChallengeBoss", R"([{"Index": 1, "StageSeqID": 401001, "ChallengeStartDay": "197001010000",
                                                          "ChallengeEndDay": "209912312359"}])"},
                     {"Scripts/Table/StageSequence", R"([{"Index": 401001, "BattleType": 201}])"}});
    }

    // Every screen's pack entry names its built-in template, unless `replaced` names another.
    static void InstallPrefabs(const std::vector<std::pair<std::string, std::string>>& replaced) {
        // Builds the whole pack anew from this list. A screen that is not listed gets no entry,
        // and a name in `replaced` that is not listed has no effect.
        std::vector<engine::PackSourceAsset> assets;
        for (const char* name : {"LobbyUI", "Inventory", "RewardItem", "StageChapterListFullPopup", "StageChapterSlot", "StageFullPopup",
                                 "DailyDungeonStage", "CollectionMenuFullPopup", "CollectionStory",
                                 "CollectionStoryChapterListPopup", "GuidingStory", "CharacterInformation", "LobbyGuidingStory",
                                 "Lobby.ChangeCharacterSlot", "Lobby.ChangeBackgroundSlot", "Lobby.ChangeBGMSlot"}) {
            const std::string& path = PrefabPaths::GetPath(name);
            std::string target = path;
            // The entry keeps its own path and only the template inside it changes. If a name
            // occurs twice in `replaced`, the later pair wins.
            for (const auto& [from, to] : replaced)
                if (from == name) target = to;
            // The target is pasted into the JSON unescaped, so it must hold no quote or backslash.
            assets.push_back(testpacks::Asset(path + ".prefab", engine::kASSET_KIND::Template, R"({"template": ")" + target + "\"}"));
        }
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
    }

    // A load the loader refuses returns false at once, without running a frame. Otherwise frames
    // run until the scene named like the enum value is reached.
    bool Load(kSCENE scene) { return m_Loader->LoadScene(scene) && RunUntilScene(EnumToString(scene)); }
    bool FadeOutEnded() {
        // Looks before it steps, so a fade that is already over costs no frame. The bound of 600
        // frames makes a fade that never ends a failed check instead of a hang.
        for (int i = 0; i < 600; ++i) {
            if (!m_Loader->GetCamera()->GetSceneObject()->ActiveSelf()) return true;
            Frame();
        }
        return false;
    }

    // The registered screens in their order of creation, each with what it was given.
    static Names Screens() {
        std::vector<std::string> out;
        for (SUI* screen : UIInstanceManager::Instance()->Registered()) out.push_back(Describe(screen));
        return out;
    }
    // The first cast that succeeds decides, so a class derived from one listed here would have to
    // be tested before its base. A number after x counts updates, and -1 means the screen was
    // given no chapter or esper. A chapter list of stage type 1 with two page updates reads
    // "ChapterList 1 x2 shown".
    static std::string Describe(SUI* screen) {
        // The screen's own flag, not its parents'. Descriptions that leave it out read the same
        // for a hidden screen as for a shown one.
        const std::string shown = screen->GetSceneObject()->ActiveSelf() ? " shown" : " hidden";
        if (auto* s = dynamic_cast<StageChapterListFullPopup*>(screen))
            return "ChapterList " + std::to_string(static_cast<int>(s->StageType())) + " x" + std::to_string(s->PageUpdates()) + shown;
        if (auto* s = dynamic_cast<StageFullPopup*>(screen))
            return "StageMap " + std::to_string(s->ChapterData() ? s->ChapterData()->StageMainGroup : -1) + " scrolls " +
                   std::to_string(s->LastClearScrolls()) + shown;
        if (auto* s = dynamic_cast<DailyDungeonStage*>(screen))
            return "DailyDungeon " + std::to_string(static_cast<int>(s->SubGroup())) + shown;
        if (auto* s = dynamic_cast<CollectionMenuFullPopup*>(screen)) return "CollectionMenu x" + std::to_string(s->Updates());
        if (auto* s = dynamic_cast<CollectionStory*>(screen)) return "CollectionStory " + std::to_string(static_cast<int>(s->TabType()));
        if (auto* s = dynamic_cast<CollectionStoryChapterListPopup*>(screen))
            return "CollectionChapters " + std::to_string(s->ChapterData() ? s->ChapterData()->StageMainGroup : -1);
        if (auto* s = dynamic_cast<GuidingStory*>(screen))
            return "GuidingStory " + std::to_string(s->Esper() ? s->Esper()->Index : -1) + " from " +
                   std::to_string(static_cast<int>(s->CallType()));
        // The right tab adds its words only once it is initialised, so a test can tell a screen
        // that was merely opened from one whose tab was set up.
        if (auto* s = dynamic_cast<CharacterInformation*>(screen))
            return "CharacterInformation x" + std::to_string(s->Updates()) + " esper " +
                   std::to_string(s->Esper() ? s->Esper()->Index : -1) + (s->IsRightTabInitialised() ? " right tab" : "");
        if (auto* s = dynamic_cast<LobbyGuidingStory*>(screen)) return "LobbyGuidingStory x" + std::to_string(s->Updates()) + shown;
        // A screen without a case of its own is told by its object's name alone.
        return screen->GetSceneObject()->Name();
    }

    SceneLoader* m_Loader = nullptr;
};
