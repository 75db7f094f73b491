#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

class UserEntityData;

// A button whose look and touch come from an ordered table of states: the
// first state whose condition holds for the shown character decides both.
class CharacterInformationButton {
public:
    using Condition = std::function<bool(const UserEntityData*)>;
    using Action = std::function<void(const UserEntityData*)>;

    struct State {
        Condition IsValid;
        bool IsActive = true;
        std::string Text;
        Action OnTouch;
    };

    engine::Ref<engine::SceneObject> m_Object;
    engine::Ref<engine::Text> m_Text;

    void ClearState() { m_State.clear(); }
    void AddState(Condition condition, bool isActive, std::string text, Action onTouch);
    // When no condition holds the button keeps its previous look.
    void UpdateUI(const UserEntityData* data);
    // The conditions are asked again: a touch acts on the record as it is now.
    void OnTouch(const UserEntityData* data);
    engine::Transform* GetRectTransform() const;
    const std::vector<State>& States() const { return m_State; }

private:
    const State* Find(const UserEntityData* data) const;
    std::vector<State> m_State;
};
