#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The battle's pause popup: the stage line and goals, the master, music and
// effect volumes, three skip choices, resume and give up. The battle's time
// scale is 0 while it is open, so its clips run in unscaled time.
class UIBattleHudPause : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudPause")
    static constexpr int kVOLUNE_DEFAULT = 10;
    static constexpr int kTEXT_MAIN_NORMAL = 357050;
    static constexpr int kTEXT_MAIN_HARD = 357051;
    static constexpr int kTEXT_DAILY = 357052;
    static constexpr int kTEXT_OTHER = 357053;
    static constexpr int kTEXT_TUTORIAL_NOT_CLEARED = 360020;
    static constexpr int kTEXT_NO_CHALLENGE_SEASON = 324063;

    // Raised when the popup starts to hide.
    engine::Event<> OnHide;

    engine::Ref<engine::Text> m_StageInfoText;
    std::vector<engine::Ref<engine::Text>> m_StagePurPose;
    std::vector<engine::Ref<engine::SceneObject>> m_StagePurPoseObject;
    engine::Ref<engine::Slider> m_MasterVolumeSlider, m_BGMVolumeSlider, m_SFXVolumeSlider;
    engine::Ref<engine::Text> m_MasterVolumeValue, m_BGMVolumeValue, m_SFXVolumeValue;
    engine::Ref<engine::Toggle> m_UltimateSkillSkipToggle, m_GuidingSkipToggle, m_StorySkipToggle;
    engine::Ref<engine::Animation> m_Amimation;
    std::string m_Show = "BattleHud_Pause_Show";
    std::string m_Hide = "BattleHud_Pause_Hide";
    bool m_IsHiding = false;
    const StageSeqData* m_Data = nullptr;
    // A give-up is under way: a second one is refused until the popup hides.
    bool IsTouchedGameEnd = false;

    void Initialize(const StageSeqData* data);
    void OnTouchGameReStart();
    void OnTouchGameEnd();
    void OnMasterVolumeChanged(float value);
    void OnBGMVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnChangeUltimateSkillSkipToggle(bool isOn);
    void OnChangeGuidingSkipToggle(bool isOn);
    void OnChangeStorySkipToggle(bool isOn);
    void LoadUserSettings();
    void SaveUserSettings();
    using SUI::UpdateUI;
    void UpdateUI();
    void UpdatePurposesUI();
    void Hide() override;
    // Opens T from the pack over everything, filling the screen, and hands it to initAction.
    template <typename T>
    void ShowPopup(std::function<void(T*)> initAction);

protected:
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;

private:
    engine::Routine PlayAnimation(std::string clip);
    engine::Routine HideCoRoutine();
    // The end request of a give-up was sent: the battle stops where it is, and
    // a pause entry still under way no longer stops time.
    static void StopBattle();
    void Listen();

    bool m_Listening = false;
};
