#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"
#include "engine/animation/Animation.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/RecordMapping.h"

enum class kBUNDLE;

// Shared helpers: the table store's JSON list parsing, scene-object lookup by
// tag, scroll content sizes, opening web pages, time windows.
class UtilManager : public SingletonObject<UtilManager> {
public:
    using Action = std::function<void()>;
    enum class kALIGN_TYPE { Center = 0, LT = 1 };
    static constexpr const char* kANDROID_API_LEVEL_CLASS = "android/os/Build$VERSION";
    static constexpr const char* kANDROID_API_LEVEL_CLASS_FIELD_NAME = "SDK_INT";
    static constexpr const char* kANDROID_API_LEVEL_CLASS_FIELD_SIG = "I";

    // A JSON array of objects, each mapped onto a new T in order. Text that is
    // not an array gives an empty list; elements that do not map are skipped.
    // Both are reported once per text with `source` naming where it came from.
    template <platform::MappedRecord T>
    static std::vector<T> ParseToJsonData(std::string_view json, std::string_view source = "json") {
        std::vector<T> list;
        ParseToData(json, list, source);
        return list;
    }

    // The table `path` (".json") of a pack, read through the resource manager's
    // JSON rule; empty when the pack or the text is absent or empty. These three
    // read through the content layer, so their bodies are in
    // client/foundation/content/BundleRecords.h, which their callers include.
    template <platform::MappedRecord T>
    static std::vector<T> ParseToBundleJson(kBUNDLE bundle, const std::string& path);

    // The same from a built-in text resource.
    template <platform::MappedRecord T>
    static std::vector<T> ParseToResourceJson(const std::string& path);

    template <platform::MappedRecord T>
    static std::vector<T> ParseToBundleData(kBUNDLE bundle, const std::string& path, const std::string& extension);

    // Logs a table text that was not read, or whose rows were skipped.
    static void ReportListFailure(std::string_view source, const platform::RecordListResult& result);

    // Appends the records of a JSON array text to `list`.
    template <platform::MappedRecord T>
    static void ParseToData(std::string_view json, std::vector<T>& list, std::string_view source = "json") {
        platform::RecordListResult result = platform::ParseRecordList(json, list);
        if (!result.Ok || result.Skipped > 0) ReportListFailure(source, result);
    }

    // The component T of an active object carrying the tag; null when none.
    template <typename T>
    static T* FindObject(const std::string& tag) {
        engine::SceneObject* obj = engine::SceneObject::FindWithTag(tag);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <typename T, NamedEnum E>
    static T* FindObject(E tag) {
        return FindObject<T>(EnumToString(tag));
    }

    // The local positions of the object and its ancestors, the topmost excepted.
    static engine::Vector3 GetObjectPosition(const engine::SceneObject* obj);
    static float GetFirstObjectPositionX(float cellWidth, int count);
    static float GetFirstObjectPositionY(float cellHeight, int count);

    static engine::Vector2 GetHorizontalScrollConstentSize(float cellWidthSum, int cellCount, float spacing,
                                                           const engine::RectOffset& padding, float height);
    static engine::Vector2 GetVerticalScrollConstentSize(float cellHeightSum, int cellCount, float spacing,
                                                         const engine::RectOffset& padding, float width);
    static engine::Vector2 GetGridScrollContentSize(const engine::GridLayoutGroup& layoutGroup, int cellCount);

    // The screen point in the world of the camera (the main camera when none is
    // given); the point unchanged when there is no camera.
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screenPos, engine::Camera* camera = nullptr);
    // The UI under the pointer (the first touch, else the mouse) on the canvas
    // carrying the tag, topmost first.
    static std::vector<engine::SceneObject*> GetTouchUIAll(const std::string& canvasTag);
    template <NamedEnum E>
    static std::vector<engine::SceneObject*> GetTouchUIAll(E canvasTag) { return GetTouchUIAll(EnumToString(canvasTag)); }
    // The object whose collider lies under the pointer as the camera sees it,
    // optionally required to carry the tag; null when none. The scene's
    // physics is two-dimensional, so the ray is the point it crosses.
    engine::SceneObject* GetTouchObject(engine::Camera* camera);
    engine::SceneObject* GetTouchObject(engine::Camera* camera, const std::string& tag);
    // The engine's main camera, cached while it lives.
    engine::Camera* MainCamera();
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
    // Captures the screen to the save folder as "<UTC time of day in ms>.png";
    // returns the path.
    static std::string ScreenShot();

    // Within half the largest screen, 1560 x 720.
    static engine::Vector3 ClampPositionWithScreenSize(engine::Vector3 worldPos);
    static engine::Vector2 FixedToMaxSize(int maxWidth, int maxHeight, int currentWidth, int currentHeight);

    // Opens a web page; `resumeCallback` runs when the player comes back to
    // the game. Addresses reach here from server notices and tables, so only
    // http and https addresses are opened: anything else is refused (false)
    // and the callback is dropped.
    bool OpenURL(const std::string& path, Action resumeCallback);
    void OnApplicationFocusEvent(bool focus);

    // Whether the text is an http or https address with a host and no blanks
    // or control characters.
    static bool IsWebAddress(std::string_view url);
    // Checks the address and hands it to the device; false when refused.
    static bool OpenExternalURL(const std::string& url);
    // How an address reaches the device's browser; by default it is only logged.
    static void SetURLOpener(std::function<void(const std::string&)> opener);

    static void KillApp();
    // The Android API level, read through the bridge from the build version class.
    static int GetAndoridAPILevel();
    // Opens a mail to the address with the subject and, below the body's
    // divider, the player's id, the device, the versions, the platform and the
    // login kind.
    static void SendToMail(const std::string& emailAddress, const std::string& subject, const std::string& body,
                           const std::string& uuid, const std::string& loginType, const std::string& bundleVer);
    static void Vibrator();
    // The state at position findIndex, counted from 1; null when there are fewer.
    static engine::AnimationState* GetAnimationState(const engine::Animation& animation, int findIndex);
    static engine::AnimationState* GetAnimationState(const engine::Animation& animation, const std::string& name);
    // A new random GUID's 16 bytes in Base64 with every '/' removed.
    static std::string GetNewGuid();
    // Percent-escaping of everything but letters, digits and "-_.~*()", spaces as "%20".
    static std::string EscapeURL(std::string_view url);

    static bool CheckRandom(int min, int max, int rate);
    static bool CheckRandom(float min, float max, float rate);

    // Both ends 0: always; otherwise start <= now <= end.
    static bool IsValidTime(int64_t stdt, int64_t curTime, int64_t eddt);
    // Whether the two UTC times fall on different days of the device's zone;
    // true when compareDT is 0 (never set).
    static bool IsDifferentDay(int64_t curTime, int64_t compareDT);
    // Whole seconds from curTime to compareDT, negative when past.
    static int64_t GetRemainTime(int64_t curTime, int64_t compareDT);

private:

    Action m_OpenURLCallback;
    engine::Ref<engine::Camera> m_MainCamera;
};
