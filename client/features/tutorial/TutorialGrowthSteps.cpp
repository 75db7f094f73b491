#include "client/features/tutorial/TutorialGameStartSteps.h"

namespace TutorialSteps {

void AddGrowthSteps(StepGroups&, std::vector<std::unique_ptr<TutorialData>>&) {}

} // namespace TutorialSteps
