/*
 * Keeps what the layers share: the directing flag, the finish event, the end callback and the
 * timed phases of effects. The subscriber list is never changed in place; adding or removing
 * publishes a new copy through an atomic pointer, and raising the event walks the copy it loaded.
 */
#include "client/story/vn/UIBaseVNLayer.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Brackwen::VN {

void UIBaseVNLayer::SetEnableDirection(bool value) {
    if (!value) {
        // The loaded pointer keeps this list alive during the loop, so a handler removed meanwhile
        // may still be called in this round. Handlers run before the flag changes and still read
        // it as true.
        std::shared_ptr<const Subscribers> subscribers = FinishSubscribers().load();
        if (subscribers)
            for (const auto& [id, handler] : subscribers->List)
                if (handler) handler();
    }
    m_IsEnableDirection = value;
}

bool UIBaseVNLayer::IsEnableDirection() const {
    const engine::SceneObject* obj = GetSceneObject();
    return m_IsEnableDirection && obj && obj->ActiveInHierarchy();
}

void UIBaseVNLayer::ExecuteEndCallback() {
    // Moved out before the call, so the callback can store a new one without it being cleared
    // afterwards.
    std::function<void()> callback = std::move(m_EndCallback);
    m_EndCallback = nullptr;
    if (callback) callback();
}

void UIBaseVNLayer::StopVNCoroutine() {
    // The member is emptied before the routine is stopped, so a nested call finds nothing to stop.
    engine::RoutineHandle routine = std::move(m_Coroutine);
    m_Coroutine = nullptr;
    if (routine) StopRoutine(routine);
}

void UIBaseVNLayer::Initialization() {
    SUI::Initialization();
    UpdateUI(false, false);
}

std::atomic<std::shared_ptr<const UIBaseVNLayer::Subscribers>>& UIBaseVNLayer::FinishSubscribers() {
    static std::atomic<std::shared_ptr<const Subscribers>> subscribers{std::make_shared<const Subscribers>()};
    return subscribers;
}

int UIBaseVNLayer::AddFinishDirectionEvent(FinishHandler handler) {
    const int id = s_NextSubscription.fetch_add(1);
    auto& slot = FinishSubscribers();
    std::shared_ptr<const Subscribers> seen = slot.load();
    for (;;) {
        auto next = std::make_shared<Subscribers>(seen ? *seen : Subscribers{});
        next->List.emplace_back(id, handler);
        // On failure `seen` receives the current list and the copy is rebuilt from it, so a
        // concurrent change is not lost. The handler is copied, not moved, because a retry needs
        // it again.
        if (slot.compare_exchange_weak(seen, std::shared_ptr<const Subscribers>(std::move(next)))) return id;
    }
}

void UIBaseVNLayer::RemoveFinishDirectionEvent(int id) {
    auto& slot = FinishSubscribers();
    std::shared_ptr<const Subscribers> seen = slot.load();
    for (;;) {
        auto next = std::make_shared<Subscribers>(seen ? *seen : Subscribers{});
        // An unknown id removes nothing and publishes an equal list.
        std::erase_if(next->List, [id](const auto& entry) { return entry.first == id; });
        if (slot.compare_exchange_weak(seen, std::shared_ptr<const Subscribers>(std::move(next)))) return;
    }
}

bool UIBaseVNLayer::HasFinishDirectionSubscribers() {
    std::shared_ptr<const Subscribers> subscribers = FinishSubscribers().load();
    return subscribers && !subscribers->List.empty();
}

engine::Routine UIBaseVNLayer::Lerp(float d, std::function<void(float)> apply) {
    if (d <= 0) {
        apply(1);
        co_return;
    }
    float elapsed = 0;
    // The start value is applied before the first wait, so the previous state is not shown for
    // another frame.
    apply(0);
    while (elapsed < d - kTIME_EPSILON) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        // The last call passes exactly 1. With d = 1, a sum of 0.99995 already counts as finished
        // and does not cost another frame.
        apply(elapsed >= d - kTIME_EPSILON ? 1.0f : engine::Clamp01(elapsed / d));
    }
}

engine::Routine UIBaseVNLayer::Wait(float seconds) {
    float elapsed = 0;
    while (elapsed < seconds - kTIME_EPSILON) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
}

} // namespace Brackwen::VN
