/*
 * Turns tables held in packs or built into the app into vectors of T records. Each reader fetches
 * the text through ResourceManager and passes it to ParseToData, which fills the list.
 */
#pragma once
// The bodies of UtilManager's readers of pack and built-in tables, which go
// through the resource manager.
#include <string>
#include <vector>

#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/core/UtilManager.h"
#include "engine/assets/AssetTypes.h"

// A table that cannot be loaded gives an empty list, so the caller cannot tell it from a table
// without records.
template <platform::MappedRecord T>
std::vector<T> UtilManager::ParseToBundleJson(kBUNDLE bundle, const std::string& path) {
    std::vector<T> list;
    if (auto text = ResourceManager::Instance()->LoadBundleJson(bundle, path)) ParseToData(*text, list, path);
    return list;
}

template <platform::MappedRecord T>
std::vector<T> UtilManager::ParseToResourceJson(const std::string& path) {
    std::vector<T> list;
    if (auto text = ResourceManager::Instance()->LoadResourceJson(path)) ParseToData(*text, list, path);
    return list;
}

// Goes through a TextAsset; a null asset leaves the list empty.
template <platform::MappedRecord T>
std::vector<T> UtilManager::ParseToBundleData(kBUNDLE bundle, const std::string& path, const std::string& extension) {
    std::vector<T> list;
    auto asset = ResourceManager::Instance()->LoadBundle<engine::TextAsset>(bundle, path, extension);
    if (asset) ParseToData(asset->Text(), list, path);
    return list;
}
