/*
 * Sends HTTP requests through libcurl's multi interface and reports the answers on the main
 * thread. HttpClient wraps a request in an HttpCall, remembers it weakly for CancelAll and hands
 * it to the current transport. The curl transport checks the request on the caller's thread and
 * queues it under a mutex; one worker thread then drives the transfers and follows redirects
 * itself, a new Transfer per hop. Whoever calls HttpCall::Complete first, be it the worker, a
 * cancel or a shutdown, fixes the response; later attempts are ignored. The callback is then
 * posted to the main thread dispatcher.
 */
#include "platform/Http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace platform {
namespace {

// Folds ASCII letters by hand, so the result does not depend on the locale: 'A' is 65 and becomes
// 97. Bytes outside A to Z must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Gives a view into the caller's text, so the result must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // The end also loses CR and LF, because libcurl hands over header lines with their line ending
    // still attached.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Line breaks would split a header line; a NUL would silently cut it.
bool HasLineBreak(std::string_view text) {
    // The length of 3 is spelled out because a view built from the bare literal would end at the
    // NUL and never look for it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

const char* HttpMethodName(kHTTP_METHOD method) {
    switch (method) {
    case kHTTP_METHOD::Get: return "GET";
    case kHTTP_METHOD::Post: return "POST";
    case kHTTP_METHOD::Put: return "PUT";
    case kHTTP_METHOD::Delete: return "DELETE";
    }
    // Reached when the value is none of the enumerators, for instance after a cast from an
    // integer.
    return "GET";
}

const char* HttpOutcomeName(kHTTP_OUTCOME outcome) {
    switch (outcome) {
    case kHTTP_OUTCOME::Completed: return "completed";
    case kHTTP_OUTCOME::TransportFailed: return "transport failed";
    case kHTTP_OUTCOME::TimedOut: return "timed out";
    case kHTTP_OUTCOME::Cancelled: return "cancelled";
    }
    return "?";
}

// Appends without looking for an earlier header of the same name, so repeated names are all kept
// and sent. Nothing is validated here; the curl transport refuses bad names and values when the
// call starts.
void HttpRequest::AddHeader(std::string name, std::string value) {
    Headers.push_back({std::move(name), std::move(value)});
}

// Gives the values of every header whose name matches regardless of case, in the order they were
// added; the result is empty when none matches.
std::vector<std::string> HttpRequest::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (auto& header : Headers)
        if (EqualsNoCase(header.Name, name)) values.push_back(header.Value);
    return values;
}

// The text is stored as it is, so it must already be UTF-8. A media type of "text/plain" gives the
// content type "text/plain; charset=utf-8".
void HttpRequest::SetTextContent(std::string text, std::string_view mediaType) {
    Content = std::move(text);
    ContentType = std::string(mediaType) + "; charset=utf-8";
}

void HttpRequest::SetContent(std::string bytes, std::string contentType) {
    Content = std::move(bytes);
    ContentType = std::move(contentType);
}

void HttpRequest::SetFormContent(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (auto& [name, value] : fields) {
        // A non-empty body means a pair has already been written. This holds even for a pair with
        // empty name and value, since that still leaves "=" behind. The fields ("a", "1") and ("b
        // c", "&") give "a=1&b+c=%26".
        if (!body.empty()) body.push_back('&');
        body += FormUrlEncode(name);
        body.push_back('=');
        body += FormUrlEncode(value);
    }
    Content = std::move(body);
    ContentType = "application/x-www-form-urlencoded";
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: the bytes C3 A9
// give "%C3%A9".
std::string FormUrlEncode(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast the shift below
        // would give a negative index into the digits.
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// Gives the first match when a name occurs more than once, and nullopt when the header is absent,
// which differs from a header with an empty value.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (auto& header : Headers)
        if (EqualsNoCase(header.Name, name)) return header.Value;
    return std::nullopt;
}

// Builds a response that carries just an outcome and a reason; the remaining members keep their
// defaults.
HttpResponse HttpResponse::Failure(kHTTP_OUTCOME outcome, std::string error) {
    HttpResponse response;
    response.Outcome = outcome;
    response.Error = std::move(error);
    return response;
}

// ---------------------------------------------------------------------------

HttpCall::HttpCall(HttpRequest request, HttpSendOptions options, Callback onComplete)
    : m_Request(std::move(request)), m_Options(options), m_OnComplete(std::move(onComplete)) {}

// The flag is raised before anything else, so that a transport polling it stops work even if it
// has not installed its handler yet. On a call that is already done, Complete changes nothing and
// the stored response stays.
void HttpCall::Cancel() {
    m_CancelRequested.store(true, std::memory_order_release);
    Complete(HttpResponse::Failure(kHTTP_OUTCOME::Cancelled, "the send was cancelled"));
    std::function<void()> handler;
    {
        std::lock_guard lock(m_Mutex);
        // Copied out so that the handler runs without the lock; a handler that came back into this
        // call would otherwise deadlock.
        handler = m_CancelHandler;
    }
    if (handler) handler();
}

float HttpCall::DownloadProgress() const {
    // A finished call reports 1 whatever its outcome, failures and cancellations included.
    if (IsDone()) return 1.0f;
    uint64_t expected = BytesExpected();
    // Zero means the size is not known, as with an answer that has no Content-Length; it also
    // keeps the division below from dividing by zero.
    if (expected == 0) return 0.0f;
    // With 50 of 200 bytes received this gives 0.25. The two counters are stored separately, so a
    // reader can catch a mixed pair; the cap keeps that from going above 1.
    return std::min(1.0f, static_cast<float>(static_cast<double>(BytesReceived()) / static_cast<double>(expected)));
}

// Settles the call once and returns whether this caller was the one to do it. The worker and a
// cancelling thread may race here; the mutex makes the test of m_Done and the storing of the
// response one step. The call must be owned by a shared_ptr when it has a callback, because of
// shared_from_this.
bool HttpCall::Complete(HttpResponse response) {
    Callback callback;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Done.load(std::memory_order_relaxed)) return false;
        // Done before m_Done is set, so whoever sees the call as done also finds the body file in
        // its final state.
        if (!m_Options.BodyFile.empty()) KeepBodyInFile(response);
        m_Response = std::move(response);
        // Stored after the response and with release order: a thread that sees true with an
        // acquire load also sees the whole response.
        m_Done.store(true, std::memory_order_release);
        callback = std::move(m_OnComplete);
        // A moved-from std::function has an unspecified state; clearing it makes sure the call no
        // longer holds what the callback captured.
        m_OnComplete = nullptr;
    }
    // Posted after the lock is released. The lambda holds the call itself, so the response stays
    // valid until the callback has run, even if the caller dropped its pointer.
    if (callback)
        engine::MainThreadDispatcher::Post(
            [self = shared_from_this(), callback = std::move(callback)] { callback(self->m_Response); });
    return true;
}

// Brings a response in line with the BodyFile option: a whole body ends up in the file, and in the
// other cases the file is removed. Complete calls this with m_Mutex held, so it must not lock it
// again.
void HttpCall::KeepBodyInFile(HttpResponse& response) const {
    const bool whole = response.Outcome == kHTTP_OUTCOME::Completed && response.BodyComplete;
    std::error_code ignored;
    if (!whole) {
        std::filesystem::remove(m_Options.BodyFile, ignored);
        return;
    }
    // A transport that streamed the body has left nothing in memory.
    if (response.Body.empty() && std::filesystem::exists(m_Options.BodyFile, ignored)) return;
    // Applies the size limit to transports that deliver the body in memory instead of streaming it
    // to the file. A body of exactly MaxBodyBytes is accepted.
    if (response.Body.size() > m_Options.MaxBodyBytes) {
        response.BodyComplete = false;
        response.Error = "the answer's body is larger than " + std::to_string(m_Options.MaxBodyBytes) + " bytes";
    } else if (std::FILE* file = std::fopen(m_Options.BodyFile.c_str(), "wb")) {
        const bool written = std::fwrite(response.Body.data(), 1, response.Body.size(), file) == response.Body.size();
        // fclose stands first in the condition so that the file is closed even after a short
        // write. Its result counts too, as buffered data may fail to reach the disk only at this
        // point.
        if (std::fclose(file) != 0 || !written) {
            response.BodyComplete = false;
            response.Error = "the body could not be written to " + m_Options.BodyFile;
        }
    } else {
        response.BodyComplete = false;
        response.Error = "the body could not be written to " + m_Options.BodyFile;
    }
    // The caller asked for a file, so the memory copy is dropped in either case; on failure the
    // partial file goes as well.
    response.Body.clear();
    if (!response.BodyComplete) std::filesystem::remove(m_Options.BodyFile, ignored);
}

void HttpCall::ReportProgress(uint64_t received, uint64_t expected) {
    // Relaxed order is enough because the counters serve the progress display and no other data is
    // published through them.
    m_Received.store(received, std::memory_order_relaxed);
    m_Expected.store(expected, std::memory_order_relaxed);
}

// Storing first and testing the flag afterwards closes the gap with Cancel, which raises the flag
// first and reads the handler afterwards: at least one side sees the other. Both may, so the
// handler has to tolerate being run twice.
void HttpCall::SetCancelHandler(std::function<void()> handler) {
    {
        std::lock_guard lock(m_Mutex);
        m_CancelHandler = handler;
    }
    if (IsCancelRequested() && handler) handler();
}

// ---------------------------------------------------------------------------

namespace {

// libcurl's global set-up is done once per process, however many transports are created.
std::once_flag g_CurlInit;

bool IsLoopbackAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
    }
    return false;
}

// Judges the host as written in the address, without a lookup. The bracketed form is there because
// curl's parser keeps the brackets of an IPv6 host. Any other name is refused, even one that would
// resolve to loopback.
bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    in_addr address{};
    std::string text(host);
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// The scheme and host (and port, scheme's default included) of an absolute
// address, through curl's own parser.
bool SplitUrl(const std::string& url, std::string& scheme, std::string& host, std::string& error,
              std::string* port = nullptr) {
    CURLU* handle = curl_url();
    if (!handle) {
        error = "out of memory";
        return false;
    }
    bool ok = false;
    // With no flags set, curl neither guesses a scheme nor accepts a relative address, so
    // "example.com/x" fails here.
    CURLUcode code = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0);
    if (code == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
            scheme = part;
            // Strings from curl_url_get belong to the caller and must go back through curl_free,
            // hence the copy just before.
            curl_free(part);
            part = nullptr;
            if (curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
                host = part;
                curl_free(part);
                part = nullptr;
                ok = true;
                // The port is optional: if it cannot be read, the split still succeeds and the
                // caller's string is untouched. CURLU_DEFAULT_PORT fills in the scheme's own port,
                // so an https address without one gives "443".
                if (port && curl_url_get(handle, CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) == CURLUE_OK) {
                    *port = part;
                    curl_free(part);
                }
            }
        }
    }
    if (!ok) error = "not an absolute address: \"" + url + "\"";
    curl_url_cleanup(handle);
    return ok;
}

// Runs its transfers on one worker thread, started with the first accepted call. Other threads
// reach the worker through m_Incoming and m_Stop, both guarded by m_Mutex, and wake it with
// curl_multi_wakeup. An instance must be owned by a shared_ptr, since Start uses shared_from_this.
class CurlTransport final : public HttpTransport, public std::enable_shared_from_this<CurlTransport> {
public:
    explicit CurlTransport(CurlSettings settings) : m_Settings(std::move(settings)) {
        std::call_once(g_CurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_Multi = curl_multi_init();
        // Setting CURLOPT_NOPROXY makes curl disregard the environment variable, so its content is
        // appended to the list by hand. The lower-case name wins, even when it is set but empty.
        const char* noProxy = std::getenv("no_proxy");
        if (!noProxy) noProxy = std::getenv("NO_PROXY");
        // The loopback interface is never reached through a proxy.
        m_NoProxy = "localhost,127.0.0.1,::1";
        if (noProxy && *noProxy) m_NoProxy += std::string(",") + noProxy;
    }

    ~CurlTransport() override {
        {
            // The order matters: the flag is set under the lock, the worker is woken from its
            // poll, and the join comes before curl_multi_cleanup, since the worker uses the multi
            // handle until it returns.
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        if (m_Multi) curl_multi_wakeup(m_Multi);
        if (m_Worker.joinable()) m_Worker.join();
        for (auto& call : m_Incoming)
            call->Complete(HttpResponse::Failure(kHTTP_OUTCOME::Cancelled, "the HTTP transport was shut down"));
        if (m_Multi) curl_multi_cleanup(m_Multi);
    }

    // May complete the call before returning, on the caller's thread, when the request is refused
    // or the transport cannot run. Otherwise the call is queued and the worker settles it later.
    void Start(std::shared_ptr<HttpCall> call) override {
        std::string reason;
        if (!Check(call->Request(), reason)) {
            call->Complete(HttpResponse::Failure(kHTTP_OUTCOME::TransportFailed, reason));
            return;
        }
        if (!m_Multi) {
            call->Complete(HttpResponse::Failure(kHTTP_OUTCOME::TransportFailed, "libcurl could not start"));
            return;
        }
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stop) {
                call->Complete(HttpResponse::Failure(kHTTP_OUTCOME::Cancelled, "the HTTP transport was shut down"));
                return;
            }
            m_Incoming.push_back(call);
            // Started under the lock, so two concurrent first calls cannot both create the thread.
            if (!m_Worker.joinable()) m_Worker = std::thread([this] { Run(); });
        }
        // The call stores this handler, so a shared pointer here would let any call still held by
        // a caller keep the transport alive. Once the transport is gone the handler does nothing.
        std::weak_ptr<CurlTransport> weak = shared_from_this();
        call->SetCancelHandler([weak] {
            if (auto transport = weak.lock()) curl_multi_wakeup(transport->m_Multi);
        });
        curl_multi_wakeup(m_Multi);
    }

private:
    // The state of one hop. libcurl keeps raw pointers to this object and to its request body,
    // header list and error buffer, so it lives on the heap and must outlast the use of its easy
    // handle.
    struct Transfer {
        std::shared_ptr<HttpCall> Call;
        // This hop's request: the call's own, or the one a redirect made of it.
        HttpRequest Request;
        int Redirects = 0;
        std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
        CURL* Easy = nullptr;
        curl_slist* HeaderList = nullptr;
        HttpResponse Response;
        bool TooLarge = false;
        char ErrorBuffer[CURL_ERROR_SIZE] = {};
        // The body file of a download, opened with its first bytes.
        std::FILE* BodyFile = nullptr;
        uint64_t BodyBytes = 0;
        bool BodyFileFailed = false;

        // False when the file could not be written whole.
        bool CloseBodyFile() {
            // Safe to repeat: a second call just reports the remembered result. With no file open,
            // false still tells that opening it failed earlier.
            if (!BodyFile) return !BodyFileFailed;
            // ferror catches a failure from an earlier write that fflush alone might no longer
            // report.
            const bool written = std::fflush(BodyFile) == 0 && !std::ferror(BodyFile);
            const bool closed = std::fclose(BodyFile) == 0;
            BodyFile = nullptr;
            if (!written || !closed) BodyFileFailed = true;
            return !BodyFileFailed;
        }

        ~Transfer() {
            CloseBodyFile();
            if (HeaderList) curl_slist_free_all(HeaderList);
            if (Easy) curl_easy_cleanup(Easy);
        }
    };

    // Decides whether a request may be sent, and is applied to the first request on the caller's
    // thread and to each redirect on the worker. It needs no lock, because the settings do not
    // change after construction.
    bool Check(const HttpRequest& request, std::string& reason) const {
        std::string scheme, host;
        if (!SplitUrl(request.Url, scheme, host, reason)) return false;
        if (scheme != "http" && scheme != "https") {
            reason = "unsupported scheme \"" + scheme + "\"";
            return false;
        }
        if (m_Settings.LoopbackOnly && !IsLoopbackHost(host)) {
            reason = "host \"" + host + "\" is not on the loopback interface";
            return false;
        }
        for (auto& header : request.Headers) {
            // A colon in the name would shift the border between name and value, and a line break
            // in either would start a header line of its own.
            if (header.Name.empty() || HasLineBreak(header.Name) || HasLineBreak(header.Value) ||
                header.Name.find(':') != std::string::npos) {
                reason = "invalid header \"" + header.Name + "\"";
                return false;
            }
        }
        if (HasLineBreak(request.ContentType)) {
            reason = "invalid content type";
            return false;
        }
        return true;
    }

    // Receives the body in pieces. Returning less than was offered makes libcurl end the transfer
    // with CURLE_WRITE_ERROR; the flags set here let Finish tell an oversized body from a failed
    // file.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        const HttpSendOptions& options = transfer->Call->Options();
        if (!options.BodyFile.empty()) {
            // The limit is checked before writing, so a piece is taken whole or not at all: with a
            // limit of 100 and 90 bytes stored, a piece of 20 is refused, while one of 10 still
            // fits.
            if (transfer->BodyBytes + bytes > options.MaxBodyBytes) {
                transfer->TooLarge = true;
                return 0;
            }
            if (!transfer->BodyFile) transfer->BodyFile = std::fopen(options.BodyFile.c_str(), "wb");
            if (!transfer->BodyFile || std::fwrite(data, 1, bytes, transfer->BodyFile) != bytes) {
                transfer->BodyFileFailed = true;
                return 0;
            }
            transfer->BodyBytes += bytes;
            return bytes;
        }
        if (transfer->Response.Body.size() + bytes > options.MaxBodyBytes) {
            transfer->TooLarge = true;
            return 0;
        }
        transfer->Response.Body.append(data, bytes);
        return bytes;
    }

    // libcurl calls this once per complete header line, and the data is not NUL-terminated. The
    // blank line that ends the headers has no colon and is skipped. Splitting at the first colon
    // leaves later ones in the value, as in a Location with a port.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim answer) replaces the headers.
            transfer->Response.Headers.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->Response.Headers.push_back(
                {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<Transfer*>(user);
        // libcurl's counters are signed, so negative values are raised to 0 before the conversion.
        // A total of 0 stands for an unknown size.
        transfer->Call->ReportProgress(static_cast<uint64_t>(std::max<curl_off_t>(downloadNow, 0)),
                                       static_cast<uint64_t>(std::max<curl_off_t>(downloadTotal, 0)));
        // A non-zero result aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which Finish turns
        // into a cancelled outcome.
        return transfer->Call->IsCancelRequested() ? 1 : 0;
    }

    // Enforces LoopbackOnly at connection time. Check has seen just the host's name; here the
    // resolved address is known, so a "localhost" that resolves elsewhere gets no socket and the
    // connection fails.
    static curl_socket_t OnOpenSocket(void*, curlsocktype, curl_sockaddr* address) {
        if (!IsLoopbackAddress(&address->addr)) return CURL_SOCKET_BAD;
        return socket(address->family, address->socktype, address->protocol);
    }

    // Prepares a call's first hop. The deadline is fixed here, when the worker takes up the call,
    // so waiting in the queue does not count, and the same deadline is passed on through the
    // redirects. A time-out of zero or below means none.
    std::unique_ptr<Transfer> Prepare(std::shared_ptr<HttpCall> call) {
        HttpRequest request = call->Request();
        double timeout = call->Options().TimeoutSeconds;
        // Beyond a few years a time-out means none.
        auto deadline = timeout > 0 && timeout < 1e8
                            ? std::chrono::steady_clock::now() +
                                  std::chrono::milliseconds(std::max(1L, static_cast<long>(timeout * 1000)))
                            : std::chrono::steady_clock::time_point::max();
        return Prepare(std::move(call), std::move(request), 0, deadline);
    }

    // Builds the easy handle for one hop; gives null when libcurl cannot create one, leaving the
    // caller to complete the call.
    std::unique_ptr<Transfer> Prepare(std::shared_ptr<HttpCall> call, HttpRequest hop, int redirects,
                                      std::chrono::steady_clock::time_point deadline) {
        auto transfer = std::make_unique<Transfer>();
        transfer->Call = std::move(call);
        transfer->Request = std::move(hop);
        transfer->Redirects = redirects;
        transfer->Deadline = deadline;
        // Refers to the copy inside the transfer, because curl_easy_setopt keeps the body pointer
        // without copying the data.
        const HttpRequest& request = transfer->Request;
        CURL* easy = curl_easy_init();
        if (!easy) return nullptr;
        transfer->Easy = easy;
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
        // Keeps libcurl from using signals for time-outs, which would not suit a worker thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, hop by hop, so that each one is checked.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to match the host name, in addition to the chain
        // check above.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_Settings.CaFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, m_Settings.CaFile.c_str());
        curl_easy_setopt(easy, CURLOPT_NOPROXY, m_NoProxy.c_str());
        long timeoutMs = 0;
        if (deadline != std::chrono::steady_clock::time_point::max()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // libcurl reads 0 as "no limit", so a deadline that has just passed must become 1 ms:
            // a remainder of -20 gives 1 and the hop times out almost at once.
            timeoutMs = std::max(1L, static_cast<long>(left.count()));
        }
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        // When there is no deadline, the 0 passed here selects libcurl's built-in connection
        // time-out instead of removing the limit.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransport::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransport::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlTransport::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        if (m_Settings.LoopbackOnly) {
            curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &CurlTransport::OnOpenSocket);
            curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, transfer.get());
        }

        switch (request.Method) {
        case kHTTP_METHOD::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
        case kHTTP_METHOD::Post: curl_easy_setopt(easy, CURLOPT_POST, 1L); break;
        case kHTTP_METHOD::Put: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT"); break;
        case kHTTP_METHOD::Delete: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
        }
        // POST and PUT send a body even without content, so that a length of 0 is stated. DELETE
        // sends one just when content was set, and content on a GET is not sent.
        bool hasBody = request.Method != kHTTP_METHOD::Get &&
                       (request.Content.has_value() || request.Method == kHTTP_METHOD::Post ||
                        request.Method == kHTTP_METHOD::Put);
        if (hasBody) {
            // A null pointer would make libcurl ask a read callback for the POST data, so an
            // absent body needs a real, empty string.
            static const char kEmpty[] = "";
            const char* data = request.Content ? request.Content->data() : kEmpty;
            curl_off_t size = request.Content ? static_cast<curl_off_t>(request.Content->size()) : 0;
            // The explicit size lets the body contain NUL bytes; without it libcurl would measure
            // the data with strlen.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data);
        }

        curl_slist* list = nullptr;
        auto append = [&](const std::string& line) {
            // curl_slist_append gives null on failure and leaves the old list intact, so the old
            // pointer is kept and can still be freed.
            if (curl_slist* next = curl_slist_append(list, line.c_str())) list = next;
        };
        // libcurl's notation for a header with an empty value is "Name;", since "Name:" would
        // remove the header instead.
        for (auto& header : request.Headers)
            append(header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value);
        // The bare "Content-Type:" below uses that removal on purpose: it suppresses the form type
        // libcurl would add to a body of its own accord.
        if (request.Content && !request.ContentType.empty()) append("Content-Type: " + request.ContentType);
        else if (hasBody) append("Content-Type:");
        // No "100 Continue" round trip before the body.
        append("Expect:");
        // The list is not copied by libcurl, so the transfer owns it and frees it in its
        // destructor.
        transfer->HeaderList = list;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
        return transfer;
    }

    // Other 3xx answers, such as 300 or 304, go to the caller as ordinary responses.
    static bool IsRedirect(long status) {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    // The next hop of a redirect, or the reason it is not taken.
    std::optional<HttpRequest> Redirected(const Transfer& transfer, std::string& reason) const {
        const HttpRequest& from = transfer.Request;
        if (!transfer.Call->Options().FollowRedirects) {
            reason = "the server answered with a redirect, which is not followed";
            return std::nullopt;
        }
        // Redirects counts the hops already taken, starting at 0, so ten redirects are followed
        // and the eleventh is refused.
        if (transfer.Redirects >= kMaxRedirects) {
            reason = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return std::nullopt;
        }
        char* location = nullptr;
        // libcurl has already resolved a relative Location against the current address. The string
        // belongs to the easy handle and is copied into the new request below.
        curl_easy_getinfo(transfer.Easy, CURLINFO_REDIRECT_URL, &location);
        if (!location || !*location) {
            reason = "a redirect without a location";
            return std::nullopt;
        }
        HttpRequest to = from;
        to.Url = location;
        std::string fromScheme, fromHost, fromPort, toScheme, toHost, toPort;
        if (!SplitUrl(from.Url, fromScheme, fromHost, reason, &fromPort) ||
            !SplitUrl(to.Url, toScheme, toHost, reason, &toPort))
            return std::nullopt;
        // Going from https to plain http would expose what the caller meant to send encrypted.
        if (fromScheme == "https" && toScheme != "https") {
            reason = "a redirect from https to " + toScheme + " is refused";
            return std::nullopt;
        }
        // The caller's headers, which may hold credentials, stay with the server they were meant
        // for. Ports are compared with defaults filled in, so moving from http to https on the
        // same host (80 to 443) drops them too.
        if (!EqualsNoCase(fromHost, toHost) || fromPort != toPort) to.Headers.clear();
        long status = 0;
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
        // These cases continue as a GET without a body, while 307 and 308 repeat the method and
        // content. A 302 after a PUT also stays a PUT.
        if (status == 303 || ((status == 301 || status == 302) && from.Method == kHTTP_METHOD::Post)) {
            to.Method = kHTTP_METHOD::Get;
            to.Content.reset();
            to.ContentType.clear();
        }
        // The new address has to pass the same scheme and loopback rules as the original one.
        if (!Check(to, reason)) return std::nullopt;
        return to;
    }

    // Ends the call, or gives the transfer of a redirect's next hop.
    std::unique_ptr<Transfer> Finish(Transfer& transfer, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK && IsRedirect(status)) {
            // The next hop writes the body file afresh.
            transfer.CloseBodyFile();
            std::string reason;
            if (auto next = Redirected(transfer, reason)) {
                if (auto hop = Prepare(transfer.Call, std::move(*next), transfer.Redirects + 1, transfer.Deadline))
                    return hop;
                reason = "libcurl could not start the send";
            }
            transfer.Call->Complete(HttpResponse::Failure(kHTTP_OUTCOME::TransportFailed, reason));
            return nullptr;
        }
        HttpResponse& response = transfer.Response;
        response.Status = static_cast<int>(status);
        // The error buffer often holds more detail than the general text for the code, such as the
        // host that could not be reached.
        std::string reason = curl_easy_strerror(code);
        if (transfer.ErrorBuffer[0]) reason += std::string(": ") + transfer.ErrorBuffer;
        const std::string& bodyFile = transfer.Call->Options().BodyFile;
        if (!bodyFile.empty()) {
            // Closing comes before the outcome is chosen, since data that fails to reach the disk
            // here turns a successful transfer into a write error.
            if (!transfer.CloseBodyFile() && code == CURLE_OK) code = CURLE_WRITE_ERROR;
            if (transfer.BodyFileFailed) reason = "the body could not be written to " + bodyFile;
            // An empty body still leaves its file.
            if (code == CURLE_OK && transfer.BodyBytes == 0) {
                // OnBody opens the file with the first bytes, so without this an empty answer
                // would leave no file, or the content written by an earlier hop.
                if (std::FILE* empty = std::fopen(bodyFile.c_str(), "wb")) std::fclose(empty);
                else code = CURLE_WRITE_ERROR;
            }
        }
        if (code == CURLE_OK) {
            response.Outcome = kHTTP_OUTCOME::Completed;
            response.BodyComplete = true;
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.Outcome = kHTTP_OUTCOME::TimedOut;
            response.Error = reason;
        } else if (code == CURLE_ABORTED_BY_CALLBACK && transfer.Call->IsCancelRequested()) {
            response.Outcome = kHTTP_OUTCOME::Cancelled;
            response.Error = "the send was cancelled";
        } else if (status != 0 && (transfer.TooLarge || code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR ||
                                   code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING ||
                                   code == CURLE_HTTP2_STREAM || code == CURLE_HTTP2 || code == CURLE_GOT_NOTHING)) {
            // The status line has arrived, so the server did answer: the status and headers are
            // kept and just the body is marked incomplete. Without a status the same curl codes
            // count as a transport failure.
            response.Outcome = kHTTP_OUTCOME::Completed;
            response.BodyComplete = false;
            response.Error = transfer.TooLarge ? "the answer's body is larger than " +
                                                     std::to_string(transfer.Call->Options().MaxBodyBytes) + " bytes"
                                               : "the answer's body could not be read: " + reason;
        } else {
            response.Outcome = kHTTP_OUTCOME::TransportFailed;
            response.Status = 0;
            response.Error = reason;
        }
        // A partial body is never handed out, in memory or in the file. Headers survive when the
        // outcome is still Completed.
        if (response.Outcome != kHTTP_OUTCOME::Completed || !response.BodyComplete) {
            response.Body.clear();
            if (response.Outcome != kHTTP_OUTCOME::Completed) response.Headers.clear();
            if (!bodyFile.empty()) {
                std::error_code ignored;
                std::filesystem::remove(bodyFile, ignored);
            }
        }
        // If the call was cancelled in the meantime, Complete ignores this response.
        transfer.Call->Complete(std::move(response));
        return nullptr;
    }

    // The worker's loop: take over new calls, drop cancelled ones, let libcurl work, settle
    // finished transfers, then sleep until there is something to do. The active map is local, so
    // it needs no lock.
    void Run() {
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<std::shared_ptr<HttpCall>> incoming;
            bool stop;
            {
                std::lock_guard lock(m_Mutex);
                // Swapping keeps the lock short; the calls are prepared and completed without it.
                incoming.swap(m_Incoming);
                stop = m_Stop;
            }
            if (stop) {
                for (auto& call : incoming)
                    call->Complete(HttpResponse::Failure(kHTTP_OUTCOME::Cancelled, "the HTTP transport was shut down"));
                for (auto& [easy, transfer] : active) {
                    // A handle must leave the multi handle before it is cleaned up; the transfers
                    // themselves are freed when the map goes out of scope on return.
                    curl_multi_remove_handle(m_Multi, easy);
                    transfer->Call->Complete(
                        HttpResponse::Failure(kHTTP_OUTCOME::Cancelled, "the HTTP transport was shut down"));
                }
                return;
            }
            for (auto& call : incoming) {
                // Cancel has already completed such a call, so it can simply be dropped.
                if (call->IsCancelRequested()) continue;
                auto transfer = Prepare(call);
                if (!transfer || curl_multi_add_handle(m_Multi, transfer->Easy) != CURLM_OK) {
                    call->Complete(HttpResponse::Failure(kHTTP_OUTCOME::TransportFailed, "libcurl could not start the send"));
                    continue;
                }
                CURL* easy = transfer->Easy;
                active.emplace(easy, std::move(transfer));
            }
            for (auto it = active.begin(); it != active.end();) {
                if (it->second->Call->IsCancelRequested()) {
                    // The call is already settled by Cancel. Erasing the entry destroys the
                    // Transfer, which closes its file and frees its easy handle, so the handle is
                    // detached first.
                    curl_multi_remove_handle(m_Multi, it->first);
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            int running = 0;
            curl_multi_perform(m_Multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_Multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                // The code is read before curl_multi_remove_handle, because removing the handle
                // invalidates the message.
                CURLcode code = message->data.result;
                auto it = active.find(easy);
                curl_multi_remove_handle(m_Multi, easy);
                if (it == active.end()) continue;
                // The finished transfer must still exist here: Finish reads the redirect target
                // from its easy handle. A non-null result is the next hop, and the call then stays
                // open.
                std::unique_ptr<Transfer> next = Finish(*it->second, code);
                active.erase(it);
                if (next && curl_multi_add_handle(m_Multi, next->Easy) == CURLM_OK) {
                    CURL* nextEasy = next->Easy;
                    active.emplace(nextEasy, std::move(next));
                } else if (next) {
                    next->Call->Complete(
                        HttpResponse::Failure(kHTTP_OUTCOME::TransportFailed, "libcurl could not start the send"));
                }
            }
            // Sleeps until a socket is ready, a libcurl timer is due, curl_multi_wakeup is called
            // or a second has passed. A wake-up sent before the poll begins is not lost; it makes
            // the poll return at once.
            curl_multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
        }
    }

    static constexpr int kMaxRedirects = 10;

    CurlSettings m_Settings;
    std::string m_NoProxy;
    // Null when curl_multi_init failed; Start then refuses every call. While the worker runs,
    // other threads use it just for curl_multi_wakeup, which libcurl allows from any thread.
    CURLM* m_Multi = nullptr;
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<HttpCall>> m_Incoming;
    bool m_Stop = false;
    std::thread m_Worker;
};

} // namespace

std::shared_ptr<HttpTransport> CreateCurlTransport(CurlSettings settings) {
    return std::make_shared<CurlTransport>(std::move(settings));
}

// ---------------------------------------------------------------------------

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport)
    : m_Transport(transport ? std::move(transport) : CreateCurlTransport()) {}

// Runs before the members are destroyed, so the transport still exists when the cancel handlers
// wake it.
HttpClient::~HttpClient() { CancelAll(); }

// Created on first use, with thread-safe initialisation, and destroyed at program exit, which
// cancels what is still in flight.
HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

// Null brings back a new curl transport. Calls already sent stay with the old one; if this was its
// last reference, a curl transport is destroyed here, which cancels its open calls and waits for
// its worker.
void HttpClient::SetTransport(std::shared_ptr<HttpTransport> transport) {
    std::lock_guard lock(m_Mutex);
    m_Transport = transport ? std::move(transport) : CreateCurlTransport();
}

std::shared_ptr<HttpTransport> HttpClient::Transport() const {
    std::lock_guard lock(m_Mutex);
    return m_Transport;
}

void HttpClient::SetTimeout(double seconds) {
    std::lock_guard lock(m_Mutex);
    m_Timeout = seconds;
}

double HttpClient::Timeout() const {
    std::lock_guard lock(m_Mutex);
    return m_Timeout;
}

void HttpClient::SetMaxBodyBytes(size_t bytes) {
    std::lock_guard lock(m_Mutex);
    m_MaxBodyBytes = bytes;
}

size_t HttpClient::MaxBodyBytes() const {
    std::lock_guard lock(m_Mutex);
    return m_MaxBodyBytes;
}

// Takes the client's current limits into the options, so later changes to them do not affect this
// call.
std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, Callback onComplete) {
    HttpSendOptions options;
    options.TimeoutSeconds = Timeout();
    options.MaxBodyBytes = MaxBodyBytes();
    return Send(std::move(request), options, std::move(onComplete));
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, HttpSendOptions options, Callback onComplete) {
    auto call = std::make_shared<HttpCall>(std::move(request), options, std::move(onComplete));
    std::shared_ptr<HttpTransport> transport;
    {
        std::lock_guard lock(m_Mutex);
        // Each send sweeps out calls that are finished or no longer referenced, which keeps the
        // list from growing without end.
        std::erase_if(m_InFlight, [](auto& weak) {
            auto live = weak.lock();
            return !live || live->IsDone();
        });
        m_InFlight.push_back(call);
        transport = m_Transport;
    }
    // Started outside the lock, since a transport may complete the call, or block, inside Start.
    // The local pointer keeps the transport alive even if SetTransport replaces it meanwhile.
    transport->Start(call);
    return call;
}

// Gathers strong references under the lock and cancels after releasing it, so that cancel handlers
// never run with the client locked. Calls sent after the list was taken are not affected.
void HttpClient::CancelAll() {
    std::vector<std::shared_ptr<HttpCall>> calls;
    {
        std::lock_guard lock(m_Mutex);
        for (auto& weak : m_InFlight)
            if (auto call = weak.lock()) calls.push_back(std::move(call));
        m_InFlight.clear();
    }
    for (auto& call : calls) call->Cancel();
}

} // namespace platform
