/*
 * Holds the builders that assemble the toast canvas, the toast message and the touch effect from
 * components, and registers them under their prefab paths. Registration only hands the builders
 * over; each fills in the root object it is given. The styled toast's registration comes in
 * through a hook, so this layer need not include that widget.
 */
#include "client/foundation/ui/FoundationTemplates.h"

#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/ui/CanvasScalerHelper.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/TouchEffect.h"
#include "client/foundation/ui/TouchEffectManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace toasttemplate {

engine::SceneObject* Child(engine::SceneObject& parent, const char* name) {
    return engine::SceneObject::CreateUI(name, parent.GetTransform());
}

void Stretch(engine::Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, a zero size delta means exactly the parent's size,
    // and the rect follows when the parent resizes.
    t->SetSizeDelta({0, 0});
}

engine::Text* AddText(engine::SceneObject& root) {
    engine::SceneObject* textObject = Child(root, "Text");
    Stretch(textObject->GetTransform());
    return textObject->AddComponent<engine::Text>();
}

} // namespace toasttemplate

namespace {
using toasttemplate::AddText;
using toasttemplate::Child;
using toasttemplate::Stretch;

void BuildToastCanvas(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    auto* canvas = root.AddComponent<engine::Canvas>();
    // Above every screen and popup canvas.
    canvas->SetSortingOrder(30000);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
    // Set before the helper is added, because the helper reads the reference once, in its Awake,
    // and does not look again.
    scaler->SetReferenceResolution({1560, 720});
    // The helper finds the scaler on its own object, so the scaler has to be there first.
    root.AddComponent<CanvasScalerHelper>();
    engine::SceneObject* content = Child(root, "Content");
    Stretch(content->GetTransform());
    // Points the component at the stretched child, which covers the whole canvas.
    root.AddComponent<UIToastCanvas>()->m_Content = content;
}

void BuildToastMessage(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({800, 80});
    auto* toast = root.AddComponent<ToastMessage>();
    // A dark band of its own size: the rows beneath show around it.
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 0.85f});
    engine::SceneObject* icon = Child(root, "Icon");
    toast->m_Icon = icon->AddComponent<engine::Image>();
    toast->m_Text = AddText(root);
    // The clip name is the only thing that differs per toast; length and end event are shared.
    AddDisplayAnimation(root, "ToastMessage");
}

void BuildTouchEffect(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({100, 100});
    root.AddComponent<TouchEffect>();
}

InstalledHook<void()>& ToastPopupTemplateRegistrar() {
    // A function-local static is built on first use, so the hook exists whether installing or
    // registering comes first.
    static InstalledHook<void()> hook("the styled toast's template");
    return hook;
}
} // namespace

void AddDisplayAnimation(engine::SceneObject& root, const char* clipName) {
    auto clip = engine::AnimationClip::Create(clipName, kTOAST_DISPLAY_SECONDS, engine::kWRAP_MODE::Once);
    // The event sits at the clip's full length, 2 s, so the toast is handed back when the clip
    // ends. Changing the constant moves both together.
    clip->AddEvent(engine::AnimationEvent(kTOAST_DISPLAY_SECONDS, UIToast::kEND_CALLBACK));
    auto* animation = root.AddComponent<engine::Animation>();
    animation->AddClip(clip);
    animation->SetClip(clip);
    // Playback starts without a call from the toast's code.
    animation->SetPlayAutomatically(true);
}

void RegisterFoundationTemplates() {
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<UIToastCanvas>(), BuildToastCanvas);
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<ToastMessage>(), BuildToastMessage);
    // With nothing installed the step is skipped and the other templates are still registered. The
    // registrar must therefore be set before this function runs.
    if (const auto* registrar = ToastPopupTemplateRegistrar().Get()) (*registrar)();
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<TouchEffect>(), BuildTouchEffect);
    TouchEffectManager::RegisterTemplate();
}

void SetToastPopupTemplateRegistrar(std::function<void()> registrar) { ToastPopupTemplateRegistrar().Set(std::move(registrar)); }
