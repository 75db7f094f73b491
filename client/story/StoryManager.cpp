#include "client/story/StoryManager.h"

#include <utility>

#include "client/data/tables/StageTables.h"
#include "client/foundation/render/ResourcesLoad.h"
#include "engine/core/Log.h"

void StoryManager::EnterStory(const StageSeqData& stageData, const std::string& storyFile,
                              std::function<void()> storyEndCallback) {
    // A story in progress keeps the player; the second caller's callback never runs.
    if (m_IsPlaying) {
        engine::Log::Warning("story: " + storyFile + " ignored while " + m_StoryFile + " plays");
        return;
    }
    m_StoryFile = storyFile;
    if (storyFile.empty()) {
        if (storyEndCallback) storyEndCallback();
        return;
    }
    m_IsPlaying = true;
    m_StageIndex = stageData.Index;
    m_StoryEndCallback = std::move(storyEndCallback);
    engine::Log::Info("story: " + storyFile + " of stage " + std::to_string(stageData.Index) + " entered");
}

void StoryManager::EndStory() {
    if (!m_IsPlaying) return;
    m_IsPlaying = false;
    engine::Log::Info("story: " + m_StoryFile + " ended");
    // The callback may enter the next story at once.
    std::function<void()> callback = std::move(m_StoryEndCallback);
    m_StoryEndCallback = nullptr;
    if (callback) callback();
}

std::shared_ptr<engine::Sprite> StoryManager::BackgroundSprite(const std::string& spriteName) const {
    auto it = m_BackgroundPaths.find(ResourceManager::ToLowerInvariant(spriteName));
    if (it == m_BackgroundPaths.end()) return nullptr;
    return ResourcesLoad::LoadObject<engine::Sprite>(kBUNDLE::Backgrounds, it->second, ResourcesLoad::kEXTENSION_PNG);
}

void StoryManager::CacheAssetPaths(bool isForce) {
    if (!isForce && !m_BackgroundPaths.empty()) return;
    m_BackgroundPaths.clear();
    static const platform::Regex kBACKGROUNDS(".*[Bb]ackgrounds/.*");
    ResourcesLoad::CacheResourcePath(kBUNDLE::Backgrounds, kBACKGROUNDS, {"Backgrounds"}, m_BackgroundPaths);
}
