/*
 * Loads whole assets by name for the rest of the game, from opened packs, from built-in resources
 * or from the streaming assets folder. The JSON loads first ask ApplySheetRule, and go on to the
 * pack or the resource only when it gives nothing. Typed loads of built-in resources go through
 * LoadResourceErased, which picks a registered loader by type and passes it the file's bytes.
 * Streaming reads run as routines on this object and answer through a callback, so they need the
 * manager to stay alive until they finish.
 */
#include "client/foundation/content/ResourceManager.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "client/foundation/content/VideoPlayerController.h"
#include "client/foundation/core/SharedHttpClient.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "platform/Http.h"

// Lower-cased in the same way as LoadBundle lower-cases its pack name, so both give the same key:
// kBUNDLE::Atlas becomes "atlas".
std::string BundleName(kBUNDLE kind) { return ResourceManager::ToLowerInvariant(EnumToString(kind)); }

// Changes the ASCII letters A to Z alone, whatever the locale; digits, punctuation and the bytes
// of UTF-8 characters pass through, so pack names compare the same on each machine.
std::string ResourceManager::ToLowerInvariant(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string ResourceManager::GetGoogleSheetData(const std::string&) const { return {}; }

// Always: the sheet's text, loading nothing; Possible: the sheet's text when it
// has one. Nothing means "load from the source".
std::optional<std::string> ResourceManager::ApplySheetRule(const std::string& path) const {
    switch (AssetBundleSetting::Instance()->GetSheetType()) {
    case AssetBundleSetting::kSHEET_TYPE::Always: return GetGoogleSheetData(path);
    case AssetBundleSetting::kSHEET_TYPE::Possible: {
        std::string sheet = GetGoogleSheetData(path);
        // An empty sheet counts as no sheet here, so the caller goes on to its own source; under
        // Always the same empty text would be the final answer.
        if (!sheet.empty()) return sheet;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<std::string> ResourceManager::LoadBundleJson(const std::string& bundleName, const std::string& path) const {
    if (auto sheet = ApplySheetRule(path)) return sheet;
    auto asset = LoadBundle<engine::TextAsset>(bundleName, path, ".json");
    if (!asset) return std::nullopt;
    // Copies the text out, because the asset is let go when this method returns and a view into it
    // would not outlive it.
    return std::string(asset->Text());
}

std::optional<ResourceManager::BundleJsonText> ResourceManager::ViewBundleJson(kBUNDLE bundleName,
                                                                                const std::string& path) const {
    BundleJsonText text;
    if (auto sheet = ApplySheetRule(path)) {
        // Asset stays null on this path, which is how BundleJsonText::Text knows to read Sheet.
        text.Sheet = std::move(*sheet);
        return text;
    }
    // The result holds the asset itself, so the view from Text() stays valid as long as the caller
    // keeps the BundleJsonText, without copying a big table.
    text.Asset = LoadBundle<engine::TextAsset>(std::string(EnumToString(bundleName)), path, ".json");
    if (!text.Asset) return std::nullopt;
    return text;
}

std::optional<std::string> ResourceManager::LoadBundleJson(kBUNDLE bundleName, const std::string& path) const {
    return LoadBundleJson(std::string(EnumToString(bundleName)), path);
}

std::optional<std::string> ResourceManager::LoadResourceJson(const std::string& path) const {
    if (auto sheet = ApplySheetRule(path)) return sheet;
    if (!engine::Resources::HasText(path)) return std::nullopt;
    return engine::Resources::LoadText(path);
}

void ResourceManager::LoadStreamingAssetsToString(const std::string& path, std::function<void(const std::string&)> callback) {
    // Without a callback nobody could receive the text, so no routine is started.
    if (!callback) return;
    StartRoutine(StreamingAssetsRoutine(path, std::move(callback)));
}

// Both parameters are taken by value because the routine may sleep over many frames, long after
// the caller's own strings have gone.
engine::Routine ResourceManager::StreamingAssetsRoutine(std::string path, std::function<void(const std::string&)> callback) {
    const std::string joined = (std::filesystem::path(VideoPlayerController::StreamingAssetsPath()) / path).string();
    if (joined.find("://") != std::string::npos) {
        std::shared_ptr<platform::HttpCall> call =
            SharedHttpClient::Get().Send(platform::HttpRequest(platform::kHTTP_METHOD::Get, joined));
        while (!call->IsDone()) co_await engine::NextFrame();
        // The outcome is not examined: whatever body came back is the text.
        const std::string body = call->Response().Body;
        // The body was copied out above, so the call can be released before the callback runs code
        // of unknown length.
        call.reset();
        callback(body);
        co_return;
    }
    std::ifstream file(joined, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    // Tests the file, not the text stream: writing an empty file's buffer fails the text stream
    // alone, so an empty file gives empty text with no error logged.
    if (!file) {
        engine::Log::Error("streaming asset " + joined + " cannot be read");
        callback(std::string());
        co_return;
    }
    callback(text.str());
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadResourceSprite(const std::string& path) {
    // The static makes the registration run once, on the first call, and before the LoadResource
    // below that needs this loader. The comma operator turns the call into the value true.
    static const bool registered = (engine::AssetLoaders::Register<engine::Texture2D>(
                                        engine::kASSET_KIND::Json,
                                        [](const engine::AssetBytes& bytes, std::string& error) -> std::shared_ptr<engine::Texture2D> {
                                            // With exceptions off, broken JSON gives a discarded
                                            // value that is not an object, so both sizes below
                                            // become -1 and the description is refused.
                                            auto doc = nlohmann::json::parse(bytes.Text(), nullptr, false);
                                            auto size = [&](const char* key) {
                                                return doc.is_object() && doc.contains(key) && doc[key].is_number_integer()
                                                           ? doc[key].get<long long>()
                                                           : -1;
                                            };
                                            const long long width = size("width"), height = size("height");
                                            // The range is checked while the numbers are still
                                            // long long, so the casts to int below cannot
                                            // overflow. A size of 0 is accepted; a missing or
                                            // fractional one arrives as -1.
                                            if (width < 0 || height < 0 || width > 1'000'000 || height > 1'000'000) {
                                                error = "a texture description needs a whole 'width' and 'height'";
                                                return nullptr;
                                            }
                                            return std::make_shared<engine::Texture2D>(std::string(bytes.Name), static_cast<int>(width),
                                                                                       static_cast<int>(height));
                                        }),
                                    true);
    (void)registered;
    auto texture = LoadResource<engine::Texture2D>(path);
    if (!texture) return nullptr;
    return std::make_shared<engine::Sprite>(texture->Name(), texture->Width(), texture->Height(), 0.5f, 0.5f, texture->Name());
}

void ResourceManager::DisposeObject() {
    // Comes before the base class's teardown, so that no streaming read resumes on a manager that
    // is going away.
    StopAllRoutines();
    SingletonGameObject<ResourceManager>::DisposeObject();
}

// LoadResource casts the result back to T without a check, so the loader must be the one
// registered under exactly this type.
std::shared_ptr<void> ResourceManager::LoadResourceErased(const std::string& path, std::type_index type) {
    if (!engine::Resources::HasText(path)) return nullptr;
    const engine::AssetLoaders::ErasedLoader* loader = engine::AssetLoaders::Find(engine::kASSET_KIND::Json, type);
    engine::kASSET_KIND kind = engine::kASSET_KIND::Json;
    if (!loader) {
        loader = engine::AssetLoaders::Find(engine::kASSET_KIND::Text, type);
        // The kind has to follow the loader found, since it is passed on in the bytes.
        kind = engine::kASSET_KIND::Text;
    }
    if (!loader) {
        engine::Log::Error("nothing loads the built-in resource " + path + " as the type asked for");
        return nullptr;
    }
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    // The name is the part after the last slash: "Textures/Empty" gives "Empty", and a path
    // without a slash is its own name.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    static const nlohmann::ordered_json kNO_INFO = nlohmann::ordered_json::object();
    // The span points into text, which therefore has to live until the loader has returned.
    engine::AssetBytes bytes{path, name, kind, kNO_INFO,
                             std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text->data()), text->size())};
    std::string error;
    std::shared_ptr<void> asset = (*loader)(bytes, error);
    if (!asset) engine::Log::Error("built-in resource " + path + " could not be loaded: " + error);
    return asset;
}
