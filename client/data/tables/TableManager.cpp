/*
 * Creates the single table store, runs its full and local loads, and checks text against the word
 * filter. Instance() makes the store and applies its path settings but loads no table, so a load
 * must follow before lookups find rows. LoadDefaultBundles queues the tables for reading ahead,
 * then releases and loads group after group on the calling thread, and last runs the installed
 * time-out hook. The dictionaries sit behind m_Stores, while m_ReadAhead holds the rows in transit
 * during a full load.
 */
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "platform/TextUtil.h"

namespace {
// The hook is a function-local static, built on first use, so SetTimeoutLoader may be called
// before anything else here has run. Setter and full load share this one instance.
InstalledHook<void()>& TimeoutLoader() {
    static InstalledHook<void()> hook("the request time-out");
    return hook;
}

// Returns a reference, so the setter writes the same value the load reads. The default is worked
// out once: hardware_concurrency() may report 0 when unknown, which clamps to 1 and gives 0 extra
// threads; 4 gives 3, and 16 clamps to 8 and gives 7.
unsigned& ThreadsSetting() {
    // The loading thread works too; past eight threads the tables left are too short to share.
    static unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
    return threads;
}
} // namespace

// The holder's members are defined in this source because Stores is only forward-declared in the
// header, and creating, copying or deleting one needs the full type. Each constructor allocates,
// so operator-> has an object to return from the start.
TableManager::StoresHolder::StoresHolder() : m_Ptr(std::make_unique<Stores>()) {}
// Copies the dictionaries themselves, so changing or clearing one store leaves the other alone.
// Declaring the copy operations also suppresses implicit moves: an rvalue holder is copied, and
// its m_Ptr is not left null.
TableManager::StoresHolder::StoresHolder(const StoresHolder& other) : m_Ptr(std::make_unique<Stores>(*other.m_Ptr)) {}
TableManager::StoresHolder& TableManager::StoresHolder::operator=(const StoresHolder& other) {
    // Assigns into the Stores already owned instead of replacing the pointer. The old rows are
    // still overwritten, so row pointers taken before the assignment must not be used after it.
    if (this != &other) *m_Ptr = *other.m_Ptr;
    return *this;
}
TableManager::StoresHolder::~StoresHolder() = default;

// The static pointer owns the store; callers borrow it and must not delete it. It is set before
// the settings are read, and that reading happens on the first call only.
TableManager* TableManager::Instance() {
    static std::unique_ptr<TableManager> instance;
    if (!instance) {
        instance = std::make_unique<TableManager>();
        // Without the settings asset the paths keep their built-in values.
        if (engine::Resources::HasText(kSCRIPTABLE_PATH)) {
            std::optional<std::string> text = engine::Resources::LoadText(kSCRIPTABLE_PATH);
            std::string error;
            // Missing text leaves the paths alone without a message, while a failed parse is
            // logged. Either way the store is returned, so start-up goes on.
            if (text && !platform::FromJSONText(*text, *instance, &error))
                engine::Log::Error(std::string("table settings ") + kSCRIPTABLE_PATH + " were not read: " + error);
        }
    }
    return instance.get();
}

// Stored as given, without the clamp used for the default. LoadDefaultBundles reads the setting at
// its start, so a change counts from the next full load.
void TableManager::SetReadAheadThreads(unsigned threads) { ThreadsSetting() = threads; }
unsigned TableManager::ReadAheadThreads() { return ThreadsSetting(); }

// The entries follow the group order of LoadDefaultBundles. Both the row type and the path must
// match what the loader asks for, so a change to a loader's table or type belongs here too.
void TableManager::QueueDefaultBundles(TableReadAhead& readAhead) const {
    readAhead.Add<ConfigDataSource>(m_PathOfConfigData);
    readAhead.Add<ActorData>(m_PathOfActorData);
    readAhead.Add<LevelLimit>(m_PathOfActorLevelLimit);
    readAhead.Add<ActorMaxup>(m_PathOfActorMaxup);
    readAhead.Add<ActorSideStory>(m_PathOfActorSideStory);
    readAhead.Add<ActorSkillup>(m_PathOfActorSkillUp);
    readAhead.Add<ActorAI>(m_PathOfActorAI);
    readAhead.Add<CharacterData>(m_PathOfCharacter);
    readAhead.Add<CharacterTextData>(m_PathOfCharacterText);
    readAhead.Add<CharacterCutsceneData>(m_PathOfCharacterCutsceneData);
    readAhead.Add<ChipsetData>(m_PathOfChipset);
    readAhead.Add<ChipsetOptionGroupData>(m_PathOfChipsetOptionGroup);
    readAhead.Add<ChipsetPickupOptionData>(m_PathOfChipsetPickupOption);
    readAhead.Add<SkillData>(m_PathOfSkillData);
    readAhead.Add<BuffData>(m_PathOfBuffData);
    readAhead.Add<EffectData>(m_PathOfEffectData);
    readAhead.Add<GuideData>(m_PathOfGuideData);
    readAhead.Add<GuideLevelGroup>(m_PathOfGuideLevelGroup);
    // The same row type as the actor limits above; the path is what tells the two entries apart.
    readAhead.Add<LevelLimit>(m_PathOfGuideLevelLimit);
    readAhead.Add<ChapterGroupData>(m_PathOfChapterGroup);
    readAhead.Add<StageSeqData>(m_PathOfStageSequence);
    readAhead.Add<BattlePurposeData>(m_PathOfStageBattlePurpose);
    readAhead.Add<SpawnerMonData>(m_PathOfStageSpawnerMon);
    readAhead.Add<SpawnerNPCData>(m_PathOfStageSpawnerNPC);
    readAhead.Add<DungeonGroupData>(m_PathOfDungeonGroup);
    readAhead.Add<DungeonMainGroupData>(m_PathOfDungeonMainGroup);
    readAhead.Add<DungeonSubGroupData>(m_PathOfDungeonSubGroup);
    readAhead.Add<DungeonStageGroupData>(m_PathOfDungeonStageGroup);
    readAhead.Add<StageChapterGroupData>(m_PathOfStageGroup);
    readAhead.Add<BattleWaveData>(m_PathOfStageBattleWave);
    readAhead.Add<StaminaChargeData>(m_PathOfStaminaCharge);
    readAhead.Add<GachaData>(m_PathOfGachaData);
    readAhead.Add<GachaPopupData>(m_PathOfGachaPopupData);
    readAhead.Add<GachaListData>(m_PathOfGachaListData);
    readAhead.Add<RewardData>(m_PathOfReward);
    readAhead.Add<RewardGroupData>(m_PathOfRewardGroup);
    readAhead.Add<Item>(m_PathOfItem);
    readAhead.Add<CostGroup>(m_PathOfCostGroup);
    readAhead.Add<ChargingPeriodData>(m_PathOfChargingPeriod);
    readAhead.Add<MakeItemData>(m_PathOfMakeItem);
    readAhead.Add<BannerData>(m_PathOfBanner);
    readAhead.Add<BoxItemData>(m_PathOfBoxItem);
    readAhead.Add<ContentsData>(m_PathOfContentsList);
    readAhead.Add<EventData>(m_PathOfEventList);
    readAhead.Add<ContentsGroupData>(m_PathOfContentsGroupList);
    readAhead.Add<BannerListData>(m_PathOfBannerList);
    readAhead.Add<ActorLevelData>(m_PathOfActorLevel);
    readAhead.Add<GuideLevelData>(m_PathOfGuideLevel);
    readAhead.Add<ChipsetLevelData>(m_PathOfChipsetLevel);
    readAhead.Add<LevelData>(m_PathOfAccountLevel);
    readAhead.Add<ChatLevelData>(m_PathOfChatLevel);
    readAhead.Add<MailData>(m_PathOfMail);
    readAhead.Add<StatData>(m_PathOfStat);
    readAhead.Add<FilterData>(m_PathOfFilterData);
    readAhead.Add<BookData>(m_PathOfBook);
    readAhead.Add<AchievementsData>(m_PathOfAchievements);
    readAhead.Add<MissionData>(m_PathOfMission);
    readAhead.Add<MissionClassID>(m_PathOfMissionClassID);
    readAhead.Add<ShopFlashSaleData>(m_PathOfShopFlashSale);
    readAhead.Add<ShopProductListData>(m_PathOfShopProductList);
    readAhead.Add<ShopData>(m_PathOfShop);
    readAhead.Add<ChallengeBossData>(m_PathOfChallengeBoss);
    readAhead.Add<ChallengeDamageData>(m_PathOfChallengeDamage);
    readAhead.Add<AttendanceListData>(m_PathOfAttendanceList);
    readAhead.Add<AttendanceGroupData>(m_PathOfAttendanceGroup);
    readAhead.Add<LoadingData>(m_PathOfLoading);
    readAhead.Add<ExploreData>(m_PathOfExplore);
    readAhead.Add<TipListData>(m_PathOfTipList);
    readAhead.Add<TipGroupData>(m_PathOfTipGroup);
    readAhead.Add<PassData>(m_PathOfPassList);
    readAhead.Add<PassGroupData>(m_PathOfPassGroup);
    readAhead.Add<RouletteData>(m_PathOfRouletteList);
    readAhead.Add<RouletteGroupData>(m_PathOfRouletteGroup);
    readAhead.Add<SceneData>(m_PathOfScene);
    readAhead.Add<TutorialDialogueData>(m_PathOfTutorialDialogue);
    readAhead.Add<BubbleDialogueData>(m_PathOfBubbleDialogue);
    readAhead.Add<ChatGroupData>(m_PathOfChatGroup);
    // The chat tables' load reads the chat levels again.
    readAhead.Add<ChatLevelData>(m_PathOfChatLevel);
    readAhead.Add<SeasonalGroupData>(m_PathOfSeasonalGroup);
    readAhead.Add<MinigameRewardData>(m_PathOfMinigameReward);
    readAhead.Add<MinigamePuzzleData>(m_PathOfMinigamePuzzle);
    readAhead.Add<MinigamePuzzleListData>(m_PathOfMinigamePuzzleList);
}

// Also serves as a reload: each group is emptied before it is filled again, which matters for the
// nested loads, since they do not clear their dictionaries themselves. Row pointers obtained
// earlier must not be kept across this call, because the releases destroy the rows.
void TableManager::LoadDefaultBundles() {
    // The tables' rows are read ahead, side by side, and taken by the loaders below in their order.
    struct ReadAheadScope {
        // Holds a reference to the member, so the destructor clears m_ReadAhead itself on every
        // way out, including an exception from a loader. It is set up before the read-ahead
        // exists, so a failure while queueing is covered as well.
        std::shared_ptr<TableReadAhead>& Held;
        ~ReadAheadScope() { Held.reset(); }
    } scope{m_ReadAhead};
    // With 0 threads m_ReadAhead stays null and each loader reads its own table.
    if (ReadAheadThreads() > 0) {
        m_ReadAhead = std::make_shared<TableReadAhead>();
        // The whole queue is filled before Start, so no table is added while the workers are
        // running.
        QueueDefaultBundles(*m_ReadAhead);
        m_ReadAhead->Start(ReadAheadThreads());
    }
    // 1: configuration, only cleared before loading.
    m_Stores->m_DictOfConfigData.clear();
    LoadConfigData();
    // 2
    ReleaseActorDatas();
    LoadActorDatas();
    // 3
    ReleaseCharacterDatas();
    LoadCharacterDatas();
    // 4
    ReleaseChipsetDatas();
    LoadChipsetDatas();
    // 5
    ReleaseSkillDatas();
    LoadSkillDatas();
    // 6
    ReleaseGuideDatas();
    LoadGuideDatas();
    // 7
    ReleaseStageDatas();
    LoadStageDatas();
    // 8
    ReleaseStaminaDatas();
    LoadStaminaDatas();
    // 9
    ReleaseGachaDatas();
    LoadGachaDatas();
    // 10
    ReleaseRewardDatas();
    LoadRewardDatas();
    // 11
    ReleaseItemDatas();
    LoadItemDatas();
    // 12
    ReleaseContentsList();
    LoadContentsList();
    // 13
    ReleaseLevelDatas();
    LoadLevelDatas();
    // 14
    ReleaseMailDatas();
    LoadMailDatas();
    // 15
    ReleaseStatDatas();
    LoadStatDatas();
    // 16
    ReleaseFilterDatas();
    LoadFilterDatas();
    // 17
    ReleaseBookDatas();
    LoadBookDatas();
    // 18
    ReleaseMissionDatas();
    LoadMissionDatas();
    // 19
    ReleaseShopDatas();
    LoadShopDatas();
    // 20
    ReleaseChallengeDatas();
    LoadChallengeDatas();
    // 21
    ReleaseSoundDatas();
    LoadSoundDatas();
    // 22
    ReleaseAttendanceDatas();
    LoadAttendanceDatas();
    // 23
    ReleaseLoadingDatas();
    LoadLoadingDatas();
    // 24
    ReleaseExploreDatas();
    LoadExploreDatas();
    // 25
    ReleaseTipDatas();
    LoadTipDatas();
    // 26
    ReleasePassDatas();
    LoadPassDatas();
    // 27
    ReleaseRouletteDatas();
    LoadRouletteDatas();
    // 28
    ReleaseSceneDatas();
    LoadSceneDatas();
    // 29
    ReleaseDialogueDatas();
    LoadDialogueDatas();
    // 30
    ReleaseChatDatas();
    LoadChatDatas();
    // 31
    ReleaseSeasonalDatas();
    LoadSeasonalDatas();
    // Dropped here, ahead of the scope's end, so that the time-out loader runs after every group
    // is filled and with no read-ahead rows held. The scope's later reset then finds a null
    // pointer and does nothing.
    m_ReadAhead.reset();
    // 32
    if (const auto* loader = TimeoutLoader().Get()) (*loader)();
}

// Only installs the function; it is called at the end of each later LoadDefaultBundles, not here.
void TableManager::SetTimeoutLoader(std::function<void()> loader) { TimeoutLoader().Set(std::move(loader)); }

// LoadDefaultBundles does not call this, so a complete store needs both loads.
void TableManager::LoadDefaultLocal() {
    ReleaseLocalSoundDatas();
    LoadLocalSoundDatas();
    ReleaseLocalLoadingDatas();
    LoadLocalLoadingDatas();
}

// With no rows left, IsValidString accepts every text until the filter is loaded again.
void TableManager::ReleaseFilterDatas() { m_Stores->m_DictOfFilterData.clear(); }

void TableManager::LoadFilterDatas() {
    // Index is the key and the first row of a key wins: if two rows have Index 7, the second one's
    // word is not filtered. An unreadable table leaves the filter empty.
    LoadDataToDict(m_PathOfFilterData, m_Stores->m_DictOfFilterData, [](const FilterData& row) { return row.Index; });
}

namespace {
// Sums the sizes of the inner containers, for dictionaries whose values are lists or dictionaries.
// Groups of 3 and 2 rows give 5, where size() on the outer map would give 2.
template <typename Map>
size_t ListRows(const Map& groups) {
    size_t rows = 0;
    for (const auto& [key, list] : groups) rows += list.size();
    return rows;
}
} // namespace

std::vector<TableManager::GroupRowCount> TableManager::GetGroupRowCounts() const {
    // Counts what the dictionaries hold after loading, so rows dropped as duplicate keys are not
    // included. Flat dictionaries use size(), grouped ones ListRows. A figure covers just the
    // dictionaries named in its entry: StageDatas, for one, leaves out purposes, spawners and
    // waves. LocalLoadingDatas comes last because LoadDefaultLocal fills it, not the full load.
    return {
        {"ConfigData", m_Stores->m_DictOfConfigData.size()},
        {"ActorDatas", m_Stores->m_DictOfActorData.size() + m_Stores->m_DictOfActorMaxup.size() + m_Stores->m_DictOfActorSideStory.size() +
                           m_Stores->m_DictOfActorSkillUp.size() + ListRows(m_Stores->m_DictOfActorAI)},
        {"CharacterDatas",
         m_Stores->m_DictOfCharacterData.size() + ListRows(m_Stores->m_DictOfCharacterTextDataGroup) + m_Stores->m_DictOfCharacterCutsceneData.size()},
        {"ChipsetDatas",
         m_Stores->m_DictOfChipsetData.size() + m_Stores->m_DictOfChipsetOptionData.size() + m_Stores->m_DictOfChipsetPickupOptionData.size()},
        {"SkillDatas", m_Stores->m_DictOfSkillData.size() + m_Stores->m_DictOfBuffData.size() + m_Stores->m_DictOfEffectData.size()},
        {"GuideDatas", m_Stores->m_DictOfGuideData.size()},
        {"StageDatas", m_Stores->m_ChapterGroupDatas.size() + m_Stores->m_StageSeqDatas.size() + ListRows(m_Stores->m_StageGroupDatas) +
                           m_Stores->m_DungeonGroupDatas.size() + m_Stores->m_DungeonMainGroupDatas.size() +
                           m_Stores->m_DungeonSubGroupDatas.size() + m_Stores->m_DungeonStageGroupDatas.size()},
        {"StaminaDatas", m_Stores->m_DictOfStaminaCharge.size()},
        {"GachaDatas", m_Stores->m_DictOfGachaData.size() + m_Stores->m_DictOfGachaPopupData.size() + ListRows(m_Stores->m_DictOfGachaListData)},
        {"RewardDatas", m_Stores->m_DictOfReward.size() + m_Stores->m_DictOfRewardGroup.size()},
        {"ItemDatas", m_Stores->m_DictOfItem.size() + m_Stores->m_DictOfCostGroup.size() + m_Stores->m_DictOfChargingPeriod.size() +
                          m_Stores->m_DictOfMakeItem.size() + m_Stores->m_DictOfBanner.size() + m_Stores->m_DictOfBoxItem.size()},
        {"ContentsList", m_Stores->m_DictOfContents.size() + m_Stores->m_DictOfEvent.size() + m_Stores->m_DictOfContentsGroup.size() +
                             m_Stores->m_DictOfBannerList.size()},
        {"LevelDatas", ListRows(m_Stores->m_DictOfActorLevelData) + ListRows(m_Stores->m_DictOfGuideLevelData) +
                           ListRows(m_Stores->m_DictOfChipsetLevelData) + m_Stores->m_DictOfAccountLevelData.size() +
                           ListRows(m_Stores->m_DictOfChatLevel)},
        {"MailDatas", m_Stores->m_DictOfMail.size()},
        {"StatDatas", m_Stores->m_DictOfStatData.size()},
        {"FilterDatas", m_Stores->m_DictOfFilterData.size()},
        {"BookDatas", m_Stores->m_DictOfBookData.size()},
        {"MissionDatas", m_Stores->m_DictOfAchievementsData.size() + m_Stores->m_DictOfMissionData.size() + m_Stores->m_DictOfMissionClassIDs.size()},
        {"ShopDatas", m_Stores->m_ShopDatas.size() + m_Stores->m_ShopFlashSaleDatas.size() + ListRows(m_Stores->m_DictOfShopProductListData)},
        {"ChallengeDatas", m_Stores->m_DictOfChallengeBossData.size() + m_Stores->m_DictOfChallengeDamageData.size()},
        {"SoundDatas", GetSoundDatas().size()},
        {"AttendanceDatas", m_Stores->m_DictOfAttendanceGroup.size() + ListRows(m_Stores->m_DictOfAttendanceList)},
        {"LoadingDatas", m_Stores->m_DictOfLoadingData.size()},
        {"ExploreDatas", m_Stores->m_DictOfExplore.size()},
        {"TipDatas", m_Stores->m_DictOfTipGroup.size() + ListRows(m_Stores->m_DictOfTipList)},
        {"PassDatas", m_Stores->m_DictOfPassGroup.size() + ListRows(m_Stores->m_DictOfPassList)},
        {"RouletteDatas", m_Stores->m_DictOfRouletteGroup.size() + ListRows(m_Stores->m_DictOfRouletteList)},
        {"SceneDatas", m_Stores->m_DictOfScene.size()},
        {"DialogueDatas", m_Stores->m_DictOfTutorialDialogueData.size() + m_Stores->m_DictOfBubbleDialogueData.size()},
        {"ChatDatas", ListRows(m_Stores->m_DictOfChatGroup)},
        {"SeasonalDatas",
         m_Stores->m_DictOfSeasonalGroup.size() + m_Stores->m_DictOfMinigamePuzzle.size() + m_Stores->m_DictOfMinigamePuzzleList.size()},
        {"LocalLoadingDatas", m_Stores->m_DictOfLocalLoadingData.size()},
    };
}

// Scans the rows until one rejects the text; the row order affects only how soon that happens, not
// the answer.
bool TableManager::IsValidString(const std::string& str) const {
    std::string lower;
    // The text is lowered at most once, when the first Contains row is met; a filter with only
    // Matches rows never needs it.
    bool lowered = false;
    for (const auto& [index, row] : m_Stores->m_DictOfFilterData) {
        switch (row.FilterType) {
        case FilterData::kFILTER_TYPE::Contains:
            if (!lowered) {
                lower = platform::ToLowerInvariant(str);
                lowered = true;
            }
            // Both sides are lowered, and the word may sit inside a longer one: "Cat" rejects
            // "EDUCATION". An empty FilterText would be found at position 0 of every text and
            // reject them all, so a Contains row needs a word.
            if (lower.find(platform::ToLowerInvariant(row.FilterText)) != std::string::npos) return false;
            break;
        case FilterData::kFILTER_TYPE::Matches:
            // Compares the original text, not the lowered copy: a row "Admin" rejects "Admin" but
            // lets "admin" and "Admin1" through.
            if (str == row.FilterText) return false;
            break;
        // A row whose type is neither of the two, such as the default value 0, filters nothing.
        default: break;
        }
    }
    return true;
}
