#pragma once
#include <string>

#include "platform/DateTime.h"

// The request and answer log texts of the request manager. Headers that prove
// who sends them (session, publisher and cloud tokens, login tickets) and
// purchase receipts are masked before anything is written.
class CloudFunctionLogger {
public:
    enum class kCALL { Request = 0, Respond = 1 };

    static constexpr const char* kREQUEST_FORMAT = "[{0}] request {1}\n{2}";
    static constexpr const char* kRESPOND_FORMAT = "[{0}] respond {1}\n{2}";
    static constexpr const char* kRESPOND_ERROR_FORMAT = "[{0}] respond {1} ERROR_CODE {2}";
    static constexpr const char* kLOG_TIME = "{0:HH:mm:ss}.{1:D3}";
    static constexpr const char* kLOG_FILE_NAME = "PacketLog_{0:yyyy_MM_dd_HHmmss}.log";
    static constexpr const char* kLOG_FILE_REGEX = "^PacketLog_.*\\.log$";
    static constexpr const char* kMASK = "********";

    // `header` holds one "name: value" line per header. Both return the text
    // they hand to WriteLog.
    static std::string WriteRequestLog(const std::string& functionUrl, const std::string& header, const std::string& body);
    static std::string WriteRespondLog(const std::string& functionUrl, bool isError, int errorCode, const std::string& parameter);
    // The engine's log, as information, unless switched off (the runner keeps
    // bodies out of its log and writes one line per request of its own).
    static void WriteLog(kCALL callType, const std::string& logText);
    static void SetEnabled(bool enabled) { s_IsEnabled = enabled; }
    // The wall-clock time of a local date, "HH:mm:ss.fff".
    static std::string LogTime(const platform::DateTime& time);
    // The header lines as an indented JSON object; later lines win, secrets masked.
    static std::string ConvertHeaderToJson(const std::string& header);

private:
    static inline bool s_IsEnabled = true;
};
