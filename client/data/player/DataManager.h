#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/player/AsyncTask.h"
#include "client/data/player/LocalData.h"
#include "client/data/player/PlayerRecordReader.h"
#include "client/data/player/ServerData.h"
#include "client/data/player/UserData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/DungeonTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "platform/JSONNode.h"

struct AttendanceGroupData;
struct BookData;
struct MissionData;
class ShopFlashSaleData;

// The reward groups of a stage, as the stage screens list them.
enum class kSTAGE_REWARD_GROUPS { First_Clear = 0, Purpose_Allclear = 1, Normal_Clear = 2 };

// The store of what the server has said about the player: the player records,
// the platform data, the notices, the server time stamp and the access token,
// with the device's and the account's local saves. Every successful answer is
// merged here; screens read the store and listen to its events.
//
// A merge takes every member it knows out of the answer and applies each one
// whole or not at all: a member that cannot be read is logged and skipped, and
// what the store held for it stays.
class DataManager : public SingletonGameObject<DataManager> {
public:
    using PassInfoPtr = std::shared_ptr<UserPassData::UserPassInfo>;

    // Raised at the end of every merge.
    engine::Event<> OnUpdatedUserData;
    // Raised when a merge applied "purchaseList".
    engine::Event<> OnUpdatedUserPurchaseData;
    // Raised when a season-pass group is recalculated.
    engine::Event<int, PassInfoPtr> OnPassChanged;
    // Run with the platform data's "VERSION" member when platform data is
    // parsed; the store waits for the tasks handed back, frame by frame, and
    // logs the ones that fail.
    AsyncTaskEvent<const platform::JSONNode&> OnParseVersionDataAsync;

    // A new store starts the server clock from no stamp and the battle-ready
    // copy of a formation from nothing, as it starts with no records.
    DataManager();

    // Milliseconds since 1970-01-01 UTC of the last answer (the server clock's stamp).
    int64_t ServerDT() const { return ServerClock::ServerDT(); }
    // Restarts the game manager's count of seconds since the stamp.
    void SetServerDT(int64_t value) { ServerClock::SetServerDT(value); }

    const std::optional<std::string>& AccessToken() const { return m_AccessToken; }
    // Nothing keeps the old token.
    void SetAccessToken(const std::optional<std::string>& value);

    // Null before the first answer and after sign-out.
    const std::shared_ptr<::UserData>& UserData() const { return m_UserData; }
    void SetUserData(std::shared_ptr<::UserData> value) { m_UserData = std::move(value); }
    // Null until the first platform-data answer.
    const std::shared_ptr<::ServerData>& ServerData() const { return m_ServerData; }
    void SetServerData(std::shared_ptr<::ServerData> value) { m_ServerData = std::move(value); }
    // Server notices for this store platform; null until an answer lists them.
    const std::shared_ptr<UserList<::NotificationData>>& NotificationData() const { return m_NotificationData; }
    void SetNotificationData(std::shared_ptr<UserList<::NotificationData>> value) { m_NotificationData = std::move(value); }

    // Drops the player records; the cached account save stays.
    void ResetUserData() { m_UserData.reset(); }

    // ---- Merging answers -----------------------------------------------
    // Merges an answer's "data" object into UserData (created when absent),
    // taking out the members it applies, then raises OnUpdatedUserData.
    // Members it does not know ("viewRewardList" among them) stay for the
    // caller. A missing or non-object answer merges nothing.
    void ParseToUserData(platform::JSONNode answer);

    // The replacing reader of list members: an absent node leaves the map as it
    // was; otherwise a new map of the elements replaces it (a later element of
    // a key replaces an earlier one, an element that is exactly {} removes the
    // entry of an empty record's key, a record without a key is not stored).
    // False, with the map unchanged and the reason in `error`, when the node is
    // not a list or an element is not an object. `error` also receives the
    // first field left at its default.
    template <typename T, typename K, typename KeyOf>
    static bool ParseToUserValueData(const platform::JSONNode& node, KeyOf&& keyOf, std::shared_ptr<UserMap<K, T>>& map,
                                     std::string* error = nullptr);

    // Stores a node holding "tid" as one stage record under its tid.
    static bool ParseStageInfo(const platform::JSONNode& node, UserMap<int, UserStageDataNew::stageInfo>& stageInfoList,
                               std::string* error = nullptr);

    // Takes "platformData" out of the answer and keeps its Android entry with
    // this build's version entry.
    void ParseToServerData(platform::JSONNode answer);

    // ---- Reward lists ---------------------------------------------------
    // Takes "viewRewardList" out of the answer; nothing when it is absent.
    std::optional<std::vector<ViewRewardItem>> ParseToRewardData(platform::JSONNode answer, bool isDistinct,
                                                                 bool isRemoveGuideEsperWhenNotCreated);
    // Marks the duplicate reward of repeat esper rewards, in place.
    void ProcessDuplicateEsperReward(std::vector<ViewRewardItem>& list) const;
    // Every element as an item reward.
    std::vector<ViewRewardItem> ParseToViewRewardData(const platform::JSONNode& node) const;

    // ---- Season pass, roulette and chat readers the merge uses ------------
    // Creates whatever is missing of UserData and its pass record.
    void EnsurePassBag();
    // The group's record, made (updated now) and stored when absent.
    PassInfoPtr GetOrCreatePass(int groupId);
    void SetPremiumOwned(int groupId, bool owned);
    std::shared_ptr<UserPassData::ClaimState> GetOrCreateClaimState(int groupId);
    void MarkFreeClaimed(int groupId, int level);
    // Every paid reward of the level's row.
    void MarkPaidClaimed(int groupId, int level);
    // Level, experience in the level and progress from the group's level rows;
    // raises OnPassChanged.
    void RecalcPass(int groupId, PassInfoPtr passInfo);
    // Applies a "passInfo" object: experience, premium, claims, recalculation.
    void UpsertPassInfo(const platform::JSONNode& node);

    // Upserts each roulette by tid; an element with "spinLog" rebuilds that history.
    void ParseToRoulette(const platform::JSONNode& node);
    void UpdateRouletteInfo(std::shared_ptr<UserRouletteInfo> info);
    // Replaces the roulette's history with the log's entries.
    std::shared_ptr<UserList<UserRouletteRecord>> ParseToRouletteRecord(int rouletteId, const platform::JSONNode& spinLog);
    // Item totals of the pool entries hit, in first-seen order.
    std::vector<ViewRewardItem> BuildRewardsFromRouletteList(int rouletteId, const std::vector<int>& rouletteList) const;
    void ParseToChatGroupInfo(const platform::JSONNode& node);
    void ParseToChatGroupList(const platform::JSONNode& array);

    // Lenient readers for members whose shape varies between answers.
    // The node when it is an array; its `innerKey` array; or its text parsed
    // as an array when it starts (after white space) with "["; else None.
    static platform::JSONNode AsArrayLenient(const platform::JSONNode& node, std::optional<std::string_view> innerKey = {});
    // An array's (or an array text's) elements as integers; empty otherwise.
    static std::vector<int> ParseIntArrayLenient(const platform::JSONNode& node);
    // The text of the first key whose member has non-empty text; "" when none.
    static std::string GetFirstString(const platform::JSONNode& node, std::span<const std::string_view> keys);
    // The first key whose member is a number or a whole-number text; 0 when none.
    static int64_t GetFirstLong(const platform::JSONNode& node, std::span<const std::string_view> keys);

    // ---- Lookups the records use ----------------------------------------
    std::shared_ptr<UserEsperData> GetEsperData(int index) const;
    // The first esper with that unique id.
    std::shared_ptr<UserEsperData> GetEsperData(const std::string& uniqueId) const;
    std::shared_ptr<UserGuideData> GetGuideData(const std::string& uniqueId) const;
    // The account save's current formation number; 0 before sign-in.
    int GetCurrentFormationIndex();

    // ---- Season-pass state ----------------------------------------------
    int GetPassTotalExp(int groupId);
    int GetPassLevel(int groupId);
    float GetPassProgress01(int groupId);
    int GetPassExpInLevel(int groupId);
    int GetPassNeedInLevel(int groupId);
    int GetPassWeeklyExp(int groupId);
    bool HasPremium(int groupId) const;
    bool IsFreeClaimed(int groupId, int level);
    bool IsPaidClaimed(int groupId, int level, int paidIndex);
    // Every level reached has its free reward claimed; false without level rows.
    bool IsPassAllClaimed(int groupId);
    void ApplyPassFromGetList(const platform::JSONNode& root);
    void TriggerPassChanged(int groupId);
    // The group row's weekly limit; 0 when the row is missing.
    int GetWeeklyPassCap(int groupId) const;
    // A group without a group row has a limit of 0, so it reads as capped.
    bool IsPassWeeklyCapped(int groupId);
    // Milliseconds until the group's pass event opens, or, once open, until it
    // closes; 0 without an event window.
    int64_t GetPassRestTime(int groupId) const;

    // ---- Roulette, gacha history and chat state ---------------------------
    // False, with an empty record, when the answer has no "receivedRewardInfo".
    bool TryParseRouletteReceived(const platform::JSONNode& answer, UserRouletteInfo& info) const;
    std::vector<std::pair<int, int>> ParseRouletteReceived(const platform::JSONNode& answer) const;
    // Received counts summed by prize index.
    tsl::ordered_map<int, int> ParseRouletteReceivedMap(const platform::JSONNode& answer) const;
    // The stored record, or a new empty one that is not stored.
    std::shared_ptr<UserRouletteInfo> GetRouletteInfo(int rouletteId) const;
    // Replaces the banner's stored history with the answer's "drawLog", taken
    // out of the node; without one the stored history is handed back as it was.
    std::shared_ptr<UserList<UserGachaRecord>> ParseToGachaRecord(int gachaIndex, platform::JSONNode node);
    // The banner's counters, or the shared all-zero record; read-only either way.
    std::shared_ptr<const UserGachaInfo> GetGachaInfo(int gachaIndex) const;
    void ApplyAIChatGroupInfo(const platform::JSONNode& node) { ParseToChatGroupInfo(node); }
    void ApplyAIChatGroupList(const platform::JSONNode& array) { ParseToChatGroupList(array); }
    // Replaces the group's messages; an absent array changes nothing.
    void ParseToChatMessages(int groupId, const platform::JSONNode& messages);

    // ---- Espers, guides, chipsets, items, formations ----------------------
    // The stored maps, read-only; null while no answer has listed them.
    std::shared_ptr<const UserMap<int, UserEsperData>> GetEsperDatas() const;
    UserList<UserEsperData> GetEsperList() const;
    std::optional<std::vector<int>> GetEsperIndexAll() const;
    int GetEsperLevel(int index) const;
    int GetEsperPromotion(int index) const;
    std::shared_ptr<UserGuideData> GetEsperEquipGuide(int index) const;
    bool IsFavoriteEsper(int index) const;
    bool HasEsper(int esperIndex) const;

    UserList<UserGuideData> GetGuideList() const;
    std::shared_ptr<const UserMap<std::string, UserGuideData>> GetGuideDatas() const;
    // The owned copies of one guide, in map order; nothing while no guide list arrived.
    std::optional<UserList<UserGuideData>> GetGuideDatas(int guideId) const;
    // The guide table ids the account has obtained.
    std::vector<int> GetGuideIndexAll() const;
    std::optional<std::vector<std::string>> GetGuideUniqueAll() const;
    int GetGuideLevel(const std::string& uniqueId) const;
    int GetGuidePromotion(const std::string& uniqueId) const;
    bool IsFavoriteGuide(const std::string& uniqueId) const;
    bool HasGuide(int guideIndex) const;
    // Obtained guide ids or owned esper ids; empty for any other class.
    std::vector<int> GetCharacterTableIdAll(UserCharacterData::kCLASS type) const;

    std::shared_ptr<UserChipsetData> GetChipsetData(const std::string& uniqueId) const;
    UserList<UserChipsetData> GetChipsetDatas() const;

    // The owned stack, or a new empty stack of that item that is not stored.
    std::shared_ptr<UserItemData> GetUserItemData(int index) const;
    UserList<UserItemData> GetUserItemDatas() const;
    int GetUserItemQty(int index) const;
    // Owned counts of the items the "MaxStamina", "MaxDungeonTicket" and "MaxChat" rows name.
    int GetStaminaValue() const;
    int GetDungeonTicketValue() const;
    int GetAIChattingTicketValue() const;
    int GetStaminaChargeCount() const;
    int GetDungeonTicketChargeCount() const;
    int GetAIChattingTicketChargeCount() const;
    // The charge counter of stamina or the dungeon ticket; 0 for other items.
    int GetChargeCount(int itemID) const;
    // The state record holds one charge time, the stamina's; all three read it.
    int64_t GetStaminaChargeTime() const;
    int64_t GetDungeonTicketChargeTime() const;
    int64_t GetAIChattingTicketChargeTime() const;

    // Saves the account record; a changed index drops the ready formation.
    void SetCurrentFormationIndex(int index);
    // The slots of that formation (the current one when none is given);
    // nothing while UserData is absent.
    std::optional<std::vector<int>> GetFormationDatas(std::optional<int> formationIndex = std::nullopt);

    bool IsConnectPlatform(kLOGIN_TYPE type) const;
    bool IsConnectDifferentPlatform(kLOGIN_TYPE excludeType) const;
    // The book row of the account's representative image; null for none.
    const BookData* GetUserResourceData() const;

    // Local edits made with the matching request, so screens can redraw at
    // once. They do nothing for an esper that is not owned.
    // Pairs the guide (empty to unpair) with the esper, unpairing both sides' old partners.
    void SetEsperEquipGuide(int esper, const std::string& guide);
    // Puts the chipset (empty to clear) into slot `index`, counted from 1,
    // taking it off the esper that wore it.
    void SetEsperEquipChipset(int esper, int index, const std::string& chipset);
    void SetGuideEquipedEsper(int esper, const std::string& guide);

    // ---- Stages, tutorials, exploration, achievements, mail, shop, attendance
    // "Now" is the server's UTC time unless the Korean clock is named.
    bool TryGetStageClearData(int stageIndex, std::shared_ptr<UserStageDataNew::stageInfo>& info) const;
    bool TryGetStageClearDataToDay(int stageIndex, std::shared_ptr<UserStageDataNew::todayStageClear>& clear) const;
    // The stage's reward groups already received and still to come.
    void GetStageRewardGroups(int stageIndex, std::deque<kSTAGE_REWARD_GROUPS>& notYet,
                              std::deque<kSTAGE_REWARD_GROUPS>& rewarded) const;
    // The progress records of chapter stages, without the prologue.
    UserList<UserStageDataNew::stageInfo> GetStageInfos() const;
    // The furthest chapter spot reached; the first spot of the first chapter
    // when none is (null only without chapter rows).
    const StageChapterGroupData* GetLastClearNormalStageGroup() const;
    // The furthest spot whose hard stage is cleared, else the furthest hard
    // spot that is unlocked; null when none is.
    const StageChapterGroupData* GetLastClearHardStageGroup() const;
    const DungeonStageGroupData* GetLastClearDungeonGroup(DungeonSubGroupData::kSUB_GROUP subGroup) const;
    // The step is not beyond the first uncleared step of its dungeon.
    bool IsOpenDungeonStage(int stageSeq) const;

    bool IsTutorialClear(TutorialDialogueData::kTUTORIAL_GROUP group) const;
    // Every group that the trigger starts is cleared (true when none does).
    bool IsTutorialClear(TutorialDialogueData::kTRIGGER_TYPE type) const;
    // The highest cleared group started at game start; None when there is none.
    TutorialDialogueData::kTUTORIAL_GROUP GetLastTutorialClear() const;

    // Exploration slots, by slot number.
    std::shared_ptr<UserExplorationData> GetExplorationData(int index) const;
    std::shared_ptr<const UserMap<int, UserExplorationData>> GetExplorationDataAll() const;
    bool IsExplorationRewardable(int index) const;
    bool IsExploring(int index) const;
    bool CanEditFormation(int index) const;
    // Seconds until the slot may start again; 0 when it may.
    float GetExploreBlockTime(int index) const;
    bool IsReadyNewExplore(int index) const;
    bool IsExploringEsper(int esperIndex) const;
    UserList<UserEsperData> NoExploringEspers() const;
    int GetExplorationTimeIndex(int index) const;
    int GetExploringCount() const;
    // A missing slot gives as many empty places as an exploration needs.
    std::vector<int> GetExploreFormation(int index) const;
    // Milliseconds until the slot's exploration ends, at least 0.
    int64_t GetExploreRestTime(int index) const;

    std::shared_ptr<UserAchievementData> GetUserAchievementData(int listGroup) const;
    int GetUserAchievementValue(int listGroup) const;
    float GetUserAchievementProgress(const MissionData& mission) const;
    bool IsUserAchievementRewardable(const MissionData& mission) const;
    std::shared_ptr<UserMailData> GetMailData(const std::string& mailId) const;
    std::shared_ptr<const UserMap<std::string, UserMailData>> GetMailDatas() const;

    bool TryGetPurchaseData(int shopIndex, std::shared_ptr<UserPurchaseInfo>& info) const;
    // Purchases counted against the product's limit.
    int PurchaseCount(int shopIndex) const;
    bool IsPurchasedOnce(int shopIndex) const;
    // The flash sales whose product window runs and has purchases left, in table order.
    std::vector<const ShopFlashSaleData*> OpendFlashShopDataAll() const;

    std::shared_ptr<UserAttendanceInfo> GetAttendanceData(int index) const;
    // The board runs and today's check-in is still open.
    bool IsActiveMonthlyAttendance(int index) const;
    // The board runs and today's check-in is done.
    bool IsActiveMonthlyPurchasePopup(int index) const;
    // `remainDay`: whole days left on the board; true when `limit` < `addDate` + those days.
    bool IsLimitAttendanceEnd(int index, int addDate, int limit, int& remainDay) const;
    // The daily reset has passed since `compareTime`.
    bool IsValidResetTime(int64_t compareTime) const;
    // The boards of each family that take a check-in now, in table order;
    // true when there is one.
    bool GetAvailableAttendanceList(std::deque<const AttendanceGroupData*>& queue) const;
    bool GetAvailableMonthlyList(std::deque<const AttendanceGroupData*>& queue) const;
    bool GetAvailableEventList(std::deque<const AttendanceGroupData*>& queue) const;
    bool IsAvailableAttendance() const;

    // ---- Local saves -----------------------------------------------------
    // The device's record, read on first use (defaults when nothing is stored).
    ::LocalData& LocalData();
    ::SettingData& SettingData() { return LocalData().SETTING_DATA; }
    // The account's record; null while UserData is absent. Read from the
    // account's key on first use and kept.
    std::shared_ptr<::LocalUserData> LocalUserData();
    // Forgets the cached account record when it is this one.
    void ForgetLocalUserData(const ::LocalUserData* record);

    // Device settings; each saves LocalData.
    void CheckPermission();
    void SetLoginType(kLOGIN_TYPE type);
    void ResetLoginType();
    void SetAgreetoTermsData(bool isTos, bool isPrivacyPolicy);
    // Also copies the night choice into the game settings and saves them.
    void SetAgreePush(bool isWeeklyPush, bool isNightPush);
    // How the night choice reaches the game settings (kept by the app shell);
    // installed by the runner's wiring. Without it the settings are left as they are.
    static void SetNightAlarmSetter(std::function<void(bool isNightAlarm)> setter);
    void SetFirstConnection();
    void SetFirstEvent();

private:
    void ParseToVersionData(const platform::JSONNode& versionNode);
    engine::Routine ProcessTask(platform::JSONNode versionNode);

    std::optional<std::string> m_AccessToken;
    std::shared_ptr<::UserData> m_UserData;
    std::shared_ptr<::ServerData> m_ServerData;
    std::shared_ptr<UserList<::NotificationData>> m_NotificationData;
    std::unique_ptr<::LocalData> m_LocalData;
    std::shared_ptr<::LocalUserData> m_LocalUserData;
};

template <typename T, typename K, typename KeyOf>
bool DataManager::ParseToUserValueData(const platform::JSONNode& node, KeyOf&& keyOf, std::shared_ptr<UserMap<K, T>>& map,
                                       std::string* error) {
    if (node.IsNull()) return true;
    if (!node.IsArray() && !node.IsObject()) {
        if (error) *error = "not a list";
        return false;
    }
    // Only an element that is not an object fails the list; found first, it
    // leaves the stored list untouched.
    {
        size_t at = 0;
        bool objects = true;
        PlayerRecordReader::ForEachElementView(node, [&](platform::JSONNode::View element) {
            if (element.Type() == platform::kJSON_TYPE::Object) {
                ++at;
                return true;
            }
            objects = false;
            return false;
        });
        if (!objects) {
            if (error) *error = "element " + std::to_string(at) + " is not an object";
            return false;
        }
    }
    auto fresh = std::make_shared<UserMap<K, T>>();
    fresh->reserve(static_cast<size_t>(node.Count()));
    const std::optional<K> emptyKey = keyOf(T{});
    // Records of the replaced list that no one else holds are read over
    // instead of allocated anew: a screen holding one keeps its own copy.
    std::vector<std::shared_ptr<T>> spare;
    if (map && map.use_count() == 1) {
        spare.reserve(map->size());
        for (const auto& entry : *map)
            if (entry.second && entry.second.use_count() == 1) spare.push_back(entry.second);
    }
    size_t i = 0;
    bool ok = true;
    PlayerRecordReader::ForEachElementView(node, [&](platform::JSONNode::View element) {
        const size_t at = i++;
        if (element.ChildCount() == 0) {
            if (emptyKey) fresh->erase(*emptyKey);
            return true;
        }
        std::shared_ptr<T> record;
        if (!spare.empty()) {
            record = std::move(spare.back());
            spare.pop_back();
            platform::ResetRecord(*record);
        } else {
            record = std::make_shared<T>();
        }
        if (!PlayerRecordReader::ReadFresh(element, *record, error)) {
            if (error) *error = "element " + std::to_string(at) + " is not an object";
            ok = false;
            return false;
        }
        std::optional<K> key = keyOf(*record);
        if (key) fresh->insert_or_assign(std::move(*key), std::move(record));
        return true;
    });
    if (!ok) return false;
    map = std::move(fresh);
    return true;
}
