#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

class CheatItemPopup;
class CheatMailPopup;
class CheatStagePopup;
class CheatAttendancePopup;

// The developer console of every build but LIVE: a floating button on top of
// every screen that opens a panel of commands, most of them cheat requests
// the development server carries out. It is placed in the title scene and
// keeps itself across scene changes.
class CheatConsole : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CheatConsole")
    static constexpr const char* kPREFAB_PATH = "Prefabs/Cheat/CheatConsole";
    // A cheat grant of more than this is a counter gone wrong.
    static constexpr int kMAX_GIVE_COUNT = 1000000;

    engine::Ref<engine::SceneObject> m_ObjectOfInGameDebugger;
    engine::Ref<engine::SceneObject> m_ObjectOfClose;
    engine::Ref<engine::SceneObject> m_ObjectOfFlyingButton;
    engine::Ref<engine::SceneObject> m_ObjectOfPopup;
    engine::Ref<CheatItemPopup> m_ItemPopup;
    engine::Ref<CheatMailPopup> m_MailPopup;
    engine::Ref<CheatStagePopup> m_StagePopup;
    engine::Ref<CheatAttendancePopup> m_AttendancePopup;

    // The console, or null when there is none or it has removed itself.
    static CheatConsole* Instance() { return m_Instance.Get(); }
    static void RegisterTemplate();
    // Builds a console from its template into the open scene; null when the template is missing.
    static CheatConsole* Place();

    void UpdateCheatOpen(bool isOpen);
    bool IsCheatPopupOpen() const { return m_IsCheatPopupOpen; }
    // A restart must not take the console from the developer using it: nothing is released.
    void DisposeObject() override { ++m_DisposeCount; }
    int DisposeCount() const { return m_DisposeCount; }
    static bool IsTitleScene();

    void OnTouchCheatOpenClose();
    void OnTouchPopupDismiss();
    void OnTouchItemAdd();
    void OnTouchEsperAdd();
    void OnTouchGuideAdd();
    void OnTouchChipsetAdd();
    void OnTouchMailAdd();
    void OnTouchStage();
    void OnTouchAttendance();
    void OnTouchEsperAllAdd();
    void OnTouchGuideAllAdd();
    void OnTouchExploration();
    void OnTouchPassExpAdd();
    void OnTouchGuideStoryOpenAll();
    void OnTouchUserLevelUp();
    void OnTouchTutorial();
    void OnTouchReturnUserAttendance();
    void OnTouchSessionOut();
    // Resets the account: asked first, as one stray tap would lose it.
    void OnTouchDeleteUser();
    void OnTouchServerInit();
    void OnTouchCheatDisable();

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenItemPopup(int type);
    static bool HasLoginType();

    bool m_IsCheatPopupOpen = false;
    int m_DisposeCount = 0;
    static inline engine::Ref<CheatConsole> m_Instance;
};
