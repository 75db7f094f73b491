#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Registers the plain template of a component class at its PrefabPaths path:
// a rect root carrying the component. A screen is placed on `canvas`. Nothing
// when the class has no path or a template is already registered there.
template <typename T>
void RegisterScreenTemplate(kTAG canvas = kTAG::UICanvas) {
    const std::string& path = PrefabPaths::GetPath<T>();
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [canvas](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        T* component = root.AddComponent<T>();
        if constexpr (std::is_base_of_v<SUI, T>) component->ParentCanvasTag = canvas;
        else (void)canvas;
    });
}

// The same with the template's content laid out by `build` on the new root.
template <typename T>
void RegisterScreenTemplate(kTAG canvas, std::function<void(engine::SceneObject&, T&)> build) {
    const std::string& path = PrefabPaths::GetPath<T>();
    if (path.empty() || engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [canvas, build = std::move(build)](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        T* component = root.AddComponent<T>();
        if constexpr (std::is_base_of_v<SUI, T>) component->ParentCanvasTag = canvas;
        else (void)canvas;
        if (build) build(root, *component);
    });
}

// A rect child of `parent` with its size and anchored position, the brick the
// built-in templates are laid out with.
inline engine::SceneObject* UIChild(engine::Transform* parent, const char* name, engine::Vector2 size,
                                    engine::Vector2 position = {}) {
    engine::SceneObject* obj = engine::SceneObject::CreateUI(name, parent);
    obj->GetTransform()->SetSizeDelta(size);
    obj->GetTransform()->SetAnchoredPosition(position);
    return obj;
}

// A tappable rect child: an image for the taps to land on and a button that
// calls `tap`.
inline engine::SceneObject* UIButtonChild(engine::Transform* parent, const char* name, engine::Vector2 size,
                                          engine::Vector2 position, std::function<void()> tap) {
    engine::SceneObject* button = UIChild(parent, name, size, position);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->OnClick().AddListener(std::move(tap));
    return button;
}
