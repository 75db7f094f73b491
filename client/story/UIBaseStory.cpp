/*
 * Supplies the shared ending of a story layer's direction: clear the flag, stop what still runs,
 * then call the end callback. The sequence, the watcher and the callback are each moved out of
 * their member before they are completed or called, so none runs twice and a callback may already
 * store a successor.
 */
#include "client/story/UIBaseStory.h"

#include <utility>

namespace Brackwen::StoryMode {

void UIBaseStory::Initialization() {
    SUI::Initialization();
    UpdateUI(false, false);
}

int UIBaseStory::GetDirectionOrder(const StoryData& firstRow) const {
    const int value = DirectionIntValue(firstRow);
    for (const DirectionOrderOverriden& entry : m_DirectionOrderOverrides)
        if (entry.Type == value) return entry.Order;
    return m_DefaultDirectionOrder;
}

void UIBaseStory::FinishDirection() {
    m_IsEnableDirection = false;
    StopTweenAndCoroutine();
    ExeEndCallback();
}

void UIBaseStory::StopTweenAndCoroutine() {
    if (engine::SequencePtr sequence = std::exchange(m_Sequence, nullptr)) sequence->Complete(true);
    if (m_Coroutine.Routine || m_Coroutine.Action) {
        // Emptied first, so that an action which sets a new watcher does not have it wiped here.
        Coroutine stopped = std::exchange(m_Coroutine, {});
        if (stopped.Routine) stopped.Routine->Stop();
        if (stopped.Action) stopped.Action();
    }
}

void UIBaseStory::ExeEndCallback() {
    if (std::function<void()> callback = std::exchange(m_EndCallback, nullptr)) callback();
}

bool UIBaseStory::IsActiveDirection() { return m_IsEnableDirection && CacheGameObject()->ActiveSelf(); }

namespace {
// The action is taken by value: the routine's frame must own it until the frame ends.
engine::Routine RunAtEndOfFrame(std::function<void()> action) {
    co_await engine::EndOfFrame();
    action();
}
} // namespace

void UIBaseStory::WaitEndOfFrameThenExecute(std::function<void()> action) {
    if (action) engine::RoutineRunner::Start(RunAtEndOfFrame(std::move(action)));
}

void UIBaseStory::SetCoroutine(engine::RoutineHandle routine, std::function<void()> action) {
    m_Coroutine = {std::move(routine), std::move(action)};
}

void UIBaseStory::ClearCoroutine() { m_Coroutine = {}; }

} // namespace Brackwen::StoryMode
