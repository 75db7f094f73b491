/*
 * Keeps a registry of stage-goal values, each with a flag, a getter and a setter over a static
 * field. AddLoggingData and SetAsDefault both walk that registry, so a value registered in the
 * constructor is covered by both.
 */
#include "client/battle/StagePurposeLogger.h"

#include "client/foundation/core/StringExtension.h"
#include "platform/JSONNode.h"

namespace {
// The held type must match T exactly: an int64_t read as int gives the fallback, not a conversion.
template <typename T>
T Or(const StagePurposeLogger::Value& value, T fallback) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    return fallback;
}
} // namespace

StagePurposeLogger::StagePurposeLogger() {
    m_Log.push_back({Log::WinStage, [] { return Value(WinStage); }, [](const Value& v) { WinStage = Or(v, false); }});
    m_Log.push_back({Log::ClearTurn, [] { return Value(ClearTurn); }, [](const Value& v) { ClearTurn = Or(v, 0); }});
    m_Log.push_back({Log::DeathFriendly, [] { return Value(DeathFriendly); }, [](const Value& v) { DeathFriendly = Or(v, 0); }});
    m_Log.push_back({Log::AttackWeakness, [] { return Value(AttackWeakness); }, [](const Value& v) { AttackWeakness = Or(v, 0); }});
}

std::string StagePurposeLogger::LogName(Log log) {
    switch (log) {
    case Log::WinStage: return "WinStage";
    case Log::DeathFriendly: return "DeathFriendly";
    case Log::ClearTurn: return "ClearTurn";
    case Log::AttackWeakness: return "AttackWeakness";
    case Log::All: return "All";
    }
    // Reached by combined flags, such as WinStage | ClearTurn, which gives "5".
    return std::to_string(static_cast<int>(log));
}

void StagePurposeLogger::AddLoggingData(platform::JSONNode& node, Log log) const {
    const int mask = static_cast<int>(log);
    for (const Entry& entry : m_Log) {
        const int flag = static_cast<int>(entry.Flag);
        // All of an entry's bits must lie in the mask. With mask 5, flag 4 leaves 0 and is
        // written, while flag 2 leaves 2 and is skipped.
        if ((flag & ~mask) != 0) continue;
        const Value value = entry.Get();
        const std::string key = StringExtension::PascalToCamel(LogName(entry.Flag));
        if (const bool* b = std::get_if<bool>(&value)) node.Set(key, *b);
        else if (const int* i = std::get_if<int>(&value)) node.Set(key, *i);
        else if (const int64_t* l = std::get_if<int64_t>(&value)) node.Set(key, *l);
    }
}

void StagePurposeLogger::SetAsDefault() {
    for (const Entry& entry : m_Log) {
        const Value current = entry.Get();
        // The default of the value's own type.
        std::visit([&entry](const auto& held) { entry.Set(Value(std::decay_t<decltype(held)>{})); }, current);
    }
}
