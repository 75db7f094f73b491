#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGradient;
class UserItemData;
class ViewRewardItem;
class Item;

// The square icon of one reward (an esper, a guide, an item or a chipset) with
// its count, a grade-coloured background and state tags; pooled.
class RewardItem : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("RewardItem")
    enum class kTAG { Normal = 0, Done = 1, Effect = 2, Bonus = 3, Achieve3Star = 4, DoneBG = 5 };
    struct StateObject {
        kTAG Tag = kTAG::Normal;
        engine::Ref<engine::SceneObject> Root;
    };
    static constexpr int kEVENT_ITEM_TYPE = 9001;

    engine::Ref<engine::Text> m_ItemCount;
    engine::Ref<engine::Image> m_ItemImage;
    engine::Ref<UIGradient> m_Background;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationRewardPopup;
    std::vector<engine::Ref<engine::SceneObject>> m_AnimationObjects;
    std::vector<StateObject> m_Tags;
    std::vector<engine::Ref<engine::Image>> m_DivideLines;
    std::vector<engine::Ref<engine::MaskableGraphic>> m_MaskableGraphics;
    int m_ItemID = 0;
    kREWARD_TYPE m_ItemType = kREWARD_TYPE::Item;
    engine::Ref<engine::SceneObject> m_ObjectOfItemIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfFrameIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfProfileFrameIcon;
    engine::Ref<engine::Image> m_ImageOfFrameIcon;
    engine::Ref<engine::Image> m_ImageOfProfileFrameIcon;

    // Registers the template the Prefabs pack entry names (once).
    static void RegisterTemplate();

    void UpdateRewardSlot(int itemID, int count, kREWARD_TYPE type, float decoAlpha);
    void UpdateRewardSlot(const UserItemData& data, float decoAlpha);
    void UpdateRewardSlot(const ViewRewardItem& data, float decoAlpha);
    static void ApplyColorByGrade(UIGradient* background, const std::vector<engine::Ref<engine::Image>>& divideLines,
                                  kGRADE grade, float divideLineAlpha);

    void SetActiveTag(kTAG state);
    void SetScale(float scale);
    void SetMaskable(bool maskable);

    void OnTouch();
    void ShowAnimation();
    void PlayAnimation(const std::string& animation);
    void SampleFirstFrame(const std::string& animation);
    void SampleLastFrame(const std::string& animation);

    // Back to the pool, clean for the next owner.
    void DisposeObject() override;

    // The item row that stands for a reward: the row of the id itself, else,
    // for a guide or a chipset whose id is no item code, the row that
    // represents it. Null when there is none.
    static const Item* RepresentingItem(int itemID, kREWARD_TYPE type);
};
