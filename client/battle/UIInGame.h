#pragma once
#include <memory>

#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

// Developer components of test scenes.

// Fills a list of 20 numbered items when it starts.
class TestScene : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TestScene")
    static constexpr int kITEM_COUNT = 20;

    engine::Ref<engine::RecyclingScrollList> SelectItemScrollRect;
    std::shared_ptr<const engine::Template> InvenObject;

    // Refresh: the cells shown are filled again; otherwise the list is set up anew.
    void CreateObjectSelectItem(bool Refresh);

protected:
    void Start() override { CreateObjectSelectItem(false); }
    bool WantsUpdate() const override { return false; }
};

// Shows the game state's name, once a second, when its routine is started.
class UIInGame : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIInGame")
    engine::Ref<engine::Text> text;

    engine::Routine CheckGameState();
    // The text the routine writes for the machine's state now; empty without a machine.
    static std::string StateText();
    void GameResultClear() {}

protected:
    bool WantsUpdate() const override { return false; }
};
