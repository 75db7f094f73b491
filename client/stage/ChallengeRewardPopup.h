#pragma once
#include <optional>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"

// The popup after a challenge-boss battle: the outcome and the clear data it
// was reported with; its exit leaves the battle for the lobby.
class ChallengeRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChallengeRewardPopup")

    bool m_IsWin = false;
    bool m_IsEnd = false;
    ClearData m_ClearData;
    std::optional<UserChallengeInfo> m_BeforeChallengeInfo;

    static void RegisterTemplate();

    void InitData(bool isWin, bool isEnd, const ClearData& clearData, const std::optional<UserChallengeInfo>& beforeChallengeInfo);
    // Acts once: the battle torn down, the Lobby scene loaded.
    void OnTouchExit();

protected:
    bool WantsUpdate() const override { return false; }

private:
    bool m_IsLeaving = false;
};
