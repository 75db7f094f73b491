/*
 * Builds the object trees of the roulette page and its information popup in code. The two
 * RegisterTemplate methods are the entry points. Each gives RegisterScreenTemplate a function that
 * creates the child objects and stores them in the component's public references. The helpers
 * above them build one part each: a wheel slot, a milestone, the wheel, the milestone panel and
 * the popup's rows. The page and popup code reach their widgets through those references, so a
 * widget that must change at run time has to be stored in one. Positions are offsets from the
 * parent, with y growing upwards.
 */
#include <cmath>
#include <numbers>

#include "client/features/roulette/Roulette.h"
#include "client/features/roulette/RouletteInfoPopup.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/RewardItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

// The roulette page (a wheel of five prizes, the milestones and the spin buttons)
// and its information popup, as a phone screen holds them (1920 x 1080).
namespace {

using templatebricks::Label;
using templatebricks::Box;

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
// Sets both the number of slots built and the angle between them, so the wheel stays evenly spaced
// when it changes. At 5 the step is 72 degrees.
constexpr int kWHEEL_SLOTS = 5;
constexpr float kWHEEL_RADIUS = 250;
constexpr float kROTATION_SECONDS = 0.1f;
constexpr float kROTATION_END_SECONDS = 0.4f;
constexpr float kCENTER_SECONDS = 0.3f;
constexpr float kGLOW_SECONDS = 1.0f;
constexpr float kREWARD_SECONDS = 0.8f;

template <typename S>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, S* target, void (S::*action)(),
                 const char* caption = nullptr) {
    // The click handler keeps a testable reference, so a tap after the target is gone does nothing
    // instead of calling through a dangling pointer.
    engine::Ref<S> self(target);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) (s->*action)();
    });
    button->GetComponent<engine::Image>()->SetColor(UIPalette::kBUTTON);
    // The caption box is inset by 8 units at the sides and 4 above and below: a 300 x 100 button
    // gets 284 x 92. Without a caption no text is created, which leaves room for a caller's own
    // picture.
    if (caption) Label(button->GetTransform(), "Text", {size.x - 16, size.y - 8}, {}, 30)->SetText(caption);
    return button;
}

RewardItem* RewardIcon(Transform* parent, Vector2 position, float scale) {
    // The icon's template has to be registered before its path can be instantiated, so this helper
    // does it itself and does not depend on the order of registration elsewhere.
    RewardItem::RegisterTemplate();
    SceneObject* icon = engine::Instantiate(PrefabPaths::GetPath<RewardItem>(), parent);
    if (!icon) return nullptr;
    // Passes the icon its own size back, so the call changes just the anchor and position. The
    // scale on the next line does the resizing.
    UIPlace(icon, UIAnchor::kCENTER, icon->GetTransform()->SizeDelta(), position);
    icon->GetTransform()->SetLocalScale({scale, scale, 1});
    return icon->GetComponent<RewardItem>();
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float seconds, engine::kWRAP_MODE mode = engine::kWRAP_MODE::Once) {
    auto clip = engine::AnimationClip::Create(name, seconds, mode);
    // The clip's length stays in seconds. At this rate the 0.1 s rotation clip spans 6 frames and
    // the 0.4 s end clip 24.
    clip->SetFrameRate(60);
    return clip;
}

// A wheel slot: its grade background, frame, prize, stock and sold-out cover.
void BuildSlot(Transform* wheel, int i, Roulette_Base& base) {
    // Starts at 90 degrees and subtracts a step per slot, so slot 0 is at the top and the rest
    // follow clockwise. With five slots and radius 250, slot 0 lies at (0, 250), slot 1 at about
    // (238, 77) and slot 2 at about (147, -202).
    const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kWHEEL_SLOTS;
    const Vector2 size{190, 190};
    SceneObject* obj = UIChild(wheel, ("Slot" + std::to_string(i + 1)).c_str(), size,
                               {kWHEEL_RADIUS * std::cos(angle), kWHEEL_RADIUS * std::sin(angle)});
    auto* slot = obj->AddComponent<RouletteSlot>();
    Transform* t = obj->GetTransform();
    slot->m_SlotFrame = Box(t, "Frame", size, {}, {1, 1, 1, 1});
    // Twelve units smaller than the frame, which leaves a rim of 6 units on each side.
    engine::Image* back = Box(t, "Background", {size.x - 12, size.y - 12}, {}, {1, 1, 1, 1});
    slot->m_Background = back->GetSceneObject()->AddComponent<UIGradient>();
    slot->m_RewardItem = RewardIcon(t, {0, 14}, 0.9f);
    SceneObject* remain = UIChild(t, "Remain", {150, 36}, {0, -70});
    remain->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    slot->m_RemainText = Label(remain->GetTransform(), "Text", {146, 34}, {}, 26);
    slot->m_RemainObject = remain;
    // Created after the prize and the stock text, and as large as the slot, so it covers them when
    // switched on. It starts off because a new slot has no known stock.
    SceneObject* locked = Box(t, "Locked", size, {}, {0, 0, 0, 0.7f})->GetSceneObject();
    slot->m_LockText = Label(locked->GetTransform(), "Text", {170, 40}, {0, 20}, 28);
    Label(locked->GetTransform(), "SoldOut", {170, 40}, {0, -20}, 26)->SetText("SOLD OUT");
    locked->SetActive(false);
    slot->m_Locked = locked;
    // The light: a highlight the rotation clip flashes on the slot.
    Box(t, "Light", size, {}, {1, 0.9f, 0.4f, 0.25f});
    // Both clips sit on the slot's root, so each slot can play its flash independently of the
    // others.
    UIClips(*obj, {Clip(Roulette::kRotationClip, kROTATION_SECONDS), Clip(Roulette::kRotationEndClip, kROTATION_END_SECONDS)});
    // Slots are appended in the order of i, so an index into the list is also the position on the
    // wheel, counted clockwise from the top.
    base.slots.emplace_back(slot);
}

RoulettePityItemSlot* BuildPitySlot(Transform* parent, const char* name, Vector2 position) {
    const Vector2 size{170, 200};
    SceneObject* obj = UIChild(parent, name, size, position);
    auto* slot = obj->AddComponent<RoulettePityItemSlot>();
    Transform* t = obj->GetTransform();
    slot->m_SlotFrame = Box(t, "Frame", {150, 150}, {0, 20}, {1, 1, 1, 1});
    engine::Image* back = Box(t, "Background", {138, 138}, {0, 20}, {1, 1, 1, 1});
    slot->m_PityGradient = back->GetSceneObject()->AddComponent<UIGradient>();
    slot->m_RewardIcon = Box(t, "Icon", {110, 110}, {0, 20}, {1, 1, 1, 1});
    slot->m_PityCount = Label(t, "Count", {160, 40}, {0, -76}, 28);
    slot->m_On = Box(t, "On", {160, 160}, {0, 20}, {1, 0.85f, 0.3f, 0.35f})->GetSceneObject();
    slot->m_Reddot = Box(t, "Reddot", {28, 28}, {66, 86}, {0.9f, 0.15f, 0.15f, 1})->GetSceneObject();
    slot->m_GoalOn = Box(t, "GoalOn", {160, 8}, {0, -100}, {0.3f, 0.8f, 0.4f, 1})->GetSceneObject();
    SceneObject* done = Box(t, "Done", {150, 150}, {0, 20}, {0, 0, 0, 0.6f})->GetSceneObject();
    Label(done->GetTransform(), "Text", {140, 40}, {}, 28)->SetText("DONE");
    // A new milestone shows none of its states. The local done is used here because m_Done is
    // assigned on the next line.
    for (SceneObject* state : {slot->m_On.Get(), slot->m_Reddot.Get(), slot->m_GoalOn.Get(), done}) state->SetActive(false);
    slot->m_Done = done;
    // The name is read from the slot's own field, so the clip and the name the slot holds agree.
    // The clip loops, so it runs until something stops it.
    slot->m_Aniamtion = UIClips(*obj, {Clip(slot->m_RewardAnimation.c_str(), kREWARD_SECONDS, engine::kWRAP_MODE::Loop)});
    engine::Ref<RoulettePityItemSlot> self(slot);
    // Fully transparent: it gives the button a graphic over the whole slot without hiding the
    // frame and icon.
    obj->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (RoulettePityItemSlot* s = self.Get()) s->OnTouchSlot();
    });
    return slot;
}

void BuildWheel(Transform* page, Roulette& roulette) {
    SceneObject* wheelRoot = UIChild(page, "WheelRoot", {720, 720}, {-300, -40});
    // The component has to exist before the loop below, since BuildSlot appends each slot to its
    // list.
    auto* base = wheelRoot->AddComponent<Roulette_Base>();
    roulette.m_Base = base;
    roulette.m_DecoImage = Box(wheelRoot->GetTransform(), "Deco", {700, 700}, {}, {0.35f, 0.25f, 0.4f, 1});
    // The slots get a node of their own, separate from the deco and the center, and this node is
    // what m_SlotGroup refers to.
    SceneObject* wheel = UIChild(wheelRoot->GetTransform(), "Slots", {720, 720});
    roulette.m_SlotGroup = wheel->GetTransform();
    for (int i = 0; i < kWHEEL_SLOTS; ++i) BuildSlot(wheel->GetTransform(), i, *base);
    SceneObject* center = Box(wheelRoot->GetTransform(), "Center", {220, 220}, {}, {0.5f, 0.36f, 0.6f, 1})->GetSceneObject();
    Label(center->GetTransform(), "Text", {200, 60}, {}, 34)->SetText("SPIN");
    // Two clips on one Animation, one for the center going on and one for it going off, each 0.3 s
    // long and played once.
    roulette.m_CenterAnim = UIClips(*center, {Clip(Roulette::kCenterONClip, kCENTER_SECONDS), Clip(Roulette::kCenterOFFClip, kCENTER_SECONDS)});
}

void BuildPity(Transform* page, Roulette& roulette) {
    SceneObject* pity = UIChild(page, "Pity", {640, 380}, {390, 40});
    Transform* p = pity->GetTransform();
    pity->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL);
    roulette.m_PityText2 = Label(p, "Last", {600, 44}, {0, 155}, 28);
    engine::Image* track = Box(p, "GaugeBG", {580, 30}, {0, 105}, {0.1f, 0.1f, 0.12f, 1});
    engine::Image* gauge = UIFill(UIChild(track->GetTransform(), "Gauge", {}), {1, 0.75f, 0.25f, 1});
    // The fill amount works on an image of type Filled, so the type and the horizontal direction
    // are set along with it. The gauge starts empty.
    gauge->SetType(engine::kIMAGE_TYPE::Filled);
    gauge->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    gauge->SetFillAmount(0);
    roulette.m_PityGauge = gauge;
    // Larger than the 580 x 30 track, so the glow reaches 10 units past each end and 8 above and
    // below.
    SceneObject* glow = Box(track->GetTransform(), "Glow", {600, 46}, {}, {1, 0.9f, 0.5f, 0.5f})->GetSceneObject();
    auto* layer = glow->AddComponent<engine::CanvasGroup>();
    // Invisible until the alpha is raised. The object itself stays active, so its looping clip can
    // run while the alpha fades.
    layer->SetAlpha(0);
    roulette.m_GlowCanvas = layer;
    roulette.m_GaugeAnim = UIClips(*glow, {Clip(Roulette::kGaugeClip, kGLOW_SECONDS, engine::kWRAP_MODE::Loop)});
    roulette.m_PityCount = Label(p, "Count", {300, 40}, {0, 60}, 28);
    roulette.m_PitySlot1 = BuildPitySlot(p, "Milestone1", {-140, -70});
    roulette.m_PitySlot2 = BuildPitySlot(p, "Milestone2", {140, -70});
}

void BuildInfoRows() {
    // The row's size is set on the root, and the children are placed from its centre: the name
    // spans -220 to 180 and the chance 185 to 335, inside the half width of 350. A wider name
    // column would run into the chance.
    RegisterScreenTemplate<RouletteInfoDetail>(kTAG::PopupCanvas, [](SceneObject& root, RouletteInfoDetail& row) {
        const Vector2 size{700, 96};
        root.GetTransform()->SetSizeDelta(size);
        root.AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL);
        Transform* t = root.GetTransform();
        row.m_RewardItem = RewardIcon(t, {-290, 0}, 0.45f);
        row.m_NameText = Label(t, "Name", {400, 80}, {-20, 0}, 28, engine::kTEXT_ALIGNMENT::Left);
        row.m_ProbText = Label(t, "Prob", {150, 80}, {260, 0}, 28, engine::kTEXT_ALIGNMENT::Right);
    });
    RegisterScreenTemplate<RouletteHistorySlot>(kTAG::PopupCanvas, [](SceneObject& root, RouletteHistorySlot& line) {
        const Vector2 size{700, 64};
        root.GetTransform()->SetSizeDelta(size);
        Transform* t = root.GetTransform();
        // The stripe image sits on the root itself, so it takes the row's full size.
        line.m_Background = root.AddComponent<engine::Image>();
        // A starting colour; RouletteHistorySlot::UpdateUI sets it again from the row index.
        line.m_Background->SetColor(line.m_BackColorEven);
        line.m_NameText = Label(t, "Name", {380, 56}, {-140, 0}, 26, engine::kTEXT_ALIGNMENT::Left);
        line.m_QtyText = Label(t, "Qty", {80, 56}, {80, 0}, 26);
        line.m_TimeText = Label(t, "Time", {260, 56}, {210, 0}, 22, engine::kTEXT_ALIGNMENT::Right);
    });
}

} // namespace

void Roulette::RegisterTemplate() {
    RegisterScreenTemplate<Roulette>(kTAG::UICanvas, [](SceneObject& root, Roulette& roulette) {
        // The root fills the screen, while the page inside it keeps a fixed 1440 x 860, so the
        // offsets below do not depend on the screen size.
        UIStretch(root.GetTransform());
        SceneObject* page = UIChild(root.GetTransform(), "Page", {1440, 860});
        Transform* p = page->GetTransform();
        roulette.m_BGImage = UIFill(UIChild(p, "Background", {}), {0.28f, 0.2f, 0.32f, 1});
        roulette.m_TitleText = Label(p, "Title", {640, 60}, {-380, 380}, 40, engine::kTEXT_ALIGNMENT::Left);
        roulette.m_RemainText = Label(p, "Remain", {640, 44}, {-380, 326}, 28, engine::kTEXT_ALIGNMENT::Left);
        BuildWheel(p, roulette);
        BuildPity(p, roulette);
        SceneObject* bar = UIChild(p, "Currency", {500, 72}, {380, 380});
        // Creation may fail, and then m_AssetSlots stays empty while the rest of the page is still
        // built.
        if (CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(bar->GetTransform(), 0)) {
            slot->SetAssetType(CommonAssetSlot::kASSETS::Custom);
            roulette.m_AssetSlots.emplace_back(slot);
        }
        Tap(p, "Ticket", {72, 72}, {680, 380}, &roulette, &Roulette::OnTouchTicket, "+");
        Tap(p, "Info", {160, 72}, {40, 380}, &roulette, &Roulette::OnTouchInfo, "Info");
        SceneObject* one = Tap(p, "Spin1", {300, 100}, {230, -300}, &roulette, &Roulette::OnTouchSpin, "x1");
        SceneObject* ten = Tap(p, "Spin10", {300, 100}, {550, -300}, &roulette, &Roulette::OnTouchSpin10, "x10");
        // Tap returns the scene object, so the Button is fetched from it. The page keeps both spin
        // buttons to change them later; the other buttons need no reference, as their handlers are
        // already bound.
        roulette.m_SpinButton = one->GetComponent<engine::Button>();
        roulette.m_Spin10Button = ten->GetComponent<engine::Button>();
        Label(p, "Cost1", {300, 36}, {230, -380}, 24)->SetText("1");
        Label(p, "Cost10", {300, 36}, {550, -380}, 24)->SetText("10");
    });
    // The page's Info button leads to the popup, so its templates are registered here too and
    // callers need not do it separately.
    RouletteInfoPopup::RegisterTemplate();
}

void RouletteInfoPopup::RegisterTemplate() {
    // The popup takes its rows from these two templates when no pooled row is left, so they are
    // registered along with it.
    BuildInfoRows();
    RegisterScreenTemplate<RouletteInfoPopup>(kTAG::PopupCanvas, [](SceneObject& root, RouletteInfoPopup& popup) {
        UIFill(&root, UIPalette::kDIM, true);
        const Vector2 size{1560, 860};
        SceneObject* board = UIChild(root.GetTransform(), "Board", size);
        board->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.22f, 1});
        Transform* b = board->GetTransform();
        Label(b, "OddsTitle", {720, 56}, {-380, 380}, 34)->SetText("Odds");
        Label(b, "HistoryTitle", {720, 56}, {380, 380}, 34)->SetText("History");
        SceneObject* odds = UIChild(b, "Odds", {720, 720}, {-380, -30});
        engine::ScrollRect* oddsScroll = UIScrollColumn(*odds, 8, engine::kTEXT_ANCHOR::UpperCenter, true);
        // The scroll area is its own viewport, so the 720 x 720 box bounds what is visible, and
        // the rows go under its Content.
        oddsScroll->SetViewport(odds->GetTransform());
        popup.m_Content = oddsScroll->Content();
        // Placed inside the scrolling content, so it moves with the prize rows. BuildDetailSlot
        // relies on that shared parent to put it first, and hides it for boards without limited
        // stock.
        SceneObject* header = UIChild(oddsScroll->Content(), "Header", {700, 56});
        header->AddComponent<engine::Image>()->SetColor({0.3f, 0.24f, 0.36f, 1});
        Label(header->GetTransform(), "Text", {680, 50}, {}, 24)->SetText("Every prize has a limited stock");
        popup.m_PercentText = header;
        SceneObject* history = UIChild(b, "History", {720, 720}, {380, -30});
        engine::ScrollRect* historyScroll = UIScrollColumn(*history, 4, engine::kTEXT_ANCHOR::UpperCenter, true);
        historyScroll->SetViewport(history->GetTransform());
        // Nothing but history lines goes in here, so their sibling indexes can start at 0 with no
        // header to allow for.
        popup.m_HistoryContent = historyScroll->Content();
        // Placed from the board's upper right corner: 1560 / 2 - 80 = 700 and 860 / 2 - 60 = 370.
        // The 120 x 80 button then ends 20 units short of both edges, and it follows when the
        // board's size changes.
        SceneObject* close = Tap(b, "Close", {120, 80}, {size.x / 2 - 80, size.y / 2 - 60}, &popup, &RouletteInfoPopup::OnTouchBack);
        Box(close->GetTransform(), "Cross", {40, 40}, {}, {0.9f, 0.9f, 0.9f, 1});
    });
}
