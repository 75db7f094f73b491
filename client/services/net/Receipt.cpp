/*
 * Turns a receipt into JSON, the concrete class adding its keys through the virtual AddStoreKeys.
 */
#include "client/services/net/Receipt.h"

platform::JSONNode Receipt::ToJSONNode() const {
    platform::JSONNode node = platform::JSONNode::NewObject();
    node.Set("platform", std::string(EnumToString(m_Platform)));
    node.Set("productId", m_ProductId ? platform::JSONNode(*m_ProductId) : platform::JSONNode::NewNull());
    AddStoreKeys(node);
    return node;
}

// The payload is taken out once here, so AddStoreKeys sends that part, not the whole text.
ReceiptAppStore::ReceiptAppStore(std::string productId, const std::string& productReceipt)
    : Receipt(kSTORE_PLATFORM::AppStore, std::move(productId)) {
    platform::JSONNode parsed;
    if (platform::JSONNode::TryParse(productReceipt, parsed) && parsed.IsObject()) m_ReceiptData = parsed["Payload"].Value();
}
