/*
 * Tests an ordered table of conditions against a character record, once to draw the button and
 * again on a touch. The first match wins, so a narrow condition has to be added before a broader
 * one that would also hold.
 */
#include "client/ui/common/CharacterInformationButton.h"

void CharacterInformationButton::AddState(Condition condition, bool isActive, std::string text, Action onTouch) {
    m_State.push_back({std::move(condition), isActive, std::move(text), std::move(onTouch)});
}

const CharacterInformationButton::State* CharacterInformationButton::Find(const UserEntityData* data) const {
    // An entry added without a condition is passed over, since calling an empty std::function
    // would throw.
    for (const State& state : m_State)
        if (state.IsValid && state.IsValid(data)) return &state;
    return nullptr;
}

void CharacterInformationButton::UpdateUI(const UserEntityData* data) {
    const State* state = Find(data);
    if (!state) return;
    if (engine::SceneObject* obj = m_Object.Get()) obj->SetActive(state->IsActive);
    if (engine::Text* text = m_Text.Get()) text->SetText(state->Text);
}

void CharacterInformationButton::OnTouch(const UserEntityData* data) {
    // A copy: the action may replace the table.
    const State* state = Find(data);
    // A state without an action is still drawn; its touch does nothing.
    if (!state || !state->OnTouch) return;
    Action action = state->OnTouch;
    action(data);
}

engine::Transform* CharacterInformationButton::GetRectTransform() const {
    engine::SceneObject* obj = m_Object.Get();
    return obj ? obj->GetTransform() : nullptr;
}
