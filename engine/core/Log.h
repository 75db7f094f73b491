#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class kLOG_LEVEL { Info, Warning, Error };

struct LogEntry {
    kLOG_LEVEL Level;
    std::string Message;
};

// The engine's log. Every line goes to the installed sinks; with none, to stderr.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(kLOG_LEVEL level, std::string_view message);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // When false, lines reach only the installed sinks (tests keep their output quiet).
    static void SetEchoToStderr(bool echo);
};

// Captures every log line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    int Count(kLOG_LEVEL level) const;
    int CountContaining(std::string_view text, kLOG_LEVEL level = kLOG_LEVEL::Error) const;
    bool Contains(std::string_view text) const;
    void Clear() { m_Entries.clear(); }

private:
    std::vector<LogEntry> m_Entries;
    int m_Token = 0;
};

} // namespace engine
