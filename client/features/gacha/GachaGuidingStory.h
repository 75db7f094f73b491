#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

// The strip of an esper's guiding-story pictures that scrolls sideways without
// end, on the gacha screen and in the pick-up advert; a picture opens its
// story's preview.
class GachaGuidingStory : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaGuidingStory")
    // Seconds of one step: the row moves one picture to the left, then starts again.
    float m_ScrollTime = 3.0f;
    engine::Ref<engine::SceneObject> m_ScrollGroup;
    engine::Ref<engine::HorizontalLayoutGroup> m_ScrollLayoutGroup;
    std::vector<engine::Ref<engine::Image>> m_ScrollImages;

    void UpdateGuidingStory(int esperIndex);
    void StartScroll();
    void StopScroll();
    void OnTouch(int index);
    int EsperIndex() const { return m_EsperIndex; }
    bool IsScrolling() const { return static_cast<bool>(m_Scroll); }

    // The strip's pictures and buttons under `strip`, `count` pictures of `size`.
    static GachaGuidingStory* Build(engine::SceneObject& strip, int count, engine::Vector2 size, float spacing);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine Scroll();

    int m_EsperIndex = 0;
    engine::RoutineHandle m_Scroll;
};
