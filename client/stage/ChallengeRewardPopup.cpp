/*
 * Shows the result of a challenge battle and leads back to the lobby. Both touch handlers can end
 * in LoadStageMap, where a flag set before any work makes a second touch do nothing.
 */
#include "client/stage/ChallengeRewardPopup.h"

#include "client/app/SceneLoader.h"
#include "client/battle/InGameManager.h"
#include "client/data/tables/SceneKind.h"

void ChallengeRewardPopup::InitData(bool isWin, bool isEnd, std::shared_ptr<ClearData> clearData,
                                    std::shared_ptr<UserChallengeInfo> beforeChallengeInfo) {
    m_IsWin = isWin;
    m_IsEnd = isEnd;
    m_ClearData = std::move(clearData);
    m_BeforeChallengeInfo = std::move(beforeChallengeInfo);
    if (m_WinObj) m_WinObj->SetActive(isWin);
    if (m_LoseObj) m_LoseObj->SetActive(!isWin);
    // Depends on the clear record alone, not on a win or a loss; the record has been moved, so the
    // member is tested.
    if (m_NoRewardObj) m_NoRewardObj->SetActive(!m_ClearData);
}

void ChallengeRewardPopup::OnTouchWinLose() {
    if (!m_IsEnd) return LoadStageMap();
    if (m_WinObj) m_WinObj->SetActive(false);
    if (m_LoseObj) m_LoseObj->SetActive(false);
}

void ChallengeRewardPopup::OnTouchGameEnd() { LoadStageMap(); }

void ChallengeRewardPopup::LoadStageMap() {
    if (m_IsStartedSceneLoading) return;
    m_IsStartedSceneLoading = true;
    // The battle's singletons and static events go before the scene does.
    GameResultClear();
    SceneLoader* loader = SceneLoader::Instance();
    // Registered before the load starts, so that the request is in place when the lobby comes up.
    loader->RegistCallbackShowChallengeDungeon(nullptr);
    loader->LoadScene(kSCENE::Lobby);
}

void ChallengeRewardPopup::GameResultClear() {
    if (InGameManager::HasInstance()) InGameManager::Instance()->InGameDataClear();
}
