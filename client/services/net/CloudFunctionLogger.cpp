/*
 * Builds the log text for a server call and for its answer, and hands it to the engine's log. A
 * request's header lines become a JSON object and its body is parsed, secret values in both are
 * replaced by kMASK, and the two are printed together under "header" and "body". An answer is
 * printed indented if it parses as JSON and as it came otherwise. The text is built and returned
 * even while logging is off, because s_IsEnabled is tested only in WriteLog.
 */
#include "client/services/net/CloudFunctionLogger.h"

#include <array>
#include <cctype>
#include <string_view>

#include "client/foundation/core/TimeExtension.h"
#include "engine/core/Log.h"
#include "platform/DeviceClock.h"
#include "platform/Format.h"
#include "platform/JSONNode.h"

namespace {

constexpr int kINDENT = 2;
// Headers that prove who sends them: names holding one of these, in any case
// ("access-token", "vt-access-token", "fb-access-token", "user-ticket"), and
// HTTP's own credentials.
constexpr std::array<std::string_view, 2> kSECRET_HEADER_PARTS = {"token", "ticket"};
constexpr std::array<std::string_view, 3> kSECRET_HEADERS = {"authorization", "proxy-authorization", "cookie"};
constexpr std::array<std::string_view, 2> kSECRET_BODY_KEYS = {"purchaseToken", "receipt-data"};

// The result is a view into the caller's text, so that text must outlive it. Blank text gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsSecretHeader(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view part : kSECRET_HEADER_PARTS)
        if (lower.find(part) != std::string::npos) return true;
    // These names must match whole, unlike the parts above: "Cookie" is masked and "cookie-policy"
    // is not, while "X-Ticket-Id" is caught by "ticket".
    for (std::string_view key : kSECRET_HEADERS)
        if (lower == key) return true;
    return false;
}

platform::JSONNode HeaderObject(const std::string& header) {
    platform::JSONNode object = platform::JSONNode::NewObject();
    size_t start = 0;
    while (start <= header.size()) {
        // Either character ends a line, so "\r\n" yields an empty line in between, which is
        // skipped. In "a: 1\r\nb: 2" the lines are "a: 1", "" and "b: 2"; start then becomes 11,
        // past the size of 10, and the loop ends.
        size_t end = header.find_first_of("\r\n", start);
        if (end == std::string::npos) end = header.size();
        const std::string_view line(header.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Only the first colon splits, so "Host: a:80" keeps the value "a:80".
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name(Trim(line.substr(0, colon)));
        object.Set(name, IsSecretHeader(name) ? platform::JSONNode(CloudFunctionLogger::kMASK) : platform::JSONNode(Trim(line.substr(colon + 1))));
    }
    return object;
}

// Receipts travel in request bodies, at any depth.
void MaskBody(platform::JSONNode node) {
    if (node.IsObject()) {
        for (auto& [key, child] : node.Members()) {
            bool secret = false;
            for (std::string_view name : kSECRET_BODY_KEYS) secret = secret || key == name;
            // A secret is replaced whole, whatever its type, without descending into it. A null
            // stays null, so the log still shows that no value was sent.
            if (secret && !child.IsNull()) node.Set(key, CloudFunctionLogger::kMASK);
            else MaskBody(child);
        }
    } else if (node.IsArray()) {
        for (const platform::JSONNode& child : node.Children()) MaskBody(child);
    }
}

std::string NowStamp() {
    return CloudFunctionLogger::LogTime(TimeExtension::ParseToLocalTime(platform::DeviceClock::UtcNowMilliseconds()));
}

} // namespace

std::string CloudFunctionLogger::LogTime(const platform::DateTime& time) {
    // D3 pads with zeros: 7 milliseconds after 12:05:09 gives "12:05:09.007".
    return time.ToString("HH:mm:ss") + "." + platform::Format("{0:D3}", {time.Millisecond()});
}

std::string CloudFunctionLogger::ConvertHeaderToJson(const std::string& header) { return HeaderObject(header).ToString(kINDENT); }

std::string CloudFunctionLogger::WriteRequestLog(const std::string& functionUrl, const std::string& header, const std::string& body) {
    platform::JSONNode bodyNode;
    if (!platform::JSONNode::TryParse(body, bodyNode)) bodyNode = platform::JSONNode(body);
    else bodyNode = bodyNode.Clone();
    MaskBody(bodyNode);
    platform::JSONNode combined = platform::JSONNode::NewObject();
    combined.Set("header", HeaderObject(header));
    combined.Set("body", bodyNode);
    std::string text = platform::Format(kREQUEST_FORMAT, {functionUrl, NowStamp(), combined.ToString(kINDENT)});
    WriteLog(kCALL::Request, text);
    return text;
}

std::string CloudFunctionLogger::WriteRespondLog(const std::string& functionUrl, bool isError, int errorCode,
                                                 const std::string& parameter) {
    std::string text;
    if (isError) {
        // The error form carries the code alone; the answer text in parameter is left out.
        text = platform::Format(kRESPOND_ERROR_FORMAT, {functionUrl, NowStamp(), errorCode});
    } else {
        std::string shown = parameter;
        platform::JSONNode node;
        if (!parameter.empty() && platform::JSONNode::TryParse(parameter, node)) shown = node.ToString(kINDENT);
        text = platform::Format(kRESPOND_FORMAT, {functionUrl, NowStamp(), shown});
    }
    WriteLog(kCALL::Respond, text);
    return text;
}

void CloudFunctionLogger::WriteLog(kCALL callType, const std::string& logText) {
    if (s_IsEnabled) engine::Log::Info(logText);
}
