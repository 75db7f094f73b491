#pragma once
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "client/data/tables/DialogueTables.h"
#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

class Tutorial;
class TutorialData;

// Leads the player through the tutorial groups: one step at a time, each shown
// by the overlay after its wait, each ending itself when the player has done
// what it asks.
class TutorialManager : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TutorialManager")
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/TutorialManager";

    static TutorialManager* Instance();
    static bool HasInstance();
    static void RegisterTemplate();

    TutorialManager();
    ~TutorialManager() override;

    // The game-start tutorial from the first group not cleared, or marked done
    // for a player who has cleared the last watched stage already.
    void StartTutorial();
    // One group, unless it is cleared; whatever plays is dropped first.
    void StartTutorialGroup(kGROUP groupID);
    void MoveToNext();
    void SkipTo(int targetID);
    void Skip(int stepsToSkip);
    void StopCurrentStep();
    void ResetAndClearAll();
    // false: every active button under a "UICanvas"-tagged canvas stops taking
    // taps; true: each of them takes taps again as it did before.
    void SetButtonAllActiveInScene(bool isOn);
    bool IsTutorialPlaying() const { return m_CurrentData != nullptr || !m_TutorialQueue.empty(); }
    void DisposeObject() override;

    engine::Canvas* Canvas() const { return m_Canvas.Get(); }
    engine::Transform* CanvasRect() const { return m_Canvas ? m_Canvas->GetSceneObject()->GetTransform() : nullptr; }
    Tutorial* View() const { return m_Tutorial.Get(); }
    TutorialData* CurrentData() const { return m_CurrentData; }
    size_t QueueCount() const { return m_TutorialQueue.size(); }
    // The queued steps' ids, head first.
    std::vector<int> QueuedIDs() const;
    bool IsProcessingStep() const { return m_IsProcessingStep; }
    // The group's steps in queue order; empty for a group the table lacks.
    std::vector<TutorialData*> GroupSteps(kGROUP group) const;
    // Draws the current step again, after it found a target that came late.
    void RedrawCurrentStep();

    // Puts steps of the caller's in place of a group's (tests); returns what stood there.
    std::vector<TutorialData*> ReplaceGroupSteps(kGROUP group, std::vector<TutorialData*> steps);

    engine::Ref<Tutorial> m_Tutorial;
    engine::Ref<engine::Canvas> m_Canvas;

protected:
    void Awake() override;

private:
    engine::Routine ProcessTutorialSteps();
    void StartProcessing();
    void ApplyNonTouch(const TutorialData& step);
    void HideOverlay();
    void NonTouch(bool isOn);

    std::deque<TutorialData*> m_TutorialQueue;
    TutorialData* m_CurrentData = nullptr;
    bool m_IsProcessingStep = false;
    bool m_NextRequestPending = false;
    // Each locked button with whether it took taps before.
    std::vector<std::pair<engine::Ref<engine::Button>, bool>> m_ListOfInteractableButton;
    std::vector<std::unique_ptr<TutorialData>> m_Steps;
    std::vector<std::pair<kGROUP, std::vector<TutorialData*>>> m_TutorialGroups;

    static inline std::unique_ptr<PrefabSingleton<TutorialManager>> m_Singleton;
    static inline engine::Ref<TutorialManager> s_Instance;
};
