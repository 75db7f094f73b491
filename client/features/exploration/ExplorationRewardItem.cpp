/*
 * Fills a reward icon from one table reward: the item's picture, its quantity and a background in
 * its grade's colour, skipping a widget that is not set.
 */
#include "client/features/exploration/ExplorationRewardItem.h"

#include "client/data/tables/ItemTables.h"
#include "client/foundation/render/ColorHelper.h"
#include "client/foundation/render/ResourcesLoad.h"

void ExplorationRewardItem::UpdateRewardSlot(const ExploreData::RewardData& reward) {
    m_ItemID = reward.ItemID;
    const Item* row = TableManager::Instance()->GetItem(reward.ItemID);
    if (engine::Image* icon = m_ItemImage.Get()) ResourcesLoad::UpdateItemImage(icon, reward.ItemID);
    if (engine::Text* count = m_ItemCount.Get()) {
        // A quantity of 0 stands for "this item", as the sweep's target shows it.
        count->GetSceneObject()->SetActive(reward.Qty > 0);
        count->SetText(std::to_string(reward.Qty));
    }
    // An item without a table row gets the colour of kGRADE::None, and only the first colour of
    // the pair is used.
    if (engine::Image* background = m_Background.Get())
        background->SetColor(ColorHelper::GradeToInventorySlotColor(row ? row->Grade : kGRADE::None).first.ToColor());
}
