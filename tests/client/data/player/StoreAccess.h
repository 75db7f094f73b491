#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "client/data/player/DataManager.h"
#include "client/data/player/PlayerTableLookup.h"
#include "platform/JSONNode.h"

// What the player-store fixtures share: the store, its player and JSON answers.
struct StoreAccess {
    static void ClearLookups() {
        PlayerTableLookup::SetRewardItemLookup(nullptr);
        PlayerTableLookup::SetPassLevelsLookup(nullptr);
        PlayerTableLookup::SetRoulettePoolLookup(nullptr);
    }
    // A store with no player and no table lookups left by an earlier test.
    static void ResetStore() {
        ClearLookups();
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
    }

    static DataManager& Store() { return *DataManager::Instance(); }
    static const UserData& User() { return *DataManager::Instance()->UserData(); }

    static platform::JSONNode J(std::string_view text) {
        platform::JSONNode node;
        std::string error;
        EXPECT_TRUE(platform::JSONNode::TryParse(text, node, &error)) << error << " in " << text;
        return node;
    }
};
