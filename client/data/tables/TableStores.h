/*
 * Defines the maps that loaded table rows live in and the templates that fill them. Rows come from
 * the Scripts pack or a local resource as a vector of records, by way of the read-ahead if it has
 * them, and are then moved into maps keyed by index, group or grade. A family's query casts itself
 * to the TableManager it is part of and reads those same maps. Some maps hold bare pointers to
 * rows, so the rows must stay in place while those pointers are in use.
 */
#pragma once
// The dictionaries behind TableManager, the way its families' queries reach
// them, and its loading helpers; included only by the table store's own sources.
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ChatTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/LoadingTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/SeasonalTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/StaminaTables.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableReadAhead.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/content/BundleRecords.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourceManager.h"

// The configuration table as written: numbers kept as doubles, so that the
// store can keep both the float the game reads and the exact integer.
struct ConfigNumberSource {
    double Value = 0;
    BRACKWEN_FIELDS(Value)
};
struct ConfigDataSource {
    int Index = 0;
    std::string ConfigKey;
    std::vector<ConfigNumberSource> ConfigValue;
    std::string StringValue;
    BRACKWEN_FIELDS(Index, ConfigKey, ConfigValue, StringValue)
};

struct TableManager::Stores {
    Map<std::string, ConfigData> m_DictOfConfigData;
    // Mutable, so that a key can be added even through a const Stores.
    mutable std::set<std::string> m_ReportedConfigKeys;
    Dict<FilterData> m_DictOfFilterData;

    Dict<Item> m_DictOfItem;
    Dict<CostGroup> m_DictOfCostGroup;
    Dict<ChargingPeriodData> m_DictOfChargingPeriod;
    Dict<MakeItemData> m_DictOfMakeItem;
    Dict<BannerData> m_DictOfBanner;
    Dict<BoxItemData> m_DictOfBoxItem;
    Dict<RewardData> m_DictOfReward;
    Dict<RewardGroupData> m_DictOfRewardGroup;
    Dict<MinigameRewardData> m_DictOfMinigameReward;
    // Item codes the holding-limit test has reported missing since the last load.
    mutable std::set<int> m_ReportedItemCodes;

    Dict<ContentsData> m_DictOfContents;
    Dict<EventData> m_DictOfEvent;
    Dict<ContentsGroupData> m_DictOfContentsGroup;
    Dict<BannerListData> m_DictOfBannerList;
    // Event key to the event's Index; built from the event store on first use and at every load.
    mutable std::optional<Map<std::string, int>> m_EventByKey;

    Dict<ChapterGroupData> m_ChapterGroupDatas;
    Dict<StageSeqData> m_StageSeqDatas;
    // Chapter, then Index.
    Map<int, Dict<StageChapterGroupData>> m_StageGroupDatas;
    // Book entry to the stages that open it; filled by the stage-group load.
    Map<int, std::set<int>> m_BookOpenConditions;
    Dict<DungeonGroupData> m_DungeonGroupDatas;
    Dict<DungeonMainGroupData> m_DungeonMainGroupDatas;
    Dict<DungeonSubGroupData> m_DungeonSubGroupDatas;
    Dict<DungeonStageGroupData> m_DungeonStageGroupDatas;
    Dict<ChallengeBossData> m_DictOfChallengeBossData;
    Dict<ChallengeDamageData> m_DictOfChallengeDamageData;
    Dict<StaminaChargeData> m_DictOfStaminaCharge;

    Dict<ActorData> m_DictOfActorData;
    Dict<ActorMaxup> m_DictOfActorMaxup;
    Dict<LevelLimit> m_DictOfActorLevelLimit;
    Dict<ActorSideStory> m_DictOfActorSideStory;
    Dict<ActorSkillup> m_DictOfActorSkillUp;
    // A GroupDict keeps a list of rows per key, so rows that share a group id are all held, where
    // a plain Dict has room for one row per key.
    GroupDict<ActorAI> m_DictOfActorAI;

    Dict<CharacterData> m_DictOfCharacterData;
    Dict<CharacterCutsceneData> m_DictOfCharacterCutsceneData;
    // The outer key is an int and the inner one the text type; each type holds a list, as several
    // texts may share it.
    Map<int, Map<CharacterTextData::kCHAR_TEXT_TYPE, std::vector<CharacterTextData>>>
        m_DictOfCharacterTextData;
    GroupDict<CharacterTextData> m_DictOfCharacterTextDataGroup;

    Dict<SkillData> m_DictOfSkillData;
    Dict<BuffData> m_DictOfBuffData;
    Dict<EffectData> m_DictOfEffectData;
    Dict<StatData> m_DictOfStatData;

    Dict<GuideData> m_DictOfGuideData;
    Dict<GuideLevelGroup> m_DictOfGuideLevelGroup;
    Dict<LevelLimit> m_DictOfGuideLevelLimit;
    // Guide ids by GuideGroupID, in guide-table order.
    Dict<std::vector<int>> m_DictOfGuideGroup;

    Dict<LoadingData> m_DictOfLoadingData;
    Dict<LoadingData> m_DictOfLocalLoadingData;
    Dict<TipGroupData> m_DictOfTipGroup;
    GroupDict<TipListData> m_DictOfTipList;
    Dict<SceneData> m_DictOfScene;
    Dict<TutorialDialogueData> m_DictOfTutorialDialogueData;
    Dict<BubbleDialogueData> m_DictOfBubbleDialogueData;
    Dict<SeasonalGroupData> m_DictOfSeasonalGroup;
    Dict<MinigamePuzzleData> m_DictOfMinigamePuzzle;
    Dict<MinigamePuzzleListData> m_DictOfMinigamePuzzleList;
    GroupDict<ChatGroupData> m_DictOfChatGroup;

    Dict<ChipsetData> m_DictOfChipsetData;
    Dict<ChipsetOptionGroupData> m_DictOfChipsetOptionData;
    Dict<ChipsetPickupOptionData> m_DictOfChipsetPickupOptionData;
    // Grade first, then Level: the same level number occurs once under each grade, so neither key
    // finds a row alone.
    GradeDict<ActorLevelData> m_DictOfActorLevelData;
    GradeDict<GuideLevelData> m_DictOfGuideLevelData;
    Map<ChipsetData::kTYPE_GROUP, Dict<ChipsetLevelData>> m_DictOfChipsetLevelData;
    Dict<LevelData> m_DictOfAccountLevelData;
    GroupDict<ChatLevelData> m_DictOfChatLevel;

    // Stage id, then wave number.
    Map<int, Dict<BattleWaveData>> m_BattleWaveDatas;
    Dict<SpawnerMonData> m_SpawnerMonDatas;
    Dict<SpawnerNPCData> m_SpawnerNPCDatas;
    Dict<BattlePurposeData> m_BattlePurposeDatas;

    Dict<ShopData> m_ShopDatas;
    // The pointers here and in the shop maps below own nothing. A row's address changes when the
    // map holding it grows and is lost when that map is cleared, so pointers are taken after the
    // rows are filled and dropped or rebuilt whenever they are reloaded.
    Map<std::string, const ShopData*> m_ShopIAPDatas;
    // The ordered set drops repeated values and keeps the rest in the order they were first added.
    Map<int, tsl::ordered_set<int>> m_ShopShopGroupPairMajorClass;
    Map<ShopMajorClass, tsl::ordered_set<int>> m_ShopMajorClassPairSubClass;
    Map<ShopMajorClass, std::vector<const ShopData*>> m_ShopMajorClassPairShopData;
    Map<ShopSubClass, std::vector<const ShopData*>> m_ShopClassPairShopData;
    Map<ShopStepClass, std::list<const ShopData*>> m_ShopStepDatas;
    std::vector<ShopFlashSaleData> m_ShopFlashSaleDatas;
    GroupDict<ShopProductListData> m_DictOfShopProductListData;

    Dict<GachaData> m_DictOfGachaData;
    Dict<GachaPopupData> m_DictOfGachaPopupData;
    GroupDict<GachaListData> m_DictOfGachaListData;

    Dict<PassGroupData> m_DictOfPassGroup;
    GroupDict<PassData> m_DictOfPassList;
    Dict<RouletteGroupData> m_DictOfRouletteGroup;
    GroupDict<RouletteData> m_DictOfRouletteList;

    Dict<MissionData> m_DictOfMissionData;
    Dict<MissionClassID> m_DictOfMissionClassIDs;
    Dict<AchievementsData> m_DictOfAchievementsData;
    Dict<MailData> m_DictOfMail;
    Dict<AttendanceGroupData> m_DictOfAttendanceGroup;
    GroupDict<AttendanceListData> m_DictOfAttendanceList;

    Dict<BookData> m_DictOfBookData;
    Map<BookData::LOBBY_BACKGROUND_GROUP, Map<int, const BookData*>> m_LobbyBackgroundDatas;

    Dict<ExploreData> m_DictOfExplore;
};

// Defined here because the body needs Stores to be a complete type. The return type is deduced
// from that body, so a source has to include this header before it calls Stores().
template <class Family>
auto* TableQuery<Family>::Stores() const {
    // Tables() is const, so this calls the const operator-> of m_Stores, and auto* keeps whatever
    // constness that returns.
    return Tables().m_Stores.operator->();
}
template <class Family>
const TableManager& TableQuery<Family>::Tables() const {
    // Two downcasts, first to the family and then to the manager that derives from it. Neither is
    // checked at run time, so a family object that is not part of a TableManager must not be
    // queried.
    return static_cast<const TableManager&>(static_cast<const Family&>(*this));
}

// Replaces the contents of result with the records, in table order. When an index repeats, the
// first row wins: indexes 5, 7, 5 leave two entries, and the second 5 is dropped without a
// message.
template <typename TIndex, typename TData, typename F>
void TableManager::FillDict(std::vector<TData>&& records, Map<TIndex, TData>& result, F& getIndex) {
    // Runs even for an empty list, so a table that gave no rows leaves an empty store rather than
    // the previous load's rows. Pointers to the old rows end here.
    result.clear();
    // Sizes the row block once, so that rows are not moved again as the map fills.
    result.reserve(records.size());
    for (TData& record : records) {
        // Taken as a separate value before the record is moved from, since the index may be one of
        // the record's own fields.
        TIndex key = getIndex(record);
        result.try_emplace(std::move(key), std::move(record));
    }
}

// Returns the table's rows, or an empty list when the pack lacks the table.
template <platform::MappedRecord T>
std::vector<T> TableManager::GetBundleJson(const std::string& path) const {
    // Read where the pack holds it: a copy of a big table costs as much as reading it.
    std::vector<T> list;
    // Take answers true even when rows were skipped or the parse failed, having reported that
    // itself, so the table is not read twice. It answers false for a table not queued as this T or
    // already taken, which is then read below. An exception caught during the early read comes out
    // here.
    if (m_ReadAhead && m_ReadAhead->Take(path, list)) return list;
    // The view has to outlive the parse, which reads straight from its bytes; text lasts until the
    // end of this if.
    if (auto text = ResourceManager::Instance()->ViewBundleJson(kBUNDLE::Scripts, path))
        UtilManager::ParseToData(text->Text(), list, path);
    return list;
}
template <platform::MappedRecord T>
std::vector<T> TableManager::GetLocalJson(const std::string& path) const {
    // Local tables bypass the read-ahead, which queues only tables of the Scripts pack.
    return UtilManager::ParseToResourceJson<T>(path);
}

// TData, deduced from the map, also picks the record type. It must be the type the path was queued
// with, or the rows read ahead are not found and the table is parsed again here.
template <typename TIndex, typename TData, typename F>
void TableManager::LoadDataToDict(const std::string& bundlePath, Map<TIndex, TData>& result,
                                  F&& getIndexFromData) {
    FillDict(GetBundleJson<TData>(bundlePath), result, getIndexFromData);
}
template <typename TIndex, typename TData, typename F>
void TableManager::LoadLocalDataToDict(const std::string& path, Map<TIndex, TData>& result,
                                       F&& getIndexFromData) {
    FillDict(GetLocalJson<TData>(path), result, getIndexFromData);
}
// Files rows under two keys: rows (3, 1), (3, 2) and (4, 1) give group 3 two rows and group 4 one.
// Unlike FillDict it does not clear dict, so rows already there stay and win over new ones with
// the same pair of keys.
template <typename TGroup, typename TData, typename FGroup, typename FIndex>
void TableManager::LoadDataToNestedDict(const std::string& path, Map<TGroup, Dict<TData>>& dict,
                                        FGroup&& getGroup, FIndex&& getIndex) {
    for (TData& record : GetBundleJson<TData>(path)) {
        // Looked up anew for each record, because adding a group can move the inner maps and leave
        // an older reference dangling.
        auto& rows = dict[getGroup(record)];
        // Read before the move on the next line, which may empty the record.
        const int index = getIndex(record);
        rows.try_emplace(index, std::move(record));
    }
}
// The overload for maps keyed by grade and level; a row of level 10 ends up at dict[its
// grade][10]. It too adds to what dict already holds.
template <typename T>
void TableManager::LoadDataToDict(const std::string& path, GradeDict<T>& dict) {
    LoadDataToNestedDict(path, dict, [](const T& row) { return row.GetGrade(); }, [](const T& row) { return row.Level; });
}
