/*
 * Saves the device record and the account record through PreferenceManager; the account's save and
 * delete both take their key from GetKeyFormat, so neither touches a stored key while no user id
 * is known.
 */
#include "client/data/player/LocalData.h"

#include "client/data/player/DataManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/save/PreferenceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "platform/Format.h"

void LocalData::Save() const { PreferenceManager::Instance()->Save(*this); }

std::optional<std::string> LocalUserData::GetKeyFormat() {
    const auto& user = DataManager::Instance()->UserData();
    // Without an account id the key would be shared by every account.
    if (!user || !user->userInfo || user->userInfo->userId.empty()) return std::nullopt;
    return user->userInfo->userId + kKEY_SUFFIX;
}

void LocalUserData::Save() const {
    const std::string json = platform::ToJSONText(*this);
    engine::Log::Info(json);
    auto key = GetKeyFormat();
    if (!key) {
        engine::Log::Warning("LocalUserData not saved: no account is signed in");
        return;
    }
    PreferenceManager::Instance()->Save(*key, json);
}

void LocalUserData::Delete() const {
    auto key = GetKeyFormat();
    if (key) engine::Preferences::DeleteKey(*key);
    // Runs with or without a key, so the store is told to forget the record in either case.
    DataManager::Instance()->ForgetLocalUserData(this);
}

void LocalUserData::SetBlockGachaPopup(int gachaPopupIndex) {
    // Popup 3 at time 1700000000000 is appended as "3|1700000000000"; earlier entries for the same
    // popup stay in the list.
    BLOCK_GACHA_POPUPS_TODAY.push_back(platform::Format("{0}|{1}", {gachaPopupIndex, ServerClock::GetUniversalTime()}));
}
