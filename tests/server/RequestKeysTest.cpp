/*
 * Checks that a request sent again under the same key is carried out once and answered as before.
 * The RequestKeysTest cases go through the server and read the outcome from the gems: each
 * exchange costs 150, so a count of 1350 after two calls means the second was a replay. They also
 * cover refused keys, failed commits, simultaneous requests and the bounds on what is kept. The
 * remaining tests use PlayerStore and the answer packing directly, without a server, to check
 * pruning, its cost, an older store and damaged answers.
 */
#include "RuleFixture.h"

#include <thread>

#include "server/ErrorCodes.h"
#include "server/PlayerStore.h"
#include "server/RequestKeys.h"
#include "server/Secrets.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int64_t kSTANDARD_TICKET = 1011001;
// One ticket for 150 gems.
const std::string kEXCHANGE = R"({"getItemId":1006001,"getCount":1})";

// Starts each test with 1500 gems, enough for ten exchanges, so that a refusal is never for want
// of gems.
class RequestKeysTest : public RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        Give({{kGEM, 1500}});
    }
    // `header` can be given in another spelling because HTTP header names do not depend on case.
    Answer Keyed(const std::string& path, const std::string& body, const std::string& key, const std::string& header = "Idempotency-Key") {
        return Post(path, body, {{"access-token", m_Token}, {header, key}});
    }
    Answer Exchange(const std::string& key) { return Keyed("item/exchange", kEXCHANGE, key); }
    // Starts the server again with these bounds, the account signed in with 1,500 gems.
    void Restart(server::RequestKeySettings settings) {
        // The running server has to stop before it can start with other options. Token and user id
        // are then fetched again, and the gems are set back to 1500, so the counts after a restart
        // begin anew.
        m_Server->Stop();
        server::GameServerOptions options = Options();
        options.RequestKeys = settings;
        ASSERT_TRUE(StartServer(options)) << m_Server->LastError();
        m_Token = SignIn();
        m_UserId = UserOf("vt-user-0001");
        Give({{kGEM, 1500}});
    }
};

TEST_F(RequestKeysTest, AKeySentAgainGetsItsFirstAnswerAndNothingTwice) {
    const Answer first = Exchange("k-1");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    ASSERT_EQ(Held(kGEM), 1350);

    for (const char* header : {"Idempotency-Key", "idempotency-key"}) {
        const Answer again = Keyed("item/exchange", kEXCHANGE, "k-1", header);
        ASSERT_TRUE(again.Success()) << header << " " << again.Response.Body;
        // An exchange carried out again would report a smaller gem count, so equal data shows that
        // the stored answer came back.
        EXPECT_EQ(again.Data().ToString(), first.Data().ToString());
    }
    EXPECT_EQ(Held(kGEM), 1350) << "paid once";

    // The key of one request names no other: another body or another path is refused and changes nothing.
    EXPECT_EQ(Keyed("item/exchange", R"({"getItemId":1006001,"getCount":2})", "k-1").Code(), server::kERROR_VALIDATION);
    // The same key on another path is refused, and not answered with the exchange's data, which
    // would mean nothing to a caller who wanted a level.
    EXPECT_EQ(Keyed("pass/buyLevel", R"({"passId":1,"level":1})", "k-1").Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Held(kGEM), 1350);

    // A new key, or none, is a new request.
    ASSERT_TRUE(Exchange("k-2").Success());
    ASSERT_TRUE(Call("item/exchange", kEXCHANGE).Success());
    // 1350 less two exchanges: the one under k-2 and the one without a key.
    EXPECT_EQ(Held(kGEM), 1050);

    // Keys are the account's own: another player's "k-1" is carried out.
    const std::string other = SignIn("vt-user-0002", "vt-token-user-0002");
    const std::string otherUser = UserOf("vt-user-0002");
    // Reads the other player's gems from that player's own state. The check for at least 150 below
    // keeps a lack of gems from being mistaken for a clash of keys.
    const int64_t before = [&] {
        for (const JSONNode& item : m_Server->PlayerState(otherUser)["itemList"].Children())
            if (item["tid"].AsLong() == kGEM) return item["count"].AsLong();
        return int64_t(0);
    }();
    ASSERT_GE(before, 150);
    const Answer theirs = Post("item/exchange", kEXCHANGE, {{"access-token", other}, {"Idempotency-Key", "k-1"}});
    ASSERT_TRUE(theirs.Success()) << theirs.Response.Body;
    EXPECT_NE(theirs.Data()["itemList"].ToString(), first.Data()["itemList"].ToString());
}

// The draw's "requestId" is the same key by another name: one mechanism.
TEST_F(RequestKeysTest, ABodyRequestIdIsTheRequestsKey) {
    const Answer drawn = Call("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1,"requestId":"d-1"})");
    ASSERT_TRUE(drawn.Success()) << drawn.Response.Body;
    // Read after the first draw, so the calls that follow must leave this count as it is.
    const int64_t tickets = Held(kSTANDARD_TICKET);

    // This body lacks the `requestId` of the first one and still gets its answer, so the id is not
    // part of what makes two requests the same. If it were, the key would be refused as belonging
    // to another body.
    const Answer byHeader = Keyed("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1})", "d-1");
    ASSERT_TRUE(byHeader.Success()) << byHeader.Response.Body;
    EXPECT_EQ(byHeader.Data().ToString(), drawn.Data().ToString());
    const Answer both = Keyed("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1,"requestId":"d-1"})", "d-1");
    EXPECT_EQ(both.Data().ToString(), drawn.Data().ToString());
    EXPECT_EQ(Held(kSTANDARD_TICKET), tickets);
    // Three successful answers, one draw.
    EXPECT_EQ(Member("gachaList")[0]["drawCount"].AsInt(), 1);

    EXPECT_EQ(Keyed("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1,"requestId":"d-2"})", "d-3").Code(),
              server::kERROR_VALIDATION)
        << "a header and a body naming two requests";
    EXPECT_EQ(Held(kSTANDARD_TICKET), tickets);
}

TEST_F(RequestKeysTest, AMalformedKeyIsRefusedAndChangesNothing) {
    // An empty `Header` or `RequestId` means that it is not sent. `RequestId` is raw JSON put into
    // the body as it stands, which is how an empty string and a bare number can both be tried.
    struct Case {
        const char* Name;
        std::string Header;
        std::string RequestId;
    } cases[] = {
        {"a key too long", std::string(server::kREQUEST_KEY_MAX_LENGTH + 1, 'k'), ""},
        {"a space inside", "two words", ""},
        {"a byte beyond ASCII", "cl\xC3\xA9", ""},
        {"an empty request id", "", R"("")"},
        {"a request id that is a number", "", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string body = R"({"getItemId":1006001,"getCount":1)";
        if (!c.RequestId.empty()) body += R"(,"requestId":)" + c.RequestId;
        body += "}";
        Headers headers = {{"access-token", m_Token}};
        if (!c.Header.empty()) headers.emplace_back("Idempotency-Key", c.Header);
        EXPECT_EQ(Post("item/exchange", body, headers).Code(), server::kERROR_VALIDATION);
    }
    EXPECT_EQ(Held(kGEM), 1500);
    // The other side of the limit: a key of exactly the greatest length is accepted, here made of
    // `~`, the last printable ASCII character.
    const Answer longest = Exchange(std::string(server::kREQUEST_KEY_MAX_LENGTH, '~'));
    EXPECT_TRUE(longest.Success()) << longest.Response.Body;
}

// The key is written in the rule's transaction: a commit that fails keeps
// neither, and the retry is carried out, once.
TEST_F(RequestKeysTest, AFailedCommitKeepsNeitherTheChangeNorTheKey) {
    // Makes one commit of this path fail; the retry below goes through.
    m_Server->SetFailCommit("item/exchange", 1);
    EXPECT_EQ(Exchange("k-1").Code(), server::kERROR_INTERNAL);
    EXPECT_EQ(Held(kGEM), 1500);
    // Had the key outlived the failed commit, this call would not be carried out and the gems
    // would stay at 1500. The third call is a replay, so the total ends at 1350 and not at 1200.
    const Answer retry = Exchange("k-1");
    ASSERT_TRUE(retry.Success()) << retry.Response.Body;
    ASSERT_TRUE(Exchange("k-1").Success());
    EXPECT_EQ(Held(kGEM), 1350);
}

TEST_F(RequestKeysTest, TwoRequestsOfOneKeyAtOnceAreCarriedOutOnce) {
    // Both wait here, then reach the rule together.
    m_Server->SetFault("item/exchange", {server::kFAULT::Delay, 300, 0, 2});
    // Each thread writes only its own element and the elements are read after the join, so no lock
    // is needed.
    Answer answers[2];
    std::thread senders[2];
    for (int i = 0; i < 2; ++i)
        senders[i] = std::thread([&, i] {
            // Each sender has a client of its own, so neither request waits for the other on the
            // sending side.
            platform::HttpClient client(platform::CreateCurlTransport({"", true}));
            platform::HttpRequest request(platform::kHTTP_METHOD::Post, m_Server->Origin() + server::FullPath("item/exchange"));
            request.AddHeader("access-token", m_Token);
            request.AddHeader("Idempotency-Key", "at-once");
            request.SetTextContent(kEXCHANGE, "application/json");
            auto call = client.Send(std::move(request));
            while (!call->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            answers[i] = Read(call->Response());
        });
    // Joined before the first ASSERT: a failed one leaves the test at once, and destroying a
    // thread that is still joinable ends the whole program.
    for (std::thread& sender : senders) sender.join();
    ASSERT_TRUE(answers[0].Success()) << answers[0].Response.Body;
    ASSERT_TRUE(answers[1].Success()) << answers[1].Response.Body;
    EXPECT_EQ(answers[0].Data().ToString(), answers[1].Data().ToString());
    EXPECT_EQ(Held(kGEM), 1350);
    // Both requests reached the server, so the single payment is not due to one of them getting
    // lost.
    EXPECT_EQ(m_Server->RequestLog("item/exchange").size(), 2u);
}

// Names the three bounds in the order age, bytes of key records, bytes of answers. A test makes
// one of them tight and leaves the others wide.
server::RequestKeySettings Bounds(int64_t keepMs, int64_t recordBytes, int64_t answerBytes) {
    server::RequestKeySettings settings;
    settings.KeepMs = keepMs;
    settings.RecordBytes = recordBytes;
    settings.AnswerBytes = answerBytes;
    return settings;
}

constexpr int64_t kHOUR = 60 * 60 * 1000;

TEST_F(RequestKeysTest, KeysArePrunedByAgeAndAnswersByBytes) {
    // A megabyte for records and for answers leaves age as the only bound that can act. The macro
    // is needed because an ASSERT that fails inside Restart leaves only Restart, and the test
    // would run on.
    ASSERT_NO_FATAL_FAILURE(Restart(Bounds(kHOUR, 1 << 20, 1 << 20)));
    ASSERT_TRUE(Exchange("old").Success());
    Advance(30 * 60 * 1000);
    ASSERT_TRUE(Exchange("young").Success());
    // Half an hour after its first use `old` is replayed, which does not renew its age: 31 minutes
    // later it is 61 minutes old and gone, although the replay was less than an hour ago.
    ASSERT_TRUE(Exchange("old").Success());
    EXPECT_EQ(Held(kGEM), 1200) << "both keys still answer within the hour";
    Advance(31 * 60 * 1000);
    ASSERT_TRUE(Exchange("next").Success());
    ASSERT_TRUE(Exchange("young").Success());
    EXPECT_EQ(Held(kGEM), 1050) << "the half-hour key still answers";
    ASSERT_TRUE(Exchange("old").Success());
    EXPECT_EQ(Held(kGEM), 900) << "the key past the hour was pruned, its request carried out anew";

    // Answers are kept within the byte bound, newest first; a key whose answer
    // went is refused, never carried out twice.
    ASSERT_NO_FATAL_FAILURE(Restart(Bounds(kHOUR, 1 << 20, 1)));
    const Answer first = Exchange("b-0");
    ASSERT_TRUE(first.Success());
    // The size of one packed answer serves as the unit for the next bound, so the test does not
    // depend on how well the data compresses.
    const size_t packed = server::PackAnswer(first.Data().ToString()).size();
    ASSERT_GT(packed, 10u);
    EXPECT_LT(packed, first.Data().ToString().size()) << "kept compressed";
    // The record of the key remains although its answer does not. The server therefore knows the
    // request was carried out and refuses it, and the gems stay at 1350.
    EXPECT_EQ(Exchange("b-0").Code(), server::kERROR_ANSWER_NOT_KEPT) << "no answer fits in one byte";
    EXPECT_EQ(Held(kGEM), 1350);

    // Room for two and a half answers: two fit and a third does not, and the spare half allows for
    // small differences in size. After three exchanges the answer of b-1 is the one dropped.
    ASSERT_NO_FATAL_FAILURE(Restart(Bounds(kHOUR, 1 << 20, static_cast<int64_t>(packed * 5 / 2))));
    for (const char* key : {"b-1", "b-2", "b-3"}) ASSERT_TRUE(Exchange(key).Success()) << key;
    ASSERT_EQ(Held(kGEM), 1050);
    EXPECT_EQ(Exchange("b-1").Code(), server::kERROR_ANSWER_NOT_KEPT);
    EXPECT_TRUE(Exchange("b-2").Success());
    EXPECT_TRUE(Exchange("b-3").Success());
    EXPECT_EQ(Held(kGEM), 1050);
}

// However many keys an account sends, each is kept its whole hour: past the
// bound of their records a new keyed request is refused and changes nothing,
// rather than an older key forgotten and its request carried out and paid
// again. Requests without a key are not held back; once the oldest keys age
// out, new ones are taken.
TEST_F(RequestKeysTest, AKeyIsNeverForgottenWithinItsKeepingTime) {
    // The size of one key's record. The keys c-1 to c-4 are equally long, and the test counts on a
    // digest being the same length whatever its text, so three times this size holds three keys
    // and no fourth.
    const int64_t record = server::PlayerStore::RequestKeyRecordBytes("c-1", server::SecretDigest("any request"));
    ASSERT_NO_FATAL_FAILURE(Restart(Bounds(kHOUR, 3 * record, 1 << 20)));
    Answer first;
    for (const char* key : {"c-1", "c-2", "c-3"}) {
        const Answer answer = Exchange(key);
        ASSERT_TRUE(answer.Success()) << key << answer.Response.Body;
        // Keeps the answer of c-1, to be compared once the records are full.
        if (first.Response.Body.empty()) first = answer;
    }
    ASSERT_EQ(Held(kGEM), 1050);
    const Answer refused = Exchange("c-4");
    EXPECT_EQ(refused.Code(), server::kERROR_TOO_MANY_KEYS) << refused.Response.Body;
    EXPECT_EQ(Held(kGEM), 1050) << "the refused request changed nothing";
    // A replay adds no record, so it is still answered while new keys are refused.
    for (const char* key : {"c-1", "c-2", "c-3"}) ASSERT_TRUE(Exchange(key).Success()) << key;
    EXPECT_EQ(Exchange("c-1").Data().ToString(), first.Data().ToString()) << "the oldest key answers as it did";
    EXPECT_EQ(Held(kGEM), 1050) << "no key was carried out twice";

    ASSERT_TRUE(Call("item/exchange", kEXCHANGE).Success()) << "a request without a key";
    EXPECT_EQ(Held(kGEM), 900);
    // One millisecond past the hour c-1 to c-3 have all aged out and there is room again. The key
    // c-4 was refused earlier without being stored, so it is now carried out as new: 900 - 150 =
    // 750.
    Advance(kHOUR + 1);
    ASSERT_TRUE(Exchange("c-4").Success());
    EXPECT_EQ(Held(kGEM), 750);
}

// What an account keeps stays within its bounds: keys by age, answers by
// bytes; the totals kept beside the keys follow every change.
TEST(RequestKeyStoreTest, PruningKeepsTheNewestKeysAndAnswersWithinTheirBounds) {
    server::PlayerStore store;
    std::string error;
    // The database lives in memory and goes with the store, so the test leaves no file behind.
    ASSERT_TRUE(store.Open(":memory:", &error)) << error;
    ASSERT_TRUE(store.Begin());
    const std::optional<std::string> user = store.CreateAccount("vt-user-0001", 0);
    ASSERT_TRUE(user);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(store.AddRequestKey(*user, "k-" + std::to_string(i), "digest", std::string(100, 'a' + i), 1000 * i));
    // Compares the totals the store keeps up to date with a fresh count of the rows. It is
    // repeated after each pruning, since a total that missed one change would misjudge the bounds
    // from then on.
    EXPECT_EQ(store.RequestKeyTotalsOf(*user), store.CountRequestKeys(*user));
    // The first number is a time, and keys stored before it go; the second bounds the bytes of
    // answers. Time 0 drops no key, and of ten answers of 100 bytes each 350 has room for three,
    // those of k-7 to k-9.
    ASSERT_TRUE(store.PruneRequestKeys(*user, 0, 350));
    server::PlayerStore::RequestKeyTotals totals = store.CountRequestKeys(*user);
    EXPECT_EQ(totals.Keys, 10);
    EXPECT_EQ(totals.Answers, 3);
    EXPECT_EQ(totals.AnswerBytes, 300);
    // Records are counted apart from answers, so dropping seven answers leaves this total as it
    // was for ten keys.
    EXPECT_EQ(totals.RecordBytes, 10 * server::PlayerStore::RequestKeyRecordBytes("k-0", "digest"));
    EXPECT_EQ(store.RequestKeyTotalsOf(*user), totals);
    // Key number i was stored with a hundred times the letter i places after `a`, so k-9 must give
    // back `j`.
    EXPECT_EQ(store.FindRequestKey(*user, "k-9")->Answer.value_or(""), std::string(100, 'j'));
    EXPECT_FALSE(store.FindRequestKey(*user, "k-6")->Answer) << "the oldest answers go";
    ASSERT_TRUE(store.FindRequestKey(*user, "k-0"));

    // The time limit is inclusive: k-3 was stored at exactly 3000 and stays, while k-2 from 2000
    // goes.
    ASSERT_TRUE(store.PruneRequestKeys(*user, 3000, 350));
    totals = store.CountRequestKeys(*user);
    EXPECT_EQ(totals.Keys, 7) << "k-3 to k-9";
    EXPECT_FALSE(store.FindRequestKey(*user, "k-2"));
    EXPECT_TRUE(store.FindRequestKey(*user, "k-3"));
    EXPECT_EQ(store.RequestKeyTotalsOf(*user), totals);
    // Both bounds act here: k-8 and k-9 are left by age, and 150 bytes hold only the newer of
    // their two answers.
    ASSERT_TRUE(store.PruneRequestKeys(*user, 8000, 150));
    totals = store.CountRequestKeys(*user);
    EXPECT_EQ(totals.Keys, 2) << "those stored at 8000 and after";
    EXPECT_EQ(totals.AnswerBytes, 100);
    EXPECT_EQ(store.RequestKeyTotalsOf(*user), totals);
    ASSERT_TRUE(store.Commit());
}

// A keyed request costs the store as much with five thousand keys held as
// with a hundred: keeping a key and pruning read only what they add or drop,
// counted in the steps of SQLite's machine.
TEST(RequestKeyStoreTest, KeepingAKeyCostsTheSameWithFewOrManyKeysHeld) {
    server::PlayerStore store;
    std::string error;
    ASSERT_TRUE(store.Open(":memory:", &error)) << error;
    ASSERT_TRUE(store.Begin());
    const std::optional<std::string> user = store.CreateAccount("vt-user-0001", 0);
    ASSERT_TRUE(user);
    // Fifty answers of a hundred bytes fit: past them each key drops the oldest answer.
    int next = 0;
    // Stores the next key and prunes right after it. `next` is both the number in the name and the
    // time of storing, so later keys are newer; pruning at time 0 lets none of them age out.
    auto keep = [&] {
        const std::string key = "k-" + std::to_string(next);
        return store.AddRequestKey(*user, key, server::SecretDigest(key), std::string(100, 'a'), next++) &&
               store.PruneRequestKeys(*user, 0, 5000);
    };
    // Measures ten keys together, so that a single costlier step weighs less in the comparison.
    auto stepsOfTenKeys = [&] {
        const int64_t before = store.StatementSteps();
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(keep());
        return store.StatementSteps() - before;
    };
    while (next < 100) ASSERT_TRUE(keep());
    // Taken at a hundred keys and not from the start, because by then fifty answers are already
    // held and each new key drops one, just as it does at five thousand.
    const int64_t few = stepsOfTenKeys();
    while (next < 5000) ASSERT_TRUE(keep());
    const int64_t many = stepsOfTenKeys();
    EXPECT_GT(few, 0);
    // Fifty times as many keys are held at the second measurement. Work that read them all would
    // grow about as much, so a factor of two tells it apart from small differences in the depth of
    // an index.
    EXPECT_LT(many, 2 * few) << "with a hundred keys " << few << " steps, with five thousand " << many;
    EXPECT_EQ(store.CountRequestKeys(*user).Answers, 50);
    ASSERT_TRUE(store.Commit());
}

// A store that kept the last answers whole in a member of each account loses
// that member when it is opened again, and nothing else.
TEST(RequestKeyStoreTest, AnOlderStoreDropsItsWholeAnswersWhenOpened) {
    // A file is needed here, since a database in memory would not outlast the first store.
    TempFolder folder;
    const std::string path = (folder.Path() / "brackwen.db").string();
    std::string error;
    std::string user;
    {
        // The inner block destroys this store before the file is opened again, so the second
        // opening starts from what was committed.
        server::PlayerStore store;
        ASSERT_TRUE(store.Open(path, &error)) << error;
        ASSERT_TRUE(store.Begin());
        user = store.CreateAccount("vt-user-0001", 0).value_or("");
        ASSERT_FALSE(user.empty());
        ASSERT_TRUE(store.SetMember(user, "_requestAnswers", JSONNode::Parse(R"([{"id":"d-1","request":"gacha/draw {}","data":{}}])")));
        // The member that has to survive; without it the test could not tell dropping one member
        // from losing them all.
        ASSERT_TRUE(store.SetMember(user, "itemList", JSONNode::Parse(R"([{"tid":1002001,"count":300,"updateDate":0}])")));
        ASSERT_TRUE(store.Commit());
    }
    server::PlayerStore store;
    ASSERT_TRUE(store.Open(path, &error)) << error;
    EXPECT_TRUE(store.Member(user, "_requestAnswers").IsNone());
    EXPECT_EQ(store.Member(user, "itemList")[0]["count"].AsLong(), 300);
}

// Packing has to be reversible to the byte, because a replay is compared with the first answer as
// text.
TEST(RequestKeyAnswerTest, AStoredAnswerInflatesBackAndADamagedOneIsRefused) {
    const std::string json = R"({"itemList":[{"tid":1002001,"count":1350,"updateDate":0}],"getItem":{"tid":1006001,"count":1}})";
    const std::string packed = server::PackAnswer(json);
    EXPECT_EQ(server::UnpackAnswer(packed).value_or(""), json);
    // Four kinds of damage: nothing at all, only the first four bytes, the last three bytes cut
    // off, and the first four bytes overwritten. Each must yield no value at all, not a part of
    // the text.
    for (std::string damaged : {std::string(), packed.substr(0, 4), packed.substr(0, packed.size() - 3), std::string("\xFF\xFF\xFF\xFF") + packed.substr(4)}) {
        EXPECT_FALSE(server::UnpackAnswer(damaged).has_value()) << damaged.size();
    }
}

} // namespace
