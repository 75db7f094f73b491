/*
 * Turns the text of one WebSocket message into a Frame, and an event into such a text. ParseFrame
 * clears the frame, applies the size cap and branches on the first character: '0' goes to
 * ParseOpen, '4' to ParseSocketPacket, and the rest either set a kind or fail. Both parsers run
 * their data through WithinNesting and then ReadJson, which reports bad JSON as a discarded value
 * instead of throwing. Failures go through Fail, so a caller gets false and, if it passed a
 * string, the reason.
 */
#include "platform/socketio/SocketIOFrame.h"

#include <nlohmann/json.hpp>

namespace platform::socketio {

namespace {

// Returns false so that a parser can record the reason and give up in one statement; a null
// `error` drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// A JSON text, or a discarded value; members keep their order.
using Json = nlohmann::ordered_json;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// The code unit of a "\uXXXX" escape starting at `at`, or -1.
int EscapedUnit(std::string_view text, size_t at) {
    // The length is tested first, so `at` may equal the size of the text, as it does when the
    // caller looks for a second escape after one that ends the text.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    int unit = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}
// The -1 of EscapedUnit lies outside both ranges, so something that is no escape counts as neither
// half of a pair.
bool IsHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// JSON (and the JavaScript that writes most Socket.IO servers) allows a
// surrogate escape without its pair; the parser refuses one. Each lone one
// becomes U+FFFD so the rest of the text reads as sent.
std::string MendLoneSurrogates(std::string_view text) {
    std::string mended;
    bool inString = false;
    size_t copied = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString) {
            inString = c == '"';
            continue;
        }
        if (c == '"') {
            inString = false;
            continue;
        }
        if (c != '\\') continue;
        const int unit = EscapedUnit(text, i);
        // A proper pair takes 12 characters and stays as it is: 11 are skipped here and the loop's
        // own step skips the last.
        if (IsHighSurrogate(unit) && IsLowSurrogate(EscapedUnit(text, i + 6))) {
            i += 11;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // Copies what lies between the last mended escape and this one, then writes the
            // replacement as an escape, so the result is still JSON text. `copied` moves past the
            // six characters replaced.
            mended.append(text.substr(copied, i - copied));
            mended += "\\ufffd";
            copied = i + 6;
            i += 5;
        } else {
            ++i;
        }
    }
    // Nothing was replaced: a replacement happens inside a string, after its quote, and so leaves
    // `copied` above zero.
    if (copied == 0) return std::string(text);
    mended.append(text.substr(copied));
    return mended;
}

Json ReadJson(std::string_view text) {
    const std::string mended = MendLoneSurrogates(text);
    // The last argument turns exceptions off; malformed text yields a discarded value, which
    // callers must test for.
    return Json::parse(mended.begin(), mended.end(), nullptr, false);
}

// Whether the text nests arrays and objects at most kMAX_NESTING deep. Checked
// before parsing: an event's argument is written back out by a dump that
// recurses once per level, and a small message can nest deep enough to
// overflow the reading thread's stack.
bool WithinNesting(std::string_view text) {
    // Brackets inside strings do not count, hence the same skipping of escapes as above. Unmatched
    // brackets are not judged here: `depth` may even go below zero, and the parser refuses such
    // text afterwards.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMAX_NESTING) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

const std::string kTOO_DEEP = "the packet's data nests deeper than " + std::to_string(kMAX_NESTING) + " levels";

// A positive integer up to `most`.
bool ReadPositive(const Json& object, const char* key, int64_t& value, int64_t most = INT64_MAX) {
    auto it = object.find(key);
    // A number written with a fraction or exponent, such as 25000.0, is not an integer to the
    // parser and is refused.
    if (it == object.end() || !it->is_number_integer()) return false;
    // Tested before the conversion, which would turn 9223372036854775808 into a negative number.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) return false;
    value = it->get<int64_t>();
    return value > 0 && value <= most;
}

// Engine.IO's times are timer delays of 32 bits; larger ones would overflow
// the sum and the deadlines the client arms from them.
constexpr int64_t kMOST_MILLISECONDS = INT32_MAX;

bool ParseOpen(std::string_view data, Frame& frame, std::string* error) {
    if (!WithinNesting(data)) return Fail(error, kTOO_DEEP);
    const Json open = ReadJson(data);
    // A discarded value is not an object either, so this also catches text that is not JSON.
    if (!open.is_object()) return Fail(error, "the open packet is not a JSON object");
    auto sid = open.find("sid");
    if (sid == open.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty())
        return Fail(error, "the open packet has no sid");
    frame.Sid = sid->get<std::string>();
    if (!ReadPositive(open, "pingInterval", frame.PingInterval, kMOST_MILLISECONDS) ||
        !ReadPositive(open, "pingTimeout", frame.PingTimeout, kMOST_MILLISECONDS))
        return Fail(error, "the open packet has no usable pingInterval and pingTimeout");
    // Only a missing maxPayload gets the default; one that is present but null, zero or a string
    // fails the whole packet.
    if (open.contains("maxPayload")) {
        if (!ReadPositive(open, "maxPayload", frame.MaxPayload)) return Fail(error, "the open packet's maxPayload is not a positive integer");
    } else {
        frame.MaxPayload = kDEFAULT_MAX_PAYLOAD;
    }
    frame.Kind = kFRAME::Open;
    return true;
}

// Eats the packet from the front: type digit, namespace up to a comma, ack id, JSON data. For
// 2/admin,12["hi",1] that is '2', "/admin", 12 and the array, and the frame ends as Ignored with
// Namespace "/admin" and NamespacePacket '2'.
bool ParseSocketPacket(std::string_view packet, Frame& frame, std::string* error) {
    if (packet.empty()) return Fail(error, "an empty message packet");
    const char type = packet[0];
    std::string_view rest = packet.substr(1);
    if (type == '5' || type == '6') return Fail(error, "binary packets are not supported");
    // The 4 in the text is the Engine.IO digit already taken off, so a type of '9' is reported as
    // 49.
    if (type < '0' || type > '4') return Fail(error, std::string("unknown packet type 4") + type);

    bool otherNamespace = false;
    std::string_view name;
    if (!rest.empty() && rest[0] == '/') {
        const size_t comma = rest.find(',');
        // Without a comma `comma` is npos, and the name is all that remains of the packet.
        name = rest.substr(0, comma);
        // "/" alone may close the packet without a comma.
        otherNamespace = name != "/";
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    // An ack id: this client never acknowledges, so it is read and dropped.
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits > 0 && type != '2' && type != '3') return Fail(error, "an ack id on a packet that takes none");
    rest = rest.substr(digits);

    Json data;
    const bool hasData = !rest.empty();
    if (hasData) {
        if (!WithinNesting(rest)) return Fail(error, kTOO_DEEP);
        data = ReadJson(rest);
        if (data.is_discarded()) return Fail(error, "the packet's data is not JSON");
    }
    switch (type) {
    case '0':
        if (hasData && !data.is_object()) return Fail(error, "the connect packet's data is not an object");
        frame.Kind = kFRAME::Connect;
        if (hasData && data.contains("sid") && data["sid"].is_string()) frame.Sid = data["sid"].get<std::string>();
        break;
    case '1':
        if (hasData) return Fail(error, "the disconnect packet carries data");
        frame.Kind = kFRAME::Disconnect;
        break;
    case '2': {
        // Without data `data` is still null, so a bare "2" fails here as well.
        if (!data.is_array() || data.empty() || !data[0].is_string()) return Fail(error, "the event has no name");
        frame.Kind = kFRAME::Event;
        frame.Event = data[0].get<std::string>();
        // Only the first argument is kept: ["move",{"x":1},2] gives the event move with the
        // argument {"x":1}. The dump cannot meet invalid UTF-8, which the parser has already
        // refused.
        if (data.size() > 1) frame.Argument = data[1].dump();
        break;
    }
    case '3':
        frame.Kind = kFRAME::Ignored;
        break;
    case '4':
        frame.Kind = kFRAME::ConnectError;
        // Takes an object with a `message` string, a bare string, or no data at all, which leaves
        // Message empty.
        if (data.is_object() && data.contains("message") && data["message"].is_string()) frame.Message = data["message"].get<std::string>();
        else if (data.is_string()) frame.Message = data.get<std::string>();
        else if (hasData) return Fail(error, "the connect error carries no message");
        break;
    }
    // Done after the switch, so a malformed packet fails whatever its namespace. The fresh Frame
    // drops the event or sid just read and puts Kind back to Ignored.
    if (otherNamespace) {
        frame = Frame{};
        frame.Namespace = std::string(name);
        frame.NamespacePacket = type;
    }
    return true;
}

} // namespace

bool ParseFrame(std::string_view bytes, Frame& frame, std::string* error, int64_t maxBytes) {
    // A frame used again keeps nothing of the message before. After a failure it may be partly
    // filled, so its fields count only when the result is true.
    frame = Frame{};
    if (maxBytes > 0 && bytes.size() > static_cast<uint64_t>(maxBytes))
        return Fail(error, "a message of " + std::to_string(bytes.size()) + " bytes, above the cap of " + std::to_string(maxBytes));
    if (bytes.empty()) return Fail(error, "an empty message");
    const std::string_view data = bytes.substr(1);
    switch (bytes[0]) {
    case '0': return ParseOpen(data, frame, error);
    // Whatever follows the digit of these control packets is ignored: "2probe" is a Ping too.
    case '1': frame.Kind = kFRAME::Close; return true;
    case '2': frame.Kind = kFRAME::Ping; return true;
    case '3': frame.Kind = kFRAME::Pong; return true;
    case '4': return ParseSocketPacket(data, frame, error);
    case '5': frame.Kind = kFRAME::Ignored; return true;
    case '6': frame.Kind = kFRAME::Noop; return true;
    case 'b': return Fail(error, "binary packets are not supported");
    default: return Fail(error, "unknown packet type");
    }
}

std::string EventFrame(std::string_view name, std::string_view argumentJson) {
    // Dumping the name as a JSON string quotes and escapes it; bytes that are not UTF-8 become
    // U+FFFD instead of raising an exception. The argument is inserted unchecked, so it must
    // already be valid JSON.
    std::string text = "42[" + nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!argumentJson.empty()) {
        text += ',';
        text += argumentJson;
    }
    text += ']';
    return text;
}

} // namespace platform::socketio
