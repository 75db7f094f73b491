/*
 * Builds the object trees of the profile screen, its four popups and two slot widgets in code.
 * Small helpers make labels, boxes, buttons and tabs; the Build functions combine them and store
 * the results in the public members that the screen classes read later. Touches travel back
 * through Call, which binds a member function behind a Ref. Creation order matters, since later
 * siblings are drawn over earlier ones, and so do object names where a clip refers to them.
 * UserProfile::RegisterTemplate ties each type to its builder.
 */
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "client/features/profile/UserIllustFrameChangePopup.h"
#include "client/features/profile/UserNameChangePopup.h"
#include "client/features/profile/UserProfile.h"
#include "client/features/profile/UserProfileIconChangePopup.h"
#include "client/features/profile/UserProfileSlots.h"
#include "client/features/profile/UserTitleChangePopup.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;
using namespace UIAnchor;

namespace {

// Ids of the fixed words on these screens. Caption turns them into text while a tree is being
// built, so a caption keeps that text unless something sets it again.
constexpr int kTEXT_PROFILE = 319050;
constexpr int kTEXT_COPY = 319051;
constexpr int kTEXT_TITLES = 319052;
constexpr int kTEXT_NORMAL = 319053;
constexpr int kTEXT_HARD = 319054;
constexpr int kTEXT_CHALLENGE = 319055;
constexpr int kTEXT_SEASON_ENDED = 319056;
constexpr int kTEXT_ILLUST = 319057;
constexpr int kTEXT_FRAME = 319058;
constexpr int kTEXT_NO_ILLUST = 319059;
constexpr int kTEXT_ICON_POPUP = 319060;
constexpr int kTEXT_ESPERS = 319061;
constexpr int kTEXT_GUIDES = 319062;
constexpr int kTEXT_ALL = 319063;
constexpr int kTEXT_OWNED = 319064;
constexpr int kTEXT_ILLUST_FRAME_POPUP = 319065;
constexpr int kTEXT_CHANGE = 319066;
// Shared by the confirm buttons of all four popups, so another id here changes each of them.
constexpr int kTEXT_CONFIRM = 319042;
constexpr int kTEXT_NAME_HINT = 319041;
constexpr int kTEXT_NAME_POPUP = 319089;
constexpr int kTEXT_NAME_COST = 319090;
constexpr int kTEXT_TITLE_POPUP = 319091;
constexpr int kTEXT_FIRST_TITLE = 319092;
constexpr int kTEXT_SECOND_TITLE = 319093;
constexpr int kTEXT_SWAP = 319094;
constexpr int kTEXT_OWNED_ONLY = 319095;

using templatebricks::Caption;

// Size comes before position, and position counts from the anchor: at kTOP_LEFT, {210, -24} lies
// 210 to the right and 24 down, while at kTOP_RIGHT a negative x moves inward.
engine::Text* Label(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
                    Align align = Align::Left, Color colour = UIPalette::kLIGHT, const std::string& text = "") {
    return templatebricks::PinnedLabel(parent, name, anchor, size, position, fontSize, align, colour, text);
}

// Raycast is off unless asked for, so that covers and marks laid over a button do not take its
// taps.
engine::Image* Box(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, Color colour,
                   bool raycast = false) {
    return templatebricks::Picture(parent, name, anchor, size, position, colour, raycast);
}

// A picture with no colour of its own: it shows its sprite as drawn.
engine::Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position) {
    return Box(parent, name, anchor, size, position, {1, 1, 1, 1});
}

// T is deduced from both arguments, so the method must be declared in the owner's own class. An
// inherited one that the class does not override has the base's pointer type and does not compile
// here.
template <typename T>
std::function<void()> Call(T& owner, void (T::*touch)()) {
    engine::Ref<T> self(&owner);
    // The Ref is asked at the moment of the tap. If it gives null the tap is dropped, so a button
    // that outlives its owner calls nothing.
    return [self, touch] {
        if (T* s = self.Get()) (s->*touch)();
    };
}

engine::Button* Tap(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, std::function<void()> tap,
                    const std::string& caption, float fontSize = 30) {
    // Image and button share one object, which makes the full size the tap area and not just the
    // caption.
    SceneObject* obj = UIPlace(SceneObject::CreateUI(name, parent), anchor, size, position);
    obj->AddComponent<engine::Image>()->SetColor(UIPalette::kCELL);
    auto* button = obj->AddComponent<engine::Button>();
    button->OnClick().AddListener(std::move(tap));
    // An empty caption builds no label; tabs and record rows use that to add their own text
    // afterwards. Otherwise the label stays 8 inside at the left and right and 4 at the top and
    // bottom: a 90 x 80 button gets a 74 x 72 label.
    if (!caption.empty()) Label(obj->GetTransform(), "Label", kCENTER, size - Vector2{16, 8}, {}, fontSize, Align::Center, UIPalette::kLIGHT, caption);
    return button;
}

// A tab button with a highlight shown while its tab is open.
SceneObject* Tab(Transform* parent, const char* name, Vector2 position, std::function<void()> tap, const std::string& caption) {
    engine::Button* button = Tap(parent, name, kTOP_LEFT, {220, 64}, position, std::move(tap), "");
    Transform* t = button->GetTransform();
    // Made before the label so that the caption stays readable on top of it. The highlight starts
    // out shown, so the caller has to hide the one whose tab is closed at first. It is returned in
    // place of the button because the popup later switches just the highlight.
    SceneObject* on = SceneObject::CreateUI("On", t);
    UIFill(on, UIPalette::kAMBER);
    Label(t, "Label", kCENTER, {204, 56}, {}, 30, Align::Center, UIPalette::kLIGHT, caption);
    return on;
}

using templatebricks::FadeClip;

// ---- Shared widgets ----

// The icon inside its frame, a selected marker over both; a tap hands the character on.
// A profile popup's dim over the screen and its framed window of SIZE at the
// centre, with the title and the close button; the window's transform.
template <typename Popup>
Transform* PopupWindow(SceneObject& root, Popup& popup, Vector2 size, int title) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    // The dim is made before the window and is therefore drawn under it.
    UIFill(SceneObject::CreateUI("Dim", r), {0, 0, 0, 0.6f}, true);
    Transform* w = UIPlace(SceneObject::CreateUI("Window", r), kCENTER, size, {})->GetTransform();
    UIPopupFrame(w);
    Label(w, "Title", kTOP_LEFT, {800, 80}, {40, -20}, 44, Align::Left, UIPalette::kLIGHT, Caption(title));
    // The close button uses the popup's own OnEscapeEvent, so both ways of closing run the same
    // steps. A type passed as Popup must declare that method itself, as Call requires.
    Tap(w, "Close", kTOP_RIGHT, {90, 80}, {-20, -20}, Call(popup, &Popup::OnEscapeEvent), "X", 40);
    return w;
}

// SIDE is the edge of the frame. The picture is 12 smaller on each side and the selected mark 4
// larger, so 180 gives 156, 180 and 188. The profile uses 240, the popup previews 200 and the list
// cells 180.
void BuildIconSlot(SceneObject& root, UserProfileIconSlot& slot, float side) {
    Transform* t = root.GetTransform();
    t->SetSizeDelta({side, side});
    // Fully transparent: it spans the slot for the button and paints nothing of its own.
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(slot, &UserProfileIconSlot::OnTouchIcon));
    slot.m_Icon = Picture(t, "Icon", kCENTER, {side - 24, side - 24}, {});
    // Frames are drawn see-through here, so that the picture under them still reads.
    slot.m_Frame = Picture(t, "Frame", kCENTER, {side, side}, {});
    slot.m_Frame->SetColor({1, 1, 1, 0.35f});
    engine::Image* selected = Box(t, "Selected", kCENTER, {side + 8, side + 8}, {}, {0.95f, 0.72f, 0.3f, 0.35f});
    // Hidden from the start because the popup's two previews get no UpdateSelected call and have
    // to stay unmarked.
    selected->GetSceneObject()->SetActive(false);
    slot.m_ObjectOfSelected = selected->GetSceneObject();
}

// A title banner 520 x 96: four groups (text; icon and text; face chip and text;
// text on the challenge colour) and the lock, equipped, remove and selected marks.
void BuildTitleSlot(SceneObject& root, UserTitleSlot& slot) {
    Transform* t = root.GetTransform();
    // The title list asks for cells of this same size, so the two must change together.
    t->SetSizeDelta({520, 96});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kCELL);
    root.AddComponent<engine::Button>()->OnClick().AddListener(Call(slot, &UserTitleSlot::OnTouch));
    // Entry g belongs to group g + 1 as UserTitleSlot::GroupOf counts them. The arrays are sized
    // by kGROUP_COUNT, so a higher count needs a new colour and a new name here.
    const Color faces[UserTitleSlot::kGROUP_COUNT] = {
        {0.3f, 0.34f, 0.44f, 1}, {0.25f, 0.38f, 0.5f, 1}, {0.42f, 0.3f, 0.46f, 1}, {0.55f, 0.26f, 0.22f, 1}};
    const char* names[UserTitleSlot::kGROUP_COUNT] = {"Group1", "Group2", "Group3", "Group4"};
    // Each pass appends one text and one group, which keeps both lists in step: element g of
    // either belongs to group g + 1, and UserTitleSlot::UpdateUI relies on that.
    for (int g = 0; g < UserTitleSlot::kGROUP_COUNT; ++g) {
        SceneObject* group = SceneObject::CreateUI(names[g], t);
        UIFill(group, faces[g]);
        Transform* gt = group->GetTransform();
        const bool pictured = g == 1 || g == 2;
        if (g == 1) slot.m_ImageOfIcon = Picture(gt, "Icon", kLEFT, {72, 72}, {14, 0});
        if (g == 2) slot.m_ImageOfFaceChip = Picture(gt, "FaceChip", kLEFT, {120, 88}, {6, 0});
        // The text starts behind the picture: the icon ends at 14 + 72 = 86 and the text begins at
        // 100, the face chip ends at 6 + 120 = 126 and the text begins at 136. The width of 500 -
        // left lets the text end at 500 in every group, for example 100 + 400 or 136 + 364.
        const float left = pictured ? (g == 2 ? 136.0f : 100.0f) : 20.0f;
        slot.m_ListOfTexts.emplace_back(Label(gt, "Text", kLEFT, {500 - left, 84}, {left, 0}, 28, Align::Left, UIPalette::kLIGHT));
        // UserTitleSlot::UpdateUI shows the group it needs; until then the slot is a plain empty
        // cell.
        group->SetActive(false);
        slot.m_ListOfGroups.emplace_back(group);
    }
    // Covers the whole banner and is made after the groups, so it veils whichever one is shown.
    // The marks made after it stay visible on a locked title.
    engine::Image* lock = Box(t, "Lock", kCENTER, {520, 96}, {}, UIPalette::kCOVER_NAVY);
    Label(lock->GetTransform(), "Mark", kRIGHT, {60, 60}, {-14, 0}, 36, Align::Center, UIPalette::kLIGHT_SOFT, "X");
    lock->GetSceneObject()->SetActive(false);
    slot.m_ObjectOfLock = lock->GetSceneObject();
    engine::Image* equiped = Box(t, "Equiped", kTOP_LEFT, {16, 96}, {}, UIPalette::kAMBER);
    equiped->GetSceneObject()->SetActive(false);
    slot.m_ObjectOfEquiped = equiped->GetSceneObject();
    // Lies on top of the slot's own button and has its own callback, so removing a title and
    // tapping it are reported separately.
    engine::Button* minus = Tap(t, "Minus", kTOP_RIGHT, {48, 48}, {-4, -4}, Call(slot, &UserTitleSlot::OnTouchMinus), "-");
    minus->GetSceneObject()->SetActive(false);
    slot.m_ObjectOfMinus = minus->GetSceneObject();
    // Reaches 4 past the banner on each side, so that an edge of it shows around the picture.
    engine::Image* selected = Box(t, "Selected", kCENTER, {528, 104}, {}, {0.95f, 0.72f, 0.3f, 0.3f});
    selected->GetSceneObject()->SetActive(false);
    slot.m_ObjectOfSelected = selected->GetSceneObject();
}

// A frame toggle: the frame picture, its lock and selected marks, and for the
// illustration frames a name line under it.
template <typename T>
void BuildFrameSlot(SceneObject& root, T& slot, Vector2 size) {
    Transform* t = root.GetTransform();
    // This root is handed over by a Template and not made with CreateUI, so it is marked as a rect
    // before it gets its size.
    t->SetIsRect(true);
    t->SetSizeDelta(size);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kCELL);
    // The width alone sets the square picture, with a margin of 12 at the sides and the top: 180
    // gives 156 and 200 gives 176. In the 200 x 250 slot the picture ends 188 down and the name
    // line starts at 200, so the two do not touch.
    const float picture = size.x - 24;
    slot.m_FrameOfIcon = Picture(t, "Frame", kTOP, {picture, picture}, {0, -12});
    // Same size and place as the frame picture, so the cover leaves a name line under it readable.
    engine::Image* lock = Box(t, "Lock", kTOP, {picture, picture}, {0, -12}, UIPalette::kCOVER_NAVY);
    Label(lock->GetTransform(), "Mark", kCENTER, {80, 80}, {}, 48, Align::Center, UIPalette::kLIGHT_SOFT, "X");
    lock->GetSceneObject()->SetActive(false);
    slot.m_ObjectOfLock = lock->GetSceneObject();
    engine::Image* selected = Box(t, "Selected", kCENTER, size + Vector2{8, 8}, {}, {0.95f, 0.72f, 0.3f, 0.4f});
    selected->GetSceneObject()->SetActive(false);
    slot.m_ObjectOfSelected = selected->GetSceneObject();
    // The branch is dropped at compile time for other slot types, which therefore need no
    // m_TextOfIFrame member.
    if constexpr (std::is_same_v<T, UserIllustFrameSlot>)
        slot.m_TextOfIFrame = Label(t, "Name", kBOTTOM, {size.x - 12, 44}, {0, 6}, 24, Align::Center, UIPalette::kLIGHT);
    // No group is set here. FrameGrid makes the group, and the icon popup passes it to
    // BuildFrameSlots together with the slots.
    auto* toggle = root.AddComponent<engine::Toggle>();
    engine::Ref<T> self(&slot);
    // The new state is passed on, so the slot hears of being switched off as well as on.
    toggle->OnValueChanged().AddListener([self](bool isOn) {
        if (T* s = self.Get()) s->OnToggleSlot(isOn);
    });
    slot.m_Toggle = toggle;
}

// A grid of frame slots under `parent`, one toggle group over them.
Transform* FrameGrid(Transform* parent, Vector2 anchor, Vector2 size, Vector2 position, Vector2 cell, int columns,
                     engine::Ref<engine::ToggleGroup>& group) {
    // Gives the popup two things: the transform that slots are placed under as the result, and the
    // toggle group through the reference. Both have to come from the same call, so that the group
    // sits over the slots it governs.
    SceneObject* content = UIPlace(SceneObject::CreateUI("FrameContent", parent), anchor, size, position);
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // The columns have to fit the width given by the caller: 4 x 180 + 3 x 16 = 768 within 800 for
    // the icon popup, and 5 x 200 + 4 x 16 = 1064 within 1120 for the illustration frames.
    grid->SetCellSize(cell);
    grid->SetSpacing({16, 16});
    grid->SetConstraint(engine::kGRID_CONSTRAINT::FixedColumnCount);
    grid->SetConstraintCount(columns);
    group = content->AddComponent<engine::ToggleGroup>();
    return content->GetTransform();
}

// ---- The profile ----

void BuildProfile(SceneObject& root, UserProfile& screen) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    // The show and hide clips name no child, so they fade the screen as a whole through this
    // group; the two frame clips go to Info instead.
    root.AddComponent<engine::CanvasGroup>();
    UIFill(SceneObject::CreateUI("BG", r), UIPalette::kBACK_NAVY, true);
    Tap(r, "Back", kTOP_LEFT, {150, 100}, {30, -24}, Call(screen, &UserProfile::OnTouchBack), "<", 44);
    Label(r, "Title", kTOP_LEFT, {600, 100}, {210, -24}, 52, Align::Left, UIPalette::kLIGHT, Caption(kTEXT_PROFILE));
    Tap(r, "Home", kTOP_RIGHT, {150, 100}, {-30, -24}, Call(screen, &UserProfile::OnTouchHome), "H", 44);

    // Left: the account card, the titles and the records; dimmed while the frame popup is open.
    SceneObject* info = UIPinned(r, "Info", kTOP_LEFT, {1180, 900}, {40, -150});
    // The frame clips find this group by the object name Info, so a new name must also go into the
    // clip list at the end. As the card, titles and records are its children, one alpha dims them
    // together.
    info->AddComponent<engine::CanvasGroup>();
    Transform* in = info->GetTransform();

    // Three panels share the 900 height of Info with 20 between them: the card from 0 to 330, the
    // titles from 350 to 520 and the records from 540 to 900. A taller panel means moving those
    // below it.
    engine::Image* card = Box(in, "Card", kTOP_LEFT, {1180, 330}, {}, UIPalette::kPANEL_BLUE_VEIL);
    Transform* c = card->GetTransform();
    SceneObject* icon = UIPlace(SceneObject::CreateUI("ProfileIcon", c), kTOP_LEFT, {240, 240}, {30, -45});
    auto* iconSlot = icon->AddComponent<UserProfileIconSlot>();
    BuildIconSlot(*icon, *iconSlot, 240);
    // The character id that the slot reports is not needed here; the tap just leads to the
    // profile's own handler.
    iconSlot->SetOnTouchIcon([self = engine::Ref<UserProfile>(&screen)](int) {
        if (auto* s = self.Get()) s->OnTouchIcon();
    });
    screen.m_IconSlot = iconSlot;
    screen.m_TextOfName = Label(c, "Name", kTOP_LEFT, {560, 70}, {300, -40}, 48);
    Tap(c, "NameButton", kTOP_LEFT, {150, 60}, {880, -45}, Call(screen, &UserProfile::OnTouchName), Caption(kTEXT_CHANGE), 28);
    screen.m_TextOfLevel = Label(c, "Level", kTOP_LEFT, {200, 56}, {300, -125}, 36, Align::Left, UIPalette::kAMBER);
    // The dark track and the bar have the same rect, and the bar is made second so that it lies
    // over the track.
    Box(c, "ExpBarBG", kTOP_LEFT, {560, 24}, {510, -141}, {0.08f, 0.09f, 0.12f, 1});
    engine::Image* bar = Box(c, "ExpBar", kTOP_LEFT, {560, 24}, {510, -141}, UIPalette::kAMBER);
    // A horizontal fill lets the bar grow and shrink by its fill amount while its rect stays 560
    // wide, in line with the track.
    bar->SetType(engine::kIMAGE_TYPE::Filled);
    bar->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    screen.m_ImageOfExpBar = bar;
    screen.m_TextOfExp = Label(c, "Exp", kTOP_LEFT, {380, 44}, {510, -175}, 26, Align::Left, UIPalette::kLIGHT_SOFT);
    // Right aligned and ending where the bar ends: 900 + 170 and 510 + 560 both make 1070.
    screen.m_TextOfExpPercent = Label(c, "ExpPercent", kTOP_LEFT, {170, 44}, {900, -175}, 26, Align::Right, UIPalette::kLIGHT_SOFT);
    Label(c, "UIDLabel", kTOP_LEFT, {90, 50}, {300, -245}, 28, Align::Left, UIPalette::kLIGHT_SOFT, "UID");
    screen.m_TextOfUID = Label(c, "UID", kTOP_LEFT, {480, 50}, {390, -245}, 28, Align::Left, UIPalette::kLIGHT);
    Tap(c, "CopyButton", kTOP_LEFT, {150, 56}, {880, -242}, Call(screen, &UserProfile::OnTouchCopyUserID), Caption(kTEXT_COPY), 28);

    engine::Image* titles = Box(in, "Titles", kTOP_LEFT, {1180, 170}, {0, -350}, UIPalette::kPANEL_BLUE_VEIL);
    Transform* tt = titles->GetTransform();
    Label(tt, "Caption", kTOP_LEFT, {300, 44}, {30, -8}, 28, Align::Left, UIPalette::kLIGHT_SOFT, Caption(kTEXT_TITLES));
    // One loop builds both slots so that they stay alike. The x of 30 + 540 * i gives 30 and 570,
    // which leaves 20 after the first slot ends at 550.
    for (int i = 0; i < 2; ++i) {
        SceneObject* slotObj = UIPlace(SceneObject::CreateUI(i == 0 ? "FirstTitle" : "SecondTitle", tt), kTOP_LEFT, {520, 96},
                                       {30.0f + 540.0f * i, -56});
        auto* slot = slotObj->AddComponent<UserTitleSlot>();
        BuildTitleSlot(*slotObj, *slot);
        // Either banner opens title editing as a whole, so the banner index passed in is ignored.
        slot->SeOnTouchSlotEvent([self = engine::Ref<UserProfile>(&screen)](int) {
            if (auto* s = self.Get()) s->OnTouchTitle();
        });
        (i == 0 ? screen.m_FirstTitleSlot : screen.m_SecondTitleSlot) = slot;
    }
    // UserTitleSlot::OnTouch is silent while a slot has no banner, so this button is the way in
    // when both titles are empty. It starts at 1180 - 16 - 70 = 1094, just past the second slot's
    // end at 1090.
    Tap(tt, "TitleButton", kTOP_RIGHT, {70, 96}, {-16, -56}, Call(screen, &UserProfile::OnTouchTitle), "+", 40);

    engine::Image* records = Box(in, "Records", kTOP_LEFT, {1180, 360}, {0, -540}, UIPalette::kPANEL_BLUE_VEIL);
    Transform* rt = records->GetTransform();
    // Makes one record row and hands back two things, the button as the result and the value text
    // through the reference. Caption and value are children of the button, so hiding its object
    // hides the row. Rows are 96 high and placed 108 apart, at -20 and -128, with the challenge
    // row following at -236.
    auto line = [&](const char* name, float y, const std::string& caption, void (UserProfile::*touch)(), engine::Ref<engine::Text>& text) {
        engine::Button* b = Tap(rt, name, kTOP_LEFT, {1120, 96}, {30, y}, Call(screen, touch), "");
        Label(b->GetTransform(), "Caption", kLEFT, {520, 80}, {24, 0}, 30, Align::Left, UIPalette::kLIGHT_SOFT, caption);
        text = Label(b->GetTransform(), "Text", kRIGHT, {560, 80}, {-24, 0}, 32, Align::Right, UIPalette::kLIGHT);
        return b;
    };
    screen.m_ObjectOfStageNormal = line("StageNormal", -20, Caption(kTEXT_NORMAL), &UserProfile::OnTouchStageNormal, screen.m_TextOfStageNormal)
                                       ->GetSceneObject();
    screen.m_ObjectOfStageHard =
        line("StageHard", -128, Caption(kTEXT_HARD), &UserProfile::OnTouchStageHard, screen.m_TextOfStageHard)->GetSceneObject();
    // Not made with the helper above, because here the button, the value and the ended cover are
    // siblings in a container. The button can then be hidden or disabled without taking the value
    // text along.
    SceneObject* challenge = UIPlace(SceneObject::CreateUI("Challenge", rt), kTOP_LEFT, {1120, 96}, {30, -236});
    screen.m_ObjectOfChallenge = challenge;
    Transform* ct = challenge->GetTransform();
    engine::Button* challengeButton = Tap(ct, "ChallengeButton", kCENTER, {1120, 96}, {}, Call(screen, &UserProfile::OnTouchChallenge), "");
    Label(challengeButton->GetTransform(), "Caption", kLEFT, {520, 80}, {24, 0}, 30, Align::Left, UIPalette::kLIGHT_SOFT, Caption(kTEXT_CHALLENGE));
    screen.m_ObjectOfChallengeButton = challengeButton;
    screen.m_TextOfChallenge = Label(ct, "Text", kRIGHT, {560, 80}, {-24, 0}, 32, Align::Right, UIPalette::kLIGHT);
    // The last sibling, so it veils both the button and the value; at 0.75 alpha they still show
    // faintly through it.
    engine::Image* ended = Box(ct, "ChallengeEnd", kCENTER, {1120, 96}, {}, {0.08f, 0.09f, 0.12f, 0.75f});
    Label(ended->GetTransform(), "Caption", kLEFT, {520, 80}, {24, 0}, 30, Align::Left, UIPalette::kLIGHT_SOFT, Caption(kTEXT_SEASON_ENDED));
    ended->GetSceneObject()->SetActive(false);
    screen.m_ObjectOfChallengeEnd = ended->GetSceneObject();

    // Right: the representative illustration in its frame.
    SceneObject* image = UIPinned(r, "Illust", kTOP_RIGHT, {1040, 900}, {-40, -150});
    screen.m_ObjectOfImage = image;
    Transform* it = image->GetTransform();
    Box(it, "Back", kCENTER, {1040, 900}, {}, UIPalette::kPANEL_BLUE_VEIL);
    SceneObject* enable = UIPlace(SceneObject::CreateUI("IllustEnable", it), kCENTER, {1040, 900}, {});
    // Clips the illustration to this 1040 x 900 area, so a picture that is enlarged or moved does
    // not spill over the rest of the screen.
    enable->AddComponent<engine::Mask>();
    // Almost invisible on purpose: it gives the mask its shape while the panel behind still shows
    // around the illustration.
    enable->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
    screen.m_ImageIllust = Picture(enable->GetTransform(), "Illust", kCENTER, {960, 720}, {0, 30});
    screen.m_ObjectOfIllustEnable = enable;
    // A sibling of IllustEnable, so one can be shown in place of the other. Neither is hidden
    // here; the choice is left to the screen.
    engine::Text* none = Label(it, "IllustDisable", kCENTER, {800, 120}, {0, 30}, 36, Align::Center, UIPalette::kLIGHT_SOFT, Caption(kTEXT_NO_ILLUST));
    screen.m_ObjectOfIllustDisable = none->GetSceneObject();
    // Made after the picture and outside the mask, so it is drawn over the illustration and is not
    // clipped with it. Both are centred 30 up, and the frame reaches past the 960 x 720 picture by
    // 20 at the sides and 40 at the top and bottom.
    screen.m_IllustFrame = Picture(it, "IllustFrame", kCENTER, {1000, 800}, {0, 30});
    screen.m_IllustFrame->SetColor({1, 1, 1, 0.35f});
    Tap(it, "IllustButton", kBOTTOM_LEFT, {320, 70}, {40, 16}, Call(screen, &UserProfile::OnTouchIllust), Caption(kTEXT_ILLUST), 28);
    Tap(it, "FrameButton", kBOTTOM_RIGHT, {320, 70}, {-40, 16}, Call(screen, &UserProfile::OnTouchIllustFrame), Caption(kTEXT_FRAME), 28);

    // The hide clips name the method to run at their end as a plain string, which must match a
    // method of UserProfile and is not checked by the compiler. The frame pair must share its 0.3:
    // one clip fades Info down to it and the other starts from it, so unequal values would make
    // the brightness jump.
    screen.m_Animation = UIClips(root, {FadeClip(screen.m_Show, 0.2f, 0, 1), FadeClip(screen.m_Hide, 0.2f, 1, 0, "", "OnAnimationEnd"),
                                        FadeClip(screen.m_FrameShow, 0.2f, 1, 0.3f, "Info"),
                                        FadeClip(screen.m_FrameHide, 0.2f, 0.3f, 1, "Info", "OnFrameAnimationEnd")});
}

// ---- The icon and frame popup ----

void BuildIconPopup(SceneObject& root, UserProfileIconChangePopup& popup) {
    // The two pages leave 20 between them in the 2000 wide window: the icon page runs from 30 to
    // 1090 and the frame page from 1110 to 1970.
    Transform* w = PopupWindow(root, popup, {2000, 960}, kTEXT_ICON_POPUP);

    // Left: the icon preview and the icon list by tab.
    SceneObject* iconPage = UIPinned(w, "IconPage", kTOP_LEFT, {1060, 830}, {30, -110});
    Transform* ip = iconPage->GetTransform();
    Box(ip, "Back", kCENTER, {1060, 830}, {}, UIPalette::kPANEL_BLUE_VEIL);
    SceneObject* preview = UIPlace(SceneObject::CreateUI("Preview", ip), kTOP_LEFT, {200, 200}, {30, -30});
    // This slot gets no touch callback, so a tap on the preview does nothing; the same goes for
    // the frame preview.
    auto* icon = preview->AddComponent<UserProfileIconSlot>();
    BuildIconSlot(*preview, *icon, 200);
    popup.m_Icon = icon;
    popup.m_TextOfCharacterName = Label(ip, "CharacterName", kTOP_LEFT, {760, 70}, {260, -40}, 40);
    SceneObject* esperOn = Tab(ip, "EsperTab", {260, -146}, Call(popup, &UserProfileIconChangePopup::OnTouchShowEsper), Caption(kTEXT_ESPERS));
    SceneObject* guideOn = Tab(ip, "GuideTab", {500, -146}, Call(popup, &UserProfileIconChangePopup::OnTouchShowGuide), Caption(kTEXT_GUIDES));
    // The popup shows or hides whatever these lists hold, so further objects can join a tab here
    // without a change in its code.
    popup.m_ListOfActorTabObjects = {esperOn};
    popup.m_ListOfGuideTabObjects = {guideOn};
    // Agrees with the popup's starting values, the esper class here and all frames on the other
    // page; change them together.
    guideOn->SetActive(false);
    SceneObject* view = UIPlace(SceneObject::CreateUI("Icons", ip), kTOP_LEFT, {1000, 440}, {30, -250});
    view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.2f});
    view->AddComponent<engine::Mask>();
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    // Five columns fit the view: 5 x 180 + 4 x 16 + 2 x 12 = 988 within 1000. The cell size is the
    // one the registered UserProfileIconSlot is built with.
    scroll->SetConstraintCount(5);
    scroll->SetCellSize({180, 180});
    scroll->SetSpacing({16, 16});
    scroll->SetPadding({12, 12, 12, 12});
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {1000, 440})->GetTransform());
    popup.m_ScrollOfIcons = scroll;
    // Loaded by path from the registered slot and kept for Initialization, which sets the list's
    // cell template just when this is not null.
    popup.m_ObjectOfIcon = engine::Resources::Load(PrefabPaths::GetPath<UserProfileIconSlot>());

    // Right: the frame preview and the frame list by tab.
    SceneObject* framePage = UIPinned(w, "FramePage", kTOP_RIGHT, {860, 830}, {-30, -110});
    Transform* fp = framePage->GetTransform();
    Box(fp, "Back", kCENTER, {860, 830}, {}, UIPalette::kPANEL_BLUE_VEIL);
    SceneObject* framePreview = UIPlace(SceneObject::CreateUI("FramePreview", fp), kTOP_LEFT, {200, 200}, {30, -30});
    auto* frame = framePreview->AddComponent<UserProfileIconSlot>();
    BuildIconSlot(*framePreview, *frame, 200);
    popup.m_Frame = frame;
    popup.m_TextOfFrameName = Label(fp, "FrameName", kTOP_LEFT, {560, 70}, {260, -40}, 40);
    SceneObject* allOn = Tab(fp, "AllTab", {260, -146}, Call(popup, &UserProfileIconChangePopup::OnTouchShowAll), Caption(kTEXT_ALL));
    SceneObject* ownOn = Tab(fp, "OwnTab", {500, -146}, Call(popup, &UserProfileIconChangePopup::OnTouchShowOwn), Caption(kTEXT_OWNED));
    popup.m_ListOfAllTabObjects = {allOn};
    popup.m_ListOfOwnTabObjects = {ownOn};
    ownOn->SetActive(false);
    popup.m_Content = FrameGrid(fp, kTOP_LEFT, {800, 440}, {30, -250}, {180, 180}, 4, popup.m_ToggleGroup);
    // Held by the popup itself and passed to the pool in Initialization. The builder captures
    // nothing, so the pool can still run it after this popup is gone. Its size of 180 is the cell
    // size of the grid above.
    popup.m_Slot = std::make_shared<engine::Template>("Prefabs/UserProfile/Elements/UserProfileFrameSlot", [](SceneObject& slotRoot) {
        BuildFrameSlot(slotRoot, *slotRoot.AddComponent<UserProfileFrameSlot>(), {180, 180});
    });
    // One confirm button per page, both calling the same method: whichever is tapped, the icon and
    // the frame are taken together.
    popup.m_FrameButton =
        Tap(fp, "FrameConfirm", kBOTTOM_RIGHT, {300, 80}, {-30, 24}, Call(popup, &UserProfileIconChangePopup::OnTouchConfirm), Caption(kTEXT_CONFIRM));
    popup.m_IconButton =
        Tap(ip, "IconConfirm", kBOTTOM_RIGHT, {300, 80}, {-30, 24}, Call(popup, &UserProfileIconChangePopup::OnTouchConfirm), Caption(kTEXT_CONFIRM));
}

// ---- The illustration frame popup: a side panel, the profile's illustration stays in view ----

void BuildIllustFramePopup(SceneObject& root, UserIllustFrameChangePopup& popup) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    // Has the same size, corner and offset as Info in BuildProfile, so it covers exactly the
    // dimmed left side. There is no dim over the screen, which keeps the illustration at the right
    // in view while frames are tried; move the two together.
    SceneObject* panel = UIPinned(r, "Panel", kTOP_LEFT, {1180, 900}, {40, -150});
    Transform* p = panel->GetTransform();
    // An opaque colour, so the dimmed Info does not shine through the panel.
    UIPopupFrame(p)->SetColor({0.16f, 0.18f, 0.22f, 1});
    Label(p, "Title", kTOP_LEFT, {800, 80}, {30, -16}, 42, Align::Left, UIPalette::kLIGHT, Caption(kTEXT_ILLUST_FRAME_POPUP));
    Tap(p, "Close", kTOP_RIGHT, {90, 80}, {-16, -16}, Call(popup, &UserIllustFrameChangePopup::OnEscapeEvent), "X", 40);
    SceneObject* allOn = Tab(p, "AllTab", {30, -110}, Call(popup, &UserIllustFrameChangePopup::OnTouchShowAll), Caption(kTEXT_ALL));
    SceneObject* ownOn = Tab(p, "OwnTab", {270, -110}, Call(popup, &UserIllustFrameChangePopup::OnTouchShowOwn), Caption(kTEXT_OWNED));
    popup.m_ListOfAllTabObjects = {allOn};
    popup.m_ListOfOwnTabObjects = {ownOn};
    ownOn->SetActive(false);
    popup.m_TextOfFrameName = Label(p, "FrameName", kTOP_RIGHT, {500, 64}, {-30, -110}, 32, Align::Right, UIPalette::kLIGHT_SOFT);
    popup.m_Content = FrameGrid(p, kTOP_LEFT, {1120, 560}, {30, -200}, {200, 250}, 5, popup.m_ToggleGroup);
    // Taller than wide, since the 50 below the square part hold the name line; the size equals the
    // cell size of the grid above.
    popup.m_Slot = std::make_shared<engine::Template>("Prefabs/UserProfile/Elements/UserIllustFrameSlot", [](SceneObject& slotRoot) {
        BuildFrameSlot(slotRoot, *slotRoot.AddComponent<UserIllustFrameSlot>(), {200, 250});
    });
    popup.m_ConfirmButton =
        Tap(p, "Confirm", kBOTTOM_RIGHT, {300, 80}, {-30, 24}, Call(popup, &UserIllustFrameChangePopup::OnTouchConfirm), Caption(kTEXT_CONFIRM));
}
// ---- The nickname popup ----

void BuildNamePopup(SceneObject& root, UserNameChangePopup& popup) {
    Transform* w = PopupWindow(root, popup, {1100, 600}, kTEXT_NAME_POPUP);

    // Raycast is switched on here, unlike for the other boxes, because the input field sits on
    // this object and has to receive the tap.
    engine::Image* field = Box(w, "InputFieldOfName", kTOP, {900, 100}, {0, -150}, {0.08f, 0.09f, 0.12f, 1}, true);
    auto* input = field->GetSceneObject()->AddComponent<engine::InputField>();
    input->SetLineType(engine::kLINE_TYPE::SingleLine);
    // Text and placeholder have the same rect, so the typed name appears where the hint was.
    input->SetTextComponent(Label(field->GetTransform(), "Text", kCENTER, {860, 80}, {}, 38, Align::Center, UIPalette::kLIGHT));
    input->SetPlaceholder(Label(field->GetTransform(), "Placeholder", kCENTER, {860, 80}, {}, 34, Align::Center, UIPalette::kLIGHT_SOFT,
                                Caption(kTEXT_NAME_HINT)));
    popup.m_InputFieldOfName = input;

    // The price of a rename: the cost item and its count.
    engine::Image* cost = Box(w, "Cost", kTOP, {900, 100}, {0, -290}, UIPalette::kPANEL_BLUE_VEIL);
    Transform* c = cost->GetTransform();
    Label(c, "Caption", kLEFT, {520, 80}, {24, 0}, 32, Align::Left, UIPalette::kLIGHT_SOFT, Caption(kTEXT_NAME_COST));
    // The icon ends 200 from the right edge and the price text spans 20 to 190, which leaves 10
    // between them. A wider price needs both moved.
    popup.m_ImageOfCost = Picture(c, "CostIcon", kRIGHT, {72, 72}, {-200, 0});
    popup.m_TextOfCost = Label(c, "CostText", kRIGHT, {170, 80}, {-20, 0}, 38, Align::Right, UIPalette::kAMBER);
    Tap(w, "Confirm", kBOTTOM, {360, 96}, {0, 40}, Call(popup, &UserNameChangePopup::OnTouchConfirm), Caption(kTEXT_CONFIRM), 36);
}

// ---- The title popup ----

void BuildTitlePopup(SceneObject& root, UserTitleChangePopup& popup) {
    Transform* w = PopupWindow(root, popup, {2000, 960}, kTEXT_TITLE_POPUP);

    // Left: the two slots being edited, the swap between them and how to get the tapped title.
    SceneObject* slots = UIPinned(w, "Slots", kTOP_LEFT, {700, 830}, {30, -110});
    Transform* st = slots->GetTransform();
    Box(st, "Back", kCENTER, {700, 830}, {}, UIPalette::kPANEL_BLUE_VEIL);
    // Serves as the cell of the title list. The two slots being edited are fixed parts of the
    // popup and are built directly with the same builder.
    const std::shared_ptr<const engine::Template> cell = engine::Resources::Load(PrefabPaths::GetPath<UserTitleSlot>());
    for (int i = 0; i < 2; ++i) {
        // The top of the caption, with the slot 56 below it: -30 puts the first slot at -86 and
        // -250 puts the second at -306. The swap button goes in between.
        const float y = i == 0 ? -30.0f : -250.0f;
        Label(st, i == 0 ? "FirstCaption" : "SecondCaption", kTOP_LEFT, {600, 44}, {40, y}, 28, Align::Left, UIPalette::kLIGHT_SOFT,
              Caption(i == 0 ? kTEXT_FIRST_TITLE : kTEXT_SECOND_TITLE));
        SceneObject* slotObj = UIPlace(SceneObject::CreateUI(i == 0 ? "FirstTitle" : "SecondTitle", st), kTOP, {520, 96}, {0, y - 56});
        auto* slot = slotObj->AddComponent<UserTitleSlot>();
        BuildTitleSlot(*slotObj, *slot);
        (i == 0 ? popup.m_FirstTitleSlot : popup.m_SecondTitleSlot) = slot;
    }
    Tap(st, "Switch", kTOP, {240, 64}, {0, -180}, Call(popup, &UserTitleChangePopup::OnTouchSwitchSlot), Caption(kTEXT_SWAP), 28);
    popup.m_TextOfTitleGetPlace = Label(st, "GetPlace", kTOP, {620, 260}, {0, -430}, 28, Align::Center, UIPalette::kLIGHT_SOFT);
    Tap(st, "Confirm", kBOTTOM, {360, 96}, {0, 30}, Call(popup, &UserTitleChangePopup::OnTouchConfirm), Caption(kTEXT_CONFIRM), 36);

    // Right: every title, with the owned-only switch above.
    SceneObject* list = UIPinned(w, "List", kTOP_RIGHT, {1220, 830}, {-30, -110});
    Transform* lt = list->GetTransform();
    Box(lt, "Back", kCENTER, {1220, 830}, {}, UIPalette::kPANEL_BLUE_VEIL);
    SceneObject* owned = UIPlace(SceneObject::CreateUI("OwnedToggle", lt), kTOP_RIGHT, {300, 64}, {-24, -16});
    owned->AddComponent<engine::Image>()->SetColor(UIPalette::kCELL);
    auto* toggle = owned->AddComponent<engine::Toggle>();
    SceneObject* check = UIPlace(SceneObject::CreateUI("Check", owned->GetTransform()), kLEFT, {44, 44}, {10, 0});
    check->AddComponent<engine::Image>()->SetColor(UIPalette::kAMBER);
    // The toggle gets the check image itself, so the listener below deals with the list alone.
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(check->GetComponent<engine::Image>()));
    Label(owned->GetTransform(), "Label", kLEFT, {220, 56}, {70, 0}, 28, Align::Left, UIPalette::kLIGHT, Caption(kTEXT_OWNED_ONLY));
    engine::Ref<UserTitleChangePopup> self(&popup);
    // The state is handed on, so one method both narrows the list to owned titles and widens it
    // again.
    toggle->OnValueChanged().AddListener([self](bool isOn) {
        if (auto* s = self.Get()) s->OnTouchShowOwnedBanner(isOn);
    });
    popup.m_ToggleOfOwned = toggle;
    SceneObject* view = UIPlace(SceneObject::CreateUI("Titles", lt), kTOP, {1180, 720}, {0, -96});
    view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.2f});
    view->AddComponent<engine::Mask>();
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    // Two columns fill the view exactly: 2 x 520 + 60 + 2 x 40 = 1180. The cell size has to stay
    // that of BuildTitleSlot, and a wider spacing would need a wider view.
    scroll->SetConstraintCount(2);
    scroll->SetCellSize({520, 96});
    scroll->SetSpacing({60, 16});
    scroll->SetPadding({40, 40, 16, 16});
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {1180, 720})->GetTransform());
    popup.m_ScrollOfTitles = scroll;
    popup.m_ObjectOfTitle = cell;
}
} // namespace

// Ties each type to the function that builds its tree; the builders run when a template is used,
// not here. The profile goes on the UI canvas and its four popups on the popup canvas.
void UserProfile::RegisterTemplate() {
    // The two slot types are registered besides the screens because the icon and title popups load
    // them by path as list cells. The side of 180 must equal the icon list's cell size.
    RegisterScreenTemplate<UserProfileIconSlot>(kTAG::UICanvas, [](SceneObject& root, UserProfileIconSlot& slot) {
        BuildIconSlot(root, slot, 180);
    });
    RegisterScreenTemplate<UserTitleSlot>(kTAG::UICanvas, [](SceneObject& root, UserTitleSlot& slot) { BuildTitleSlot(root, slot); });
    RegisterScreenTemplate<UserProfile>(kTAG::UICanvas, [](SceneObject& root, UserProfile& screen) { BuildProfile(root, screen); });
    RegisterScreenTemplate<UserProfileIconChangePopup>(
        kTAG::PopupCanvas, [](SceneObject& root, UserProfileIconChangePopup& popup) { BuildIconPopup(root, popup); });
    RegisterScreenTemplate<UserIllustFrameChangePopup>(
        kTAG::PopupCanvas, [](SceneObject& root, UserIllustFrameChangePopup& popup) { BuildIllustFramePopup(root, popup); });
    RegisterScreenTemplate<UserNameChangePopup>(
        kTAG::PopupCanvas, [](SceneObject& root, UserNameChangePopup& popup) { BuildNamePopup(root, popup); });
    RegisterScreenTemplate<UserTitleChangePopup>(
        kTAG::PopupCanvas, [](SceneObject& root, UserTitleChangePopup& popup) { BuildTitlePopup(root, popup); });
}
