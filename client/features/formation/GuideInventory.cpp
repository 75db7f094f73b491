/*
 * Lets the player browse owned guides in a full-screen popup and hand one to the esper being
 * edited. UpdateSlot stores the usage and the esper, then fills the scroll row with pooled slots.
 * A touched slot raises a static event that the picker hears and remembers as its current guide,
 * and nothing is written until OnTouchApply passes that guide to the data store and redraws the
 * slots. Initialization has to run first, since it creates the slot pool and joins the event. The
 * templates at the end build both prefabs in code and must be registered under their prefab paths.
 */
#include "client/features/formation/GuideInventory.h"

#include <type_traits>

#include "client/foundation/content/SpriteManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SoundData.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/ui/Button.h"
#include "platform/Format.h"

// ---- Full-screen popup ------------------------------------------------------------

void UIFullPopup::Awake() {
    SUI::Awake();
    // An animator that is already assigned is kept; the lookup on the popup's own object is just
    // the fallback.
    if (!m_DirectionAnimator) Reset();
}

void UIFullPopup::Reset() { m_DirectionAnimator = GetSceneObject()->GetComponent<engine::Animator>(); }

// Without an animator the popup still appears, just with no entrance played.
void UIFullPopup::ShowWithDirection() {
    Show();
    if (engine::Animator* animator = m_DirectionAnimator.Get()) animator->SetTrigger(m_TriggerOfShow);
}

void UIFullPopup::HideWithDirection() {
    if (engine::Animator* animator = m_DirectionAnimator.Get()) animator->SetTrigger(m_TriggerOfHide);
}

// ---- Guide picker -----------------------------------------------------------------

void GuideInventory::Initialization() {
    UIFullPopup::Initialization();
    // The pool must exist before UpdateSlot pops slots from it.
    Pooling::Instance()->Create<GuideListSlot>(PrefabPaths::GetPath<GuideListSlot>(), kSLOT_POOL_COUNT, false);
    // A static event: hold the picker weakly, and replace what a picker ended at this
    // address without its disposal may have left.
    GuideListSlot::OnSelect().Remove(this);
    // The raw pointer is the key for removal, while the call itself goes through the weak
    // reference and does nothing once the picker is gone.
    GuideListSlot::OnSelect().Add(this, [self = engine::Ref<GuideInventory>(this)](const std::shared_ptr<UserGuideData>& guide) {
        if (GuideInventory* picker = self.Get()) picker->OnSelectSlot(guide);
    });
}

// Slots are held as raw pointers, and disposing one returns it to the pool or destroys it, so the
// list is emptied at once to keep no pointer to a slot given away.
void GuideInventory::DisposeSlots() {
    for (GuideListSlot* slot : m_Slots) slot->DisposeObject();
    m_Slots.clear();
}

// Covers a picker destroyed without DisposeObject; leaving the event twice is expected, as
// Initialization also removes before it adds.
void GuideInventory::OnDestroy() { GuideListSlot::OnSelect().Remove(this); }

void GuideInventory::DisposeObject() {
    GuideListSlot::OnSelect().Remove(this);
    DisposeSlots();
    UIFullPopup::DisposeObject();
}

void GuideInventory::Notify(const std::any& notice) {
    // The pointer form of any_cast yields null for a notice of another type, so foreign notices
    // are ignored instead of throwing.
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    if (value && *value == kNOTIFY::UpdateSlots) UpdateSlotAll();
}

// Replaces the base's Hide: when the exit animation ends the instance is destroyed, not kept
// hidden.
void GuideInventory::OnEndHideAnimation() { UIInstanceManager::Instance()->Destroy<GuideInventory>(); }

// Rebuilds the whole list. Usage and esper are stored before the loop because GetEsperName reads
// both, and the old slots go first, so a missing root or guide list leaves the picker empty.
void GuideInventory::UpdateSlot(kUSAGE usage, std::shared_ptr<UserEsperData> userEsperData) {
    m_Usage = usage;
    m_UserEsper = std::move(userEsperData);
    DisposeSlots();
    engine::Transform* root = m_SlotRoot.Get();
    const std::optional<std::vector<std::string>> guides = DataManager::Instance()->GetGuideUniqueAll();
    if (!root || !guides) return;
    for (const std::string& guideUid : *guides) {
        std::shared_ptr<UserGuideData> guide = DataManager::Instance()->GetGuideData(guideUid);
        if (!guide) continue;
        GuideListSlot* slot = Pooling::Instance()->Pop<GuideListSlot>(root);
        if (!slot) break;
        // Numbered by the slots made so far, not by guide position: if the second of three guides
        // has no record, the names end in 0 and 1 with no gap.
        slot->GetSceneObject()->SetName(platform::Format("GuideListSlot_{0}", {static_cast<int>(m_Slots.size())}));
        slot->UpdateSlot(guide, GetEsperName(guideUid));
        slot->Show();
        m_Slots.push_back(slot);
    }
}

// A picture comes back just for the guide the edited esper wears. With equipGuideId "g7", the slot
// of "g7" gets the actor's IconPath and a slot of "g2" gets an empty string, which hides its face.
std::string GuideInventory::GetEsperName(const std::string& guideUid) const {
    if (m_Usage != kUSAGE::EditEsperPreset || !m_UserEsper || m_UserEsper->equipGuideId != guideUid) return {};
    const ActorData* actor = TableManager::Instance()->GetActorData(m_UserEsper->tid);
    return actor ? actor->IconPath : std::string();
}

void GuideInventory::OnSelectSlot(const std::shared_ptr<UserGuideData>& guide) { m_CurrentUserGuide = guide; }

void GuideInventory::UpdateSlotAll() {
    // Redraws the existing slots with the guides they hold; guides gained since UpdateSlot do not
    // appear. The guide is passed by value, so the slot's own pointer is copied before it is
    // overwritten.
    for (GuideListSlot* slot : m_Slots)
        if (slot->UserGuide()) slot->UpdateSlot(slot->UserGuide(), GetEsperName(slot->UserGuide()->guideId));
}

void GuideInventory::OnTouchApply() {
    if (!m_CurrentUserGuide) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_NO_GUIDE, false);
        return;
    }
    switch (m_Usage) {
    case kUSAGE::EditEsperPreset: ApplyEsperPreset(m_CurrentUserGuide->guideId); break;
    case kUSAGE::EditFormation: ApplyFormation(m_CurrentUserGuide->guideId); break;
    case kUSAGE::None: break;
    }
    // Redrawn after applying so that the face moves: if the esper wore "g2" and now takes "g5",
    // the first slot hides it and the second shows it.
    UpdateSlotAll();
}

void GuideInventory::ApplyEsperPreset(const std::string& guideUid) {
    if (!m_UserEsper) return;
    // Through the store's pairing, so that the guide's old wearer and the
    // esper's old guide let go of each other too.
    DataManager::Instance()->SetEsperEquipGuide(m_UserEsper->tid, guideUid);
    // GetEsperName compares against this record's equipGuideId, so the stored record is fetched
    // again after the change; if the store returns none, the current one stays.
    if (std::shared_ptr<UserEsperData> stored = DataManager::Instance()->GetEsperData(m_UserEsper->tid)) m_UserEsper = stored;
}

// ---- Guide slot -------------------------------------------------------------------

engine::Event<const std::shared_ptr<UserGuideData>&>& GuideListSlot::OnSelect() {
    // One event shared by all slots and created on first use, so a listener hears touches from
    // every slot and gets the guide as argument.
    static engine::Event<const std::shared_ptr<UserGuideData>&> event;
    return event;
}

// A null guide ends the update before any picture or text is touched. Without a table row the name
// is blanked, while the level still comes from the player's record: level 12 reads "Lv.12".
void GuideListSlot::UpdateSlot(std::shared_ptr<UserGuideData> guideData, const std::string& esperSpriteName) {
    m_UserGuide = std::move(guideData);
    if (!m_UserGuide) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(m_UserGuide->tid);
    if (row) SpriteManager::Instance()->UpdateGuideSlotImage(m_SlotImage.Get(), row->IconPath);
    if (engine::Text* level = m_LevelText.Get()) level->SetText(platform::Format("Lv.{0}", {m_UserGuide->level}));
    if (engine::Text* name = m_NameText.Get()) name->SetText(row ? TextManager::Instance()->GetBundleText(row->NAME_INDEX()) : std::string());
    if (engine::SceneObject* character = m_CharacterRoot.Get()) character->SetActive(!esperSpriteName.empty());
    if (!esperSpriteName.empty()) ResourcesLoad::UpdateCharacterSmallFace(m_CharacterImage.Get(), esperSpriteName);
}

void GuideListSlot::OnTouch() {
    if (m_UserGuide && !OnSelect().Empty()) OnSelect().Invoke(m_UserGuide);
}

void GuideListSlot::DisposeObject() {
    // Dropped first so that a slot waiting in the pool holds no guide record and OnTouch does
    // nothing.
    m_UserGuide = nullptr;
    // HasInstance is asked before Instance is used; with no pool or no key for this type, the
    // scene object is destroyed instead.
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<GuideListSlot>()) Pooling::Instance()->Push(this);
    else engine::Object::Destroy(GetSceneObject());
}

// ---- Templates --------------------------------------------------------------------

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;


void BuildGuideListSlot(SceneObject& root, GuideListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({220, 300});
    root.AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.28f, 1});
    root.AddComponent<engine::Button>()->OnClick().AddListener([self = engine::Ref<GuideListSlot>(&slot)] {
        if (GuideListSlot* s = self.Get()) s->OnTouch();
    });
    slot.m_SlotImage = UIPlace(UIChild(r, "Guide", {}), UIAnchor::kTOP, {200, 200}, {0, -10})->AddComponent<engine::Image>();
    // The pictures take no raycasts, which leaves touches to the button on the root.
    slot.m_SlotImage->SetRaycastTarget(false);
    SceneObject* character = UIPlace(UIChild(r, "Character", {}), UIAnchor::kTOP_RIGHT, {72, 72}, {-6, -6});
    character->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 0.9f});
    character->GetComponent<engine::Image>()->SetRaycastTarget(false);
    slot.m_CharacterImage = UIPlace(UIChild(character->GetTransform(), "Face", {}), UIAnchor::kCENTER, {64, 64}, {0, 0})
                                ->AddComponent<engine::Image>();
    slot.m_CharacterImage->SetRaycastTarget(false);
    // Hidden until UpdateSlot receives an esper picture.
    character->SetActive(false);
    slot.m_CharacterRoot = character;
    slot.m_LevelText = templatebricks::LightLabel(r, "Level", UIAnchor::kBOTTOM, {200, 36}, {0, 48}, 24);
    slot.m_NameText = templatebricks::LightLabel(r, "Name", UIAnchor::kBOTTOM, {210, 40}, {0, 6}, 24);
}

void BuildGuideInventory(SceneObject& root, GuideInventory& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor({0.1f, 0.11f, 0.14f, 1});
    // The animator that UIFullPopup::Reset looks for on this same object.
    root.AddComponent<engine::Animator>();
    // The popup reference is used just while building. The listener outlives this function, so it
    // captures a weak reference and a plain function pointer, which is why the handlers passed in
    // must capture nothing.
    auto tap = [&popup](const char* name, Vector2 anchor, Vector2 size, Vector2 position, const char* caption, void (*touch)(GuideInventory&)) {
        SceneObject* button = UIPlace(UIChild(popup.GetTransform(), name, {}), anchor, size, position);
        button->AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
        button->AddComponent<engine::Button>()->OnClick().AddListener([self = engine::Ref<GuideInventory>(&popup), touch] {
            if (GuideInventory* p = self.Get()) touch(*p);
        });
        // The label is 12 smaller than its button both ways: 280 by 96 gives 268 by 84.
        templatebricks::LightLabel(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 12}, {0, 0}, 32)->SetText(caption);
    };
    tap("Back", UIAnchor::kTOP_LEFT, {120, 100}, {20, -16}, "<", [](GuideInventory& p) { p.OnEscapeEvent(); });
    templatebricks::LightLabel(r, "Title", UIAnchor::kTOP_LEFT, {600, 90}, {160, -20}, 46, engine::kTEXT_ALIGNMENT::Left)->SetText("Guides");
    SceneObject* view = UIPlace(UIChild(r, "SlotScroll", {}), UIAnchor::kTOP, {1800, 780}, {0, -140});
    engine::ScrollRect* scroll = UIScrollRow(*view, 24, {1800, 300}, engine::kTEXT_ANCHOR::MiddleLeft);
    // UpdateSlot parents the popped slots here; without it the picker stays empty.
    popup.m_SlotRoot = scroll->Content();
    tap("ApplyButton", UIAnchor::kBOTTOM_RIGHT, {280, 96}, {-40, 30}, "Apply", [](GuideInventory& p) { p.OnTouchApply(); });
}

template <typename T>
void Register(void (*build)(SceneObject&, T&), kTAG canvas) {
    // An empty path or one already registered is skipped, so registering again changes nothing.
    const std::string& path = PrefabPaths::GetPath<T>();
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [build, canvas](SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        T* component = root.AddComponent<T>();
        // Decided at compile time, because ParentCanvasTag is reached through SUI; for other types
        // the tag is ignored.
        if constexpr (std::is_base_of_v<SUI, T>) component->ParentCanvasTag = canvas;
        else (void)canvas;
        // Runs after AddComponent because the builder stores its child objects in the component's
        // fields.
        build(root, *component);
    });
}
} // namespace

void RegisterGuideInventoryTemplates() {
    Register<GuideListSlot>(BuildGuideListSlot, kTAG::UICanvas);
    Register<GuideInventory>(BuildGuideInventory, kTAG::PopupCanvas);
}
