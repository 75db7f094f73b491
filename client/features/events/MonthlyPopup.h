#pragma once
#include <string>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

class RewardItem;

// One monthly package: its days left once bought, an invitation to buy otherwise.
class MonthlyPackageSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("MonthlyPackageSlot")
    enum class kSTATE { Active = 0, Inactive = 1 };
    static constexpr int kSHOP_SCENE = 1110000;
    static constexpr int kMONTHLY_PAGE = 3;
    static constexpr int kTEXT_REMAIN = 342001;
    static constexpr int kTEXT_INDUCEMENT = 342002;
    static constexpr int kTEXT_INACTIVE = 342003;
    static constexpr int kTEXT_REBUY = 333038;
    static constexpr float kDECO_ALPHA = 0.2f;
    static constexpr const char* kDONE_ANIMATION_END = "OnDoneAnimationCallback";

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::SceneObject> m_RootOfRewardDone;
    engine::Ref<engine::SceneObject> m_RootOfRebuy;
    engine::Ref<engine::Text> m_TextOfRebuyDate;
    engine::Ref<engine::Text> m_TextOfInducement;
    engine::Ref<engine::Text> m_TextOfState;
    engine::Ref<engine::SceneObject> m_RootOfPurchaseArrow;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationDone;
    const AttendanceGroupData* m_Data = nullptr;

    void UpdateUI(const AttendanceGroupData& board);
    kSTATE GetState() const;
    void OnTouchEvent();
    void ShowAnimation(int groupId);
    void OnDoneAnimationCallback();

    // The package's daily reward: the first reward of its first day; all zero without one.
    static AttendanceListData::Reward PackageReward(const AttendanceGroupData& board);
    // The rebuy limit in days of the package's attendance content; 0 without one.
    static int RebuyLimit(const AttendanceGroupData& board);

protected:
    void Awake() override;
};

// The monthly packages, one slot each, as the template lays them out.
class MonthlyPopup {
public:
    std::vector<engine::Ref<MonthlyPackageSlot>> m_ListOfMonthlyPackageSlot;
    void UpdatePopup();
    void ShowRewardAnimation(int groupId);
};
