#include "client/story/StoryTemplates.h"

#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/story/StoryEnding.h"
#include "client/story/Script.h"
#include "client/story/StoryModeButtons.h"
#include "client/story/StoryTitle.h"
#include "engine/animation/AnimationClip.h"

namespace {
using Brackwen::StoryMode::Script;
using Brackwen::StoryMode::StoryEnding;
using Brackwen::StoryMode::StoryModeButtons;
using Brackwen::StoryMode::StoryTitle;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

constexpr float kBUTTONS_APPEARANCE_SECONDS = 0.3f;
constexpr float kBUTTONS_AUTO_CLICK_SECONDS = 0.3f;
constexpr float kBUTTONS_AUTO_LOOP_SECONDS = 1.0f;
constexpr float kTITLE_BEGIN_SECONDS = 1.5f;
constexpr float kTITLE_PARTICLE_AT = 0.5f;
constexpr float kENDING_SHOW_SECONDS = 2.5f;
constexpr float kSCRIPT_TYPING_LOOP_SECONDS = 0.6f;



engine::Text* Label(Transform* parent, const char* name, Vector2 size, Vector2 position, float fontSize, int textId) {
    engine::Text* text = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    text->SetColor({1, 1, 1, 1});
    if (textId != 0) TMPExtension::SetBundleText(text, textId);
    return text;
}


// Four buttons in a row at the top right: view, automatic mode, backlog, skip.
void BuildButtons(SceneObject& root, StoryModeButtons& buttons) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    engine::Ref<StoryModeButtons> self(&buttons);
    SceneObject* group = UIPinned(t, "ButtonGroup", {1, 1}, {620, 90}, {-30, -24});
    buttons.m_ButtonGroup = group->AddComponent<engine::CanvasGroup>();
    Transform* g = group->GetTransform();
    constexpr Vector2 kBUTTON{140, 70};
    auto button = [&](const char* name, float x, int textId) {
        SceneObject* obj = UIPinned(g, name, {0, 0.5f}, kBUTTON, {x, 0});
        obj->GetTransform()->SetPivot({0, 0.5f});
        obj->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.12f, 0.7f});
        Label(obj->GetTransform(), "Text", kBUTTON, {0, 0}, 30, textId);
        return obj;
    };
    buttons.m_ViewButton = button("View", 0, StoryModeButtons::kTEXT_VIEW)->AddComponent<engine::Button>();
    auto* toggle = button("Auto", 160, StoryModeButtons::kTEXT_AUTO)->AddComponent<engine::Toggle>();
    toggle->OnValueChanged().AddPersistentListener([self](bool isOn) {
        if (StoryModeButtons* b = self.Get()) b->OnToggleAuto(isOn);
    });
    buttons.m_AutoModeToggle = toggle;
    buttons.m_LogButton = button("Log", 320, StoryModeButtons::kTEXT_LOG)->AddComponent<engine::Button>();
    buttons.m_SkipButton = button("Skip", 480, StoryModeButtons::kTEXT_SKIP)->AddComponent<engine::Button>();
    buttons.m_OnLogTween = UIChild(g, "OnLogTween", {0, 0})->AddComponent<DOTweenAnimationArray>();
    buttons.m_OffLogTween = UIChild(g, "OffLogTween", {0, 0})->AddComponent<DOTweenAnimationArray>();
    buttons.m_RootAnimation =
        UIClips(root, {engine::AnimationClip::Create(buttons.m_AnimationAppearance, kBUTTONS_APPEARANCE_SECONDS, engine::kWRAP_MODE::Once),
                     engine::AnimationClip::Create(buttons.m_AnimationAutoClick, kBUTTONS_AUTO_CLICK_SECONDS, engine::kWRAP_MODE::Once),
                     engine::AnimationClip::Create(buttons.m_AnimationAutoLoop, kBUTTONS_AUTO_LOOP_SECONDS, engine::kWRAP_MODE::Loop)});
}

// Full screen: a dark backdrop, the chapter line above the stage's title.
void BuildTitle(SceneObject& root) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    auto* title = root.AddComponent<StoryTitle>();
    SceneObject* backdrop = UIChild(t, "Background", {0, 0});
    UIStretch(backdrop->GetTransform());
    backdrop->AddComponent<engine::Image>()->SetColor({0.02f, 0.02f, 0.05f, 1});
    title->m_ChapterTitle = Label(t, "ChapterTitle", {900, 70}, {0, 80}, 40, 0);
    title->m_StoryTitle = Label(t, "StoryTitle", {1500, 110}, {0, -20}, 64, 0);
    SceneObject* particle = UIChild(t, "Particle", {800, 200}, {0, -20});
    title->m_RootParticle = particle->AddComponent<engine::ParticleSystem>();
    particle->SetActive(false);
    auto begin = engine::AnimationClip::Create(title->m_BeginAnimation, kTITLE_BEGIN_SECONDS, engine::kWRAP_MODE::Once);
    begin->AddEvent(engine::AnimationEvent(kTITLE_PARTICLE_AT, StoryTitle::kPLAY_PARTICLE_ACTION));
    title->m_RootAnimation = UIClips(root, {begin});
}

// Full screen and tappable: "to be continued" across the middle.
void BuildEnding(SceneObject& root, StoryEnding& ending) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    engine::Ref<StoryEnding> self(&ending);
    SceneObject* touch = UIButtonChild(t, "Touch", {0, 0}, {0, 0}, [self] {
        if (StoryEnding* e = self.Get()) e->OnTouch();
    });
    UIStretch(touch->GetTransform());
    touch->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
    Label(t, "Text", {1200, 120}, {0, 0}, 60, StoryEnding::kTEXT_ENDING);
    auto show = engine::AnimationClip::Create(ending.m_AnimationShow, kENDING_SHOW_SECONDS, engine::kWRAP_MODE::Once);
    show->AddEvent(engine::AnimationEvent(kENDING_SHOW_SECONDS, StoryEnding::kEND_SHOW_ACTION));
    ending.m_RootAnimation = UIClips(root, {show});
}
// The talk box across the bottom of the screen: the speaker's small face at
// its left, the name above the line. It lies on the middle story canvas, so
// that a tap on it is a screen tap.
void BuildScript(SceneObject& root, Script& script) {
    Transform* t = root.GetTransform();
    UIStretch(t);
    script.m_DefaultDirectionOrder = 1;
    script.m_DirectionOrderOverrides = {{static_cast<int>(Brackwen::StoryMode::ScriptData::kBOX_EFFECT::FadeOut), 0}};
    script.m_TypingDelay = 0.025f;
    script.m_TypingEndDelay = 1;
    script.m_IsEndTypingDelay = false;
    script.m_WobbleForce = 1.5f;
    script.m_DefaultDuration = 0.4f;
    script.m_FaceMaxWidth = 150;

    SceneObject* box = UIChild(t, "Box", {0, 230});
    Transform* b = box->GetTransform();
    b->SetAnchorMin({0, 0});
    b->SetAnchorMax({1, 0});
    b->SetPivot({0.5f, 0});
    b->SetSizeDelta({-120, 230});
    b->SetAnchoredPosition({0, 24});
    box->AddComponent<engine::Image>()->SetColor({0.04f, 0.04f, 0.08f, 0.82f});
    script.m_RootCanvasGroup = box->AddComponent<engine::CanvasGroup>();

    SceneObject* face = UIPinned(b, "Face", {0, 0.5f}, {170, 170}, {24, 0});
    script.m_FaceRoot = face;
    SceneObject* faceImage = UIChild(face->GetTransform(), "FaceImage", {150, 150});
    script.m_FaceImage = faceImage->AddComponent<engine::Image>();

    engine::Text* name = Label(b, "Name", {520, 56}, {0, 0}, 34, 0);
    Transform* n = name->GetSceneObject()->GetTransform();
    n->SetAnchorMin({0, 1});
    n->SetAnchorMax({0, 1});
    n->SetPivot({0, 1});
    n->SetAnchoredPosition({220, -14});
    name->SetAlignment(engine::kTEXT_ALIGNMENT::Left);
    name->SetColor({1, 0.85f, 0.55f, 1});
    script.m_TextOfName = name;

    engine::Text* line = Label(b, "Script", {0, 140}, {0, 0}, 30, 0);
    Transform* l = line->GetSceneObject()->GetTransform();
    l->SetAnchorMin({0, 0});
    l->SetAnchorMax({1, 0});
    l->SetPivot({0, 0});
    l->SetSizeDelta({-260, 140});
    l->SetAnchoredPosition({220, 18});
    line->SetAlignment(engine::kTEXT_ALIGNMENT::TopLeft);
    script.m_TextOfScript = line;

    script.m_RootAnimation =
        UIClips(root, {engine::AnimationClip::Create(script.m_AnimationTyping, kSCRIPT_TYPING_LOOP_SECONDS, engine::kWRAP_MODE::Loop)});
}
} // namespace

void RegisterStoryTemplates() {
    RegisterScreenTemplate<Script>(kTAG::UICanvasStoryMiddle, std::function<void(SceneObject&, Script&)>(BuildScript));
    RegisterScreenTemplate<StoryModeButtons>(kTAG::UICanvas, std::function<void(SceneObject&, StoryModeButtons&)>(BuildButtons));
    RegisterScreenTemplate<StoryEnding>(kTAG::PopupCanvas, std::function<void(SceneObject&, StoryEnding&)>(BuildEnding));
    const std::string& title = PrefabPaths::GetPath<StoryTitle>();
    if (!engine::Resources::HasTemplate(title)) engine::Resources::RegisterTemplate(title, BuildTitle);
}
