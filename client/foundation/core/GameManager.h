#pragma once
#include <functional>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"

struct InGameUserEsperData;

// The per-frame and application-life hub: the clock since the last server
// time, the back key, focus, pause and quit.
class GameManager : public SingletonGameObject<GameManager> {
public:
    static engine::Event<bool>& OnApplicationFocusEvent();

    void ClearTick() { m_Tick = 0; }
    float GetTick() const { return m_Tick; }

    template <typename T>
    static void DisposeObjectList(std::vector<T*>* list) {
        if (!list) return;
        for (T* item : *list)
            if (item) item->DisposeObject();
        list->clear();
    }

    // The line-up of the battle being started, as the battle's entry read it from the start's answer.
    std::shared_ptr<::InGameUserEsperData> InGameUserEsperData;

    void DisposeObject() override;

    // What the layers above do at these moments, installed by the runner's
    // wiring. Unset, a tutorial never holds the back key and nothing is sent.
    static void SetTutorialPlayingCheck(std::function<bool()> isTutorialPlaying);
    // The back key, when no tutorial holds it: the screen framework closes the
    // top screen unless a request's progress overlay is up.
    static void SetBackKeyHandler(std::function<void()> onBackKey);
    // On coming back from the background: the session update.
    static void SetResumeHandler(std::function<void()> onResume);
    // On quitting: the sign-out request.
    static void SetQuitHandler(std::function<void()> onQuit);

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    float m_Tick = 0;
    float m_PauseTime = 0;
    bool m_HasPauseTime = false;
};
