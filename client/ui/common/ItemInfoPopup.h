#pragma once
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InventoryGetInfoSlot;
class RewardItem;
class UIGradient;
class UserItemData;

// The information popup of one item: icon on a grade-coloured slot, name,
// owned quantity, description and story, a sticker pack's contents and the
// places the item can be obtained.
class ItemInfoPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ItemInfoPopup")
    static constexpr int kQUANTITY_TEXT = 359026;
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr float kDECO_ALPHA = 0.2f;
    static constexpr const char* kBATTLE_SCENE = "InGame";

    engine::Ref<engine::Image> m_ImageOfItemIcon;
    engine::Ref<engine::Image> m_ImageOfFrameIcon;
    engine::Ref<engine::Image> m_ImageOfProfileFrameIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfItemIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfFrameIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfProfileFrameIcon;
    engine::Ref<engine::Text> m_TextOfItemName;
    engine::Ref<engine::Text> m_TextOfItemQty;
    engine::Ref<engine::Text> m_TextOfDesc;
    engine::Ref<engine::Text> m_TextOfStory;
    engine::Ref<engine::SceneObject> m_ObjectOfGetText;
    engine::Ref<engine::SceneObject> m_ObjectOfContent;
    engine::Ref<engine::SceneObject> m_ObjectOfProductText;
    engine::Ref<engine::Transform> m_Content;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;
    engine::Ref<UIGradient> m_SlotBackground;
    std::vector<engine::Ref<engine::Graphic>> m_SlotDeco;
    std::vector<engine::Ref<RewardItem>> m_RewardSlots;
    std::vector<engine::Ref<InventoryGetInfoSlot>> m_ListOfSlot;
    bool m_IsButtonEscape = false;

    // Registers the template the Prefabs pack entry names (once).
    static void RegisterTemplate();

    void Initialization() override;
    // The player's record of the item, or an empty one.
    void UpdateUI(int itemID);
    void UpdateUI(const UserItemData& itemData);
    using SUI::UpdateUI;
    void OnTouchExit();
    void OnHideAnimationEnd() {}
    void OnEscapeEvent() override;
    void DisposeObject() override;

    std::vector<InventoryGetInfoSlot*> ObtainSlots() const;

private:
    engine::Routine CloseNextFrame();

    bool m_IsDisposed = false;
};
