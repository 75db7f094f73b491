/*
 * Builds the gacha result screens in code: the overview with its slots, and the esper and guide
 * pages with their intros and toasts. Each registration hands over a builder that receives a root
 * object and its component, creates the children and stores them in the component's fields. The
 * clips made here are given only a length and named events, so they serve as timelines that call
 * back into the component on the same object; the event names must match the handlers there.
 * Buttons hold a Ref to their screen and look it up at each press. GachaResult::RegisterTemplate
 * is the entry that registers them all.
 */
#include "client/features/gacha/GachaProgressBar.h"
#include "client/features/gacha/GachaResult.h"
#include "client/features/gacha/GachaResultPages.h"
#include "client/features/gacha/GachaResultSlot.h"
#include "client/features/gacha/GachaStart.h"
#include "client/features/gacha/GachaTemplateBricks.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/ui/common/RewardItem.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialButton.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

namespace {
constexpr int kTEXT_CLOSE = 300132;
constexpr int kTEXT_SKIP = 300104;
constexpr int kREGULAR_TICKET = 1006001;
constexpr int kPICKUP_TICKET = 1004001;
constexpr int kCURRENCY_GEM = 1002001;
// Clip lengths and where their events sit.
constexpr float kBEGIN_SECONDS = 0.5f;
// Inside the 0.5 s begin clip, so the slots start 0.1 s before that clip is over. A value above
// kBEGIN_SECONDS would put the event past the clip's end.
constexpr float kSHOWING_SLOTS_AT = 0.4f;
constexpr float kEND_SECONDS = 0.4f;
constexpr float kSLOT_BEGIN_SECONDS = 0.5f;
// Sets the rhythm of the overview, since a slot's successor starts at this point and not at the
// end of the clip. With ten slots the last one starts at 9 x 0.15 = 1.35 s and ends its begin clip
// at 1.85 s, where waiting for full clips would take 5 s.
constexpr float kSLOT_SKIP_POINT_AT = 0.15f;
constexpr float kSLOT_LOOP_SECONDS = 1.5f;
constexpr Vector2 kSLOT_SIZE{250, 250};

using gachatemplate::ButtonLabel;
using templatebricks::Label;

// For pictures that are only looked at: with raycasts off, presses pass through to whatever button
// lies beneath. An image added without this helper has to turn them off itself.
engine::Image* Fill(Transform* parent, const char* name, Vector2 size, Vector2 at, engine::Color colour) {
    auto* image = UIChild(parent, name, size, at)->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

// One grade's look: frame colour by grade, picture, class, team, element, items.
GachaResultSlotByGrade* GradeLook(Transform* parent, kGRADE grade, const char* name, engine::Color frame) {
    // The look's component, its clips and its frame share this one object, or hang below it, so
    // switching the object on or off shows or hides the whole look.
    SceneObject* root = UIChild(parent, name, kSLOT_SIZE);
    auto* look = root->AddComponent<GachaResultSlotByGrade>();
    Transform* t = root->GetTransform();
    Fill(t, "Frame", kSLOT_SIZE, {}, frame);
    look->m_CharacterImage = Fill(t, "Character", {234, 150}, {0, 42}, {1, 1, 1, 1});
    look->m_TypeText = Label(t, "Type", {150, 30}, {-40, -52}, 20, engine::kTEXT_ALIGNMENT::Left);
    look->m_TeamLogo = Fill(t, "TeamLogo", {44, 44}, {92, 92}, {1, 1, 1, 1});
    SceneObject* typeRoot = UIChild(t, "EsperType", {40, 40}, {-96, 92});
    look->m_EsperTypeRoot = typeRoot;
    look->m_EsperTypeIcon = Fill(typeRoot->GetTransform(), "Icon", {40, 40}, {}, {1, 1, 1, 1});
    SceneObject* newTag = UIChild(t, "New", {70, 30}, {-84, 52});
    newTag->AddComponent<engine::Image>()->SetColor({1, 0.3f, 0.3f, 1});
    Label(newTag->GetTransform(), "Text", {66, 28}, {}, 18)->SetText("NEW");
    look->m_NewTag = newTag;
    SceneObject* items = UIChild(t, "DuplicateReward", {234, 58}, {0, -92});
    look->m_DuplicateRewardRoot = items;
    auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(6);
    // With size control and forced expansion off, the icons keep their own size and sit together
    // in the middle, however few there are.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    look->m_DuplicateRewardGroup = items->GetTransform();
    // The grade's name is part of the clip names, such as GachaResultSlot_Begin_SR, and the look
    // later plays its clips by these stored strings. Clip and field are filled from the same
    // string so they cannot drift apart.
    look->m_SlotAniamtionBegin = std::string("GachaResultSlot_Begin_") + name;
    look->m_SlotAniamtionLoop = std::string("GachaResultSlot_Loop_") + name;
    auto begin = engine::AnimationClip::Create(look->m_SlotAniamtionBegin, kSLOT_BEGIN_SECONDS, engine::kWRAP_MODE::Once);
    // The look's Awake registers its handlers under these same constants. The skip point lets the
    // next slot start while this one is still moving; the event at the very end hands over to the
    // loop clip.
    begin->AddEvent(engine::AnimationEvent(kSLOT_SKIP_POINT_AT, GachaResultSlotByGrade::kSKIP_POINT));
    begin->AddEvent(engine::AnimationEvent(kSLOT_BEGIN_SECONDS, GachaResultSlotByGrade::kBEGIN_END));
    look->m_SlotAniamtion =
        UIClips(*root, {begin, engine::AnimationClip::Create(look->m_SlotAniamtionLoop, kSLOT_LOOP_SECONDS, engine::kWRAP_MODE::Loop)});
    // Looks start hidden; GachaResultSlot::UpdateSlot switches on the one it selects.
    root->SetActive(false);
    (void)grade;
    return look;
}

void RegisterSlot() {
    RegisterScreenTemplate<GachaResultSlot>(kTAG::PopupCanvas, [](SceneObject& root, GachaResultSlot& slot) {
        root.GetTransform()->SetSizeDelta(kSLOT_SIZE);
        Transform* t = root.GetTransform();
        // A grade that is not listed here gets no look, and a result of that grade leaves the slot
        // empty.
        const std::pair<kGRADE, engine::Color> looks[] = {
            {kGRADE::R, {0.25f, 0.45f, 0.8f, 1}}, {kGRADE::SR, {0.55f, 0.3f, 0.85f, 1}}, {kGRADE::SSR, {0.95f, 0.73f, 0.27f, 1}}};
        for (const auto& [grade, colour] : looks) {
            // Whatever is neither R nor SR is named SSR, so a further grade in the list needs its
            // own case here, or its clips would share the SSR names.
            const char* name = grade == kGRADE::R ? "R" : grade == kGRADE::SR ? "SR" : "SSR";
            slot.m_Slots.push_back({grade, engine::Ref<GachaResultSlotByGrade>(GradeLook(t, grade, name, colour))});
        }
    });
}

void RegisterResult() {
    RegisterScreenTemplate<GachaResult>(kTAG::PopupCanvas, [](SceneObject& root, GachaResult& result) {
        Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.1f, 0.95f});
        engine::Ref<GachaResult> self(&result);
        // Turns a GachaResult method into a button handler. The Ref is resolved at the press, not
        // at building time, so a press that comes after the screen is gone does nothing.
        auto call = [self](void (GachaResult::*touch)()) {
            return [self, touch] {
                if (GachaResult* r = self.Get()) (r->*touch)();
            };
        };

        SceneObject* fixed = UIChild(rect, "Fixed", {});
        UIStretch(fixed->GetTransform());
        result.m_FixedRoot = fixed;
        Transform* f = fixed->GetTransform();
        // The rows are 170 + 95 = 265 apart and a slot is 250 high, which leaves a gap of 15
        // between them.
        const float rowY[] = {170, -95};
        for (int i = 0; i < 2; ++i) {
            // The width is that of five slots and the four gaps between them: 5 x 250 + 4 x 20 =
            // 1330. It has to follow the slot size, the spacing and the 5 stored with the row
            // below.
            SceneObject* rowObject = UIChild(f, i == 0 ? "Row1" : "Row2", {1330, kSLOT_SIZE.y}, {0, rowY[i]});
            auto* row = rowObject->AddComponent<engine::HorizontalLayoutGroup>();
            row->SetSpacing(20);
            row->SetChildControlWidth(false);
            row->SetChildControlHeight(false);
            row->SetChildForceExpandWidth(false);
            row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
            result.m_SlotRoots.push_back({5, rowObject->GetTransform()});
        }

        result.m_ProgressBar = GachaProgressBar::Build(f, {-540, -300});
        // The currency bar sits top left: the skip buttons of the overview and the pages share the top right.
        SceneObject* assets = UIPinned(f, "AssetSlots", {0, 1}, {480, 60}, {20, -20});
        // Moves on by 240, half the bar's width, and only after a slot was made: if the first one
        // fails, the second takes position 0 and no hole is left.
        float slotX = 0;
        for (int i = 0; i < 2; ++i) {
            CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(assets->GetTransform(), slotX);
            if (!slot) continue;
            slotX -= 240;
            result.m_AssetSlots.emplace_back(slot);
        }
        // Both lists have two entries, as many as the slots built above, and differ only in the
        // ticket that comes first.
        result.m_LimitedAssetSlots = {{CommonAssetSlot::kASSETS::Custom, kPICKUP_TICKET}, {CommonAssetSlot::kASSETS::Custom, kCURRENCY_GEM}};
        result.m_RegularAssetSlots = {{CommonAssetSlot::kASSETS::Custom, kREGULAR_TICKET}, {CommonAssetSlot::kASSETS::Custom, kCURRENCY_GEM}};

        SceneObject* skip = UIButtonChild(f, "Skip", {160, 60}, {}, call(&GachaResult::OnTouchSkip));
        UIPlace(skip, UIAnchor::kTOP_RIGHT, {160, 60}, {-20, -20});
        ButtonLabel(skip, kTEXT_SKIP, 26);
        result.m_SkipButtonRoot = skip;

        SceneObject* ends = UIChild(f, "EndButtons", {760, 100}, {260, -300});
        // One group over both end buttons, so that their opacity and input can be changed
        // together.
        result.m_CanvasGroupOfEndButtons = ends->AddComponent<engine::CanvasGroup>();
        Transform* e = ends->GetTransform();
        SceneObject* close = UIButtonChild(e, "Close", {300, 90}, {-200, 0}, call(&GachaResult::OnTouchClose));
        auto* closeMarker = close->AddComponent<TutorialButton>();
        closeMarker->Key = TutorialKeys::kKEY_GACHA_ESCAPE_RESULT_BUTTON;
        closeMarker->Button = close->GetComponent<engine::Button>();
        ButtonLabel(close, kTEXT_CLOSE, 30);
        SceneObject* pull = UIButtonChild(e, "Pull", {340, 90}, {180, 0}, call(&GachaResult::OnTouchPull));
        result.m_PullButtonRoot = pull;
        Transform* p = pull->GetTransform();
        result.m_TicketImage = Fill(p, "Ticket", {56, 56}, {-130, 0}, {1, 1, 1, 1});
        result.m_PullButtonMesssageText = Label(p, "Message", {230, 50}, {30, 16}, 24);
        result.m_PullButtonMesssageText->SetColor({0.1f, 0.1f, 0.12f, 1});
        result.m_PullButtonRepeatText = Label(p, "Repeat", {230, 30}, {30, -26}, 20);
        result.m_PullButtonRepeatText->SetColor({0.1f, 0.1f, 0.12f, 1});

        result.m_AnimationNameBegin = "GachaResult_Begin";
        result.m_AnimationNameEnd = "GachaResult_End";
        result.m_AnimationEndPlayDelay = 0.3f;
        auto begin = engine::AnimationClip::Create(result.m_AnimationNameBegin, kBEGIN_SECONDS, engine::kWRAP_MODE::Once);
        begin->AddEvent(engine::AnimationEvent(kSHOWING_SLOTS_AT, GachaResult::kSHOWING_SLOTS));
        auto end = engine::AnimationClip::Create(result.m_AnimationNameEnd, kEND_SECONDS, engine::kWRAP_MODE::Once);
        // Placed at the clip's own length, so the end handler is called when the closing clip is
        // through; changing kEND_SECONDS moves both.
        end->AddEvent(engine::AnimationEvent(kEND_SECONDS, GachaResult::kEND_ANIMATION));
        // The clips go on the root, the object that carries GachaResult, so that their events find
        // its handlers.
        result.m_Animation = UIClips(root, {begin, end});
    });
}
} // namespace

// One call covers everything the result flow shows, GachaStart included. A new page has to be
// added here as well to get its template.
void GachaResult::RegisterTemplate() {
    RegisterSlot();
    RegisterResult();
    GachaResultEsper::RegisterTemplate();
    GachaResultGuide::RegisterTemplate();
    GachaStart::RegisterTemplate();
}

namespace {
constexpr float kPAGE_SECONDS = 2.0f;
constexpr float kINTRO_SECONDS = 0.8f;

// The page's clip: flare, grade sound and new tag along the way, its end last.
std::shared_ptr<engine::AnimationClip> PageClip(const std::string& name) {
    // The first three events have fixed times while the last follows kPAGE_SECONDS, so the page
    // length must stay above 1.2 s. The order matters when the next button cuts the clip short: a
    // jump at 0.8 s finds the flare and the sound already past and only the new tag still to run.
    auto clip = engine::AnimationClip::Create(name, kPAGE_SECONDS, engine::kWRAP_MODE::Once);
    clip->AddEvent(engine::AnimationEvent(0.3f, "OnFlareParticle"));
    clip->AddEvent(engine::AnimationEvent(0.6f, "OnPlaySSRSound"));
    clip->AddEvent(engine::AnimationEvent(1.2f, "OnNewTag"));
    clip->AddEvent(engine::AnimationEvent(kPAGE_SECONDS, "OnAnimationEnd"));
    return clip;
}

// A template because OnTouchNext is declared by each page class on its own and not by their shared
// base; the page type also has to offer OnTouchSkip and m_SkipButton.
template <typename Page>
void PageButtons(Transform* rect, Page& page) {
    engine::Ref<Page> self(&page);
    SceneObject* next = UIButtonChild(rect, "Next", {}, {}, [self] {
        if (Page* p = self.Get()) p->OnTouchNext();
    });
    UIStretch(next->GetTransform());
    // Fully transparent but still a press target, so a touch anywhere on the page counts as next.
    next->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // Created after the full-size next button and so lies above it; in the opposite order the next
    // button would take the presses meant for skip.
    SceneObject* skip = UIButtonChild(rect, "Skip", {160, 60}, {}, [self] {
        if (Page* p = self.Get()) p->OnTouchSkip();
    });
    UIPlace(skip, UIAnchor::kTOP_RIGHT, {160, 60}, {-20, -20});
    ButtonLabel(skip, kTEXT_SKIP, 26);
    // The group is what the page fades, taking the button and its label along together.
    page.m_SkipButton = skip->AddComponent<engine::CanvasGroup>();
}

template <typename Page>
void PageCommon(Transform* t, Page& page) {
    page.m_TeamBackground = Fill(t, "TeamBackground", {1560, 720}, {}, {1, 1, 1, 0.35f});
    // Stretching makes the background follow its parent, so the size passed to Fill is just a
    // starting value.
    UIStretch(page.m_TeamBackground->GetTransform());
    page.m_TeamLogo = Fill(t, "TeamLogo", {120, 120}, {-680, 260}, {1, 1, 1, 1});
    SceneObject* newLabel = UIChild(t, "New", {110, 44}, {-700, 170});
    newLabel->AddComponent<engine::Image>()->SetColor({1, 0.3f, 0.3f, 1});
    Label(newLabel->GetTransform(), "Text", {100, 40}, {}, 26)->SetText("NEW");
    page.m_NewLabel = newLabel;
    SceneObject* flare = UIChild(t, "Flare", {600, 600});
    flare->AddComponent<engine::Image>()->SetColor({1, 0.95f, 0.7f, 0.15f});
    // Set by hand because this image is not made with Fill; the 600 x 600 flare would otherwise
    // take presses in the middle of the page.
    flare->GetComponent<engine::Image>()->SetRaycastTarget(false);
    page.m_FlareParticle.emplace_back(flare);
    // The height fits the toasts exactly: three of 80 with two gaps of 10 make 260. Another toast
    // or a larger spacing needs a taller column.
    SceneObject* toasts = UIChild(t, "Toasts", {420, 260}, {480, -235});
    auto* column = toasts->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(10);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    for (int i = 0; i < 3; ++i) {
        SceneObject* toastObject = UIChild(toasts->GetTransform(), "Toast", {420, 80});
        toastObject->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        auto* toast = toastObject->AddComponent<GachaToastPopup>();
        Transform* tt = toastObject->GetTransform();
        toast->m_ItemClass = Label(tt, "Class", {300, 30}, {50, 18}, 20, engine::kTEXT_ALIGNMENT::Left);
        toast->m_ItemName = Label(tt, "Name", {300, 34}, {50, -16}, 24, engine::kTEXT_ALIGNMENT::Left);
        // Without the prefab the toast is still built, with its two texts but an empty
        // m_RewardItem. The icon is instantiated as the toast's own child and not taken from the
        // pool, so it stays with the toast for good.
        if (auto prefab = engine::Resources::Load(PrefabPaths::GetPath<RewardItem>())) {
            SceneObject* icon = engine::Instantiate(*prefab, tt);
            icon->GetTransform()->SetAnchoredPosition({-160, 0});
            icon->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
            toast->m_RewardItem = icon->GetComponent<RewardItem>();
        }
        toast->m_AnimationNameShow = "GachaToast_Show";
        // No events here: unlike the page and intro clips, this one calls nothing back when it
        // ends.
        toast->m_RootAnimation = UIClips(*toastObject, {engine::AnimationClip::Create(toast->m_AnimationNameShow, 0.3f, engine::kWRAP_MODE::Once)});
        toastObject->SetActive(false);
        page.m_RewardToasts.emplace_back(toast);
    }
}

template <typename Intro>
Intro* IntroWidget(Transform* parent, const char* name, Vector2 size, engine::Color colour) {
    SceneObject* root = UIChild(parent, name, size);
    root->AddComponent<engine::Image>()->SetColor(colour);
    auto* intro = root->AddComponent<Intro>();
    // The clip's name comes from the widget's, for example GachaEsperType_Show, and is kept in the
    // field that the intro plays from. Two intros built under one name would have equal clip
    // names, so each call passes its own.
    intro->m_AnimationName = std::string(name) + "_Show";
    auto clip = engine::AnimationClip::Create(intro->m_AnimationName, kINTRO_SECONDS, engine::kWRAP_MODE::Once);
    // Sent at the very end of the clip. The intro's next button calls the same OnAnimationEnd, so
    // waiting and pressing lead down one path.
    clip->AddEvent(engine::AnimationEvent(kINTRO_SECONDS, GachaResultIntro::kANIMATION_END));
    intro->m_Animation = UIClips(*root, {clip});
    engine::Ref<Intro> self(intro);
    // As large as the intro itself, so a press outside the widget does not reach this button.
    SceneObject* next = UIButtonChild(root->GetTransform(), "Next", size, {}, [self] {
        if (Intro* i = self.Get()) i->OnTouchNext();
    });
    next->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    SceneObject* skip = UIButtonChild(root->GetTransform(), "Skip", {160, 60}, {}, [self] {
        if (Intro* i = self.Get()) i->OnTouchSkip();
    });
    UIPlace(skip, UIAnchor::kTOP_RIGHT, {160, 60}, {-20, -20});
    ButtonLabel(skip, kTEXT_SKIP, 26);
    // Deactivated as the last step, once clip and buttons are in place; an intro is seen only
    // after it is shown.
    root->SetActive(false);
    return intro;
}
} // namespace

void GachaResultEsper::RegisterTemplate() {
    RegisterScreenTemplate<GachaResultEsper>(kTAG::PopupCanvas, [](SceneObject& rootObject, GachaResultEsper& page) {
        Transform* rect = rootObject.GetTransform();
        UIStretch(rect);
        rootObject.AddComponent<engine::Image>()->SetColor({0.04f, 0.04f, 0.08f, 1});
        // The art gets a child of its own so that it can be hidden while the page's root stays
        // active. The root carries the clips and the intros, which are needed while the art is
        // still out of sight.
        SceneObject* body = UIChild(rect, "Root", {});
        UIStretch(body->GetTransform());
        body->AddComponent<engine::Canvas>();
        page.m_Root = body;
        Transform* b = body->GetTransform();
        // Built into the body, so logo, new label, flare and toasts are hidden and shown along
        // with the art.
        PageCommon(b, page);
        page.m_EsperStanding = Fill(b, "Standing", {620, 700}, {}, {1, 1, 1, 1});
        // Same size and place as the standing picture, laid over it at a quarter of its opacity;
        // if one of the two is moved, the other has to move with it.
        page.m_EsperStandingAdditive = Fill(b, "StandingAdditive", {620, 700}, {}, {1, 1, 1, 0.25f});
        page.m_EsperName = Label(b, "Name", {520, 70}, {-480, -150}, 48, engine::kTEXT_ALIGNMENT::Left);
        page.m_EsperNameUppercase = Label(b, "NameUpper", {520, 40}, {-480, -200}, 26, engine::kTEXT_ALIGNMENT::Left);
        // The numbers 1 and 2 name the page layouts and return in the clip loop further down. A
        // third layout needs a photo strip here and a clip for each grade there.
        for (int number = 1; number <= 2; ++number) {
            SceneObject* photos = UIChild(b, number == 1 ? "Photos1" : "Photos2", {300, 420}, {number == 1 ? 480.0f : -380.0f, 110});
            auto* strip = photos->AddComponent<GachaResultEsperPhotos>();
            Transform* pt = photos->GetTransform();
            for (int photo = 1; photo <= 2; ++photo) {
                // The photos are 150 high and 160 apart, so 10 stays free between them. The
                // picture inside is 16 smaller each way, which leaves a border of 8 all round in
                // which the element's gradient shows.
                engine::Image* back = Fill(pt, photo == 1 ? "Photo1" : "Photo2", {280, 150}, {0, photo == 1 ? 120.0f : -40.0f}, {1, 1, 1, 1});
                auto* gradient = back->GetSceneObject()->AddComponent<UIGradient>();
                engine::Image* image = Fill(back->GetTransform(), "Image", {264, 134}, {}, {1, 1, 1, 1});
                strip->m_Photos.push_back({photo, image, gradient});
            }
            engine::Image* line = Fill(pt, "Line", {280, 4}, {0, -130}, {1, 1, 1, 1});
            strip->m_ElementalGraphics.emplace_back(line);
            strip->m_SkillIcon = Fill(pt, "SkillIcon", {64, 64}, {-108, -176}, {1, 1, 1, 1});
            strip->m_CharacterIPText = Label(pt, "IP", {200, 40}, {40, -176}, 20, engine::kTEXT_ALIGNMENT::Left);
            // Both strips start hidden, as a page uses the one of its layout.
            photos->SetActive(false);
            page.m_Photos.push_back({number, strip});
        }
        engine::Image* elementBand = Fill(b, "ElementBand", {1560, 6}, {0, -300}, {1, 1, 1, 1});
        page.m_ElementalGraphics.emplace_back(elementBand);
        // Relies on the elements having the values 1 to 7 in the enum; a new one needs a higher
        // bound. All icons stand on the same spot, so no more than one should be active at a time.
        for (int element = 1; element <= 7; ++element) {
            const auto kind = static_cast<kELEMENTAL>(element);
            SceneObject* icon = UIChild(b, ("Element" + std::to_string(element)).c_str(), {64, 64}, {-600, 170});
            ResourcesLoad::UpdateElementalIcon(icon->AddComponent<engine::Image>(), kind, false);
            icon->SetActive(false);
            page.m_ElementalIcons.push_back({kind, icon});
        }
        const std::pair<kGRADE, engine::Color> grades[] = {
            {kGRADE::R, {0.25f, 0.45f, 0.8f, 1}}, {kGRADE::SR, {0.55f, 0.3f, 0.85f, 1}}, {kGRADE::SSR, {0.95f, 0.73f, 0.27f, 1}}};
        std::vector<std::shared_ptr<engine::AnimationClip>> clips;
        for (const auto& [grade, colour] : grades) {
            const char* name = grade == kGRADE::R ? "R" : grade == kGRADE::SR ? "SR" : "SSR";
            SceneObject* mark = UIChild(b, (std::string("Grade") + name).c_str(), {160, 50}, {-560, -260});
            mark->AddComponent<engine::Image>()->SetColor(colour);
            Label(mark->GetTransform(), "Text", {150, 44}, {}, 30)->SetText(name);
            page.m_GradeImages.push_back({grade, mark});
            for (int number = 1; number <= 2; ++number) {
                // Layout and grade together give the name, for example GachaResultEsper_2_SR,
                // which makes 2 x 3 = 6 clips. The name is stored next to its number and grade so
                // the page can look up the clip it has to play.
                std::string clipName = "GachaResultEsper_" + std::to_string(number) + "_" + name;
                page.m_AnimationNames.push_back({number, grade, clipName});
                clips.push_back(PageClip(clipName));
            }
        }
        // On the page's own object, where the clip's events find the page.
        auto* animation = rootObject.AddComponent<engine::Animation>();
        // With several clips on one component, the page has to choose by its result; starting one
        // by itself would also send its events too early.
        animation->SetPlayAutomatically(false);
        for (const auto& clip : clips) animation->AddClip(clip);
        page.m_RootAnimation = animation;
        body->SetActive(false);
        // Goes on the root and not into the hidden body, so next and skip work before the art is
        // shown. The intros are added after it and lie above these buttons, each with its own next
        // and skip.
        PageButtons(rect, page);
        page.m_EsperType = IntroWidget<GachaEsperType>(rect, "GachaEsperType", {420, 420}, {0.1f, 0.1f, 0.16f, 1});
        GachaEsperType* type = page.m_EsperType.Get();
        type->m_TypeGradient = type->GetSceneObject()->AddComponent<UIGradient>();
        // Frame and icon are added over the intro's next button, but Fill takes no presses, so
        // touching them still moves on.
        engine::Image* frame = Fill(type->GetTransform(), "Frame", {260, 260}, {}, {1, 1, 1, 1});
        type->m_FrameGradient = frame->GetSceneObject()->AddComponent<UIGradient>();
        type->m_Icon = Fill(frame->GetTransform(), "Icon", {200, 200}, {}, {1, 1, 1, 1});
        type->m_IconGradient = type->m_Icon->GetSceneObject()->AddComponent<UIGradient>();
        page.m_EsperScript = IntroWidget<GachaEsperScript>(rect, "GachaEsperScript", {1200, 200}, {0, 0, 0, 0.8f});
        page.m_EsperScript->m_ScriptText = Label(page.m_EsperScript->GetTransform(), "Script", {1100, 160}, {}, 34);
    });
}

void GachaResultGuide::RegisterTemplate() {
    RegisterScreenTemplate<GachaResultGuide>(kTAG::PopupCanvas, [](SceneObject& root, GachaResultGuide& page) {
        Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0.04f, 0.04f, 0.08f, 1});
        // A guide's page has neither intros nor a separate body, so the common parts sit directly
        // on the root.
        PageCommon(rect, page);
        page.m_GuideCard = Fill(rect, "GuideCard", {400, 600}, {60, 0}, {1, 1, 1, 1});
        page.m_GuideName = Label(rect, "Name", {520, 70}, {-480, -120}, 48, engine::kTEXT_ALIGNMENT::Left);
        page.m_GuideSubtitle = Label(rect, "Subtitle", {520, 40}, {-480, -70}, 26, engine::kTEXT_ALIGNMENT::Left);
        page.m_GuideNameUpperCase = Label(rect, "NameUpper", {520, 40}, {-480, -170}, 26, engine::kTEXT_ALIGNMENT::Left);
        page.m_GuideIPText = Label(rect, "IP", {520, 40}, {-480, -220}, 22, engine::kTEXT_ALIGNMENT::Left);
        engine::Image* band = Fill(rect, "GradeBand", {1560, 8}, {0, -300}, {1, 1, 1, 1});
        page.m_GradeGraphics.emplace_back(band);
        std::vector<std::shared_ptr<engine::AnimationClip>> clips;
        // Guides have a single layout, so the grade alone selects the clip: three in all, such as
        // GachaResultGuide_SSR.
        for (kGRADE grade : {kGRADE::R, kGRADE::SR, kGRADE::SSR}) {
            const char* name = grade == kGRADE::R ? "R" : grade == kGRADE::SR ? "SR" : "SSR";
            std::string clipName = std::string("GachaResultGuide_") + name;
            page.m_AnimationNames.push_back({grade, clipName});
            clips.push_back(PageClip(clipName));
        }
        auto* animation = root.AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        for (const auto& clip : clips) animation->AddClip(clip);
        page.m_Animation = animation;
        // Comes last so that the buttons lie above the card and the texts.
        PageButtons(rect, page);
    });
}
