#pragma once
#include <functional>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ActorData;
class RedDotManualComponent;
class UIGradient;

// One esper's row of guiding (side) stories: its picture, name and grade look,
// how many of its stories are open, a lock while the esper is not owned; a
// touch hands the row's esper to the callback.
class CollectionStorySideSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionStorySideSlot")
    static constexpr int kTEXT_STORY_OPEN = 330222;
    // The SSR look, and the SR look every other grade takes.
    static constexpr const char* kSSR_GRADIENT_LEFT = "#97702C";
    static constexpr const char* kSSR_GRADIENT_RIGHT = "#DAB762";
    static constexpr const char* kSSR_BOTTOM_DECO = "FFEAB3";
    static constexpr const char* kSSR_SPRITE_BAR = "F0B500";
    static constexpr const char* kSSR_SPRITE_GRADE = "594113";
    static constexpr const char* kSR_GRADIENT_LEFT = "#5E4A8B";
    static constexpr const char* kSR_GRADIENT_RIGHT = "#8B6CE9";
    static constexpr const char* kSR_BOTTOM_DECO = "DFD2FF";
    static constexpr const char* kSR_SPRITE_BAR = "9C72FF";
    static constexpr const char* kSR_SPRITE_GRADE = "442d7b";

    engine::Ref<engine::Image> m_ImageOfEsper;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfCount;
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::Image> m_ImageOfEsperNameDeco;
    engine::Ref<UIGradient> m_GradientOfGrade;
    engine::Ref<engine::Image> m_ImageOfGradeDeco;
    engine::Ref<RedDotManualComponent> m_RedDot;

    void UpdateUI(const ActorData* actor, bool isShowRead);
    void SetTouchCallback(std::function<void(const ActorData*)> callback) { m_OnTouch = std::move(callback); }
    void SetCallback(std::function<void(const ActorData*)> callback) { SetTouchCallback(std::move(callback)); }
    void OnTouch();
    const ActorData* Actor() const { return m_ActorData; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    void UpdateGrade(bool isSSR);

    const ActorData* m_ActorData = nullptr;
    std::function<void(const ActorData*)> m_OnTouch;
};
