#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Hash128.h"
#include "engine/routine/Routine.h"
#include "platform/Http.h"

// A plain HTTP transfer run by the packet queue (PacketManager). Its routine
// resumes across frames and ends by calling the completion callback it was
// given, or by the queue's error reset.
class BasedPacket {
public:
    using OnProgressHandler = std::function<void(float per)>;
    using Completion = std::function<void()>;

    virtual ~BasedPacket() = default;

    void SetProgressCallback(OnProgressHandler handler) { m_OnProgress = std::move(handler); }
    void SetPath(std::string path) { m_Path = std::move(path); }
    const std::string& GetPath() const { return m_Path; }
    void InvokeProgress(float progress) const {
        if (m_OnProgress) m_OnProgress(progress);
    }

    virtual engine::Routine Execute(Completion completion) = 0;
    virtual void DisposePacket() { m_OnProgress = nullptr; }

protected:
    OnProgressHandler m_OnProgress;
    std::string m_Path;
};

// The outcome of one HTTP transfer: an error text (empty on success) and the body.
struct PacketTransfer {
    std::string Error;
    std::string Body;
};

// Sends `request` and polls it each frame, reporting its download progress,
// until it completes or no byte has arrived for PacketManager's stall time
// (then it is cancelled). A transport failure, an HTTP error status or a body
// not read whole gives an error text.
// `bodyFile` and `maxBodyBytes`, when given, send the body to that file (the
// result's Body stays empty) within that bound; game answers keep the HTTP
// client's cap.
engine::Routine TransferRoutine(platform::HttpRequest request, std::shared_ptr<PacketTransfer> result, const BasedPacket* progress,
                                std::string bodyFile = {}, size_t maxBodyBytes = platform::kDEFAULT_MAX_BODY_BYTES);

// The shared part of the bytes and text packets: an optional form (text
// fields and headers) and an optional JSON body.
class HttpPacket : public BasedPacket {
public:
    void AddParameter(const std::string& key, const std::string& value);
    void AddHeader(const std::string& key, const std::string& value);
    void AddBody(std::string json) { m_Body = std::move(json); }
    // A form: POST of the form; no body: GET; otherwise POST of the body as JSON.
    platform::HttpRequest CreateWWW() const;
    void DisposePacket() override;

protected:
    struct Form {
        std::vector<std::pair<std::string, std::string>> Fields;
        std::vector<platform::HttpHeader> Headers;
    };
    std::optional<Form> m_Form;
    std::optional<std::string> m_Body;
};

// Fetches a response body as bytes; the result callback hears the error text
// (empty on success) and the bytes (absent on failure).
class BytesPacket : public HttpPacket {
public:
    using OnResultHandler = std::function<void(const std::string& error, const std::vector<std::uint8_t>* buf)>;

    explicit BytesPacket(OnResultHandler result) : m_Result(std::move(result)) {}
    engine::Routine Execute(Completion completion) override;
    void DisposePacket() override;

private:
    OnResultHandler m_Result;
};

// The same as text; the empty string stands for the body on failure.
class TextPacket : public HttpPacket {
public:
    using OnResultHandler = std::function<void(const std::string& error, const std::string& result)>;

    explicit TextPacket(OnResultHandler result) : m_Result(std::move(result)) {}
    engine::Routine Execute(Completion completion) override;
    void DisposePacket() override;

private:
    OnResultHandler m_Result;
};

// Runs a routine supplied from outside on the pack manager's object.
class WebBundlePacket : public BasedPacket {
public:
    using OnDownloaded = std::function<void(bool error, const std::string& bundleName, const std::string& url, const engine::Hash128& hash)>;
    using OnLoaded = std::function<void(bool error, const std::string& bundleName)>;
    using Action = std::function<engine::Routine()>;

    WebBundlePacket(std::string bundleName, engine::Hash128 bundleHash, std::string uri);

    void SetPacketAction(Action routine) { PacketAction = std::move(routine); }
    void SetPacketAction(Action routine, OnDownloaded downloadCallback) {
        PacketAction = std::move(routine);
        DownloadCallback = std::move(downloadCallback);
    }
    const std::string& GetBundleName() const { return BundleName; }
    void UpdateProgress(float progress) const { InvokeProgress(progress); }

    std::string ToString() const;
    engine::Routine Execute(Completion completion) override;
    void DisposePacket() override;

    std::string BundleName;
    engine::Hash128 BundleHash;
    std::string URI;
    Action PacketAction;
    OnDownloaded DownloadCallback;
    OnLoaded LoadCallback;
};
