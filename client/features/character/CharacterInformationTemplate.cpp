#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationEsperList.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/foundation/render/UIGradient.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/badges/RedDotComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
using kANIMATION = CharacterInformation::kANIMATION;

constexpr float kCLIP_SECONDS = 0.2f;
constexpr const char* kSLOT_PATH = "Prefabs/CharacterInfo/Elements/CharacterInformationEsperListSlot";

void Stretch(Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
}

engine::Text* Label(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize,
                    const std::string& text = {}) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

template <typename T>
T* Panel(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float anchorX = 0.5f) {
    SceneObject* obj = UIChild(parent, name, size, position);
    obj->GetTransform()->SetAnchorMin({anchorX, 0.5f});
    obj->GetTransform()->SetAnchorMax({anchorX, 0.5f});
    obj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
    return obj->AddComponent<T>();
}

template <typename S, typename F>
SceneObject* Tap(Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, S* owner, F action,
                 const std::string& caption = {}) {
    engine::Ref<S> self(owner);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) action(*s);
    });
    button->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    if (!caption.empty()) Label(button->GetTransform(), "Label", size, {}, 24, caption);
    return button;
}

void BuildSlot(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({104, 104});
    auto* slot = root.AddComponent<CharacterInformationEsperListSlot>();
    // The list places the cell's root; what collapses is the body inside it.
    SceneObject* body = UIChild(t, "Body", {104, 104});
    slot->m_RectTransform = body->GetTransform();
    Transform* root_t = t;
    t = body->GetTransform();
    auto* target = body->AddComponent<engine::Image>();
    slot->m_RaycastTarget = target;
    slot->m_GradientOfBGGradient = body->AddComponent<UIGradient>();
    auto* toggle = root.AddComponent<engine::Toggle>();
    (void)root_t;
    slot->m_Toggle = toggle;
    engine::Ref<CharacterInformationEsperListSlot> self(slot);
    toggle->OnValueChanged().AddListener([self](bool isOn) {
        if (CharacterInformationEsperListSlot* s = self.Get()) s->OnToggleSlot(isOn);
    });
    SceneObject* fill = UIChild(t, "Fill", {104, 104});
    slot->m_RootFill = fill;
    SceneObject* stroke = UIChild(fill->GetTransform(), "Stroke", {104, 104});
    stroke->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_GradientOfStroke = stroke->AddComponent<UIGradient>();
    auto* face = UIChild(fill->GetTransform(), "Face", {96, 96})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    slot->m_ImageOfCharacter = face;
    SceneObject* element = UIChild(fill->GetTransform(), "Elemental", {32, 32}, {-34, 34});
    slot->m_ElementalRoot = element;
    slot->m_ImageOfElemental = element->AddComponent<engine::Image>();
    slot->m_ImageOfElemental->SetRaycastTarget(false);
    SceneObject* favorite = UIChild(fill->GetTransform(), "Favorite", {28, 28}, {36, -36});
    favorite->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_ObjectOfFavorite = favorite;
    SceneObject* empty = UIChild(t, "Empty", {104, 104});
    Label(empty->GetTransform(), "Plus", {104, 104}, {}, 40, "+");
    slot->m_RootEmpty = empty;
    SceneObject* badge = UIChild(t, "RedDot", {20, 20}, {42, 42});
    badge->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    badge->SetActive(false);
    auto* manual = root.AddComponent<RedDotManualComponent>();
    manual->m_RedDotKey = "Character.Slot_{0}";
    manual->m_RedDotImage.emplace_back(badge);
    slot->m_RedDot = manual;
}

void BuildScreen(SceneObject& root, CharacterInformation& screen) {
    Transform* t = root.GetTransform();
    Stretch(t);
    root.AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 1});
    auto* group = root.AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    screen.m_RootCanvasGroup = group;

    // Menu along the top.
    SceneObject* top = UIChild(t, "TopBar", {0, 96});
    top->GetTransform()->SetAnchorMin({0, 1});
    top->GetTransform()->SetAnchorMax({1, 1});
    top->GetTransform()->SetPivot({0.5f, 1});
    Transform* tb = top->GetTransform();
    auto menu = [&](const char* name, float x, CharacterInformation::kSHOW_MENU bits, auto action, const char* caption) {
        SceneObject* button = Tap(tb, name, {150, 72}, {x, -48}, &screen, action, caption);
        button->GetTransform()->SetAnchorMin({0, 1});
        button->GetTransform()->SetAnchorMax({0, 1});
        screen.m_MenuButtonOptions.push_back({bits, engine::Ref<SceneObject>(button)});
    };
    menu("BackButton", 100, CharacterInformation::kSHOW_MENU::OnlyBack, [](CharacterInformation& s) { s.OnTouchBack(); }, "Back");
    menu("HomeButton", 260, CharacterInformation::kSHOW_MENU::OnlyHome, [](CharacterInformation& s) { s.OnTouchHome(); }, "Home");
    menu("ProfileButton", 420, CharacterInformation::kSHOW_MENU::OnlyProfile, [](CharacterInformation& s) { s.OnTouchProfile(); },
         "Story");
    menu("HelpButton", 580, CharacterInformation::kSHOW_MENU::OnlyHelp, [](CharacterInformation& s) { s.OnTouchHelp(); }, "Help");
    SceneObject* badge = UIChild(tb, "RedDot", {20, 20}, {490, -20});
    badge->GetTransform()->SetAnchorMin({0, 1});
    badge->GetTransform()->SetAnchorMax({0, 1});
    badge->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    badge->SetActive(false);
    auto* conditional = badge->AddComponent<RedDotConditionalComponent>();
    conditional->m_RedDotImage.emplace_back(badge);
    screen.m_RedDot = conditional;

    // Esper list on the left edge.
    auto* list = Panel<CharacterInformationEsperList>(t, "EsperList", {140, 860}, {90, -40}, 0);
    screen.m_EsperList = list;
    Transform* lt = list->CacheTransform();
    list->m_ScrollToggleGroup = list->GetSceneObject()->AddComponent<engine::ToggleGroup>();
    SceneObject* view = UIChild(lt, "Scroll", {120, 700}, {0, 60});
    auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);
    scroll->SetSpacing({0, 8});
    scroll->SetContent(UIChild(view->GetTransform(), "Content", {120, 700})->GetTransform());
    list->m_CharacterScroll = scroll;
    list->m_CharacterScrollSlot = kSLOT_PATH;
    list->m_RootOfGridButton =
        Tap(lt, "GridButton", {120, 80}, {0, -370}, list, [](CharacterInformationEsperList& l) { l.OnTouchCharGridVlew(); }, "All");

    // Tab selector beside the list.
    auto* left = Panel<CharacterInformationLeftTab>(t, "LeftTab", {180, 560}, {270, 60}, 0);
    screen.m_LeftTab = left;
    const std::pair<kTAB_TYPE, const char*> tabs[] = {{kTAB_TYPE::Esper, "Esper"}, {kTAB_TYPE::Guide, "Guide"},
                                                      {kTAB_TYPE::Skill, "Skill"}, {kTAB_TYPE::Chipset, "Chipset"},
                                                      {kTAB_TYPE::MemoryImprint, "Imprint"}};
    float y = 220;
    for (const auto& [type, name] : tabs) {
        SceneObject* button = UIChild(left->CacheTransform(), (std::string("Tab_") + name).c_str(), {160, 96}, {0, y});
        y -= 110;
        button->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        auto* slot = button->AddComponent<CharacterInformationLeftTabSlot>();
        slot->m_TabType = type;
        SceneObject* on = UIChild(button->GetTransform(), "On", {160, 96});
        on->AddComponent<engine::Image>()->SetColor({0.75f, 0.55f, 0.1f, 1});
        on->SetActive(type == kTAB_TYPE::Esper);
        SceneObject* off = UIChild(button->GetTransform(), "Off", {160, 96});
        off->SetActive(type != kTAB_TYPE::Esper);
        slot->m_ObjectOfSlotOn = on;
        slot->m_ObjectOfSlotOff = off;
        Label(button->GetTransform(), "Label", {160, 96}, {}, 26, name);
        engine::Ref<CharacterInformationLeftTabSlot> self(slot);
        button->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterInformationLeftTabSlot* s = self.Get()) s->OnTouch(true);
        });
        left->m_ListOfTabSlots.emplace_back(slot);
    }

    // Centre.
    auto* center = Panel<CharacterInformationCenterTab>(t, "CenterTab", {820, 860}, {0, -40});
    screen.m_CenterTab = center;
    center->m_TextOfCaption = Label(center->CacheTransform(), "Name", {760, 60}, {0, 380}, 34);
    SceneObject* card = UIChild(center->CacheTransform(), "GuideCard", {220, 320}, {300, -200});
    card->AddComponent<engine::Image>()->SetColor({0.3f, 0.3f, 0.4f, 1});
    center->m_GuideCardOfEsperTab = card->AddComponent<GuideCardSlot>();
    screen.m_ObjectOfShowGachaIllust =
        Tap(center->CacheTransform(), "ShowGachaIllust", {140, 64}, {-320, -380}, &screen,
            [](CharacterInformation& s) { s.OnTouchShowGachaIllust(); }, "Illust");

    // Page host on the right.
    auto* right = Panel<CharacterInformationRightTab>(t, "RightTab", {640, 860}, {-340, -40}, 1);
    screen.m_RightTab = right;
    Transform* rt = right->CacheTransform();
    auto page = [&](auto* holder, const char* name) {
        using P = std::remove_pointer_t<decltype(holder)>;
        SceneObject* obj = UIChild(rt, name, {600, 820});
        auto* p = obj->AddComponent<P>();
        p->m_TextOfCaption = Label(obj->GetTransform(), "Caption", {560, 60}, {0, 360}, 30);
        return p;
    };
    auto* detail = page(static_cast<CharacterInformationDetailPage*>(nullptr), "EsperInfoPage");
    detail->m_ObjectOfUpgradeButton = Tap(detail->CacheTransform(), "UpgradeButton", {260, 80}, {0, -360}, detail,
                                          [](CharacterInformationDetailPage& p) { p.OnTouchUpgrade(); }, "Level up");
    detail->m_ObjectOfFavorite = UIChild(detail->CacheTransform(), "Favorite", {60, 60}, {250, 360});
    detail->m_ObjectOfFavorite->AddComponent<engine::Image>();
    detail->m_ObjectOfPreviewButton = UIChild(detail->CacheTransform(), "PreviewButton", {200, 70}, {0, -260});
    detail->m_ObjectOfPreviewButton->SetActive(false);
    right->m_EsperInfoPage = detail;
    auto* guide = page(static_cast<CharacterInformationGuidePage*>(nullptr), "GuideInfoPage");
    guide->m_ObjectOfLockButton = UIChild(guide->CacheTransform(), "LockButton", {60, 60}, {250, 360});
    guide->m_ObjectOfUpgradeButton = UIChild(guide->CacheTransform(), "UpgradeButton", {260, 80}, {0, -360});
    guide->m_ObjectOfPreviewButton = UIChild(guide->CacheTransform(), "PreviewButton", {200, 70}, {0, -260});
    right->m_GuideInfoPage = guide;
    right->m_NoneEsperPage = page(static_cast<CharacterInformationNonePage*>(nullptr), "NoneEsperPage");
    right->m_ChipsetPage = page(static_cast<CharacterInformationChipsetPage*>(nullptr), "ChipsetPage");
    auto* imprint = page(static_cast<CharacterInformationMemoryImprintPage*>(nullptr), "MemoryImprintPage");
    Tap(imprint->CacheTransform(), "UpgradeButton", {260, 80}, {0, -360}, imprint,
        [](CharacterInformationMemoryImprintPage& p) { p.OnTouchUpgrade(); }, "Imprint");
    right->m_MemoryImprintPage = imprint;
    for (auto cls : {UserCharacterData::kCLASS::Esper, UserCharacterData::kCLASS::Guide}) {
        SceneObject* toggles = UIChild(rt, cls == UserCharacterData::kCLASS::Esper ? "EsperPreview" : "GuidePreview", {600, 60},
                                       {0, -300});
        toggles->SetActive(false);
        auto* level = UIChild(toggles->GetTransform(), "MaxLevel", {280, 60}, {-150, 0})->AddComponent<engine::Toggle>();
        auto* limit = UIChild(toggles->GetTransform(), "MaxLimit", {280, 60}, {150, 0})->AddComponent<engine::Toggle>();
        right->m_PreviewToggles.push_back({cls, level, limit});
    }
    for (SBehaviour* p : std::initializer_list<SBehaviour*>{guide, right->m_NoneEsperPage.Get(), right->m_ChipsetPage.Get(), imprint})
        p->GetSceneObject()->SetActive(false);

    // Skill tab, in place of the centre and the pages.
    auto* skill = Panel<CharacterInformationSkillTab>(t, "SkillTab", {1300, 860}, {-670, -40}, 1);
    screen.m_SkillTab = skill;
    auto* portrait = UIChild(skill->CacheTransform(), "Portrait", {360, 700}, {-430, 0})->AddComponent<engine::Image>();
    portrait->SetRaycastTarget(false);
    skill->m_ImageOfCharacterIcon = portrait;
    const char* skillNames[] = {"SkillSlot_Normal", "SkillSlot_Active", "SkillSlot_Special", "SkillSlot_Passive"};
    for (int i = 0; i < 4; ++i) {
        SceneObject* obj = UIChild(skill->CacheTransform(), skillNames[i], {700, 150}, {250, 270.0f - 180 * i});
        obj->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
        auto* slot = obj->AddComponent<CharacterInformationSkillSlot>();
        engine::Ref<CharacterInformationSkillSlot> self(slot);
        obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterInformationSkillSlot* s = self.Get()) s->OnTouchSlot();
        });
        slot->m_TextOfName = Label(obj->GetTransform(), "Name", {660, 60}, {0, 0}, 30);
        SceneObject* select = UIChild(obj->GetTransform(), "Select", {700, 6}, {0, -72});
        select->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
        select->SetActive(false);
        slot->m_ObjectOfSelect = select;
        skill->m_ListOfSkillSlots.emplace_back(slot);
    }
    Tap(skill->CacheTransform(), "PreviewButton", {200, 70}, {500, -380}, skill,
        [](CharacterInformationSkillTab& s) { s.OnTouchPreview(); }, "Preview");
    skill->GetSceneObject()->SetActive(false);

    // Growth pages laid over the screen.
    auto* upgrade = Panel<CharacterInformationUpgradePage>(t, "UpgradePage", {860, 860}, {-450, -40}, 1);
    upgrade->GetComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.14f, 1});
    upgrade->m_TextOfCaption = Label(upgrade->CacheTransform(), "Caption", {820, 60}, {0, 360}, 32);
    upgrade->GetSceneObject()->SetActive(false);
    screen.m_UpgradeTab = upgrade;
    auto* imprintUpgrade = Panel<CharacterInformationMemoryImprintUpgradePage>(t, "MemoryImprintUpgradePage", {860, 860}, {-450, -40}, 1);
    imprintUpgrade->GetComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.14f, 1});
    imprintUpgrade->m_TextOfCaption = Label(imprintUpgrade->CacheTransform(), "Caption", {820, 60}, {0, 360}, 32);
    Tap(imprintUpgrade->CacheTransform(), "ConfirmButton", {260, 80}, {0, -360}, imprintUpgrade,
        [](CharacterInformationMemoryImprintUpgradePage& p) { p.OnTouchConfirm(); }, "Confirm");
    imprintUpgrade->GetSceneObject()->SetActive(false);
    screen.m_MemoryImprintUpgradeTab = imprintUpgrade;

    auto* animation = root.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    for (int i = 0; i < CharacterInformation::kANIMATION_COUNT; ++i) {
        auto clip = engine::AnimationClip::Create(CharacterInformation::AnimationName(static_cast<kANIMATION>(i)), kCLIP_SECONDS,
                                                  engine::kWRAP_MODE::Once);
        clip->AddEvent(engine::AnimationEvent(0, CharacterInformation::kSTART_ACTION));
        clip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, CharacterInformation::kEND_ACTION));
        animation->AddClip(clip);
    }
    screen.m_Animation = animation;
}

template <typename T>
void RegisterPopup(const char* title) {
    RegisterScreenTemplate<T>(kTAG::PopupCanvas, [title](SceneObject& root, T& popup) {
        Stretch(root.GetTransform());
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        SceneObject* window = UIChild(root.GetTransform(), "Window", {900, 600});
        window->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.92f, 1});
        Label(window->GetTransform(), "Title", {860, 60}, {0, 240}, 34, title);
        Tap(window->GetTransform(), "CloseButton", {200, 70}, {0, -240}, &popup, [](T& p) { p.OnEscapeEvent(); }, "Close");
    });
}
} // namespace

void CharacterInformation::RegisterTemplate() {
    RegisterScreenTemplate<CharacterInformation>(kTAG::UICanvas, std::function<void(SceneObject&, CharacterInformation&)>(BuildScreen));
    if (!engine::Resources::HasTemplate(kSLOT_PATH)) engine::Resources::RegisterTemplate(kSLOT_PATH, BuildSlot);
    RegisterCharacterInformationRowTemplates();
    CharacterPromotion::RegisterTemplate();
    CharacterPreviewPopup::RegisterTemplate();
}

void CharacterPromotion::RegisterTemplate() { RegisterPopup<CharacterPromotion>("Promotion"); }
void CharacterPromotion::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<CharacterPromotion>(); }
void CharacterPreviewPopup::RegisterTemplate() { RegisterPopup<CharacterPreviewPopup>("Preview"); }
void CharacterPreviewPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<CharacterPreviewPopup>(); }
