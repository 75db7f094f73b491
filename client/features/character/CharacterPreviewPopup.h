#pragma once
#include <any>
#include <memory>

#include "client/foundation/ui/SUI.h"

class UserEntityData;

// The growth preview popup. Its tabs' drawing joins with the preview's own
// work; it keeps what it was opened on.
class CharacterPreviewPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterPreviewPopup")
    enum class kTAB_TYPE { EsperPromotion = 0, EsperSkill = 1, EsperLimitBreak = 2, GuidePromotion = 3, GuideLimitBreak = 4 };

    void UpdateUI(kTAB_TYPE tab, std::shared_ptr<const UserEntityData> data, std::any parameter) {
        m_Tab = tab;
        m_Data = std::move(data);
        m_Parameter = std::move(parameter);
    }
    using SUI::UpdateUI;
    void OnEscapeEvent() override;

    kTAB_TYPE Tab() const { return m_Tab; }
    const std::shared_ptr<const UserEntityData>& Data() const { return m_Data; }
    const std::any& Parameter() const { return m_Parameter; }

    static void RegisterTemplate();

private:
    kTAB_TYPE m_Tab = kTAB_TYPE::EsperPromotion;
    std::shared_ptr<const UserEntityData> m_Data;
    std::any m_Parameter;
};
