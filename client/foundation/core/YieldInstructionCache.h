#pragma once
#include <map>

#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"

// Shared wait objects for routines. The awaitables of the engine are cheap
// values, so the caches hand out copies of one stored value per duration.
class YieldInstructionCache {
public:
    static engine::WaitAwaiter WaitForEndOfFrame() { return engine::EndOfFrame(); }
    static engine::WaitAwaiter WaitForFixedUpdate() { return engine::WaitFixedStep(); }
    static engine::WaitAwaiter WaitForSeconds(float seconds) {
        auto it = Table().find(seconds);
        if (it == Table().end()) it = Table().emplace(seconds, engine::WaitSeconds(seconds)).first;
        return it->second;
    }
    static size_t CachedCount() { return Table().size(); }

private:
    static std::map<float, engine::WaitAwaiter>& Table() {
        static std::map<float, engine::WaitAwaiter> t;
        return t;
    }
};

class YieldManager : public SingletonObject<YieldManager> {
public:
    engine::WaitAwaiter GetYield(float time) {
        auto it = m_Table.find(time);
        if (it == m_Table.end()) it = m_Table.emplace(time, engine::WaitSeconds(time)).first;
        return it->second;
    }
    void Clear() { m_Table.clear(); }
    size_t CachedCount() const { return m_Table.size(); }

private:
    std::map<float, engine::WaitAwaiter> m_Table;
};
