/*
 * Builds in code the object trees behind the season pass page, its level row and its three popups,
 * and stores the widgets that will change at run time in the fields of the component that drives
 * them. Each RegisterTemplate hands a builder to the template registry, and the builder later
 * receives a root to fill. The page is made of smaller builders for its header, rewards and
 * missions, and its milestone slot reuses the row template. Inside a builder the creation order
 * counts, because later children lie over earlier ones. Registering the page also registers the
 * templates it is assembled from.
 */
#include "client/features/season_pass/SeasonPassBuyPopup.h"
#include "client/features/season_pass/SeasonPassLevelBuyPopup.h"
#include "client/features/season_pass/SeasonPassRewardSlot.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/features/shop/ShopElements.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/common/MissionListSlot.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/RewardItem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"

// The season pass page, its level rows and its three popups as the event
// screen's page area (1500 x 900) and a phone screen (1920 x 1080) hold them.
namespace {

using templatebricks::Label;

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
// Used both as the length of the clips and as the time of the hide event in PopupClips, so a
// change here keeps the event on the clip's last moment.
constexpr float kCLIP_SECONDS = 0.2f;
// Shared by the level-up particles, the clip and its end event, so all three finish together.
constexpr float kLEVEL_UP_SECONDS = 1.5f;
// Size of a list row and of the milestone slot. Positions in BuildRow are offsets from its centre:
// the level label spans 165 to 205, the free cell 10 to 160, and the paid track starts at 5 and
// runs down.
constexpr Vector2 kROW{180, 420};

using templatebricks::Caption;

// Returns the object instead of the component the shared brick gives back, so the result can go
// straight into Hidden or take children.
SceneObject* Box(Transform* parent, const char* name, Vector2 size, Vector2 position, engine::Color colour) {
    return templatebricks::Box(parent, name, size, position, colour)->GetSceneObject();
}

// Makes a button that calls a member function of a page or popup. With an empty caption no label
// is made; the page tabs use that to put their own label above their two backgrounds.
template <typename S>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, S* target, void (S::*action)(),
                 const std::string& caption = {}) {
    // The press handler keeps a Ref, not the raw pointer, and looks the target up at each press,
    // so a press after the target has gone does nothing.
    engine::Ref<S> self(target);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) (s->*action)();
    });
    button->GetComponent<engine::Image>()->SetColor(UIPalette::kBUTTON);
    // The label is inset from the button's edges: a 300 x 80 button gets a 288 x 72 label.
    if (!caption.empty()) Label(button->GetTransform(), "Label", {size.x - 12, size.y - 8}, {}, 26, engine::kTEXT_ALIGNMENT::Center, caption);
    return button;
}

// An invisible button over a cell: it takes the tap that claims the cell.
engine::Button* Cover(Transform* parent, const char* name, Vector2 size, Vector2 position) {
    SceneObject* cover = UIChild(parent, name, size, position);
    // Alpha zero keeps the image unseen while it still gives the button a graphic that covers the
    // cell.
    cover->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* button = cover->AddComponent<engine::Button>();
    // Starts switched off, so a cell takes no claim taps until its slot code turns the cover on.
    cover->SetActive(false);
    return button;
}

// Places a reward icon made from the shared RewardItem template. The template is registered first
// because Instantiate needs it; when no object comes back the result is null, and callers store
// that null as it is.
RewardItem* RewardIcon(Transform* parent, const char* name, Vector2 position, float scale) {
    RewardItem::RegisterTemplate();
    SceneObject* icon = engine::Instantiate(PrefabPaths::GetPath<RewardItem>(), parent);
    if (!icon) return nullptr;
    icon->SetName(name);
    // Passing the icon's own size back in keeps the template's dimensions; the shrinking is left
    // to the scale below, which also reduces everything inside the icon.
    UIPlace(icon, UIAnchor::kCENTER, icon->GetTransform()->SizeDelta(), position);
    icon->GetTransform()->SetLocalScale({scale, scale, 1});
    // The claim button over the cell takes its taps.
    for (engine::Graphic* graphic : icon->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
    return icon->GetComponent<RewardItem>();
}

using templatebricks::Hidden;

// Show and hide clips of a popup root, the hide clip calling `hideEnd` as it ends.
engine::Animation* PopupClips(SceneObject& root, const std::string& show, const std::string& hide, const char* hideEnd) {
    // The clip names come from the popup's own fields, so the popup can play the clips by the same
    // names. The hide clip carries an event at 0.2 seconds, its end, which lets the popup finish
    // closing after the motion rather than during it.
    auto hideClip = engine::AnimationClip::Create(hide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    hideClip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, hideEnd));
    return UIClips(root, {engine::AnimationClip::Create(show, kCLIP_SECONDS, engine::kWRAP_MODE::Once), hideClip});
}

// One level: the number on top, the free cell above the paid cells, each
// track with its claimable, claimed and locked looks.
void BuildRow(SceneObject& root, SeasonPassRewardSlot& slot) {
    // Children are added from back to front: coloured backs, then icons, then marks and veils, and
    // the tap covers last so that nothing lies above them.
    Transform* t = root.GetTransform();
    t->SetSizeDelta(kROW);
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_BLUE);
    slot.m_LevelText = Label(t, "Level", {160, 40}, {0, 185}, 30);
    // Free track.
    slot.m_FreeActiveBack = Hidden(Box(t, "FreeActiveBack", {170, 150}, {0, 85}, {0.5f, 0.42f, 0.16f, 1}));
    // Same rectangle as the claimable back, so the two looks swap in place. Every state look
    // starts hidden, which leaves a new row neutral until its state is applied.
    slot.m_FreeDoneBack = Hidden(Box(t, "FreeDoneBack", {170, 150}, {0, 85}, UIPalette::kGREEN_DULL));
    slot.m_FreeRewardItem = RewardIcon(t, "FreeReward", {0, 90}, 0.9f);
    slot.m_FreeActive = Hidden(Box(t, "FreeActive", {120, 12}, {0, 18}, UIPalette::kGOLD_BRIGHT));
    // A black veil at 0.45 alpha, so the icon stays recognisable under the claimed mark.
    SceneObject* freeDone = Hidden(Box(t, "FreeDone", {110, 110}, {0, 90}, {0, 0, 0, 0.45f}));
    Label(freeDone->GetTransform(), "Mark", {110, 40}, {}, 24, engine::kTEXT_ALIGNMENT::Center, Caption(353023));
    slot.m_FreeDone = freeDone;
    // Paid track: two cells one above the other.
    slot.m_PaidActiveBack = Hidden(Box(t, "PaidActiveBack", {170, 230}, {0, -110}, {0.5f, 0.42f, 0.16f, 1}));
    slot.m_PaidDoneBack = Hidden(Box(t, "PaidDoneBack", {170, 230}, {0, -110}, UIPalette::kGREEN_DULL));
    slot.m_PaidLockBack = Hidden(Box(t, "PaidLockBack", {170, 230}, {0, -110}, {0.16f, 0.16f, 0.2f, 1}));
    // Centres of the two paid cells. The loops below fill five lists in this order, so index i
    // means the same cell in the icons, claimable marks, claimed marks, locks and covers. A third
    // cell would need a third position here and a higher bound in both loops.
    const Vector2 cells[2] = {{0, -50}, {0, -165}};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        // A null icon is still appended; leaving it out would shift the indexes of the icons
        // against the other four lists.
        slot.m_PaidRewardItems.emplace_back(RewardIcon(t, ("PaidReward_" + n).c_str(), cells[i], 0.8f));
        // The strip sits 52 below the cell's centre, under the icon: at -102 for the first cell
        // and -217 for the second.
        slot.m_PaidActiveMarks.emplace_back(Hidden(Box(t, ("PaidActive_" + n).c_str(), {100, 10}, {cells[i].x, cells[i].y - 52}, UIPalette::kGOLD_BRIGHT)));
        SceneObject* done = Hidden(Box(t, ("PaidDone_" + n).c_str(), {96, 96}, cells[i], {0, 0, 0, 0.45f}));
        Label(done->GetTransform(), "Mark", {96, 36}, {}, 22, engine::kTEXT_ALIGNMENT::Center, Caption(353023));
        slot.m_PaidDoneMarks.emplace_back(done);
        SceneObject* lock = Hidden(Box(t, ("PaidLock_" + n).c_str(), {96, 96}, cells[i], UIPalette::kGRAPHITE_VEIL));
        Label(lock->GetTransform(), "Mark", {96, 36}, {}, 22, engine::kTEXT_ALIGNMENT::Center, Caption(353024));
        slot.m_PaidLock.emplace_back(lock);
    }
    // Matches the rectangle of the free track's backs, so the whole free cell can be tapped, not
    // just the icon.
    slot.m_FreeClaimCover = Cover(t, "FreeClaim", {170, 150}, {0, 85});
    // Covers 112 high keep the two cells apart: the first spans 6 to -106 and the second -109 to
    // -221, so a tap cannot fall on both.
    for (int i = 0; i < 2; ++i)
        slot.m_PaidClaimCovers.emplace_back(Cover(t, ("PaidClaim_" + std::to_string(i + 1)).c_str(), {170, 112}, cells[i]));
}

// Fills the rewards tab: track captions, the scrolling list, the premium veil, the milestone and
// the bottom buttons. The list gets no cells here; the page sets the cell template and the row
// count later.
void BuildRewardPage(Transform* page, SeasonPass_Base& pass) {
    Label(page, "FreeTrack", {150, 40}, {-670, 105}, 26, engine::kTEXT_ALIGNMENT::Center, Caption(353007));
    Label(page, "PaidTrack", {150, 40}, {-670, -90}, 26, engine::kTEXT_ALIGNMENT::Center, Caption(353011));
    // As tall as a row. With rows 180 wide and 10 apart, five whole rows take 940 of the 1000
    // units, and part of a sixth shows at the edge.
    SceneObject* view = UIChild(page, "RewardLoop", {1000, 420}, {-90, 20});
    view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    // Cuts the rows off at the view's edges, so a half-scrolled row does not run over the captions
    // or the milestone.
    view->AddComponent<engine::Mask>();
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    list->SetHorizontal(true);
    list->SetVertical(false);
    list->SetSpacing({10, 0});
    SceneObject* content = UIChild(view->GetTransform(), "Content", {0, 420});
    Transform* c = content->GetTransform();
    // Anchored to the view's left edge and stretched over its height, with the pivot on the left:
    // as the content grows wider it extends to the right and the first row keeps its place.
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({0, 0});
    list->SetContent(c);
    list->SetViewport(view->GetTransform());
    pass.m_RewardLoop = list;
    // The listener reaches the page through a Ref and does nothing once the page is gone.
    engine::Ref<SeasonPass_Base> self(&pass);
    list->OnValueChanged().AddPersistentListener([self](Vector2 position) {
        if (SeasonPass_Base* p = self.Get()) p->OnRewardScrollChanged(position);
    });
    // The paid track's cover while the premium pass is not owned; taps pass through to nothing.
    SceneObject* lock = Box(page, "PremiumLock", {1000, 236}, {-90, -90}, {0.05f, 0.05f, 0.08f, 0.35f});
    pass.m_PremiumLock = lock;
    // The next milestone, beside the list.
    Label(page, "MilestoneTitle", {200, 40}, {600, 250}, 24, engine::kTEXT_ALIGNMENT::Center, Caption(353025));
    // Needed before the Instantiate below; when the template is already registered the call
    // returns at once.
    SeasonPassRewardSlot::RegisterTemplate();
    // The milestone is an ordinary row outside the list, so it shows and claims like the others.
    // If it cannot be made, m_SpecialSlot stays unset and the page's milestone code returns early.
    if (SceneObject* special = engine::Instantiate(SeasonPass_Base::kSLOT_TEMPLATE, page)) {
        special->SetName("Milestone");
        UIPlace(special, UIAnchor::kCENTER, kROW, {600, 20});
        pass.m_SpecialSlot = special->GetComponent<SeasonPassRewardSlot>();
    }
    pass.m_PremiumPassButton = Tap(page, "PremiumPass", {300, 80}, {-540, -320}, &pass, &SeasonPass_Base::OnTouchPremiumPass, Caption(353012));
    // The premium price, beside its button.
    SceneObject* price = UIChild(page, "PremiumPrice", {200, 50}, {-270, -320});
    pass.m_ProductImage = UIChild(price->GetTransform(), "Icon", {44, 44}, {-70, 0})->AddComponent<engine::Image>();
    pass.m_QuantityText = Label(price->GetTransform(), "Qty", {140, 44}, {30, 0}, 24, engine::kTEXT_ALIGNMENT::Left);
    // The price element and the page refer to the same text and image. The page updates them
    // through the element when it has one and writes them directly otherwise.
    auto* premiumPrice = price->AddComponent<ShopElementPrice>();
    premiumPrice->m_PriceText = pass.m_QuantityText;
    premiumPrice->m_PriceItemImage = pass.m_ProductImage;
    pass.m_PremiumPrice = premiumPrice;
    SceneObject* all = Tap(page, "RewardAll", {260, 80}, {560, -320}, &pass, &SeasonPass_Base::OnTouchRewardAll, Caption(353003));
    // Kept as a Button so the page can switch it off when nothing can be claimed or while a claim
    // is under way.
    pass.m_RewardAllButton = all->GetComponent<engine::Button>();
}

void BuildMissionPage(Transform* page, SeasonPass_Base& pass) {
    // Below the page tabs, above the bottom buttons; the missions screen's rows at four fifths.
    SceneObject* list = UIChild(page, "Missions", {1750, 585}, {0, -35});
    // Scaling shrinks the rows along with the list: 1750 x 585 becomes 1400 x 468 on the page,
    // spanning 199 down to -269. That clears the tabs, which end at 218, and the bottom buttons,
    // which start at -280.
    list->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    // With size control off the column only positions the mission rows; each keeps its own width
    // and height.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
    pass.m_MissionSlotContainer = list->GetTransform();
    SceneObject* reset = UIChild(page, "DailyReset", {560, 50}, {-420, -320});
    Label(reset->GetTransform(), "Caption", {220, 50}, {-160, 0}, 24, engine::kTEXT_ALIGNMENT::Left, Caption(353016));
    // The time is a label apart from its caption, so a tick of the countdown rewrites the time
    // alone.
    pass.m_DailyMissionTimeText = Label(reset->GetTransform(), "Time", {320, 50}, {110, 0}, 24, engine::kTEXT_ALIGNMENT::Left);
    // A second premium button with the same action as the one on the rewards tab; it has its own
    // field so both can be hidden once the pass is owned.
    pass.m_MissionPremiumPassButton =
        Tap(page, "MissionPremiumPass", {300, 80}, {180, -320}, &pass, &SeasonPass_Base::OnTouchPremiumPass, Caption(353012));
    SceneObject* all = Tap(page, "MissionAll", {260, 80}, {560, -320}, &pass, &SeasonPass_Base::OnTouchMissionAll, Caption(353003));
    pass.m_MissionAllButton = all->GetComponent<engine::Button>();
}

// Builds the whole page in drawing order: background, header, currency counters, tabs, then the
// two tab pages with the rewards page showing.
void BuildPage(SceneObject& root, SeasonPass_Base& pass) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    auto* bg = root.AddComponent<engine::Image>();
    bg->SetColor({0.2f, 0.28f, 0.34f, 1});
    pass.m_BGImage = bg;
    // The header: level badge, experience, level purchase, pass time and weekly experience.
    SceneObject* badge = UIChild(t, "LevelBadge", {120, 120}, {-650, 350});
    pass.m_LevelImage = badge->AddComponent<engine::Image>();
    pass.m_LevelText = Label(badge->GetTransform(), "Level", {110, 60}, {0, -4}, 44);
    SceneObject* exp = UIChild(t, "ExpIcon", {48, 48}, {-550, 370});
    pass.m_ExpImage = exp->AddComponent<engine::Image>();
    pass.m_LevelProgressText = Label(t, "Progress", {300, 40}, {-360, 370}, 26, engine::kTEXT_ALIGNMENT::Left);
    Box(t, "GaugeBack", {420, 22}, {-310, 325}, {0.1f, 0.1f, 0.12f, 1});
    SceneObject* gauge = Box(t, "Gauge", {420, 22}, {-310, 325}, {0.4f, 0.8f, 1, 1});
    auto* fill = gauge->GetComponent<engine::Image>();
    // A filled image shows the part of itself given by its fill amount, over the equally large
    // back: at 0.25, 105 of the 420 units are coloured.
    fill->SetType(engine::kIMAGE_TYPE::Filled);
    fill->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    pass.m_LevelGauge = fill;
    SceneObject* buy = Tap(t, "BuyLevel", {200, 70}, {30, 325}, &pass, &SeasonPass_Base::OnTouchBuyLevel, Caption(353021));
    pass.m_LevelBuyButton = buy->GetComponent<engine::Button>();
    pass.m_TimeText = Label(t, "Time", {380, 40}, {540, 340}, 26, engine::kTEXT_ALIGNMENT::Right);
    SceneObject* weekly = UIChild(t, "Weekly", {380, 40}, {540, 298});
    Label(weekly->GetTransform(), "Caption", {200, 40}, {-90, 0}, 24, engine::kTEXT_ALIGNMENT::Left, Caption(353015));
    pass.m_WeeklyText = Label(weekly->GetTransform(), "Value", {180, 40}, {100, 0}, 24, engine::kTEXT_ALIGNMENT::Right);
    // The two counters and their buttons: the shop shortcut and the currency exchange.
    SceneObject* assets = UIPinned(t, "AssetSlots", {1, 1}, {720, 60}, {-20, -30});
    float x = 0;
    for (int i = 0; i < 2; ++i) {
        if (CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(assets->GetTransform(), x)) {
            slot->SetAssetType(i == 0 ? CommonAssetSlot::kASSETS::Leptonium : CommonAssetSlot::kASSETS::GreenLeptonium);
            pass.m_AssetSlots.emplace_back(slot);
        }
        // The counters run from right to left, 320 apart. The step is taken even when a slot could
        // not be made, so the other one keeps its place.
        x -= 320;
    }
    // The plus buttons are 320 apart, like the counters, so each stays beside its own.
    Tap(t, "Currency1", {56, 56}, {455, 390}, &pass, &SeasonPass_Base::OnTouch1Currency, "+");
    Tap(t, "Currency2", {56, 56}, {135, 390}, &pass, &SeasonPass_Base::OnTouch2Currency, "+");
    // The two page tabs with their badges.
    auto tab = [&](const char* name, Vector2 position, void (SeasonPass_Base::*action)(), int caption,
                   engine::Ref<SceneObject>& on, engine::Ref<SceneObject>& off, engine::Ref<RedDotManualComponent>& dot) {
        // Made without a caption, because a label from Tap would be created first and end up under
        // the On and Off boxes. The label and the dot are added after both boxes for that reason.
        SceneObject* button = Tap(t, name, {220, 64}, position, &pass, action);
        off = Box(button->GetTransform(), "Off", {220, 64}, {}, UIPalette::kBUTTON);
        on = Box(button->GetTransform(), "On", {220, 64}, {}, {0.45f, 0.55f, 0.75f, 1});
        Label(button->GetTransform(), "Label", {200, 56}, {}, 28, engine::kTEXT_ALIGNMENT::Center, Caption(caption));
        SceneObject* red = Box(button->GetTransform(), "RedDot", {20, 20}, {100, 24}, {0.9f, 0.2f, 0.2f, 1});
        // The dot has no subject yet; BuildByEventUI ties it to the pass's event.
        dot = red->AddComponent<RedDotManualComponent>();
    };
    tab("RewardTab", {-620, 250}, &SeasonPass_Base::OnTouchRewardTab, 353001, pass.RewardOn, pass.RewardOff, pass.m_RewardRedDot);
    tab("MissionTab", {-390, 250}, &SeasonPass_Base::OnTouchMissionTab, 353002, pass.MissionOn, pass.MissionOff, pass.m_MissionRedDot);
    SceneObject* rewards = UIChild(t, "RewardPage", {1500, 900});
    BuildRewardPage(rewards->GetTransform(), pass);
    pass.RewardPage = rewards;
    SceneObject* missions = UIChild(t, "MissionPage", {1500, 900});
    BuildMissionPage(missions->GetTransform(), pass);
    // Starts hidden, since the page opens on rewards. The page code also reads this state to
    // decide whether the mission rows need building.
    missions->SetActive(false);
    pass.MissionPage = missions;
}

} // namespace

void SeasonPassRewardSlot::RegisterTemplate() {
    // Both the page's registration and the rewards builder call this, so a repeated call must
    // leave the existing template alone.
    if (engine::Resources::HasTemplate(SeasonPass_Base::kSLOT_TEMPLATE)) return;
    engine::Resources::RegisterTemplate(SeasonPass_Base::kSLOT_TEMPLATE, [](SceneObject& root) {
        // The root is made a rect before BuildRow gives it a size.
        root.GetTransform()->SetIsRect(true);
        BuildRow(root, *root.AddComponent<SeasonPassRewardSlot>());
    });
}

void SeasonPassBuyPopup::RegisterTemplate() {
    RegisterScreenTemplate<SeasonPassBuyPopup>(kTAG::PopupCanvas, [](SceneObject& root, SeasonPassBuyPopup& popup) {
        UIFill(&root, UIPalette::kDIM, true);
        SceneObject* board = UIChild(root.GetTransform(), "Board", {1000, 620});
        board->AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
        Transform* b = board->GetTransform();
        Label(b, "Title", {900, 60}, {0, 260}, 36, engine::kTEXT_ALIGNMENT::Center, Caption(353012));
        popup.m_BuyText = Label(b, "BuyText", {900, 100}, {0, 170}, 28);
        SceneObject* rewards = UIChild(b, "Rewards", {900, 160}, {0, 20});
        // Centres the rewards side by side at their own sizes, so the popup can add any number of
        // them under m_GroupBuyReward without placing them.
        auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(16);
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
        popup.m_GroupBuyReward = rewards->GetTransform();
        popup.m_ConsumeMoenyText = Label(b, "Consume", {400, 44}, {-200, -130}, 26, engine::kTEXT_ALIGNMENT::Right, Caption(SeasonPassBuyPopup::kCONSUME_MONEY));
        SceneObject* price = UIChild(b, "Price", {300, 60}, {160, -130});
        auto* element = price->AddComponent<ShopElementPrice>();
        // The icon and text are held by the price element alone; the popup reaches them through
        // m_Price.
        element->m_PriceItemImage = UIChild(price->GetTransform(), "Icon", {48, 48}, {-110, 0})->AddComponent<engine::Image>();
        element->m_PriceText = Label(price->GetTransform(), "Text", {230, 60}, {35, 0}, 28, engine::kTEXT_ALIGNMENT::Left);
        popup.m_Price = element;
        Tap(b, "BuyButton", {300, 80}, {180, -240}, &popup, &SeasonPassBuyPopup::OnTouchConfirm, Caption(353019));
        Tap(b, "Close", {300, 80}, {-180, -240}, &popup, &SeasonPassBuyPopup::OnTouchBack, Caption(353017));
        // Set up on the root, so the clips cover the dimmed backdrop as well as the board.
        popup.m_Animation = PopupClips(root, popup.m_Show, popup.m_Hide, SeasonPassBuyPopup::kHIDE_END_ACTION);
    });
}

void SeasonPassLevelBuyPopup::RegisterTemplate() {
    RegisterScreenTemplate<SeasonPassLevelBuyPopup>(kTAG::PopupCanvas, [](SceneObject& root, SeasonPassLevelBuyPopup& popup) {
        UIFill(&root, UIPalette::kDIM, true);
        SceneObject* board = UIChild(root.GetTransform(), "Board", {900, 600});
        board->AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
        Transform* b = board->GetTransform();
        Label(b, "Title", {800, 60}, {0, 250}, 36, engine::kTEXT_ALIGNMENT::Center, Caption(353021));
        popup.m_CurrentLevelText = Label(b, "CurrentLevel", {340, 60}, {-200, 160}, 30);
        Label(b, "Arrow", {80, 60}, {0, 160}, 34, engine::kTEXT_ALIGNMENT::Center, ">");
        popup.m_NextLevelText = Label(b, "NextLevel", {340, 60}, {200, 160}, 30);
        popup.m_LevelUpText1 = Label(b, "LevelUpText1", {820, 50}, {0, 80}, 26);
        popup.m_LevelUpText2 = Label(b, "LevelUpText2", {820, 80}, {0, 15}, 24);
        // Made without text, unlike the same label in the premium popup, so the popup code has to
        // fill it.
        popup.m_ConsumeMoenyText = Label(b, "Consume", {400, 50}, {-150, -90}, 26, engine::kTEXT_ALIGNMENT::Right);
        popup.m_ProductImage = UIChild(b, "PriceIcon", {56, 56}, {90, -90})->AddComponent<engine::Image>();
        popup.m_QuantityText = Label(b, "PriceQty", {200, 50}, {230, -90}, 28, engine::kTEXT_ALIGNMENT::Left);
        SceneObject* confirm = Tap(b, "Confirm", {300, 80}, {170, -220}, &popup, &SeasonPassLevelBuyPopup::OnTouchConfirm, Caption(353019));
        // Kept so the popup can enable or disable the confirmation.
        popup.m_ConfirmButton = confirm->GetComponent<engine::Button>();
        Tap(b, "Close", {300, 80}, {-170, -220}, &popup, &SeasonPassLevelBuyPopup::OnTouchBack, Caption(353017));
        popup.m_Animation = PopupClips(root, popup.m_Show, popup.m_Hide, SeasonPassLevelBuyPopup::kHIDE_END_ACTION);
    });
}

void SeasonPassLevelUp::RegisterTemplate() {
    RegisterScreenTemplate<SeasonPassLevelUp>(kTAG::PopupCanvas, [](SceneObject& root, SeasonPassLevelUp& popup) {
        UIFill(&root, {0, 0, 0, 0.6f}, true);
        Transform* t = root.GetTransform();
        Label(t, "Title", {800, 80}, {0, 160}, 52, engine::kTEXT_ALIGNMENT::Center, Caption(353020));
        SceneObject* badge = Box(t, "Badge", {220, 220}, {0, -40}, {0.45f, 0.55f, 0.75f, 1});
        popup.m_LevelText = Label(badge->GetTransform(), "Level", {200, 120}, {}, 90);
        SceneObject* vfx = UIChild(t, "LevelUpVFX", {400, 400}, {0, -40});
        for (const char* name : {"Burst", "Sparkle"}) {
            auto* particles = UIChild(vfx->GetTransform(), name, {400, 400})->AddComponent<engine::ParticleSystem>();
            // The particles wait for an explicit start instead of playing as soon as they wake.
            particles->SetPlayOnAwake(false);
            particles->SetDuration(kLEVEL_UP_SECONDS);
        }
        // Switched off as a group; the popup turns on this one object to bring up both effects.
        vfx->SetActive(false);
        popup.m_LevelUpVFX = vfx;
        // This popup has a single clip and no hide clip: the event at 1.5 seconds, the clip's end,
        // calls kEND_ACTION.
        auto clip = engine::AnimationClip::Create(popup.m_Show, kLEVEL_UP_SECONDS, engine::kWRAP_MODE::Once);
        clip->AddEvent(engine::AnimationEvent(kLEVEL_UP_SECONDS, SeasonPassLevelUp::kEND_ACTION));
        popup.m_Animation = UIClips(root, {clip});
    });
}

void SeasonPass_Base::RegisterTemplate() {
    // The row, the mission slot and the currency counter come before the page because the page is
    // assembled from them; the popups are registered along with it, ready for its buttons.
    SeasonPassRewardSlot::RegisterTemplate();
    SeasonPassBuyPopup::RegisterTemplate();
    SeasonPassLevelBuyPopup::RegisterTemplate();
    SeasonPassLevelUp::RegisterTemplate();
    MissionListSlot::RegisterTemplate();
    CommonAssetSlot::RegisterTemplate();
    RegisterScreenTemplate<SeasonPass_Base>(kTAG::UICanvas, BuildPage);
}
