// The chat log of the AI chat screen: reading the chat log answer, drawing it
// into bubbles, revealing newly arrived lines and the partner's expression.
#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingBubbles.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/CharacterEmotion.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Utf8.h"

using platform::JSONNode;

namespace {
constexpr int kSOUND_NEW_LINE = 1;
constexpr float kSCROLL_DELAY = 0.4f;
constexpr const char* kEMOTION_FOLDER = "Effect/Scenario";

// Takes an unsigned char and matches ASCII only, so the bytes of a multi-byte UTF-8 character are
// not mistaken for space.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The message with the largest id of a type; the first of equal ids. None when absent.
JSONNode LatestOfType(const JSONNode& messages, std::string_view type) {
    JSONNode best;
    int bestId = 0;
    for (const JSONNode& message : messages.Children()) {
        if (message["type"].Text() != type) continue;
        const int id = message["id"].AsInt();
        // The first match is taken whatever its id, even 0 or below; after that only a strictly
        // larger id replaces it.
        if (best.IsNone() || id > bestId) {
            best = message;
            bestId = id;
        }
    }
    return best;
}

// A null type counts messages of every type. The result does not fall below 0, which is also the
// answer for an empty log.
int LargestId(const JSONNode& messages, const char* type) {
    int largest = 0;
    for (const JSONNode& message : messages.Children())
        if (!type || message["type"].Text() == type) largest = std::max(largest, message["id"].AsInt());
    return largest;
}
} // namespace

// ---- Readers ----------------------------------------------------------------

JSONNode AIChatting::GetMessagesArray(const JSONNode& root) {
    // The array may sit at the top or under "data", and the top one wins. When neither is an array
    // the empty node returned fails the callers' IsArray checks.
    if (JSONNode messages = root["messages"]; messages.IsArray()) return messages;
    if (JSONNode messages = root["data"]["messages"]; messages.IsArray()) return messages;
    return {};
}

// Counts lines, not messages: two messages with 2 and 3 lines give 5. A message whose "message" is
// not an array adds nothing.
int AIChatting::CountTotalLines(const JSONNode& result) {
    int total = 0;
    for (const JSONNode& message : GetMessagesArray(result).Children())
        if (JSONNode lines = message["message"]; lines.IsArray()) total += lines.Count();
    return total;
}

int AIChatting::GetLastId(const JSONNode& result) { return LargestId(GetMessagesArray(result), nullptr); }
int AIChatting::GetLatestUserMsgId(const JSONNode& result) { return LargestId(GetMessagesArray(result), "user"); }
int AIChatting::GetLatestAiMsgId(const JSONNode& result) { return LargestId(GetMessagesArray(result), "ai"); }

bool AIChatting::GetLatestAiFaceEmotion(const JSONNode& root, int& face, std::string& emotion) {
    // Both outputs are reset before the search, so a false return leaves face 0 and an empty
    // emotion, not values from an earlier call.
    face = 0;
    emotion.clear();
    const JSONNode latest = LatestOfType(GetMessagesArray(root), "ai");
    if (latest.IsNone()) return false;
    face = latest["face"].AsInt();
    emotion = std::string(latest["emotion"].Text());
    return true;
}

int64_t AIChatting::GetServerNow(const JSONNode& root) {
    const int64_t time = root["serverTime"].AsLong();
    // A server time below 1 counts as absent, and the universal time of ServerClock stands in for
    // it.
    return time >= 1 ? time : ServerClock::GetUniversalTime();
}

bool AIChatting::TryGetLatestUserMsgInfo(const JSONNode& root, bool& succeeded, int64_t& ts) {
    succeeded = false;
    ts = 0;
    const JSONNode latest = LatestOfType(GetMessagesArray(root), "user");
    if (latest.IsNone()) return false;
    const std::optional<int64_t> time = ParseDateTimeOffset(latest["timestamp"].Text());
    // An unreadable timestamp counts as no information at all. The success flag is read only after
    // this check, so both outputs keep their defaults.
    if (!time) return false;
    ts = *time;
    succeeded = latest["succeeded"].AsBool();
    return true;
}

// The return value says whether the message was found, the output whether it succeeded. A false
// output therefore means failure only when the return is true.
bool AIChatting::TryGetUserMsgInfoById(const JSONNode& root, int userMsgId, bool& succeeded) {
    succeeded = false;
    for (const JSONNode& message : root["messages"].Children())
        if (message["type"].Text() == "user" && message["id"].AsInt() == userMsgId) {
            succeeded = message["succeeded"].AsBool();
            return true;
        }
    return false;
}

// "  hi " becomes "hi". For a text of spaces only, begin runs up to end, the second loop does
// nothing and the result is empty.
std::string AIChatting::Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// Expects trimmed text, since the asterisks must be the very first and last characters. "* waves
// *" gives the inner text "waves", and "**" is an action line with an empty one. On false, inner
// is left untouched.
bool AIChatting::IsActionLine(const std::string& trimmed, std::string& inner) {
    // Two characters at least: a lone asterisk is an ordinary line.
    if (engine::Utf8ToUtf32(trimmed).size() < 2 || trimmed.front() != '*' || trimmed.back() != '*') return false;
    inner = Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    return true;
}

// ---- Bubbles ----------------------------------------------------------------

AIChattingBubble_Sender* AIChatting::AddSenderBubble(const std::string& line) {
    engine::Transform* content = m_ChatContent.Get();
    if (!content || !m_SenderPrefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*m_SenderPrefab, content);
    auto* bubble = copy ? copy->GetComponent<AIChattingBubble_Sender>() : nullptr;
    if (!bubble) return nullptr;
    // New bubbles go to the end of the content, so the order of the calls is the order of the
    // chat.
    copy->GetTransform()->SetAsLastSibling();
    copy->SetActive(true);
    bubble->SetFail(false);
    // Every bubble of the player's can offer its retry, drawn or revealed.
    bubble->m_Owner = this;
    // Called after activation, so that the bubble can start its resize routine straight away. On
    // an inactive screen the resize waits for the bubble to be enabled.
    bubble->UpdateUI(line, m_SelectIndex);
    return bubble;
}

// The bubble comes back without text or portrait; the caller must run BeginGroup and then
// SetFirstLine. Null means the content, the prefab or its component is absent.
AIChattingBubble_Receiver* AIChatting::AddReceiverBubble() {
    engine::Transform* content = m_ChatContent.Get();
    if (!content || !m_ReceiverPrefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*m_ReceiverPrefab, content);
    auto* bubble = copy ? copy->GetComponent<AIChattingBubble_Receiver>() : nullptr;
    if (!bubble) return nullptr;
    copy->GetTransform()->SetAsLastSibling();
    copy->SetActive(true);
    return bubble;
}

void AIChatting::AddActBubble(const std::string& text) {
    engine::Transform* content = m_ChatContent.Get();
    if (!content || !m_ActPrefab) return;
    engine::SceneObject* copy = engine::Instantiate(*m_ActPrefab, content);
    auto* bubble = copy ? copy->GetComponent<AIChattingBubble_Act>() : nullptr;
    if (!bubble) return;
    copy->GetTransform()->SetAsLastSibling();
    copy->SetActive(true);
    bubble->UpdateUI(text);
}

// ---- Full drawing -----------------------------------------------------------

void AIChatting::DrawChatLog(int gid, const JSONNode& root) {
    const JSONNode messages = GetMessagesArray(root);
    // Leaves before any state changes, so an answer without messages keeps the earlier counters,
    // face and retry bubble. Past this point bubbles are added to whatever the content already
    // holds; nothing is cleared here.
    if (!messages.IsArray()) return;
    // The fail mark and its retry belong to the player's latest message: after a view
    // change a partner's old answer is drawn on the player's side too, and a message the
    // player sent as the other character on the partner's.
    const int latestUserId = GetLatestUserMsgId(root);
    // Reset first, so that a log with no bubble for the latest player message does not leave the
    // previous one marked.
    m_LastSenderBubble = nullptr;
    for (const JSONNode& message : messages.Children()) {
        const JSONNode lines = message["message"];
        if (!lines.IsArray()) continue;
        // The character id decides the side a message is drawn on, while its type decides whether
        // it can carry the fail mark.
        if (IsPlayerLine(message["characterId"].AsInt())) {
            const bool isLatestUser = message["type"].Text() == "user" && message["id"].AsInt() == latestUserId;
            for (const JSONNode& raw : lines.Children()) {
                const std::string line = Trim(raw.Text());
                if (line.empty()) continue;
                std::string inner;
                if (IsActionLine(line, inner)) {
                    AddActBubble(inner);
                    continue;
                }
                if (AIChattingBubble_Sender* bubble = AddSenderBubble(line)) {
                    bubble->m_MessageIndex = message["id"].AsInt();
                    // Each line has its own bubble and the last one wins: a latest message of
                    // three plain lines leaves the third bubble here.
                    if (isLatestUser) m_LastSenderBubble = bubble;
                }
            }
            continue;
        }
        // A group lasts for one message at most, and an action line ends it early. "Hi",
        // "*waves*", "So?" gives a group, an action bubble and a second group.
        AIChattingBubble_Receiver* group = nullptr;
        for (const JSONNode& raw : lines.Children()) {
            const std::string line = Trim(raw.Text());
            if (line.empty()) continue;
            std::string inner;
            if (IsActionLine(line, inner)) {
                AddActBubble(inner);
                group = nullptr;
                continue;
            }
            if (group) {
                group->AddLine(line);
                continue;
            }
            group = AddReceiverBubble();
            // If no bubble could be made, group stays null and the next line tries again.
            if (!group) continue;
            group->BeginGroup(m_OtherIndex);
            group->SetFirstLine(line);
            m_Face = message["face"].AsInt();
            m_Emotion = std::string(message["emotion"].Text());
        }
    }
    // Records how far the log has been drawn. With a player message 7 and a partner message 8, the
    // last seen id becomes 8 and the watched player message 7.
    m_LastSeenTotal = CountTotalLines(root);
    m_LastSeenId = GetLastId(root);
    m_WatchUserMsgId = GetLatestUserMsgId(root);
    m_LastSeenId = std::max({m_LastSeenId, GetLastId(root), GetLatestUserMsgId(root)});
    DeriveWaitingState(gid, root);
    CheckSendLockAfterUpdate();
    StartScrollToBottom(true);
    int face = 0;
    std::string emotion;
    // The partner message with the largest id sets the final expression, over whatever the drawing
    // loop stored. Without such a message the stored face and emotion stay and are applied again.
    if (GetLatestAiFaceEmotion(root, face, emotion)) {
        m_Face = face;
        m_Emotion = emotion;
    }
    SetFaceChip(m_Face);
    SetEmotion(m_Emotion);
}

// ---- Appending --------------------------------------------------------------

void AIChatting::AppendNewById(const JSONNode& result, int lastSeenId, int oldTotal) {
    const JSONNode messages = GetMessagesArray(result);
    if (!messages.IsArray()) return;
    std::vector<RevealLine> stack;
    const std::vector<JSONNode> all = messages.Children();
    // Walks back from the newest message and stops at the first id already seen, so it relies on
    // ids rising through the array. With ids 5, 6, 7 and 5 as last seen, it takes 7 and 6.
    for (auto message = all.rbegin(); message != all.rend(); ++message) {
        const int id = (*message)["id"].AsInt();
        if (id <= lastSeenId) break;
        const std::vector<JSONNode> lines = (*message)["message"].Children();
        // The lines are walked backwards too, so the single reverse below restores the order of
        // both messages and lines.
        for (auto raw = lines.rbegin(); raw != lines.rend(); ++raw)
            if (std::string line = Trim(raw->Text()); !line.empty()) stack.push_back({(*message)["characterId"].AsInt(), std::move(line), id});
    }
    std::reverse(stack.begin(), stack.end());
    if (!stack.empty()) {
        // A newer batch replaces the one still being revealed; its rest is not shown.
        if (m_AppendRoutine) StopRoutine(m_AppendRoutine);
        // The handle is kept so that the next batch can stop this one.
        m_AppendRoutine = Running(StartRoutine(CoAppendNewById(std::move(stack))));
        return;
    }
    // No new id gave a line, yet the log may still have grown, for example when a known message
    // gained lines. The difference in line counts then tells how many to take from the end.
    if (CountTotalLines(result) - oldTotal > 0) AppendNewLines(result, oldTotal);
}

// The lines are taken by value, so the routine owns them across its waits.
engine::Routine AIChatting::CoAppendNewById(std::vector<RevealLine> stack) {
    AIChattingBubble_Receiver* group = nullptr;
    // A bubble can be destroyed during a wait. The group is therefore kept as a Ref and read again
    // for each line, and a lost group leads to a new one.
    engine::Ref<AIChattingBubble_Receiver> groupRef;
    for (const RevealLine& reveal : stack) {
        const int character = reveal.Character;
        const std::string& line = reveal.Text;
        // Each line may follow a wait in which the screen was closed, so this is checked before
        // its members are used.
        if (!IsAlive()) co_return;
        group = groupRef.Get();
        std::string inner;
        if (IsActionLine(line, inner)) {
            AddActBubble(inner);
            groupRef = nullptr;
            m_SendLock = false;
            ShowInput(true);
            SoundManager::Instance()->PlayUI(kSOUND_NEW_LINE);
            StartScrollToBottom(false);
            // Skips the wait below, so the line after an action line appears in the same frame.
            continue;
        }
        if (IsPlayerLine(character)) {
            // Its retry names the message: the bubble carries the id like a drawn one.
            if (AIChattingBubble_Sender* bubble = AddSenderBubble(line)) bubble->m_MessageIndex = reveal.MessageId;
        } else {
            if (group) {
                group->AddLine(line);
            } else if ((group = AddReceiverBubble())) {
                group->BeginGroup(m_OtherIndex);
                group->SetFirstLine(line);
                groupRef = group;
            }
            SoundManager::Instance()->PlayUI(kSOUND_NEW_LINE);
            // A partner line counts as the answer and gives the input back. The player's own lines
            // do not reach this and leave the lock as it is.
            m_SendLock = false;
            ShowInput(true);
        }
        StartScrollToBottom(false);
        // Even with a delay of 0 or less a frame passes, so plain lines are still revealed one by
        // one.
        if (m_ChattingDelay > 0) co_await engine::WaitSeconds(m_ChattingDelay);
        else co_await engine::NextFrame();
    }
    StartScrollToBottom(true);
    // Cleared at the end, so that AppendNewById does not try to stop a routine that has finished.
    m_AppendRoutine = nullptr;
}

// Adds the last lines of the log at once, without waits or sound. With an old total of 5 and 7
// lines now, it takes the last 2, whichever messages they belong to.
void AIChatting::AppendNewLines(const JSONNode& result, int oldTotal) {
    const JSONNode messages = GetMessagesArray(result);
    const int count = CountTotalLines(result) - oldTotal;
    if (!messages.IsArray() || count < 1) return;
    std::vector<std::pair<int, std::string>> lines;
    const std::vector<JSONNode> all = messages.Children();
    // Both loops check the count, so the walk can stop in the middle of a message: 2 wanted from a
    // final message of three filled lines takes its second and third.
    for (auto message = all.rbegin(); message != all.rend() && static_cast<int>(lines.size()) < count; ++message) {
        const std::vector<JSONNode> texts = (*message)["message"].Children();
        for (auto raw = texts.rbegin(); raw != texts.rend() && static_cast<int>(lines.size()) < count; ++raw)
            if (std::string line = Trim(raw->Text()); !line.empty()) lines.emplace_back((*message)["characterId"].AsInt(), std::move(line));
    }
    std::reverse(lines.begin(), lines.end());
    AIChattingBubble_Receiver* group = nullptr;
    for (const auto& [character, line] : lines) {
        std::string inner;
        if (IsActionLine(line, inner)) {
            AddActBubble(inner);
            // As in the revealed case, the next partner line must open a new group below the
            // action bubble.
            group = nullptr;
            m_SendLock = false;
            ShowInput(true);
        } else if (IsPlayerLine(character)) {
            AddSenderBubble(line);
        } else {
            if (group) group->AddLine(line);
            else if ((group = AddReceiverBubble())) {
                group->BeginGroup(m_OtherIndex);
                group->SetFirstLine(line);
            }
            m_SendLock = false;
            ShowInput(true);
        }
    }
}

// ---- Scrolling --------------------------------------------------------------

void AIChatting::StartScrollToBottom(bool delayed) {
    // On an inactive screen the request is dropped, not remembered.
    if (GetSceneObject() && IsActiveAndEnabled()) StartRoutine(CoScrollToBottom(delayed));
}

engine::Routine AIChatting::CoScrollToBottom(bool on) {
    // New bubbles get a frame to take their size. A delayed scroll then waits another 0.4 seconds,
    // so that late changes in height are included.
    co_await engine::NextFrame();
    if (on) co_await engine::WaitSeconds(kSCROLL_DELAY);
    const auto bottom = [this] {
        engine::Canvas::ForceUpdateCanvases();
        if (engine::ScrollRect* scroll = m_Scroll.Get()) {
            // Movement is stopped first, as leftover scroll speed would carry the view away from
            // the new position.
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(0);
        }
    };
    engine::Canvas::ForceUpdateCanvases();
    if (engine::Transform* content = m_ChatContent.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    bottom();
    // The position is set a second time once the frame has ended, because layout work late in the
    // frame can still move the bottom.
    co_await engine::EndOfFrame();
    bottom();
}

// ---- The partner's expression -----------------------------------------------

engine::spine::SkeletonGraphic* AIChatting::SetSkeleton() const {
    // Changes nothing despite its name: it picks the guide or the esper skeleton by the current
    // partner. The result may be null, which SetFaceChip checks for.
    return IsGuide(m_OtherIndex) ? m_GuideSkeleton.Get() : m_EsperSkeleton.Get();
}

void AIChatting::SetFaceChip(int face) {
    if (engine::spine::SkeletonGraphic* skeleton = SetSkeleton(); skeleton && skeleton->IsValid())
        SpineAnimationExtension::PlayLDAnimation(*skeleton, face, SpineAnimationExtension::kBODY_TRACK_DEFAULT, false, true);
}

void AIChatting::ApplyFaceEmotion() {
    SetFaceChip(m_Face);
    SetEmotion(m_Emotion);
}

void AIChatting::ClearEmotions() {
    for (engine::Ref<CharacterEmotion>& ref : m_Emotions)
        if (CharacterEmotion* emotion = ref.Get()) emotion->DisposeObject();
    m_Emotions.clear();
    for (engine::Ref<CharacterEmotion>& ref : m_LoopingEmotions)
        if (CharacterEmotion* emotion = ref.Get()) {
            // Looping effects are stopped before they are disposed, while those in the other list
            // are disposed directly. This is why SetEmotion sorts them into two lists.
            emotion->Stop();
            emotion->DisposeObject();
        }
    m_LoopingEmotions.clear();
}

void AIChatting::CreateEmotionRoot() {
    if (m_EmotionRoot.Get()) return;
    // An object of this name already in the scene is reused, so that opening the chat again does
    // not add a second root.
    engine::SceneObject* root = engine::SceneObject::Find("EmotionRoot");
    if (!root) root = engine::SceneObject::Create("EmotionRoot");
    root->GetTransform()->SetPosition({0, 0, 0});
    m_EmotionRoot = root->GetTransform();
}

void AIChatting::SetEmotion(const std::string& emotion) {
    // Runs before the name is checked, so an empty or unknown name also ends the effect that is
    // showing.
    ClearEmotions();
    if (emotion.empty()) return;
    // The name comes from the server and becomes a path and a pool key: only the effects listed are taken.
    if (std::find(m_EmotionNames.begin(), m_EmotionNames.end(), emotion) == m_EmotionNames.end()) {
        engine::Log::Warning("[AIChatting] no emotion effect named " + emotion);
        return;
    }
    Pooling* pooling = Pooling::Instance();
    // The prefab is loaded only on the first use of a name; after that its pool serves each
    // request. A failed load creates no pool, so the next call tries to load again.
    if (!pooling->HasGameObjectPool(emotion)) {
        auto prefab = ResourcesLoad::LoadObject<engine::Template>(kBUNDLE::Effect, std::string(kEMOTION_FOLDER) + "/" + emotion, ".prefab");
        if (!prefab) {
            engine::Log::Warning("[AIChatting] no emotion effect at " + std::string(kEMOTION_FOLDER) + "/" + emotion + ".prefab");
            return;
        }
        pooling->Create(emotion, prefab, 1);
    }
    // The root must exist before Pop, which is handed it along with the name.
    CreateEmotionRoot();
    engine::SceneObject* obj = pooling->Pop(emotion, m_EmotionRoot.Get());
    CharacterEmotion* effect = obj ? obj->GetComponent<CharacterEmotion>() : nullptr;
    if (!effect) return;
    // Once the effect is playing, IsLooping selects the list it joins, and so how ClearEmotions
    // will end it.
    effect->Play(emotion, SetSkeleton(), CharacterEmotion::kMATERIALS::Hologram);
    (effect->IsLooping ? m_LoopingEmotions : m_Emotions).emplace_back(effect);
}
