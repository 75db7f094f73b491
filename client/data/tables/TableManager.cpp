#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

#include <memory>

#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "platform/TextUtil.h"

namespace {
InstalledHook<void()>& TimeoutLoader() {
    static InstalledHook<void()> hook("the request time-out");
    return hook;
}
} // namespace

TableManager::StoresHolder::StoresHolder() : m_Ptr(std::make_unique<Stores>()) {}
TableManager::StoresHolder::StoresHolder(const StoresHolder& other) : m_Ptr(std::make_unique<Stores>(*other.m_Ptr)) {}
TableManager::StoresHolder& TableManager::StoresHolder::operator=(const StoresHolder& other) {
    if (this != &other) *m_Ptr = *other.m_Ptr;
    return *this;
}
TableManager::StoresHolder::~StoresHolder() = default;

TableManager* TableManager::Instance() {
    static std::unique_ptr<TableManager> instance;
    if (!instance) {
        instance = std::make_unique<TableManager>();
        // Without the settings asset the paths keep their built-in values.
        if (engine::Resources::HasText(kSCRIPTABLE_PATH)) {
            std::optional<std::string> text = engine::Resources::LoadText(kSCRIPTABLE_PATH);
            std::string error;
            if (text && !platform::FromJSONText(*text, *instance, &error))
                engine::Log::Error(std::string("table settings ") + kSCRIPTABLE_PATH + " were not read: " + error);
        }
    }
    return instance.get();
}

void TableManager::LoadDefaultBundles() {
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
    // 32
    if (const auto* loader = TimeoutLoader().Get()) (*loader)();
}

void TableManager::SetTimeoutLoader(std::function<void()> loader) { TimeoutLoader().Set(std::move(loader)); }

void TableManager::LoadDefaultLocal() {
    ReleaseLocalSoundDatas();
    LoadLocalSoundDatas();
    ReleaseLocalLoadingDatas();
    LoadLocalLoadingDatas();
}

void TableManager::ReleaseFilterDatas() { m_Stores->m_DictOfFilterData.clear(); }

void TableManager::LoadFilterDatas() {
    LoadDataToDict(m_PathOfFilterData, m_Stores->m_DictOfFilterData, [](const FilterData& row) { return row.Index; });
}

namespace {
template <typename Map>
size_t ListRows(const Map& groups) {
    size_t rows = 0;
    for (const auto& [key, list] : groups) rows += list.size();
    return rows;
}
} // namespace

std::vector<TableManager::GroupRowCount> TableManager::GetGroupRowCounts() const {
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

bool TableManager::IsValidString(const std::string& str) const {
    std::string lower;
    bool lowered = false;
    for (const auto& [index, row] : m_Stores->m_DictOfFilterData) {
        switch (row.FilterType) {
        case FilterData::kFILTER_TYPE::Contains:
            if (!lowered) {
                lower = platform::ToLowerInvariant(str);
                lowered = true;
            }
            if (lower.find(platform::ToLowerInvariant(row.FilterText)) != std::string::npos) return false;
            break;
        case FilterData::kFILTER_TYPE::Matches:
            if (str == row.FilterText) return false;
            break;
        default: break;
        }
    }
    return true;
}
