#pragma once
#include <memory>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class UIGradient;
class UserElementData;
class UserItemData;
class Item;

// The quantity popup of a consumable: the item on its grade background, its
// texts, and a count from 1 to the owned stack with minus, plus and maximum.
// It follows the player's data, redrawing from the current stack after every merge.
class InventoryUsePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("InventoryUsePopup")

    engine::Ref<engine::Image> m_ImageOfItemIcon;
    engine::Ref<UIGradient> m_GradientOfItem;
    std::vector<engine::Ref<engine::Image>> m_SlotDeco;
    engine::Ref<engine::Text> m_TextOfItemName;
    engine::Ref<engine::Text> m_TextOfItemDesc;
    engine::Ref<engine::Text> m_TextOfItemStory;
    engine::Ref<engine::Slider> m_SliderOfUse;
    engine::Ref<engine::Text> m_TextOfLeftQTY;
    engine::Ref<engine::Text> m_TextOfUseQTY;
    engine::Ref<engine::Text> m_TextOfMinQTY;
    engine::Ref<engine::Text> m_TextOfMaxQTY;
    engine::Ref<engine::SceneObject> m_ObjectOfMinusDimmed;
    engine::Ref<engine::SceneObject> m_ObjectOfPlusDimmed;
    engine::Ref<engine::SceneObject> m_ObjectOfMaxDimmed;

    using SUI::UpdateUI;
    // Only an item record is taken; any other leaves the popup as it was.
    void UpdateUI(std::shared_ptr<UserElementData> record);
    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;

    void OnTouchMinus();
    void OnTouchPlus();
    void OnTouchPlusMax();
    void OnTouchItemIcon();
    void OnTouchConfirm();
    void RefreshItemData();

    std::shared_ptr<UserElementData> Data() const;
    int CurrentUseCount() const { return m_CurrentUseCount; }
    static void RegisterTemplate();

private:
    int Owned() const;
    void UpdateCover();

    std::shared_ptr<UserItemData> m_ItemUserData;
    const Item* m_ItemTableData = nullptr;
    int m_CurrentUseCount = 1;
};
