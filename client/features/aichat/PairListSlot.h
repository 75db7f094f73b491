#pragma once
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

struct ChatLevelData;
class RewardItem;

// One reward row of the pair level popup: a level of the chat group that carries
// a reward, with its claim button.
class PairListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("PairListSlot")
    enum class kBUTTON_STATE { InProgress = 0, Receive = 1, Received = 2 };
    static constexpr int kTITLE_TEXT = 361005;
    static constexpr float kDECO_ALPHA = 0.2f;

    struct ButtonsState {
        kBUTTON_STATE State = kBUTTON_STATE::InProgress;
        engine::Ref<engine::SceneObject> Root;
        void SetActive(bool on) const {
            if (engine::SceneObject* root = Root.Get()) root->SetActive(on);
        }
    };

    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Text> m_LevelIconText;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::SceneObject> m_Done;
    std::vector<ButtonsState> m_Buttons;

    void Bind(const ChatLevelData& data, bool isReceived);
    void SetProgress(int currentLevel);
    void StateChange(kBUTTON_STATE state);
    // Claims the level's reward; the row turns Received, and the reward shows, once
    // the server grants it. A refusal leaves the row claimable.
    void OnTouchReceive();

    kBUTTON_STATE ButtonState() const { return m_ButtonState; }
    int LevelReq() const { return m_LevelReq; }
    int GroupId() const { return m_GroupId; }
    bool IsReceived() const { return m_Received; }
    bool IsClaiming() const { return m_Claiming; }
    const ViewRewardItem& Reward() const { return m_Reward; }

private:
    ViewRewardItem m_Reward;
    kBUTTON_STATE m_ButtonState = kBUTTON_STATE::InProgress;
    int m_LevelReq = 0;
    bool m_Received = false;
    // A claim is on its way: further taps send nothing.
    bool m_Claiming = false;
    int m_GroupId = 0;
};
