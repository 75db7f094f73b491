/*
 * Builds the enemy information screen and its parts in code and registers the builders as
 * templates. Each builder lays out a tree of scene objects and stores the pieces in the fields of
 * the component it is given, which is how EnemyInformation, EnemyList and EnemyListSlot find what
 * they later fill. Parts that are repeated inside an owner, such as skill rows and weakness icons,
 * are kept as templates in the owner's fields instead of being registered by path. Registration
 * has to come before the first instantiation by path, since UpdatePopup and UpdateList look their
 * templates up there.
 */
#include "client/battle/enemy/EnemyInformationTemplates.h"

#include <memory>

#include "client/services/render/GrayscaleControl.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/battle/enemy/EnemyInformation.h"
#include "client/battle/enemy/EnemyList.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/battle/enemy/EnemySkillInformation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

constexpr float kTOOLTIP_CLIP_SECONDS = 0.15f;

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    const std::string& text = {}, engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Left) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kLIGHT, text);
}

using templatebricks::Picture;

// Children keep their own sizes: a wave of one monster shows one slot, not a stretched one.
template <typename G>
G* Loose(G* group, float spacing) {
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    // Control is switched off as well as expansion, since either would let the group decide the
    // children's sizes.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetSpacing(spacing);
    return group;
}

// Wraps a builder as a shared, constant template for small parts that their owner instantiates
// directly instead of by path.
std::shared_ptr<const engine::Template> Origin(const char* name, engine::Template::Builder build) {
    return std::make_shared<const engine::Template>(name, std::move(build));
}

// Serves the monster slot at 36 units and the screen at 56. The image takes no touches, and the
// GrayscaleControl sits on the image's own object, where EnemyListSlot looks for it.
void BuildWeaknessIcon(SceneObject& root, Vector2 size) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta(size);
    root.AddComponent<engine::Image>()->SetRaycastTarget(false);
    root.AddComponent<GrayscaleControl>();
}

void BuildBuffIcon(SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({56, 56});
    auto* slot = root.AddComponent<EnemySkillInfoBuffSlot>();
    slot->m_BuffIcon = root.AddComponent<engine::Image>();
    slot->m_BuffIcon->SetColor({0.5f, 0.7f, 0.9f, 1});
    // The handler holds the slot weakly, so a click that comes after the slot is gone does
    // nothing.
    slot->OnClick.Add(slot, [self = engine::Ref<EnemySkillInfoBuffSlot>(slot)] {
        if (EnemySkillInfoBuffSlot* s = self.Get()) s->OnTouch();
    });
}

// The lines are stacked by hand: the title starts 8 down and is 44 high, ending at 52; the
// description starts at 54 and ends at 144 of the row's 150. Changing one height means moving what
// follows.
void BuildSkillRow(SceneObject& root) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta({840, 150});
    auto* row = root.AddComponent<EnemySkillInformation>();
    row->m_OddBackground = {0.24f, 0.26f, 0.32f, 1};
    row->m_EvenBackground = {0.17f, 0.18f, 0.22f, 1};
    row->m_Background = root.AddComponent<engine::Image>();
    row->m_TitleText = Label(r, "Title", UIAnchor::kTOP_LEFT, {540, 44}, {16, -8}, 30);
    row->m_TypeText = Label(r, "Type", UIAnchor::kTOP_RIGHT, {240, 40}, {-16, -10}, 26, {}, engine::kTEXT_ALIGNMENT::Right);
    row->m_DescText = Label(r, "Desc", UIAnchor::kTOP_LEFT, {560, 90}, {16, -54}, 24);
    // Three icons of 56 with gaps of 8 take 184 of the 240 units; fewer gather at the right edge.
    SceneObject* buffs = UIPinned(r, "Buffs", UIAnchor::kTOP_RIGHT, {240, 60}, {-16, -60});
    Loose(buffs->AddComponent<engine::HorizontalLayoutGroup>(), 8)->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleRight);
    row->m_BuffSlotLayout = buffs->GetTransform();
    row->m_BuffSlotOrigin = Origin("Buff", BuildBuffIcon);
}

void BuildBuffTooltip(SceneObject& root, EnemySkillInfoBuffTooltip& tooltip) {
    Transform* r = root.GetTransform();
    r->SetIsRect(true);
    r->SetSizeDelta({420, 190});
    // Its corner sits beside the icon's corner, the tooltip opening to the left and down.
    r->SetAnchorMin(UIAnchor::kCENTER);
    r->SetAnchorMax(UIAnchor::kCENTER);
    r->SetPivot(UIAnchor::kTOP_RIGHT);
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 0.97f});
    tooltip.m_SelfRectTransform = r;
    tooltip.m_BuffIcon = Picture(r, "Icon", UIAnchor::kTOP_LEFT, {64, 64}, {16, -16}, {0.5f, 0.7f, 0.9f, 1});
    tooltip.m_BuffTitle = Label(r, "Title", UIAnchor::kTOP_LEFT, {310, 56}, {96, -20}, 30);
    tooltip.m_BuffDesc = Label(r, "Desc", UIAnchor::kTOP_LEFT, {388, 90}, {16, -92}, 24);
    tooltip.kSHOW_ANIMATION = "BuffToolTip_Show";
    tooltip.kHIDE_ANIMATION = "BuffToolTip_Hide";
    auto hide = engine::AnimationClip::Create(tooltip.kHIDE_ANIMATION, kTOOLTIP_CLIP_SECONDS, engine::kWRAP_MODE::Once);
    // The event stands at the very end of the hide clip, 0.15 seconds in, so that the end is
    // reported once the clip has played. Clip length and event time share one constant to stay
    // equal.
    hide->AddEvent(engine::AnimationEvent(kTOOLTIP_CLIP_SECONDS, EnemySkillInfoBuffTooltip::kHIDE_ANIMATION_END));
    tooltip.m_Animation = UIClips(root, {engine::AnimationClip::Create(tooltip.kSHOW_ANIMATION, kTOOLTIP_CLIP_SECONDS, engine::kWRAP_MODE::Once), hide});
}

void BuildEnemyList(SceneObject& root, EnemyList& list) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({860, 236});
    list.m_LayoutRectTransform = r;
    // Must equal the grid's distance from the top: FitHeight adds it to the grid's height, so a
    // grid of 176 gives 176 + 60 = 236, the height set above.
    list.m_LayoutOffset = 60;
    list.m_WaveText = Label(r, "Wave", UIAnchor::kTOP_LEFT, {400, 50}, {0, 0}, 32);
    SceneObject* grid = UIPinned(r, "Grid", UIAnchor::kTOP_LEFT, {860, 176}, {0, -60});
    Loose(grid->AddComponent<engine::HorizontalLayoutGroup>(), 16);
    list.m_GridRectTransform = grid->GetTransform();
}

void BuildEnemyListSlot(SceneObject& root, EnemyListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({150, 176});
    // The frame, coloured by the boss or normal gradient.
    auto* frame = root.AddComponent<engine::Image>();
    frame->SetColor(engine::Color::White());
    slot.m_StrokeGradient = root.AddComponent<UIGradient>();
    // Leaves (150 - 142) / 2 = 4 units of the frame visible on each side. It starts hidden to
    // match the toggle, and OnToggleSlot shows it.
    SceneObject* selected = UIPinned(r, "Selected", UIAnchor::kCENTER, {142, 168}, {0, 0});
    selected->AddComponent<engine::Image>()->SetColor({0.95f, 0.8f, 0.3f, 0.45f});
    selected->GetComponent<engine::Image>()->SetRaycastTarget(false);
    selected->SetActive(false);
    slot.m_RootBackGradient = selected;
    slot.m_IconImage = Picture(r, "Face", UIAnchor::kTOP, {120, 120}, {0, -8}, engine::Color::White());
    slot.m_IconImage->GetSceneObject()->AddComponent<GrayscaleControl>();
    SceneObject* boss = UIPinned(r, "Boss", UIAnchor::kTOP_RIGHT, {44, 44}, {-4, -4});
    boss->AddComponent<engine::Image>()->SetColor({0.95f, 0.3f, 0.25f, 1});
    boss->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Label(boss->GetTransform(), "Mark", UIAnchor::kCENTER, {44, 44}, {0, 0}, 26, "B", engine::kTEXT_ALIGNMENT::Center);
    slot.m_RootBossIcon = boss;
    SceneObject* level = UIPinned(r, "LevelBox", UIAnchor::kBOTTOM, {140, 44}, {0, 4});
    Label(level->GetTransform(), "Lv", UIAnchor::kLEFT, {50, 44}, {4, 0}, 24, "Lv.");
    slot.m_LevelText = Label(level->GetTransform(), "Level", UIAnchor::kRIGHT, {86, 44}, {-4, 0}, 28, {}, engine::kTEXT_ALIGNMENT::Left);
    // Three icons of 36 with gaps of 4 take 116 of the 120 units.
    SceneObject* weak = UIPinned(r, "Weak", UIAnchor::kTOP_LEFT, {120, 36}, {4, -4});
    Loose(weak->AddComponent<engine::HorizontalLayoutGroup>(), 4);
    slot.m_WeakRoot = weak->GetTransform();
    slot.m_WeakOrigin = Origin("WeakIcon", [](SceneObject& icon) { BuildWeaknessIcon(icon, {36, 36}); });
    auto* toggle = root.AddComponent<engine::Toggle>();
    // Starts off and without a group; UpdateSlot joins it to the group it is handed.
    toggle->SetIsOnWithoutNotify(false);
    slot.m_Toggle = toggle;
}

void BuildEnemyInformation(SceneObject& root, EnemyInformation& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor({0.1f, 0.11f, 0.14f, 1});
    SceneObject* back = UIPinned(r, "Back", UIAnchor::kTOP_LEFT, {120, 100}, {20, -16});
    back->AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
    back->AddComponent<engine::Button>()->OnClick().AddListener([self = engine::Ref<EnemyInformation>(&screen)] {
        if (EnemyInformation* s = self.Get()) s->OnEscapeEvent();
    });
    Label(back->GetTransform(), "Label", UIAnchor::kCENTER, {108, 88}, {0, 0}, 32, "<", engine::kTEXT_ALIGNMENT::Center);
    Label(r, "Title", UIAnchor::kTOP_LEFT, {600, 90}, {160, -20}, 46, "Enemies");

    SceneObject* list = UIPinned(r, "ListRoot", UIAnchor::kTOP_LEFT, {860, 860}, {160, -150});
    Loose(list->AddComponent<engine::VerticalLayoutGroup>(), 20);
    screen.m_ListRoot = list->GetTransform();
    auto* monsters = list->AddComponent<engine::ToggleGroup>();
    // UpdatePopup hands this one group to every wave's list, so a single monster is selected
    // across the whole screen, and touching it again does not deselect it.
    monsters->SetAllowSwitchOff(false);
    screen.m_ListToggleGroup = monsters;

    SceneObject* info = UIPinned(r, "EnemyInfo", UIAnchor::kTOP_RIGHT, {880, 900}, {-40, -150});
    info->AddComponent<engine::Image>()->SetColor({0.14f, 0.15f, 0.19f, 1});
    Transform* i = info->GetTransform();
    auto* tabs = info->AddComponent<engine::ToggleGroup>();
    tabs->SetAllowSwitchOff(false);
    // Makes one tab button. The listener outlives this lambda's locals, so it captures by value:
    // weak references to the screen and the bar, and the member function to call.
    auto tab = [&](const char* name, Vector2 position, const char* caption, bool on, void (EnemyInformation::*touch)(bool)) {
        SceneObject* button = UIPinned(i, name, UIAnchor::kTOP_LEFT, {240, 72}, position);
        button->AddComponent<engine::Image>()->SetColor({0.24f, 0.27f, 0.34f, 1});
        auto* toggle = button->AddComponent<engine::Toggle>();
        // The bar under the open tab; shown and hidden, so that a picture of the screen tells the tabs apart.
        SceneObject* bar = Picture(button->GetTransform(), "On", UIAnchor::kBOTTOM, {240, 8}, {0, 0}, {0.95f, 0.8f, 0.3f, 1})->GetSceneObject();
        bar->SetActive(on);
        Label(button->GetTransform(), "Label", UIAnchor::kCENTER, {228, 64}, {0, 2}, 30, caption, engine::kTEXT_ALIGNMENT::Center);
        // State and group are set before the listener is added, so building a tab does not call
        // into the screen while its roots are still unset.
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGroup(tabs);
        toggle->OnValueChanged().AddListener([self = engine::Ref<EnemyInformation>(&screen), touch, bar = engine::Ref<SceneObject>(bar)](bool isOn) {
            if (SceneObject* b = bar.Get()) b->SetActive(isOn);
            if (EnemyInformation* s = self.Get()) (s->*touch)(isOn);
        });
        return toggle;
    };
    // The second tab starts at 20 + 240 + 12 = 272. The on flags have to agree with the roots
    // built below: information active, skills hidden.
    screen.m_EnemyInfoToggle = tab("InfoTab", {20, -16}, "Information", true, &EnemyInformation::OnToggleInfoTab);
    screen.m_SkillInfoToggle = tab("SkillTab", {272, -16}, "Skills", false, &EnemyInformation::OnToggleSkillTab);

    // Both tab roots fill the same rectangle, starting below the buttons at 16 + 72 + 16 = 104, so
    // the two must not be shown together.
    SceneObject* about = UIPinned(i, "InfoRoot", UIAnchor::kTOP_LEFT, {840, 780}, {20, -104});
    screen.m_EnemyInfoRoot = about;
    Transform* a = about->GetTransform();
    screen.m_EnemyStanding = Picture(a, "Standing", UIAnchor::kTOP_LEFT, {320, 560}, {0, 0}, engine::Color::White());
    screen.m_EnemyName = Label(a, "Name", UIAnchor::kTOP_LEFT, {500, 56}, {340, 0}, 40);
    screen.m_EnemyLevel = Label(a, "Level", UIAnchor::kTOP_LEFT, {500, 48}, {340, -64}, 34);
    screen.m_EnemyDesc = Label(a, "Desc", UIAnchor::kTOP_LEFT, {500, 220}, {340, -124}, 26);
    Label(a, "WeaknessTitle", UIAnchor::kTOP_LEFT, {500, 44}, {340, -360}, 28, "Weak to");
    SceneObject* weak = UIPinned(a, "Weakness", UIAnchor::kTOP_LEFT, {500, 60}, {340, -410});
    Loose(weak->AddComponent<engine::HorizontalLayoutGroup>(), 10);
    screen.m_EnemyWeaknessRoot = weak->GetTransform();
    screen.m_EnemyWeaknessOrigin = Origin("Weakness", [](SceneObject& icon) { BuildWeaknessIcon(icon, {56, 56}); });

    SceneObject* skills = UIPinned(i, "SkillRoot", UIAnchor::kTOP_LEFT, {840, 780}, {20, -104});
    skills->SetActive(false);
    screen.m_SkillInfoRoot = skills;
    screen.m_SkillInfoCanvasGroup = skills->AddComponent<engine::CanvasGroup>();
    // Height 0 is just a start: the fitter takes it from the rows, two rows of 150 with the gap of
    // 4 needing 304.
    SceneObject* column = UIPinned(skills->GetTransform(), "SkillInfo", UIAnchor::kTOP_LEFT, {840, 0}, {0, 0});
    Loose(column->AddComponent<engine::VerticalLayoutGroup>(), 4);
    auto* fitter = column->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::kFIT_MODE::PreferredSize);
    screen.m_SkillInfoSizeFitter = fitter;
    screen.m_SkillInfoLayout = column->GetTransform();
    screen.m_SkillInfoOrigin = Origin("SkillInfo", BuildSkillRow);

    // Last, so that it draws over the lists.
    SceneObject* tip = UIChild(r, "BuffTooltip", {});
    auto* tooltip = tip->AddComponent<EnemySkillInfoBuffTooltip>();
    BuildBuffTooltip(*tip, *tooltip);
    // Set on this embedded tooltip alone; the one registered on its own keeps its default.
    tooltip->IsEscapeEvent = false;
    tip->SetActive(false);
    screen.m_BuffTooltip = tooltip;
}

template <typename T>
void RegisterPart(void (*build)(SceneObject&, T&)) {
    const std::string& path = PrefabPaths::GetPath<T>();
    // An empty path or one already taken is left alone, so a second call keeps the first template.
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [build](SceneObject& root) {
        // The order counts: the root becomes a rectangle before the builder sizes it, and the
        // component exists before the builder fills its fields.
        root.GetTransform()->SetIsRect(true);
        build(root, *root.AddComponent<T>());
    });
}
} // namespace

// The list and the slot are plain parts, placed under a parent by UpdatePopup and UpdateList,
// while the tooltip and the screen are registered with a canvas tag. The tooltip thus exists
// twice: here on its own and as a child inside the screen.
void RegisterEnemyInformationTemplates() {
    RegisterPart<EnemyList>(BuildEnemyList);
    RegisterPart<EnemyListSlot>(BuildEnemyListSlot);
    RegisterScreenTemplate<EnemySkillInfoBuffTooltip>(
        kTAG::PopupCanvas, std::function<void(SceneObject&, EnemySkillInfoBuffTooltip&)>(BuildBuffTooltip));
    RegisterScreenTemplate<EnemyInformation>(kTAG::PopupCanvas,
                                             std::function<void(SceneObject&, EnemyInformation&)>(BuildEnemyInformation));
}
