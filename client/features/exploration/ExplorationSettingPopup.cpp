/*
 * Builds a list of area rows to start together and sends the selected ones in a single call.
 * SettingByAutomatic and SettingByUserdata both empty the list and refill it from the pool, but
 * differ in where areas and teams come from. After that the rows hold the state: Proposals and
 * OnTouchExplore ask them for their requests, so a duration changed on a row's stepper is
 * included. The popup closes itself once a start is answered without an error.
 */
#include "client/features/exploration/ExplorationSettingPopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/features/exploration/ExplorationSettingListSlot.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"

void ExplorationSettingPopup::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<ExplorationSettingListSlot>(kROW_POOL);
    PrefabCreator::CreatePoolBundle<ExplorationCharacterListSlot>(kMEMBER_POOL);
}

// Returns null when the pool gives no row, which ends the fill in both callers.
ExplorationSettingListSlot* ExplorationSettingPopup::TakeRow() {
    engine::ScrollRect* scroll = m_SettingSlotScroll.Get();
    engine::Transform* content = scroll && scroll->Content() ? scroll->Content() : CacheTransform();
    return Pooling::Instance()->Pop<ExplorationSettingListSlot>(content);
}

void ExplorationSettingPopup::SettingByAutomatic() {
    ReturnRows();
    DataManager* store = DataManager::Instance();
    std::vector<const ExploreData*> areas;
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(false))
        if (store->IsReadyNewExplore(area->Index)) areas.push_back(area);
    UserList<UserEsperData> espers = store->NoExploringEspers();
    const ConfigData* config = nullptr;
    // A negative size is raised to 0 before the cast; as a size_t it would turn into a huge number
    // and the loop would stop at its first check.
    const auto size = static_cast<size_t>(std::max(0, TableManager::Instance()->ExploreFormationMin(config)));
    // Walking backwards gives the last ready areas first pick of the free espers.
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        // With a size of 4, ten free espers and three ready areas, 10 falls to 6 and then to 2, so
        // the third area gets no row.
        if (espers.size() < size) break;
        ExplorationSettingListSlot* row = TakeRow();
        if (!row) break;
        row->GetSceneObject()->SetName("Row_" + std::to_string((*area)->Index));
        // MakeAutoFormation removes the chosen espers from this shared list; that keeps them out
        // of later teams and makes the size check above count down.
        row->UpdateReadyUI(ExplorationMain::MakeAutoFormation(espers, **area), **area, store->GetExplorationTimeIndex((*area)->Index));
        row->Show();
        m_ListSlots.emplace_back(row);
    }
}

void ExplorationSettingPopup::SettingByUserdata(const std::vector<int>& exploreIndexes) {
    ReturnRows();
    DataManager* store = DataManager::Instance();
    for (int index : exploreIndexes) {
        const ExploreData* area = TableManager::Instance()->GetExploreData(index);
        // An unknown area is skipped and the rest go on, whereas a missing row below ends the
        // whole fill.
        if (!area) continue;
        ExplorationSettingListSlot* row = TakeRow();
        if (!row) break;
        UserList<UserEsperData> team;
        // Ids that are 0 or that the store does not find are dropped, so a team may come out short
        // or empty; its row is added all the same.
        for (int tid : store->GetExploreFormation(index))
            if (auto esper = tid == 0 ? nullptr : store->GetEsperData(tid)) team.push_back(std::move(esper));
        row->GetSceneObject()->SetName("Row_" + std::to_string(index));
        row->UpdateReadyUI(team, *area, store->GetExplorationTimeIndex(index));
        row->Show();
        m_ListSlots.emplace_back(row);
    }
}

// Covers unselected rows too, unlike OnTouchExplore, which sends the selected ones only.
std::vector<ExplorationSettingPopup::Proposal> ExplorationSettingPopup::Proposals() const {
    std::vector<Proposal> proposals;
    for (const auto& slot : m_ListSlots)
        if (const ExplorationSettingListSlot* row = slot.Get()) {
            const NetworkManager::ExplorationRequest request = row->GetExplorationRequest();
            proposals.push_back({request.step, request.explorationTimeStep, request.form});
        }
    return proposals;
}

void ExplorationSettingPopup::OnTouchExplore() {
    SoundManager::Instance()->PlayUI(kSOUND_EXPLORE);
    std::vector<NetworkManager::ExplorationRequest> requests;
    for (const auto& slot : m_ListSlots)
        if (const ExplorationSettingListSlot* row = slot.Get(); row && row->IsSelect()) requests.push_back(row->GetExplorationRequest());
    // With nothing selected no request goes out, and the popup stays open for another choice.
    if (requests.empty()) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_NONE_SELECTED, false);
        return;
    }
    // The answer may come after the popup is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<ExplorationSettingPopup> self(this);
    NetworkManager::Instance()->ReqExploreStart(requests, [self](const platform::JSONNode&, bool isError) {
        // A refused start leaves the rows as they were.
        if (ExplorationSettingPopup* popup = self.Get(); popup && !isError) popup->OnEscapeEvent();
    });
}

void ExplorationSettingPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<ExplorationSettingPopup>();
    SUI::OnEscapeEvent();
}

// Disposing a row returns its member icons and then the row itself to the pools; clearing the list
// afterwards keeps a second call from returning the same rows twice.
void ExplorationSettingPopup::ReturnRows() {
    for (const auto& slot : m_ListSlots)
        if (ExplorationSettingListSlot* row = slot.Get()) row->DisposeObject();
    m_ListSlots.clear();
}

void ExplorationSettingPopup::DisposeObject() {
    // The rows hang under the popup's scroll content, so they are returned before the popup itself
    // is disposed of.
    ReturnRows();
    SUI::DisposeObject();
}
