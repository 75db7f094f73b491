#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/DialogueTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialButton.h"
#include "client/ui/common/TutorialRect.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

class SceneLoader;

// One step of a tutorial group: what the overlay shows (hole, bubble, line)
// and what the player must do before the runner moves on.
class TutorialData : public TutorialKeys {
public:
    // How long a step looks again for a target that is not on screen yet.
    static constexpr float kTARGET_SEARCH_SECONDS = 5.0f;

    TutorialData() = default;
    virtual ~TutorialData();
    TutorialData(const TutorialData&) = delete;
    TutorialData& operator=(const TutorialData&) = delete;

    virtual int ID() const = 0;
    // Finds the target, fills the hole and bubble fields and hooks what ends the step.
    virtual void UpdateUI() = 0;

    float WaitTime = 0.03f;
    engine::Rect MaskRect{};
    engine::Vector2 BubblePosition{-580, 325};
    engine::Vector2 BubblePivot{0, 0.5f};
    bool IsNoneTouchActive = false;
    bool IsNoneBlocker = false;
    int TableIndex = 0;

    // Drops every handler and routine the step has hooked and not yet spent.
    void ReleaseHooks();
    // The handlers and routines the step still holds.
    size_t HookCount() const;

    static void TutorialSave(kGROUP group, std::function<void()> callback);
    static void MoveToNext();
    static void SkipTo(int targetID);
    static void SetButtonAllActiveInScene(bool isOn);
    static void SetStageFullPopupScrollActive(bool isOn);
    // The target's rectangle in screen pixels, origin bottom left.
    static engine::Rect GetScreenRectFromRectTransform(const engine::Transform* target);
    // A screen point as a position on the tutorial canvas.
    static engine::Vector2 GetBubbleScreenPoint(engine::Vector2 screenPoint);

    // The rectangle of the first active component of type T in the loaded scenes that passes the test.
    template <typename T>
    static engine::Transform* GetObjectRectTransform(const std::function<bool(const T&)>& predicate) {
        T* found = FindComponent<T>(predicate);
        return found ? found->GetSceneObject()->GetTransform() : nullptr;
    }
    template <typename T>
    static T* FindComponent(const std::function<bool(const T&)>& predicate) {
        for (T* component : engine::FindObjectsOfType<T>())
            if (component && component->IsActiveAndEnabled() && predicate(*component)) return component;
        return nullptr;
    }

protected:
    // Calls back once at the next press anywhere on the screen, testing the frame it starts in too.
    void OnScreenTouch(std::function<void()> callback);
    // Runs the continuation once the condition holds, testing each frame from this one on.
    void Watch(std::function<bool()> condition, std::function<void()> continuation);
    // Finds the target now or, failing that, each frame for a while; the run ends when it never shows.
    void Seek(std::function<engine::Transform*()> find, std::function<void(engine::Transform&)> found);
    // A click handler that removes itself before it runs.
    void HookClick(engine::Button& button, std::function<void()> handler);
    // A one-shot handler of a scene loader's list, dropped by ReleaseHooks if it never fired.
    void HookLoader(engine::Event<> SceneLoader::*list, std::function<void()> handler);
    // A routine on the shared host that the step may leave running when it moves on.
    void StartDetached(engine::Routine routine);

private:
    struct ClickHook {
        engine::Ref<engine::Button> Button;
        int Id = 0;
    };
    struct LoaderHook {
        engine::Ref<SceneLoader> Loader;
        engine::Event<> SceneLoader::*List = nullptr;
    };
    void TrackRoutine(engine::RoutineHandle handle);

    std::vector<ClickHook> m_Clicks;
    std::vector<LoaderHook> m_LoaderHooks;
    std::vector<engine::RoutineHandle> m_Routines;
};
