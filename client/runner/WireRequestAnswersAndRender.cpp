#include "client/runner/GameWiring.h"

void WireRequestAnswersAndRender() {}
