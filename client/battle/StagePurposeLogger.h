#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "client/foundation/core/Singleton.h"

namespace platform {
class JSONNode;
}

// The battle's running values that the stage goals are judged on, and the
// writer that puts a chosen set of them into a request body.
class StagePurposeLogger : public SingletonObject<StagePurposeLogger> {
public:
    enum class Log : int { WinStage = 1, DeathFriendly = 2, ClearTurn = 4, AttackWeakness = 8, All = 15 };
    // A value as it is read and written through the registry; monostate is "none".
    using Value = std::variant<std::monostate, bool, int, int64_t>;

    static inline bool WinStage = false;
    static inline int DeathFriendly = 0;
    // Follows every change of the battle's round counter.
    static inline int ClearTurn = 0;
    static inline int AttackWeakness = 0;

    StagePurposeLogger();

    // One key per registered value whose flag lies inside `log`, in registration
    // order, named after the flag in camel case; a none value is skipped.
    void AddLoggingData(platform::JSONNode& node, Log log) const;
    // Every registered value back to the default of its type.
    void SetAsDefault();

    static std::string LogName(Log log);

private:
    struct Entry {
        Log Flag;
        std::function<Value()> Get;
        std::function<void(const Value&)> Set;
    };
    // WinStage, ClearTurn, DeathFriendly, AttackWeakness: the order the keys are written in.
    std::vector<Entry> m_Log;
};

inline StagePurposeLogger::Log operator|(StagePurposeLogger::Log a, StagePurposeLogger::Log b) {
    return static_cast<StagePurposeLogger::Log>(static_cast<int>(a) | static_cast<int>(b));
}
