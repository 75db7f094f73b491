#pragma once
#include <algorithm>
#include <vector>

// The buff icons of one HUD widget, by buff id, with the count each shows.
class UIBattleHudBuffIcons {
public:
    struct Icon {
        int buffId = 0;
        int duration = 0;
    };

    void Add(int buffId, int duration) {
        if (Icon* icon = Edit(buffId)) icon->duration = duration;
        else m_Icons.push_back({buffId, duration});
    }
    void Remove(int buffId) {
        std::erase_if(m_Icons, [buffId](const Icon& icon) { return icon.buffId == buffId; });
    }
    // Shows the new count on the icon, when it is shown.
    void GetBuff(int buffId, int duration) {
        if (Icon* icon = Edit(buffId)) icon->duration = duration;
    }
    const Icon* Find(int buffId) const {
        auto it = std::find_if(m_Icons.begin(), m_Icons.end(), [buffId](const Icon& icon) { return icon.buffId == buffId; });
        return it == m_Icons.end() ? nullptr : &*it;
    }
    const std::vector<Icon>& Icons() const { return m_Icons; }

private:
    Icon* Edit(int buffId) { return const_cast<Icon*>(Find(buffId)); }
    std::vector<Icon> m_Icons;
};
