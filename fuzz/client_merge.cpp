// The answer merge: the input is a server answer's data, merged into a store
// that holds a full player. Whatever the answer holds, the store members it
// does not name stay exactly as they were.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "client/data/player/DataManager.h"
#include "fuzz/FuzzClient.h"
#include "platform/JSONNode.h"
#include "tests/client/data/player/MergeMembers.h"

using platform::JSONNode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpClient();
    JSONNode answer;
    if (!JSONNode::TryParse(std::string_view(reinterpret_cast<const char*>(data), size), answer) || !answer.IsObject()) return 0;

    DataManager& store = *DataManager::Instance();
    store.ResetUserData();
    store.SetNotificationData(nullptr);
    store.ParseToUserData(JSONNode::Parse(mergecheck::kBASE));
    const auto before = mergecheck::Snapshot(store);

    std::set<std::string> named;
    for (const std::string& key : answer.Keys()) named.insert(key);
    store.ParseToUserData(answer);
    const auto after = mergecheck::Snapshot(store);
    for (const mergecheck::Member& member : mergecheck::kMEMBERS) {
        bool isNamed = false;
        for (const char* key : member.keys) isNamed = isNamed || named.count(key) != 0;
        if (!isNamed)
            fuzz::Check(before.at(member.store) == after.at(member.store), "a member the answer does not name changed",
                        member.store);
    }
    return 0;
}
