#pragma once
#include <memory>

#include "client/foundation/ui/SUI.h"

class UserElementData;

// The quantity popup of a consumable. Here only the record it is opened for.
class InventoryUsePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("InventoryUsePopup")
    using SUI::UpdateUI;
    void UpdateUI(std::shared_ptr<UserElementData> data) { m_Data = std::move(data); }
    const std::shared_ptr<UserElementData>& Data() const { return m_Data; }
    void OnEscapeEvent() override;
    static void RegisterTemplate();

private:
    std::shared_ptr<UserElementData> m_Data;
};
