// The Socket.IO frame decoder, as both the login queue (frames from clients)
// and the client's worker (frames from the server) call it: any bytes are read
// or refused without a crash, however deep they nest; an event read is written
// back and read again to the same name and argument, and its argument is JSON
// the node parser takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/JSONNode.h"
#include "platform/socketio/SocketIOFrame.h"

using platform::socketio::Frame;
using platform::socketio::kFRAME;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The caps a server names, and the default before its open packet.
    for (int64_t cap : {platform::socketio::kDEFAULT_MAX_PAYLOAD, int64_t(64)}) {
        Frame frame;
        std::string error;
        if (!platform::socketio::ParseFrame(bytes, frame, &error, cap)) {
            fuzz::Check(!error.empty(), "a refusal without a reason");
            continue;
        }
        fuzz::Check(bytes.size() <= static_cast<size_t>(cap), "a message above the cap was read");
        if (frame.Kind == kFRAME::Open)
            fuzz::Check(!frame.Sid.empty() && frame.PingInterval > 0 && frame.PingTimeout > 0 && frame.MaxPayload > 0 &&
                            frame.PingInterval <= INT32_MAX && frame.PingTimeout <= INT32_MAX,
                        "an open packet read without its sid or with times a deadline cannot take");
        if (!frame.Namespace.empty())
            fuzz::Check(frame.Kind == kFRAME::Ignored && frame.Namespace[0] == '/' && frame.Namespace != "/" &&
                            frame.Namespace.find(',') == std::string::npos && frame.NamespacePacket >= '0' && frame.NamespacePacket <= '4',
                        "another namespace read as one the client serves, or not as written", frame.Namespace.substr(0, 200));
        if (frame.Kind != kFRAME::Event) continue;
        platform::JSONNode argument;
        fuzz::Check(frame.Argument.empty() || platform::JSONNode::TryParse(frame.Argument, argument),
                    "an event argument the node parser refuses", frame.Argument.substr(0, 200));
        const std::string again = platform::socketio::EventFrame(frame.Event, frame.Argument);
        Frame back;
        fuzz::Check(platform::socketio::ParseFrame(again, back, &error, 0) && back.Kind == kFRAME::Event && back.Event == frame.Event &&
                        back.Argument == frame.Argument,
                    "an event written back reads differently", again.substr(0, 200));
    }
    return 0;
}
