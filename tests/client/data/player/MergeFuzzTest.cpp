/*
 * Feeds damaged answers to the merge and compares the store's text from before and after. One test
 * damages random members from a fixed seed; the other puts fixed wrong shapes into each list in
 * turn. Both start every trial from the same full answer, so a difference can only come from the
 * damaged one. The member table decides which store members an answer was allowed to change.
 */
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MergeMembers.h"
#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "platform/RecordMapping.h"

namespace {

using platform::JSONNode;

using mergecheck::kBASE;
using mergecheck::kMEMBERS;
using mergecheck::Member;
using mergecheck::Snapshot;

// Values that do not belong where they are put.
JSONNode Junk(std::mt19937& rng, int depth = 0) {
    // Cases 10 and 11 call Junk again with a greater depth. From depth 3 on, the range stops at 8,
    // which leaves only flat values and ends the recursion.
    switch (std::uniform_int_distribution<int>(0, depth > 2 ? 8 : 11)(rng)) {
    case 0: return JSONNode::NewNull();
    case 1: return JSONNode(true);
    // This and the next two are numbers that an int field cannot hold; 1e30 is beyond 64-bit
    // integers too.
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
            // Objects and arrays alternate, starting with an object around the innermost 1, so a
            // reader meets both kinds on the way down.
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
        // These are keys that real records use, so the object passes for a record until its values
        // are read.
        object.Set("tid", Junk(rng, depth + 1));
        object.Set("guideId", Junk(rng, depth + 1));
        return object;
    }
    }
}

// Changes something at a random spot below the node.
void Mutate(JSONNode node, std::mt19937& rng) {
    // The node is taken by value, yet the caller uses its own node afterwards, so this relies on
    // copies of a JSONNode sharing one tree. A scalar or empty node is left alone:
    // "lastAttendanceDate" is a string, so only outright replacement can damage it. Four descents
    // in a row also end without a change.
    for (int step = 0; step < 4 && (node.IsObject() || node.IsArray()) && node.Count() > 0; ++step) {
        const int index = std::uniform_int_distribution<int>(0, node.Count() - 1)(rng);
        JSONNode child = node[index];
        // A child that has content is entered two times out of three, otherwise it is replaced or
        // removed as a whole.
        const bool descend = (child.IsObject() || child.IsArray()) && child.Count() > 0 &&
                             std::uniform_int_distribution<int>(0, 2)(rng) > 0;
        if (descend) {
            node = child;
            continue;
        }
        if (node.IsArray()) {
            node.SetAt(index, Junk(rng));
        } else {
            // This expects Keys() to list the names in the same order as access by index.
            const std::string key = node.Keys()[static_cast<size_t>(index)];
            if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) node.Remove(key);
            else node.Set(key, Junk(rng));
        }
        return;
    }
}

class MergeFuzzTest : public PlayerTest {};

TEST_F(MergeFuzzTest, MutatedAnswersNeverCrashOrTouchUnnamedMembers) {
    // The fixed seed makes a reported round repeatable. The standard fixes the engine's sequence
    // but not that of the distributions, so another standard library may draw different rounds.
    std::mt19937 rng(20240517);
    const std::vector<std::string> allKeys = J(kBASE).Keys();
    engine::LogCapture log;
    int skippedWhole = 0;
    for (int round = 0; round < 400; ++round) {
        Store().ResetUserData();
        // Notices are held by the store beside the user root, so resetting the root is not relied
        // on to clear them.
        Store().SetNotificationData(nullptr);
        Merge(kBASE);
        const auto before = Snapshot(Store());

        // A few members of a fresh copy, each mutated or replaced.
        JSONNode answer = JSONNode::NewObject();
        JSONNode base = J(kBASE);
        const int members = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int i = 0; i < members; ++i) {
            // The same key can be drawn twice. The later Set then replaces the earlier one, and
            // the answer has fewer members than were drawn.
            const std::string& key = allKeys[std::uniform_int_distribution<size_t>(0, allKeys.size() - 1)(rng)];
            JSONNode value = base[key];
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) value = Junk(rng);
            else Mutate(value, rng);
            answer.Set(key, value);
        }
        // The base answer has no "data" key, so the draw above can never pick it. It is added in
        // about one round of ten.
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) answer.Set("data", Junk(rng));
        std::set<std::string> named;
        for (const std::string& key : answer.Keys()) named.insert(key);

        log.Clear();
        int updates = 0;
        Store().OnUpdatedUserData.Add(this, [&] { ++updates; });
        Store().ParseToUserData(answer);
        // The callback refers to this round's counter, so it has to be removed before the counter
        // goes out of scope.
        Store().OnUpdatedUserData.Remove(this);
        // Listeners are told exactly once per answer, however much of it was unreadable.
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
            // When an answer names both keys of a member that is not whole, one can merge while
            // the other is unreadable, so a change proves nothing. For "pass" those keys are
            // seasonpassList and passInfo.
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
    // The fifth shape starts with a proper record and then has a null. The list must still be
    // refused as a whole, so the good record may not be merged either.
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
