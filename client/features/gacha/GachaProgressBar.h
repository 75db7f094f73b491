#pragma once
#include <utility>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGradient;
namespace engine {
class Transform;
}

// The pity counter of a banner: draws against the pity, a background that
// changes when the pity draw is ready, and a face cycling through what the
// pity draw can give. Touched when ready, it sends the pity draw and shows
// its result without the presentation.
class GachaProgressBar : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaProgressBar")
    static constexpr engine::Color kWHITE_CLEAR{1, 1, 1, 0};
    static constexpr int kTEXT_PROGRESS = 348013;
    static constexpr float kFACE_HOLD = 1;
    static constexpr float kFACE_FADE = 0.2f;

    struct PityCharacter {
        int Index = 0;
        kGRADE Grade = kGRADE::None;
    };
    // Two colours: A at position 0, B at position 1.
    struct ColorRamp {
        engine::Color A = engine::Color::White();
        engine::Color B = engine::Color::White();
    };

    // Lays out a bar under the parent (the gacha screen and the draw results show one each).
    static GachaProgressBar* Build(engine::Transform* parent, engine::Vector2 position);

    void UpdateProgress(const GachaData* gachaData);
    void OnTouchPity();
    static int ToCharacterIndex(const GachaListData::Result& result);
    // The pity candidates of a banner in the order the face shows them.
    static std::vector<PityCharacter> PityCandidates(const GachaData& gachaData);
    void ShowProfileIcon();
    void StopShowProfileIcon();

    bool IsOnPity() const { return m_IsOnPity; }
    const std::vector<PityCharacter>& PityCharacters() const { return m_PityCharacters; }
    bool IsCycling() const { return static_cast<bool>(m_ShowProfileIcon); }
    // The candidate whose icon the face shows, -1 before the first.
    int ShownCandidate() const { return m_ShownCandidate; }

    engine::Ref<UIGradient> m_BackgroundGradient;
    ColorRamp m_GradientOn;
    ColorRamp m_GradientOff;
    engine::Ref<engine::Image> m_FaceImage;
    engine::Ref<UIGradient> m_FaceBackground;
    std::vector<engine::Ref<engine::Image>> m_DivideLines;
    engine::Ref<engine::Text> m_ProgressText;
    engine::Ref<engine::Image> m_ProgressGauge;
    engine::Ref<engine::SceneObject> m_ProgressOn;

protected:
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine FaceCycle();
    void ShowCandidate(size_t position);

    const GachaData* m_Data = nullptr;
    bool m_IsOnPity = false;
    std::vector<PityCharacter> m_PityCharacters;
    engine::RoutineHandle m_ShowProfileIcon;
    int m_ShownCandidate = -1;
};
