/*
 * Builds and runs one popup window with two pages that share a title and a confirm button.
 * QuestionPopup shows the notice page, and its confirm calls ChargingPopup, which shows the price
 * and the amounts before and after. Confirm there goes to OnTouchConfirm, which checks the
 * remaining count, the price and the holding limit before it sends a request; a successful reply
 * draws the charge page again. m_ChargeType and m_ChargeItem carry the choice between these steps,
 * and each page swaps the listeners of the confirm button.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/ui/common/StaminaChargePopup.h"

#include <algorithm>
#include <optional>

#include "client/foundation/core/Constants.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/StaminaTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/ShortcutUtility.h"
#include "client/services/net/NetworkManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"

namespace {
constexpr float kPAGE_TWEEN_SECONDS = 0.2f;


engine::Text* AddText(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    return UIChild(parent, name, size, position)->AddComponent<engine::Text>();
}

// An item's name beside its icon.
engine::Text* AddName(engine::Transform* parent, const char* name, engine::Vector2 position) {
    engine::Text* text = AddText(parent, name, {340, 40}, position);
    text->SetFontSize(30);
    return text;
}

engine::Image* AddIcon(engine::Transform* parent, const char* name, engine::Vector2 position) {
    auto* image = UIChild(parent, name, {64, 64}, position)->AddComponent<engine::Image>();
    // The icon is only a picture, so it must not take touches.
    image->SetRaycastTarget(false);
    return image;
}

// A page grows in from 90 %.
DOTweenAnimationArray* AddPageTween(engine::SceneObject& page) {
    auto* grow = page.AddComponent<engine::TweenAnimation>();
    grow->m_AnimationType = engine::kTWEEN_ANIMATION_TYPE::Scale;
    grow->m_EndValueV3 = {0.9f, 0.9f, 1};
    // As a "from" tween, the end value above is where the scale starts: the page goes from 0.9 to
    // its own scale.
    grow->m_IsFrom = true;
    grow->m_Duration = kPAGE_TWEEN_SECONDS;
    // Nothing starts by itself; QuestionPopup and ChargingPopup call CreateAndPlay each time they
    // show their page.
    grow->m_AutoGenerate = false;
    grow->m_AutoPlay = false;
    auto* tweens = page.AddComponent<DOTweenAnimationArray>();
    tweens->Reset();
    return tweens;
}

void BuildStaminaChargePopup(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<StaminaChargePopup>();
    popup->ParentCanvasTag = kTAG::PopupCanvas;
    // The cancel listener holds this Ref and not the bare pointer, so a touch that comes after the
    // popup is destroyed finds null and does nothing.
    engine::Ref<StaminaChargePopup> self(popup);

    engine::SceneObject* background = UIChild(t, "Background", {0, 0});
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    background->AddComponent<engine::Image>();
    engine::SceneObject* window = UIChild(t, "Window", {820, 520});
    window->AddComponent<engine::Image>();
    engine::Transform* w = window->GetTransform();
    popup->m_TextPopupTitle = AddText(w, "Title", {700, 60}, {0, 210});

    engine::SceneObject* notice = UIChild(w, "Notice", {760, 260}, {0, 30});
    popup->m_RootNotice = notice;
    popup->m_TextNoticMessage = AddText(notice->GetTransform(), "Message", {740, 200}, {});
    popup->m_NoticeTween = AddPageTween(*notice);

    engine::SceneObject* charge = UIChild(w, "Charge", {760, 300}, {0, 20});
    popup->m_RootCharge = charge;
    engine::Transform* c = charge->GetTransform();
    popup->m_TextChargeMessage = AddText(c, "Message", {740, 80}, {0, 100});
    // The names take most of a row: "Daily Dungeon Ticket", the longest, holds in 340 at 30.
    popup->m_ImageStamina = AddIcon(c, "ChargedIcon", {-330, 20});
    popup->m_NameStamina = AddName(c, "ChargedName", {-115, 20});
    popup->m_TextStaminaBefore = AddText(c, "Before", {110, 40}, {125, 20});
    popup->m_TextStaminaAfter = AddText(c, "After", {110, 40}, {285, 20});
    popup->m_ImageNeedCurrency = AddIcon(c, "PriceIcon", {-330, -60});
    popup->m_NameNeedCurrency = AddName(c, "PriceName", {-115, -60});
    popup->m_TextNeedCurrecny = AddText(c, "Price", {220, 40}, {230, -60});
    popup->m_TextRestChargeCount = AddText(c, "RestCount", {500, 40}, {0, -120});
    popup->m_ChargeTween = AddPageTween(*charge);

    engine::SceneObject* cancel = UIChild(w, "CancelButton", {260, 80}, {-150, -200});
    cancel->AddComponent<engine::Image>();
    cancel->AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (StaminaChargePopup* p = self.Get()) p->OnTouchCancel();
    });
    AddText(cancel->GetTransform(), "Text", {240, 60}, {})->SetText("Cancel");
    engine::SceneObject* confirm = UIChild(w, "ConfirmButton", {260, 80}, {150, -200});
    confirm->AddComponent<engine::Image>();
    // No listener is added here, unlike on the cancel button: what confirm does depends on the
    // page, so the page methods attach it.
    popup->m_ConfirmButton = confirm->AddComponent<engine::Button>();
    popup->m_ConfirmButtonText = AddText(confirm->GetTransform(), "Text", {240, 60}, {});
    popup->m_ConfirmButtonText->SetText("Confirm");
}

using sceneobjects::SetActive;

using sceneobjects::SetText;

std::string ItemName(int itemID) {
    const Item* item = TableManager::Instance()->GetItem(itemID);
    return item ? TextManager::Instance()->GetBundleText(item->Index_Name) : std::string();
}

// Names the config row that OnTouchConfirm reads the holding limit from.
const char* ConfigKeyOf(StaminaChargePopup::ChargeType type) {
    switch (type) {
    case StaminaChargePopup::ChargeType::AIChattingTicket: return "MaxChat";
    case StaminaChargePopup::ChargeType::DailyDungeonTicket: return "MaxDungeonTicket";
    default: return "MaxStamina";
    }
}

void PlayRefused() { SoundManager::Instance()->PlayUI(StaminaChargePopup::kSOUND_REFUSED, true); }
} // namespace

void StaminaChargePopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<StaminaChargePopup>();
    // A path that already has a template is left alone, so calling this repeatedly is harmless.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildStaminaChargePopup);
}

void StaminaChargePopup::Initialization() {
    SUI::Initialization();
    UIOrderManager::Instance()->SetTopSUI<StaminaChargePopup>();
}

void StaminaChargePopup::QuestionPopup(StageReqData::kTYPE chargeType) {
    switch (chargeType) {
    case StageReqData::kTYPE::DailyTicket: QuestionPopup(ChargeType::DailyDungeonTicket); break;
    case StageReqData::kTYPE::ChallengeTicket: QuestionPopup(ChargeType::ChallengeTicket); break;
    default: QuestionPopup(ChargeType::Stamina); break;
    }
}

// None marks a type without charge rows. MaxChargeCount then answers 0 and ChargeRow null without
// asking the tables.
StaminaChargeData::kGROUP StaminaChargePopup::GroupOf(ChargeType chargeType) {
    switch (chargeType) {
    case ChargeType::Stamina: return StaminaChargeData::kGROUP::Stamina;
    case ChargeType::DailyDungeonTicket: return StaminaChargeData::kGROUP::DungeonTicket;
    case ChargeType::AIChattingTicket: return StaminaChargeData::kGROUP::AIChattingTicket;
    default: return StaminaChargeData::kGROUP::None;
    }
}

// Charges already used. Callers add 1 to reach the row of the next charge: after 2 charges, row 3
// gives its price and amount.
int StaminaChargePopup::UserChargeCount(ChargeType chargeType) {
    DataManager* store = DataManager::Instance();
    switch (chargeType) {
    case ChargeType::Stamina: return store->GetStaminaChargeCount();
    case ChargeType::DailyDungeonTicket: return store->GetDungeonTicketChargeCount();
    case ChargeType::AIChattingTicket: return store->GetAIChattingTicketChargeCount();
    default: return 0;
    }
}

int StaminaChargePopup::MaxChargeCount(ChargeType chargeType) {
    const StaminaChargeData::kGROUP group = GroupOf(chargeType);
    return group == StaminaChargeData::kGROUP::None ? 0 : TableManager::Instance()->GetStaminaChargeMaxCount(group);
}

const StaminaChargeData* StaminaChargePopup::ChargeRow(ChargeType chargeType, int count) {
    const StaminaChargeData::kGROUP group = GroupOf(chargeType);
    return group == StaminaChargeData::kGROUP::None ? nullptr : TableManager::Instance()->GetStaminaChargeData(group, count);
}

int StaminaChargePopup::CurrentAmount(ChargeType chargeType) {
    DataManager* store = DataManager::Instance();
    switch (chargeType) {
    case ChargeType::AIChattingTicket: return store->GetAIChattingTicketValue();
    case ChargeType::DailyDungeonTicket: return store->GetDungeonTicketValue();
    // This ticket is counted as an ordinary item stack, while the other types have a value of
    // their own in the store.
    case ChargeType::ChallengeTicket: return store->GetUserItemQty(Constants::ChallengeTicketItemCode);
    default: return store->GetStaminaValue();
    }
}

int StaminaChargePopup::UserChargeCount() const { return UserChargeCount(m_ChargeType); }
// Reads m_ChargeType, so that member must be set first. Callers treat zero and below alike as
// nothing left.
int StaminaChargePopup::RestChargeCount() const { return MaxChargeCount(m_ChargeType) - UserChargeCount(m_ChargeType); }

int StaminaChargePopup::ToItemID(ChargeType chargeType) {
    switch (chargeType) {
    case ChargeType::AIChattingTicket: return Constants::AIChattingTicketItemCode;
    case ChargeType::DailyDungeonTicket: return Constants::DungeonTicketItemCode;
    default: return Constants::StaminaItemCode;
    }
}

// Looks up the item that the next charge would give and keeps it for ChargeItemName. Without such
// a row the item is null, the name turns into an empty string and a warning is logged; the page is
// still drawn.
void StaminaChargePopup::UpdateChargeCurrencyInfo(ChargeType chargeType) {
    const StaminaChargeData* row = ChargeRow(chargeType, UserChargeCount(chargeType) + 1);
    m_ChargeItem = row ? TableManager::Instance()->GetItem(row->ReturnItemID) : nullptr;
    if (!m_ChargeItem)
        engine::Log::Warning("no charge row for charge type " + std::to_string(static_cast<int>(chargeType)));
}

std::string StaminaChargePopup::ChargeItemName() const {
    return m_ChargeItem ? TextManager::Instance()->GetBundleText(m_ChargeItem->Index_Name) : std::string();
}

void StaminaChargePopup::ChargingPopup(ChargeType chargeType) {
    UpdateChargeCurrencyInfo(chargeType);
    // Must follow the update above, because the name comes from m_ChargeItem.
    const std::string name = ChargeItemName();
    // Stops the tween of the page about to be hidden, so that only the page on show is animated.
    if (auto* tween = m_NoticeTween.Get()) tween->DOKill(false);
    SetActive(m_RootCharge, true);
    SetActive(m_RootNotice, false);
    if (auto* tween = m_ChargeTween.Get()) tween->CreateAndPlay();

    // Has to precede RestChargeCount below, which reads the member while the other helpers take
    // the type as an argument.
    m_ChargeType = chargeType;
    const int count = UserChargeCount(chargeType);
    const int rest = RestChargeCount();
    const int max = MaxChargeCount(chargeType);
    // Not capped at the maximum. If the table has no row for the next charge, the amount is 0 and
    // the "after" figure equals the "before" one.
    const StaminaChargeData* next = ChargeRow(chargeType, count + 1);
    const int amount = next ? next->AmountValue : 0;
    const int current = CurrentAmount(chargeType);
    SetText(m_TextStaminaBefore, std::to_string(current));
    SetText(m_TextStaminaAfter, std::to_string(current + amount));
    // Capped, so the price stays readable once all charges are used. With a maximum of 5, a count
    // of 2 reads row 3, and a count of 5 reads row 5 again instead of 6.
    const StaminaChargeData* price = ChargeRow(chargeType, std::min(count + 1, max));
    SetText(m_TextNeedCurrecny, price ? std::to_string(price->Qty) : std::string());

    TextManager* texts = TextManager::Instance();
    SetText(m_TextPopupTitle, texts->GetBundleTextFormating(kTEXT_CHARGE_TITLE, {name}));
    // Korean particles depend on the sound that ends the word before them, so they are settled
    // only after the item name has been put in.
    SetText(m_TextChargeMessage, Josa::ReplaceJosa(texts->GetBundleTextFormating(kTEXT_CHARGE_MESSAGE, {name, amount})));
    SetText(m_TextRestChargeCount, texts->GetBundleTextFormating(kTEXT_REST_COUNT, {rest, max}));
    if (price) {
        ResourcesLoad::UpdateItemImage(m_ImageNeedCurrency.Get(), price->PayItemID);
        ResourcesLoad::UpdateItemImage(m_ImageStamina.Get(), price->ReturnItemID);
        SetText(m_NameNeedCurrency, ItemName(price->PayItemID));
    }
    SetText(m_NameStamina, name);

    if (engine::Button* confirm = m_ConfirmButton.Get()) {
        confirm->SetInteractable(rest > 0);
        // The two pages attach their listeners differently: the notice page by a stored handle,
        // this one by owner. Both are removed before one is added, because this method also runs
        // again after each successful charge, and a leftover listener would make one touch act
        // twice.
        if (m_HasQuestionListener) confirm->OnClick().RemoveListener(m_QuestionListener);
        m_HasQuestionListener = false;
        confirm->OnClick().RemoveListeners(this);
        confirm->OnClick().AddListener(this, [this] { OnTouchConfirm(); });
    }
}

void StaminaChargePopup::QuestionPopup(ChargeType chargeType) {
    UpdateChargeCurrencyInfo(chargeType);
    // Mirrors ChargingPopup: the other page's tween is stopped, the pages are switched, then this
    // page's tween plays.
    if (auto* tween = m_ChargeTween.Get()) tween->DOKill(false);
    SetActive(m_RootCharge, false);
    SetActive(m_RootNotice, true);
    if (auto* tween = m_NoticeTween.Get()) tween->CreateAndPlay();
    m_ChargeType = chargeType;

    TextManager* texts = TextManager::Instance();
    SetText(m_TextPopupTitle, texts->GetBundleText(kTEXT_NOTICE_TITLE));
    const int itemID = ToItemID(chargeType);
    // The lookup starts at row 1: a stored count of 0 becomes 1, while 3 stays 3.
    const int count = std::max(1, DataManager::Instance()->GetChargeCount(itemID));
    // This overload searches by the item's ID, where ChargeRow searches by charge group.
    const StaminaChargeData* row = TableManager::Instance()->GetStaminaChargeData(itemID, count);
    const int payItem = row ? row->PayItemID : 0;
    SetText(m_TextNoticMessage,
            Josa::ReplaceJosa(texts->GetBundleTextFormating(kTEXT_NOTICE_MESSAGE, {ChargeItemName(), ItemName(payItem)})));

    engine::Button* confirm = m_ConfirmButton.Get();
    if (!confirm) return;
    // The page's confirm asks once: it turns the popup into the charge page.
    confirm->SetInteractable(true);
    // Removes the charge page's OnTouchConfirm, and below it an earlier question listener, so that
    // one touch on this page can only open the charge page.
    confirm->OnClick().RemoveListeners(this);
    if (m_HasQuestionListener) confirm->OnClick().RemoveListener(m_QuestionListener);
    // The handle is kept because this listener has no owner to remove it by. The type is captured
    // by value, so the charge page opens for the type asked about here.
    m_QuestionListener = confirm->OnClick().AddListener([this, chargeType] { ChargingPopup(chargeType); });
    m_HasQuestionListener = true;
}

// Runs its checks from cheapest to last: pending request, remaining charges, price row, ability to
// pay, holding limit. Each refusal after the first plays the refused sound and returns before
// anything is sent, so the popup stays as it was.
void StaminaChargePopup::OnTouchConfirm() {
    // One request at a time: further touches are ignored without a sound until the reply or Close
    // clears the flag.
    if (m_IsWaitForResponse) return;
    if (RestChargeCount() <= 0) {
        PlayRefused();
        return;
    }
    const int count = UserChargeCount();
    const StaminaChargeData* price = ChargeRow(m_ChargeType, std::min(count + 1, MaxChargeCount(m_ChargeType)));
    if (!price) {
        PlayRefused();
        return;
    }
    engine::Ref<StaminaChargePopup> self(this);
    // A true result ends the confirm here, with no charge request. The callback closes this popup
    // and goes through the Ref, since the popup may be gone by the time it is called.
    if (ShortcutUtility::TryOpenShop(price->PayItemID, price->Qty, [self] {
            if (StaminaChargePopup* p = self.Get()) p->OnEscapeEvent();
        }, nullptr)) {
        PlayRefused();
        return;
    }
    const int current = CurrentAmount(m_ChargeType);
    const StaminaChargeData* next = ChargeRow(m_ChargeType, count + 1);
    const int amount = next ? next->AmountValue : 0;
    const ConfigData* config = TableManager::Instance()->GetConfigData(ConfigKeyOf(m_ChargeType));
    // The limit is the second value of the config row. With the row or that value absent it is 0,
    // so a positive total is refused.
    const int holdingMax = config && config->ConfigValue.size() > 1 ? config->ConfigValue[1].ToInt() : 0;
    // Reaching the limit exactly is allowed. With a limit of 999 and a charge of 60, holding 939
    // passes at 999, while holding 950 is refused at 1010.
    if (current + amount > holdingMax) {
        const std::string message = Josa::ReplaceJosa(
            TextManager::Instance()->GetBundleTextFormating(kTEXT_HOLDING_LIMIT, {ChargeItemName(), holdingMax}));
        // The text is captured by copy, so the box does not depend on this function's local
        // variable.
        PrefabCreator::CreateSUI<CommonPopup>([message](CommonPopup* box) {
            UIOrderManager::Instance()->SetTopSUI(box);
            box->SetEscapeEvent(true);
            box->ShowOneButtonPopup(message, std::nullopt, nullptr);
        });
        PlayRefused();
        return;
    }
    // Set before the call, so that even a reply delivered during it would clear the flag
    // afterwards and not leave it stuck.
    m_IsWaitForResponse = true;
    // The request carries the number of the enumerator, so renumbering ChargeType would change
    // what is sent.
    NetworkManager::Instance()->ReqItemCharge(static_cast<int>(m_ChargeType), [self](const platform::JSONNode&, bool isError) {
        // Cancel or the back key may have closed the popup while the request ran.
        StaminaChargePopup* popup = self.Get();
        if (!popup) return;
        // Cleared before the error check, so that a failed request can be tried again from the
        // same page.
        popup->m_IsWaitForResponse = false;
        if (isError) return;
        SoundManager::Instance()->PlayUI(kSOUND_CHARGED, true);
        // Reads the count, balance and next price from the store again, and disables confirm if
        // that was the last charge.
        popup->ChargingPopup(popup->m_ChargeType);
        // Raised only after a successful reply and once this page is redrawn; an error or a closed
        // popup raises nothing.
        OnRefreshStamina.Invoke();
    });
}

void StaminaChargePopup::OnTouchCancel() { Close(); }
void StaminaChargePopup::OnEscapeEvent() { Close(); }

void StaminaChargePopup::Close() {
    // Cleared before the destroy call, after which this object may no longer be touched.
    m_IsWaitForResponse = false;
    UIInstanceManager::Instance()->Destroy<StaminaChargePopup>();
}
