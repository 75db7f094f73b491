#pragma once
#include <functional>
#include <string>
#include <utility>

#include "client/data/tables/DialogueTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TutorialData;

// The tutorial's overlay: a no-touch cover, four blockers around the step's
// hole, a glow on the hole and the speech bubble with portrait, line and arrow.
class Tutorial : public SUI {
public:
    BRACKWEN_CLASS_NAME("Tutorial")
    // The margin grows the hole by this many pixels at the reference screen width.
    static constexpr float kHOLE_MARGIN = 20.0f;
    static constexpr float kREFERENCE_WIDTH = 1560.0f;

    engine::Ref<engine::SceneObject> m_ObjectOfNonTouch;
    engine::Ref<engine::SceneObject> m_ObjectOfBubble;
    engine::Ref<engine::SceneObject> m_ObjectOfIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfText;
    engine::Ref<engine::Image> m_ImageOfBubbleIcon;
    engine::Ref<engine::Text> m_TextOfBubble;
    engine::Ref<engine::Image> m_ImageOfBubbleDownArrow;
    engine::Ref<engine::Transform> m_TopBlocker;
    engine::Ref<engine::Transform> m_BottomBlocker;
    engine::Ref<engine::Transform> m_LeftBlocker;
    engine::Ref<engine::Transform> m_RightBlocker;
    engine::Ref<engine::Transform> m_GlowImage;
    engine::Ref<engine::Animation> m_AnimationOfPopup;
    engine::Ref<engine::Animation> m_AnimationOfBubble;

    const std::string kTUTORIAL_SHOW = "Tutorial_Show";
    const std::string kTUTORIAL_LOOP = "Tutorial_Loop";
    const std::string kTUTORIAL_BUBBLE_SHOW = "Tutorial_Bubble_Show";
    const std::string kTUTORIAL_BUBBLE_LOOP = "Tutorial_PageIconLoop";
    // The action the overlay's show clip calls when the bubble is to come in.
    static constexpr const char* kBUBBLE_SHOW_ACTION = "OnBubbleShow";

    using SUI::UpdateUI;
    void UpdateUI(TutorialData* data);
    void UpdateNonTouch(bool isOn);
    void HideTutorial();
    void OnBubbleShow();

    // The hole grown by the margin, as fractions of the reference area: (min, max).
    std::pair<engine::Vector2, engine::Vector2> GetHoleSize(const engine::Rect& holeRect) const;
    const TutorialDialogueData& TableData() const { return m_TableData; }
    TutorialData* Data() const { return m_Data; }
    bool IsClipRoutineRunning(bool bubble) const;

    // Stops the overlay's clip and arrow routines (the runner's stop and disposal).
    void StopRoutines();

protected:
    void Awake() override;

private:
    void UpdateBubble(TutorialData& data);
    void UpdateRect(TutorialData& data);
    void SetBlocker(engine::Vector2 min, engine::Vector2 max);
    void SetGlow(engine::Vector2 min, engine::Vector2 max);
    void ActiveBlocker(bool isOn);
    void ActiveGlow(bool isOn);
    void AttachImageToLastLine();
    void StartBubbleClip(bool rewindFirst);
    engine::Routine RefreshDownImage();
    engine::Routine AnimationEndEvent(engine::Ref<engine::Animation> animation, std::string clipName, std::function<void()> endCallback);

    TutorialData* m_Data = nullptr;
    TutorialDialogueData m_TableData{};
    engine::RoutineHandle m_CoroutineOfPopupAnimation;
    engine::RoutineHandle m_CoroutineOfBubbleAnimation;
    engine::RoutineHandle m_CoroutineOfDownArrow;
};
