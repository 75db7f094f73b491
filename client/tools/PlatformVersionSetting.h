#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/content/BundleJsonData.h"
#include "client/tools/BaseDataUploader.h"
#include "platform/JSONNode.h"

// The per-store version tables of the two app stores, loaded from and
// uploaded to the cloud backend's platform document.
class PlatformVersionSetting final {
public:
    static constexpr std::array<const char*, 3> kARRAY_STATE = {"Release", "Review", "Test"};

    PlatformVersionSetting();
    ~PlatformVersionSetting();
    PlatformVersionSetting(const PlatformVersionSetting&) = delete;
    PlatformVersionSetting& operator=(const PlatformVersionSetting&) = delete;

    std::vector<BaseVersionData> m_ListOfAosVersionData;
    std::vector<BaseVersionData> m_ListOfIosVersionData;
    int m_AosEssentialVersion = 0;
    int m_IosEssentialVersion = 0;
    int m_AosReviewVersion = 0;
    int m_IosReviewVersion = 0;
    std::string m_AosURL;
    std::string m_IosURL;
    bool m_IsAddedCheckServerNode = true;
    PlatformDataUploader m_PlatformDataUploader;

    bool IsInit() const { return m_IsInit; }
    bool IsServerDataLoad() const { return m_IsServerDataLoad; }
    bool IsUploadError() const { return m_IsUploadError; }
    int TotalUploadCount() const { return m_TotalUploadCount; }
    int CurrentUploadCount() const { return m_CurrentUploadCount; }
    int AOSEssentialVersion() const { return m_AosEssentialVersion; }
    int iOSEssentialVersion() const { return m_IosEssentialVersion; }
    int AOSReviewVersion() const { return m_AosReviewVersion; }
    int iOSReviewVersion() const { return m_IosReviewVersion; }
    // The setting an operator is working on; none unless one was made.
    static PlatformVersionSetting* Instance() { return m_Instance; }

    void Initialization();
    void UpdatePlatformData();
    void UploadServerPlatform();
    void UploadServerPlatform(const std::string& platform, bool isInit);
    static platform::JSONNode GetCheckServerJson();
    // The document one store is uploaded as; None for a name other than "AOS" or "IOS".
    platform::JSONNode BuildPlatformDocument(const std::string& platform) const;
    bool CheckValidVersion(std::string& error) const;
    bool CheckValidVersion(const std::string& platform, std::string& errorMessage) const;
    void ParseToPlatform(platform::JSONNode node);
    void ParseToPlatformData(platform::JSONNode platformNode, bool isAos);
    // Reports the last upload batch: how many finished, whether one failed.
    std::string ShowUploadResult() const;
    void ResetBool();
    void ResetList();

private:
    static inline PlatformVersionSetting* m_Instance = nullptr;
    bool m_IsInit = false;
    bool m_IsServerDataLoad = false;
    bool m_IsUploadError = false;
    int m_TotalUploadCount = 0;
    int m_CurrentUploadCount = 0;
    // Callbacks of calls still in flight hold it weakly: they do nothing once the setting is gone.
    std::shared_ptr<PlatformVersionSetting*> m_Alive;
};
