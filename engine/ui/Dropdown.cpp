/*
 * Runs a dropdown from its option list to its pop-up. Changes to the options, value or caption end
 * in RefreshShownValue, which redraws the caption. A click goes through Show to BuildList, which
 * creates the rows and a blocker from scratch; a tap on either comes back through SelectOption or
 * Hide, and DropList discards both objects. m_Expanded tells whether the list is up, and the refs
 * to the two objects are filled only in between.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) m_Options.push_back({t, nullptr});
    // The caption may change even though the value did not: the first option added to an empty
    // list makes value 0 point at something.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    // Goes back to 0 directly rather than through Set, so listeners are not told.
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    v = m_Options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(m_Options.size()) - 1);
    // Compared after clamping, so with three options and value 2, setting 9 clamps to 2 and raises
    // nothing.
    if (v == m_Value) return;
    m_Value = v;
    RefreshShownValue();
    // Last, so that listeners find the new value stored and the caption already updated.
    if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::SetCaptionText(Ref<Text> t) {
    m_CaptionText = std::move(t);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Ref<Image> i) {
    m_CaptionImage = std::move(i);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The value can lie outside the options, as 0 does when there are none; the caption is then
    // blanked.
    const DropdownOption* opt = m_Value >= 0 && m_Value < static_cast<int>(m_Options.size()) ? &m_Options[m_Value] : nullptr;
    if (Text* t = m_CaptionText.Get()) t->SetText(opt ? opt->Text : std::string{});
    if (Image* i = m_CaptionImage.Get()) {
        i->SetSprite(opt ? opt->Image : nullptr);
        // An option without a sprite turns the caption image off instead of leaving it enabled
        // with nothing to show.
        i->SetEnabled(opt && opt->Image);
    }
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || m_Expanded) return;
    m_Expanded = true;
    BuildList();
}

// Can be called when nothing is shown: the refs are then empty and DropList passes over them.
void Dropdown::Hide() {
    m_Expanded = false;
    DropList();
}

void Dropdown::OnDisable() {
    // The blocker is not a child of the dropdown, so disabling the dropdown alone would leave it
    // up and catching taps.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    // The list goes with the dropdown's own children; the blocker lives elsewhere.
    if (SceneObject* blocker = m_Blocker.Get()) Object::Destroy(blocker);
    m_Blocker.Reset();
    m_List.Reset();
    Selectable::OnDestroy();
}

namespace {
void Stretch(Transform* t) {
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetPivot({0.5f, 0.5f});
    t->SetOffsetMin({0, 0});
    t->SetOffsetMax({0, 0});
}

// Gives the object a sorting of its own. An enabled overriding canvas is also where
// Graphic::Raycast stops climbing, so masks and canvas groups above the dropdown do not reject
// taps on the list.
Canvas* OverrideCanvas(SceneObject* obj, int order) {
    auto* canvas = obj->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    // Its own raycaster: taps then rank by its sorting, not the parent canvas's.
    obj->AddComponent<GraphicRaycaster>();
    return canvas;
}
} // namespace

void Dropdown::BuildList() {
    DropList();
    Transform* self = GetTransform();
    // The click handlers hold this ref instead of a bare pointer, and check it, because a button
    // may still exist after the dropdown is gone.
    Ref<Dropdown> owner(this);

    // The blocker spans the root canvas (or, with none, the topmost object) under the list.
    Canvas* parentCanvas = GetSceneObject()->GetComponentInParent<Canvas>();
    Canvas* rootCanvas = parentCanvas ? parentCanvas->RootCanvas() : nullptr;
    Transform* top = rootCanvas ? rootCanvas->GetTransform() : self;
    while (!rootCanvas && top->Parent()) top = top->Parent();
    SceneObject* blocker = SceneObject::CreateUI("DropdownBlocker", top);
    Stretch(blocker->GetTransform());
    OverrideCanvas(blocker, kLIST_SORTING_ORDER - 1);
    // Fully transparent, so it hides nothing, but it gives the raycaster a graphic to hit.
    blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    blocker->AddComponent<Button>()->OnClick().AddListener([owner] {
        if (Dropdown* d = owner.Get()) d->Hide();
    });
    m_Blocker = blocker;

    // The list hangs from the dropdown's lower edge, one row of the dropdown's height per option.
    const Vector2 size = self->IsRect() ? self->RectSize() : Vector2{0, 0};
    // A dropdown without a usable height falls back to rows of 40, so the list never collapses to
    // nothing.
    const float rowHeight = size.y > 0 ? size.y : 40;
    SceneObject* list = SceneObject::CreateUI("DropdownList", self);
    Transform* l = list->GetTransform();
    l->SetAnchorMin({0, 0});
    l->SetAnchorMax({1, 0});
    // The pivot is the top edge while the anchors lie on the dropdown's bottom edge, so the list
    // grows downwards. The zero width delta below keeps it as wide as the dropdown.
    l->SetPivot({0.5f, 1});
    l->SetSizeDelta({0, rowHeight * static_cast<float>(m_Options.size())});
    l->SetAnchoredPosition({0, 0});
    OverrideCanvas(list, kLIST_SORTING_ORDER);
    list->AddComponent<Image>()->SetColor({0.97f, 0.97f, 0.97f, 1});
    m_List = list;

    const Text* caption = m_CaptionText.Get();
    for (size_t i = 0; i < m_Options.size(); ++i) {
        SceneObject* row = SceneObject::CreateUI("Item_" + std::to_string(i), l);
        Transform* r = row->GetTransform();
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({1, 1});
        r->SetPivot({0.5f, 1});
        r->SetSizeDelta({0, rowHeight});
        // Y points up, so rows go down in negative steps: with a height of 30, row 2 sits at -60
        // in the list.
        r->SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        const bool chosen = static_cast<int>(i) == m_Value;
        row->AddComponent<Image>()->SetColor(chosen ? Color{0.85f, 0.9f, 1, 1} : Color{0.97f, 0.97f, 0.97f, 1});
        // Copied for the handler, which runs long after the loop has ended.
        const int index = static_cast<int>(i);
        row->AddComponent<Button>()->OnClick().AddListener([owner, index] {
            if (Dropdown* d = owner.Get()) d->SelectOption(index);
        });
        if (chosen) {
            SceneObject* check = SceneObject::CreateUI("Checkmark", r);
            Transform* c = check->GetTransform();
            c->SetAnchorMin({0, 0.5f});
            c->SetAnchorMax({0, 0.5f});
            c->SetPivot({0, 0.5f});
            c->SetSizeDelta({rowHeight * 0.4f, rowHeight * 0.4f});
            // With a row height of 40 the mark is 16 wide and starts at 8, ending at 24; the label
            // starts at 32, clear of it. Unchosen rows keep the same indent, so the labels line
            // up.
            c->SetAnchoredPosition({rowHeight * 0.2f, 0});
            auto* mark = check->AddComponent<Image>();
            mark->SetColor({0.2f, 0.35f, 0.7f, 1});
            // The mark and the label let taps through to the row's image, which carries the
            // button.
            mark->SetRaycastTarget(false);
        }
        SceneObject* labelObject = SceneObject::CreateUI("Label", r);
        Stretch(labelObject->GetTransform());
        labelObject->GetTransform()->SetOffsetMin({rowHeight * 0.8f, 0});
        auto* label = labelObject->AddComponent<Text>();
        if (caption) {
            label->SetFont(caption->Font());
            label->SetFontSize(caption->FontSize());
            label->SetColor(caption->GetColor());
        }
        label->SetAlignment(kTEXT_ALIGNMENT::Left);
        label->SetRaycastTarget(false);
        label->SetText(m_Options[i].Text);
    }
}

void Dropdown::DropList() {
    // Deferred: a row's own tap may be what hides the list. Off at once, so that it takes no more taps.
    for (Ref<SceneObject>* part : {&m_List, &m_Blocker}) {
        if (SceneObject* obj = part->Get()) {
            obj->SetActive(false);
            Object::Destroy(obj);
        }
        part->Reset();
    }
}

void Dropdown::SelectOption(int index) {
    // Ignores a row once the list has been hidden, since its object may outlast the hiding.
    if (!m_Expanded) return;
    // Hidden before the value is set, so a listener sees a closed dropdown and may show it again
    // without that list being dropped here. Choosing the current option just closes the list.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != 0) return;
    if (m_Expanded)
        Hide();
    else
        Show();
}

} // namespace engine
