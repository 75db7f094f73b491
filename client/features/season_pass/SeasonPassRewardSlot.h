#pragma once
#include <functional>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/PassTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class RewardItem;

// One level of the season pass's reward track (also the milestone slot beside
// it): the level number, the free reward and the paid rewards, each locked,
// claimable or claimed. A tap on a claimable cell claims that level's track.
class SeasonPassRewardSlot : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPassRewardSlot")
    static constexpr float kDECO_ALPHA = 0.2f;
    static constexpr int kTEXT_EXCEEDING = 317106;
    static constexpr int kSOUND_REFUSED = 13;

    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<RewardItem> m_FreeRewardItem;
    std::vector<engine::Ref<RewardItem>> m_PaidRewardItems;
    engine::Ref<engine::SceneObject> m_FreeActive, m_FreeActiveBack, m_FreeDone, m_FreeDoneBack;
    std::vector<engine::Ref<engine::SceneObject>> m_PaidActiveMarks, m_PaidDoneMarks, m_PaidLock;
    engine::Ref<engine::SceneObject> m_PaidActiveBack, m_PaidDoneBack, m_PaidLockBack;
    engine::Ref<engine::Button> m_FreeClaimCover;
    std::vector<engine::Ref<engine::Button>> m_PaidClaimCovers;
    int GroupId = 0;

    using SUI::UpdateUI;
    void UpdateUI(const PassData& row);
    void RefreshByLevel(int currentLevel);
    void BindClaimContext(std::function<bool(int)> isFreeClaimed, std::function<bool(int, int)> isPaidClaimed,
                          std::function<bool()> hasPremium, std::function<void(int)> claimFree, std::function<void(int)> claimPaid);
    void OpenClaimPopup_Free();
    void OpenClaimPopup_Paid(int paidIdx);
    void UpdateFreeDone();
    void UpdatePaidDone();
    // Whether any one reward would pass its item's holding limit.
    static bool IsOverLimit(const std::vector<ViewRewardItem>& rewards);
    // The list's index notice; the row needs nothing from it.
    void ScrollCellIndex(int) {}

    int Level() const { return m_level; }
    bool IsPoint() const { return m_isPoint; }
    const std::vector<ViewRewardItem>& FreeRewards() const { return m_FreeRewards; }
    const std::vector<ViewRewardItem>& PaidRewards() const { return m_PaidRewards; }

    static void RegisterTemplate();

private:
    bool PaidCellInUse(size_t i) const;
    void Claim(bool paid);

    int m_level = 0;
    bool m_isPoint = false;
    bool m_hasFreeReward = false;
    int m_paidCount = 0;
    std::vector<ViewRewardItem> m_FreeRewards;
    std::vector<ViewRewardItem> m_PaidRewards;
    std::function<bool(int)> m_isFreeClaimed;
    std::function<bool(int, int)> m_isPaidClaimed;
    std::function<bool()> m_hasPremium;
    std::function<void(int)> m_claimFree;
    std::function<void(int)> m_claimPaid;
};
