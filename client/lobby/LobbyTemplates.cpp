/*
 * Builds the lobby screen's object tree in code and registers it together with the templates of
 * other screens. RegisterLobbyTemplates gives LobbyUI a builder that calls the helpers above it
 * block by block; they create objects, attach click handlers and store references in the screen's
 * fields. Handlers reach the screen or component through a Ref tested at the tap, not through a
 * bare pointer. Creation runs from the background up to the panels that open over the lobby, so
 * the order of the calls is part of the layout.
 */
#include "client/lobby/LobbyTemplates.h"

#include "client/features/profile/UserProfile.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/inventory/CombinationSelect.h"
#include "client/features/events/EventScreens.h"
#include "client/features/shop/FlashShopButton.h"
#include "client/features/shop/Shop.h"
#include "client/ui/tips/TipFullPopup.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/GyroMover.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/features/gacha/GachaPickupPopup.h"
#include "client/features/events/DailyRewardFullPopup.h"
#include "client/features/shop/FlashSalePopup.h"
#include "client/features/events/MonthlyPackagePopup.h"
#include "client/lobby/LobbyPanel.h"
#include "client/lobby/LobbyUI.h"
#include "client/lobby/customisation/ChangePanel.h"
#include "client/lobby/customisation/CustomisationTemplates.h"
#include "engine/animation/AnimationCurve.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/lobby/menu/Mail.h"
#include "client/lobby/menu/MailTemplates.h"
#include "client/lobby/customisation/StickerTemplates.h"
#include "client/lobby/menu/SettingTemplates.h"
#include "client/lobby/menu/MissionTemplates.h"
#include "client/lobby/menu/SettingFullPopup.h"
#include "client/features/aichat/AIChatting.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialButton.h"
#include "engine/scene/Resources.h"
#include "engine/spine/BoneFollower.h"
#include "engine/spine/BoundingBoxFollower.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

constexpr float kPANEL_SHOW_SECONDS = 0.25f;
constexpr float kPANEL_HIDE_SECONDS = 0.2f;



// The corner is given in fractions, {0, 1} being top left and {1, 0} bottom right. Positions run
// right and up from it, so text hanging from the top takes a negative y and text at the right edge
// a negative x.
engine::Text* PinnedText(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize) {
    engine::Text* text = UIPinned(parent, name, corner, size, position)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(UIPalette::kINK_DARK);
    return text;
}

using templatebricks::PinnedButton;

// Names a button for the tutorial steps that press it.
void TutorialKey(SceneObject* button, const char* key) {
    auto* marker = button->AddComponent<TutorialButton>();
    marker->Key = key;
    // Looks for the Button on the same object, so it has to be there already; the callers pass in
    // what PinnedButton made.
    marker->Button = button->GetComponent<engine::Button>();
}

// A red dot in the button's top right corner, lit while the badge key is.
void AddBadge(SceneObject* button, const char* key) {
    // The dot's object is named after its key: "Mail" gives "MailBadge".
    const std::string name = std::string(key) + "Badge";
    SceneObject* dot = UIPinned(button->GetTransform(), name.c_str(), {1, 1}, {36, 36}, {-6, -6});
    dot->AddComponent<engine::Image>()->SetColor({0.9f, 0.15f, 0.15f, 1});
    dot->SetActive(false);
    // The component sits on the button and not on the dot, because the dot itself starts inactive
    // and is switched with the badge.
    auto* badge = button->AddComponent<RedDotAutomaticComponent>();
    badge->m_RedDotKey = key;
    badge->m_RedDotImage.emplace_back(dot);
}

// Turns an action on the screen into a plain click handler. It keeps a Ref, so a tap that comes
// after the screen is gone finds null and does nothing. The action is copied into the handler and
// outlives the builder, so it must capture by value.
template <typename F>
std::function<void()> Call(LobbyUI& screen, F touch) {
    engine::Ref<LobbyUI> self(&screen);
    return [self, touch] {
        if (LobbyUI* s = self.Get()) touch(*s);
    };
}

// Level, gauge, percentage and nickname, laid out inside a box of 520 x 150.
LobbyUserInformaiton* UserInformation(Transform* parent, Vector2 corner, Vector2 position) {
    SceneObject* block = UIPinned(parent, "UserInfo", corner, {520, 150}, position);
    auto* info = block->AddComponent<LobbyUserInformaiton>();
    Transform* t = block->GetTransform();
    // The widths fill the box: the level takes 0 to 180, the name starts at 190 and its 330 end at
    // 520. Below them the 400 of the gauge and the 110 of the percentage leave a gap of 10.
    info->m_LevelText = PinnedText(t, "Level", {0, 1}, {180, 56}, {0, 0}, 40);
    info->m_NameText = PinnedText(t, "Name", {0, 1}, {330, 56}, {190, 0}, 40);
    // The gauge's track, and over it the fill that grows from the left with the level's progress.
    SceneObject* track = UIPinned(t, "LevelGauge", {0, 0}, {400, 20}, {0, 24});
    track->AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
    engine::Image* gauge = UIFill(UIChild(track->GetTransform(), "Fill", {}), {0.35f, 0.75f, 0.95f, 1});
    gauge->SetType(engine::kIMAGE_TYPE::Filled);
    gauge->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    gauge->SetFillOrigin(0);
    info->m_LevelGauage = gauge;
    info->m_LevelPercentage = PinnedText(t, "LevelPercentage", {1, 0}, {110, 44}, {0, 12}, 30);
    return info;
}

// A square profile picture: the character's icon inside its frame; a tap opens the profile.
UserProfileIconSlot* ProfileIcon(Transform* parent, Vector2 corner, float side, Vector2 position, std::function<void()> tap) {
    SceneObject* root = PinnedButton(parent, "ProfileIcon", corner, {side, side}, position, std::move(tap));
    auto* slot = root->AddComponent<UserProfileIconSlot>();
    // The icon is inset by 8 on each side, so a side of 150 gives an icon of 134 inside a frame of
    // 150.
    SceneObject* icon = UIChild(root->GetTransform(), "Icon", {side - 16, side - 16});
    slot->m_Icon = icon->AddComponent<engine::Image>();
    // Icon and frame both let raycasts through, so a tap on the picture goes to the button on the
    // root.
    slot->m_Icon->SetRaycastTarget(false);
    SceneObject* frame = UIChild(root->GetTransform(), "Frame", {side, side});
    slot->m_Frame = frame->AddComponent<engine::Image>();
    slot->m_Frame->SetRaycastTarget(false);
    return slot;
}

// The currency counters in a row from the top right corner leftwards.
std::vector<engine::Ref<CommonAssetSlot>> AssetSlots(Transform* parent, Vector2 position) {
    // The order here is the order from the right edge: Leptonium at 0, Gold at -240, Stamina at
    // -480. Three steps of 240 make up the row's width of 720.
    const CommonAssetSlot::kASSETS kinds[] = {CommonAssetSlot::kASSETS::Leptonium, CommonAssetSlot::kASSETS::Gold,
                                              CommonAssetSlot::kASSETS::Stamina};
    SceneObject* row = UIPinned(parent, "AssetSlots", {1, 1}, {720, 60}, position);
    std::vector<engine::Ref<CommonAssetSlot>> slots;
    float x = 0;
    for (CommonAssetSlot::kASSETS kind : kinds) {
        CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(row->GetTransform(), x);
        // A slot that could not be made is left out before x moves, so the next one takes its
        // place without a gap. The result may then hold fewer than three slots, and an index into
        // it is no sure sign of the currency.
        if (!slot) continue;
        slot->SetAssetType(kind);
        if (engine::Text* count = slot->m_AssetText.Get()) {
            count->SetFontSize(32);
            count->SetColor({0.1f, 0.1f, 0.12f, 1});
        }
        slots.emplace_back(slot);
        x -= 240;
    }
    return slots;
}

using templatebricks::FadeTween;

// The menu panel: a dimmed full-screen blocker and a column on the right.
void BuildMenuPanel(Transform* parent, LobbyUI& screen) {
    SceneObject* root = UIChild(parent, "MenuPanel", {});
    UIStretch(root->GetTransform());
    auto* panel = root->AddComponent<Brackwen::Lobby::MenuPanel>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Starts transparent to match the show tween, which fades up to 1; starting at 1 would leave
    // that tween nothing to do.
    group->SetAlpha(0);
    panel->m_InteractCanvasGroup = group;
    panel->m_ShowTweens.emplace_back(FadeTween(*root, 1, kPANEL_SHOW_SECONDS));
    panel->m_HideTweens.emplace_back(FadeTween(*root, 0, kPANEL_HIDE_SECONDS));

    SceneObject* blocker = UIChild(root->GetTransform(), "Blocker", {});
    UIStretch(blocker->GetTransform());
    auto* dim = blocker->AddComponent<engine::Image>();
    dim->SetColor({0, 0, 0, 0.6f});
    // A tap on the dimmed area closes the panel, with the same call as the Close button.
    blocker->AddComponent<engine::Button>()->OnClick().AddListener(Call(screen, [](LobbyUI& s) { s.OnTouchMenuPanel(false); }));
    // Listed here so that SetInteractable switches the blocker's raycasts along with the canvas
    // group.
    panel->m_BlockingBackgrounds.emplace_back(dim);

    SceneObject* column = UIPinned(root->GetTransform(), "Column", {1, 0.5f}, {760, 1080}, {0, 0});
    // The anchors replace the pinned placement: with bottom and top of the right edge as anchors
    // and a height delta of 0, the column follows the parent's height and keeps its width of 760.
    column->GetTransform()->SetAnchorMin({1, 0});
    column->GetTransform()->SetAnchorMax({1, 1});
    column->GetTransform()->SetPivot({1, 0.5f});
    column->GetTransform()->SetSizeDelta({760, 0});
    column->AddComponent<engine::Image>();
    Transform* c = column->GetTransform();
    // The icon spans 40 to 170 and the user information 190 to 710, both within the column's 760.
    screen.m_MenuIcon = ProfileIcon(c, {0, 1}, 130, {40, -50}, Call(screen, [](LobbyUI& s) { s.OnTouchUserProfile(); }));
    panel->m_UserInformation = UserInformation(c, {0, 1}, {190, -50});
    // Beside the column's top, on the dimmed side, so the summary keeps the column's width.
    PinnedButton(c, "Close", {0, 1}, {100, 100}, {-130, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchMenuPanel(false); }));
    // One menu button: its name and the screen method a tap calls. With a null touch the button is
    // still built, and its tap does nothing.
    struct Entry {
        const char* name;
        void (LobbyUI::*touch)();
    };
    // An entry's index sets its place in the grid and is also used for the made[2] to made[6]
    // lookups below. Adding or moving an entry before those means adjusting the numbers too, or
    // the badge and the screen's references land on other buttons.
    const Entry entries[] = {{"Inventory", &LobbyUI::OnTouchInventory},     {"Collection", &LobbyUI::OnTouchCollection},
                             {"Exploration", &LobbyUI::OnTouchExploration}, {"Combination", &LobbyUI::OnTouchCombination},
                             {"PairRoom", nullptr},                           {"AIChatting", nullptr},
                             {"Achievement", &LobbyUI::OnTouchAchievement}, {"Setting", &LobbyUI::OnTouchSetting},
                             {"Tip", &LobbyUI::OnTouchTip}};
    constexpr int kENTRIES = static_cast<int>(std::size(entries));
    SceneObject* made[kENTRIES] = {};
    for (int i = 0; i < kENTRIES; ++i) {
        const Entry& e = entries[i];
        // Two columns, filled row by row: index 5 gets x = 60 + 1 * 330 = 390 and y = -240 - 2 *
        // 160 = -560.
        const float x = 60 + (i % 2) * 330.0f;
        const float y = -240 - (i / 2) * 160.0f;
        // Copied out of the table so the handler holds the member pointer by value; the table ends
        // with this function.
        auto touch = e.touch;
        made[i] = PinnedButton(c, e.name, {0, 1}, {310, 140}, {x, y}, Call(screen, [touch](LobbyUI& s) {
                                   if (touch) (s.*touch)();
                               }));
    }
    // Index 6 is Achievement, whose badge key has the same name.
    AddBadge(made[6], "Achievement");
    screen.m_ExplorationButton = made[2];
    screen.m_CombinationButton = made[3];
    screen.m_PairRoomButton = made[4];
    screen.m_AIChattingButton = made[5];
    screen.m_MenuPanel = panel;
    // The panel starts inactive as well as transparent, so both SetActivePanel and the show
    // sequence are needed to bring it up.
    root->SetActive(false);
}
// The standing characters: one position, or two side by side.
const LobbyCharacterSpine::StandingPosition kSTANDING_POSITIONS[] = {{0, 1, 0}, {0, 2, -420}, {1, 2, 420}};
// Spine slot names that Zone stores in m_SlotName for the two touch zones of a character.
constexpr const char* kCHEST_SLOT = "Chest_BB";
constexpr const char* kLOWER_BODY_SLOT = "LowerBody_BB";

// Makes a touch zone as a child of the figure, with a bounding box follower and a bone follower on
// one object. Neither follower is given a slot or skeleton here; the zone component carries both
// values for them.
LobbyCharacterBoundingBox* Zone(Transform* parent, const char* name, const char* slot, engine::Component* skeleton) {
    SceneObject* obj = UIChild(parent, name, {10, 10});
    auto* zone = obj->AddComponent<LobbyCharacterBoundingBox>();
    zone->m_BoundingBox = obj->AddComponent<engine::spine::BoundingBoxFollower>();
    zone->m_BoneFollower = obj->AddComponent<engine::spine::BoneFollower>();
    zone->m_SkeletonComponent = skeleton;
    zone->m_SlotName = slot;
    return zone;
}

// A character standing on the lower edge: the transparent touch surface
// carries the component, the figure is drawn in a stretched child.
LobbyCharacterSpine* StandingCharacter(Transform* parent, const char* name) {
    SceneObject* root = UIPinned(parent, name, {0.5f, 0}, {600, 1000}, {0, 0});
    auto* touch = root->AddComponent<engine::Image>();
    touch->SetColor({1, 1, 1, 0});
    auto* spine = root->AddComponent<LobbyCharacterSpine>();
    spine->m_InteractableGraphic = touch;
    SceneObject* figure = UIChild(root->GetTransform(), "Skeleton", {500, 900});
    // Anchors and pivot all sit at the bottom centre, so the figure stands on the lower edge of
    // its root and a change of height extends it upwards.
    figure->GetTransform()->SetAnchorMin({0.5f, 0});
    figure->GetTransform()->SetAnchorMax({0.5f, 0});
    figure->GetTransform()->SetPivot({0.5f, 0});
    auto* skeleton = figure->AddComponent<engine::spine::SkeletonGraphic>();
    // The drawn figure lets raycasts through, leaving the transparent surface on the root as the
    // character's touch target.
    skeleton->SetRaycastTarget(false);
    spine->m_Skeleton = skeleton;
    auto* texture = figure->AddComponent<engine::spine::SkeletonRenderTexture>();
    // The render texture starts invisible, so at first the figure is drawn by the skeleton graphic
    // alone.
    texture->SetAlpha(0);
    spine->m_SkeletonRenderTeture = texture;
    spine->m_BoundingChest = Zone(figure->GetTransform(), "Chest", kCHEST_SLOT, skeleton);
    spine->m_BoundingLowerBody = Zone(figure->GetTransform(), "LowerBody", kLOWER_BODY_SLOT, skeleton);
    // Each character gets its own copy of the whole table: x is 0 for one standing alone, -420 and
    // 420 for the first and second of a pair.
    spine->m_StandingPositions.assign(std::begin(kSTANDING_POSITIONS), std::end(kSTANDING_POSITIONS));
    // The character starts untouchable and inactive. These are two separate switches, and both
    // have to be turned on before it can be seen and tapped.
    touch->SetRaycastTarget(false);
    root->SetActive(false);
    return spine;
}

// The bubble the characters speak into, above their heads.
LobbyCharacterSpeechBubble* SpeechBubble(Transform* parent) {
    SceneObject* root = UIPinned(parent, "SpeechBubble", {0.5f, 0}, {780, 210}, {0, 780});
    // The pivot goes to the bottom edge, so the 780 above is the height of the bubble's foot and a
    // taller bubble grows upwards.
    root->GetTransform()->SetPivot({0.5f, 0});
    root->AddComponent<engine::Image>()->SetRaycastTarget(false);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The whole bubble, texts included, lets taps through to what lies behind it.
    group->SetBlocksRaycasts(false);
    auto* bubble = root->AddComponent<LobbyCharacterSpeechBubble>();
    bubble->m_BubbleName = PinnedText(root->GetTransform(), "Name", {0, 1}, {720, 50}, {30, -16}, 32);
    bubble->m_BubbleText = PinnedText(root->GetTransform(), "Text", {0, 1}, {720, 120}, {30, -72}, 34);
    bubble->m_TweenShow = FadeTween(*root, 1, 0.2f);
    engine::TweenAnimation* hide = FadeTween(*root, 0, 0.2f);
    engine::Ref<LobbyCharacterSpeechBubble> ref(bubble);
    // The component hears of the end of its own fade-out this way; the Ref covers a bubble
    // destroyed while the tween is still running.
    hide->m_OnComplete.Add([ref] {
        if (auto* b = ref.Get()) b->OnHideTweenEnd();
    });
    bubble->m_TweenHide = hide;
    return bubble;
}

// Builds the illustration, 1200 wide and anchored to the bottom and top of its parent, so that its
// height follows the parent and not the 1080 first given. One image serves as both the picture and
// the speech area, and a button on the same object passes taps to OnTouch.
Brackwen::Lobby::LobbyCharacterGachaIllust* Illustration(Transform* parent) {
    SceneObject* root = UIChild(parent, "Illust", {1200, 1080});
    root->GetTransform()->SetAnchorMin({0.5f, 0});
    root->GetTransform()->SetAnchorMax({0.5f, 1});
    root->GetTransform()->SetSizeDelta({1200, 0});
    auto* illust = root->AddComponent<Brackwen::Lobby::LobbyCharacterGachaIllust>();
    auto* image = root->AddComponent<engine::Image>();
    image->SetColor({1, 1, 1, 0});
    illust->m_Illust = image;
    illust->m_SpeechArea = image;
    engine::Ref<Brackwen::Lobby::LobbyCharacterGachaIllust> ref(illust);
    root->AddComponent<engine::Button>()->OnClick().AddListener([ref] {
        if (auto* i = ref.Get()) i->OnTouch();
    });
    // Besides being transparent, the image takes no raycasts and its object is inactive. Showing
    // the illustration and making it react to taps therefore means changing all three.
    image->SetRaycastTarget(false);
    root->SetActive(false);
    return illust;
}

// Builds the stretched background picture. Its image lets raycasts through, so the background does
// not swallow taps, and the gyro mover sits on the same object as the image.
LobbyBackground* Background(Transform* parent) {
    SceneObject* root = UIChild(parent, "Background", {});
    UIStretch(root->GetTransform());
    auto* background = root->AddComponent<LobbyBackground>();
    auto* image = root->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    background->m_Image = image;
    background->m_Gyro = root->AddComponent<GyroMover>();
    return background;
}

// The path is used twice, to register the dot's template and as the banner's m_PageIndicator, so
// the banner's dots come from the template registered below.
constexpr const char* kBANNER_DOT = "Prefabs/Lobby/Elements/LobbyBannerDot";

// The banner strip on the left, its page dots in a row under it.
void BuildBanner(Transform* parent, LobbyUI& screen) {
    SceneObject* strip = UIPinned(parent, "Banner", {0, 0}, {600, 200}, {40, 220});
    auto* banner = strip->AddComponent<LobbyBanner>();
    banner->m_Image = strip->AddComponent<engine::Image>();
    engine::Ref<LobbyBanner> ref(banner);
    strip->AddComponent<engine::Button>()->OnClick().AddListener([ref] {
        if (LobbyBanner* b = ref.Get()) b->OnTouchBanner();
    });
    SceneObject* dots = UIPinned(parent, "BannerDots", {0, 0}, {600, 30}, {40, 180});
    auto* row = dots->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(12);
    // Without forced expansion the dots keep their preferred 24 and stay together in the middle:
    // three dots take 3 * 24 + 2 * 12 = 96 of the 600.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    banner->m_PageIndicatorContent = dots->GetTransform();
    banner->m_PageIndicator = kBANNER_DOT;
    screen.m_LobbyBanner = banner;
}
// The decoration button beside the view mode opens a small menu; its first entry opens the change panel.
void BuildDecoMenu(SceneObject& viewRoot, LobbyUI& screen) {
    Transform* v = viewRoot.GetTransform();
    PinnedButton(v, "Deco", {0, 0}, {140, 140}, {200, 40}, Call(screen, [](LobbyUI& s) { s.OnTouchDeco(); }));
    // The menu opens to the right of its button: Deco covers 200 to 340, and the menu starts at
    // 360. Its own two buttons are placed relative to the menu, at 0 and 160.
    SceneObject* menu = UIPinned(v, "DecoMenu", {0, 0}, {320, 140}, {360, 40});
    PinnedButton(menu->GetTransform(), "LobbyChange", {0, 0}, {140, 140}, {0, 0}, Call(screen, [](LobbyUI& s) { s.OnTouchLobbyChange(true); }));
    PinnedButton(menu->GetTransform(), "LobbySticker", {0, 0}, {140, 140}, {160, 0}, Call(screen, [](LobbyUI& s) { s.OnTouchLobbySticker(true); }));
    menu->SetActive(false);
    auto clip = [](const char* name, float active) {
        // The curve is flat over the clip's 0.1 seconds, so the menu is switched at once and does
        // not fade. Its path is relative to the view root that holds the clips, so "DecoMenu" has
        // to stay equal to the menu object's name.
        auto made = engine::AnimationClip::Create(name, 0.1f);
        made->SetCurve("DecoMenu", "m_IsActive", engine::AnimationCurve::Constant(0, 0.1f, active));
        return made;
    };
    // The stored names repeat those given to the clips below; rename them together.
    screen.m_DecoShow = "DecoShow";
    screen.m_DecoHide = "DecoHide";
    screen.m_DecoAnimation = UIClips(viewRoot, {clip("DecoShow", 1), clip("DecoHide", 0)});
}
// The lobby's show clip, and the lobby's buttons giving way while a panel is open over it.
void BuildLobbyClips(SceneObject& root, SceneObject& viewRoot, LobbyUI& screen) {
    screen.m_LobbyAnimationShow = "UI_Lobby_Show";
    // The clip has no curves, so it moves nothing and has just its length of 0.3 seconds. It is
    // created from the stored name, which keeps the two equal.
    screen.m_LobbyAnimation = UIClips(root, {engine::AnimationClip::Create(screen.m_LobbyAnimationShow, 0.3f)});
    // Goes on before the fades are made, as in the menu panel and the speech bubble: the one group
    // lets the whole view root fade together.
    viewRoot.AddComponent<engine::CanvasGroup>();
    // The targets tell the direction: m_ShowButtons takes the view root to 0, as a panel opens,
    // and m_HideButtons brings it back to 1.
    screen.m_ShowButtons = {FadeTween(viewRoot, 0, 0.2f)};
    screen.m_HideButtons = {FadeTween(viewRoot, 1, 0.2f)};
}
} // namespace

// Registers the banner dot, then the builder of the lobby screen, then the templates of the other
// screens. The builder captures nothing and works on the root and screen it is handed, so it
// depends on no state of this call.
void RegisterLobbyTemplates() {
    // Checked first, so a repeated call leaves a dot template that is already registered as it is.
    if (!engine::Resources::HasTemplate(kBANNER_DOT))
        engine::Resources::RegisterTemplate(kBANNER_DOT, [](SceneObject& root) {
            // Turned into a rect transform before the size is set on it.
            root.GetTransform()->SetIsRect(true);
            root.GetTransform()->SetSizeDelta({24, 24});
            root.AddComponent<engine::Image>();
            root.AddComponent<engine::Toggle>();
            // The row of dots sizes its children: each asks for its own square.
            auto* element = root.AddComponent<engine::LayoutElement>();
            element->SetPreferredWidth(24);
            element->SetPreferredHeight(24);
        });
    RegisterScreenTemplate<LobbyUI>(kTAG::UICanvas, [](SceneObject& root, LobbyUI& screen) {
        Transform* r = root.GetTransform();
        UIStretch(r);
        // The scene's layers come first and the controls after them; a new layer has to be put in
        // at its right depth here.
        screen.m_LobbyBackground = Background(r);
        screen.m_CharacterSpines = {StandingCharacter(r, "Character0"), StandingCharacter(r, "Character1")};
        screen.m_CharacterIllust = Illustration(r);
        screen.m_CharacterSpeechBubble = SpeechBubble(r);
        // The sticker area is a sibling of the view root, not a child, so the stickers stay when
        // the buttons fade. The sticker panel gets the same area further down.
        SceneObject* stickers = UIChild(r, "StickerArea", {});
        UIStretch(stickers->GetTransform());
        screen.m_StickerArea = stickers;

        // Parent of the lobby's buttons and counters. What is placed in it fades with the group
        // that BuildLobbyClips adds; what should stay visible belongs beside it.
        SceneObject* viewRoot = UIChild(r, "ViewModeRoot", {});
        UIStretch(viewRoot->GetTransform());
        screen.m_ViewModeRoot = viewRoot;
        Transform* v = viewRoot->GetTransform();
        screen.m_LobbyIcon = ProfileIcon(v, {0, 1}, 150, {40, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchUserProfile(); }));
        screen.m_UserInfo = UserInformation(v, {0, 1}, {210, -30});
        PinnedButton(v, "ViewMode", {0, 0}, {140, 140}, {40, 40}, Call(screen, [](LobbyUI& s) { s.OnTouchViewMode(); }));
        // Top right, right to left: menu, notices, missions.
        PinnedButton(v, "Menu", {1, 1}, {130, 130}, {-40, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchMenuPanel(true); }));
        // Each place along the top is 150 further left, a button's 130 and a gap of 20: -40, -190,
        // -340 and so on to -940.
        PinnedButton(v, "Notice", {1, 1}, {130, 130}, {-190, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchNotice(); }));
        AddBadge(PinnedButton(v, "Mission", {1, 1}, {130, 130}, {-340, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchMission(); })),
                 "Mission");
        SceneObject* freeCoin = PinnedButton(v, "FreeVcoin", {1, 1}, {130, 130}, {-490, -30},
                                             Call(screen, [](LobbyUI& s) { s.OnTouchFreeVcoin(); }));
        // Hidden at the start. The positions are fixed, so its place at -490 stays empty and the
        // buttons to its left do not move up.
        freeCoin->SetActive(false);
        screen.m_RootOfFreeVcoin = freeCoin;
        AddBadge(PinnedButton(v, "Mail", {1, 1}, {130, 130}, {-640, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchMail(); })), "Mail");
        PinnedButton(v, "Attendance", {1, 1}, {130, 130}, {-790, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchAttendance(); }));
        PinnedButton(v, "Event", {1, 1}, {130, 130}, {-940, -30}, Call(screen, [](LobbyUI& s) { s.OnTouchEvent(); }));
        // The buttons above end at -30 - 130 = -160, so the counters start 20 below them; with
        // their height of 60 they end at -240, above the flash sale button at -270.
        screen.m_AssetSlots = AssetSlots(v, {-40, -180});
        // Made without a tap action, because the handler needs the FlashShopButton, which can be
        // added once this object exists.
        SceneObject* flashSale = PinnedButton(v, "FlashShop", {1, 1}, {130, 130}, {-40, -270}, nullptr);
        auto* flashButton = flashSale->AddComponent<FlashShopButton>();
        screen.m_FlashShopButton = flashButton;
        flashSale->GetComponent<engine::Button>()->OnClick().AddListener([button = engine::Ref<FlashShopButton>(flashButton)] {
            if (FlashShopButton* b = button.Get()) b->OnTouch();
        });
        // The first sale's time left under the button, the number of open sales on its corner.
        flashButton->m_Timer = PinnedText(flashSale->GetTransform(), "Timer", {0.5f, 0}, {130, 36}, {0, -40}, 20);
        // Timer and counter take no raycasts, so a tap on them still presses the button under
        // them.
        flashButton->m_Timer->SetRaycastTarget(false);
        // Offset by -20 and 10 from the top left corner, so the counter sticks out over the
        // button's edge.
        SceneObject* countRoot = UIPinned(flashSale->GetTransform(), "Count", {0, 1}, {70, 36}, {-20, 10});
        auto* countBack = countRoot->AddComponent<engine::Image>();
        countBack->SetColor({0.85f, 0.2f, 0.2f, 1});
        countBack->SetRaycastTarget(false);
        flashButton->m_CountText = PinnedText(countRoot->GetTransform(), "Text", {0.5f, 0.5f}, {70, 36}, {0, 0}, 22);
        flashButton->m_CountText->SetColor({1, 1, 1, 1});
        flashButton->m_CountText->SetRaycastTarget(false);
        flashButton->m_CountRoot = countRoot;
        // Counter and button are hidden separately: activating the button does not bring up the
        // counter, which needs its own call.
        countRoot->SetActive(false);
        flashSale->SetActive(false);
        // Above the battle entry: the draws and the shop.
        TutorialKey(PinnedButton(v, "Gacha", {1, 0}, {260, 160}, {-40, 290}, Call(screen, [](LobbyUI& s) { s.OnTouchGacha(); })),
                    TutorialKeys::kKEY_LOBBY_GACHA_BUTTON);
        // The draws take 260 from -40, so the shop at -320 keeps a gap of 20. Both stand at 290,
        // 30 above the battle entry, which ends at 40 + 220 = 260.
        PinnedButton(v, "Shop", {1, 0}, {260, 160}, {-320, 290}, Call(screen, [](LobbyUI& s) { s.OnTouchShop(); }));
        // Bottom right: the battle entry, large, with the character and story entries beside it.
        PinnedButton(v, "Stage", {1, 0}, {420, 220}, {-40, 40}, Call(screen, [](LobbyUI& s) { s.OnTouchStage(); }));
        // The battle entry's 420 reach to -460, so this one starts at -480, and the story entry
        // follows at -760 with the same gap of 20.
        TutorialKey(PinnedButton(v, "Characters", {1, 0}, {260, 220}, {-480, 40}, Call(screen, [](LobbyUI& s) { s.OnTouchCharacters(); })),
                    TutorialKeys::kKEY_LOBBY_CHARACTERINFORMATION_BUTTON);
        PinnedButton(v, "GuidingStory", {1, 0}, {260, 220}, {-760, 40},
                     Call(screen, [](LobbyUI& s) { s.OnTouchGuidingStory(); }));

        // These calls put the banner and the decoration menu inside the view root, so they fade
        // with the buttons.
        BuildBanner(v, screen);
        BuildDecoMenu(*viewRoot, screen);
        BuildLobbyClips(root, *viewRoot, screen);

        SceneObject* viewScreen = UIChild(r, "ViewModeScreen", {});
        UIStretch(viewScreen->GetTransform());
        // Fully transparent, yet it covers the whole screen as the button's surface, so a tap
        // anywhere on it counts. It lies outside the view root and does not depend on that root
        // being visible.
        viewScreen->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        viewScreen->AddComponent<engine::Button>()->OnClick().AddListener(
            Call(screen, [](LobbyUI& s) { s.OnTouchViewModeScreen(); }));
        viewScreen->SetActive(false);
        screen.m_ViewModeScreen = viewScreen;

        // The panels are children of the screen's root and are made after the view root, so the
        // fade of the lobby's buttons does not take them along.
        BuildMenuPanel(r, screen);
        screen.m_LobbyChangePanel = Brackwen::Lobby::BuildChangePanel(r);
        // Receives the second result of BuildStickerPanel: it goes in as null and is stored as the
        // screen's m_LobbyStickerPopup afterwards.
        Transform* stickerPlace = nullptr;
        Brackwen::Lobby::LobbyStickerPanel* stickerPanel = BuildStickerPanel(r, stickers->GetTransform(), stickerPlace);
        // The link back to the screen, which the panel's builder is not given.
        stickerPanel->m_LobbyUI = &screen;
        screen.m_LobbyStickerPanel = stickerPanel;
        screen.m_LobbyStickerPopup = stickerPlace;
    });
    // From here on the calls pass nothing to each other; a further screen's template gets its own
    // line in this list.
    Brackwen::Lobby::RegisterCustomisationTemplates();
    LobbyGuidingStory::RegisterTemplate();
    DailyRewardFullPopup::RegisterTemplate();
    MonthlyPackagePopup::RegisterTemplate();
    GachaPickupPopup::RegisterTemplate();
    RegisterFlashSaleTemplates();
    RegisterMissionTemplates();
    RegisterMailTemplates();
    RegisterSettingTemplates();
    RegisterStickerTemplates();
    // The menu's targets of other features: their plain templates, which a pack entry may name.
    Gacha::RegisterTemplate();
    UserProfile::RegisterTemplate();
    AchievementMenuFullPopup::RegisterTemplate();
    TipFullPopup::RegisterTemplate();
    EventUI::RegisterTemplate();
    DailyReward::RegisterTemplate();
    Shop::RegisterTemplate();
    CombinationSelect::RegisterTemplate();
    AIChatting::RegisterTemplate();
}
