/*
 * Runs the built server as a child process and checks what only a whole process can show: the
 * addresses it prints, its exit codes and messages, and what survives a stop or a kill. One helper
 * owns the process and its output pipes; a second adds the printed addresses, requests and a
 * sign-in. The order matters: the origin line is read before the queue line, and a session needs a
 * queue ticket first. The restart tests hand state from one process to the next through the data
 * folder, and sign in again after each start.
 */
#include "ServerFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "SlowClient.h"
#include "platform/DateTime.h"
#include "server/ErrorCodes.h"
#include "support/SocketRecorder.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the
// environment of the tests.
extern char** environ;

using namespace servertest;

namespace {

// The executable with its output on pipes.
class ServerProcess {
public:
    // Takes the arguments by value because the argument vector needs writable character pointers,
    // and these strings must live until the spawn call returns.
    explicit ServerProcess(std::vector<std::string> args) {
        if (pipe(m_Out) != 0 || pipe(m_Err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, the write ends become standard output (1) and standard error (2).
        posix_spawn_file_actions_adddup2(&actions, m_Out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, m_Err[1], 2);
        std::vector<char*> argv;
        std::string exe = BRACKWEN_SERVER_EXE;
        argv.push_back(exe.data());
        for (auto& arg : args) argv.push_back(arg.data());
        // The argument vector must end with a null pointer.
        argv.push_back(nullptr);
        // The spawn call returns an error number and not -1, so anything but 0 is a failure,
        // recorded as a pid of -1 for Started().
        if (posix_spawn(&m_Pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copies of the write ends. While one stays open, a read never
        // reaches end of file, and ErrorText() would hang after the child has ended.
        close(m_Out[1]);
        close(m_Err[1]);
    }
    ~ServerProcess() {
        // A test that stops at a failed assertion still leaves no server behind. A process already
        // waited for is skipped, as its pid may belong to another process by then.
        if (m_Pid > 0 && !m_Exited) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        close(m_Out[0]);
        close(m_Err[0]);
    }

    bool Started() const { return m_Pid > 0; }
    // The first line it prints, waiting up to ten seconds.
    std::string FirstLine() {
        // Reads a byte at a time so that nothing past the newline is taken from the pipe: a second
        // call returns the second line, which is how the queue address is read.
        std::string line;
        char c;
        while (line.find('\n') == std::string::npos) {
            pollfd ready{m_Out[0], POLLIN, 0};
            // The ten seconds start anew for each byte. A timeout or end of file ends the loop
            // with what has arrived so far, perhaps nothing.
            if (poll(&ready, 1, 10000) <= 0 || read(m_Out[0], &c, 1) != 1) break;
            line += c;
        }
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    // Reads until end of file, which comes when the process has closed its end, so call it after
    // Wait(). The text is consumed: a second call finds none.
    std::string ErrorText() {
        std::string text;
        char buffer[256];
        ssize_t n;
        while ((n = read(m_Err[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        return text;
    }
    // The exit code, or -1 when it did not end within ten seconds or was killed.
    int Wait() {
        // A thousand tries with 10 ms between them make the ten seconds. With WNOHANG the call
        // returns 0 while the child runs, so the loop goes on.
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                // The child is reaped now, and the destructor must not signal its pid.
                m_Exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        return -1;
    }
    // Only sends the signal; Wait() must follow to learn the exit code and reap the process.
    void Terminate() { kill(m_Pid, SIGTERM); }
    // Ends it at once, as a crash or a power cut would: nothing of its own runs.
    void Kill() {
        kill(m_Pid, SIGKILL);
        // Blocks until the process is gone, so a new server can be started on the same data folder
        // straight away.
        waitpid(m_Pid, nullptr, 0);
        m_Exited = true;
    }

private:
    pid_t m_Pid = -1;
    // Set once the process has been reaped, and not merely signalled.
    bool m_Exited = false;
    // Index 0 is the read end kept here, index 1 the write end handed to the child.
    int m_Out[2] = {-1, -1};
    int m_Err[2] = {-1, -1};
};

} // namespace

// The fixture's own server, inside the test process, supplies ports that are already taken; its
// client and reader serve the first test.
class ExecutableTest : public ServerFixture {};

TEST_F(ExecutableTest, OnPortZeroItServesPlatformDataAndStops) {
    TempFolder folder;
    // Port 0 lets the system choose a free port, so the real one is known only from the printed
    // line.
    ServerProcess process({"--port", "0", "--data", folder.Path().string()});
    ASSERT_TRUE(process.Started());
    std::string origin = process.FirstLine();
    ASSERT_TRUE(origin.starts_with("http://127.0.0.1:")) << origin << process.ErrorText();

    platform::HttpRequest request(platform::kHTTP_METHOD::Post, origin + "/api/v1/getPlatformData");
    request.SetTextContent("{}", "application/json");
    auto call = Client().Send(std::move(request));
    // Waits at least ten seconds in steps of 2 ms before giving up.
    for (int i = 0; i < 5000 && !call->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(call->IsDone());
    Answer answer = Read(call->Response());
    EXPECT_TRUE(answer.Success()) << answer.Response.Body;
    EXPECT_EQ(answer.Data()["platformData"]["AOS"]["VERSION"]["1.0.15"]["VERSION_CODE"].AsInt(), 15);

    // Then the login-waiting channel's address, where a slot is granted to whoever asks.
    const std::string queueLine = process.FirstLine();
    const std::string prefix = "login queue at ";
    ASSERT_TRUE(queueLine.starts_with(prefix + "http://127.0.0.1:")) << queueLine;
    platform::socketio::SocketIOClient queue(queueLine.substr(prefix.size()));
    sockettest::Recorder recorder;
    // Attached before connecting, so that a grant sent right after the connection is not missed.
    recorder.Attach(queue, {"loginSlotGranted"}, "requestLoginSlot");
    ASSERT_TRUE(queue.Connect());
    EXPECT_TRUE(recorder.WaitEvents(1));
    queue.Disconnect();

    process.Terminate();
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "brackwen.db"));
}

// Connections that send their headers a byte at a time, as many as the
// server keeps threads ready and ten times more, do not keep SIGTERM from
// ending it.
TEST_F(ExecutableTest, SigtermEndsTheServerWhateverItsConnectionsDo) {
    for (const int count : {4, 40}) {
        SCOPED_TRACE(count);
        ServerProcess process({"--port", "0"});
        ASSERT_TRUE(process.Started());
        const std::string origin = process.FirstLine();
        ASSERT_TRUE(origin.starts_with("http://127.0.0.1:")) << origin << process.ErrorText();
        // The port follows the last colon, since the scheme has a colon of its own.
        const int port = std::stoi(origin.substr(origin.rfind(':') + 1));
        // Declared after the process, so the connections are still open while it is told to stop
        // and waited for.
        std::vector<std::unique_ptr<SlowClient>> slow;
        for (int i = 0; i < count; ++i) {
            slow.push_back(std::make_unique<SlowClient>(port, std::chrono::milliseconds(100)));
            ASSERT_TRUE(slow.back()->Connected());
        }
        // Lets the connections get under way before the signal is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        process.Terminate();
        EXPECT_EQ(process.Wait(), 0) << "still running ten seconds after SIGTERM";
    }
}

// Spoils one option at a time and expects the process to end by itself with a code other than 0.
TEST_F(ExecutableTest, AnUnusablePortOrDatabaseEndsWithAMessage) {
    ServerProcess busy({"--port", std::to_string(m_Server->Port())});
    EXPECT_NE(busy.Wait(), 0);
    EXPECT_NE(busy.ErrorText().find(std::to_string(m_Server->Port())), std::string::npos);

    TempFolder folder;
    std::filesystem::path notAFolder = folder.Path() / "file";
    // The temporary stream closes at the end of the statement, so the file is there before the
    // server is started on it as if it were a folder.
    std::ofstream(notAFolder) << "x";
    ServerProcess badData({"--port", "0", "--data", notAFolder.string()});
    EXPECT_NE(badData.Wait(), 0);
    EXPECT_FALSE(badData.ErrorText().empty());

    ServerProcess badPort({"--port", "seventy"});
    EXPECT_NE(badPort.Wait(), 0);

    // The main port is free here, so that only the queue port can be the cause, and the message
    // must name it.
    ServerProcess busyQueue({"--port", "0", "--queue-port", std::to_string(m_Server->QueuePort())});
    EXPECT_NE(busyQueue.Wait(), 0);
    EXPECT_NE(busyQueue.ErrorText().find(std::to_string(m_Server->QueuePort())), std::string::npos);
}

namespace {

// A server process on a data folder, reached as the client reaches it.
struct RunningServer {
    // Held by pointer so that exactly one owner closes the pipes and kills the process.
    std::unique_ptr<ServerProcess> Process;
    // Empty when the process printed nothing; the tests check how it starts before they send
    // anything.
    std::string Origin;
    std::string QueueOrigin;

    explicit RunningServer(const std::filesystem::path& data, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--port", "0", "--data", data.string()};
        args.insert(args.end(), more.begin(), more.end());
        Process = std::make_unique<ServerProcess>(std::move(args));
        Origin = Process->FirstLine();
        // The second line of output, so this call must come after the one for the origin.
        const std::string queue = Process->FirstLine();
        const std::string prefix = "login queue at ";
        if (queue.starts_with(prefix)) QueueOrigin = queue.substr(prefix.size());
    }

    // Returns without waiting, which lets a test look at the server while its request is still
    // unanswered.
    std::shared_ptr<platform::HttpCall> Send(const std::string& path, const std::string& body, const Headers& headers) {
        platform::HttpRequest request(platform::kHTTP_METHOD::Post, Origin + server::FullPath(path));
        for (const auto& [name, value] : headers) request.AddHeader(name, value);
        request.SetTextContent(body, "application/json");
        return ServerFixtureClient().Send(std::move(request));
    }
    Answer Post(const std::string& path, const std::string& body, const Headers& headers) {
        auto call = Send(path, body, headers);
        for (int i = 0; i < 5000 && !call->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Answer answer;
        answer.Response = call->Response();
        // Counts as an envelope only if the body parses as JSON and is an object; a bare array or
        // plain text does not.
        answer.IsEnvelope = JSONNode::TryParse(answer.Response.Body, answer.Envelope) && answer.Envelope.IsObject();
        return answer;
    }
    static platform::HttpClient& ServerFixtureClient() {
        // Created at the first use and kept until the program ends, so it outlives the servers
        // that are stopped and replaced.
        static platform::HttpClient client(platform::CreateCurlTransport({"", true}));
        return client;
    }

    // A login-queue ticket, then the sample account's session.
    std::string SignIn() {
        platform::socketio::SocketIOClient queue(QueueOrigin);
        sockettest::Recorder recorder;
        recorder.Attach(queue, {"loginSlotGranted"}, "requestLoginSlot");
        // An empty string means that no ticket came; callers assert that the session is not empty.
        if (!queue.Connect() || !recorder.WaitEvents(1)) return {};
        const std::string event = recorder.Events()[0];
        queue.Disconnect();
        // The recorded event is its name, a space and the JSON, so the first 17 characters are cut
        // off before parsing.
        const std::string ticket = JSONNode::Parse(event.substr(std::string("loginSlotGranted ").size()))["ticketId"].Value();
        Headers headers = {{"platform-type", "vantrel"}, {"access-type", "vantrel"}, {"user-ticket", ticket},
                           {"vt-access-token", "vt-token-user-0001"}, {"user-uid", "vt-user-0001"}};
        return Post("connect", R"({"country":"KR","localDate":"1767258000000"})", headers).Token();
    }
};

} // namespace

// The coins a purchase took stay taken whether the server stops cleanly or is
// killed, and the purchase token keeps answering its first result, once.
TEST_F(ExecutableTest, ACoinPurchaseStaysPaidAcrossACleanAndAKilledRestart) {
    TempFolder folder;
    auto server = std::make_unique<RunningServer>(folder.Path());
    ASSERT_TRUE(server->Origin.starts_with("http://127.0.0.1:")) << server->Origin << server->Process->ErrorText();
    std::string session = server->SignIn();
    ASSERT_FALSE(session.empty());
    // Captures the server and the session by reference, so after a restart the same lambda speaks
    // to the new process with the new session.
    auto buy = [&](const std::string& token) {
        const std::string body = R"({"index":1005,"count":1,"platform":"Vantrel","receipt":{"platform":"Vantrel","productId":null,"purchaseToken":")" +
                                 token + R"("}})";
        return server->Post("shop/purchase", body, {{"access-token", session}, {"vt-access-token", "vt-token-user-0001"}});
    };
    const Answer first = buy("pt-1");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    // The 200 left are less than the price of 300, so a purchase taken as new must fail later
    // while a repeated token still succeeds.
    EXPECT_EQ(first.Data()["coinInfo"]["coins"].AsLong(), 200);
    const std::string granted = first.Data()["viewRewardList"].ToString();

    // The passes share one folder: the killed server is the one started after the clean stop, so
    // the purchase has to last through both.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "after kill -9" : "after a clean stop");
        if (killed) {
            server->Process->Kill();
        } else {
            server->Process->Terminate();
            ASSERT_EQ(server->Process->Wait(), 0);
        }
        // The new process starts before the old object is destroyed, so the old process must have
        // ended above or two servers would share the folder.
        server = std::make_unique<RunningServer>(folder.Path());
        ASSERT_TRUE(server->Origin.starts_with("http://127.0.0.1:")) << server->Origin << server->Process->ErrorText();
        session = server->SignIn();
        ASSERT_FALSE(session.empty());

        const Answer balance = server->Post("shop/getVcoinInfo", "{}", {{"access-token", session}, {"vt-access-token", "vt-token-user-0001"}});
        EXPECT_EQ(balance.Data()["coinInfo"]["coins"].AsLong(), 200) << balance.Response.Body;
        const Answer retry = buy("pt-1");
        ASSERT_TRUE(retry.Success()) << retry.Response.Body;
        EXPECT_EQ(retry.Data()["viewRewardList"].ToString(), granted) << "the first result again";
        EXPECT_EQ(retry.Data()["coinInfo"]["coins"].AsLong(), 200);
        int64_t bought = 0;
        for (const JSONNode& record : retry.Data()["purchaseList"].Children())
            if (record["shopId"].AsLong() == 1005) bought = record["buyCount"].AsLong();
        EXPECT_EQ(bought, 1) << "granted once";
        // Uses a token not seen before in each pass, pt-2 and then pt-3, so the refusal cannot be
        // an earlier answer repeated.
        EXPECT_EQ(buy("pt-" + std::to_string(killed ? 3 : 2)).Code(), server::kERROR_NOT_ENOUGH) << "300 coins needed, 200 held";
    }
}

// A kill -9 after the exchange's commit and before its answer: the retry after
// the restart is answered from the stored answer, and the gems are paid once.
TEST_F(ExecutableTest, ARetryAfterAKillBetweenTheCommitAndTheAnswerGetsTheStoredAnswer) {
    constexpr int64_t kGEM = 1002001;
    const std::string exchange = R"({"getItemId":1006001,"getCount":1})";
    TempFolder folder;
    auto server = std::make_unique<RunningServer>(folder.Path(), std::vector<std::string>{"--hold-answer", "item/exchange"});
    ASSERT_TRUE(server->Origin.starts_with("http://127.0.0.1:")) << server->Origin << server->Process->ErrorText();
    std::string session = server->SignIn();
    ASSERT_FALSE(session.empty());
    auto gems = [&] {
        const Answer state = server->Post("users/startGameInit", "{}", {{"access-token", session}});
        for (const JSONNode& item : state.Data()["itemList"].Children())
            if (item["tid"].AsLong() == kGEM) return item["count"].AsLong();
        // No gem entry was found. The cast is needed because both returns of the lambda must have
        // the same type.
        return int64_t(-1);
    };
    const int64_t before = gems();
    // The exchange costs 150, so 300 leaves room for a second payment, which would then show in
    // the balance.
    ASSERT_GE(before, 300);

    // Sent without waiting, as its answer is being held back. The same key must go with the retry.
    auto held = server->Send("item/exchange", exchange, {{"access-token", session}, {"Idempotency-Key", "ex-1"}});
    bool committed = false;
    for (int i = 0; i < 500 && !committed; ++i) {
        // The lower balance, read through another request, is the sign that the exchange was
        // committed. Only then may the kill follow.
        committed = gems() == before - 150;
        if (!committed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(committed) << "the exchange was carried out";
    EXPECT_FALSE(held->IsDone()) << "and not answered";
    server->Process->Kill();
    for (int i = 0; i < 500 && !held->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(held->IsDone());
    EXPECT_NE(held->Response().Outcome, platform::kHTTP_OUTCOME::Completed) << "the answer was lost with the process";

    // Started without the option that holds the answer, so the retry can be answered.
    server = std::make_unique<RunningServer>(folder.Path());
    ASSERT_TRUE(server->Origin.starts_with("http://127.0.0.1:")) << server->Origin << server->Process->ErrorText();
    session = server->SignIn();
    ASSERT_FALSE(session.empty());
    const Answer retry = server->Post("item/exchange", exchange, {{"access-token", session}, {"Idempotency-Key", "ex-1"}});
    ASSERT_TRUE(retry.Success()) << retry.Response.Body;
    EXPECT_EQ(retry.Data()["getItem"]["tid"].AsLong(), 1006001);
    EXPECT_EQ(gems(), before - 150) << "paid once";
    int64_t answered = -1;
    for (const JSONNode& item : retry.Data()["itemList"].Children())
        if (item["tid"].AsLong() == kGEM) answered = item["count"].AsLong();
    EXPECT_EQ(answered, before - 150) << "the first answer, as stored";
}

// A server run by hand keeps the rules' clock where its options put it: from
// the start given, running on, and moved at the next request by what the
// offset file holds, so that a day's turn is reached without a restart.
TEST_F(ExecutableTest, TheClockStartAndTheOffsetFileMoveTheRulesClock) {
    TempFolder folder;
    const std::filesystem::path offsets = folder.Path() / "clock-offset";
    // In milliseconds, like the server time it is compared with.
    const int64_t start = *platform::ParseIsoInstant("2026-12-16T04:59:00+09:00");
    RunningServer server(folder.Path(), {"--clock-start", "2026-12-16T04:59:00+09:00", "--clock-offset-file", offsets.string()});
    ASSERT_TRUE(server.Origin.starts_with("http://127.0.0.1:")) << server.Origin << server.Process->ErrorText();
    auto serverTime = [&] {
        const Answer answer = server.Post("getPlatformData", "{}", {});
        EXPECT_TRUE(answer.Success()) << answer.Response.Body;
        return answer.Envelope["serverTime"].AsLong();
    };
    // The process's own start-up lies between the start and the first answer.
    constexpr int64_t kSTARTUP_MS = 60'000;
    const int64_t first = serverTime();
    EXPECT_GE(first, start);
    EXPECT_LT(first, start + kSTARTUP_MS);
    // 24 x 3600 x 1000 ms, one day. The stream closes with the statement, so the next request
    // finds the whole text.
    std::ofstream(offsets, std::ios::trunc) << "86400000\n";
    const int64_t nextDay = serverTime();
    // The clock runs on while the offset is added, so this is at least a full day after the first
    // reading.
    EXPECT_GE(nextDay, first + 86'400'000);
    EXPECT_LT(nextDay, start + 86'400'000 + kSTARTUP_MS);
    std::ofstream(offsets, std::ios::trunc) << "a day";
    // If the offset fell back to zero, the time would drop by about a day.
    EXPECT_GE(serverTime(), nextDay) << "an unreadable offset keeps the last one";
    server.Process->Terminate();
    EXPECT_EQ(server.Process->Wait(), 0);
    EXPECT_NE(server.Process->ErrorText().find("no whole number"), std::string::npos);

    // Lacks the "T" and the time zone of the accepted form, and must end with code 2 and name the
    // option.
    ServerProcess badStart({"--port", "0", "--clock-start", "2026-12-16 04:59"});
    EXPECT_EQ(badStart.Wait(), 2);
    EXPECT_NE(badStart.ErrorText().find("--clock-start"), std::string::npos);
}
