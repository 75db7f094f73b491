#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/battle/BattleEntry.h"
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
    // Runs once the hole is known, before the overlay draws it (a bubble placed beside it).
    virtual void OnFound() {}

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

// A step kind with its number and wait.
template <typename Base, int Id>
class Step : public Base {
public:
    template <typename... Args>
    Step(float wait, Args&&... args) : Base(std::forward<Args>(args)...) {
        this->WaitTime = wait;
    }
    int ID() const override { return Id; }
};

template <int Id>
class Line : public Step<LineStep, Id> {
public:
    Line(float wait, int line) : Step<LineStep, Id>(wait) { this->TableIndex = line; }
};

// Saves the group once the node's stage is cleared, then moves on.
template <int Id>
class SaveOnClear : public Step<StageClearWatch, Id> {
public:
    SaveOnClear(float wait, int node, TutorialDialogueData::kTUTORIAL_GROUP group) : Step<StageClearWatch, Id>(wait, node), m_Group(group) {}

protected:
    void Continue() override { TutorialData::TutorialSave(m_Group, [] { TutorialData::MoveToNext(); }); }
    TutorialDialogueData::kTUTORIAL_GROUP m_Group;
};

// The number of the active scene, -1 when none is.
int ActiveSceneNumber();
// Hides the battle's automatic-play and speed buttons as soon as a battle HUD is open.
engine::Routine SetBattleHudDisable();
// The rectangle a marker with the key names: a rectangle marker first, else a button marker.
engine::Transform* MarkedRect(const std::string& key);

template <typename T, typename... Args>
TutorialData* Make(std::vector<std::unique_ptr<TutorialData>>& steps, Args&&... args) {
    steps.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return steps.back().get();
}

using StepGroups = std::vector<std::pair<TutorialDialogueData::kTUTORIAL_GROUP, std::vector<TutorialData*>>>;
// Groups 3 and 4: the first two stages and the formation.
void AddFirstStageSteps(StepGroups& groups, std::vector<std::unique_ptr<TutorialData>>& steps);
// Groups 8 and 9: the first draw and the first growth.
void AddGrowthSteps(StepGroups& groups, std::vector<std::unique_ptr<TutorialData>>& steps);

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
    // The battle entry's additions of this step: the battle only while the
    // runner lives, the step's end at the load's fade-out, the hidden HUD.
    BattleEntry::Options InGameOptions();

    int m_StageIndex = 0;
};
