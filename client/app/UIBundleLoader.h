#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/foundation/content/BundleManager.h"
#include "client/data/tables/LoadingTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The loading screen of the title road that runs the pack check: the document,
// the download question, the downloads and loads with their progress, a retry
// after a failure, then the pack texts, the game tables and the shortcuts.
// It shows the client's version and rotates the Title loading pictures.
class UIBundleLoader : public SUI {
public:
    enum class kSTATE { None = 0, Download = 1, Load = 2, Complete = 3 };
    static constexpr int kFORMAT_LOADING = 1500;
    static constexpr int kFORMAT_DOWNLOAD = 1501;
    static constexpr int kFORMAT_VERSION = 1502;
    static constexpr int kTWO_FORMAT_VERSION = 1004;
    static constexpr double kPICTURE_SECONDS = 10.0;

    engine::Ref<engine::Text> m_TextOfVersion;
    engine::Ref<engine::Image> m_ImageOfBackground;
    engine::Ref<engine::SceneObject> m_RootOfProgressing;
    engine::Ref<engine::Text> m_TextOfProgressing;
    engine::Ref<engine::Image> m_GaugeOfProgressing;
    engine::Ref<engine::SceneObject> m_RootOfTip;
    engine::Ref<engine::Text> m_TextOfTipTitle;
    engine::Ref<engine::Text> m_TextOfTipInfo;

    // The content host's base URL: the build's, unless set (the local host).
    static std::string AssetBundleURL();
    static void SetAssetBundleURL(std::string url);
    // Registers the built-in templates of the screen and of its two popups.
    static void RegisterTemplates();

    void Initialization() override;
    void DisposeObject() override;

    void CheckBundleData(std::function<void()> completion);
    void CheckBundleData(bool isDirect);
    void DownloadBundle();
    void LoadServerBundle();
    void ProceedToTheNext();
    void EndLoadBunlde();
    void UpdateProgressing(float per);

    kSTATE State() const { return m_State; }
    int CurrentProgressingIndex() const { return m_CurrentProgressingIndex; }
    int MaximumProgressingIndex() const { return m_MaximumProgressingIndex; }
    // The Index of the loading row shown; 0 before any.
    int ShownLoadingIndex() const { return m_ShownLoadingIndex; }

private:
    void OnResult(BundleManager::kRESULT_TYPE result, bool isDirect);
    void ResetProgressing(kSTATE state);
    void ShowDownloadPopup();
    void ShowFailedPopup();
    void InitLoading();
    void UpdateLoadingUI(const LoadingData& data);
    engine::Routine LoadingRoutine();

    int m_CurrentProgressingIndex = 0;
    int m_MaximumProgressingIndex = 0;
    kSTATE m_State = kSTATE::None;
    std::function<void()> m_CompleteCallback;
    int m_LoadingIndex = 0;
    std::vector<const LoadingData*> m_ListOfLoadingData;
    int m_LoadingIndexMin = 0;
    int m_LoadingIndexMax = 0;
    int m_ShownLoadingIndex = 0;
};
