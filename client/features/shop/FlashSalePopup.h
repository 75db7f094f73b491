#pragma once
#include <vector>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"

// The flash-sale popups. Each shows one sale among the open ones and can page
// between them with an animation.
class BaseFlashSalePopup : public SUI {
public:
    // Raised when any flash-sale popup is disposed (closed by the player).
    static engine::Event<>& OnDispose();
    void DisposeObject() override;
    void OnEscapeEvent() override;
    virtual void UpdatePopup(const std::vector<const ShopFlashSaleData*>& openSales, const ShopFlashSaleData& sale);
    // Starts the page-change animation at that time.
    virtual void PlayPageAnimation(float animationStartTime) { m_PageAnimationStartTime = animationStartTime; }

    // What the popup was filled with (sale indexes, in the given order).
    const std::vector<int>& OpenSaleIndexes() const { return m_OpenSaleIndexes; }
    int SaleIndex() const { return m_SaleIndex; }
    float PageAnimationStartTime() const { return m_PageAnimationStartTime; }

protected:
    std::vector<int> m_OpenSaleIndexes;
    int m_SaleIndex = 0;
    float m_PageAnimationStartTime = 0;
};

class FlashSalePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSalePopup")
};

class ChapterClearPackagePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("ChapterClearPackagePopup")
};

class StarterPackagePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("StarterPackagePopup")
};

class FlashSaleGachaEsper : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSaleGachaEsper")
};

class FlashSaleGachaGuide : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSaleGachaGuide")
};

// Lays out the offer popups' templates: the sale's name and a close button.
void RegisterFlashSaleTemplates();
