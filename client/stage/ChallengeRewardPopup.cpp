#include "client/stage/ChallengeRewardPopup.h"

#include "client/data/tables/SceneKind.h"
#include "client/app/SceneLoader.h"
#include "client/battle/InGameManager.h"
#include "client/foundation/ui/ScreenTemplate.h"

void ChallengeRewardPopup::RegisterTemplate() {
    RegisterScreenTemplate<ChallengeRewardPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, ChallengeRewardPopup& popup) {
        engine::Ref<ChallengeRewardPopup> self(&popup);
        UIChild(root.GetTransform(), "Win", {600, 120}, {0, 200})->SetActive(false);
        UIChild(root.GetTransform(), "Lose", {600, 120}, {0, 200})->SetActive(false);
        UIButtonChild(root.GetTransform(), "Exit", {300, 100}, {0, -300}, [self] {
            if (ChallengeRewardPopup* p = self.Get()) p->OnTouchExit();
        });
    });
}

void ChallengeRewardPopup::InitData(bool isWin, bool isEnd, const ClearData& clearData,
                                    const std::optional<UserChallengeInfo>& beforeChallengeInfo) {
    m_IsWin = isWin;
    m_IsEnd = isEnd;
    m_ClearData = clearData;
    m_BeforeChallengeInfo = beforeChallengeInfo;
    if (engine::Transform* win = GetTransform()->Find("Win")) win->GetSceneObject()->SetActive(isWin);
    if (engine::Transform* lose = GetTransform()->Find("Lose")) lose->GetSceneObject()->SetActive(!isWin);
}

void ChallengeRewardPopup::OnTouchExit() {
    if (m_IsLeaving) return;
    m_IsLeaving = true;
    if (InGameManager::HasInstance()) InGameManager::Instance()->InGameDataClear();
    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
}
