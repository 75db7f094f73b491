#include "client/data/tables/TableManager.h"

#include <cmath>
#include <memory>

TableManager* TableManager::Instance() {
    static std::unique_ptr<TableManager> instance;
    if (!instance) instance = std::make_unique<TableManager>();
    return instance.get();
}

const ConfigData* TableManager::GetConfigData(const std::string& configKey) const {
    auto it = m_DictOfConfigData.find(configKey);
    return it == m_DictOfConfigData.end() ? nullptr : &it->second;
}

const ConfigData* TableManager::ResetTime(int64_t& msec) const {
    msec = 0;
    const ConfigData* row = GetConfigData("ResetTime");
    if (!row) return nullptr;
    float v = row->ConfigValue.empty() ? 0.0f : row->ConfigValue[0].Value;
    msec = static_cast<int64_t>(std::floor(v / 100.0f)) * 3600000 + static_cast<int64_t>(std::floor(std::fmod(v, 100.0f))) * 60000;
    return row;
}
