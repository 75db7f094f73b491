/*
 * Fills a pooled reward icon and opens the item's details on a touch. UpdateRewardSlot must run
 * first, since OnTouch works from the reward it stores; DisposeObject undoes what the setters
 * changed and hands the object back for reuse.
 */
#include "client/ui/common/ExplorationRewardItem.h"

#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/common/RewardItem.h"

namespace {
constexpr float kDIVIDE_LINE_ALPHA = 1;
}

void ExplorationRewardItem::UpdateRewardSlot(const ExploreData::RewardData& reward) {
    m_Reward = reward;
    if (engine::Image* icon = m_ItemImage.Get()) ResourcesLoad::UpdateItemImage(icon, reward.ItemID);
    if (engine::Text* count = m_ItemCount.Get()) count->GetSceneObject()->SetActive(false);
    // A missing item row gets no grade colours.
    const Item* row = TableManager::Instance()->GetItem(reward.ItemID);
    if (!row) return;
    if (engine::Image* background = m_Background.Get())
        background->SetColor(ColorHelper::GradeToInventorySlotColor(row->Grade).first.ToColor());
    RewardItem::ApplyColorByGrade(m_Gradient.Get(), m_DivideLines, row->Grade, kDIVIDE_LINE_ALPHA);
}

void ExplorationRewardItem::SetScale(float scale) { CacheTransform()->SetLocalScale({scale, scale, 1}); }

void ExplorationRewardItem::SetButtonEnable(bool isEnable) {
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(isEnable);
}

void ExplorationRewardItem::OnTouch() {
    // An item id of 0 counts as no reward, so such a slot opens nothing.
    if (TutorialHooks::IsTutorialPlaying() || m_Reward.ItemID == 0) return;
    // The callback gets its own copy of the id, so it doesn't depend on this icon, which may be
    // cleared or reused before the callback runs.
    const int itemID = m_Reward.ItemID;
    PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemID](ItemInfoPopup* popup) {
        popup->UpdateUI(itemID);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

void ExplorationRewardItem::DisposeObject() {
    // Reset before the push: the next user gets this same object and would otherwise inherit a
    // disabled button or a changed scale.
    SetButtonEnable(true);
    m_Reward = {};
    SetScale(1);
    Pooling::Instance()->Push<ExplorationRewardItem>(this);
}
