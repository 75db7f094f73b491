#pragma once
#include <optional>
#include <string>

#include "client/app/VantrelManager.h"
#include "engine/Engine.h"
#include "platform/publisher/VantrelSDK.h"

// A publisher profile for the SDK stand-in's login; `account` empty is a guest.
inline platform::VantrelSDK::Settings PublisherAccount(std::string userId, std::string token, std::string account = {}) {
    platform::VantrelSDK::Settings settings;
    settings.Profile.user_id = std::move(userId);
    settings.Profile.account = std::move(account);
    settings.Token = std::move(token);
    return settings;
}

// Signs the publisher in through the SDK stand-in (initialisation when the
// manager has not had it, then login), stepping frames until the login has
// answered. The stand-in's record of calls is kept.
inline std::optional<VantrelManager::kRESULT_TYPE> PublisherSignIn(const platform::VantrelSDK::Settings& settings) {
    platform::VantrelSDK::SetSettings(settings);
    VantrelManager* publisher = VantrelManager::Instance();
    if (!publisher->IsInitialized()) publisher->Initialization();
    std::optional<VantrelManager::kRESULT_TYPE> result;
    publisher->Login([&result](VantrelManager::kRESULT_TYPE r) { result = r; });
    for (int i = 0; i < 30 && !result; ++i) engine::Engine::Step(1.0f / 60.0f);
    return result;
}
