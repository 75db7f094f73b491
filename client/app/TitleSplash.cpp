/*
 * Runs the title road as a chain of screens in which closing one starts the next. The registry
 * destroys a screen, DisposeObject() calls its CreateNextUI(), and that override picks the step:
 * splash to rating screen, rating screen to version check and pack check, then the queue and the
 * sign-in. The steps are static, so they do not depend on the screen that has just gone.
 * Vantrel_Splash and SplashSceneManager share the page helpers at the top, where an index of -1
 * means that no page is left.
 */
#include "client/app/TitleSplash.h"

#include "client/foundation/ui/TemplateLayout.h"

#include <algorithm>
#include <typeindex>

#include "client/app/AgreetoTermsPopup.h"
#include "client/services/net/CountryCodeManager.h"
#include "client/app/PlatformManager.h"
#include "client/app/QueuePopup.h"
#include "client/app/UpdatePopup.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/services/net/NetworkManager.h"
#include "client/app/UIBundleLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

namespace {

// An unknown country has a different name and so counts as not Korea, which leads to the global
// rating screen.
bool IsKorea() {
    return CountryCodeManager::Instance()->GetCountryCodeToString() == EnumToString(CountryCodeManager::kCOUNTRY_CODE_ADS::KR);
}

// The first page from `from` on that is not disabled; -1 past the last.
int NextPage(const std::vector<bool>& disabled, size_t count, int from) {
    // The disabled list may be shorter than the page list; pages past its end count as enabled.
    // With two pages and a disabled list of {true}, a search from 0 returns 1, and one from 2
    // returns -1.
    for (int i = std::max(from, 0); i < static_cast<int>(count); ++i)
        if (i >= static_cast<int>(disabled.size()) || !disabled[i]) return i;
    return -1;
}

void SetPageActive(const std::vector<engine::Ref<engine::SceneObject>>& pages, int index, bool active) {
    // Accepts -1 and other indices outside the list, so callers need no check of their own.
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    if (engine::SceneObject* page = pages[index].Get()) page->SetActive(active);
}

void ShowOnly(const std::vector<engine::Ref<engine::SceneObject>>& pages, int index) {
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) SetPageActive(pages, i, i == index);
}

// One frame of the countdown on the current page; true when its time ran out.
bool CountDown(std::vector<float>& times, int index, float seconds) {
    // A page without an entry in the time list has no time to wait for, so it ends at once.
    if (index < 0 || index >= static_cast<int>(times.size())) return true;
    // The list holds the time left, not the configured length, and is used up in place. A page of
    // 0.5 seconds with frames of 0.2 goes to 0.3, 0.1 and then 0, so the third frame ends it.
    times[index] = std::max(0.0f, times[index] - seconds);
    return times[index] <= 0;
}

// Moves to the next page: the new one replaces the old on screen; past the
// last, the old one hides only when asked to.
template <typename Advance>
void Turn(const std::vector<engine::Ref<engine::SceneObject>>& pages, int& index, bool hideLast, Advance advance) {
    // Kept because advance() overwrites index through the reference, and the old page still has to
    // be hidden afterwards.
    const int old = index;
    advance();
    if (index != -1) {
        SetPageActive(pages, old, false);
        SetPageActive(pages, index, true);
    } else if (hideLast) {
        SetPageActive(pages, old, false);
    }
}

template <typename T>
void ShowRatingScreen() {
    // Normally finds the screen that CreateEarlyPopup() made hidden, and creates it if it is not
    // there.
    PrefabCreator::CreateOrGetSUI<T>([](T* screen) { screen->Show(); });
}

} // namespace

// ---- Steps -------------------------------------------------------------------

bool TitleSplashBase::CheckNotCensored() {
    if (IsKorea()) ShowRatingScreen<DeliberationGrade>();
    else ShowRatingScreen<DeliberationGradeGlobal>();
    return true;
}

bool TitleSplashBase::CheckNeedUpdate() {
    const std::shared_ptr<ServerData>& server = DataManager::Instance()->ServerData();
    // Returning true here holds back the caller's pack check. The answer enters
    // CheckUpdateThenBundle() again, and it does so just when the data has arrived, so that second
    // pass does not land in this branch.
    if (!server) {
        // Ask again: a failure goes through the network layer's retry, and its answer resumes the road here.
        engine::Log::Warning("title road: no platform data after the rating screen; asking again");
        NetworkManager::Instance()->ReqGetPlatformData([](const platform::JSONNode&, bool isError) {
            if (!isError && DataManager::Instance()->ServerData()) CheckUpdateThenBundle();
        });
        return true;
    }
    if (!server->IsOldVersion()) return false;
    engine::Log::Info("title road: this client is older than the essential version");
    PrefabCreator::CreateSUI<UpdatePopup>([](UpdatePopup* popup) { popup->UpdateUI(UpdatePopup::kTYPE::ClientUpdate); });
    return true;
}

void TitleSplashBase::CheckUpdateThenBundle() {
    if (!CheckNeedUpdate()) CheckBundleData();
}

void TitleSplashBase::CheckBundleData() { CheckBundleData(SignInStep); }

void TitleSplashBase::CheckBundleData(std::function<void()> signInStep) {
    // Both callbacks capture the step by value, so it stays alive however late the pack check
    // answers.
    PrefabCreator::CreateSUI<UIBundleLoader>([signInStep](UIBundleLoader* loader) {
        loader->CheckBundleData([signInStep] {
            UIInstanceManager::Instance()->Destroy<UIBundleLoader>();
            // The step is not called here: it is handed to the queue popup and runs when that
            // popup is disposed of.
            QueuePopup* queue =
                PrefabCreator::CreateBundleSUI<QueuePopup>([signInStep](QueuePopup* popup) { popup->SetDisposeCallback(signInStep); });
            if (!queue) engine::Log::Error("title road: the login queue did not open");
        });
    });
}

void TitleSplashBase::SignInStep() {
    // Each check returns true when it takes the road over with a screen of its own, so the order
    // matters: terms first, then the choice of a login, then the automatic sign-in.
    if (CheckFirstConnection()) return;
    if (CheckFirstLogin()) return;
    PlatformManager::Instance()->AutoSignIn();
}

bool TitleSplashBase::CheckFirstConnection() {
    if (!DataManager::Instance()->SettingData().IS_FIRST_CONNECTION) return false;
    if (!PrefabCreator::CreateBundleSUI<AgreetoTermsPopup>()) engine::Log::Error("title road: the terms popup did not open");
    return true;
}

bool TitleSplashBase::CheckFirstLogin() {
    if (DataManager::Instance()->SettingData().LOGIN_TYPE != kLOGIN_TYPE::None) return false;
    PlatformManager::Instance()->OpenSignIn();
    return true;
}

void TitleSplashBase::DisposeObject() {
    // Still registered: the registry is clearing every screen for a scene change,
    // which is no step of the road.
    const bool clearing = UIInstanceManager::HasInstance() && UIInstanceManager::Instance()->IsRegisteredScreen(this);
    SUI::DisposeObject();
    // The call is virtual, so the type of the closing screen decides what comes next. The base
    // version does nothing.
    if (!clearing) CreateNextUI();
}

// ---- Publisher splash ----------------------------------------------------------

void Vantrel_Splash::Show() {
    SUI::Show();
    // The index starts at -1, so this first call finds the first enabled page. If all are disabled
    // it stays -1, ShowOnly() hides every page and the next Update() closes the splash.
    Next();
    ShowOnly(m_RootOfSplashList, m_Index);
}

// From -1 the search begins again at page 0, which is why Update() must leave before calling this
// once the pages have run out.
void Vantrel_Splash::Next() { m_Index = NextPage(m_SplashDisabledList, m_RootOfSplashList.size(), m_Index + 1); }

void Vantrel_Splash::Update() {
    // Reached one frame after the last page ended, or after Skip(). Destroying the splash runs its
    // disposal, which opens the rating screen.
    if (m_Index == -1) {
        SetEnabled(false);
        UIInstanceManager::Instance()->Destroy<Vantrel_Splash>();
        return;
    }
    if (!CountDown(m_SplashTimeList, m_Index, engine::Time::DeltaTime())) return;
    // When the flag is false the last page stays visible until the splash itself is destroyed, so
    // no empty frame shows in between.
    Turn(m_RootOfSplashList, m_Index, m_IsInactiveLastSplash, [this] { Next(); });
}

// ---- Rating screens and logo ----------------------------------------------------

void TitleAnimationScreen::Awake() {
    SUI::Awake();
    // The name has to match the event that the template puts on the clip; otherwise the end of the
    // animation would not close the screen and the road would stop there.
    RegisterAction(kEND_ANIMATION, [this] { OnEndAnimation(); });
}

void TitleAnimationScreen::Show() {
    SUI::Show();
    // Without an animation no end event would ever come, so the screen closes at once to keep the
    // road going.
    if (engine::Animation* animation = m_Animation.Get()) animation->Play(kSHOW_CLIP);
    else OnEndAnimation();
}

// typeid(*this) gives the type of the actual object, such as DeliberationGrade, so this one method
// removes whichever derived screen is running.
void TitleAnimationScreen::OnEndAnimation() { UIInstanceManager::Instance()->Destroy(std::type_index(typeid(*this))); }

// ---- Scene splash ----------------------------------------------------------------

void SplashSceneManager::Start() {
    Next();
    ShowOnly(splashList, index);
}

void SplashSceneManager::Next() { index = NextPage(splashDisabledList, splashList.size(), index + 1); }

void SplashSceneManager::Update() {
    // Input sets the index before the test below, so a key press loads the next scene in the same
    // frame.
    if (engine::Input::AnyKeyDown() || engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1)) index = -1;
    if (index == -1) {
        // Disabled before the load, so that later frames do not request the scene again.
        SetEnabled(false);
        engine::SceneManager::LoadScene(nextSceneName);
        return;
    }
    if (!CountDown(splashTimeList, index, engine::Time::DeltaTime())) return;
    Turn(splashList, index, isInactiveLastSplash, [this] { Next(); });
}

// ---- Templates -----------------------------------------------------------------

namespace {
// Splash pages kept short: the road is played in every end-to-end run.
constexpr float kSPLASH_PAGE_SECONDS = 0.5f;
constexpr float kRATING_SECONDS = 0.5f;

// Builds a screen from one picture and one timed clip. The clip has no curves here; its job is to
// raise the end event.
template <typename T>
void RegisterAnimationScreen(const char* picture) {
    RegisterScreenTemplate<T>(kTAG::PopupCanvas, [picture](engine::SceneObject& root, T& screen) {
        // The rating picture fills the screen.
        UIStretch(root.GetTransform());
        UIStretch(UIChild(root.GetTransform(), picture, {})->AddComponent<engine::Image>()->GetTransform());
        auto* animation = root.AddComponent<engine::Animation>();
        // Show() must be what starts the clip, because its end event destroys the screen and the
        // rating screens are created hidden ahead of their turn.
        animation->SetPlayAutomatically(false);
        auto clip = engine::AnimationClip::Create(TitleAnimationScreen::kSHOW_CLIP, kRATING_SECONDS, engine::kWRAP_MODE::Once);
        // The event sits exactly at the clip's length, 0.5 seconds, so the screen closes when the
        // clip is over.
        clip->AddEvent({kRATING_SECONDS, TitleAnimationScreen::kEND_ANIMATION});
        animation->AddClip(clip);
        screen.m_Animation = animation;
    });
}
} // namespace

void RegisterTitleSplashTemplates() {
    RegisterScreenTemplate<Vantrel_Splash>(kTAG::PopupCanvas, [](engine::SceneObject& root, Vantrel_Splash& splash) {
        // Each page fills the screen.
        UIStretch(root.GetTransform());
        // Each pass adds one entry to all three lists, which keeps page, time and disabled flag
        // under the same index.
        for (const char* name : {"Publisher", "Notice"}) {
            engine::SceneObject* page = UIChild(root.GetTransform(), name, {});
            UIStretch(page->GetTransform());
            page->AddComponent<engine::Image>();
            page->SetActive(false);
            splash.m_RootOfSplashList.emplace_back(page);
            splash.m_SplashTimeList.push_back(kSPLASH_PAGE_SECONDS);
            splash.m_SplashDisabledList.push_back(false);
        }
        splash.m_IsInactiveLastSplash = false;
    });
    RegisterAnimationScreen<DeliberationGrade>("RatingKR");
    RegisterAnimationScreen<DeliberationGradeGlobal>("RatingGlobal");
    RegisterAnimationScreen<DeliberationGradeAge15>("Rating15");
    RegisterAnimationScreen<CompanyLogo>("Logo");
}
