#include "client/app/Initializer.h"

#include "client/app/ReconnectScheduler.h"
#include "client/app/SceneKind.h"
#include "client/foundation/text/TextManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

void Initializer::ReStart() {
    ++m_RestartCount;
    ReconnectScheduler::Instance()->DeConnected();
    const std::string title = EnumToString(kSCENE::Title);
    engine::Log::Info("restart: back to the title");
    if (engine::SceneManager::IsRegistered(title)) engine::SceneManager::LoadSceneAsync(title);
}

bool Initializer::InitializeBundleRes() {
    using kTEXT = TextManager::kTEXT_TYPE;
    TextManager* texts = TextManager::Instance();
    bool loaded = texts->LoadBundleTextFile(kTEXT::Bundle, kBUNDLE::Scripts, "Scripts/STRING/STRING_BUNDLE", ".json");
    loaded = texts->LoadBundleTextFile(kTEXT::MainStory, kBUNDLE::Scripts, "Scripts/STRING/STRING_STORY", ".json") && loaded;
    return texts->LoadBundleTextFile(kTEXT::GuidingStory, kBUNDLE::Scripts, "Scripts/STRING/STRING_GUIDE", ".json") && loaded;
}
