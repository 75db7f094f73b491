#pragma once
#include "client/data/tables/ConfigData.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The maintenance notice the network layer opens when the server is under
// maintenance. The message is the pack text the configuration row names; its
// web page button opens the row's address. Every way of closing it quits.
class MaintenancePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("MaintenancePopup")
    static constexpr const char* kCONFIG_KEY = "Login_SystemMaintenance_01";

    engine::Ref<engine::Text> m_TextOfMain;

    void Initialization() override;
    void OnTouchWebPage();
    void OnEscapeEvent() override;
    void DisposeObject() override;

    const ConfigData* Data() const { return m_Data; }

private:
    const ConfigData* m_Data = nullptr;
};
