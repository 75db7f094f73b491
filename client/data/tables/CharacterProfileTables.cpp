/*
 * Fills and queries the character rows, their lines of text and their cutscene placements. Loading
 * turns the bundle tables into dictionaries in TableManager's stores, and the CharacterQueries
 * lookups hand out pointers into those dictionaries. Loading therefore has to come before a query,
 * and a pointer must not be kept across a release.
 */
#include "client/data/tables/CharacterProfileTables.h"

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

int CharacterData::ToCharacterTableIndex(const UserCharacterData& data) { return ToCharacterTableIndex(data.INDEX(), data.CLASS()); }

// Guide cards of one character share a GuideGroupID and so land on the same character row: guide
// 501 with group 50 gives 50, while esper 501 stays 501.
int CharacterData::ToCharacterTableIndex(int index, UserCharacterData::kCLASS characterType) {
    if (characterType != UserCharacterData::kCLASS::Guide) return index;
    const GuideData* guide = TableManager::Instance()->GetGuideData(index);
    return guide ? guide->GuideGroupID : 0;
}

void TableManager::ReleaseCharacterDatas() {
    m_Stores->m_DictOfCharacterData.clear();
    m_Stores->m_DictOfCharacterTextData.clear();
    m_Stores->m_DictOfCharacterCutsceneData.clear();
}

void TableManager::LoadCharacterDatas() {
    LoadDataToDict(m_PathOfCharacter, m_Stores->m_DictOfCharacterData, [](const CharacterData& row) { return row.Index; });
    LoadCharacterTextDatas();
    LoadDataToDict(m_PathOfCharacterCutsceneData, m_Stores->m_DictOfCharacterCutsceneData,
                   [](const CharacterCutsceneData& row) { return row.Index; });
}

void TableManager::LoadCharacterTextDatas() {
    // Rows are appended below, so without this a second load would add each line twice.
    m_Stores->m_DictOfCharacterTextData.clear();
    m_Stores->m_DictOfCharacterTextDataGroup.clear();
    for (CharacterTextData& row : GetBundleJson<CharacterTextData>(m_PathOfCharacterText)) {
        // This copy has to come before the move below, which takes the row's vectors away.
        m_Stores->m_DictOfCharacterTextData[row.CharacterGroup][row.TextTypeGroup].push_back(row);
        const int group = row.CharacterGroup;
        m_Stores->m_DictOfCharacterTextDataGroup[group].push_back(std::move(row));
    }
}

std::vector<const CharacterData*> CharacterQueries::GetCharacterDatas(UserCharacterData::kCLASS type) const {
    std::vector<const CharacterData*> list;
    // The row type and the class are separate enums, so they are matched by number.
    for (const auto& [key, row] : Stores()->m_DictOfCharacterData)
        if (static_cast<int>(row.Type) == static_cast<int>(type)) list.push_back(&row);
    return list;
}

const std::vector<CharacterTextData>* CharacterQueries::GetCharacterTextDatas(int characterGroup,
                                                                          CharacterTextData::kCHAR_TEXT_TYPE textType) const {
    auto character = Stores()->m_DictOfCharacterTextData.find(characterGroup);
    if (character == Stores()->m_DictOfCharacterTextData.end()) return nullptr;
    return Find(character->second, textType);
}

const CharacterCutsceneData* CharacterQueries::GetCharacterCutsceneDataByType(int characterTypeValue) const {
    // Only CharacterTypeValue is compared, and the first match in dictionary order wins.
    for (const auto& [key, row] : Stores()->m_DictOfCharacterCutsceneData)
        if (row.CharacterTypeValue == characterTypeValue) return &row;
    return nullptr;
}
