/*
 * Lets the player choose how many of an owned item stack to use, counting with buttons and showing
 * the result as a number and a slider position. UpdateUI takes a stack record and sets the
 * starting count; the plus, minus and max handlers change that count and pass through UpdateCover,
 * which brings the dimming covers, slider and count text into line with it. Data updates come back
 * through RefreshItemData into UpdateUI. BuildUsePopup creates the objects and fills the
 * references these methods draw on.
 */
#include "client/features/inventory/InventoryUsePopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {

using sceneobjects::SetText;

using sceneobjects::SetActive;

} // namespace

std::shared_ptr<UserElementData> InventoryUsePopup::Data() const { return m_ItemUserData; }

int InventoryUsePopup::Owned() const { return m_ItemUserData ? m_ItemUserData->count : 0; }

void InventoryUsePopup::Initialization() {
    SUI::Initialization();
    // The handler holds a Ref rather than a bare pointer, so an update arriving when the popup no
    // longer exists finds null and does nothing.
    engine::Ref<InventoryUsePopup> self(this);
    DataManager::Instance()->OnUpdatedUserData.Add(this, [self] {
        if (InventoryUsePopup* popup = self.Get()) popup->RefreshItemData();
    });
}

void InventoryUsePopup::DisposeObject() {
    m_ItemUserData.reset();
    m_ItemTableData = nullptr;
    // The same `this` that keyed the Add removes the handler. HasInstance is asked first so that
    // closing down does not reach for a manager that is already gone.
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserData.Remove(this);
    SUI::DisposeObject();
}

void InventoryUsePopup::UpdateUI(std::shared_ptr<UserElementData> record) {
    auto item = std::dynamic_pointer_cast<UserItemData>(record);
    // A null record fails the cast as well, so a refresh whose lookup returns null keeps the last
    // stack on screen.
    if (!item) return;
    m_ItemUserData = item;
    m_ItemTableData = TableManager::Instance()->GetItem(item->INDEX());
    // Each accepted record restarts the choice, at 1 for a stack that holds something and at 0 for
    // an empty one, so a refresh also drops a higher count picked before it.
    m_CurrentUseCount = item->count > 0 ? 1 : 0;

    TextManager* texts = TextManager::Instance();
    // A missing table row is allowed: the texts go blank and the line colour falls back to that of
    // grade None.
    SetText(m_TextOfItemName, m_ItemTableData ? texts->GetBundleText(m_ItemTableData->Index_Name) : std::string());
    SetText(m_TextOfItemDesc, m_ItemTableData ? m_ItemTableData->GetItemDesc() : std::string());
    SetText(m_TextOfItemStory, m_ItemTableData ? texts->GetBundleText(m_ItemTableData->IndexStory_DESC) : std::string());
    SetText(m_TextOfLeftQTY, std::to_string(item->count));
    SetText(m_TextOfMinQTY, item->count > 0 ? "1" : "0");
    SetText(m_TextOfMaxQTY, std::to_string(item->count));

    ResourcesLoad::UpdateItemSlot(m_ImageOfItemIcon.Get(), m_GradientOfItem.Get(), item->INDEX());
    const engine::Color line = ColorHelper::InventorySlotLineColor(m_ItemTableData ? m_ItemTableData->Grade : kGRADE::None);
    for (const auto& deco : m_SlotDeco) {
        engine::Image* image = deco.Get();
        if (!image) continue;
        engine::Color colour = line;
        // Only the colour channels follow the grade; each image keeps its own alpha, so a
        // translucent decoration stays translucent.
        colour.a = image->GetColor().a;
        image->SetColor(colour);
    }
    UpdateCover();
}

void InventoryUsePopup::UpdateCover() {
    const int owned = Owned();
    // With nothing owned the count is 0, and 0 >= 0 dims plus and max; the test below 2 covers
    // both 0 and 1 for minus. A stack of one therefore dims all three.
    SetActive(m_ObjectOfPlusDimmed, m_CurrentUseCount >= owned);
    SetActive(m_ObjectOfMaxDimmed, m_CurrentUseCount >= owned);
    SetActive(m_ObjectOfMinusDimmed, m_CurrentUseCount < 2);
    // With a single item the ratio has no span: the one choice is the whole stack.
    const float ratio = owned > 1 ? static_cast<float>(m_CurrentUseCount - 1) / static_cast<float>(owned - 1) : (owned == 1 ? 1.0f : 0.0f);
    // The ratio runs from 0 at one item to 1 at the full stack: 3 chosen of 5 gives (3 - 1) / (5 -
    // 1) = 0.5. Setting it without notify keeps this redraw from raising the slider's change
    // event.
    if (engine::Slider* slider = m_SliderOfUse.Get()) slider->SetValueWithoutNotify(ratio);
    SetText(m_TextOfUseQTY, std::to_string(m_CurrentUseCount));
}

void InventoryUsePopup::OnTouchPlus() {
    if (m_CurrentUseCount >= Owned()) return;
    ++m_CurrentUseCount;
    UpdateCover();
}

void InventoryUsePopup::OnTouchPlusMax() {
    if (m_CurrentUseCount >= Owned()) return;
    m_CurrentUseCount = Owned();
    UpdateCover();
}

void InventoryUsePopup::OnTouchMinus() {
    if (m_CurrentUseCount <= 1) return;
    --m_CurrentUseCount;
    UpdateCover();
}

void InventoryUsePopup::OnTouchItemIcon() {
    if (!m_ItemUserData) return;
    // The record is copied by value into the callback, so the info popup shows the stack as it was
    // when tapped, even if a data update replaces m_ItemUserData before the callback runs.
    const UserItemData item = *m_ItemUserData;
    PrefabCreator::CreateBundleSUI<ItemInfoPopup>([item](ItemInfoPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(item);
    });
}

void InventoryUsePopup::OnTouchConfirm() {
    // No request uses an item: confirming only closes the popup.
    if (m_ItemUserData)
        engine::Log::Info("item use: " + std::to_string(m_CurrentUseCount) + " of item " + std::to_string(m_ItemUserData->tid) +
                          " chosen; nothing is sent");
    OnEscapeEvent();
}

void InventoryUsePopup::RefreshItemData() {
    if (!m_ItemUserData) return;
    UpdateUI(DataManager::Instance()->GetUserItemData(m_ItemUserData->tid));
}

void InventoryUsePopup::OnEscapeEvent() {
    // Cancel and confirm both end here. Destroy comes last, so no member is touched after the
    // popup has been given up.
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<InventoryUsePopup>();
}

namespace {

using engine::SceneObject;
using engine::Transform;
using templatebricks::Label;
using templatebricks::Tap;

using templatebricks::LeftAligned;

SceneObject* Cover(Transform* button, engine::Vector2 size) {
    SceneObject* cover = UIChild(button, "Dimmed", size);
    UIFill(cover, UIPalette::kCOVER);
    cover->SetActive(false);
    return cover;
}

void BuildUsePopup(SceneObject& root, InventoryUsePopup& popup) {
    UIStretch(root.GetTransform());
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* window = UIChild(root.GetTransform(), "Window", {1000, 720});
    UIPopupFrame(window->GetTransform());
    Transform* w = window->GetTransform();

    SceneObject* icon = Tap(w, "ItemIcon", {180, 180}, {-360, 200}, &popup, [](InventoryUsePopup& p) { p.OnTouchItemIcon(); });
    popup.m_GradientOfItem = icon->AddComponent<UIGradient>();
    auto* image = UIChild(icon->GetTransform(), "Icon", {160, 160})->AddComponent<engine::Image>();
    // Picture and lines ignore raycasts, leaving taps on this area to the ItemIcon button beneath
    // them.
    image->SetRaycastTarget(false);
    popup.m_ImageOfItemIcon = image;
    // The offset 92 is half the icon's 180 plus half the line's 4, which puts the lines against
    // the upper and lower edges from outside.
    for (const auto& [name, y] : {std::pair{"LineTop", 92.0f}, {"LineBottom", -92.0f}}) {
        auto* line = UIChild(icon->GetTransform(), name, {180, 4}, {0, y})->AddComponent<engine::Image>();
        line->SetRaycastTarget(false);
        popup.m_SlotDeco.emplace_back(line);
    }
    popup.m_TextOfItemName = LeftAligned(Label(w, "Name", {600, 56}, {130, 270}, 34), 34);
    LeftAligned(Label(w, "OwnedTitle", {120, 40}, {-110, 210}, 24, engine::kTEXT_ALIGNMENT::Center, "Owned"), 24);
    popup.m_TextOfLeftQTY = LeftAligned(Label(w, "Owned", {300, 40}, {100, 210}, 24), 24);
    popup.m_TextOfItemDesc = UITextStyle(Label(w, "Desc", {600, 110}, {130, 120}, 22), 22, engine::kTEXT_ALIGNMENT::TopLeft);
    popup.m_TextOfItemStory = UITextStyle(Label(w, "Story", {900, 90}, {0, -10}, 20), 20, engine::kTEXT_ALIGNMENT::TopLeft);

    SceneObject* count = UIChild(w, "Count", {940, 140}, {0, -150});
    Transform* c = count->GetTransform();
    popup.m_TextOfUseQTY = Label(c, "UseQty", {200, 44}, {0, 44}, 30);
    SceneObject* track = UIChild(c, "Slider", {480, 24}, {0, -6});
    track->AddComponent<engine::Image>()->SetColor({0.18f, 0.2f, 0.26f, 1});
    auto* slider = track->AddComponent<engine::Slider>();
    // The slider only displays: it cannot be dragged, so the player changes the count through the
    // buttons alone.
    slider->SetInteractable(false);
    // A handle rather than a fill: at the lower end a fill has no width.
    SceneObject* area = UIChild(track->GetTransform(), "HandleArea", {});
    UIStretch(area->GetTransform());
    SceneObject* handle = UIChild(area->GetTransform(), "Handle", {28, 44});
    handle->AddComponent<engine::Image>()->SetColor({0.95f, 0.7f, 0.25f, 1});
    slider->SetHandleRect(engine::Ref<engine::Transform>(handle->GetTransform()));
    popup.m_SliderOfUse = slider;
    popup.m_TextOfMinQTY = Label(c, "MinQty", {100, 36}, {-240, -50}, 24);
    popup.m_TextOfMaxQTY = Label(c, "MaxQty", {100, 36}, {240, -50}, 24);
    SceneObject* minus = Tap(c, "Minus", {90, 70}, {-330, -6}, &popup, [](InventoryUsePopup& p) { p.OnTouchMinus(); }, "-");
    popup.m_ObjectOfMinusDimmed = Cover(minus->GetTransform(), {90, 70});
    SceneObject* plus = Tap(c, "Plus", {90, 70}, {330, -6}, &popup, [](InventoryUsePopup& p) { p.OnTouchPlus(); }, "+");
    popup.m_ObjectOfPlusDimmed = Cover(plus->GetTransform(), {90, 70});
    SceneObject* most = Tap(c, "Max", {100, 70}, {430, -6}, &popup, [](InventoryUsePopup& p) { p.OnTouchPlusMax(); }, "MAX");
    popup.m_ObjectOfMaxDimmed = Cover(most->GetTransform(), {100, 70});

    Tap(w, "CancelButton", {260, 80}, {-170, -290}, &popup, [](InventoryUsePopup& p) { p.OnEscapeEvent(); }, "Cancel");
    SceneObject* confirm = Tap(w, "ConfirmButton", {260, 80}, {170, -290}, &popup, [](InventoryUsePopup& p) { p.OnTouchConfirm(); }, "Use");
    confirm->GetComponent<engine::Image>()->SetColor({0.85f, 0.6f, 0.25f, 1});
}

} // namespace

void InventoryUsePopup::RegisterTemplate() {
    // Tapping the icon opens ItemInfoPopup, so its template is registered along with this one.
    ItemInfoPopup::RegisterTemplate();
    RegisterScreenTemplate<InventoryUsePopup>(kTAG::PopupCanvas, std::function<void(SceneObject&, InventoryUsePopup&)>(BuildUsePopup));
}
