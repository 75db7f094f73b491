#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/foundation/content/AssetPathFilter.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/Singleton.h"
#include "client/story/StoryData.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "platform/JSONNode.h"
#include "platform/Regex.h"

class StoryScene;
class StoryDirector;
namespace Brackwen::StoryMode {
class StoryTitle;
}

// The entry to the story player: it loads a story script into its steps and
// choices, decides whether an entered story is skipped, changes to the story
// scene (behind the title card for a stage's opening story), serves the scene
// with step navigation and choices, and ends a story: the ending card where the
// story calls for one, the caller's end callback, and the story's sound
// silenced. It also holds the stage being played, which the battle reads.
class StoryManager : public SingletonGameObject<StoryManager> {
public:
    BRACKWEN_CLASS_NAME("StoryManager")
    using StoryData = Brackwen::StoryMode::StoryData;
    // Step number to the step's rows in file order, in the order the steps were first met.
    using StepTable = tsl::ordered_map<int, std::vector<StoryData>>;

    static constexpr const char* kPATH_BACKGROUND_ASSET = "Backgrounds/ScenarioBG/";
    static constexpr const char* kPATH_BACKGROUND_ETC_ASSET = "Backgrounds/Etc/";
    static constexpr float kSOUND_FADE_SECONDS = 0.75f;
    static const AssetPathFilter& CachingStoryPath();
    static const AssetPathFilter& CachingBackgroundPath();

    // The stage being played; set by the battle's entry and by EnterStory. Null when none.
    const StageSeqData* m_CurrentStageData = nullptr;
    StepTable CurrentStoryDatas;
    // Choice group to (branch number to the step number of the branch start).
    std::map<int, std::map<int, int>> m_SelectDatas;
    // Lower-case file name to its path in the Scripts and the Backgrounds pack.
    std::map<std::string, std::string> m_StoryFilePaths;
    std::map<std::string, std::string> m_BackgroundFilePaths;

    // Plays the story for the stage; `storyEndCallback` runs once when it ends
    // or is skipped (none: the lobby loads). Dropped while a story plays: that
    // call's callback never runs.
    void EnterStory(const StageSeqData& stageSeqData, const std::string& storyFile, std::function<void()> storyEndCallback);
    // A replay from the collection, never skipped.
    void EnterCollectionStory(const StageSeqData& stageSeqData, const std::string& storyFile, std::function<void()> storyEndCallback);
    // The title card's texts, after EnterStory, in place of the stage's.
    void UpdateEnterTitle(const std::string& title, const std::string& subTitle);

    // Fills both path caches from the packs, or from the lists given; the first
    // path of a name wins. With `foreceRefresh` both are emptied first.
    void CacheAssetPaths(bool foreceRefresh, const std::vector<std::string>* scriptPaths = nullptr,
                         const std::vector<std::string>* backgroundPaths = nullptr);
    void ClearPathCache() { m_StoryFilePaths.clear(); }
    // A story background by name (any case); null when the name is not cached.
    std::shared_ptr<engine::Sprite> BackgroundSprite(const std::string& spriteName) const;

    void InitStoryDatas();
    void LoadStoryDatas();
    // Rows into steps: a row joins the step of its Index, or, in a chain group,
    // the step of the group's first row.
    void LoadStoryDatas(std::vector<StoryData> rows);
    void LoadSelectTable();
    // The first rows of the branch starts of the group, lowest branch first.
    std::vector<StoryData> GetSelectDatas(int groupIndex) const;
    int NextIndex(int fromIndex) const;
    int BeforeIndex(int fromIndex) const;

    bool CanSkipStory(const StageSeqData& stageSeqData) const;
    static bool IsBattleStage(StageSeqData::kSTAGE_TYPE stageType);

    void SetStoryScene(StoryScene* storyScene, StoryDirector* storyDirector = nullptr);
    StoryScene* GetStoryScene() const;
    StoryDirector* GetStoryDirector() const;
    bool IsEnabledAuto() const;
    bool IsEnabledView() const;

    // Ends the story: the ending card when the story calls for it, whose end
    // point then ends it, else the end callback at once.
    void OnStoryEndCallback(bool withToBeContinue);
    // Runs the end callback once, then silences the story's voices, music and sounds.
    void TriggerStoryEndCallback();
    static void DefaultEndCallback();
    // As the skip button, with the lobby as the end callback when none is set.
    void EscapeStory();

    bool IsPlayingStory() const { return m_IsPlayingStory; }
    void SetIsPlayingStory(bool playing) { m_IsPlayingStory = playing; }
    const std::string& StoryFile() const { return m_StoryFile; }
    void SetStoryFile(const std::string& storyFile) { m_StoryFile = storyFile; }
    // Counts the entries that were not dropped, skipped ones included.
    int EnteredCount() const { return m_EnteredCount; }
    Brackwen::StoryMode::StoryTitle* StoryLoading() const;

    // A story left by a restart must not block the next one.
    void DisposeObject() override;

    // Each element of an array node, or the one object node, mapped onto a T
    // and appended; elements that do not map are skipped, the first one logged.
    template <typename T>
    static void ParseToArray(const platform::JSONNode& node, std::vector<T>& list);

private:
    void ShowTitleCard(const StageSeqData& stage);
    void EndEntryAtOnce();

    std::function<void()> m_StoryEndCallback;
    std::string m_StoryFile;
    // Steps in ascending order of their numbers.
    std::vector<int> m_StepNumbers;
    engine::Ref<StoryScene> m_StoryScene;
    engine::Ref<StoryDirector> m_StoryDirector;
    engine::Ref<Brackwen::StoryMode::StoryTitle> m_StoryLoading;
    bool m_IsPlayingStory = false;
    bool m_IsCollection = false;
    int m_EnteredCount = 0;
    // The stage of the story when it is not a table row (a guiding story's record).
    StageSeqData m_StoryStage;
};

template <typename T>
void StoryManager::ParseToArray(const platform::JSONNode& node, std::vector<T>& list) {
    std::string firstError;
    size_t skipped = 0;
    auto add = [&](const platform::JSONNode& element) {
        std::string error;
        if (auto row = platform::MapJSON<T>(element, &error); row && element.IsObject()) list.push_back(std::move(*row));
        else if (skipped++ == 0) firstError = element.IsObject() ? error : "not an object";
    };
    if (node.IsArray()) {
        for (int i = 0; i < node.Count(); ++i) add(node[i]);
    } else if (node.IsObject()) {
        add(node);
    }
    if (skipped > 0) engine::Log::Warning("story: " + std::to_string(skipped) + " rows skipped, the first: " + firstError);
}
