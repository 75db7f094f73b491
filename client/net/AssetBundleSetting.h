#pragma once
#include <string>
#include <vector>

#include "client/net/BundleJsonData.h"

// The settings of the pack system, the built-in resource "AssetBundleSetting"
// (a JSON object of the fields below, each optional). The run time reads the
// bundle type, the sheet type and the resource prefix.
class AssetBundleSetting {
public:
    static constexpr const char* kRESOURCE_NAME = "AssetBundleSetting";
    enum class kBUNDLE_TYPE { None = 0, Server = 1, Local = 2 };
    enum class kSHEET_TYPE { None = 0, Always = 1, Possible = 2 };

    // Read from the built-in resources on first use. Without the resource the
    // defaults stand (packs from the content host, the default prefix), and
    // that is logged once.
    static AssetBundleSetting* Instance();

    kBUNDLE_TYPE GetBundleType() const { return m_BundleType; }
    kSHEET_TYPE GetSheetType() const { return m_SheetType; }
    const std::string& BundleResourcePath() const { return m_BundleResourcePath; }
    const std::vector<BundleSettingData>& GetSettingDatas() const { return m_ListOfSettingData; }

    // For tests and tools that run without the shipped settings.
    void SetBundleType(kBUNDLE_TYPE type) { m_BundleType = type; }
    void SetBundleResourcePath(std::string path) { m_BundleResourcePath = std::move(path); }
    // Reads the resource again (the defaults when it is missing).
    void Reload();

    kBUNDLE_TYPE m_EditorBundleType = kBUNDLE_TYPE::Server;
    kSHEET_TYPE m_EditorSheetType = kSHEET_TYPE::None;
    kBUNDLE_TYPE m_BundleType = kBUNDLE_TYPE::Server;
    kSHEET_TYPE m_SheetType = kSHEET_TYPE::None;
    std::string m_BundleResourcePath = "Assets/Editor Default Resources/BundleResources/";
    std::string m_OutPutPath = "Assets/AssetBundles/";
    std::vector<BundleSettingData> m_ListOfSettingData;
};
