#pragma once
#include <memory>
#include <vector>

#include "client/features/tutorial/TutorialGameStartSteps.h"

namespace TutorialSteps {

// The first-visit groups of the feature screens (100 to 1600), each step built once.
void AddContentSteps(StepGroups& groups, std::vector<std::unique_ptr<TutorialData>>& steps);

} // namespace TutorialSteps

// The hard stage's first step: opens the stage map on the stage's chapter and its
// information popup on the hard stage (each unless one is open), then points at
// the popup.
class TutorialData_10000 : public TutorialData {
public:
    // A contents id (its first condition value is the chapter) and a stage id.
    static constexpr int kSTAGE_INDEX = 1020102;

    TutorialData_10000();
    int ID() const override { return 10000; }
    void UpdateUI() override;
};
