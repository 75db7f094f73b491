#pragma once
#include "client/foundation/core/SBehaviour.h"

// The reward icon; the lobby keeps a pool of them for the screens that list rewards.
class RewardItem : public SBehaviour {
public:
    static void RegisterTemplate();
};
