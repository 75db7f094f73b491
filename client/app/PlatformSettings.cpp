/*
 * Reads and parses the platform settings asset on each call, with nothing cached, and hands out
 * one section or one page address.
 */
#include "client/app/PlatformSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

platform::JSONNode PlatformSettings(const char* section) {
    constexpr const char* kPATH = "Settings/Platform";
    const std::optional<std::string> text = engine::Resources::LoadText(kPATH);
    platform::JSONNode root;
    // The order matters: the text is read only if it loaded, and a section is looked up only in a
    // parsed object.
    if (!text || !platform::JSONNode::TryParse(*text, root) || !root.IsObject() || !root[section].IsObject()) {
        engine::Log::Error(std::string("platform settings: no \"") + section + "\" section in " + kPATH);
        return {};
    }
    return root[section];
}

std::string PlatformPage(const char* key) {
    const platform::JSONNode pages = PlatformSettings("Pages");
    const std::string address = pages[key].Value();
    if (address.empty()) engine::Log::Warning(std::string("platform settings: no page \"") + key + "\"");
    return address;
}
