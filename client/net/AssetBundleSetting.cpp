/*
 * Builds the one shared pack-settings object and fills it from a built-in JSON text. The first
 * request for it triggers the load, and later requests get the same object. A reload starts from
 * the defaults and then overwrites the fields whose keys are present.
 */
#include "client/net/AssetBundleSetting.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "platform/JSONNode.h"

AssetBundleSetting* AssetBundleSetting::Instance() {
    static std::unique_ptr<AssetBundleSetting> instance;
    if (!instance) {
        instance = std::make_unique<AssetBundleSetting>();
        instance->Reload();
    }
    return instance.get();
}

// Resetting first keeps a second reload from appending the pack list to itself or holding on to
// values the text no longer names.
void AssetBundleSetting::Reload() {
    *this = AssetBundleSetting();
    std::optional<std::string> text;
    if (engine::Resources::HasText(kRESOURCE_NAME)) text = engine::Resources::LoadText(kRESOURCE_NAME);
    platform::JSONNode node;
    if (!text || !platform::JSONNode::TryParse(*text, node) || !node.IsObject()) {
        engine::Log::Warning(std::string("no readable built-in ") + kRESOURCE_NAME + "; the pack settings keep their defaults");
        return;
    }
    // The number is cast as it stands: 2 under "m_BundleType" becomes Local, while a missing key
    // leaves the default, Server.
    auto readEnum = [&node](const char* key, auto& field) {
        if (node.HasKey(key)) field = static_cast<std::remove_reference_t<decltype(field)>>(node[key].AsInt());
    };
    readEnum("m_EditorBundleType", m_EditorBundleType);
    readEnum("m_EditorSheetType", m_EditorSheetType);
    readEnum("m_BundleType", m_BundleType);
    readEnum("m_SheetType", m_SheetType);
    if (node.HasKey("m_BundleResourcePath")) m_BundleResourcePath = node["m_BundleResourcePath"].Value();
    if (node.HasKey("m_OutPutPath")) m_OutPutPath = node["m_OutPutPath"].Value();
    for (const auto& [index, entry] : node["m_ListOfSettingData"].Members()) {
        BundleSettingData data;
        data.IS_ENABLE = entry["IS_ENABLE"].AsBool();
        data.TARGET = entry["TARGET"].Value();
        data.NAME_TYPE = static_cast<BundleSettingData::kNAME_TYPE>(entry["NAME_TYPE"].AsInt());
        m_ListOfSettingData.push_back(std::move(data));
    }
}
