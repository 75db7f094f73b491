#include "client/data/tables/TableManager.h"

#include <memory>

#include "client/net/NetworkManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "platform/TextUtil.h"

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
    m_DictOfConfigData.clear();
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
    if (NetworkManager* network = NetworkManager::Instance()) network->LoadTimeout();
}

void TableManager::LoadDefaultLocal() {
    ReleaseLocalSoundDatas();
    LoadLocalSoundDatas();
    ReleaseLocalLoadingDatas();
    LoadLocalLoadingDatas();
}

void TableManager::ReleaseFilterDatas() { m_DictOfFilterData.clear(); }

void TableManager::LoadFilterDatas() {
    LoadDataToDict(m_PathOfFilterData, m_DictOfFilterData, [](const FilterData& row) { return row.Index; });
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
        {"ConfigData", m_DictOfConfigData.size()},
        {"ActorDatas", m_DictOfActorData.size() + m_DictOfActorMaxup.size() + m_DictOfActorSideStory.size() +
                           m_DictOfActorSkillUp.size() + ListRows(m_DictOfActorAI)},
        {"CharacterDatas",
         m_DictOfCharacterData.size() + ListRows(m_DictOfCharacterTextDataGroup) + m_DictOfCharacterCutsceneData.size()},
        {"ChipsetDatas",
         m_DictOfChipsetData.size() + m_DictOfChipsetOptionData.size() + m_DictOfChipsetPickupOptionData.size()},
        {"SkillDatas", m_DictOfSkillData.size() + m_DictOfBuffData.size() + m_DictOfEffectData.size()},
        {"GuideDatas", m_DictOfGuideData.size()},
        {"StageDatas", m_ChapterGroupDatas.size() + m_StageSeqDatas.size() + ListRows(m_StageGroupDatas) +
                           m_DungeonGroupDatas.size() + m_DungeonMainGroupDatas.size() +
                           m_DungeonSubGroupDatas.size() + m_DungeonStageGroupDatas.size()},
        {"StaminaDatas", m_DictOfStaminaCharge.size()},
        {"GachaDatas", m_DictOfGachaData.size() + m_DictOfGachaPopupData.size() + ListRows(m_DictOfGachaListData)},
        {"RewardDatas", m_DictOfReward.size() + m_DictOfRewardGroup.size()},
        {"ItemDatas", m_DictOfItem.size() + m_DictOfCostGroup.size() + m_DictOfChargingPeriod.size() +
                          m_DictOfMakeItem.size() + m_DictOfBanner.size() + m_DictOfBoxItem.size()},
        {"ContentsList", m_DictOfContents.size() + m_DictOfEvent.size() + m_DictOfContentsGroup.size() +
                             m_DictOfBannerList.size()},
        {"LevelDatas", ListRows(m_DictOfActorLevelData) + ListRows(m_DictOfGuideLevelData) +
                           ListRows(m_DictOfChipsetLevelData) + m_DictOfAccountLevelData.size() +
                           ListRows(m_DictOfChatLevel)},
        {"MailDatas", m_DictOfMail.size()},
        {"StatDatas", m_DictOfStatData.size()},
        {"FilterDatas", m_DictOfFilterData.size()},
        {"BookDatas", m_DictOfBookData.size()},
        {"MissionDatas", m_DictOfAchievementsData.size() + m_DictOfMissionData.size() + m_DictOfMissionClassIDs.size()},
        {"ShopDatas", m_ShopDatas.size() + m_ShopFlashSaleDatas.size() + ListRows(m_DictOfShopProductListData)},
        {"ChallengeDatas", m_DictOfChallengeBossData.size() + m_DictOfChallengeDamageData.size()},
        {"SoundDatas", GetSoundDatas().size()},
        {"AttendanceDatas", m_DictOfAttendanceGroup.size() + ListRows(m_DictOfAttendanceList)},
        {"LoadingDatas", m_DictOfLoadingData.size()},
        {"ExploreDatas", m_DictOfExplore.size()},
        {"TipDatas", m_DictOfTipGroup.size() + ListRows(m_DictOfTipList)},
        {"PassDatas", m_DictOfPassGroup.size() + ListRows(m_DictOfPassList)},
        {"RouletteDatas", m_DictOfRouletteGroup.size() + ListRows(m_DictOfRouletteList)},
        {"SceneDatas", m_DictOfScene.size()},
        {"DialogueDatas", m_DictOfTutorialDialogueData.size() + m_DictOfBubbleDialogueData.size()},
        {"ChatDatas", ListRows(m_DictOfChatGroup)},
        {"SeasonalDatas",
         m_DictOfSeasonalGroup.size() + m_DictOfMinigamePuzzle.size() + m_DictOfMinigamePuzzleList.size()},
        {"LocalLoadingDatas", m_DictOfLocalLoadingData.size()},
    };
}

const UserCharacterData* TableManager::GetUserCharacterData(UserCharacterData::kCLASS type, int index) const {
    switch (type) {
    case UserCharacterData::kCLASS::Guide: return GetGuideData(index);
    case UserCharacterData::kCLASS::Esper: return GetActorData(index);
    default: return nullptr;
    }
}

bool TableManager::IsValidString(const std::string& str) const {
    std::string lower;
    bool lowered = false;
    for (const auto& [index, row] : m_DictOfFilterData) {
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
