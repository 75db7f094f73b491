/*
 * Builds a receipt's JSON: shared keys first, a missing product id as explicit null, then the
 * subclass's keys.
 */
#include "client/app/Receipt.h"

platform::JSONNode Receipt::ToJSONNode() const {
    platform::JSONNode node = platform::JSONNode::NewObject();
    node.Set("platform", std::string(EnumToString(m_Platform)));
    node.Set("productId", m_ProductId ? platform::JSONNode(*m_ProductId) : platform::JSONNode::NewNull());
    AddStoreKeys(node);
    return node;
}
