#include "client/app/Initializer.h"

#include "client/app/ReconnectScheduler.h"
#include "client/app/SceneKind.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

void Initializer::ReStart() {
    ++m_RestartCount;
    ReconnectScheduler::Instance()->DeConnected();
    const std::string title = EnumToString(kSCENE::Title);
    engine::Log::Info("restart: back to the title");
    if (engine::SceneManager::IsRegistered(title)) engine::SceneManager::LoadSceneAsync(title);
}
