#pragma once
#include <memory>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/SceneObject.h"

// The challenge boss's reward popup after a challenge battle: the won or lost
// banner and the way back to the lobby's challenge page. The count-up of the
// grades this battle reached is not here yet: a touch on the banner after a
// finished battle only clears it away.
class ChallengeRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChallengeRewardPopup")

    engine::Ref<engine::SceneObject> m_WinObj, m_LoseObj, m_NoRewardObj;
    bool m_IsWin = false;
    bool m_IsEnd = false;
    // An exit has begun: the lobby is loading.
    bool m_IsStartedSceneLoading = false;
    std::shared_ptr<ClearData> m_ClearData;
    std::shared_ptr<UserChallengeInfo> m_BeforeChallengeInfo;

    // A missing clear record or earlier season record shows no rewards.
    void InitData(bool isWin, bool isEnd, std::shared_ptr<ClearData> clearData,
                  std::shared_ptr<UserChallengeInfo> beforeChallengeInfo);
    // The banner: after a give-up (not the end of the battle) it leaves at once.
    void OnTouchWinLose();
    // The leave button.
    void OnTouchGameEnd();
    // Tears the battle down and loads the lobby on its challenge page; acts once.
    void LoadStageMap();
    void GameResultClear();

protected:
    bool WantsUpdate() const override { return false; }
};
