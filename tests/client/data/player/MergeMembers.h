/*
 * Lets a test compare two states of the store by member name. Snapshot turns the store into a map
 * from name to text, and the member table says which answer keys may change each name. A check
 * takes one snapshot before a merge and one after, then compares the entries that the answer did
 * not name or could not fill.
 */
#pragma once
// The player-store members an answer can change, a full answer to start from,
// and the store written out member by member: what the merge checks of the
// tests and of the merge's fuzz target share.
#include <map>
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "platform/RecordMapping.h"

namespace mergecheck {

// Every answer member the merge knows, and the store members it may change.
struct Member {
    // This is also the member's name in the map from Snapshot, so the two spellings must agree.
    const char* store;
    std::vector<const char*> keys;
    // One unreadable key leaves the whole store member as it was.
    bool whole = true;
};
// A member added here needs an entry in Snapshot as well, because the checks look it up with at(),
// which throws on a missing name. Entries without a third value are whole; only "pass" sets it to
// false, as its two keys can be merged independently.
inline const std::vector<Member> kMEMBERS = {
    {"userInfo", {"userInfo"}},
    {"userState", {"userState"}},
    {"esperList", {"esperList"}},
    {"guideList", {"guideList"}},
    {"chipsetList", {"chipsetList"}},
    {"itemList", {"itemList"}},
    {"achievementList", {"achievementList"}},
    {"attendanceList", {"attendanceList"}},
    {"lastAttendanceDate", {"lastAttendanceDate"}},
    {"explorationList", {"explorationList"}},
    {"stageInfoList", {"stageList", "stageInfo"}},
    {"todayStageClearList", {"todayStageClearList"}},
    {"gachaInfo", {"gachaList", "gachaInfo"}},
    {"formationInfoList", {"formationList"}},
    {"mailList", {"mailList"}},
    {"purchaseList", {"purchaseList"}},
    {"notices", {"notificationList"}},
    {"challengeInfo", {"challengeInfo"}},
    {"pass", {"seasonpassList", "passInfo"}, false},
    {"roulette", {"rouletteList", "rouletteInfo"}},
    {"tutorialList", {"tutorialList"}},
    {"chat", {"chatGroupInfo", "chatGroupList", "data"}},
};

// Every list holds at least one record, so losing one shows in a snapshot. Some records refer to
// each other and should be edited together: esper e1 names guide g1 and chipset c1, both of which
// name e1 back, and the esper tids 11 and 12 are used in the formation. The second keys of some
// members, such as stageInfo, passInfo and rouletteInfo, are absent, so code that picks its keys
// from this text never uses them.
inline constexpr const char* kBASE = R"({
    "userInfo":{"userId":"u1","level":5,"nickname":"n","connectList":[{"accessType":"a-guest","uid":"1"}]},
    "userState":{"chargeCountStamina":2,"lobbyCharacter":[0,1,11],"titleList":[3,4],"profileCharacterType":1},
    "esperList":[{"esperId":"e1","tid":11,"level":10,"skillLevel":[1,2,3,4],"equipChipsetList":["c1","","","","",""],"equipGuideId":"g1"},
                 {"esperId":"e2","tid":12,"getCount":3}],
    "guideList":[{"guideId":"g1","tid":21,"equipEsperId":"e1"},{"guideId":"g2","tid":22}],
    "chipsetList":[{"chipsetId":"c1","tid":31,"subSlotData":[{"optionTid":1,"value":5,"isLock":true}],"equipEsperId":"e1"}],
    "itemList":[{"tid":1001,"count":500},{"tid":1011001,"count":40}],
    "achievementList":[{"listGroup":1,"step":2,"resetType":1}],
    "attendanceList":[{"groupId":3,"nowCount":4,"endDate":99}],
    "lastAttendanceDate":"1700000000000",
    "explorationList":[{"step":1,"form":[11],"endDate":50}],
    "stageList":[{"tid":101,"star":"110","starCount":2}],
    "todayStageClearList":[{"stageId":101,"clearCount":1}],
    "gachaList":[{"tid":1,"drawCount":10}],
    "formationList":[{"num":0,"name":"A","form":[11,12,0,0]}],
    "mailList":[{"mailId":"m1","type":1,"message":{"isTemplate":true,"msgInfoList":[{"LANGUAGE":"English","TITLE":"t"}]},"rewardData":[{"RewardType":3,"ItemID":1001,"Qty":5}]}],
    "purchaseList":[{"shopId":7,"buyCount":1,"endDate":100}],
    "notificationList":[{"name":"n1","platforms":["Vantrel"],"message":[{"TITLE":"hello"}]}],
    "challengeInfo":{"tid":1,"grade":2,"maxDamage":1234.5},
    "seasonpassList":[{"groupId":1,"totalExp":50}],
    "rouletteList":[{"tid":4,"spinCount":3,"spinLog":[{"spinCount":3,"rouletteList":[1]}]}],
    "tutorialList":[{"groupId":100}],
    "chatGroupList":[{"groupId":5,"sessionId":"s","reward":[1,2]}]
})";

template <typename T>
inline std::string Text(const T& value) {
    return platform::ToJSONText(value);
}

// The store as text, member by member.
inline std::map<std::string, std::string> Snapshot(const DataManager& store) {
    std::map<std::string, std::string> out;
    // The root is dereferenced at once, so the store must have one; the tests merge kBASE before
    // their first snapshot.
    const UserData& u = *store.UserData();
    // A member that was never filled is written as "null", which keeps it apart from one that is
    // present but empty.
    auto put = [&](const char* name, const auto& pointer) { out[name] = pointer ? Text(*pointer) : "null"; };
    put("userInfo", u.userInfo);
    put("userState", u.userState);
    put("esperList", u.esperList);
    put("guideList", u.guideList);
    put("chipsetList", u.chipsetList);
    put("itemList", u.itemList);
    put("achievementList", u.achievementList);
    put("attendanceList", u.attendanceList);
    out["lastAttendanceDate"] = std::to_string(u.lastAttendanceDate);
    put("explorationList", u.explorationList);
    // The set of exploring espers is appended to the list's text, so a merge that kept the list
    // but changed the set is noticed under the same name.
    out["explorationList"] += Text(std::vector<int>(u.ExploringEspers.begin(), u.ExploringEspers.end()));
    put("stageInfoList", u.stageInfoList);
    put("todayStageClearList", u.todayStageClearList);
    put("gachaInfo", u.gachaInfo);
    // Only FORM goes into the text, so a change elsewhere in this member does not show in a
    // comparison.
    out["formationInfoList"] = u.formationInfoList ? Text(u.formationInfoList->FORM) : "null";
    put("mailList", u.mailList);
    put("purchaseList", u.purchaseList);
    // Notices come from the store itself and not from the user root.
    put("notices", store.NotificationData());
    put("challengeInfo", u.challengeInfo);
    // Three parts share one entry: the pass list, the premium groups and the number of claims. The
    // claims count by size alone, not by content.
    out["pass"] = Text(*u.pass->passList) + Text(u.pass->premiumOwnedGroups) + std::to_string(u.pass->claimMap.size());
    put("roulette", u.rouletteInfo);
    // The spin histories are held apart from rouletteInfo but belong to the same answer member, so
    // each is appended with its id. Without a record, nothing is added.
    if (u.rouletteRecord)
        for (const auto& [id, history] : *u.rouletteRecord) out["roulette"] += std::to_string(id) + Text(*history);
    put("tutorialList", u.tutorialList);
    put("chat", u.aichatGroupInfo);
    return out;
}

} // namespace mergecheck
