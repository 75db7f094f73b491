#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The maintenance notice the request manager opens when the server is down
// for maintenance. It shows the local maintenance text; its confirm closes it.
class MaintenancePopup : public SUI {
public:
    static constexpr int kLOCAL_TEXT_MAINTENANCE = 10;

    engine::Ref<engine::Text> m_Message;

    void Initialization() override;
    void OnTouchConfirm();
    void OnEscapeEvent() override { OnTouchConfirm(); }
};
