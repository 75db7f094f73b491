/*
 * Shows one item in a popup: icon, name, owned quantity, description, story, the contents of a
 * sticker pack and the ways to obtain it. The template builder creates the object tree and the
 * show and hide clips, Initialization prepares the pools, and UpdateUI fills the tree and starts
 * the show clip. OnTouchExit plays the hide clip and closes through OnEscapeEvent, which can also
 * be called directly to close at once. Both end in DisposeObject, which guards itself against
 * running twice. An item without a table row closes the popup on the next frame.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/ui/common/ItemInfoPopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SoundData.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/ColorHelper.h"
#include "client/ui/common/RewardItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"

namespace {
// Length of both clips, and also the time of the hide clip's event, so that the event falls on the
// clip's end.
constexpr float kCLIP_SECONDS = 0.25f;


engine::Text* AddText(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    return UIChild(parent, name, size, position)->AddComponent<engine::Text>();
}

// Builds the tree that UpdateUI later fills through the popup's Ref members. Texts and icons stay
// blank here, and the pooled slots are added under Contents and GetInfoList at run time.
void BuildItemInfoPopup(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<ItemInfoPopup>();
    popup->ParentCanvasTag = kTAG::PopupCanvas;
    engine::Ref<ItemInfoPopup> self(popup);

    engine::SceneObject* background = UIChild(t, "Background", {0, 0});
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    background->AddComponent<engine::Image>();
    // The Ref is checked at the click, so a click after the popup is gone has no effect. The exit
    // button below works alike.
    background->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (ItemInfoPopup* p = self.Get()) p->OnTouchExit();
    });

    engine::SceneObject* window = UIChild(t, "Window", {900, 620});
    window->AddComponent<engine::Image>();
    engine::Transform* w = window->GetTransform();
    engine::SceneObject* exit = UIChild(w, "ExitButton", {80, 80}, {410, 270});
    exit->AddComponent<engine::Image>();
    exit->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (ItemInfoPopup* p = self.Get()) p->OnTouchExit();
    });

    engine::SceneObject* slot = UIChild(w, "Slot", {140, 140}, {-340, 180});
    slot->AddComponent<engine::Image>()->SetRaycastTarget(false);
    popup->m_SlotBackground = slot->AddComponent<UIGradient>();
    for (const char* name : {"SlotDeco_Top", "SlotDeco_Bottom"}) {
        auto* deco = UIChild(slot->GetTransform(), name, {140, 4})->AddComponent<engine::Image>();
        // Only this alpha of 0.6 lasts: UpdateUI replaces the colour by the grade's line colour
        // and keeps the alpha it finds.
        deco->SetColor({1, 1, 1, 0.6f});
        popup->m_SlotDeco.push_back(deco);
    }
    // Creates one of three icons that lie on top of each other in the slot and stores its object
    // and image in the given members. UpdateUI activates exactly one of the three, by item type.
    auto icon = [&](const char* name, engine::Ref<engine::SceneObject>& object, engine::Ref<engine::Image>& image) {
        engine::SceneObject* obj = UIChild(slot->GetTransform(), name, {120, 120});
        object = obj;
        image = obj->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
    };
    icon("ItemIcon", popup->m_ObjectOfItemIcon, popup->m_ImageOfItemIcon);
    icon("FrameIcon", popup->m_ObjectOfFrameIcon, popup->m_ImageOfFrameIcon);
    icon("ProfileFrameIcon", popup->m_ObjectOfProfileFrameIcon, popup->m_ImageOfProfileFrameIcon);

    popup->m_TextOfItemName = AddText(w, "Name", {560, 50}, {80, 230});
    popup->m_TextOfItemQty = AddText(w, "Quantity", {560, 40}, {80, 180});
    popup->m_TextOfDesc = AddText(w, "Description", {820, 100}, {0, 60});
    popup->m_TextOfStory = AddText(w, "Story", {820, 60}, {0, -20});

    engine::SceneObject* product = UIChild(w, "ProductText", {820, 40}, {0, -70});
    product->AddComponent<engine::Text>();
    popup->m_ObjectOfProductText = product;
    engine::SceneObject* contents = UIChild(w, "Contents", {820, 130}, {0, -150});
    auto* row = contents->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    popup->m_Content = contents->GetTransform();

    engine::SceneObject* getText = UIChild(w, "GetText", {820, 40}, {0, -210});
    getText->AddComponent<engine::Text>();
    popup->m_ObjectOfGetText = getText;
    engine::SceneObject* getList = UIChild(w, "GetInfoList", {820, 80}, {0, -270});
    auto* column = getList->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    popup->m_ObjectOfContent = getList;

    auto* animation = root.AddComponent<engine::Animation>();
    // The show clip is started by UpdateUI once the content is in place, not by the object
    // becoming active.
    animation->SetPlayAutomatically(false);
    popup->m_RootAnimation = animation;
    popup->m_AnimationShow = "InventoryInfoPopup_Show";
    popup->m_AnimationHide = "InventoryInfoPopup_Hide";
    animation->AddClip(engine::AnimationClip::Create(popup->m_AnimationShow, kCLIP_SECONDS, engine::kWRAP_MODE::Once));
    auto hide = engine::AnimationClip::Create(popup->m_AnimationHide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    // The event name must match the action registered in Initialization, as the two are tied only
    // by this string.
    hide->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, "OnHideAnimationEnd"));
    animation->AddClip(hide);
}

using sceneobjects::SetActive;
} // namespace

void ItemInfoPopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<ItemInfoPopup>();
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildItemInfoPopup);
}

void ItemInfoPopup::Initialization() {
    SUI::Initialization();
    // Counterpart of the event at the end of the hide clip; a renamed event needs the same change
    // here.
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
    PrefabCreator::CreatePoolBundle<InventoryGetInfoSlot>(1);
    // Sticker contents are reward icons; their pool is the lobby's, made here when absent.
    PrefabCreator::CreatePoolBundle<RewardItem>(1);
    UIOrderManager::Instance()->SetTopSUI<ItemInfoPopup>();
}

// If the player has no data for the item, a temporary entry built from the id stands in. UpdateUI
// keeps no reference to it, so it may die after the call.
void ItemInfoPopup::UpdateUI(int itemID) {
    std::shared_ptr<UserItemData> owned = DataManager::Instance()->GetUserItemData(itemID);
    UpdateUI(owned ? *owned : UserItemData(itemID));
}

// Fills the popup for one item and then starts the show clip and sound. It relies on the pools
// made in Initialization. Missing widgets are skipped one by one, so a template without one of the
// texts still shows the rest.
void ItemInfoPopup::UpdateUI(const UserItemData& itemData) {
    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    const Item* item = tables->GetItem(itemData.INDEX());
    // Hidden first and shown again only for a sticker pack, so other items never show the heading.
    SetActive(m_ObjectOfProductText, false);
    if (!item) {
        // Callers pass item codes; an unknown or locked one shows nothing and goes away.
        engine::Log::Warning("item information for an unknown or locked item " + std::to_string(itemData.INDEX()));
        SetActive(m_ObjectOfGetText, false);
        SetActive(m_ObjectOfContent, false);
        // Closing waits a frame so that the popup still exists when UpdateUI returns to its
        // caller. The early return also skips the show clip and its sound.
        StartRoutine(CloseNextFrame());
        return;
    }

    const bool isProfileFrame = item->ItemType == Item::kITEM_TYPE::ProfileFrame;
    const bool isFrame = item->ItemType == Item::kITEM_TYPE::IllustFrame;
    // Exactly one of these three calls passes true: a profile frame and an illustration frame have
    // their own icon object, and anything else uses the item icon.
    SetActive(m_ObjectOfProfileFrameIcon, isProfileFrame);
    SetActive(m_ObjectOfFrameIcon, isFrame);
    SetActive(m_ObjectOfItemIcon, !isProfileFrame && !isFrame);
    if (isProfileFrame) ResourcesLoad::UpdateItemImage(m_ImageOfProfileFrameIcon.Get(), item->Index);
    if (isFrame) ResourcesLoad::UpdateItemImage(m_ImageOfFrameIcon.Get(), item->Index);

    // A pack without box data shows the heading with no icons under it. An entry for which the
    // pool yields no icon is left out, and the others still appear.
    if (item->ItemType == Item::kITEM_TYPE::StickerPack) {
        SetActive(m_ObjectOfProductText, true);
        if (const BoxItemData* box = tables->GetBoxItemrData(item->Index)) {
            for (const BoxItemData::ItemListData& entry : box->ItemList) {
                RewardItem* icon = Pooling::Instance()->Pop<RewardItem>(m_Content.Get());
                if (!icon) continue;
                icon->Show();
                icon->UpdateRewardSlot(entry.ID, 1, kREWARD_TYPE::Item, kDECO_ALPHA);
                m_RewardSlots.push_back(icon);
            }
        }
    }

    // Called for frames as well, although their item icon is inactive, because the slot background
    // is passed here too.
    ResourcesLoad::UpdateItemSlot(m_ImageOfItemIcon.Get(), m_SlotBackground.Get(), itemData.INDEX());
    const engine::Color line = ColorHelper::InventorySlotLineColor(item->Grade);
    // Takes red, green and blue from the grade and leaves each graphic its own alpha, 0.6 from the
    // template.
    for (const auto& graphic : m_SlotDeco)
        if (graphic) graphic->SetColor({line.r, line.g, line.b, graphic->GetColor().a});

    if (auto* text = m_TextOfItemName.Get()) text->SetText(texts->GetBundleText(item->Index_Name));
    if (auto* text = m_TextOfItemQty.Get()) text->SetText(texts->GetBundleTextFormating(kQUANTITY_TEXT, {itemData.count}));
    if (auto* text = m_TextOfDesc.Get()) text->SetText(item->GetItemDesc());
    if (auto* text = m_TextOfStory.Get()) text->SetText(texts->GetBundleText(item->IndexStory_DESC));

    // An item with no listed source hides the heading, and the loop below then adds no slots.
    SetActive(m_ObjectOfGetText, !item->GetInfo.empty());
    engine::SceneObject* list = m_ObjectOfContent.Get();
    for (const Item::GetInfoData& entry : item->GetInfo) {
        // If the list object is gone, the slots are placed under the popup's own transform.
        InventoryGetInfoSlot* slot = Pooling::Instance()->Pop<InventoryGetInfoSlot>(list ? list->GetTransform() : CacheTransform());
        if (!slot) continue;
        slot->Show();
        slot->UpdateUI(entry, *item);
        m_ListOfSlot.push_back(slot);
    }
    // OnTouchExit turns the slots off before they are disposed, so one that comes back from the
    // pool may still be disabled.
    for (InventoryGetInfoSlot* slot : ObtainSlots()) slot->SetInteractable(true);

    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Has to come after the heading was switched on above, or it would reappear in battle. The
    // slots are only hidden with their parent; they stay in m_ListOfSlot and are disposed like the
    // others.
    if (scene && scene->Name() == kBATTLE_SCENE) {
        SetActive(m_ObjectOfGetText, false);
        SetActive(m_ObjectOfContent, false);
    }

    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
    SoundManager::Instance()->PlayUI(kSOUND_SHOW, true);
}

// Closes without hide clip or sound, as the show clip was never started for this popup.
engine::Routine ItemInfoPopup::CloseNextFrame() {
    co_await engine::NextFrame();
    DisposeObject();
}

void ItemInfoPopup::OnTouchExit() {
    // The hide clip outlasts this call, so its callback holds a Ref and does nothing if the popup
    // has been disposed by other means in the meantime.
    engine::Ref<ItemInfoPopup> self(this);
    if (engine::Animation* animation = m_RootAnimation.Get())
        AnimationExtension::PlayAndInvoke(*animation, m_AnimationHide, [self] {
            if (ItemInfoPopup* p = self.Get()) p->OnEscapeEvent();
        }, true);
    else
        OnEscapeEvent();
    // Stops the player from using an obtain slot while the popup is fading out.
    for (InventoryGetInfoSlot* slot : ObtainSlots()) slot->SetInteractable(false);
    // Tells the OnEscapeEvent that follows the hide clip that the closing sound has already been
    // played.
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE, true);
}

// Called without OnTouchExit, it plays the sound itself and closes at once, with no hide clip.
void ItemInfoPopup::OnEscapeEvent() {
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_CLOSE, true);
    DisposeObject();
}

void ItemInfoPopup::DisposeObject() {
    // The registry's destroy below calls this again.
    if (m_IsDisposed) return;
    // Set before Destroy, whose nested call would otherwise start the whole teardown again.
    m_IsDisposed = true;
    // The raw pointers are collected before the list is cleared, since ObtainSlots reads
    // m_ListOfSlot and would return nothing afterwards.
    std::vector<InventoryGetInfoSlot*> slots = ObtainSlots();
    m_ListOfSlot.clear();
    GameManager::DisposeObjectList(&slots);
    UIInstanceManager::Instance()->Destroy<ItemInfoPopup>();
    SUI::DisposeObject();
}

// Leaves out Refs whose slot no longer exists, so callers can use the pointers without a null
// check.
std::vector<InventoryGetInfoSlot*> ItemInfoPopup::ObtainSlots() const {
    std::vector<InventoryGetInfoSlot*> out;
    for (const auto& slot : m_ListOfSlot)
        if (slot) out.push_back(slot.Get());
    return out;
}
