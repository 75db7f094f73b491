/*
 * Builds the episode card and the guiding-story screen in code and registers them as templates.
 * The builders create the objects, store references to them in the public fields of
 * GuidingStorySlot and GuidingStory, and connect the buttons to their methods. Those classes later
 * fill in the content through these fields, so a part that is built but not assigned stays without
 * data. Registration has to happen before the first card or screen is created.
 */
#include "client/features/collection/GuidingStoryTemplates.h"

#include <functional>
#include <string>

#include "client/features/collection/GuidingStory.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialButton.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/ui/badges/RedDotComponents.h"
#include "engine/ui/LayoutGroup.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

constexpr int kTEXT_TITLE = 352154;
constexpr int kTEXT_PLAY = 352153;
// Four cards with the row's spacing of 36 take 4 * 380 + 3 * 36 = 1628 units, which fits the 1700
// wide content; the height of 660 fits its 680.
constexpr Vector2 kCARD_SIZE{380, 660};

using templatebricks::Caption;

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment, engine::Color colour, const std::string& text = {}) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, colour, text);
}

using templatebricks::Picture;

using templatebricks::Call;

// The caption's box is 12 narrower and 8 lower than the button, leaving 6 units free at each side
// and 4 above and below: a 140 by 100 button holds a 128 by 92 caption.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption, engine::Color colour = UIPalette::kPAPER, engine::Color ink = UIPalette::kINK) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), colour);
    Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {0, 0}, 34, Align::Center, ink, caption);
    return button;
}

void BuildCard(SceneObject& root, GuidingStorySlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta(kCARD_SIZE);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBAR);
    // The button sits on the root, outside both looks, so a locked card can be touched too; the
    // screen needs that touch to offer the way to growth.
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(slot, [](GuidingStorySlot& s) { s.OnTouch(); }));
    // Builds one complete look. Both are stretched over the same card, and the slot's UpdateUI
    // activates one and hides the other, so shared parts keep the same place in both.
    auto look = [&](const char* name, bool open) {
        SceneObject* l = UIChild(r, name, {});
        UIStretch(l->GetTransform());
        Transform* t = l->GetTransform();
        engine::Image* team = Picture(t, "Team", UIAnchor::kTOP, {370, 450}, {0, -5}, UIPalette::kWHITE);
        // The illustration is 20 smaller than the team picture in each direction and starts 10
        // lower, which leaves an even 10 unit border of the team picture around it. It has to be
        // created second to be drawn on top.
        engine::Image* illust = Picture(t, "Illust", UIAnchor::kTOP, {350, 430}, {0, -15},
                                        open ? UIPalette::kWHITE : engine::Color{0.45f, 0.45f, 0.5f, 1});
        engine::Image* face = Picture(t, "FaceChip", UIAnchor::kBOTTOM_LEFT, {90, 90}, {12, 110}, UIPalette::kWHITE);
        // Starts 10 units right of the face chip (12 + 90 + 10 = 112) and ends level with its top
        // (150 + 50 = 110 + 90 = 200).
        engine::Text* number = Label(t, "Number", UIAnchor::kBOTTOM_LEFT, {250, 50}, {112, 150}, 30, Align::Left,
                                     open ? UIPalette::kVIOLET : UIPalette::kPAPER);
        engine::Text* title = Label(t, "Title", UIAnchor::kBOTTOM, {356, 96}, {0, 10}, 28, Align::Center, UIPalette::kPAPER);
        if (open) {
            slot.m_ImageOfOpenTeam = team;
            slot.m_ImageOfOpenIllust = illust;
            slot.m_ImageOfOpenFaceChip = face;
            slot.m_TextOfOpenEpisodeNumber = number;
            slot.m_TextOfOpenEpisodeTitle = title;
            slot.m_ObjectOfOpen = l;
        } else {
            // Has the size and offset of the team picture, so it darkens exactly the picture area;
            // change them together. It is created after the pictures to lie over them, and it
            // takes no touches itself.
            SceneObject* veil = UIPinned(t, "Veil", UIAnchor::kTOP, {370, 450}, {0, -5});
            veil->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
            veil->GetComponent<engine::Image>()->SetRaycastTarget(false);
            slot.m_UnlockCondition = Label(veil->GetTransform(), "UnlockCondition", UIAnchor::kCENTER, {340, 120}, {0, 0}, 30,
                                           Align::Center, UIPalette::kWHITE);
            slot.m_ImageOfLockTeam = team;
            slot.m_ImageOfLockIllust = illust;
            slot.m_ImageOfLockFaceChip = face;
            slot.m_TextOfLockEpisodeNumber = number;
            slot.m_TextOfLockEpisodeTitle = title;
            slot.m_ObjectOfLock = l;
        }
        SceneObject* dot = UIPinned(t, "RedDot", UIAnchor::kTOP_RIGHT, {30, 30}, {-6, -6});
        dot->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
        auto* manual = dot->AddComponent<RedDotManualComponent>();
        // The two placeholders correspond to the two ids that the slot's UpdateUI passes, in that
        // order: the esper's index, then the position or 0.
        manual->m_RedDotKey = "GuidingStory.Slot_{0}.Book_{1}";
        // This runs once per look, so a card holds two dots, and UpdateUI initializes both.
        slot.m_RedDot.emplace_back(manual);
    };
    look("Open", true);
    look("Lock", false);
}

void BuildScreen(SceneObject& root, GuidingStory& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACKDROP_VIOLET);
    Label(r, "Title", UIAnchor::kTOP, {900, 90}, {0, -25}, 52, Align::Center, UIPalette::kPAPER, Caption(kTEXT_TITLE));
    Tappable(r, "Back", UIAnchor::kTOP_LEFT, {140, 100}, {30, -20}, Call(screen, [](GuidingStory& s) { s.OnEscapeEvent(); }), "<");
    Tappable(r, "Home", UIAnchor::kTOP_RIGHT, {140, 100}, {-30, -20}, Call(screen, [](GuidingStory& s) { s.OnTouchHome(); }), "H");
    // Home covers 30 to 170 units from the right edge, so an offset of 190 leaves a gap of 20
    // between the two buttons.
    Tappable(r, "Help", UIAnchor::kTOP_RIGHT, {100, 100}, {-190, -20}, Call(screen, [](GuidingStory& s) { s.OnTouchHelp(); }), "?");

    SceneObject* content = UIPinned(r, "Content", UIAnchor::kCENTER, {1700, 680}, {0, 10});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(36);
    // The group only places the cards. With size control and expansion off, they keep the size
    // BuildCard gave them, and a short row stays together in the middle.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    // UpdateSlots parents the cards to this object, which is how they come under the layout group.
    screen.m_ObjectOfContent = content;

    SceneObject* play = Tappable(r, "EnterStory", UIAnchor::kBOTTOM_RIGHT, {360, 110}, {-60, 40},
                                 Call(screen, [](GuidingStory& s) { s.OnTouchEnterStory(); }), Caption(kTEXT_PLAY), UIPalette::kVIOLET, UIPalette::kWHITE);
    // The marker ties the tutorial key to this button, so it must be given the Button component
    // that Tappable has created.
    auto* playMarker = play->AddComponent<TutorialButton>();
    playMarker->Key = TutorialKeys::kKEY_GUIDINGSTORY_PLAY_BUTTON;
    playMarker->Button = play->GetComponent<engine::Button>();
    SceneObject* lock = UIChild(play->GetTransform(), "Lock", {});
    UIStretch(lock->GetTransform());
    lock->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 0.7f});
    // The shade only dims the button. Touches still reach it, and OnTouchEnterStory answers them
    // with the refusal sound while nothing is selected.
    lock->GetComponent<engine::Image>()->SetRaycastTarget(false);
    screen.m_ObjectOfEnterStoryButtonLock = lock;
}
} // namespace

void RegisterGuidingStoryTemplates() {
    const std::string& card = PrefabPaths::GetPath<GuidingStorySlot>();
    // A card type without a path is skipped, and a template already registered under the path is
    // kept, so calling this again does not replace the card.
    if (!card.empty() && !engine::Resources::HasTemplate(card))
        engine::Resources::RegisterTemplate(card, [](SceneObject& root) {
            // The root must become a rect before BuildCard, which begins by setting its size.
            root.GetTransform()->SetIsRect(true);
            BuildCard(root, *root.AddComponent<GuidingStorySlot>());
        });
    RegisterScreenTemplate<GuidingStory>(kTAG::UICanvas, BuildScreen);
}
