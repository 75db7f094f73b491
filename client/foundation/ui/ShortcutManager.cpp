#include "client/foundation/ui/ShortcutManager.h"

#include "engine/core/Log.h"

void ShortcutManager::Initialization() {
    m_IsInitialized = true;
    engine::Log::Info("shortcuts: " + std::to_string(m_DictOfShortcut.size()) + " registered");
}

bool ShortcutManager::TryShortcut(int id) const {
    auto it = m_DictOfShortcut.find(id);
    if (it == m_DictOfShortcut.end() || !it->second) return false;
    it->second();
    return true;
}
