/*
 * Turns the end of a battle into a report to the server and a screen for the player. OnEnter arms
 * a delayed OnStartGame, which reads the outcome from the character manager, records it and passes
 * the clear data to ReportStage or ReportChallenge. Both copy the account state they need before
 * sending, because the popup is filled later, in the answer's callback. A missing battle state,
 * clear data or stage row ends the path after a log entry, with no request and no screen.
 */
#include "client/battle/GameResultState.h"

#include <optional>

#include "client/data/tables/SceneKind.h"
#include "client/app/SceneLoader.h"
#include "client/battle/BattleLog.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/StagePurposeLogger.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudResult.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/battle/ChallengeRewardPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

// Anchors at 0 and 1 with zero offsets make the popup cover its parent at whatever size that has.
// initAction runs before this function returns, so it may capture the caller's locals by
// reference. When no popup can be created, initAction is skipped and the result is null.
template <typename T>
T* GameResultState::ShowPopup(std::function<void(T*)> initAction) {
    T* screen = PrefabCreator::CreateBundleSUI<T>();
    if (!screen) return nullptr;
    if (initAction) initAction(screen);
    engine::Transform* t = screen->GetTransform();
    t->SetLocalScale({1, 1, 1});
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetOffsetMin({0, 0});
    t->SetOffsetMax({0, 0});
    return screen;
}

void GameResultState::OnEnter(Action callback) {
    GameState::OnEnter(std::move(callback));
    // Cleared on entry, so that an earlier result can't be read before OnStartGame has decided
    // again.
    m_Decided = false;
    m_IsWin = false;
    Invoke("OnStartGame", [this] { OnStartGame(); }, kRESULT_DELAY);
}

void GameResultState::OnExit(Action callback) {
    GameState::OnExit(std::move(callback));
    // Drops a pending OnStartGame: a state left within the delay decides and reports nothing.
    CancelInvoke();
}

void GameResultState::OnStartGame() {
    if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>())
        if (engine::SceneObject* acting = hud->m_ActingObj.Get()) acting->SetActive(false);
    // Only the enemy side counts: a challenge whose rounds ran out with the boss alive is lost.
    const bool isWin = CharacterManager::Instance()->AreAllUnitsDead(false);
    StagePurposeLogger::WinStage = isWin;
    m_IsWin = isWin;
    m_Decided = true;
    if (!GameInfoBase::HasInstance()) {
        engine::Log::Error("[GameResultState] no battle state: the battle ends without its report");
        // The log still gets its result, with 0 turns because there is no clear data to take them
        // from.
        BattleLog::Instance()->Result(isWin, 0);
        return;
    }
    GameInfoBase* info = GameInfoBase::Instance();
    // This flag picks the clear data and, further down, the matching report, so the two stay in
    // step.
    const bool isChallenge = info->GetChallengeBattleType();
    ClearData* clearData = info->GetClearData(isChallenge);
    BattleLog::Instance()->Result(isWin, clearData ? clearData->clearTurn : 0);
    if (!clearData || !info->m_StageSeqData) {
        engine::Log::Error("[GameResultState] no clear data or stage row: the battle is not reported");
        return;
    }
    if (isChallenge) ReportChallenge(*clearData, isWin);
    else ReportStage(*clearData, isWin);
}

void GameResultState::ReportStage(const ClearData& clearData, bool isWin) {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    // The answer is merged before the callback runs: this is the only view of the account before the battle.
    const UserInfoData before = user && user->userInfo ? *user->userInfo : UserInfoData{};
    const int stageIndex = GameInfoBase::Instance()->m_StageSeqData->Index;
    // isWin and before are captured by value because the answer can arrive after ReportStage has
    // returned.
    NetworkManager::Instance()->ReqStageEnd(stageIndex, isWin, clearData, [isWin, before](const platform::JSONNode& answer, bool isError) {
        // On an error the request queue has shown it; the player still sees the outcome and leaves from the screen.
        std::vector<ViewRewardItem> rewards;
        // An answer that yields no rewards leaves the list empty, just as an error does, and the
        // screen opens either way.
        if (!isError) rewards = DataManager::Instance()->ParseToRewardData(answer, false, true).value_or(std::vector<ViewRewardItem>{});
        ShowPopup<UIBattleHudResult>([isWin, before, &rewards](UIBattleHudResult* screen) { screen->InitData(isWin, before, rewards); });
    });
}

// Takes clearData by value: the totals are written into this copy, which is then sent and kept by
// the callback for the popup.
void GameResultState::ReportChallenge(ClearData clearData, bool isWin) {
    GameInfoBase* info = GameInfoBase::Instance();
    clearData.totalDamage = info->totalScore();
    clearData.totalHP = info->bossMaxHP();
    // The battle's own record gets the same totals as the copy that is sent, so the two don't
    // drift apart.
    info->clearData->totalDamage = clearData.totalDamage;
    info->clearData->totalHP = clearData.totalHP;
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    std::shared_ptr<UserChallengeInfo> before;
    // Copies the struct instead of sharing the pointer, so that a change to the account's
    // challenge info can't alter the values from before the battle. Stays null when the account
    // has none.
    if (user && user->challengeInfo) before = std::make_shared<UserChallengeInfo>(*user->challengeInfo);
    const ChallengeBossData* boss = TableManager::Instance()->GetChallengeBossDataBySeqIndex(info->m_StageSeqData->Index);
    // Without a boss row for this stage the request goes out with id 0.
    const int challengeId = boss ? boss->Index : 0;
    // The server reads the result from the clear data; the challenge end always says it was cleared.
    NetworkManager::Instance()->ReqChallengeEnd(
        challengeId, true, clearData, [isWin, clearData, before](const platform::JSONNode&, bool isError) {
            if (isError) {
                // While there is a current challenge boss, a failed report leads straight to the
                // lobby; otherwise a popup explains the failure first and its button leads there.
                if (TableManager::Instance()->GetCurrentChallengeBossData()) {
                    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
                    return;
                }
                CommonPopup::RegisterTemplate();
                PrefabCreator::CreateOrGetSUI<CommonPopup>([](CommonPopup* popup) {
                    popup->SetEscapeEvent(false);
                    popup->ShowOneButtonPopup(TextManager::Instance()->GetBundleText(kTEXT_CHALLENGE_END_FAILED), std::nullopt,
                                          [] { SceneLoader::Instance()->LoadScene(kSCENE::Lobby); });
                });
                return;
            }
            ShowPopup<ChallengeRewardPopup>(
                [isWin, &clearData, &before](ChallengeRewardPopup* popup) {
                    popup->InitData(isWin, true, std::make_shared<ClearData>(clearData), before);
                });
        });
}
