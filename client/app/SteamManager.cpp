/*
 * Copies a purchase line's three fields into a new JSON object, leaving the line itself unchanged.
 */
#include "client/app/SteamManager.h"

platform::JSONNode ShopInfoSteam::ToJSONNode() const {
    platform::JSONNode node = platform::JSONNode::NewObject();
    node.Set("itemId", platform::JSONNode(itemId));
    node.Set("qty", platform::JSONNode(qty));
    node.Set("description", platform::JSONNode(description));
    return node;
}
