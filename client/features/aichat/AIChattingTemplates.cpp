/*
 * Builds the AI chat screen, its popups, rows and bubbles in code and registers each as a
 * template. AIChatting::RegisterTemplate is the entry: it registers the rows and bubbles first,
 * because the screen's builders load them by path, and then the screen and its popups. Each
 * builder creates a branch of objects and stores the parts in the fields of the screen or popup,
 * which fills and switches them later. Siblings created later are drawn on top, so the order of
 * the build calls is the stacking order. Taps reach the owners through weak references, while
 * animation clips call their methods by name.
 */
#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingBubbles.h"
#include "client/features/aichat/AIChattingListSlot.h"
#include "client/features/aichat/AIChattingPackageList.h"
#include "client/features/aichat/AIChattingPopups.h"
#include "client/features/aichat/PairInfoPopup.h"
#include "client/features/aichat/PairListSlot.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/ui/common/TutorialButton.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/ui/common/RewardItem.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using namespace UIAnchor;

namespace {
// Texts the screen's frame carries: its title, the notice and the buttons.
constexpr int kTITLE = 49210;
constexpr int kNOTICE = 361001;
constexpr int kNOTICE_CHECK = 361019;
constexpr int kCONNECT = 361004;
constexpr int kCHOOSE = 361020;
constexpr int kPAIR_TITLE = 361021;
constexpr int kPACKAGES = 361022;
constexpr int kIN_PROGRESS = 49217;
constexpr int kCLAIM = 347009;
constexpr int kCLAIMED = 49216;
constexpr int kCLOSE = 300132;
// The names of the chat ticket products, as their shop rows name them.
constexpr int kPACKAGE_NAMES[] = {58041, 58042, 58043};
// kCHANGE and kRESET each serve twice, on the button in the chat view and as the title of the
// popup it belongs to. kCONFIRM is shared by the popups and the notice.
constexpr int kCHANGE = 361006;
constexpr int kRESET = 361007;
constexpr int kCONFIRM = 361008;
constexpr int kCANCEL = 361010;
constexpr int kCONTACT_TITLE = 361011;
constexpr int kRESET_INFO = 361012;
constexpr int kSEND = 361016;

// The text is looked up while the object is being built, so a label holds the finished string and
// not its id.
std::string T(int id) { return TextManager::Instance()->GetBundleText(id); }

// position is an offset from the anchor with y pointing up: at kTOP_RIGHT, {-60, -14} lies 60 to
// the left of the corner and 14 below it. Labels whose content comes later are built with the
// default empty text.
engine::Text* Label(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
                    engine::kTEXT_ALIGNMENT align = engine::kTEXT_ALIGNMENT::Center, Color colour = UIPalette::kLIGHT_LILAC,
                    const std::string& text = "") {
    return templatebricks::PinnedLabel(parent, name, anchor, size, position, fontSize, align, colour, text);
}

// Takes no taps unless asked to, so pictures laid over a button or toggle don't swallow its
// touches.
engine::Image* Box(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, Color colour,
                   bool raycast = false) {
    return templatebricks::Picture(parent, name, anchor, size, position, colour, raycast);
}

// Wraps a method without arguments as a tap handler. It holds the owner weakly, so a tap after the
// owner is gone does nothing. Inside this template T is the owner's type and hides the text
// function T above.
template <typename T>
std::function<void()> Call(T& owner, void (T::*touch)()) {
    engine::Ref<T> self(&owner);
    return [self, touch] {
        if (T* s = self.Get()) (s->*touch)();
    };
}

// The image on the button's own object is both its face and its touch area. The caption is inset
// by 6 at each side and 4 above and below: a 220 by 70 button gets a 208 by 62 label.
engine::Button* Button(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, std::function<void()> tap,
                       const std::string& caption, Color colour = UIPalette::kPANEL_PLUM, float fontSize = 26) {
    SceneObject* button = UIPlace(SceneObject::CreateUI(name, parent), anchor, size, position);
    button->AddComponent<engine::Image>()->SetColor(colour);
    auto* b = button->AddComponent<engine::Button>();
    b->OnClick().AddListener(std::move(tap));
    Label(button->GetTransform(), "Label", kCENTER, size - Vector2{12, 8}, {}, fontSize, engine::kTEXT_ALIGNMENT::Center,
          UIPalette::kLIGHT_LILAC, caption);
    return b;
}

using templatebricks::FadeClip;

// Grows from 96 % to full size, so the object is left at its normal scale when the clip ends. An
// empty path means the object that carries the clip; otherwise path names a child. The event, if
// given, fires at the last moment of the clip.
std::shared_ptr<engine::AnimationClip> Pulse(const std::string& name, float seconds, const std::string& path = "",
                                             engine::kWRAP_MODE wrap = engine::kWRAP_MODE::Once, const char* event = nullptr) {
    auto clip = engine::AnimationClip::Create(name, seconds, wrap);
    clip->SetCurve(path, "m_LocalScale.x", engine::AnimationCurve::Linear(0, 0.96f, seconds, 1));
    clip->SetCurve(path, "m_LocalScale.y", engine::AnimationCurve::Linear(0, 0.96f, seconds, 1));
    if (event) clip->AddEvent(engine::AnimationEvent(seconds, event));
    return clip;
}

// A centred popup over a blocker that keeps taps off the screen below.
Transform* PopupWindow(SceneObject& root, Vector2 size) {
    Transform* r = root.GetTransform();
    UIStretch(r);
    // Created before the window, so it lies beneath it and catches only the taps that miss the
    // window. BuildPairInfo looks it up by this name.
    UIFill(SceneObject::CreateUI("Blocker", r), UIPalette::kSHADE, true);
    SceneObject* window = UIPlace(SceneObject::CreateUI("Window", r), kCENTER, size);
    // The fades made by PopupClips address this object by the path "Window" and need its group to
    // fade the whole content as one.
    window->AddComponent<engine::CanvasGroup>();
    UIPopupFrame(window->GetTransform());
    return window->GetTransform();
}

// Expects a tree made by PopupWindow. Only the window fades, the shade behind it doesn't. The end
// of the hide clip raises OnHideAnimationEnd on the popup's object, which is how the popup learns
// that it is no longer visible.
template <typename P>
void PopupClips(SceneObject& root, P& popup) {
    popup.m_Animation = UIClips(root, {FadeClip(popup.m_Show, 0.2f, 0, 1, "Window"), FadeClip(popup.m_Hide, 0.2f, 1, 0, "Window", "OnHideAnimationEnd")});
}

// Lays out the icon, name and amount of a price in one row, y measured from the window's centre.
// The texts start empty and are the popup's to fill. It is a template because it relies on the
// three field names rather than on a common type.
template <typename P>
void CostLine(Transform* w, P& popup, float y) {
    popup.m_PropertyIcon = Box(w, "CostIcon", kCENTER, {56, 56}, {-190, y}, UIPalette::kLIGHT_LILAC);
    popup.m_Property = Label(w, "Cost", kCENTER, {260, 50}, {-20, y}, 26, engine::kTEXT_ALIGNMENT::Left);
    popup.m_PropertyCount = Label(w, "CostCount", kCENTER, {120, 50}, {170, y}, 28, engine::kTEXT_ALIGNMENT::Right, UIPalette::kPINK_SOFT);
}

// y is measured from the window's bottom edge. The object name "Confirm" matters: the contact
// popup finds the button by it to attach the tutorial marker.
template <typename P>
void ConfirmButtons(Transform* w, P& popup, float y) {
    // The type is spelled out because the handlers belong to the base AIChattingConfirmPopup while
    // popup is a derived type; deduction from both arguments would give two different types and
    // not compile.
    Button(w, "Cancel", kBOTTOM, {220, 70}, {-130, y}, Call<AIChattingConfirmPopup>(popup, &AIChattingConfirmPopup::OnTouchBack), T(kCANCEL));
    Button(w, "Confirm", kBOTTOM, {220, 70}, {130, y}, Call<AIChattingConfirmPopup>(popup, &AIChattingConfirmPopup::OnTouchConfirm),
           T(kCONFIRM), UIPalette::kPINK);
}

void RegisterRow() {
    engine::Resources::RegisterTemplate(AIChatting::kROW_TEMPLATE_PATH, [](SceneObject& root) {
        UIPlace(&root, kTOP, {560, 132});
        // Alpha 0: the row's own image shows nothing, and the visible background is a child that
        // the slot can reach separately.
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        auto* row = root.AddComponent<AIChattingListSlot>();
        row->m_Toggle = root.AddComponent<engine::Toggle>();
        Transform* r = root.GetTransform();
        engine::Image* background = UIFill(SceneObject::CreateUI("Background", r), UIPalette::kROW_PLUM);
        row->m_Background = background;
        // A translucent highlight, 55 % opaque. It lies between the background and the icons and
        // texts created after it, so a selected row stays readable.
        engine::Image* select = UIFill(SceneObject::CreateUI("Select", r), {UIPalette::kPINK.r, UIPalette::kPINK.g, UIPalette::kPINK.b, 0.55f});
        row->m_Select = select;
        select->GetSceneObject()->SetActive(false);
        row->m_EsperIcon = Box(r, "EsperIcon", kLEFT, {100, 100}, {14, 0}, UIPalette::kLIGHT_LILAC);
        row->m_GuideIcon = Box(r, "GuideIcon", kLEFT, {64, 64}, {80, -26}, UIPalette::kLIGHT_LILAC);
        row->m_NamesText = Label(r, "Names", kTOP_LEFT, {300, 44}, {160, -12}, 26, engine::kTEXT_ALIGNMENT::Left);
        row->m_ContentsText = Label(r, "Contents", kBOTTOM_LEFT, {380, 64}, {160, 10}, 20, engine::kTEXT_ALIGNMENT::Left, UIPalette::kLILAC_SOFT);
        // The last message is the server's text: shown as written.
        row->m_ContentsText->SetRichText(false);
        Label(r, "LevelCaption", kTOP_RIGHT, {60, 30}, {-60, -14}, 18, engine::kTEXT_ALIGNMENT::Right, UIPalette::kLILAC_SOFT, "Lv");
        row->m_PairLevelText = Label(r, "PairLevel", kTOP_RIGHT, {50, 40}, {-10, -10}, 26, engine::kTEXT_ALIGNMENT::Right, UIPalette::kPINK_SOFT);
        // Created last so that it covers the whole row, highlight included. Like the highlight it
        // starts switched off, and a new row is neither selected nor locked.
        SceneObject* lock = UIFill(SceneObject::CreateUI("Lock", r), UIPalette::kCOVER_NAVY)->GetSceneObject();
        Box(lock->GetTransform(), "Mark", kRIGHT, {44, 52}, {-20, -10}, UIPalette::kLILAC_SOFT);
        row->m_Lock = lock;
        lock->SetActive(false);
        // Both directions of the toggle play the same small pulse; they differ only in the clip
        // name the slot asks for.
        row->m_ListAnimation = UIClips(root, {Pulse(row->m_ListToggleOn, 0.15f), Pulse(row->m_ListToggleOff, 0.15f)});
    });
}


// The pair level popup's reward row: the level, its title, the reward and the claim.
void RegisterPairRow() {
    engine::Resources::RegisterTemplate(PairInfoPopup::kROW_TEMPLATE_PATH, [](SceneObject& root) {
        UIPlace(&root, kTOP, {800, 110});
        root.AddComponent<engine::Image>()->SetColor(UIPalette::kROW_PLUM);
        auto* row = root.AddComponent<PairListSlot>();
        Transform* r = root.GetTransform();
        engine::Image* badge = Box(r, "LevelIcon", kLEFT, {86, 86}, {12, 0}, UIPalette::kPANEL_PLUM);
        row->m_LevelIconText = Label(badge->GetTransform(), "Level", kCENTER, {80, 60}, {}, 34, engine::kTEXT_ALIGNMENT::Center,
                                     UIPalette::kPINK_SOFT);
        row->m_Text = Label(r, "Title", kLEFT, {300, 50}, {116, 0}, 26, engine::kTEXT_ALIGNMENT::Left);
        // If the reward prefab can't be loaded the row is still built, but m_RewardItem and m_Done
        // stay empty. Code that uses either has to allow for that.
        if (auto prefab = engine::Resources::Load(PrefabPaths::GetPath<RewardItem>())) {
            SceneObject* icon = engine::Instantiate(*prefab, r);
            UIPlace(icon, kRIGHT, {120, 120}, {-236, 0});
            // Scales the 120 wide icon to 90, which fits the row's height of 110.
            icon->GetTransform()->SetLocalScale({0.75f, 0.75f, 1});
            row->m_RewardItem = icon->GetComponent<RewardItem>();
            // A child of the icon, so it shares the icon's scale and place and is drawn over the
            // reward when it is switched on.
            SceneObject* done = UIPlace(SceneObject::CreateUI("Done", icon->GetTransform()), kCENTER, {120, 120});
            done->AddComponent<engine::Image>()->SetColor(UIPalette::kCOVER_NAVY);
            Label(done->GetTransform(), "Mark", kCENTER, {100, 80}, {}, 56, engine::kTEXT_ALIGNMENT::Center, UIPalette::kPINK_SOFT, "✓");
            row->m_Done = done;
            done->SetActive(false);
        }
        // The three states lie on the same spot at the right edge, and m_Buttons maps each state
        // to its object so that the slot can show one of them. A new row starts as in progress,
        // with the other two switched off below.
        SceneObject* progress = UIPlace(SceneObject::CreateUI("InProgress", r), kRIGHT, {190, 64}, {-16, 0});
        progress->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
        Label(progress->GetTransform(), "Label", kCENTER, {180, 56}, {}, 22, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLILAC_SOFT, T(kIN_PROGRESS));
        SceneObject* receive = UIPlace(SceneObject::CreateUI("Receive", r), kRIGHT, {190, 64}, {-16, 0});
        Button(receive->GetTransform(), "Claim", kCENTER, {190, 64}, {}, Call(*row, &PairListSlot::OnTouchReceive), T(kCLAIM), UIPalette::kPINK, 24);
        SceneObject* received = UIPlace(SceneObject::CreateUI("Received", r), kRIGHT, {190, 64}, {-16, 0});
        Label(received->GetTransform(), "Label", kCENTER, {180, 56}, {}, 22, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLILAC_SOFT, T(kCLAIMED));
        row->m_Buttons = {{PairListSlot::kBUTTON_STATE::InProgress, progress},
                          {PairListSlot::kBUTTON_STATE::Receive, receive},
                          {PairListSlot::kBUTTON_STATE::Received, received}};
        receive->SetActive(false);
        received->SetActive(false);
    });
}

// The pair level popup over the whole screen, off until the pair button opens it.
void BuildPairInfo(Transform* r, AIChatting& screen) {
    // Part of the screen's own tree rather than a screen template of its own. It is built after
    // everything else on the screen and therefore covers it all when opened.
    SceneObject* root = SceneObject::CreateUI("PairInfoPopup", r);
    auto* popup = root->AddComponent<PairInfoPopup>();
    screen.m_PairInfoObject = root;
    screen.m_PairInfoPopup = popup;
    Transform* w = PopupWindow(*root, {900, 860});
    // Takes the taps meant for the screen below.
    root->GetTransform()->Find("Blocker")->GetSceneObject()->AddComponent<engine::Button>();
    Label(w, "Title", kTOP, {600, 60}, {0, -24}, 34, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT_LILAC, T(kPAIR_TITLE));
    Button(w, "Back", kTOP_RIGHT, {150, 60}, {-24, -24}, Call(*popup, &PairInfoPopup::OnTouchBack), T(kCLOSE), UIPalette::kPANEL_PLUM, 24);
    popup->m_EsperIcon = Box(w, "EsperIcon", kTOP_LEFT, {130, 130}, {60, -110}, UIPalette::kLIGHT_LILAC);
    popup->m_EsperName = Label(w, "EsperName", kTOP_LEFT, {220, 44}, {15, -248}, 24);
    popup->m_GuideIcon = Box(w, "GuideIcon", kTOP_RIGHT, {130, 130}, {-60, -110}, UIPalette::kLIGHT_LILAC);
    popup->m_GuideName = Label(w, "GuideName", kTOP_RIGHT, {220, 44}, {-15, -248}, 24);
    Label(w, "LevelCaption", kTOP, {100, 40}, {0, -110}, 24, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLILAC_SOFT, "Lv");
    popup->m_LevelText = Label(w, "Level", kTOP, {200, 80}, {0, -148}, 64, engine::kTEXT_ALIGNMENT::Center, UIPalette::kPINK_SOFT);
    popup->m_ExpText = Label(w, "Exp", kTOP, {200, 40}, {0, -232}, 26, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT_LILAC);
    SceneObject* list = UIPlace(SceneObject::CreateUI("List", w), kBOTTOM, {820, 530}, {0, 30});
    list->AddComponent<engine::Image>()->SetColor(UIPalette::kBACK_PLUM);
    engine::ScrollRect* scroll = UIScrollColumn(*list, 10, engine::kTEXT_ANCHOR::UpperCenter, true);
    popup->m_ListContent = scroll->Content();
    // Loaded by path, so RegisterPairRow must have run before the screen is built.
    popup->m_ListSlotPrefab = engine::Resources::Load(PairInfoPopup::kROW_TEMPLATE_PATH);
    PopupClips(*root, *popup);
    // Switched off last, once all parts exist and are stored in the popup.
    root->SetActive(false);
}

// The fold-out strip of chat ticket products under the list.
void BuildPackageList(Transform* r, AIChatting& screen) {
    // The height of 340 splits into the 64 high button at the top, the 264 high panel at the
    // bottom and a gap of 12 between them.
    SceneObject* strip = UIPlace(SceneObject::CreateUI("PackageList", r), kBOTTOM_LEFT, {580, 340}, {30, 24});
    auto* packages = strip->AddComponent<AIChattingPackageList>();
    screen.m_PackageList = packages;
    Transform* s = strip->GetTransform();
    Button(s, "Button", kTOP, {580, 64}, {}, Call(*packages, &AIChattingPackageList::OnTouchButton), T(kPACKAGES), UIPalette::kPANEL_PLUM, 26);
    SceneObject* panel = UIPlace(SceneObject::CreateUI("Panel", s), kBOTTOM, {580, 264});
    panel->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
    using Touch = void (AIChattingPackageList::*)();
    // Each entry pairs an object name with the tap method and the field that keeps the animation,
    // so the loop can build three equal products. A further product needs an entry here, a caption
    // in kPACKAGE_NAMES and a higher loop bound.
    const std::tuple<const char*, Touch, engine::Ref<engine::Animation> AIChattingPackageList::*> products[] = {
        {"Package1", &AIChattingPackageList::OnTouchPackage1, &AIChattingPackageList::m_Package1Animation},
        {"Package2", &AIChattingPackageList::OnTouchPackage2, &AIChattingPackageList::m_Package2Animation},
        {"Package3", &AIChattingPackageList::OnTouchPackage3, &AIChattingPackageList::m_Package3Animation}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& [name, touch, field] = products[i];
        // The products start at 12, 202 and 392. Each is 176 wide, which leaves gaps of 14, and
        // the last ends at 568, 12 short of the panel's edge.
        SceneObject* product = UIPlace(SceneObject::CreateUI(name, panel->GetTransform()), kLEFT, {176, 240}, {12 + 190.0f * i, 0});
        product->AddComponent<engine::Image>()->SetColor(UIPalette::kROW_PLUM);
        product->AddComponent<engine::Button>()->OnClick().AddListener(Call(*packages, touch));
        Transform* p = product->GetTransform();
        Box(p, "Icon", kTOP, {110, 110}, {0, -50}, UIPalette::kPINK_SOFT);
        // The first product alone can be sold out and has a period label. The band is created
        // before the caption so that the text stays on top of it.
        if (i == 0) {
            // The sold-out band behind the caption.
            SceneObject* band = UIPlace(SceneObject::CreateUI("BlackBG", p), kBOTTOM, {176, 70});
            band->AddComponent<engine::Image>()->SetColor(UIPalette::kCOVER_NAVY);
            // The band and the cover further down only darken the picture. With raycasts left on
            // they would take the taps meant for the product's button.
            band->GetComponent<engine::Image>()->SetRaycastTarget(false);
            packages->m_BlackBG = band;
            band->SetActive(false);
        }
        engine::Text* caption = Label(p, "Caption", kBOTTOM, {168, 56}, {0, 10}, 20, engine::kTEXT_ALIGNMENT::Center,
                                      UIPalette::kLIGHT_LILAC, T(kPACKAGE_NAMES[i]));
        // The member pointer from the table picks the field for this product's animation. All
        // three use the same clip name and can share it because each sits on its own object.
        packages->*field = UIClips(*product, {Pulse(packages->m_PackageAnim, 0.15f)});
        // The other two products are complete at this point; what follows fills fields that exist
        // once in the package list.
        if (i != 0) continue;
        packages->m_PackageText = caption;
        SceneObject* label = UIPlace(SceneObject::CreateUI("PeriodLabel", p), kTOP, {168, 40}, {0, -4});
        label->AddComponent<engine::Image>()->SetColor(UIPalette::kPINK);
        packages->m_PeriodLabelRoot = label;
        packages->m_PeriodLabel = Label(label->GetTransform(), "Period", kLEFT, {70, 36}, {4, 0}, 18, engine::kTEXT_ALIGNMENT::Left);
        packages->m_PeriodLabelAvailable =
            Label(label->GetTransform(), "Available", kRIGHT, {92, 36}, {-4, 0}, 18, engine::kTEXT_ALIGNMENT::Right);
        // The sold-out cover over the product's picture; the caption below stays readable.
        SceneObject* black = UIPlace(SceneObject::CreateUI("SpritePackageBlack", p), kTOP, {176, 170});
        black->AddComponent<engine::Image>()->SetColor(UIPalette::kCOVER_NAVY);
        black->GetComponent<engine::Image>()->SetRaycastTarget(false);
        packages->m_SpritePackageBlack = black;
        black->SetActive(false);
    }
    // Folds the panel by scaling its height. Opening runs from 0 to 1 and keeps the panel active;
    // closing runs from 1 to 0 and ends with it inactive, so a folded panel doesn't linger as a
    // zero-height object.
    const auto fold = [](const std::string& name, float from, float to, bool activeAfter) {
        auto clip = engine::AnimationClip::Create(name, 0.2f, engine::kWRAP_MODE::Once);
        clip->SetCurve("Panel", "m_LocalScale.y", engine::AnimationCurve::Linear(0, from, 0.2f, to));
        clip->SetCurve("Panel", "m_IsActive", engine::AnimationCurve::Linear(0, 1, 0.2f, activeAfter ? 1.0f : 0.0f));
        return clip;
    };
    // The third clip pulses the strip's button alone, through the path "Button", and reports its
    // end through OnEndPackageListAnim.
    packages->m_Animation = UIClips(*strip, {fold(packages->m_Open, 0, 1, true), fold(packages->m_Close, 1, 0, false),
                                             Pulse(packages->m_PackageListAnim, 0.15f, "Button", engine::kWRAP_MODE::Once,
                                                   "OnEndPackageListAnim")});
}

// The log's bubbles: 980 wide, the player's on the right, the partner's on the left.
constexpr float kLOG_WIDTH = 980;
// Shared by both sides of the log. Within the 980 wide line it leaves 360 for the portrait, the
// margins and, on the player's side, the fail button.
constexpr float kBUBBLE_WIDTH = 620;

// A bubble that grows with its text: padded, one line of text inside.
engine::Text* BubbleBox(SceneObject* box, Color colour, engine::kTEXT_ALIGNMENT align) {
    // The width is set from outside, while the height follows the text. One line of 34 plus 12 of
    // padding above and below gives 58, the height the bubbles are created with, so a short
    // message doesn't change size when its text arrives.
    box->AddComponent<engine::Image>()->SetColor(colour);
    auto* column = box->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({18, 18, 12, 12});
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandWidth(true);
    column->SetChildForceExpandHeight(false);
    // Only the height is fitted; fitting the width as well would let a long line grow sideways
    // instead of wrapping.
    box->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::kFIT_MODE::PreferredSize);
    // 620 less 18 of padding on each side leaves 584 for the text.
    engine::Text* text = UITextStyle(UIChild(box->GetTransform(), "Text", {kBUBBLE_WIDTH - 36, 34})->AddComponent<engine::Text>(), 24, align);
    text->SetColor(UIPalette::kLIGHT_LILAC);
    text->SetRaycastTarget(false);
    // The lines come from the server: shown as written, never as markup.
    text->SetRichText(false);
    return text;
}

// The follow-up template is registered before the receiver bubble, whose builder creates one copy
// of it and also loads it as a prefab.
void RegisterBubbles() {
    engine::Resources::RegisterTemplate(AIChattingBubble_Sender::kTEMPLATE_PATH, [](SceneObject& root) {
        UIPlace(&root, kTOP, {kLOG_WIDTH, 80});
        auto* bubble = root.AddComponent<AIChattingBubble_Sender>();
        Transform* r = root.GetTransform();
        bubble->m_Root = r;
        bubble->m_SenderIcon = Box(r, "Icon", kTOP_RIGHT, {72, 72}, {-4, -4}, UIPalette::kLIGHT_LILAC);
        // Starts 90 in from the right edge. The portrait takes up 4 + 72 = 76 of that, leaving a
        // gap of 14.
        SceneObject* area = UIPlace(SceneObject::CreateUI("MessageArea", r), kTOP_RIGHT, {kBUBBLE_WIDTH, 80}, {-90, 0});
        bubble->m_MessageArea = area->GetTransform();
        SceneObject* first = UIPlace(SceneObject::CreateUI("Bubble", area->GetTransform()), kTOP_RIGHT, {kBUBBLE_WIDTH, 58}, {0, -15});
        bubble->m_MessageText = BubbleBox(first, UIPalette::kWINE, engine::kTEXT_ALIGNMENT::Right);
        bubble->m_FirstBubble = first->GetTransform();
        // Sits left of the message: the area ends 90 + 620 = 710 from the right edge, so 720
        // leaves a gap of 10.
        SceneObject* fail = UIPlace(SceneObject::CreateUI("Fail", r), kTOP_RIGHT, {56, 56}, {-720, -16});
        fail->AddComponent<engine::Image>()->SetColor(UIPalette::kPINK);
        auto* button = fail->AddComponent<engine::Button>();
        // The bubble may be destroyed while the button's listener still exists, so the listener
        // holds it weakly.
        engine::Ref<AIChattingBubble_Sender> self(bubble);
        button->OnClick().AddListener([self] {
            if (AIChattingBubble_Sender* b = self.Get()) b->OnTouchFailButton();
        });
        Label(fail->GetTransform(), "Mark", kCENTER, {48, 48}, {}, 30, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT_LILAC, "!");
        bubble->m_FailButton = button;
        // A new message starts without the fail mark.
        fail->SetActive(false);
    });
    engine::Resources::RegisterTemplate(AIChattingBubble_Receiver::kFOLLOW_UP_PATH, [](SceneObject& root) {
        // The root is the bubble itself here, without portrait or line around it, because it is
        // placed inside the lines of an existing receiver bubble.
        UIPlace(&root, kTOP_LEFT, {kBUBBLE_WIDTH, 58});
        BubbleBox(&root, UIPalette::kPLUM, engine::kTEXT_ALIGNMENT::Left);
    });
    engine::Resources::RegisterTemplate(AIChattingBubble_Receiver::kTEMPLATE_PATH, [](SceneObject& root) {
        UIPlace(&root, kTOP, {kLOG_WIDTH, 80});
        auto* bubble = root.AddComponent<AIChattingBubble_Receiver>();
        Transform* r = root.GetTransform();
        // A column that leaves the size of its children alone and takes its own height from them.
        // It is used twice, for the whole bubble and for the lines inside it, so a growing text
        // pushes its height up through both.
        const auto column = [](SceneObject& obj, engine::RectOffset padding) {
            auto* group = obj.AddComponent<engine::VerticalLayoutGroup>();
            group->SetPadding(padding);
            group->SetSpacing(6);
            group->SetChildControlWidth(false);
            group->SetChildControlHeight(false);
            group->SetChildForceExpandWidth(false);
            group->SetChildForceExpandHeight(false);
            obj.AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::kFIT_MODE::PreferredSize);
        };
        // The left padding of 90 is the room for the portrait, the same distance as on the
        // player's side.
        column(root, {90, 0, 4, 4});
        SceneObject* icon = UIPlace(SceneObject::CreateUI("Icon", r), kTOP_LEFT, {72, 72}, {4, -4});
        // Without this the column would stack the portrait above the lines instead of leaving it
        // in the padding beside them.
        icon->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
        auto* face = icon->AddComponent<engine::Image>();
        face->SetColor(UIPalette::kLIGHT_LILAC);
        face->SetRaycastTarget(false);
        bubble->m_SenderIcon = face;
        // The group's lines: the first bubble, the hidden template and the copies.
        SceneObject* lines = UIPlace(SceneObject::CreateUI("Lines", r), kTOP_LEFT, {kBUBBLE_WIDTH, 58});
        column(*lines, {0, 0, 0, 0});
        // From here on r is the lines' transform and no longer the root, so the first bubble and
        // the follow-ups end up in the inner column.
        r = lines->GetTransform();
        bubble->m_FollowUpsRoot = r;
        SceneObject* first = UIPlace(SceneObject::CreateUI("Bubble", r), kTOP_LEFT, {kBUBBLE_WIDTH, 58});
        bubble->m_MessageText = BubbleBox(first, UIPalette::kPLUM, engine::kTEXT_ALIGNMENT::Left);
        bubble->m_FirstBubble = first;
        // Lies inside the first bubble and not beside it: a typing bubble is an ordinary receiver
        // bubble that shows its dots in place of the text.
        SceneObject* typing = UIPlace(SceneObject::CreateUI("Indicator", first->GetTransform()), kLEFT, {120, 34}, {18, 0});
        // Holds the bubble's height while its text is hidden.
        auto* typingSize = typing->AddComponent<engine::LayoutElement>();
        typingSize->SetPreferredHeight(34);
        typingSize->SetPreferredWidth(120);
        Label(typing->GetTransform(), "Dots", kCENTER, {120, 34}, {}, 30, engine::kTEXT_ALIGNMENT::Left, UIPalette::kLIGHT_LILAC, "• • •");
        bubble->m_FirstTyping = typing;
        typing->SetActive(false);
        // Carried by the indicator, so the path "Dots" is relative to it. The loop jumps back to
        // 96 % every 0.6 seconds, which makes the dots beat.
        bubble->m_Aniamtion = UIClips(*typing, {Pulse(AIChattingBubble_Receiver::kTYPING, 0.6f, "Dots", engine::kWRAP_MODE::Loop)});
        SceneObject* follow = engine::Instantiate(AIChattingBubble_Receiver::kFOLLOW_UP_PATH, r);
        follow->SetName("FollowUpTemplate");
        // Inactive, so it takes up no room in the column and a bubble with a single line isn't
        // followed by an empty one.
        follow->SetActive(false);
        bubble->m_FollowUpTemplate = follow;
        bubble->m_FollowUpPrefab = engine::Resources::Load(AIChattingBubble_Receiver::kFOLLOW_UP_PATH);
    });
    engine::Resources::RegisterTemplate(AIChattingBubble_Act::kTEMPLATE_PATH, [](SceneObject& root) {
        UIPlace(&root, kTOP, {kLOG_WIDTH, 44});
        auto* bubble = root.AddComponent<AIChattingBubble_Act>();
        // A centred line without portrait or box; the width leaves 60 free on each side of the
        // log.
        engine::Text* text = Label(root.GetTransform(), "Text", kCENTER, {kLOG_WIDTH - 120, 40}, {}, 22, engine::kTEXT_ALIGNMENT::Center,
                                   UIPalette::kLILAC_SOFT);
        // As in the message bubbles, markup in the text is shown as plain characters.
        text->SetRichText(false);
        bubble->m_MessageText = text;
    });
}

// The phone-like decoration beside the list: clock, heart rate, weather and battery.
void BuildWatch(Transform* r, AIChatting& screen) {
    // The top bar ends 16 + 72 = 88 below the screen's edge, so an offset of 110 keeps the watch
    // clear of it.
    SceneObject* watch = UIPlace(SceneObject::CreateUI("Watch", r), kTOP_RIGHT, {380, 250}, {-30, -110});
    watch->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
    screen.m_WatchObject = watch;
    Transform* w = watch->GetTransform();
    screen.m_TimeText = Label(w, "Time", kTOP, {340, 90}, {0, -14}, 72);
    Label(w, "HeartCaption", kBOTTOM_LEFT, {70, 40}, {20, 64}, 28, engine::kTEXT_ALIGNMENT::Left, UIPalette::kPINK_SOFT, "♥");
    screen.m_HeartText = Label(w, "Heart", kBOTTOM_LEFT, {90, 40}, {70, 64}, 28, engine::kTEXT_ALIGNMENT::Left);
    screen.m_WeatherIcon = Box(w, "Weather", kBOTTOM, {70, 70}, {20, 50}, UIPalette::kLIGHT_LILAC);
    engine::Image* battery = Box(w, "Battery", kBOTTOM_RIGHT, {100, 40}, {-20, 64}, UIPalette::kPINK_SOFT);
    // The filled type lets the gauge show a part of the picture through its fill amount, without
    // the picture being resized.
    battery->SetType(engine::kIMAGE_TYPE::Filled);
    screen.m_BatteryGauge = battery;
    screen.m_WeatherIcons = {"AIChatting_Weather_Sunny", "AIChatting_Weather_Cloudy", "AIChatting_Weather_Rain"};
    Button(w, "Call", kBOTTOM_LEFT, {160, 40}, {20, 12}, Call(screen, &AIChatting::OnTouchWatchCall), "☎", UIPalette::kROW_PLUM, 22);
    Button(w, "Chat", kBOTTOM_RIGHT, {160, 40}, {-20, 12}, Call(screen, &AIChatting::OnTouchWatchChat), "✉", UIPalette::kROW_PLUM, 22);
    // Two endless pulses of different length on different children, the time at 1 second and the
    // weather at 2. Each can be played by the name held in the screen's field.
    screen.m_WatchAnimation = UIClips(*watch, {Pulse(screen.m_WatchMoving, 1.0f, "Time", engine::kWRAP_MODE::Loop),
                                               Pulse(screen.m_WatchMovingCircle, 2.0f, "Weather", engine::kWRAP_MODE::Loop)});
}

// Builds what belongs to the list view: the list itself, the standing pair, the panel with its
// portraits or hint, and the connect button. The chat view built later covers them rather than
// replacing them.
void BuildList(Transform* r, AIChatting& screen) {
    SceneObject* list = UIPlace(SceneObject::CreateUI("List", r), kTOP_LEFT, {580, 600}, {30, -100});
    screen.m_ListObject = list;
    list->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_AICHATTING_LIST;
    engine::ScrollRect* scroll = UIScrollColumn(*list, 10, engine::kTEXT_ANCHOR::UpperCenter, true);
    screen.m_Content = scroll->Content();
    // Needs RegisterRow to have run, since the row is fetched by its path.
    screen.m_ListSlot = engine::Resources::Load(AIChatting::kROW_TEMPLATE_PATH);

    // The selected pair between the list and the watch.
    SceneObject* character = UIPlace(SceneObject::CreateUI("Character", r), kBOTTOM, {520, 560}, {40, 110});
    screen.m_Character = character;
    // No pair is chosen when the screen is built, so the figures stay hidden.
    character->SetActive(false);
    // The two figures differ in name, side and target field only. The member pointer stores each
    // skeleton in its own field of the screen.
    for (auto [name, x, field] : {std::tuple{"EsperStanding", -130.0f, &AIChatting::m_EsperStanding},
                                  std::tuple{"GuideStanding", 130.0f, &AIChatting::m_GuideStanding}}) {
        SceneObject* stand = UIPlace(SceneObject::CreateUI(name, character->GetTransform()), kBOTTOM, {250, 540}, {x, 0});
        auto* skeleton = stand->AddComponent<engine::spine::SkeletonGraphic>();
        skeleton->SetRaycastTarget(false);
        screen.*field = skeleton;
    }
    // None of the fades has a path, so each works on the Character object and fades both figures
    // together, including the clips named for one of the two. That needs the CanvasGroup added
    // right below.
    screen.m_CharacterAnimation = UIClips(*character, {FadeClip(screen.m_CharacterSelect, 0.3f, 0, 1),
                                                       FadeClip(screen.m_CharacterListHide, 0.3f, 1, 0),
                                                       FadeClip(screen.m_EsperChattingShow, 0.3f, 0, 1),
                                                       FadeClip(screen.m_GuideChattingShow, 0.3f, 0, 1),
                                                       FadeClip(screen.m_EsperChattingToList, 0.3f, 0, 1),
                                                       FadeClip(screen.m_GuideChattingToList, 0.3f, 0, 1),
                                                       FadeClip(screen.m_EsperChattingChange, 0.4f, 0, 1),
                                                       FadeClip(screen.m_GuideChattingChange, 0.4f, 0, 1)});
    character->AddComponent<engine::CanvasGroup>();

    // The pair's portraits or the hint, then the connect button with its cover.
    SceneObject* select = UIPlace(SceneObject::CreateUI("Select", r), kBOTTOM_RIGHT, {380, 150}, {-30, 140});
    select->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
    screen.m_Select = select;
    screen.m_SelectEsperIcon = Box(select->GetTransform(), "EsperIcon", kLEFT, {120, 120}, {40, 0}, UIPalette::kLIGHT_LILAC);
    screen.m_SelectGuideIcon = Box(select->GetTransform(), "GuideIcon", kRIGHT, {120, 120}, {-40, 0}, UIPalette::kLIGHT_LILAC);
    // Select and UnSelect share the same place. The screen starts with the hint showing and the
    // portraits hidden, and the two should be switched as a pair.
    select->SetActive(false);
    SceneObject* unselect = UIPlace(SceneObject::CreateUI("UnSelect", r), kBOTTOM_RIGHT, {380, 150}, {-30, 140});
    unselect->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
    Label(unselect->GetTransform(), "Hint", kCENTER, {340, 120}, {}, 26, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLILAC_SOFT, T(kCHOOSE));
    screen.m_UnSelect = unselect;
    SceneObject* bottom = UIPlace(SceneObject::CreateUI("Bottom", r), kBOTTOM_RIGHT, {380, 100}, {-30, 24});
    screen.m_Bottom = bottom;
    screen.m_ConnectButton = Button(bottom->GetTransform(), "Connect", kCENTER, {360, 90}, {}, Call(screen, &AIChatting::OnTouchConnect),
                                    T(kCONNECT), UIPalette::kPINK, 32);
    // The tutorial marker needs both parts: the key by which a step finds it and the button it
    // points to.
    auto* connectMarker = screen.m_ConnectButton->GetSceneObject()->AddComponent<TutorialButton>();
    connectMarker->Key = TutorialKeys::kKEY_AICHATTING_CONNECT;
    connectMarker->Button = screen.m_ConnectButton;
    // Created after the button and so drawn over it, but Box leaves raycasts off. The cover dims
    // the button without stopping its taps, so showing it doesn't replace a check in
    // OnTouchConnect.
    engine::Image* cover = Box(bottom->GetTransform(), "ButtonBG", kCENTER, {360, 90}, {}, UIPalette::kCOVER_NAVY);
    screen.m_ButtonBG = cover;
}

void BuildChatting(Transform* r, AIChatting& screen) {
    SceneObject* chatting = SceneObject::CreateUI("Chatting", r);
    // Opaque to taps and as large as the screen, so the list view can stay in place underneath.
    UIFill(chatting, UIPalette::kBACK_PLUM, true);
    // Takes the taps meant for the list below it.
    chatting->AddComponent<engine::Button>();
    screen.m_ChattingObject = chatting;
    Transform* c = chatting->GetTransform();
    // The same member pointer pattern as for the standing figures, but with separate skeletons:
    // the list view and the chat view each own a pair.
    for (auto [name, field] : {std::pair{"EsperSkeleton", &AIChatting::m_EsperSkeleton}, std::pair{"GuideSkeleton", &AIChatting::m_GuideSkeleton}}) {
        SceneObject* stand = UIPlace(SceneObject::CreateUI(name, c), kBOTTOM_LEFT, {360, 600}, {60, 0});
        auto* skeleton = stand->AddComponent<engine::spine::SkeletonGraphic>();
        skeleton->SetRaycastTarget(false);
        screen.*field = skeleton;
    }
    screen.m_ChatName = Label(c, "ChatName", kTOP_LEFT, {360, 60}, {60, -110}, 36, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* level = UIPlace(SceneObject::CreateUI("PairLevelButton", c), kTOP_LEFT, {150, 56}, {60, -180});
    level->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
    Label(level->GetTransform(), "Caption", kLEFT, {60, 48}, {10, 0}, 22, engine::kTEXT_ALIGNMENT::Left, UIPalette::kLILAC_SOFT, "Lv");
    screen.m_PairLevel = Label(level->GetTransform(), "PairLevel", kRIGHT, {70, 48}, {-10, 0}, 28, engine::kTEXT_ALIGNMENT::Right,
                               UIPalette::kPINK_SOFT);
    // The button is added to the object that already has the level's image, so the whole badge
    // opens the pair popup and not just the number.
    level->AddComponent<engine::Button>()->OnClick().AddListener(Call(screen, &AIChatting::OnTouchPair));
    screen.m_LevelAnimation = UIClips(*level, {Pulse(screen.m_LevelButton, 0.2f)});
    Button(c, "Change", kTOP_RIGHT, {200, 64}, {-250, -100}, Call(screen, &AIChatting::OnTouchChange), T(kCHANGE));
    Button(c, "Reset", kTOP_RIGHT, {200, 64}, {-30, -100}, Call(screen, &AIChatting::OnTouchReset), T(kRESET));

    SceneObject* log = UIPlace(SceneObject::CreateUI("Log", c), kTOP_RIGHT, {1000, 390}, {-30, -180});
    log->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
    // LowerCenter lets a short log rest at the bottom, next to the input, instead of hanging from
    // the top. The view is 20 smaller than the log each way, a border of 10 all round.
    engine::ScrollRect* scroll = UIScrollColumn(*UIPlace(SceneObject::CreateUI("View", log->GetTransform()), kCENTER, {980, 370}), 8,
                                                engine::kTEXT_ANCHOR::LowerCenter, true);
    screen.m_ChatContent = scroll->Content();
    screen.m_Scroll = scroll;
    // The three bubble prefabs are fetched by path, so RegisterBubbles has to come before the
    // screen is built.
    screen.m_SenderPrefab = engine::Resources::Load(AIChattingBubble_Sender::kTEMPLATE_PATH);
    screen.m_ReceiverPrefab = engine::Resources::Load(AIChattingBubble_Receiver::kTEMPLATE_PATH);
    screen.m_ActPrefab = engine::Resources::Load(AIChattingBubble_Act::kTEMPLATE_PATH);

    SceneObject* input = UIPlace(SceneObject::CreateUI("InputArea", c), kBOTTOM_RIGHT, {1000, 110}, {-30, 20});
    input->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_PLUM);
    // This object is what ShowInput switches. The field, the byte counter and the send button are
    // its children and vanish together while an answer is awaited.
    screen.m_InputState = input;
    screen.m_InputFieldToggle = input->AddComponent<engine::Toggle>();
    Transform* i = input->GetTransform();
    SceneObject* field = UIPlace(SceneObject::CreateUI("Input", i), kLEFT, {640, 80}, {16, 0});
    auto* fieldImage = field->AddComponent<engine::Image>();
    fieldImage->SetColor(UIPalette::kROW_PLUM);
    auto* inputField = field->AddComponent<engine::InputField>();
    inputField->SetTargetGraphic(engine::Ref<engine::Graphic>(fieldImage));
    // The field has no text object of its own; it draws what is typed into this label.
    inputField->SetTextComponent(Label(field->GetTransform(), "Text", kCENTER, {620, 70}, {}, 24, engine::kTEXT_ALIGNMENT::Left));
    screen.m_InputField = inputField;
    screen.m_InputCountText = Label(i, "Bytes", kRIGHT, {120, 40}, {-230, 20}, 20, engine::kTEXT_ALIGNMENT::Right, UIPalette::kLILAC_SOFT);
    SceneObject* send = UIPlace(SceneObject::CreateUI("Send", i), kRIGHT, {200, 80}, {-16, 0});
    send->AddComponent<engine::Image>()->SetColor(UIPalette::kPINK);
    auto* sendButton = send->AddComponent<engine::Button>();
    sendButton->OnClick().AddListener(Call(screen, &AIChatting::OnTouchSend));
    // The clip's end event is raised on the button's own object.
    sendButton->RegisterAction("OnSendAnimationEnd", Call(screen, &AIChatting::OnSendAnimationEnd));
    Label(send->GetTransform(), "Label", kLEFT, {100, 70}, {10, 0}, 26, engine::kTEXT_ALIGNMENT::Left, UIPalette::kLIGHT_LILAC, T(kSEND));
    screen.m_AssetIcon = Box(send->GetTransform(), "CostIcon", kRIGHT, {40, 40}, {-50, 0}, UIPalette::kLIGHT_LILAC);
    screen.m_AssetText = Label(send->GetTransform(), "Cost", kRIGHT, {50, 40}, {-4, 0}, 20, engine::kTEXT_ALIGNMENT::Right);
    // The event name must match the action registered on the button above. Once a send is
    // accepted, OnSendAnswer plays this clip, and 0.2 seconds later the event reaches the screen's
    // OnSendAnimationEnd.
    screen.m_SendAnimation = UIClips(*send, {Pulse(screen.m_SendButton, 0.2f, "", engine::kWRAP_MODE::Once, "OnSendAnimationEnd")});
    // The screen opens with the list view; the chat view is switched on when a pair is connected.
    chatting->SetActive(false);
}

void BuildNotice(Transform* r, AIChatting& screen) {
    // Unlike the chat view and the pair popup, the notice is left active by its builder, so
    // whether it shows is up to the screen.
    SceneObject* notice = SceneObject::CreateUI("NoticePopup", r);
    UIFill(notice, UIPalette::kSHADE, true);
    notice->AddComponent<engine::Button>();
    screen.m_NoticePopup = notice;
    SceneObject* window = UIPlace(SceneObject::CreateUI("Window", notice->GetTransform()), kCENTER, {860, 440});
    UIPopupFrame(window->GetTransform());
    Transform* w = window->GetTransform();
    Label(w, "Text", kTOP, {780, 220}, {0, -40}, 26, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT_LILAC, T(kNOTICE));
    SceneObject* check = UIPlace(SceneObject::CreateUI("CheckBox", w), kBOTTOM, {420, 56}, {0, 120});
    // Lines up the box and its caption: 48 + 12 + 340 = 400, which fits the width of 420. The
    // children keep their own sizes because the layout doesn't control them.
    auto* row = check->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(12);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    screen.m_CheckBox = row;
    SceneObject* toggle = UIChild(check->GetTransform(), "Toggle", {48, 48});
    toggle->AddComponent<engine::Image>()->SetColor(UIPalette::kROW_PLUM);
    auto* t = toggle->AddComponent<engine::Toggle>();
    engine::Image* mark = Box(toggle->GetTransform(), "Check", kCENTER, {32, 32}, {}, UIPalette::kPINK_SOFT);
    t->SetCheckGraphic(engine::Ref<engine::Graphic>(mark));
    // Zero duration hides the mark at once, so the box looks unticked before the toggle has
    // changed for the first time.
    mark->CrossFadeAlpha(0, 0, true);
    screen.m_NoticeToggle = t;
    engine::Text* caption = UITextStyle(UIChild(check->GetTransform(), "Caption", {340, 48})->AddComponent<engine::Text>(), 24,
                                        engine::kTEXT_ALIGNMENT::Left);
    caption->SetRaycastTarget(false);
    caption->SetText(T(kNOTICE_CHECK));
    Button(w, "Confirm", kBOTTOM, {260, 70}, {0, 30}, Call(screen, &AIChatting::OnTouchNoticeConfirm), T(kCONFIRM), UIPalette::kPINK);
}
} // namespace

// Must run before any of these screens is created. Calls to the Register functions for rows and
// bubbles stay ahead of the screen template that loads their results.
void AIChatting::RegisterTemplate() {
    RegisterRow();
    RegisterPairRow();
    RegisterBubbles();
    RegisterScreenTemplate<AIChatting>(kTAG::UICanvas, [](SceneObject& root, AIChatting& screen) {
        Transform* r = root.GetTransform();
        UIStretch(r);
        root.AddComponent<engine::Image>()->SetColor(UIPalette::kBACK_PLUM);
        // The show, hide and view-change fades below have an empty path and act on the root, so
        // the group has to sit here.
        root.AddComponent<engine::CanvasGroup>();
        // The order counts: the chat view covers the list, the package strip and the watch, the
        // top bar is drawn above the chat view, and the notice and the pair popup come last and
        // cover the bar as well.
        BuildList(r, screen);
        BuildPackageList(r, screen);
        BuildWatch(r, screen);
        BuildChatting(r, screen);
        // The top bar serves both views: drawn above the chatting view.
        Button(r, "Back", kTOP_LEFT, {96, 72}, {24, -16}, Call(screen, &AIChatting::OnTouchBack), "<");
        Button(r, "Home", kTOP_LEFT, {96, 72}, {134, -16}, Call(screen, &AIChatting::OnTouchHome), "⌂");
        Label(r, "Title", kTOP_LEFT, {360, 72}, {250, -16}, 36, engine::kTEXT_ALIGNMENT::Left, UIPalette::kLIGHT_LILAC, T(kTITLE));
        SceneObject* bar = UIPlace(SceneObject::CreateUI("TopBar", r), kTOP_RIGHT, {700, 72}, {-140, -16});
        // Without a slot the bar stays empty and the screen is still built; m_AssetSlot and
        // m_AssetButton are then left unset.
        if (CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(bar->GetTransform(), 0)) {
            slot->SetAssetType(CommonAssetSlot::kASSETS::AIChattingTicket);
            screen.m_AssetSlot = slot;
            screen.m_AssetButton = slot->GetSceneObject()->GetComponent<engine::Button>();
        }
        Button(r, "Tip", kTOP_RIGHT, {96, 72}, {-24, -16}, Call(screen, &AIChatting::OnTouchTip), "?");
        BuildNotice(r, screen);
        BuildPairInfo(r, screen);
        // Three of these clips drive the screen through their events: the hide clip raises
        // OnHideAnimationEnd, and the two view changes raise EnableChatting and DisableChatting.
        // The names must match methods registered or found on the root, as nothing checks them
        // when compiling.
        screen.m_Animation = UIClips(root, {FadeClip(screen.m_Show, 0.25f, 0, 1), FadeClip(screen.m_Hide, 0.25f, 1, 0, "", "OnHideAnimationEnd"),
                                            Pulse(screen.m_ListSelect, 0.2f, "List"),
                                            FadeClip(screen.m_ChattingShow, 0.3f, 0, 1, "", "EnableChatting"),
                                            FadeClip(screen.m_ChattingToList, 0.3f, 0, 1, "", "DisableChatting"),
                                            Pulse(screen.m_ChattingChange, 0.3f, "Chatting")});
    });

    RegisterScreenTemplate<AIChattingContactPopup>(kTAG::PopupCanvas, [](SceneObject& root, AIChattingContactPopup& popup) {
        Transform* w = PopupWindow(root, {860, 520});
        Label(w, "Title", kTOP, {780, 60}, {0, -24}, 32, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT_LILAC, T(kCONTACT_TITLE));
        SceneObject* choices = UIPlace(SceneObject::CreateUI("Choices", w), kCENTER, {700, 260}, {0, 10});
        choices->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_AICHATTING_CHARACTER;
        popup.m_SelectGroup = choices->AddComponent<engine::ToggleGroup>();
        // Builds the two choices from one description each. At -180 and 180 with a width of 300
        // they leave a gap of 60 in the middle.
        for (auto [name, x, toggle, image, label] :
             {std::tuple{"Esper", -180.0f, &AIChattingContactPopup::m_EsperToggle, &AIChattingContactPopup::m_EsperImage,
                         &AIChattingContactPopup::m_EsperName},
              std::tuple{"Guide", 180.0f, &AIChattingContactPopup::m_GuideToggle, &AIChattingContactPopup::m_GuideImage,
                         &AIChattingContactPopup::m_GuideName}}) {
            SceneObject* choice = UIPlace(SceneObject::CreateUI(name, choices->GetTransform()), kCENTER, {300, 250}, {x, 0});
            auto* back = choice->AddComponent<engine::Image>();
            back->SetColor(UIPalette::kROW_PLUM);
            auto* t = choice->AddComponent<engine::Toggle>();
            // The choice is shown by a 12 high stripe along the bottom edge, which the toggle
            // fades in and out as its check graphic.
            engine::Image* mark = Box(choice->GetTransform(), "On", kBOTTOM, {300, 12}, {}, UIPalette::kPINK_SOFT);
            t->SetCheckGraphic(engine::Ref<engine::Graphic>(mark));
            // Off until the popup is filled: only the choice made shows its mark.
            t->SetIsOnWithoutNotify(false);
            mark->CrossFadeAlpha(0, 0, true);
            popup.*toggle = t;
            popup.*image = Box(choice->GetTransform(), "Face", kTOP, {160, 160}, {0, -14}, UIPalette::kLIGHT_LILAC);
            popup.*label = Label(choice->GetTransform(), "Name", kBOTTOM, {280, 56}, {0, 16}, 26);
        }
        ConfirmButtons(w, popup, 24);
        // Relies on the name given in ConfirmButtons. If it changes there, the lookup yields
        // nothing and the popup works on without its tutorial marker.
        if (Transform* confirm = w->Find("Confirm")) {
            auto* marker = confirm->GetSceneObject()->AddComponent<TutorialButton>();
            marker->Key = TutorialKeys::kKEY_AICHATTING_POPUP_CONNECT;
            marker->Button = confirm->GetSceneObject()->GetComponent<engine::Button>();
        }
        PopupClips(root, popup);
    });

    RegisterScreenTemplate<AIChattingChangePopup>(kTAG::PopupCanvas, [](SceneObject& root, AIChattingChangePopup& popup) {
        Transform* w = PopupWindow(root, {860, 560});
        Label(w, "Title", kTOP, {780, 60}, {0, -24}, 32, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT_LILAC, T(kCHANGE));
        popup.m_TargetImage = Box(w, "TargetFace", kTOP, {150, 150}, {0, -96}, UIPalette::kLIGHT_LILAC);
        popup.m_TargetName = Label(w, "TargetName", kTOP, {500, 50}, {0, -252}, 28);
        // Left empty, unlike the fixed text of the reset popup: the popup itself fills in the
        // target and the information for the change.
        popup.m_InfoText = Label(w, "Info", kCENTER, {780, 70}, {0, -50}, 22, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLILAC_SOFT);
        // 120 below the centre of a 560 high window is 160 above its bottom edge. The buttons
        // reach from 24 to 94, so the 56 high price line clears them.
        CostLine(w, popup, -120);
        ConfirmButtons(w, popup, 24);
        PopupClips(root, popup);
    });

    RegisterScreenTemplate<AIChattingResetPopup>(kTAG::PopupCanvas, [](SceneObject& root, AIChattingResetPopup& popup) {
        Transform* w = PopupWindow(root, {860, 420});
        Label(w, "Title", kTOP, {780, 60}, {0, -24}, 32, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLIGHT_LILAC, T(kRESET));
        Label(w, "Info", kCENTER, {780, 110}, {0, 60}, 24, engine::kTEXT_ALIGNMENT::Center, UIPalette::kLILAC_SOFT, T(kRESET_INFO));
        // The window is lower here, 420, so 40 below the centre gives 170 above the bottom edge,
        // nearly the same distance to the buttons as in the change popup.
        CostLine(w, popup, -40);
        ConfirmButtons(w, popup, 24);
        PopupClips(root, popup);
    });

    // A short transition without a window or buttons. The backdrop takes all taps meanwhile, so
    // nothing below can be touched while it plays.
    RegisterScreenTemplate<AIChattingChangeAnimation>(kTAG::PopupCanvas, [](SceneObject& root, AIChattingChangeAnimation& overlay) {
        Transform* r = root.GetTransform();
        UIStretch(r);
        UIFill(SceneObject::CreateUI("Backdrop", r), {UIPalette::kPINK.r, UIPalette::kPINK.g, UIPalette::kPINK.b, 0.85f}, true);
        overlay.m_Image = Box(r, "Portrait", kCENTER, {260, 260}, {}, UIPalette::kLIGHT_LILAC);
        // Plays once for 1.2 seconds and raises OnAnimationEnd. With no button to close it, the
        // overlay depends on this event to learn that it is done.
        overlay.m_Animation = UIClips(root, {Pulse(overlay.m_Change, 1.2f, "Portrait", engine::kWRAP_MODE::Once, "OnAnimationEnd")});
    });
}
