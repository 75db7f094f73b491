/*
 * Builds the object tree of the growth preview popup in code and stores references to its parts in
 * the popup's public fields. RegisterTemplate hands over BuildScreen, which lays out the window,
 * title and buttons, lets four builders fill the left column, one section per kind of track, and
 * ends with the details column on the right. The popup's lists are filled by appending in creation
 * order, so an index in a list is the loop index here, and running BuildScreen twice on one popup
 * would append a second set.
 */
#include <string>

#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using templatebricks::Label;
using templatebricks::Box;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using kALIGN = engine::kTEXT_ALIGNMENT;

// Makes a captioned button that calls a member function of the popup. The action is passed as a
// member pointer, so one helper serves closing and both step moves, and a virtual method such as
// OnEscapeEvent still reaches its override.
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, CharacterPreviewPopup* popup,
                 void (CharacterPreviewPopup::*action)(), const char* caption) {
    // The click handler keeps this reference instead of the raw pointer, and asks it for the popup
    // at each click. When it yields null, the click does nothing.
    engine::Ref<CharacterPreviewPopup> self(popup);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (CharacterPreviewPopup* p = self.Get()) (p->*action)();
    });
    button->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    Label(button->GetTransform(), "Label", size, {}, 24)->SetText(caption);
    return button;
}

// Builds one row with type, before value, arrow and after value from left to right, and returns
// the slot with its fields filled. The memory imprint section and the details column both use it,
// so a change in width or offsets moves the rows of both.
CharacterPreviewStatSlot* StatRow(Transform* parent, const char* name, Vector2 position) {
    SceneObject* row = UIChild(parent, name, {460, 40}, position);
    auto* slot = row->AddComponent<CharacterPreviewStatSlot>();
    slot->m_TextOfType = Label(row->GetTransform(), "Type", {200, 40}, {-130, 0}, 20, kALIGN::Left);
    slot->m_TextOfBeforeStat = Label(row->GetTransform(), "Before", {80, 40}, {30, 0}, 20);
    engine::Text* arrow = Label(row->GetTransform(), "Arrow", {30, 40}, {90, 0}, 20);
    arrow->SetText(">");
    // The slot holds the arrow's object and not its text, so the sign can be switched on and off
    // as a whole.
    slot->m_ObjectOfArrow = arrow->GetSceneObject();
    slot->m_TextOfAfterStat = Label(row->GetTransform(), "After", {140, 40}, {170, 0}, 20, kALIGN::Right);
    return slot;
}

// Fills the promotion section with the name and six stars. The stars stand 70 apart and centred:
// index 0 lies at -175, index 5 at -175 + 350 = 175.
void BuildPromotion(Transform* window, CharacterPreviewPopup& popup) {
    SceneObject* section = UIChild(window, "Promotion", {480, 300}, {-280, 20});
    Transform* s = section->GetTransform();
    popup.m_TextOfCharacterName = Label(s, "Name", {440, 44}, {0, 110}, 26);
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Star" + std::to_string(i);
        SceneObject* obj = UIChild(s, name.c_str(), {56, 56}, {-175.0f + 70.0f * static_cast<float>(i), 20});
        auto* star = obj->AddComponent<CharacterPreviewStarSlot>();
        // The glow is made before the star and is larger, 56 against 40, so it shows as a rim
        // around it. It starts disabled, as a new star slot is neither open nor previewed.
        engine::Image* glow = Box(obj->GetTransform(), "Glow", {56, 56}, {}, {0.95f, 0.75f, 0.2f, 0.6f});
        glow->SetEnabled(false);
        star->m_ImageOfGlow = glow;
        star->m_ImageOfStar = Box(obj->GetTransform(), "Star", {40, 40}, {}, {1, 1, 1, 1});
        popup.m_ListOfStarSlot.emplace_back(star);
    }
    popup.m_ObjectOfPromotion = section;
}

// Fills the skill section with four buttons, 110 apart from -165 to 165, which leaves a gap of 10
// between them. Each name serves both as the object's name and as the visible caption, so changing
// one changes the other.
void BuildSkill(Transform* window, CharacterPreviewPopup& popup) {
    SceneObject* section = UIChild(window, "Skill", {480, 300}, {-280, 20});
    const char* names[] = {"Normal", "Active", "Special", "Passive"};
    for (int i = 0; i < 4; ++i) {
        SceneObject* obj = UIChild(section->GetTransform(), names[i], {100, 100}, {-165.0f + 110.0f * static_cast<float>(i), 40});
        // This image is fully transparent; what the player sees of the button comes from its Off
        // and On children.
        obj->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        auto* slot = obj->AddComponent<CharacterPreviewSkillSlot>();
        // The listener goes through a reference for the same reason as in Tap. The slot gets no
        // skill type or callback here; its type stays None until it is updated.
        engine::Ref<CharacterPreviewSkillSlot> self(slot);
        obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterPreviewSkillSlot* s = self.Get()) s->OnTouch();
        });
        SceneObject* off = UIChild(obj->GetTransform(), "Off", {100, 100});
        off->AddComponent<engine::Image>()->SetColor({0.22f, 0.23f, 0.28f, 1});
        slot->m_ImageOfSkillIconOff = Box(off->GetTransform(), "Icon", {70, 70}, {}, {0.7f, 0.7f, 0.75f, 1});
        slot->m_ObjectOfOff = off;
        SceneObject* on = UIChild(obj->GetTransform(), "On", {100, 100});
        on->AddComponent<engine::Image>()->SetColor({0.75f, 0.55f, 0.1f, 1});
        slot->m_ImageOfSkillIconOn = Box(on->GetTransform(), "Icon", {70, 70}, {}, {1, 1, 1, 1});
        // Off and On cover the same area, so On starts hidden and the button first appears
        // unselected.
        on->SetActive(false);
        slot->m_ObjectOfOn = on;
        Label(obj->GetTransform(), "Label", {110, 30}, {0, -68}, 18)->SetText(names[i]);
        popup.m_ListOfSkillSlot.emplace_back(slot);
    }
    popup.m_ObjectOfSkill = section;
}

void BuildMemoryImprint(Transform* window, CharacterPreviewPopup& popup) {
    SceneObject* section = UIChild(window, "MemoryImprint", {480, 300}, {-280, 20});
    Transform* s = section->GetTransform();
    SceneObject* frame = UIChild(s, "Frame", {110, 110}, {-170, 80});
    frame->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.25f, 1});
    // The gradient sits on the same object as the frame's image, and it is the only entry this
    // builder adds to the gradient list.
    popup.m_ListOfMemoryImprintGradeGradients.emplace_back(frame->AddComponent<UIGradient>());
    popup.m_ImageOfMemoryImprintCharacterIcon = Box(frame->GetTransform(), "Icon", {100, 100}, {}, {1, 1, 1, 1});
    popup.m_ImageOfMemoryImprintElementalType = Box(s, "Elemental", {36, 36}, {-90, 120}, {1, 1, 1, 1});
    popup.m_TextOfMemoryImprintCharacterName = Label(s, "Name", {300, 44}, {80, 100}, 26, kALIGN::Left);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "SkillMax" + std::to_string(i + 1);
        // The rows step down by 44, from -10 to -142, leaving 4 between rows 40 high. Object names
        // count from 1, so list index 0 is "SkillMax1".
        popup.m_SkillSlots.emplace_back(StatRow(s, name.c_str(), {0, -10.0f - 44.0f * static_cast<float>(i)}));
    }
    popup.m_ObjectOfMemoryImprint = section;
}

void BuildGuideLimitBreak(Transform* window, CharacterPreviewPopup& popup) {
    SceneObject* section = UIChild(window, "GuideLimitBreak", {480, 300}, {-280, 20});
    Transform* s = section->GetTransform();
    popup.m_ImageOfGuideBanner = Box(s, "Banner", {160, 220}, {-150, 20}, {1, 1, 1, 1});
    popup.m_TextOfGuideName = Label(s, "Name", {280, 40}, {90, 110}, 24, kALIGN::Left);
    popup.m_ImageOfGuideName = Box(s, "NameLine", {280, 4}, {90, 88}, {1, 1, 1, 1});
    popup.m_TextOfGuideSubTitle = Label(s, "Nickname", {280, 34}, {90, 64}, 20, kALIGN::Left);
    const char* grades[] = {"R", "SR", "SSR"};
    for (const char* grade : grades) {
        engine::Text* label = Label(s, grade, {80, 34}, {0, 30}, 22, kALIGN::Left);
        label->SetText(grade);
        // The three grade labels share one position and would overlap, so all start hidden. Their
        // list order is R, SR, SSR, that is index 0, 1 and 2.
        label->GetSceneObject()->SetActive(false);
        popup.m_ListOfGrade.emplace_back(label->GetSceneObject());
    }
    popup.m_ImageOfLimitBreak = Box(s, "LimitBreakIcon", {36, 36}, {100, 30}, {1, 1, 1, 1});
    popup.m_TextOfLimitBreak = Label(s, "LimitBreak", {160, 34}, {200, 30}, 22, kALIGN::Left);
    // The description rows under the section, drawn at two thirds so that their row fits the column.
    SceneObject* desc = UIChild(s, "GuideDesc", {700, 250}, {0, -235});
    // 700 * 0.68 = 476, just inside the section's width of 480. A wider row needs a smaller scale.
    desc->GetTransform()->SetLocalScale({0.68f, 0.68f, 1});
    UIScrollColumn(*desc, 8, engine::kTEXT_ANCHOR::UpperCenter, true);
    // Must follow UIScrollColumn, because the lookup relies on the child named "Content" being
    // there. The description rows belong under this object, not under the scaled one that holds
    // the column.
    popup.m_ObjectOfContent = desc->GetTransform()->Find("Content")->GetSceneObject();
    popup.m_ObjectOfGuideLimitBreak = section;
}

// Builds the whole popup under the given root. The four sections are placed on the same spot and
// none is hidden here, so whoever shows a tab has to activate its section and switch off the
// others.
void BuildScreen(SceneObject& root, CharacterPreviewPopup& popup) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    SceneObject* window = UIChild(t, "Window", {1120, 620});
    UIPopupFrame(window->GetTransform());
    Transform* w = window->GetTransform();
    popup.m_TextOfTitle = Label(w, "Title", {700, 50}, {0, 270}, 30);
    SceneObject* subTitle = UIChild(w, "SubTitle", {500, 36}, {0, 228});
    popup.m_TextOfSubTitle = Label(subTitle->GetTransform(), "Label", {500, 36}, {}, 22);
    popup.m_ObjectOfSubTitle = subTitle;
    // Close runs the same method as the escape event, so both ways out behave alike.
    Tap(w, "CloseButton", {140, 56}, {470, 270}, &popup, &CharacterPreviewPopup::OnEscapeEvent, "Close");
    popup.m_ObjectOfLeftButton = Tap(w, "LeftButton", {60, 120}, {-520, 20}, &popup, &CharacterPreviewPopup::OnTouchLeft, "<");
    popup.m_ObjectOfRightButton = Tap(w, "RightButton", {60, 120}, {520, 20}, &popup, &CharacterPreviewPopup::OnTouchRight, ">");
    BuildPromotion(w, popup);
    BuildSkill(w, popup);
    BuildMemoryImprint(w, popup);
    BuildGuideLimitBreak(w, popup);
    // The details column lies outside the sections, so its titles, three stat rows and three
    // material slots are shared by all tabs and must be refreshed on each change of tab or step.
    SceneObject* details = UIChild(w, "Details", {480, 500}, {230, -20});
    Transform* d = details->GetTransform();
    popup.m_TextOfPreviewTitle = Label(d, "PreviewTitle", {460, 36}, {0, 225}, 22, kALIGN::Left);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Stat" + std::to_string(i);
        popup.m_ListOfStatUpgradeSlot.emplace_back(StatRow(d, name.c_str(), {0, 185.0f - 42.0f * static_cast<float>(i)}));
    }
    popup.m_TextOfPreviewMaterial = Label(d, "MaterialTitle", {460, 36}, {0, 50}, 22, kALIGN::Left);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Material" + std::to_string(i);
        SceneObject* obj = UIChild(d, name.c_str(), {140, 130}, {-155.0f + 155.0f * static_cast<float>(i), -35});
        auto* slot = obj->AddComponent<CharacterInformationUpgradeMaterialSlot>();
        engine::Image* icon = Box(obj->GetTransform(), "Icon", {90, 90}, {0, 15}, {0.24f, 0.26f, 0.34f, 1});
        auto* picture = UIChild(icon->GetSceneObject()->GetTransform(), "Item", {80, 80})->AddComponent<engine::Image>();
        // The picture takes no raycasts, so it does not catch touches over the slot.
        picture->SetRaycastTarget(false);
        slot->m_ImageOfItem = picture;
        slot->m_TextOfName = Label(obj->GetTransform(), "Name", {140, 50}, {0, 15}, 16);
        slot->m_TextOfCount = Label(obj->GetTransform(), "Count", {140, 30}, {0, -50}, 18);
        // This object has no image or text and draws nothing even when active; it gives the slot's
        // minus field an object to refer to.
        SceneObject* minus = UIChild(obj->GetTransform(), "Minus", {1, 1});
        minus->SetActive(false);
        slot->m_ObjectOfMinus = minus;
        // Material slots start hidden, so a step that costs fewer than three materials leaves no
        // empty boxes as long as only the used ones are shown.
        obj->SetActive(false);
        popup.m_ListOfItemSlot.emplace_back(slot);
    }
    popup.m_TextOfPreviewInfoTitle = Label(d, "InfoTitle", {460, 36}, {0, -125}, 22, kALIGN::Left);
    popup.m_TextOfPreviewInfoDesc = Label(d, "InfoDesc", {460, 90}, {0, -190}, 20, kALIGN::TopLeft);
}
} // namespace

// Builds nothing itself: it registers BuildScreen as the callback for this popup type on the popup
// canvas. Being static, it needs no popup instance.
void CharacterPreviewPopup::RegisterTemplate() {
    RegisterScreenTemplate<CharacterPreviewPopup>(kTAG::PopupCanvas,
                                                  std::function<void(SceneObject&, CharacterPreviewPopup&)>(BuildScreen));
}
