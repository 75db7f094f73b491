/*
 * Declares the category column, its tabs and the colour ramp they blend with. The column owns the
 * selection and each tab owns its transition, with the tab's Toggle holding the logical state and
 * m_IsSequenceOn the look last started. These two can differ for a while: SelectTab with None
 * clears the toggles, and TweenOffAll turns the looks off afterwards. Callers create the tabs
 * first, then select one, then play the entrance.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class DOTweenAnimationArray;
class RedDotManualComponent;
class UIGradient;

// Colour keys along 0..1, blended linearly between neighbours.
struct AchievementColorGradient {
    struct Key {
        float Time = 0;
        engine::Color Color;
    };
    // Must be sorted by Time, as Evaluate stops at the first key that is not earlier than the time
    // asked for.
    std::vector<Key> Keys;
    engine::Color Evaluate(float time) const;
};

// One category tab: name, icon and badge, turning between its on and off looks with tweens.
class AchievementLeftTabToggle : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AchievementLeftTabToggle")
    using kCATEGORY = AchievementsData::kCATEGORY;
    // Both sizes are limits for the title's FontSizeMax.
    static constexpr float kFONT_SIZE_ON = 26;
    static constexpr float kFONT_SIZE_OFF = 22;
    // The title's corner colours.
    struct VertexGradient {
        engine::Color TopLeft, TopRight, BottomLeft, BottomRight;
    };

    // Called when the tab turns on, never when it turns off. The column sets it and the tab's
    // DisposeObject clears it.
    std::function<void(kCATEGORY)> OnSelected;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<UIGradient> m_IconGradient;
    // Shared by the colour and font size tweens; the DOTweenAnimationArray tweens are not given
    // it.
    float m_Duration = 0.2f;
    engine::kEASE m_Ease = engine::kEASE::OutQuad;
    engine::Ref<DOTweenAnimationArray> m_TweenOn;
    engine::Ref<DOTweenAnimationArray> m_TweenOff;
    // Sampled only at 1 (upper colour) and 0 (lower colour), so keys in between have no effect on
    // the tab.
    AchievementColorGradient m_TweenOnGradient;
    AchievementColorGradient m_TweenOffGradient;
    engine::Ref<engine::Animation> m_Animation;
    // Left empty, the tab still appears but without an entrance clip.
    std::string m_AnimationShow;
    engine::Ref<RedDotManualComponent> m_RedDot;

    kCATEGORY Category() const { return m_Category; }
    bool IsOn() const;
    void SetIsOn(bool isOn);
    engine::ToggleGroup* Group() const;
    void SetGroup(engine::ToggleGroup* group);

    void UpdateTab(const AchievementsData& data);
    void OnToggle(bool isOn);
    void ShowToggleAnimation();
    void DisposeObject() override;

    bool IsSequenceOn() const { return m_IsSequenceOn; }
    const engine::SequencePtr& Sequence() const { return m_Sequence; }
    const VertexGradient& TitleGradient() const { return m_TitleGradient; }
    // How many on/off transitions have started.
    int Transitions() const { return m_Transitions; }

private:
    void SetTitleGradient(const VertexGradient& gradient);

    kCATEGORY m_Category = kCATEGORY::None;
    // Replaced at each transition; null before the first one and after DisposeObject.
    engine::SequencePtr m_Sequence;
    bool m_IsSequenceOn = false;
    // Doubles as the starting point of the next title blend, so it has to follow each colour
    // written to the title.
    VertexGradient m_TitleGradient{engine::Color::White(), engine::Color::White(), engine::Color::White(), engine::Color::White()};
    int m_Transitions = 0;
};

// The column of category tabs, one per category row, exactly one on.
class AchievementLeftTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AchievementLeftTab")
    using kCATEGORY = AchievementsData::kCATEGORY;
    // Passed on when the pool is set up. It does not limit the column, which makes a tab for each
    // row.
    static constexpr int kPOOL_COUNT = 4;

    engine::Ref<engine::ScrollRect> m_ToggleScroll;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    // Between two tabs' entrances, in sixtieths of a second.
    float m_TabSlotAnimDelay = 3;

    void CreateToggleTabs(kCATEGORY category);
    // None is accepted and leaves no toggle on.
    void SelectTab(kCATEGORY category);
    void TweenOffAll();
    void OnSelected(kCATEGORY category);
    void ShowLeftTabAnimation();
    void DisposeObject() override;

    const std::vector<engine::Ref<AchievementLeftTabToggle>>& Toggles() const { return m_Toggles; }
    bool IsToggleCreated() const { return m_IsToggleCreated; }

private:
    std::vector<engine::Ref<AchievementLeftTabToggle>> m_Toggles;
    bool m_IsToggleCreated = false;
};
