#include "client/ui/common/InventoryGetInfoSlot.h"

#include <algorithm>
#include <typeindex>
#include <vector>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LoadingTables.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
void BuildInventoryGetInfoSlot(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({800, 70});
    auto* slot = root.AddComponent<InventoryGetInfoSlot>();
    root.AddComponent<engine::Image>();
    slot->m_Button = root.AddComponent<engine::Button>();
    engine::Ref<InventoryGetInfoSlot> self(slot);
    slot->m_Button->OnClick().AddListener([self] {
        if (InventoryGetInfoSlot* s = self.Get()) s->OnTouchSlot();
    });
    engine::SceneObject* name = engine::SceneObject::CreateUI("Name", t);
    // The place's name on the left, the lock or unlock mark at the right end.
    name->GetTransform()->SetSizeDelta({600, 60});
    name->GetTransform()->SetAnchoredPosition({-80, 0});
    slot->m_TextOfName = name->AddComponent<engine::Text>();
    engine::SceneObject* unlock = engine::SceneObject::CreateUI("Unlock", t);
    unlock->GetTransform()->SetSizeDelta({60, 60});
    unlock->GetTransform()->SetAnchoredPosition({360, 0});
    unlock->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_ObjectOfUnlock = unlock;
    engine::SceneObject* lock = engine::SceneObject::CreateUI("Lock", t);
    lock->GetTransform()->SetSizeDelta({60, 60});
    lock->GetTransform()->SetAnchoredPosition({360, 0});
    lock->AddComponent<engine::Image>()->SetRaycastTarget(false);
    lock->SetActive(false);
    slot->m_ObjectOfLock = lock;
}
} // namespace

void InventoryGetInfoSlot::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<InventoryGetInfoSlot>();
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildInventoryGetInfoSlot);
}

bool InventoryGetInfoSlot::IsValid() const {
    return ShortcutManager::Instance()->IsValidShortcut(m_GetInfo.SceneID, {m_GetInfo.Parameter1, m_GetInfo.Parameter2});
}

void InventoryGetInfoSlot::UpdateUI(const Item::GetInfoData& getInfo, const Item& item) {
    m_GetInfo = getInfo;
    m_ItemIndex = item.Index;
    const SceneData* scene = TableManager::Instance()->GetSceneData(getInfo.SceneID);
    if (engine::Text* text = m_TextOfName.Get()) text->SetText(scene ? TextManager::Instance()->GetBundleText(scene->Index_DESC) : "");
    const bool valid = IsValid();
    if (engine::SceneObject* o = m_ObjectOfLock.Get()) o->SetActive(!valid);
    if (engine::SceneObject* o = m_ObjectOfUnlock.Get()) o->SetActive(valid);
}

void InventoryGetInfoSlot::SetInteractable(bool interactable) {
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(interactable);
}

void InventoryGetInfoSlot::OnTouchSlot() {
    if (!IsValid()) return;
    // Copies: closing the item information hands this slot back to its pool.
    const Item::GetInfoData place = m_GetInfo;
    const int item = m_ItemIndex;
    engine::SceneObject* self = GetSceneObject();
    ItemInfoPopup* closing = self->GetComponentInParent<ItemInfoPopup>(true);
    const engine::Canvas* popupCanvas = CanvasManager::Instance()->GetCanvas(kTAG::PopupCanvas);
    const engine::Canvas* ownCanvas = self->GetComponentInParent<engine::Canvas>(true);
    const bool onPopupCanvas = popupCanvas && ownCanvas && ownCanvas->RootCanvas() == popupCanvas->RootCanvas();
    // The popups close before the player is moved: many places open on the popup
    // canvas themselves (a stage's information, a decomposition, a buy popup), and
    // closing after the move would close the place just reached.
    if (closing) closing->OnTouchExit();
    if (onPopupCanvas) CloseOtherPopups(closing);
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    shortcuts->SetItemId(item);
    shortcuts->MoveToAcquireLocation(place.SceneID, {place.Parameter1, place.Parameter2});
}

void InventoryGetInfoSlot::CloseOtherPopups(const ItemInfoPopup* closing) {
    // Top down, each screen once: one that stays open through a closing clip
    // (the item popup just exited) must not hide the ones under it.
    UIInstanceManager* screens = UIInstanceManager::Instance();
    std::vector<const SUI*> met;
    if (closing) met.push_back(closing);
    for (;;) {
        SUI* top = nullptr;
        const std::vector<SUI*> list = UIOrderManager::Instance()->GetList(kTAG::PopupCanvas);
        for (auto it = list.rbegin(); it != list.rend() && !top; ++it)
            if (SUI* s = *it; s && s->IsTopCheckable && s->GetSceneObject()->ActiveInHierarchy() &&
                              std::find(met.begin(), met.end(), s) == met.end())
                top = s;
        if (!top) break;
        met.push_back(top);
        const std::type_index type(typeid(*top));
        engine::Ref<SUI> alive(top);
        const bool escapes = top->IsEscapeEvent;
        if (escapes) top->OnEscapeEvent();
        // A popup that ignores an escape while it is not on top (a message box) goes all the same.
        if (SUI* still = alive.Get(); !escapes || (still && still->GetSceneObject()->ActiveInHierarchy())) screens->Destroy(type);
    }
}

void InventoryGetInfoSlot::DisposeObject() { Pooling::Instance()->Push<InventoryGetInfoSlot>(this); }
