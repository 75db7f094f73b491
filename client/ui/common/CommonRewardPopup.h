#pragma once
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/MissionTables.h"
#include "client/ui/common/UIRewardPopup.h"

// The popup every feature opens after a claim: its icons stay hidden until the
// show clip's reveal event, then appear one by one.
class CommonRewardPopup : public UIRewardPopup {
public:
    BRACKWEN_CLASS_NAME("CommonRewardPopup")
    static constexpr const char* kSHOW_SLOT_ANIMATION = "ShowSlotAnimation";
    static constexpr float kREVEAL_EVENT_TIME = 35.0f / 60.0f;
    static constexpr float kREVEAL_INTERVAL = 1.0f / 6.0f;
    static constexpr float kREVEAL_LONGEST = 2.0f;

    std::string m_AnimationShow;

    // Registers the template the Prefabs pack entry names (once).
    static void RegisterTemplate();

    // Espers, guides, items, chipsets; then item type, higher grade, lower id.
    void UpdatePopupSorting(std::vector<ViewRewardItem> rewardItems);
    // In the order given.
    void UpdatePopup(MissionData::kCONTENTS_TYPE contentsType, std::vector<ViewRewardItem> rewardItems);
    using UIRewardPopup::UpdatePopup;
    void AddAnimationEvent();
    void CreateRewardSlot(const std::vector<ViewRewardItem>& rewardItems) override;
    using UIRewardPopup::CreateRewardSlot;
    void ShowSlotAnimation();

    // The gap between two reveals for that many icons.
    static float RevealInterval(size_t count);

    MissionData::kCONTENTS_TYPE ContentsType() const { return m_ContentsType; }
    // The rewards listed, in the order shown.
    const std::vector<ViewRewardItem>& Rewards() const { return m_ListOfRewards; }

protected:
    void Awake() override;

private:
    engine::Routine RevealRoutine();

    MissionData::kCONTENTS_TYPE m_ContentsType = MissionData::kCONTENTS_TYPE::None;
    std::vector<ViewRewardItem> m_ListOfRewards;
};
