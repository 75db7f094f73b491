/*
 * Holds the profile screen's scene references, its redraw steps and its touch handlers. The
 * builder registered by RegisterTemplate fills the public references and wires taps to the OnTouch
 * methods. UpdateUI covers the whole screen, while the narrower Update methods each stand for one
 * part. Two pairs of fade clips drive opening and closing and the dimming behind the frame popup,
 * and they report their end back by method name.
 */
#pragma once
#include <optional>
#include <string>

#include "client/features/achievements/AchievementMenuFullPopup.h"
#include "client/features/profile/UserIllustFrameChangePopup.h"
#include "client/features/profile/UserProfileIconChangePopup.h"
#include "client/features/profile/UserProfileSlots.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StageChapterGroupData;

// The player's profile: name, level, user id, icon and frame, titles, the
// representative illustration in its frame, the furthest stages and the
// challenge season; the edit popups open from it.
class UserProfile : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserProfile")
    static constexpr int kLEVEL_FORMAT_STRING = 319026;
    static constexpr int kEXP_FORMAT_STRING = 319003;
    static constexpr int kSTAGE_FORMAT_STRING = 319027;
    static constexpr int kTOAST_COPIED = 319036;
    static constexpr int kSOUND_CLOSE = 7;

    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfLevel;
    engine::Ref<engine::Image> m_ImageOfExpBar;
    engine::Ref<engine::Text> m_TextOfExp;
    engine::Ref<engine::Text> m_TextOfExpPercent;
    engine::Ref<engine::Text> m_TextOfUID;
    engine::Ref<UserProfileIconSlot> m_IconSlot;
    engine::Ref<UserTitleSlot> m_FirstTitleSlot;
    engine::Ref<UserTitleSlot> m_SecondTitleSlot;
    engine::Ref<engine::SceneObject> m_ObjectOfStageNormal;
    engine::Ref<engine::Text> m_TextOfStageNormal;
    engine::Ref<engine::SceneObject> m_ObjectOfStageHard;
    engine::Ref<engine::Text> m_TextOfStageHard;
    engine::Ref<engine::SceneObject> m_ObjectOfChallenge;
    engine::Ref<engine::Text> m_TextOfChallenge;
    // Kept apart from m_ObjectOfChallenge, its container, so the button can change while the row
    // and its text stay.
    engine::Ref<engine::Button> m_ObjectOfChallengeButton;
    engine::Ref<engine::SceneObject> m_ObjectOfChallengeEnd;
    engine::Ref<engine::SceneObject> m_ObjectOfIllustEnable;
    engine::Ref<engine::SceneObject> m_ObjectOfIllustDisable;
    engine::Ref<engine::Image> m_ImageIllust;
    engine::Ref<engine::Image> m_IllustFrame;
    engine::Ref<engine::SceneObject> m_ObjectOfImage;
    engine::Ref<engine::Animation> m_Animation;
    // BuildProfile creates the clips under these same strings, so a changed value here renames the
    // clip along with it.
    std::string m_Show = "UI_UserProfile_Show";
    std::string m_Hide = "UI_UserProfile_Hide";
    std::string m_FrameShow = "UI_UserProfile_FrameChangePopup_Show";
    std::string m_FrameHide = "UI_UserProfile_FrameChangePopup_Hide";

    void Awake() override;
    void DisposeObject() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void Initialization() override;

    // Declaring this overload hides the SUI ones of the same name; the using line below brings
    // them back into view.
    void UpdateUI();
    using SUI::UpdateUI;
    void UpdateName();
    void UpdateLevel();
    void UpdateExp();
    void UpdateUID();
    void UpdateIcon();
    void UpdateTitle();
    void UpdateIllust();
    void UpdateStage();
    void UpdateChallenge();
    void UpdateFrame();
    void UpdateIllustFrame();

    // Handlers wired through Call in BuildProfile must stay void and without parameters, or the
    // member pointer no longer fits.
    void OnTouchHome();
    void OnTouchBack() { OnEscapeEvent(); }
    void OnTouchIcon();
    void OnTouchName();
    void OnTouchTitle();
    void OnTouchIllust();
    void OnTouchIllustFrame();
    void OnTouchStageNormal();
    void OnTouchStageHard();
    void OnTouchChallenge();
    void OnTouchCopyUserID();
    void HandlePreviewFrame(int frameIndex);
    void IllustHide();
    // Reached by its name, given as a string to the m_Hide clip; renaming it here alone would not
    // fail to compile.
    void OnAnimationEnd() { Hide(); }
    // Runs when the m_FrameHide clip has brought the left side back from 0.3 to full brightness,
    // so IsBack stays true until that fade is over.
    void OnFrameAnimationEnd() { m_IsBack = false; }

    bool IsBack() const { return m_IsBack; }
    // How many times the whole screen was redrawn.
    int Updates() const { return m_Updates; }
    const std::optional<engine::Vector2>& IllustOriginSize() const { return m_IllustOriginSize; }

    static void RegisterTemplate();

protected:
    bool WantsUpdate() const override { return false; }

private:
    void PlayClip(const std::string& clip);
    void OpenStage(const StageChapterGroupData* group);

    // An empty value means that no size is stored, which a plain zero vector could not tell apart.
    std::optional<engine::Vector2> m_IllustOriginSize;
    bool m_IsBack = false;
    int m_Updates = 0;
};

