// Sending on the AI chat screen: the input line with its byte limits, the send,
// the wait with its typing bubble, polling for the answer, the failure checks and
// the retry of a failed message.
#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingBubbles.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/Format.h"

using platform::JSONNode;

namespace {
constexpr int kSOUND_SEND = 1;
constexpr int kSOUND_REFUSED = 13;
constexpr int kFILTERED_TOAST = 319020;
constexpr int kSENT_TOAST = 361003;
// Counts requests, not frames or seconds. One run of CoPollUntilReply sends at most five and then
// ends; m_AwaitingReply stays set, so CheckSendLockAfterUpdate can start a new run with five more.
constexpr int kMAX_POLLS = 5;
// UserPart() is appended, so accounts sharing a device each keep their own last group.
constexpr const char* kLAST_GROUP_KEY = "AIChatting.LastGroup.";

// n counts from 1: n = 2 reads ConfigValue[1]. A missing row or a row that is too short gives 0.
// Don't pass 0 for n; it would pass the size test and index before the first value.
float ConfigNumber(const char* key, size_t n) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    return row && row->ConfigValue.size() >= n ? row->ConfigValue[n - 1].Value : 0.0f;
}

std::string UserPart() {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string("guest");
}

// Seconds on the client's own clock, used for the poll interval and the request timeout. The age
// of a message is measured with server time instead.
float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }
} // namespace

// The fraction is cut off, so 2.9 becomes 2. Without the config row the limit is 0 minutes, and an
// unanswered message then counts as failed as soon as it is checked.
int AIChatting::SendErrorMinutes() const { return static_cast<int>(ConfigNumber("ChatSendError", 1)); }

// ---- The input line ---------------------------------------------------------

int AIChatting::ByteCountUTF8(const std::string& text) { return static_cast<int>(text.size()); }

// Cuts to at most maxBytes without splitting a character. For "aé" (61 C3 A9) and a limit of 2,
// cut lands on A9, a continuation byte, moves back to C3 and stops, so the result is "a" and not a
// broken half of "é".
std::string AIChatting::TrimToUTF8Bytes(const std::string& text, int maxBytes) {
    if (text.empty()) return {};
    if (static_cast<int>(text.size()) <= maxBytes) return text;
    int cut = std::max(0, maxBytes);
    // Back over the continuation bytes of the character the cut falls into.
    while (cut > 0 && (static_cast<unsigned char>(text[static_cast<size_t>(cut)]) & 0xC0) == 0x80) --cut;
    return text.substr(0, static_cast<size_t>(cut));
}

// Over the limit, the trimmed text is written back into the field. m_BlockEdit makes a change
// event raised by that SetText return at once, so the handler doesn't run inside itself.
void AIChatting::OnInputChanged(const std::string& s) {
    if (m_BlockEdit) return;
    if (ByteCountUTF8(s) > m_InputMax) {
        m_BlockEdit = true;
        if (engine::InputField* input = m_InputField.Get()) {
            input->SetText(TrimToUTF8Bytes(s, m_InputMax));
            input->MoveTextEnd(false);
        }
        m_BlockEdit = false;
    }
    // s is still the untrimmed string here. A text that was over m_InputMax also passes the
    // minimum, as long as m_InputMin isn't the larger of the two.
    m_SendLock = ByteCountUTF8(s) < m_InputMin;
    SetInputCount();
}

// Reads the field rather than the handler's argument, so after an overlong input the counter shows
// the trimmed length.
void AIChatting::SetInputCount() {
    const engine::InputField* input = m_InputField.Get();
    const int used = input ? ByteCountUTF8(input->GetText()) : 0;
    if (engine::Text* counter = m_InputCountText.Get())
        counter->SetText(TextManager::Instance()->GetBundleTextFormating(kBYTE_COUNTER, {used, m_InputMax}));
}

void AIChatting::ShowInput(bool shown) {
    if (engine::SceneObject* input = m_InputState.Get()) input->SetActive(shown);
}

// ---- Sending ----------------------------------------------------------------

bool AIChatting::CheckAsset(const std::string& configKey) {
    // The config row holds the item id as its first value and the needed quantity as its second.
    // True means the player has too few and the caller must stop.
    const int item = static_cast<int>(ConfigNumber(configKey.c_str(), 1));
    const int quantity = static_cast<int>(ConfigNumber(configKey.c_str(), 2));
    if (DataManager::Instance()->GetUserItemQty(item) >= quantity) return false;
    PrefabCreator::CreateBundleSUI<StaminaChargePopup>([](StaminaChargePopup* popup) {
        popup->ChargingPopup(StaminaChargePopup::ChargeType::AIChattingTicket);
        popup->Show();
    });
    // The tap isn't remembered while the charge popup is open; the player has to tap send again
    // afterwards.
    return true;
}

void AIChatting::OnTouchSend() {
    // The lock is tested first, so a tap during a running send doesn't open the charge popup.
    if (m_SendLock || CheckAsset("ChatSendCost")) return;
    const engine::InputField* input = m_InputField.Get();
    const std::string text = Trim(input ? input->GetText() : std::string());
    if (text.empty()) return;
    // A refused text stays in the field and no lock is taken yet, so the player can edit it and
    // try again.
    if (!TableManager::Instance()->IsValidString(text)) {
        UIToastCanvas::Instance()->ShowToast(kFILTERED_TOAST, false);
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_SEND);
    // Both flags go up before the request leaves; otherwise a second tap before the answer would
    // send the text twice.
    m_SendLock = m_AwaitingReply = true;
    ShowInput(false);
    // Remembers which group the answer belongs to. The poll loop and OnPollAnswer compare against
    // it when the player changes chats meanwhile.
    m_AwaitingGroupId = m_GroupId;
    // The answer may come after the screen is gone. The Ref then gives null and the callback does
    // nothing; the text is captured by value because the field may have changed by then.
    engine::Ref<AIChatting> self(this);
    NetworkManager::Instance()->ReqAIChatSend(m_GroupId, text, LocalizationSettings::GetCurrentLanguage(),
                                              [self, text](const JSONNode&, bool isError) {
                                                  if (AIChatting* s = self.Get()) s->OnSendAnswer(text, isError);
                                              });
    StartScrollToBottom(false);
}

// The field is cleared on success only. After an error the typed text is still there when the
// input shows again, ready for another try.
void AIChatting::OnSendAnswer(const std::string& text, bool isError) {
    if (!IsAlive()) return;
    if (isError) {
        m_SendLock = m_AwaitingReply = false;
        ShowInput(true);
        return;
    }
    if (engine::Animation* send = m_SendAnimation.Get(); send && send->HasClip(m_SendButton)) send->Play(m_SendButton);
    UIToastCanvas::Instance()->ShowToastPopup(kSENT_TOAST, ToastStyle::AIChat, m_OtherIndex, false);
    // The player's line is drawn from the local text without waiting for the server's list. Its id
    // is a guess, the last seen id plus one: after 40 it becomes 41, until OnSendFollowUp puts in
    // the server's id.
    if (AIChattingBubble_Sender* bubble = AddSenderBubble(text)) {
        bubble->m_MessageIndex = m_LastSeenId + 1;
        bubble->SetFail(false);
        m_LastSenderBubble = bubble;
    }
    // The same guess becomes the id to watch, and m_LastSeenId moves up to it so that the next
    // poll doesn't take the line just drawn for a new one.
    m_WatchUserMsgId = m_LastSeenId + 1;
    m_LastSeenId = m_WatchUserMsgId;
    if (engine::InputField* input = m_InputField.Get()) input->SetText("");
    PreferenceManager::Instance()->SaveInt(kLAST_GROUP_KEY + UserPart(), m_GroupId);
    if (!m_TypingBubble.Get()) {
        EnsureTypingBubble();
        StartScrollToBottom(false);
    }
    engine::Ref<AIChatting> self(this);
    NetworkManager::Instance()->ReqAIChatGetChatList(m_GroupId, 0, LocalizationSettings::GetCurrentLanguage(),
                                                     [self](const JSONNode& res, bool error) {
                                                         if (AIChatting* s = self.Get()) s->OnSendFollowUp(res, error);
                                                     });
}

// Swaps the guessed ids for the server's. Polling starts even when this list failed, working with
// the guesses, but the failure check needs the message's timestamp and so starts only with a
// usable list.
void AIChatting::OnSendFollowUp(const JSONNode& res, bool isError) {
    if (!IsAlive()) return;
    const bool usable = !isError && !res.IsNone();
    if (usable) {
        m_LastSeenTotal = CountTotalLines(res);
        // A plain assignment on purpose: it can also lower a guess that was too high. The guess
        // stays if the list yields no id.
        if (GetLastId(res) > 0) m_LastSeenId = GetLastId(res);
        m_WatchUserMsgId = GetLatestUserMsgId(res);
        if (AIChattingBubble_Sender* bubble = m_LastSenderBubble.Get()) bubble->m_MessageIndex = m_WatchUserMsgId;
        m_LastSeenId = std::max({m_LastSeenId, GetLastId(res), GetLatestUserMsgId(res)});
        RefreshPairLevel();
    }
    m_PendingGroupId = m_GroupId;
    RestartPoll();
    // The check of the previous message ends here even without a usable list, so it can't judge
    // the new message by the old one's timing.
    StopFailCheck();
    if (usable) m_FailCheckRoutine = Running(StartRoutine(CoCheckFailAfter3Min(res)));
}

// ---- The typing bubble ------------------------------------------------------

AIChattingBubble_Receiver* AIChatting::EnsureTypingBubble() {
    // Can be called repeatedly: a bubble already showing is returned unchanged, so there is one
    // typing bubble at most. Null means no receiver bubble could be added.
    if (AIChattingBubble_Receiver* typing = m_TypingBubble.Get()) return typing;
    AIChattingBubble_Receiver* typing = AddReceiverBubble();
    if (!typing) return nullptr;
    typing->GetSceneObject()->SetName("TypingBubble");
    typing->SetTyping(true, m_OtherIndex);
    m_TypingBubble = typing;
    return typing;
}

void AIChatting::DestroyTypingBubble() {
    // At once: the bubbles drawn after it in this frame must not count it.
    if (AIChattingBubble_Receiver* typing = m_TypingBubble.Get()) engine::Object::DestroyImmediate(typing->GetSceneObject());
    m_TypingBubble = nullptr;
}

// ---- Polling ----------------------------------------------------------------

void AIChatting::StopPoll() {
    // Stopping the routine doesn't recall a request already sent. Its answer still reaches
    // OnPollAnswer, which decides by group whether it counts.
    if (m_PollRoutine) StopRoutine(m_PollRoutine);
    m_PollRoutine = nullptr;
}

void AIChatting::RestartPoll() {
    StopPoll();
    // On an inactive screen nothing starts and the handle stays null. A routine that ends in its
    // first step clears m_PollRoutine before this assignment happens, which is why Running has to
    // filter the finished handle.
    if (GetSceneObject() && IsActiveAndEnabled()) m_PollRoutine = Running(StartRoutine(CoPollUntilReply()));
}

// A routine that ended within its first step leaves no handle behind.
engine::RoutineHandle AIChatting::Running(engine::RoutineHandle handle) { return handle && handle->IsRunning() ? handle : nullptr; }

void AIChatting::StopFailCheck() {
    if (m_FailCheckRoutine) StopRoutine(m_FailCheckRoutine);
    m_FailCheckRoutine = nullptr;
}

// Runs one turn per frame and checks in a fixed order: stopped by an answer, still awaited,
// requests used up, then timeout and interval. The answers are handled in OnPollAnswer, which
// talks back through m_PollStop and m_WaitingResponse.
engine::Routine AIChatting::CoPollUntilReply() {
    if (!m_AwaitingReply) {
        m_PollRoutine = nullptr;
        co_return;
    }
    // A copy, because m_AwaitingGroupId may change while the routine sleeps; the difference is how
    // the loop notices that its chat was left.
    const int group = m_AwaitingGroupId;
    if (!m_TypingBubble.Get()) {
        EnsureTypingBubble();
        StartScrollToBottom(false);
    }
    m_WaitingResponse = false;
    // Far enough in the past for the first request to go out in the first turn instead of after a
    // full interval.
    m_LastReqAt = -999;
    m_PollStop = false;
    m_PollStoppedByAnswer = false;
    // If the id of the player's message isn't known yet, OnPollAnswer takes it from the first list
    // that has one, and from then on leaves it alone.
    m_PollWatchKnown = m_WatchUserMsgId > 0;
    m_PollAttempts = 0;
    while (true) {
        if (m_PollStop) {
            if (m_PollStoppedByAnswer && m_TypingBubble.Get()) {
                StartScrollToBottom(false);
                ApplyFaceEmotion();
            }
            break;
        }
        if (!m_AwaitingReply || m_AwaitingGroupId != group) {
            DestroyTypingBubble();
            break;
        }
        // The typing bubble stays: the failure check decides what it becomes.
        if (m_PollAttempts >= kMAX_POLLS) break;
        bool wait = false;
        if (m_WaitingResponse) {
            // A timeout frees the slot but cancels nothing. Since wait stays false, the next
            // request can leave in this same turn, and the late answer is still processed if it
            // comes.
            if (Now() - m_LastReqAt > m_RequestTimeoutSec) m_WaitingResponse = false;
            else wait = true;
        }
        // The interval runs from the start of the last request, not from its answer. A slow answer
        // therefore holds the next request back until it arrives or times out.
        if (!wait && Now() - m_LastReqAt >= m_PollIntervalSec) {
            m_WaitingResponse = true;
            m_LastReqAt = Now();
            ++m_PollAttempts;
            engine::Ref<AIChatting> self(this);
            NetworkManager::Instance()->ReqAIChatGetChatList(group, 0, LocalizationSettings::GetCurrentLanguage(),
                                                             [self, group](const JSONNode& result, bool isError) {
                                                                 if (AIChatting* s = self.Get()) s->OnPollAnswer(group, result, isError);
                                                             });
        }
        co_await engine::NextFrame();
    }
    m_PollRoutine = nullptr;
}

void AIChatting::OnPollAnswer(int group, const JSONNode& result, bool isError) {
    // Cleared before the early returns, so a failed answer doesn't block polling until the
    // timeout.
    m_WaitingResponse = false;
    // The last request's answer comes after its routine has ended and still counts;
    // one for a group no longer awaited would draw another chat's lines here.
    if (!IsAlive() || isError || result.IsNone() || group != m_AwaitingGroupId) return;
    if (!m_PollWatchKnown && GetLatestUserMsgId(result) > 0) {
        m_WatchUserMsgId = GetLatestUserMsgId(result);
        m_PollWatchKnown = true;
    }
    const int total = CountTotalLines(result);
    const int lastId = GetLastId(result);
    const int aiId = GetLatestAiMsgId(result);
    // Copied before the counters move on below; newAi must compare with what was seen before this
    // list.
    const int seen = m_LastSeenId;
    const int watch = m_WatchUserMsgId;
    const bool newAi = aiId > 0 && aiId > seen;
    const bool answered = watch > 0 ? aiId >= watch : newAi;
    engine::Log::Info(platform::Format("[AIChatting] poll lastId={0} seen={1}", {lastId, seen}));
    bool stop = false;
    if (lastId > seen) {
        // Needs the old id and total to find what is new, so both are updated after the call.
        AppendNewById(result, m_LastSeenId, m_LastSeenTotal);
        m_LastSeenTotal = total;
        m_LastSeenId = lastId;
        int face = 0;
        std::string emotion;
        if (GetLatestAiFaceEmotion(result, face, emotion)) {
            m_Face = face;
            m_Emotion = emotion;
        }
        if (newAi) {
            if (m_TypingBubble.Get()) {
                DestroyTypingBubble();
                StartScrollToBottom(false);
                ApplyFaceEmotion();
            }
            stop = true;
        }
    }
    if (!stop) {
        // No answer yet: the lock, the hidden input and the typing bubble stay as they are, though
        // new lines may already have been drawn.
        if (!answered) return;
        if (m_TypingBubble.Get()) {
            DestroyTypingBubble();
            StartScrollToBottom(false);
            int face = 0;
            std::string emotion;
            if (GetLatestAiFaceEmotion(result, face, emotion)) {
                m_Face = face;
                m_Emotion = emotion;
            }
            ApplyFaceEmotion();
        }
    }
    // The loop reads these flags in its next turn and leaves. If the routine has already ended
    // they do no harm, as the next run resets them.
    m_PollStop = true;
    m_PollStoppedByAnswer = true;
    m_SendLock = false;
    ShowInput(true);
    m_AwaitingReply = false;
    m_OverrideSentAt.reset();
}

// ---- The waiting state of a chat log ---------------------------------------

void AIChatting::DeriveWaitingState(int gid, const JSONNode& root) {
    // Rebuilds the waiting state from a chat log, for example for a message sent before the log
    // was opened. A succeeded message unlocks the input, a young one locks it and polls, and an
    // old one goes to the failure check. A log without a player message changes nothing.
    bool succeeded = false;
    int64_t ts = 0;
    if (!TryGetLatestUserMsgInfo(root, succeeded, ts)) return;
    const int64_t now = GetServerNow(root);
    // After a retry the age counts from the retry, not from the message's first sending.
    const int64_t sent = m_OverrideSentAt ? *m_OverrideSentAt : ts;
    // Milliseconds to whole minutes, rounded down: with a limit of 3, 179,999 ms gives 2 and still
    // waits, 180,000 ms gives 3 and doesn't.
    const int64_t minutes = (now - sent) / 60000;
    if (succeeded) {
        m_SendLock = m_AwaitingReply = false;
        ShowInput(true);
        m_OverrideSentAt.reset();
        DestroyTypingBubble();
        StartScrollToBottom(true);
        return;
    }
    if (minutes < SendErrorMinutes()) {
        m_SendLock = m_AwaitingReply = true;
        ShowInput(false);
        m_AwaitingGroupId = gid;
        if (AIChattingBubble_Sender* bubble = m_LastSenderBubble.Get()) bubble->SetFail(false);
        if (!m_TypingBubble.Get()) EnsureTypingBubble();
        StartScrollToBottom(true);
        m_PendingGroupId = m_GroupId;
        RestartPoll();
        return;
    }
    CheckAndMarkSendFail(root);
}

void AIChatting::CheckSendLockAfterUpdate() {
    // A routine the waiting state has just started is kept: a second one would send
    // its own request beside the one in flight.
    if (m_AwaitingReply && !(m_PollRoutine && m_PollRoutine->IsRunning())) RestartPoll();
}

void AIChatting::EnsureTypingUIForGroup(int gid) {
    // -1 means no group is awaited. If group 7 is awaited and 9 opens, the wait is dropped and the
    // controls are reset below; the poll for 7 sees the changed id in its next turn and ends.
    if (m_AwaitingGroupId != -1 && m_AwaitingGroupId != gid) {
        m_AwaitingReply = false;
        m_AwaitingGroupId = -1;
    } else if (gid == m_PendingGroupId || m_AwaitingReply) {
        m_PendingGroupId = gid;
        return;
    }
    DestroyTypingBubble();
    ShowInput(true);
    m_SendLock = false;
}

// ---- Failure ----------------------------------------------------------------

void AIChatting::CheckAndMarkSendFail(const JSONNode& root) {
    AIChattingBubble_Sender* bubble = m_LastSenderBubble.Get();
    bool succeeded = false;
    int64_t ts = 0;
    if (!bubble || !TryGetLatestUserMsgInfo(root, succeeded, ts)) return;
    // Both times come from the server, so a wrong device clock doesn't matter. With a limit of 3,
    // a message 185,000 ms old gives 3 and has failed.
    const bool failed = !succeeded && (GetServerNow(root) - ts) / 60000 >= SendErrorMinutes();
    bubble->SetFail(failed);
    ShowInput(true);
    engine::Log::Info(std::string("[AIChatting] last message ") + (failed ? "failed" : "not failed"));
    if (!failed) return;
    // HandleRetryRequested refuses while m_SendLock is set, so the lock must fall for the failed
    // bubble to be retried.
    m_SendLock = m_AwaitingReply = false;
    m_OverrideSentAt.reset();
    DestroyTypingBubble();
    StopPoll();
}

// Takes the list by value because the routine outlives the callback that lent it. The delay comes
// from SendErrorMinutes, whatever the name says.
engine::Routine AIChatting::CoCheckFailAfter3Min(JSONNode initial) {
    bool succeeded = false;
    int64_t ts = 0;
    if (!TryGetLatestUserMsgInfo(initial, succeeded, ts) || succeeded) {
        m_FailCheckRoutine = nullptr;
        co_return;
    }
    // Waits for what is left of the limit: with 3 minutes and a message 12,500 ms old, 180 - 12.5
    // = 167.5 seconds. A message already past the limit is checked at once.
    const double wait = std::max(0.0, SendErrorMinutes() * 60.0 - static_cast<double>(GetServerNow(initial) - ts) / 1000.0);
    if (wait > 0) co_await engine::WaitSeconds(static_cast<float>(wait));
    if (!m_IsChatting) {
        m_FailCheckRoutine = nullptr;
        co_return;
    }
    m_FailCheckAnswered = false;
    engine::Ref<AIChatting> self(this);
    NetworkManager::Instance()->ReqAIChatGetChatList(m_GroupId, 0, LocalizationSettings::GetCurrentLanguage(),
                                                     [self](const JSONNode& result, bool isError) {
                                                         AIChatting* s = self.Get();
                                                         if (!s || !s->IsAlive()) return;
                                                         if (!isError && !result.IsNone()) {
                                                             s->CheckAndMarkSendFail(result);
                                                             if (s->m_LastSenderBubble.Get()) {
                                                                 s->DestroyTypingBubble();
                                                                 s->StopPoll();
                                                             }
                                                         }
                                                         // Set after an error as well, otherwise the routine
                                                         // would wait for ever in the loop below.
                                                         s->m_FailCheckAnswered = true;
                                                     });
    while (!m_FailCheckAnswered) co_await engine::NextFrame();
    m_FailCheckRoutine = nullptr;
}

// ---- Retry ------------------------------------------------------------------

void AIChatting::HandleRetryRequested(AIChattingBubble_Sender* bubble, int messageIndex) {
    // Refused while another send or retry holds the lock, so two requests can't compete for the
    // same waiting state.
    if (!bubble || m_SendLock || Trim(bubble->GetMessage()).empty()) return;
    m_SendLock = m_AwaitingReply = true;
    ShowInput(false);
    m_AwaitingGroupId = m_GroupId;
    // The mark goes at once as feedback; OnRetryAnswer puts it back if the request fails.
    bubble->SetFail(false);
    if (engine::Animation* send = m_SendAnimation.Get(); send && send->HasClip(m_SendButton)) send->Play(m_SendButton);
    if (!m_TypingBubble.Get()) {
        EnsureTypingBubble();
        StartScrollToBottom(false);
    }
    m_PendingGroupId = m_GroupId;
    engine::Ref<AIChatting> self(this);
    // The log may be redrawn before the answer comes, so the bubble is held by a Ref and checked
    // again at each use.
    engine::Ref<AIChattingBubble_Sender> target(bubble);
    NetworkManager::Instance()->ReqAIChatRetry(m_GroupId, messageIndex, LocalizationSettings::GetCurrentLanguage(),
                                               [self, target, messageIndex](const JSONNode&, bool isError) {
                                                   if (AIChatting* s = self.Get()) s->OnRetryAnswer(target, messageIndex, isError);
                                               });
}

void AIChatting::OnRetryAnswer(engine::Ref<AIChattingBubble_Sender> bubble, int messageIndex, bool isError) {
    if (!IsAlive()) return;
    if (isError) {
        if (AIChattingBubble_Sender* b = bubble.Get()) b->SetFail(true);
        // Back to ready: the input shows, so nothing may still wait for an answer.
        m_SendLock = m_AwaitingReply = false;
        m_AwaitingGroupId = -1;
        DestroyTypingBubble();
        ShowInput(true);
        return;
    }
    // The retry's time on the server's clock, as the message's own timestamp is.
    m_OverrideSentAt = ServerClock::GetUniversalTime();
    engine::Ref<AIChatting> self(this);
    NetworkManager::Instance()->ReqAIChatGetChatList(m_GroupId, 0, LocalizationSettings::GetCurrentLanguage(),
                                                     [self, bubble, messageIndex](const JSONNode& res, bool error) {
                                                         if (AIChatting* s = self.Get()) s->OnRetryChatList(bubble, messageIndex, res, error);
                                                     });
}

void AIChatting::OnRetryChatList(engine::Ref<AIChattingBubble_Sender> bubble, int messageIndex, const JSONNode& res, bool isError) {
    if (!IsAlive()) return;
    if (!isError && !res.IsNone()) {
        m_LastSeenTotal = CountTotalLines(res);
        const int target = GetLatestUserMsgId(res);
        m_WatchUserMsgId = target;
        // Takes the highest of the three, so an older list can't move the last seen id back and
        // have lines drawn twice.
        m_LastSeenId = std::max({m_LastSeenId, GetLastId(res), target});
        if (AIChattingBubble_Sender* b = bubble.Get(); b && target > 0) b->m_MessageIndex = target;
        StopFailCheck();
        // If the list has no player message, the check falls back to the id the retry was asked
        // for.
        m_FailCheckRoutine = Running(StartRoutine(CoCheckFailAfterRetry(target >= 1 ? target : messageIndex)));
    }
    m_PendingGroupId = m_GroupId;
    RestartPoll();
    // Later checks mark m_LastSenderBubble, so the retried bubble has to take that place even if
    // it wasn't the newest.
    m_LastSenderBubble = bubble;
    m_SendLock = false;
}

// Waits the full limit from the retry, where CoCheckFailAfter3Min deducts the message's age. It
// then looks the message up by id, since the retried one needn't be the latest.
engine::Routine AIChatting::CoCheckFailAfterRetry(int targetUserMsgId) {
    co_await engine::WaitSeconds(static_cast<float>(SendErrorMinutes() * 60));
    if (!m_IsChatting) {
        m_FailCheckRoutine = nullptr;
        co_return;
    }
    m_FailCheckAnswered = false;
    engine::Ref<AIChatting> self(this);
    NetworkManager::Instance()->ReqAIChatGetChatList(m_GroupId, 0, LocalizationSettings::GetCurrentLanguage(),
                                                     [self, targetUserMsgId](const JSONNode& result, bool isError) {
                                                         AIChatting* s = self.Get();
                                                         if (!s || !s->IsAlive()) return;
                                                         if (!isError && !result.IsNone()) {
                                                             bool succeeded = false;
                                                             const bool found = TryGetUserMsgInfoById(result, targetUserMsgId, succeeded);
                                                             // A message missing from the list isn't marked as
                                                             // failed; the mark needs one that was found and
                                                             // hasn't succeeded.
                                                             if (AIChattingBubble_Sender* last = s->m_LastSenderBubble.Get())
                                                                 last->SetFail(found && !succeeded);
                                                         }
                                                         s->m_FailCheckAnswered = true;
                                                     });
    while (!m_FailCheckAnswered) co_await engine::NextFrame();
    m_FailCheckRoutine = nullptr;
}
