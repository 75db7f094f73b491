#include "client/app/ActiveUserTracker.h"

#include "client/net/NetworkManager.h"
#include "engine/scene/SceneManager.h"

void ActiveUserTracker::DirectUpdateSession() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->Name() == "Title") return;
    if (NetworkManager* net = NetworkManager::Instance()) net->ReqSessionUpdate(nullptr);
}
