/*
 * Runs a quantity popup in which a slider picks how many units of one item to trade for another,
 * and builds its layout in code. An opener calls one of the three Update functions, which store
 * the mode, the rate and the largest payable count, fill the labels and then move the slider. A
 * slider change ends in OnChangedSlider, which sets the count and repaints both item cells.
 * OnConfirm sends the request that fits the mode, and the answer closes the popup. Hiding plays a
 * clip whose event reaches OnHideAnimationEnd, and that raises Closed and destroys the popup.
 */
#include "client/features/gacha/GachaPropertyBuyPopup.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SoundData.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/services/sound/SoundJukebox.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/CommonPopupButton.h"
#include "client/ui/common/ShortcutUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace {

// A configuration text read as a whole number; 0 when it is not one.
int WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" parses as 12 without an error but stops at the "a", and a
    // number too big for int gives an error. Either way the result is 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A missing row, or one with too few values, reads as 0. A unit price of 0 then makes Affordable
// return 0, so the popup opens with nothing to trade.
int ConfigInt(const ConfigData* row, size_t position) {
    return row && position < row->ConfigValue.size() ? row->ConfigValue[position].ToInt() : 0;
}

// How many whole units the player can pay for: 250 owned at 100 a unit gives 2. A price of zero or
// less gives 0, which also keeps the division valid, and a negative quantity counts as none. The
// result is never negative, which the clamp in SetUp needs.
int Affordable(int paidItem, int perUnit) {
    if (perUnit <= 0) return 0;
    return std::max(0, DataManager::Instance()->GetUserItemQty(paidItem)) / perUnit;
}

// Paints a cell from a record made only for display. The count comes in as 64 bits because callers
// multiply a slider value by a unit amount, and it is cut to the int range here instead of
// wrapping.
void ShowItem(const engine::Ref<InventoryItemSlot>& cell, int item, int64_t count) {
    InventoryItemSlot* slot = cell.Get();
    if (!slot) return;
    auto record = std::make_shared<UserItemData>(item);
    record->count = static_cast<int>(std::clamp<int64_t>(count, 0, std::numeric_limits<int>::max()));
    slot->UpdateUI(record, InventoryItemSlot::kTEXT_OPTION::Default);
}

using sceneobjects::SetActive;

// A missing label reads as empty text, so OnChangedSlider can compare the two end labels without
// testing them first.
std::string LabelText(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : std::string(); }

} // namespace

void GachaPropertyBuyPopup::Initialization() {
    SUI::Initialization();
    // Must match the action name of the event that BuildPopup puts into the hide clip; this is how
    // the end of the clip gets to destroy the popup.
    RegisterAction(kHIDE_END_ACTION, [this] { OnHideAnimationEnd(); });
    engine::Ref<GachaPropertyBuyPopup> self(this);
    // The listener keeps a Ref and resolves it at the press, so it does nothing once the popup is
    // gone. A button that is not set, or has no engine::Button on its own object, is passed over.
    const auto bind = [&](const engine::Ref<CommonPopupButton>& button, void (GachaPropertyBuyPopup::*action)()) {
        CommonPopupButton* b = button.Get();
        engine::Button* press = b ? b->GetSceneObject()->GetComponent<engine::Button>() : nullptr;
        if (!press) return;
        press->OnClick().AddListener([self, action] {
            if (GachaPropertyBuyPopup* popup = self.Get()) (popup->*action)();
        });
    };
    // The left button shares the escape path, so it too works only while this popup is the top one
    // and not already hiding.
    bind(m_LeftButton, &GachaPropertyBuyPopup::OnEscapeEvent);
    bind(m_RightButton, &GachaPropertyBuyPopup::OnConfirm);
}

// Looks the product up anew from m_ConfigKey on each call, with the first value of that row as the
// product's index. The key must be set before this is called, and callers must expect null.
const ShopData* GachaPropertyBuyPopup::Product() const {
    TableManager* tables = TableManager::Instance();
    return tables->GetShopData(ConfigInt(tables->GetConfigData(m_ConfigKey), 0));
}

void GachaPropertyBuyPopup::UpdateExchangeUI(const std::string& configKey, int slider) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(configKey);
    if (!row) engine::Log::Error("exchange: no configuration row \"" + configKey + "\"");
    // The row holds the paid item, its amount per unit and the received item in that order; the
    // received amount per unit is in the row's text. With no row all four are 0, so the largest
    // count is 0 too.
    const Rate rate{ConfigInt(row, 0), ConfigInt(row, 1), ConfigInt(row, 2), row ? WholeNumber(row->StringValue) : 0};
    // Kept apart from the rate for OnConfirm, which opens the shop for this item when the chosen
    // count is 0.
    m_itemCode = rate.PaidItem;
    SetUp(kMODE::Exchange, configKey, rate, Affordable(rate.PaidItem, rate.PaidPerUnit), slider);
}

void GachaPropertyBuyPopup::UpdatePurchaseUI(const std::string& configKey, int slider) {
    // Set ahead of SetUp because Product() reads it in the condition below.
    m_ConfigKey = configKey;
    Rate rate;
    int most = 0;
    if (const ShopData* product = Product()) {
        rate.PaidItem = product->BuyCostItem;
        rate.PaidPerUnit = product->BuyCostItemQty;
        // Only the first entry of the product's contents is taken, since the popup has one cell
        // for what is received. An empty list leaves the received item and amount at 0.
        for (const ShopProductListData& content : TableManager::Instance()->GetShopProductContents(product->ProductListGroup)) {
            rate.GotItem = content.RewardTypeParam;
            rate.GotPerUnit = content.RewardTypeQty;
            break;
        }
        // One request may not buy past the product's own limit: the server refuses it.
        most = std::min(Affordable(rate.PaidItem, rate.PaidPerUnit), std::max(0, product->RestPurchaseCountAtOneTime()));
    } else {
        engine::Log::Error("ticket purchase: \"" + configKey + "\" names no shop product");
    }
    SetUp(kMODE::Purchase, configKey, rate, most, slider);
}

// Shared by Exchange and Purchase. The fields and labels are set before StartAt, because the
// refresh it sets off reads the mode, key, rate, limit and label texts; moving it earlier would
// paint the previous set-up.
void GachaPropertyBuyPopup::SetUp(kMODE mode, const std::string& configKey, const Rate& rate, int most, int slider) {
    m_PopupMode = mode;
    m_ConfigKey = configKey;
    m_Rate = rate;
    // Keeps what the opener asked for, even when the slider cannot reach it: a need of 5 with 3
    // affordable stays 5 here while the slider starts at 3.
    m_Need = slider;
    m_MaxExchange = most;
    if (SliderJukebox* jukebox = m_SliderJukeBox.Get()) jukebox->SetSliderValue(0);
    if (engine::Slider* s = m_Slider.Get()) {
        s->SetWholeNumbers(true);
        s->SetMinValue(0);
        s->SetMaxValue(static_cast<float>(most));
    }
    FillLabels(rate.PaidItem, rate.GotItem);
    // The clamp needs a limit of at least 0, which both callers ensure. A request for 5 with a
    // limit of 3 starts at 3, and a negative request starts at 0.
    StartAt(std::clamp(slider, 0, most));
}

void GachaPropertyBuyPopup::FillLabels(int paidItem, int gotItem) {
    // The left label says 1 although the slider itself goes down to 0. OnChangedSlider compares
    // this text with the right label, so changing it also changes when the slider group is hidden.
    if (engine::Text* t = m_MinLabel.Get()) t->SetText("1");
    if (engine::Text* t = m_MaxLabel.Get()) t->SetText(std::to_string(m_MaxExchange));
    TextManager* texts = TextManager::Instance();
    const std::string message = texts->GetBundleTextFormating(kTEXT_MESSAGE, {texts->GetItemName(paidItem), texts->GetItemName(gotItem)});
    // Josa are Korean particles whose form depends on the word before them, so they can be settled
    // only after the item names are in the text.
    if (engine::Text* t = m_MesssageLabel.Get()) t->SetText(Josa::ReplaceJosa(message));
}

// Brings the popup to a starting count and makes sure it is painted once. When the slider is
// missing or already at that value, the handler is called directly rather than counting on a
// change event; otherwise the slider's listener makes the call.
void GachaPropertyBuyPopup::StartAt(int value) {
    engine::Slider* s = m_Slider.Get();
    if (!s || static_cast<int>(s->Value()) == value) {
        OnChangedSlider(static_cast<float>(value));
        return;
    }
    s->SetValue(static_cast<float>(value));
}

void GachaPropertyBuyPopup::UpdateUIForRoulette(const RouletteGroupData* group, int slider) {
    // Without a group or a price the popup keeps its earlier mode and contents.
    if (!group || group->RouletteCurrencyExchange.empty()) return;
    // Only the first price of the group is offered; further ones are not read.
    const RouletteGroupData::RouletteExchangeData& price = group->RouletteCurrencyExchange.front();
    m_PopupMode = kMODE::Roulette;
    m_RouleteGroupId = group->RouletteGroup;
    m_CostItemId = price.ItemID;
    // At least 1, so that Affordable and the cost shown in the cells work with a real price.
    m_CostPerUnit = std::max(1, price.Qty);
    m_TicketItemId = group->RouletteCurrencyItemID;
    m_TicketPerUnit = 1;
    m_Rate = {m_CostItemId, m_CostPerUnit, m_TicketItemId, m_TicketPerUnit};
    m_Need = slider;
    m_MaxExchange = Affordable(m_CostItemId, m_CostPerUnit);
    FillLabels(m_CostItemId, m_TicketItemId);
    if (SliderJukebox* jukebox = m_SliderJukeBox.Get()) jukebox->SetSliderValue(0);
    ShowItem(m_FromSlot, m_CostItemId, m_CostPerUnit);
    ShowItem(m_ToSlot, m_TicketItemId, 1);
    if (engine::Slider* s = m_Slider.Get()) {
        s->SetWholeNumbers(true);
        s->SetMinValue(0);
        s->SetMaxValue(static_cast<float>(m_MaxExchange));
        // The listener made by BuildPopup is registered under the same owner, so this takes it
        // away before the new one is added. Without it a change would run OnChangedSlider twice,
        // and once more for each further call.
        s->OnValueChanged().RemoveListeners(this);
        engine::Ref<GachaPropertyBuyPopup> self(this);
        s->OnValueChanged().AddListener(this, [self](float value) {
            if (GachaPropertyBuyPopup* popup = self.Get()) popup->OnChangedSlider(value);
        });
    }
    StartAt(slider);
}

void GachaPropertyBuyPopup::OnChangedSlider(float changed) {
    const int value = static_cast<int>(changed);
    if (SliderJukebox* jukebox = m_SliderJukeBox.Get()) jukebox->NotifiySliderValue(static_cast<float>(value));
    // OnConfirm sends this count, not the slider's current value, so what is requested is what was
    // last painted.
    m_ExchangeCount = value;
    if (engine::Text* t = m_ExchangeLabel.Get()) t->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_COUNT, {value}));
    switch (m_PopupMode) {
    case kMODE::Exchange:
    case kMODE::Purchase:
        // Without a key there is no rate to paint. The break leaves only the switch, so the slider
        // group below is still updated.
        if (m_ConfigKey.empty()) break;
        // With a limit of 0 both covers are on, since 0 is then both the lowest and the highest
        // count.
        SetActive(m_MaxDimmed, value >= m_MaxExchange);
        SetActive(m_MinDimmed, value == 0);
        // The cast comes before the multiplication: 50,000 units at 50,000 each make
        // 2,500,000,000, which does not fit an int.
        ShowItem(m_FromSlot, m_Rate.PaidItem, static_cast<int64_t>(value) * m_Rate.PaidPerUnit);
        m_ExchangeItem = m_Rate.GotItem;
        ShowItem(m_ToSlot, m_Rate.GotItem, static_cast<int64_t>(value) * m_Rate.GotPerUnit);
        break;
    case kMODE::Roulette: {
        SetActive(m_MinDimmed, value == 0);
        const int64_t owned = DataManager::Instance()->GetUserItemQty(m_CostItemId);
        // The limit was worked out when the popup was filled, while the owned quantity is read at
        // each change, so the plus side is also covered when the player has since spent some of
        // the cost item.
        SetActive(m_MaxDimmed, value >= m_MaxExchange || owned < static_cast<int64_t>(value) * m_CostPerUnit);
        // At 0 the cells still show what one ticket costs.
        const int64_t n = std::max(value, 1);
        // With a cost of 30, count 0 shows 30 for 1 ticket and count 4 shows 120 for 4.
        ShowItem(m_FromSlot, m_CostItemId, m_CostPerUnit * n);
        ShowItem(m_ToSlot, m_TicketItemId, n);
        break;
    }
    case kMODE::None: break;
    }
    // The labels are equal only when the limit is 1, and then there is nothing to slide. At a
    // limit of 0 they read 1 and 0, so the group stays visible.
    SetActive(m_SliderGroup, LabelText(m_MinLabel) != LabelText(m_MaxLabel));
}

// The step goes through the slider, so the count and cells follow by its change event. There is no
// range check here; the bounds are those given to the slider.
void GachaPropertyBuyPopup::OnTouchValueButton(int changedValue) {
    if (engine::Slider* s = m_Slider.Get()) s->SetValue(s->Value() + static_cast<float>(changedValue));
}

void GachaPropertyBuyPopup::OnConfirm() {
    // m_IsBlockedInteraction is set just before a request goes out and is not cleared again, so
    // one popup sends at most one request.
    if (m_IsHiding || m_IsBlockedInteraction) return;
    engine::Ref<GachaPropertyBuyPopup> self(this);
    // Closes on success and failure alike, as both arguments are ignored.
    const auto closeOnAnswer = [self](const platform::JSONNode&, bool) {
        if (GachaPropertyBuyPopup* popup = self.Get()) popup->Close();
    };
    NetworkManager* network = NetworkManager::Instance();
    const int count = m_ExchangeCount;
    switch (m_PopupMode) {
    case kMODE::Exchange:
        if (count < 1) {
            // Copied before Close(), which runs the whole ending at once when there is no hide
            // clip and can destroy the popup that holds them.
            const int item = m_itemCode, price = m_Rate.PaidPerUnit;
            Close();
            ShortcutUtility::TryOpenShop(item, price, nullptr, nullptr);
            return;
        }
        m_IsBlockedInteraction = true;
        network->ReqItemExchange(m_ExchangeItem, count, closeOnAnswer);
        return;
    case kMODE::Purchase: {
        const ShopData* product = Product();
        if (count < 1 || !product) {
            // With a product but a count of 0, the shop opens for the item that pays for it;
            // without a product there is nothing to point to and the popup just closes.
            if (product) ShortcutUtility::TryOpenShop(product->BuyCostItem, product->BuyCostItemQty, nullptr, nullptr);
            Close();
            return;
        }
        m_IsBlockedInteraction = true;
        // The purchase's outcome event also comes for a refused purchase, which calls no callback.
        network->OnPurchaseResult.Remove(this);
        // This handler and closeOnAnswer can both arrive for one purchase. The second one is
        // harmless, because Close() does nothing while the popup is hiding and the Ref is tested
        // once it is gone.
        network->OnPurchaseResult.Add(this, [self](NetworkManager::kPURCHASE_RESPONSE) {
            NetworkManager::Instance()->OnPurchaseResult.Remove(self.Get());
            if (GachaPropertyBuyPopup* popup = self.Get()) popup->Close();
        });
        network->ReqPurchase(product->Index, count, nullptr, closeOnAnswer);
        return;
    }
    case kMODE::Roulette:
        if (count < 1) {
            Close();
            Currency.Invoke();
            UIToastCanvas::Instance()->ShowToast(TextManager::Instance()->GetBundleText(kTEXT_NO_CURRENCY));
            SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
            return;
        }
        m_IsBlockedInteraction = true;
        network->ReqRouletteExchange(m_RouleteGroupId, count, [self](const platform::JSONNode&, bool isError) {
            GachaPropertyBuyPopup* popup = self.Get();
            if (!popup) return;
            // A refused exchange is reported by the network layer; the popup only closes.
            if (isError) {
                popup->Close();
                return;
            }
            RedDotManager::Instance()->LocalRedDot(RedDotManager::RefreshType::Roulette);
            popup->Close();
            popup->Confirmed.Invoke();
            TextManager* texts = TextManager::Instance();
            const std::string message =
                Josa::ReplaceJosa(texts->GetBundleTextFormating(kTEXT_BOUGHT, {texts->GetBundleText(kTEXT_ROULETTE_TICKET)}));
            // The box captures the finished text and nothing of this popup, which is already
            // closing.
            PrefabCreator::CreateOrGetSUI<CommonPopup>([message](CommonPopup* box) {
                box->SetEscapeEvent(true);
                box->ShowOneButtonPopup(message, std::nullopt, nullptr);
            });
        });
        return;
    case kMODE::None: return;
    }
}

void GachaPropertyBuyPopup::Show() {
    SUI::Show();
    // Close, OnEscapeEvent and OnConfirm do nothing while this flag is set, so a popup shown again
    // has to clear it.
    m_IsHiding = false;
    if (engine::Animation* animation = m_PopupAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_PopupAnimationShow);
}

// The flag goes up first, so presses during the clip are ignored. With the clip,
// OnHideAnimationEnd comes from its event; without an animation or that clip it is called right
// here, and the popup may be gone when Hide returns.
void GachaPropertyBuyPopup::Hide() {
    m_IsHiding = true;
    engine::Animation* animation = m_PopupAnimation.Get();
    if (animation && animation->HasClip(m_PopupAnimationHide)) AnimationExtension::PlayNaturally(*animation, m_PopupAnimationHide);
    else OnHideAnimationEnd();
}

// The guard keeps a second close from restarting the hide clip, as Hide itself does not test the
// flag.
void GachaPropertyBuyPopup::Close() {
    if (!m_IsHiding) Hide();
}

void GachaPropertyBuyPopup::OnEscapeEvent() {
    if (m_IsHiding) return;
    // An escape meant for a screen above this one must not close the popup beneath it.
    if (UIOrderManager::Instance()->GetTopSUI(ParentCanvasTag, true) != this) return;
    Hide();
}

void GachaPropertyBuyPopup::OnHideAnimationEnd() {
    NetworkManager::Instance()->OnPurchaseResult.Remove(this);
    // The listeners are moved out and the member cleared before they run, so they run once, and
    // one added to Closed by a listener is not called in this round.
    engine::Event<> closed = std::move(Closed);
    Closed.Clear();
    closed.Invoke();
    // Comes last, after the listeners have run; nothing here may use a member after it.
    UIInstanceManager::Instance()->Destroy<GachaPropertyBuyPopup>();
}

namespace {

// Length of both clips and also the time of the hide event, so that the event sits at the clip's
// end.
constexpr float kCLIP_SECONDS = 0.2f;

// Fills the slot reference it is given. If no slot can be made, the reference stays as it was and
// ShowItem passes over the empty cell.
engine::SceneObject* Cell(engine::Transform* parent, const char* name, engine::Vector2 at, engine::Ref<InventoryItemSlot>& slot) {
    engine::SceneObject* holder = UIChild(parent, name, {140, 140}, at);
    engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryItemSlot>(), holder->GetTransform());
    if (made) slot = made->GetComponent<InventoryItemSlot>();
    return holder;
}

CommonPopupButton* PopupButton(engine::Transform* parent, const char* name, engine::Vector2 at, CommonPopupButton::kTYPE kind) {
    engine::SceneObject* obj = UIChild(parent, name, {300, 90}, at);
    // On the same object as the CommonPopupButton, because Initialization looks for it there when
    // it binds the press.
    obj->AddComponent<engine::Button>();
    auto* button = obj->AddComponent<CommonPopupButton>();
    button->m_Background = obj->AddComponent<engine::Image>();
    button->m_Text = templatebricks::Label(obj->GetTransform(), "Text", {280, 80}, {}, 32);
    button->m_Text->SetColor({0.1f, 0.1f, 0.12f, 1});
    button->UpdateButton(kind);
    return button;
}

// A step button with the cover that marks its end of the slider.
engine::SceneObject* StepButton(engine::Transform* parent, const char* name, engine::Vector2 at, const char* caption, int step,
                                engine::Ref<GachaPropertyBuyPopup> self) {
    // The result of the function is the cover, not this button: the caller keeps it as m_MinDimmed
    // or m_MaxDimmed, and OnChangedSlider turns it on and off.
    engine::SceneObject* button = UIButtonChild(parent, name, {84, 70}, at, [self, step] {
        if (GachaPropertyBuyPopup* p = self.Get()) p->OnTouchValueButton(step);
    });
    button->GetComponent<engine::Image>()->SetColor({0.26f, 0.3f, 0.4f, 1});
    templatebricks::Label(button->GetTransform(), "Label", {84, 70}, {}, 30)->SetText(caption);
    engine::SceneObject* dimmed = UIChild(button->GetTransform(), "Dimmed", {84, 70});
    UIFill(dimmed, {0.1f, 0.1f, 0.1f, 0.7f});
    dimmed->SetActive(false);
    return dimmed;
}

void BuildPopup(engine::SceneObject& root, GachaPropertyBuyPopup& popup) {
    engine::Transform* rect = root.GetTransform();
    UIStretch(rect);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    engine::SceneObject* board = UIChild(rect, "Board", {960, 660});
    engine::Transform* b = board->GetTransform();
    UIPopupFrame(b);
    popup.m_MesssageLabel = templatebricks::Label(b, "Message", {880, 110}, {0, 250}, 32);
    Cell(b, "FromSlot", {-200, 100}, popup.m_FromSlot);
    templatebricks::Label(b, "Arrow", {120, 80}, {0, 100}, 48)->SetText(">");
    Cell(b, "ToSlot", {200, 100}, popup.m_ToSlot);
    popup.m_ExchangeLabel = templatebricks::Label(b, "ExchangeLabel", {400, 50}, {0, -20}, 30);

    engine::Ref<GachaPropertyBuyPopup> self(&popup);
    engine::SceneObject* group = UIChild(b, "SliderGroup", {880, 120}, {0, -120});
    popup.m_SliderGroup = group;
    engine::Transform* g = group->GetTransform();
    engine::SceneObject* track = UIChild(g, "Slider", {560, 28}, {0, 20});
    track->AddComponent<engine::Image>()->SetColor({0.18f, 0.2f, 0.26f, 1});
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0);
    // Both ends stay at 0 until an Update function sets the real limit.
    slider->SetMaxValue(0);
    // A handle rather than a fill: at the lower end a fill has no width.
    engine::SceneObject* area = UIChild(track->GetTransform(), "HandleArea", {});
    UIStretch(area->GetTransform());
    engine::SceneObject* handle = UIChild(area->GetTransform(), "Handle", {28, 44});
    handle->AddComponent<engine::Image>()->SetColor({0.95f, 0.7f, 0.25f, 1});
    slider->SetHandleRect(engine::Ref<engine::Transform>(handle->GetTransform()));
    // Owned by the popup, so that the roulette's own registration replaces it.
    slider->OnValueChanged().AddListener(&popup, [self](float value) {
        if (GachaPropertyBuyPopup* p = self.Get()) p->OnChangedSlider(value);
    });
    popup.m_Slider = slider;
    popup.m_SliderJukeBox = track->AddComponent<SliderJukebox>();
    // The end labels sit at 280 on either side, half of the 560 wide track, so each is centred
    // under its end.
    popup.m_MinLabel = templatebricks::Label(g, "MinLabel", {100, 36}, {-280, -30}, 24);
    popup.m_MaxLabel = templatebricks::Label(g, "MaxLabel", {100, 36}, {280, -30}, 24);
    // At 390 from the centre an 84 wide button covers 348 to 432, clear of the track's end at 280
    // and within the group's half width of 440.
    popup.m_MinDimmed = StepButton(g, "Minus", {-390, 20}, "-", -1, self);
    popup.m_MaxDimmed = StepButton(g, "Plus", {390, 20}, "+", 1, self);

    popup.m_LeftButton = PopupButton(b, "Left", {-170, -260}, CommonPopupButton::kTYPE::Cancel);
    popup.m_RightButton = PopupButton(b, "Right", {170, -260}, CommonPopupButton::kTYPE::Confirm);

    // Named from the same member that Hide() asks for; a different name would make Hide() skip the
    // clip and end at once.
    auto hideClip = engine::AnimationClip::Create(popup.m_PopupAnimationHide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    hideClip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, GachaPropertyBuyPopup::kHIDE_END_ACTION));
    popup.m_PopupAnimation =
        UIClips(root, {engine::AnimationClip::Create(popup.m_PopupAnimationShow, kCLIP_SECONDS, engine::kWRAP_MODE::Once), hideClip});
}

} // namespace

void GachaPropertyBuyPopup::RegisterTemplate() {
    // Cell() instantiates this template by its path, so it is registered ahead of the popup that
    // needs it.
    InventoryItemSlot::RegisterTemplate();
    RegisterScreenTemplate<GachaPropertyBuyPopup>(kTAG::PopupCanvas, BuildPopup);
}
