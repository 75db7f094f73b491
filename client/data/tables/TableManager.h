#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <initializer_list>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "client/data/tables/ConfigData.h"
#include "client/data/tables/SceneKind.h"
#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SimpleTypeName.h"
#include "platform/Format.h"
#include "platform/RecordMapping.h"

// The store names its rows without their tables: a source that reads a
// family of tables includes that family's header, which brings the store.
class ActorData;
class ActorLevelData;
class BannerData;
class BoxItemData;
class ChallengeBossData;
class ChallengeDamageData;
class ChapterGroupData;
class ChargingPeriodData;
class ChipsetLevelData;
class ContentsData;
class ContentsGroupData;
class DungeonGroupData;
class DungeonMainGroupData;
class DungeonStageGroupData;
class DungeonSubGroupData;
class EventData;
class GachaData;
class GuideData;
class GuideLevelData;
class Item;
class LevelData;
class RewardData;
class RewardGroupData;
class ShopData;
class ShopFlashSaleData;
class SoundData;
class StageChapterGroupData;
class StageSeqData;
class StaminaChargeData;
class UserCharacterData;
class UserEsperData;
class UserGuideData;
struct AchievementsData;
struct ActorAI;
struct ActorMaxup;
struct ActorSideStory;
struct ActorSkillup;
struct AttendanceGroupData;
struct AttendanceListData;
struct BannerListData;
struct BattlePurposeData;
struct BattleWaveData;
struct BookData;
struct BubbleDialogueData;
struct BuffData;
struct CharacterCutsceneData;
struct CharacterData;
struct CharacterTextData;
struct ChatGroupData;
struct ChatLevelData;
struct ChipsetData;
struct ChipsetOptionGroupData;
struct ChipsetPickupOptionData;
struct CostGroup;
struct EffectData;
struct ExploreData;
struct GachaListData;
struct GachaPopupData;
struct GuideLevelGroup;
struct LevelLimit;
struct LoadingData;
struct MailData;
struct MakeItemData;
struct MinigamePuzzleData;
struct MinigamePuzzleListData;
struct MinigameRewardData;
struct MissionClassID;
struct MissionData;
struct PassData;
struct PassGroupData;
struct RouletteData;
struct RouletteGroupData;
struct SceneData;
struct SeasonalGroupData;
struct ShopMajorClass;
struct ShopProductListData;
struct ShopStepClass;
struct ShopSubClass;
struct SkillData;
struct SpawnerMonData;
struct SpawnerNPCData;
struct StatData;
struct TipGroupData;
struct TipListData;
struct TutorialDialogueData;
enum class kSTAT;
enum class kVALUE_TYPE;
enum class kCONTENTS_GROUP;
enum class kMISSION_GROUP1;
enum class kMISSION_GROUP2;
enum class kMISSION_GROUP3;
namespace engine {
class SceneObject;
}

// The read-only store of the game tables. Each table is a JSON array of
// records in the "Scripts" pack (two small ones are built-in resources),
// parsed into records and kept by key in table order; lookups hand out
// `const T*`, null when absent. Stores are cleared and refilled by a load and
// otherwise never change.
class TableManager {
public:
    static constexpr const char* kSCRIPTABLE_PATH = "TableManager";

    // The stores' maps keep their rows in one block, in insertion order: a
    // store is filled once per load and never erased from, and nothing holds
    // a row's address while its store is still being filled. Emptying one
    // gives the block back, as a released store should.
    template <typename K, typename V>
    class Map : public tsl::ordered_map<K, V, std::hash<K>, std::equal_to<K>, std::allocator<std::pair<K, V>>,
                                        std::vector<std::pair<K, V>>> {
        using Base = tsl::ordered_map<K, V, std::hash<K>, std::equal_to<K>, std::allocator<std::pair<K, V>>,
                                      std::vector<std::pair<K, V>>>;

    public:
        using Base::Base;
        void clear() noexcept {
            Base::clear();
            Base::shrink_to_fit();
        }
    };
    template <typename T>
    using Dict = Map<int, T>;
    template <typename T>
    using GroupDict = Map<int, std::vector<T>>;
    template <typename T>
    using GradeDict = Map<kGRADE, Map<int, T>>;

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
    // the others load.
    void LoadDefaultBundles();
    // How the request client rereads its time-out row; installed by the
    // runner's wiring. Without it the request client keeps the one it has.
    static void SetTimeoutLoader(std::function<void()> loader);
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

    // Rows held by each group, in load order (for the start-up log).
    std::vector<GroupRowCount> GetGroupRowCounts() const;

    // ---- Characters -----------------------------------------------------
    // The actor row for Esper, the guide row for Guide, null otherwise.
    const UserCharacterData* GetUserCharacterData(UserCharacterDataKeys::kCLASS type, int index) const;
    template <typename T>
    const T* GetCharacterInfoData(UserCharacterDataKeys::kCLASS type, int index) const {
        return dynamic_cast<const T*>(GetUserCharacterData(type, index));
    }

    const ActorData* GetActorData(int index) const;
    std::vector<const ActorData*> GetActorDatas() const;
    const ActorMaxup* GetActorMaxup(int index) const;
    const LevelLimit* GetActorLevelLimit(int index) const;
    // Null when the esper's actor row is missing.
    const LevelLimit* GetActorLevelLimit(const UserEsperData& esper) const;
    const std::vector<ActorAI>* GetActorAIGroup(int groupId) const;
    const ActorAI* GetActorAI(int groupId, int index) const;
    const ActorSideStory* GetActorSideStory(int index) const;
    std::vector<const ActorSideStory*> GetActorSideStories() const;
    const ActorSkillup* GetActorSkillUpData(int skillUpGroup, int skillLevel) const;
    std::vector<const ActorSkillup*> GetActorSkillUpDatas(int skillUpGroup) const;
    // The item that stands for the esper, guide or chipset in reward lists:
    // the first item row naming it, locked or not.
    const Item* GetItemByActorIndex(int actorIndex) const;
    const Item* GetItemByGuideIndex(int guideIndex) const;
    const Item* GetItemByChipsetIndex(int chipsetIndex) const;

    const GuideData* GetGuideData(int index) const;
    std::vector<const GuideData*> GetGuideDatas() const;
    // The cards of one guide character in table order; empty when the group is absent.
    std::vector<const GuideData*> GetGuideDatasByGroupID(int groupID) const;
    // The guides, in table order, that pair with the esper.
    std::vector<const GuideData*> GetPairGuideData(int esperIndex) const;
    // The actor rows of the guide's pair espers, in pair order, one per pair
    // entry: null at the position of an id without an actor row, so positions
    // still line up with the guide's pair passives. An unknown guide gives none.
    std::vector<const ActorData*> GetPairEsperData(int guideIndex) const;
    std::vector<const GuideLevelGroup*> GetGuideLevelGroup() const;
    const LevelLimit* GetGuideLevelLimit(int index) const;
    // Null when the guide's row is missing.
    const LevelLimit* GetGuideLevelLimit(const UserGuideData& guide) const;

    const CharacterData* GetCharacterData(int index) const;
    std::vector<const CharacterData*> GetCharacterDatas() const;
    std::vector<const CharacterData*> GetCharacterDatas(UserCharacterDataKeys::kCLASS type) const;
    const std::vector<CharacterTextData>* GetCharacterTextDatas(int characterGroup,
                                                                CharacterTextDataKeys::kCHAR_TEXT_TYPE textType) const;
    const std::vector<CharacterTextData>* GetCharacterTextDatasGroup(int characterGroup) const;
    const CharacterCutsceneData* GetCharacterCutsceneData(int index) const;
    const CharacterCutsceneData* GetCharacterCutsceneDataByType(int characterTypeValue) const;

    // ---- Skills, buffs, effects, stats ----------------------------------
    const SkillData* GetSkillData(int index) const;
    const BuffData* GetBuffData(int index) const;
    const EffectData* GetEffectData(int index) const;
    const StatData* GetStatData(int index) const;
    const StatData* GetStatData(kSTAT stat) const;

    // ---- Loading pictures, tips, scenes, dialogues, seasons, chat -------
    const LoadingData* GetLoadingData(int index) const;
    // A pack row of that scene, drawn uniformly; null when there is none.
    const LoadingData* GetRandomLoadingData(kSCENE type) const;
    const LoadingData* GetRandomLocalLoadingData() const;
    // The built-in rows of the type in table order; nothing (not an empty list) when none matches.
    std::optional<std::vector<const LoadingData*>> GetLocalLoadingDataList(LoadingDataKeys::kTYPE type) const;

    const std::vector<TipListData>* GetTipListData(int index) const;
    const TipGroupData* GetTipGroupData(int index) const;
    std::vector<const TipListData*> GetMergedTipListData(const std::vector<int>& groupIds) const;
    // Group by group, in the order of each group's first row.
    std::vector<const TipListData*> GetAllTipListData() const;

    const SceneData* GetSceneData(int index) const;

    const TutorialDialogueData* GetTutorialData(int index) const;
    std::vector<const TutorialDialogueData*> GetTutorialDatas(TutorialDialogueDataKeys::kTUTORIAL_GROUP groupId) const;
    std::vector<const TutorialDialogueData*> GetTutorialDatas() const;
    std::vector<const TutorialDialogueData*> GetBookTutorialDatas() const;
    const BubbleDialogueData* GetBubbleData(int index) const;
    std::vector<const BubbleDialogueData*> GetBubbleDatas(int group) const;

    const SeasonalGroupData* GetSeasonalGroupData(int index) const;
    const MinigamePuzzleData* GetMinigamePuzzleData(int index) const;
    const MinigamePuzzleListData* GetMinigamePuzzleListData(int index) const;

    // Sorted by Index.
    const std::vector<ChatGroupData>* GetChatGroupMembers(int groupId) const;
    // Ascending.
    std::vector<int> GetAllChatGroupIds() const;

    // ---- Chipsets -------------------------------------------------------
    const ChipsetData* GetChipsetData(int index) const;
    // The first row of that type in table order.
    const ChipsetData* GetChipsetDataByTypeGroup(ChipsetDataKeys::kTYPE_GROUP type) const;
    std::vector<const ChipsetData*> GetChipsetDatas() const;
    const ChipsetOptionGroupData* GetChipsetOptionGroupData(int index) const;
    // The first row in table order with that group, stat and kind.
    const ChipsetOptionGroupData* GetChipsetOptionGroupData(int subGroup, kSTAT statType, kVALUE_TYPE valueType) const;
    std::vector<const ChipsetOptionGroupData*> GetChipsetOptionGroupDatas() const;
    const ChipsetPickupOptionData* GetChipsetPickupOptionData(int index) const;
    // The first row in table order with that stat and kind.
    const ChipsetPickupOptionData* GetChipsetPickupOptionData(kSTAT stat, kVALUE_TYPE valueType) const;
    std::vector<const ChipsetPickupOptionData*> GetChipsetPickupOptionDatas() const;

    // ---- Levels ---------------------------------------------------------
    // Guide rows for a guide, esper rows for an esper, of the character's
    // grade; null for another class, a grade without rows or an absent level.
    const LevelData* GetLevelData(const UserCharacterData& data, int level) const;
    // Null when the grade (type) has no rows or the level is absent.
    const ActorLevelData* GetActorLevelData(kGRADE grade, int level) const;
    const GuideLevelData* GetGuideLevelData(kGRADE grade, int level) const;
    const ChipsetLevelData* GetChipsetLevelData(ChipsetDataKeys::kTYPE_GROUP type, int level) const;
    // Nothing for an absent level (past the cap).
    std::optional<int> GetActorNeedExp(kGRADE grade, int level) const;
    std::optional<int> GetGuideNeedExp(kGRADE grade, int level) const;
    // 1 for an absent level.
    int GetAccountNeedExp(int level) const;
    const LevelData* GetAccountLevelData(int level) const;
    std::vector<const LevelData*> GetAccountLevelDatas() const;
    // 0 for an empty table.
    int AccountMaxLevel() const;
    // Sorted by level; null for an unknown group.
    const std::vector<ChatLevelData>* GetChatLevels(int chatGroup) const;
    const ChatLevelData* GetChatLevelRow(int chatGroup, int level) const;
    // 0 when the group is absent or empty.
    int GetChatMaxLevel(int chatGroup) const;
    // The pass level of an experience total and the progress into it.
    void GetPassLevelProgress(int passGroup, int totalExp, int& currentLevel, float& progressToNext) const;
    // The product's position, from 1, in its step chain; the chain's length
    // when the product is not in it.
    int GetShopStepLevel(const ShopData& shopData) const;

    // ---- Battle waves, spawners and purposes -----------------------------
    // Wave number to wave row, in load order; empty when the stage has no waves.
    const Dict<BattleWaveData>& GetBattleWaveDatas(int stageId) const;
    const SpawnerMonData* GetSpawnerMonData(int index) const;
    // The first row in table order with that actor.
    const SpawnerMonData* GetSpawnerMonDataByActorID(int actorId) const;
    const SpawnerNPCData* GetSpawnerNPCData(int index) const;
    const BattlePurposeData* GetBattlePurposeData(int index) const;
    // The actor of a monster of the stage, drawn uniformly over the distinct
    // non-zero spawner ids of its waves; nothing when the stage has none, or
    // when the drawn id has no spawner row.
    std::optional<int> GetStageRandomEnemy(int stageIndex) const;

    // ---- Exploration ----------------------------------------------------
    // Destinations in table order, with or without the locked ones (defined
    // beside the exploration records).
    class ExploreSequence;

    const ExploreData* GetExploreData(int index) const;
    ExploreSequence GetExploreDataAll(bool includeLock) const;

    // ---- Shop -------------------------------------------------------------
    using ShopMajorClass = ::ShopMajorClass;
    using ShopSubClass = ::ShopSubClass;
    using ShopStepClass = ::ShopStepClass;
    static ShopStepClass ShopStepCollectionKey(const ShopData& product);

    const ShopData* GetShopData(int shopIndex) const;
    const ShopData* GetShopIAPData(const std::string& pid) const;
    std::vector<const ShopData*> GetShopIAPDatas() const;
    // In order of first appearance.
    std::vector<int> GetShopGroups() const;
    // Ascending; empty for an absent group.
    std::vector<int> GetShopMajorClasses(int shopGroup) const;
    // In order of first appearance; empty when absent.
    std::vector<int> GetShopSubClasses(int shopGroup, int majorClass) const;
    // The first product directly under the major class, else the first of its first sub class.
    const ShopData* GetShopSampleData(int shopGroup, int majorClass) const;
    const ShopData* GetShopSampleData(int shopGroup, int majorClass, int subClass) const;
    // The listed products (table order); empty when absent.
    const std::vector<const ShopData*>& GetShopDatas(int shopGroup, int majorClass) const;
    const std::vector<const ShopData*>& GetShopDatas(int shopGroup, int majorClass, int subClass) const;
    // The products of the product's class with its step group and shop group.
    std::vector<const ShopData*> GetShopDatasByStepGroup(const ShopData& product) const;
    // The step chain of the product's step key, head first; empty when absent.
    const std::list<const ShopData*>& GetShopStepDatas(const ShopData& product) const;
    const std::vector<ShopProductListData>& GetShopProductContents(int productListGroup) const;
    const std::vector<ShopFlashSaleData>& GetShopFlashSaleDataAll() const;
    const ShopFlashSaleData* GetShopFlashSaleData(int index) const;
    // The sales whose product has a running purchase window and purchases
    // left, in table order.
    std::vector<const ShopFlashSaleData*> OpendFlashShopDataAll() const;

    // ---- Gacha ------------------------------------------------------------
    const GachaData* GetGachaData(int index) const;
    const GachaPopupData* GetGachaPopupData(int index) const;
    // The first banner of the kind in table order.
    const GachaData* GetGachaDataByType(GachaDataKeys::kTYPE type) const;
    // The banners open now, in table order.
    std::vector<const GachaData*> GetValidGachaDatas() const;
    // The adverts that may show now, in table order.
    std::vector<const GachaPopupData*> GetValidGachaPopups() const;
    // The pool's entries (without the locked ones when asked); nothing for an
    // absent pool, an empty list when every entry is locked.
    std::optional<std::vector<const GachaListData*>> GetGachaListDatas(int listId, bool noContainLock) const;
    const GachaListData* GetGachaListData(int gachaListIndex) const;
    const UserCharacterData* IndexGachaData(const GachaListData& data) const;
    const UserCharacterData* IndexGachaData(int gachaListIndex) const;
    // The banner's first pool with that list, else an all-zero pool.
    GachaDataKeys::ProbSet GetGachaProbData(const GachaData& gachaData, int listID) const;

    // ---- Season pass and roulette ------------------------------------------
    const PassGroupData* GetPassGroupData(int passGroup) const;
    std::vector<const PassGroupData*> GetAllPassGroups() const;
    // The unlocked passes whose event is open now, in table order.
    std::vector<const PassGroupData*> GetOpenPassGroups() const;
    // Sorted by Level; null for an absent group.
    const std::vector<PassData>* GetPassDatas(int passGroup) const;
    void GetPassLevelProgress(int passGroup, int totalExp, int& level, float& progressToNext, int& expInLevel,
                              int& needExpInLevel) const;
    const RouletteGroupData* GetRouletteGroupData(int rouletteGroup) const;
    std::vector<const RouletteGroupData*> GetAllRouletteGroups() const;
    // Sorted by Index; null for an absent group.
    const std::vector<RouletteData>* GetRoulettePool(int rouletteGroup) const;
    static bool IsLimitedRoulette(const RouletteGroupData& group);
    static bool IsPityLimitedRoulette(const RouletteGroupData& group);

    // ---- Missions, achievements, mail, attendance ---------------------------
    using kMISSION_GROUP1 = ::kMISSION_GROUP1;
    using kMISSION_GROUP2 = ::kMISSION_GROUP2;
    using kMISSION_GROUP3 = ::kMISSION_GROUP3;
    const MissionData* GetMissionData(int missionIndex) const;
    // The first mission in table order whose class counts this.
    const MissionData* GetMissionData(kMISSION_GROUP1 group, kMISSION_GROUP2 condition1, kMISSION_GROUP3 condition2) const;
    const MissionClassID* GetMissionClassData(int id) const;
    // Table order.
    std::vector<const MissionData*> GetMissionDatas(MissionDataKeys::kCONTENTS_TYPE contentsType,
                                                    const std::vector<int>& excludeMissionClassIDs) const;
    std::vector<const MissionData*> GetMissionDatas(MissionDataKeys::kCONTENTS_TYPE contentsType) const;
    // By the written list number (pass missions).
    std::vector<const MissionData*> GetMissionDatas(int contentsType) const;
    std::vector<const AchievementsData*> GetAchievementsDatas() const;
    const MailData* GetMailData(int index) const;
    std::vector<const MailData*> GetMailDatas() const;

    const AttendanceGroupData* GetAttendanceGroup(int index) const;
    std::vector<const AttendanceGroupData*> GetAttendanceGroupListByType(
        const std::vector<AttendanceGroupDataKeys::kATTENDANCE_TYPE>& types) const;
    // Always boards that are not sold, by Sort.
    std::vector<const AttendanceGroupData*> GetAvailableAttendance() const;
    // Monthly or sold boards, by Sort.
    std::vector<const AttendanceGroupData*> GetMonthlyAttendanceList() const;
    // Event, new-player and returning-player boards in the configured order of
    // their types ("Lobby_Attendance_Sort"); an unlisted type goes last.
    std::vector<const AttendanceGroupData*> GetAvailableEventAttendance() const;
    const std::vector<AttendanceListData>* GetAttendanceLists(int attendanceGroup) const;
    // The last day of the board; 0 without day rows.
    int GetAttendanceListMaxCount(int attendanceGroup) const;
    // Every day's rewards in day-row order; nothing for an absent board or one without days.
    std::optional<std::vector<AttendanceListDataKeys::Reward>> GetAttendanceRewards(int attendanceIndex) const;
    // The player's Always boards and at most one running sold Monthly board, by Sort.
    std::vector<const AttendanceGroupData*> GetCurrentDefaultAttendanceList() const;
    // The open event boards the player has a record of; new-player and
    // returning-player boards only for "Attendancelimit_01" days after the record.
    std::vector<const AttendanceGroupData*> GetOpenAttendanceGroups() const;
    bool IsAttendanceOpen(int attendanceIndex) const;

    // ---- Book, lobby backgrounds, sound -----------------------------------
    const BookData* GetBookData(int index) const;
    std::vector<const BookData*> GetBookDatas() const;
    // The open backgrounds of the group in table order; nothing when the group has none.
    std::optional<std::vector<const BookData*>> GetLobbyBackgroundDatas(BookDataKeys::LOBBY_BACKGROUND_GROUP group) const;
    // A uniformly drawn open background of the group that suits the mode and element.
    const BookData* GetLobbyBackgroundRandomData(BookDataKeys::LOBBY_BACKGROUND_GROUP group, BookDataKeys::LOBBY_CHARACTER charType,
                                                 kELEMENTAL elemental) const;
    // Open or not.
    const BookData* GetLobbyBackgroundData(BookDataKeys::LOBBY_BACKGROUND_GROUP group, int index) const;
    // In the first group that has it.
    const BookData* GetLobbyBackgroundData(int index) const;
    // The first background, group by group, that suits the mode and element.
    const BookData* GetLobbyBackgroundData(BookDataKeys::LOBBY_CHARACTER charType, kELEMENTAL elemental) const;
    const SoundData* GetSoundData(int index) const;
    const SoundData* GetLocalSoundData(int index) const;
    std::vector<const SoundData*> GetSoundDatas() const;
    std::vector<const SoundData*> GetLobbyBgmDatas() const;

    // ---- Word filter ----------------------------------------------------
    // False when a Contains row's word occurs anywhere (ignoring case) or a
    // Matches row equals the whole text exactly.
    bool IsValidString(const std::string& str) const;

    // ---- Items and rewards ------------------------------------------------
    void ReleaseItemDatas();
    void LoadItemDatas();
    void ReleaseRewardDatas();
    void LoadRewardDatas();
    // Null when absent or locked.
    const Item* GetItem(int index) const;
    // The rows that are not locked, in table order.
    std::vector<const Item*> GetItems() const;
    std::vector<const Item*> GetItems(ItemKeys::kITEM_TYPE type) const;
    const CostGroup* GetCostGroup(int index) const;
    const ChargingPeriodData* GetChargingPeriodData(int itemID) const;
    std::vector<const ChargingPeriodData*> GetChargingPeriodDatas() const;
    const MakeItemData* GetMakeItemData(int index) const;
    std::vector<const MakeItemData*> GetMakeItemDatasByMain(int mainCategory) const;
    std::vector<const MakeItemData*> GetMakeItemDatasBySub(int mainCategory, int subCategory) const;
    std::vector<const MakeItemData*> GetMakeItemDatas() const;
    const BannerData* GetBannerData(int index) const;
    // The first row of that item; null for 0.
    const BannerData* GetBannerDataByItemId(int itemId) const;
    std::vector<const BannerData*> GetBannerDatas() const;
    const BoxItemData* GetBoxItemrData(int index) const;
    const RewardData* GetRewardData(int rewardIndex) const;
    const RewardGroupData* GetRewardGroupData(int rewardGroupIndex) const;
    // The group's rows in listing order, ids without a row skipped; empty for an absent group.
    std::vector<const RewardData*> GetRewardDatas(int rewardGroupIndex) const;
    const MinigameRewardData* GetMinigameRewardData(int index) const;
    // Whether holding `qty` more would pass the item's limit (MaxStack 0: none).
    // A code without a row is not held back, only reported.
    bool IsWillExceeding(int itemID, int qty) const;
    bool IsWillExceeding(const ItemQuantities& items) const;
    // The same; when something would pass its limit, opens the excess popup
    // listing those codes and answers true.
    bool IsWillExceedingWPopup(int itemID, int qty) const;
    bool IsWillExceedingWPopup(const ItemQuantities& items) const;
    // The excess popup is a screen's; the runner's wiring installs how it
    // opens. Without it nothing opens (the answer stays the same).
    static void SetExcessPopupOpener(std::function<void(const std::vector<int>& exceedingItemIds)> opener);

    // ---- Content unlocks, events and banners -----------------------------
    void ReleaseContentsList();
    void LoadContentsList();
    const ContentsData* GetContentsData(int contentsID) const;
    const ContentsGroupData* GetContentsGroupData(int contentsID) const;
    const BannerListData* GetBannerListData(int index) const;
    std::vector<const BannerListData*> GetAllBanners() const;
    // True when no row has the id.
    bool IsUnlockConditionAchieved(int contentsID) const;
    bool IsUnlockGroupConditionAchieved(int contentsID) const;
    bool TryGetContentsUnlockMessage(int contentsID, std::string& msg) const;
    // The locked message of a content button.
    std::string GetContentsGroupUnlockMessage(const ContentsGroupData& row) const;
    // "{type}:{value}".
    static std::string MakeEventKey(EventDataKeys::kEVENT_TYPE type, int value);
    // The last row of a key wins.
    void BuildEventIndex() const;
    const EventData* GetEvent(EventDataKeys::kEVENT_TYPE type, int typeValue) const;
    // The first row of that type and value in table order; null when none.
    const EventData* GetEventDataByType(EventDataKeys::kEVENT_TYPE type, int typeValue) const;
    // The window on the Korean wall-clock scale; false without both dates, with
    // a date that does not read, or when it does not open before it closes.
    static bool TryGetEventWindow(const EventData* ev, int64_t& openMs, int64_t& closeMs);
    // `now` is Korean wall-clock time; both ends of the window count as open.
    bool IsContentOpen(EventDataKeys::kEVENT_TYPE type, int typeValue, int64_t now) const;
    // The events of the type open now, in table order.
    std::vector<const EventData*> GetOpenEvents(EventDataKeys::kEVENT_TYPE type) const;
    // Shows, hides or dims a content button by its group row and sets its click.
    void BindContentButton(engine::SceneObject* button, kCONTENTS_GROUP group, std::function<void()> onClick);
    // How a dimmed button plays its interface sound (the sound manager sits
    // above the tables); installed by the runner's wiring. Without it the
    // click is silent.
    static void SetUISoundPlayer(std::function<void(int soundKey)> player);

    // ---- Stages ----------------------------------------------------------
    // Chapters, stages, the battle tables, the dungeon tables, then the stage groups and waves.
    void ReleaseStageDatas();
    void LoadStageDatas();
    void LoadStageGroupDatas();
    const StageSeqData* GetStageSeqData(int index) const;
    std::vector<const StageSeqData*> GetStageSeqDatas() const;
    // 0 when absent.
    int GetStageDescByIndex(int index) const;
    const StageSeqData* GetStageSeqDataByBattleType(StageSeqDataKeys::kTYPE battleType) const;
    // By chapter number (StageMainGroup).
    const ChapterGroupData* GetChapterGroupData(int index) const;
    std::vector<const ChapterGroupData*> GetChapterGroupDatas() const;
    // Empty when the chapter has none.
    std::vector<const StageChapterGroupData*> GetStageGroupDatas(int chapterIndex) const;
    // Chapter by chapter.
    std::vector<const StageChapterGroupData*> GetStageGroupDatas() const;
    const StageChapterGroupData* GetStageGroupData(int chapterIndex, int index) const;
    const StageChapterGroupData* GetStageGroupData(int groupIndex) const;
    // The spot holding the stage as its normal or hard stage.
    const StageChapterGroupData* GetStageGroupDataBySequenceIndex(int index) const;

    // ---- Daily dungeon and challenge -------------------------------------
    void ReleaseChallengeDatas();
    void LoadChallengeDatas();
    const DungeonGroupData* GetDungeonGroupData(int index) const;
    std::vector<const DungeonGroupData*> GetDungeonGroupDatas() const;
    std::vector<const DungeonMainGroupData*> GetDungeonMainGroupDatas(DungeonGroupDataKeys::KDUNGEON_GROUP dungeonGroup) const;
    // The first row of that main group; null when none.
    const DungeonMainGroupData* GetDungeonMainGroupData(DungeonMainGroupDataKeys::kMAIN_GROUP mainGroup) const;
    std::vector<const DungeonSubGroupData*> GetDungeonSubGroupDatas(DungeonMainGroupDataKeys::kMAIN_GROUP mainGroup) const;
    // The first row of that sub-group; null when none.
    const DungeonSubGroupData* GetDungeonSubGroupData(DungeonSubGroupDataKeys::kSUB_GROUP subGroup) const;
    std::vector<const DungeonStageGroupData*> GetDungeonStageGroupDatas(DungeonSubGroupDataKeys::kSUB_GROUP subGroup) const;
    const DungeonStageGroupData* GetDungeonStageGroupData(int stageID) const;
    const DungeonStageGroupData* GetStageDungeonGroupDataBySequenceIndex(int index) const;
    static DungeonGroupDataKeys::KDUNGEON_GROUP MainToUpperDungeonGroup(DungeonMainGroupDataKeys::kMAIN_GROUP mainGroup);
    static DungeonMainGroupDataKeys::kMAIN_GROUP SubToUpperMainGroup(DungeonSubGroupDataKeys::kSUB_GROUP subGroup);
    static DungeonGroupDataKeys::KDUNGEON_GROUP SubToUpperDungeonGroup(DungeonSubGroupDataKeys::kSUB_GROUP subGroup);
    const ChallengeBossData* GetChallengeBossData(int index) const;
    std::vector<const ChallengeBossData*> GetChallengeBossDatas() const;
    const ChallengeBossData* GetChallengeBossDataBySeqIndex(int index) const;
    // The first season open now (Korean time, both ends inclusive).
    const ChallengeBossData* GetCurrentChallengeBossData() const;
    // The boss title of the season's first row; 0 when no row has the season.
    int GetChallengeBossDataDescBySeason(int season) const;
    // Whether the season's stage is unlocked; a toast explains a refusal when asked.
    bool IsAvailableChallengeDungeon(const ChallengeBossData* data, bool withToastPopup) const;
    const ChallengeDamageData* GetChallengeDamageData(int index) const;
    std::vector<const ChallengeDamageData*> GetChallengeDamageDatas() const;

    // ---- Stamina charges -------------------------------------------------
    void ReleaseStaminaDatas();
    void LoadStaminaDatas();
    const StaminaChargeData* GetStaminaChargeData(int index) const;
    const StaminaChargeData* GetStaminaChargeData(int staminaItemID, int count) const;
    // `count` held to the group's largest; null when the group has no rows.
    const StaminaChargeData* GetStaminaChargeData(StaminaChargeDataKeys::kGROUP group, int count) const;
    // 0 for a group without rows.
    int GetStaminaChargeMaxCount(StaminaChargeDataKeys::kGROUP group) const;

    // ---- Configuration --------------------------------------------------
    const ConfigData* GetConfigData(const std::string& configKey) const;
    // The first row in table order with that non-empty key.
    const ConfigData* GetConfigKeyData(const std::string& compareString) const;
    // Every row whose non-empty StringValue equals the text, in table order.
    std::vector<const ConfigData*> GetConfigDataList(const std::string& compareString) const;
    // The first "Book_FaceChip" row whose first value is `index`.
    const ConfigData* GetBookFaceLimitConfigData(int index) const;
    // The first row whose first two values are `grade` and `type`.
    const ConfigData* GetConfigData(int grade, int type) const;

    // One value of a row: position 1 to n a number, n + 1 StringValue read as
    // a number; converted to int32_t, float, double, int64_t or uint8_t. A
    // missing key gives 0. A bad position, an unreadable text, an overflow or
    // another type gives 0 with the error logged and, when asked, described.
    // Integer results come from the number as written, so large ids are exact.
    template <typename T>
    T GetConfigDataValue(const std::string& configKey, int index, ConfigValueError* error = nullptr) const;

    // Named accessors. A row that is missing or holds fewer values than read
    // gives 0 for what it lacks, with one error in the log; the row (or null)
    // is handed out where the accessor has a row parameter.
    const ConfigData* ResetTime(int64_t& msec) const;
    bool Skill_MaxUp_01(int& skillLevel, int& maxLimit) const;
    bool Guide_MaxUp_01(int& minLimit, int& maxLimit) const;
    bool Gacha_Jump_Chance(int& fromRToSSR, int& fromSRToSSR, int& fromRToSR) const;
    bool Gacha_Pity_Regular(int& pity, int& pityMax) const;
    bool Gacha_Pity_Event(int& pity, int& pityMax) const;
    bool MaxStamina(int& itemId, int& havingMax, int& max) const;
    bool MaxStamina(int& max) const;
    bool MaxDungeonTicket(int& itemId, int& havingMax, int& max) const;
    int GuideMaxStack(const ConfigData*& configData) const;
    int ChipsetMaxStack(const ConfigData*& configData) const;
    // Value `timeIndex`; at or beyond the count, StringValue read as an integer.
    int ExploreTime(int timeIndex, const ConfigData*& configData) const;
    int MaxExploreTimeIndex() const;
    int ExploreFormationMin(const ConfigData*& configData) const;
    int ExploreTimeBuff(int timeIndex, const ConfigData*& configData) const;
    // 0 for no satisfied condition, else value satisfyCount - 1 (StringValue beyond the count).
    int ExploreConditioBuff(int satisfyCount, const ConfigData*& configData) const;
    float LobbyBubbleSpeechHolding(const ConfigData*& configData) const;
    float LobbyBubbleSpeechLeaving(const ConfigData*& configData) const;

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
    template <typename TIndex, typename TData, typename F>
    static void FillDict(std::vector<TData>&& records, Map<TIndex, TData>& result, F& getIndex) {
        result.clear();
        result.reserve(records.size());
        for (TData& record : records) {
            TIndex key = getIndex(record);
            result.try_emplace(std::move(key), std::move(record));
        }
    }
    template <typename Map, typename Key>
    static const typename Map::mapped_type* Find(const Map& map, const Key& key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    template <typename T>
    static std::vector<const T*> Values(const Dict<T>& dict) {
        std::vector<const T*> list;
        list.reserve(dict.size());
        for (const auto& [key, value] : dict) list.push_back(&value);
        return list;
    }

    // Whether the row is there with at least `count` values; an error (once per key) when not.
    bool HasConfigValues(const ConfigData* row, const char* configKey, size_t count) const;
    // The first values of the row as integers (all 0 when it lacks them).
    bool ReadConfigInts(const char* configKey, std::initializer_list<int*> outs) const;
    int FirstConfigInt(const char* configKey, const ConfigData*& configData) const;
    // Value `timeIndex`, or StringValue read as an integer beyond the count.
    int ValueOrString(const char* configKey, int timeIndex, const ConfigData*& configData) const;
    // The number of position `index` (from 1; n + 1 is StringValue); false with the error.
    bool ReadConfigNumber(const std::string& configKey, int index, double& number, bool& found,
                          ConfigValueError& error) const;
    static void ReportConfigError(ConfigValueError& error, ConfigValueError* out);
    // The distinct non-zero spawner ids of the stage's waves, in order of first sight.
    std::vector<int> GetStageEnemyCandidates(int stageIndex) const;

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
    // The normal or hard stage of a stage group, and the condition text of a
    // stage flash sale; nothing / empty when the group is absent.
    friend class ShopFlashSaleData;
    std::optional<int> GetFlashSaleStage(int stageGroup, bool hard) const;
    std::string GetFlashSaleStageText(int stageGroup, bool hard) const;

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

template <typename T>
T TableManager::GetConfigDataValue(const std::string& configKey, int index, ConfigValueError* out) const {
    ConfigValueError error;
    double number = 0;
    bool found = false;
    if (!ReadConfigNumber(configKey, index, number, found, error)) {
        ReportConfigError(error, out);
        return T{};
    }
    if (!found) return T{};
    const auto overflow = [&](const char* typeName) {
        error.Kind = ConfigValueError::kKIND::Overflow;
        error.Cause = std::string("Value was either too large or too small for ") + typeName + ".";
        error.Message = platform::Format("[GetConfigDataValue] 변환 중 Overflow 발생. configKey={0}, index={1}, targetType={2}, value={3}",
                                         {configKey, index, std::string(typeName), static_cast<float>(number)});
        ReportConfigError(error, out);
        return T{};
    };
    if constexpr (std::is_same_v<T, int32_t>) {
        if (!std::isfinite(number)) return std::numeric_limits<int32_t>::min();
        if (number > 2147483647.0) return overflow("Int32");
        if (number < -2147483648.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(number);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (!std::isfinite(number)) return std::numeric_limits<int64_t>::min();
        if (number >= 9223372036854775808.0) return overflow("Int64");
        if (number < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(number);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        // A negative number has no byte either: refused like one above 255.
        if (!(number < 256.0) || !(number > -1.0)) return overflow("Byte");
        return static_cast<uint8_t>(number);
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<float>(number);
    } else if constexpr (std::is_same_v<T, double>) {
        // Widened from the stored float, as the table holds it.
        return static_cast<double>(static_cast<float>(number));
    } else {
        error.Kind = ConfigValueError::kKIND::NotSupported;
        error.Message = platform::Format("Type {0} is not supported.", {GetSimpleTypeName<T>()});
        ReportConfigError(error, out);
        return T{};
    }
}
