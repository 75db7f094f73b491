/*
 * Checks the chat feature's static rules with plain values, without opening a screen. They cut a
 * row's last message, parse dates, pick the most recent group and work out the cooldown of a view
 * change. The rules lean on each other: the recent group is found by parsed message times, so a
 * text the parser refuses changes which group wins. The other tests of the feature see these
 * results only through rows and popups.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingListSlot.h"
#include "client/features/aichat/AIChattingPopups.h"

namespace {

// Joins n copies; zero or less gives an empty string.
std::string Repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}

TEST(AIChattingRulesTest, TheLastMessageIsCutBeforeTheCodePointThatCrossesFortyBytes) {
    const std::string ga = "가";        // three bytes
    const std::string smile = "😀";     // four bytes, counted as two halves of three
    const std::string ellipsis = "…";
    struct Case {
        const char* Name;
        std::string Message;
        std::string Shown;
    };
    // Thirteen syllables are 39 bytes, so one letter makes 40 and fits, while a second would make
    // 41 and is replaced by the ellipsis, which is not counted itself. Twelve syllables, two
    // letters and an emoji are 36 + 2 + 6 = 44, so the emoji goes whole. A broken byte after 39
    // makes 42; counted as one it would have fitted.
    for (const Case& c : {
             Case{"13 syllables and a letter: 40 bytes, whole", Repeat(ga, 13) + "a", Repeat(ga, 13) + "a"},
             Case{"one letter more: cut before it", Repeat(ga, 13) + "ab", Repeat(ga, 13) + "a" + ellipsis},
             Case{"a syllable crossing the limit goes whole", Repeat(ga, 14), Repeat(ga, 13) + ellipsis},
             Case{"an emoji across the limit is never split", Repeat(ga, 12) + "ab" + smile, Repeat(ga, 12) + "ab" + ellipsis},
             Case{"an emoji counts six", Repeat(ga, 11) + smile + "a", Repeat(ga, 11) + smile + "a"},
             Case{"a broken byte counts three", Repeat(ga, 13) + "\xFF", Repeat(ga, 13) + ellipsis},
             Case{"short text", "hi", "hi"},
             Case{"empty", "", ""},
         })
        EXPECT_EQ(AIChattingListSlot::CutMessage(c.Message), c.Shown) << c.Name;
}

TEST(AIChattingRulesTest, DatesWithAnOffsetParseAndOtherTextsDoNot) {
    struct Case {
        const char* Text;
        std::optional<int64_t> Millis;
    };
    // A time without an offset is read as UTC. An offset is subtracted: 12:30 at -01:30 is 14:00
    // UTC, and 09:00 at +09:00 is the epoch itself. Bare digits, a day the month lacks and text
    // after the offset give no value, not zero, since zero is a valid time.
    for (const Case& c : {Case{"1970-01-01T00:00:00Z", 0}, Case{"1970-01-01T09:00:00+09:00", 0},
                          Case{"2025-01-01 00:00:00.250", 1735689600250}, Case{"2024-02-29T12:30:00-01:30", 1709215200000},
                          Case{"1735689600000", std::nullopt}, Case{"soon", std::nullopt}, Case{"2025-02-30T00:00:00Z", std::nullopt},
                          Case{"2025-01-01T00:00:00+0900x", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(AIChatting::ParseDateTimeOffset(c.Text), c.Millis) << c.Text;
}

TEST(AIChattingRulesTest, TheRecentGroupIsTheStrictlyLatestActivityInTheRecordsOrder) {
    const auto record = [](int64_t updated, std::string messageTime, int64_t created) {
        auto r = std::make_shared<UserChatGroupInfo>();
        r->lastUpdateDate = updated;
        r->lastMessageTime = std::move(messageTime);
        r->createDate = created;
        return r;
    };
    struct Case {
        const char* Name;
        // A list of pairs, so that the records enter the map in the order written here; the tie
        // case needs 3 to come before 1.
        std::vector<std::pair<int, std::shared_ptr<UserChatGroupInfo>>> Records;
        int Winner;
    };
    // A parsable message time counts in milliseconds: one second after the epoch is 1000 and beats
    // 500, although that record's update is only 100. The digits in the third case do not parse,
    // so 400 is compared with 500 and group 1 wins; read as a time they would have made it group
    // 2. Creation counts only when there is no other activity.
    for (const Case& c : {
             Case{"a tie keeps the first met", {{3, record(500, "", 0)}, {1, record(500, "", 0)}}, 3},
             Case{"a later message time wins", {{1, record(500, "", 0)}, {2, record(100, "1970-01-01T00:00:01Z", 0)}}, 2},
             Case{"an unparsable message time falls back to the update", {{1, record(500, "", 0)}, {2, record(400, "1735689600000", 0)}}, 1},
             Case{"no activity reads the creation", {{1, record(0, "", 20)}, {2, record(0, "", 30)}}, 2},
             Case{"no records", {}, 0},
         }) {
        UserMap<int, UserChatGroupInfo> map;
        for (const auto& [id, r] : c.Records) map[id] = r;
        EXPECT_EQ(AIChatting::RecentGroupId(map), c.Winner) << c.Name;
    }
}

TEST(AIChattingRulesTest, TheChangeCooldownNamesWholeMinutesAndEndsAtZero) {
    constexpr int64_t kNOW = 10'000'000;
    struct Case {
        int64_t Rest;
        int Minutes;
    };
    // Minutes are rounded down but never below 1: 119,999 ms is still 1, and a single millisecond
    // is 1 as well, so the player is not told to wait zero minutes.
    for (const Case& c : {Case{59'999, 1}, Case{119'999, 1}, Case{120'000, 2}, Case{1, 1}, Case{3'600'000, 60}})
        EXPECT_EQ(AIChattingChangePopup::RestMinutes(c.Rest), c.Minutes) << c.Rest;
    // The rest is the last change plus the cooldown less now, so a change exactly 60 minutes ago
    // leaves 0.
    EXPECT_EQ(AIChattingChangePopup::CooldownRest(kNOW - 60 * 60000, 60, kNOW), 0) << "exactly over";
    EXPECT_EQ(AIChattingChangePopup::CooldownRest(kNOW - 60000, 60, kNOW), 59 * 60000);
    // A last change of 0 gives 3,600,000 - 10,000,000 = -6,400,000, so it needs no special case:
    // zero or less means that no wait is left.
    EXPECT_LT(AIChattingChangePopup::CooldownRest(0, 60, kNOW), 0) << "never changed";
}

} // namespace
