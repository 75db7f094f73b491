#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/JSONNode.h"

namespace platform {

// Stand-in for the bridge to the device's native classes: native plug-ins
// reached by class name, the Android API level, runtime permission answers
// and the system browser. It answers from its settings and keeps what it was
// asked. Without a plug-in in the settings (any desktop run) no class is found.
class DeviceBridge {
public:
    // A handle on a native object; 0 is none.
    struct JavaObject {
        int Id = 0;
        explicit operator bool() const { return Id != 0; }
    };

    struct Settings {
        // The class names of the native plug-ins present.
        std::vector<std::string> PlugIns;
        // What the country-code plug-in's "GetCountryCode" returns; none is a null answer.
        std::optional<std::string> Country;
        int ApiLevel = 0;
        // The player's answer per permission; a permission not listed is denied.
        std::map<std::string, bool> Permissions;
        // The methods the current activity has; a call to any other throws on the native side.
        std::vector<std::string> ActivityMethods;
        // The packages with a launch intent.
        std::vector<std::string> InstalledPackages;
        // Permissions the app holds already.
        std::vector<std::string> Held;
        // Permissions the player refuses with "don't ask again" in the dialog.
        std::vector<std::string> DontAskAgain;
    };

    enum class kPERMISSION_ANSWER { Granted, Denied, DeniedAndDontAskAgain };

    struct Calls {
        // "Class.method" per native call, in order.
        std::vector<std::string> NativeCalls;
        std::vector<std::string> PermissionRequests;
        std::vector<std::string> OpenedURLs;
    };

    static constexpr const char* kCOUNTRY_CODE_PLUGIN = "com.brackwen.countrycodeplugin.CountryCode";

    static void SetSettings(Settings settings);
    static const Settings& GetSettings();
    // Reads the settings' "device" section: "PlugIns" (array of class names),
    // "Country" (text or null), "ApiLevel", "Permissions" (object of bools),
    // "Held" and "DontAskAgain" (arrays of permission names), "ActivityMethods"
    // and "InstalledPackages" (arrays of names).
    static bool ApplySettings(const JSONNode& section, std::string* error);

    static JavaObject CurrentActivity();
    static bool HasClass(const std::string& className);
    // A static method returning an object; none for an unknown class or method.
    static JavaObject CallStatic(const std::string& className, const std::string& method);
    // An instance method taking an object; false when the object does not have it.
    static bool Call(JavaObject object, const std::string& method, JavaObject argument);
    // An instance method returning a text; none for a null answer or an unknown method.
    static std::optional<std::string> CallString(JavaObject object, const std::string& method);

    // An instance method with text arguments and no answer: on the activity
    // one of its methods, on a plug-in object any; false when the native side throws.
    static bool CallMethod(JavaObject object, const std::string& method, const std::vector<std::string>& arguments);
    // The package manager's launch intent for the package.
    static bool HasLaunchIntent(const std::string& package);

    static int ApiLevel();
    static bool RequestPermission(const std::string& permission);
    static bool HasPermission(const std::string& permission);
    // The system's permission dialog: the answer arrives on the main thread a
    // frame later; a granted permission is held from then on.
    static void RequestPermissionDialog(const std::string& permission, std::function<void(kPERMISSION_ANSWER)> answer);
    static void OpenURL(const std::string& url);

    static const Calls& Recorded();
    static void Reset();
};

} // namespace platform
