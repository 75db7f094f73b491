/*
 * Starts, claims and gives up explorations, and tells the screens through installed observers once
 * an answer has been merged into the user data. A claim is first checked on the client against the
 * item limits, and its answer is handled in a fixed order: parse the rewards, copy the stored
 * records, merge, then show the popup. The copies sit in one shared map that is filled only while
 * the reward observer runs, and ExplorationClaim reads them from there.
 */
#include <map>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExplorationUtil.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/net/ExplorationClaim.h"
#include "client/services/net/NetworkManager.h"
#include "client/foundation/core/InstalledHook.h"

using platform::JSONNode;

namespace {

// A function-local static is built on first use, so the hook exists even if another file installs
// its observer during static initialization. The hooks below rely on the same rule.
InstalledHook<void()>& ExploreStartObserver() {
    static InstalledHook<void()> hook("the exploration start's refresh");
    return hook;
}
InstalledHook<void(const std::vector<ViewRewardItem>&)>& ExploreRewardObserver() {
    static InstalledHook<void(const std::vector<ViewRewardItem>&)> hook("the exploration reward popup");
    return hook;
}
InstalledHook<void()>& ExploreGiveupObserver() {
    static InstalledHook<void()> hook("the exploration give-up's refresh");
    return hook;
}

// Copies, not the stored records: the merge may change those in place.
std::map<int, std::shared_ptr<const UserExplorationData>>& ClaimedRecords() {
    // Keyed by exploration index. Outside the reward observer's run the map is empty.
    static std::map<int, std::shared_ptr<const UserExplorationData>> records;
    return records;
}

// With no observer installed this does nothing.
void Run(InstalledHook<void()>& hook) {
    if (const auto* observer = hook.Get()) (*observer)();
}

JSONNode IntArray(const std::vector<int>& values) {
    JSONNode array = JSONNode::NewArray();
    for (int value : values) array.Add(value);
    return array;
}

} // namespace

void NetworkManager::ReqExploreStart(int index, int timeIndex, const std::vector<int>& formation, OnRequestHandler callback) {
    // One exploration travels as a list of one, so both overloads share a single body format.
    ReqExploreStart(std::vector<ExplorationRequest>{ExplorationRequest(index, timeIndex, formation)}, std::move(callback));
}

void NetworkManager::ReqExploreStart(const std::vector<ExplorationRequest>& explorations, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kEXPLORATION_START);
    JSONNode list = JSONNode::NewArray();
    for (const ExplorationRequest& exploration : explorations) {
        JSONNode entry = JSONNode::NewObject();
        entry.Set("step", exploration.step);
        entry.Set("explorationTimeStep", exploration.explorationTimeStep);
        entry.Set("form", IntArray(exploration.form));
        list.Add(entry);
    }
    record->AddBody("explorationStepInfoList", list);
    // The observer runs after the merge so that it reads the new state, and it runs after an error
    // answer too.
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, callback);
        Run(ExploreStartObserver());
    });
}

void NetworkManager::ReqExploreReward(const std::vector<int>& indexes, OnRequestHandler callback) {
    const TableManager* tables = TableManager::Instance();
    // Summed over all the claimed areas, because the limit applies to the claim as a whole: two
    // areas giving 100 and 50 of one item are checked as 150.
    ItemQuantities tally;
    for (int index : indexes) {
        const std::shared_ptr<UserExplorationData> exploration = DataManager::Instance()->GetExplorationData(index);
        // An index without a stored record adds nothing to the tally, but it is still sent in
        // stepList.
        if (!exploration) continue;
        std::vector<const ActorData*> formation;
        for (int esperId : exploration->form) formation.push_back(tables->GetActorData(esperId));
        float buff = 1.0f;
        for (const auto& [itemId, quantity] : ExplorationUtil::CalcExploreReward(index, exploration->timeStep, formation, buff))
            tally[itemId] += quantity;
    }
    // The excess popup, and on an error answer the request's own error popup,
    // are the player's feedback; the caller hears only of a claim.
    if (tables->IsWillExceedingWPopup(tally)) return;
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kEXPLORATION_REWARD);
    record->AddBody("stepList", IntArray(indexes));
    // The indexes are captured by value, since the caller's vector may be gone when the answer
    // arrives.
    Request(record, [indexes, callback = std::move(callback)](const JSONNode& node, bool isError) {
        if (isError) return;
        std::vector<ViewRewardItem> rewards =
            DataManager::Instance()->ParseToRewardData(node, false, false).value_or(std::vector<ViewRewardItem>{});
        // The popup opens once the answer is merged and shows each area's team
        // as it went out, which the merge may have cleared.
        std::map<int, std::shared_ptr<const UserExplorationData>> before;
        for (int index : indexes)
            if (auto stored = DataManager::Instance()->GetExplorationData(index)) before[index] = std::make_shared<UserExplorationData>(*stored);
        // The copies above must be complete before this call, and the observer must wait until
        // after it.
        ParseToUserData(node, false, callback);
        ClaimedRecords() = std::move(before);
        if (const auto* observer = ExploreRewardObserver().Get()) (*observer)(rewards);
        // Cleared as soon as the observer returns, so a popup that needs a record later has to
        // keep the shared pointer it was given.
        ClaimedRecords().clear();
    });
}

void NetworkManager::ReqExploreGiveup(int index, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kEXPLORATION_GIVEUP);
    record->AddBody("step", index);
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, callback);
        Run(ExploreGiveupObserver());
    });
}

// Gives null for a step that was not in the claim or had no stored record, and for every step once
// the observer has returned.
std::shared_ptr<const UserExplorationData> ExplorationClaim::RecordBeforeMerge(int step) {
    auto it = ClaimedRecords().find(step);
    return it == ClaimedRecords().end() ? nullptr : it->second;
}

void NetworkManager::SetExploreStartObserver(std::function<void()> observer) { ExploreStartObserver().Set(std::move(observer)); }

void NetworkManager::SetExploreRewardObserver(std::function<void(const std::vector<ViewRewardItem>&)> observer) {
    ExploreRewardObserver().Set(std::move(observer));
}

void NetworkManager::SetExploreGiveupObserver(std::function<void()> observer) { ExploreGiveupObserver().Set(std::move(observer)); }
