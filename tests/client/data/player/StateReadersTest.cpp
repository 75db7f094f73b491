/*
 * Exercises the store's tolerant JSON readers and the player records they fill. The first tests
 * call the static helpers on single nodes, with tables of accepted and refused shapes. The later
 * ones feed chat, roulette and gacha answers through the store and read the records back from the
 * player. Two rules recur: a missing or unreadable list leaves the stored one as it was, and
 * asking for an unknown ID hands back defaults without storing them.
 */
#include <string_view>
#include <type_traits>
#include <vector>

#include "StoreQueryFixture.h"

namespace {

using platform::JSONNode;

class StateReadersTest : public StoreQueryTest {};

TEST_F(StateReadersTest, IntArraysAreReadFromArraysAndExactArrayTexts) {
    struct Case {
        const char* member;
        std::vector<int> expected;
    };
    // Elements are converted one by one: in the mixed array the text "4" gives 4, true gives 1 and
    // null gives 0. A text that fails to parse gives an empty list, not the part before the error.
    const Case cases[] = {
        {R"([1, 2])", {1, 2}},
        {R"("[1, 2]")", {1, 2}},
        {R"([3, "4", true, null])", {3, 4, 1, 0}},
        // Only a text that is an array from its first to its last character.
        {R"(" [1, 2]")", {}},
        {R"("[1, 2] ")", {}},
        {R"("[1, oops]")", {}},
        {R"("1, 2")", {}},
        {R"({"reward": [1]})", {}},
        {"null", {}},
    };
    for (const Case& c : cases) {
        // The value is wrapped as a member, so that texts, numbers and null all reach the reader
        // as nodes of an object.
        JSONNode node = J(std::string(R"({"v": )") + c.member + "}")["v"];
        EXPECT_EQ(DataManager::ParseIntArrayLenient(node), c.expected) << c.member;
    }
    EXPECT_TRUE(DataManager::ParseIntArrayLenient(JSONNode()).empty());
}

TEST_F(StateReadersTest, ArraysAreFoundInTheNodeItsInnerKeyOrItsText) {
    struct Case {
        const char* member;
        std::optional<std::string_view> innerKey;
        int count;  // -1: nothing found
    };
    // Unlike the integer reader above, this one accepts white space before the array in a text. An
    // object yields its array only when the inner key is named, and the member under that key must
    // be a real array: the text "[1]" there finds nothing.
    const Case cases[] = {
        {R"([1, 2, 3])", std::nullopt, 3},
        {R"(" \n [1, 2]")", std::nullopt, 2},
        {R"("[{\"groupId\": 1}]")", std::nullopt, 1},
        {R"({"chatGroupList": [1, 2]})", "chatGroupList", 2},
        {R"({"chatGroupList": [1, 2]})", std::nullopt, -1},
        {R"({"chatGroupList": "[1]"})", "chatGroupList", -1},
        {R"("[1, ")", std::nullopt, -1},
        {R"("{\"a\": 1}")", std::nullopt, -1},
        {"7", std::nullopt, -1},
        {"null", std::nullopt, -1},
    };
    for (const Case& c : cases) {
        JSONNode node = J(std::string(R"({"v": )") + c.member + "}")["v"];
        JSONNode found = DataManager::AsArrayLenient(node, c.innerKey);
        if (c.count < 0) {
            EXPECT_TRUE(found.IsNone()) << c.member;
        } else {
            EXPECT_TRUE(found.IsArray()) << c.member;
            EXPECT_EQ(found.Count(), c.count) << c.member;
        }
    }
}

TEST_F(StateReadersTest, FirstPresentAliasKeyWins) {
    static constexpr std::string_view kKeys[] = {"lastMessage", "lastMsg", "last_message"};
    // An empty text does not end the search, so "lastMsg" wins here; "last_message" comes later in
    // the key list and is not reached.
    EXPECT_EQ(DataManager::GetFirstString(J(R"({"lastMessage": "", "lastMsg": "hi", "last_message": "late"})"), kKeys), "hi");
    EXPECT_EQ(DataManager::GetFirstString(J(R"({"last_message": 12})"), kKeys), "12");
    EXPECT_EQ(DataManager::GetFirstString(J(R"({"lastMessage": null, "other": "x"})"), kKeys), "");

    static constexpr std::string_view kTimes[] = {"a", "b", "c"};
    // "soon" is no number and is passed over. The value found under "b" does not fit in 32 bits,
    // so this also guards the width of the result.
    EXPECT_EQ(DataManager::GetFirstLong(J(R"({"a": "soon", "b": "1700000000123", "c": 5})"), kTimes), 1700000000123);
    EXPECT_EQ(DataManager::GetFirstLong(J(R"({"a": "", "b": 1.0, "c": 5})"), kTimes), 1);
    // Neither a text with a fraction nor a boolean counts as a whole number, although the number
    // 1.0 above does. With no key left the result is 0.
    EXPECT_EQ(DataManager::GetFirstLong(J(R"({"a": "1.5", "b": true})"), kTimes), 0);
}

TEST_F(StateReadersTest, ChatGroupsAreReadFieldByFieldAndGroupZeroIsDropped) {
    // The list arrives as a text inside the JSON, and the reward of group 7 is a text inside that
    // text. Numbers and flags are quoted in places too, so each field goes through its own
    // conversion.
    Merge(R"({"chatGroupList": "[{\"groupId\": \"7\", \"isRead\": 1, \"isInit\": \"true\", \"lastMsg\": \"hi\", )"
          R"(\"reward\": \"[3, 4]\", \"level\": \"2\", \"last_message_time\": 99}, )"
          R"({\"groupId\": 0, \"lastMsg\": \"lost\"}, {\"groupId\": 8, \"isRead\": 2}]"})");
    ASSERT_NE(User().aichatGroupInfo, nullptr);
    // Three entries were sent; the one with group 0 is gone.
    ASSERT_EQ(User().aichatGroupInfo->size(), 2u);
    const UserChatGroupInfo& seven = *User().aichatGroupInfo->at(7);
    EXPECT_TRUE(seven.isRead);
    EXPECT_TRUE(seven.isInit);
    EXPECT_EQ(seven.lastMessage, "hi");
    EXPECT_EQ(seven.lastMessageTime, "99");
    EXPECT_EQ(seven.reward, (std::vector<int>{3, 4}));
    EXPECT_EQ(seven.level, 2);
    // A number other than 1 is not "read".
    EXPECT_FALSE(User().aichatGroupInfo->at(8)->isRead);

    // One group replaces its record and keeps the others.
    Store().ApplyAIChatGroupInfo(J(R"({"groupId": 7, "lastMessage": "new"})"));
    EXPECT_EQ(User().aichatGroupInfo->at(7)->lastMessage, "new");
    // The new record did not name isRead, so it falls back to false: the record is replaced whole
    // and nothing of the old one is merged in.
    EXPECT_FALSE(User().aichatGroupInfo->at(7)->isRead);
    EXPECT_TRUE(User().aichatGroupInfo->contains(8));
}

TEST_F(StateReadersTest, ChatMessagesReplaceTheGroupsListAndAnAbsentListKeepsIt) {
    Store().ParseToChatMessages(3, J(R"([{"id": 1, "message": ["a", "b"]}, 5, {"id": 2, "succeeded": true}])"));
    const auto& first = *User().aichatMessages->at(3);
    // The bare 5 is no message object and is skipped, which leaves two of three elements.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->message, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(first[1]->succeeded);

    Store().ParseToChatMessages(3, JSONNode());
    Store().ParseToChatMessages(3, J(R"({"v": "not a list"})")["v"]);
    EXPECT_EQ(User().aichatMessages->at(3)->size(), 2u);

    // An empty array is a list, so unlike the two calls above it clears the stored messages.
    Store().ParseToChatMessages(3, J("[]"));
    EXPECT_TRUE(User().aichatMessages->at(3)->empty());
}

TEST_F(StateReadersTest, RouletteReceivedPairsComeFromATextOrAnArray) {
    UserRouletteInfo info;
    // The outer member and the pair list inside it share one name. The outer is an object with the
    // counters, the inner holds the pairs.
    EXPECT_TRUE(Store().TryParseRouletteReceived(
        J(R"({"receivedRewardInfo": {"tid": 1, "spinCount": "4", "updateDate": 77,
              "receivedRewardInfo": "[{\"index\": 3, \"count\": 2}, {\"index\": 5, \"count\": 1}]"}})"),
        info));
    EXPECT_EQ(info.tid, 1);
    EXPECT_EQ(info.spinCount, 4);
    EXPECT_EQ(info.updateDate, 77);
    EXPECT_EQ(info.list, (std::vector<std::pair<int, int>>{{3, 2}, {5, 1}}));

    JSONNode asArray = J(R"({"receivedRewardInfo": {"tid": 2,
                             "receivedRewardInfo": [{"index": 3, "count": 2}, {"index": 3, "count": 4}]}})");
    // The list keeps both entries for index 3 in their order, while the map adds them up: 2 + 4 =
    // 6.
    EXPECT_EQ(Store().ParseRouletteReceived(asArray), (std::vector<std::pair<int, int>>{{3, 2}, {3, 4}}));
    auto totals = Store().ParseRouletteReceivedMap(asArray);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals.at(3), 6);

    // Without pairs the counters still read; without the member nothing does.
    EXPECT_TRUE(Store().TryParseRouletteReceived(J(R"({"receivedRewardInfo": {"tid": 9, "receivedRewardInfo": "oops"}})"), info));
    EXPECT_EQ(info.tid, 9);
    // The same info still held two pairs from the first call, so an empty list shows that old
    // pairs are dropped.
    EXPECT_TRUE(info.list.empty());
    EXPECT_FALSE(Store().TryParseRouletteReceived(J("{}"), info));
    // A failed read resets the output instead of leaving the 9 from the call before.
    EXPECT_EQ(info.tid, 0);
    EXPECT_TRUE(Store().ParseRouletteReceived(J("{}")).empty());
}

TEST_F(StateReadersTest, RouletteInfoOfAnUnknownRouletteIsNotStored) {
    Merge(R"({"rouletteInfo": {"tid": 4, "spinCount": 10, "spinLog": []}})");
    EXPECT_EQ(Store().GetRouletteInfo(4)->spinCount, 10);
    // The lookup answers with a zeroed record; the check below makes sure that asking did not add
    // it.
    EXPECT_EQ(Store().GetRouletteInfo(5)->spinCount, 0);
    EXPECT_FALSE(User().rouletteInfo->contains(5));
}

TEST_F(StateReadersTest, GachaHistoryIsReplacedOnlyByADrawLog) {
    JSONNode answer = J(R"({"drawLog": [{"isPity": true, "drawCount": 10, "gachaList": [1, 2]}, {"drawCount": 1}], "other": 1})");
    auto history = Store().ParseToGachaRecord(6, answer);
    ASSERT_EQ(history->size(), 2u);
    EXPECT_TRUE((*history)[0]->isPity);
    EXPECT_EQ((*history)[0]->gachaList, (std::vector<int>{1, 2}));
    // The parser takes the log out of the answer it was given, and other members stay.
    EXPECT_FALSE(answer.HasKey("drawLog"));
    EXPECT_TRUE(answer.HasKey("other"));

    auto same = Store().ParseToGachaRecord(6, J(R"({"other": 1})"));
    // Compares the pointers: without a log the stored history itself comes back, not a copy.
    EXPECT_EQ(same, history);
    EXPECT_EQ(same->size(), 2u);
    // An unreadable log keeps what was stored.
    EXPECT_EQ(Store().ParseToGachaRecord(6, J(R"({"drawLog": "many"})"))->size(), 2u);

    // A banner without a history gets an empty one, stored at once.
    EXPECT_TRUE(Store().ParseToGachaRecord(7, J("{}"))->empty());
    EXPECT_TRUE(User().gachaRecord->contains(7));
}

TEST_F(StateReadersTest, GachaCountersAreHandedOutReadOnly) {
    // Checked at compile time; the call inside decltype is not run.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(*Store().GetGachaInfo(0))>>);
    Merge(R"({"gachaInfo": {"tid": 3, "drawCount": 10}})");
    EXPECT_EQ(Store().GetGachaInfo(3)->drawCount, 10);
    auto missing = Store().GetGachaInfo(4);
    // A missing banner gets the one shared default object. That is why the result must be const: a
    // write through it would show up for the other missing banners as well.
    EXPECT_EQ(missing.get(), &UserGachaInfo::Default());
    EXPECT_EQ(missing->drawCount, 0);
    EXPECT_FALSE(User().gachaInfo->contains(4));
}

} // namespace
