#pragma once
#include <limits>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "client/story/StoryCharacterSlot.h"
#include "client/story/UIBaseStory.h"

namespace Brackwen::StoryMode {

// The characters of a step, each kept in one slot under its record identifier
// for as long as the steps name it. Skeletons and standing pictures are drawn
// in the world under the character root; illustrations on the story canvas
// under m_Root.
class Character : public UIBaseStory {
public:
    BRACKWEN_CLASS_NAME("StoryMode.Character")

    // Values of the layer's template.
    engine::Ref<engine::Transform> m_Root;
    engine::Ref<engine::Transform> m_EmotionRoot;
    engine::Ref<engine::Transform> m_CharacterRoot;

    // 10 over the reference height of the back story canvas's scaler: canvas pixels to world units.
    static float CanvasScale();
    static float CanvasPPU();
    // How much larger that canvas is drawn than its reference size.
    static float MatchResolution();

    void Initialization() override;
    std::type_index DirectionEnumType() const override { return typeid(CharacterData::kEFFECT); }
    int DirectionIntValue(const StoryData& data) const override { return data.Character.empty() ? 0 : data.Character.front().Effect; }
    void PlayDirection(const std::vector<StoryData>& storyList) override;
    void MakeInitialState() override { DisposeCharacterSlot(); }
    void DisposeCharacterSlot();
    // Every character's transitions jump to their ends, then the layer's wait ends.
    void FinishDirection() override;
    void DisposeObject() override;
    bool TryGetSlot(const std::string& identifier, StoryCharacterSlot*& slot) const;
    size_t SlotCount() const { return m_DictOfSlot.size(); }
    engine::Routine CheckFinishDirection();
    engine::Routine DisposeNextUpdate(StoryCharacterSlot* slot);

protected:
    // The roots that left the layer for the scene go with it.
    void OnDestroy() override;

private:
    StoryCharacterSlot* CreateSlot(const CharacterData& record);

    std::map<std::string, engine::Ref<StoryCharacterSlot>> m_DictOfSlot;
    static inline float m_CanvasScale = std::numeric_limits<float>::lowest();
    static inline float m_CanvasPPU = std::numeric_limits<float>::lowest();
    static inline float m_MatchResolution = 0;
};

} // namespace Brackwen::StoryMode
