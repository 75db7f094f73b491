#pragma once
#include "client/foundation/core/SBehaviour.h"

// Touch effects of the earlier pool registry; each returns to its PoolManager pool.
class BaseTouchEffect : public SBehaviour {
public:
    void DisposeObject() override;
};

class UIBaseTouchEffect : public SBehaviour {
public:
    void DisposeObject() override;
};
