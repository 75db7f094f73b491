#pragma once
#include <string>
#include <type_traits>

#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"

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
