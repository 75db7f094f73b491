#pragma once
#include "client/foundation/core/SBehaviour.h"

// The story scene's controller: it prepares the scene's canvases, registers
// with the story manager, creates the story buttons and turns their presses
// into the story's view, automatic mode and skip.
class StoryScene : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryScene")

    bool IsEnabledAuto() const { return m_IsEnabledAuto; }
    void SetIsEnabledAuto(bool enabled) { m_IsEnabledAuto = enabled; }
    bool IsEnabledView() const { return m_IsEnabledView; }
    void SetIsEnabledView(bool enabled) { m_IsEnabledView = enabled; }
    // Taps are accepted once the loading fade-out has ended.
    bool IsSceneLoadedCompletely() const { return m_IsSceneLoadedCompletely; }

    // In view mode a tap only leaves it.
    void OnTouchScreen();
    // View mode hides the story buttons; leaving it shows them again.
    void SetViewMode(bool isEnable);
    void SetAutoMode(bool isEnable);
    // Ends the story at once.
    void Skip();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_IsEnabledAuto = false;
    bool m_IsEnabledView = false;
    bool m_IsSceneLoadedCompletely = false;
};
