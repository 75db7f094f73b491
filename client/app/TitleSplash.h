#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"

// The screens of the title road before the sign-in. Each one, when the
// registry destroys it, runs the road's next step from its disposal; the steps
// are the same for every member.
class TitleSplashBase : public SUI {
public:
    // The age-rating screen of the device's country, created hidden before, is shown.
    static bool CheckNotCensored();
    // True when the road stops here: an old client (the update popup), or no
    // platform data yet (it is asked for again and the road resumes on its answer).
    static bool CheckNeedUpdate();
    // The pack check, then the login queue, whose closing runs the sign-in step.
    static void CheckBundleData();
    // The same with another step once the queue lets the player through (the re-entry road's).
    static void CheckBundleData(std::function<void()> signInStep);
    // On the device's first connection the terms popup carries the road on.
    static bool CheckFirstConnection();
    // Without a stored login kind the publisher's sign-in opens.
    static bool CheckFirstLogin();
    // Once the login queue let the device through: the terms, else the
    // sign-in screen, else the automatic sign-in with the stored kind.
    static void SignInStep();
    // The rating screen's road: the version check, then the pack check.
    static void CheckUpdateThenBundle();

    void DisposeObject() override;

protected:
    virtual void CreateNextUI() {}
};

// The publisher splash: timed pages, disabled ones skipped; its end shows the rating screen.
class Vantrel_Splash : public TitleSplashBase {
public:
    BRACKWEN_CLASS_NAME("Vantrel_Splash")

    std::vector<engine::Ref<engine::SceneObject>> m_RootOfSplashList;
    std::vector<float> m_SplashTimeList;
    std::vector<bool> m_SplashDisabledList;
    bool m_IsInactiveLastSplash = false;

    void Show() override;
    void Next();
    void Skip() { m_Index = -1; }
    int Index() const { return m_Index; }

protected:
    void Update() override;
    void CreateNextUI() override { CheckNotCensored(); }

private:
    int m_Index = -1;
};

// A screen that plays its animation when shown and is destroyed at its end.
class TitleAnimationScreen : public TitleSplashBase {
public:
    static constexpr const char* kEND_ANIMATION = "OnEndAnimation";

    static constexpr const char* kSHOW_CLIP = "Show";

    engine::Ref<engine::Animation> m_Animation;

    void Show() override;
    // Destroys the screen through the registry, which runs its next step.
    void OnEndAnimation();

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

// The Korean age rating ("KR").
class DeliberationGrade : public TitleAnimationScreen {
public:
    BRACKWEN_CLASS_NAME("DeliberationGrade")

protected:
    void CreateNextUI() override { CheckUpdateThenBundle(); }
};

// The age rating of every other country, an unknown one included.
class DeliberationGradeGlobal : public TitleAnimationScreen {
public:
    BRACKWEN_CLASS_NAME("DeliberationGradeGlobal")

protected:
    void CreateNextUI() override { CheckUpdateThenBundle(); }
};

// A rating screen no road of this edition creates.
class DeliberationGradeAge15 : public TitleAnimationScreen {
public:
    BRACKWEN_CLASS_NAME("DeliberationGradeAge15")

protected:
    void CreateNextUI() override { CheckUpdateThenBundle(); }
};

// The maker's logo; no road of this edition creates it.
class CompanyLogo : public TitleAnimationScreen {
public:
    BRACKWEN_CLASS_NAME("CompanyLogo")

protected:
    void CreateNextUI() override { CheckNotCensored(); }
};

// A splash scene of its own: the same countdown, any key or button skips,
// and its end loads the named scene. No road of this edition creates it.
class SplashSceneManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> splashList;
    std::vector<float> splashTimeList;
    std::vector<bool> splashDisabledList;
    bool isInactiveLastSplash = false;
    std::string nextSceneName;
    int index = -1;

    void Next();
    void Skip() { index = -1; }

protected:
    void Start() override;
    void Update() override;
};

// Registers the built-in templates of the splash, the rating screens and the logo.
void RegisterTitleSplashTemplates();
