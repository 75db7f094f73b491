#pragma once
#include <functional>

namespace engine {
class SceneObject;
class Text;
class Transform;
}

// Registers the object templates the foundation's own classes are built from:
// the built-in ones (the touch effect and its manager) and the toast canvas and
// toasts that the Prefabs pack's template entries name. Start-up and tests call
// it; calling it again changes nothing.
void RegisterFoundationTemplates();
// The styled toast (ToastPopup) is a widget above this layer: the runner's
// wiring installs how its template is registered, and RegisterFoundationTemplates
// registers it with the others. Without it the styled toast has no template.
void SetToastPopupTemplateRegistrar(std::function<void()> registrar);

// How long a toast stays before it returns to its pool.
constexpr float kTOAST_DISPLAY_SECONDS = 2.0f;
// The toast shows itself while this clip plays; the clip's last event hands it back.
void AddDisplayAnimation(engine::SceneObject& root, const char* clipName);

// Pieces the toast templates are built from: a UI child, a rect stretched over
// its parent, and a stretched "Text" child.
namespace toasttemplate {
engine::SceneObject* Child(engine::SceneObject& parent, const char* name);
void Stretch(engine::Transform* t);
engine::Text* AddText(engine::SceneObject& root);
} // namespace toasttemplate
