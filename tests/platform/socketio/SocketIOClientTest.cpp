/*
 * Runs a Socket.IO client against a scripted WebSocket server on loopback and, in the last tests,
 * hands frames straight to the parser. In a typical client test the server greets with an open
 * frame, the client answers "40", and that text triggers the frames under test. A recorder
 * attached before Connect gathers connections, events, errors and disconnections. These come from
 * the client's worker, so the tests first wait on the recorder or on what the server received, and
 * then compare whole lists, which also catches anything reported twice.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameClock.h"
#include "platform/LoopbackServer.h"
#include "platform/socketio/SocketIOClient.h"
#include "platform/socketio/SocketIOFrame.h"
#include "platform/socketio/ScriptedSocketServer.h"
#include "support/SocketRecorder.h"
#include "support/TestClock.h"

namespace {

using platform::JSONNode;
using platform::socketio::SocketIOClient;
using platform::socketio::SocketIOOptions;
using sockettest::Out;
using sockettest::Recorder;
using sockettest::ScriptedSocketServer;

// The server takes messages of 100 bytes at most; pingInterval + pingTimeout
// is 3 s, or 0.5 s for the cases about silence.
const std::string kOPEN = R"(0{"sid":"e1","upgrades":[],"pingInterval":2000,"pingTimeout":1000,"maxPayload":100})";
// 300 + 200 ms makes the 0.5 s span that both time-out tests measure against; changing either
// number means changing their ping spacing and frame counts.
const std::string kOPEN_SHORT = R"(0{"sid":"e1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":100})";
// The leading 4 marks an Engine.IO message and the 0 after it a Socket.IO connect packet, so this
// is the server's consent to the client's own "40".
const std::string kCONNECTED = R"(40{"sid":"s1"})";

// http becomes ws and https becomes wss, a trailing slash is not doubled, and a path in the base
// URL stays in front of the engine path.
TEST(SocketIOClientTest, AddressIsTheBaseUrlWithTheEngineIoPath) {
    EXPECT_EQ(SocketIOClient::SocketAddress("http://127.0.0.1:4000"), "ws://127.0.0.1:4000/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(SocketIOClient::SocketAddress("https://queue.example/"), "wss://queue.example/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(SocketIOClient::SocketAddress("wss://queue.example/lw"), "wss://queue.example/lw/socket.io/?EIO=4&transport=websocket");
    // An empty result is the refusal. The inputs lack a scheme or a host, name another scheme,
    // carry user info or a query, or have a port outside 1 to 65535.
    for (const char* bad : {"", "ftp://a", "http://", "http://a:99999", "http://a:0", "http://user@a", "http://a/?x=1"})
        EXPECT_EQ(SocketIOClient::SocketAddress(bad), "") << bad;
}

// Each case: what the server sends once the client asked for the connect
// ("40"), and what the client, which takes messages of 1000 bytes at most,
// must report.
TEST(SocketIOClientTest, ProtocolAgainstExactFrames) {
    // One scripted conversation with everything the recorder must hold at its end.
    struct Case {
        const char* Name;
        std::vector<Out> AfterConnect;
        // Whether a connection was reported at all, even if it ended later: "server disconnect"
        // has true here and a reason in Disconnected.
        bool Connected;
        std::vector<std::string> Events;
        // Empty: still connected at the end.
        std::string Disconnected;
        // A piece of the error reported; empty: none.
        std::string Error;
    };
    // 18 bytes of framing, 1200 letters and 2 closing bytes make 1220, above the client's limit of
    // 1000. The case with 500 letters makes 520: past the server's 100, yet within the client's
    // own limit.
    const std::string big = R"(42["queueUpdate",")" + std::string(1200, 'x') + R"("])";
    // Cases about ignored frames end with an ordinary queueUpdate: its arrival shows that the
    // connection outlived the frames before it and that they raised nothing. In "4217[...]" the 4
    // is the message, the 2 the event and 17 the ack id, which leaves 5 as the argument.
    const Case cases[] = {
        {"connect", {{kCONNECTED}}, true, {}, "", ""},
        {"an event's first argument",
         {{kCONNECTED}, {R"(42["queueUpdate",{"totalInQueue":3,"myPosition":2},"second"])"}},
         true,
         {R"(queueUpdate {"totalInQueue":3,"myPosition":2})"},
         "",
         ""},
        {"an event without arguments", {{kCONNECTED}, {R"(42["queueUpdate"])"}}, true, {"queueUpdate <none>"}, "", ""},
        {"ack id read and dropped", {{kCONNECTED}, {R"(4217["queueUpdate",5])"}}, true, {"queueUpdate 5"}, "", ""},
        {"another namespace ignored",
         {{kCONNECTED}, {R"(42/admin,["queueUpdate",9])"}, {R"(40/admin,{"sid":"x"})"}, {R"(42["queueUpdate",1])"}},
         true,
         {"queueUpdate 1"},
         "",
         ""},
        {"noop, pong, upgrade and acks ignored", {{kCONNECTED}, {"6"}, {"3"}, {"5"}, {"43[1]"}, {R"(42["queueUpdate",2])"}}, true,
         {"queueUpdate 2"}, "", ""},
        {"events of no handler dropped", {{kCONNECTED}, {R"(42["other",1])"}, {R"(42["queueUpdate",3])"}}, true, {"queueUpdate 3"}, "", ""},
        {"connect error", {{R"(44{"message":"not now"})"}}, false, {}, "connect error", "not now"},
        {"server disconnect", {{kCONNECTED}, {"41"}}, true, {}, "io server disconnect", ""},
        {"engine close", {{kCONNECTED}, {"1"}}, true, {}, "transport close", ""},
        {"malformed event", {{kCONNECTED}, {R"(42["queueUpdate",{)"}}, true, {}, "parse error", "not JSON"},
        {"event without a name", {{kCONNECTED}, {R"(42[5])"}}, true, {}, "parse error", "no name"},
        {"unknown packet type", {{kCONNECTED}, {"9"}}, true, {}, "parse error", "unknown"},
        {"binary message", {{kCONNECTED}, {"\x04\x01", true}}, true, {}, "parse error", "binary"},
        {"binary packet", {{kCONNECTED}, {R"(451-["queueUpdate",{"_placeholder":true,"num":0}])"}}, true, {}, "parse error", "binary"},
        {"above the client's cap", {{kCONNECTED}, {big}}, true, {}, "parse error", "cap of 1000"},
        // The server's maxPayload bounds only what the client sends.
        {"above the server's maxPayload",
         {{kCONNECTED}, {R"(42["queueUpdate",")" + std::string(500, 'x') + R"("])"}},
         true,
         {R"(queueUpdate ")" + std::string(500, 'x') + R"(")"},
         "",
         ""},
        {"silence past pingInterval + pingTimeout", {{kCONNECTED}}, true, {}, "ping timeout", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The expected reason selects the short open frame. The other cases keep the 3 s span, so
        // the watchdog does not cut in while they run.
        const bool silence = c.Disconnected == "ping timeout";
        ScriptedSocketServer server;
        server.SetGreeting({{silence ? kOPEN_SHORT : kOPEN}});
        // The reply is tied to the client's "40", so the frames cannot go out before the client
        // has asked for the connect.
        server.SetReply("40", c.AfterConnect);
        Recorder recorder;
        SocketIOOptions options;
        options.MaxReceivedBytes = 1000;
        SocketIOClient client(server.Origin(), options);
        // Attached before Connect, because the worker may report as soon as it runs. Handling
        // queueUpdate alone is what leaves the event "other" without a handler.
        recorder.Attach(client, {"queueUpdate"});
        // True means that the attempt has begun. Even the case that ends in a connect error gets
        // true here and learns of the failure through the recorder.
        ASSERT_TRUE(client.Connect());
        if (c.Disconnected.empty()) {
            ASSERT_TRUE(recorder.WaitConnected());
            // The result is not checked here: if events are missing, the comparison of the full
            // lists below shows which ones.
            recorder.WaitEvents(c.Events.size());
            // The ping travels behind all the scripted frames on the same connection, so its pong
            // shows that the client has read past them and still answers.
            server.Send({"2"});
            EXPECT_TRUE(server.WaitReceived("3"));
            EXPECT_TRUE(recorder.Disconnected().empty());
            EXPECT_TRUE(client.IsConnected());
        } else if (silence) {
            ASSERT_TRUE(recorder.WaitConnected());
            // Pings hold the connection past the watchdog's span, then silence ends it.
            for (int i = 0; i < 5; ++i) {
                // Five pauses of 150 ms add up to 750 ms, beyond the 500 ms span, while each
                // single gap stays below it. The connection lasts only if every ping starts the
                // watchdog's span anew.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                server.Send({"2"});
            }
            // All five pongs must arrive, and the connection must still be up just after the last.
            // The wait that follows then covers the real silence.
            EXPECT_TRUE(server.WaitReceived("3", 5));
            EXPECT_TRUE(recorder.Disconnected().empty());
            EXPECT_TRUE(recorder.WaitDisconnected());
        } else {
            EXPECT_TRUE(recorder.WaitDisconnected());
        }
        EXPECT_EQ(recorder.Connected(), c.Connected ? 1 : 0);
        // Compares the whole list, so an extra event fails the case as surely as a missing one.
        EXPECT_EQ(recorder.Events(), c.Events);
        if (c.Disconnected.empty()) EXPECT_TRUE(recorder.Disconnected().empty());
        else EXPECT_EQ(recorder.Disconnected(), std::vector<std::string>{c.Disconnected});
        const std::vector<std::string> errors = recorder.Errors();
        if (c.Error.empty()) {
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        } else {
            // An assertion and not an expectation, because the next line reads the first element.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.Error), std::string::npos) << errors[0];
        }
        // Connect runs in every case, but its result counts only where the connection is still up,
        // and there it must be false. After a disconnection either answer passes, and the client
        // is destroyed at the end of the iteration.
        EXPECT_FALSE(client.Connect() && c.Disconnected.empty()) << "a second Connect while connected";
    }
}

// On the game's clock the watchdog's time-out holds that clock from the frame
// that reaches it until the disconnection is raised: fast frames must not run
// on while the worker is still closing the connection that the time-out ended.
TEST(SocketIOClientTest, ATimeOutOnTheGameClockHoldsItUntilItsDisconnectionIsRaised) {
    using engine::GameClock;
    // From here the test moves the game clock itself, one frame at a time. The clock is reached
    // through static calls and so outlives this test's objects, which is why the last line stops
    // it.
    testsupport::StartTestClock();
    ScriptedSocketServer server;
    server.SetGreeting({{kOPEN_SHORT}});
    server.SetReply("40", {{kCONNECTED}});
    SocketIOOptions options;
    // Puts the watchdog on the game's time, so the Advance calls below decide when it runs out,
    // not the time the test takes.
    options.Clock = engine::kCLOCK::Game;
    SocketIOClient client(server.Origin(), options);
    Recorder recorder;
    recorder.Attach(client, {});
    std::mutex mutex;
    std::optional<std::string> reason;
    // No hold count is negative, so -1 stays recognisable as "the handler has not run".
    int holdsAtTheNotification = -1;
    // The count has to be read inside the handler: the hold is released afterwards, and a later
    // look could not tell whether it had been there.
    client.OnDisconnected([&](const std::string& why) {
        std::lock_guard lock(mutex);
        holdsAtTheNotification = GameClock::Holds();
        reason = why;
    });
    // Takes the handler's mutex, so once the reason is seen the hold count stored with it can be
    // read too.
    auto notified = [&] {
        std::lock_guard lock(mutex);
        return reason.has_value();
    };
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(recorder.WaitConnected());
    // pingInterval + pingTimeout is 0.5 s of the game: thirty frames.
    for (int i = 0; i < 29; ++i) GameClock::Advance(1.0 / 60);
    // 29 frames of 1/60 s are about 0.483 s, short of 0.5 s, so nothing may hold the clock yet.
    EXPECT_EQ(GameClock::Holds(), 0);
    // The frame that reaches the time-out; the worker may be through with it before the next line.
    GameClock::Advance(1.0 / 60);
    // Polls in wall time, about 5 s at least before giving up. The game clock is not advanced
    // meanwhile, so the disconnection must come without further frames.
    for (int i = 0; i < 5000 && !notified(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(notified());
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(*reason, "ping timeout");
        EXPECT_EQ(holdsAtTheNotification, 1) << "still held while the disconnection is raised";
    }
    // The release follows the notification on the worker, so it may not have happened when the
    // handler's result is first seen.
    for (int i = 0; i < 5000 && GameClock::Holds() != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(GameClock::Holds(), 0);
    GameClock::Stop();
}

// 80,000 levels in 160 KB, under the server's cap: refused before anything
// walks the levels, and the connection ends as for any malformed frame.
TEST(SocketIOClientTest, AnEventNestedPastTheBoundIsRefused) {
    ScriptedSocketServer server;
    server.SetGreeting({{R"(0{"sid":"e1","upgrades":[],"pingInterval":2000,"pingTimeout":1000,"maxPayload":1000000})"}});
    // The brackets form the event's first argument, which makes the text well-formed JSON that can
    // be refused for its depth alone.
    server.SetReply("40", {{kCONNECTED}, {R"(42["queueUpdate",)" + std::string(80000, '[') + std::string(80000, ']') + "]"}});
    Recorder recorder;
    SocketIOClient client(server.Origin());
    recorder.Attach(client, {"queueUpdate"});
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(recorder.WaitDisconnected());
    EXPECT_EQ(recorder.Disconnected(), std::vector<std::string>{"parse error"});
    // The refused event must not reach its handler, not even in part.
    EXPECT_TRUE(recorder.Events().empty());
    ASSERT_EQ(recorder.Errors().size(), 1u);
    // The wording matters: it shows that the depth bound refused the frame and not a limit on its
    // size.
    EXPECT_NE(recorder.Errors()[0].find("deeper than 512"), std::string::npos) << recorder.Errors()[0];
}

// A server with a small maxHttpBufferSize (100) announces it as maxPayload; its
// grants are longer than that, and one may carry a lone surrogate, which the
// JavaScript that writes it allows.
TEST(SocketIOClientTest, TakesAGrantLongerThanTheServersMaxPayload) {
    const std::string head = R"(42["loginSlotGranted",{"message":")";
    const std::string tail = R"(","ticketId":"t-1","connectTime":60}])";
    // The head has 34 bytes and the tail 37, so 51 letters fill the frame up to 122, which is 22
    // more than the server's announced 100.
    const std::string grant = head + std::string(122 - head.size() - tail.size(), 'g') + tail;
    ASSERT_EQ(grant.size(), 122u);
    ScriptedSocketServer server;
    server.SetGreeting({{kOPEN}});
    server.SetReply("40", {{kCONNECTED}, {grant}, {head + R"(in \ud800 line)" + tail}});
    Recorder recorder;
    SocketIOClient client(server.Origin());
    recorder.Attach(client, {"loginSlotGranted"});
    ASSERT_TRUE(client.Connect());
    // Asserted, since both events are indexed below.
    ASSERT_TRUE(recorder.WaitEvents(2));
    const std::vector<std::string> events = recorder.Events();
    const std::string prefix = "loginSlotGranted ";
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test; the rest of the text is then parsed as JSON.
    ASSERT_EQ(events[0].rfind(prefix, 0), 0u);
    EXPECT_EQ(JSONNode::Parse(events[0].substr(prefix.size()))["ticketId"].Value(), "t-1");
    // The three bytes are U+FFFD in UTF-8, standing in for the surrogate while the words around it
    // are kept.
    EXPECT_EQ(JSONNode::Parse(events[1].substr(prefix.size()))["message"].Value(), "in \xEF\xBF\xBD line");
    EXPECT_TRUE(recorder.Disconnected().empty());
    EXPECT_TRUE(recorder.Errors().empty());
    // What the client sends stays within the server's figure.
    EXPECT_TRUE(client.Emit("requestLoginSlot", JSONNode(std::string(70, 'a'))));
    // Framing adds 25 bytes: 70 letters make 95, within the server's 100, while 90 make 115. An
    // oversized Emit returns false and leaves the connection up, as the last line checks.
    EXPECT_FALSE(client.Emit("requestLoginSlot", JSONNode(std::string(90, 'a'))));
    EXPECT_TRUE(server.WaitReceived(R"(42["requestLoginSlot",")" + std::string(70, 'a') + R"("])"));
    EXPECT_TRUE(client.IsConnected());
}

// Follows one client through a whole life: refused before connecting, sending, disconnecting
// twice, then connecting again by request.
TEST(SocketIOClientTest, EmitsOnlyWhileConnectedAndSaysGoodbyeOnDisconnect) {
    ScriptedSocketServer server;
    server.SetGreeting({{kOPEN}});
    server.SetReply("40", {{kCONNECTED}});
    Recorder recorder;
    SocketIOClient client(server.Origin());
    recorder.Attach(client, {});
    EXPECT_FALSE(client.Emit("requestLoginSlot"));
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(recorder.WaitConnected());
    EXPECT_TRUE(client.Emit("requestLoginSlot"));
    JSONNode argument = JSONNode::NewObject();
    argument.Set("a", 1);
    // The quotes in the event name must be escaped in the frame, or the server would receive
    // broken JSON.
    EXPECT_TRUE(client.Emit("named \"x\"", argument));
    EXPECT_TRUE(server.WaitReceived(R"(42["requestLoginSlot"])"));
    EXPECT_TRUE(server.WaitReceived(R"(42["named \"x\"",{"a":1}])"));
    // Over 2000 bytes against the server's maxPayload of 100, so it is refused even though the
    // client is connected.
    EXPECT_FALSE(client.Emit("too big", JSONNode(std::string(2000, 'y'))));

    client.Disconnect();
    // Read without waiting: Disconnect must have raised the notification by the time it returns.
    EXPECT_EQ(recorder.Disconnected(), std::vector<std::string>{"io client disconnect"});
    // "41" is the Socket.IO disconnect packet, so the server is told of the end and does not just
    // lose the connection.
    EXPECT_TRUE(server.WaitReceived("41"));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.Emit("requestLoginSlot"));
    // Disconnecting again is harmless and adds no second notification.
    client.Disconnect();
    EXPECT_EQ(recorder.Disconnected().size(), 1u);

    // The same client connects again; it never did so by itself.
    EXPECT_EQ(server.Connections(), 1);
    ASSERT_TRUE(client.Connect());
    // Waits for a count of two, because the first connection is already on record.
    EXPECT_TRUE(recorder.WaitFor([](const Recorder& r) { return r.Connected() == 2; }));
    EXPECT_EQ(server.Connections(), 2);
}

// Whatever stops the opening, the caller gets one error, one disconnection and no connection.
TEST(SocketIOClientTest, AFailedOpeningEndsInErrorAndOneDisconnection) {
    struct Case {
        const char* Name;
        bool Listening;
        bool SilentHandshake;
        std::string Disconnected;
        std::string Error;
    };
    const Case cases[] = {
        {"nothing listens", false, false, "connect failed", "TCP connect"},
        {"the handshake never answers", true, true, "connect timed out", "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Left empty when nothing should listen; the origin then keeps the free port, where the
        // TCP connect fails.
        std::optional<ScriptedSocketServer> server;
        std::string origin = "http://127.0.0.1:" + std::to_string(loopback::FreeLoopbackPort());
        if (c.Listening) {
            server.emplace();
            server->SetSilentHandshake(c.SilentHandshake);
            origin = server->Origin();
        }
        SocketIOOptions options;
        // With the silent server TCP succeeds and nothing follows, so this limit is what ends the
        // attempt; 0.3 s keeps the wait short.
        options.ConnectTimeoutSeconds = 0.3;
        SocketIOClient client(origin, options);
        Recorder recorder;
        recorder.Attach(client, {});
        // True in both cases, since these failures show up later on the worker.
        ASSERT_TRUE(client.Connect());
        ASSERT_TRUE(recorder.WaitDisconnected());
        EXPECT_EQ(recorder.Disconnected(), std::vector<std::string>{c.Disconnected});
        ASSERT_EQ(recorder.Errors().size(), 1u);
        EXPECT_NE(recorder.Errors()[0].find(c.Error), std::string::npos) << recorder.Errors()[0];
        EXPECT_EQ(recorder.Connected(), 0);
    }
    // Not an address at all: refused at once, on the calling thread.
    SocketIOClient client("queue.example");
    Recorder recorder;
    recorder.Attach(client, {});
    // "queue.example" has no scheme. Unlike the cases above Connect returns false, yet the
    // handlers still get their error and disconnection, already there when it returns.
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(recorder.Disconnected(), std::vector<std::string>{"connect failed"});
    EXPECT_EQ(recorder.Errors().size(), 1u);
}

// Handlers run while the client is in the middle of its work, so both ways of ending it from
// inside one are tried: Dispose, and destroying the object.
TEST(SocketIOClientTest, DisposeInsideAHandlerStopsEverything) {
    ScriptedSocketServer server;
    server.SetGreeting({{kOPEN}});
    // "after" is sent right behind "bye", so it is probably on its way already when the handler
    // disposes the client; it must still not be delivered.
    server.SetReply("40", {{kCONNECTED}, {R"(42["bye",1])"}, {R"(42["after",2])"}});
    auto client = std::make_unique<SocketIOClient>(server.Origin());
    Recorder recorder;
    recorder.Attach(*client, {"after"});
    std::atomic<int> byes{0};
    SocketIOClient* raw = client.get();
    client->On("bye", [raw, &byes](const JSONNode&) {
        ++byes;
        raw->Dispose();
    });
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(server.WaitReceived("<closed>"));
    EXPECT_EQ(byes.load(), 1);
    EXPECT_TRUE(recorder.Events().empty());
    // Dispose is silent, unlike Disconnect: no disconnection is raised.
    EXPECT_TRUE(recorder.Disconnected().empty());
    // Disposal is final, and a later Connect is refused.
    EXPECT_FALSE(client->Connect());
    client.reset();

    // Destroyed from its own handler: the worker finishes on its own.
    ScriptedSocketServer second;
    second.SetGreeting({{kOPEN}});
    second.SetReply("40", {{kCONNECTED}, {R"(42["bye",1])"}});
    std::unique_ptr<SocketIOClient> owned = std::make_unique<SocketIOClient>(second.Origin());
    std::atomic<bool> destroyed{false};
    // The lambda uses its captures after destroying the client that holds it, so the running
    // handler has to outlive the client object.
    owned->On("bye", [&owned, &destroyed](const JSONNode&) {
        owned.reset();
        destroyed = true;
    });
    ASSERT_TRUE(owned->Connect());
    ASSERT_TRUE(second.WaitReceived("<closed>"));
    EXPECT_TRUE(destroyed.load());
}

// wss: the chain and the host name are verified, against the CA file when one
// is set and the system store otherwise.
TEST(SocketIOClientTest, SecureSocketsAreVerified) {
    loopback::TestCertificates pki;
    struct Case {
        const char* Name;
        std::string Cert, Key, CaFile;
        bool Accepted;
    };
    // Each refused case fails for its own reason: an issuer the system store does not know, a name
    // that does not match the host, and a certificate that the given CA did not sign.
    const Case cases[] = {
        {"signed by the CA of the CA file", pki.ServerCert(), pki.ServerKey(), pki.CaFile(), true},
        {"without the CA file", pki.ServerCert(), pki.ServerKey(), "", false},
        {"certificate of another host name", pki.WrongHostCert(), pki.WrongHostKey(), pki.CaFile(), false},
        {"self-signed", pki.SelfSignedCert(), pki.SelfSignedKey(), pki.CaFile(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedSocketServer server(c.Cert, c.Key);
        server.SetGreeting({{kOPEN}});
        server.SetReply("40", {{kCONNECTED}, {R"(42["queueUpdate",7])"}});
        SocketIOOptions options;
        options.CaFile = c.CaFile;
        SocketIOClient client(server.Origin(), options);
        Recorder recorder;
        recorder.Attach(client, {"queueUpdate"});
        ASSERT_TRUE(client.Connect());
        if (c.Accepted) {
            ASSERT_TRUE(recorder.WaitEvents(1));
            EXPECT_EQ(recorder.Events(), std::vector<std::string>{"queueUpdate 7"});
            EXPECT_TRUE(recorder.Errors().empty());
        } else {
            ASSERT_TRUE(recorder.WaitDisconnected());
            EXPECT_EQ(recorder.Connected(), 0);
            ASSERT_EQ(recorder.Errors().size(), 1u);
            EXPECT_NE(recorder.Errors()[0].find("TLS"), std::string::npos) << recorder.Errors()[0];
            // A refused handshake means that no client text, not even "40", got through. The
            // closing mark may or may not be recorded by now, so both lists pass.
            EXPECT_TRUE(server.Received().empty() || server.Received() == std::vector<std::string>{"<closed>"});
        }
    }
}

// The parser takes any bytes: a table of edge cases beyond the live ones.
TEST(SocketIOFrameTest, ParsesOrRefusesWithoutThrowing) {
    using platform::socketio::Frame;
    using platform::socketio::kFRAME;
    using platform::socketio::ParseFrame;
    // Kind is compared only for accepted rows; in refused ones it just fills the field.
    struct Case {
        std::string Bytes;
        bool Ok;
        kFRAME Kind;
    };
    // Intervals are accepted up to 2147483647 each, though two of those add up to 4294967294,
    // beyond 32 signed bits; 2147483648 is refused. For depth, the event's array, 509 brackets,
    // the object and its inner array make 512 levels and pass, and 510 brackets make 513 and fail.
    // Brackets inside a string are text and do not count.
    const Case cases[] = {
        {kOPEN, true, kFRAME::Open},
        {R"(0{"sid":"a","pingInterval":1,"pingTimeout":1})", true, kFRAME::Open},
        {R"(0{"sid":"","pingInterval":1,"pingTimeout":1})", false, kFRAME::Open},
        {R"(0{"sid":"a","pingInterval":-1,"pingTimeout":1})", false, kFRAME::Open},
        {R"(0{"sid":"a","pingInterval":2147483647,"pingTimeout":2147483647})", true, kFRAME::Open},
        {R"(0{"sid":"a","pingInterval":9223372036854775807,"pingTimeout":9223372036854775807})", false, kFRAME::Open},
        {R"(0{"sid":"a","pingInterval":1,"pingTimeout":2147483648})", false, kFRAME::Open},
        {R"(0{"sid":"a","pingInterval":1,"pingTimeout":1,"maxPayload":"big"})", false, kFRAME::Open},
        {"0[]", false, kFRAME::Open},
        {"2probe", true, kFRAME::Ping},
        {"40", true, kFRAME::Connect},
        {"40/,", true, kFRAME::Connect},
        {"40[1]", false, kFRAME::Connect},
        {"41x", false, kFRAME::Disconnect},
        {"4012", false, kFRAME::Connect},
        {R"(44"nope")", true, kFRAME::ConnectError},
        {"4", false, kFRAME::Ignored},
        {"42", false, kFRAME::Event},
        {"42[\"a\",\xff]", false, kFRAME::Event},
        {std::string("42[\"a\0\"]", 7), false, kFRAME::Event},
        {"42" + std::string(100000, '['), false, kFRAME::Event},
        // The event's array counts as one of the 512 levels.
        {"42[\"a\"," + std::string(509, '[') + "{\"b\":[]}" + std::string(509, ']') + "]", true, kFRAME::Event},
        {"42[\"a\"," + std::string(510, '[') + "{\"b\":[]}" + std::string(510, ']') + "]", false, kFRAME::Event},
        {"42[\"a\",\"" + std::string(2000, '[') + "\"]", true, kFRAME::Event},
        {"0{\"sid\":\"a\",\"pingInterval\":1,\"pingTimeout\":1,\"x\":" + std::string(600, '[') + std::string(600, ']') + "}", false,
         kFRAME::Open},
        {"bAAAA", false, kFRAME::Ignored},
        {"", false, kFRAME::Ignored},
    };
    for (const Case& c : cases) {
        Frame frame;
        std::string error;
        // The size limit lies well above the longest row, about 100 KB, so rows are refused for
        // their content and not for their length.
        const bool ok = ParseFrame(c.Bytes, frame, &error, 1000000);
        // Prints the first 40 bytes, since some rows run to thousands of brackets.
        EXPECT_EQ(ok, c.Ok) << c.Bytes.substr(0, 40) << ": " << error;
        if (ok) EXPECT_EQ(frame.Kind, c.Kind) << c.Bytes.substr(0, 40);
        else EXPECT_FALSE(error.empty());
    }
    Frame frame;
    // Eleven bytes against a limit of ten. The error pointer may be null when the caller does not
    // want the text.
    EXPECT_FALSE(ParseFrame(std::string(11, '6'), frame, nullptr, 10));
    // Another namespace's packets are ignored, with the namespace kept for a reply.
    ASSERT_TRUE(ParseFrame("40/other,", frame));
    EXPECT_EQ(frame.Kind, kFRAME::Ignored);
    EXPECT_EQ(frame.Namespace, "/other");
    EXPECT_EQ(frame.NamespacePacket, '0');
    // "/" is the default namespace written out, so this is an ordinary connect. The frame is
    // reused, so parsing must also clear the "/other" left from before.
    ASSERT_TRUE(ParseFrame("40/,", frame));
    EXPECT_EQ(frame.Kind, kFRAME::Connect);
    EXPECT_TRUE(frame.Namespace.empty());
    EXPECT_EQ(platform::socketio::EventFrame("requestLoginSlot"), R"(42["requestLoginSlot"])");
    // The argument is JSON text already and goes into the array unquoted.
    EXPECT_EQ(platform::socketio::EventFrame("e", R"({"a":1})"), R"(42["e",{"a":1}])");
}

// Each case: a string as an event's argument, and the UTF-8 it must read as.
TEST(SocketIOFrameTest, LoneSurrogatesReadAsTheReplacementCharacter) {
    using platform::socketio::Frame;
    using platform::socketio::ParseFrame;
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string Json;
        std::string Read;
    } cases[] = {
        {R"("\ud800")", fffd},
        {R"("a\udbffb")", "a" + fffd + "b"},
        {R"("\udc00")", fffd},
        {R"("\ud800\ud800")", fffd + fffd},
        {R"("\ud800\u0041")", fffd + "A"},
        {R"("\udc00\ud800\udc00")", fffd + "\xF0\x90\x80\x80"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        // An escaped backslash then letters: no escape at all.
        {R"("\\ud800")", "\\ud800"},
        {R"("\"\ud800")", "\"" + fffd},
    };
    for (const auto& c : cases) {
        Frame frame;
        std::string error;
        ASSERT_TRUE(ParseFrame("42[\"e\"," + c.Json + "]", frame, &error)) << c.Json << ": " << error;
        // The argument is still JSON text, so it is parsed once more here to compare the decoded
        // string.
        EXPECT_EQ(JSONNode::Parse(frame.Argument).Value(), c.Read) << c.Json;
    }
    Frame frame;
    ASSERT_TRUE(ParseFrame(R"(42["e",{"\ud800":[1]}])", frame));
    // Object keys get the same replacement as values.
    EXPECT_EQ(JSONNode::Parse(frame.Argument)[fffd].ToString(), "[1]");
    // An escape cut short is still malformed.
    EXPECT_FALSE(ParseFrame(R"(42["e","\ud80"])", frame));
}

} // namespace
