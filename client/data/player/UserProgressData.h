#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ShopTables.h"
#include "platform/RecordMapping.h"

// Stage progress; only groups its two records.
class UserStageDataNew {
public:
    struct stageInfo {
        int tid = 0;
        // One character per battle purpose of the stage: '1' achieved.
        std::string star;
        int starCount = 0;
        int64_t firstClearDate = 0;
        int64_t purposeAllClearDate = 0;
        BRACKWEN_FIELDS(tid, star, starCount, firstClearDate, purposeAllClearDate)

        std::vector<bool> GetStar() const;
    };
    struct todayStageClear {
        int stageId = 0;
        int clearCount = 0;
        int64_t lastClearAt = 0;
        BRACKWEN_FIELDS(stageId, clearCount, lastClearAt)
    };
};

struct UserAchievementData {
    int listGroup = 0;
    kRESET_TYPE resetType = kRESET_TYPE::None;
    int step = 0;
    int value = 0;
    bool isReward = false;
    int64_t updateDate = 0;
    int64_t createDate = 0;
    BRACKWEN_FIELDS(listGroup, resetType, step, value, isReward, updateDate, createDate)
};

// A cleared tutorial group.
struct UserTutorialData {
    TutorialDialogueData::kTUTORIAL_GROUP groupId = TutorialDialogueData::kTUTORIAL_GROUP::None;
    BRACKWEN_FIELDS(groupId)
};

// One exploration slot.
struct UserExplorationData {
    int step = 0;
    int timeStep = 0;
    std::vector<int> form;
    // The slot cannot start again before this.
    int64_t restartDate = 0;
    // End of the running exploration; 0 when idle.
    int64_t endDate = 0;
    BRACKWEN_FIELDS(step, timeStep, form, restartDate, endDate)

    bool IsExploring() const { return endDate != 0; }
    bool IsRewardable() const;
};

// The body of an exploration start.
struct ExplorationRequest {
    int step = 0;
    int explorationTimeStep = 0;
    std::vector<int> form;
    BRACKWEN_FIELDS(step, explorationTimeStep, form)

    ExplorationRequest() = default;
    ExplorationRequest(int step, int timeStep, std::vector<int> form)
        : step(step), explorationTimeStep(timeStep), form(std::move(form)) {}
};

struct UserAttendanceInfo {
    int groupId = 0;
    int rewardCount = 0;
    int nowCount = 0;
    // End of a monthly or limited attendance; 0 for none.
    int64_t endDate = 0;
    int64_t lastAttendanceDate = 0;
    int64_t createDate = 0;
    BRACKWEN_FIELDS(groupId, rewardCount, nowCount, endDate, lastAttendanceDate, createDate)
};

struct UserChallengeInfo {
    int tid = 0;
    int grade = 0;
    double maxDamage = 0;
    int64_t createDate = 0;
    int64_t updateDate = 0;
    BRACKWEN_FIELDS(tid, grade, maxDamage, createDate, updateDate)

    // The best damage as a fraction of the boss's hit points (1.0 the whole
    // bar). The boss stands on the first position of its stage's first wave;
    // 0 without damage and when a row on the way is missing.
    double GetDamagedHpPercent() const;
};

// The purchase counter of one shop product.
struct UserPurchaseInfo {
    int shopId = 0;
    ShopData::kSHOP_TYPE type{};
    int buyCount = 0;
    int limitBuyCount = 0;
    // Start and end of the current window.
    int64_t updateDate = 0;
    int64_t endDate = 0;
    BRACKWEN_FIELDS(shopId, type, buyCount, limitBuyCount, updateDate, endDate)

    bool IsValidDate() const;
    // Milliseconds left in the window, at least 0.
    int64_t RestEpoch() const;
    std::string RestTimeText() const;
};

// Draw counters of one banner.
struct UserGachaInfo {
    int tid = 0;
    int drawCount = 0;
    int pityCount = 0;
    int64_t createDate = 0;
    int64_t updateDate = 0;
    BRACKWEN_FIELDS(tid, drawCount, pityCount, createDate, updateDate)

    // Draws since the last pity reward; all draws when the banner's row is missing.
    int DrawCount() const;

    // All zero, shared; for banners without counters.
    static const UserGachaInfo& Default();
};

struct UserGachaRecord {
    bool isPity = false;
    int drawCount = 0;
    std::vector<int> gachaList;
    int64_t createDate = 0;
    BRACKWEN_FIELDS(isPity, drawCount, gachaList, createDate)
};

struct UserRouletteInfo {
    int tid = 0;
    int spinCount = 0;
    int pityCount = 0;
    int64_t createDate = 0;
    int64_t updateDate = 0;
    BRACKWEN_FIELDS(tid, spinCount, pityCount, createDate, updateDate)

    // (index, count) of received rewards, filled on the client.
    std::vector<std::pair<int, int>> list;

    static const UserRouletteInfo& Default();
};

struct UserRouletteRecord {
    bool isPity = false;
    int spinCount = 0;
    std::vector<int> rouletteList;
    int64_t createDate = 0;
    BRACKWEN_FIELDS(isPity, spinCount, rouletteList, createDate)

    // Built on the client from the roulette's pool.
    std::vector<ViewRewardItem> rewards;
};

struct UserMailData {
    struct Localizing {
        std::string LANGUAGE;
        std::string TITLE;
        std::string MESSAGE;
        std::string SENDER;
        BRACKWEN_FIELDS(LANGUAGE, TITLE, MESSAGE, SENDER)
    };
    struct MessageData {
        // The text comes from the mail table row mailIndex.
        bool isTemplate = false;
        int mailIndex = 0;
        int characterType = 0;
        std::vector<Localizing> msgInfoList;
        BRACKWEN_FIELDS(isTemplate, mailIndex, characterType, msgInfoList)

        // The entry of the current language, else the English one, else null.
        const Localizing* ClientLocalized() const;
    };
    struct RewardData {
        kREWARD_TYPE RewardType = kREWARD_TYPE::Item;
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty)
    };

    std::string mailId;
    MailData::kTYPE type{};
    MessageData message;
    std::vector<RewardData> rewardData;
    int64_t startDate = 0;
    // 0 never expires.
    int64_t endDate = 0;
    bool isRead = false;
    bool isReward = false;
    bool isLock = false;
    bool isRemove = false;
    BRACKWEN_FIELDS(mailId, type, message, rewardData, startDate, endDate, isRead, isReward, isLock, isRemove)

    bool IsInfinity() const { return endDate == 0; }
};

// A server notice.
struct NotificationData {
    struct MessageData {
        std::string TITLE;
        std::string LANGUAGE;
        std::string MAINTEXT;
        std::string IMAGELINK;
        std::string WEBLINK;
        BRACKWEN_FIELDS(TITLE, LANGUAGE, MAINTEXT, IMAGELINK, WEBLINK)
    };

    std::string name;
    std::vector<MessageData> message;
    int64_t startDate = 0;
    int64_t endDate = 0;
    // Names of the store platforms the notice is for.
    std::vector<std::string> platforms;
    BRACKWEN_FIELDS(name, message, startDate, endDate, platforms)

    const MessageData* ClientLocalized() const;
};

// One AI-chat group.
struct UserChatGroupInfo {
    int groupId = 0;
    std::string sessionId;
    std::string locale;
    int exp = 0;
    int level = 0;
    std::vector<int> reward;
    std::string progress;
    int userCharacterId = 0;
    bool isRead = false;
    bool isInit = false;
    int64_t lastSwapDate = 0;
    int64_t lastUpdateDate = 0;
    int64_t lastInitDate = 0;
    int64_t lastSendDate = 0;
    int64_t createDate = 0;
    std::string lastMessage;
    std::string lastMessageTime;
    BRACKWEN_FIELDS(groupId, sessionId, locale, exp, level, reward, progress, userCharacterId, isRead, isInit,
                    lastSwapDate, lastUpdateDate, lastInitDate, lastSendDate, createDate, lastMessage, lastMessageTime)
};

// One chat message.
struct UserChatListInfo {
    int id = 0;
    int characterId = 0;
    std::vector<std::string> message;
    std::string emotion;
    int face = 0;
    std::string tokenUsage;
    std::string timestamp;
    std::string type;
    bool succeeded = false;
    BRACKWEN_FIELDS(id, characterId, message, emotion, face, tokenUsage, timestamp, type, succeeded)
};

// The body of the new-content marker request.
struct UserRedDotData {
    struct GuidingStory {
        int tid = 0;
        std::vector<int> bookId;
        BRACKWEN_FIELDS(tid, bookId)
    };
    struct TypeEntry {
        int type = 0;
        BRACKWEN_FIELDS(type)
    };
    struct IndexEntry {
        int index = 0;
        BRACKWEN_FIELDS(index)
    };
    std::vector<GuidingStory> newGuidingStory;
    std::vector<TypeEntry> newAchievement;
    std::vector<IndexEntry> newExploration;
    // Mail tab types: Normal 0, Character 3.
    std::vector<TypeEntry> newMail;
    std::vector<IndexEntry> newRoulette;
    std::vector<TypeEntry> newPass;
    BRACKWEN_FIELDS(newGuidingStory, newAchievement, newExploration, newMail, newRoulette, newPass)
};
