/*
 * Checks three ways the client passes events around: the sink that records app events by name, the
 * listener registry that calls callbacks by event name, and the channel that hands event objects
 * to its handlers. Each test registers or sends in a chosen order and compares a log of strings,
 * so the order of the calls is checked as well as their number. The sink and the registry are
 * shared by the process, so the tests clear what they leave there.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "client/app/EventChannel.h"
#include "client/app/EventListner.h"
#include "client/ui/common/AppEventManager.h"

namespace {

TEST(AppEventSinkTest, OutsideARecordingTheSinkKeepsNothing) {
    // Switched off explicitly, because the flag is static and may have been set by an earlier
    // test.
    AppEventManager::SetRecording(false);
    for (int i = 0; i < 3; ++i) AppEventManager::AppEvent(AppEventManager::kEVENT_TYPE::LOBBY_SHOP);
    AppEventManager::GachaAppEvent(3, 10, AppEventManager::kGACHA_SUFFIX::MAX);
    EXPECT_TRUE(AppEventManager::BuiltEvents().empty());
    AppEventManager::SetRecording(true);
    AppEventManager::AppEvent(AppEventManager::kEVENT_TYPE::LOBBY_MAIL);
    // Only the event sent after the switch appears; the earlier ones were dropped, not held back.
    EXPECT_EQ(AppEventManager::BuiltEvents(), std::vector<std::string>{"LOBBY_MAIL"});
    AppEventManager::ClearBuiltEvents();
}

class EventListnerTest : public ::testing::Test {
protected:
    void SetUp() override { EventListner::Instance()->Reset(); }
    void TearDown() override { EventListner::Instance()->Reset(); }
    std::vector<std::string> m_Log;
};

TEST_F(EventListnerTest, ValueRegistriesKeepACallbackOnceAndTheEmptyOneTwice) {
    EventListner* events = EventListner::Instance();
    // Serves only for its address, which together with the method name tells one callback from
    // another.
    const int owner = 0;
    events->RegisterListner("none", EventListner::Callback0{&owner, "OnNone", [this] { m_Log.push_back("none"); }});
    events->RegisterListner("none", EventListner::Callback0{&owner, "OnNone", [this] { m_Log.push_back("none"); }});
    // Registers each callback twice with the same owner and name. The registries whose callbacks
    // take a value keep one, so each logs a single line below, while "none" logs two.
    for (int i = 0; i < 2; ++i) {
        events->RegisterListner("one", EventListner::Callback1{&owner, "OnOne", [this](const std::any& a) {
                                    m_Log.push_back("one " + std::to_string(std::any_cast<int>(a)));
                                }});
        events->RegisterListner("two", EventListner::Callback2{&owner, "OnTwo", [this](const std::any&, const std::any& b) {
                                    m_Log.push_back("two " + std::any_cast<std::string>(b));
                                }});
        events->RegisterListner("three", EventListner::Callback3{&owner, "OnThree", [this](const std::any&, const std::any&, const std::any& c) {
                                    m_Log.push_back("three " + std::to_string(std::any_cast<int>(c)));
                                }});
        events->RegisterListnerNew("id", EventListner::CallbackNew{&owner, "OnId", [this](uint64_t id) { m_Log.push_back("id " + std::to_string(id)); }});
    }
    events->TriggerEvent("none");
    events->TriggerEvent("one", 5);
    // The argument has to be a std::string: a plain literal would be held as a const char* and the
    // any_cast in the callback would throw.
    events->TriggerEvent("two", 1, std::string("b"));
    events->TriggerEvent("three", 1, 2, 3);
    // 2 to the power of 40 does not fit in 32 bits, so a narrowed id would show in the log.
    events->TriggerEventNew("id", 1ull << 40);
    // Triggering a name without listeners does nothing, with or without an argument.
    events->TriggerEvent("missing");
    events->TriggerEvent("missing", 1);
    const std::vector<std::string> expected = {"none", "none", "one 5", "two b", "three 3", "id 1099511627776"};
    EXPECT_EQ(m_Log, expected);
}

TEST_F(EventListnerTest, RemovingTheLastCallbackDeletesTheNameAndResetKeepsIds) {
    EventListner* events = EventListner::Instance();
    const int a = 0, b = 0;
    const EventListner::Callback1 first{&a, "OnBuff", [this](const std::any&) { m_Log.push_back("a"); }};
    // The same method name with another owner is a different callback, so both are kept and called
    // in the order of registration.
    const EventListner::Callback1 second{&b, "OnBuff", [this](const std::any&) { m_Log.push_back("b"); }};
    events->RegisterListner(EventListner::BuffAddEventName, first);
    events->RegisterListner(EventListner::BuffAddEventName, second);
    events->TriggerEvent(EventListner::BuffAddEventName, 1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a", "b"}));
    // Takes out the callback of the first owner only; the name lasts until its last callback is
    // gone.
    events->RemoveEvent(EventListner::BuffAddEventName, first);
    EXPECT_TRUE(events->HasEvent(EventListner::BuffAddEventName));
    events->RemoveEvent(EventListner::BuffAddEventName, second);
    EXPECT_FALSE(events->HasEvent(EventListner::BuffAddEventName));
    events->RemoveEvent("never registered", first);

    // Without a name the method's name is the event's.
    events->RegisterListner(EventListner::Callback0{&a, "OnNamed", [this] { m_Log.push_back("named"); }});
    events->TriggerEvent("OnNamed");
    events->RegisterListnerNew("id", EventListner::CallbackNew{&a, "OnId", [](uint64_t) {}});
    // Clears the callbacks registered through RegisterListner(), but not those of
    // RegisterListnerNew().
    events->Reset();
    EXPECT_FALSE(events->HasEvent("OnNamed"));
    EXPECT_TRUE(events->HasEventNew("id"));
    EXPECT_EQ(m_Log.back(), "named");
}

// Writes its name and the event's id to a log shared by several handlers, which shows the order
// among them. It holds the log by reference, so the log must outlive it.
struct RecordingHandler : IEventHandler {
    RecordingHandler(std::vector<std::string>& log, std::string name) : Log(log), Name(std::move(name)) {}
    bool IsEnabled() const override { return Enabled; }
    void SetIsEnabled(bool value) override { Enabled = value; }
    void OnEvent(IBaseEvent& evt) override { Log.push_back(Name + ":" + std::to_string(evt.eventID())); }
    std::vector<std::string>& Log;
    std::string Name;
    // Starts as false, so the test can see that AddHandler() switches a handler on.
    bool Enabled = false;
};

struct TestEvent : IBaseEvent {
    int eventID() const override { return Id; }
    void SeteventID(int value) override { Id = value; }
    int Id = 0;
};

TEST(EventChannelTest, BroadcastSkipsDisabledHandlersInOrder) {
    std::vector<std::string> log;
    RecordingHandler a(log, "a"), b(log, "b"), c(log, "c");
    EventChannel channel;
    EXPECT_EQ(channel.Name, "EventChannel");
    EXPECT_EQ(channel.AddHandler(&a), &a);
    EXPECT_TRUE(a.Enabled);
    channel.AddHandler(&b);
    channel.AddHandler(&c);
    // A handler may be added twice; it then counts twice and is called twice in a broadcast.
    channel.AddHandler(&a);
    EXPECT_EQ(channel.handlerCount, 4);
    // Must follow the adding, since AddHandler() would enable it again.
    b.SetIsEnabled(false);
    channel.SetIsEnabled(false);  // not consulted
    TestEvent evt;
    evt.SeteventID(7);
    channel.Broadcast(evt);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "c:7", "a:7"}));

    log.clear();
    // Removes only the first of the two places held by this handler, so the remaining call comes
    // after the third handler's.
    channel.RemoveHandler(&a);
    EXPECT_TRUE(channel.Contains(&a));
    EXPECT_EQ(channel.handlerCount, 3);
    channel.Broadcast(evt);
    EXPECT_EQ(log, (std::vector<std::string>{"c:7", "a:7"}));
    log.clear();
    // A disabled handler is passed over even when it is addressed directly.
    channel.Send(&b, evt);
    channel.Send(&c, evt);
    EXPECT_EQ(log, (std::vector<std::string>{"c:7"}));
    channel.Reset();
    EXPECT_FALSE(channel.Contains(&c));
}

} // namespace
