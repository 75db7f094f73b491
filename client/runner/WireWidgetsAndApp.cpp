#include "client/runner/GameWiring.h"

void WireWidgetsAndApp() {}
