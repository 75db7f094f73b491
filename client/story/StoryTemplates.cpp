#include "client/story/StoryTemplates.h"

#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/story/StoryEnding.h"
#include "client/story/StoryModeButtons.h"
#include "client/story/StoryTitle.h"
#include "engine/animation/AnimationClip.h"

namespace {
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
} // namespace

void RegisterStoryTemplates() {
    RegisterScreenTemplate<StoryModeButtons>(kTAG::UICanvas, std::function<void(SceneObject&, StoryModeButtons&)>(BuildButtons));
    RegisterScreenTemplate<StoryEnding>(kTAG::PopupCanvas, std::function<void(SceneObject&, StoryEnding&)>(BuildEnding));
    const std::string& title = PrefabPaths::GetPath<StoryTitle>();
    if (!engine::Resources::HasTemplate(title)) engine::Resources::RegisterTemplate(title, BuildTitle);
}
