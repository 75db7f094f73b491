#include "client/stage/ChallengeRewardPopup.h"

void ChallengeRewardPopup::InitData(bool isWin, bool isEnd, std::shared_ptr<ClearData> clearData,
                                    std::shared_ptr<UserChallengeInfo> beforeChallengeInfo) {
    m_IsWin = isWin;
    m_IsEnd = isEnd;
    m_ClearData = std::move(clearData);
    m_BeforeChallengeInfo = std::move(beforeChallengeInfo);
    if (m_WinObj) m_WinObj->SetActive(isWin);
    if (m_LoseObj) m_LoseObj->SetActive(!isWin);
    if (m_NoRewardObj) m_NoRewardObj->SetActive(!m_ClearData);
}
