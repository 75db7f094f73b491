/*
 * Builds the templates of the shop screen, its cells and its popups in code.
 * Shop::RegisterTemplate is the entry point: it registers a builder for each cell and screen and
 * passes on to the popups' own registrations. A builder creates child objects, stores them in the
 * component's fields and connects buttons, toggles and sliders to its methods. The quantity and
 * step popups run BuildBuyPopup first and then find its parts by child name, so those names are
 * shared between builders.
 */
#include "client/app/ShopBuyConfirmPopup_Vantrel.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/features/shop/Shop.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopBuySuccessPopup.h"
#include "client/features/shop/ShopElements.h"
#include "client/services/sound/SoundJukebox.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/RewardItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

// The shop's screens and cells as a phone screen holds them (1920 x 1080).
namespace {

using templatebricks::Label;
using templatebricks::Box;

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
// Both the length of the clips and the time of the hide event, which keeps the event at the very
// end of the hide clip.
constexpr float kCLIP_SECONDS = 0.2f;

// Makes a captioned button that calls a method of target. S is deduced from target and action
// together, so both must name the same class; a virtual method still reaches the override of the
// actual object. The button is returned so that a caller can rework it, as the buy button does.
template <typename S>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, S* target, void (S::*action)(),
                 const std::string& caption) {
    // The listener keeps a Ref and tests it at each click, so a click without a target does
    // nothing.
    engine::Ref<S> self(target);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) (s->*action)();
    });
    button->GetComponent<engine::Image>()->SetColor({0.26f, 0.3f, 0.4f, 1});
    Label(button->GetTransform(), "Label", size, {}, 26, engine::kTEXT_ALIGNMENT::Center, caption);
    return button;
}

// The root's show and hide clips, the hide clip calling `hideEnd` as it ends.
engine::Animation* Clips(SceneObject& root, const std::string& show, const std::string& hide, const char* hideEnd) {
    auto hideClip = engine::AnimationClip::Create(hide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    // The event calls its action by name; the popup's registered action must use the same string,
    // or the end of hiding goes unnoticed.
    hideClip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, hideEnd));
    return UIClips(root, {engine::AnimationClip::Create(show, kCLIP_SECONDS, engine::kWRAP_MODE::Once), hideClip});
}

ShopElementPrice* Price(Transform* parent, Vector2 size, Vector2 position, float fontSize) {
    SceneObject* obj = UIChild(parent, "Price", size, position);
    auto* price = obj->AddComponent<ShopElementPrice>();
    // Icon and text share the width without touching. At a width of 300 the icon is centred at
    // -120 and ends at -98, while the 230 wide text is centred at 30 and begins at -85.
    auto* icon = Box(obj->GetTransform(), "Icon", {44, 44}, {-size.x / 2 + 30, 0}, {1, 1, 1, 1});
    // Hidden until UpdatePrice meets a payment type that shows an icon.
    icon->GetSceneObject()->SetActive(false);
    price->m_PriceItemImage = icon;
    price->m_PriceText = Label(obj->GetTransform(), "Text", {size.x - 70, size.y}, {30, 0}, fontSize);
    return price;
}

// Five counters from the right edge: gold, leptonium, green leptonium, blue chip, purple chip.
void AssetRow(Transform* parent, std::vector<engine::Ref<CommonAssetSlot>>& slots) {
    CommonAssetSlot::RegisterTemplate();
    SceneObject* row = UIPinned(parent, "AssetSlots", UIAnchor::kTOP_RIGHT, {760, 60}, {-20, -20});
    using A = CommonAssetSlot::kASSETS;
    // Offset of the next counter from the right edge: gold 0, leptonium -250, green leptonium
    // -500, then blue chip 0 and purple chip -250. A counter that could not be made is skipped
    // without moving the offset.
    float x = 0;
    for (A kind : {A::Gold, A::Leptonium, A::GreenLeptonium, A::BlueChip, A::PurpleChip}) {
        CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(row->GetTransform(), x);
        if (!slot) continue;
        slot->SetAssetType(kind);
        slots.emplace_back(slot);
        // Three counters show at a time (the chips replace the other three), so the chips reuse the places.
        x = kind == A::GreenLeptonium ? 0 : x - 250;
    }
}

// Shared by the two tab classes, which need no common base for it: T only has to offer
// m_TabToggle, m_ToggleSound, m_MainText and OnToggle.
template <typename T>
void Tab(SceneObject& root, T& tab, Vector2 size, float fontSize) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta(size);
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.22f, 0.3f, 1});
    auto* toggle = root.AddComponent<engine::Toggle>();
    auto* check = Box(t, "On", size, {}, {0.85f, 0.6f, 0.2f, 1});
    toggle->SetCheckGraphic(check);
    auto* sound = root.AddComponent<ToggleJukebox>();
    tab.m_TabToggle = toggle;
    tab.m_ToggleSound = sound;
    tab.m_MainText.emplace_back(Label(t, "Caption", size, {}, fontSize));
    engine::Ref<T> self(&tab);
    // The mark of the chosen tab shows only while it is on.
    check->GetSceneObject()->SetActive(false);
    engine::Ref<engine::SceneObject> mark(check->GetSceneObject());
    // The mark has its own Ref, so it follows the toggle even when the tab is gone. The sound is
    // played before OnToggle, so whatever the tab does next comes after it.
    toggle->OnValueChanged().AddListener([self, mark](bool isOn) {
        if (engine::SceneObject* m = mark.Get()) m->SetActive(isOn);
        if (T* s = self.Get()) {
            if (ToggleJukebox* jukebox = s->m_ToggleSound.Get()) jukebox->PlaySound(isOn);
            s->OnToggle(isOn);
        }
    });
}

// Lays out a product cell in which the whole root is the button. The labels that come and go keep
// a reference to their root object as well as to their text, so that background and text are
// hidden together.
void BuildItemSlot(SceneObject& root, ShopItemSlot& slot) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({360, 620});
    root.AddComponent<engine::Image>()->SetColor({0.17f, 0.19f, 0.25f, 1});
    engine::Ref<ShopItemSlot> self(&slot);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (ShopItemSlot* s = self.Get()) s->OnTouch();
    });
    slot.m_ProductImage = Box(t, "ProductImage", {300, 300}, {0, 120}, {1, 1, 1, 1});
    slot.m_ProductName = Label(t, "ProductName", {340, 70}, {0, -70}, 28);
    slot.m_ProductTagImage = UIPlace(UIChild(t, "Tag", {}), UIAnchor::kTOP_LEFT, {110, 44}, {6, -6})->AddComponent<engine::Image>();
    // The tag lets touches through, so a tap on it still counts as a tap on the cell.
    slot.m_ProductTagImage->SetRaycastTarget(false);
    SceneObject* step = UIPlace(UIChild(t, "StepLabel", {}), UIAnchor::kTOP_RIGHT, {150, 40}, {-6, -6});
    step->AddComponent<engine::Image>()->SetColor({0.3f, 0.45f, 0.7f, 1});
    slot.m_StepLabelRoot = step;
    slot.m_StepLabelText = Label(step->GetTransform(), "Text", {150, 40}, {}, 22);
    SceneObject* percent = UIChild(t, "PercentLabel", {150, 40}, {100, 250});
    percent->AddComponent<engine::Image>()->SetColor({0.75f, 0.25f, 0.3f, 1});
    slot.m_PercentLabelRoot = percent;
    slot.m_PercentText = Label(percent->GetTransform(), "Text", {150, 40}, {}, 22);
    SceneObject* plus = UIChild(t, "PlusLabel", {90, 40}, {-120, 250});
    slot.m_PlusLabelRoot = plus;
    slot.m_PlusLabelImage = plus->AddComponent<engine::Image>();
    slot.m_PurchasePeriod = BuildPurchasePeriod(t, {340, 80}, {0, -150});
    slot.m_Price = Price(t, {300, 64}, {0, -260}, 28);
    // As large as the cell, so it covers everything in it. The step and plus labels of the
    // sold-out look are separate objects under this cover and appear and vanish with it.
    SceneObject* soldOut = UIChild(t, "SoldOut", {360, 620});
    UIFill(soldOut, {0, 0, 0, 0.7f});
    Label(soldOut->GetTransform(), "Text", {340, 60}, {0, 0}, 36, engine::kTEXT_ALIGNMENT::Center, "SOLD OUT");
    slot.m_SoldOutRoot = soldOut;
    SceneObject* soldStep = UIChild(soldOut->GetTransform(), "Step", {150, 40}, {100, 285});
    slot.m_SoldOutStep = soldStep;
    slot.m_SoldOutStepText = Label(soldStep->GetTransform(), "Text", {150, 40}, {}, 22);
    SceneObject* soldPlus = UIChild(soldOut->GetTransform(), "PlusLabel", {90, 40}, {-120, 250});
    soldPlus->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot.m_SoldOutPlusLabel = soldPlus;
    soldOut->SetActive(false);
}

// Builds the shop screen from top to bottom: header, major tabs, sub tabs and the product list.
// The tab rows are left empty here; the screen receives their transforms and toggle groups to put
// tabs in.
void BuildShop(SceneObject& root, Shop& shop) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
    SceneObject* header = UIPinned(t, "Header", UIAnchor::kTOP, {1920, 100}, {0, 0});
    Label(header->GetTransform(), "Title", {300, 90}, {-790, 0}, 40, engine::kTEXT_ALIGNMENT::Left, "Shop");
    Tap(header->GetTransform(), "BackButton", {130, 70}, {-520, 0}, &shop, &Shop::OnTouchBack, "Back");
    Tap(header->GetTransform(), "HomeButton", {130, 70}, {-380, 0}, &shop, &Shop::OnTouchHome, "Home");
    AssetRow(t, shop.m_AssetSlots);

    // The rows are spaced by their offsets: this one starts at 110 and is 80 high, which leaves 10
    // before the sub tabs at 200.
    SceneObject* majors = UIPinned(t, "MajorClassTabs", UIAnchor::kTOP_LEFT, {1880, 80}, {20, -110});
    auto* majorRow = majors->AddComponent<engine::HorizontalLayoutGroup>();
    majorRow->SetSpacing(12);
    // Width and height control are off so that tabs keep the size given by Tab, and without forced
    // expansion a few tabs stay together instead of spreading over 1880.
    majorRow->SetChildControlWidth(false);
    majorRow->SetChildControlHeight(false);
    majorRow->SetChildForceExpandWidth(false);
    shop.m_MajorClassContents = majors->GetTransform();
    shop.m_MajorClassToggle = majors->AddComponent<engine::ToggleGroup>();
    // Having no tab on is allowed, so the row can be empty or unselected without the group forcing
    // a choice.
    shop.m_MajorClassToggle->SetAllowSwitchOff(true);

    SceneObject* subs = UIPinned(t, "SubClassTabs", UIAnchor::kTOP_LEFT, {1880, 64}, {20, -200});
    auto* subRow = subs->AddComponent<engine::HorizontalLayoutGroup>();
    subRow->SetSpacing(10);
    subRow->SetChildControlWidth(false);
    subRow->SetChildControlHeight(false);
    subRow->SetChildForceExpandWidth(false);
    shop.m_SubClassContents = subs->GetTransform();
    shop.m_SubClassToggle = subs->AddComponent<engine::ToggleGroup>();
    shop.m_SubClassToggle->SetAllowSwitchOff(true);

    SceneObject* view = UIPinned(t, "ProductScroll", UIAnchor::kBOTTOM, {1880, 660}, {0, 60});
    // Fully transparent, so nothing is drawn, yet the image gives the gaps between cells a surface
    // for touches.
    view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(true);
    list->SetVertical(false);
    list->SetSpacing({20, 0});
    // The padding matches the cell height: 20 above and 20 below a 620 high cell make up the 660
    // of the view. Changing one of these sizes means changing the others.
    list->SetPadding({20, 20, 20, 20});
    list->SetContent(UIChild(view->GetTransform(), "Content", {1880, 660})->GetTransform());
    shop.m_ProductScroll = list;
    // The clip names come from the component's own fields, so the names it plays and the names of
    // the clips agree.
    shop.m_RootAnimation = Clips(root, shop.m_AnimationShow, shop.m_AnimationHide, Shop::kHIDE_END_ACTION);
}

void BuildItemBar(SceneObject& root, ShopPopupItemBar& bar) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({820, 110});
    root.AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.28f, 1});
    RewardItem::RegisterTemplate();
    // Without an icon object m_ItemSlot stays unset and the rest of the bar is still built.
    if (SceneObject* icon = engine::Instantiate(PrefabPaths::GetPath<RewardItem>(), t)) {
        icon->GetTransform()->SetAnchoredPosition({-340, 0});
        icon->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
        bar.m_ItemSlot = icon->GetComponent<RewardItem>();
    }
    // The name runs from -230 to 190 and the right-hand labels from 240 to 400, which keeps them
    // apart and inside the bar's half width of 410.
    bar.m_ItemName = Label(t, "Name", {420, 60}, {-20, 0}, 28, engine::kTEXT_ALIGNMENT::Left);
    bar.m_ItemQty = Label(t, "Qty", {160, 60}, {320, 12}, 28, engine::kTEXT_ALIGNMENT::Right);
    bar.m_ItemAttendancePeriod = Label(t, "Period", {160, 36}, {320, -30}, 20, engine::kTEXT_ALIGNMENT::Right);
}

// Builds the layout shared by the plain, quantity and step popups. It takes the base class, so it
// fills base fields only; the derived builders add their own rows afterwards.
void BuildBuyPopup(SceneObject& root, ShopBuyPopup& popup) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    AssetRow(t, popup.m_AssetSlots);
    // The names Board and Contents are looked up by ShortenContents and by the derived builders,
    // so renaming either means changing those lookups too.
    SceneObject* board = UIChild(t, "Board", {1000, 820}, {0, -20});
    UIPopupFrame(board->GetTransform());
    Transform* b = board->GetTransform();
    Tap(b, "CloseButton", {80, 70}, {440, 360}, &popup, &ShopBuyPopup::OnTouchClose, "X");
    popup.m_ProductName = Label(b, "ProductName", {760, 70}, {0, 350}, 36);
    popup.m_ProductImage = Box(b, "ProductImage", {240, 240}, {-330, 170}, {1, 1, 1, 1});
    popup.m_PurchasePeriod = BuildPurchasePeriod(b, {560, 80}, {150, 240});
    popup.m_RewardPeriod = Label(b, "RewardPeriod", {560, 40}, {150, 150}, 24);
    popup.m_RemainDay = Label(b, "RemainDay", {560, 40}, {150, 105}, 24);
    SceneObject* contents = UIChild(b, "Contents", {880, 290}, {0, -125});
    popup.m_ContentScroll = UIScrollColumn(*contents, 8, engine::kTEXT_ANCHOR::UpperCenter, true);
    SceneObject* withdrew = UIButtonChild(b, "Withdrew", {300, 44}, {-300, -330}, [self = engine::Ref<ShopBuyPopup>(&popup)] {
        if (ShopBuyPopup* p = self.Get()) p->OnTouchWithdrew();
    });
    // The button background is made invisible, leaving the caption to look like a plain text link.
    withdrew->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    Label(withdrew->GetTransform(), "Label", {300, 44}, {}, 22, engine::kTEXT_ALIGNMENT::Center, "Withdrawal terms");
    popup.m_WithdrewRoot = withdrew;
    SceneObject* buy = Tap(b, "BuyButton", {380, 96}, {200, -330}, &popup, &ShopBuyPopup::OnTouchBuy, "");
    // Tap adds a caption to each button; here it is switched off because the price label takes its
    // place.
    buy->GetTransform()->Find("Label")->GetSceneObject()->SetActive(false);
    popup.m_Price = Price(buy->GetTransform(), {360, 80}, {}, 32);
    // Covers the whole buy button and starts hidden. ShopBuyPopupStep shows it through
    // m_PayButtonDeactive for a step that cannot be bought.
    SceneObject* cover = UIChild(buy->GetTransform(), "Deactive", {380, 96});
    UIFill(cover, {0.1f, 0.1f, 0.1f, 0.75f});
    cover->SetActive(false);
    popup.m_PayButtonDeactive = cover;
    // One loop builds both page buttons, and the sign of x picks the field: -470 goes to the left
    // one, 470 to the right one. Both start hidden.
    for (auto [name, x] : {std::pair{"PageLeft", -470.f}, {"PageRight", 470.f}}) {
        SceneObject* page = Box(b, name, {60, 120}, {x, 0}, {0.3f, 0.3f, 0.4f, 1})->GetSceneObject();
        page->SetActive(false);
        (x < 0 ? popup.m_PageButtonLeft : popup.m_PageButtonRight) = page;
    }
    popup.m_PageNumber = Label(b, "PageNumber", {120, 40}, {0, -390}, 22);
    popup.m_RootAnimation = Clips(root, popup.m_ShowAnimationName, popup.m_HideAnimationName, ShopBuyPopup::kHIDE_END_ACTION);
}

// The contents list made shorter to leave room for the popup's own row.
void ShortenContents(SceneObject& root, Vector2 size, Vector2 position) {
    Transform* contents = root.GetTransform()->Find("Board")->Find("Contents");
    contents->SetSizeDelta(size);
    contents->SetAnchoredPosition(position);
}

void BuildQuantityPopup(SceneObject& root, ShopBuyPopupQuantity& popup) {
    BuildBuyPopup(root, popup);
    // The shortened list spans 35 down to -115, and the count row, 120 high and centred at -190,
    // begins at -130. At its usual size the list would reach down to -270 and lie behind the row.
    ShortenContents(root, {880, 150}, {0, -40});
    Transform* b = root.GetTransform()->Find("Board");
    SceneObject* row = UIChild(b, "CountRow", {900, 120}, {0, -190});
    Transform* r = row->GetTransform();
    SceneObject* track = UIChild(r, "Slider", {440, 28}, {0, 20});
    track->AddComponent<engine::Image>()->SetColor({0.18f, 0.2f, 0.26f, 1});
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetWholeNumbers(true);
    // Both bounds start at kQTY_MIN, leaving a single possible value until UpdatePopup sets the
    // range for a product.
    slider->SetMinValue(ShopBuyPopupQuantity::kQTY_MIN);
    slider->SetMaxValue(ShopBuyPopupQuantity::kQTY_MIN);
    SceneObject* fill = UIChild(track->GetTransform(), "Fill", {});
    UIFill(fill, {0.95f, 0.7f, 0.25f, 1});
    slider->SetFillRect(fill->GetTransform());
    engine::Ref<ShopBuyPopupQuantity> self(&popup);
    // Attached after the bounds are set, so setting them here cannot call OnChangedQty on a popup
    // whose labels do not exist yet.
    slider->OnValueChanged().AddListener([self](float value) {
        if (ShopBuyPopupQuantity* p = self.Get()) p->OnChangedQty(value);
    });
    popup.m_CountControlSlider = slider;
    popup.m_CountSliderJukebox = track->AddComponent<SliderJukebox>();
    popup.m_MinQty = Label(r, "MinQty", {80, 34}, {-200, -20}, 22);
    popup.m_MaxQty = Label(r, "MaxQty", {80, 34}, {200, -20}, 22);
    popup.m_BuyCount = Label(r, "BuyCount", {120, 40}, {0, -24}, 30);
    using Q = ShopBuyPopupQuantity::kQTY_CONTROL_BUTTON;
    struct Step { const char* Name; Q Kind; int Change; float X; const char* Caption; };
    // Min and Max move far enough to reach either bound.
    for (const Step& step : {Step{"Min", Q::Min, -1000000, -400, "MIN"}, {"Minus", Q::Minus, -1, -300, "-"},
                             {"Plus", Q::Plus, 1, 300, "+"}, {"Max", Q::Max, 1000000, 400, "MAX"}}) {
        // The change is copied into the listener because step belongs to a temporary list that is
        // gone by the time of a click.
        SceneObject* button = UIButtonChild(r, step.Name, {84, 70}, {step.X, 20}, [self, change = step.Change] {
            if (ShopBuyPopupQuantity* p = self.Get()) p->OnTouchQty(change);
        });
        button->GetComponent<engine::Image>()->SetColor({0.26f, 0.3f, 0.4f, 1});
        Label(button->GetTransform(), "Label", {84, 70}, {}, 26, engine::kTEXT_ALIGNMENT::Center, step.Caption);
        SceneObject* dimmed = UIChild(button->GetTransform(), "Dimmed", {84, 70});
        UIFill(dimmed, {0.1f, 0.1f, 0.1f, 0.7f});
        dimmed->SetActive(false);
        // The stored kind is what OnChangedQty and IsDimmed use to tell the buttons apart, so the
        // order in the list does not matter to them.
        popup.m_CountControlButtons.push_back({step.Kind, button, dimmed});
    }
}

// Builds a ticket with both faces, normal and final, in the same place and with both covers, lock
// and sold, left on. UpdateUI must run before the ticket is shown, as it chooses among them;
// UpdatePopup keeps that order.
void BuildStepTicket(SceneObject& root, ShopPopupStep& ticket) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({170, 110});
    auto* toggle = root.AddComponent<engine::Toggle>();
    ticket.m_TicketNormal = Box(t, "TicketNormal", {170, 110}, {}, {0.3f, 0.34f, 0.46f, 1})->GetSceneObject();
    ticket.m_TicketFinal = Box(t, "TicketFinal", {170, 110}, {}, {0.62f, 0.46f, 0.18f, 1})->GetSceneObject();
    // The frame of the selected ticket.
    auto* mark = UIChild(t, "Selected", {170, 8}, {0, -58})->AddComponent<engine::Image>();
    mark->SetColor({0.95f, 0.8f, 0.3f, 1});
    mark->SetRaycastTarget(false);
    toggle->SetCheckGraphic(mark);
    ticket.m_StepLevelText = Label(t, "StepLevel", {160, 36}, {0, 28}, 24);
    ticket.m_ProductName = Label(t, "ProductName", {160, 50}, {0, -16}, 18);
    SceneObject* lock = UIChild(t, "Lock", {170, 110});
    UIFill(lock, {0, 0, 0, 0.6f});
    Label(lock->GetTransform(), "Label", {160, 40}, {}, 22, engine::kTEXT_ALIGNMENT::Center, "LOCK");
    ticket.m_StateLock = lock;
    SceneObject* bought = UIChild(t, "Purchased", {170, 110});
    UIFill(bought, {0.1f, 0.3f, 0.15f, 0.7f});
    Label(bought->GetTransform(), "Label", {160, 40}, {}, 22, engine::kTEXT_ALIGNMENT::Center, "SOLD");
    ticket.m_StatePurchased = bought;
    ticket.m_Toggle = toggle;
    engine::Ref<ShopPopupStep> self(&ticket);
    // Runs for a tap and for a change made by code or by the group, so selecting one ticket also
    // lets the previous one shrink through OnToggle(false). Silent changes, as in DisposeObject,
    // do not come here.
    toggle->OnValueChanged().AddListener([self](bool on) {
        if (ShopPopupStep* s = self.Get()) s->OnToggle(on);
    });
}

void BuildStepPopup(SceneObject& root, ShopBuyPopupStep& popup) {
    BuildBuyPopup(root, popup);
    // The list now spans -70 down to -260, just below the ticket row, which is centred at -5 and
    // ends at -65.
    ShortenContents(root, {880, 190}, {0, -165});
    Transform* b = root.GetTransform()->Find("Board");
    SceneObject* row = UIChild(b, "Steps", {900, 120}, {0, -5});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    // Five tickets fill the row: 5 times 170 plus 4 gaps of 12 make 898 of the 900 available.
    layout->SetSpacing(12);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    popup.m_StepContents = row->GetTransform();
    popup.m_StepToggleGroup = b->GetSceneObject()->AddComponent<engine::ToggleGroup>();
    // Off screen and outside the row: it only clears the tickets' selection.
    SceneObject* empty = UIChild(b, "EmptyToggle", {1, 1}, {0, 0});
    auto* toggle = empty->AddComponent<engine::Toggle>();
    // Membership in the group is what makes this toggle useful: when UpdatePopup switches it on,
    // the group switches the selected ticket off. It has no listener, so selecting it loads no
    // product.
    toggle->SetGroup(popup.m_StepToggleGroup);
    popup.m_StepEmptyToggle = toggle;
}

void BuildSuccessPopup(SceneObject& root, ShopBuySuccessPopup& popup) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.75f});
    SceneObject* board = UIChild(t, "Board", {1100, 600});
    UIPopupFrame(board->GetTransform());
    Transform* b = board->GetTransform();
    popup.m_PurchaseDesc = Label(b, "Desc", {1000, 90}, {0, 220}, 34);
    SceneObject* view = UIChild(b, "RewardScroll", {1000, 200}, {0, 20});
    popup.m_RewardScroll = UIScrollRow(*view, 16, {1000, 200});
    // The button uses the same method as the escape event, so both ways of closing pass the
    // m_IsHiding check.
    Tap(b, "OkButton", {300, 90}, {0, -220}, &popup, &ShopBuySuccessPopup::OnEscapeEvent, "OK");
    popup.m_RootAnimation = Clips(root, popup.m_ShowAnimation, popup.m_HideAnimation, ShopBuySuccessPopup::kHIDE_END_ACTION);
}

// Lays out the confirmation with a message and two buttons. It gets no clips, so no hide event
// takes part in closing it.
void BuildConfirmPopup(SceneObject& root, ShopBuyConfirmPopup_Vantrel& popup) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.75f});
    SceneObject* board = UIChild(t, "Board", {900, 460});
    UIPopupFrame(board->GetTransform());
    Transform* b = board->GetTransform();
    popup.m_MessageText = Label(b, "Message", {820, 220}, {0, 60}, 32);
    Tap(b, "CancelButton", {300, 90}, {-180, -150}, &popup, &ShopBuyConfirmPopup_Vantrel::OnTouchCancel, "Cancel");
    Tap(b, "ConfirmButton", {300, 90}, {180, -150}, &popup, &ShopBuyConfirmPopup_Vantrel::OnTouchConfirm, "Confirm");
}

// P must derive from ShopBuyPopup; the lambda accepts the exact type and hands it on as the base
// that BuildBuyPopup expects.
template <typename P>
void RegisterBuyPopup() {
    RegisterScreenTemplate<P>(kTAG::PopupCanvas, [](SceneObject& root, P& popup) { BuildBuyPopup(root, popup); });
}

// A list cell's template: its component on a rect root, laid out by `build`.
template <typename T>
void RegisterCell(std::function<void(SceneObject&, T&)> build) {
    // Cells are registered under UICanvas, whereas the popups use PopupCanvas.
    RegisterScreenTemplate<T>(kTAG::UICanvas, std::move(build));
}

} // namespace

// Used by both the product cell and the buy popup, so its sizes follow the given width. At 340 the
// period label is 136 wide and ends at -34, exactly where the 204 wide available label begins. The
// two lines sit 20 above and below the middle, leaving a gap of 6 between them.
ShopElementPurchasePeriod* BuildPurchasePeriod(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    SceneObject* obj = UIChild(parent, "PurchasePeriod", size, position);
    auto* period = obj->AddComponent<ShopElementPurchasePeriod>();
    SceneObject* limit = UIChild(obj->GetTransform(), "PeriodLabel", {size.x, 34}, {0, 20});
    period->m_PeriodLabelRoot = limit;
    period->m_PeriodLabel = Label(limit->GetTransform(), "Period", {size.x * 0.4f, 34}, {-size.x * 0.3f, 0}, 22);
    period->m_PeriodLabelAvailable = Label(limit->GetTransform(), "Available", {size.x * 0.6f, 34}, {size.x * 0.2f, 0}, 22);
    SceneObject* end = UIChild(obj->GetTransform(), "BuyEndLabel", {size.x, 34}, {0, -20});
    period->m_BuyEndLabelRoot = end;
    period->m_BuyEndLabel = Label(end->GetTransform(), "Text", {size.x, 34}, {}, 20);
    return period;
}

void ShopPopupItemBar::RegisterTemplate() { RegisterCell<ShopPopupItemBar>(BuildItemBar); }

// Registers the buy popups together with the parts they are filled with, the item bar and the step
// ticket, so one call makes the whole family available.
void ShopBuyPopup::RegisterTemplates() {
    ShopPopupItemBar::RegisterTemplate();
    RegisterBuyPopup<ShopBuyPopup>();
    RegisterScreenTemplate<ShopBuyPopupQuantity>(kTAG::PopupCanvas, BuildQuantityPopup);
    RegisterCell<ShopPopupStep>(BuildStepTicket);
    RegisterScreenTemplate<ShopBuyPopupStep>(kTAG::PopupCanvas, BuildStepPopup);
    RegisterScreenTemplate<ShopBuyConfirmPopup_Vantrel>(kTAG::PopupCanvas, BuildConfirmPopup);
}

void ShopBuySuccessPopup::RegisterTemplate() {
    // The reward slots come from this template, so it is registered along with the popup that
    // shows them.
    InventoryItemSlot::RegisterTemplate();
    RegisterScreenTemplate<ShopBuySuccessPopup>(kTAG::PopupCanvas, BuildSuccessPopup);
}

void Shop::RegisterTemplate() {
    // The tab heights suit their rows: 76 in the 80 high major row, and 60 in the 64 high sub row.
    RegisterCell<ShopTitleTab>([](SceneObject& root, ShopTitleTab& tab) { Tab(root, tab, {260, 76}, 30); });
    RegisterCell<ShopSubtitleTab>([](SceneObject& root, ShopSubtitleTab& tab) {
        Tab(root, tab, {240, 60}, 24);
        // Hangs just below the tab: the tab ends at -30, and this label, 30 high and centred at
        // -46, begins at -31. It starts hidden, so a tab without an end date needs no extra step.
        SceneObject* end = UIChild(root.GetTransform(), "EndDate", {240, 30}, {0, -46});
        tab.m_EndDateRoot = end;
        tab.m_EndDateText = Label(end->GetTransform(), "Text", {240, 30}, {}, 18);
        end->SetActive(false);
    });
    RegisterCell<ShopItemSlot>(BuildItemSlot);
    RegisterScreenTemplate<Shop>(kTAG::UICanvas, BuildShop);
    ShopBuyPopup::RegisterTemplates();
    ShopBuySuccessPopup::RegisterTemplate();
}
