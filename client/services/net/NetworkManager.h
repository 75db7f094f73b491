#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/player/UserData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/Singleton.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "platform/Http.h"
#include "platform/JSONNode.h"
#include "platform/RecordMapping.h"

struct ClearData;
class UserLobbyData;
class UIBaseNetworkProgress;
class NetworkErrorPopup;
class Receipt;

// The client of the game's REST servers. Requests go out one at a time, in
// queue order; each answer's envelope is read, the server time and a new
// session token are stored, an error gets its action or popup, and then the
// request's callback runs, usually after the player-data store has merged
// the answer. It lives for the whole process, across scene changes and
// restarts.
class NetworkManager : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/NewNetworkManager";
    static constexpr int kTIMEOUT_LOCAL = 30;
    // The local text of a client-side failure without a code of its own.
    static constexpr int kLOCAL_TEXT_NETWORK_ERROR = 1204;

    enum class kPURCHASE_RESPONSE { Failed = 0, Success = 1 };
    using OnRequestHandler = std::function<void(const platform::JSONNode& node, bool isError)>;

    // One server request: a message made from an endpoint entry, a JSON body
    // and whether its error popups are suppressed. Sent once; a retry sends a
    // copy. A request whose entry changes the player's data gets its key when
    // it is made ("Idempotency-Key"); its copies keep it, so the server
    // answers a retry with the first answer and applies nothing twice.
    class RequestData {
    public:
        explicit RequestData(const CloudFunctionsAPI::FunctionData& functionData);

        // A second value for the same key is added beside the first.
        void AddHeader(const std::string& key, const std::string& value);
        void AddBody(const std::string& key, platform::JSONNode value) { m_BodyNode.Set(key, std::move(value)); }
        platform::JSONNode GetBodyNode() const { return m_BodyNode; }
        void SetBodyNode(platform::JSONNode body) { m_BodyNode = std::move(body); }
        // The message ready to send, with the body as it is now: compact JSON
        // for a POST, nothing for the GET.
        platform::HttpRequest RequestMessage() const;
        // A fresh record of the same entry (its "access-token" the current
        // one), every other header once with its first value (the key
        // included), the same body node shared.
        std::shared_ptr<RequestData> Clone() const;
        // The request's key; empty for an entry that only reads.
        const std::string& IdempotencyKey() const { return m_IdempotencyKey; }
        const CloudFunctionsAPI::FunctionData& FunctionData() const { return *m_FunctionData; }

        platform::HttpRequest m_Request;
        platform::JSONNode m_BodyNode;
        bool IgnoreErrorPopup = false;

    private:
        const CloudFunctionsAPI::FunctionData* m_FunctionData;
        std::string m_IdempotencyKey;
    };

    // The answer envelope as read.
    struct RequestResult {
        bool isSuccess = false;
        int errorCode = 0;
        std::string data;
        int64_t serverTime = 0;
        std::optional<std::string> accessToken;
        BRACKWEN_FIELDS(isSuccess, errorCode, serverTime, accessToken)
    };

    // The argument of the pair-equip request.
    struct EsperPairGuide {
        std::string EsperId;
        std::string GuideId;
        EsperPairGuide(std::string esperId, std::string guideId) : EsperId(std::move(esperId)), GuideId(std::move(guideId)) {}
    };

    engine::Event<kPURCHASE_RESPONSE> OnPurchaseResult;

    static NetworkManager* Instance();
    // Registers the built-in template the manager is made from.
    static void RegisterTemplate();

    // The one HTTP client of the process (libcurl unless a transport is set).
    static platform::HttpClient& Client();
    static void SetTransport(std::shared_ptr<platform::HttpTransport> transport);

    // Queuing. While blocked a request is dropped and its callback never runs.
    void Request(std::shared_ptr<RequestData> request, OnRequestHandler callback);
    void RequestSilence(std::shared_ptr<RequestData> request, OnRequestHandler callback);
    void RequestInsertQueue(std::shared_ptr<RequestData> request, OnRequestHandler callback, bool isSilence);
    // Cancels the send in flight (its callback hears an error, no popup) and
    // empties the queue. A send whose answer has already arrived completes.
    void CancelRequest();
    void BlockRequest() { m_IsBlocked = true; }
    void UnblockRequest() { m_IsBlocked = false; }
    bool IsBlocked() const { return m_IsBlocked; }
    bool IsRequesting() const { return m_IsRequesting; }
    size_t QueuedCount() const { return m_RequestQueue.size(); }

    // The completion of player-data requests: merges the node unless isError,
    // then calls the callback (when given) with what the merge left of it.
    static void ParseToUserData(const platform::JSONNode& node, bool isError, const OnRequestHandler& callback);
    // The same for the platform data.
    static void ParseToServerData(const platform::JSONNode& node, bool isError, const OnRequestHandler& callback);
    // Nothing when the body is not a JSON object or its members do not map.
    static std::optional<RequestResult> GetPacketResult(const std::string& json);


    // Keeps the configuration row "Loading_Timeout": its first value is the
    // send time-out in seconds, its second the code a time-out reports.
    void LoadTimeout();
    const std::optional<ConfigData>& LoadingTimeout() const { return m_Timeout; }

    // Error feedback.
    void ShowErrorPopup(int errorCode, std::function<void()> callback);
    void ShowErrorPopup(const std::string& errorMessage, std::function<void()> onConfirmCallback,
                        std::function<void()> onCancelCallback);
    void ErrorGotoTitle();
    UIBaseNetworkProgress* NetworkProgress() const { return m_NetworkProgress.Get(); }
    NetworkErrorPopup* ServerErrorPopup() const { return m_ServerErrorPopup.Get(); }
    bool HasErrorAction(int errorCode) const { return m_DictOfErrorAction.contains(errorCode); }

    // The requests, grouped as their sources are: sign-in and session sit with
    // the queue in NetworkManager.cpp, every other group in the source named for
    // the folder it serves (NetworkManagerStage.cpp, NetworkManagerGacha.cpp, ...).

    // ---- Sign-in and session.
    void ReqGetPlatformData(OnRequestHandler callback);
    void ReqConnect(kLOGIN_TYPE loginType, OnRequestHandler callback);
    void ReqConnectUser(kLOGIN_TYPE loginType, OnRequestHandler callback);
    void ReqStartGameInit(OnRequestHandler callback);
    void ReqUserInit(OnRequestHandler callback);
    void ReqSessionUpdate(OnRequestHandler callback);
    void ReqLogout(OnRequestHandler callback);
    void ReqSession(OnRequestHandler callback);

    // ---- The stage: entry and end, sweeps, the challenge boss and stamina.
    // The stage entry: sent when the stage is free or its cost is held;
    // otherwise the callback hears an error at once (no node) and the charge
    // popup opens for the cost's kind. The answer is merged before the callback.
    void ReqStageStart(int stageIndex, OnRequestHandler callback);
    void ReqStageStart(int stageIndex, int formationIndex, bool isExperienceMode, OnRequestHandler callback);
    void ReqStageEnd(int stageIndex, bool isClear, const ClearData& clearData, OnRequestHandler callback);
    void SweepStage(int stageId, int sweepCount, OnRequestHandler callback);
    void SweepStage(int stageId, int targetItem, int targetCount, OnRequestHandler callback);
    void ReqChallengeInfo(int challengeId, OnRequestHandler callback);
    // Checked like the stage entry, against the boss's stage row.
    void ReqChallengeEnter(int challengeId, int formationNum, bool isNPC, OnRequestHandler callback);
    void ReqChallengeEnd(int challengeId, bool isClear, const ClearData& clearData, OnRequestHandler callback);
    // The automatic stamina refill, without the wait overlay.
    void ReqAutoChargeStamina(OnRequestHandler callback);
    void ReqItemCharge(int chargeGroup, OnRequestHandler callback);

    // ---- Formations.
    void ReqUpdateFormation(int formationArrayIndex, const std::vector<int>& formation, const std::string& formationName,
                            OnRequestHandler callback);

    // ---- The lobby: its choice, notices and the coupon of its settings.
    // Sends the lobby choice (without the wait overlay); the answer is merged
    // into the player's data before the callback, which also runs on error.
    void ReqUpdateLobby(const UserLobbyData& lobbyData, OnRequestHandler callback);
    void ReqNotificationList(OnRequestHandler callback);
    void RequestCoupon(const std::string& couponCode, OnRequestHandler callback);

    // ---- Badges.
    // Not merged: the caller applies the badges.
    void ReqRedDotList(const UserRedDotData& data, OnRequestHandler callback);

    // ---- Mail.
    void ReqMailList(OnRequestHandler callback);
    // Refused ("{}" with the error flag) when the tab holds no mail.
    void ReqMailRewardAll(int mailTab, OnRequestHandler callback);
    void ReqMailReward(const std::string& mailId, OnRequestHandler callback);
    void ReqMailLock(const std::string& mailId, OnRequestHandler callback);
    void ReqMailRemove(const std::string& mailId, OnRequestHandler callback);
    void ReqMailRemoveAll(int mailTab, OnRequestHandler callback);
    void ReqMailRead(const std::string& mailId, OnRequestHandler callback);

    // ---- Achievements.
    void ReqAchievementListAll(OnRequestHandler callback);
    // Refused on the client (toast, then "{}" with the error flag) when the
    // rewards would pass a holding limit.
    void ReqAchievementReward(const MissionData& missionData, OnRequestHandler callback);
    // Refused on the client when nothing of the type is claimable ("{}", no
    // error) or the rewards would pass a holding limit (toast, error).
    void ReqAchievementRewardAll(MissionData::kCONTENTS_TYPE contentsType, OnRequestHandler callback);
    // The reward popup of a claim and the claim notices to the mission screens.
    static void ReceivedAchievementReward(MissionData::kCONTENTS_TYPE contentsType, const platform::JSONNode& result, bool isError);
    // Shows claimed rewards (the popup when there are any) and tells the mission
    // screens, set at start-up by the game's wiring; unset: logged once, nothing shown.
    static void SetAchievementRewardObserver(
        std::function<void(MissionData::kCONTENTS_TYPE contentsType, const std::vector<ViewRewardItem>& rewards)> observer);

    // ---- Characters: espers and guides. Flags send the record's current value.
    void ReqEsperUpdateFavorite(const UserEsperData& userEsper, OnRequestHandler callback);
    void ReqEsperUpdateLock(const UserEsperData& userEsper, OnRequestHandler callback);
    void ReqGuideUpdateFavorite(const UserGuideData& userGuide, OnRequestHandler callback);
    void ReqGuideUpdateLock(const UserGuideData& userGuide, OnRequestHandler callback);
    void ReqEsperEquipGuide(const std::string& esperId, const std::string& guideId, OnRequestHandler callback);
    void ReqEsperEquipGuide(const std::vector<EsperPairGuide>& pairs, OnRequestHandler callback);
    void ReqEsperEquipChipset(const std::string& esperId, const std::string& chipsetId, int slotNumber, OnRequestHandler callback);
    void ReqEsperEquipChipset(const std::string& esperId, const std::vector<std::pair<int, std::string>>& pairs,
                              OnRequestHandler callback);
    void ReqEsperLevelUp(const std::string& esperId, const std::vector<UserItemData>& itemList, OnRequestHandler callback);
    void ReqEsperPromotion(const std::string& esperId, OnRequestHandler callback);
    void ReqEsperLimitBreak(const std::string& esperId, OnRequestHandler callback);
    void ReqEsperSkillUp(const std::string& esperId, int skillType, OnRequestHandler callback);
    // Guides of the list go to "useGuideList", items to "useItemList", anything else is skipped.
    void ReqGuideLevelUp(const std::string& guideId, const std::vector<std::shared_ptr<UserElementData>>& itemList,
                         OnRequestHandler callback);
    void ReqGuidePromotion(const std::string& guideId, OnRequestHandler callback);
    void ReqGuideLimitBreak(const std::string& guideId, const std::vector<std::shared_ptr<UserGuideData>>& useGuideList,
                            OnRequestHandler callback);

    // ---- Inventory: decomposition, combination, and the chipsets' lock and upgrades.
    // "itemType" follows the first entry: guides when it is a guide, chipsets otherwise.
    void ReqItemResolve(const std::vector<std::shared_ptr<UserEntityData>>& decomposeData, OnRequestHandler callback);
    void ReqItemMake(int makeItemId, int count, OnRequestHandler callback);
    void ReqChipsetUpdateLock(const UserChipsetData& userChipset, OnRequestHandler callback);
    // Only the items of the list are sent.
    void ReqChipsetLevelUp(const std::string& chipsetId, const std::vector<std::shared_ptr<UserElementData>>& itemList,
                           OnRequestHandler callback);
    void ReqChipsetGrantEssence(const std::string& chipsetId, int slotNumber, OnRequestHandler callback);
    void ReqChipsetResetSubSlotRandom(const std::string& chipsetId, OnRequestHandler callback);
    void ReqChipsetResetSubSlotTarget(const std::string& chipsetId, int targetOption, double targetValue, OnRequestHandler callback);
    void ReqChipsetUpdateSubSlotLock(const std::string& chipsetId, int slotNumber, bool isLock, OnRequestHandler callback);

    // ---- Profile.
    void ReqSetName(const std::string& setName, OnRequestHandler callback);
    void ReqChangeName(const std::string& changeName, OnRequestHandler callback);
    void ReqChangeTitle(int titleId, int slotNumber, OnRequestHandler callback);
    void ReqChangeProfile(int profileCharacterIndex, UserCharacterData::kCLASS profileCharacterType, OnRequestHandler callback);
    void ReqChangeImage(int bookId, OnRequestHandler callback);

    // ---- Gacha, with the exchange of its buy popup.
    // Refused on the client (a message popup, then an error without a node)
    // when the guide storage cannot take one guide per draw.
    void ReqGacha(int gachaIndex, int gachaRepeat, bool isPity, OnRequestHandler callback);
    void ReqGachaPity(int gachaIndex, OnRequestHandler callback);
    // The banner's history, refreshed by a successful answer; the callback
    // always gets a list. No error popup.
    void ReqGachaRecord(int gachaIndex, std::function<void(std::shared_ptr<UserList<UserGachaRecord>>)> callback);
    void ReqItemExchange(int getItemId, int getCount, OnRequestHandler callback);

    // ---- Purchases and the shop.
    // Without a publisher token nothing is sent: the Failed outcome and the
    // abort notices tell the screens. The callback runs for every successful
    // answer, after the merge when the answer lists the purchases; never on error.
    void ReqPurchase(int index, int count, const Receipt* receipt, OnRequestHandler callback);
    // The callback gets the answer's "purchaseList" (taken before the merge).
    void ReqFlashSale(int index, OnRequestHandler callback);
    void ReqGetVcoinInfo(OnRequestHandler callback);
    static void ParseToVcoin(const platform::JSONNode& node, bool isError, const OnRequestHandler& callback);
    // A store purchase finished outside any screen; confirmed when the server grants it.
    void OnPurchase(const std::string& pid, int count, const Receipt& receipt, std::function<void()> confirmPendingPurchase);
    // Run when the success popup closes: for an attendance product, the
    // attendance update, then `notify`, then the package popup unless the
    // package was already running with today's reward unclaimed.
    void MonthlyPurchaseCallback(int index, std::function<void()> notify);
    // No server action exists for it: the callback hears an error at once.
    void ReqCreateSteamShop(int productId, int count, const std::string& description, OnRequestHandler callback);
    // Hands the publisher's coin balance of a successful answer to the publisher.
    static void SetVcoinBalanceReader(std::function<void(const platform::JSONNode& node)> reader);
    // Told of every granted purchase, before the merge.
    static void SetPurchaseTracker(std::function<void(int index)> tracker);
    // Told of a granted purchase's rewards, items inside packages included.
    static void SetTicketPurchaseTracker(std::function<void(int index, const std::vector<ViewRewardItem>& rewards)> tracker);
    // The buy screens' notices of a purchase's outcome: abort on Failed, refresh on Success.
    static void SetPurchaseOutcomeNotifier(std::function<void(kPURCHASE_RESPONSE response)> notifier);
    // Opens the success popup of the rewards (best first); when it closes it runs
    // `monthlyPurchaseCallback` (MonthlyPurchaseCallback of the product) with the screens' notice.
    static void SetPurchaseSuccessPopupOpener(
        std::function<void(int index, const std::vector<ViewRewardItem>& rewards,
                           std::function<void(std::function<void()> notify)> monthlyPurchaseCallback)>
            opener);
    // Opens the attendance package popup of the group, in place of the buy popup.
    static void SetMonthlyPackagePopupOpener(std::function<void(int group)> opener);

    // ---- Events: attendance.
    void ReqAttendanceUpdate(OnRequestHandler callback);
    void ReqAttendanceList(OnRequestHandler callback);

    // ---- Season pass.
    void ReqPassListAll(int groupId, OnRequestHandler callback);
    void ReqPassReward(int passGroup, int level, bool isPaidReward, OnRequestHandler callback);
    void ReqPassRewardAll(int passGroup, OnRequestHandler callback);
    // `level` is the number of levels bought.
    void ReqPassBuyLevel(int passGroup, int level, OnRequestHandler callback);
    static void ReceivedPassReward(int passGroup, const platform::JSONNode& result, bool isError);

    // ---- Roulette.
    void ReqRouletteSpin(int rouletteIndex, int spinRepeat, bool isPity, OnRequestHandler callback);
    void ReqRouletteExchange(int rouletteId, int getCount, OnRequestHandler callback);
    void ReqRouletteGetReceived(int rouletteId, OnRequestHandler callback);
    // The roulette's history, replaced by a successful answer and kept on an
    // error; the callback always gets a list. No error popup.
    void ReqRouletteRecord(int rouletteIndex, std::function<void(std::shared_ptr<UserList<UserRouletteRecord>>)> callback);

    // ---- Exploration.
    struct ExplorationRequest {
        int step = 0;
        int explorationTimeStep = 0;
        std::vector<int> form;
        ExplorationRequest(int index, int timeIndex, std::vector<int> formation)
            : step(index), explorationTimeStep(timeIndex), form(std::move(formation)) {}
    };
    void ReqExploreStart(int index, int timeIndex, const std::vector<int>& formation, OnRequestHandler callback);
    void ReqExploreStart(const std::vector<ExplorationRequest>& explorations, OnRequestHandler callback);
    // Refused on the client (the excess popup, then an error without a node)
    // when the expected rewards together would pass a holding limit. The
    // callback also hears an error answer.
    void ReqExploreReward(const std::vector<int>& indexes, OnRequestHandler callback);
    void ReqExploreGiveup(int index, OnRequestHandler callback);
    // What the exploration screens do with these answers, set at start-up by the
    // game's wiring; unset: logged once, nothing opened or refreshed.
    // After a start's answer, also an error.
    static void SetExploreStartObserver(std::function<void()> observer);
    // After a claim's merge: the reward popup and the screen's refresh.
    static void SetExploreRewardObserver(std::function<void(const std::vector<ViewRewardItem>& rewards)> observer);
    // After a give-up's answer, also an error.
    static void SetExploreGiveupObserver(std::function<void()> observer);

    // ---- Collection: the guiding stories.
    void ReqGuidingStoryReward(int esperIndex, int storyIndex, OnRequestHandler callback);

    // ---- Tutorial.
    void ReqTutorialSave(TutorialDialogueData::kTUTORIAL_GROUP groupId, OnRequestHandler callback);

    // ---- AI chat.
    void ReqAIChatOpen(int groupId, int characterId, const std::string& locale, OnRequestHandler callback);
    void ReqAIChatGetGroupList(OnRequestHandler callback);
    // An answer without "messages" keeps the group's stored messages.
    void ReqAIChatGetChatList(int groupId, int page, const std::string& locale, OnRequestHandler callback);
    void ReqAIChatSend(int groupId, const std::string& message, const std::string& locale, OnRequestHandler callback);
    void ReqAIChatInit(int groupId, OnRequestHandler callback);
    void ReqAIChatSwap(int groupId, OnRequestHandler callback);
    void ReqAIChatRetry(int groupId, int chatId, const std::string& locale, OnRequestHandler callback);
    void ReqAIChatGetReward(int groupId, int level, OnRequestHandler callback);

    // ---- Developer cheats: the console's requests; the server decides whether it takes them.
    void ReqCheatItemAdd(int tid, int count, OnRequestHandler callback);
    void ReqCheatEsperAdd(int tid, OnRequestHandler callback);
    void ReqCheatEsperAllAdd(OnRequestHandler callback);
    void ReqCheatGuideAdd(int tid, int count, OnRequestHandler callback);
    void ReqCheatGuideAllAdd(OnRequestHandler callback);
    void ReqCheatChipsetAdd(int tid, int count, OnRequestHandler callback);
    // "message" is filled only when both dates are set and a message is given.
    void ReqCheatMailAdd(int mailIndex, const std::vector<ViewRewardItem>& rewardData, int64_t startDate, int64_t endDate,
                         const std::vector<UserMailData::Localizing>& message, OnRequestHandler callback);
    // Not merged: the callback gets the answer as it came.
    void ReqCheatDeleteUser(OnRequestHandler callback);
    // Stores the answer's record of that stage, then calls the callback.
    void ReqCheatStageClear(int stageId, OnRequestHandler callback);
    void ReqCheatPassExpAdd(int passId, int level, OnRequestHandler callback);
    void ReqCheatGuideStoryOpenAll(OnRequestHandler callback);
    void ReqCheatUserLevelUp(OnRequestHandler callback);
    void ReqCheatExplorationCompleteAll(OnRequestHandler callback);
    void ReqCheatTutorialClear(OnRequestHandler callback);
    void ReqCheatAttendance(int groupId, OnRequestHandler callback);
    void ReqCheatReturnUserAttendance(int groupId, OnRequestHandler callback);

    // ---- What the layers above give the request client, installed at start-up
    // by the game's wiring: the screens its answers open, the sign-in's
    // accounts, the restart. Until one is installed, using it logs once and
    // the request goes on without it (nothing opened, no account).
    struct PublisherAccount {
        std::string Token;
        std::string UserId;
        bool IsGuest = false;
    };
    // Registers the templates of the screens the answers open, with the manager's own.
    static void SetTemplateRegistrar(std::function<void()> registrar);
    // The login-queue ticket the connect sends.
    static void SetTicketSource(std::function<std::string()> source);
    static void SetPublisherAccountSource(std::function<PublisherAccount()> source);
    // The account the source gives now; empty while none is installed.
    static PublisherAccount CurrentPublisherAccount();
    // Binds the guest publisher profile to the game user; the callback hears whether it did.
    static void SetPublisherBinder(std::function<void(std::function<void(bool)>)> binder);
    // What the connect and the account link prove the player with: the
    // edition's name ("platform-type"), the header of its token, the token and
    // the account's user id. The publisher's edition sends "vt-access-token"
    // and the publisher profile; the cloud editions "fb-access-token" and the
    // cloud user.
    struct SignInCredentials {
        std::string PlatformType;
        std::string TokenHeader;
        std::string Token;
        std::string UserId;
    };
    static constexpr const char* kPUBLISHER_TOKEN_HEADER = "vt-access-token";
    static constexpr const char* kCLOUD_TOKEN_HEADER = "fb-access-token";
    // The edition's credentials, handed over once fetched (nothing when they
    // cannot be had). Without a source the publisher account is sent.
    static void SetSignInCredentialSource(std::function<void(std::function<void(std::optional<SignInCredentials>)>)> source);
    // Told after each successful connect has been merged.
    static void SetConnectObserver(std::function<void()> observer);
    // Opens the login queue when the server turns the player away to wait.
    static void SetLoginQueueOpener(std::function<void()> opener);
    // Restarts the client at the title.
    static void SetRestarter(std::function<void()> restarter);
    // Opens the charge popup for a stage cost the player cannot pay.
    static void SetStaminaChargeOpener(std::function<void(StageReqData::kTYPE)> opener);
    // Opens a one-button message box.
    static void SetMessagePopupOpener(std::function<void(const std::string&)> opener);

    // Template wiring.
    engine::Ref<UIBaseNetworkProgress> m_NetworkProgress;
    engine::Ref<NetworkErrorPopup> m_ServerErrorPopup;

protected:
    void Awake() override;

private:
    struct Entry {
        std::shared_ptr<RequestData> Record;
        OnRequestHandler Callback;
        bool Silent = false;
    };
    struct Outcome {
        std::string Answer = "{}";
        bool IsError = false;
        int Code = 0;
        bool IsClientSide = false;
    };

    void Enqueue(std::shared_ptr<RequestData> request, OnRequestHandler callback, bool silent, bool atHead);
    engine::Routine WorkQueue(Entry entry, bool atHead);
    void ReadOutcome(const platform::HttpCall& call, RequestData& record, Outcome& outcome) const;
    void GiveFeedback(const Entry& entry, const Outcome& outcome);
    double TimeoutSeconds() const;
    int TimeoutCode() const;
    void ShowProgress();
    void HideProgress();
    // A merged request: the answer goes through ParseToUserData before the callback.
    static OnRequestHandler Merged(OnRequestHandler callback);
    // A used item as the growth requests list it: its table id and count.
    static platform::JSONNode ItemEntry(const UserItemData& item);
    static void OpenStaminaCharge(StageReqData::kTYPE needType);
    static void OpenMessagePopup(const std::string& message);

    std::deque<Entry> m_RequestQueue;
    bool m_IsRequesting = false;
    std::map<int, std::function<void()>> m_DictOfErrorAction;
    bool m_IsBlocked = false;
    std::shared_ptr<platform::HttpCall> m_CTS;
    std::optional<ConfigData> m_Timeout;

    static inline std::unique_ptr<PrefabSingleton<NetworkManager>> m_Singleton;
};
