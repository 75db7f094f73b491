/*
 * Calls named cloud functions with a JSON payload and brings each answer back to the main thread.
 * Request and RequestAsync both start the RequestFunction coroutine, which polls a shared
 * CallOutcome once a frame until the backend's completion has filled it or the time limit has
 * passed. The platform and table uploaders build their payloads and go through Request, each
 * deciding in its callback what a failure means to its caller. Callbacks receive isError, so true
 * stands for failure.
 */
#include "client/tools/BaseDataUploader.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/cloud/CloudBackend.h"

namespace {

// What the call's completion leaves for the main thread.
struct CallOutcome {
    std::mutex Mutex;
    bool Done = false;
    bool IsError = false;
    // Only one of Result and Error is filled, depending on IsError; both are to be read only once
    // Done is true.
    std::string Result;
    std::string Error;
};

} // namespace

void BaseDataUploader::Request(const std::string& function, platform::JSONNode node, Callback callback) {
    StartRoutine(RequestFunction(function, std::move(node), std::move(callback), nullptr));
}

void BaseDataUploader::RequestAsync(const std::string& function, platform::JSONNode node, AsyncCallback callback) {
    StartRoutine(RequestFunction(function, std::move(node), nullptr, std::move(callback)));
}

// The parameters are taken by value because the coroutine goes on after Request has returned, when
// references to the caller's strings could be dangling. Request and RequestAsync each set one of
// the two callbacks and leave the other null.
engine::Routine BaseDataUploader::RequestFunction(std::string function, platform::JSONNode node, Callback callback,
                                                  AsyncCallback asyncCallback) {
    // Shared with the completion, which may still come after the time limit has ended this
    // coroutine.
    auto outcome = std::make_shared<CallOutcome>();
    const std::string payload = node.IsNone() ? std::string() : node.ToString();
    platform::CloudBackend::CallFunction(function, payload, [outcome](bool succeeded, const std::string& dataOrError) {
        std::lock_guard lock(outcome->Mutex);
        outcome->Done = true;
        outcome->IsError = !succeeded;
        (succeeded ? outcome->Result : outcome->Error) = dataOrError;
    });
    bool isError = false;
    std::string result;
    // Counts unscaled time, so a slowed or paused game does not stretch the limit. The outcome is
    // looked at before the limit in each pass, so an answer that is there on the last frame still
    // counts.
    for (double waited = 0;; waited += engine::Time::UnscaledDeltaTime()) {
        {
            // The lock ends with this block, before co_await; held across frames it would block
            // the completion that the loop waits for.
            std::lock_guard lock(outcome->Mutex);
            if (outcome->Done) {
                isError = outcome->IsError;
                // Empty after a failure, as it is after a time-out: the error text goes to the log
                // and callbacks see only the flag.
                result = outcome->Result;
                if (isError) engine::Log::Warning(function + " failed: " + outcome->Error);
                break;
            }
        }
        if (waited >= kCALL_TIME_LIMIT_SECONDS) {
            // A late answer lands in the outcome, which nothing reads any more.
            isError = true;
            engine::Log::Warning(function + " gave no answer in " + std::to_string(static_cast<int>(kCALL_TIME_LIMIT_SECONDS)) +
                                 " s: given up");
            break;
        }
        co_await engine::NextFrame();
    }
    if (callback) callback(result, isError);
    // Awaited, so the routine ends only when the asynchronous callback has finished.
    if (asyncCallback) co_await asyncCallback(result, isError);
}

platform::JSONNode BaseDataUploader::AddChildNode(platform::JSONNode node, const platform::JSONNode& key, platform::JSONNode value) {
    // The key arrives as a node too; its Value() text becomes the member name.
    node.Set(key.Value(), std::move(value));
    return node;
}

// The callback runs only with a parsed JSON object. On a failed call, an empty answer or any other
// JSON it is not called at all, so a caller must not wait for it to learn of a failure.
void PlatformDataUploader::ReqLoadServerPlatform(std::function<void(platform::JSONNode)> callback) {
    BaseDataUploader::Instance()->Request("onGetServerData", platform::JSONNode(), [callback](const std::string& result, bool isError) {
        platform::JSONNode document;
        // An answer that is not a JSON object is no document either.
        if (isError || result.empty() || !platform::JSONNode::TryParse(result, document) || !document.IsObject()) {
            engine::Log::Error("ReqLoadServerPlatform :: failed");
            return;
        }
        if (callback) callback(document);
    });
}

void PlatformDataUploader::ReqUploadServerPlatform(const std::string& platform, const std::string& data,
                                                   std::function<void(bool)> callback) {
    platform::JSONNode node = platform::JSONNode::NewObject();
    BaseDataUploader::AddChildNode(node, platform::JSONNode("PLATFORM"), platform::JSONNode(platform));
    BaseDataUploader::AddChildNode(node, platform::JSONNode("DATA"), platform::JSONNode(data));
    // The answer's text is ignored; the callback runs on success and failure alike and gets true
    // when the upload failed.
    BaseDataUploader::Instance()->Request("uploadServerPlatformData", node, [callback](const std::string&, bool isError) {
        if (callback) callback(isError);
    });
}

void ServerTableUploader::ReqCheckServerTable(int serverVersion, std::function<void(const std::string&)> callback) {
    platform::JSONNode node = platform::JSONNode::NewObject();
    node.Set("SERVER_VERSION", platform::JSONNode(serverVersion));
    BaseDataUploader::Instance()->Request("checkServerData", node, [callback](const std::string& result, bool isError) {
        engine::Log::Info("Result = " + result + ", isError = " + (isError ? "True" : "False"));
        // The raw text is passed on unparsed, and only if there is some; an error or an empty
        // answer ends with the log line above.
        if (!isError && !result.empty() && callback) callback(result);
    });
}

void ServerTableUploader::ReqUploadServerTable(int serverVersion, const Tables& dic, std::function<void(bool)> callback) {
    platform::JSONNode tables = platform::JSONNode::NewObject();
    // Each table travels as one string under its name, so its text is not parsed here.
    for (const auto& [name, text] : dic) tables.Set(name, platform::JSONNode(text));
    platform::JSONNode node = platform::JSONNode::NewObject();
    node.Set("SERVER_VERSION", platform::JSONNode(serverVersion));
    node.Set("TABLE", tables);
    // Copied now because the answer comes on a later frame, when the caller's tables may be gone.
    // Three tables of version 12 are logged as "3 tables of server version 12 uploaded".
    const size_t count = dic.size();
    BaseDataUploader::Instance()->Request("uploadServerData", node, [callback, serverVersion, count](const std::string&, bool isError) {
        // A failed upload must not pass unnoticed.
        const std::string line = "ReqUploadServerTable :: " + std::to_string(count) + " tables of server version " +
                                 std::to_string(serverVersion) + (isError ? " failed" : " uploaded");
        if (isError) engine::Log::Error(line);
        else engine::Log::Info(line);
        if (callback) callback(isError);
    });
}

ServerTableAsset* ServerTableAsset::Instance() {
    // While no asset is set, each call clears the check flag and returns null, so callers have to
    // test the result.
    if (!m_Instance) m_IsCheckServer = false;
    return m_Instance;
}
