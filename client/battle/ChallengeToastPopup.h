#pragma once
#include "client/foundation/core/SBehaviour.h"

// A challenge toast; a control or clip event of its template hides it.
class ChallengeToastPopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChallengeToastPopup")
    engine::Ref<engine::SceneObject> target;

    void HidePopup() {
        if (engine::SceneObject* object = target.Get()) object->SetActive(false);
    }

protected:
    bool WantsUpdate() const override { return false; }
};
