/*
 * Picks espers for the current formation and hands out guides to them in one run, changing the
 * local links first and asking the server afterwards. OnTouchAutoFormation takes a snapshot of the
 * links, frees the guides of the chosen espers, links couple guides and then leftovers, and writes
 * the ready formation. If a chosen slot changed, the formation is sent first and the guides follow
 * its answer; otherwise only the guides are sent. A refused request puts the snapshot back.
 */
#include <algorithm>
#include <array>
#include <set>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/services/net/NetworkManager.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/ui/common/SortingHelper.h"

namespace {
using kSORT = SortingHelper::kSORTING_TYPE;

constexpr std::array<kSORT, 14> kESPER_KEYS = {
    kSORT::EsperLevel, kSORT::EsperStatATK_WithOutGuide, kSORT::EsperStatDEF_WithOutGuide, kSORT::EsperStatHP_WithOutGuide,
    kSORT::EsperStatSPD_WithOutGuide, kSORT::EsperStatBP_WithOutGuide, kSORT::EsperStatCRI_WithOutGuide,
    kSORT::EsperStatCRI_DMG_WithOutGuide, kSORT::EsperStatHIT_WithOutGuide, kSORT::EsperStatAVD_WithOutGuide,
    kSORT::EsperStatEFT_HIT_WithOutGuide, kSORT::EsperStatEFT_RES_WithOutGuide, kSORT::EsperGrade, kSORT::Index,
};
constexpr std::array<kSORT, 14> kCOUPLE_GUIDE_KEYS = {
    kSORT::GuideGrade, kSORT::GuideLevel, kSORT::GuideStatATK, kSORT::GuideStatDEF, kSORT::GuideStatHP,
    kSORT::GuideStatSPD, kSORT::GuideStatBP, kSORT::GuideStatCRI, kSORT::GuideStatCRI_DMG, kSORT::GuideStatHIT,
    kSORT::GuideStatAVD, kSORT::GuideStatEFT_HIT, kSORT::GuideStatEFT_RES, kSORT::GuideCurrentNotEquipped,
};
// The same keys as for couple guides in another order: here GuideCurrentNotEquipped stands first
// instead of last.
constexpr std::array<kSORT, 14> kLEFT_OVER_GUIDE_KEYS = {
    kSORT::GuideCurrentNotEquipped, kSORT::GuideGrade, kSORT::GuideLevel, kSORT::GuideStatATK, kSORT::GuideStatDEF,
    kSORT::GuideStatHP, kSORT::GuideStatSPD, kSORT::GuideStatBP, kSORT::GuideStatHIT, kSORT::GuideStatAVD,
    kSORT::GuideStatCRI, kSORT::GuideStatCRI_DMG, kSORT::GuideStatEFT_HIT, kSORT::GuideStatEFT_RES,
};

// The links of every owned esper and guide as they are now, to put back when
// the server refuses the run's edit. Records replaced by a later merge of
// server data are left alone.
struct LinkSnapshot {
    // The shared pointers keep the captured records alive until the server has answered, so
    // Restore can still write to them.
    std::vector<std::pair<std::shared_ptr<UserEsperData>, std::string>> Espers;
    std::vector<std::pair<std::shared_ptr<UserGuideData>, std::string>> Guides;

    static LinkSnapshot Take() {
        LinkSnapshot snapshot;
        for (const auto& esper : DataManager::Instance()->GetEsperList()) snapshot.Espers.emplace_back(esper, esper->equipGuideId);
        for (const auto& guide : DataManager::Instance()->GetGuideList()) snapshot.Guides.emplace_back(guide, guide->equipEsperId);
        return snapshot;
    }
    void Restore() const {
        for (const auto& [esper, guide] : Espers) esper->equipGuideId = guide;
        for (const auto& [guide, esper] : Guides) guide->equipEsperId = esper;
    }
};

// Owned guides not worn by a chosen esper.
UserList<UserGuideData> GuidesOutside(const std::set<std::string>& chosen, const std::set<int>* tableIds) {
    UserList<UserGuideData> out;
    for (const auto& guide : DataManager::Instance()->GetGuideList()) {
        // Only guides on chosen espers are left out. A guide worn by an esper outside the run
        // stays available and may be taken from it.
        if (chosen.count(guide->equipEsperId)) continue;
        // A null set of table ids lets guides of any kind through.
        if (tableIds && !tableIds->count(guide->tid)) continue;
        out.push_back(guide);
    }
    return out;
}
} // namespace

void BattleReadyPopup::OnTouchAutoFormation() {
    DataManager* data = DataManager::Instance();
    // Has to come before the first link is cleared below, or there would be nothing to go back to.
    const LinkSnapshot before = LinkSnapshot::Take();

    UserList<UserEsperData> candidates = data->GetEsperList();
    if (IsExperienceOrFirstEntry()) {
        std::set<int> guests;
        for (const SpawnerNPCData* guest : GetExperienceDatas()) guests.insert(guest->ActorID);
        // OnSelectPresetTab empties a slot whose esper also stands there as a guest, so such
        // espers are not chosen at all.
        std::erase_if(candidates, [&](const auto& esper) { return guests.count(esper->tid) > 0; });
    }
    SortingHelper::Sort(candidates, std::span<const kSORT>(kESPER_KEYS));
    if (candidates.size() > static_cast<size_t>(UserFormationData::kFORMATION_COUNT))
        candidates.resize(static_cast<size_t>(UserFormationData::kFORMATION_COUNT));
    const size_t chosenCount = candidates.size();
    std::set<std::string> chosen;
    for (const auto& esper : candidates) chosen.insert(esper->esperId);

    GuideLinks oldEquip;
    // Clearing both ends of each link makes the chosen espers' own guides available to
    // GuidesOutside again. The old ids are kept in oldEquip, since EquipGuides compares against
    // them later.
    for (const auto& esper : candidates) {
        oldEquip.emplace_back(esper->esperId, esper->equipGuideId);
        if (auto guide = data->GetGuideData(esper->equipGuideId)) guide->equipEsperId.clear();
        esper->equipGuideId.clear();
    }

    GuideLinks newEquip;
    auto link = [&](const UserEsperData& esper, const UserGuideData& guide) {
        newEquip.emplace_back(esper.esperId, guide.guideId);
        data->SetEsperEquipGuide(esper.tid, guide.guideId);
    };
    // Espers without an available couple guide wait until the others are served, so a leftover
    // pick cannot take a guide that completes another chosen pair.
    std::vector<std::shared_ptr<UserEsperData>> waiting;
    for (const auto& esper : candidates) {
        std::set<int> couples;
        for (const GuideData* row : TableManager::Instance()->GetPairGuideData(esper->tid))
            if (data->HasGuide(row->Index)) couples.insert(row->Index);
        UserList<UserGuideData> owned;
        // Read anew for each esper, because the links made for the espers before it change which
        // guides are still available.
        if (!couples.empty()) owned = GuidesOutside(chosen, &couples);
        if (owned.empty()) {
            waiting.push_back(esper);
            continue;
        }
        SortingHelper::Sort(owned, std::span<const kSORT>(kCOUPLE_GUIDE_KEYS));
        link(*esper, *owned.front());
    }
    if (!waiting.empty()) {
        UserList<UserGuideData> leftOver = GuidesOutside(chosen, nullptr);
        SortingHelper::Sort(leftOver, std::span<const kSORT>(kLEFT_OVER_GUIDE_KEYS));
        // Ends with the shorter list: three waiting espers and two guides leave the third without
        // one.
        for (size_t k = 0; k < waiting.size() && k < leftOver.size(); ++k) link(*waiting[k], *leftOver[k]);
    }

    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    std::vector<int> form(static_cast<size_t>(UserFormationData::kFORMATION_COUNT), 0);
    bool changed = false;
    for (size_t i = 0; i < form.size(); ++i) {
        if (i < chosenCount) form[i] = candidates[i]->tid;
        if (!ready) continue;
        if (i < chosenCount && ready->FORM()[i] != form[i]) changed = true;
        ready->SetFormationValue(static_cast<int>(i), form[i]);
    }
    const int current = data->GetCurrentFormationIndex();
    // Redraws the slots now that the ready formation and the links are changed.
    OnSelectPresetTab(current);

    // Holds its own copy of the snapshot, because the answers arrive after this function has
    // returned.
    auto restore = [before] { before.Restore(); };
    if (!changed) {
        EquipGuides(oldEquip, newEquip, restore);
        return;
    }
    NetworkManager::Instance()->ReqUpdateFormation(
        current, form, ready ? ready->name : std::string(),
        [oldEquip, newEquip, restore](const platform::JSONNode&, bool isError) {
            // EquipGuides is static, so this works even if the popup is gone by then. After a
            // refused formation no guide request is sent.
            if (isError) restore();
            else EquipGuides(oldEquip, newEquip, restore);
        });
}

void BattleReadyPopup::EquipGuides(const GuideLinks& oldEquip, const GuideLinks& newEquip, std::function<void()> onError) {
    auto oldGuide = [&](const std::string& esper) -> std::string {
        for (const auto& [id, guide] : oldEquip)
            if (id == esper) return guide;
        return {};
    };
    // Collects only the differences. With old links A to g1 and B to g2, and the new link A to g2,
    // the request holds A with g2 and B with an empty guide. An esper that got its old guide back
    // adds nothing.
    std::vector<NetworkManager::EsperPairGuide> pairs;
    for (const auto& [esper, guide] : newEquip)
        if (oldGuide(esper) != guide) pairs.emplace_back(esper, guide);
    // The server still holds the old link of an esper the run left without a guide.
    for (const auto& [esper, guide] : oldEquip) {
        const std::string& held = esper;
        const bool given = std::any_of(newEquip.begin(), newEquip.end(), [&held](const auto& entry) { return entry.first == held; });
        if (!given && !guide.empty()) pairs.emplace_back(esper, std::string());
    }
    if (pairs.empty()) return;
    NetworkManager::Instance()->ReqEsperEquipGuide(pairs, [onError](const platform::JSONNode&, bool isError) {
        if (isError && onError) onError();
    });
}
