/*
 * Runs a repeat-count selector, whose rows slide open under a button, and small display rows for
 * goals, weaknesses and enemy pictures, and registers the templates that build them.
 * MakeRepeatSlots comes first: it pops rows from the pool, sizes the mask to them and hooks the
 * button to their TouchCallback. From then on the list's position is one number, the mask's top
 * padding, which PlayAnimation moves between 0 (open) and the rows' full height (closed). A
 * touched row sends its count through TouchCallback, and the button closes the list and writes the
 * count on its label.
 */
#include "client/features/formation/BattleReadySpareWidgets.h"

#include <algorithm>

#include "client/foundation/content/SpriteManager.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "platform/Format.h"

namespace {
// Back to the class's pool when there is one; a copy made without a pool goes.
template <typename T>
void ReturnToPool(T* item) {
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<T>()) Pooling::Instance()->Push(item);
    else engine::Object::Destroy(item->GetSceneObject());
}
} // namespace

// ---- Repeat-count selector ---------------------------------------------------------

float UIBattleRepeatButton::TopPadding() const {
    const engine::RectMask2D* mask = m_RepeatSlotMask.Get();
    return mask ? mask->Padding().w : 0;
}

// Changes w alone, the top side, so the mask's other three paddings keep their values.
void UIBattleRepeatButton::SetTopPadding(float top) {
    if (engine::RectMask2D* mask = m_RepeatSlotMask.Get()) {
        engine::Vector4 padding = mask->Padding();
        padding.w = top;
        mask->SetPadding(padding);
    }
}

// Disposing a row also clears its TouchCallback, so handlers added for this list end with it. The
// vector is emptied afterwards, as its pointers now belong to rows handed back to the pool.
void UIBattleRepeatButton::DisposeSlots() {
    for (UIBattleRepeatSlot* slot : m_RepeatSlots) slot->DisposeObject();
    m_RepeatSlots.clear();
}

// The old rows go before the arguments are checked, so an empty range such as 3 to 2, or a missing
// root or row template, leaves the selector without rows.
void UIBattleRepeatButton::MakeRepeatSlots(int repeatMin, int repeatMax) {
    DisposeSlots();
    engine::Transform* root = m_RepeatSlotRoot.Get();
    if (!root || !m_RepeatSlot || repeatMax < repeatMin) return;
    Pooling::Instance()->Create<UIBattleRepeatSlot>(m_RepeatSlot, repeatMax);
    float height = 0;
    // Both ends count: 1 to 3 makes three rows, and at the template's 64 each the height comes to
    // 192. If the pool yields no row the loop ends, and the list keeps those made so far.
    for (int count = repeatMin; count <= repeatMax; ++count) {
        UIBattleRepeatSlot* slot = Pooling::Instance()->Pop<UIBattleRepeatSlot>(root);
        if (!slot) break;
        slot->GetSceneObject()->SetName(platform::Format("RepeatSlot_{0}", {count}));
        slot->UpdateUI(count);
        slot->Show();
        m_RepeatSlots.push_back(slot);
        height += slot->Height();
    }
    // The root and the mask hold the rows; the mask's padding hides all of them until the list opens.
    root->SetSizeDelta({root->SizeDelta().x, height});
    if (engine::RectMask2D* mask = m_RepeatSlotMask.Get())
        mask->GetTransform()->SetSizeDelta({mask->GetTransform()->SizeDelta().x, height});
    SetTopPadding(height);
    m_IsShowing = false;
    // Handlers live on the rows, not on the button, so this must follow the loop that fills
    // m_RepeatSlots. Outside handlers were lost with the old rows too and have to be added again
    // after each call.
    AddOnSelectRepeatCount(this, [this](int count) {
        PlayAnimation(false);
        if (engine::Text* label = m_RepeatLabel.Get()) label->SetText(platform::Format(m_RepeatLabelFormat, {count}));
    });
}

void UIBattleRepeatButton::AddOnSelectRepeatCount(const void* owner, std::function<void(int)> handler) {
    for (UIBattleRepeatSlot* slot : m_RepeatSlots) slot->TouchCallback.Add(owner, handler);
}

// The button's own handler is keyed by its this pointer; passing that as the owner would stop the
// label and the closing from following a touch.
void UIBattleRepeatButton::RemoveOnSelectRepeatCount(const void* owner) {
    for (UIBattleRepeatSlot* slot : m_RepeatSlots) slot->TouchCallback.Remove(owner);
}

void UIBattleRepeatButton::OnTouch() {
    // Selected, a later press elsewhere deselects the button, which closes the list.
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && !events->AlreadySelecting())
        events->SetSelectedGameObject(GetSceneObject());
    PlayAnimation(!m_IsShowing);
}

void UIBattleRepeatButton::StopAnimation() {
    if (m_AnimationRoutine) StopRoutine(m_AnimationRoutine);
    m_AnimationRoutine = nullptr;
}

// The time shrinks with the distance left, so the speed stays the same when a slide is reversed.
// With rows 192 high and a padding of 48, opening takes 48/192 of 0.3 s, or 0.075 s, and closing
// the other three quarters, 0.225 s.
void UIBattleRepeatButton::PlayAnimation(bool isShowing) {
    StopAnimation();
    m_IsShowing = isShowing;
    const engine::Transform* root = m_RepeatSlotRoot.Get();
    const float h = root ? root->RectHeight() : 0;
    const float p = TopPadding();
    // Without a height there is nothing to slide, and the division below would be by zero.
    if (h <= 0) {
        SetTopPadding(isShowing ? 0 : h);
        return;
    }
    const float share = isShowing ? p / h : 1 - p / h;
    const float time = m_SlotAniamtionEndTime * std::clamp(share, 0.0f, 1.0f);
    // A button that is inactive or disabled takes the end position at once instead of starting a
    // routine.
    if (IsActiveAndEnabled()) m_AnimationRoutine = StartRoutine(SlotAnimationRoutine(p, isShowing ? 0 : h, time));
    else SetTopPadding(isShowing ? 0 : h);
}

// The time is added and tested before the curve is used, so a time of 0 leaves the loop at once
// and t / time never divides by zero. Halfway from 192 to 0, the linear curve gives a padding of
// 96.
engine::Routine UIBattleRepeatButton::SlotAnimationRoutine(float from, float to, float time) {
    float t = 0;
    while (true) {
        t += engine::Time::DeltaTime();
        if (t >= time) break;
        SetTopPadding(from + (to - from) * m_SlotAniamtionCurve.Evaluate(std::clamp(t / time, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    // The loop stops short of the end, so the exact target is set here. Clearing the handle then
    // makes IsAnimating false.
    SetTopPadding(to);
    m_AnimationRoutine = nullptr;
}

void UIBattleRepeatButton::OnDeselect(engine::PointerEventData&) {
    if (IsActiveAndEnabled()) StartRoutine(DeselectRoutine());
}

engine::Routine UIBattleRepeatButton::DeselectRoutine() {
    // The wait lets the press that took the selection away finish, so that a row pressed by it is
    // already the selected object when it is read.
    co_await engine::NextFrame();
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::SceneObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    // A row keeps the list open because its own touch closes it through TouchCallback. No event
    // system or no selection counts as a press elsewhere.
    if (!selected || !selected->GetComponent<UIBattleRepeatSlot>()) PlayAnimation(false);
}

// The slide stops before the rows it moves are given back, and the base class disposes of the
// button last.
void UIBattleRepeatButton::DisposeObject() {
    StopAnimation();
    DisposeSlots();
    SBehaviour::DisposeObject();
}

void UIBattleRepeatSlot::UpdateUI(int repeatCount) {
    m_RepeatCount = repeatCount;
    if (engine::Text* label = m_RepeatLabel.Get()) label->SetText(platform::Format(m_RepeatLableFormat, {repeatCount}));
}

void UIBattleRepeatSlot::OnTouch() { TouchCallback.Invoke(m_RepeatCount); }

void UIBattleRepeatSlot::OnPointerDown(engine::PointerEventData&) {
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && !events->AlreadySelecting())
        events->SetSelectedGameObject(GetSceneObject());
}

// The handlers must go before the row is pooled, or its next list would still call those of this
// one.
void UIBattleRepeatSlot::DisposeObject() {
    TouchCallback.Clear();
    m_RepeatCount = 0;
    ReturnToPool(this);
}

// ---- Purpose row, weakness counter, enemy icon ------------------------------------------

void UIBattlePurposeSlot::UpdatePurpose(const BattlePurposeData* purpose) {
    if (engine::Text* text = m_PurposeText.Get()) {
        TextManager* texts = TextManager::Instance();
        std::string line = purpose ? texts->GetBundleText(purpose->Index_DESC) : std::string();
        // A missing goal and a goal whose text is empty both fall back to the kTEXT_EMPTY line,
        // filled with the goal's index, or with 0 when there is no goal.
        if (line.empty()) line = texts->GetBundleTextFormating(kTEXT_EMPTY, {purpose ? purpose->Index : 0});
        text->SetText(line);
    }
    // Replaces the grey the template gives the mark, whichever text was chosen.
    if (engine::Image* icon = m_AchieveIcon.Get()) icon->SetColor(engine::Color::White());
}

void UIBattlePurposeSlot::DisposeObject() { ReturnToPool(this); }

void BattleReadyWeakness::UpdateInfo(kELEMENTAL elemental, int count) {
    ResourcesLoad::UpdateElementalIcon(m_ElementalIcon.Get(), elemental, true);
    if (engine::Text* text = m_CountText.Get()) text->SetText(platform::Format("X{0}", {count}));
}

void BattleReadyWeakness::DisposeObject() { ReturnToPool(this); }

// Without actor data the picture stays as it was, which is why DisposeObject takes the sprite off
// before pooling: a reused slot would otherwise show the previous enemy.
void UIEnemySlot::UpdateSlot(const ActorData* actorData) {
    if (actorData) SpriteManager::Instance()->UpdateCharacterSlotImage(m_SlotImage.Get(), actorData->IconPath);
}

void UIEnemySlot::DisposeObject() {
    if (engine::Image* image = m_SlotImage.Get()) image->SetSprite(nullptr);
    ReturnToPool(this);
}

// ---- Templates ------------------------------------------------------------------------

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;


void BuildRepeatSlot(SceneObject& root, UIBattleRepeatSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({200, 64});
    root.AddComponent<engine::Image>()->SetColor({0.22f, 0.25f, 0.31f, 1});
    slot.m_RepeatLabel = templatebricks::LightLabel(r, "Label", UIAnchor::kCENTER, {188, 56}, {0, 0}, 30);
    // The listener holds a Ref rather than a bare pointer, so a click that comes after the slot is
    // gone does nothing.
    root.AddComponent<engine::Button>()->OnClick().AddListener([self = engine::Ref<UIBattleRepeatSlot>(&slot)] {
        if (UIBattleRepeatSlot* s = self.Get()) s->OnTouch();
    });
}

void BuildRepeatButton(SceneObject& root, UIBattleRepeatButton& button) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({200, 72});
    root.AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
    button.m_RepeatLabel = templatebricks::LightLabel(r, "Label", UIAnchor::kCENTER, {188, 64}, {0, 0}, 32);
    button.m_RepeatLabel->SetText(platform::Format(button.m_RepeatLabelFormat, {1}));
    root.AddComponent<engine::Button>()->OnClick().AddListener([self = engine::Ref<UIBattleRepeatButton>(&button)] {
        if (UIBattleRepeatButton* b = self.Get()) b->OnTouch();
    });
    // The list opens downwards under the button, its rows clipped by the mask.
    SceneObject* mask = UIPlace(UIChild(r, "SlotMask", {}), UIAnchor::kTOP, {200, 0}, {0, -76});
    // With its pivot on its top edge and its anchors on the button's lower edge, the mask grows
    // downwards when MakeRepeatSlots sets its height.
    mask->GetTransform()->SetPivot({0.5f, 1});
    mask->GetTransform()->SetAnchorMin({0.5f, 0});
    mask->GetTransform()->SetAnchorMax({0.5f, 0});
    button.m_RepeatSlotMask = mask->AddComponent<engine::RectMask2D>();
    SceneObject* rows = UIPlace(UIChild(mask->GetTransform(), "SlotRoot", {}), UIAnchor::kTOP, {200, 0}, {0, 0});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    // The rows keep their own heights; if the column stretched them, they would no longer match
    // the sum that MakeRepeatSlots gives the root and the mask.
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(false);
    button.m_RepeatSlotRoot = rows->GetTransform();
    // Needs the row's template, which is registered ahead of the button's; with none,
    // MakeRepeatSlots makes no rows.
    button.m_RepeatSlot = engine::Resources::Load(PrefabPaths::GetPath<UIBattleRepeatSlot>());
}

void BuildPurposeSlot(SceneObject& root, UIBattlePurposeSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({620, 56});
    slot.m_AchieveIcon = UIPlace(UIChild(r, "Achieve", {}), UIAnchor::kLEFT, {40, 40}, {8, 0})->AddComponent<engine::Image>();
    slot.m_AchieveIcon->SetColor({0.5f, 0.5f, 0.5f, 1});
    slot.m_PurposeText = templatebricks::LightLabel(r, "Text", UIAnchor::kLEFT, {560, 52}, {56, 0}, 26, engine::kTEXT_ALIGNMENT::Left);
}

void BuildWeakness(SceneObject& root, BattleReadyWeakness& weakness) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({120, 56});
    weakness.m_ElementalIcon = UIPlace(UIChild(r, "Icon", {}), UIAnchor::kLEFT, {52, 52}, {0, 0})->AddComponent<engine::Image>();
    weakness.m_CountText = templatebricks::LightLabel(r, "Count", UIAnchor::kRIGHT, {64, 52}, {0, 0}, 26, engine::kTEXT_ALIGNMENT::Left);
}

void BuildEnemySlot(SceneObject& root, UIEnemySlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({120, 120});
    slot.m_SlotImage = root.AddComponent<engine::Image>();
}

template <typename T>
void Register(const std::string& path, void (*build)(SceneObject&, T&)) {
    // A path already registered keeps its template, so registering twice changes nothing.
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [build](SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        build(root, *root.AddComponent<T>());
    });
}
} // namespace

void RegisterBattleReadySpareTemplates() {
    Register<UIBattleRepeatSlot>(PrefabPaths::GetPath<UIBattleRepeatSlot>(), BuildRepeatSlot);
    Register<UIBattleRepeatButton>(UIBattleRepeatButton::kTEMPLATE_PATH, BuildRepeatButton);
    Register<UIBattlePurposeSlot>(PrefabPaths::GetPath<UIBattlePurposeSlot>(), BuildPurposeSlot);
    Register<BattleReadyWeakness>(BattleReadyWeakness::kTEMPLATE_PATH, BuildWeakness);
    Register<UIEnemySlot>(PrefabPaths::GetPath<UIEnemySlot>(), BuildEnemySlot);
}
