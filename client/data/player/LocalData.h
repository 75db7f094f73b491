#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "platform/DateTime.h"
#include "platform/RecordMapping.h"

// Sign-in and consent choices of the device.
struct SettingData {
    // None: the sign-in screen must be shown.
    kLOGIN_TYPE LOGIN_TYPE = kLOGIN_TYPE::None;
    bool IS_CHECK_PERMISSION = false;
    // True until the first connection has completed.
    bool IS_FIRST_CONNECTION = true;
    bool IS_AGREE_TOS = false;
    bool IS_AGREE_PRIVACY_POLICY = false;
    bool IS_AGREE_WEEKLY_PUSH = false;
    bool IS_AGREE_NIGHT_PUSH = false;
    bool IS_FIRST_START_EVENT = false;
    // 100-ns ticks since 0001-01-01; 0 for none.
    int64_t AGREE_PUSH_DAY_TICKS = 0;
    BRACKWEN_FIELDS(LOGIN_TYPE, IS_CHECK_PERMISSION, IS_FIRST_CONNECTION, IS_AGREE_TOS, IS_AGREE_PRIVACY_POLICY,
                    IS_AGREE_WEEKLY_PUSH, IS_AGREE_NIGHT_PUSH, IS_FIRST_START_EVENT, AGREE_PUSH_DAY_TICKS)

    // The minimum date when none is stored.
    platform::DateTime AGREE_PUSH_DAY() const { return platform::DateTime::FromTicks(AGREE_PUSH_DAY_TICKS); }
    void SetAGREE_PUSH_DAY(const platform::DateTime& value) { AGREE_PUSH_DAY_TICKS = value.Ticks(); }
};

// The device's save record, stored under "LocalData".
struct LocalData {
    SettingData SETTING_DATA;
    // The lobby has shown the server notices in this run.
    bool IS_LOBBY_NOTICE_SHOWN = false;
    BRACKWEN_FIELDS(SETTING_DATA, IS_LOBBY_NOTICE_SHOWN)

    void Save() const;
};

// The account's save record, stored under the user id followed by ".LocalUserData".
struct LocalUserData {
    int CURRENT_FORMATION_INDEX = 0;
    bool IS_BATTLE_AUTO_MODE = false;
    bool IS_BATTLE_SPEED_MODE = false;
    // Korean-time stamps (ms) of the last nickname and chat partner changes.
    int64_t CHANGE_NICKNAME_COOLTIME = 0;
    int64_t RESET_CHIPSET_DEFAULT_COOLTIME = 0;
    int64_t RESET_CHIPSET_HIGH_OPTION_COOLTIME = 0;
    // Server time (ms) at which the player chose not to see the notices again today.
    int64_t IGNORE_NOTICE_COOLTIME = 0;
    int64_t CHANGE_AI_COOLTIME = 0;
    // "popup|time" per gacha popup hidden for today.
    std::vector<std::string> BLOCK_GACHA_POPUPS_TODAY;
    BRACKWEN_FIELDS(CURRENT_FORMATION_INDEX, IS_BATTLE_AUTO_MODE, IS_BATTLE_SPEED_MODE, CHANGE_NICKNAME_COOLTIME,
                    RESET_CHIPSET_DEFAULT_COOLTIME, RESET_CHIPSET_HIGH_OPTION_COOLTIME, IGNORE_NOTICE_COOLTIME,
                    CHANGE_AI_COOLTIME, BLOCK_GACHA_POPUPS_TODAY)

    static constexpr const char* kKEY_SUFFIX = ".LocalUserData";

    // The signed-in account's key; nothing before sign-in.
    static std::optional<std::string> GetKeyFormat();
    // Logs the record and stores it under the account's key.
    void Save() const;
    // Deletes the account's key, and the store forgets its cached record so
    // that a later save cannot write the deleted one back.
    void Delete() const;
    // Appends "index|now"; the caller saves.
    void SetBlockGachaPopup(int gachaPopupIndex);
};
