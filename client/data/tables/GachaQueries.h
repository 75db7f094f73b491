#pragma once
#include <optional>
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

class GachaData;
class UserCharacterData;
struct GachaListData;
struct GachaPopupData;

// The queries of the gacha tables.
class GachaQueries : public TableQuery<GachaQueries> {
public:
    const GachaData* GetGachaData(int index) const;
    const GachaPopupData* GetGachaPopupData(int index) const;
    // The first banner of the kind in table order.
    const GachaData* GetGachaDataByType(GachaDataKeys::kTYPE type) const;
    // The banners open now, in table order.
    std::vector<const GachaData*> GetValidGachaDatas() const;
    // The adverts that may show now, in table order.
    std::vector<const GachaPopupData*> GetValidGachaPopups() const;
    // The pool's entries (without the locked ones when asked); nothing for an
    // absent pool, an empty list when every entry is locked.
    std::optional<std::vector<const GachaListData*>> GetGachaListDatas(int listId, bool noContainLock) const;
    const GachaListData* GetGachaListData(int gachaListIndex) const;
    const UserCharacterData* IndexGachaData(const GachaListData& data) const;
    const UserCharacterData* IndexGachaData(int gachaListIndex) const;
    // The banner's first pool with that list, else an all-zero pool.
    GachaDataKeys::ProbSet GetGachaProbData(const GachaData& gachaData, int listID) const;
};
