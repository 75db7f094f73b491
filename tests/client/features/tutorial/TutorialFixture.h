/*
 * Supplies the base for the tutorial tests: a stage world, a network that keeps requests waiting,
 * and steps whose runs a test can count. A test parses player data, starts a group through the
 * runner, advances it with frames or presses, then reads the current step, the queue or the view.
 * Probe steps stand in for a group's real steps; the runner gets raw pointers while the fixture
 * owns them, so teardown must end the run and put the old steps back before the probes are freed.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/SceneLoader.h"
#include "client/features/tutorial/Tutorial.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialGameStartSteps.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/stage/StageFixture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "support/ScriptedNetwork.h"

// A step of the test's own: counts its runs and does what the test asks when it runs.
class ProbeStep : public TutorialData {
public:
    explicit ProbeStep(int id, float wait = 0) : m_Id(id) { WaitTime = wait; }
    int ID() const override { return m_Id; }
    void UpdateUI() override {
        // The count rises before the callback, so a callback that reads Runs already sees this run
        // included.
        ++Runs;
        if (OnRun) OnRun(*this);
    }
    void WaitForPress(std::function<void()> callback) { OnScreenTouch(std::move(callback)); }

    int Runs = 0;
    std::function<void(ProbeStep&)> OnRun;

private:
    int m_Id;
};

// The sample world with the stage screens, the four scenes, a player who has
// cleared the game-start groups up to 4 and requests held until answered.
class TutorialTest : public StageTest {
protected:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;

    void SetUp() override {
        StageTest::SetUp();
        for (const auto& [name, index] : std::vector<std::pair<std::string, int>>{{"Title", 0}, {"Lobby", 1}, {"Story", 2}, {"InGame", 3}})
            engine::SceneManager::RegisterScene(name, index, [](engine::Scene&) {});
        m_Network = std::make_unique<ScriptedNetwork>();
        // Held requests stay pending until Answer is called, which lets a test look at the state
        // between a request and its reply.
        m_Network->HoldRequests();
        Tutorials("[1, 2, 3, 4]");
    }
    void TearDown() override {
        // Asking first keeps teardown from creating a runner in tests that never used one.
        if (TutorialManager::HasInstance()) {
            TutorialManager* runner = TutorialManager::Instance();
            // The run ends before its steps are swapped. Restoring newest first matters when one
            // group was replaced several times: the last swap undone is the first one made, which
            // brings back the real steps.
            runner->DisposeObject();
            for (auto it = m_Replaced.rbegin(); it != m_Replaced.rend(); ++it) runner->ReplaceGroupSteps(it->first, it->second);
        }
        m_Replaced.clear();
        m_Probes.clear();
        m_Network.reset();
        // A test may have changed the time scale, so it is put back for the next one.
        engine::Time::SetTimeScale(1);
        StageTest::TearDown();
    }

    static TutorialManager* Runner() { return TutorialManager::Instance(); }
    static Tutorial* View() { return Runner()->View(); }
    // The cleared groups, as a list of numbers.
    static void Tutorials(const std::string& groups) {
        // "[1, 2]" becomes {"tutorialList": [{"groupId": 1},{"groupId": 2}]}, and "[]" gives an
        // empty list.
        platform::JSONNode ids = platform::JSONNode::Parse(groups);
        std::string records;
        for (const platform::JSONNode& id : ids.Children())
            records += (records.empty() ? "" : ",") + std::string(R"({"groupId": )") + std::to_string(id.AsInt()) + "}";
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"tutorialList": [)" + records + "]}"));
    }
    // Probe steps in place of a content group's steps, for the test's life.
    std::vector<ProbeStep*> Probes(kGROUP group, const std::vector<std::pair<int, float>>& steps) {
        std::vector<TutorialData*> list;
        std::vector<ProbeStep*> probes;
        for (const auto& [id, wait] : steps) {
            m_Probes.push_back(std::make_unique<ProbeStep>(id, wait));
            list.push_back(m_Probes.back().get());
            probes.push_back(m_Probes.back().get());
        }
        // The replaced steps are kept for teardown. The returned pointers follow the order of the
        // given pairs and stay valid until m_Probes is cleared.
        m_Replaced.emplace_back(group, Runner()->ReplaceGroupSteps(group, list));
        return probes;
    }
    // Plays a game-start group from the step with the id (its own wait still to run).
    static void PlayFrom(kGROUP group, int id) {
        Runner()->StartTutorialGroup(group);
        Runner()->SkipTo(id);
        Runner()->MoveToNext();
    }
    // 0 means that no step is current, so a probe that a test looks up this way needs another id.
    static int CurrentID() { return Runner()->CurrentData() ? Runner()->CurrentData()->ID() : 0; }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
    static bool Shown(const engine::Ref<engine::Transform>& rect) { return rect && rect->GetSceneObject()->ActiveSelf(); }
    static bool CoverOn() { return Shown(View()->m_ObjectOfNonTouch); }
    // The groups the held save requests name, oldest first, each answered in turn.
    std::vector<int> AnswerSaves() {
        std::vector<int> groups;
        // Answering one save may send another request, so the loop rereads the list until it is
        // empty. A request to any other path fails the expectation.
        while (!m_Network->Pending().empty()) {
            // Taken by value, because the pending list changes once the request is answered.
            const platform::HttpRequest request = m_Network->Pending().front();
            EXPECT_EQ(ScriptedNetwork::Path(request), "/api/v1/tutorial/save");
            groups.push_back(ScriptedNetwork::Body(request)["groupId"].AsInt());
            m_Network->Answer("{}");
        }
        return groups;
    }
    engine::Button* MakeButton(const std::string& canvasTag, const std::string& name) {
        engine::SceneObject* canvas = nullptr;
        // With several canvases of the same tag, the last one found is used; a canvas is made only
        // when none matches.
        for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>())
            if (c->GetSceneObject()->Tag() == canvasTag) canvas = c->GetSceneObject();
        if (!canvas) canvas = MakeCanvas(canvasTag, 0);
        engine::SceneObject* object = UIChild(canvas->GetTransform(), name.c_str(), {200, 80}, {0, 0});
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }

    std::unique_ptr<ScriptedNetwork> m_Network;

private:
    std::vector<std::unique_ptr<ProbeStep>> m_Probes;
    std::vector<std::pair<kGROUP, std::vector<TutorialData*>>> m_Replaced;
};
