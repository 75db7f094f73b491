#pragma once
#include <functional>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

class ActorData;

// One esper's row of guiding (side) stories: its name and how many of its
// stories are open; a touch hands the row's esper to the callback.
class CollectionStorySideSlot : public SBehaviour {
public:
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfCount;

    void UpdateUI(const ActorData* actor, bool isShowRead);
    void SetTouchCallback(std::function<void(const ActorData*)> callback) { m_OnTouch = std::move(callback); }
    void OnTouch();
    const ActorData* Actor() const { return m_ActorData; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    const ActorData* m_ActorData = nullptr;
    std::function<void(const ActorData*)> m_OnTouch;
};
