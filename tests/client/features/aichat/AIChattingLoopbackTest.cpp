/*
 * Runs the chat screen against a real game server inside the test process, so requests, storage
 * and answers pass over HTTP. Setup signs in and opens one chat group, Enter brings the screen
 * into that chat, and the tests then compare the screen with the server's stored player state.
 * Time on the server is a shared counter that moves only when a test adds to it, which decides
 * when a reply is due. Faults set on a route stay until cleared, so one test can see a request
 * fail and then succeed.
 */
#include <atomic>
#include <chrono>

#include "AIChattingFixture.h"

#include "client/features/aichat/AIChattingBubbles.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/story/StoryTemplates.h"
#include "server/ErrorCodes.h"

namespace {

// The chat against the local server over HTTP, on a server clock the test moves:
// the partner's answer is written "replyDelaySeconds" after the message.
class AIChattingLoopbackTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        AIChatting::RegisterTemplate();
        RegisterStoryTemplates();
        // Milliseconds since the epoch, starting at the real time; from here on the server's clock
        // stands still until a test moves it.
        m_Now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        server::GameServerOptions options;
        options.Clock = [this] { return m_Now.load(); };
        // One day, 86,400,000 ms, so moving the clock by a few seconds cannot end the session.
        options.SessionLifetimeMs = 24 * 60 * 60 * 1000;
        ASSERT_TRUE(m_Server.Start(std::move(options))) << m_Server.LastError();
        ASSERT_TRUE(localserver::SignInAs(m_Server, m_UserId));
        bool opened = false;
        // An error answer leaves opened false, so the wait below fails the setup instead of
        // letting tests run without a group.
        NetworkManager::Instance()->ReqAIChatOpen(1, 10101, "English", [&](const platform::JSONNode&, bool isError) { opened = !isError; });
        ASSERT_TRUE(localserver::RunUntil([&] { return opened && localserver::Idle(); }));
    }
    void TearDown() override {
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        for (const char* key : {"AIChatting.DontShow.NoticePopup.", "AIChatting.LastGroup."})
            engine::Preferences::DeleteKey(key + m_UserId);
        // Stopped only after the screens are destroyed and a frame has run, so no open chat is
        // left polling a closed server.
        m_Server.Stop();
        platform::VantrelSDK::Reset();
        PopupTest::TearDown();
    }
    // The screen as its shortcut opens it, in the chat of group 1 (selected as the most recent).
    AIChatting* Enter() {
        AIChatting* chat = nullptr;
        PrefabCreator::CreateOrGetBundleSUI<AIChatting>([&](AIChatting* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->Show();
            screen->UpdateUI();
            chat = screen;
        });
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. This first wait lets the group list arrive; the one after OnTouchConnect lets the
        // chat itself load.
        EXPECT_TRUE(localserver::RunUntil(localserver::Idle));
        if (!chat || !chat->Selected()) return nullptr;
        chat->OnTouchConnect();
        EXPECT_TRUE(localserver::RunUntil(localserver::Idle));
        return chat;
    }
    // Read from the server on every call, so it shows what was really stored for group 1, not what
    // the screen believes.
    platform::JSONNode StoredMessages() const { return m_Server.PlayerState(m_UserId)["_chatMessages"]["1"]; }
    static int Receivers(AIChatting* chat) {
        int n = 0;
        // The typing bubble carries the same receiver component and is left out by pointer;
        // otherwise the count would be one too high while a reply is awaited.
        for (engine::Transform* child : chat->m_ChatContent->Children())
            if (auto* r = child->GetSceneObject()->GetComponent<AIChattingBubble_Receiver>(); r && r != chat->m_TypingBubble.Get()) ++n;
        return n;
    }

    // Atomic because the server's clock callback may read it while the test writes. Declared
    // before m_Server, it is also destroyed after it, so the callback never outlives its counter.
    std::atomic<int64_t> m_Now{0};
    server::GameServer m_Server;
    std::string m_UserId;
};

TEST_F(AIChattingLoopbackTest, TheAnswerArrivesByPollingOnceTheServerHasWrittenIt) {
    AIChatting* chat = Enter();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(chat->m_IsChatting);
    chat->m_InputField->SetText("Hello there");
    chat->OnTouchSend();
    ASSERT_TRUE(localserver::RunUntil(localserver::Idle));
    // The clock has not moved, so no reply is due. Idle can thus hold while a reply is awaited,
    // which is why later waits check m_AwaitingReply as well.
    EXPECT_TRUE(chat->m_AwaitingReply);
    EXPECT_NE(chat->m_TypingBubble.Get(), nullptr);
    ASSERT_EQ(StoredMessages().Count(), 1);
    EXPECT_EQ(chat->m_LastSenderBubble->m_MessageIndex, StoredMessages()[0]["id"].AsInt()) << "the server's id replaces the guess";

    // Six seconds on the server's clock, enough to pass the reply delay without the test sleeping
    // that long.
    m_Now += 6000;
    ASSERT_TRUE(localserver::RunUntil([&] { return !chat->m_AwaitingReply && localserver::Idle(); }, 30));
    // The reply's bubbles are added by a routine that can outlast m_AwaitingReply, so they are
    // counted only once it has ended.
    localserver::RunUntil([&] { return chat->m_AppendRoutine == nullptr; }, 30);
    EXPECT_EQ(chat->m_TypingBubble.Get(), nullptr);
    EXPECT_EQ(Receivers(chat), 2) << "two lines around an action";
    EXPECT_EQ(chat->m_Face, 3);
    EXPECT_EQ(chat->Emotions().size(), 1u);
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());

    // A refused send: the text stays, nothing is stored.
    m_Server.SetErrorCode("aiChat/send", server::kERROR_NOT_AVAILABLE);
    chat->m_InputField->SetText("Once more");
    chat->OnTouchSend();
    localserver::RunUntil(localserver::Idle);
    EXPECT_EQ(chat->m_InputField->GetText(), "Once more");
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());
    EXPECT_FALSE(chat->m_AwaitingReply);
    // The first message and its answer make two; a stored refusal would have made three.
    EXPECT_EQ(StoredMessages().Count(), 2);
}

} // namespace

namespace {

TEST_F(AIChattingLoopbackTest, AnOldUnansweredMessageFailsAndItsRetryIsAnsweredAfterADroppedOne) {
    // Seeded before Enter, because the chat loads its history while connecting. The single user
    // message has no answer after it and is marked as not succeeded.
    platform::JSONNode messages = platform::JSONNode::Parse(
        R"({"1": [{"id": 1, "characterId": 10101, "message": ["Are you still on watch?"], "emotion": "", "face": 0,
                   "timestamp": "2026-01-01T09:00:00.000+00:00", "type": "user", "succeeded": false}]})");
    ASSERT_TRUE(m_Server.SetPlayerMember(m_UserId, "_chatMessages", messages));
    AIChatting* chat = Enter();
    ASSERT_NE(chat, nullptr);
    AIChattingBubble_Sender* bubble = chat->m_LastSenderBubble.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsFailShown()) << "sent long before the error minutes";
    EXPECT_FALSE(chat->m_AwaitingReply);
    EXPECT_EQ(bubble->m_MessageIndex, 1);

    // A dropped connection brings no error code, only a failed request; the bubble must return to
    // its failed mark and the typing bubble must go.
    m_Server.SetDropConnection("aiChat/retry");
    chat->HandleRetryRequested(bubble, bubble->m_MessageIndex);
    ASSERT_TRUE(localserver::RunUntil(localserver::Idle, 30));
    EXPECT_TRUE(bubble->IsFailShown());
    EXPECT_FALSE(chat->m_AwaitingReply);
    EXPECT_EQ(chat->m_TypingBubble.Get(), nullptr);
    // Clears away a popup left by the failed request before the second try.
    UIInstanceManager::Instance()->Destroy<CommonPopup>();

    m_Server.ClearFault("aiChat/retry");
    // Same bubble and same stored id as before: a failed retry must leave both usable.
    chat->HandleRetryRequested(bubble, bubble->m_MessageIndex);
    ASSERT_TRUE(localserver::RunUntil(localserver::Idle));
    EXPECT_TRUE(chat->m_AwaitingReply);
    EXPECT_FALSE(bubble->IsFailShown());
    m_Now += 6000;
    ASSERT_TRUE(localserver::RunUntil([&] { return !chat->m_AwaitingReply && localserver::Idle(); }, 30));
    localserver::RunUntil([&] { return chat->m_AppendRoutine == nullptr; }, 30);
    EXPECT_FALSE(bubble->IsFailShown());
    EXPECT_EQ(Receivers(chat), 2);
    // The retry settles the stored message itself, so entry 0 turns from false to true.
    EXPECT_TRUE(StoredMessages()[0]["succeeded"].AsBool());
}

} // namespace

#include "client/features/aichat/PairInfoPopup.h"
#include "client/features/aichat/PairListSlot.h"

namespace {

TEST_F(AIChattingLoopbackTest, ARefusedClaimStaysClaimableAndAGrantedOneShowsItsReward) {
    // The edits go to a clone that is written back whole, and before Enter, so the screen loads
    // them. With level 3 reached and only level 2 claimed, the level 3 row is the one left to
    // receive.
    platform::JSONNode record = m_Server.PlayerState(m_UserId)["chatGroupList"].Clone();
    record[0].Set("level", 3);
    record[0].Set("exp", 150);
    platform::JSONNode taken = platform::JSONNode::NewArray();
    taken.Add(2);
    record[0].Set("reward", taken);
    ASSERT_TRUE(m_Server.SetPlayerMember(m_UserId, "chatGroupList", record));
    AIChatting* chat = Enter();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->m_CurrentLevel, 3);
    EXPECT_EQ(chat->m_CurrentExp, 150);
    chat->OnTouchPair();
    PairInfoPopup* popup = chat->m_PairInfoPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_ExpText->GetText(), "50%");
    PairListSlot* third = nullptr;
    // Found by required level, so the test does not depend on the order of the rows.
    for (const engine::Ref<PairListSlot>& row : popup->Slots())
        if (row->LevelReq() == 3) third = row.Get();
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->ButtonState(), PairListSlot::kBUTTON_STATE::Receive);
    const auto gems = [&] {
        for (const platform::JSONNode& item : m_Server.PlayerState(m_UserId)["itemList"].Children())
            if (item["tid"].AsLong() == 1002001) return item["count"].AsLong();
        // A player without the item counts as 0. The type is spelled out because a lambda with a
        // deduced return type needs all its returns to agree.
        return int64_t{0};
    };

    m_Server.SetErrorCode("aiChat/getReward", server::kERROR_NOT_AVAILABLE);
    third->OnTouchReceive();
    ASSERT_TRUE(localserver::RunUntil(localserver::Idle));
    EXPECT_EQ(third->ButtonState(), PairListSlot::kBUTTON_STATE::Receive);
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);
    UIInstanceManager::Instance()->Destroy<CommonPopup>();

    m_Server.ClearFault("aiChat/getReward");
    // Taken after the refused claim, so the difference of 60 belongs to the granted one alone.
    const int64_t before = gems();
    third->OnTouchReceive();
    ASSERT_TRUE(localserver::RunUntil(localserver::Idle));
    EXPECT_EQ(third->ButtonState(), PairListSlot::kBUTTON_STATE::Received);
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(gems(), before + 60);
    EXPECT_EQ(PairInfoPopup::ReceivedLevels(1), (std::vector<int>{2, 3})) << "merged from the answer";
}

} // namespace
