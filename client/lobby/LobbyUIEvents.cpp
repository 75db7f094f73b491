/*
 * Decides what greets the player on arriving in the lobby, by filling one shared event queue in a
 * fixed order. The attendance boards go first and are guarded against duplicates; the other events
 * are appended on each call.
 */
#include "client/data/player/DataManager.h"
#include "client/data/tables/GachaTables.h"
#include "client/lobby/LobbyEventQueue.h"
#include "client/lobby/LobbyUI.h"
#include "client/services/net/NetworkManager.h"

namespace {
constexpr const char* kATTENDANCE_SORT = "Lobby_Attendance_Sort";
constexpr int kSORT_ALWAYS = 1;
constexpr int kSORT_MONTHLY = 2;

// A kind that is still queued is skipped, so a value repeated in the configured list adds no
// second board.
template <typename T>
void EnqueueOnce() {
    LobbyEventQueue* queue = LobbyEventQueue::Instance();
    if (!queue->IsContainQueue<T>()) queue->Enqueue(std::make_shared<T>());
}
} // namespace

void LobbyUI::SetAttendanceLobbyEvent() {
    // Which boards show is decided before the check-in changes the player's data.
    const bool available = DataManager::Instance()->IsAvailableAttendance();
    if (const ConfigData* row = TableManager::Instance()->GetConfigData(kATTENDANCE_SORT)) {
        for (const auto& value : row->ConfigValue) {
            const int kind = value.ToInt();
            // Values other than 1 and 2 count as event boards: starting from an empty queue, 2, 1,
            // 3, 4 gives monthly, always, event, and the 4 adds nothing.
            if (kind == kSORT_MONTHLY) EnqueueOnce<LobbyEvent_MonthlyAttendance>();
            else if (kind == kSORT_ALWAYS) EnqueueOnce<LobbyEvent_AlwaysAttendance>();
            else EnqueueOnce<LobbyEvent_EventAttendance>();
        }
    }
    // Sent even when the sort row is missing, as the check-in does not depend on a board being
    // queued.
    if (available) NetworkManager::Instance()->ReqAttendanceUpdate(nullptr);
}

void LobbyUI::EnqueueLobbyEvents() {
    SetAttendanceLobbyEvent();
    LobbyEventQueue* queue = LobbyEventQueue::Instance();
    for (const GachaPopupData* row : TableManager::Instance()->GetValidGachaPopups())
        queue->Enqueue(std::make_shared<LobbyEvent_GachaPickup>(*row));
    queue->Enqueue(std::make_shared<LobbyEvent_FlashSale>());
    queue->Enqueue(std::make_shared<LobbyEvent_Notice>());
    queue->Enqueue(std::make_shared<LobbyEvent_AccountProtect>());
}
