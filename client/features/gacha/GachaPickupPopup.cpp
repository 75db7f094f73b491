/*
 * Fills, counts down and closes a pick-up banner's advert, and builds its layout in code.
 * UpdatePopup looks up the banner, esper and guide and then calls FixedUpdate, which keeps the
 * remaining time current. The close button, the move button and the banner's end all lead to
 * OnEscapeEvent, which lets the closing through once and saves the block if it is ticked. The hide
 * clip's event then calls OnHideAnimationEnd, which destroys the popup, so the clip names and the
 * event name must agree between RegisterTemplate and the methods.
 */
#include "client/features/gacha/GachaPickupPopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaBanners.h"
#include "client/features/gacha/GachaGuidingStory.h"
#include "client/features/gacha/GachaGuidingStoryPreview.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/app/LobbyNavigation.h"

void GachaPickupPopup::Initialization() {
    SUI::Initialization();
    // Only its buttons and the banner's end close the advert.
    IsEscapeEvent = false;
    // This name must match the event that RegisterTemplate puts on the hide clip. Otherwise the
    // clip would play out and nothing would destroy the popup.
    RegisterAction(kEVENT_HIDE_END, [this] { OnHideAnimationEnd(); });
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Play(m_AnimationNameShow);
}

void GachaPickupPopup::UpdatePopup(const GachaPopupData& data) {
    // Kept for closing time, when OnEscapeEvent records the block under this index.
    m_GachaPopupIndex = data.Index;
    TableManager* tables = TableManager::Instance();
    // May be null for an unknown ID; FixedUpdate then does nothing, so there is no countdown and
    // no closing by time.
    m_GachaData = tables->GetGachaData(data.GACHAID);
    TextManager* texts = TextManager::Instance();
    if (engine::Text* title = m_PickupTitle.Get()) title->SetText(texts->GetBundleText(data.TitleText_DESC));
    if (engine::Text* subtitle = m_PickupSubtitle.Get()) subtitle->SetText(texts->GetBundleText(data.TopText_DESC));
    if (engine::Image* picture = m_PickupMainImage.Get()) ResourcesLoad::UpdateGachaTexture(picture, data.GachaImage, true);
    if (GachaGuidingStory* strip = m_GuidingStory.Get()) strip->UpdateGuidingStory(data.ActorID);
    if (GachaPickupLabel* esper = m_EsperLabel.Get()) esper->UpdateLabel(m_GachaData, tables->GetActorData(data.ActorID));
    if (GachaPickupLabel* guide = m_GuideLabel.Get()) {
        const GuideData* row = tables->GetGuideData(data.GuideID);
        // The guide is optional. The label is switched both ways, so a second call with a guide
        // brings back a label hidden by an earlier one.
        guide->GetSceneObject()->SetActive(row != nullptr);
        if (row) guide->UpdateLabel(m_GachaData, row);
    }
    // Called directly so that the time left shows at once and not only at the next fixed step. A
    // banner that is already over starts closing here.
    FixedUpdate();
}

void GachaPickupPopup::FixedUpdate() {
    // Stops the countdown while the hide clip plays, and covers steps that run before UpdatePopup
    // has set the banner.
    if (m_IsEscaped || !m_GachaData) return;
    int64_t closeTime = 0;
    // A banner that yields no close date leaves the time text alone and never closes the advert by
    // itself.
    if (!m_GachaData->CloseDateEpoch(closeTime)) return;
    const std::string rest = Gacha::GetGachaRestTime(closeTime);
    // An empty text is taken to mean that the time has run out; returning here keeps it from
    // blanking the label during the hide.
    if (rest.empty()) {
        OnEscapeEvent();
        return;
    }
    if (engine::Text* text = m_PickupRestTime.Get()) text->SetText(rest);
}

void GachaPickupPopup::OnEscapeEvent() {
    // The hide takes time, so a second tap or the banner's end can arrive during it. Only the
    // first gets past this line.
    if (m_IsEscaped) return;
    m_IsEscaped = true;
    IsEscapeEvent = false;
    // The tick is read only on closing, so ticking and unticking beforehand writes nothing.
    // Without local user data the advert still closes, and the block is not recorded.
    if (engine::Toggle* block = m_ToggleBlockToday.Get(); block && block->IsOn()) {
        if (const std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData()) {
            local->SetBlockGachaPopup(m_GachaPopupIndex);
            local->Save();
        }
    }
    engine::Animation* animation = m_RootAnimation.Get();
    // Destruction hangs on the clip's event, so without an animation or a hide clip it has to be
    // called directly or the popup would stay.
    if (animation && animation->GetClip(m_AnimationNameHide)) animation->Play(m_AnimationNameHide);
    else OnHideAnimationEnd();
}

// Callers must not use the popup after this; OnEscapeEvent calls it as its last statement.
void GachaPickupPopup::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<GachaPickupPopup>(); }

void GachaPickupPopup::OnTouchMoveGacha() {
    if (m_IsEscaped) return;
    // The screen may be created after the advert has been destroyed, so the callback holds a Ref
    // and not a bare this. If the advert is gone by then, the gacha screen still opens, only
    // without the notice to change tab.
    engine::Ref<GachaPickupPopup> self(this);
    PrefabCreator::CreateOrGetBundleSUI<Gacha>([self](Gacha* gacha) {
        LobbyNavigation::HideUntil(gacha->OnClose);
        // The banners are filled before the tab notice, which refers to one of them, and the
        // screen is shown last, once both are done.
        gacha->UpdateBanners(0);
        if (GachaPickupPopup* advert = self.Get()) gacha->ReceiveObject(Gacha::kNOTIFY::UpdateGachaTab, advert);
        gacha->Show();
    });
    OnEscapeEvent();
}

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

constexpr int kTEXT_BLOCK_TODAY = 352155;
constexpr int kTEXT_MOVE_GACHA = 352156;
constexpr float kCLIP_SHOW = 0.2f;
// Short: the arrival queue goes on when the advert is gone.
constexpr float kCLIP_HIDE = 0.05f;

// Builds a pinned text that ignores touches, so that a caption lying over a button or toggle does
// not take the tap meant for it.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 at, float fontSize, Align alignment,
                    engine::Color colour = UIPalette::kPAPER) {
    auto* text = UIPinned(parent, name, corner, size, at)->AddComponent<engine::Text>();
    UITextStyle(text, fontSize, alignment, false);
    text->SetColor(colour);
    text->SetRaycastTarget(false);
    return text;
}

GachaPickupLabel* PickupLabel(Transform* parent, const char* name, Vector2 at) {
    SceneObject* root = UIPinned(parent, name, UIAnchor::kRIGHT, {400, 96}, at);
    auto* label = root->AddComponent<GachaPickupLabel>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    engine::Ref<GachaPickupLabel> self(label);
    // The listener holds a Ref, so a tap on a label that has been destroyed does nothing.
    root->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (auto* l = self.Get()) l->OnTouchLabel();
    });
    Transform* r = root->GetTransform();
    label->m_GradeImage = UIPinned(r, "Grade", UIAnchor::kLEFT, {90, 40}, {10, 0})->AddComponent<engine::Image>();
    SceneObject* box = UIPinned(r, "ElementBox", UIAnchor::kLEFT, {46, 46}, {110, 0});
    box->AddComponent<engine::Image>();
    label->m_ElementalIconBox = box->AddComponent<UIGradient>();
    label->m_ElementalIcon = UIChild(box->GetTransform(), "Element", {40, 40})->AddComponent<engine::Image>();
    // The columns run on from each other: grade 10 to 100, element box 110 to 156, texts 166 to
    // 396, within a width of 400. Widening one means moving those after it.
    label->m_NameText = Label(r, "Name", UIAnchor::kLEFT, {230, 48}, {166, 14}, 28, Align::Left);
    label->m_SubName = Label(r, "SubName", UIAnchor::kLEFT, {230, 34}, {166, -26}, 20, Align::Left);
    return label;
}
} // namespace

void GachaPickupPopup::RegisterTemplate() {
    GachaGuidingStoryPreview::RegisterTemplate();
    RegisterScreenTemplate<GachaPickupPopup>(kTAG::PopupCanvas, [](SceneObject& root, GachaPickupPopup& popup) {
        Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
        SceneObject* board = UIChild(rect, "Board", {1400, 860});
        Transform* b = board->GetTransform();
        popup.m_PickupMainImage = board->AddComponent<engine::Image>();
        // Created before the texts so that it lies behind them. It reaches just past the last one:
        // the rest time starts 172 down and is 46 high, ending at 218 of 240.
        SceneObject* shade = UIPinned(b, "Shade", UIAnchor::kTOP_LEFT, {900, 240}, {0, 0});
        shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.45f});
        shade->GetComponent<engine::Image>()->SetRaycastTarget(false);
        popup.m_PickupSubtitle = Label(b, "Subtitle", UIAnchor::kTOP_LEFT, {860, 50}, {40, -30}, 30, Align::Left, UIPalette::kORANGE_DEEP);
        popup.m_PickupTitle = Label(b, "Title", UIAnchor::kTOP_LEFT, {860, 80}, {40, -84}, 50, Align::Left);
        popup.m_PickupRestTime = Label(b, "RestTime", UIAnchor::kTOP_LEFT, {860, 46}, {40, -172}, 28, Align::Left);
        popup.m_EsperLabel = PickupLabel(b, "EsperLabel", {-40, 60});
        // The two labels sit 116 apart and are 96 high, which leaves a gap of 20.
        popup.m_GuideLabel = PickupLabel(b, "GuideLabel", {-40, -56});

        SceneObject* strip = UIPinned(b, "GuidingStory", UIAnchor::kBOTTOM_LEFT, {740, 140}, {40, 120});
        strip->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
        popup.m_GuidingStory = GachaGuidingStory::Build(*strip, 3, {232, 130}, 22);

        SceneObject* block = UIPinned(b, "BlockToday", UIAnchor::kBOTTOM_LEFT, {560, 64}, {40, 30});
        // Fully transparent, but it gives the toggle the whole 560 by 64 row to be touched and not
        // just the box.
        block->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        auto* toggle = block->AddComponent<engine::Toggle>();
        SceneObject* box = UIPinned(block->GetTransform(), "Box", UIAnchor::kLEFT, {52, 52}, {0, 0});
        box->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
        auto* check = UIChild(box->GetTransform(), "Check", {34, 34})->AddComponent<engine::Image>();
        check->SetColor(UIPalette::kORANGE_DEEP);
        toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(check));
        // Starts unticked, so closing the advert blocks nothing unless the player asks for it.
        toggle->SetIsOnWithoutNotify(false);
        auto* caption = Label(block->GetTransform(), "Label", UIAnchor::kLEFT, {490, 56}, {66, 0}, 28, Align::Left);
        caption->SetText(TextManager::Instance()->GetBundleText(kTEXT_BLOCK_TODAY));
        popup.m_ToggleBlockToday = toggle;

        // The button listeners outlive this builder call, so they hold a Ref to the popup and not
        // the reference parameter.
        engine::Ref<GachaPickupPopup> self(&popup);
        SceneObject* go = UIButtonChild(b, "MoveGacha", {340, 100}, {}, [self] {
            if (auto* p = self.Get()) p->OnTouchMoveGacha();
        });
        UIPlace(go, UIAnchor::kBOTTOM_RIGHT, {340, 100}, {-40, 30});
        go->GetComponent<engine::Image>()->SetColor(UIPalette::kORANGE_DEEP);
        Label(go->GetTransform(), "Label", UIAnchor::kCENTER, {320, 80}, {0, 0}, 32, Align::Center, UIPalette::kINK)
            ->SetText(TextManager::Instance()->GetBundleText(kTEXT_MOVE_GACHA));
        // Calls OnEscapeEvent itself, so it works although Initialization turns IsEscapeEvent off.
        SceneObject* close = UIButtonChild(b, "Close", {100, 90}, {}, [self] {
            if (auto* p = self.Get()) p->OnEscapeEvent();
        });
        UIPlace(close, UIAnchor::kTOP_RIGHT, {100, 90}, {-20, -20});
        Label(close->GetTransform(), "Label", UIAnchor::kCENTER, {90, 80}, {0, 0}, 44, Align::Center, UIPalette::kINK)->SetText("X");

        auto* animation = root.AddComponent<engine::Animation>();
        // Initialization starts the show clip by name, so nothing should play before it.
        animation->SetPlayAutomatically(false);
        animation->AddClip(engine::AnimationClip::Create(popup.m_AnimationNameShow, kCLIP_SHOW, engine::kWRAP_MODE::Once));
        auto hide = engine::AnimationClip::Create(popup.m_AnimationNameHide, kCLIP_HIDE, engine::kWRAP_MODE::Once);
        // The event sits at the clip's very end. The same constant sets length and event time, so
        // changing it moves both together.
        hide->AddEvent(engine::AnimationEvent(kCLIP_HIDE, kEVENT_HIDE_END));
        animation->AddClip(hide);
        popup.m_RootAnimation = animation;
    });
}
