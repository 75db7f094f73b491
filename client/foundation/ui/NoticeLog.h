#pragma once
#include <any>
#include <vector>

// What a screen was told through its notice hook, in arrival order: notices
// of another screen's enumeration are not its own and are ignored.
template <typename E>
class NoticeLog {
public:
    bool Record(const std::any& notice) {
        const E* value = std::any_cast<E>(&notice);
        if (!value) return false;
        m_Received.push_back(*value);
        return true;
    }
    const std::vector<E>& Received() const { return m_Received; }
    void Clear() { m_Received.clear(); }

private:
    std::vector<E> m_Received;
};
