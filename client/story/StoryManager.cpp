/*
 * Runs one story at a time, from the request to enter it to the callback that ends it. EnterStory
 * settles the stage record, reads the script into steps and choices, then either finishes at once
 * or loads the story scene. NextIndex, BeforeIndex and GetSelectDatas answer questions about those
 * steps while they stay loaded. Endings pass through OnStoryEndCallback, which may put up a
 * closing card first, to TriggerStoryEndCallback, which gives up the stored callback.
 * CacheAssetPaths has to fill the path maps beforehand, since scripts and backgrounds are found
 * through them.
 */
#include "client/story/StoryManager.h"

#include <algorithm>
#include <utility>

#include "client/app/SceneLoader.h"
#include "client/app/SettingManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/CollectionsExtension.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryEnding.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "client/story/StoryScene.h"
#include "client/story/StoryTitle.h"

using Brackwen::StoryMode::StoryEnding;
using Brackwen::StoryMode::StoryTitle;

// What ".*[Ss]cripts/[Ss]tory.*" finds.
const AssetPathFilter& StoryManager::CachingStoryPath() {
    static const AssetPathFilter kFILTER{"Scripts/Story"};
    return kFILTER;
}

// What ".*[Bb]ackgrounds/([Ss]cenario[Bb][Gg]|[Ee]tc).*" finds.
const AssetPathFilter& StoryManager::CachingBackgroundPath() {
    static const AssetPathFilter kFILTER{"Backgrounds/ScenarioBG", "Backgrounds/Etc"};
    return kFILTER;
}

// ---- Entering ------------------------------------------------------------------------

void StoryManager::EnterStory(const StageSeqData& stageSeqData, const std::string& storyFile, std::function<void()> storyEndCallback) {
    // The story in progress keeps the player; the dropped call's callback never runs.
    if (m_IsPlayingStory) {
        engine::Log::Warning("story: " + storyFile + " dropped while " + m_StoryFile + " plays");
        return;
    }
    m_StoryFile = storyFile;
    // Counts entries with an empty file and skipped stories too, but not dropped calls.
    ++m_EnteredCount;
    StoryMosaicCoverManager::Instance()->Initialize();
    // No script means nothing to play: the callback runs at once, and the stage, the steps and the
    // playing flag keep their values. A null callback is not replaced by the default here.
    if (storyFile.empty()) {
        if (storyEndCallback) storyEndCallback();
        return;
    }
    m_StoryEndCallback = storyEndCallback ? std::move(storyEndCallback) : std::function<void()>(&StoryManager::DefaultEndCallback);

    // The battle reads the stage through this pointer long after the call: a
    // table row is kept as it is, any other record is copied here.
    const StageSeqData* row = TableManager::Instance()->GetStageSeqData(stageSeqData.Index);
    // A row counts as the same stage if it is the very object passed in or names the same two
    // direction files. A record that reuses a table Index with other files is therefore copied
    // instead.
    if (row && (row == &stageSeqData ||
                (row->DirectionFile1 == stageSeqData.DirectionFile1 && row->DirectionFile2 == stageSeqData.DirectionFile2))) {
        m_CurrentStageData = row;
    } else {
        // The caller may pass m_StoryStage itself, handed out earlier through m_CurrentStageData;
        // it is then already in place.
        if (&stageSeqData != &m_StoryStage) m_StoryStage = stageSeqData;
        m_CurrentStageData = &m_StoryStage;
    }
    const StageSeqData& stage = *m_CurrentStageData;

    // The order matters: the old steps go first, because loading appends to what is there, and the
    // choice table is built from the loaded steps. A script that fails to load leaves both empty,
    // and entry still goes on.
    InitStoryDatas();
    LoadStoryDatas();
    LoadSelectTable();

    if (CanSkipStory(stage)) {
        engine::Log::Info("story: " + storyFile + " of stage " + std::to_string(stage.Index) + " skipped");
        m_IsPlayingStory = false;
        // Taken out of the member before the call, so a callback that enters another story can
        // store its own without losing it.
        std::function<void()> callback = std::exchange(m_StoryEndCallback, nullptr);
        if (callback) callback();
        return;
    }
    m_IsPlayingStory = true;
    engine::Log::Info("story: " + storyFile + " of stage " + std::to_string(stage.Index) + " entered");
    if (SoundPlayer* music = SoundManager::Instance()->BgmPlayer()) music->StopWithFade(kSOUND_FADE_SECONDS);

    SceneLoader* loader = SceneLoader::Instance();
    // The title card belongs to the stage's first file; a story from the second file loads behind
    // the usual screen.
    const bool isOpening = storyFile == stage.DirectionFile1;
    if (isOpening) ShowTitleCard(stage);
    if (!loader->LoadScene(kSCENE::Story)) EndEntryAtOnce();
}

void StoryManager::ShowTitleCard(const StageSeqData& stage) {
    SceneLoader* loader = SceneLoader::Instance();
    // The card is kept in m_StoryLoading and used again by later stories; it is created when none
    // is held.
    if (!m_StoryLoading) m_StoryLoading = PrefabCreator::CreateBundle<StoryTitle>(nullptr);
    StoryTitle* card = m_StoryLoading.Get();
    if (!card) {
        engine::Log::Warning("story: no title card; the standard loading screen shows");
        return;
    }
    loader->ReplaceLoadingScreen(card->CacheGameObject());
    // The card stands in for the loading screen during this load; the standard one returns once
    // the fade-out ends.
    loader->OnSceneFadeOutEnd.Add([] { SceneLoader::Instance()->RevertLoadingScreen(); });
    card->UpdateTitle(stage);
    card->Show();
}

// The story scene could not load (another load runs): the story ends unseen
// rather than holding every later story back.
void StoryManager::EndEntryAtOnce() {
    engine::Log::Error("story: the story scene did not load; " + m_StoryFile + " ends at once");
    SceneLoader::Instance()->RevertLoadingScreen();
    // Also clears the playing flag that EnterStory set just before the load; left set, it would
    // make EnterStory drop each later story.
    TriggerStoryEndCallback();
}

void StoryManager::EnterCollectionStory(const StageSeqData& stageSeqData, const std::string& storyFile,
                                        std::function<void()> storyEndCallback) {
    if (m_IsPlayingStory) {
        // EnterStory only logs and drops the call here. Returning before the flag is set keeps the
        // running story from turning into a collection story.
        EnterStory(stageSeqData, storyFile, nullptr);
        return;
    }
    // Set before EnterStory, because CanSkipStory reads it during that call and a collection story
    // must not be skipped.
    m_IsCollection = true;
    EnterStory(stageSeqData, storyFile, [callback = std::move(storyEndCallback)] {
        // Cleared before the caller's callback, so a story entered from there is an ordinary one
        // again. The instance is checked because the callback can outlive the manager.
        if (StoryManager::HasInstance()) StoryManager::Instance()->m_IsCollection = false;
        if (callback) callback();
        else DefaultEndCallback();
    });
}

void StoryManager::UpdateEnterTitle(const std::string& title, const std::string& subTitle) {
    if (StoryTitle* card = m_StoryLoading.Get()) card->UpdateTitle(title, subTitle);
}

StoryTitle* StoryManager::StoryLoading() const { return m_StoryLoading.Get(); }

bool StoryManager::IsBattleStage(StageSeqData::kSTAGE_TYPE stageType) {
    using T = StageSeqData::kSTAGE_TYPE;
    switch (stageType) {
    case T::MainStory_Battle:
    case T::Battle_MainStory:
    case T::MainStory_Battle_MainStory:
    case T::SideStory_Battle:
    case T::Battle_SideStory:
    case T::SideStory_Battle_SideStory: return true;
    default: return false;
    }
}

// All conditions must hold: not a collection story, the skip setting on, a stage type that mixes
// story and battle, and clear data for the stage. Missing settings mean the story plays.
bool StoryManager::CanSkipStory(const StageSeqData& stageSeqData) const {
    if (m_IsCollection) return false;
    const auto settings = SettingManager::Settings();
    if (!settings || !settings->IsStorySkip) return false;
    if (!IsBattleStage(stageSeqData.StageType)) return false;
    std::shared_ptr<UserStageDataNew::stageInfo> clear;
    return DataManager::Instance()->TryGetStageClearData(stageSeqData.Index, clear);
}

// ---- Path caches ------------------------------------------------------------------------

void StoryManager::CacheAssetPaths(bool foreceRefresh, const std::vector<std::string>* scriptPaths,
                                   const std::vector<std::string>* backgroundPaths) {
    if (foreceRefresh) {
        m_StoryFilePaths.clear();
        m_BackgroundFilePaths.clear();
    }
    ResourcesLoad::CacheResourcePath(kBUNDLE::Scripts, CachingStoryPath(), {"Scripts/Story"}, m_StoryFilePaths, scriptPaths);
    ResourcesLoad::CacheResourcePath(kBUNDLE::Backgrounds, CachingBackgroundPath(), {kPATH_BACKGROUND_ASSET, kPATH_BACKGROUND_ETC_ASSET},
                                     m_BackgroundFilePaths, backgroundPaths);
}

std::shared_ptr<engine::Sprite> StoryManager::BackgroundSprite(const std::string& spriteName) const {
    // Keys are looked up in lower case, so the case of the name in the script does not matter. An
    // unknown name gives null.
    auto it = m_BackgroundFilePaths.find(ResourceManager::ToLowerInvariant(spriteName));
    if (it == m_BackgroundFilePaths.end()) return nullptr;
    return ResourcesLoad::LoadObject<engine::Sprite>(kBUNDLE::Backgrounds, it->second, ResourcesLoad::kEXTENSION_PNG);
}

// ---- Steps and choices ------------------------------------------------------------------

void StoryManager::InitStoryDatas() {
    CurrentStoryDatas.clear();
    m_SelectDatas.clear();
    m_StepNumbers.clear();
}

void StoryManager::LoadStoryDatas() {
    auto path = m_StoryFilePaths.find(ResourceManager::ToLowerInvariant(m_StoryFile));
    if (path == m_StoryFilePaths.end()) {
        engine::Log::Warning("story: no script " + m_StoryFile);
        return;
    }
    const std::optional<std::string> text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, path->second);
    if (!text || text->empty()) {
        engine::Log::Warning("story: the script " + path->second + " is empty");
        return;
    }
    platform::JSONNode node;
    std::string error;
    // A single object at the root is accepted as well as an array.
    if (!platform::JSONNode::TryParse(*text, node, &error) || !(node.IsArray() || node.IsObject())) {
        engine::Log::Error("story: the script " + path->second + " is not an array of rows" + (error.empty() ? "" : ": " + error));
        return;
    }
    std::vector<StoryData> rows;
    ParseToArray(node, rows);
    LoadStoryDatas(std::move(rows));
}

// Groups rows into steps. Rows sharing a nonzero EffectChainGroup join the step of the group's
// first row: Index 5 and 6 in group 2, then Index 7 in group 0, give step 5 with two rows and step
// 7 with one. Each row keeps its own Index.
void StoryManager::LoadStoryDatas(std::vector<StoryData> rows) {
    std::map<int, int> chainSteps;
    for (StoryData& row : rows) {
        int step = row.Index;
        if (row.EffectChainGroup != 0) step = chainSteps.try_emplace(row.EffectChainGroup, row.Index).first->second;
        auto it = CurrentStoryDatas.find(step);
        if (it == CurrentStoryDatas.end()) {
            CurrentStoryDatas.emplace(step, std::vector<StoryData>{std::move(row)});
            // Kept sorted whatever the row order, since NextIndex and BeforeIndex search it by
            // halving.
            m_StepNumbers.insert(std::ranges::upper_bound(m_StepNumbers, step), step);
        } else {
            it.value().push_back(std::move(row));
        }
    }
}

void StoryManager::LoadSelectTable() {
    for (const auto& [step, rows] : CurrentStoryDatas) {
        // The first row speaks for the whole step; choice data on its other rows is not looked at.
        const StoryData& first = rows.front();
        const int group = first.Select.Group_Index;
        if (group == 0) continue;
        std::map<int, int>& branches = m_SelectDatas[group];
        // If two steps carry the same branch type in a group, the first one met stays. Type 0
        // opens the group without adding a branch.
        if (first.Script.Select_Type != 0) branches.try_emplace(first.Script.Select_Type, first.Index);
    }
}

// Returns copies of each branch's first row, ordered by Select_Type; an unknown group gives an
// empty list.
std::vector<StoryManager::StoryData> StoryManager::GetSelectDatas(int groupIndex) const {
    std::vector<const std::vector<StoryData>*> steps;
    if (auto group = m_SelectDatas.find(groupIndex); group != m_SelectDatas.end())
        for (const auto& [branch, step] : group->second)
            if (auto it = CurrentStoryDatas.find(step); it != CurrentStoryDatas.end()) steps.push_back(&it->second);
    ListExtension::MergeSort(steps, [](const std::vector<StoryData>* left, const std::vector<StoryData>* right) {
        return left->front().Script.Select_Type > right->front().Script.Select_Type;
    });
    std::vector<StoryData> choices;
    choices.reserve(steps.size());
    for (const auto* rows : steps) choices.push_back(rows->front());
    return choices;
}

// With plain step 10, branch steps 20 and 30 of different branches and plain step 40, 10 leads to
// 20, while 20 passes over 30 to 40. From the last step or beyond, the last step comes back, so a
// result equal to fromIndex means there is nowhere to go.
int StoryManager::NextIndex(int fromIndex) const {
    if (m_StepNumbers.empty()) return fromIndex;
    if (fromIndex >= m_StepNumbers.back()) return m_StepNumbers.back();
    // Cannot be the end, because fromIndex is below the last step here. It need not be a step
    // itself: with steps 10 and 20, 15 leads to 20.
    auto next = std::ranges::upper_bound(m_StepNumbers, fromIndex);
    const auto from = CurrentStoryDatas.find(fromIndex);
    if (from == CurrentStoryDatas.end() || !from->second.front().IsSelectBranch()) return *next;
    const StoryData& fromRow = from->second.front();
    const StoryData& nextRow = CurrentStoryDatas.at(*next).front();
    if (!nextRow.IsSelectBranch() || nextRow.IsSameSelectBranch(fromRow)) return *next;
    // Past the other branches, to the first step that belongs to none; with
    // only branch steps left, the story ends here.
    for (++next; next != m_StepNumbers.end(); ++next)
        if (!CurrentStoryDatas.at(*next).front().IsSelectBranch()) return *next;
    return fromIndex;
}

int StoryManager::BeforeIndex(int fromIndex) const {
    if (m_StepNumbers.empty()) return fromIndex;
    if (fromIndex <= m_StepNumbers.front()) return m_StepNumbers.front();
    // Stepping back is valid because fromIndex is above the first step. With steps 10, 20 and 40,
    // both 30 and 40 give 20.
    const int previous = *std::prev(std::ranges::lower_bound(m_StepNumbers, fromIndex));
    const auto from = CurrentStoryDatas.find(fromIndex);
    if (from == CurrentStoryDatas.end() || !from->second.front().IsSelectBranch()) return previous;
    const StoryData& fromRow = from->second.front();
    const StoryData& previousRow = CurrentStoryDatas.at(previous).front();
    if (!previousRow.IsSelectBranch() || previousRow.IsSameSelectBranch(fromRow)) return previous;
    int candidate = previous - 1;
    for (auto it = CurrentStoryDatas.find(candidate); it != CurrentStoryDatas.end(); it = CurrentStoryDatas.find(--candidate))
        if (!it->second.front().IsSelectBranch()) return candidate;
    return candidate;
}

// ---- The scene ---------------------------------------------------------------------------

void StoryManager::SetStoryScene(StoryScene* storyScene, StoryDirector* storyDirector) {
    m_StoryScene = storyScene;
    m_StoryDirector = storyDirector;
}

StoryScene* StoryManager::GetStoryScene() const { return m_StoryScene.Get(); }

StoryDirector* StoryManager::GetStoryDirector() const { return m_StoryDirector.Get(); }

bool StoryManager::IsEnabledAuto() const {
    const StoryScene* scene = m_StoryScene.Get();
    return scene && scene->IsEnabledAuto();
}

bool StoryManager::IsEnabledView() const {
    const StoryScene* scene = m_StoryScene.Get();
    return scene && scene->IsEnabledView();
}

// ---- Ending -------------------------------------------------------------------------------

void StoryManager::OnStoryEndCallback(bool withToBeContinue) {
    const StageSeqData* stage = m_CurrentStageData;
    UIInstanceManager* screens = UIInstanceManager::Instance();
    const bool hasCard = screens->IsCreated<StoryEnding>();
    // The second file gets the card regardless of withToBeContinue. The first file gets it only on
    // request, for a stage without battle and with no card created yet; otherwise the story ends
    // directly.
    const bool showCard = stage && ((withToBeContinue && !hasCard && m_StoryFile == stage->DirectionFile1 && !stage->IsBattle) ||
                                    m_StoryFile == stage->DirectionFile2);
    if (!showCard) {
        TriggerStoryEndCallback();
        return;
    }
    // The card on screen ends the story itself.
    if (hasCard) return;
    StoryEnding* card = PrefabCreator::CreateBundleSUI<StoryEnding>();
    if (!card) {
        TriggerStoryEndCallback();
        return;
    }
    card->OnEndPoint.Add(this, [] {
        // The card reports a tap and the end of its clip alike, possibly after the manager is
        // gone.
        if (StoryManager::HasInstance()) StoryManager::Instance()->TriggerStoryEndCallback();
    });
    card->Show();
}

void StoryManager::TriggerStoryEndCallback() {
    std::function<void()> callback = std::exchange(m_StoryEndCallback, nullptr);
    if (m_IsPlayingStory) engine::Log::Info("story: " + m_StoryFile + " ended");
    // Cleared before the callback, which may enter the next story; EnterStory would drop it
    // otherwise.
    m_IsPlayingStory = false;
    if (callback) callback();
    SoundManager* sound = SoundManager::Instance();
    sound->StopAllCV();
    if (SoundPlayer* music = sound->BgmPlayer()) music->StopWithFade(kSOUND_FADE_SECONDS);
    sound->StopAllStoryEffectWithFade(SoundManager::kSTORY_SFX::All, kSOUND_FADE_SECONDS);
}

void StoryManager::DefaultEndCallback() { SceneLoader::Instance()->LoadScene(kSCENE::Lobby); }

void StoryManager::EscapeStory() {
    // Leaving needs a destination, so a missing callback becomes the lobby.
    if (!m_StoryEndCallback) m_StoryEndCallback = &StoryManager::DefaultEndCallback;
    OnStoryEndCallback(true);
}

void StoryManager::DisposeObject() {
    m_IsPlayingStory = false;
    m_IsCollection = false;
    // Dropped without being run: disposal does not count as the story's end.
    m_StoryEndCallback = nullptr;
    if (StoryTitle* card = m_StoryLoading.Get()) engine::Object::Destroy(card->CacheGameObject());
    m_StoryLoading.Reset();
    SingletonGameObject<StoryManager>::DisposeObject();
}
