/*
 * Drives SceneManager through single and additive loads, queued unloads and the release of closed
 * scenes. Scenes are registered with builders that each create one root object, so the roots found
 * in the open scenes show which builders ran and which scenes survived. Asynchronous operations
 * move on only when a frame is stepped, so each test issues requests, steps frames and then reads
 * the state. Closed scenes go through a second stage: they stay readable until a later frame
 * releases them.
 */
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Title", 0, [](Scene&) { SceneObject::Create("TitleRoot"); });
        SceneManager::RegisterScene("Lobby", 1, [](Scene&) { SceneObject::Create("LobbyRoot"); });
        SceneManager::RegisterScene("Gacha_Cam", 4, [](Scene&) { SceneObject::Create("CamRoot"); });
    }
    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        // Objects kept across loads show up here under a scene of their own, named
        // DontDestroyOnLoad.
        for (Scene* s : SceneManager::OpenScenes())
            for (SceneObject* o : s->RootObjects()) names.push_back(s->Name() + ":" + o->Name());
        return names;
    }
};
} // namespace

TEST_F(SceneManagerTest, HeldActivationStaysAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("Title");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    // Ten frames are more than a load needs (three are enough below), so only the withheld
    // activation can keep it waiting. Until then the builder has not run and TitleRoot cannot be
    // found.
    Engine::StepFrames(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneObject::Find("TitleRoot"), nullptr);
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");
    EXPECT_EQ(SceneManager::GetActiveScene()->BuildIndex(), 0);
}

TEST_F(SceneManagerTest, AdditiveKeepsTheFirstSceneSingleKeepsOnlySurvivors) {
    std::vector<std::string> events;
    SceneManager::SceneLoaded().Add([&](Scene* s, kLOAD_SCENE_MODE m) {
        events.push_back("loaded " + s->Name() + (m == kLOAD_SCENE_MODE::Additive ? " additive" : ""));
    });
    SceneManager::SceneUnloaded().Add([&](Scene* s) { events.push_back("unloaded " + s->Name()); });
    SceneManager::ActiveSceneChanged().Add([&](Scene*, Scene* to) { events.push_back("active " + to->Name()); });

    SceneManager::LoadScene("Title");
    SceneObject* keeper = SceneObject::Create("Keeper");
    SceneObject::DontDestroyOnLoad(keeper);
    // A Ref turns null when its object is destroyed, so it can still be tested after the single
    // load below, where a raw pointer would dangle.
    Ref<SceneObject> titleRoot(SceneObject::Find("TitleRoot"));

    auto add = SceneManager::LoadSceneAsync("Gacha_Cam", kLOAD_SCENE_MODE::Additive);
    Engine::StepFrames(3);
    ASSERT_TRUE(add->IsDone());
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Title:TitleRoot", "Gacha_Cam:CamRoot", "DontDestroyOnLoad:Keeper"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title") << "an additive load leaves the active scene";

    SceneManager::GetSceneByName("Gacha_Cam")->SetRootsActive(false);
    // Find passes over inactive objects, although CamRoot still exists in its scene.
    EXPECT_EQ(SceneObject::Find("CamRoot"), nullptr);

    events.clear();
    // Loads by build index: 1 is the Lobby.
    auto single = SceneManager::LoadSceneAsync(1);
    Engine::StepFrames(3);
    ASSERT_TRUE(single->IsDone());
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Lobby:LobbyRoot", "DontDestroyOnLoad:Keeper"}));
    EXPECT_FALSE(titleRoot);
    // Old scenes close in the order they were opened, and the new scene becomes active before its
    // loaded event fires.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Title", "unloaded Gacha_Cam", "active Lobby", "loaded Lobby"}));
}

TEST_F(SceneManagerTest, UnloadAndUnknownScenes) {
    SceneManager::LoadScene("Title");
    SceneManager::LoadScene("Lobby", kLOAD_SCENE_MODE::Additive);
    // The unload is only queued here; the next frame carries it out.
    auto op = SceneManager::UnloadSceneAsync("Lobby");
    ASSERT_TRUE(op);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    // One error for each refused call, and the active scene stays as it was.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");
}

TEST_F(SceneManagerTest, UnloadedScenesAreReleasedAfterTheFrameThatClosedThem) {
    // A long session goes back and forth between scenes; what it leaves behind must not pile up.
    for (int round = 0; round < 50; ++round) {
        // Even rounds open the Lobby and odd ones Title, so each single load closes the scene of
        // the round before.
        SceneManager::LoadSceneAsync(round % 2 ? "Title" : "Lobby");
        Frame();
        Frame();
        SceneManager::LoadScene("Gacha_Cam", kLOAD_SCENE_MODE::Additive);
        SceneManager::UnloadSceneAsync("Gacha_Cam");
        Frame();
    }
    // The camera scene closed in the loop's last frame may still await release; one more frame
    // must clear it.
    EXPECT_LE(SceneManager::ClosedSceneCount(), 1);
    Frame();
    EXPECT_EQ(SceneManager::ClosedSceneCount(), 0);
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    // Within the frame that closes it a scene can still be read.
    Scene* closing = SceneManager::GetActiveScene();
    std::string unloadedName;
    SceneManager::SceneUnloaded().Add([&](Scene* s) { unloadedName = s->Name(); });
    SceneManager::LoadScene("Title");
    // The raw pointer is good only up to the next Frame, which releases the scene.
    EXPECT_FALSE(closing->IsLoaded());
    EXPECT_EQ(closing->Name(), unloadedName);
    EXPECT_EQ(SceneManager::ClosedSceneCount(), 1);
    Frame();
    EXPECT_EQ(SceneManager::ClosedSceneCount(), 0);
}

TEST_F(SceneManagerTest, AQueuedUnloadOfAReleasedSceneClosesNothingElse) {
    SceneManager::LoadScene("Title");
    Scene* lobby = SceneManager::LoadScene("Lobby", kLOAD_SCENE_MODE::Additive);
    SceneManager::LoadScene("Gacha_Cam", kLOAD_SCENE_MODE::Additive);
    auto first = SceneManager::UnloadSceneAsync(lobby);
    SceneManager::UnloadSceneAsync("Gacha_Cam");
    // Queued behind the camera scene, this request comes up after the lobby it points to has been
    // released. Matching it by address alone could close the new Lobby opened below.
    auto again = SceneManager::UnloadSceneAsync(lobby);
    Frame(); // closes the lobby
    Frame(); // releases it and closes the camera scene
    // A scene opened now may take the released one's place in memory.
    SceneManager::LoadScene("Lobby", kLOAD_SCENE_MODE::Additive);
    Frame();
    EXPECT_TRUE(first->IsDone());
    // A request whose scene is already gone still finishes, so nobody waits on it forever.
    EXPECT_TRUE(again->IsDone());
    EXPECT_NE(SceneManager::GetSceneByName("Lobby"), nullptr);
    // Title and the newly opened Lobby remain.
    EXPECT_EQ(SceneManager::SceneCount(), 2);
}
