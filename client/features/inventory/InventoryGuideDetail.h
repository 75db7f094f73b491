#pragma once
#include <any>
#include <memory>
#include <string>

#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/foundation/ui/SUI.h"

class GuideCardSlot;
class UserGuideData;

// The inventory's detail of one guide. Screens that change a guide tell it to
// read the guide again.
class InventoryGuideDetail : public SUI {
public:
    BRACKWEN_CLASS_NAME("InventoryGuideDetail")
    enum class kNOTIFY { Refresh = 0 };

    // The guide's card; its name, banner, level and skill rows beside it.
    engine::Ref<GuideCardSlot> m_Center;
    InventoryItemName m_GuideName;
    InventoryGuideBannerInfo m_GuideBanner;
    InventoryGuideLevelInfo m_GuideLevel;
    InventoryGuideDesc m_GuideDesc;

    using SUI::UpdateUI;
    void UpdateUI(const std::string& guideUniqueID);
    void Notify(const std::any& notice) override;
    // Tells the inventory to read the guide again, then closes.
    void OnTouchBack();
    void OnTouchHome();
    void OnEscapeEvent() override;
    // The guide as last read; null once it is gone.
    const std::shared_ptr<UserGuideData>& Data() const { return m_Data; }
    static void RegisterTemplate();

private:
    std::string m_GuideUniqueID;
    std::shared_ptr<UserGuideData> m_Data;
};
