#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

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
