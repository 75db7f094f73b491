#pragma once
#include <deque>
#include <memory>

#include "client/data/tables/DialogueTables.h"
#include "client/foundation/core/Singleton.h"

// Leads new players through the tutorial steps. The step records and their
// screens join with the tutorial feature; what the foundation asks is whether
// a step is current or waiting. It sits with the player's data so that the
// widgets and the app shell below the screens can ask it too.
class TutorialManager : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/TutorialManager";
    static TutorialManager* Instance();
    static void RegisterTemplate();

    bool IsTutorialPlaying() const { return m_CurrentStep != 0 || !m_StepQueue.empty(); }

    // Steps are identified by their step id (group number times 100 plus a running number).
    void EnqueueStep(int stepId) { m_StepQueue.push_back(stepId); }
    // Makes the next waiting step current; 0 when none waits.
    int BeginNextStep();
    void EndCurrentStep() { m_CurrentStep = 0; }
    int CurrentStep() const { return m_CurrentStep; }
    // The new player's tutorial: the first step of the first game-start group
    // not cleared becomes current. False when every such group is cleared.
    bool StartTutorial();
    // Starts the group's first step unless the player has the group cleared;
    // a step already current keeps running and the new one waits behind it.
    void StartTutorialGroup(TutorialDialogueData::kTUTORIAL_GROUP group);

private:
    int m_CurrentStep = 0;
    std::deque<int> m_StepQueue;
    static inline std::unique_ptr<PrefabSingleton<TutorialManager>> m_Singleton;
};
