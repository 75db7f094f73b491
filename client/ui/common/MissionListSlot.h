#pragma once
#include <string>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardItem;

// A mission row's rewards: pooled reward icons under the row's reward parent.
class MissionTableSlot : public SBehaviour {
public:
    static constexpr float kDECO_ALPHA = 0.3f;

    void UpdateRewardSlots(MissionData::kMISSION_STATE state);
    void DisposeObject() override;
    const MissionData* Data() const { return m_Data; }
    const std::vector<RewardItem*>& RewardSlots() const { return m_ListOfRewardItemSlot; }

protected:
    virtual engine::Transform* RewardSlotParent() { return nullptr; }
    void ReturnRewardSlots();

    const MissionData* m_Data = nullptr;
    std::vector<RewardItem*> m_ListOfRewardItemSlot;
};

// One mission row: description, gauge, rewards and one button per state
// (go there, claim, claimed, in progress). Also the season pass's and the
// challenge popup's rows.
class MissionListSlot : public MissionTableSlot {
public:
    BRACKWEN_CLASS_NAME("MissionListSlot")
    enum class kBUTTON_STATE { InProgress = 0, Movement = 1, Receive = 2, Received = 3 };
    struct ButtonsState {
        kBUTTON_STATE State = kBUTTON_STATE::InProgress;
        engine::Ref<engine::SceneObject> Root;
    };
    static constexpr int kTEXT_PASS_WEEKLY_CAPPED = 353022;
    static constexpr int kTEXT_RECEIVED = 317105;

    // Raised after a claim's answer, when anyone listens (the season pass).
    static engine::Event<>& OnPassUpdate();

    engine::Ref<engine::Text> m_TextOfDesc;
    engine::Ref<engine::Image> m_ImageOfGauge;
    engine::Ref<engine::Text> m_TextOfGauge;
    std::vector<ButtonsState> m_Buttons;
    engine::Ref<engine::Transform> m_RewardSlotContent;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_ShowAnimationName;

    const int kMIN_PASS_MISSION = 1000000;
    const int kMAX_PASS_MISSION = 1999999;

    void UpdateUI(const MissionData& data);
    void UpdateButtonState(MissionData::kMISSION_STATE state);
    void SetPassGroup(int passGroupId) { m_PassGroupId = passGroupId; }
    // Shows the row and plays its show clip from the start (one still playing ends first).
    void ShowAnimation();
    void OnTouchShortcut();
    void OnTouchReceive();
    void OnTouchReceived();
    void DisposeObject() override;

    kBUTTON_STATE ButtonState() const { return m_ButtonState; }

    static void RegisterTemplate();

protected:
    engine::Transform* RewardSlotParent() override { return m_RewardSlotContent.Get(); }

private:
    kBUTTON_STATE m_ButtonState = kBUTTON_STATE::InProgress;
    int m_PassGroupId = 0;
};
