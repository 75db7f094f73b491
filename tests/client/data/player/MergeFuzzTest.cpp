#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "platform/RecordMapping.h"

namespace {

using platform::JSONNode;

// Every answer member the merge knows, and the store members it may change.
struct Member {
    const char* store;
    std::vector<const char*> keys;
    // One unreadable key leaves the whole store member as it was.
    bool whole = true;
};
const std::vector<Member> kMEMBERS = {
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

const char* kBASE = R"({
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
std::string Text(const T& value) {
    return platform::ToJSONText(value);
}

// The store as text, member by member.
std::map<std::string, std::string> Snapshot(const DataManager& store) {
    std::map<std::string, std::string> out;
    const UserData& u = *store.UserData();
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
    out["explorationList"] += Text(std::vector<int>(u.ExploringEspers.begin(), u.ExploringEspers.end()));
    put("stageInfoList", u.stageInfoList);
    put("todayStageClearList", u.todayStageClearList);
    put("gachaInfo", u.gachaInfo);
    out["formationInfoList"] = u.formationInfoList ? Text(u.formationInfoList->FORM) : "null";
    put("mailList", u.mailList);
    put("purchaseList", u.purchaseList);
    put("notices", store.NotificationData());
    put("challengeInfo", u.challengeInfo);
    out["pass"] = Text(*u.pass->passList) + Text(u.pass->premiumOwnedGroups) + std::to_string(u.pass->claimMap.size());
    put("roulette", u.rouletteInfo);
    if (u.rouletteRecord)
        for (const auto& [id, history] : *u.rouletteRecord) out["roulette"] += std::to_string(id) + Text(*history);
    put("tutorialList", u.tutorialList);
    put("chat", u.aichatGroupInfo);
    return out;
}

// Values that do not belong where they are put.
JSONNode Junk(std::mt19937& rng, int depth = 0) {
    switch (std::uniform_int_distribution<int>(0, depth > 2 ? 8 : 11)(rng)) {
    case 0: return JSONNode::NewNull();
    case 1: return JSONNode(true);
    case 2: return JSONNode(std::numeric_limits<int64_t>::max());
    case 3: return JSONNode(-1e300);
    case 4: return JSONNode(1e30);
    case 5: return JSONNode("not a number");
    case 6: return JSONNode("[{\"groupId\":");
    case 7: return JSONNode::NewObject();
    case 8: return JSONNode::NewArray();
    case 9: {
        // Deep nesting.
        JSONNode deep = JSONNode(1);
        const int levels = std::uniform_int_distribution<int>(50, 400)(rng);
        for (int i = 0; i < levels; ++i) {
            JSONNode wrap = (i % 2) ? JSONNode::NewArray() : JSONNode::NewObject();
            if (wrap.IsArray()) wrap.Add(deep);
            else wrap.Set("tid", deep);
            deep = wrap;
        }
        return deep;
    }
    case 10: {
        JSONNode array = JSONNode::NewArray();
        for (int i = 0; i < 3; ++i) array.Add(Junk(rng, depth + 1));
        return array;
    }
    default: {
        JSONNode object = JSONNode::NewObject();
        object.Set("tid", Junk(rng, depth + 1));
        object.Set("guideId", Junk(rng, depth + 1));
        return object;
    }
    }
}

// Changes something at a random spot below the node.
void Mutate(JSONNode node, std::mt19937& rng) {
    for (int step = 0; step < 4 && (node.IsObject() || node.IsArray()) && node.Count() > 0; ++step) {
        const int index = std::uniform_int_distribution<int>(0, node.Count() - 1)(rng);
        JSONNode child = node[index];
        const bool descend = (child.IsObject() || child.IsArray()) && child.Count() > 0 &&
                             std::uniform_int_distribution<int>(0, 2)(rng) > 0;
        if (descend) {
            node = child;
            continue;
        }
        if (node.IsArray()) {
            node.SetAt(index, Junk(rng));
        } else {
            const std::string key = node.Keys()[static_cast<size_t>(index)];
            if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) node.Remove(key);
            else node.Set(key, Junk(rng));
        }
        return;
    }
}

class MergeFuzzTest : public PlayerTest {};

TEST_F(MergeFuzzTest, MutatedAnswersNeverCrashOrTouchUnnamedMembers) {
    std::mt19937 rng(20240517);
    const std::vector<std::string> allKeys = J(kBASE).Keys();
    engine::LogCapture log;
    int skippedWhole = 0;
    for (int round = 0; round < 400; ++round) {
        Store().ResetUserData();
        Store().SetNotificationData(nullptr);
        Merge(kBASE);
        const auto before = Snapshot(Store());

        // A few members of a fresh copy, each mutated or replaced.
        JSONNode answer = JSONNode::NewObject();
        JSONNode base = J(kBASE);
        const int members = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int i = 0; i < members; ++i) {
            const std::string& key = allKeys[std::uniform_int_distribution<size_t>(0, allKeys.size() - 1)(rng)];
            JSONNode value = base[key];
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) value = Junk(rng);
            else Mutate(value, rng);
            answer.Set(key, value);
        }
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) answer.Set("data", Junk(rng));
        std::set<std::string> named;
        for (const std::string& key : answer.Keys()) named.insert(key);

        log.Clear();
        int updates = 0;
        Store().OnUpdatedUserData.Add(this, [&] { ++updates; });
        Store().ParseToUserData(answer);
        Store().OnUpdatedUserData.Remove(this);
        ASSERT_EQ(updates, 1) << "round " << round;

        const auto after = Snapshot(Store());
        for (const Member& member : kMEMBERS) {
            bool isNamed = false;
            for (const char* key : member.keys) isNamed = isNamed || named.count(key);
            if (isNamed) continue;
            EXPECT_EQ(before.at(member.store), after.at(member.store)) << "round " << round << ": " << member.store;
        }
        // A member reported as unreadable was skipped whole, not half merged.
        for (const Member& member : kMEMBERS) {
            int namedKeys = 0;
            bool unreadable = false;
            for (const char* key : member.keys) {
                namedKeys += static_cast<int>(named.count(key));
                unreadable = unreadable || log.Contains(std::string("answer member \"") + key + "\" could not be read");
            }
            if (!unreadable || (namedKeys > 1 && !member.whole)) continue;
            ++skippedWhole;
            EXPECT_EQ(before.at(member.store), after.at(member.store)) << "round " << round << ": unreadable " << member.store;
        }
    }
    // The rounds hit unreadable members often enough for the check above to mean something.
    EXPECT_GE(skippedWhole, 40);
}

TEST_F(MergeFuzzTest, ListMembersOfTheWrongShapeKeepTheStore) {
    const char* lists[] = {"esperList", "guideList", "chipsetList", "itemList", "achievementList", "attendanceList",
                           "explorationList", "stageList", "todayStageClearList", "mailList", "tutorialList",
                           "seasonpassList", "notificationList", "gachaList"};
    const char* shapes[] = {"7", "true", R"("text")", "[1,2]", "[{\"tid\":1},null]", "[[{\"tid\":1}]]"};
    for (const char* list : lists) {
        for (const char* shape : shapes) {
            SCOPED_TRACE(std::string(list) + " = " + shape);
            Store().ResetUserData();
            Merge(kBASE);
            const auto before = Snapshot(Store());
            engine::LogCapture log;
            Merge(std::string("{\"") + list + "\":" + shape + "}");
            EXPECT_EQ(before, Snapshot(Store()));
            EXPECT_GE(log.Count(engine::kLOG_LEVEL::Warning), 1);
        }
    }
}

} // namespace
