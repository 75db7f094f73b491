/*
 * Answers what the player owns and has set up, such as espers, guides, chipsets, items, formations
 * and linked accounts, and applies equip changes to the local records. The queries read m_UserData
 * and fall back to null, zero, false or an empty result when it or a list is absent; those that
 * return an optional keep "not loaded" apart from "owns none". Records are handed out as shared
 * pointers, so a caller sees the store's own objects. Equipment is stored on both sides, as an id
 * on the esper and an id on the guide or chipset, and the equip setters must keep the two in step.
 */
#include <algorithm>
#include <cctype>

#include "client/foundation/core/Constants.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterTables.h"
#include "engine/core/Log.h"

namespace {

// Builds a new list in the map's order, but its entries point to the same records as the map.
// Changing the list leaves the store alone, while changing a record does not. An absent map gives
// an empty list.
template <typename K, typename T>
UserList<T> ListOf(const std::shared_ptr<UserMap<K, T>>& map) {
    UserList<T> list;
    if (!map) return list;
    list.reserve(map->size());
    for (const auto& [key, value] : *map) list.push_back(value);
    return list;
}

// The owned count of the item a configuration row's first value names.
int ConfiguredItemQty(const DataManager& store, const char* configKey) {
    return store.GetUserItemQty(TableManager::Instance()->GetConfigDataValue<int>(configKey, 1));
}

std::string LowerName(kLOGIN_TYPE type) {
    std::string name = EnumToString(type);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The second '-'-separated part of a linked account's access type; nothing without one.
std::optional<std::string_view> PlatformPart(std::string_view accessType) {
    // "a-b-c" and "a-b" both give "b", and "a" gives nothing. The result is a view into the
    // argument's characters, so it must not outlive that string.
    const size_t first = accessType.find('-');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = accessType.substr(first + 1);
    return rest.substr(0, rest.find('-'));
}

} // namespace

// ---- Espers -------------------------------------------------------------------

std::shared_ptr<const UserMap<int, UserEsperData>> DataManager::GetEsperDatas() const {
    if (!m_UserData) return nullptr;
    return m_UserData->esperList;
}

UserList<UserEsperData> DataManager::GetEsperList() const { return m_UserData ? ListOf(m_UserData->esperList) : UserList<UserEsperData>{}; }

// nullopt means that the list is not there; an empty vector means that the player owns no esper.
std::optional<std::vector<int>> DataManager::GetEsperIndexAll() const {
    if (!m_UserData || !m_UserData->esperList) return std::nullopt;
    std::vector<int> ids;
    ids.reserve(m_UserData->esperList->size());
    for (const auto& [tid, esper] : *m_UserData->esperList) ids.push_back(tid);
    return ids;
}

int DataManager::GetEsperLevel(int index) const {
    auto esper = GetEsperData(index);
    return esper ? esper->level : 0;
}

int DataManager::GetEsperPromotion(int index) const {
    auto esper = GetEsperData(index);
    return esper ? esper->promotion : 0;
}

// Null covers three cases: no such esper, no guide equipped, or an equipped id that finds no
// guide.
std::shared_ptr<UserGuideData> DataManager::GetEsperEquipGuide(int index) const {
    auto esper = GetEsperData(index);
    if (!esper || esper->IsGuideEmpty()) return nullptr;
    return GetGuideData(esper->equipGuideId);
}

bool DataManager::IsFavoriteEsper(int index) const {
    auto esper = GetEsperData(index);
    return esper && esper->isFavorite;
}

bool DataManager::HasEsper(int esperIndex) const { return GetEsperData(esperIndex) != nullptr; }

// ---- Guides -------------------------------------------------------------------

UserList<UserGuideData> DataManager::GetGuideList() const { return m_UserData ? ListOf(m_UserData->guideList) : UserList<UserGuideData>{}; }

std::shared_ptr<const UserMap<std::string, UserGuideData>> DataManager::GetGuideDatas() const {
    if (!m_UserData) return nullptr;
    return m_UserData->guideList;
}

// The guide list is keyed by unique id, so several owned guides can share one table id; this
// collects all of them by a full scan. The entries are the store's records, not duplicates.
std::optional<UserList<UserGuideData>> DataManager::GetGuideDatas(int guideId) const {
    if (!m_UserData || !m_UserData->guideList) return std::nullopt;
    UserList<UserGuideData> copies;
    for (const auto& [uniqueId, guide] : *m_UserData->guideList)
        if (guide->tid == guideId) copies.push_back(guide);
    return copies;
}

// Taken from a list of table ids in userState and not from the owned guides, which HasGuide scans.
// The two need not agree.
std::vector<int> DataManager::GetGuideIndexAll() const {
    if (!m_UserData || !m_UserData->userState) return {};
    return m_UserData->userState->getGuideTidList;
}

std::optional<std::vector<std::string>> DataManager::GetGuideUniqueAll() const {
    if (!m_UserData || !m_UserData->guideList) return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(m_UserData->guideList->size());
    for (const auto& [uniqueId, guide] : *m_UserData->guideList) ids.push_back(uniqueId);
    return ids;
}

int DataManager::GetGuideLevel(const std::string& uniqueId) const {
    auto guide = GetGuideData(uniqueId);
    return guide ? guide->level : 0;
}

int DataManager::GetGuidePromotion(const std::string& uniqueId) const {
    auto guide = GetGuideData(uniqueId);
    return guide ? guide->promotion : 0;
}

bool DataManager::IsFavoriteGuide(const std::string& uniqueId) const {
    auto guide = GetGuideData(uniqueId);
    return guide && guide->IS_FAVORITE();
}

bool DataManager::HasGuide(int guideIndex) const {
    if (!m_UserData || !m_UserData->guideList) return false;
    // A scan is needed because the map is keyed by unique id and not by table id.
    return std::any_of(m_UserData->guideList->begin(), m_UserData->guideList->end(),
                       [guideIndex](const auto& entry) { return entry.second && entry.second->tid == guideIndex; });
}

std::vector<int> DataManager::GetCharacterTableIdAll(UserCharacterData::kCLASS type) const {
    switch (type) {
    case UserCharacterData::kCLASS::Guide: return GetGuideIndexAll();
    // The optional is flattened here, so a caller of this method cannot tell a missing list from
    // an empty one.
    case UserCharacterData::kCLASS::Esper: return GetEsperIndexAll().value_or(std::vector<int>{});
    default: return {};
    }
}

// ---- Chipsets -----------------------------------------------------------------

std::shared_ptr<UserChipsetData> DataManager::GetChipsetData(const std::string& uniqueId) const {
    // Cleared equipment slots hold an empty id, so the equip code can pass a slot's content
    // straight in and get null.
    if (uniqueId.empty() || !m_UserData || !m_UserData->chipsetList) return nullptr;
    auto it = m_UserData->chipsetList->find(uniqueId);
    return it == m_UserData->chipsetList->end() ? nullptr : it->second;
}

UserList<UserChipsetData> DataManager::GetChipsetDatas() const {
    return m_UserData ? ListOf(m_UserData->chipsetList) : UserList<UserChipsetData>{};
}

// ---- Items and currencies -------------------------------------------------------

std::shared_ptr<UserItemData> DataManager::GetUserItemData(int index) const {
    // Never returns null. For an item the player lacks, it returns a fresh object that is not
    // added to the store, so changes made to that object are not kept.
    if (m_UserData && m_UserData->itemList) {
        auto it = m_UserData->itemList->find(index);
        if (it != m_UserData->itemList->end() && it->second) return it->second;
    }
    return std::make_shared<UserItemData>(index);
}

UserList<UserItemData> DataManager::GetUserItemDatas() const { return m_UserData ? ListOf(m_UserData->itemList) : UserList<UserItemData>{}; }

int DataManager::GetUserItemQty(int index) const {
    if (!m_UserData || !m_UserData->itemList) return 0;
    auto it = m_UserData->itemList->find(index);
    return it == m_UserData->itemList->end() || !it->second ? 0 : it->second->count;
}

int DataManager::GetStaminaValue() const { return ConfiguredItemQty(*this, "MaxStamina"); }
int DataManager::GetDungeonTicketValue() const { return ConfiguredItemQty(*this, "MaxDungeonTicket"); }
int DataManager::GetAIChattingTicketValue() const { return ConfiguredItemQty(*this, "MaxChat"); }

int DataManager::GetStaminaChargeCount() const {
    return m_UserData && m_UserData->userState ? m_UserData->userState->chargeCountStamina : 0;
}
int DataManager::GetDungeonTicketChargeCount() const {
    return m_UserData && m_UserData->userState ? m_UserData->userState->chargeCountDungeonTicket : 0;
}
int DataManager::GetAIChattingTicketChargeCount() const {
    return m_UserData && m_UserData->userState ? m_UserData->userState->chargeCountChat : 0;
}

// Only dungeon tickets and stamina are told apart here; any other item gives 0.
int DataManager::GetChargeCount(int itemID) const {
    if (itemID == Constants::DungeonTicketItemCode) return GetDungeonTicketChargeCount();
    if (itemID == Constants::StaminaItemCode) return GetStaminaChargeCount();
    return 0;
}

int64_t DataManager::GetStaminaChargeTime() const {
    return m_UserData && m_UserData->userState ? m_UserData->userState->staminaUpdateDate : 0;
}
// All the charge times come from the one stamina update date, so a change to that date moves them
// together.
int64_t DataManager::GetDungeonTicketChargeTime() const { return GetStaminaChargeTime(); }
int64_t DataManager::GetAIChattingTicketChargeTime() const { return GetStaminaChargeTime(); }

// ---- Formations -----------------------------------------------------------------

void DataManager::SetCurrentFormationIndex(int index) {
    auto local = LocalUserData();
    if (!local) return;
    // Has to be compared before the next line overwrites the old index. The save happens either
    // way; only a real change drops the ready formation, which would otherwise outlive the switch.
    const bool changed = local->CURRENT_FORMATION_INDEX != index;
    local->CURRENT_FORMATION_INDEX = index;
    local->Save();
    if (changed) UserFormationData::SetReadyFormation(nullptr);
}

// Not const, because a missing formation list is created on first use. nullopt is therefore
// returned only when there is no user data.
std::optional<std::vector<int>> DataManager::GetFormationDatas(std::optional<int> formationIndex) {
    if (!m_UserData) return std::nullopt;
    if (!m_UserData->formationInfoList) m_UserData->formationInfoList = std::make_shared<UserFormationData>();
    // The test is for presence and not for value, so an explicit 0 is used as given and does not
    // fall back to the current formation.
    const int number = formationIndex ? *formationIndex : GetCurrentFormationIndex();
    return (*m_UserData->formationInfoList)[number]->FORM();
}

// ---- Linked accounts ------------------------------------------------------------

bool DataManager::IsConnectPlatform(kLOGIN_TYPE type) const {
    if (!m_UserData || !m_UserData->userInfo) return false;
    // Only the login type's name is lowered; the stored part is compared as it is. A type whose
    // lowered name is "abc" matches "x-abc-y" but not "x-ABC-y".
    const std::string name = LowerName(type);
    for (const UserConnectData& connect : m_UserData->userInfo->connectList) {
        auto part = PlatformPart(connect.accessType);
        if (part && *part == name) return true;
    }
    return false;
}

// Not the opposite of IsConnectPlatform: with accounts on two platforms both can be true, and with
// none both are false. Accounts without a platform part are ignored.
bool DataManager::IsConnectDifferentPlatform(kLOGIN_TYPE excludeType) const {
    if (!m_UserData || !m_UserData->userInfo) return false;
    const std::string name = LowerName(excludeType);
    for (const UserConnectData& connect : m_UserData->userInfo->connectList) {
        auto part = PlatformPart(connect.accessType);
        if (part && *part != name) return true;
    }
    return false;
}

const BookData* DataManager::GetUserResourceData() const {
    // A representative image of 0 means that none is chosen, so no table lookup is made.
    if (!m_UserData || !m_UserData->userState || m_UserData->userState->representativeImage == 0) return nullptr;
    return TableManager::Instance()->GetBookData(m_UserData->userState->representativeImage);
}

// ---- Local equip edits ----------------------------------------------------------

void DataManager::SetEsperEquipGuide(int esper, const std::string& guide) {
    // Old links are undone before the new one is written, so that neither a former wearer nor a
    // former guide keeps pointing at a partner it has lost.
    auto target = GetEsperData(esper);
    if (!target) return;
    auto newGuide = GetGuideData(guide);
    // If the guide is already on this same esper, this clears the target's own id; the next step
    // then finds nothing to release, and the link is written again below.
    if (newGuide && !newGuide->IsEsperEmpty())
        if (auto previousEsper = GetEsperData(newGuide->equipEsperId)) previousEsper->equipGuideId.clear();
    if (!target->IsGuideEmpty())
        if (auto previousGuide = GetGuideData(target->equipGuideId)) previousGuide->equipEsperId.clear();
    // Set even when no guide was found under the id; in that case there is no guide to receive the
    // link back.
    target->equipGuideId = guide;
    // The map is keyed by the table id, while the link stored on the guide uses the esper's own
    // esperId.
    m_UserData->esperList->insert_or_assign(target->tid, target);
    if (newGuide) newGuide->equipEsperId = target->esperId;
}

void DataManager::SetEsperEquipChipset(int esper, int index, const std::string& chipset) {
    auto target = GetEsperData(esper);
    if (!target) return;
    // Slots count from 1, so slot 1 is element 0. Anything lower would wrap to a huge index in the
    // cast to size_t below.
    if (index < 1) {
        engine::Log::Warning("chipset slot " + std::to_string(index) + " does not exist; nothing equipped");
        return;
    }
    auto newChipset = GetChipsetData(chipset);
    if (newChipset && !newChipset->IsEsperEmpty()) {
        if (auto wearer = GetEsperData(newChipset->equipEsperId)) {
            auto slot = std::find(wearer->equipChipsetList.begin(), wearer->equipChipsetList.end(), chipset);
            // The entry is emptied and not erased, since erasing would shift the wearer's later
            // chipsets into other slots.
            if (slot != wearer->equipChipsetList.end()) slot->clear();
        }
    }
    // Releases the chipset that sits in the target slot. When a chipset moves from slot 1 to slot
    // 2 of the same esper, slot 1 has been emptied above and the former content of slot 2 is freed
    // here.
    if (auto previous = GetChipsetData(target->GetEquipChipsetUniqueId(index))) previous->equipEsperId.clear();
    // A list shorter than the slot holds empty slots beyond its end.
    if (target->equipChipsetList.size() < static_cast<size_t>(index)) target->equipChipsetList.resize(static_cast<size_t>(index));
    // With a list of one entry and index 3, the list has grown to 3 and element 2 is written;
    // element 1 stays empty.
    target->equipChipsetList[static_cast<size_t>(index - 1)] = chipset;
    m_UserData->esperList->insert_or_assign(target->tid, target);
    // Comes last so that the release steps above cannot wipe the new link.
    if (newChipset) newChipset->equipEsperId = target->esperId;
}

// Writes the guide's side of the link only. The esper's equipGuideId and any former partners stay
// as they are, unlike in SetEsperEquipGuide. Both records must exist or nothing happens.
void DataManager::SetGuideEquipedEsper(int esper, const std::string& guide) {
    auto target = GetGuideData(guide);
    auto partner = GetEsperData(esper);
    if (!target || !partner) return;
    target->equipEsperId = partner->esperId;
    m_UserData->guideList->insert_or_assign(target->guideId, target);
}
