#pragma once
#include <any>
#include <vector>

// What a screen was told through its notice hook, in arrival order: notices
// of another screen's enumeration are not its own and are ignored. Only the
// latest kMAX_KEPT are kept, however long the screen lives.
template <typename E>
class NoticeLog {
public:
    static constexpr size_t kMAX_KEPT = 64;

    bool Record(const std::any& notice) {
        const E* value = std::any_cast<E>(&notice);
        if (!value) return false;
        if (m_Received.size() >= kMAX_KEPT) m_Received.erase(m_Received.begin());
        m_Received.push_back(*value);
        return true;
    }
    const std::vector<E>& Received() const { return m_Received; }
    void Clear() { m_Received.clear(); }

private:
    std::vector<E> m_Received;
};
