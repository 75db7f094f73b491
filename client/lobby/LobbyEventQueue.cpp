/*
 * Runs the lobby's arrival popups one after another: an event opens its popup with its own end as
 * the dispose callback, and that end makes the queue start the next event. An event with nothing
 * to show must therefore still call OnEndEvent, or the later ones stay waiting. Events that need
 * the lobby on top park themselves through WaitForLobby and have OnEvent run again, so their
 * OnEvent must bear a second run. The sets of user ids are static, so they outlive the queue and
 * its events.
 */
#include "client/lobby/LobbyEventQueue.h"

#include "client/app/AccountProtectPopup.h"
#include "client/app/GameNoticePopup.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/features/gacha/GachaPickupPopup.h"
#include "client/features/events/DailyRewardFullPopup.h"
#include "client/features/shop/FlashSalePopup.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyUI.h"
#include "client/services/net/NetworkManager.h"

// ---- The queue ------------------------------------------------------------

void LobbyEventQueue::Enqueue(std::shared_ptr<LobbyEvent> event) {
    // Null is dropped here, which lets the queue's other methods dereference its entries without a
    // check.
    if (event) m_Events.push_back(std::move(event));
}

void LobbyEventQueue::DequeueAndInvoke() {
    if (m_Events.empty()) return;
    std::shared_ptr<LobbyEvent> event = std::move(m_Events.front());
    // Removed before it runs, so a nested call from OnEvent finds the next event and not this one
    // again.
    m_Events.pop_front();
    // Kept among the started ones before it runs: an event that ends at once
    // starts the next from inside OnEvent.
    m_ThrowEvents.push_back(event);
    event->OnEvent();
}

void LobbyEventQueue::Dispose() {
    // Taken out first: a disposal may close a popup whose end reaches the queue.
    std::deque<std::shared_ptr<LobbyEvent>> waiting = std::move(m_Events);
    // A moved-from deque is valid but its content is unspecified; clear makes it surely empty.
    m_Events.clear();
    for (const auto& event : waiting) event->Dispose();
    std::deque<std::shared_ptr<LobbyEvent>> started = std::move(m_ThrowEvents);
    m_ThrowEvents.clear();
    for (const auto& event : started) event->Dispose();
}

// ---- The base -------------------------------------------------------------

void LobbyEvent::OnEndEvent() {
    if (m_IsDisposed) return;
    LobbyEventQueue::Instance()->DequeueAndInvoke();
}

std::string LobbyEvent::UserId() {
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}

bool LobbyEvent::WaitForLobby() {
    if (dynamic_cast<LobbyUI*>(UIOrderManager::Instance()->GetTopSUI(true))) return true;
    // Drops an earlier subscription first, so an event that waits twice is still called once per
    // change.
    UnsubscribeTopChange();
    // The subscription holds the event weakly; it is the queue's list of started events that keeps
    // it alive while it waits.
    std::weak_ptr<LobbyEvent> self = weak_from_this();
    UIOrderManager::Instance()->OnChangedTopShow.Add(this, [self](SUI* top) {
        if (auto event = self.lock()) event->OnChangedTopSUI(top);
    });
    return false;
}

void LobbyEvent::OnChangedTopSUI(SUI* top) {
    // Another screen on top leaves the subscription in place, and the wait goes on.
    if (!dynamic_cast<LobbyUI*>(top)) return;
    // Must come before OnEvent, which may call WaitForLobby and subscribe anew; the other order
    // would remove that new subscription.
    UnsubscribeTopChange();
    OnEvent();
}

void LobbyEvent::UnsubscribeTopChange() {
    // Asking HasInstance first keeps a late Dispose from reaching for a manager that no longer
    // exists.
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->OnChangedTopShow.Remove(this);
}

namespace {

// The event's end as a popup's dispose callback; the event lives as long as its popup.
std::function<void()> EndOf(const std::shared_ptr<LobbyEvent>& event) {
    return [event] { event->OnEndEvent(); };
}

} // namespace

// ---- Attendance -------------------------------------------------------------

namespace {
std::deque<const AttendanceGroupData*> AlwaysBoards() {
    std::deque<const AttendanceGroupData*> boards;
    DataManager::Instance()->GetAvailableAttendanceList(boards);
    return boards;
}
std::deque<const AttendanceGroupData*> EventBoards() {
    std::deque<const AttendanceGroupData*> boards;
    DataManager::Instance()->GetAvailableEventList(boards);
    return boards;
}
} // namespace

LobbyEvent_AlwaysAttendance::LobbyEvent_AlwaysAttendance() : LobbyEvent_AlwaysAttendance(AlwaysBoards()) {}

// Members are initialized in declaration order, and m_IsAvailable is declared before
// m_QueueOfData, so boards is tested before the move empties it. Swapping the two declarations
// would break this.
LobbyEvent_AlwaysAttendance::LobbyEvent_AlwaysAttendance(std::deque<const AttendanceGroupData*> boards)
    : m_IsAvailable(!boards.empty()), m_QueueOfData(std::move(boards)) {}

// Only the source of the boards differs; popup and flow come from the base. Being a type of its
// own, it is told apart by IsContainQueue.
LobbyEvent_EventAttendance::LobbyEvent_EventAttendance() : LobbyEvent_AlwaysAttendance(EventBoards()) {}

void LobbyEvent_AlwaysAttendance::OnEvent() {
    if (!m_IsAvailable) return OnEndEvent();
    // The setup callback gets its own copy of the list, but only the pointers are copied, not the
    // boards behind them.
    std::deque<const AttendanceGroupData*> boards = m_QueueOfData;
    DailyRewardFullPopup* popup = PrefabCreator::CreateBundleSUI<DailyRewardFullPopup>(
        [boards](DailyRewardFullPopup* p) {
            p->UpdateUI(boards);
            p->ShowRewardAnimation();
        },
        EndOf(shared_from_this()));
    // Without a popup no dispose callback will come, so the end is reported here to keep the queue
    // moving.
    if (!popup) OnEndEvent();
}

LobbyEvent_MonthlyAttendance::LobbyEvent_MonthlyAttendance() {
    DataManager::Instance()->GetAvailableMonthlyList(m_QueueOfData);
    m_IsAvailable = !m_QueueOfData.empty();
}

void LobbyEvent_MonthlyAttendance::OnEvent() {
    if (!m_IsAvailable) return OnEndEvent();
    std::deque<const AttendanceGroupData*> boards = m_QueueOfData;
    MonthlyPackagePopup* popup = PrefabCreator::CreateBundleSUI<MonthlyPackagePopup>(
        [boards](MonthlyPackagePopup* p) {
            // The list is handed over before the loop, so the popup has its boards when their
            // animations are requested.
            p->m_ListOfRewardDatas.assign(boards.begin(), boards.end());
            for (const AttendanceGroupData* board : boards) p->ShowRewardAnimation(board->Index);
        },
        EndOf(shared_from_this()));
    if (!popup) OnEndEvent();
}

// ---- Pick-up advert ---------------------------------------------------------

std::set<std::string>& LobbyEvent_GachaPickup::OnShown() {
    // Lives until the process ends and is keyed by account, so a second account signed in during
    // the same run still gets its advert.
    static std::set<std::string> shown;
    return shown;
}

LobbyEvent_GachaPickup::LobbyEvent_GachaPickup(const GachaPopupData& data) : m_GachaPopupIndex(data.Index) {}

void LobbyEvent_GachaPickup::OnEvent() {
    const GachaPopupData* data = TableManager::Instance()->GetGachaPopupData(m_GachaPopupIndex);
    const std::string user = UserId();
    // Tested before the wait, so an advert that is void or already shown does not hold up the
    // queue until the lobby is on top. After a wait the tests run again, since tables or account
    // may have changed meanwhile.
    if (!data || !data->IsValid() || OnShown().contains(user)) return OnEndEvent();
    if (!WaitForLobby()) return;
    const int index = m_GachaPopupIndex;
    GachaPickupPopup* popup = PrefabCreator::CreateBundleSUI<GachaPickupPopup>(
        [index](GachaPickupPopup* p) {
            if (const GachaPopupData* row = TableManager::Instance()->GetGachaPopupData(index)) p->UpdatePopup(*row);
        },
        EndOf(shared_from_this()));
    if (!popup) return OnEndEvent();
    // Marked only once the popup exists; a failed creation leaves the advert open for a later
    // visit.
    OnShown().insert(user);
}

void LobbyEvent_GachaPickup::Dispose() {
    UnsubscribeTopChange();
    LobbyEvent::Dispose();
}

// ---- Flash sale -------------------------------------------------------------

std::set<std::string>& LobbyEvent_FlashSale::OnEvented() {
    static std::set<std::string> evented;
    return evented;
}

void LobbyEvent_FlashSale::OnEvent() {
    if (!WaitForLobby()) return;
    // A sleeping observer or a tutorial asks nothing and answers nothing:
    // waiting for it would hold every later event of the visit.
    if (FlashShopObserver::Instance()->IsSleep() || TutorialHooks::IsRunnerPlaying()) return OnEndEvent();
    std::weak_ptr<LobbyEvent> self = weak_from_this();
    // Remove before Add keeps this event from being subscribed twice.
    BaseFlashSalePopup::OnDispose().Remove(this);
    BaseFlashSalePopup::OnDispose().Add(this, [self] {
        if (auto event = self.lock()) event->OnEndEvent();
    });
    FlashShopObserver::Instance()->CheckFlashSale([self] {
        // The cast down is valid because self was made from this very LobbyEvent_FlashSale.
        if (auto event = std::static_pointer_cast<LobbyEvent_FlashSale>(self.lock())) event->NoFlashSaleOpen();
    });
}

void LobbyEvent_FlashSale::NoFlashSaleOpen() {
    // The observer may answer after the event has ended or been disposed; such an answer must not
    // open an offer.
    if (m_IsEnded || IsDisposed()) return;
    const std::vector<const ShopFlashSaleData*> open = DataManager::Instance()->OpendFlashShopDataAll();
    // The test for an empty list also protects the front() call below.
    if (OnEvented().contains(UserId()) || open.empty()) return OnEndEvent();
    FlashShopObserver::OrderFlashShopDatas(open).front()->CreateBuyPopup();
    // No offer popup could be made: nothing would ever end the event.
    for (SUI* screen : UIInstanceManager::Instance()->Registered())
        if (dynamic_cast<BaseFlashSalePopup*>(screen)) return;
    OnEndEvent();
}

void LobbyEvent_FlashSale::OnEndEvent() {
    // A popup's closing and the observer may both report the end.
    if (m_IsEnded || IsDisposed()) return;
    // Set before the calls below, so an end reported again from inside them stops at the guard.
    m_IsEnded = true;
    // Ends without an offer count too, for instance during a tutorial: NoFlashSaleOpen then opens
    // nothing more for this account in this run.
    OnEvented().insert(UserId());
    Unsubscribe();
    UIInstanceManager::Instance()->Notify<LobbyUI>(LobbyUI::kNOTIFY::SubscribeFlashShopEvent);
    // Comes last because it may start the next event at once, and by then this one's subscriptions
    // must be gone.
    LobbyEvent::OnEndEvent();
}

void LobbyEvent_FlashSale::Unsubscribe() {
    BaseFlashSalePopup::OnDispose().Remove(this);
    UnsubscribeTopChange();
}

void LobbyEvent_FlashSale::Dispose() {
    Unsubscribe();
    LobbyEvent::Dispose();
}

// ---- Notices ----------------------------------------------------------------

void LobbyEvent_Notice::OnEvent() {
    if (!WaitForLobby()) return;
    DataManager* data = DataManager::Instance();
    std::shared_ptr<LocalUserData> userData = data->LocalUserData();
    // 0: never chosen, however early the clock reads.
    const bool ignoredToday =
        userData && userData->IGNORE_NOTICE_COOLTIME != 0 && !Utility::IsValidFromResetTime(userData->IGNORE_NOTICE_COOLTIME);
    // Read before it is set, so this pass still sees the old value: false lets the notices open,
    // and a later pass reads true and ends. The flag is saved before the request, so a failed
    // request uses it up as well.
    const bool shown = data->LocalData().IS_LOBBY_NOTICE_SHOWN;
    data->LocalData().IS_LOBBY_NOTICE_SHOWN = true;
    data->LocalData().Save();
    if (ignoredToday || shown) return OnEndEvent();
    std::weak_ptr<LobbyEvent> self = weak_from_this();
    NetworkManager::Instance()->ReqNotificationList([self](const platform::JSONNode&, bool isError) {
        auto event = self.lock();
        // The reply may arrive after the lobby visit is over; a disposed event must neither open a
        // popup nor end again.
        if (!event || event->IsDisposed()) return;
        const auto& notices = DataManager::Instance()->NotificationData();
        // An error or an empty list still ends the event, so the popups behind it get their turn.
        if (isError || !notices || notices->empty()) return event->OnEndEvent();
        GameNoticePopup* popup = PrefabCreator::CreateBundleSUI<GameNoticePopup>(
            [](GameNoticePopup* p) {
                UIOrderManager::Instance()->SetTopSUI(p);
                p->UpdateUI();
            },
            EndOf(event));
        if (!popup) event->OnEndEvent();
    });
}

void LobbyEvent_Notice::Dispose() {
    UnsubscribeTopChange();
    LobbyEvent::Dispose();
}

// ---- Account protection -----------------------------------------------------

std::set<std::string>& LobbyEvent_AccountProtect::OnEvented() {
    static std::set<std::string> evented;
    return evented;
}

void LobbyEvent_AccountProtect::OnEvent() {
    if (!WaitForLobby()) return;
    DataManager* data = DataManager::Instance();
    const bool ask = data->SettingData().LOGIN_TYPE == kLOGIN_TYPE::Guest && !data->IsConnectDifferentPlatform(kLOGIN_TYPE::Guest) &&
                     !OnEvented().contains(UserId());
    // This end also goes through the override below, so an account that did not qualify is entered
    // in OnEvented and not asked later in the same run.
    if (!ask) return OnEndEvent();
    AccountProtectPopup* popup = PrefabCreator::CreateBundleSUI<AccountProtectPopup>(
        [](AccountProtectPopup* p) { UIOrderManager::Instance()->SetTopSUI(p); }, EndOf(shared_from_this()));
    if (!popup) OnEndEvent();
}

void LobbyEvent_AccountProtect::OnEndEvent() {
    OnEvented().insert(UserId());
    // Done before the base call, which may start the next event immediately.
    UnsubscribeTopChange();
    LobbyEvent::OnEndEvent();
}

void LobbyEvent_AccountProtect::Dispose() {
    UnsubscribeTopChange();
    LobbyEvent::Dispose();
}
