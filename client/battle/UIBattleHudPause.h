#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"

struct StageSeqData;

// The battle's pause popup: opened by the HUD's pause button, shown again on
// later pauses.
class UIBattleHudPause : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudPause")

    // Raised when the popup starts to hide.
    engine::Event<> OnHide;
    const StageSeqData* m_Data = nullptr;

    void Initialize(const StageSeqData* data) { m_Data = data; }
    void Hide() override;

protected:
    bool WantsUpdate() const override { return false; }
};
