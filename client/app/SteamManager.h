#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "platform/JSONNode.h"

// The desktop store's SDK is not part of this client.
class SteamManager : public engine::Behaviour {
public:
    static bool Initialized() { return false; }

protected:
    bool WantsUpdate() const override { return false; }
};

// A desktop store purchase line.
struct ShopInfoSteam {
    int itemId = 0;
    int qty = 0;
    std::string description;

    // "itemId", "qty", "description", in that order.
    platform::JSONNode ToJSONNode() const;
};
