/*
 * Places a new sticker in the middle of the sticker area when the slot's toggle is switched on.
 * UpdateUI gives the slot its item, InitContext the area and SetGroup the toggle binding; after
 * that OnToggleChanged creates the sticker, makes it the active one and announces the edit.
 * Without an item, switching the toggle on places nothing.
 */
#include "client/lobby/customisation/ChangeStickerSlot.h"

#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

engine::Toggle* ChangeStickerSlot::Toggle() {
    if (!m_Toggle) m_Toggle = CacheGameObject()->GetComponentInChildren<engine::Toggle>(true);
    return m_Toggle.Get();
}

void ChangeStickerSlot::UpdateUI(int index, const Item* data) {
    m_Data = data;
    CacheGameObject()->SetActive(true);
    // Named after its item, so that a slot can be found by what it offers.
    if (data) CacheGameObject()->SetName("StickerSlot_" + std::to_string(data->Index));
    if (engine::Image* image = m_Image.Get(); image && data) ResourcesLoad::UpdateItemImage(image, data->Index, false);
}

void ChangeStickerSlot::SetGroup(engine::ToggleGroup* group) {
    engine::Toggle* toggle = Toggle();
    if (!toggle) return;
    toggle->SetGroup(group);
    // Clearing first allows SetGroup to be called again on the same slot; a second copy of the
    // handler would place two stickers for one touch.
    toggle->OnValueChanged().RemoveAllListeners();
    engine::Ref<engine::SceneObject> highlight = m_Highlight;
    engine::Ref<ChangeStickerSlot> self(this);
    // The engine's events hold no template bindings apart: the slot's own handler is bound again here.
    toggle->OnValueChanged().AddListener([self, highlight](bool on) {
        if (engine::SceneObject* h = highlight.Get()) h->SetActive(on);
        if (ChangeStickerSlot* s = self.Get(); s && on) s->OnToggleChanged();
    });
    ForceDeselect();
}

void ChangeStickerSlot::InitContext(engine::Transform* area) {
    if (area) m_StickerArea = area;
}

void ChangeStickerSlot::ForceDeselect() {
    // No listener runs on this path, so the highlight has to be switched off by hand.
    if (engine::Toggle* toggle = Toggle()) toggle->SetIsOnWithoutNotify(false);
    if (engine::SceneObject* highlight = m_Highlight.Get()) highlight->SetActive(false);
}

void ChangeStickerSlot::SetActiveSticker(LobbySticker* sticker) {
    // Passing the sticker that is already active leaves its buttons on; passing null hides the
    // previous one's buttons and leaves none active.
    if (LobbySticker* previous = m_Active.Get(); previous && previous != sticker) previous->ShowButtons(false);
    m_Active = sticker;
    if (sticker) sticker->ShowButtons(true);
}

void ChangeStickerSlot::OnToggleChanged() {
    engine::Toggle* toggle = Toggle();
    if (!toggle || !toggle->IsOn() || !m_Data) return;
    engine::Transform* area = m_StickerArea.Get();
    if (!area) {
        // With no area set, the topmost ancestor of the slot serves as the area.
        area = CacheTransform();
        while (area->Parent()) area = area->Parent();
    }
    // Counts all children of the area, stickers or not. The check precedes creation, so the last
    // free place can still be filled and the next touch gets the toast.
    if (static_cast<int>(area->Children().size()) >= kMAX_STICKER_COUNT) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_STICKER_LIMIT, false);
        return;
    }
    engine::SceneObject* object = engine::Instantiate(m_StickerPrefab, area);
    LobbySticker* sticker = object ? object->GetComponent<LobbySticker>() : nullptr;
    if (!sticker) {
        // A prefab without the component is removed at once, or it would stay in the area and
        // count towards the limit.
        if (object) engine::Object::DestroyImmediate(object);
        return;
    }
    object->GetTransform()->SetAsLastSibling();
    sticker->SetPanel(area);
    sticker->SetEditable(true);
    sticker->ItemId = m_Data->Index;
    // With anchors and pivot all at the middle, position (0, 0) is the centre of the area.
    object->GetTransform()->SetAnchorMin({0.5f, 0.5f});
    object->GetTransform()->SetAnchorMax({0.5f, 0.5f});
    object->GetTransform()->SetPivot({0.5f, 0.5f});
    object->GetTransform()->SetAnchoredPosition({0, 0});
    SetActiveSticker(sticker);
    sticker->UpdateUI();
    LobbySticker::NotifyAnyEdited();
}

void ChangeStickerSlot::DisposeObject() {
    if (engine::Toggle* toggle = Toggle()) {
        // The listeners go first, so the switching off below cannot reach this slot's handler.
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->SetGroup(nullptr);
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetIsOn(false);
    }
    SBehaviour::DisposeObject();
}
