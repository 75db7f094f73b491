#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Object.h"

class StoryDirector;

// The story scene's controller: it prepares the scene's canvases, registers
// itself and its director with the story manager, creates the story buttons,
// turns screen taps into advances and switches view and automatic mode.
class StoryScene : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryScene")

    bool IsEnabledAuto() const { return m_IsEnabledAuto; }
    void SetIsEnabledAuto(bool enabled) { m_IsEnabledAuto = enabled; }
    bool IsEnabledView() const { return m_IsEnabledView; }
    void SetIsEnabledView(bool enabled) { m_IsEnabledView = enabled; }
    // Taps are accepted once the loading fade-out has ended.
    bool IsSceneLoadedCompletely() const { return m_IsSceneLoadedCompletely; }
    StoryDirector* GetStoryDirector() const { return m_StoryDirector.Get(); }

    // In view mode a tap only leaves it; otherwise it advances the story.
    void OnTouchScreen();
    // View mode hides the story buttons and the talk box; leaving it shows them again.
    void SetViewMode(bool isEnable);
    void SetAutoMode(bool isEnable);
    // Opens the backlog, when this build has one.
    void ShowLog();
    // Ends the story at once.
    void Skip();
    // The end of the loading fade-out: taps count and the first step shows.
    void OnSceneLoadedCompletely();

protected:
    void Awake() override;
    // Taps are read after the frame's updates, so that a press the interface took is no tap.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<StoryDirector> m_StoryDirector;
    bool m_IsEnabledAuto = false;
    bool m_IsEnabledView = false;
    bool m_IsSceneLoadedCompletely = false;
};
