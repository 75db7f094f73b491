/*
 * Builds the widget trees of the five flash-sale popups in code, from one function template whose
 * compile-time branches pick the parts that differ by popup class. RegisterFlashSaleTemplates
 * registers a builder for each class; when it runs, BuildSalePopup lays the widgets out under the
 * root and stores those the popup needs in its m_ fields. Presses come back to the popup's OnTouch
 * methods through Tap. The hide and page clips come back to it through named actions, fired as
 * animation events.
 */
#include <type_traits>

#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/shop/FlashSalePopup.h"
#include "client/features/shop/ShopElements.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/RewardItem.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"

// The flash-sale popups as a phone screen holds them (1920 x 1080): the art on
// the left, the offer on the right, the page buttons at the board's sides.
namespace {

using templatebricks::Label;

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
constexpr float kCLIP_SECONDS = 0.2f;
constexpr float kPAGE_SECONDS = 0.4f;

// Callers spell out Tap<T> because a lambda does not match std::function during template
// deduction; with T given, the lambda simply converts.
template <typename T>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, T& popup, std::function<void(T&)> action,
                 const std::string& caption) {
    // The handler keeps a Ref and a copy of action, since it outlives this call. The Ref is tested
    // at the press, so a press does nothing once it no longer yields a popup.
    SceneObject* button = UIButtonChild(parent, name, size, position, [self = engine::Ref<T>(&popup), action] {
        if (T* p = self.Get()) action(*p);
    });
    button->GetComponent<engine::Image>()->SetColor({0.26f, 0.3f, 0.4f, 1});
    // An empty caption adds no label, which leaves the caller free to put its own content on the
    // button.
    if (!caption.empty()) Label(button->GetTransform(), "Label", size, {}, 30, engine::kTEXT_ALIGNMENT::Center, caption);
    return button;
}

// Offsets count from the parent's centre. The board is 1400 wide, so its sides lie at -700 and
// 700; the art at x -390 spans at most -670 to -110, and the offer column at x 280, 720 wide,
// spans -80 to 640.
template <typename T>
void BuildSalePopup(SceneObject& root, T& popup) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
    SceneObject* board = UIChild(t, "Board", {1400, 800});
    UIPopupFrame(board->GetTransform());
    Transform* b = board->GetTransform();
    // These flags feed if constexpr, not a plain if: a discarded branch is not instantiated, so a
    // popup class needs just the fields that its own branches name.
    constexpr bool kGACHA = std::is_same_v<T, FlashSaleGachaEsper> || std::is_same_v<T, FlashSaleGachaGuide>;
    constexpr bool kPACKAGE = std::is_same_v<T, StarterPackagePopup> || std::is_same_v<T, ChapterClearPackagePopup>;
    if constexpr (kGACHA) {
        auto* background = UIChild(b, "Background", {1400, 800})->AddComponent<engine::Image>();
        // Pure decoration, so it must not catch presses.
        background->SetRaycastTarget(false);
        // Dimmed so that the offer's texts read over it.
        background->SetColor({0.3f, 0.32f, 0.4f, 1});
        popup.m_BackgroundImage = background;
    }
    if constexpr (std::is_same_v<T, FlashSaleGachaGuide>) {
        popup.m_GuideCard = BuildGuideCard(b, "GuideCard", {400, 580}, {-390, 0});
    } else {
        auto* illust = UIChild(b, "Illust", {560, 700}, {-390, 0})->AddComponent<engine::Image>();
        illust->SetRaycastTarget(false);
        popup.m_IllustImage = illust;
    }
    Tap<T>(b, "CloseButton", {90, 80}, {640, 350}, popup, [](T& p) { p.OnTouchClose(); }, "X");
    popup.m_ProductTitle = Label(b, "Title", {720, 80}, {280, 320}, 42);
    popup.m_ProductShowMessage = Label(b, "Message", {720, 110}, {280, 220}, 26);
    if constexpr (std::is_same_v<T, FlashSalePopup>) {
        popup.m_PurchasePeriod = BuildPurchasePeriod(b, {720, 80}, {280, 140});
        popup.m_RewardPeriod = Label(b, "RewardPeriod", {720, 40}, {280, 160}, 24);
        popup.m_RemainDay = Label(b, "RemainDay", {720, 40}, {280, 120}, 24);
        // These two lines share the band of the purchase period, which spans y 100 to 180:
        // RewardPeriod covers 140 to 180 and RemainDay 100 to 140. They start hidden so that the
        // texts do not overlap.
        popup.m_RewardPeriod->GetSceneObject()->SetActive(false);
        popup.m_RemainDay->GetSceneObject()->SetActive(false);
    } else {
        popup.m_RemainTime = Label(b, "RemainTime", {720, 40}, {280, 150}, 24);
    }
    if constexpr (std::is_same_v<T, StarterPackagePopup>) popup.m_BonusPercentage = Label(b, "Bonus", {240, 50}, {-390, 300}, 30);
    if constexpr (kPACKAGE) {
        // Four fixed rows, two by two: icon, name, count.
        Transform* rows = UIChild(b, "Products", {720, 220}, {280, 10})->GetTransform();
        // The column follows i % 2 and the row i < 2: 0 is top left at (-180, 55), 1 top right, 2
        // bottom left, 3 bottom right at (180, -55). With rows of 350 by 100 this leaves a gap of
        // 10 both ways.
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Product_" + std::to_string(i);
            SceneObject* row = UIChild(rows, name.c_str(), {350, 100}, {i % 2 == 0 ? -180.0f : 180.0f, i < 2 ? 55.0f : -55.0f});
            row->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.24f, 1});
            Transform* r = row->GetTransform();
            auto* icon = UIChild(r, "Icon", {80, 80}, {-125, 0})->AddComponent<engine::Image>();
            icon->SetRaycastTarget(false);
            BaseFlashSalePopup::Product product;
            product.Root = row;
            product.Icon = icon;
            product.Name = Label(r, "Name", {240, 44}, {45, 20}, 24, engine::kTEXT_ALIGNMENT::Left);
            product.Qty = Label(r, "Qty", {240, 40}, {45, -24}, 24, engine::kTEXT_ALIGNMENT::Left);
            // Rows start hidden, so an offer with fewer than four products shows no blank rows.
            // They are pushed in index order, which keeps the list in reading order.
            row->SetActive(false);
            popup.m_ProductList.push_back(product);
        }
    } else {
        SceneObject* contents = UIChild(b, "Contents", {720, 220}, {280, 10});
        popup.m_ContentScroll = UIScrollRow(*contents, 40, {720, 220});
    }
    popup.m_PriceSubmessage = Label(b, "Limit", {720, 40}, {280, -170}, 24);
    // The empty caption skips Tap's label of size 30; a smaller one is added below on a fully
    // transparent button, so it looks like plain text.
    SceneObject* withdrew = Tap<T>(b, "Withdrew", {300, 44}, {100, -330}, popup, [](T& p) { p.OnTouchWithdrew(); }, "");
    withdrew->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    Label(withdrew->GetTransform(), "Label", {300, 44}, {}, 22, engine::kTEXT_ALIGNMENT::Center, "Withdrawal terms");
    withdrew->SetActive(false);
    popup.m_WithdrewRoot = withdrew;
    SceneObject* buy = Tap<T>(b, "BuyButton", {400, 100}, {400, -300}, popup, [](T& p) { p.OnTouchBuy(); }, "");
    SceneObject* priceRoot = UIChild(buy->GetTransform(), "Price", {380, 90});
    // The price element gets its icon and text here by hand; its icon stays hidden until something
    // turns it on.
    auto* price = priceRoot->AddComponent<ShopElementPrice>();
    auto* icon = UIChild(priceRoot->GetTransform(), "Icon", {44, 44}, {-160, 0})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    icon->GetSceneObject()->SetActive(false);
    price->m_PriceItemImage = icon;
    price->m_PriceText = Label(priceRoot->GetTransform(), "Text", {310, 90}, {30, 0}, 32);
    popup.m_Price = price;
    // Same size as the buy button and added after the price, so that it dims the whole button when
    // turned on.
    SceneObject* cover = UIChild(buy->GetTransform(), "Deactive", {400, 100});
    UIFill(cover, {0.1f, 0.1f, 0.1f, 0.75f});
    cover->SetActive(false);
    popup.m_PayButtonDeactive = cover;
    // The argument is the direction: -1 for the page before, 1 for the page after. At x -740 and
    // 740 the buttons sit just outside the board.
    popup.m_PageButtonLeft = Tap<T>(b, "PageLeft", {70, 140}, {-740, 0}, popup, [](T& p) { p.OnTouchPageButton(-1); }, "<");
    popup.m_PageButtonRight = Tap<T>(b, "PageRight", {70, 140}, {740, 0}, popup, [](T& p) { p.OnTouchPageButton(1); }, ">");
    popup.m_PageButtonLeft->SetActive(false);
    popup.m_PageButtonRight->SetActive(false);
    // Hangs from the root, not the board, so that when active it stretches over the whole popup,
    // page buttons included.
    SceneObject* blank = UIChild(t, "BlankInteraction", {});
    UIStretch(blank->GetTransform());
    UIFill(blank, {0, 0, 0, 0}, true);
    blank->SetActive(false);
    popup.m_BlankInteraction = blank;

    auto hide = engine::AnimationClip::Create(popup.m_HideAnimationName, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    // The event sits at the very end of the clip, so the hide-end action runs after the fade-out
    // has played in full.
    hide->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, BaseFlashSalePopup::kHIDE_END_ACTION));
    // The next page takes over half way through the page clip.
    auto page = engine::AnimationClip::Create(popup.m_PageAnimationName, kPAGE_SECONDS, engine::kWRAP_MODE::Once);
    page->AddEvent(engine::AnimationEvent(kPAGE_SECONDS / 2, BaseFlashSalePopup::kCHANGE_ACTION));
    popup.m_RootAnimation =
        UIClips(root, {engine::AnimationClip::Create(popup.m_ShowAnimationName, kCLIP_SECONDS, engine::kWRAP_MODE::Once), hide, page});
}

template <typename T>
void RegisterSalePopup() {
    RegisterScreenTemplate<T>(kTAG::PopupCanvas, [](SceneObject& root, T& popup) { BuildSalePopup(root, popup); });
}

} // namespace

// A further sale popup class needs its line here, besides any branches of its own in
// BuildSalePopup.
void RegisterFlashSaleTemplates() {
    RewardItem::RegisterTemplate();
    RegisterSalePopup<FlashSalePopup>();
    RegisterSalePopup<ChapterClearPackagePopup>();
    RegisterSalePopup<StarterPackagePopup>();
    RegisterSalePopup<FlashSaleGachaEsper>();
    RegisterSalePopup<FlashSaleGachaGuide>();
}
