/*
 * Keeps the state and entry points of a UI screen that lists chat groups and runs the conversation
 * of the one opened. Rows of the list live in m_Slots, and opening a group hands its pair and id
 * to UpdateChatting. Chat log answers arrive as JSON nodes: static readers take them apart,
 * DrawChatLog draws a group's log, and the AppendNew methods extend it from the last-seen marks.
 * Sending, polling and the failure checks share the waiting fields and run over time through
 * routines and answer handlers, so the group they belong to is stored or passed along instead of
 * being assumed to be the current one.
 */
#pragma once
#include <map>
#include <optional>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/JSONNode.h"

// Names are enough here because the class holds these types only through engine::Ref or pointers.
// A source file that calls their members needs their full headers.
class AIChattingListSlot;
class CommonAssetSlot;
class CharacterEmotion;
class AIChattingBubble_Sender;
class AIChattingBubble_Receiver;
class AIChattingBubble_Act;
class AIChattingPackageList;
class PairInfoPopup;

// The AI chat screen: the list of chat groups with the selected pair, and the
// chatting view of the group opened.
class AIChatting : public SUI {
public:
    BRACKWEN_CLASS_NAME("AIChatting")
    enum class kNOTIFY { Refresh = 0 };
    static constexpr int kMIN_HEART = 60;
    static constexpr int kMAX_HEART = 100;
    static constexpr int kTIP_LIST_INDEX = 343125;
    static constexpr int kTIP_PAGE_INDEX = 0;
    static constexpr int kROW_POOL = 10;
    static constexpr int kBYTE_COUNTER = 361002;
    static constexpr int kSEND_LOCKED_TOAST = 361014;
    static constexpr float kDESELECT_DELAY = 0.1f;
    static constexpr int kCHARACTER_CHANGE_LAYER = 100;
    // The trailing dot lets a per-user suffix follow directly. It also keeps these keys apart from
    // kOLD_NOTICE_KEY, which is the same text without the dot.
    static constexpr const char* kNOTICE_KEY = "AIChatting.DontShow.NoticePopup.";
    static constexpr const char* kOLD_NOTICE_KEY = "AIChatting.DontShow.NoticePopup";
    static constexpr const char* kROW_TEMPLATE_PATH = "Prefabs/AIChatting/AIChattingListSlot";

    // Notice.
    engine::Ref<engine::SceneObject> m_NoticePopup;
    engine::Ref<engine::Toggle> m_NoticeToggle;
    engine::Ref<engine::HorizontalLayoutGroup> m_CheckBox;
    // Cost.
    engine::Ref<CommonAssetSlot> m_AssetSlot;
    engine::Ref<engine::Button> m_AssetButton;
    engine::Ref<engine::Image> m_AssetIcon;
    engine::Ref<engine::Text> m_AssetText;
    // Decoration.
    engine::Ref<engine::Text> m_TimeText;
    engine::Ref<engine::Text> m_HeartText;
    // Starts at the lower bound, so the value already lies within 60 to 100 before UpdateHeart
    // first runs.
    int m_Heart = kMIN_HEART;
    engine::Ref<engine::Image> m_WeatherIcon;
    std::vector<std::string> m_WeatherIcons;
    engine::Ref<engine::Image> m_BatteryGauge;
    engine::Ref<engine::SceneObject> m_WatchObject;
    // List.
    engine::Ref<engine::SceneObject> m_Select;
    engine::Ref<engine::SceneObject> m_UnSelect;
    engine::Ref<engine::SceneObject> m_Bottom;
    engine::Ref<engine::Image> m_SelectEsperIcon;
    engine::Ref<engine::Image> m_SelectGuideIcon;
    engine::Ref<engine::Image> m_ButtonBG;
    engine::Ref<engine::Button> m_ConnectButton;
    engine::Ref<engine::Transform> m_Content;
    // Shared ownership keeps the template alive for as long as the screen holds it, and const
    // stops one row's setup from altering what later rows are built from.
    std::shared_ptr<const engine::Template> m_ListSlot;
    engine::Ref<engine::SceneObject> m_ListObject;
    bool m_Block = false;
    // Pair.
    engine::Ref<engine::SceneObject> m_Character;
    engine::Ref<engine::spine::SkeletonGraphic> m_EsperStanding;
    engine::Ref<engine::spine::SkeletonGraphic> m_GuideStanding;
    // The pair is stored twice under different orders: here by kind, esper and guide, and in
    // m_SelectIndex and m_OtherIndex by side, player and partner. Code that changes the pair has
    // to keep both orders in agreement.
    int m_EsperIndex = 0;
    int m_GuideIndex = 0;
    int m_GroupId = 0;
    // Chat.
    int m_SelectIndex = 0;
    int m_OtherIndex = 0;
    bool m_IsChatting = false;
    engine::Ref<engine::Text> m_ChatName;
    engine::Ref<engine::SceneObject> m_ChattingObject;
    engine::Ref<engine::spine::SkeletonGraphic> m_EsperSkeleton;
    engine::Ref<engine::spine::SkeletonGraphic> m_GuideSkeleton;
    int m_CurrentLevel = 0;
    int m_CurrentExp = 0;
    engine::Ref<engine::Text> m_PairLevel;
    engine::Ref<engine::SceneObject> m_PairInfoObject;
    engine::Ref<PairInfoPopup> m_PairInfoPopup;
    // The chat ticket products.
    engine::Ref<AIChattingPackageList> m_PackageList;
    bool m_IsButtonEscape = false;
    // The input line and the wait for an answer.
    engine::Ref<engine::Transform> m_ChatContent;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<engine::SceneObject> m_InputState;
    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Toggle> m_InputFieldToggle;
    engine::Ref<engine::Text> m_InputCountText;
    int m_InputMax = 0;
    int m_InputMin = 0;
    bool m_BlockEdit = false;
    bool m_SendLock = false;
    bool m_AwaitingReply = false;
    // -1 stands for no group. Zero would not do, because m_GroupId starts at 0 and RecentGroupId
    // returns 0 without records, so a comparison of the two ids could match by accident.
    int m_AwaitingGroupId = -1;
    int m_PendingGroupId = -1;
    engine::RoutineHandle m_PollRoutine;
    engine::RoutineHandle m_FailCheckRoutine;
    engine::Ref<AIChattingBubble_Receiver> m_TypingBubble;
    engine::Ref<AIChattingBubble_Sender> m_LastSenderBubble;
    // Marks how far the log has been taken in, in two units: this one is a message id, while
    // m_LastSeenTotal is a count of lines. They are not interchangeable, and a new log has to move
    // both or the next append starts from a mismatched point.
    int m_LastSeenId = 0;
    int m_LastSeenTotal = 0;
    int m_WatchUserMsgId = 0;
    bool m_WaitingResponse = false;
    // Lies far in the past so that the first interval check does not hold a request back: at clock
    // time 0 the gap is already 999 seconds, well over the 4 of m_PollIntervalSec.
    float m_LastReqAt = -999;
    float m_PollIntervalSec = 4;
    // Shorter than the poll interval by default: a request started at second 0 times out at 3,
    // before the next is due at 4. Raising this above m_PollIntervalSec would remove that gap and
    // let requests overlap.
    float m_RequestTimeoutSec = 3;
    // Epoch milliseconds of a retry, on the server's clock; none when not retried.
    std::optional<int64_t> m_OverrideSentAt;
    // The chat log.
    std::shared_ptr<const engine::Template> m_SenderPrefab;
    std::shared_ptr<const engine::Template> m_ReceiverPrefab;
    std::shared_ptr<const engine::Template> m_ActPrefab;
    engine::RoutineHandle m_AppendRoutine;
    float m_ChattingDelay = 1;
    int m_Face = 0;
    std::string m_Emotion;
    engine::Ref<engine::Transform> m_EmotionRoot;
    std::vector<engine::Ref<CharacterEmotion>> m_Emotions;
    std::vector<engine::Ref<CharacterEmotion>> m_LoopingEmotions;
    // The emotion effects a server's answer may name; any other name shows none.
    std::vector<std::string> m_EmotionNames = {"Surprise", "Sweat"};
    // Clips.
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::Animation> m_WatchAnimation;
    engine::Ref<engine::Animation> m_CharacterAnimation;
    engine::Ref<engine::Animation> m_LevelAnimation;
    std::string m_LevelButton = "Button_AIChatting_Level";
    engine::Ref<engine::Animation> m_SendAnimation;
    std::string m_SendButton = "Button_AIChatting_Send";
    std::string m_Show = "AIChatting_List_Show";
    std::string m_Hide = "AIChatting_List_Hide";
    std::string m_WatchMoving = "AIChatting_WatchMoving";
    std::string m_WatchMovingCircle = "AIChatting_WatchMoving_CircleLoop";
    std::string m_WatchCallIcon = "AIChatting_WatchCallIcon_Touch";
    std::string m_WatchChatIcon = "AIChatting_WatchChatIcon_Touch";
    std::string m_WatchEsper = "AIChatting_WatchEsper_Touch";
    std::string m_WatchGuide = "AIChatting_WatchGuide_Touch";
    std::string m_ListSelect = "AIChatting_List_Select";
    std::string m_ChattingShow = "AIChatting_Chatting_Show";
    std::string m_ChattingToList = "AIChatting_ChattingtoList";
    std::string m_ChattingChange = "AIChatting_Chatting_Change";
    std::string m_CharacterSelect = "AIChatting_Character_List_Select";
    std::string m_EsperChattingShow = "AIChatting_CharacterEsper_Chatting_Show";
    std::string m_GuideChattingShow = "AIChatting_CharacterGuide_Chatting_Show";
    std::string m_EsperChattingToList = "AIChatting_CharacterEsper_ChattingtoList";
    std::string m_GuideChattingToList = "AIChatting_CharacterGuide_ChattingtoList";
    std::string m_EsperChattingChange = "AIChatting_CharacterEsper_Chatting_Change";
    std::string m_GuideChattingChange = "AIChatting_CharacterGuide_Chatting_Change";
    std::string m_CharacterListHide = "AIChatting_Character_List_Hide";

    static void RegisterTemplate();

    void Show() override;
    // Declaring this name hides every UpdateUI overload of the base class. The using declaration
    // below brings them back, so they stay callable on an AIChatting.
    void UpdateUI();
    using SUI::UpdateUI;
    void Notify(const std::any& notice) override;
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }
    void OnEscapeEvent() override;
    void DisposeObject() override;

    bool IsNoticePopupAlive() const;
    bool IsAlive() const;
    void OnSlotToggle(AIChattingListSlot* slot, bool isOn);
    bool TryGetSelected(AIChattingListSlot*& selected) const;
    void OnTouchConnect();
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchChange();
    void OnTouchReset();
    void OnTouchPair();
    void OnTouchTip();
    void OnTouchNoticeConfirm();
    void OnTouchWatchCall() { PlayScreenClip(m_WatchCallIcon); }
    void OnTouchWatchChat() { PlayScreenClip(m_WatchChatIcon); }
    void OnTouchWatchEsper() { PlayScreenClip(m_WatchEsper); }
    void OnTouchWatchGuide() { PlayScreenClip(m_WatchGuide); }
    // The end of the hide clip takes the same path as an escape event, so a change to
    // OnEscapeEvent also changes what happens here.
    void OnHideAnimationEnd() { OnEscapeEvent(); }
    void OnSendAnimationEnd();
    void EnableChatting();
    void DisableChatting();

    // The rows and the lists the group list answer fills.
    void BuildGroupSlots();
    void SelectRecentGroup();
    // Three plain ints that the compiler cannot tell apart: the player's character, the partner,
    // then the group id, whereas ShouldOpenGroup takes the group id first. Swapping the first two
    // would turn the sides of the conversation around.
    void UpdateChatting(int selected, int other, int gid);
    // Hands out the live vector, not a copy. A loop over it must not call anything that adds or
    // removes rows, since that invalidates its iterators.
    const std::vector<engine::Ref<AIChattingListSlot>>& Slots() const { return m_Slots; }
    AIChattingListSlot* Selected() const;
    // The row of a group id; null when none.
    AIChattingListSlot* SlotOf(int groupId) const;
    void UpdateTime();
    void UpdateHeart();

    // ---- The chat log answer ----
    static platform::JSONNode GetMessagesArray(const platform::JSONNode& root);
    // The readers from here on are static, so they depend on the node passed in and not on a
    // screen's fields. They can be used on an answer before deciding whether it belongs to the
    // group on display.
    static int CountTotalLines(const platform::JSONNode& result);
    static int GetLastId(const platform::JSONNode& result);
    static int GetLatestUserMsgId(const platform::JSONNode& result);
    static int GetLatestAiMsgId(const platform::JSONNode& result);
    // The return value tells whether there is anything to use; take face and emotion only after
    // true.
    static bool GetLatestAiFaceEmotion(const platform::JSONNode& root, int& face, std::string& emotion);
    // Epoch milliseconds; the device's time when the answer has none.
    static int64_t GetServerNow(const platform::JSONNode& root);
    // Two separate results: the return value says whether a user message was found, and succeeded
    // says how that message fared. A false return therefore does not mean a failed send.
    static bool TryGetLatestUserMsgInfo(const platform::JSONNode& root, bool& succeeded, int64_t& ts);
    static bool TryGetUserMsgInfoById(const platform::JSONNode& root, int userMsgId, bool& succeeded);
    // Whether a trimmed line is an action ("*smiles*"); `inner` is the text between the asterisks, trimmed.
    static bool IsActionLine(const std::string& trimmed, std::string& inner);
    // Returns a string of its own, so the result stays valid after the viewed text is gone.
    // IsActionLine expects text that has been through this, as a leading space would hide the
    // opening asterisk.
    static std::string Trim(std::string_view text);

    // ---- Drawing ----
    void DrawChatLog(int gid, const platform::JSONNode& root);
    void AppendNewById(const platform::JSONNode& result, int lastSeenId, int oldTotal);
    // Works from the line count alone: with an oldTotal of 5 and a log that now has 8 lines, the
    // last 3 are new.
    void AppendNewLines(const platform::JSONNode& result, int oldTotal);
    void StartScrollToBottom(bool delayed);
    void SetFaceChip(int face);
    void SetEmotion(const std::string& emotion);
    void ClearEmotions();
    void CreateEmotionRoot();
    engine::spine::SkeletonGraphic* SetSkeleton() const;
    const std::vector<engine::Ref<CharacterEmotion>>& Emotions() const { return m_Emotions; }
    const std::vector<engine::Ref<CharacterEmotion>>& LoopingEmotions() const { return m_LoopingEmotions; }

    // ---- Sending, polling, retry ----
    void OnInputChanged(const std::string& s);
    static int ByteCountUTF8(const std::string& text);
    // The limit counts bytes, not characters. A Hangul syllable takes three bytes in UTF-8, so a
    // limit of 10 has room for three syllables and one spare byte, which cannot hold a fourth.
    static std::string TrimToUTF8Bytes(const std::string& text, int maxBytes);
    void SetInputCount();
    void OnTouchSend();
    bool CheckAsset(const std::string& configKey);
    void CheckSendLockAfterUpdate();
    void EnsureTypingUIForGroup(int gid);
    void CheckAndMarkSendFail(const platform::JSONNode& root);
    void HandleRetryRequested(AIChattingBubble_Sender* bubble, int messageIndex);
    void RestartPoll();
    void StopPoll();
    AIChattingBubble_Receiver* EnsureTypingBubble();
    void DestroyTypingBubble();
    void ShowInput(bool shown);
    // How many requests the last poll routine sent.
    int PollAttempts() const { return m_PollAttempts; }

    // The group the list selects first: the record whose activity (its last update,
    // or its last message's time when later; its creation when neither is set) is
    // strictly the greatest in the map's order; 0 without records.
    static int RecentGroupId(const UserMap<int, UserChatGroupInfo>& records);
    // Needs 64 bits: 2025-01-01T09:00:00+09:00 is midnight UTC, or 1735689600000 in epoch
    // milliseconds, far beyond a 32-bit int. On a tie RecentGroupId keeps the earlier record, so
    // groups 1, 2 and 3 with activities 5, 9 and 9 give group 2.
    static int64_t Activity(const UserChatGroupInfo& record);
    // Epoch milliseconds of an ISO 8601 date and time ("2025-01-01T09:00:00+09:00",
    // a missing offset reads as UTC); nullopt for any other text.
    static std::optional<int64_t> ParseDateTimeOffset(std::string_view text);
    // Whether the group opens through the contact popup (no record, or a reset one);
    // otherwise `selected` and `other` are the player's character and the partner.
    static bool ShouldOpenGroup(int gid, int& selected, int& other, std::string& locale);
    // The per-user notice key ("guest" without player data).
    static std::string NoticeKey();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // A line to reveal: who speaks it, its text and its message's id.
    struct RevealLine {
        int Character = 0;
        std::string Text;
        // Identifies the message and not the line, so it is no unique key for an entry of the
        // stack.
        int MessageId = 0;
    };
    // Takes the lines by value, so the routine owns them while it reveals them over time and the
    // caller's vector may go away.
    engine::Routine CoAppendNewById(std::vector<RevealLine> stack);
    engine::Routine CoScrollToBottom(bool on);
    engine::Routine CoPollUntilReply();
    // The node is a parameter by value because the routine outlives the call that starts it; a
    // reference to the caller's node could dangle by the time it resumes.
    engine::Routine CoCheckFailAfter3Min(platform::JSONNode initial);
    // The id ties the check to the one message that was retried, so a newer message in the log
    // cannot be taken for it.
    engine::Routine CoCheckFailAfterRetry(int targetUserMsgId);
    void OnSendAnswer(const std::string& text, bool isError);
    void OnSendFollowUp(const platform::JSONNode& res, bool isError);
    // Carries the group that was asked for, because the player may have opened another one before
    // the answer came and m_GroupId would then name the wrong log.
    void OnPollAnswer(int group, const platform::JSONNode& result, bool isError);
    // The bubble travels as a Ref through the request, unlike the raw pointer given to
    // HandleRetryRequested, since the answer comes after that call has returned.
    void OnRetryAnswer(engine::Ref<AIChattingBubble_Sender> bubble, int messageIndex, bool isError);
    void OnRetryChatList(engine::Ref<AIChattingBubble_Sender> bubble, int messageIndex, const platform::JSONNode& res, bool isError);
    void DeriveWaitingState(int gid, const platform::JSONNode& root);
    void ApplyFaceEmotion();
    void StopFailCheck();
    void RefreshPairLevel();
    static engine::RoutineHandle Running(engine::RoutineHandle handle);
    AIChattingBubble_Sender* AddSenderBubble(const std::string& line);
    AIChattingBubble_Receiver* AddReceiverBubble();
    void AddActBubble(const std::string& text);
    // Decides the side of a line by comparing with m_SelectIndex, so that field must be set before
    // a log is drawn. With 12 selected, a line by 12 is the player's and one by 30 the partner's.
    bool IsPlayerLine(int characterId) const { return characterId == m_SelectIndex; }
    // In minutes, while GetServerNow is in milliseconds, so comparing them takes a factor of
    // 60000: 3 minutes are 180000.
    int SendErrorMinutes() const;
    engine::Routine TimeRoutine();
    // Receives the earlier row as an argument because m_Selected may already point to another row
    // when the delay ends.
    engine::Routine DelayedDeselect(engine::Ref<AIChattingListSlot> prev, float seconds);
    engine::Routine CharacterChangeRoutine();
    void OnGroupList(bool isError, bool selectRecent);
    void OnChatList(int gid, const platform::JSONNode& node, bool isError);
    void OnSwapAnswer(bool isError);
    void OnInitAnswer(bool isError);
    void PlayListSelect(bool toSelected);
    void PlayScreenClip(const std::string& clip);
    void PlayCharacterClip(const std::string& clip);
    void PlayWatchClips();
    void StopWatchClips();
    void SetConnectLook(bool usable);
    void ClearChatContent();
    void IdleSkeletons();
    // The flag comes back as the second argument of OnGroupList, behind isError. Both are bools,
    // so a swapped order would compile without complaint.
    void RequestGroupList(bool selectRecent);
    bool IsGuide(int characterIndex) const;
    std::string CharacterName(int characterIndex) const;

    NoticeLog<kNOTIFY> m_Notices;
    std::vector<engine::Ref<AIChattingListSlot>> m_Slots;
    engine::Ref<AIChattingListSlot> m_Selected;
    // Both maps are keyed by group id. Reading them with operator[] would add an empty text or a
    // level of 0 for an unknown group, so use find to tell a missing entry from a stored one.
    std::map<int, std::string> m_LastMessageByGroup;
    std::map<int, int> m_PairLevelByGroup;
    bool m_IsFirstSelect = true;
    engine::RoutineHandle m_TimeRoutine;
    // The poll routine's own state: what an answer tells it.
    int m_PollAttempts = 0;
    // Members rather than locals of the routine, because OnPollAnswer runs outside it and could
    // not reach its locals.
    bool m_PollStop = false;
    bool m_PollStoppedByAnswer = false;
    bool m_PollWatchKnown = false;
    // A failure check waits on its request until the answer is handled.
    bool m_FailCheckAnswered = false;
};
