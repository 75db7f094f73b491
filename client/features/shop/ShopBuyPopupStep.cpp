/*
 * Shows a chain of step products as a row of tickets and buys the one selected. UpdatePopup takes
 * tickets from the pool, fills them and switches on an open one; its toggle calls OnToggle, which
 * sends the ticket through UIInstanceManager to ReceiveObject, and that fills the popup with the
 * ticket's product. After a purchase the popup moves on to the next step when that one is open.
 * Tickets go back to the pool through ClearSteps, on each refill and on disposal.
 */
#include <iterator>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

// Finishes a running tween first, so that two tweens never drive the same scale when a ticket is
// switched on and off quickly.
void ScaleTo(engine::Transform* t, float scale) {
    engine::TweenEngine::Complete(t);
    engine::DOScale(t, scale, ShopPopupStep::kSCALE_SECONDS)->SetEase(engine::kEASE::OutExpo);
}

} // namespace

// ---- ShopPopupStep ---------------------------------------------------------

void ShopPopupStep::UpdateUI(const ShopData& product, bool isFinalStep) {
    engine::Transform* t = GetTransform();
    // A pooled ticket may still be scaling; completing that tween first keeps it from overwriting
    // the scale set next.
    engine::TweenEngine::Complete(t);
    t->SetLocalScale({kSCALE_OFF, kSCALE_OFF, kSCALE_OFF});
    Data = &product;
    TextManager* texts = TextManager::Instance();
    if (engine::Text* level = m_StepLevelText.Get())
        level->SetText(texts->GetBundleTextFormating(kSTEP_LEVEL_TEXT, {TableManager::Instance()->GetShopStepLevel(product)}));
    if (engine::Text* name = m_ProductName.Get()) name->SetText(texts->GetBundleText(product.ProductIconName));
    // The order matters: a step with nothing left to buy is Purchased even if its condition holds.
    // With 1 left, the condition decides between Open and Lock. An Open ticket starts at the large
    // scale, as UpdatePopup is about to switch it on.
    if (product.RestPurchaseCount() < 1) {
        State = kSTATE::Purchased;
    } else if (product.ConditionPrePurchased()) {
        State = kSTATE::Open;
        t->SetLocalScale({kSCALE_ON, kSCALE_ON, kSCALE_ON});
    } else {
        State = kSTATE::Lock;
    }
    SetShown(m_StatePurchased, State == kSTATE::Purchased);
    SetShown(m_StateLock, State == kSTATE::Lock);
    SetShown(m_TicketFinal, isFinalStep);
    SetShown(m_TicketNormal, !isFinalStep);
}

void ShopPopupStep::OnToggle(bool isOn) {
    if (isOn) UIInstanceManager::Instance()->SendObject<ShopBuyPopupStep>(ShopBuyPopup::kNOTIFY::SelectStep, this);
    ScaleTo(GetTransform(), isOn ? kSCALE_ON : kSCALE_OFF);
}

void ShopPopupStep::SetToggleGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
}

bool ShopPopupStep::IsOn() const { return m_Toggle && m_Toggle->IsOn(); }

void ShopPopupStep::SetIsOn(bool on) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(on);
}

void ShopPopupStep::DisposeObject() {
    SBehaviour::DisposeObject();
    Data = nullptr;
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // The ticket leaves its group before it is switched off, and the switch is silent, so
        // returning it to the pool neither disturbs the other toggles nor runs OnToggle. The push
        // comes last, once the ticket is reset.
        toggle->SetGroup(nullptr);
        toggle->SetIsOnWithoutNotify(false);
    }
    engine::TweenEngine::Complete(GetTransform());
    Pooling::Instance()->Push<ShopPopupStep>(this);
}

// ---- ShopBuyPopupStep ------------------------------------------------------

void ShopBuyPopupStep::Initialization() {
    ShopBuyPopup::Initialization();
    PrefabCreator::CreatePoolBundle<ShopPopupStep>(1);
}

void ShopBuyPopupStep::DisposeObject() {
    ShopBuyPopup::DisposeObject();
    ClearSteps();
}

void ShopBuyPopupStep::ClearSteps() {
    for (const auto& slot : m_StepSlots)
        if (ShopPopupStep* s = slot.Get()) s->DisposeObject();
    m_StepSlots.clear();
}

void ShopBuyPopupStep::UpdatePopup(const ShopData& product) {
    ShopBuyPopup::UpdatePopup(product);
    ClearSteps();
    // Moves the group's selection to the empty toggle before new tickets join. If none of them is
    // Open, it stays there and no ticket is selected.
    if (engine::Toggle* empty = m_StepEmptyToggle.Get()) empty->SetIsOn(true);
    const std::list<const ShopData*>& chain = TableManager::Instance()->GetShopStepDatas(product);
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        ShopPopupStep* slot = Pooling::Instance()->Pop<ShopPopupStep>(m_StepContents.Get());
        if (!slot) continue;
        m_StepSlots.emplace_back(slot);
        slot->UpdateUI(**it, std::next(it) == chain.end());
        slot->Show();
        // Joined once shown: joining draws the check mark for the current state.
        slot->SetToggleGroup(m_StepToggleGroup.Get());
        // Switching it on selects it (the ticket sends itself back here).
        slot->SetIsOn(slot->State == ShopPopupStep::kSTATE::Open);
    }
}

void ShopBuyPopupStep::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const auto* notice = std::any_cast<kNOTIFY>(&message);
    auto* ticket = dynamic_cast<ShopPopupStep*>(obj);
    if (!notice || *notice != kNOTIFY::SelectStep || !ticket || !ticket->Data) return;
    // Calls the base fill on purpose: the override would run ClearSteps and dispose of the ticket
    // whose toggle callback is still running.
    ShopBuyPopup::UpdatePopup(*ticket->Data);
    // Follows the base fill so that the cover has the last word. A locked or purchased ticket can
    // be looked at, but its pay button is covered.
    if (ticket->State != ShopPopupStep::kSTATE::Open) SetShown(m_PayButtonDeactive, true);
}

void ShopBuyPopupStep::OnTouchBuy() {
    if (!m_ShopData) return;
    if (!m_ShopData->ConditionPrePurchased()) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_LOCKED, false);
        return;
    }
    ShopBuyPopup::OnTouchBuy();
}

// Finds the shown product in its chain, by address or by Index, and takes the row after it. In a
// chain A, B, C, buying A refills the popup with B if B's condition now holds; after C, or when
// the next step is still locked, the base handling runs instead.
void ShopBuyPopupStep::OnPurchased() {
    const ShopData* shown = m_ShopData;
    const ShopData* next = nullptr;
    if (shown) {
        const std::list<const ShopData*>& chain = TableManager::Instance()->GetShopStepDatas(*shown);
        for (auto it = chain.begin(); it != chain.end(); ++it)
            if (*it == shown || (*it)->Index == shown->Index) {
                if (std::next(it) != chain.end()) next = *std::next(it);
                break;
            }
    }
    if (next && next->ConditionPrePurchased()) {
        UpdatePopup(*next);
        return;
    }
    ShopBuyPopup::OnPurchased();
}

void ShopBuyPopupStep::LateUpdate() {
    ShopBuyPopup::LateUpdate();
    if (engine::Transform* contents = m_StepContents.Get()) engine::LayoutRebuilder::MarkLayoutForRebuild(contents);
}
