/*
 * Sends each log line to stderr, if the echo is on, and then to every installed sink, on the
 * calling thread. Sinks, tokens and the echo flag share one table behind a mutex. LogCapture is
 * itself a client of this: it installs a sink that stores entries from its construction to its
 * destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct SinkTable {
    std::mutex Mutex;
    std::vector<std::pair<int, Log::Sink>> Sinks;
    int NextToken = 1;
    bool Echo = true;
};
// Built on first use, so a log call during static initialisation finds it ready.
SinkTable& Table() {
    static SinkTable table;
    return table;
}
const char* LevelName(kLOG_LEVEL level) {
    switch (level) {
    case kLOG_LEVEL::Info: return "info";
    case kLOG_LEVEL::Warning: return "warning";
    case kLOG_LEVEL::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Info(std::string_view message) { Write(kLOG_LEVEL::Info, message); }
void Log::Warning(std::string_view message) { Write(kLOG_LEVEL::Warning, message); }
void Log::Error(std::string_view message) { Write(kLOG_LEVEL::Error, message); }

void Log::Write(kLOG_LEVEL level, std::string_view message) {
    auto& t = Table();
    LogEntry entry{level, std::string(message)};
    std::vector<Sink> sinks;
    bool echo;
    {
        // Sinks are copied under the lock and called after it, so a sink may log or add and remove
        // sinks without a deadlock. One removed meanwhile still gets this entry.
        std::lock_guard lock(t.Mutex);
        for (auto& [_, s] : t.Sinks) sinks.push_back(s);
        echo = t.Echo;
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.Message.c_str());
    for (auto& s : sinks) s(entry);
}

int Log::AddSink(Sink sink) {
    auto& t = Table();
    std::lock_guard lock(t.Mutex);
    int token = t.NextToken++;
    t.Sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& t = Table();
    std::lock_guard lock(t.Mutex);
    std::erase_if(t.Sinks, [token](auto& p) { return p.first == token; });
}

void Log::SetEchoToStderr(bool echo) {
    auto& t = Table();
    std::lock_guard lock(t.Mutex);
    t.Echo = echo;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at its address; hence no copying.
    m_Token = Log::AddSink([this](const LogEntry& e) { m_Entries.push_back(e); });
}
LogCapture::~LogCapture() { Log::RemoveSink(m_Token); }

int LogCapture::Count(kLOG_LEVEL level) const {
    int n = 0;
    for (auto& e : m_Entries) n += e.Level == level;
    return n;
}

// An empty `text` matches every message.
int LogCapture::CountContaining(std::string_view text, kLOG_LEVEL level) const {
    int n = 0;
    for (auto& e : m_Entries) n += e.Level == level && e.Message.find(text) != std::string::npos;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : m_Entries)
        if (e.Message.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine
