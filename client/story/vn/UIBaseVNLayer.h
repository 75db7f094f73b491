#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "client/story/vn/VNData.h"
#include "engine/routine/Routine.h"

namespace Brackwen::VN {

// The base of every layer of the visual-novel set: a layer directs while its
// effect, line or offer runs; the manager waits while any layer directs.
class UIBaseVNLayer : public SUI {
public:
    using FinishHandler = std::function<void()>;

    bool EnableDirection() const { return m_IsEnableDirection; }
    // Writing false tells the subscribers first.
    void SetEnableDirection(bool value);
    // The flag is set and the layer is shown.
    bool IsEnableDirection() const;

    void UpdateEndCallback(std::function<void()> callback) { m_EndCallback = std::move(callback); }
    // Runs the stored callback at most once.
    void ExecuteEndCallback();
    void StopVNCoroutine();

    // A layer takes no back key and never counts as the top screen.
    void Initialization() override;
    // Ends the running effect at once in its final state.
    virtual void FinishDirection() = 0;

    // Raised whenever a layer stops directing. Subscriptions are swapped in
    // whole, so a handler may subscribe or leave while the event is raised.
    static int AddFinishDirectionEvent(FinishHandler handler);
    static void RemoveFinishDirectionEvent(int id);
    static bool HasFinishDirectionSubscribers();

    // A timed effect's phase: every frame the elapsed time grows by the frame's
    // time and `apply` gets the progress elapsed / d clamped to 0..1; the phase
    // ends when the elapsed time reaches d (at once for d <= 0, at progress 1).
    static engine::Routine Lerp(float d, std::function<void(float)> apply);
    // A pause of that many seconds, counted the same way.
    static engine::Routine Wait(float seconds);
    // Frame times summed in floats fall short of a whole second by a hair.
    static constexpr float kTIME_EPSILON = 1e-4f;

protected:
    engine::RoutineHandle m_Coroutine;
    std::function<void()> m_EndCallback;
    bool m_IsEnableDirection = false;

private:
    struct Subscribers {
        std::vector<std::pair<int, FinishHandler>> List;
    };
    static std::atomic<std::shared_ptr<const Subscribers>>& FinishSubscribers();
    static inline std::atomic<int> s_NextSubscription{1};
};

// A layer that shows the step being played, for developers.
class UIBaseVNDebug : public UIBaseVNLayer {
public:
    using UIBaseVNLayer::UpdateUI;
    virtual void UpdateUI(const VNStoryData& data, int length, std::function<void()> callback) = 0;
};

} // namespace Brackwen::VN
