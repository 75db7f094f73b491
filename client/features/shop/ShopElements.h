#pragma once
#include <map>

#include "client/data/player/PlayerTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopData;
class ShopFlashSaleData;

// A product's price, written by its payment type.
class ShopElementPrice : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ShopElementPrice")
    static constexpr int kFREE_TEXT = 333029;
    static constexpr int kINGAME_CASH_TEXT = 333018;
    static constexpr int kQPX_POINT_TEXT = 118;
    static constexpr int kVCOIN_TEXT = 117;

    engine::Ref<engine::Text> m_PriceText;
    engine::Ref<engine::Image> m_PriceItemImage;

    // The price of `qty` units; an unknown payment type leaves both parts as they were.
    void UpdatePrice(const ShopData& row, int qty);
};

// A product's purchase limit in its reset period, and its end date or notice.
class ShopElementPurchasePeriod : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ShopElementPurchasePeriod")
    static constexpr int kAVAILABLE_TEXT = 333006;
    static constexpr int kEND_DATE_PATTERN_TEXT = 333022;
    static constexpr int kFLASH_TEXT = 333005;
    static constexpr int kFLASH_REST_TEXT = 333031;
    static const std::map<kRESET_TYPE, int> kPERIOD_TXT;

    engine::Ref<engine::SceneObject> m_PeriodLabelRoot;
    engine::Ref<engine::Text> m_PeriodLabel;
    engine::Ref<engine::Text> m_PeriodLabelAvailable;
    engine::Ref<engine::SceneObject> m_BuyEndLabelRoot;
    engine::Ref<engine::Text> m_BuyEndLabel;

    void UpdatePeriod(const ShopData& row);
    // The offer's end label; with a purchase record of its product, its
    // remaining time rewritten each frame while the element is active.
    void UpdateFlashPeriod(const ShopFlashSaleData& offer);

protected:
    void OnDisable() override;

private:
    engine::Routine UpdateFlashRestTime(int limitProduct);
    engine::RoutineHandle m_FlashRoutine;
};

// Lays out a period element: the limit line over the end-of-sale line.
ShopElementPurchasePeriod* BuildPurchasePeriod(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position);
