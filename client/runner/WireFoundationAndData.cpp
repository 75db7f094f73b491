#include "client/runner/GameWiring.h"

void WireFoundationAndData() {}
