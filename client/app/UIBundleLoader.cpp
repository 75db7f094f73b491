/*
 * Builds the templates of the loading screen and its two popups, and drives the pack check from
 * the document request to the caller's completion. CheckBundleData sends the request, and OnResult
 * turns each answer into a download, a load, a step to the next packet or the failure popup. The
 * work moves from Download to Load to Complete, with ProceedToTheNext counting packets and
 * choosing the following phase. Callbacks handed out hold a Ref to the screen and do nothing once
 * it is gone. Separately, a routine rotates the background pictures for as long as the screen
 * lives.
 */
#include "client/app/UIBundleLoader.h"

#include <algorithm>
#include <optional>

#include "client/app/Initializer.h"
#include "client/app/ResourceDownPopup.h"
#include "client/app/UpdatePopup.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/LoadingTables.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/assets/AssetTypes.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace {
// One value shared by the whole process, created on first use. No value means the build's URL
// applies; an empty string that was set still counts as set, because value_or looks only at
// presence.
std::optional<std::string>& URLOverride() {
    static std::optional<std::string> url;
    return url;
}

engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::CreateUI(name, parent.GetTransform());
}
engine::Text* ChildText(engine::SceneObject& parent, const std::string& name) { return Child(parent, name)->AddComponent<engine::Text>(); }

// The builder is a plain function pointer, so the lambdas given to it can capture nothing and must
// reach everything through the root and the screen. It runs when the template is instantiated, not
// here, which is why canvas and build are captured by value.
template <typename T>
void RegisterScreen(kTAG canvas, void (*build)(engine::SceneObject&, T&)) {
    const std::string& path = PrefabPaths::GetPath<T>();
    // A template already registered under the path wins, so registering twice is harmless and a
    // template put there earlier is kept.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [canvas, build](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        T* screen = root.AddComponent<T>();
        screen->ParentCanvasTag = canvas;
        build(root, *screen);
    });
}
} // namespace

namespace {
constexpr int kCONFIRM_CAPTION = 6;
} // namespace

std::string UIBundleLoader::AssetBundleURL() { return URLOverride().value_or(Constants::kASSET_BUNDLE_URL_CLOUDFRONT); }

// Takes effect at the next CheckBundleData, which reads the URL anew for each request.
void UIBundleLoader::SetAssetBundleURL(std::string url) { URLOverride() = std::move(url); }

void UIBundleLoader::RegisterTemplates() {
    using namespace UIAnchor;
    using kALIGN = engine::kTEXT_ALIGNMENT;
    // The loading screen fills the screen: its picture behind, the version at the bottom left,
    // the progress bar across the bottom, a tip above it.
    RegisterScreen<UIBundleLoader>(kTAG::UICanvas, [](engine::SceneObject& root, UIBundleLoader& screen) {
        UIStretch(root.GetTransform());
        engine::SceneObject* background = Child(root, "Background");
        UIStretch(background->GetTransform());
        screen.m_ImageOfBackground = background->AddComponent<engine::Image>();
        screen.m_TextOfVersion = UITextStyle(ChildText(root, "Version"), 28, kALIGN::BottomLeft, false);
        UIPlace(screen.m_TextOfVersion->GetSceneObject(), kBOTTOM_LEFT, {600, 40}, {40, 24});
        engine::SceneObject* progress = UIPlace(Child(root, "Progress"), kBOTTOM, {1800, 90}, {0, 70});
        screen.m_RootOfProgressing = progress;
        screen.m_TextOfProgressing = UITextStyle(ChildText(*progress, "Text"), 30, kALIGN::Left, false);
        UIPlace(screen.m_TextOfProgressing->GetSceneObject(), kTOP, {1800, 44});
        screen.m_GaugeOfProgressing = UIPlace(Child(*progress, "Gauge"), kBOTTOM, {1800, 24})->AddComponent<engine::Image>();
        engine::SceneObject* tip = UIPlace(Child(root, "Tip"), kBOTTOM, {1800, 170}, {0, 180});
        screen.m_RootOfTip = tip;
        screen.m_TextOfTipTitle = UITextStyle(ChildText(*tip, "Title"), 36, kALIGN::Left, false);
        UIPlace(screen.m_TextOfTipTitle->GetSceneObject(), kTOP, {1800, 50});
        screen.m_TextOfTipInfo = UITextStyle(ChildText(*tip, "Info"), 30, kALIGN::TopLeft);
        UIPlace(screen.m_TextOfTipInfo->GetSceneObject(), kBOTTOM, {1800, 110});
    });
    // The download question over the loading screen: the size asked about, and the confirm under it.
    RegisterScreen<ResourceDownPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, ResourceDownPopup& popup) {
        UIPlace(&root, kCENTER, {1200, 560});
        UIPopupFrame(root.GetTransform());
        popup.m_TextOfResourceSize = UITextStyle(ChildText(root, "Message"), 40);
        UIPlace(popup.m_TextOfResourceSize->GetSceneObject(), kTOP, {1100, 300}, {0, -60});
        // The click handler outlives this builder's locals, so it holds a Ref and looks the popup
        // up again at each tap.
        engine::Ref<ResourceDownPopup> self(&popup);
        engine::SceneObject* confirm = UIPlace(Child(root, "Confirm"), kBOTTOM, {360, 100}, {0, 60});
        confirm->AddComponent<engine::Image>();  // the graphic taps land on
        engine::Text* caption = UITextStyle(ChildText(*confirm, "Text"), 36);
        UIStretch(caption->GetTransform());
        caption->SetColor({0.1f, 0.1f, 0.1f, 1});
        // This caption never varies, so it is set once at build time; the captions of the update
        // popup depend on its kind and are left to UpdateText.
        TMPExtension::SetLocalText(caption, kCONFIRM_CAPTION);
        confirm->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (ResourceDownPopup* p = self.Get()) p->OnTouchConfirm();
        });
    });
    // The update question: its title over one of two messages, the cancel and the confirm side by side.
    RegisterScreen<UpdatePopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, UpdatePopup& popup) {
        UIPlace(&root, kCENTER, {1200, 600});
        UIPopupFrame(root.GetTransform());
        popup.m_TextOfTitle = UITextStyle(ChildText(root, "Title"), 44);
        UIPlace(popup.m_TextOfTitle->GetSceneObject(), kTOP, {1100, 80}, {0, -30});
        // Both pages take the same rectangle, since UpdateUI activates one and deactivates the
        // other.
        popup.m_ObjectOfNeedUpdate = UIPlace(Child(root, "ClientUpdate"), kCENTER, {1100, 240}, {0, 20});
        popup.m_ObjectOfDownloadFail = UIPlace(Child(root, "DownloadFail"), kCENTER, {1100, 240}, {0, 20});
        engine::Ref<UpdatePopup> self(&popup);
        // The cancel has no handler of its own: it quits like the back key.
        engine::SceneObject* cancel = UIPlace(Child(root, "Cancel"), kBOTTOM, {360, 100}, {-220, 50});
        popup.m_TextOfCancel = UITextStyle(ChildText(*cancel, "Text"), 36);
        UIStretch(popup.m_TextOfCancel->GetTransform());
        cancel->AddComponent<engine::Image>();
        cancel->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (UpdatePopup* p = self.Get()) p->OnEscapeEvent();
        });
        // The offsets -220 and 220 put the two buttons 440 apart; with a width of 360 each, that
        // leaves a gap of 80 between them.
        engine::SceneObject* confirm = UIPlace(Child(root, "Confirm"), kBOTTOM, {360, 100}, {220, 50});
        popup.m_TextOfConfirm = UITextStyle(ChildText(*confirm, "Text"), 36);
        UIStretch(popup.m_TextOfConfirm->GetTransform());
        confirm->AddComponent<engine::Image>();
        confirm->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (UpdatePopup* p = self.Get()) p->OnTouchConfirm();
        });
    });
}

// The label's format must match its arguments: the LIVE format takes the version alone, the other
// takes the environment's name and then the version.
void UIBundleLoader::Initialization() {
    SUI::Initialization();
    if (Constants::kBUILD_TYPE == kBUILD_ENVIRONMENT::LIVE)
        TMPExtension::SetLocalTextFormating(m_TextOfVersion.Get(), kFORMAT_VERSION, {Constants::kVERSION_NAME});
    else
        TMPExtension::SetLocalTextFormating(m_TextOfVersion.Get(), kTWO_FORMAT_VERSION,
                                            {EnumToString(Constants::kBUILD_TYPE), Constants::kVERSION_NAME});
    // Hidden until ResetProgressing starts a phase, as there are no packet counts to show yet.
    if (engine::SceneObject* progress = m_RootOfProgressing.Get()) progress->SetActive(false);
    InitLoading();
}

// LoadingRoutine never ends by itself and uses this screen's members, so it is stopped before the
// base class tears the screen down.
void UIBundleLoader::DisposeObject() {
    StopAllRoutines();
    SUI::DisposeObject();
}

// Collects the Title rows and starts the rotation at the lowest Index. The list keeps pointers to
// the table's rows, not copies, so the rows must stay in place while the routine runs.
void UIBundleLoader::InitLoading() {
    std::optional<std::vector<const LoadingData*>> rows = TableManager::Instance()->GetLocalLoadingDataList(LoadingData::kTYPE::Title);
    m_ListOfLoadingData = rows.value_or(std::vector<const LoadingData*>{});
    // Without rows there is no picture to rotate.
    if (m_ListOfLoadingData.empty()) return;
    // The rows need not be sorted, so both ends are searched for. The empty case has to be gone by
    // now: there would be nothing to dereference, and the routine's search for a row would spin
    // without ever suspending.
    auto [low, high] = std::minmax_element(m_ListOfLoadingData.begin(), m_ListOfLoadingData.end(),
                                           [](const LoadingData* a, const LoadingData* b) { return a->Index < b->Index; });
    m_LoadingIndexMin = (*low)->Index;
    m_LoadingIndexMax = (*high)->Index;
    m_LoadingIndex = m_LoadingIndexMin;
    StartRoutine(LoadingRoutine());
}

// Walks the Index values upwards and wraps after the highest. With rows 3 and 5 it shows 3, passes
// over 4, shows 5, then finds 6 above the maximum and returns to 3. The inner search ends because
// the minimum and the maximum both belong to rows.
engine::Routine UIBundleLoader::LoadingRoutine() {
    while (true) {
        // Indices without a row are passed over.
        const LoadingData* row = nullptr;
        while (!row) {
            if (m_LoadingIndex > m_LoadingIndexMax) m_LoadingIndex = m_LoadingIndexMin;
            // The scan does not stop at a match, so of several rows with the same Index the last
            // one in the list is shown.
            for (const LoadingData* candidate : m_ListOfLoadingData)
                if (candidate->Index == m_LoadingIndex) row = candidate;
            if (!row) ++m_LoadingIndex;
        }
        UpdateLoadingUI(*row);
        // Advanced before the wait, so the next round starts its search after the row just shown.
        ++m_LoadingIndex;
        co_await engine::WaitSeconds(kPICTURE_SECONDS);
    }
}

void UIBundleLoader::UpdateLoadingUI(const LoadingData& data) {
    m_ShownLoadingIndex = data.Index;
    if (engine::Image* image = m_ImageOfBackground.Get())
        image->SetSprite(ResourceManager::LoadResource<engine::Sprite>(data.FolderPath + "/" + data.Path));
    // A tip needs both texts: a row with a title but no info, or the reverse, hides the whole tip
    // and leaves its old texts untouched.
    const bool hasTip = data.Title_DESC != 0 && data.Info_DESC != 0;
    if (engine::SceneObject* tip = m_RootOfTip.Get()) tip->SetActive(hasTip);
    if (!hasTip) return;
    TMPExtension::SetLocalText(m_TextOfTipTitle.Get(), data.Title_DESC);
    TMPExtension::SetLocalText(m_TextOfTipInfo.Get(), data.Info_DESC);
}

// Entry point of a full check. The completion is kept in a member so that it survives failed
// attempts, whose retries go through the other overload; a second call before the end replaces it
// without running it.
void UIBundleLoader::CheckBundleData(std::function<void()> completion) {
    if (engine::SceneObject* progress = m_RootOfProgressing.Get()) progress->SetActive(false);
    m_CompleteCallback = std::move(completion);
    CheckBundleData(false);
}

// Starts one attempt, the first or a retry. With isDirect true, a needed download begins without
// the size question.
void UIBundleLoader::CheckBundleData(bool isDirect) {
    BundleManager* bundles = BundleManager::Instance();
    // Retries come through here too, so what an earlier attempt queued for loading and downloading
    // is reset before the new request.
    bundles->ResetLoadPacket();
    bundles->ResetDownloadPacket();
    const auto& server = DataManager::Instance()->ServerData();
    // Without server data the version passed is 0.
    bundles->Initialization(server ? server->VERSION.BUNDLE_VERSION : 0, true, AssetBundleURL());
    engine::Ref<UIBundleLoader> self(this);
    bundles->ReqBundleData(BundleJsonData::kFILE_NAME, false, [self, isDirect](BundleManager::kRESULT_TYPE result) {
        if (UIBundleLoader* screen = self.Get()) screen->OnResult(result, isDirect);
    });
}

// Steers the check by the bundle manager's answer. isDirect matters only when something has to be
// downloaded.
void UIBundleLoader::OnResult(BundleManager::kRESULT_TYPE result, bool isDirect) {
    using kRESULT = BundleManager::kRESULT_TYPE;
    switch (result) {
    case kRESULT::NeedToAll:
    case kRESULT::NeedToPart:
        if (isDirect) DownloadBundle();
        else ShowDownloadPopup();
        break;
    case kRESULT::ProceedToTheNext:
        ProceedToTheNext();
        break;
    case kRESULT::Error:
        ShowFailedPopup();
        break;
    // Nothing has to be fetched, but packs on the device still have to be loaded, so the load
    // phase follows directly.
    case kRESULT::None:
    case kRESULT::AlreadyAllExist:
        LoadServerBundle();
        break;
    }
}

// Only opens the question; the download starts when the popup runs the callback given here.
void UIBundleLoader::ShowDownloadPopup() {
    engine::Ref<UIBundleLoader> self(this);
    PrefabCreator::CreateSUI<ResourceDownPopup>([self] {
        if (UIBundleLoader* screen = self.Get()) screen->DownloadBundle();
    });
}

void UIBundleLoader::ShowFailedPopup() {
    engine::Ref<UIBundleLoader> self(this);
    // The first function sets the popup's kind once it is created, the second is the retry. The
    // retry passes true, so it goes straight to the download if one is needed.
    PrefabCreator::CreateSUI<UpdatePopup>([](UpdatePopup* popup) { popup->UpdateUI(UpdatePopup::kTYPE::DownloadFail); },
                                          [self] {
                                              if (UIBundleLoader* screen = self.Get()) screen->CheckBundleData(true);
                                          });
}

void UIBundleLoader::DownloadBundle() {
    // Set before ResetProgressing, whose first redraw picks the download or the loading text by
    // m_State.
    m_State = kSTATE::Download;
    ResetProgressing(kSTATE::Download);
    engine::Ref<UIBundleLoader> self(this);
    BundleManager::Instance()->ReqBundleDownload([self](float per) {
        if (UIBundleLoader* screen = self.Get()) screen->UpdateProgressing(per);
    });
}

// Second phase, reached after the last download or directly when nothing needed fetching.
void UIBundleLoader::LoadServerBundle() {
    m_State = kSTATE::Load;
    ResetProgressing(kSTATE::Load);
    // With no packets there would be no result to move the phase on, so it ends here. The test
    // relies on the maximum that ResetProgressing has just read.
    if (m_MaximumProgressingIndex == 0) return EndLoadBunlde();
    engine::Ref<UIBundleLoader> self(this);
    BundleManager::Instance()->ReqBundleLoad([self](float per) {
        if (UIBundleLoader* screen = self.Get()) screen->UpdateProgressing(per);
    });
}

// Begins a phase's count at 0 and takes its maximum from the matching packet list. States other
// than Load and Download give a maximum of 0.
void UIBundleLoader::ResetProgressing(kSTATE state) {
    m_CurrentProgressingIndex = 0;
    const BundleManager* bundles = BundleManager::Instance();
    m_MaximumProgressingIndex = state == kSTATE::Load       ? bundles->GetLoadPacketCount()
                                : state == kSTATE::Download ? bundles->GetDownloadPacketCount()
                                                            : 0;
    if (engine::SceneObject* progress = m_RootOfProgressing.Get()) progress->SetActive(true);
    UpdateProgressing(0);
}

// The gauge follows the current packet, not the whole phase, and falls back to 0 with each new
// packet. The text shows finished packets against the total.
void UIBundleLoader::UpdateProgressing(float per) {
    if (engine::Image* gauge = m_GaugeOfProgressing.Get()) gauge->SetFillAmount(per);
    TMPExtension::SetLocalTextFormating(m_TextOfProgressing.Get(), m_State == kSTATE::Download ? kFORMAT_DOWNLOAD : kFORMAT_LOADING,
                                        {m_CurrentProgressingIndex, m_MaximumProgressingIndex});
}

// Counts one packet as finished. With three packets the first two calls redraw the text with 1 and
// 2 of 3; the third makes 3 of 3, which is not drawn, and moves on from Download to Load or from
// Load to the end. In other states only the count changes.
void UIBundleLoader::ProceedToTheNext() {
    ++m_CurrentProgressingIndex;
    if (m_CurrentProgressingIndex < m_MaximumProgressingIndex) return UpdateProgressing(0);
    if (m_State == kSTATE::Download) LoadServerBundle();
    else if (m_State == kSTATE::Load) EndLoadBunlde();
}

// Ends the check: pack resources first, then the tables, then the shortcuts, and the caller's
// completion last, so that it finds all three set up.
void UIBundleLoader::EndLoadBunlde() {
    m_State = kSTATE::Complete;
    if (engine::SceneObject* progress = m_RootOfProgressing.Get()) progress->SetActive(false);
    Initializer::Instance()->InitializeBundleRes();
    TableManager::Instance()->LoadDefaultBundles();
    ShortcutManager::Instance()->Initialization();
    // Moved out and cleared before the call, so it runs once and may itself start a new check with
    // its own completion. The explicit nullptr is needed because a moved-from std::function has no
    // guaranteed state.
    std::function<void()> completion = std::move(m_CompleteCallback);
    m_CompleteCallback = nullptr;
    if (completion) completion();
}
