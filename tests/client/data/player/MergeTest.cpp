/*
 * Feeds JSON answers into the player store and checks the records that come out, the members left
 * in the answer and the events raised. Most merge rules sit in one table, where a case merges a
 * first answer into an emptied store, merges a second one on top and hands the user data and the
 * remainder to its check. The later tests cover what a table row can't show: event order, the fate
 * of objects held across a merge, and results worked out from table lookups. Those lookups are
 * installed before the merge that needs them.
 */
#include <functional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "client/foundation/core/GameManager.h"
#include "engine/core/Log.h"

namespace {

using platform::JSONNode;

// Returns the keys in the map's own iteration order, and the tests compare them as vectors, so
// order counts. A null map gives no keys, just like an empty one; a check that must tell the two
// apart has to test the pointer itself.
template <typename Map>
std::vector<typename Map::key_type> Keys(const std::shared_ptr<Map>& map) {
    std::vector<typename Map::key_type> keys;
    if (map)
        for (const auto& [key, value] : *map) keys.push_back(key);
    return keys;
}

using IntKeys = std::vector<int>;
using TextKeys = std::vector<std::string>;

// A row of the merge table: two answers and a check on the state after the second.
struct MergeCase {
    const char* name;
    // Merged first, into an empty store.
    const char* before;
    // Merged on top of the first. What it leaves out matters as much as what it holds, since an
    // absent member often means "keep".
    const char* answer;
    // Gets the user data after both merges, and what the second merge left of its answer. An
    // ASSERT inside it ends just this check, so the loop goes on to the next case.
    std::function<void(const UserData& user, const JSONNode& left)> check;
};

class MergeTest : public PlayerTest {};

TEST_F(MergeTest, AnswersReplaceOrUpsertPerKey) {
    const MergeCase cases[] = {
        {"a list member replaces the whole map", R"({"esperList":[{"tid":1},{"tid":2}]})", R"({"esperList":[{"tid":3}]})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(Keys(u.esperList), IntKeys({3})); }},
        {"an absent list member keeps the map", R"({"esperList":[{"tid":1},{"tid":2}]})", R"({"itemList":[]})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(Keys(u.esperList), IntKeys({1, 2})); }},
        {"an empty array empties the map", R"({"esperList":[{"tid":1}]})", R"({"esperList":[]})",
         [](const UserData& u, const JSONNode&) {
             // Needed because Keys() would also report no keys for a null map; the map has to
             // exist and be empty.
             ASSERT_NE(u.esperList, nullptr);
             EXPECT_TRUE(u.esperList->empty());
         }},
        {"a list member may be an object of elements", "{}", R"({"esperList":{"a":{"tid":4},"b":{"tid":6}}})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(Keys(u.esperList), IntKeys({4, 6})); }},
        {"{} in a text-keyed list removes nothing", "{}", R"({"guideList":[{"guideId":"a","tid":1},{}]})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(Keys(u.guideList), TextKeys({"a"})); }},
        {"{} in an int-keyed list removes key 0 stored before it", "{}",
         R"({"itemList":[{"tid":0,"count":3},{"tid":5,"count":1},{},{"tid":6}]})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(Keys(u.itemList), IntKeys({5, 6})); }},
        {"a later element of a key replaces an earlier one", "{}", R"({"itemList":[{"tid":5,"count":1},{"tid":5,"count":9}]})",
         [](const UserData& u, const JSONNode&) {
             // Stops the check here if key 5 is missing, before at(5) is reached.
             ASSERT_EQ(Keys(u.itemList), IntKeys({5}));
             EXPECT_EQ(u.itemList->at(5)->count, 9);
         }},
        {"a guide or chipset without its id is not stored", "{}",
         R"({"guideList":[{"tid":1},{"guideId":"g","tid":2}],"chipsetList":[{"tid":3,"chipsetId":""}]})",
         [](const UserData& u, const JSONNode&) {
             // The guide with tid 1 has no guideId, which is the key of this map, so just "g" gets
             // in.
             EXPECT_EQ(Keys(u.guideList), TextKeys({"g"}));
             // Holds for a null map as well as for an empty one.
             EXPECT_TRUE(Keys(u.chipsetList).empty());
         }},
        {"gachaInfo alone upserts one banner", R"({"gachaList":[{"tid":1,"drawCount":1},{"tid":3,"drawCount":2}]})",
         R"({"gachaInfo":{"tid":3,"drawCount":10}})",
         [](const UserData& u, const JSONNode&) {
             // The members gachaList and gachaInfo both fill this one map. Banner 1 is not named
             // by the second answer and keeps its count of 1, while banner 3 goes from 2 to 10.
             EXPECT_EQ(Keys(u.gachaInfo), IntKeys({1, 3}));
             EXPECT_EQ(u.gachaInfo->at(1)->drawCount, 1);
             EXPECT_EQ(u.gachaInfo->at(3)->drawCount, 10);
         }},
        {"gachaList upserts, nothing removed", R"({"gachaList":[{"tid":1},{"tid":2}]})", R"({"gachaList":[{"tid":2,"pityCount":4}]})",
         [](const UserData& u, const JSONNode&) {
             // Unlike esperList, this list doesn't replace the map: banner 1 is missing from the
             // second answer and still there.
             EXPECT_EQ(Keys(u.gachaInfo), IntKeys({1, 2}));
             EXPECT_EQ(u.gachaInfo->at(2)->pityCount, 4);
         }},
        {"a purchase record upserts one product", R"({"purchaseList":[{"shopId":6},{"shopId":7}]})",
         R"({"purchaseList":{"shopId":7,"buyCount":1}})",
         [](const UserData& u, const JSONNode&) {
             // The shape of purchaseList picks the rule. One object changes its own product, so 6
             // survives; the next case sends an array, which drops 6 and 7 for 8.
             EXPECT_EQ(Keys(u.purchaseList), IntKeys({6, 7}));
             EXPECT_EQ(u.purchaseList->at(7)->buyCount, 1);
         }},
        {"a purchase array replaces", R"({"purchaseList":[{"shopId":6},{"shopId":7}]})", R"({"purchaseList":[{"shopId":8}]})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(Keys(u.purchaseList), IntKeys({8})); }},
        {"stageInfo without stageList upserts one stage", R"({"stageList":[{"tid":100,"star":"1"}]})",
         R"({"stageInfo":{"tid":101,"star":"110"}})",
         [](const UserData& u, const JSONNode& left) {
             // A lone stageInfo goes into the same map that stageList fills, next to stage 100.
             EXPECT_EQ(Keys(u.stageInfoList), IntKeys({100, 101}));
             EXPECT_EQ(u.stageInfoList->at(101)->star, "110");
             EXPECT_FALSE(left.HasKey("stageInfo"));
         }},
        {"stageInfo beside stageList stays for the caller", "{}",
         R"({"stageList":[{"tid":100}],"stageInfo":{"tid":101}})",
         [](const UserData& u, const JSONNode& left) {
             // With both members present just the list is merged; stage 101 must not slip into the
             // map.
             EXPECT_EQ(Keys(u.stageInfoList), IntKeys({100}));
             // It stays in the answer, so the caller can still read it.
             EXPECT_TRUE(left.HasKey("stageInfo"));
         }},
        {"formations upsert by number; bad numbers and slots", R"({"formationList":[{"num":1,"form":[7,7,7,7]}]})",
         R"({"formationList":[{"num":"2","name":"x","form":[1,"2","a",4]},{"num":"two"},{"num":1.5},{"num":3,"form":[5]}]})",
         [](const UserData& u, const JSONNode&) {
             ASSERT_NE(u.formationInfoList, nullptr);
             const auto& form = u.formationInfoList->FORM;
             // Number 1 comes from the first answer, 2 is read from the text "2", and 3 is a plain
             // number. "two" and 1.5 are not whole numbers, so those entries are dropped without
             // harming their neighbours.
             ASSERT_EQ(form.size(), 3u);
             EXPECT_EQ(form.at(1)->FORM(), (IntKeys{7, 7, 7, 7}));
             // Slots are read one by one: the text "2" counts as 2, and "a" becomes 0 in its own
             // place, so the 4 stays in the last slot.
             EXPECT_EQ(form.at(2)->FORM(), (IntKeys{1, 2, 0, 4}));
             EXPECT_EQ(form.at(2)->name, "x");
             EXPECT_FALSE(form.at(2)->IsLocalOnly);
             // A form of one slot instead of four is not padded out: the 5 is lost and the
             // formation has four zeros.
             EXPECT_EQ(form.at(3)->FORM(), (IntKeys{0, 0, 0, 0}));
         }},
        {"formationList that is not an array is ignored", R"({"formationList":[{"num":1}]})", R"({"formationList":{"num":2}})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(u.formationInfoList->FORM.size(), 1u); }},
        {"exploring espers come from running slots", R"({"explorationList":[{"step":9,"form":[1],"endDate":3}]})",
         R"({"explorationList":[{"step":1,"form":[11,12],"endDate":5},{"step":2,"form":[13],"endDate":0}]})",
         [](const UserData& u, const JSONNode&) {
             // Slot 2 has endDate 0 and isn't running, so 13 is left out. Esper 1 from the first
             // answer is gone too, because the set is rebuilt whenever the list arrives.
             EXPECT_EQ(u.ExploringEspers, (std::set<int>{11, 12}));
             // The list itself keeps both slots, running or not; step 9 was replaced along with
             // the old list.
             EXPECT_EQ(Keys(u.explorationList), IntKeys({1, 2}));
         }},
        {"without explorationList the exploring espers stay", R"({"explorationList":[{"step":1,"form":[4],"endDate":3}]})", "{}",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(u.ExploringEspers, (std::set<int>{4})); }},
        {"lastAttendanceDate is read from its text", "{}", R"({"lastAttendanceDate":"1700000000123"})",
         [](const UserData& u, const JSONNode& left) {
             // The value doesn't fit in 32 bits, so this also guards the width of the field and of
             // the parsing.
             EXPECT_EQ(u.lastAttendanceDate, 1700000000123);
             EXPECT_FALSE(left.HasKey("lastAttendanceDate"));
         }},
        {"an unreadable lastAttendanceDate keeps the old one", R"({"lastAttendanceDate":42})", R"({"lastAttendanceDate":"soon"})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(u.lastAttendanceDate, 42); }},
        {"userInfo replaces, with its linked accounts", R"({"userInfo":{"userId":"old","nickname":"n"}})",
         R"({"userInfo":{"userId":"u1","level":3,"connectList":[{"accessType":"x-google","uid":"g"}]}})",
         [](const UserData& u, const JSONNode&) {
             ASSERT_NE(u.userInfo, nullptr);
             EXPECT_EQ(u.userInfo->userId, "u1");
             // The old nickname "n" must not survive: the record is built anew, not patched field
             // by field.
             EXPECT_EQ(u.userInfo->nickname, "");
             ASSERT_EQ(u.userInfo->connectList.size(), 1u);
             EXPECT_EQ(u.userInfo->connectList[0].accessType, "x-google");
         }},
        {"a field of the wrong type keeps its default, the rest is read", "{}",
         R"({"esperList":[{"tid":5,"level":"high","getCount":3,"skillLevel":[1,"x"]}]})",
         [](const UserData& u, const JSONNode&) {
             ASSERT_EQ(Keys(u.esperList), IntKeys({5}));
             // "high" is no number, so level stays at its default while getCount beside it is
             // still read.
             EXPECT_EQ(u.esperList->at(5)->level, 0);
             EXPECT_EQ(u.esperList->at(5)->getCount, 3);
             // One bad element discards the whole array, and the 1 before it isn't kept. Formation
             // slots differ: there a bad slot becomes 0 and the others stay.
             EXPECT_TRUE(u.esperList->at(5)->skillLevel.empty());
         }},
        {"a list with an element that is not a record is skipped whole", R"({"esperList":[{"tid":1}]})",
         R"({"esperList":[{"tid":2},7],"itemList":[{"tid":3}]})",
         [](const UserData& u, const JSONNode&) {
             // The 7 rejects the whole list, including the valid esper 2 before it. The next list
             // of the same answer is merged as usual.
             EXPECT_EQ(Keys(u.esperList), IntKeys({1}));
             EXPECT_EQ(Keys(u.itemList), IntKeys({3}));
         }},
        {"a skipped list leaves its stored records as they were", R"({"esperList":[{"tid":1,"level":3}]})",
         R"({"esperList":[{"tid":1,"level":9},7]})",
         [](const UserData& u, const JSONNode&) {
             ASSERT_EQ(Keys(u.esperList), IntKeys({1}));
             // The element with level 9 comes before the bad 7, so a merge that wrote records
             // while still reading the list would leave 9 here.
             EXPECT_EQ(u.esperList->at(1)->level, 3);
         }},
        {"a new record starts from the defaults, not from the one it replaces",
         R"({"esperList":[{"tid":1,"level":5,"equipGuideId":"g","skillLevel":[1,2]}],)"
         R"("chipsetList":[{"chipsetId":"c1","level":4,"subSlotData":[{"optionTid":11,"value":3}]}]})",
         R"({"esperList":[{"tid":2}],"chipsetList":[{"chipsetId":"c2"}]})",
         [](const UserData& u, const JSONNode&) {
             ASSERT_EQ(Keys(u.esperList), IntKeys({2}));
             const UserEsperData& esper = *u.esperList->at(2);
             // Level 5, guide "g" and the skills belonged to esper 1. None of them may show up in
             // esper 2, whose element names nothing but its tid.
             EXPECT_EQ(esper.level, 0);
             EXPECT_EQ(esper.equipGuideId, "");
             EXPECT_TRUE(esper.skillLevel.empty());
             ASSERT_EQ(Keys(u.chipsetList), TextKeys({"c2"}));
             EXPECT_EQ(u.chipsetList->at("c2")->level, 0);
             EXPECT_TRUE(u.chipsetList->at("c2")->subSlotData.empty());
         }},
        {"challengeInfo is made once when absent", "{}", "{}",
         [](const UserData& u, const JSONNode&) { EXPECT_NE(u.challengeInfo, nullptr); }},
        {"chat groups from a text array and from data", "{}",
         R"({"chatGroupInfo":{"groupId":"7","isRead":1,"lastMsg":"hi"},"chatGroupList":"[{\"groupId\":8},{\"groupId\":0}]"})",
         [](const UserData& u, const JSONNode&) {
             // Group 7 comes from the object, with its id given as text; group 8 comes from a JSON
             // array packed in a string. The entry with groupId 0 is not stored.
             EXPECT_EQ(Keys(u.aichatGroupInfo), IntKeys({7, 8}));
             // The answer gives isRead as the number 1, which counts as true.
             EXPECT_TRUE(u.aichatGroupInfo->at(7)->isRead);
             EXPECT_EQ(u.aichatGroupInfo->at(7)->lastMessage, "hi");
         }},
        {"the chat list may sit in the answer's data", "{}", R"({"data":{"chatGroupList":[{"groupId":9}]}})",
         [](const UserData& u, const JSONNode& left) {
             EXPECT_EQ(Keys(u.aichatGroupInfo), IntKeys({9}));
             // The nested list is merged, yet its wrapper stays in the answer, unlike a consumed
             // top-level member.
             EXPECT_TRUE(left.HasKey("data"));
         }},
        {"roulette counters upsert; a spin log rebuilds that history",
         R"({"rouletteList":[{"tid":4,"spinCount":1,"spinLog":[{"spinCount":1}]},{"tid":5,"spinLog":[{"spinCount":2}]}]})",
         R"({"rouletteInfo":{"tid":4,"spinCount":10,"spinLog":[]},"rouletteList":[{"tid":5,"spinCount":3}]})",
         [](const UserData& u, const JSONNode&) {
             EXPECT_EQ(Keys(u.rouletteInfo), IntKeys({4, 5}));
             EXPECT_EQ(u.rouletteInfo->at(4)->spinCount, 10);
             // An empty spinLog still counts as a log, so it clears the one entry stored for
             // roulette 4.
             EXPECT_TRUE(u.rouletteRecord->at(4)->empty());
             // The second answer has no spinLog for roulette 5, so its history of one entry stays
             // although its counters change.
             EXPECT_EQ(u.rouletteRecord->at(5)->size(), 1u);
         }},
        {"seasonpassList replaces the pass map", R"({"seasonpassList":[{"groupId":1},{"groupId":2}]})",
         R"({"seasonpassList":[{"groupId":3,"level":4}]})",
         [](const UserData& u, const JSONNode&) {
             EXPECT_EQ(Keys(u.pass->passList), IntKeys({3}));
             EXPECT_EQ(u.pass->passList->at(3)->level, 4);
         }},
        {"tutorial groups by their number", "{}", R"({"tutorialList":[{"groupId":100},{"groupId":1400}]})",
         [](const UserData& u, const JSONNode&) { EXPECT_EQ(Keys(u.tutorialList), IntKeys({100, 1400})); }},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's one store; without this reset, lists that an answer
        // doesn't mention would carry over from the case before.
        Store().ResetUserData();
        Merge(c.before);
        // The remainder of the first merge is thrown away; the checks look at that of the second.
        JSONNode left = Merge(c.answer);
        ASSERT_NE(Store().UserData(), nullptr);
        c.check(User(), left);
    }
}

TEST_F(MergeTest, NoticesOfAnotherPlatformAreDropped) {
    // A notice is kept when its platforms list includes the platform of this run. An empty or
    // absent list matches nothing, so "none" and "missing" go the same way as "google".
    Merge(R"({"notificationList":[
        {"name":"google","platforms":["Google"]},
        {"name":"both","platforms":["Google","Vantrel"],"message":[{"TITLE":"t","LANGUAGE":"English"},5,{"TITLE":7}]},
        {"name":"none","platforms":[]},
        {"name":"missing"}]})");
    auto notices = Store().NotificationData();
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(notices->size(), 1u);
    EXPECT_EQ((*notices)[0]->name, "both");
    // Messages one by one: the number is skipped, the others kept.
    ASSERT_EQ((*notices)[0]->message.size(), 2u);
    // The skipped 5 closes the gap, so index 1 is the third message sent. Its TITLE was the number
    // 7 and is read as text.
    EXPECT_EQ((*notices)[0]->message[1].TITLE, "7");
}

TEST_F(MergeTest, PurchaseEventComesBeforeTheFinalUpdate) {
    std::vector<std::string> order;
    // Both listeners append to the same vector, so its content shows which events came and in what
    // order.
    Store().OnUpdatedUserPurchaseData.Add(this, [&] { order.push_back("purchase"); });
    Store().OnUpdatedUserData.Add(this, [&] { order.push_back("update"); });
    Merge(R"({"purchaseList":{"shopId":7,"buyCount":1}})");
    EXPECT_EQ(order, (std::vector<std::string>{"purchase", "update"}));
    order.clear();
    Merge(R"({"itemList":[]})");
    EXPECT_EQ(order, (std::vector<std::string>{"update"}));
    order.clear();
    // An unreadable purchase member changes nothing and says nothing about purchases.
    Merge(R"({"purchaseList":"seven"})");
    EXPECT_EQ(order, (std::vector<std::string>{"update"}));
    // No answer at all: no event.
    order.clear();
    // A default-made node and a JSON null both count as no answer, unlike "{}", which does raise
    // the update event.
    Store().ParseToUserData(JSONNode());
    Store().ParseToUserData(JSONNode::NewNull());
    EXPECT_TRUE(order.empty());
}

TEST_F(MergeTest, ConsumedKeysAreTakenOutAndTheRestStays) {
    // Most lists here are empty on purpose: a member is taken out because the merge knows it, not
    // because it had records to store.
    JSONNode left = Merge(R"({
        "userInfo":{}, "userState":{}, "esperList":[], "guideList":[], "itemList":[], "chipsetList":[],
        "gachaList":[], "gachaInfo":{"tid":1}, "stageList":[], "todayStageClearList":[], "formationList":[],
        "achievementList":[], "mailList":[], "purchaseList":[], "notificationList":[], "challengeInfo":{},
        "attendanceList":[], "lastAttendanceDate":5, "explorationList":[], "seasonpassList":[], "passInfo":{"tid":1},
        "rouletteList":[], "rouletteInfo":{"tid":2}, "tutorialList":[], "chatGroupInfo":{"groupId":3},
        "chatGroupList":[], "viewRewardList":[{"rewardType":3,"tid":5,"count":1}], "messages":[1], "stageInfo":{"tid":1}})");
    // Here stageInfo stays because stageList came with it; the other two are left for the caller.
    // The remaining keys keep the order they had in the answer.
    EXPECT_EQ(left.Keys(), (std::vector<std::string>{"viewRewardList", "messages", "stageInfo"}));
    EXPECT_EQ(left["viewRewardList"].Count(), 1);
}

TEST_F(MergeTest, ServerTimeRestartsTheTickAndANullTokenIsIgnored) {
    GameManager* game = GameManager::Instance();
    Frame(0.1f);
    Frame(0.25f);
    // The tick has to be above zero first, or the check for zero after SetServerDT would prove
    // nothing.
    ASSERT_GT(game->GetTick(), 0.0f);
    Store().SetServerDT(1714521600000);
    EXPECT_EQ(game->GetTick(), 0.0f);
    EXPECT_EQ(Store().ServerDT(), 1714521600000);

    EXPECT_EQ(Store().AccessToken(), std::nullopt);
    Store().SetAccessToken("t1");
    // Passing no token keeps "t1"; it is not a way to clear it.
    Store().SetAccessToken(std::nullopt);
    EXPECT_EQ(Store().AccessToken(), "t1");
    Store().SetAccessToken("");
    EXPECT_EQ(Store().AccessToken(), "");
}

TEST_F(MergeTest, FirstEmptyAnswerCreatesTheRoot) {
    int updates = 0;
    Store().OnUpdatedUserData.Add(this, [&] { ++updates; });
    ASSERT_EQ(Store().UserData(), nullptr);
    Merge("{}");
    ASSERT_NE(Store().UserData(), nullptr);
    // Null means the list has never been received, which differs from a received empty list. The
    // pass state, in contrast, is made together with the root.
    EXPECT_EQ(User().esperList, nullptr);
    EXPECT_NE(User().pass, nullptr);
    EXPECT_EQ(updates, 1);
    // Later merges change the same root in place.
    auto root = Store().UserData();
    Merge(R"({"esperList":[{"tid":1}]})");
    // Compares pointers: code that holds the root sees later merges without fetching it again.
    EXPECT_EQ(Store().UserData(), root);
}

TEST_F(MergeTest, ARecordHeldByAScreenStaysValidAfterAMerge) {
    Merge(R"({"esperList":[{"tid":1,"level":3}]})");
    std::shared_ptr<UserEsperData> held = Store().GetEsperData(1);
    Merge(R"({"esperList":[{"tid":1,"level":9}]})");
    // The merge stored a new record under key 1 instead of writing to the old one, and the shared
    // pointer keeps the old one alive.
    EXPECT_EQ(held->level, 3);
    EXPECT_EQ(Store().GetEsperData(1)->level, 9);
}

TEST_F(MergeTest, AListHeldByAScreenStaysAsItWasAfterAMerge) {
    Merge(R"({"esperList":[{"tid":1,"level":3},{"tid":2,"level":4}]})");
    auto held = Store().GetEsperDatas();
    // Sends the espers in the other order, so records matched by position instead of by tid would
    // show wrong levels below.
    Merge(R"({"esperList":[{"tid":2,"level":8},{"tid":1,"level":9}]})");
    EXPECT_EQ(held->at(1)->level, 3);
    EXPECT_EQ(held->at(2)->level, 4);
    EXPECT_EQ(Store().GetEsperData(1)->level, 9);
    EXPECT_EQ(Store().GetEsperData(2)->level, 8);
}

TEST_F(MergeTest, PassInfoIsAppliedAndRecalculated) {
    // Must be set before the merge, which works out the level from these rows. A row holds the
    // level, the experience it needs and its number of paid rewards. The fixture's TearDown clears
    // the lookup again.
    PlayerTableLookup::SetPassLevelsLookup([](int group) -> std::optional<std::vector<PlayerTableLookup::PassLevel>> {
        if (group != 2) return std::nullopt;
        return std::vector<PlayerTableLookup::PassLevel>{{1, 100, 2}, {2, 100, 3}, {3, 100, 1}};
    });
    std::vector<std::pair<int, int>> changed;
    Store().OnPassChanged.Add(this, [&](int group, DataManager::PassInfoPtr info) { changed.push_back({group, info->level}); });
    // Of 150 experience, level 1 takes 100 and 50 of the next 100 remain: level 1, progress 0.5.
    // In rewardList the position is the level, the first number marks the free reward and the
    // second the paid ones, so levels 1 and 2 have their free reward taken and level 2 its paid
    // ones.
    Merge(R"({"passInfo":{"tid":2,"exp":150,"expWeekly":20,"paidDate":9,"rewardList":[[1,0],[1,1],[0]]}})");
    auto info = User().pass->passList->at(2);
    EXPECT_EQ(info->totalExp, 150);
    EXPECT_EQ(info->level, 1);
    EXPECT_EQ(info->expInLevel, 50);
    EXPECT_FLOAT_EQ(info->progress01, 0.5f);
    EXPECT_EQ(User().pass->premiumOwnedGroups, (std::vector<int>{2}));
    auto claims = User().pass->claimMap.at(2);
    EXPECT_EQ(claims->freeClaimedLevels, (std::vector<int>{1, 2}));
    // A single paid mark stands for all paid rewards of the level; level 2 has three, hence
    // indexes 0 to 2.
    EXPECT_EQ(claims->paidClaimedByLevel.at(2), (std::vector<int>{0, 1, 2}));
    // The listener reads the level when the event is raised, so this also shows that the
    // recalculation comes first.
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 1}}));

    // Claims are restated by every answer; an unpaid pass leaves the premium groups.
    Merge(R"({"passInfo":{"tid":2,"exp":300,"paidDate":0}})");
    EXPECT_TRUE(User().pass->claimMap.at(2)->freeClaimedLevels.empty());
    EXPECT_TRUE(User().pass->premiumOwnedGroups.empty());
    // Read through the pointer taken before the second merge: a pass record is updated in place,
    // unlike an esper record. 300 experience fills all three levels, so progress stays full.
    EXPECT_EQ(info->level, 3);
    EXPECT_FLOAT_EQ(info->progress01, 1.0f);
}

TEST_F(MergeTest, RouletteHistoryRewardsComeFromThePool) {
    PlayerTableLookup::SetRoulettePoolLookup([](int) -> std::optional<std::vector<PlayerTableLookup::RoulettePrize>> {
        std::vector<PlayerTableLookup::RoulettePrize> pool;
        // Prize i gives i pieces of item 1000 + i, and also item 2000 with a count of 0.
        for (int i = 1; i <= 5; ++i) pool.push_back({i, {{1000 + i, i}, {2000, 0}}});
        return pool;
    });
    Merge(R"({"rouletteInfo":{"tid":4,"spinLog":[{"isPity":true,"rouletteList":[2,2,9,1]}]}})");
    const auto& history = *User().rouletteRecord->at(4);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history[0]->isPity);
    // Prize 2 was drawn twice, so item 1002 adds up to 2 + 2 = 4; prize 9 isn't in the pool and is
    // passed over; prize 1 gives one of item 1001. Item 2000 counts 0 and is left out. The order
    // is that of the first draw.
    ASSERT_EQ(history[0]->rewards.size(), 2u);
    EXPECT_EQ(history[0]->rewards[0].tid, 1002);
    EXPECT_EQ(history[0]->rewards[0].count, 4);
    EXPECT_EQ(history[0]->rewards[1].tid, 1001);
    EXPECT_EQ(history[0]->rewards[1].rewardType, kREWARD_TYPE::Item);
}

TEST_F(MergeTest, UnreadableMembersAreLoggedAndSkipped) {
    Merge(R"({"userInfo":{"userId":"u1"},"esperList":[{"tid":1}],"userState":{"lobbyBGM":3}})");
    // Opened after the first merge, so just the warnings of the second are counted.
    engine::LogCapture log;
    JSONNode left = Merge(R"({"userInfo":7,"esperList":"many","userState":[],"guideList":[{"guideId":"g"}]})");
    EXPECT_EQ(User().userInfo->userId, "u1");
    EXPECT_EQ(Keys(User().esperList), IntKeys({1}));
    EXPECT_EQ(User().userState->lobbyBGM, 3);
    EXPECT_EQ(Keys(User().guideList), TextKeys({"g"}));
    // One warning each for userInfo, esperList and userState, whose values have the wrong shape;
    // guideList is fine and gets merged.
    EXPECT_EQ(log.CountContaining("could not be read", engine::kLOG_LEVEL::Warning), 3);
    // An unreadable member is still taken out of the answer, so the caller doesn't meet it again.
    EXPECT_FALSE(left.HasKey("esperList"));
}

} // namespace
