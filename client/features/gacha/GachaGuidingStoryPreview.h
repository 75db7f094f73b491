#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Material;
namespace spine {
class SkeletonGraphic;
}
} // namespace engine
class SkeletonGraphicMosaic;

// A preview of one of an esper's guiding stories: its title and summary, and
// its scene as the character illustration (scene 1) or the scene's skeletal
// animation (later scenes), over scrolling film strips, censored as the
// player's display setting asks.
class GachaGuidingStoryPreview : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaGuidingStoryPreview")
    static constexpr int kTEXT_TITLE = 300053;
    static constexpr const char* kCONFIG_ANIMATION = "Gacha_SideStory_{0:D2}";
    static constexpr float kVEIL_SECONDS = 1.0f;

    std::vector<engine::Ref<engine::Image>> m_Flims;
    // Texture offset per second.
    engine::Vector2 m_FlimScrollSpeed{0.05f, 0};
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_SummaryText;
    engine::Ref<engine::spine::SkeletonGraphic> m_GuidingSpine;
    engine::Ref<SkeletonGraphicMosaic> m_GuidingSpineMosaic;
    engine::Ref<engine::SceneObject> m_GuidingIllustRoot;
    engine::Ref<engine::Image> m_Veil;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(int esperIndex, int sceneNumber, const ActorSideStory::AscendPairSideStory& guidingData);
    void OnTouchBack() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    void DisposeObject() override;
    engine::Routine PlayGuidingSpine(std::string animationName);

    // The film strips' shared texture offset.
    engine::Vector2 FlimOffset() const;
    bool IsPlayingGuidingSpine() const { return static_cast<bool>(m_PlayGuidingSpine); }

    static void RegisterTemplate();

protected:
    void Update() override;
    bool WantsUpdate() const override { return true; }

private:
    void FadeVeil();

    std::vector<std::shared_ptr<engine::Material>> m_FlimMaterials;
    engine::RoutineHandle m_PlayGuidingSpine;
};
