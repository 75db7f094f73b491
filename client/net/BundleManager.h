#pragma once
#include "client/foundation/core/Singleton.h"

// The asset-pack manager. Here only what a restart needs: its disposal, which
// releases what it holds and destroys it.
class BundleManager : public SingletonGameObject<BundleManager> {};
