/*
 * Holds the code behind the episode records: it picks the language of a script line, finds speaker
 * names, loads images and videos, and builds a default step. A line keeps a Korean and an English
 * text, and the system language is asked on each read and write, so a text set under one is not
 * seen under the other. Sprites and videos share one static resource path, which chooses between
 * built-in resources and packs.
 */
#include "client/story/vn/VNData.h"

#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/core/Constants.h"
#include "engine/ui/Screen.h"
#include "engine/video/VideoClip.h"

namespace Brackwen::VN {

namespace {
bool IsKorean() { return LocalizationSettings::GetCurrentSystemLanguage() == engine::kSYSTEM_LANGUAGE::Korean; }
} // namespace

const std::string& VNScriptData::Script() const { return IsKorean() ? KOREAN : ENGLISH; }

void VNScriptData::SetScript(std::string value) {
    if (IsKorean()) KOREAN = std::move(value);
    else ENGLISH = std::move(value);
}

std::string VNScriptData::Name() const { return TextManager::Instance()->GetBundleText(NAME_CODE); }

std::shared_ptr<engine::Sprite> VNTools::LoadSprite(const std::string& bundleName, const std::string& path) {
    if (s_ResourcePath == kRESOURCE_PATH::ResourcesFolder) return ResourceManager::LoadResourceSprite(path);
    return ResourceManager::Instance()->LoadBundle<engine::Sprite>(ResourceManager::ToLowerInvariant(bundleName), path, ".png");
}

std::shared_ptr<engine::VideoClip> VNTools::LoadVideo(const std::string& bundleName, const std::string& path) {
    if (s_ResourcePath == kRESOURCE_PATH::ResourcesFolder) return ResourceManager::LoadResource<engine::VideoClip>(path);
    return ResourceManager::Instance()->LoadBundle<engine::VideoClip>(ResourceManager::ToLowerInvariant(bundleName), path, ".mp4");
}

std::string VNTools::FormatPath(const std::string& format, const std::string& value) {
    std::string out = format;
    // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
    // expanded again and the loop ends. "a/{0}/{0}" with "7" gives "a/7/7".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size())) out.replace(at, 3, value);
    return out;
}

engine::Vector2 VNTools::GameScreenSize() { return Constants::kSCREEN_SIZE_BASIC; }

engine::Vector2 VNTools::DeviceScreenSize() { return engine::Screen::Size(); }

VNStoryData VNStoryData::Empty() {
    VNStoryData data;
    platform::FromJSONText("{}", data);
    return data;
}

} // namespace Brackwen::VN
