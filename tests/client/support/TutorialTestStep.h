#pragma once
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserData.h"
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
    // The group starts unseen by the player, whatever the test's player had seen.
    explicit ScopedTutorialStep(kGROUP group = kGROUP::GuideLimitBreak) : m_Group(group) {
        m_Replaced = TutorialManager::Instance()->ReplaceGroupSteps(m_Group, {&m_Step});
        if (DataManager::HasInstance())
            if (const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData(); user && user->tutorialList)
                user->tutorialList->erase(static_cast<int>(m_Group));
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

// The feature screens' first explanations (groups 100 to 1600) marked seen, or
// not, beside whatever else the player has cleared: a screen test that is not
// about them opens its screen with no tutorial over it.
inline void SeeContentTutorials(UserData& user, bool seen = true) {
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    if (!user.tutorialList) user.tutorialList = std::make_shared<UserMap<int, UserTutorialData>>();
    for (int group = static_cast<int>(kGROUP::HardStage); group <= static_cast<int>(kGROUP::GuideLimitBreak); group += 100) {
        if (!seen) {
            user.tutorialList->erase(group);
            continue;
        }
        auto record = std::make_shared<UserTutorialData>();
        record->groupId = static_cast<kGROUP>(group);
        (*user.tutorialList)[group] = record;
    }
}
