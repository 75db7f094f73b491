/*
 * Fills a test list with numbered cells and writes the battle state into a label once a second.
 * The label's routine takes its text from StateText on each pass and ends by itself once the state
 * manager is gone.
 */
#include "client/battle/UIInGame.h"

#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "platform/Format.h"

void TestScene::CreateObjectSelectItem(bool Refresh) {
    engine::RecyclingScrollList* list = SelectItemScrollRect.Get();
    if (!list) return;
    if (Refresh) {
        list->RefreshCells();
        return;
    }
    if (InvenObject) list->SetCellTemplate(*InvenObject);
    list->SetFillCallback([](int index, engine::SceneObject* cell) {
        if (!cell) return;
        engine::Transform* label = cell->GetTransform()->Find("Text");
        engine::Text* text = label ? label->GetSceneObject()->GetComponent<engine::Text>() : nullptr;
        if (text) text->SetText(std::to_string(index));
    });
    // Template and fill callback are set before the count and the refill, since refilling is what
    // makes the list use them.
    list->SetTotalCount(kITEM_COUNT);
    list->RefillCells();
}

std::string UIInGame::StateText() {
    if (!GameStateManager::HasInstance()) return {};
    auto* fsm = GameStateManager::Instance()->GetStateFSM();
    if (!fsm) return {};
    const kGameState state = fsm->Current_State();
    if (state != kGameState::ActionTurn) return platform::Format("{0}", {EnumToString(state)});
    // Only the action turn names a side, "아군턴" for the allies and "적턴" for the enemy. Without a
    // GameInfoBase the enemy text is shown.
    const bool player = GameInfoBase::HasInstance() && GameInfoBase::Instance()->IsActionTurn;
    return platform::Format("{0}({1})", {EnumToString(state), std::string(player ? "아군턴" : "적턴")});
}

engine::Routine UIInGame::CheckGameState() {
    while (GameStateManager::HasInstance()) {
        if (engine::Text* label = text.Get()) label->SetText(StateText());
        co_await engine::WaitSeconds(1);
    }
}
