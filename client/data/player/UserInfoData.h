#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "platform/RecordMapping.h"

// A linked sign-in account.
struct UserConnectData {
    // '-'-separated parts; the second is the lower-case name of a kLOGIN_TYPE value.
    std::string accessType;
    std::string uid;
    int64_t createDate = 0;
    BRACKWEN_FIELDS(accessType, uid, createDate)
};

// The account.
struct UserInfoData {
    // Also the prefix of the account's local save key.
    std::string userId;
    std::string gmt;
    std::string country;
    int level = 0;
    int exp = 0;
    int64_t createDate = 0;
    int64_t lastConnectDate = 0;
    int64_t lastLoginDate = 0;
    bool isBlock = false;
    std::string nickname;
    std::vector<UserConnectData> connectList;
    std::string lastLoginType;
    BRACKWEN_FIELDS(userId, gmt, country, level, exp, createDate, lastConnectDate, lastLoginDate, isBlock, nickname,
                    connectList, lastLoginType)

    // exp over the experience the account level needs; 0 when a level row
    // asks for none.
    float LevelUpProgress() const;
    // LevelUpProgress as a whole percentage, at least one digit.
    std::string LevelUpPercentage() const;
};

// The account's state: charges, lobby choices, profile.
struct UserStateData {
    int chargeCountStamina = 0;
    int chargeCountDungeonTicket = 0;
    int chargeCountChat = 0;
    int64_t staminaUpdateDate = 0;
    // The lobby display mode: 1 all, 11 animated characters, 21 one illustration.
    int lobbyImageType = 0;
    // Triples (random 0/1, class, index).
    std::vector<int> lobbyCharacter;
    // (random 0/1, group when random else index).
    std::vector<int> lobbyBackground;
    // 0 for random.
    int lobbyBGM = 0;
    std::vector<int> getGuideTidList;
    int profileCharacterIndex = 0;
    int profileFrameIndex = 0;
    UserCharacterData::kCLASS profileCharacterType = UserCharacterData::kCLASS::None;
    // Book id of the representative illustration, 0 for none.
    int representativeImage = 0;
    // Element 0 is the first title, element 1 the second.
    std::vector<int> titleList;
    int64_t updateDate = 0;
    BRACKWEN_FIELDS(chargeCountStamina, chargeCountDungeonTicket, chargeCountChat, staminaUpdateDate, lobbyImageType,
                    lobbyCharacter, lobbyBackground, lobbyBGM, getGuideTidList, profileCharacterIndex,
                    profileFrameIndex, profileCharacterType, representativeImage, titleList, updateDate)

    // 0 while the list is shorter; setting grows it.
    int FirstTitle() const { return Title(0); }
    void SetFirstTitle(int value) { SetTitle(0, value); }
    int SecondTitle() const { return Title(1); }
    void SetSecondTitle(int value) { SetTitle(1, value); }

private:
    int Title(size_t position) const { return position < titleList.size() ? titleList[position] : 0; }
    void SetTitle(size_t position, int value) {
        if (titleList.size() <= position) titleList.resize(position + 1, 0);
        titleList[position] = value;
    }
};
