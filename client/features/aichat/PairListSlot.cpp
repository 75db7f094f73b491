/*
 * Shows one level's reward and claims it from the server. Bind fills the row from the table and
 * sets its starting state, SetProgress opens the claim once the pair's level reaches m_LevelReq,
 * and StateChange switches the matching button on. OnTouchReceive sends the claim; its answer
 * changes the row only if it still shows the same group and level.
 */
#include "client/features/aichat/PairListSlot.h"

#include <algorithm>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/LevelTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/RewardItem.h"

void PairListSlot::Bind(const ChatLevelData& data, bool isReceived) {
    m_Received = isReceived;
    m_Claiming = false;
    m_LevelReq = data.Level;
    m_GroupId = data.ChatGroup;
    if (engine::Text* title = m_Text.Get()) title->SetText(TextManager::Instance()->GetBundleTextFormating(kTITLE_TEXT, {data.Level}));
    if (engine::Text* level = m_LevelIconText.Get()) level->SetText(std::to_string(data.Level));
    const int item = data.Reward.ItemID.empty() ? 0 : data.Reward.ItemID.front();
    // Only the first item and quantity are shown; a missing or zero quantity counts as 1.
    const int count = std::max(1, data.Reward.Qty.empty() ? 0 : data.Reward.Qty.front());
    if (RewardItem* icon = m_RewardItem.Get()) {
        icon->GetSceneObject()->SetActive(true);
        UserItemData record(item);
        record.count = count;
        icon->UpdateRewardSlot(record, kDECO_ALPHA);
    }
    m_Reward = ViewRewardItem();
    m_Reward.rewardType = kREWARD_TYPE::Item;
    m_Reward.tid = item;
    m_Reward.count = count;
    StateChange(m_Received ? kBUTTON_STATE::Received : kBUTTON_STATE::InProgress);
}

void PairListSlot::SetProgress(int currentLevel) {
    // With a requirement of 5, level 4 stays InProgress and level 5 turns to Receive, but a
    // received row stays Received at any level.
    if (m_Received) StateChange(kBUTTON_STATE::Received);
    else StateChange(currentLevel >= m_LevelReq ? kBUTTON_STATE::Receive : kBUTTON_STATE::InProgress);
}

void PairListSlot::StateChange(kBUTTON_STATE state) {
    m_ButtonState = state;
    for (const ButtonsState& button : m_Buttons) button.SetActive(button.State == state);
    if (engine::SceneObject* done = m_Done.Get()) done->SetActive(state == kBUTTON_STATE::Received);
}

void PairListSlot::OnTouchReceive() {
    // A reward whose item id is 0 or less is never claimed.
    if (m_Received || m_Claiming || m_Reward.tid <= 0) return;
    m_Claiming = true;
    engine::Ref<PairListSlot> self(this);
    // Copied, because the row can be bound again or destroyed before the answer comes.
    const int group = m_GroupId, level = m_LevelReq;
    const ViewRewardItem reward = m_Reward;
    NetworkManager::Instance()->ReqAIChatGetReward(group, level, [self, group, level, reward](const platform::JSONNode&, bool isError) {
        // A row back in the pool may show another level by now.
        PairListSlot* row = self.Get();
        if (row && (row->m_GroupId != group || row->m_LevelReq != level)) row = nullptr;
        if (row) row->m_Claiming = false;
        // The claim mark is cleared before this return, so a refused row can be tapped again.
        if (isError) return;
        if (row) {
            row->m_Received = true;
            row->StateChange(kBUTTON_STATE::Received);
        }
        // Granted: the reward shows even when the popup was closed meanwhile.
        PrefabCreator::CreateOrGetBundleSUI<CommonRewardPopup>([reward](CommonRewardPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdatePopupSorting({reward});
            popup->Show();
        });
    });
}
