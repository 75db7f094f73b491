#pragma once
#include <memory>

#include "client/foundation/core/SBehaviour.h"

class UserElementData;

// A cell that only keeps the record it was given.
class ItemSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ItemSlot")
    virtual void UpdateUI(std::shared_ptr<UserElementData> itemData) { m_ItemData = std::move(itemData); }
    const std::shared_ptr<UserElementData>& ItemData() const { return m_ItemData; }

protected:
    std::shared_ptr<UserElementData> m_ItemData;
};
