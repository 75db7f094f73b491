/*
 * Answers questions about owned espers, guides and chipsets whose records alone do not give the
 * result directly. Pairings are stored as unique ids, so finding a partner's table id goes through
 * DataManager to the partner's record. Slot getters take numbers from 1 and check them against
 * lists that may be shorter than expected, giving a neutral value instead of reading past the end.
 * The MakePreview methods build records that are handed to the caller without being entered in the
 * store.
 */
#include "client/data/player/UserEntityData.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"

int UserEntityData::NAME_INDEX() const {
    // The base class finds out at run time whether it is a guide, as only guides take their name
    // id from a character row.
    if (dynamic_cast<const UserGuideData*>(this)) {
        const UserCharacterData* row = TableManager::Instance()->GetUserCharacterData(UserCharacterData::kCLASS::Guide, INDEX());
        return row ? row->NAME_INDEX() : 0;
    }
    return INDEX();
}

// A list without entries also counts as all empty.
bool UserEsperData::IsChipsetAllEmpty() const {
    for (const std::string& id : equipChipsetList)
        if (!id.empty()) return false;
    return true;
}

bool UserEsperData::IsChipsetEmpty(int index) const { return GetEquipChipsetUniqueId(index).empty(); }

std::string UserEsperData::GetEquipChipsetUniqueId(int index) const {
    // Slot 1 reads position 0. With three entries, slots 0 and 4 give an empty text, which
    // IsChipsetEmpty reports as an empty slot.
    if (index < 1 || index > static_cast<int>(equipChipsetList.size())) return {};
    return equipChipsetList[static_cast<size_t>(index - 1)];
}

int UserEsperData::GetEquipGuideIndex() const {
    if (IsGuideEmpty()) return 0;
    // The stored id can name a guide the store does not hold; the result is then 0, the same as
    // for no guide.
    auto guide = DataManager::Instance()->GetGuideData(equipGuideId);
    return guide ? guide->INDEX() : 0;
}

int UserEsperData::GetSkillLevel(kSkillType skillType) const {
    int position = -1;
    switch (skillType) {
    case kSkillType::Normal: position = 0; break;
    case kSkillType::Active: position = 1; break;
    case kSkillType::Special: position = 2; break;
    case kSkillType::Passive_Always: position = 3; break;
    default: return 0;
    }
    // With skillLevel {3, 2}, Active reads position 1 and gives 2, while Special would need
    // position 2 and gives 0.
    return position < static_cast<int>(skillLevel.size()) ? skillLevel[static_cast<size_t>(position)] : 0;
}

std::shared_ptr<UserEsperData> UserEsperData::MakePreview(int index, int level, int exp, int promotion, int limitBreak) {
    auto esper = std::make_shared<UserEsperData>();
    esper->tid = index;
    esper->level = level;
    esper->exp = exp;
    esper->promotion = promotion;
    esper->limitBreak = limitBreak;
    // One entry for each position GetSkillLevel reads, so a preview shows level 1 instead of 0 for
    // these skills. The unique id, guide and chipset list stay empty.
    esper->skillLevel = {1, 1, 1, 1};
    esper->IsPreviewData = true;
    return esper;
}

int UserGuideData::GetEquipEsperIndex() const {
    if (IsEsperEmpty()) return 0;
    auto esper = DataManager::Instance()->GetEsperData(equipEsperId);
    return esper ? esper->INDEX() : 0;
}

// equipEsperId stays empty, so GetEquipEsperIndex returns 0 for a preview without asking the
// store.
std::shared_ptr<UserGuideData> UserGuideData::MakePreview(int index, int level, int exp, int promotion, int limitBreak) {
    auto guide = std::make_shared<UserGuideData>();
    guide->tid = index;
    guide->level = level;
    guide->exp = exp;
    guide->promotion = promotion;
    guide->limitBreak = limitBreak;
    guide->IsPreviewData = true;
    return guide;
}

int UserChipsetData::GetEquipEsperIndex() const {
    if (IsEsperEmpty()) return 0;
    auto esper = DataManager::Instance()->GetEsperData(equipEsperId);
    return esper ? esper->INDEX() : 0;
}

// The pointer leads into subSlotData and holds only until that list changes, so the getters below
// read it at once. Slots above 3 are refused even when the list is longer.
const ChipsetOptionData* UserChipsetData::Option(int index) const {
    if (index < 1 || index > 3 || index > static_cast<int>(subSlotData.size())) return nullptr;
    return &subSlotData[static_cast<size_t>(index - 1)];
}

int UserChipsetData::GetOptionTid(int index) const {
    const ChipsetOptionData* option = Option(index);
    return option ? option->optionTid : 0;
}

int UserChipsetData::GetOptionValue(int index) const {
    const ChipsetOptionData* option = Option(index);
    return option ? option->value : 0;
}

bool UserChipsetData::IsOptionLock(int index) const {
    const ChipsetOptionData* option = Option(index);
    return option ? option->isLock : true;
}
