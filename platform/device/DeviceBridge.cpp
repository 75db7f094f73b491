/*
 * Answers calls meant for native device objects from one process-wide state holding the settings,
 * the record of calls and the plug-in's context. Native objects are plain integer ids: CallStatic
 * or CurrentActivity hands one out, and Call, CallString and CallMethod use it to decide what to
 * answer. The country-code plug-in needs its steps in order: get the instance, give it the
 * activity through SetContext, then ask for the code. Permission answers come either at once or
 * through a routine that resumes on the next frame.
 */
#include "platform/device/DeviceBridge.h"

#include <algorithm>

#include "engine/routine/Routine.h"

namespace platform {

namespace {

// Fixed ids for the two special objects. They stay below kPLUGIN_BASE so that CallMethod can tell
// them from listed plug-ins, and above 0, which means no object.
constexpr int kACTIVITY = 1;
constexpr int kCOUNTRY_CODE_INSTANCE = 2;
// Other plug-ins' objects: this plus the class's place in the settings' list.
constexpr int kPLUGIN_BASE = 100;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

struct State {
    DeviceBridge::Settings Settings;
    DeviceBridge::Calls Calls;
    // The activity the country-code plug-in was given.
    int Context = 0;
};

// Built on first use, so the order in which other static objects are initialised does not matter.
State& Device() {
    static State state;
    return state;
}

} // namespace

void DeviceBridge::SetSettings(Settings settings) { Device().Settings = std::move(settings); }

const DeviceBridge::Settings& DeviceBridge::GetSettings() { return Device().Settings; }

bool DeviceBridge::ApplySettings(const JSONNode& section, std::string* error) {
    if (!section.IsObject()) {
        if (error) *error = "the \"device\" settings are not an object";
        return false;
    }
    // Works on a copy, so a key the section lacks keeps its current value and the live settings
    // change in one step at the end.
    Settings settings = Device().Settings;
    if (section.HasKey("PlugIns")) {
        settings.PlugIns.clear();
        for (const JSONNode& name : section["PlugIns"].Children()) settings.PlugIns.push_back(name.Value());
    }
    if (section.HasKey("Country")) {
        const JSONNode country = section["Country"];
        // A null, or any other value that is not a string, clears the country, while a missing key
        // leaves it as it was.
        settings.Country = country.Type() == kJSON_TYPE::String ? std::optional(country.Value()) : std::nullopt;
    }
    if (section.HasKey("ApiLevel")) settings.ApiLevel = section["ApiLevel"].AsInt();
    // The pointers lead into the local copy. A list that is present replaces the old one rather
    // than adding to it, so an empty array empties it.
    for (auto [key, list] : {std::pair{"Held", &settings.Held}, std::pair{"DontAskAgain", &settings.DontAskAgain}})
        if (section.HasKey(key)) {
            list->clear();
            for (const JSONNode& name : section[key].Children()) list->push_back(name.Value());
        }
    if (section.HasKey("Permissions")) {
        settings.Permissions.clear();
        for (const auto& [name, answer] : section["Permissions"].Members()) settings.Permissions[name] = answer.AsBool();
    }
    for (auto [key, list] : {std::pair{"ActivityMethods", &settings.ActivityMethods}, std::pair{"InstalledPackages", &settings.InstalledPackages}}) {
        if (!section.HasKey(key)) continue;
        list->clear();
        for (const JSONNode& name : section[key].Children()) list->push_back(name.Value());
    }
    Device().Settings = std::move(settings);
    return true;
}

DeviceBridge::JavaObject DeviceBridge::CurrentActivity() { return {kACTIVITY}; }

bool DeviceBridge::HasClass(const std::string& className) {
    const auto& plugIns = Device().Settings.PlugIns;
    return std::find(plugIns.begin(), plugIns.end(), className) != plugIns.end();
}

DeviceBridge::JavaObject DeviceBridge::CallStatic(const std::string& className, const std::string& method) {
    // Recorded before the class is looked up, so attempts on absent classes show up in the record
    // too.
    Device().Calls.NativeCalls.push_back(className + "." + method);
    if (!HasClass(className)) return {};
    if (className == kCOUNTRY_CODE_PLUGIN) return method == "Instance" ? JavaObject{kCOUNTRY_CODE_INSTANCE} : JavaObject{};
    const auto& plugIns = Device().Settings.PlugIns;
    // The id encodes the place in PlugIns: the third class listed gets 100 + 2 = 102. CallMethod
    // reverses this, so a handle is only meaningful while the list keeps its order.
    return {kPLUGIN_BASE + static_cast<int>(std::find(plugIns.begin(), plugIns.end(), className) - plugIns.begin())};
}

bool DeviceBridge::Call(JavaObject object, const std::string& method, JavaObject argument) {
    if (object.Id != kCOUNTRY_CODE_INSTANCE || method != "SetContext") return false;
    Device().Calls.NativeCalls.push_back(std::string(kCOUNTRY_CODE_PLUGIN) + "." + method);
    // CallString compares this id with the activity's before it gives out the country.
    Device().Context = argument.Id;
    return true;
}

std::optional<std::string> DeviceBridge::CallString(JavaObject object, const std::string& method) {
    if (object.Id != kCOUNTRY_CODE_INSTANCE || method != "GetCountryCode") return std::nullopt;
    // The call is recorded even when the missing context makes the answer null.
    Device().Calls.NativeCalls.push_back(std::string(kCOUNTRY_CODE_PLUGIN) + "." + method);
    // Without its context the plug-in cannot read the device.
    if (Device().Context != kACTIVITY) return std::nullopt;
    return Device().Settings.Country;
}

bool DeviceBridge::CallMethod(JavaObject object, const std::string& method, const std::vector<std::string>& arguments) {
    std::string name;
    if (object.Id == kACTIVITY) {
        name = "Activity";
    } else if (object.Id >= kPLUGIN_BASE && object.Id - kPLUGIN_BASE < static_cast<int>(Device().Settings.PlugIns.size())) {
        name = Device().Settings.PlugIns[static_cast<size_t>(object.Id - kPLUGIN_BASE)];
    } else {
        return false;
    }
    // Builds one text per call, such as "Activity.open(a,b)" for method "open" with arguments "a"
    // and "b".
    std::string call = name + "." + method + "(";
    for (size_t i = 0; i < arguments.size(); ++i) call += (i ? "," : "") + arguments[i];
    Device().Calls.NativeCalls.push_back(call + ")");
    // A listed plug-in accepts whatever method is named, whereas the activity accepts only those
    // in ActivityMethods. Either way the call has been recorded by now.
    return object.Id != kACTIVITY || Contains(Device().Settings.ActivityMethods, method);
}

bool DeviceBridge::HasLaunchIntent(const std::string& package) {
    Device().Calls.NativeCalls.push_back("Activity.getPackageManager");
    Device().Calls.NativeCalls.push_back("PackageManager.getLaunchIntentForPackage(" + package + ")");
    return Contains(Device().Settings.InstalledPackages, package);
}

int DeviceBridge::ApiLevel() { return Device().Settings.ApiLevel; }

// Answers immediately from the settings, whereas RequestPermissionDialog waits a frame and also
// updates Held.
bool DeviceBridge::RequestPermission(const std::string& permission) {
    Device().Calls.PermissionRequests.push_back(permission);
    const auto& answers = Device().Settings.Permissions;
    const auto found = answers.find(permission);
    return found != answers.end() && found->second;
}

bool DeviceBridge::HasPermission(const std::string& permission) {
    const auto& held = Device().Settings.Held;
    return std::find(held.begin(), held.end(), permission) != held.end();
}

namespace {

// Takes the function by value so that it lives in the coroutine's frame across the suspension; a
// reference could dangle by the time the routine resumes.
engine::Routine AnswerNextFrame(std::function<void()> answer) {
    co_await engine::NextFrame();
    answer();
}

} // namespace

void DeviceBridge::RequestPermissionDialog(const std::string& permission, std::function<void(kPERMISSION_ANSWER)> answer) {
    Device().Calls.PermissionRequests.push_back(permission);
    engine::RoutineRunner::Start(AnswerNextFrame([permission, answer = std::move(answer)] {
        // Settings are read when the answer is due, not when the dialog was requested, so a change
        // made in between counts.
        Settings& settings = Device().Settings;
        const auto found = settings.Permissions.find(permission);
        kPERMISSION_ANSWER result = kPERMISSION_ANSWER::Denied;
        if (found != settings.Permissions.end() && found->second) {
            result = kPERMISSION_ANSWER::Granted;
            // Held is updated before the callback runs, so HasPermission is already true inside
            // it. The check keeps a repeated grant from adding a duplicate.
            if (!HasPermission(permission)) settings.Held.push_back(permission);
        } else if (std::find(settings.DontAskAgain.begin(), settings.DontAskAgain.end(), permission) != settings.DontAskAgain.end()) {
            result = kPERMISSION_ANSWER::DeniedAndDontAskAgain;
        }
        if (answer) answer(result);
    }));
}

void DeviceBridge::OpenURL(const std::string& url) { Device().Calls.OpenedURLs.push_back(url); }

const DeviceBridge::Calls& DeviceBridge::Recorded() { return Device().Calls; }

// Drops the settings, the record and the plug-in's context together, so SetContext is needed again
// before a country can be read.
void DeviceBridge::Reset() { Device() = State{}; }

} // namespace platform
