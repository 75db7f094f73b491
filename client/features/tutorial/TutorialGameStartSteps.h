#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/features/tutorial/TutorialData.h"
#include "platform/JSONNode.h"

class SceneLoader;

// The stage that the game-start tutorial watches at a node of chapter 1's map
// (101 to 105): the node's normal stage in the stage-group table.
int GameStartStage(int nodeIndex);

// The step kinds the game-start groups are made of.
namespace TutorialSteps {

// Back to the stage map of chapter 1: from a story or battle at the end of
// the load that leaves it, from anywhere else by reloading the lobby.
class SceneToStageMap : public TutorialData {
public:
    void UpdateUI() override;
};

// Back to the lobby: at once when it is the active scene.
class SceneToLobby : public TutorialData {
public:
    void UpdateUI() override;
};

// A stage node of the open map, with every other button locked.
class NodeStep : public TutorialData {
public:
    explicit NodeStep(int nodeIndex) : m_NodeIndex(nodeIndex) {}
    void UpdateUI() override;
    void OnTouchButton();
    engine::Button* Button() const { return m_Button.Get(); }

protected:
    int m_NodeIndex;
    engine::Ref<engine::Button> m_Button;
};

// A button found by its marker's key, with every other button locked; its
// handler runs after the screen's own.
class ButtonStep : public TutorialData {
public:
    // onMarkerObject: the button on the marker's own object, not the one it names.
    ButtonStep(std::string key, bool onMarkerObject) : m_Key(std::move(key)), m_OnMarkerObject(onMarkerObject) {}
    void UpdateUI() override;
    void OnTouchButton();
    engine::Button* Button() const { return m_Button.Get(); }

protected:
    // What follows the press: the next step unless the step says otherwise.
    virtual void Continue() { MoveToNext(); }

    std::string m_Key;
    bool m_OnMarkerObject;
    engine::Ref<engine::Button> m_Button;
};

// A press anywhere after a line.
class LineStep : public TutorialData {
public:
    void UpdateUI() override;
};

// Moves on once a stage has its clear record.
class StageClearWatch : public TutorialData {
public:
    explicit StageClearWatch(int nodeIndex) : m_NodeIndex(nodeIndex) {}
    void UpdateUI() override;

protected:
    virtual void Continue() = 0;
    int m_NodeIndex;
};

// Where a step puts the bubble beside its hole.
enum class kBUBBLE_PLACEMENT { Left, Above, Below };
void PlaceBubble(TutorialData& step, kBUBBLE_PLACEMENT placement);

} // namespace TutorialSteps

// Adds the game-start groups to the runner's table, each step built once.
void AddGameStartSteps(std::vector<std::pair<TutorialDialogueData::kTUTORIAL_GROUP, std::vector<TutorialData*>>>& groups,
                       std::vector<std::unique_ptr<TutorialData>>& steps);

// Group 1: the first naming.
class TutorialData_100 : public TutorialData {
public:
    int ID() const override { return 100; }
    void UpdateUI() override;
    // What a successful naming runs: the group's save, then the next step.
    static void OnNamed();
};

// Group 2's start: makes sure the server holds the current formation, enters
// the prologue stage in experience mode, plays its opening story and starts
// the battle; the step ends at the fade-out of the battle's load.
class TutorialData_200 : public TutorialData {
public:
    TutorialData_200() { WaitTime = 0; }
    int ID() const override { return 200; }
    void UpdateUI() override { StartPrologue(); }
    void StartPrologue();
    void OnStageStarted(const platform::JSONNode& result, bool isError);
    void EnterInGame();

private:
    int m_StageIndex = 0;
};
