#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"

// A behaviour of a higher layer that a lower class calls, installed at start-up
// by the runner's wiring. Used while nothing is installed it is reported once,
// and the caller goes on with its own fallback. Keep each one in a
// function-local static: no static initialiser may depend on another.
template <typename Signature>
class InstalledHook {
public:
    explicit InstalledHook(const char* name) : m_Name(name) {}
    void Set(std::function<Signature> function) { m_Function = std::move(function); }
    // The behaviour, or null (reported the first time).
    const std::function<Signature>* Get() {
        if (m_Function) return &m_Function;
        if (!m_Reported) engine::Log::Error(std::string("nothing installed for ") + m_Name);
        m_Reported = true;
        return nullptr;
    }

private:
    const char* m_Name;
    std::function<Signature> m_Function;
    bool m_Reported = false;
};
