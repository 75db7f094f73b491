#include "client/foundation/ui/FoundationTemplates.h"

#include "client/foundation/ui/CanvasScalerHelper.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TouchEffectManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/common/ToastMessage.h"
#include "client/ui/common/ToastPopup.h"
#include "client/ui/common/TouchEffect.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
engine::SceneObject* Child(engine::SceneObject& parent, const char* name) {
    return engine::SceneObject::CreateUI(name, parent.GetTransform());
}

void Stretch(engine::Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
}

// The toast shows itself while its clip plays; the clip's last event hands it back.
void AddDisplayAnimation(engine::SceneObject& root, const char* clipName) {
    auto clip = engine::AnimationClip::Create(clipName, kTOAST_DISPLAY_SECONDS, engine::kWRAP_MODE::Once);
    clip->AddEvent(engine::AnimationEvent(kTOAST_DISPLAY_SECONDS, UIToast::kEND_CALLBACK));
    auto* animation = root.AddComponent<engine::Animation>();
    animation->AddClip(clip);
    animation->SetClip(clip);
    animation->SetPlayAutomatically(true);
}

engine::Text* AddText(engine::SceneObject& root) {
    engine::SceneObject* textObject = Child(root, "Text");
    Stretch(textObject->GetTransform());
    return textObject->AddComponent<engine::Text>();
}

void BuildToastCanvas(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    auto* canvas = root.AddComponent<engine::Canvas>();
    // Above every screen and popup canvas.
    canvas->SetSortingOrder(30000);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1560, 720});
    root.AddComponent<CanvasScalerHelper>();
    engine::SceneObject* content = Child(root, "Content");
    Stretch(content->GetTransform());
    root.AddComponent<UIToastCanvas>()->m_Content = content;
}

void BuildToastMessage(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({800, 80});
    auto* toast = root.AddComponent<ToastMessage>();
    root.AddComponent<engine::Image>();
    engine::SceneObject* icon = Child(root, "Icon");
    toast->m_Icon = icon->AddComponent<engine::Image>();
    toast->m_Text = AddText(root);
    AddDisplayAnimation(root, "ToastMessage");
}

void BuildToastPopup(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({900, 120});
    auto* toast = root.AddComponent<ToastPopup>();
    engine::SceneObject* blur = Child(root, "Blur");
    Stretch(blur->GetTransform());
    blur->AddComponent<engine::Image>();
    blur->SetActive(false);
    toast->m_SpriteBlur = blur;
    engine::SceneObject* background = Child(root, "Background");
    Stretch(background->GetTransform());
    toast->m_SpriteBG = background->AddComponent<engine::Image>();
    // Two lines of decoration above the body and two below.
    for (const char* name : {"TopDeco_L", "TopDeco_R"}) toast->m_TopDeco.push_back(Child(root, name)->AddComponent<engine::Image>());
    for (const char* name : {"BottomDeco_L", "BottomDeco_R"})
        toast->m_BottomDeco.push_back(Child(root, name)->AddComponent<engine::Image>());
    engine::SceneObject* character = Child(root, "AIChatCharacter");
    character->GetTransform()->SetSizeDelta({100, 100});
    character->AddComponent<engine::Image>();
    character->SetActive(false);
    toast->m_AIChatCharacter = character;
    toast->m_OtherIcon = Child(*character, "Portrait")->AddComponent<engine::Image>();
    toast->m_Text = AddText(root);
    AddDisplayAnimation(root, "ToastPopup");
}

void BuildTouchEffect(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({100, 100});
    root.AddComponent<TouchEffect>();
}
} // namespace

void RegisterFoundationTemplates() {
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<UIToastCanvas>(), BuildToastCanvas);
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<ToastMessage>(), BuildToastMessage);
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<ToastPopup>(), BuildToastPopup);
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<TouchEffect>(), BuildTouchEffect);
    TouchEffectManager::RegisterTemplate();
}
