#pragma once
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"

class StageSeqData;

namespace Brackwen::StoryMode {

// The title card that stands in for the loading screen while the scene of a
// stage's opening story loads: the stage's title and its chapter.
class StoryTitle : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryTitle")
    // "Chapter {0}".
    static constexpr int kTEXT_CHAPTER = 300025;
    // The action the begin clip calls.
    static constexpr const char* kPLAY_PARTICLE_ACTION = "PlayParticle";

    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_BeginAnimation = "StoryTitle_Begin";
    engine::Ref<engine::ParticleSystem> m_RootParticle;
    engine::Ref<engine::Text> m_StoryTitle;
    engine::Ref<engine::Text> m_ChapterTitle;

    // The stage's title, and the chapter of the chapter group holding the stage (none outside one).
    void UpdateTitle(const StageSeqData& stageSeqData);
    // An empty subtitle hides the chapter line.
    void UpdateTitle(const std::string& title, const std::string& subTitle);
    void Show() override;
    void PlayParticle();

protected:
    void Awake() override;
};

} // namespace Brackwen::StoryMode
