/*
 * Shows the goods of a finished purchase and a line naming the product. UpdateUI fills pooled item
 * slots and the title; OnEscapeEvent starts the hide clip, whose end event calls
 * OnHideAnimationEnd to destroy the popup. m_IsHiding makes closing a one-time step until Show
 * clears it again.
 */
#include "client/features/shop/ShopBuySuccessPopup.h"

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/ShopTables.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/ItemInfoPopup.h"

void ShopBuySuccessPopup::Initialization() {
    SUI::Initialization();
    // Bound by name: the hide clip's event carries the same kHIDE_END_ACTION string, so both ends
    // must change together.
    RegisterAction(kHIDE_END_ACTION, [this] { OnHideAnimationEnd(); });
    InventoryItemSlot::RegisterTemplate();
    PrefabCreator::CreatePoolLocal<InventoryItemSlot>(1);
}

void ShopBuySuccessPopup::DisposeObject() {
    SUI::DisposeObject();
    ClearSlots();
}

void ShopBuySuccessPopup::ClearSlots() {
    for (const auto& slot : m_RewardSlots)
        if (InventoryItemSlot* s = slot.Get()) s->DisposeObject();
    m_RewardSlots.clear();
}

void ShopBuySuccessPopup::Show() {
    SUI::Show();
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_ShowAnimation);
    m_IsHiding = false;
}

void ShopBuySuccessPopup::OnEscapeEvent() {
    if (m_IsHiding) return;
    m_IsHiding = true;
    engine::Animation* animation = m_RootAnimation.Get();
    UIInstanceManager::Instance()->Notify<ShopBuyPopup>(ShopBuyPopup::kNOTIFY::Buy);
    // The popup is destroyed by the clip's end event, so without an animation or that clip the end
    // is called directly; otherwise it would stay open.
    if (animation && animation->HasClip(m_HideAnimation)) AnimationExtension::PlayNaturally(*animation, m_HideAnimation);
    else OnHideAnimationEnd();
}

void ShopBuySuccessPopup::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<ShopBuySuccessPopup>(); }

void ShopBuySuccessPopup::UpdateUI(int shopIndex, const std::vector<ViewRewardItem>& purchaseInfos) {
    m_ShopIndex = shopIndex;
    m_PurchaseInfos = purchaseInfos;
    m_ListOfRewards.clear();
    ClearSlots();
    engine::Transform* content = m_RewardScroll ? m_RewardScroll->Content() : nullptr;
    for (const ViewRewardItem& reward : purchaseInfos) {
        if (reward.rewardType == kREWARD_TYPE::Actor && !reward.isFirst) continue;
        // Recorded before the slot is requested, so ListedRewards keeps a reward even when the
        // pool gives no slot. For a first-time Actor, a repeated Actor and an item, two entries
        // are listed.
        m_ListOfRewards.push_back(reward);
        InventoryItemSlot* slot = Pooling::Instance()->Pop<InventoryItemSlot>(content);
        if (!slot) continue;
        slot->UpdateUI(reward.ToElementData(), InventoryItemSlot::kTEXT_OPTION::Count);
        slot->SetOnTouchCallback([](const std::shared_ptr<UserElementData>& data) {
            if (!data || dynamic_cast<const UserEsperData*>(data.get())) return;
            // The index is copied out, so the creation callback does not depend on the element
            // data staying alive.
            const int index = data->INDEX();
            PrefabCreator::CreateBundleSUI<ItemInfoPopup>([index](ItemInfoPopup* popup) {
                popup->UpdateUI(index);
                UIOrderManager::Instance()->SetTopSUI(popup);
            });
        });
        slot->Show();
        m_RewardSlots.emplace_back(slot);
    }
    if (engine::ScrollRect* scroll = m_RewardScroll.Get()) scroll->SetHorizontalNormalizedPosition(0);
    const ShopData* product = TableManager::Instance()->GetShopData(shopIndex);
    std::string name = product ? TextManager::Instance()->GetBundleText(product->ProductIconName) : std::string();
    // Tags and line breaks are taken out of the name before it enters the title. ReplaceJosa runs
    // last because a Korean particle depends on the final sound of the word before it, which is
    // known only once the name is in place.
    name = TextManager::RemoveRichTextTag(name);
    std::erase(name, '\n');
    m_Title = Josa::ReplaceJosa(TextManager::Instance()->GetBundleTextFormating(kTITLE_TEXT, {name}));
    if (engine::Text* desc = m_PurchaseDesc.Get()) desc->SetText(m_Title);
    // A product missing from the table still shows its rewards; only its name is left empty.
    m_IsRewardListShown = !product || product->ShopType != ShopData::kSHOP_TYPE::Pass;
    if (engine::ScrollRect* scroll = m_RewardScroll.Get()) scroll->GetSceneObject()->SetActive(m_IsRewardListShown);
}
