#include "client/app/ReconnectScheduler.h"

#include "client/app/Initializer.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/StringExtension.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "platform/DateTime.h"

namespace {
// Above every screen canvas: the notice is the one thing left to touch.
constexpr int kSORTING_ORDER = 30000;

// Whether the moment, shifted back by the reset offset, lies on another Korean
// calendar date than now. Asked of now it tells whether today's reset hour is
// still ahead, so the reconnect waits for the reset hour even after a sleep of
// several days.
bool IsPastResetDate(int64_t utc, int64_t resetMs) {
    return Utility::IsDateDifferent(platform::UtcToKoreanTime(utc - resetMs), ServerClock::GetKST());
}

// A battle or a story is being played: its end is reported to the server (a
// stage's clear, its rewards) and the player is shown the result, so the new day
// waits for the player to be back. Blocking in the middle would refuse that
// report and leave its result screen waiting for good.
bool IsPlayingAStage() {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active) return false;
    const int scene = active->BuildIndex();
    return scene == static_cast<int>(kSCENE::InGame) || scene == static_cast<int>(kSCENE::Story);
}
} // namespace

ReconnectScheduler* ReconnectScheduler::Instance() {
    if (!m_Singleton) {
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        m_Singleton = std::make_unique<PrefabSingleton<ReconnectScheduler>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void ReconnectScheduler::RegisterTemplate() {
    CommonPopup::RegisterTemplate();
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        root.AddComponent<engine::Canvas>()->SetSortingOrder(kSORTING_ORDER);
        root.AddComponent<engine::GraphicRaycaster>();
        auto* scheduler = root.AddComponent<ReconnectScheduler>();
        std::shared_ptr<const engine::Template> popup = engine::Resources::Load(PrefabPaths::GetPath<CommonPopup>());
        if (engine::SceneObject* copy = popup ? engine::Instantiate(*popup, root.GetTransform()) : nullptr) {
            copy->SetActive(false);
            scheduler->m_ReconnectPopup = copy->GetComponent<CommonPopup>();
        }
    });
}

void ReconnectScheduler::OnConnected() {
    const std::shared_ptr<::UserData>& user = DataManager::Instance()->UserData();
    if (!user || !user->userInfo) {
        engine::Log::Error("reconnect scheduler: connected without user information");
        return;
    }
    m_LastConnectTime = user->userInfo->lastConnectDate;
    m_IsReconnecting = false;
}

void ReconnectScheduler::DeConnected() { m_LastConnectTime = 0; }

void ReconnectScheduler::FixedUpdate() {
    if (m_LastConnectTime == 0 || IsPlayingAStage()) return;
    int64_t reset = 0;
    TableManager::Instance()->ResetTime(reset);
    if (IsPastResetDate(m_LastConnectTime, reset) && !IsPastResetDate(ServerClock::GetUniversalTime(), reset)) OnReconnect();
}

void ReconnectScheduler::OnReconnect() {
    m_IsReconnecting = true;
    NetworkManager* network = NetworkManager::Instance();
    network->BlockRequest();
    network->CancelRequest();
    if (CanvasManager::HasInstance())
        for (kTAG tag : {kTAG::UICanvas, kTAG::PopupCanvas})
            if (engine::GraphicRaycaster* raycaster = CanvasManager::Instance()->GetGraphicRaycaster(tag)) raycaster->SetEnabled(false);
    m_LastConnectTime = 0;
    int64_t reset = 0;
    const ConfigData* row = TableManager::Instance()->ResetTime(reset);
    const int textId = row ? StringExtension::ToInt(row->StringValue) : 0;
    engine::Log::Info("daily reset passed: requests blocked until the restart");
    CommonPopup* popup = m_ReconnectPopup.Get();
    if (!popup) {
        engine::Log::Error("reconnect scheduler: no notice to show; restarting");
        ConfirmReconnect();
        return;
    }
    popup->SetEscapeEvent(false);
    engine::Ref<ReconnectScheduler> self(this);
    popup->ShowOneButtonPopup(TextManager::Instance()->GetBundleText(textId), std::nullopt, [self] {
        ReconnectScheduler* scheduler = self.Get();
        if (!scheduler) return;
        if (CommonPopup* shown = scheduler->m_ReconnectPopup.Get()) shown->Hide();
        scheduler->ConfirmReconnect();
    });
    // The box belongs to the scheduler's own object: it is put away, not destroyed.
    popup->SetHideAnimationEnd([self] {
        if (ReconnectScheduler* scheduler = self.Get())
            if (CommonPopup* shown = scheduler->m_ReconnectPopup.Get()) shown->GetSceneObject()->SetActive(false);
    });
}

void ReconnectScheduler::ConfirmReconnect() {
    m_IsReconnecting = false;
    NetworkManager::Instance()->UnblockRequest();
    Initializer::Instance()->ReStart();
}
