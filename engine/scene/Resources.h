#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// An object template: a builder registered under a path ("Prefabs/UI/Foo").
// Every Instantiate builds a fresh copy. Templates are immutable and shared:
// registering a path again replaces what later loads find, while whoever
// loaded the earlier template keeps it alive.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;
    Template(std::string path, Builder builder) : m_Path(std::move(path)), m_Builder(std::move(builder)) {}
    const std::string& Path() const { return m_Path; }
    // The last segment of the path; copies are named after it.
    std::string Name() const;
    const Builder& GetBuilder() const { return m_Builder; }

private:
    std::string m_Path;
    Builder m_Builder;
};

class Resources {
public:
    static void RegisterTemplate(const std::string& path, Template::Builder builder);
    static bool HasTemplate(const std::string& path);
    // The template or null; a missing path logs one error.
    static std::shared_ptr<const Template> Load(const std::string& path);
    static void ClearTemplates();

    // Built-in resource files live under this folder (the install's resources).
    static void SetResourceRoot(std::string folder);
    static const std::string& ResourceRoot();
    // A text resource by path without extension (".json", ".txt" and ".bytes" are tried),
    // or nullopt and one error.
    static std::optional<std::string> LoadText(const std::string& path);
    static bool HasText(const std::string& path);

    // Lets asset packs hold templates: a pack entry of kind "template" whose
    // payload is {"template": "<registered path>"} loads as a copy of that
    // registered template. Idempotent.
    static void RegisterTemplateAssetLoader();

    // Nothing to free in a headless engine; counted for tests.
    static AsyncOperationPtr UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();
};

// Builds a copy of the template as the parent's last child (or a root of the
// active scene). Components wake once the whole copy is built.
SceneObject* Instantiate(const Template& tmpl, Transform* parent = nullptr, bool keepWorld = false);
SceneObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);

template <typename T>
T* Instantiate(const Template& tmpl, Transform* parent = nullptr) {
    SceneObject* obj = Instantiate(tmpl, parent);
    return obj ? obj->GetComponent<T>() : nullptr;
}

} // namespace engine
