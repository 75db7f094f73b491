/*
 * Maps path names to templates in memory and to text files under a root folder, and builds scene
 * objects from templates. Registration fills a global map that Load, the template asset loader and
 * Instantiate by path all read, so a template has to be registered before any of them asks for it.
 * Text lookups go through Locate, which decides what names are accepted and which file answers.
 */
#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registrations made during static
// initialisation already find the map.
std::map<std::string, std::shared_ptr<const Template>>& Templates() {
    static std::map<std::string, std::shared_ptr<const Template>> t;
    return t;
}
std::string g_Root = "resources";
int g_UnloadCount = 0;

// Only relative paths under the resource folder: names reach here from table rows.
std::optional<std::filesystem::path> Locate(const std::string& path) {
    namespace fs = std::filesystem;
    // Refuses two dots anywhere in the name, so even "a..b" finds nothing.
    if (path.find("..") != std::string::npos || path.find('\0') != std::string::npos || fs::path(path).has_root_path())
        return std::nullopt;
    // The first regular file wins: if both notes.json and notes.txt exist, "notes" gives the JSON
    // one.
    for (const char* ext : {"", ".json", ".txt", ".bytes"}) {
        fs::path p = fs::path(g_Root) / (path + ext);
        // With an error code the check does not throw; a file that cannot be examined counts as
        // absent.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}
} // namespace

// The part after the last slash: "ui/menu/Button" gives "Button", and a path without a slash is
// returned whole.
std::string Template::Name() const {
    auto slash = m_Path.find_last_of('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

// Registering a path again replaces its template; holders of the earlier pointer keep the old one
// alive.
void Resources::RegisterTemplate(const std::string& path, Template::Builder builder) {
    Templates()[path] = std::make_shared<const Template>(path, std::move(builder));
}

bool Resources::HasTemplate(const std::string& path) { return Templates().count(path) != 0; }

std::shared_ptr<const Template> Resources::Load(const std::string& path) {
    auto it = Templates().find(path);
    if (it == Templates().end()) {
        Log::Error("no template at " + path);
        return nullptr;
    }
    return it->second;
}

void Resources::ClearTemplates() { Templates().clear(); }

void Resources::SetResourceRoot(std::string folder) { g_Root = std::move(folder); }
const std::string& Resources::ResourceRoot() { return g_Root; }

bool Resources::HasText(const std::string& path) { return Locate(path).has_value(); }

// Binary mode keeps line endings as stored. An empty file gives an empty string, while nullopt
// means not found or not readable.
std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) {
        Log::Error("no resource at " + path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("cannot read resource " + path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Resources::RegisterTemplateAssetLoader() {
    AssetLoaders::Register<Template>(kASSET_KIND::Template, [](const AssetBytes& bytes, std::string& error) -> std::shared_ptr<Template> {
        // The last argument turns parse exceptions off, so bad JSON comes back as a discarded
        // value and is reported through the error text.
        auto j = nlohmann::json::parse(bytes.Text(), nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("template") || !j["template"].is_string()) {
            error = "template asset " + std::string(bytes.Path) + " does not name a template";
            return nullptr;
        }
        std::string path = j["template"].get<std::string>();
        auto it = Templates().find(path);
        if (it == Templates().end()) {
            error = "template asset " + std::string(bytes.Path) + " names the unknown template " + path;
            return nullptr;
        }
        // A copy taken at load time: registering the path anew does not alter assets already
        // loaded.
        return std::make_shared<Template>(*it->second);
    });
}

AsyncOperationPtr Resources::UnloadUnusedAssets() {
    ++g_UnloadCount;
    auto op = std::make_shared<AsyncOperation>();
    // Completed before it is returned, so a caller never has to wait on it.
    op->Complete();
    return op;
}

int Resources::UnloadUnusedAssetsCount() { return g_UnloadCount; }

SceneObject* Instantiate(const Template& tmpl, Transform* parent, bool keepWorld) {
    World& world = World::Get();
    world.BeginBuild();
    SceneObject* root = SceneObject::Create(tmpl.Name() + "(Clone)", parent);
    // The builder runs arbitrary code and may destroy the root. Reading it through the Ref then
    // passes null to EndBuild and returns null, not a dangling pointer; it is read again after
    // EndBuild for the same reason.
    Ref<SceneObject> ref(root);
    if (tmpl.GetBuilder()) tmpl.GetBuilder()(*root);
    (void)keepWorld;
    world.EndBuild(ref.Get());
    return ref.Get();
}

SceneObject* Instantiate(const std::string& templatePath, Transform* parent) {
    // Held while it builds: a builder may register templates itself.
    std::shared_ptr<const Template> t = Resources::Load(templatePath);
    // An unknown path has been logged by Load by now and yields null.
    return t ? Instantiate(*t, parent) : nullptr;
}

} // namespace engine
