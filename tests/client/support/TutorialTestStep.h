#pragma once
#include <vector>

#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"

// A tutorial step that shows nothing and holds until the test ends it, put in
// place of a content group's steps for the test's life.
class HeldTutorialStep : public TutorialData {
public:
    HeldTutorialStep() { WaitTime = 0; }
    int ID() const override { return 160099; }
    void UpdateUI() override {}
};

class ScopedTutorialStep {
public:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    explicit ScopedTutorialStep(kGROUP group = kGROUP::GuideLimitBreak) : m_Group(group) {
        m_Replaced = TutorialManager::Instance()->ReplaceGroupSteps(m_Group, {&m_Step});
    }
    ~ScopedTutorialStep() {
        if (!TutorialManager::HasInstance()) return;
        TutorialManager* runner = TutorialManager::Instance();
        runner->DisposeObject();
        runner->ReplaceGroupSteps(m_Group, m_Replaced);
    }
    ScopedTutorialStep(const ScopedTutorialStep&) = delete;
    ScopedTutorialStep& operator=(const ScopedTutorialStep&) = delete;

    // Plays the step: a tutorial is playing until End.
    void Start() { TutorialManager::Instance()->StartTutorialGroup(m_Group); }
    // The step moves on and, being the group's only one, the tutorial ends.
    void End() { TutorialManager::Instance()->MoveToNext(); }

private:
    kGROUP m_Group;
    HeldTutorialStep m_Step;
    std::vector<TutorialData*> m_Replaced;
};
