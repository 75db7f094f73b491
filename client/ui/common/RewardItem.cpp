/*
 * Builds the reward icon's template in code and fills an icon from an id, a count and a reward
 * type. RegisterTemplate hands BuildRewardItem to the resource system, and the builder stores the
 * child objects in the component's fields for the other methods to use. The UpdateRewardSlot
 * overloads meet in the one that takes a type, which picks the picture and the grade and ends in
 * ApplyColorByGrade. That call also keeps the id OnTouch later opens a popup for, so an icon has
 * to be filled before it can answer a tap. DisposeObject returns the icon to the pool and undoes
 * its tag, mask, scale and glow, but not its picture, count or colours.
 */
#include "client/ui/common/RewardItem.h"

#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/TemplateLayout.h"

#include "client/data/player/UserEntityData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/ColorHelper.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace {

void BuildRewardItem(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({120, 120});
    auto* icon = root.AddComponent<RewardItem>();
    // The background is the graphic taps land on.
    auto* background = root.AddComponent<engine::Image>();
    icon->m_Background = root.AddComponent<UIGradient>();
    icon->m_MaskableGraphics.push_back(background);
    // The click handler holds a Ref and asks it for the component at each tap, so a tap on an icon
    // that no longer exists does nothing.
    engine::Ref<RewardItem> self(icon);
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (RewardItem* r = self.Get()) r->OnTouch();
    });

    engine::SceneObject* itemIcon = UIChild(t, "ItemIcon", {100, 100});
    icon->m_ObjectOfItemIcon = itemIcon;
    icon->m_ItemImage = itemIcon->AddComponent<engine::Image>();
    icon->m_ItemImage->SetRaycastTarget(false);
    engine::SceneObject* frameIcon = UIChild(t, "FrameIcon", {100, 100});
    icon->m_ObjectOfFrameIcon = frameIcon;
    icon->m_ImageOfFrameIcon = frameIcon->AddComponent<engine::Image>();
    frameIcon->SetActive(false);
    engine::SceneObject* profileFrameIcon = UIChild(t, "ProfileFrameIcon", {100, 100});
    icon->m_ObjectOfProfileFrameIcon = profileFrameIcon;
    icon->m_ImageOfProfileFrameIcon = profileFrameIcon->AddComponent<engine::Image>();
    profileFrameIcon->SetActive(false);
    // The three pictures lie over the background, so they must not take taps themselves. They join
    // the maskable list here because SetMaskable reaches just the graphics in that list.
    for (auto* image : {icon->m_ItemImage.Get(), icon->m_ImageOfFrameIcon.Get(), icon->m_ImageOfProfileFrameIcon.Get()}) {
        image->SetRaycastTarget(false);
        icon->m_MaskableGraphics.push_back(image);
    }
    // Each line goes into two lists: m_DivideLines, which gets the grade colour, and
    // m_MaskableGraphics, which follows the mask setting.
    for (auto [name, edge] : {std::pair{"DivideLine_Top", UIAnchor::kTOP}, {"DivideLine_Bottom", UIAnchor::kBOTTOM}}) {
        auto* line = UIPlace(UIChild(t, name, {}), edge, {120, 2})->AddComponent<engine::Image>();
        line->SetRaycastTarget(false);
        icon->m_DivideLines.push_back(line);
        icon->m_MaskableGraphics.push_back(line);
    }
    // The count at the bottom right, over the icon's corner.
    icon->m_ItemCount = UITextStyle(UIPlace(UIChild(t, "Count", {}), UIAnchor::kBOTTOM_RIGHT, {110, 30}, {-6, 4})->AddComponent<engine::Text>(),
                                    24, engine::kTEXT_ALIGNMENT::BottomRight, false);

    using kTAG = RewardItem::kTAG;
    // Normal has no object here, which is why choosing it in SetActiveTag hides every tag. A new
    // tag state needs an entry in this list to be visible.
    for (auto [tag, name] : {std::pair{kTAG::Done, "Tag_Done"}, {kTAG::Effect, "Tag_Effect"}, {kTAG::Bonus, "Tag_Bonus"},
                             {kTAG::Achieve3Star, "Tag_Achieve3Star"}, {kTAG::DoneBG, "Tag_DoneBG"}}) {
        engine::SceneObject* root_ = UIChild(t, name, {120, 120});
        root_->SetActive(false);
        icon->m_Tags.push_back({tag, root_});
    }
    // The glow is larger than the 120 by 120 icon, so it shows around the edges. It stays off
    // until ShowAnimation, and DisposeObject turns it off again.
    engine::SceneObject* glow = UIChild(t, "RevealGlow", {140, 140});
    glow->SetActive(false);
    icon->m_AnimationObjects.push_back(glow);

    auto* animation = root.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    icon->m_Animation = animation;
    // The clip below is created under this same field, and ShowAnimation plays by it, so the two
    // names cannot drift apart.
    icon->m_AnimationRewardPopup = "RewardItem_Reveal";
    animation->AddClip(engine::AnimationClip::Create(icon->m_AnimationRewardPopup, 0.3f, engine::kWRAP_MODE::Once));
    // An exploration reward turns on once its team is complete: the picture grows to its full size.
    auto on = engine::AnimationClip::Create("Item_Exploration_On", 0.3f, engine::kWRAP_MODE::Once);
    // The curves address the picture by the child name "ItemIcon" given above, so renaming that
    // child means changing both. The scale runs in a straight line from 0.8 to 1 in 0.3 seconds
    // and stands at 0.9 after 0.15. The frame pictures have no curve.
    on->SetCurve("ItemIcon", "m_LocalScale.x", engine::AnimationCurve::Linear(0, 0.8f, 0.3f, 1));
    on->SetCurve("ItemIcon", "m_LocalScale.y", engine::AnimationCurve::Linear(0, 0.8f, 0.3f, 1));
    animation->AddClip(on);
}

using sceneobjects::SetActive;
} // namespace

void RewardItem::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<RewardItem>();
    // A path that already has a template is left alone, so repeated calls register nothing new.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildRewardItem);
}

// The id is tried as an item code first, whatever the type. A guide or chipset index that is also
// an item code therefore resolves to that item, and the index lookups run just when no such item
// exists.
const Item* RewardItem::RepresentingItem(int itemID, kREWARD_TYPE type) {
    TableManager* tables = TableManager::Instance();
    if (const Item* row = tables->GetItem(itemID)) return row;
    if (type == kREWARD_TYPE::Guide) return tables->GetItemByGuideIndex(itemID);
    if (type == kREWARD_TYPE::Chipset) return tables->GetItemByChipsetIndex(itemID);
    return nullptr;
}

// The grade starts as None and is replaced when a table row is found. An unknown id thus gets the
// None colours instead of keeping those of the icon's previous use.
void RewardItem::UpdateRewardSlot(int itemID, int count, kREWARD_TYPE type, float decoAlpha) {
    m_ItemID = itemID;
    m_ItemType = type;
    if (engine::Text* text = m_ItemCount.Get()) text->SetText(std::to_string(count));
    TableManager* tables = TableManager::Instance();
    kGRADE grade = kGRADE::None;
    // A pooled icon may come from a frame item: every form but the frames' shows
    // the plain item icon.
    if (type == kREWARD_TYPE::Actor || type == kREWARD_TYPE::Guide || type == kREWARD_TYPE::Chipset) {
        SetActive(m_ObjectOfItemIcon, true);
        SetActive(m_ObjectOfFrameIcon, false);
        SetActive(m_ObjectOfProfileFrameIcon, false);
    }
    switch (type) {
    case kREWARD_TYPE::Actor:
        if (const ActorData* actor = tables->GetActorData(itemID)) grade = actor->Grade;
        ResourcesLoad::UpdateCollectionCharacterListIcon(m_ItemImage.Get(), itemID);
        break;
    case kREWARD_TYPE::Guide:
        if (const Item* row = tables->GetItemByGuideIndex(itemID)) grade = row->Grade;
        ResourcesLoad::UpdateInventoryGuideImage(m_ItemImage.Get(), itemID);
        break;
    case kREWARD_TYPE::Item: {
        const Item* row = tables->GetItem(itemID);
        // A missing row counts as type None, which is neither kind of frame, so the plain icon is
        // shown.
        const Item::kITEM_TYPE itemType = row ? row->ItemType : Item::kITEM_TYPE::None;
        const bool isProfileFrame = itemType == Item::kITEM_TYPE::ProfileFrame;
        const bool isFrame = itemType == Item::kITEM_TYPE::IllustFrame;
        // An item type cannot equal both frame types, so exactly one of the three picture objects
        // is switched on here.
        SetActive(m_ObjectOfItemIcon, !isProfileFrame && !isFrame);
        SetActive(m_ObjectOfFrameIcon, isFrame);
        SetActive(m_ObjectOfProfileFrameIcon, isProfileFrame);
        if (isProfileFrame) ResourcesLoad::UpdateItemImage(m_ImageOfProfileFrameIcon.Get(), itemID);
        if (isFrame) ResourcesLoad::UpdateItemImage(m_ImageOfFrameIcon.Get(), itemID);
        if (row) grade = row->Grade;
        ResourcesLoad::UpdateItemImage(m_ItemImage.Get(), itemID, false);
        break;
    }
    case kREWARD_TYPE::Chipset: {
        // A chipset id that is no item code shows the icon of the item that represents it.
        const Item* row = RepresentingItem(itemID, type);
        if (row) grade = row->Grade;
        // Without a representing row the raw chipset id is passed on as the item id, and the grade
        // stays None.
        ResourcesLoad::UpdateItemImage(m_ItemImage.Get(), row ? row->Index : itemID, false);
        break;
    }
    }
    ApplyColorByGrade(m_Background.Get(), m_DivideLines, grade, decoAlpha);
}

void RewardItem::UpdateRewardSlot(const UserItemData& data, float decoAlpha) {
    // A player's item entry is always shown as an Item, so tid is read as an item code.
    UpdateRewardSlot(data.tid, data.count, kREWARD_TYPE::Item, decoAlpha);
}

void RewardItem::UpdateRewardSlot(const ViewRewardItem& data, float decoAlpha) {
    UpdateRewardSlot(data.tid, data.count, data.rewardType, decoAlpha);
}

// Works on the parts it is given and on no icon state, so slots of other classes can be coloured
// the same way. The alpha applies to the divide lines alone; the background keeps the alpha of its
// two grade colours.
void RewardItem::ApplyColorByGrade(UIGradient* background, const std::vector<engine::Ref<engine::Image>>& divideLines,
                                   kGRADE grade, float divideLineAlpha) {
    if (background) {
        const ColorHelper::ColorPair colors = ColorHelper::GradeToInventorySlotColor(grade);
        background->ColorA = colors.first.ToColor();
        background->ColorB = colors.second.ToColor();
        // The two colours are written straight into fields, so the gradient has to be told that
        // its vertices need rebuilding.
        background->SetVerticesDirty();
    }
    engine::Color32 line = ColorHelper::GradeToSlotColor(grade).second;
    // The clamp comes before the cast because a float outside the byte's range has no defined
    // conversion. An alpha of 0.5 gives 127.5, cut to 127, and 1.5 gives 255.
    line.a = static_cast<std::uint8_t>(std::clamp(divideLineAlpha, 0.0f, 1.0f) * 255);
    for (const auto& image : divideLines)
        if (image) image->SetColor(line.ToColor());
}

void RewardItem::SetActiveTag(kTAG state) {
    // Each tag is set on or off by comparison, so the previous tag goes out in the same pass and
    // at most one state shows.
    for (const StateObject& entry : m_Tags) SetActive(entry.Root, entry.Tag == state);
}

void RewardItem::SetScale(float scale) { CacheTransform()->SetLocalScale({scale, scale, 1}); }

void RewardItem::SetMaskable(bool maskable) {
    for (const auto& graphic : m_MaskableGraphics)
        if (graphic) graphic->SetMaskable(maskable);
}

void RewardItem::OnTouch() {
    if (TutorialHooks::IsTutorialPlaying()) return;
    // The id is copied because the popup may open later, from a dispose callback. By then this
    // icon may be back in the pool with m_ItemID at 0.
    const int itemID = m_ItemID;
    auto open = [itemID] {
        PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemID](ItemInfoPopup* popup) {
            popup->UpdateUI(itemID);
            UIOrderManager::Instance()->SetTopSUI(popup);
        });
    };
    if (ItemInfoPopup* owner = GetComponentInParent<ItemInfoPopup>(true)) {
        // The open popup makes way: the next one opens once it is disposed.
        owner->SetDisposeCallback(open);
        owner->OnTouchExit();
        return;
    }
    const Item* row = TableManager::Instance()->GetItem(itemID);
    // An id without an item row and an item of the event type open no popup.
    if (!row || static_cast<int>(row->ItemType) == kEVENT_ITEM_TYPE) return;
    open();
}

// The glow objects are switched on before the clip starts, and they stay on after it ends, until
// DisposeObject hides them.
void RewardItem::ShowAnimation() {
    for (const auto& obj : m_AnimationObjects) SetActive(obj, true);
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, m_AnimationRewardPopup);
}

// The template gives the icon two clips to name here, "RewardItem_Reveal" and
// "Item_Exploration_On". Without an Animation component the call does nothing, as do the two
// samplers below.
void RewardItem::PlayAnimation(const std::string& animation) {
    if (engine::Animation* a = m_Animation.Get()) AnimationExtension::PlayNaturally(*a, animation);
}

void RewardItem::SampleFirstFrame(const std::string& animation) {
    if (engine::Animation* a = m_Animation.Get()) AnimationExtension::SampleFirstFrame(*a, animation);
}

void RewardItem::SampleLastFrame(const std::string& animation) {
    if (engine::Animation* a = m_Animation.Get()) AnimationExtension::SampleLastFrame(*a, animation);
}

// What a caller may have changed besides the slot content goes back to its default: no tag,
// maskable, scale 1 and the glow hidden. The next UpdateRewardSlot replaces the content itself.
void RewardItem::DisposeObject() {
    m_ItemID = 0;
    Pooling::Instance()->Push<RewardItem>(this);
    SetActiveTag(kTAG::Normal);
    SetMaskable(true);
    SetScale(1);
    for (const auto& obj : m_AnimationObjects) SetActive(obj, false);
}
