#pragma once
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

// Sits on the root of the gacha's camera scene: the scene is active while
// that root is. The scene is loaded once, on top of the lobby, and only
// switched on and off afterwards.
class GachaSceneActivation : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaSceneActivation")
    // The root of the loaded scene, null when it is not loaded.
    static GachaSceneActivation* Instance();
    static bool IsValid() { return Instance() != nullptr; }
    static bool IsActiveScene();

    // One-shot: each list runs once and is emptied.
    engine::Event<> OnSceneActived;
    engine::Event<> OnSceneDeactived;

    void SetActiveScene(bool isActive);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
};

// The draw presentation. Until it is built it ends as soon as it is given the
// rewards: the scene switches off, the gacha screen shows again and is told to
// open the results.
class GachaDirectionScene : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaDirectionScene")
    static GachaDirectionScene* Instance();

    void UpdateResult(const std::vector<ViewRewardItem>& rewards);
    const std::vector<ViewRewardItem>& Rewards() const { return m_Rewards; }
    int PlayCount() const { return m_PlayCount; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine EndPresentation();
    std::vector<ViewRewardItem> m_Rewards;
    int m_PlayCount = 0;
};

// Builds the content of the gacha's camera scene (the game's wiring hands it
// to the scene registry).
void BuildGachaCamScene();
