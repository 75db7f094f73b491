#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/foundation/core/Singleton.h"
#include "engine/assets/AssetTypes.h"

class StageSeqData;

// The story player's entry. It keeps the story it was asked to play until the
// player reports that story's end, then runs the caller's end callback.
class StoryManager : public SingletonGameObject<StoryManager> {
public:
    BRACKWEN_CLASS_NAME("StoryManager")

    // Plays the script `storyFile` for the stage; `storyEndCallback` runs when it has ended,
    // at once for an empty name. Ignored, its callback never run, while a story plays.
    void EnterStory(const StageSeqData& stageData, const std::string& storyFile, std::function<void()> storyEndCallback);

    bool IsPlaying() const { return m_IsPlaying; }
    const std::string& CurrentStoryFile() const { return m_StoryFile; }
    int CurrentStageIndex() const { return m_StageIndex; }
    // The current story has ended: its end callback runs once.
    void EndStory();

    // The background of that file name (any case) from the Backgrounds pack;
    // null when the name is not in m_BackgroundPaths.
    std::shared_ptr<engine::Sprite> BackgroundSprite(const std::string& spriteName) const;
    // Lower-case file name -> pack path, filled with ResourcesLoad::CacheResourcePath.
    std::map<std::string, std::string> m_BackgroundPaths;
    // Collects the story backgrounds of the Backgrounds pack, when none are
    // known yet or when forced (after new packs).
    void CacheAssetPaths(bool isForce);

    // The stage row of the story or battle in progress; null when none.
    const StageSeqData* m_CurrentStageData = nullptr;

private:
    bool m_IsPlaying = false;
    int m_StageIndex = 0;
    std::string m_StoryFile;
    std::function<void()> m_StoryEndCallback;
};
