/*
 * Implements the esper and guide side of the character tables: the rows' own helpers, the loading
 * of the actor tables, and the CharacterQueries lookups over the shared stores. A query finds a
 * row by its key, or scans the dictionary when the wanted field is not the key, and returns
 * pointers to the stored rows. Those pointers are valid only until the table is released or its
 * rows are replaced. Row helpers in turn go back through TableManager or UserDataQuery when an
 * answer depends on another table or on the player's progress.
 */
#include "client/data/tables/CharacterTables.h"

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/InstalledHook.h"

namespace {
// The hook is a function-local static, so it is built on first use and can be installed from any
// start-up code, whatever the initialization order.
InstalledHook<bool(int)>& SkeletonDataLookup() {
    static InstalledHook<bool(int)> hook("the skeleton lookup");
    return hook;
}
} // namespace

// Looks up INDEX() as it stands, without the guide-to-group mapping that IsNoSkeletonData applies.
int UserCharacterData::NAME_INDEX() const {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(INDEX());
    return row ? row->Name_DESC : 0;
}

bool UserCharacterData::IsNoSkeletonData() const {
    const auto* lookup = SkeletonDataLookup().Get();
    // The lookup receives the character-table index, so a guide is asked about by its group and
    // not by its card id. With no lookup installed the answer is true, meaning no skeleton.
    return lookup ? (*lookup)(CharacterData::ToCharacterTableIndex(*this)) : true;
}

void UserCharacterData::SetSkeletonDataLookup(std::function<bool(int)> isNoSkeletonData) {
    SkeletonDataLookup().Set(std::move(isNoSkeletonData));
}

// Active2S and Active3S cannot be reached by kind; AllSkill is the way to them. Keep these cases
// in step with ActorSkillup::GetSkillUpMaterial, or a skill would be paired with another slot's
// upgrade cost.
int ActorData::GetSkillGroup(kSkillType type) const {
    switch (type) {
    case kSkillType::Normal: return BaseSkillGroup.NormalAttack;
    case kSkillType::Active: return BaseSkillGroup.Active1S;
    case kSkillType::Special: return BaseSkillGroup.Ultimate;
    case kSkillType::Passive_Always: return BaseSkillGroup.Passive;
    default: return 0;
    }
}

// The result points into this row and must not outlive it. A non-null result may still be an empty
// list.
const std::vector<ActorSkillup::SkillUpIndexQtyData>* ActorSkillup::GetSkillUpMaterial(kSkillType type) const {
    switch (type) {
    case kSkillType::Normal: return &NormalAttack;
    case kSkillType::Active: return &Active1S;
    case kSkillType::Special: return &Ultimate;
    case kSkillType::Passive_Always: return &Passive;
    default: return nullptr;
    }
}

namespace {
// Element limitBreak - 1 of the slot's array, or null for step 0, a slot
// outside 1 to 3 or a step the array does not reach.
template <typename T>
const T* Step(const std::vector<T>& slot1, const std::vector<T>& slot2, const std::vector<T>& slot3, int limitBreak,
              int index) {
    // Step 0 has to be stopped here: it would pass the size test below and then index element -1.
    if (limitBreak < 1 || index < 1 || index > 3) return nullptr;
    const std::vector<T>& slot = index == 1 ? slot1 : index == 2 ? slot2 : slot3;
    // With a slot of 5 elements, step 3 reads element 2, step 5 reads element 4 and step 6 gives
    // null.
    return static_cast<size_t>(limitBreak) <= slot.size() ? &slot[static_cast<size_t>(limitBreak - 1)] : nullptr;
}
} // namespace

// Type, value type and amount of one bonus come from three parallel arrays, so ask all three
// getters with the same limitBreak and index. Each getter checks the length of its own array, so a
// shorter array yields its default while the others still answer.
kSTAT ActorMaxup::GetStatType(int limitBreak, int index) const {
    const auto* step = Step(AddStatType_1, AddStatType_2, AddStatType_3, limitBreak, index);
    return step ? step->StatType : kSTAT::None;
}

kVALUE_TYPE ActorMaxup::GetValueType(int limitBreak, int index) const {
    const auto* step = Step(AddValueType_1, AddValueType_2, AddValueType_3, limitBreak, index);
    return step ? step->ValueType : kVALUE_TYPE{};
}

int ActorMaxup::GetStatValue(int limitBreak, int index) const {
    const auto* step = Step(AddStatValue_1, AddStatValue_2, AddStatValue_3, limitBreak, index);
    return step ? step->StatValue : 0;
}

// Positions count the raw array, skipped entries included: with the second of three entries empty,
// the result holds positions 1 and 3. The entry pointers refer to this row's own array.
std::vector<ActorSideStory::Entry> ActorSideStory::GetActualSideStories() const {
    std::vector<Entry> list;
    for (size_t i = 0; i < SideStoryIndex.size(); ++i) {
        const AscendPairSideStory& entry = SideStoryIndex[i];
        // AscendCount is text, so only the exact string "0" marks an empty entry.
        if (entry.SideStoryID != 0 && entry.AscendCount != "0") list.emplace_back(static_cast<int>(i + 1), &entry);
    }
    return list;
}

std::vector<ActorSideStory::Entry> ActorSideStory::GetOpenSideStories(int promotion) const {
    std::vector<Entry> list = GetActualSideStories();
    // The limit is compared with the position, not with AscendCount. Given positions 1 and 3, a
    // promotion of 2 keeps only the first, and a promotion of 0 keeps none.
    std::erase_if(list, [promotion](const Entry& entry) { return entry.first > promotion; });
    return list;
}

// Starts from the actual stories, not the open ones, so promotion plays no part. A stage without a
// clear record drops its entry.
std::vector<ActorSideStory::Entry> ActorSideStory::GetReadSideStories() const {
    std::vector<Entry> list = GetActualSideStories();
    std::erase_if(list, [](const Entry& entry) {
        return UserDataQuery::TryGetStageClearData(entry.second->SideStoryID) == nullptr;
    });
    return list;
}

void TableManager::ReleaseActorDatas() {
    m_Stores->m_DictOfActorData.clear();
    m_Stores->m_DictOfActorAI.clear();
    m_Stores->m_DictOfActorSideStory.clear();
    m_Stores->m_DictOfActorMaxup.clear();
    m_Stores->m_DictOfActorLevelLimit.clear();
}

// These tables are keyed by row Index. The AI rows load separately because many of them share one
// group key.
void TableManager::LoadActorDatas() {
    LoadDataToDict(m_PathOfActorData, m_Stores->m_DictOfActorData, [](const ActorData& row) { return row.Index; });
    LoadDataToDict(m_PathOfActorLevelLimit, m_Stores->m_DictOfActorLevelLimit, [](const LevelLimit& row) { return row.Index; });
    LoadDataToDict(m_PathOfActorMaxup, m_Stores->m_DictOfActorMaxup, [](const ActorMaxup& row) { return row.Index; });
    LoadDataToDict(m_PathOfActorSideStory, m_Stores->m_DictOfActorSideStory, [](const ActorSideStory& row) { return row.Index; });
    LoadDataToDict(m_PathOfActorSkillUp, m_Stores->m_DictOfActorSkillUp, [](const ActorSkillup& row) { return row.Index; });
    LoadActorAIDatas();
}

void TableManager::LoadActorAIDatas() {
    // Groups grow by appending, so stale rows must go before a reload.
    m_Stores->m_DictOfActorAI.clear();
    for (ActorAI& row : GetBundleJson<ActorAI>(m_PathOfActorAI)) {
        // The key is taken before the row is moved into its group.
        const int group = row.AIGroupID;
        m_Stores->m_DictOfActorAI[group].push_back(std::move(row));
    }
}

// Index is searched only within the given group; an unknown group and an unknown index both give
// null.
const ActorAI* CharacterQueries::GetActorAI(int groupId, int index) const {
    const std::vector<ActorAI>* group = GetActorAIGroup(groupId);
    if (!group) return nullptr;
    for (const ActorAI& row : *group)
        if (row.Index == index) return &row;
    return nullptr;
}

// The table is keyed by Index, so finding a group and level pair means scanning the rows; the
// first match is returned.
const ActorSkillup* CharacterQueries::GetActorSkillUpData(int skillUpGroup, int skillLevel) const {
    for (const auto& [key, row] : Stores()->m_DictOfActorSkillUp)
        if (row.SkillUpGroup == skillUpGroup && row.SkillLevel == skillLevel) return &row;
    return nullptr;
}

// Rows come in dictionary order and are not sorted here by SkillLevel. An unknown group gives an
// empty list.
std::vector<const ActorSkillup*> CharacterQueries::GetActorSkillUpDatas(int skillUpGroup) const {
    std::vector<const ActorSkillup*> list;
    for (const auto& [key, row] : Stores()->m_DictOfActorSkillUp)
        if (row.SkillUpGroup == skillUpGroup) list.push_back(&row);
    return list;
}

namespace {
// The member pointer selects which id field of the item is compared, so one scan serves espers,
// guides and chipsets.
template <typename Dict, typename Field>
const Item* FirstItemWith(const Dict& items, Field field, int id) {
    for (const auto& [index, item] : items)
        if (item.*field == id) return &item;
    return nullptr;
}
} // namespace

const Item* CharacterQueries::GetItemByActorIndex(int actorIndex) const {
    return FirstItemWith(Stores()->m_DictOfItem, &Item::ActorID, actorIndex);
}

const Item* CharacterQueries::GetItemByGuideIndex(int guideIndex) const {
    return FirstItemWith(Stores()->m_DictOfItem, &Item::GuideID, guideIndex);
}

const Item* CharacterQueries::GetItemByChipsetIndex(int chipsetIndex) const {
    return FirstItemWith(Stores()->m_DictOfItem, &Item::ChipsetID, chipsetIndex);
}

const ActorData* CharacterQueries::GetActorData(int index) const { return Find(Stores()->m_DictOfActorData, index); }
std::vector<const ActorData*> CharacterQueries::GetActorDatas() const { return Values(Stores()->m_DictOfActorData); }
const ActorMaxup* CharacterQueries::GetActorMaxup(int index) const { return Find(Stores()->m_DictOfActorMaxup, index); }
const LevelLimit* CharacterQueries::GetActorLevelLimit(int index) const {
    return Find(Stores()->m_DictOfActorLevelLimit, index);
}
// Takes two steps: an esper with tid 1001 whose actor row has ActorLevelLimitID 3 gets limit row
// 3.
const LevelLimit* CharacterQueries::GetActorLevelLimit(const UserEsperData& esper) const {
    const ActorData* actor = GetActorData(esper.tid);
    return actor ? GetActorLevelLimit(actor->ActorLevelLimitID) : nullptr;
}
const std::vector<ActorAI>* CharacterQueries::GetActorAIGroup(int groupId) const {
    return Find(Stores()->m_DictOfActorAI, groupId);
}
const ActorSideStory* CharacterQueries::GetActorSideStory(int index) const {
    return Find(Stores()->m_DictOfActorSideStory, index);
}
std::vector<const ActorSideStory*> CharacterQueries::GetActorSideStories() const {
    return Values(Stores()->m_DictOfActorSideStory);
}
const GuideData* CharacterQueries::GetGuideData(int index) const { return Find(Stores()->m_DictOfGuideData, index); }
std::vector<const GuideData*> CharacterQueries::GetGuideDatas() const { return Values(Stores()->m_DictOfGuideData); }
std::vector<const GuideLevelGroup*> CharacterQueries::GetGuideLevelGroup() const {
    return Values(Stores()->m_DictOfGuideLevelGroup);
}
const LevelLimit* CharacterQueries::GetGuideLevelLimit(int index) const {
    return Find(Stores()->m_DictOfGuideLevelLimit, index);
}
// Guides have their own limit table, so a GuideLevelLimit id must not be looked up among the actor
// limits.
const LevelLimit* CharacterQueries::GetGuideLevelLimit(const UserGuideData& guide) const {
    const GuideData* row = GetGuideData(guide.tid);
    return row ? GetGuideLevelLimit(row->GuideLevelLimit) : nullptr;
}
const CharacterData* CharacterQueries::GetCharacterData(int index) const {
    return Find(Stores()->m_DictOfCharacterData, index);
}
std::vector<const CharacterData*> CharacterQueries::GetCharacterDatas() const {
    return Values(Stores()->m_DictOfCharacterData);
}
// Reads the flat grouping, which holds a character's lines for all occasions together.
const std::vector<CharacterTextData>* CharacterQueries::GetCharacterTextDatasGroup(int characterGroup) const {
    return Find(Stores()->m_DictOfCharacterTextDataGroup, characterGroup);
}
const CharacterCutsceneData* CharacterQueries::GetCharacterCutsceneData(int index) const {
    return Find(Stores()->m_DictOfCharacterCutsceneData, index);
}

// For a guide, index is the card's own id, not its GuideGroupID. GetCharacterInfoData casts this
// result, so it also gives null when the requested row type does not fit the class.
const UserCharacterData* CharacterQueries::GetUserCharacterData(UserCharacterData::kCLASS type, int index) const {
    switch (type) {
    case UserCharacterData::kCLASS::Guide: return GetGuideData(index);
    case UserCharacterData::kCLASS::Esper: return GetActorData(index);
    default: return nullptr;
    }
}
