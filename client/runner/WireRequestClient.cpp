#include "client/runner/GameWiring.h"

void WireRequestClient() {}
