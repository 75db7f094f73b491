#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"
#include "platform/JSONNode.h"

// Runs one callable function of the cloud backend and reports its result on
// the main thread. The call completes on the backend's side; its completion
// only records the outcome, which the routine picks up on a later frame.
class BaseDataUploader : public SingletonGameObject<BaseDataUploader> {
public:
    using Callback = std::function<void(const std::string& result, bool isError)>;
    // A callback whose work spans frames: the call's routine waits for it.
    using AsyncCallback = std::function<engine::Routine(std::string result, bool isError)>;

    // A call still unanswered after this long (unscaled) counts as failed.
    static constexpr double kCALL_TIME_LIMIT_SECONDS = 30.0;

    // `node` None: the call is made with an empty text.
    void Request(const std::string& function, platform::JSONNode node, Callback callback);
    void RequestAsync(const std::string& function, platform::JSONNode node, AsyncCallback callback);
    engine::Routine RequestFunction(std::string function, platform::JSONNode node, Callback callback,
                                    AsyncCallback asyncCallback);

    // Adds `value` under the text of `key`; returns `node`.
    static platform::JSONNode AddChildNode(platform::JSONNode node, const platform::JSONNode& key, platform::JSONNode value);
};

// The platform version document of the platform version setting.
class PlatformDataUploader {
public:
    // Calls back with the stored document; not at all when the load fails.
    void ReqLoadServerPlatform(std::function<void(platform::JSONNode)> callback);
    // Stores `data` as the document of `platform`; the callback gets the error flag.
    void ReqUploadServerPlatform(const std::string& platform, const std::string& data, std::function<void(bool isError)> callback);
};

// The server's copy of the game tables, per server version.
class ServerTableUploader {
public:
    using Tables = std::vector<std::pair<std::string, std::string>>;
    // Calls back with the backend's answer only when the check succeeds with one.
    void ReqCheckServerTable(int serverVersion, std::function<void(const std::string&)> callback);
    // Uploads the table texts (name -> JSON text, in order); the outcome is
    // logged and, when a callback is given, reported with the error flag.
    void ReqUploadServerTable(int serverVersion, const Tables& dic, std::function<void(bool isError)> callback = nullptr);
};

// The editor-side holder of the server version and folder of the table files.
class ServerTableAsset {
public:
    static constexpr const char* kASSET_PATH = "Editor Default Resources/ServerData";
    static constexpr const char* kASSET_NAME = "ServerTableAsset";

    int m_ServerVersion = 1;
    std::string m_Directory;
    ServerTableUploader m_ServerTableUploader;

    // The held asset, or none (then the server check is forgotten).
    static ServerTableAsset* Instance();
    static void SetInstance(ServerTableAsset* asset) { m_Instance = asset; }
    static bool IsCheckServer() { return m_IsCheckServer; }
    static void SetCheckServer(bool value) { m_IsCheckServer = value; }

private:
    static inline ServerTableAsset* m_Instance = nullptr;
    static inline bool m_IsCheckServer = false;
};
