/*
 * Merges server answers into the player's stored data and keeps the local settings saved on the
 * device. ParseToUserData takes the known members out of an answer and applies them one by one, so
 * a bad member costs only itself; results are built aside and swapped in, and the update event
 * comes last. Other readers handle platform versions, rewards, season passes, roulette and chat
 * groups, creating missing containers as they go. Records are shared pointers, so a holder of a
 * replaced record keeps the old one. Local saves are loaded on first use and then cached.
 */
#include "client/data/player/DataManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "client/foundation/core/Constants.h"
#include "client/data/player/PlayerTableLookup.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/save/PreferenceManager.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
InstalledHook<void(bool)>& NightAlarmSetter() {
    // Static and outside the manager, so an installed setter outlives any one DataManager.
    static InstalledHook<void(bool)> hook("the night alarm setting");
    return hook;
}

using platform::JSONNode;

std::optional<int> IntKey(int key) { return key; }
// An empty id counts as no key, whereas IntKey accepts any number, 0 included.
std::optional<std::string> TextKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    return key;
}

// Runs one member's step; a step that throws is logged and leaves the store
// as the step found it (steps swap in their results only at the end).
template <typename F>
void Apply(const char* member, F&& step) {
    // Catching here, around a single member, is what lets the members after a failing one still be
    // merged.
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("answer member \"") + member + "\" skipped: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("answer member \"") + member + "\" skipped");
    }
}

void ReportRead(const char* member, bool ok, const std::string& error) {
    // Two outcomes are told apart: a failed read, where the stored value stays, and a successful
    // read with an error text, where the new record is used but some fields kept their defaults.
    // Success without an error text logs nothing.
    if (!ok) engine::Log::Warning(std::string("answer member \"") + member + "\" could not be read (" + error + "); kept what was stored");
    else if (!error.empty())
        engine::Log::Warning(std::string("answer member \"") + member + "\": fields left at their defaults (" + error + ")");
}

template <typename T, typename K, typename KeyOf>
void ReplaceList(const char* member, const JSONNode& node, KeyOf&& keyOf, std::shared_ptr<UserMap<K, T>>& map) {
    // Answers may carry just some of the members, so an absent list means unchanged. An empty list
    // is different: it goes on to the parser.
    if (node.IsNull()) return;
    std::string error;
    bool ok = DataManager::ParseToUserValueData<T, K>(node, keyOf, map, &error);
    ReportRead(member, ok, error);
}

// Reads a list member's elements onto fresh records; false when the member is
// not a list or an element is not an object.
template <typename T>
bool ReadRecords(const std::vector<JSONNode>& elements, std::vector<std::shared_ptr<T>>& out, std::string& error) {
    out.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        auto record = std::make_shared<T>();
        if (!PlayerRecordReader::ReadFresh(elements[i], *record, &error)) {
            // The reader's own error is replaced by the element's position, which is what helps to
            // find it. Records read before the failure remain in out, so a caller must look at the
            // result before using them.
            error = "element " + std::to_string(i) + " is not an object";
            return false;
        }
        out.push_back(std::move(record));
    }
    return true;
}

// Counts come from the server; two large ones must not overflow.
int AddCounts(int a, int b) {
    // The sum is formed in 64 bits and then clamped: 2,000,000,000 twice gives 4,000,000,000,
    // which is stored as 2,147,483,647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ReadWholeNumber(const JSONNode& node, int& out) {
    // Null is refused before parsing, so a missing member is not mistaken for a number.
    if (node.IsNull()) return false;
    return platform::TryParseInt(node.Value(), out);
}

// Raises an event without letting a handler's exception reach the merge that raised it; the data
// is already stored by then.
template <typename E>
void RaiseSafely(const char* name, const E& event) {
    try {
        event.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(name) + " handler failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(name) + " handler failed");
    }
}

} // namespace

DataManager::DataManager() {
    // Both the server clock and the ready formation are held statically and outlive a manager, so
    // a new one starts by clearing what an earlier session left.
    ServerClock::Reset();
    UserFormationData::SetReadyFormation(nullptr);
}

void DataManager::SetAccessToken(const std::optional<std::string>& value) {
    // An absent token keeps the current one, so an answer without a token does not log the player
    // out; this setter cannot clear it.
    if (value) m_AccessToken = value;
}

// ---- Merge -----------------------------------------------------------------

void DataManager::ParseToUserData(JSONNode answer) {
    // Nothing to merge returns before any event is raised, so listeners hear of an answer only
    // when it was an object.
    if (answer.IsNull()) return;
    if (!answer.IsObject()) {
        engine::Log::Warning("answer data is not an object; nothing merged");
        return;
    }

    // The members are taken out first and the steps work on these local nodes. A few alternates,
    // such as stageInfo and gachaInfo, are taken out of the answer further down, next to the step
    // that uses them.
    JSONNode userInfo = answer.Remove("userInfo");
    JSONNode userState = answer.Remove("userState");
    JSONNode esperList = answer.Remove("esperList");
    JSONNode guideList = answer.Remove("guideList");
    JSONNode itemList = answer.Remove("itemList");
    JSONNode chipsetList = answer.Remove("chipsetList");
    JSONNode gachaList = answer.Remove("gachaList");
    JSONNode stageList = answer.Remove("stageList");
    JSONNode todayStageClearList = answer.Remove("todayStageClearList");
    JSONNode formationList = answer.Remove("formationList");
    JSONNode achievementList = answer.Remove("achievementList");
    JSONNode mailList = answer.Remove("mailList");
    JSONNode purchaseList = answer.Remove("purchaseList");
    JSONNode notificationList = answer.Remove("notificationList");
    JSONNode challengeInfo = answer.Remove("challengeInfo");
    JSONNode attendanceList = answer.Remove("attendanceList");
    JSONNode explorationList = answer.Remove("explorationList");
    JSONNode seasonpassList = answer.Remove("seasonpassList");
    JSONNode rouletteList = answer.Remove("rouletteList");
    JSONNode rouletteInfo = answer.Remove("rouletteInfo");
    JSONNode tutorialList = answer.Remove("tutorialList");
    JSONNode chatGroupInfo = answer.Remove("chatGroupInfo");
    JSONNode chatGroupList = answer.Remove("chatGroupList");

    // Created before the steps, which all write through the reference below. The readers they call
    // create a user record only when none exists, so the reference stays good throughout.
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    ::UserData& user = *m_UserData;

    Apply("userInfo", [&] {
        if (userInfo.IsNull()) return;
        std::string error;
        bool ok = userInfo.IsObject();
        auto info = std::make_shared<UserInfoData>();
        if (ok) {
            // Taken out before the flat fields are read, so the connections can be read one at a
            // time and a bad one reported by its position.
            JSONNode connectList = userInfo.Remove("connectList");
            PlayerRecordReader::Read(userInfo, *info, &error);
            std::vector<JSONNode> elements;
            if (!connectList.IsNull() && !PlayerRecordReader::Elements(connectList, elements)) {
                ok = false;
                error = "connectList is not a list";
            }
            info->connectList.clear();
            for (size_t i = 0; ok && i < elements.size(); ++i) {
                UserConnectData connect;
                if (!PlayerRecordReader::Read(elements[i], connect, &error)) {
                    ok = false;
                    error = "connectList element " + std::to_string(i) + " is not an object";
                }
                // A connection that failed is appended too, but ok is false by then, so the whole
                // new record is discarded below.
                info->connectList.push_back(std::move(connect));
            }
        } else {
            error = "not an object";
        }
        ReportRead("userInfo", ok, error);
        // The swap is all or nothing: an unreadable connectList keeps the previous userInfo, flat
        // fields included.
        if (ok) user.userInfo = std::move(info);
    });

    Apply("userState", [&] {
        if (userState.IsNull()) return;
        // Reads onto a fresh record, so a field the answer leaves out gets its default rather than
        // the old value.
        auto state = std::make_shared<UserStateData>();
        std::string error;
        bool ok = PlayerRecordReader::Read(userState, *state, &error);
        if (!ok) error = "not an object";
        ReportRead("userState", ok, error);
        if (ok) user.userState = std::move(state);
    });

    // These members replace their whole map. The key chosen here is what the lookups rely on:
    // GetEsperData by number finds by tid, and GetGuideData finds by guideId.
    Apply("esperList", [&] { ReplaceList<UserEsperData, int>("esperList", esperList, [](const UserEsperData& r) { return IntKey(r.tid); }, user.esperList); });
    Apply("guideList", [&] { ReplaceList<UserGuideData, std::string>("guideList", guideList, [](const UserGuideData& r) { return TextKey(r.guideId); }, user.guideList); });
    Apply("chipsetList", [&] { ReplaceList<UserChipsetData, std::string>("chipsetList", chipsetList, [](const UserChipsetData& r) { return TextKey(r.chipsetId); }, user.chipsetList); });
    Apply("itemList", [&] { ReplaceList<UserItemData, int>("itemList", itemList, [](const UserItemData& r) { return IntKey(r.tid); }, user.itemList); });
    Apply("achievementList", [&] { ReplaceList<UserAchievementData, int>("achievementList", achievementList, [](const UserAchievementData& r) { return IntKey(r.listGroup); }, user.achievementList); });
    Apply("attendanceList", [&] { ReplaceList<UserAttendanceInfo, int>("attendanceList", attendanceList, [](const UserAttendanceInfo& r) { return IntKey(r.groupId); }, user.attendanceList); });

    JSONNode lastAttendanceDate = answer.Remove("lastAttendanceDate");
    Apply("lastAttendanceDate", [&] {
        if (lastAttendanceDate.IsNull()) return;
        int64_t value = 0;
        const std::string text = lastAttendanceDate.Value();
        // The member's text is parsed, so a word or a fraction is reported with its content and
        // the stored date stays, instead of silently becoming 0.
        if (!platform::TryParseLong(text, value)) {
            ReportRead("lastAttendanceDate", false, "\"" + text + "\" is not a whole number");
            return;
        }
        user.lastAttendanceDate = value;
    });

    Apply("explorationList", [&] {
        if (explorationList.IsNull()) return;
        std::string error;
        bool ok = ParseToUserValueData<UserExplorationData, int>(explorationList, [](const UserExplorationData& r) { return IntKey(r.step); }, user.explorationList, &error);
        ReportRead("explorationList", ok, error);
        // The set below is derived from the map, so it is left alone when the map was not
        // replaced.
        if (!ok) return;
        // Rebuilt from nothing, so espers whose exploration is over leave the set. Slots with an
        // endDate of 0 contribute none.
        user.ExploringEspers.clear();
        for (const auto& [step, slot] : *user.explorationList)
            if (slot->endDate != 0) user.ExploringEspers.insert(slot->form.begin(), slot->form.end());
    });

    Apply("stageList", [&] {
        if (!stageList.IsNull()) {
            // A full list replaces all stages, and a stageInfo in the same answer is then not
            // looked at. Without a list, stageInfo updates its one stage and the others stay.
            ReplaceList<UserStageDataNew::stageInfo, int>("stageList", stageList, [](const UserStageDataNew::stageInfo& r) { return IntKey(r.tid); }, user.stageInfoList);
            return;
        }
        JSONNode stageInfo = answer.Remove("stageInfo");
        if (stageInfo.IsNull() || !stageInfo.HasKey("tid")) return;
        if (!user.stageInfoList) user.stageInfoList = std::make_shared<UserMap<int, UserStageDataNew::stageInfo>>();
        std::string error;
        bool ok = ParseStageInfo(stageInfo, *user.stageInfoList, &error);
        ReportRead("stageInfo", ok, error);
    });

    Apply("todayStageClearList", [&] { ReplaceList<UserStageDataNew::todayStageClear, int>("todayStageClearList", todayStageClearList, [](const UserStageDataNew::todayStageClear& r) { return IntKey(r.stageId); }, user.todayStageClearList); });

    JSONNode gachaInfo = answer.Remove("gachaInfo");
    Apply("gachaList", [&] {
        // Unlike the replaced lists, gacha records are merged by tid, so entries the answer does
        // not mention stay as they were.
        if (gachaList.IsNull() && gachaInfo.IsNull()) return;
        std::vector<JSONNode> elements;
        std::string error;
        bool ok = gachaList.IsNull() || PlayerRecordReader::Elements(gachaList, elements);
        if (!ok) error = "gachaList is not a list";
        // Appended last, so that the single record wins over a list element with the same tid when
        // they are stored in order.
        if (!gachaInfo.IsNull()) elements.push_back(gachaInfo);
        UserList<UserGachaInfo> records;
        // All elements are read before the stored map is touched; one bad element therefore leaves
        // the map as it was.
        ok = ok && ReadRecords(elements, records, error);
        ReportRead("gachaList", ok, error);
        if (!ok) return;
        if (!user.gachaInfo) user.gachaInfo = std::make_shared<UserMap<int, UserGachaInfo>>();
        for (auto& record : records) user.gachaInfo->insert_or_assign(record->tid, record);
    });

    Apply("formationList", [&] {
        if (formationList.IsNull()) return;
        if (!formationList.IsArray()) {
            engine::Log::Warning("answer member \"formationList\" is not an array; ignored");
            return;
        }
        UserList<UserFormationData::Formation> formations;
        formationList.ForEachElement([&](const JSONNode& element) {
            int num = 0;
            // Without a readable number there is no place to store the formation, so it is
            // skipped. Returning true moves on to the next element.
            if (!ReadWholeNumber(element["num"], num)) return true;
            auto formation = std::make_shared<UserFormationData::Formation>(false);
            formation->num = num;
            formation->name = element["name"].Value();
            std::vector<JSONNode> slots;
            PlayerRecordReader::Elements(element["form"], slots);
            std::vector<int> form;
            form.reserve(slots.size());
            for (const JSONNode& slot : slots) {
                int value = 0;
                // An unreadable slot becomes 0 instead of being dropped, since the position
                // matters: 12, "x", 7 gives 12, 0, 7, and 7 stays third.
                form.push_back(ReadWholeNumber(slot, value) ? value : 0);
            }
            formation->SetFORM(form);
            formations.push_back(std::move(formation));
            return true;
        });
        if (!user.formationInfoList) user.formationInfoList = std::make_shared<UserFormationData>();
        // Stored by number, so formations missing from the answer keep their content.
        for (auto& formation : formations) user.formationInfoList->Set(formation->num, formation);
    });

    Apply("mailList", [&] { ReplaceList<UserMailData, std::string>("mailList", mailList, [](const UserMailData& r) { return TextKey(r.mailId); }, user.mailList); });

    Apply("purchaseList", [&] {
        if (purchaseList.IsNull()) return;
        std::string error;
        bool ok = true;
        // Two shapes are accepted: an array replaces all purchases, while a single object updates
        // the entry of its shopId.
        if (purchaseList.IsArray()) {
            ok = ParseToUserValueData<UserPurchaseInfo, int>(purchaseList, [](const UserPurchaseInfo& r) { return IntKey(r.shopId); }, user.purchaseList, &error);
        } else {
            auto record = std::make_shared<UserPurchaseInfo>();
            ok = PlayerRecordReader::Read(purchaseList, *record, &error);
            if (!ok) error = "neither a list nor a record";
            if (ok) {
                if (!user.purchaseList) user.purchaseList = std::make_shared<UserMap<int, UserPurchaseInfo>>();
                user.purchaseList->insert_or_assign(record->shopId, record);
            }
        }
        ReportRead("purchaseList", ok, error);
        // Raised within this step, before the members below are merged, so a handler must not
        // expect those to be up to date yet. OnUpdatedUserData follows at the end.
        if (ok) RaiseSafely("OnUpdatedUserPurchaseData", OnUpdatedUserPurchaseData);
    });

    Apply("notificationList", [&] {
        if (notificationList.IsNull()) return;
        std::vector<JSONNode> elements;
        std::string error;
        bool ok = PlayerRecordReader::Elements(notificationList, elements);
        if (!ok) error = "not a list";
        auto notices = std::make_shared<UserList<::NotificationData>>();
        const std::string platformName = EnumToString(Constants::StorePlatform());
        for (size_t i = 0; ok && i < elements.size(); ++i) {
            auto notice = std::make_shared<::NotificationData>();
            if (!PlayerRecordReader::Read(elements[i], *notice, &error)) {
                ok = false;
                error = "element " + std::to_string(i) + " is not an object";
                break;
            }
            // Notices for other stores are left out. One that names no platform is left out as
            // well, because the search then ends at end().
            if (std::find(notice->platforms.begin(), notice->platforms.end(), platformName) == notice->platforms.end()) continue;
            // Messages one by one, so one bad message does not cost the others.
            notice->message.clear();
            std::vector<JSONNode> messages;
            PlayerRecordReader::Elements(elements[i]["message"], messages);
            for (const JSONNode& message : messages) {
                ::NotificationData::MessageData text;
                if (PlayerRecordReader::Read(message, text, &error)) notice->message.push_back(std::move(text));
            }
            notices->push_back(std::move(notice));
        }
        ReportRead("notificationList", ok, error);
        // The new list replaces the old one whole, so a notice the server no longer sends
        // disappears.
        if (ok) m_NotificationData = std::move(notices);
    });

    Apply("challengeInfo", [&] {
        if (challengeInfo.IsNull()) {
            // After this step challengeInfo is non-null, whether the member was missing,
            // unreadable or good, and an existing record is not lost to a missing or unreadable
            // one.
            if (!user.challengeInfo) user.challengeInfo = std::make_shared<UserChallengeInfo>();
            return;
        }
        auto info = std::make_shared<UserChallengeInfo>();
        std::string error;
        bool ok = PlayerRecordReader::Read(challengeInfo, *info, &error);
        if (!ok) error = "not an object";
        ReportRead("challengeInfo", ok, error);
        if (ok) user.challengeInfo = std::move(info);
        else if (!user.challengeInfo) user.challengeInfo = std::make_shared<UserChallengeInfo>();
    });

    Apply("seasonpassList", [&] {
        // ReplaceList is given a reference to the map pointer inside this object, so the object
        // has to exist first, even when the answer has no pass list.
        if (!user.pass) user.pass = std::make_shared<UserPassData>();
        ReplaceList<UserPassData::UserPassInfo, int>("seasonpassList", seasonpassList, [](const UserPassData::UserPassInfo& r) { return IntKey(r.groupId); }, user.pass->passList);
    });

    JSONNode passInfo = answer.Remove("passInfo");
    // Runs after the list step, so the single pass goes into the new map instead of being
    // overwritten by it.
    Apply("passInfo", [&] {
        if (!passInfo.IsNull()) UpsertPassInfo(passInfo);
    });

    Apply("rouletteList", [&] {
        if (rouletteList.IsNull() && rouletteInfo.IsNull()) return;
        // List and single record become one array with the single record last. ParseToRoulette
        // stores in order by tid, so the single record wins over a list element for the same
        // roulette.
        JSONNode combined = JSONNode::NewArray();
        if (!rouletteList.IsNull()) {
            std::vector<JSONNode> elements;
            if (!PlayerRecordReader::Elements(rouletteList, elements)) {
                ReportRead("rouletteList", false, "not a list");
                return;
            }
            for (JSONNode& element : elements) combined.Add(element);
        }
        if (!rouletteInfo.IsNull()) combined.Add(rouletteInfo);
        ParseToRoulette(combined);
    });

    Apply("tutorialList", [&] { ReplaceList<UserTutorialData, int>("tutorialList", tutorialList, [](const UserTutorialData& r) { return IntKey(static_cast<int>(r.groupId)); }, user.tutorialList); });

    Apply("chatGroupInfo", [&] {
        if (!chatGroupInfo.IsNull()) ParseToChatGroupInfo(chatGroupInfo);
    });

    Apply("chatGroupList", [&] {
        // Three shapes are tried in turn: the member itself as an array or as text holding one, a
        // chatGroupList inside "data", and a chatGroupList nested in the member of the same name.
        // The first that yields an array is used.
        JSONNode array = AsArrayLenient(chatGroupList);
        if (array.IsNone()) array = AsArrayLenient(answer["data"], "chatGroupList");
        if (array.IsNone()) array = AsArrayLenient(chatGroupList, "chatGroupList");
        if (array.IsNone()) {
            if (!chatGroupList.IsNull()) engine::Log::Warning("answer member \"chatGroupList\" is not an array; ignored");
            return;
        }
        ParseToChatGroupList(array);
    });

    // Last on purpose: handlers can read any member and find the merge finished. It is raised even
    // when some members were skipped.
    RaiseSafely("OnUpdatedUserData", OnUpdatedUserData);
}

bool DataManager::ParseStageInfo(const JSONNode& node, UserMap<int, UserStageDataNew::stageInfo>& stageInfoList,
                                 std::string* error) {
    // A node without a tid is nothing to store rather than an error, so the result is true and the
    // map stays unchanged.
    if (!node.HasKey("tid")) return true;
    auto record = std::make_shared<UserStageDataNew::stageInfo>();
    if (!PlayerRecordReader::Read(node, *record, error)) {
        if (error) *error = "not an object";
        return false;
    }
    // Puts a new record in place of the old one; whoever still holds the previous pointer keeps
    // the former values.
    stageInfoList.insert_or_assign(record->tid, record);
    return true;
}

// ---- Platform data -----------------------------------------------------------

void DataManager::ParseToServerData(JSONNode answer) {
    JSONNode platformData = answer.Remove("platformData");
    if (platformData.IsNull()) return;
    JSONNode aos = platformData.Remove("AOS");
    if (!aos.IsObject()) {
        engine::Log::Warning("platform data has no readable \"AOS\" entry; platform data kept as it was");
        return;
    }
    // Taken out before the rest is read, because it may be an object or a list of entries and is
    // handled separately below.
    JSONNode versionNode = aos.Remove("VERSION");
    auto server = std::make_shared<::ServerData>();
    std::string error;
    PlayerRecordReader::Read(aos, *server, &error);
    if (!error.empty()) engine::Log::Warning("platform data: fields left at their defaults (" + error + ")");
    // What the mapper makes of the member itself; an array of entries gives zeros.
    if (versionNode.IsObject()) PlayerRecordReader::Read(versionNode, server->VERSION);
    // Has to come before the next call, which writes the matching entry into
    // m_ServerData->VERSION.
    m_ServerData = std::move(server);
    ParseToVersionData(versionNode);
}

void DataManager::ParseToVersionData(const JSONNode& versionNode) {
    // The handlers get the whole node whether or not it has an entry for this version. The work is
    // started here and not waited for.
    StartRoutine(ProcessTask(versionNode));
    std::vector<JSONNode> entries;
    PlayerRecordReader::Elements(versionNode, entries);
    for (const JSONNode& entry : entries) {
        VersionData version;
        if (!PlayerRecordReader::Read(entry, version)) continue;
        // The first entry with this build's version code is taken and ends the search. With no
        // match, VERSION keeps what ParseToServerData read into it.
        if (version.VERSION_CODE != Constants::kVERSION) continue;
        m_ServerData->VERSION = version;
        return;
    }
    engine::Log::Warning(platform::Format("platform data lists no entry for version {0}; the version is taken as out of date",
                                          {Constants::kVERSION}));
}

// The node is taken by value because a routine outlives the call that starts it; the copy lives in
// the routine's frame.
engine::Routine DataManager::ProcessTask(JSONNode versionNode) {
    std::vector<std::shared_ptr<AsyncTask>> tasks;
    try {
        // If a handler throws, the assignment does not happen and tasks stays empty, so the loop
        // below has nothing to wait for.
        tasks = OnParseVersionDataAsync.Invoke(versionNode);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("version data handler failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("version data handler failed");
    }
    for (const auto& task : tasks) {
        while (!task->IsDone()) co_await engine::NextFrame();
        // A failed task is logged and the loop goes on, so the remaining tasks are still waited
        // for.
        if (task->IsFaulted()) engine::Log::Error("version data handler failed: " + task->Error().value_or(""));
    }
}

// ---- Reward lists -------------------------------------------------------------

std::optional<std::vector<ViewRewardItem>> DataManager::ParseToRewardData(JSONNode answer, bool isDistinct,
                                                                          bool isRemoveGuideEsperWhenNotCreated) {
    JSONNode list = answer.Remove("viewRewardList");
    // No list gives nullopt, while an empty list gives an empty vector, so a caller can tell an
    // answer without rewards from one that grants none.
    if (list.IsNull()) return std::nullopt;
    std::vector<JSONNode> elements;
    if (!PlayerRecordReader::Elements(list, elements)) {
        engine::Log::Warning("\"viewRewardList\" is not a list; no rewards read");
        return std::nullopt;
    }
    std::vector<ViewRewardItem> rewards;
    for (const JSONNode& element : elements) {
        ViewRewardItem reward;
        std::string error;
        if (!PlayerRecordReader::Read(element, reward, &error)) {
            engine::Log::Warning("a \"viewRewardList\" element is not an object; skipped");
            continue;
        }
        const bool isCharacter = reward.rewardType == kREWARD_TYPE::Actor || reward.rewardType == kREWARD_TYPE::Guide;
        // Affects actors and guides only: with the flag set, those the grant did not newly create
        // are left out. Items pass regardless.
        if (isRemoveGuideEsperWhenNotCreated && isCharacter && !reward.isCreate) continue;
        // Merging goes by type and tid and exempts guides, which keep an entry each. Item 5 three
        // times and then twice becomes one entry of 5 pieces at the first one's place.
        if (isDistinct && reward.rewardType != kREWARD_TYPE::Guide) {
            auto earlier = std::find_if(rewards.begin(), rewards.end(), [&](const ViewRewardItem& r) {
                return r.rewardType == reward.rewardType && r.tid == reward.tid;
            });
            if (earlier != rewards.end()) {
                // Just the count is added; the other fields stay those of the earlier entry.
                earlier->count = AddCounts(earlier->count, reward.count);
                continue;
            }
        }
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

std::vector<ViewRewardItem> DataManager::ParseToViewRewardData(const JSONNode& node) const {
    std::vector<ViewRewardItem> rewards;
    std::vector<JSONNode> elements;
    PlayerRecordReader::Elements(node, elements);
    for (const JSONNode& element : elements) {
        ViewRewardItem reward;
        if (!PlayerRecordReader::Read(element, reward)) continue;
        // Whatever type the element carries is overwritten, so results of this reader are always
        // items.
        reward.rewardType = kREWARD_TYPE::Item;
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Marks which part of a duplicate esper's reward comes from the actor's MaxUpReward row, so that
// it can be shown apart. The totals do not change. Meant to run once per list, since a second pass
// would split an unmarked remainder again.
void DataManager::ProcessDuplicateEsperReward(std::vector<ViewRewardItem>& list) const {
    for (ViewRewardItem& reward : list) {
        if (reward.rewardType != kREWARD_TYPE::Actor || reward.isFirst) continue;
        auto esper = GetEsperData(reward.tid);
        // Needs the player's own record, so the list must be processed with esperList already
        // merged; espers with a getCount of 7 or less are left alone.
        if (!esper || esper->getCount > 7) continue;
        const ActorData* actor = TableManager::Instance()->GetActorData(reward.tid);
        if (!actor) continue;
        auto row = PlayerTableLookup::GetRewardItem(actor->MaxUpReward);
        if (!row) continue;
        auto& items = reward.getItem;
        for (size_t i = 0; i < items.size(); ++i) {
            // Looks for an unmarked stack of the row's item that is large enough to contain the
            // row's quantity.
            if (items[i].isMaxUpReward || items[i].tid != row->ItemID || items[i].count < row->Qty) continue;
            if (items[i].count == row->Qty) {
                items[i].isMaxUpReward = true;
            } else {
                // A larger stack is split: with a quantity of 10, a stack of 30 becomes 20
                // unmarked and a new marked entry of 10.
                items[i].count -= row->Qty;
                items.push_back({row->ItemID, row->Qty, true});
            }
            // One stack per reward is marked. Stopping here also keeps the entry just appended
            // from being visited.
            break;
        }
    }
}

// ---- Season pass ----------------------------------------------------------------

void DataManager::EnsurePassBag() {
    // Creates the levels that are missing and leaves existing ones alone. The pass methods below
    // call this first and then dereference the containers without checking.
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    if (!m_UserData->pass) m_UserData->pass = std::make_shared<UserPassData>();
    if (!m_UserData->pass->passList)
        m_UserData->pass->passList = std::make_shared<tsl::ordered_map<int, PassInfoPtr>>();
}

DataManager::PassInfoPtr DataManager::GetOrCreatePass(int groupId) {
    EnsurePassBag();
    auto& passList = *m_UserData->pass->passList;
    auto it = passList.find(groupId);
    // A key that holds a null pointer counts as missing and gets a new record, so callers can use
    // the result without a check.
    if (it != passList.end() && it->second) return it->second;
    auto info = std::make_shared<UserPassData::UserPassInfo>();
    info->groupId = groupId;
    info->updateDate = ServerClock::GetUniversalTime();
    passList.insert_or_assign(groupId, info);
    return info;
}

void DataManager::SetPremiumOwned(int groupId, bool owned) {
    EnsurePassBag();
    auto& groups = m_UserData->pass->premiumOwnedGroups;
    auto it = std::find(groups.begin(), groups.end(), groupId);
    // The vector is used as a set: a group is added when not yet listed, and removal takes out all
    // its occurrences, so repeated calls change nothing.
    if (owned && it == groups.end()) groups.push_back(groupId);
    if (!owned) std::erase(groups, groupId);
}

std::shared_ptr<UserPassData::ClaimState> DataManager::GetOrCreateClaimState(int groupId) {
    EnsurePassBag();
    auto& claims = m_UserData->pass->claimMap;
    auto it = claims.find(groupId);
    // Returns the shared record itself, so the Mark methods change the stored state through it.
    if (it != claims.end() && it->second) return it->second;
    auto state = std::make_shared<UserPassData::ClaimState>();
    claims.insert_or_assign(groupId, state);
    return state;
}

void DataManager::MarkFreeClaimed(int groupId, int level) {
    auto& levels = GetOrCreateClaimState(groupId)->freeClaimedLevels;
    // A level claimed twice is listed once.
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
}

void DataManager::MarkPaidClaimed(int groupId, int level) {
    // The subscript creates the level's entry at once, so the claim is recorded with an empty
    // position list even when the table has no rows for the group.
    auto& positions = GetOrCreateClaimState(groupId)->paidClaimedByLevel[level];
    auto rows = PlayerTableLookup::GetPassLevels(groupId);
    if (!rows) return;
    for (const auto& row : *rows) {
        if (row.Level != level) continue;
        // A paid claim covers all rewards of the level: a PaidRewardCount of 3 records positions
        // 0, 1 and 2, skipping those already there.
        for (int i = 0; i < row.PaidRewardCount; ++i)
            if (std::find(positions.begin(), positions.end(), i) == positions.end()) positions.push_back(i);
        return;
    }
}

// Derives level and progress from totalExp alone by paying for the rows in turn. Call it after
// totalExp changes. A null record means the stored one for the group, created if needed; a group
// without table rows gets zeros.
void DataManager::RecalcPass(int groupId, PassInfoPtr passInfo) {
    if (!passInfo) passInfo = GetOrCreatePass(groupId);
    UserPassData::UserPassInfo& info = *passInfo;
    auto rows = PlayerTableLookup::GetPassLevels(groupId);
    if (!rows || rows->empty()) {
        info.level = info.expInLevel = info.needInLevel = 0;
        info.progress01 = 0;
    } else {
        const int last = rows->back().Level;
        // Position of the last level's row when levels start at 1: last level 50 gives 49. Levels
        // past it are not paid for.
        const size_t cap = static_cast<size_t>(std::max(last, 1) - 1);
        // Negative experience counts as 0, and the 64-bit type leaves room for the subtraction
        // below.
        int64_t rest = std::max(info.totalExp, 0);
        for (size_t i = 0; i < rows->size(); ++i) {
            // A row needs at least 1, so the division below cannot be by zero and a level is not
            // passed for nothing.
            const int need = std::max(1, (*rows)[i].NeedExp);
            // The level is the number of rows fully paid. With needs 100, 200, 300 and 250 in
            // total, the first row leaves 150, which is less than 200: level 1, 150 of 200,
            // progress 0.75.
            if (rest < need) {
                info.level = static_cast<int>(i);
                info.expInLevel = static_cast<int>(rest);
                info.needInLevel = need;
                info.progress01 = static_cast<float>(rest) / static_cast<float>(need);
                break;
            }
            // The final row is paid as well, so the gauge is shown full: with needs 100, 200, 300
            // and 600 in total the result is level 3, 300 of 300, progress 1. Any surplus is not
            // shown.
            if (i == cap || i + 1 == rows->size()) {
                info.level = last;
                info.expInLevel = info.needInLevel = std::max(1, rows->back().NeedExp);
                info.progress01 = 1;
                break;
            }
            rest -= need;
        }
    }
    // UTC, like every date the server writes into a player record.
    info.updateDate = ServerClock::GetUniversalTime();
    // Raised on each recalculation, whether or not the level moved, and after all fields are set.
    OnPassChanged.Invoke(groupId, passInfo);
}

void DataManager::UpsertPassInfo(const JSONNode& node) {
    if (node.IsNull()) return;
    if (!node.IsObject()) {
        engine::Log::Warning("\"passInfo\" is not an object; ignored");
        return;
    }
    const int groupId = node["tid"].AsInt();
    // An existing record is changed in place, so holders of the pointer see the new values, unlike
    // with the lists that are replaced.
    PassInfoPtr info = GetOrCreatePass(groupId);
    info->groupId = groupId;
    info->totalExp = node["exp"].AsInt();
    info->expWeekly = node["expWeekly"].AsInt();
    // Any positive purchase date counts as owned; a missing or zero one takes the ownership away.
    SetPremiumOwned(groupId, node["paidDate"].AsLong() > 0);
    auto claims = GetOrCreateClaimState(groupId);
    // The answer is taken as the full claim state, so the old claims go first, even when no
    // rewardList follows.
    claims->freeClaimedLevels.clear();
    claims->paidClaimedByLevel.clear();
    JSONNode rewardList = node["rewardList"];
    if (rewardList.IsArray()) {
        const int levels = rewardList.Count();
        for (int i = 0; i < levels; ++i) {
            JSONNode entry = rewardList[i];
            // Position i stands for level i + 1, with the free flag first and the paid flag
            // second: [[1,1],[1,0],[0,0]] gives level 1 both, level 2 free and level 3 neither.
            // Short entries count as not claimed.
            if (entry.Count() >= 1 && entry[0].AsInt() != 0) MarkFreeClaimed(groupId, i + 1);
            if (entry.Count() >= 2 && entry[1].AsInt() != 0) MarkPaidClaimed(groupId, i + 1);
        }
    }
    // Comes last because it raises OnPassChanged, and handlers should find ownership and claims
    // already updated.
    RecalcPass(groupId, info);
}

// ---- Roulette -------------------------------------------------------------------

void DataManager::ParseToRoulette(const JSONNode& node) {
    if (node.IsNull()) return;
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    if (!m_UserData->rouletteInfo) m_UserData->rouletteInfo = std::make_shared<UserMap<int, UserRouletteInfo>>();
    if (!m_UserData->rouletteRecord)
        m_UserData->rouletteRecord = std::make_shared<UserMap<int, UserList<UserRouletteRecord>>>();
    std::vector<JSONNode> elements;
    PlayerRecordReader::Elements(node, elements);
    for (const JSONNode& element : elements) {
        auto info = std::make_shared<UserRouletteInfo>();
        // An element that is not readable is skipped, and the others are still stored.
        if (!PlayerRecordReader::Read(element, *info)) continue;
        UpdateRouletteInfo(info);
        JSONNode spinLog = element["spinLog"];
        // Without a spinLog the stored history stays; with one it is replaced whole.
        if (!spinLog.IsNull()) ParseToRouletteRecord(info->tid, spinLog);
    }
}

void DataManager::UpdateRouletteInfo(std::shared_ptr<UserRouletteInfo> info) {
    if (!info) return;
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    // Checked again here because the method can also be called on its own, outside
    // ParseToRoulette.
    if (!m_UserData->rouletteInfo) m_UserData->rouletteInfo = std::make_shared<UserMap<int, UserRouletteInfo>>();
    m_UserData->rouletteInfo->insert_or_assign(info->tid, info);
}

std::shared_ptr<UserList<UserRouletteRecord>> DataManager::ParseToRouletteRecord(int rouletteId, const JSONNode& spinLog) {
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    if (!m_UserData->rouletteRecord)
        m_UserData->rouletteRecord = std::make_shared<UserMap<int, UserList<UserRouletteRecord>>>();
    auto history = std::make_shared<UserList<UserRouletteRecord>>();
    // The empty history is stored before the log is examined, so a log that is not an array leaves
    // the roulette with no history rather than the old one. Entries appended below reach the
    // stored list through the shared pointer.
    m_UserData->rouletteRecord->insert_or_assign(rouletteId, history);
    if (!spinLog.IsArray()) return history;
    spinLog.ForEachElement([&](const JSONNode& entry) {
        auto record = std::make_shared<UserRouletteRecord>();
        record->isPity = entry["isPity"].AsBool();
        record->spinCount = entry["spinCount"].AsInt();
        record->createDate = entry["createDate"].AsLong();
        entry["rouletteList"].ForEachElement([&](const JSONNode& hit) {
            record->rouletteList.push_back(hit.AsInt());
            return true;
        });
        // The log names just the results; what they were worth is looked up in the prize table.
        if (!record->rouletteList.empty()) record->rewards = BuildRewardsFromRouletteList(rouletteId, record->rouletteList);
        history->push_back(std::move(record));
        return true;
    });
    return history;
}

std::vector<ViewRewardItem> DataManager::BuildRewardsFromRouletteList(int rouletteId, const std::vector<int>& rouletteList) const {
    // Adds up what a set of roulette results was worth, one entry per item. Unknown results and
    // unknown roulettes contribute nothing.
    std::vector<ViewRewardItem> rewards;
    if (rouletteList.empty()) return rewards;
    auto pool = PlayerTableLookup::GetRoulettePool(rouletteId);
    if (!pool) return rewards;
    for (int res : rouletteList) {
        auto row = std::find_if(pool->begin(), pool->end(), [res](const auto& prize) { return prize.Index == res; });
        const PlayerTableLookup::RoulettePrize* prize = nullptr;
        // A result is first taken as a row's Index and otherwise as a position counted from 1. In
        // a pool with indices 101, 102, 103, result 102 and result 2 both mean the second row,
        // while 0 and 4 match nothing and are skipped.
        if (row != pool->end()) prize = &*row;
        else if (res >= 1 && static_cast<size_t>(res) <= pool->size()) prize = &(*pool)[static_cast<size_t>(res - 1)];
        if (!prize) continue;
        for (const auto& item : prize->RandomReward) {
            if (item.Qty < 1) continue;
            // The search covers all results so far, so two hits of 5 of the same item become one
            // reward of 10.
            auto total = std::find_if(rewards.begin(), rewards.end(), [&](const ViewRewardItem& r) { return r.tid == item.ItemID; });
            if (total != rewards.end()) {
                total->count += item.Qty;
            } else {
                ViewRewardItem reward;
                reward.rewardType = kREWARD_TYPE::Item;
                reward.tid = item.ItemID;
                reward.count = item.Qty;
                rewards.push_back(std::move(reward));
            }
        }
    }
    return rewards;
}

// ---- Chat readers and lenient readers -------------------------------------------

void DataManager::ParseToChatGroupInfo(const JSONNode& node) {
    if (node.IsNull()) return;
    if (!m_UserData) m_UserData = std::make_shared<::UserData>();
    if (!m_UserData->aichatGroupInfo) m_UserData->aichatGroupInfo = std::make_shared<UserMap<int, UserChatGroupInfo>>();
    // Flags come as numbers or as booleans. For numbers exactly 1 is true, so 2 reads as false;
    // anything else goes through AsBool.
    auto readFlag = [](const JSONNode& member) { return member.IsNumber() ? member.AsDouble() == 1 : member.AsBool(); };
    // The same value may come under different member names. The order matters, as GetFirstString
    // takes the first that is not empty.
    static constexpr std::string_view kLastMessageKeys[] = {"lastMessage", "lastMsg", "last_message"};
    static constexpr std::string_view kLastMessageTimeKeys[] = {"lastMessageTime", "lastMsgTime", "last_message_time"};

    auto info = std::make_shared<UserChatGroupInfo>();
    info->groupId = node["groupId"].AsInt();
    info->sessionId = node["sessionId"].Value();
    info->locale = node["locale"].Value();
    info->exp = node["exp"].AsInt();
    info->level = node["level"].AsInt();
    info->reward = ParseIntArrayLenient(node["reward"]);
    info->progress = node["progress"].Value();
    info->userCharacterId = node["userCharacterId"].AsInt();
    info->isRead = readFlag(node["isRead"]);
    info->isInit = readFlag(node["isInit"]);
    info->lastSwapDate = node["lastSwapDate"].AsLong();
    info->lastUpdateDate = node["lastUpdateDate"].AsLong();
    info->lastInitDate = node["lastInitDate"].AsLong();
    info->lastSendDate = node["lastSendDate"].AsLong();
    info->createDate = node["createDate"].AsLong();
    info->lastMessage = GetFirstString(node, kLastMessageKeys);
    info->lastMessageTime = GetFirstString(node, kLastMessageTimeKeys);
    // Group 0 means the node named no usable group, so the record is dropped instead of being
    // stored under a key that belongs to none.
    if (info->groupId == 0) return;
    // Replaces the group's whole record, so a member missing from this node is not carried over
    // from the earlier one.
    m_UserData->aichatGroupInfo->insert_or_assign(info->groupId, info);
}

void DataManager::ParseToChatGroupList(const JSONNode& array) {
    if (array.IsNull()) return;
    // Goes through the single-group reader, which stores by groupId, so groups not in this list
    // stay.
    for (const JSONNode& element : array.Children()) ParseToChatGroupInfo(element);
}

// Returns the array a node stands for: the node itself, the array under innerKey, or an array
// written as text. Anything else gives an empty node, which callers test with IsNone.
JSONNode DataManager::AsArrayLenient(const JSONNode& node, std::optional<std::string_view> innerKey) {
    if (node.IsNull()) return {};
    if (node.IsArray()) return node;
    if (innerKey && node.IsObject()) {
        JSONNode inner = node[*innerKey];
        if (inner.IsArray()) return inner;
    }
    std::string_view text = node.Text();
    size_t start = text.find_first_not_of(" \t\r\n");
    // Looking for the opening bracket first avoids parsing ordinary text; leading blanks are
    // allowed, so " [1,2]" still counts.
    if (start == std::string_view::npos || text[start] != '[') return {};
    JSONNode parsed;
    if (!JSONNode::TryParse(text, parsed) || !parsed.IsArray()) return {};
    return parsed;
}

std::vector<int> DataManager::ParseIntArrayLenient(const JSONNode& node) {
    std::vector<int> values;
    JSONNode array;
    if (node.IsArray()) {
        array = node;
    } else {
        std::string_view text = node.Text();
        // Stricter than AsArrayLenient: the brackets must be the very first and last characters,
        // so "[1,2]" gives 1 and 2, while the same text with a blank in front gives an empty list.
        if (text.empty() || text.front() != '[' || text.back() != ']') return values;
        if (!JSONNode::TryParse(text, array) || !array.IsArray()) return values;
    }
    array.ForEachElement([&](const JSONNode& element) {
        values.push_back(element.AsInt());
        return true;
    });
    return values;
}

std::string DataManager::GetFirstString(const JSONNode& node, std::span<const std::string_view> keys) {
    for (std::string_view key : keys) {
        JSONNode member = node[key];
        if (member.IsNull()) continue;
        std::string text = member.Value();
        // An empty text does not end the search, so a later spelling can still supply the value.
        if (!text.empty()) return text;
    }
    return {};
}

int64_t DataManager::GetFirstLong(const JSONNode& node, std::span<const std::string_view> keys) {
    for (std::string_view key : keys) {
        JSONNode member = node[key];
        // The first numeric member is taken even when it is 0. Text counts only if it parses as a
        // whole number; otherwise the next key is tried.
        if (member.IsNumber()) return member.AsLong();
        int64_t value = 0;
        if (member.IsString() && platform::TryParseLong(member.Text(), value)) return value;
    }
    // The result does not tell a stored 0 from no usable member.
    return 0;
}

// ---- Lookups ------------------------------------------------------------------

std::shared_ptr<UserEsperData> DataManager::GetEsperData(int index) const {
    // Lookups work before the first merge as well and then simply find nothing.
    if (!m_UserData || !m_UserData->esperList) return nullptr;
    auto it = m_UserData->esperList->find(index);
    return it == m_UserData->esperList->end() ? nullptr : it->second;
}

std::shared_ptr<UserEsperData> DataManager::GetEsperData(const std::string& uniqueId) const {
    if (!m_UserData || !m_UserData->esperList) return nullptr;
    // The map is keyed by tid, so finding by unique id means going through all espers.
    for (const auto& [tid, esper] : *m_UserData->esperList)
        if (esper->UNIQUE_ID() == uniqueId) return esper;
    return nullptr;
}

std::shared_ptr<UserGuideData> DataManager::GetGuideData(const std::string& uniqueId) const {
    if (!m_UserData || !m_UserData->guideList) return nullptr;
    // A direct lookup is enough here, since the merge keys guides by guideId.
    auto it = m_UserData->guideList->find(uniqueId);
    return it == m_UserData->guideList->end() ? nullptr : it->second;
}

int DataManager::GetCurrentFormationIndex() {
    auto local = LocalUserData();
    // Index 0 also stands for having no player data yet, because LocalUserData is null until then.
    return local ? local->CURRENT_FORMATION_INDEX : 0;
}

// ---- Local saves ----------------------------------------------------------------

::LocalData& DataManager::LocalData() {
    // Loaded once; later calls return the same object, so changes made through the reference are
    // seen by all callers.
    if (m_LocalData) return *m_LocalData;
    auto record = std::make_unique<::LocalData>();
    JSONNode node;
    std::string error;
    if (!JSONNode::TryParse(PreferenceManager::Instance()->Load(GetSimpleTypeName<::LocalData>()), node, &error)) {
        engine::Log::Error("the saved LocalData is not JSON (" + error + "); defaults used");
    } else {
        PlayerRecordReader::Read(node, *record, &error);
        // The nested settings on their own, so one bad choice does not reset the others.
        ::SettingData settings;
        if (PlayerRecordReader::Read(node["SETTING_DATA"], settings, &error)) record->SETTING_DATA = settings;
        if (!error.empty()) engine::Log::Warning("the saved LocalData: fields left at their defaults (" + error + ")");
    }
    // Kept even when the text could not be parsed, so the defaults become the working record and
    // the failed load is not repeated.
    m_LocalData = std::move(record);
    return *m_LocalData;
}

std::shared_ptr<::LocalUserData> DataManager::LocalUserData() {
    // The record belongs to a player, so it cannot be loaded before the player's data exists.
    // Nothing is cached in that case, and a later call tries again.
    if (!m_UserData) return nullptr;
    if (m_LocalUserData) return m_LocalUserData;
    auto key = ::LocalUserData::GetKeyFormat();
    // Without a key there is nothing to load from; returning before the cache is set leaves the
    // next call free to succeed.
    if (!key) return nullptr;
    auto record = std::make_shared<::LocalUserData>();
    JSONNode node;
    std::string error;
    if (!JSONNode::TryParse(PreferenceManager::Instance()->Load(*key), node, &error)) {
        engine::Log::Error("the saved " + *key + " is not JSON (" + error + "); defaults used");
    } else {
        PlayerRecordReader::Read(node, *record, &error);
        if (!error.empty()) engine::Log::Warning("the saved " + *key + ": fields left at their defaults (" + error + ")");
    }
    // As with LocalData, defaults are cached when the saved text is unusable.
    m_LocalUserData = std::move(record);
    return m_LocalUserData;
}

void DataManager::ForgetLocalUserData(const ::LocalUserData* record) {
    // Compares identity, so a request that names a record other than the cached one does not drop
    // the cached one. Other holders of the shared pointer keep theirs.
    if (m_LocalUserData.get() == record) m_LocalUserData.reset();
}

void DataManager::CheckPermission() {
    // This and the setters below change the setting first and save after it; in the other order
    // the old value would be written.
    SettingData().IS_CHECK_PERMISSION = true;
    LocalData().Save();
}

void DataManager::SetLoginType(kLOGIN_TYPE type) {
    SettingData().LOGIN_TYPE = type;
    LocalData().Save();
}

// Goes through the setter, so the reset is saved as well.
void DataManager::ResetLoginType() { SetLoginType(kLOGIN_TYPE::None); }

void DataManager::SetAgreetoTermsData(bool isTos, bool isPrivacyPolicy) {
    SettingData().IS_AGREE_TOS = isTos;
    SettingData().IS_AGREE_PRIVACY_POLICY = isPrivacyPolicy;
    LocalData().Save();
}

void DataManager::SetAgreePush(bool isWeeklyPush, bool isNightPush) {
    SettingData().IS_AGREE_WEEKLY_PUSH = isWeeklyPush;
    SettingData().IS_AGREE_NIGHT_PUSH = isNightPush;
    // The hook is optional: without an installed setter the choice is still stored and saved, it
    // is just not passed on.
    if (const auto* setter = NightAlarmSetter().Get()) (*setter)(isNightPush);
    LocalData().Save();
}

// Installed once for the process rather than per manager, as the hook is static.
void DataManager::SetNightAlarmSetter(std::function<void(bool)> setter) { NightAlarmSetter().Set(std::move(setter)); }

void DataManager::SetFirstConnection() {
    // This flag is cleared to record the event, while SetFirstEvent below sets its flag to true.
    SettingData().IS_FIRST_CONNECTION = false;
    LocalData().Save();
}

void DataManager::SetFirstEvent() {
    SettingData().IS_FIRST_START_EVENT = true;
    LocalData().Save();
}
