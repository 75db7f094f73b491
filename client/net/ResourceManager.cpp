#include "client/net/ResourceManager.h"

#include <cctype>

std::string BundleName(kBUNDLE kind) {
    std::string name = EnumToString(kind);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void ResourceManager::SetBundle(kBUNDLE kind, std::shared_ptr<engine::AssetPack> pack) { m_Bundles[BundleName(kind)] = std::move(pack); }

std::shared_ptr<engine::AssetPack> ResourceManager::GetBundle(kBUNDLE kind) const {
    auto it = m_Bundles.find(BundleName(kind));
    return it == m_Bundles.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::Template> ResourcesLoad::LoadObject(kBUNDLE bundle, const std::string& path,
                                                                  const std::string& extension) {
    return ResourceManager::Instance()->LoadBundle<engine::Template>(bundle, path, extension);
}
