/*
 * Drives the scene loader frame by frame and checks which callback lists run, in what order and
 * how often, how a running load is replaced or cancelled, and what the loading screen shows. Tests
 * start from the Title scene, ask for a load and step frames until the scene or the end of the
 * fade is reached. Handlers capture the test's locals by reference, so those on lists that are not
 * emptied by a run are registered with an owner and removed again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "client/foundation/text/TextManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class SceneLoaderTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::SceneManager::LoadScene("Title");
        m_Loader = SceneLoader::Instance();
        ASSERT_NE(m_Loader, nullptr);
    }
    // A refused load ends here, since RunUntilScene is not entered when LoadScene returns false.
    // The wait is for the scene, not for the fade after it, so a test that needs the late
    // callbacks also calls FadeOutEnded.
    bool Load(kSCENE scene) { return m_Loader->LoadScene(scene) && RunUntilScene(EnumToString(scene)); }
    // Steps at most 600 frames and takes the loader camera's inactive object as the end of the
    // fade. With no loading screen up it returns true at once, so it belongs after a load.
    bool FadeOutEnded() {
        for (int i = 0; i < 600; ++i) {
            if (!m_Loader->GetCamera()->GetSceneObject()->ActiveSelf()) return true;
            Frame();
        }
        return false;
    }
    SceneLoader* m_Loader = nullptr;
};

TEST_F(SceneLoaderTest, OneShotListsRunOnceAndPersistentListsEveryTime) {
    std::vector<std::string> calls;
    auto record = [&calls](std::string name) { return [&calls, name] { calls.push_back(name); }; };
    struct Row {
        engine::Event<>* List;
        const char* Name;
        // The total after both loads, not a count per load: 1 for a list emptied by its first run,
        // 2 for a persistent one.
        int AfterTwoLoads;
    };
    const Row rows[] = {
        {&m_Loader->SceneLoadBeginCallback, "begin", 1},
        {&m_Loader->SceneLoadEndCallback, "end", 1},
        {&m_Loader->SceneLoadEndCallbackInfinity, "end-infinity", 2},
        {&m_Loader->OnSceneFadeOutGettingLight, "getting-light", 1},
        {&m_Loader->OnSceneFadeOutEnd, "fade-out-end", 1},
        {&m_Loader->OnSceneFadeOutEndInfinity, "fade-out-end-infinity", 2},
        {&m_Loader->OnSceneFadeInBeginInfinity, "fade-in-infinity", 2},
    };
    // Registered under this so that the last loop can take the persistent handlers off again; they
    // refer to the local call list.
    for (const Row& row : rows) row.List->Add(this, record(row.Name));
    ASSERT_TRUE(Load(kSCENE::Lobby));
    ASSERT_TRUE(FadeOutEnded());
    // This order differs from the table's: the fade-in list runs ahead of begin, and at both end
    // points the one-shot list runs before its persistent twin.
    const std::vector<std::string> order = {"fade-in-infinity", "begin", "end", "end-infinity", "getting-light",
                                            "fade-out-end", "fade-out-end-infinity"};
    EXPECT_EQ(calls, order);
    ASSERT_TRUE(Load(kSCENE::Story));
    ASSERT_TRUE(FadeOutEnded());
    for (const Row& row : rows) EXPECT_EQ(std::ranges::count(calls, row.Name), row.AfterTwoLoads) << row.Name;
    for (const Row& row : rows) row.List->Remove(this);
}

TEST_F(SceneLoaderTest, HandlersAddedWhileAListRunsAreDroppedAndRegistrationsKeepTheirOrder) {
    std::vector<int> calls;
    m_Loader->SceneLoadEndCallback.Add([&] {
        calls.push_back(1);
        // Added while the list is running, it neither joins this run nor stays for the next, so 99
        // shows up in neither load.
        m_Loader->SceneLoadEndCallback.Add([&] { calls.push_back(99); });
    });
    m_Loader->SceneLoadEndCallback.Add([&] { calls.push_back(2); });
    ASSERT_TRUE(Load(kSCENE::Lobby));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Registered after the end handlers ran: waits for the following load.
    m_Loader->SceneLoadEndCallback.Add([&] { calls.push_back(3); });
    EXPECT_EQ(calls.size(), 2u);
    ASSERT_TRUE(Load(kSCENE::Title));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneLoaderTest, AnAdditiveLoadRunsTheEndHandlersAndLeavesTheBeginHandlers) {
    int begins = 0, ends = 0, unloaded = 0, callback = 0;
    m_Loader->SceneLoadBeginCallback.Add([&] { ++begins; });
    m_Loader->SceneLoadEndCallback.Add([&] { ++ends; });
    m_Loader->LoadSceneAdditives(kSCENE::Gacha_Cam);
    // Bounded at 60 frames, so a handler that does not run fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 60 && ends == 0; ++i) Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(begins, 0);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Gacha_Cam"), nullptr);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_FALSE(m_Loader->GetCamera()->GetSceneObject()->ActiveSelf()) << "no loading screen";

    // The check sits inside the handler because the order can be seen only there: by then the
    // unload's own callback has counted to 1.
    m_Loader->OnSceneUnloaded.Add([&] { EXPECT_EQ(callback, 1) << "after the unload's own callback"; ++unloaded; });
    m_Loader->UnloadScene(kSCENE::Gacha_Cam, [&] { ++callback; });
    for (int i = 0; i < 60 && unloaded == 0; ++i) Frame();
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Gacha_Cam"), nullptr);

    ASSERT_TRUE(Load(kSCENE::Lobby));
    EXPECT_EQ(begins, 1) << "the next faded load runs the begin handler";
}

TEST_F(SceneLoaderTest, TheGaugeFollowsProgressOverNineTenthsAndFillsAtOnceOnAJump) {
    engine::Image* gauge = m_Loader->m_LoadingGauge.Get();
    ASSERT_NE(gauge, nullptr);
    bool sawHalf = false;
    // No fill amount is -1, so the value marks that the begin handler has not run yet and keeps
    // the loop below going until it is replaced.
    float fillAtBegin = -1;
    m_Loader->SceneLoadBeginCallback.Add([&] { fillAtBegin = gauge->FillAmount(); });
    ASSERT_TRUE(m_Loader->LoadScene(kSCENE::Lobby));
    EXPECT_TRUE(m_Loader->GetCamera()->GetSceneObject()->ActiveSelf()) << "the loading screen shows at once";
    for (int i = 0; i < 600 && fillAtBegin < 0; ++i) {
        Frame();
        // Progress is divided by 0.9, so 0.45 gives 0.5. That value may show for a single frame,
        // hence the look after every frame and the |= that keeps a hit.
        sawHalf |= gauge->FillAmount() == 0.5f;
    }
    EXPECT_TRUE(sawHalf) << "progress 0.45 fills half the gauge";
    EXPECT_FLOAT_EQ(fillAtBegin, 1);
    ASSERT_TRUE(RunUntilScene("Lobby"));

    // A load whose progress jumps to 0.9 fills the gauge on the next frame.
    ASSERT_TRUE(m_Loader->LoadScene(kSCENE::Title));
    for (int i = 0; i < 600 && !m_Loader->CurrentOperation(); ++i) Frame();
    ASSERT_NE(m_Loader->CurrentOperation(), nullptr);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0);
    m_Loader->CurrentOperation()->SetProgress(SceneLoader::kPROGRESS_MAX);
    Frame();
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 1);
    ASSERT_TRUE(RunUntilScene("Title"));
}

TEST_F(SceneLoaderTest, ALaterFadedLoadWinsOverARunningOneAndTheListsRunOnce) {
    int begins = 0, ends = 0, lobbies = 0;
    engine::SceneManager::SceneLoaded().Add(this, [&](engine::Scene* scene, engine::kLOAD_SCENE_MODE) { lobbies += scene->Name() == "Lobby"; });
    m_Loader->SceneLoadBeginCallback.Add([&] { ++begins; });
    m_Loader->SceneLoadEndCallback.Add([&] { ++ends; });
    // Once during the fade-in's hold, once while the scene loads: each time the Story load wins.
    for (bool whileLoading : {false, true}) {
        SCOPED_TRACE(whileLoading ? "while loading" : "at the hold");
        ASSERT_TRUE(m_Loader->LoadScene(kSCENE::Lobby));
        Frame();
        // Does nothing in the first round, where the single frame above leaves the load in its
        // hold; in the second it steps until the operation exists. The assertion after it confirms
        // that the intended moment was hit.
        for (int i = 0; whileLoading && i < 600 && !m_Loader->CurrentOperation(); ++i) Frame();
        ASSERT_EQ(static_cast<bool>(m_Loader->CurrentOperation()), whileLoading);
        EXPECT_TRUE(m_Loader->LoadScene(kSCENE::Story));
        ASSERT_TRUE(RunUntilScene("Story"));
        // Brings both rounds back to the same starting scene. The begin and end handlers were used
        // up by the first Story load, so neither this load nor the second round adds to their
        // counts.
        ASSERT_TRUE(Load(kSCENE::Title));
    }
    engine::SceneManager::SceneLoaded().Remove(this);
    EXPECT_EQ(lobbies, 0) << "the scene that gave way is never built";
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(SceneLoaderTest, ACancelledLoadDropsWhatWasToRunWhenItsSceneOpened) {
    std::vector<std::string> calls;
    ASSERT_TRUE(m_Loader->LoadScene(kSCENE::InGame));
    m_Loader->SceneLoadBeginCallback.Add([&] { calls.push_back("begin"); });
    m_Loader->SceneLoadEndCallback.Add([&] { calls.push_back("in-game end"); });
    m_Loader->OnSceneFadeOutEnd.Add([&] { calls.push_back("in-game fade-out"); });
    Frame();
    // Cancelling splits what was registered: the end and fade-out handlers, tied to the InGame
    // scene, are dropped, while the begin handler stays for the next load.
    m_Loader->CancelLoad();
    EXPECT_FALSE(m_Loader->IsLoading());
    EXPECT_FALSE(m_Loader->GetCamera()->GetSceneObject()->ActiveSelf()) << "the loading screen closes";
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_EQ(engine::SceneManager::GetSceneByName("InGame"), nullptr);
    EXPECT_TRUE(calls.empty());
    // What leaving the current scene asks still runs, once, with the next load.
    m_Loader->SceneLoadEndCallback.Add([&] { calls.push_back("lobby end"); });
    ASSERT_TRUE(Load(kSCENE::Lobby));
    ASSERT_TRUE(FadeOutEnded());
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "lobby end"}));
}

TEST_F(SceneLoaderTest, TipsComeFromThePackRowOfTheSceneElseFromTheLocalTable) {
    // LoadingType picks the row: 1 serves Lobby, 2 InGame and 3 Story in the cases below. Title
    // has no row here, which is what sends it to the local table later.
    const std::string rows = R"([
        {"Index": 20004, "LoadingType": 1, "FolderPath": "Loading", "Path": "A", "Title_DESC": 900, "Info_DESC": 901},
        {"Index": 20005, "LoadingType": 2, "FolderPath": "Loading", "Path": "B", "Title_DESC": 900, "Info_DESC": 902},
        {"Index": 7, "LoadingType": 3, "FolderPath": "Loading", "Path": "C", "Title_DESC": 900, "Info_DESC": 903}])";
    const std::string texts = R"([
        {"Index": 900, "Script": {"English": "Tip"}},
        {"Index": 901, "Script": {"English": "Reset at {0}h"}},
        {"Index": 902, "Script": {"English": "Missions reset on {0}"}},
        {"Index": 903, "Script": {"English": "Plain {0}"}},
        {"Index": 51106, "Script": {"English": "Monday"}}])";
    // Only ResetTime varies. MissionResetDay stays 1, for which the text with index 51106, Monday,
    // is filled in.
    auto config = [](int resetTime) {
        return R"([{"Index": 1, "ConfigKey": "ResetTime", "ConfigValue": [{"Value": )" + std::to_string(resetTime) +
               R"(}], "StringValue": ""}, {"Index": 2, "ConfigKey": "MissionResetDay", "ConfigValue": [{"Value": 1}], "StringValue": ""}])";
    };
    engine::Text* info = m_Loader->m_TextOfTipInfo.Get();
    ASSERT_NE(info, nullptr);
    struct Case {
        int ResetTime;
        kSCENE Scene;
        const char* Body;
    };
    // ResetTime 500 fills the placeholder with 5 (500 / 100), while 530, not a whole hour, leaves
    // it empty and gives "Reset at h". The Story row's text is shown as written, with {0} kept.
    for (const Case& c : {Case{530, kSCENE::Lobby, "Reset at h"}, Case{500, kSCENE::Lobby, "Reset at 5h"},
                          Case{500, kSCENE::InGame, "Missions reset on Monday"}, Case{500, kSCENE::Story, "Plain {0}"}}) {
        // Loaded again for each case so that its ResetTime takes effect; the texts come out of
        // these bundles, so they are read second.
        LoadBundles({{kLOADING, rows}, {kCONFIG, config(c.ResetTime)}, {kBUNDLE_TEXT, texts}});
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        ASSERT_TRUE(Load(c.Scene));
        EXPECT_EQ(info->GetText(), c.Body) << c.ResetTime << " " << EnumToString(c.Scene);
        EXPECT_EQ(m_Loader->m_TextOfTipTitle->GetText(), "Tip");
    }

    // Without a pack row for the scene the local table's tip shows; with no local row the last tip stays.
    WriteResource("Scripts/STRING_LOCAL.json", R"([{"Index": 101, "Script": {"English": "Local"}}, {"Index": 102, "Script": {"English": "Local body"}}])");
    ASSERT_TRUE(TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL"));
    WriteResource("Scripts/Table/LocalLoading.json",
                  R"([{"Index": 1, "LoadingType": 4, "FolderPath": "Textures/Loading", "Path": "L", "Title_DESC": 101, "Info_DESC": 102}])");
    Tables().LoadDefaultLocal();
    ASSERT_TRUE(Load(kSCENE::Title));
    EXPECT_EQ(m_Loader->m_TextOfTipTitle->GetText(), "Local");
    EXPECT_EQ(info->GetText(), "Local body");
    std::filesystem::remove(Root() / "Scripts" / "Table" / "LocalLoading.json");
    // Loaded again without its file, the local table has no row for Title, so nothing replaces the
    // text set by the load before.
    Tables().LoadDefaultLocal();
    ASSERT_TRUE(Load(kSCENE::Title));
    EXPECT_EQ(info->GetText(), "Local body");
}

TEST_F(SceneLoaderTest, AReplacedLoadingScreenStandsInUntilReverted) {
    engine::SceneObject* card = engine::SceneObject::CreateUI("TitleCard");
    m_Loader->ReplaceLoadingScreen(card);
    EXPECT_EQ(card->GetTransform()->Parent(), m_Loader->m_RootOfFadeOut->GetTransform());
    EXPECT_FALSE(m_Loader->m_RootOfLoadingScreens->ActiveSelf());
    ASSERT_TRUE(Load(kSCENE::Story));
    // A transform that is still there shows that the card was not destroyed with the scene it was
    // made in.
    EXPECT_NE(card->GetTransform(), nullptr) << "kept across the load";
    m_Loader->RevertLoadingScreen();
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_TRUE(m_Loader->m_RootOfLoadingScreens->ActiveSelf());
}

} // namespace
