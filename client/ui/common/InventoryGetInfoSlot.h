#pragma once
#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ItemInfoPopup;

// One place an item can be obtained, in the item information popup: a
// shortcut there, locked while it leads nowhere; pooled.
class InventoryGetInfoSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryGetInfoSlot")

    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfUnlock;

    // Registers the template the Prefabs pack entry names (once).
    static void RegisterTemplate();

    void UpdateUI(const Item::GetInfoData& getInfo, const Item& item);
    // Whether its shortcut can be followed now.
    bool IsValid() const;
    void SetInteractable(bool interactable);
    // Closes the item information and the other popups, then moves the player there.
    void OnTouchSlot();
    // Back to the pool.
    void DisposeObject() override;

    const Item::GetInfoData& GetInfo() const { return m_GetInfo; }

private:
    // The screens of the popup canvas, top down, but the closing item popup.
    static void CloseOtherPopups(const ItemInfoPopup* closing);

    Item::GetInfoData m_GetInfo;
    int m_ItemIndex = 0;
};
