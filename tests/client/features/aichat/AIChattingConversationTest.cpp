/*
 * Runs the AI chat through whole conversations: log answers are built as JSON, given to the
 * pending requests, and the drawn bubbles, timers and input state are checked. Entering a chat
 * asks for its log; an unanswered player message then starts a typing bubble, polling and a
 * failure check, which end with a reply, a failure or a change of group. Time moves only through
 * the stepped frames, while message age comes from the server time inside each log. Tests that
 * enter several chats leave each one and answer what is pending before the next begins.
 */
#include "AIChattingFixture.h"

#include "client/features/aichat/AIChattingBubbles.h"
#include "client/foundation/core/ServerClock.h"
#include "client/story/CharacterEmotion.h"
#include "client/story/StoryTemplates.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "engine/core/Time.h"
#include "engine/ui/ContentSizeFitter.h"

namespace {

// The time all messages built by Log carry unless told otherwise. Times are in milliseconds, as
// the minute below shows, and the text must parse, because the result is dereferenced without a
// check.
const int64_t kSENT = *AIChatting::ParseDateTimeOffset("2026-03-01T10:00:00+09:00");
constexpr int64_t kMINUTE = 60'000;

struct Msg {
    int Id;
    const char* Type;
    int Character;
    std::vector<std::string> Lines;
    // Matters for player messages: false means not answered yet, so the chat waits or shows the
    // fail mark depending on the message's age.
    bool Succeeded = true;
    int Face = 0;
    const char* Emotion = "";
};

// A chat log answer: the messages, the server's time and the time each message was sent.
std::string Log(const std::vector<Msg>& messages, int64_t serverTime = kSENT + kMINUTE, const char* sent = "2026-03-01T10:00:00+09:00") {
    // With the default server time the messages are one minute old, which is still within the
    // waiting time. A test for a failed message passes a later server time instead of stepping the
    // clock.
    platform::JSONNode list = platform::JSONNode::NewArray();
    for (const Msg& m : messages) {
        platform::JSONNode message = platform::JSONNode::NewObject();
        message.Set("id", m.Id);
        message.Set("type", m.Type);
        message.Set("characterId", m.Character);
        platform::JSONNode lines = platform::JSONNode::NewArray();
        for (const std::string& line : m.Lines) lines.Add(line);
        message.Set("message", lines);
        message.Set("face", m.Face);
        message.Set("emotion", m.Emotion);
        message.Set("succeeded", m.Succeeded);
        message.Set("timestamp", sent);
        list.Add(message);
    }
    platform::JSONNode root = platform::JSONNode::NewObject();
    root.Set("messages", list);
    root.Set("serverTime", serverTime);
    return root.ToString();
}

class AIChattingConversationTest : public AIChattingTest {
protected:
    void SetUp() override {
        AIChattingTest::SetUp();
        RegisterStoryTemplates();
        // Sending needs this item; with none held the charge popup opens instead.
        SetItem(1015001, 5);
    }
    // The chat of group 1 entered as the esper 10101 (partner: the guide 2101), drawn from `log`.
    AIChatting* Enter(const std::string& log) {
        Record(1, 10101, false);
        AIChatting* chat = Open();
        // Connecting requests the chat list. The path is checked before answering, so that the log
        // cannot go to some other request.
        chat->OnTouchConnect();
        EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/getChatList");
        Answer(log);
        return chat;
    }
    // The bubbles of the log in order: S sender, R receiver (with its line count), A action, T typing.
    static std::string Shape(AIChatting* chat) {
        // The typing bubble is a receiver bubble too, so it is told apart by identity before its
        // lines are counted. A receiver with a first line and one follow-up gives "R2"; a player
        // line followed by typing gives "ST".
        std::string shape;
        for (engine::Transform* child : chat->m_ChatContent->Children()) {
            engine::SceneObject* obj = child->GetSceneObject();
            if (auto* r = obj->GetComponent<AIChattingBubble_Receiver>())
                shape += r == chat->m_TypingBubble.Get() ? "T" : "R" + std::to_string((r->m_HasFirst ? 1 : 0) + r->FollowUpCount());
            else if (obj->GetComponent<AIChattingBubble_Sender>()) shape += "S";
            else if (obj->GetComponent<AIChattingBubble_Act>()) shape += "A";
        }
        return shape;
    }
    static engine::Transform* chatParent() { return engine::SceneObject::Find("UICanvas")->GetTransform(); }
    // Counts the requests still waiting for an answer, not those ever sent, so it falls back to 0
    // once a poll is answered. PollAttempts is the running count.
    int ChatListRequests() const {
        int n = 0;
        for (const platform::HttpRequest& request : Pending()) n += Path(request) == "/api/v1/aiChat/getChatList" ? 1 : 0;
        return n;
    }
};

TEST(AIChattingReadersTest, TheReadersTakeTheLargestIdsAndTheFirstOfEqualOnes) {
    const auto parse = [](const std::string& text) {
        platform::JSONNode node;
        EXPECT_TRUE(platform::JSONNode::TryParse(text, node));
        return node;
    };
    // The ids are out of order and 4 occurs twice, so reading the last entry or the highest
    // position would give wrong results.
    const platform::JSONNode log = parse(Log({{1, "user", 10101, {"a", "b"}},
                                              {4, "ai", 2101, {"c"}, true, 2, "Sweat"},
                                              {4, "ai", 2101, {"d", "e", "f"}, true, 5, ""},
                                              {3, "user", 10101, {"g"}, false},
                                              {5, "system", 0, {}}}));
    // 2 + 1 + 3 + 1 + 0 lines; the system message without lines adds nothing.
    EXPECT_EQ(AIChatting::CountTotalLines(log), 7);
    // The largest id over all types, here the system message; the next two readers look at one
    // type each.
    EXPECT_EQ(AIChatting::GetLastId(log), 5);
    EXPECT_EQ(AIChatting::GetLatestUserMsgId(log), 3);
    EXPECT_EQ(AIChatting::GetLatestAiMsgId(log), 4);
    // Set to a value that is in no message, so a reader that leaves it untouched is noticed.
    int face = -1;
    std::string emotion;
    EXPECT_TRUE(AIChatting::GetLatestAiFaceEmotion(log, face, emotion));
    EXPECT_EQ(face, 2) << "the first of two equal ids";
    EXPECT_EQ(emotion, "Sweat");
    bool succeeded = true;
    int64_t ts = 0;
    EXPECT_TRUE(AIChatting::TryGetLatestUserMsgInfo(log, succeeded, ts));
    EXPECT_FALSE(succeeded);
    // The offset in the text is taken into account: 10:00 at +09:00 is 01:00 UTC.
    EXPECT_EQ(ts, kSENT);
    EXPECT_TRUE(AIChatting::TryGetUserMsgInfoById(log, 1, succeeded));
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(AIChatting::TryGetUserMsgInfoById(log, 4, succeeded)) << "4 is the partner's";
    EXPECT_EQ(AIChatting::GetServerNow(log), kSENT + kMINUTE);

    // Under "data", and answers without messages or with a bad time.
    const platform::JSONNode nested = parse(R"({"data": {"messages": [{"id": 7, "type": "ai", "message": ["x"]}]}, "serverTime": 0})");
    EXPECT_EQ(AIChatting::GetLastId(nested), 7);
    EXPECT_EQ(AIChatting::GetServerNow(nested), ServerClock::GetUniversalTime()) << "below 1: the game's clock";
    const platform::JSONNode empty = parse(R"({"serverTime": 5})");
    EXPECT_EQ(AIChatting::CountTotalLines(empty), 0);
    // On failure the outputs are reset to 0 and an empty string instead of keeping the values read
    // from the earlier log.
    EXPECT_FALSE(AIChatting::GetLatestAiFaceEmotion(empty, face, emotion));
    EXPECT_EQ(face, 0);
    EXPECT_EQ(emotion, "");
    const platform::JSONNode epoch = parse(R"({"messages": [{"id": 1, "type": "user", "timestamp": "1767225600000", "succeeded": false}]})");
    EXPECT_FALSE(AIChatting::TryGetLatestUserMsgInfo(epoch, succeeded, ts)) << "epoch digits are no date and time";
}

TEST(AIChattingReadersTest, ActionLinesAreTrimmedLinesBetweenTwoAsterisks) {
    struct Case {
        const char* Line;
        bool Action;
        const char* Inner;
    };
    // A single asterisk cannot both open and close, so it is no action, while two with nothing
    // between them are an action with an empty text. The caller trims the outside of the line; the
    // space inside the asterisks is trimmed by the reader itself.
    for (const Case& c : {Case{"*smiles*", true, "smiles"}, Case{"*", false, ""}, Case{"**", true, ""},
                          Case{"  *  waves a hand  *  ", true, "waves a hand"}, Case{"*half", false, ""},
                          Case{"a *b* c", false, ""}}) {
        std::string inner = "unset";
        EXPECT_EQ(AIChatting::IsActionLine(AIChatting::Trim(c.Line), inner), c.Action) << c.Line;
        if (c.Action) {
            EXPECT_EQ(inner, c.Inner) << c.Line;
        }
    }
}

TEST(AIChattingReadersTest, TrimmingToBytesNeverSplitsACharacter) {
    struct Case {
        const char* Text;
        int Max;
        const char* Kept;
    };
    // The limit counts UTF-8 bytes: the Korean character takes 3 and the emoji 4. "abcdefgh가"
    // needs 11 bytes, so with a limit of 10 the whole character goes and 8 bytes stay. "a😀b" keeps
    // the emoji at a limit of 5 but not at 4.
    for (const Case& c : {Case{"abcdefghijk", 10, "abcdefghij"}, Case{"abcdefgh가", 10, "abcdefgh"}, Case{"ab가", 5, "ab가"},
                          Case{"a😀b", 4, "a"}, Case{"a😀b", 5, "a😀"}, Case{"", 3, ""}, Case{"가", 0, ""}}) {
        const std::string kept = AIChatting::TrimToUTF8Bytes(c.Text, c.Max);
        EXPECT_EQ(kept, c.Kept) << c.Text << " in " << c.Max;
        EXPECT_LE(AIChatting::ByteCountUTF8(kept), std::max(c.Max, 0)) << c.Text;
    }
}

TEST_F(AIChattingConversationTest, TheInputKeepsWholeCharactersWithinTheByteLimitsAndLocksShortTexts) {
    AIChatting* chat = Enter(Log({}));
    // Small limits set before the text, since setting the text is what trims it, updates the
    // counter and decides the lock.
    chat->m_InputMin = 2;
    chat->m_InputMax = 10;
    // Turns off the field's own character limit, so that only the byte limit shortens the text.
    chat->m_InputField->SetCharacterLimit(0);
    struct Case {
        const char* Typed;
        const char* Kept;
        int Counter;
        bool Lock;
    };
    // The counter shows the bytes that were kept, not those typed: "abcdefgh가" reads "8/10". One
    // byte is below the minimum of 2 and locks sending.
    for (const Case& c : {Case{"abcdefghijk", "abcdefghij", 10, false}, Case{"abcdefgh가", "abcdefgh", 8, false},
                          Case{"a", "a", 1, true}, Case{"ab", "ab", 2, false}}) {
        chat->m_InputField->SetText(c.Typed);
        EXPECT_EQ(chat->m_InputField->GetText(), c.Kept) << c.Typed;
        EXPECT_EQ(chat->m_InputCountText->GetText(), std::to_string(c.Counter) + "/10") << c.Typed;
        EXPECT_EQ(chat->m_SendLock, c.Lock) << c.Typed;
    }
    // The last case left the input unlocked, so a short text is entered again before the view
    // change is tried.
    chat->m_InputField->SetText("a");
    chat->OnTouchChange();
    EXPECT_EQ(ShownToasts().back(), Text(AIChatting::kSEND_LOCKED_TOAST)) << "a short text refuses the view change";
}

TEST_F(AIChattingConversationTest, AFullLogBecomesBubblesGroupsAndCounters) {
    AIChatting* chat = Enter(Log({{1, "user", 10101, {"Hi.", " ", "*waves*", "Still there?"}},
                                  {2, "ai", 2101, {"One.", "Two.", "*smiles*", "Three.", "Four."}, true, 3, ""},
                                  {3, "ai", 2101, {"Five."}, true, 1, ""},
                                  {4, "user", 10101, {"Bye."}},
                                  {6, "ai", 2101, {"*", "**"}, true, 4, ""}}));
    // In message 1 the blank line gives no bubble and the action stands between two sender
    // bubbles: S, A, S. In message 2 the action splits the partner's lines into two groups of two:
    // R2, A, R2. "Five." belongs to a new message and starts its own group. In message 6 the
    // single asterisk is plain text and the double one an action: R1, A.
    EXPECT_EQ(Shape(chat), "SASR2AR2R1SR1A");
    ASSERT_NE(chat->m_LastSenderBubble.Get(), nullptr);
    EXPECT_EQ(chat->m_LastSenderBubble->GetMessage(), "Bye.");
    // The index of a bubble is the id of its message, which a retry later sends back.
    EXPECT_EQ(chat->m_LastSenderBubble->m_MessageIndex, 4);
    EXPECT_EQ(chat->m_LastSenderBubble->m_Owner.Get(), chat);
    // 4 + 5 + 1 + 1 + 2 lines. The blank line counts here although it has no bubble.
    EXPECT_EQ(chat->m_LastSeenTotal, 13);
    EXPECT_EQ(chat->m_LastSeenId, 6);
    // The watched id is that of the player's latest message, not the last id seen, because a reply
    // is looked for after it.
    EXPECT_EQ(chat->m_WatchUserMsgId, 4);
    EXPECT_EQ(chat->m_Face, 4);
    EXPECT_FALSE(chat->m_AwaitingReply) << "the last message succeeded";
    // Lines are shown as written.
    auto* act = chat->m_ChatContent->Children()[1]->GetSceneObject()->GetComponent<AIChattingBubble_Act>();
    // The asterisks are removed, and with rich text off any markup characters in a line are shown
    // literally instead of changing its look.
    EXPECT_EQ(act->m_MessageText->GetText(), "waves");
    EXPECT_FALSE(act->m_MessageText->RichText());
}

TEST_F(AIChattingConversationTest, NewLinesAppearOneASecondAndANewerBatchDropsTheOlderRest) {
    AIChatting* chat = Enter(Log({{1, "user", 10101, {"Hi."}}, {2, "ai", 2101, {"Hello."}}}));
    const std::string before = Shape(chat);
    // The numbers passed are the last id and the line total already seen, so messages 1 and 2 are
    // skipped and four lines are queued: one from the player, three from the partner.
    chat->AppendNewById(J(Log({{1, "user", 10101, {"Hi."}}, {2, "ai", 2101, {"Hello."}}, {3, "user", 10101, {"Me."}},
                               {4, "ai", 2101, {"A.", "B.", "C."}}})),
                        2, 2);
    Frame(1.0f / 60);
    EXPECT_EQ(Shape(chat), before + "S") << "the first line at once";
    auto* mine = chat->m_ChatContent->Children().back()->GetSceneObject()->GetComponent<AIChattingBubble_Sender>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->m_Owner.Get(), chat) << "a revealed line can be retried too";
    EXPECT_EQ(mine->m_MessageIndex, 3);
    // Silences the sound of the player's line, so that the sound counted below can only come from
    // the partner's line.
    UIPlayer()->Stop();
    // 0.9 s plus the first frame is still under a second; the further 0.2 s passes it.
    Run(0.9f);
    EXPECT_EQ(Shape(chat), before + "S");
    Run(0.2f);
    EXPECT_EQ(Shape(chat), before + "SR1") << "the next a second later";
    EXPECT_EQ(PlayingUISound(), 1);
    Run(1);
    EXPECT_EQ(Shape(chat), before + "SR2");
    // Arrives while "C." is still queued. Six lines and id 4 count as seen from here, although one
    // of the six was not drawn, so only the action of message 5 is revealed.
    chat->AppendNewById(J(Log({{4, "ai", 2101, {"A.", "B.", "C."}}, {5, "ai", 2101, {"*nods*"}}})), 4, 6);
    Run(3);
    EXPECT_EQ(Shape(chat), before + "SR2A") << "C. of the older batch is never shown";
    EXPECT_EQ(chat->m_AppendRoutine, nullptr);
}

TEST_F(AIChattingConversationTest, TheEmotionTakesOnlyListedEffectsAndKeepsLoopingOnesApart) {
    // The emotion comes with the latest partner message of the log and is applied on entering.
    AIChatting* chat = Enter(Log({{1, "ai", 2101, {"Hm."}, true, 2, "Sweat"}}));
    EXPECT_EQ(chat->m_Face, 2);
    ASSERT_EQ(chat->LoopingEmotions().size(), 1u);
    EXPECT_TRUE(chat->Emotions().empty());
    CharacterEmotion* sweat = chat->LoopingEmotions().front().Get();
    EXPECT_EQ(sweat->PoolKey(), "Sweat");
    EXPECT_EQ(sweat->GetTransform()->Parent()->GetSceneObject()->Name(), "EmotionRoot");
    // A one-shot effect goes to the other list and ends the looping one; without that the old
    // effect would keep playing beneath the new.
    chat->SetEmotion("Surprise");
    EXPECT_EQ(chat->Emotions().size(), 1u);
    EXPECT_TRUE(chat->LoopingEmotions().empty());
    EXPECT_FALSE(sweat->GetSceneObject()->ActiveSelf()) << "the looping effect stopped";
    // The name comes from the server's answer. A path, an unknown name and an empty one must
    // neither play an effect nor create a pool, and each also ends the effect shown before.
    for (const char* name : {"../Prefabs/AIChatting/AIChatting", "Unknown", ""}) {
        chat->SetEmotion(name);
        EXPECT_TRUE(chat->Emotions().empty() && chat->LoopingEmotions().empty()) << name;
        EXPECT_FALSE(Pooling::Instance()->HasGameObjectPool(name)) << name;
    }
}

TEST_F(AIChattingConversationTest, PollingStartsAtOnceKeepsFourSecondsApartAndStopsAfterFive) {
    // Not succeeded and one minute old: the chat waits from the moment it is entered.
    AIChatting* chat = Enter(Log({{1, "user", 10101, {"Hi."}, false}}));
    ASSERT_TRUE(chat->m_AwaitingReply) << "sent a minute ago and unanswered";
    EXPECT_EQ(Shape(chat), "ST");
    Frame(1.0f / 60);
    EXPECT_EQ(ChatListRequests(), 1) << "the first request at once";
    // Together with the first frame this is about 3.52 s after the first request. A further 0.4 s
    // makes 3.92, still below 4, and another 0.2 s makes 4.12, when the second request is due.
    Run(3.5f);
    // The same unanswered log again, so the poll completes without ending the wait.
    Answer(Log({{1, "user", 10101, {"Hi."}, false}}));
    EXPECT_EQ(ChatListRequests(), 0);
    Run(0.4f);
    EXPECT_EQ(ChatListRequests(), 0) << "an answer after 3.5 s still waits for 4 s";
    Run(0.2f);
    EXPECT_EQ(ChatListRequests(), 1);
    EXPECT_EQ(chat->PollAttempts(), 2);
    // Never answered: lost after 3 s, so the next still leaves 4 s after it; five in all.
    Run(4);
    EXPECT_EQ(chat->PollAttempts(), 3);
    Run(4);
    EXPECT_EQ(chat->PollAttempts(), 4);
    // Far longer than several intervals, so a sixth request would have been seen.
    Run(30);
    EXPECT_EQ(chat->PollAttempts(), 5);
    // The routine has ended but the wait has not: giving up on polling does not count as a
    // failure.
    EXPECT_EQ(chat->m_PollRoutine, nullptr);
    EXPECT_EQ(Shape(chat), "ST") << "the typing bubble stays for the failure check";
    EXPECT_TRUE(chat->m_AwaitingReply);
    // An answer that comes after the routine ended still counts.
    ASSERT_FALSE(Pending().empty());
    // One of the polls is still pending; its reply must end the wait just as it would have while
    // polling ran.
    Answer(Log({{1, "user", 10101, {"Hi."}, true}, {2, "ai", 2101, {"There."}}}));
    EXPECT_FALSE(chat->m_AwaitingReply);
    EXPECT_EQ(chat->m_TypingBubble.Get(), nullptr);
}

TEST_F(AIChattingConversationTest, APollStopsOnlyWhenThePartnerAnswered) {
    struct Case {
        const char* Name;
        int Watch;
        std::vector<Msg> Answer;
        bool Stops;
    };
    // A watched id of 0 means it is unknown, and the last seen id, 1, decides instead. With id 3
    // watched, the partner line with id 1 is older than the question and must not pass for its
    // reply.
    for (const Case& c : {Case{"a partner line after the last seen, watch unknown", 0,
                               {{1, "user", 10101, {"Hi."}, false}, {2, "ai", 2101, {"Yes?"}}}, true},
                          Case{"no partner line", 0, {{1, "user", 10101, {"Hi."}, false}}, false},
                          Case{"a partner line at the watched id", 1, {{1, "user", 10101, {"Hi."}, false}, {2, "ai", 2101, {"Yes?"}}}, true},
                          Case{"an older partner line only", 3,
                               {{1, "ai", 2101, {"Old."}}, {3, "user", 10101, {"Hi."}, false}}, false}}) {
        AIChatting* chat = Enter(Log({{1, "user", 10101, {"Hi."}, false}}));
        // The ids are set by hand after entering, and the poll is restarted so that its answer is
        // judged by them. The request goes out on the next frame.
        chat->m_WatchUserMsgId = c.Watch;
        chat->m_LastSeenId = 1;
        chat->RestartPoll();
        Frame(1.0f / 60);
        ASSERT_EQ(ChatListRequests(), 1) << c.Name;
        Answer(Log(c.Answer));
        EXPECT_EQ(!chat->m_AwaitingReply, c.Stops) << c.Name;
        EXPECT_EQ(chat->m_TypingBubble.Get() == nullptr, c.Stops) << c.Name;
        EXPECT_EQ(chat->m_InputState->ActiveSelf(), c.Stops) << c.Name;
        chat->OnEscapeEvent();
        Frame();
        // Clears what leaving the chat and the ended case have left pending, so the next case
        // starts with its own request. The limit of 8 stops the loop if answers keep causing new
        // requests.
        for (int i = 0; i < 8 && !Pending().empty(); ++i) Answer("{}");
    }
}

// The server answers the newest page of the log only: a poll whose page no
// longer holds the oldest messages keeps every bubble drawn and adds the new
// lines after them.
TEST_F(AIChattingConversationTest, APollAnsweredWithTheNewestPageKeepsTheBubblesDrawn) {
    AIChatting* chat = Enter(Log({{1, "user", 10101, {"A."}}, {2, "ai", 2101, {"B."}}, {3, "user", 10101, {"C."}, false}}));
    ASSERT_TRUE(chat->m_AwaitingReply);
    ASSERT_EQ(Shape(chat), "SR1ST");
    // Remembers the objects themselves, because a list that was cleared and drawn again would have
    // the same shape.
    std::vector<engine::Ref<engine::SceneObject>> drawn;
    for (engine::Transform* child : chat->m_ChatContent->Children()) drawn.emplace_back(child->GetSceneObject());
    Frame(1.0f / 60);
    ASSERT_EQ(ChatListRequests(), 1);
    // This page starts at id 2, so message 1 is absent from it, and only message 4 is new.
    Answer(Log({{2, "ai", 2101, {"B."}}, {3, "user", 10101, {"C."}}, {4, "ai", 2101, {"D.", "E."}}}));
    Run(3);
    EXPECT_EQ(Shape(chat), "SR1SR2");
    const std::vector<engine::Transform*> now = chat->m_ChatContent->Children();
    ASSERT_EQ(now.size(), 4u);
    // Three of the four remembered objects are compared; the fourth was the typing bubble, which
    // goes away with the reply.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(now[i]->GetSceneObject(), drawn[i].Get()) << i;
    EXPECT_EQ(chat->m_LastSeenId, 4);
    EXPECT_FALSE(chat->m_AwaitingReply);
}

TEST_F(AIChattingConversationTest, AnUnansweredMessageWaitsWithinTheErrorMinutesAndFailsAfter) {
    struct Case {
        int Minutes;
        bool Waits;
    };
    // The limit is three minutes and belongs to the failed side: an age of exactly 3 no longer
    // waits.
    for (const Case& c : {Case{2, true}, Case{3, false}, Case{10, false}}) {
        AIChatting* chat = Enter(Log({{1, "user", 10101, {"Hi."}, false}}, kSENT + c.Minutes * kMINUTE));
        EXPECT_EQ(chat->m_AwaitingReply, c.Waits) << c.Minutes;
        EXPECT_EQ(chat->m_TypingBubble.Get() != nullptr, c.Waits) << c.Minutes;
        EXPECT_EQ(chat->m_LastSenderBubble->IsFailShown(), !c.Waits) << c.Minutes;
        EXPECT_EQ(chat->m_InputState->ActiveSelf(), !c.Waits) << c.Minutes;
        // Checks the lock for failed messages only; for a waiting one the expression is false
        // whatever the lock is.
        EXPECT_FALSE(chat->m_SendLock && !c.Waits) << c.Minutes;
        Frame(1.0f / 60);
        EXPECT_EQ(ChatListRequests(), c.Waits ? 1 : 0) << "polling resumes only while waiting, " << c.Minutes;
        chat->OnEscapeEvent();
        Frame();
        for (int i = 0; i < 8 && !Pending().empty(); ++i) Answer("{}");
    }
}

// Seen as the guide 2101 after a change from the esper 10101: the esper's lines are
// drawn on the partner's side and the guide's old answers on the player's. The fail
// mark belongs to the player's latest message, never to an answer drawn on that side.
TEST_F(AIChattingConversationTest, AfterAViewChangeTheFailMarkGoesOnlyOnThePlayersLatestMessage) {
    struct Case {
        const char* Name;
        std::vector<Msg> Messages;
        std::vector<std::string> Failed;
        // Used only when a bubble carries the fail mark, so 0 in the first case is never compared.
        int RetryId;
    };
    // Both cases hold an unanswered message five minutes old. They differ in who sent it: the
    // esper, whose side the player has left, or the guide, whose side the player is now on.
    const std::vector<Case> cases{
        {"sent as the esper before the change",
         {{1, "user", 10101, {"a"}}, {2, "ai", 2101, {"b"}}, {3, "user", 10101, {"Hi."}, false}}, {}, 0},
        {"sent as the guide after the change",
         {{1, "user", 10101, {"a"}}, {2, "ai", 2101, {"b"}}, {3, "user", 2101, {"Me."}, false}}, {"Me."}, 3},
    };
    for (const Case& c : cases) {
        // Makes 2101 the character the player speaks as, in place of the 10101 used by Enter.
        Record(1, 2101, false);
        AIChatting* chat = Open();
        chat->OnTouchConnect();
        ASSERT_EQ(Path(Pending().back()), "/api/v1/aiChat/getChatList") << c.Name;
        Answer(Log(c.Messages, kSENT + 5 * kMINUTE));
        std::vector<std::string> failed;
        AIChattingBubble_Sender* marked = nullptr;
        // Looks through all sender bubbles and not just the latest, since a mark on the old answer
        // "b" is the mistake to catch.
        for (AIChattingBubble_Sender* bubble : chat->m_ChatContent->GetSceneObject()->GetComponentsInChildren<AIChattingBubble_Sender>())
            if (bubble->IsFailShown()) {
                failed.push_back(bubble->GetMessage());
                marked = bubble;
            }
        EXPECT_EQ(failed, c.Failed) << c.Name;
        if (marked) {
            // The button only opens a question; the retry is sent after confirming and names the
            // message by its id.
            marked->m_FailButton->OnClick().Invoke();
            ASSERT_NE(Get<CommonPopup>(), nullptr) << c.Name;
            Get<CommonPopup>()->OnTouchConfirm();
            ASSERT_EQ(Path(Pending().back()), "/api/v1/aiChat/retry") << c.Name;
            EXPECT_EQ(Body(Pending().back())["chatId"].AsInt(), c.RetryId) << c.Name;
        }
        chat->OnEscapeEvent();
        Frame();
        for (int i = 0; i < 8 && !Pending().empty(); ++i) Answer("{}");
    }
}

TEST_F(AIChattingConversationTest, ARetryFromTheFailButtonWaitsAgainAndItsErrorShowsTheButtonReady) {
    AIChatting* chat = Enter(Log({{1, "user", 10101, {"Hi."}, false}}, kSENT + 5 * kMINUTE));
    AIChattingBubble_Sender* bubble = chat->m_LastSenderBubble.Get();
    ASSERT_TRUE(bubble && bubble->IsFailShown());
    bubble->m_FailButton->OnClick().Invoke();
    CommonPopup* box = Get<CommonPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Dumped(Text(AIChattingBubble_Sender::kRETRY_MESSAGE)));
    box->OnTouchConfirm();
    ASSERT_FALSE(Pending().empty());
    EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/retry");
    EXPECT_EQ(Body(Pending().back())["chatId"].AsInt(), 1);
    // The wait starts when the retry is sent, before the server has answered, so the player cannot
    // type in between.
    EXPECT_TRUE(chat->m_AwaitingReply);
    EXPECT_FALSE(bubble->IsFailShown());
    EXPECT_FALSE(chat->m_InputState->ActiveSelf());
    EXPECT_NE(chat->m_TypingBubble.Get(), nullptr);

    // The second argument makes this an error answer. Everything the retry had switched is undone,
    // and the fail button can be used again.
    Answer("{}", true);
    EXPECT_TRUE(bubble->IsFailShown());
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());
    EXPECT_FALSE(chat->m_SendLock);
    EXPECT_FALSE(chat->m_AwaitingReply) << "the input shows: nothing waits any more";
    EXPECT_EQ(chat->m_TypingBubble.Get(), nullptr);

    // Accepted: the wait is counted from the retry, on the server's clock.
    chat->HandleRetryRequested(bubble, 1);
    Answer("{}");
    ASSERT_TRUE(chat->m_OverrideSentAt.has_value());
    EXPECT_EQ(*chat->m_OverrideSentAt, ServerClock::GetUniversalTime());
    // By its timestamp the message is five minutes old and would fail at once. The time kept from
    // the accepted retry is used instead, so the wait and its failure check go on.
    Answer(Log({{1, "user", 10101, {"Hi."}, false}}, kSENT + 5 * kMINUTE));
    EXPECT_EQ(chat->m_WatchUserMsgId, 1);
    EXPECT_EQ(chat->m_LastSenderBubble.Get(), bubble);
    EXPECT_NE(chat->m_FailCheckRoutine, nullptr);
    Frame(1.0f / 60);
    EXPECT_EQ(ChatListRequests(), 1) << "polling again";
}

TEST_F(AIChattingConversationTest, SendingShowsTheBubbleTheTypingAndPollsUntilTheReply) {
    AIChatting* chat = Enter(Log({}));
    chat->m_InputField->SetText("  Hello there ");
    chat->OnTouchSend();
    ASSERT_FALSE(Pending().empty());
    ASSERT_EQ(Path(Pending().back()), "/api/v1/aiChat/send");
    // The text is sent without the spaces around it.
    EXPECT_EQ(Body(Pending().back())["message"].Text(), "Hello there");
    EXPECT_FALSE(chat->m_InputState->ActiveSelf());
    Answer("{}");
    EXPECT_EQ(Shape(chat), "ST");
    // The answer held no id, yet the bubble already has the index 1 that the message gets in the
    // log below, so a retry would name the right message.
    EXPECT_EQ(chat->m_LastSenderBubble->m_MessageIndex, 1);
    EXPECT_EQ(chat->m_InputField->GetText(), "");
    EXPECT_EQ(engine::Preferences::GetInt("AIChatting.LastGroup.chat-user", 0), 1);
    // After an accepted send the log is requested again, and this answer starts the wait. The poll
    // follows on the next frame.
    Answer(Log({{1, "user", 10101, {"Hello there"}, false}}, kSENT));
    Frame(1.0f / 60);
    ASSERT_EQ(ChatListRequests(), 1);
    Answer(Log({{1, "user", 10101, {"Hello there"}, true}, {2, "ai", 2101, {"Hi.", "Welcome."}, true, 3, "Surprise"}}, kSENT));
    // Two reply lines need just over a second: the first appears at once, the second a second
    // later.
    Run(1.5f);
    EXPECT_EQ(Shape(chat), "SR2");
    EXPECT_FALSE(chat->m_AwaitingReply);
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());
    EXPECT_EQ(chat->m_Face, 3);
    EXPECT_EQ(chat->Emotions().size(), 1u);

    // A filtered word is refused with its toast; nothing is sent.
    const size_t sent = Pending().size();
    chat->m_InputField->SetText("admin here");
    chat->OnTouchSend();
    // Compared with the number before the touch, since other requests may still be pending.
    EXPECT_EQ(Pending().size(), sent);
    EXPECT_EQ(ShownToasts().back(), Text(319020));
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());
}

TEST_F(AIChattingConversationTest, SenderBubblesGrowWithTheirTextAndReceiverGroupsBeginAgain) {
    ASSERT_NE(Open(), nullptr);
    auto* sender = engine::Instantiate(AIChattingBubble_Sender::kTEMPLATE_PATH, chatParent())->GetComponent<AIChattingBubble_Sender>();
    // While the object is inactive its text cannot be laid out, so UpdateUI only notes that a
    // resize is due and activation takes it up.
    sender->GetSceneObject()->SetActive(false);
    sender->UpdateUI("A line.", 10101);
    EXPECT_TRUE(sender->m_PendingResize);
    // A first bubble of a fixed 100.
    sender->m_FirstBubble->GetSceneObject()->GetComponent<engine::ContentSizeFitter>()->SetEnabled(false);
    // Axis 1 is the height. The size fitter is off, or it would replace the 100 with the height of
    // the text.
    sender->m_FirstBubble->SetSizeWithCurrentAnchors(1, 100);
    sender->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(sender->m_PendingResize);
    EXPECT_NE(sender->m_Root->SizeDelta().y, 125) << "not before the next frame";
    Frame(1.0f / 60);
    // The bubble's 100 plus 25 of space; message area and root must both follow.
    EXPECT_FLOAT_EQ(sender->m_MessageArea->GetRect().height, 125);
    EXPECT_FLOAT_EQ(sender->m_Root->GetRect().height, 125);
    // Sender and receiver take their face from different sprite sets, as the receiver's name
    // further down shows.
    EXPECT_EQ(SpriteName(sender->m_SenderIcon.Get()), "CharacterInfoSlotFace_10101");

    auto* receiver = engine::Instantiate(AIChattingBubble_Receiver::kTEMPLATE_PATH, chatParent())->GetComponent<AIChattingBubble_Receiver>();
    receiver->BeginGroup(2101);
    receiver->AddLine("One.");
    for (const char* line : {"Two.", "Three.", "Four."}) receiver->AddLine(line);
    EXPECT_EQ(receiver->m_MessageText->GetText(), "One.");
    // The first line fills the fixed first bubble; only the three after it are follow-ups made
    // from the template.
    EXPECT_EQ(receiver->FollowUpCount(), 3);
    EXPECT_EQ(SpriteName(receiver->m_SenderIcon.Get()), "AIChattingFace_2101");
    // Starting a group again removes the follow-ups but must keep the template and the first
    // bubble, which the next lines need. The first bubble stays hidden until a line is added.
    receiver->BeginGroup(2101);
    EXPECT_EQ(receiver->FollowUpCount(), 0);
    EXPECT_NE(receiver->m_FollowUpTemplate.Get(), nullptr);
    EXPECT_NE(receiver->m_FirstBubble.Get(), nullptr);
    EXPECT_FALSE(receiver->m_FirstBubble->ActiveSelf());
    // Typing uses the first bubble with its text hidden, so one receiver serves both as a typing
    // sign and as a message.
    receiver->SetTyping(true, 2101);
    EXPECT_TRUE(receiver->m_FirstTyping->ActiveSelf());
    EXPECT_FALSE(receiver->m_MessageText->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(receiver->m_Aniamtion->IsPlaying(AIChattingBubble_Receiver::kTYPING));
}

} // namespace

namespace {

TEST_F(AIChattingConversationTest, ARefusedSendKeepsTheTextAndAddsNoBubble) {
    AIChatting* chat = Enter(Log({}));
    chat->m_InputField->SetText("Hello there");
    chat->OnTouchSend();
    ASSERT_FALSE(Pending().empty());
    // An error answer. The typed text stays in the field and the input is open again, so the
    // player can send once more without typing it anew.
    Answer(R"({"errorCode": 5})", true);
    EXPECT_EQ(Shape(chat), "");
    EXPECT_EQ(chat->m_InputField->GetText(), "Hello there");
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());
    EXPECT_FALSE(chat->m_SendLock);
    EXPECT_FALSE(chat->m_AwaitingReply);
    // Without the ticket the charge popup opens and nothing is sent.
    SetItem(1015001, 0);
    // The text is still in the field, so the touch would send it if the missing item did not stop
    // it.
    const size_t sent = Pending().size();
    chat->OnTouchSend();
    EXPECT_EQ(Pending().size(), sent);
    EXPECT_NE(Get<StaminaChargePopup>(), nullptr);
}

} // namespace

namespace {

class AIChattingFailCheckTest : public AIChattingConversationTest {
protected:
    // Steps `seconds` in quarter seconds, answering every request with `log`.
    void RunAnswering(float seconds, const std::string& log) {
        // A quarter is exact in binary floating point, so the sum does not drift: 115 seconds are
        // exactly 460 steps.
        for (float t = 0; t < seconds; t += 0.25f) {
            Frame(0.25f);
            // Answers at each step, so no request is lost by timeout during the long waits. The
            // limit of 8 covers answers that cause further requests without letting the loop run
            // on.
            for (int i = 0; i < 8 && !Pending().empty(); ++i) Answer(log);
        }
    }
};

TEST_F(AIChattingFailCheckTest, AFailureCheckFollowsTheSendByTheRestOfTheMinutesAndARetryByAllOfThem) {
    AIChatting* chat = Enter(Log({}));
    chat->m_InputField->SetText("Hi.");
    chat->OnTouchSend();
    Answer("{}");
    // Sent a minute before the server's time: two minutes are left.
    const std::string waiting = Log({{1, "user", 10101, {"Hi."}, false}}, kSENT + kMINUTE);
    Answer(waiting);
    AIChattingBubble_Sender* bubble = chat->m_LastSenderBubble.Get();
    ASSERT_NE(bubble, nullptr);
    // The polls are given this log from the start. Its server time already puts the message at
    // three minutes, but the mark appears only when the scheduled check comes.
    const std::string late = Log({{1, "user", 10101, {"Hi."}, false}}, kSENT + 3 * kMINUTE);
    // 115 s is just under the remaining two minutes; the 10 s that follow make 125 and pass them.
    RunAnswering(115, late);
    EXPECT_FALSE(bubble->IsFailShown());
    EXPECT_TRUE(chat->m_AwaitingReply);
    RunAnswering(10, late);
    EXPECT_TRUE(bubble->IsFailShown()) << "checked two minutes after the send";
    EXPECT_FALSE(chat->m_AwaitingReply);
    EXPECT_EQ(chat->m_TypingBubble.Get(), nullptr);
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());

    // The message is older than the limit by now, but the retry starts a new count: 170 s is still
    // inside the 180 s allowed, 185 s is past them.
    chat->HandleRetryRequested(bubble, bubble->m_MessageIndex);
    Answer("{}");
    Answer(late);
    RunAnswering(170, late);
    EXPECT_FALSE(bubble->IsFailShown()) << "a retry waits the whole three minutes";
    RunAnswering(15, late);
    EXPECT_TRUE(bubble->IsFailShown());
}

} // namespace

namespace {

TEST_F(AIChattingConversationTest, OpeningAnotherGroupDropsTheWaitBeforeItsLogIsAskedFor) {
    AIChatting* chat = Enter(Log({{1, "user", 10101, {"Hi."}, false}}));
    ASSERT_TRUE(chat->m_AwaitingReply);
    // Lets the poll send its request, so that one for group 1 is under way when the group changes.
    Frame(1.0f / 60);
    ASSERT_NE(chat->m_PollRoutine, nullptr);
    // The last argument is the new group, as the groupId of its request shows. The wait has to end
    // here and not when the new log arrives, or the typing bubble and closed input of group 1
    // would carry over.
    chat->UpdateChatting(10105, 2104, 2);
    EXPECT_FALSE(chat->m_AwaitingReply);
    EXPECT_EQ(chat->m_AwaitingGroupId, -1);
    EXPECT_EQ(chat->m_TypingBubble.Get(), nullptr);
    EXPECT_EQ(chat->m_PollRoutine, nullptr);
    EXPECT_TRUE(chat->m_InputState->ActiveSelf());
    EXPECT_FALSE(chat->m_SendLock);
    // The old group's poll answer, late, draws nothing here.
    const size_t bubbles = chat->m_ChatContent->Children().size();
    // Requests are answered oldest first, so the next answer goes to the poll of group 1.
    ASSERT_EQ(Body(Pending().front())["groupId"].AsInt(), 1);
    // Holds a partner line that would be drawn if the answer were taken for the open chat. The
    // time that follows is enough for a revealed line to appear.
    Answer(Log({{1, "user", 10101, {"Hi."}, true}, {2, "ai", 2101, {"Late."}}}));
    Run(1.5f);
    EXPECT_EQ(chat->m_ChatContent->Children().size(), bubbles);
    ASSERT_FALSE(Pending().empty());
    // The request for the new group's log is still waiting: the late answer did not use it up.
    EXPECT_EQ(Body(Pending().front())["groupId"].AsInt(), 2);
}

} // namespace
