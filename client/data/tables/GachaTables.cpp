/*
 * Holds the date, cost and pity rules of gacha banners and adverts, and loads and queries their
 * tables. Banners and adverts are keyed by index, while pool entries are grouped by list id.
 * Whether a banner is open is decided by comparing its optional dates with the server's Korean
 * time; an advert depends on its banner's answer and on the player's own list of blocked popups.
 * Queries return pointers into the stores, which last only until the tables are released or loaded
 * again.
 */
#include "client/data/tables/GachaTables.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/text/TextManager.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

std::string GachaData::GachaTypeText() const {
    int text = 348002;
    if (GachaType == kTYPE::PickUpEsper) text = 348000;
    else if (GachaType == kTYPE::PickUpGuide) text = 348001;
    return TextManager::Instance()->GetBundleText(text);
}

namespace {
// Position 0 is the price of a single pull and position 1 that of ten. A banner with too few cost
// rows logs an error and yields 0, so a caller can't tell that from a real price of 0.
int CostAt(const GachaData& banner, size_t position) {
    if (position < banner.GachaCostGroup.size()) return banner.GachaCostGroup[position].Value;
    engine::Log::Error("gacha " + std::to_string(banner.Index) + " has no cost group at position " + std::to_string(position));
    return 0;
}
} // namespace

int GachaData::GachaOnceCost() const { return CostAt(*this, 0); }

int GachaData::Gacha10thCost() const { return CostAt(*this, 1); }

// Zero stands for "no such date": it comes back for an empty text and for any kind other than Open
// and Close.
int64_t GachaData::GetEpochDate(kDATE date) const {
    const std::string* text = date == kDATE::Open ? &OpenDate : date == kDATE::Close ? &CloseDate : nullptr;
    if (!text || text->empty()) return 0;
    return Utility::StringToEpochDate(*text, "yyyyMMddHHmm");
}

bool GachaData::OpenDateEpoch(int64_t& epochTime) const {
    epochTime = GetEpochDate(kDATE::Open);
    return epochTime != 0;
}

bool GachaData::CloseDateEpoch(int64_t& epochTime) const {
    epochTime = GetEpochDate(kDATE::Close);
    return epochTime != 0;
}

bool GachaData::IsInvalidData() const { return IsInvalidData(ServerClock::GetKST()); }

// A missing date leaves its side unbounded, and both ends count as open. With open 100 and close
// 200, 99 and 201 are invalid while 100 and 200 are valid; without a close date, 201 is valid too.
bool GachaData::IsInvalidData(int64_t nowKst) const {
    const int64_t open = GetEpochDate(kDATE::Open);
    const int64_t close = GetEpochDate(kDATE::Close);
    return (open != 0 && nowKst < open) || (close != 0 && close < nowKst);
}

const UserCharacterData* GachaData::MainCharacter() const {
    return TableManager::Instance()->GetUserCharacterData(MainCharacterType, MainCharacterID);
}

// The list keeps the order of SubCharacterID with one element per id, so positions match. Lookup
// results are added without a null check. A type other than Esper or Guide gives an empty list.
std::vector<const UserCharacterData*> GachaData::SubCharacters() const {
    std::vector<const UserCharacterData*> rows;
    if (SubCharacterType != UserCharacterData::kCLASS::Esper && SubCharacterType != UserCharacterData::kCLASS::Guide)
        return rows;
    rows.reserve(SubCharacterID.size());
    for (const SubCharacter& sub : SubCharacterID)
        rows.push_back(TableManager::Instance()->GetUserCharacterData(SubCharacterType, sub.Index));
    return rows;
}

// Limited banners use the event counters and the others the regular ones. The values go out
// through the two references, and the returned row has the same key as the pair that was read.
const ConfigData* GachaData::GetPityData(int& pity, int& pityMax) const {
    const TableManager& tables = *TableManager::Instance();
    if (IsLimited()) {
        tables.Gacha_Pity_Event(pity, pityMax);
        return tables.GetConfigData("Gacha_Pity_Event");
    }
    tables.Gacha_Pity_Regular(pity, pityMax);
    return tables.GetConfigData("Gacha_Pity_Regular");
}

// Not a pure read: a block that has run out is removed from the player's local data on the way.
// Without a data manager or local data no block applies, and the banner alone decides.
bool GachaPopupData::IsValid() const {
    if (DataManager::HasInstance()) {
        if (std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData()) {
            // Walked on a copy: a stale entry is taken out of the live list.
            const std::vector<std::string> entries = local->BLOCK_GACHA_POPUPS_TODAY;
            for (const std::string& entry : entries) {
                // An entry reads "index|time", so "7|5000" blocks advert 7 with time 5000. One
                // that lacks the bar or does not parse is skipped and left in the list.
                const size_t bar = entry.find('|');
                int32_t index = 0;
                int64_t time = 0;
                if (bar == std::string::npos || !platform::TryParseInt(std::string_view(entry).substr(0, bar), index) ||
                    !platform::TryParseLong(std::string_view(entry).substr(bar + 1), time))
                    continue;
                if (index != Index) continue;
                // While the reset after the stored time has not passed, the block holds and the
                // advert stays hidden.
                if (!Utility::IsValidFromResetTime(time)) return false;
                auto& live = local->BLOCK_GACHA_POPUPS_TODAY;
                // The entry is searched for by value because the loop walks the copy, whose
                // positions are no iterators into the live list.
                if (auto it = std::find(live.begin(), live.end(), entry); it != live.end()) live.erase(it);
                // Only the first readable entry for this advert is considered.
                break;
            }
        }
    }
    // An unblocked advert still needs an existing banner that is open now.
    const GachaData* banner = TableManager::Instance()->GetGachaData(GACHAID);
    return banner && !banner->IsInvalidData();
}

// ---- The store's gacha tables -----------------------------------------------

void TableManager::ReleaseGachaDatas() {
    m_Stores->m_DictOfGachaPopupData.clear();
    m_Stores->m_DictOfGachaListData.clear();
    m_Stores->m_DictOfGachaData.clear();
}

void TableManager::LoadGachaDatas() {
    LoadDataToDict(m_PathOfGachaData, m_Stores->m_DictOfGachaData, [](const GachaData& row) { return row.Index; });
    LoadDataToDict(m_PathOfGachaPopupData, m_Stores->m_DictOfGachaPopupData, [](const GachaPopupData& row) { return row.Index; });
    LoadGachaListDatas();
}

void TableManager::LoadGachaListDatas() {
    // Rows are appended to their pool below, so loading again without this clear would list every
    // entry twice.
    m_Stores->m_DictOfGachaListData.clear();
    for (GachaListData& row : GetBundleJson<GachaListData>(m_PathOfGachaListData))
        m_Stores->m_DictOfGachaListData[row.ListID].push_back(std::move(row));
}

const GachaData* GachaQueries::GetGachaDataByType(GachaData::kTYPE type) const {
    for (const auto& [index, banner] : Stores()->m_DictOfGachaData)
        if (banner.GachaType == type) return &banner;
    return nullptr;
}

std::vector<const GachaData*> GachaQueries::GetValidGachaDatas() const {
    // The clock is read once, so all banners are judged against the same moment.
    const int64_t now = ServerClock::GetKST();
    std::vector<const GachaData*> open;
    for (const auto& [index, banner] : Stores()->m_DictOfGachaData)
        if (!banner.IsInvalidData(now)) open.push_back(&banner);
    return open;
}

std::vector<const GachaPopupData*> GachaQueries::GetValidGachaPopups() const {
    std::vector<const GachaPopupData*> valid;
    // IsValid can drop expired blocks from the player's local data, so this walk may change that
    // list.
    for (const auto& [index, popup] : Stores()->m_DictOfGachaPopupData)
        if (popup.IsValid()) valid.push_back(&popup);
    return valid;
}

std::optional<std::vector<const GachaListData*>> GachaQueries::GetGachaListDatas(int listId, bool noContainLock) const {
    const std::vector<GachaListData>* pool = Find(Stores()->m_DictOfGachaListData, listId);
    // Lets a caller tell an unknown pool from one whose entries are all locked, which gives an
    // empty list.
    if (!pool) return std::nullopt;
    std::vector<const GachaListData*> entries;
    entries.reserve(pool->size());
    for (const GachaListData& entry : *pool)
        if (!noContainLock || !entry.IsLock) entries.push_back(&entry);
    return entries;
}

// The dict is keyed by list id, not by entry index, so this scans the pools one after another;
// avoid calling it in tight loops.
const GachaListData* GachaQueries::GetGachaListData(int gachaListIndex) const {
    for (const auto& [listId, pool] : Stores()->m_DictOfGachaListData)
        for (const GachaListData& entry : pool)
            if (entry.Index == gachaListIndex) return &entry;
    return nullptr;
}

// The result type picks the table, as guide and esper indexes are looked up separately. Any other
// type has no character and gives null.
const UserCharacterData* GachaQueries::IndexGachaData(const GachaListData& data) const {
    switch (data.Get.Type) {
    case GachaListData::Result::kTYPE::Guide: return Tables().GetGuideData(data.Get.TypeIndex);
    case GachaListData::Result::kTYPE::Esper: return Tables().GetActorData(data.Get.TypeIndex);
    default: return nullptr;
    }
}

const UserCharacterData* GachaQueries::IndexGachaData(int gachaListIndex) const {
    const GachaListData* entry = GetGachaListData(gachaListIndex);
    return entry ? IndexGachaData(*entry) : nullptr;
}

// Returns a copy, so the result stays usable after the tables are reloaded.
GachaData::ProbSet GachaQueries::GetGachaProbData(const GachaData& gachaData, int listID) const {
    for (const GachaData::ProbSet& pool : gachaData.Gacha)
        if (pool.List == listID) return pool;
    return {};
}

const GachaData* GachaQueries::GetGachaData(int index) const { return Find(Stores()->m_DictOfGachaData, index); }
const GachaPopupData* GachaQueries::GetGachaPopupData(int index) const {
    return Find(Stores()->m_DictOfGachaPopupData, index);
}
