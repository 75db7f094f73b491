/*
 * Checks how the player store turns the platform data of a server answer into its server data. A
 * test builds the answer with the fixture's text helper, hands it to the store's parser and reads
 * the result back through the store. The cases follow the choice of the version entry for this
 * build, the old-version test that rests on it, and the answers that leave the stored data alone.
 * The last ones add a hook to the parser and step frames to follow the task it returns.
 */
#include <memory>
#include <string>

#include "PlayerFixture.h"
#include "client/foundation/core/Constants.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {

using platform::JSONNode;

class ServerDataTest : public PlayerTest {
protected:
    // Platform data with an Android entry holding the given "VERSION" member.
    static std::string Platform(const std::string& versions, int essential = 15, int dt = 77) {
        // Doubled braces stand for literal ones. The placeholders follow the order of the list
        // below, so 0 is dt although it is the last parameter. The versions text goes in unquoted
        // as JSON, which lets a case pass an array, an object or, with its own quotes, a string.
        return platform::Format(R"({{"platformData":{{"AOS":{{"DT":{0},"ESSENTIAL_VERSION":{1},"REVIEW_VERSION":16,"URL":"u","VERSION":{2}}},"IOS":{{"DT":1}}}},"other":1}})",
                                {dt, essential, versions});
    }
};

TEST_F(ServerDataTest, TheFirstEntryForThisBuildWins) {
    // The JSON texts spell out 15, so the test stops here if the build constant moves on.
    ASSERT_EQ(Constants::kVERSION, 15);
    JSONNode answer = J(Platform(R"([{"VERSION_CODE":14,"BUNDLE_VERSION":1},{"VERSION_CODE":15,"BUNDLE_VERSION":2,"SERVER_VERSION":8},{"VERSION_CODE":15,"BUNDLE_VERSION":3}])"));
    Store().ParseToServerData(answer);
    auto server = Store().ServerData();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->DT, 77);
    EXPECT_EQ(server->URL, "u");
    EXPECT_EQ(server->VERSION.VERSION_CODE, 15);
    EXPECT_EQ(server->VERSION.BUNDLE_VERSION, 2);
    EXPECT_EQ(server->VERSION.SERVER_VERSION, 8);
    // Only the platform data is taken out of the answer.
    EXPECT_EQ(answer.Keys(), (std::vector<std::string>{"other"}));

    // The entries may also be the values of an object.
    Store().ParseToServerData(J(Platform(R"({"a":{"VERSION_CODE":13},"b":{"VERSION_CODE":15,"BUNDLE_VERSION":6}})")));
    EXPECT_EQ(Store().ServerData()->VERSION.BUNDLE_VERSION, 6);
}

TEST_F(ServerDataTest, OldVersionAgainstTheEssentialVersion) {
    struct Case {
        int essential;
        const char* versions;
        bool old;
    } cases[] = {
        {15, R"([{"VERSION_CODE":15}])", false},
        {16, R"([{"VERSION_CODE":15}])", true},
        {14, R"([{"VERSION_CODE":15}])", false},
        // No entry for this build: an update is asked for.
        {15, R"([{"VERSION_CODE":14},{"VERSION_CODE":16}])", true},
        {15, R"("none")", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versions + std::string(" essential ") + std::to_string(c.essential));
        engine::LogCapture log;
        Store().ParseToServerData(J(Platform(c.versions, c.essential)));
        EXPECT_EQ(Store().ServerData()->IsOldVersion(), c.old);
        // With no matching entry the code stays different from 15, and that is when one warning is
        // expected.
        const bool hasEntry = Store().ServerData()->VERSION.VERSION_CODE == Constants::kVERSION;
        EXPECT_EQ(log.CountContaining("no entry for version 15", engine::kLOG_LEVEL::Warning), hasEntry ? 0 : 1);
    }
}

TEST_F(ServerDataTest, AnAnswerWithoutUsablePlatformDataKeepsTheOldOne) {
    Store().ParseToServerData(J(Platform(R"([{"VERSION_CODE":15,"BUNDLE_VERSION":4}])")));
    // Kept to compare identity later: equal fields in a newly made object would not pass.
    auto earlier = Store().ServerData();
    Store().ParseToServerData(J(R"({"other":1})"));
    Store().ParseToServerData(J(R"({"platformData":{"IOS":{}}})"));
    Store().ParseToServerData(J(R"({"platformData":{"AOS":5}})"));
    EXPECT_EQ(Store().ServerData(), earlier);
    EXPECT_EQ(Store().ServerData()->VERSION.BUNDLE_VERSION, 4);
}

TEST_F(ServerDataTest, TheHookRunsBeforeTheVersionIsStoredAndItsTaskIsAwaited) {
    // Stores an entry with code 15 first, so the 0 seen by the hook below shows that new data
    // starts without the earlier entry.
    Store().ParseToServerData(J(Platform(R"([{"VERSION_CODE":15,"BUNDLE_VERSION":1}])", 15, 1)));
    auto task = std::make_shared<AsyncTask>();
    int calls = 0;
    int64_t dtSeen = -1;
    int codeSeen = -1;
    int entriesSeen = -1;
    // Added after the first parse, so only the second one counts as a call.
    Store().OnParseVersionDataAsync.Add(this, [&](const JSONNode& version) {
        ++calls;
        dtSeen = Store().ServerData()->DT;
        codeSeen = Store().ServerData()->VERSION.VERSION_CODE;
        entriesSeen = version.Count();
        return task;
    });
    Store().ParseToServerData(J(Platform(R"([{"VERSION_CODE":14},{"VERSION_CODE":15,"BUNDLE_VERSION":9}])", 15, 2)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dtSeen, 2);      // the new platform data is in place
    EXPECT_EQ(codeSeen, 0);    // but the version entry is not chosen yet
    EXPECT_EQ(entriesSeen, 2);
    EXPECT_EQ(Store().ServerData()->VERSION.BUNDLE_VERSION, 9);

    // The routine waits frame by frame; a failure is reported once the task ends.
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);
    task->Fail("bundle list unreachable");
    Frame();
    EXPECT_EQ(log.CountContaining("bundle list unreachable"), 1);
    // One more frame after the failure proves that it is not reported again.
    Frame();
    EXPECT_EQ(log.CountContaining("bundle list unreachable"), 1);
}

TEST_F(ServerDataTest, AThrowingHookIsReportedAndTheVersionStillChosen) {
    // The return type has to be spelled out: a body that only throws would deduce void.
    Store().OnParseVersionDataAsync.Add(this, [](const JSONNode&) -> std::shared_ptr<AsyncTask> {
        throw std::runtime_error("hook broke");
    });
    engine::LogCapture log;
    Store().ParseToServerData(J(Platform(R"([{"VERSION_CODE":15,"BUNDLE_VERSION":5}])")));
    EXPECT_EQ(log.CountContaining("hook broke"), 1);
    EXPECT_EQ(Store().ServerData()->VERSION.BUNDLE_VERSION, 5);
}

} // namespace
