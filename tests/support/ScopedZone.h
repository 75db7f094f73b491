/*
 * Replaces TZ for the object's lifetime and then restores it, calling tzset after each change so
 * that the C library takes it up.
 */
#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets the device zone (TZ) for one test.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_Old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedZone() {
        if (m_Old) ::setenv("TZ", m_Old->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    // Empty when TZ was unset before; the destructor then unsets it again.
    std::optional<std::string> m_Old;
};
