#pragma once
#include "client/story/UIBaseStory.h"
#include "engine/ui/Text.h"

namespace Brackwen::StoryMode {

// The caption over the scene, from the step's first row; it never holds a step.
class FloatingText : public UIBaseStory {
public:
    BRACKWEN_CLASS_NAME("StoryMode.FloatingText")
    engine::Ref<engine::Text> m_ScriptText;

    std::type_index DirectionEnumType() const override { return typeid(FloatingTextData::kEFFECT); }
    int DirectionIntValue(const StoryData&) const override { return 0; }
    // Hidden for an empty caption in the current language.
    void PlayDirection(const std::vector<StoryData>& storyList) override;
    void MakeInitialState() override;
    void DisposeObject() override;
};

} // namespace Brackwen::StoryMode
