/*
 * Turns pointer and selection events into one visual state for a widget. A handler or setter here
 * changes a flag or a style field and then calls EvaluateAndTransition, which derives the state
 * afresh from the flags and applies it as a tint, a sprite or a trigger name. The derived state
 * itself is not stored, so the flags must be right before that call. Selection goes through the
 * event system when there is one.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/EventSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(); }

// Stale flags would otherwise show the widget as pressed, highlighted or selected the next time it
// is enabled.
void Selectable::OnDisable() {
    m_PointerDown = false;
    m_PointerInside = false;
    m_Selected = false;
    EvaluateAndTransition();
}

void Selectable::OnDestroy() {}

void Selectable::SetInteractable(bool v) {
    if (m_Interactable == v) return;
    m_Interactable = v;
    // Only the selection is dropped. The pointer flags stay, so a widget made interactable again
    // under the pointer is highlighted at once.
    if (!v) m_Selected = false;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(GetSceneObject()); }

void Selectable::SetTransition(kTRANSITION t) {
    m_Transition = t;
    EvaluateAndTransition();
}

void Selectable::SetTargetGraphic(Ref<Graphic> g) {
    m_TargetGraphic = std::move(g);
    EvaluateAndTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
    m_Colors = c;
    EvaluateAndTransition();
}

void Selectable::SetSpriteState(SpriteState s) {
    m_SpriteState = std::move(s);
    EvaluateAndTransition();
}

// The order of the tests is the priority. A held button dragged off the widget is no longer
// pressed but still selected, so it shows Selected rather than Normal.
kSELECTION_STATE Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return kSELECTION_STATE::Disabled;
    if (IsPressed()) return kSELECTION_STATE::Pressed;
    if (m_Selected) return kSELECTION_STATE::Selected;
    if (m_PointerInside) return kSELECTION_STATE::Highlighted;
    return kSELECTION_STATE::Normal;
}

// When another object holds the selection, the request goes to the event system and m_Selected is
// left to OnSelect. The flag is set directly only without an event system or when this object is
// already the current one.
void Selectable::Select() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // The event system tells the previous selection it lost it.
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetSceneObject()) {
        es->SetSelectedGameObject(GetSceneObject());
        return;
    }
    m_Selected = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.Button != 0 || !IsInteractable()) return;
    m_PointerDown = true;
    // Select can run handlers that destroy this widget, so the reference is tested before any
    // member is touched again.
    Ref<Selectable> self(this);
    Select();
    if (!self) return;
    m_Selected = true;
    EvaluateAndTransition();
}

void Selectable::OnSelect(PointerEventData&) {
    m_Selected = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.Button != 0) return;
    // Interactability is not checked here, so a widget switched off during a press does not stay
    // pressed.
    m_PointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // m_PointerDown is kept, so returning with the button still held shows Pressed again.
    m_PointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(PointerEventData&) {
    m_Selected = false;
    EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition() {
    kSELECTION_STATE state = IsActiveAndEnabled() ? CurrentSelectionState() : kSELECTION_STATE::Normal;
    Graphic* g = m_TargetGraphic.Get();
    switch (m_Transition) {
    case kTRANSITION::None:
        break;
    case kTRANSITION::ColorTint: {
        if (!g) break;
        Color c = m_Colors.NormalColor;
        switch (state) {
        case kSELECTION_STATE::Normal: c = m_Colors.NormalColor; break;
        case kSELECTION_STATE::Highlighted: c = m_Colors.HighlightedColor; break;
        case kSELECTION_STATE::Pressed: c = m_Colors.PressedColor; break;
        case kSELECTION_STATE::Selected: c = m_Colors.SelectedColor; break;
        case kSELECTION_STATE::Disabled: c = m_Colors.DisabledColor; break;
        }
        // The multiplier scales alpha as well: a disabled alpha of 0.5 with a multiplier of 2
        // becomes 1.
        c = {c.r * m_Colors.ColorMultiplier, c.g * m_Colors.ColorMultiplier, c.b * m_Colors.ColorMultiplier,
             c.a * m_Colors.ColorMultiplier};
        g->CrossFadeColor(c, m_Colors.FadeDuration, true, true);
        break;
    }
    case kTRANSITION::SpriteSwap: {
        // The cast yields null both for a missing graphic and for one that is not an Image.
        auto* image = dynamic_cast<Image*>(g);
        if (!image) break;
        std::shared_ptr<Sprite> s;
        switch (state) {
        // The sprite stays null, so going back to Normal replaces the override set by an earlier
        // state.
        case kSELECTION_STATE::Normal: break;
        case kSELECTION_STATE::Highlighted: s = m_SpriteState.HighlightedSprite; break;
        case kSELECTION_STATE::Pressed: s = m_SpriteState.PressedSprite; break;
        case kSELECTION_STATE::Selected: s = m_SpriteState.SelectedSprite; break;
        case kSELECTION_STATE::Disabled: s = m_SpriteState.DisabledSprite; break;
        }
        image->SetOverrideSprite(std::move(s));
        break;
    }
    // Needs no target graphic: the trigger name is only recorded, for LastTrigger to return.
    case kTRANSITION::Animation:
        switch (state) {
        case kSELECTION_STATE::Normal: m_LastTrigger = m_Triggers.NormalTrigger; break;
        case kSELECTION_STATE::Highlighted: m_LastTrigger = m_Triggers.HighlightedTrigger; break;
        case kSELECTION_STATE::Pressed: m_LastTrigger = m_Triggers.PressedTrigger; break;
        case kSELECTION_STATE::Selected: m_LastTrigger = m_Triggers.SelectedTrigger; break;
        case kSELECTION_STATE::Disabled: m_LastTrigger = m_Triggers.DisabledTrigger; break;
        }
        break;
    }
}

std::vector<Selectable*> Selectable::AllSelectables() { return FindObjectsOfType<Selectable>(); }

} // namespace engine
