/*
 * Fills and clears the guide tables held in the table manager's stores and answers questions about
 * guides, their groups and their pairings. Loading reads the rows first and then derives the group
 * index from them, which the group query later turns back into rows. The queries hand out pointers
 * into the stored rows, so such a pointer must not be used after ReleaseGuideDatas.
 */
#include "client/data/tables/GuideTables.h"

#include <algorithm>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

int GuideData::NAME_INDEX() const {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(Index_DESC);
    return row ? row->Name_DESC : 0;
}

// The slots are tested in order and not summed: with the same stat in slots 1 and 2 worth 50 and
// 30, the result is 50.
int GuideData::GetStat(kSTAT stat) const {
    if (stat == StatType1) return StatValue1;
    if (stat == StatType2) return StatValue2;
    if (stat == StatType3) return StatValue3;
    return 0;
}

bool GuideData::IsPairing(int esperIndex) const {
    return std::any_of(CoupleActorID.begin(), CoupleActorID.end(),
                       [esperIndex](const CoupleActorData& couple) { return couple.ID == esperIndex; });
}

int GuideData::GetSingleCouplePassiveByMyRule(int cuid) const {
    // The lists are matched by position and may differ in length, so the shorter one bounds the
    // loop. With actors 7, 9, 7 and passives 0, 40, esper 7 gets 0: its first passive is not above
    // 0 and its second position has no partner.
    const size_t count = std::min(CoupleActorID.size(), CoupleSkillID.size());
    for (size_t i = 0; i < count; ++i)
        if (CoupleActorID[i].ID == cuid && CoupleSkillID[i].Passive > 0) return CoupleSkillID[i].Passive;
    return 0;
}

void TableManager::ReleaseGuideDatas() {
    m_Stores->m_DictOfGuideLevelLimit.clear();
    m_Stores->m_DictOfGuideLevelGroup.clear();
    m_Stores->m_DictOfGuideData.clear();
    m_Stores->m_DictOfGuideGroup.clear();
}

void TableManager::LoadGuideDatas() {
    LoadDataToDict(m_PathOfGuideData, m_Stores->m_DictOfGuideData, [](const GuideData& row) { return row.Index; });
    LoadDataToDict(m_PathOfGuideLevelGroup, m_Stores->m_DictOfGuideLevelGroup, [](const GuideLevelGroup& row) { return row.Index; });
    LoadDataToDict(m_PathOfGuideLevelLimit, m_Stores->m_DictOfGuideLevelLimit, [](const LevelLimit& row) { return row.Index; });
    // Must follow the guide table load, because the groups are built from its rows.
    MakeGuideGroup();
}

void TableManager::MakeGuideGroup() {
    // This appends, so the group index has to be empty beforehand; otherwise a second load lists
    // the same guides twice.
    for (const auto& [index, row] : m_Stores->m_DictOfGuideData) m_Stores->m_DictOfGuideGroup[row.GuideGroupID].push_back(index);
}

std::vector<const GuideData*> CharacterQueries::GetGuideDatasByGroupID(int groupID) const {
    std::vector<const GuideData*> list;
    if (const std::vector<int>* ids = Find(Stores()->m_DictOfGuideGroup, groupID))
        for (int id : *ids)
            if (const GuideData* row = GetGuideData(id)) list.push_back(row);
    return list;
}

std::vector<const GuideData*> CharacterQueries::GetPairGuideData(int esperIndex) const {
    std::vector<const GuideData*> list;
    for (const auto& [index, row] : Stores()->m_DictOfGuideData)
        if (row.IsPairing(esperIndex)) list.push_back(&row);
    return list;
}

std::vector<const ActorData*> CharacterQueries::GetPairEsperData(int guideIndex) const {
    std::vector<const ActorData*> list;
    const GuideData* guide = GetGuideData(guideIndex);
    if (!guide) return list;
    // Lookup results are added unfiltered, so positions in the list match those in CoupleActorID.
    for (const CoupleActorData& couple : guide->CoupleActorID) list.push_back(GetActorData(couple.ID));
    return list;
}
