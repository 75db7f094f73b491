/*
 * Turns game actions into queued server requests and feeds the answers back into the player's
 * data. A request method builds its JSON body at once and appends path, body and callback to a
 * first-in, first-out queue, from which PopPending hands them out. Player-data requests wrap their
 * callback, so that a good answer is merged before the caller hears of it. The clock methods
 * derive the present time from the last server stamp and the local tick.
 */
#include "client/net/NetworkManager.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "engine/core/Log.h"
#include "platform/DateTime.h"

NetworkManager* NetworkManager::Instance() {
    if (!m_Singleton) {
        // The singleton is made from the template at this path, so one has to be registered before
        // the next line; a template already registered there is kept.
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        m_Singleton = std::make_unique<PrefabSingleton<NetworkManager>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void NetworkManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) { root.AddComponent<NetworkManager>(); });
}

// The path is stored as given, "{0}" included, so whoever takes the request out still has that
// placeholder to fill.
void NetworkManager::Queue(std::string path, bool silent, OnRequestHandler callback, platform::JSONNode body) {
    m_Queue.push_back({std::move(path), silent, std::move(callback), std::move(body)});
}

void NetworkManager::QueueMerged(std::string path, bool silent, platform::JSONNode body, OnRequestHandler callback) {
    // The wrapper owns the caller's callback and uses only a static method, so it does not depend
    // on this object when the answer comes.
    Queue(
        std::move(path), silent,
        [callback = std::move(callback)](const platform::JSONNode& node, bool isError) {
            ParseToUserData(node, isError, callback);
        },
        std::move(body));
}

void NetworkManager::ReqLogout(OnRequestHandler callback) { Queue("/api/v{0}/logout", false, std::move(callback)); }

void NetworkManager::ReqSessionUpdate(OnRequestHandler callback) {
    Queue("/api/v{0}/game/sessionUpdate", true, std::move(callback));
}

std::optional<NetworkManager::PendingRequest> NetworkManager::PopPending() {
    if (m_Queue.empty()) return std::nullopt;
    PendingRequest request = std::move(m_Queue.front());
    m_Queue.pop_front();
    return request;
}

// The merge comes first so that the callback can already read the new state from DataManager. On
// an error the player's data stays untouched, but the callback still runs.
void NetworkManager::ParseToUserData(const platform::JSONNode& node, bool isError, const OnRequestHandler& callback) {
    if (!isError) DataManager::Instance()->ParseToUserData(node);
    if (callback) callback(node, isError);
}

void NetworkManager::ReqStageStart(int stageIndex, OnRequestHandler callback) {
    ReqStageStart(stageIndex, 0, false, std::move(callback));
}

void NetworkManager::ReqStageStart(int stageIndex, int formationIndex, bool isExperienceMode, OnRequestHandler callback) {
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(stageIndex);
    // An unknown stage is answered inside this call, before it returns, so a caller must be ready
    // for its callback to run at once.
    if (!stage) {
        engine::Log::Error("stage start: no stage row " + std::to_string(stageIndex));
        if (callback) callback(platform::JSONNode(), true);
        return;
    }
    const StageReqData& cost = stage->Reqtype;
    if (!cost.IsFree() && !cost.IsHavingReqCurrency()) {
        if (callback) callback(platform::JSONNode(), true);
        // The popup's setup captures this copy rather than the cost, which belongs to a table row
        // that a table reload replaces.
        const StageReqData::kTYPE needType = cost.NeedType();
        PrefabCreator::CreateBundleSUI<StaminaChargePopup>([needType](StaminaChargePopup* popup) {
            popup->QuestionPopup(needType);
            popup->Show();
        });
        return;
    }
    platform::JSONNode body = platform::JSONNode::NewObject();
    body.Set("stageId", stageIndex);
    body.Set("formationNum", formationIndex);
    body.Set("isNPC", isExperienceMode);
    QueueMerged("/api/v{0}/stage/enter", false, std::move(body), std::move(callback));
}

// Stage and clear data are written into the body before this returns, so the caller's clearData
// need not outlive the call.
void NetworkManager::ReqStageEnd(int stageIndex, bool isClear, const ClearData& clearData, OnRequestHandler callback) {
    platform::JSONNode body = platform::JSONNode::NewObject();
    body.Set("stageId", stageIndex);
    body.Set("isClear", isClear);
    body.Set("clearData", platform::ToJSON(clearData));
    QueueMerged("/api/v{0}/stage/end", false, std::move(body), std::move(callback));
}

void NetworkManager::ReqAutoChargeStamina(OnRequestHandler callback) {
    QueueMerged("/api/v{0}/item/autoChargeState", true, platform::JSONNode::NewObject(), std::move(callback));
}

int64_t NetworkManager::GetUniversalTime() {
    return DataManager::Instance()->ServerDT() + static_cast<int64_t>(GameManager::Instance()->GetTick() * 1000.0);
}

int64_t NetworkManager::GetKST() { return platform::UtcToKoreanTime(GetUniversalTime()); }

int64_t NetworkManager::GetLocalCurrentTime() { return platform::UtcToLocalTime(GetUniversalTime()); }

void NetworkManager::ReqUpdateLobby(const UserLobbyData& lobbyData, OnRequestHandler callback) {
    using LOBBY_CHARACTER = BookData::LOBBY_CHARACTER;
    platform::JSONNode body = platform::JSONNode::NewObject();
    body.Set("lobbyImageType", static_cast<int>(lobbyData.LobbyCharacterType()));
    // The characters go out as one flat list. A lobby type other than Illust or Spine sends it
    // empty.
    platform::JSONNode characters = platform::JSONNode::NewArray();
    if (lobbyData.LobbyCharacterType() == LOBBY_CHARACTER::Illust) {
        for (int value : lobbyData.LobbyCharacterIllust().GetEnumerator()) characters.Add(value);
    } else if (lobbyData.LobbyCharacterType() == LOBBY_CHARACTER::Spine) {
        // Empty slots are skipped without a placeholder: with the middle one of three slots empty,
        // the third slot's values directly follow the first's.
        for (const UserLobbyData::LobbyCharacter& slot : lobbyData.LobbyCharacters())
            if (!UserLobbyData::LobbyCharacter::IsEmpty(slot.Index))
                for (int value : slot.GetEnumerator()) characters.Add(value);
    }
    body.Set("lobbyCharacter", characters);
    platform::JSONNode background = platform::JSONNode::NewArray();
    for (int value : lobbyData.LobbyBackgroundData().GetEnumerator()) background.Add(value);
    body.Set("lobbyBackground", background);
    body.Set("lobbyBGM", lobbyData.LobbyBGMData().GetValue());

    QueueMerged("/api/v{0}/game/updateLobby", true, std::move(body), std::move(callback));
}

// The row is copied, so it stays valid when the tables reload; calling this again after a reload
// picks up the new row, or clears the old one if it is gone.
void NetworkManager::LoadTimeout() {
    const ConfigData* row = TableManager::Instance()->GetConfigData("Loading_Timeout");
    m_LoadingTimeout = row ? std::optional<ConfigData>(*row) : std::nullopt;
}
