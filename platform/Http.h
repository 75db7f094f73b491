#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class kHTTP_METHOD { Get, Post, Put, Delete };
const char* HttpMethodName(kHTTP_METHOD method);

struct HttpHeader {
    std::string Name;
    std::string Value;
};

struct HttpRequest {
    kHTTP_METHOD Method = kHTTP_METHOD::Get;
    // Absolute http:// or https:// address.
    std::string Url;
    // In order; a name may repeat.
    std::vector<HttpHeader> Headers;
    // Absent: no body is sent.
    std::optional<std::string> Content;
    std::string ContentType;

    HttpRequest() = default;
    HttpRequest(kHTTP_METHOD method, std::string url) : Method(method), Url(std::move(url)) {}

    void AddHeader(std::string name, std::string value);
    // Every value of a header, compared without case.
    std::vector<std::string> HeaderValues(std::string_view name) const;
    // A UTF-8 text body: the content type becomes "<mediaType>; charset=utf-8".
    void SetTextContent(std::string text, std::string_view mediaType);
    void SetContent(std::string bytes, std::string contentType);
    // An "application/x-www-form-urlencoded" body.
    void SetFormContent(const std::vector<std::pair<std::string, std::string>>& fields);
};

// Form encoding: letters, digits and "-_.~" stay, a space becomes "+", any other
// byte "%XX".
std::string FormUrlEncode(std::string_view text);

enum class kHTTP_OUTCOME {
    // An answer arrived: see Status and BodyComplete.
    Completed,
    // No answer: connection refused, name not resolved, TLS failure, reset.
    TransportFailed,
    TimedOut,
    Cancelled,
};
const char* HttpOutcomeName(kHTTP_OUTCOME outcome);

struct HttpResponse {
    kHTTP_OUTCOME Outcome = kHTTP_OUTCOME::TransportFailed;
    // A readable reason for anything short of a complete answer.
    std::string Error;
    int Status = 0;
    std::vector<HttpHeader> Headers;
    std::string Body;
    // False when the answer's status arrived but its body could not be read whole.
    bool BodyComplete = false;

    bool IsSuccessStatus() const { return Status >= 200 && Status <= 299; }
    // The first value of a header, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
    static HttpResponse Failure(kHTTP_OUTCOME outcome, std::string error);
};

// What a phone can hold of one answer; downloads give the size they expect instead.
inline constexpr size_t kDEFAULT_MAX_BODY_BYTES = size_t(32) << 20;

struct HttpSendOptions {
    // For the whole exchange, body included; 0 or less for none.
    double TimeoutSeconds = 100;
    // A longer body is cut off and reported as not read.
    size_t MaxBodyBytes = kDEFAULT_MAX_BODY_BYTES;
    // Off: a redirect ends the send as TransportFailed. On (downloads): up to ten
    // are followed, never from https to http, and the request's own headers are
    // dropped once the host changes, so tokens stay with the host they were made for.
    bool FollowRedirects = false;
    // Set (downloads): the body goes to this file, created or emptied, instead
    // of HttpResponse::Body, and MaxBodyBytes bounds the file. The file is
    // removed again unless the body was read whole.
    std::string BodyFile;
};

// One send, shared by the caller, the client and the transport. The caller polls
// IsDone (each frame, say) or gets the completion callback on the main thread
// through the engine's dispatcher. Safe to use from any thread.
class HttpCall : public std::enable_shared_from_this<HttpCall> {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpCall(HttpRequest request, HttpSendOptions options, Callback onComplete);
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    const HttpRequest& Request() const { return m_Request; }
    const HttpSendOptions& Options() const { return m_Options; }

    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    // Meaningful once IsDone; it does not change afterwards.
    const HttpResponse& Response() const { return m_Response; }

    // Ends the call at once with the outcome Cancelled, unless it has already
    // ended; the transport drops the exchange in the background.
    void Cancel();
    bool IsCancelRequested() const { return m_CancelRequested.load(std::memory_order_acquire); }

    uint64_t BytesReceived() const { return m_Received.load(std::memory_order_relaxed); }
    // 0 while the size is unknown.
    uint64_t BytesExpected() const { return m_Expected.load(std::memory_order_relaxed); }
    // 0..1; 1 once done, 0 while the size is unknown.
    float DownloadProgress() const;

    // For transports. The first completion wins; later ones return false. The
    // callback, if any, is posted to the main thread.
    bool Complete(HttpResponse response);
    void ReportProgress(uint64_t received, uint64_t expected);
    // Called (from the cancelling thread) when the call is cancelled; at once if
    // it already is.
    void SetCancelHandler(std::function<void()> handler);

private:
    // A download's body, when the transport answered it in memory, goes to its file.
    void KeepBodyInFile(HttpResponse& response) const;

    HttpRequest m_Request;
    HttpSendOptions m_Options;
    Callback m_OnComplete;
    HttpResponse m_Response;
    std::function<void()> m_CancelHandler;
    std::mutex m_Mutex;
    std::atomic<bool> m_Done{false};
    std::atomic<bool> m_CancelRequested{false};
    std::atomic<uint64_t> m_Received{0};
    std::atomic<uint64_t> m_Expected{0};
};

// Carries out sends. Start must return quickly and complete the call later (or
// at once), from any thread.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void Start(std::shared_ptr<HttpCall> call) = 0;
};

struct CurlSettings {
    // A CA bundle to trust instead of the system's (for test servers). Server
    // certificates and host names are always verified.
    std::string CaFile;
    // Refuses any host but the loopback interface, before resolving or
    // connecting; for tests that must not reach the network.
    bool LoopbackOnly = false;
};

// The real transport: libcurl on one worker thread shared by every send.
std::shared_ptr<HttpTransport> CreateCurlTransport(CurlSettings settings = {});

class HttpClient {
public:
    using Callback = HttpCall::Callback;

    // A client on the given transport, or on a new curl transport.
    explicit HttpClient(std::shared_ptr<HttpTransport> transport = nullptr);
    // Cancels the calls still in flight.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process's client, on a curl transport unless one is set.
    static HttpClient& Instance();

    void SetTransport(std::shared_ptr<HttpTransport> transport);
    std::shared_ptr<HttpTransport> Transport() const;
    // The time-out of sends that give none; 100 seconds to start with.
    void SetTimeout(double seconds);
    double Timeout() const;
    // The body limit of sends that give none; kDEFAULT_MAX_BODY_BYTES to start with.
    void SetMaxBodyBytes(size_t bytes);
    size_t MaxBodyBytes() const;

    std::shared_ptr<HttpCall> Send(HttpRequest request, Callback onComplete = {});
    std::shared_ptr<HttpCall> Send(HttpRequest request, HttpSendOptions options, Callback onComplete = {});
    void CancelAll();

private:
    mutable std::mutex m_Mutex;
    std::shared_ptr<HttpTransport> m_Transport;
    double m_Timeout = 100;
    size_t m_MaxBodyBytes = kDEFAULT_MAX_BODY_BYTES;
    std::vector<std::weak_ptr<HttpCall>> m_InFlight;
};

} // namespace platform
