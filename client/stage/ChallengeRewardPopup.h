#pragma once
#include <memory>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/SceneObject.h"

// The challenge boss's reward popup after a challenge battle. Here only the
// look it opens with: won or lost, and whether the battle is over.
class ChallengeRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChallengeRewardPopup")

    engine::Ref<engine::SceneObject> m_WinObj, m_LoseObj, m_NoRewardObj;
    bool m_IsWin = false;
    bool m_IsEnd = false;
    std::shared_ptr<ClearData> m_ClearData;
    std::shared_ptr<UserChallengeInfo> m_BeforeChallengeInfo;

    // A missing clear record or earlier season record shows no rewards.
    void InitData(bool isWin, bool isEnd, std::shared_ptr<ClearData> clearData,
                  std::shared_ptr<UserChallengeInfo> beforeChallengeInfo);

protected:
    bool WantsUpdate() const override { return false; }
};
