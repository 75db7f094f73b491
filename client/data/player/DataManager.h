#pragma once
#include <cstdint>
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
#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "platform/JSONNode.h"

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

    // Milliseconds since 1970-01-01 UTC of the last answer.
    int64_t ServerDT() const { return m_ServerDT; }
    // Restarts the game manager's count of seconds since the stamp.
    void SetServerDT(int64_t value);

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
    void SetFirstConnection();
    void SetFirstEvent();

private:
    void ParseToVersionData(const platform::JSONNode& versionNode);
    engine::Routine ProcessTask(platform::JSONNode versionNode);

    int64_t m_ServerDT = 0;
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
    std::vector<platform::JSONNode> elements;
    if (!PlayerRecordReader::Elements(node, elements)) {
        if (error) *error = "not a list";
        return false;
    }
    auto fresh = std::make_shared<UserMap<K, T>>();
    fresh->reserve(elements.size());
    const std::optional<K> emptyKey = keyOf(T{});
    for (size_t i = 0; i < elements.size(); ++i) {
        const platform::JSONNode& element = elements[i];
        if (element.IsObject() && element.Count() == 0) {
            if (emptyKey) fresh->erase(*emptyKey);
            continue;
        }
        auto record = std::make_shared<T>();
        if (!PlayerRecordReader::Read(element, *record, error)) {
            if (error) *error = "element " + std::to_string(i) + " is not an object";
            return false;
        }
        std::optional<K> key = keyOf(*record);
        if (!key) continue;
        fresh->insert_or_assign(std::move(*key), std::move(record));
    }
    map = std::move(fresh);
    return true;
}
