/*
 * Sends roulette spins, exchanges and the reads of received rewards and spin history. The history
 * read differs from the others: it handles its own answer and passes its caller a list that is
 * never null, even after an error.
 */
#include "client/data/player/DataManager.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

// Unlike a gacha draw, a spin is not checked against a storage limit on the client before it is
// sent.
void NetworkManager::ReqRouletteSpin(int rouletteIndex, int spinRepeat, bool isPity, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_SPIN);
    record->AddBody("rouletteId", rouletteIndex);
    record->AddBody("isPity", isPity);
    record->AddBody("rouletteCount", spinRepeat);
    // The id is the request's key, which a retry keeps and the server answers once: a spin is never paid twice.
    record->AddBody("requestId", record->IdempotencyKey());
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqRouletteExchange(int rouletteId, int getCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_EXCHANGE);
    record->AddBody("rouletteId", rouletteId);
    record->AddBody("getCount", getCount);
    Request(record, Merged(std::move(callback)));
}

// Has its own request and answer; the spin history comes from ReqRouletteRecord.
void NetworkManager::ReqRouletteGetReceived(int rouletteId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_GETRECEIVED);
    record->AddBody("rouletteId", rouletteId);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqRouletteRecord(int rouletteIndex,
                                       std::function<void(std::shared_ptr<UserList<UserRouletteRecord>>)> callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_SPINRECORD);
    record->AddBody("rouletteId", rouletteIndex);
    // The caller gets a list after a failure as well, so no popup is needed to explain one.
    record->IgnoreErrorPopup = true;
    Request(record, [rouletteIndex, callback = std::move(callback)](const JSONNode& node, bool isError) {
        DataManager* store = DataManager::Instance();
        std::shared_ptr<UserList<UserRouletteRecord>> history;
        if (!isError) {
            const JSONNode spinLog = node["spinLog"];
            // An answer without spinLog is parsed as an empty array, which means no spins rather
            // than a failure.
            history = store->ParseToRouletteRecord(rouletteIndex, spinLog.IsNone() ? JSONNode::NewArray() : spinLog);
        } else if (const auto& user = store->UserData(); user && user->rouletteRecord) {
            // A failed read says nothing about the history: keep what is stored.
            if (auto it = user->rouletteRecord->find(rouletteIndex); it != user->rouletteRecord->end()) history = it->second;
        }
        // Reached with null when, for example, a read fails and nothing is stored for this
        // roulette. The empty list spares callers a null check.
        if (!history) history = std::make_shared<UserList<UserRouletteRecord>>();
        if (callback) callback(history);
    });
}
