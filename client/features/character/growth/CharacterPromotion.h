#pragma once
#include <memory>

#include "client/foundation/ui/SUI.h"

class UserEsperData;

// The esper promotion screen. Its costs and request join with the promotion's
// own work; it keeps the esper it was opened on and closes on escape.
class CharacterPromotion : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterPromotion")

    void UpdateUI(std::shared_ptr<const UserEsperData> esper) { m_Data = std::move(esper); }
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    const std::shared_ptr<const UserEsperData>& Data() const { return m_Data; }

    static void RegisterTemplate();

private:
    std::shared_ptr<const UserEsperData> m_Data;
};
