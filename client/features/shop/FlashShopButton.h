#pragma once
#include "client/foundation/core/SBehaviour.h"

// The lobby's flash-sale button: shown while some flash sale is open for the
// player, redrawn on every change of the purchase data.
class FlashShopButton : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("FlashShopButton")
    void Initialize();
    void Refresh();
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};
