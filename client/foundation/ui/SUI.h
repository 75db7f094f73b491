#pragma once
#include <any>
#include <functional>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/SBehaviour.h"

// Canvas tags: each canvas object carries the engine tag named like the value.
enum class kTAG { UICanvas = 0, PopupCanvas = 1, LobbyCharacterCanvas = 2, UICanvasStoryBackward = 3, UICanvasStoryMiddle = 4 };
BRACKWEN_ENUM_NAMES(kTAG, UICanvas, PopupCanvas, LobbyCharacterCanvas, UICanvasStoryBackward, UICanvasStoryMiddle)

// The base of every screen and popup.
class SUI : public SBehaviour {
public:
    bool IsEscapeEvent = true;
    bool IsTopCheckable = true;
    kTAG ParentCanvasTag = kTAG::UICanvas;
    int SortingOrder = 0;

    // Runs the dispose callback once, then leaves the sorting lists.
    void DisposeObject() override;
    virtual void UpdateUI(bool isEscapeEvent, bool isTopCheckable);
    virtual void OnEscapeEvent() {}
    // `notice` holds a value of the receiving screen's own enumeration (its kNOTIFY).
    virtual void Notify(const std::any& notice) {}
    virtual bool IsValidCheck(const std::any& request) { return false; }
    virtual void ReceiveObject(const std::any& message, SBehaviour* obj) {}
    // Screens that override it call this first.
    virtual void Initialization();
    void SetDisposeCallback(std::function<void()> callback) { m_DisposeCallback = std::move(callback); }
    bool HasDisposeCallback() const { return static_cast<bool>(m_DisposeCallback); }

protected:
    std::function<void()> m_DisposeCallback;
};
