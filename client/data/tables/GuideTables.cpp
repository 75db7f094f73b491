#include "client/data/tables/GuideTables.h"

#include "client/data/tables/TableManager.h"

int GuideData::NAME_INDEX() const {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(Index_DESC);
    return row ? row->Name_DESC : 0;
}

void TableManager::ReleaseGuideDatas() { m_DictOfGuideData.clear(); }

void TableManager::LoadGuideDatas() {
    // The guide level-stat and level-limit tables and the guide groups follow once their records are in.
    LoadDataToDict(m_PathOfGuideData, m_DictOfGuideData, [](const GuideData& row) { return row.Index; });
}
