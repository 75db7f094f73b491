#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

// The ticket purchase popup. Until its purchase is built it shows the ticket
// product the configuration row names and how many are missing, and closes.
class GachaPropertyBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaPropertyBuyPopup")
    static void RegisterTemplate();

    void UpdatePurchaseUI(const std::string& configKey, int need);
    void OnEscapeEvent() override;

    const std::string& ConfigKey() const { return m_ConfigKey; }
    int Need() const { return m_Need; }

    engine::Ref<engine::Text> m_TextOfNeed;

private:
    std::string m_ConfigKey;
    int m_Need = 0;
};
