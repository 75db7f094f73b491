#pragma once
#include <vector>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

// The lobby's flash-sale button: shown while some flash sale is open for the
// player, with the first sale's time left and how many are open; redrawn on
// every change of the purchase data, and each fixed step.
class FlashShopButton : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("FlashShopButton")
    static constexpr int kCOUNT_TEXT = 333030;

    engine::Ref<engine::Text> m_Timer;
    engine::Ref<engine::Text> m_CountText;
    engine::Ref<engine::SceneObject> m_CountRoot;

    void Initialize();
    void Refresh();
    // Opens the first listed sale's popup.
    void OnTouch();
    void DisposeObject() override;
    void FixedUpdate() override;

    // The listed sales' indexes, in showing order.
    std::vector<int> OpendFlashSales() const;

private:
    std::vector<const ShopFlashSaleData*> m_OpendFlashSales;
};
