#include "client/foundation/ui/ShortcutManager.h"

#include "engine/core/Log.h"

void ShortcutManager::Initialization() {
    m_IsInitialized = true;
    engine::Log::Info("shortcuts: " + std::to_string(m_DictOfShortcut.size()) + " registered");
}

bool ShortcutManager::TryShortcut(int id) const {
    auto it = m_DictOfShortcut.find(id);
    if (it == m_DictOfShortcut.end() || !it->second.action) return false;
    it->second.action({});
    return true;
}

bool ShortcutManager::IsValidShortcut(int id, const std::vector<int>& args) const {
    auto it = m_DictOfShortcut.find(id);
    if (it == m_DictOfShortcut.end() || !it->second.action) return false;
    return !it->second.isValid || it->second.isValid(args);
}

void ShortcutManager::MoveToAcquireLocation(int id, const std::vector<int>& args) const {
    if (!IsValidShortcut(id, args)) return;
    m_DictOfShortcut.at(id).action(args);
}
