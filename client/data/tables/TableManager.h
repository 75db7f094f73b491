#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The store declares its loading; each family of tables declares its queries
// in a header of its own, naming its rows without their tables, and the store
// derives from every family's queries. A source that reads a family of tables
// includes that family's header (ItemTables.h, StageTables.h, ...), which
// defines the rows and brings the store.
#include "client/data/tables/BattleWaveQueries.h"
#include "client/data/tables/BookQueries.h"
#include "client/data/tables/CharacterQueries.h"
#include "client/data/tables/ChatQueries.h"
#include "client/data/tables/ChipsetQueries.h"
#include "client/data/tables/ConfigQueries.h"
#include "client/data/tables/ContentsQueries.h"
#include "client/data/tables/DialogueQueries.h"
#include "client/data/tables/DungeonQueries.h"
#include "client/data/tables/ExploreQueries.h"
#include "client/data/tables/GachaQueries.h"
#include "client/data/tables/ItemQueries.h"
#include "client/data/tables/LevelQueries.h"
#include "client/data/tables/LoadingQueries.h"
#include "client/data/tables/MissionQueries.h"
#include "client/data/tables/PassQueries.h"
#include "client/data/tables/SeasonalQueries.h"
#include "client/data/tables/ShopQueries.h"
#include "client/data/tables/SkillQueries.h"
#include "client/data/tables/SoundQueries.h"
#include "client/data/tables/StageQueries.h"
#include "client/data/tables/StaminaQueries.h"
#include "client/data/tables/TableQuery.h"
#include "platform/RecordMapping.h"

class TableReadAhead;

// The read-only store of the game tables. Each table is a JSON array of
// records in the "Scripts" pack (two small ones are built-in resources),
// parsed into records and kept by key in table order; lookups hand out
// `const T*`, null when absent. Stores are cleared and refilled by a load and
// otherwise never change.
class TableManager : public CharacterQueries, public SkillQueries, public LoadingQueries, public DialogueQueries,
                     public SeasonalQueries, public ChatQueries, public ChipsetQueries, public LevelQueries,
                     public BattleWaveQueries, public ExploreQueries, public ShopQueries, public GachaQueries,
                     public PassQueries, public MissionQueries, public BookQueries, public SoundQueries,
                     public ItemQueries, public ContentsQueries, public StageQueries, public DungeonQueries,
                     public StaminaQueries, public ConfigQueries {
public:
    static constexpr const char* kSCRIPTABLE_PATH = "TableManager";

    // The word filter's rows.
    struct FilterData {
        enum class kFILTER_TYPE { Contains = 1, Matches = 2 };
        int Index = 0;
        std::string FilterText;
        kFILTER_TYPE FilterType{};
        BRACKWEN_FIELDS(Index, FilterText, FilterType)
    };

    struct GroupRowCount {
        std::string Group;
        size_t Rows = 0;
    };

    // The store, made on first use; its path settings come from the built-in
    // resource kSCRIPTABLE_PATH when there is one.
    static TableManager* Instance();

    // ---- Reading tables -------------------------------------------------
    // A table of the "Scripts" pack (or a built-in one) as records in table
    // order; absent, empty or unreadable text gives an empty list (logged
    // when unreadable).
    template <platform::MappedRecord T>
    std::vector<T> GetBundleJson(const std::string& path) const;
    template <platform::MappedRecord T>
    std::vector<T> GetLocalJson(const std::string& path) const;

    // Keyed load: the store is cleared and refilled; the first row of a key wins.
    template <typename TIndex, typename TData, typename F>
    void LoadDataToDict(const std::string& bundlePath, Map<TIndex, TData>& result, F&& getIndexFromData);
    template <typename TIndex, typename TData, typename F>
    void LoadLocalDataToDict(const std::string& path, Map<TIndex, TData>& result, F&& getIndexFromData);
    // Two-level load: rows grouped by `getGroup`, then keyed by `getIndex`; the
    // first row of a pair wins. The store is not cleared (its group's release does).
    template <typename TGroup, typename TData, typename FGroup, typename FIndex>
    void LoadDataToNestedDict(const std::string& path, Map<TGroup, Dict<TData>>& dict, FGroup&& getGroup,
                              FIndex&& getIndex);
    // Graded load, for level rows: grade (GetGrade()), then Level.
    template <typename T>
    void LoadDataToDict(const std::string& path, GradeDict<T>& dict);

    // ---- Loading --------------------------------------------------------
    // Every pack table, group by group in a fixed order, then the network
    // time-out row. A table that cannot be read is left empty (and logged);
    // the others load. The tables' rows are read ahead on worker threads,
    // which touch nothing but the texts and the rows they read: the stores
    // are filled, and failures logged, on the calling thread in the same order.
    void LoadDefaultBundles();
    // How the request client rereads its time-out row; installed by the
    // runner's wiring. Without it the request client keeps the one it has.
    static void SetTimeoutLoader(std::function<void()> loader);
    // How many threads besides the loading one read the tables of a full load
    // ahead of their loaders (fewer for little text); with 0 each table is
    // read when its loader asks for it. The stores and the log are the same either way.
    static void SetReadAheadThreads(unsigned threads);
    static unsigned ReadAheadThreads();
    // The two built-in tables.
    void LoadDefaultLocal();

    void LoadConfigData();
    void ReleaseActorDatas();
    void LoadActorDatas();
    void LoadActorAIDatas();
    void ReleaseCharacterDatas();
    void LoadCharacterDatas();
    void LoadCharacterTextDatas();
    void ReleaseSkillDatas();
    void LoadSkillDatas();
    void ReleaseGuideDatas();
    void LoadGuideDatas();
    void ReleaseStatDatas();
    void LoadStatDatas();
    void ReleaseFilterDatas();
    void LoadFilterDatas();
    void ReleaseLoadingDatas();
    void LoadLoadingDatas();
    void ReleaseLocalLoadingDatas();
    void LoadLocalLoadingDatas();
    void ReleaseTipDatas();
    void LoadTipDatas();
    void ReleaseSceneDatas();
    void LoadSceneDatas();
    void ReleaseDialogueDatas();
    void LoadDialogueDatas();
    void ReleaseChatDatas();
    void LoadChatDatas();
    void ReleaseSeasonalDatas();
    void LoadSeasonalDatas();
    void ReleaseChipsetDatas();
    void LoadChipsetDatas();
    void ReleaseLevelDatas();
    void LoadLevelDatas();
    void LoadChipsetLevelDataToDict();
    void LoadChatLevelDatas();
    void MakeGuideGroup();
    void ReleaseExploreDatas();
    void LoadExploreDatas();
    // The battle tables of the stage group: LoadStageDatas runs
    // LoadStageBattleDatas (purpose, monster-spawner and lent-character tables)
    // after the stage table and LoadStageWaveDatas last; ReleaseStageDatas
    // empties all four through ReleaseStageBattleDatas.
    void ReleaseStageBattleDatas();
    void LoadStageBattleDatas();
    void LoadStageWaveDatas();
    void ReleaseGachaDatas();
    void LoadGachaDatas();
    void LoadGachaListDatas();
    void ReleaseMailDatas();
    void LoadMailDatas();
    // The book table, then the lobby background index built from it.
    void ReleaseBookDatas();
    void LoadBookDatas();
    void LoadLobbyBackgroundDatas();
    void ReleaseMissionDatas();
    void LoadMissionDatas();
    // A product id repeated in the product table keeps its first row (logged).
    void ReleaseShopDatas();
    void LoadShopDatas();
    void ReleaseSoundDatas();
    void LoadSoundDatas();
    void ReleaseLocalSoundDatas();
    void LoadLocalSoundDatas();
    void ReleaseAttendanceDatas();
    void LoadAttendanceDatas();
    // Level lists are sorted and their missing totals filled at load.
    void ReleasePassDatas();
    void LoadPassDatas();
    void ReleaseRouletteDatas();
    void LoadRouletteDatas();
    void ReleaseItemDatas();
    void LoadItemDatas();
    void ReleaseRewardDatas();
    void LoadRewardDatas();
    void ReleaseContentsList();
    void LoadContentsList();
    // Chapters, stages, the battle tables, the dungeon tables, then the stage groups and waves.
    void ReleaseStageDatas();
    void LoadStageDatas();
    void LoadStageGroupDatas();
    void ReleaseChallengeDatas();
    void LoadChallengeDatas();
    void ReleaseStaminaDatas();
    void LoadStaminaDatas();

    // Rows held by each group, in load order (for the start-up log).
    std::vector<GroupRowCount> GetGroupRowCounts() const;

    // ---- Word filter ----------------------------------------------------
    // False when a Contains row's word occurs anywhere (ignoring case) or a
    // Matches row equals the whole text exactly.
    bool IsValidString(const std::string& str) const;

    // Path settings, as the settings asset names them.
    BRACKWEN_FIELDS(m_PathOfActorData, m_PathOfActorLevelLimit, m_PathOfActorAI, m_PathOfActorSideStory,
                    m_PathOfActorMaxup, m_PathOfActorSkillUp, m_PathOfChatGroup, m_PathOfAttendanceGroup,
                    m_PathOfAttendanceList, m_PathOfBook, m_PathOfChallengeBoss, m_PathOfChallengeDamage,
                    m_PathOfCharacter, m_PathOfCharacterText, m_PathOfCharacterCutsceneData, m_PathOfChipset,
                    m_PathOfChipsetOptionGroup, m_PathOfChipsetPickupOption, m_PathOfContentsList,
                    m_PathOfContentsGroupList, m_PathOfEventList, m_PathOfBannerList, m_PathOfConfigData,
                    m_PathOfTutorialDialogue, m_PathOfBubbleDialogue, m_PathOfExplore, m_PathOfFilterData,
                    m_PathOfGachaData, m_PathOfGachaListData, m_PathOfGachaPopupData, m_PathOfGuideLevelLimit,
                    m_PathOfGuideLevelGroup, m_PathOfGuideData, m_PathOfItem, m_PathOfCostGroup, m_PathOfChargingPeriod,
                    m_PathOfMakeItem, m_PathOfBanner, m_PathOfBoxItem, m_PathOfActorLevel, m_PathOfGuideLevel,
                    m_PathOfChipsetLevel, m_PathOfAccountLevel, m_PathOfChatLevel, m_PathOfLoading,
                    m_PathOfLocalLoading, m_PathOfMail, m_PathOfAchievements, m_PathOfMission, m_PathOfMissionClassID,
                    m_PathOfPassGroup, m_PathOfPassList, m_PathOfReward, m_PathOfRewardGroup, m_PathOfRouletteGroup,
                    m_PathOfRouletteList, m_PathOfScene, m_PathOfSeasonalGroup, m_PathOfMinigameReward,
                    m_PathOfMinigamePuzzle, m_PathOfMinigamePuzzleList, m_PathOfShop, m_PathOfShopFlashSale,
                    m_PathOfShopProductList, m_PathOfSkillData, m_PathOfBuffData, m_PathOfEffectData, m_PathOfSound,
                    m_PathOfLocalSound, m_PathOfChapterGroup, m_PathOfStageSequence, m_PathOfStageGroup,
                    m_PathOfStageSpawnerMon, m_PathOfStageSpawnerNPC, m_PathOfStageBattleWave,
                    m_PathOfStageBattlePurpose, m_PathOfDungeonGroup, m_PathOfDungeonMainGroup, m_PathOfDungeonSubGroup,
                    m_PathOfDungeonStageGroup, m_PathOfStaminaCharge, m_PathOfStat, m_PathOfTipGroup, m_PathOfTipList)

private:
    template <class> friend class TableQuery;

    template <typename TIndex, typename TData, typename F>
    static void FillDict(std::vector<TData>&& records, Map<TIndex, TData>& result, F& getIndex);

    std::string m_PathOfActorData = "Scripts/Table/ActorData";
    std::string m_PathOfActorLevelLimit = "Scripts/Table/ActorLevelLimit";
    std::string m_PathOfActorAI = "Scripts/Table/ActorAI";
    std::string m_PathOfActorSideStory = "Scripts/Table/ActorSideStory";
    std::string m_PathOfActorMaxup = "Scripts/Table/ActorMaxup";
    std::string m_PathOfActorSkillUp = "Scripts/Table/ActorSkillUp";
    std::string m_PathOfChatGroup = "Scripts/Table/ChatGroup";
    std::string m_PathOfAttendanceGroup = "Scripts/Table/AttendanceGroup";
    std::string m_PathOfAttendanceList = "Scripts/Table/AttendanceList";
    std::string m_PathOfBook = "Scripts/Table/Book";
    std::string m_PathOfChallengeBoss = "Scripts/Table/ChallengeBoss";
    std::string m_PathOfChallengeDamage = "Scripts/Table/ChallengeDamage";
    std::string m_PathOfCharacter = "Scripts/Table/Character";
    std::string m_PathOfCharacterText = "Scripts/Table/CharacterText";
    std::string m_PathOfCharacterCutsceneData = "Scripts/Table/CharacterCutsceneData";
    std::string m_PathOfChipset = "Scripts/Table/Chipset";
    std::string m_PathOfChipsetOptionGroup = "Scripts/Table/ChipsetOptionGroup";
    std::string m_PathOfChipsetPickupOption = "Scripts/Table/ChipsetPickupOption";
    std::string m_PathOfContentsList = "Scripts/Table/ContentsList";
    std::string m_PathOfContentsGroupList = "Scripts/Table/ContentsGroupList";
    std::string m_PathOfEventList = "Scripts/Table/EventList";
    std::string m_PathOfBannerList = "Scripts/Table/BannerList";
    std::string m_PathOfConfigData = "Scripts/Table/ConfigData";
    std::string m_PathOfTutorialDialogue = "Scripts/Table/TutorialDialogue";
    std::string m_PathOfBubbleDialogue = "Scripts/Table/BubbleDialogue";
    std::string m_PathOfExplore = "Scripts/Table/Explore";
    std::string m_PathOfFilterData = "Scripts/Table/FilterData";
    std::string m_PathOfGachaData = "Scripts/Table/GachaData";
    std::string m_PathOfGachaListData = "Scripts/Table/GachaListData";
    std::string m_PathOfGachaPopupData = "Scripts/Table/GachaPopupData";
    std::string m_PathOfGuideLevelLimit = "Scripts/Table/GuideLevelLimit";
    std::string m_PathOfGuideLevelGroup = "Scripts/Table/GuideLevelGroup";
    std::string m_PathOfGuideData = "Scripts/Table/GuideData";
    std::string m_PathOfItem = "Scripts/Table/Item";
    std::string m_PathOfCostGroup = "Scripts/Table/CostGroup";
    std::string m_PathOfChargingPeriod = "Scripts/Table/ChargingPeriod";
    std::string m_PathOfMakeItem = "Scripts/Table/MakeItem";
    std::string m_PathOfBanner = "Scripts/Table/Banner";
    std::string m_PathOfBoxItem = "Scripts/Table/BoxItem";
    std::string m_PathOfActorLevel = "Scripts/Table/ActorLevel";
    std::string m_PathOfGuideLevel = "Scripts/Table/GuideLevel";
    std::string m_PathOfChipsetLevel = "Scripts/Table/ChipsetLevel";
    std::string m_PathOfAccountLevel = "Scripts/Table/AccountLevel";
    std::string m_PathOfChatLevel = "Scripts/Table/ChatLevel";
    std::string m_PathOfLoading = "Scripts/Table/Loading";
    std::string m_PathOfLocalLoading = "Scripts/Table/LocalLoading";
    std::string m_PathOfMail = "Scripts/Table/Mail";
    std::string m_PathOfAchievements = "Scripts/Table/Achievements";
    std::string m_PathOfMission = "Scripts/Table/Mission";
    std::string m_PathOfMissionClassID = "Scripts/Table/MissionClassID";
    std::string m_PathOfPassGroup = "Scripts/Table/PassGroup";
    std::string m_PathOfPassList = "Scripts/Table/PassList";
    std::string m_PathOfReward = "Scripts/Table/Reward";
    std::string m_PathOfRewardGroup = "Scripts/Table/RewardGroup";
    std::string m_PathOfRouletteGroup = "Scripts/Table/RouletteGroup";
    std::string m_PathOfRouletteList = "Scripts/Table/RouletteList";
    std::string m_PathOfScene = "Scripts/Table/Scene";
    std::string m_PathOfSeasonalGroup = "Scripts/Table/SeasonalGroup";
    std::string m_PathOfMinigameReward = "Scripts/Table/MinigameReward";
    std::string m_PathOfMinigamePuzzle = "Scripts/Table/MinigamePuzzle";
    std::string m_PathOfMinigamePuzzleList = "Scripts/Table/MinigamePuzzleList";
    std::string m_PathOfShop = "Scripts/Table/Shop";
    std::string m_PathOfShopFlashSale = "Scripts/Table/ShopFlashSale";
    std::string m_PathOfShopProductList = "Scripts/Table/ShopProductList";
    std::string m_PathOfSkillData = "Scripts/Table/SkillData";
    std::string m_PathOfBuffData = "Scripts/Table/BuffData";
    std::string m_PathOfEffectData = "Scripts/Table/EffectData";
    std::string m_PathOfSound = "Scripts/Table/Sound";
    std::string m_PathOfLocalSound = "Scripts/Table/LocalSound";
    std::string m_PathOfChapterGroup = "Scripts/Table/ChapterGroup";
    std::string m_PathOfStageSequence = "Scripts/Table/StageSequence";
    std::string m_PathOfStageGroup = "Scripts/Table/StageGroup";
    std::string m_PathOfStageSpawnerMon = "Scripts/Table/StageSpawnerMon";
    std::string m_PathOfStageSpawnerNPC = "Scripts/Table/StageSpawnerNPC";
    std::string m_PathOfStageBattleWave = "Scripts/Table/StageBattleWave";
    std::string m_PathOfStageBattlePurpose = "Scripts/Table/StageBattlePurpose";
    std::string m_PathOfDungeonGroup = "Scripts/Table/DungeonGroup";
    std::string m_PathOfDungeonMainGroup = "Scripts/Table/DungeonMainGroup";
    std::string m_PathOfDungeonSubGroup = "Scripts/Table/DungeonSubGroup";
    std::string m_PathOfDungeonStageGroup = "Scripts/Table/DungeonStageGroup";
    std::string m_PathOfStaminaCharge = "Scripts/Table/StaminaCharge";
    std::string m_PathOfStat = "Scripts/Table/Stat";
    std::string m_PathOfTipGroup = "Scripts/Table/TipGroup";
    std::string m_PathOfTipList = "Scripts/Table/TipList";

    void AddShopIndexes(const ShopData& product);
    // Queues the pack tables of a full load, each as its loader reads it.
    void QueueDefaultBundles(TableReadAhead& readAhead) const;

    // The tables of the full load under way; null outside one.
    std::shared_ptr<TableReadAhead> m_ReadAhead;

    struct Stores;
    // Owns the dictionaries; a copy is deep, as reading the path settings
    // works on a copy of the store.
    class StoresHolder {
    public:
        StoresHolder();
        StoresHolder(const StoresHolder& other);
        StoresHolder& operator=(const StoresHolder& other);
        ~StoresHolder();
        Stores* operator->() const { return m_Ptr.get(); }

    private:
        std::unique_ptr<Stores> m_Ptr;
    };
    StoresHolder m_Stores;
};
