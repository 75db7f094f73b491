#include "client/app/VantrelManager.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserInfoData.h"
#include "engine/core/MainThreadDispatcher.h"

void VantrelManager::OpenBind(std::function<void(kRESULT_TYPE)> callback) {
    const std::shared_ptr<::UserData> user = DataManager::Instance()->UserData();
    const bool hasGameUser = user && user->userInfo && !user->userInfo->userId.empty();
    if (!m_Settings.AccountName.empty() || !hasGameUser) {
        if (callback) callback(kRESULT_TYPE::LoginAuthError);
        return;
    }
    engine::MainThreadDispatcher::Post([this, callback = std::move(callback)] {
        kRESULT_TYPE result = kRESULT_TYPE::BindFailed;
        if (m_Settings.BindResult == kRESULT_TYPE::Success && !m_Settings.BoundAccountName.empty()) {
            m_Settings.AccountName = m_Settings.BoundAccountName;
            m_Settings.UserId = m_Settings.BoundUserId;
            m_Settings.Token = m_Settings.BoundToken;
            m_CoinBalance = m_Settings.Coins;
            result = kRESULT_TYPE::Success;
        }
        if (callback) callback(result);
    });
}

void VantrelManager::ParseToServerVcoinData(platform::JSONNode node) {
    if (!node.HasKey("coinInfo")) return;
    platform::JSONNode coinInfo = node.Remove("coinInfo");
    m_CoinBalance = coinInfo["coins"].AsInt();
}
