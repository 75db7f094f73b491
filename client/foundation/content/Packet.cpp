/*
 * Runs HTTP transfers as coroutines that resume frame by frame. CreateWWW turns a packet's form or
 * body into a request, TransferRoutine sends and polls it and leaves the body or an error in a
 * shared PacketTransfer, and Execute hands that to the result handler and then calls the
 * completion. That order matters, since the queue's completion disposes the packet and with it the
 * handler.
 */
#include "client/foundation/content/Packet.h"

#include "client/foundation/content/BundleManager.h"
#include "client/foundation/content/PacketManager.h"
#include "engine/core/Time.h"

// The other parameters are held by the coroutine itself, but `progress` is a bare pointer: its
// packet must stay alive until this ends, as PacketManager::Run ensures for queued packets.
engine::Routine TransferRoutine(platform::HttpRequest request, std::shared_ptr<PacketTransfer> result, const BasedPacket* progress,
                                std::string bodyFile, size_t maxBodyBytes) {
    platform::HttpSendOptions options;
    // No limit on the whole exchange (a pack may be large); a stall ends it instead.
    options.TimeoutSeconds = 0;
    options.BodyFile = std::move(bodyFile);
    options.MaxBodyBytes = maxBodyBytes;
    // Kept for the error texts, as the request is moved into Send below.
    const std::string url = request.Url;
    std::shared_ptr<platform::HttpCall> call = PacketManager::Client().Send(std::move(request), options);
    uint64_t received = 0;
    // The stall clock starts at the send, so waiting for the first byte counts too; each change of
    // the byte count restarts it. Unscaled time keeps it independent of the game's time scale.
    double lastArrival = engine::Time::UnscaledTime();
    while (!call->IsDone()) {
        progress->InvokeProgress(call->DownloadProgress());
        if (call->BytesReceived() != received) {
            received = call->BytesReceived();
            lastArrival = engine::Time::UnscaledTime();
        } else if (engine::Time::UnscaledTime() - lastArrival >= PacketManager::kSTALL_SECONDS) {
            call->Cancel();
            result->Error = "no data from " + url + " for " + std::to_string(static_cast<int>(PacketManager::kSTALL_SECONDS)) + " s";
            co_return;
        }
        co_await engine::NextFrame();
    }
    // The loop ends as soon as the call is done, so the last progress value is reported here.
    progress->InvokeProgress(call->DownloadProgress());
    const platform::HttpResponse& response = call->Response();
    if (response.Outcome != platform::kHTTP_OUTCOME::Completed) {
        result->Error = response.Error.empty() ? platform::HttpOutcomeName(response.Outcome) : response.Error;
    } else if (!response.IsSuccessStatus()) {
        result->Error = "HTTP " + std::to_string(response.Status);
    } else if (!response.BodyComplete) {
        result->Error = "the body of " + url + " was not read whole" + (response.Error.empty() ? "" : ": " + response.Error);
    } else {
        result->Body = response.Body;
    }
}

void HttpPacket::AddParameter(const std::string& key, const std::string& value) {
    if (!m_Form) m_Form.emplace();
    m_Form->Fields.emplace_back(key, value);
}

// A header alone creates the form too, so CreateWWW then sends a POST of the form and leaves a
// JSON body out.
void HttpPacket::AddHeader(const std::string& key, const std::string& value) {
    if (!m_Form) m_Form.emplace();
    m_Form->Headers.push_back({key, value});
}

platform::HttpRequest HttpPacket::CreateWWW() const {
    if (m_Form) {
        platform::HttpRequest request(platform::kHTTP_METHOD::Post, m_Path);
        request.SetFormContent(m_Form->Fields);
        for (const auto& header : m_Form->Headers) request.AddHeader(header.Name, header.Value);
        return request;
    }
    // An empty body counts as none and gives a GET.
    if (!m_Body || m_Body->empty()) return platform::HttpRequest(platform::kHTTP_METHOD::Get, m_Path);
    platform::HttpRequest request(platform::kHTTP_METHOD::Post, m_Path);
    request.SetContent(*m_Body, "application/json");
    return request;
}

void HttpPacket::DisposePacket() {
    BasedPacket::DisposePacket();
    m_Form.reset();
}

engine::Routine BytesPacket::Execute(Completion completion) {
    auto transfer = std::make_shared<PacketTransfer>();
    co_await TransferRoutine(CreateWWW(), transfer, this);
    if (m_Result) {
        if (transfer->Error.empty()) {
            // Lives only until the handler returns, so a handler that needs the bytes later must
            // copy them.
            const std::vector<std::uint8_t> bytes(transfer->Body.begin(), transfer->Body.end());
            m_Result(transfer->Error, &bytes);
        } else {
            m_Result(transfer->Error, nullptr);
        }
    }
    if (completion) completion();
}

void BytesPacket::DisposePacket() {
    HttpPacket::DisposePacket();
    m_Result = nullptr;
}

engine::Routine TextPacket::Execute(Completion completion) {
    auto transfer = std::make_shared<PacketTransfer>();
    co_await TransferRoutine(CreateWWW(), transfer, this);
    // An empty text can also be a successful empty answer; the error text tells the two apart.
    if (m_Result) m_Result(transfer->Error, transfer->Error.empty() ? transfer->Body : std::string());
    if (completion) completion();
}

void TextPacket::DisposePacket() {
    HttpPacket::DisposePacket();
    m_Result = nullptr;
}

WebBundlePacket::WebBundlePacket(std::string bundleName, engine::Hash128 bundleHash, std::string uri)
    : BundleName(std::move(bundleName)), BundleHash(bundleHash), URI(std::move(uri)) {}

std::string WebBundlePacket::ToString() const {
    return "WebBundlePacket " + BundleName + " " + BundleHash.ToString() + " " + URI;
}

// The action runs as a routine of BundleManager's object while this one waits for it; without an
// action the packet completes at once.
engine::Routine WebBundlePacket::Execute(Completion completion) {
    if (PacketAction) {
        engine::RoutineHandle action = BundleManager::Instance()->StartRoutine(PacketAction());
        co_await action;
    }
    if (completion) completion();
}

void WebBundlePacket::DisposePacket() {
    BasedPacket::DisposePacket();
    PacketAction = nullptr;
    DownloadCallback = nullptr;
}
