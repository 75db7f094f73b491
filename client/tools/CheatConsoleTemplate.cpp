// The console's object: its own canvas above every screen, the floating
// button, the command panel and the cheat popups.
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/tools/CheatConsole.h"
#include "client/tools/CheatFlyingButton.h"
#include "client/tools/CheatItemPopup.h"
#include "client/tools/CheatListPopups.h"
#include "client/tools/CheatMailPopup.h"
#include "client/tools/CheatTemplateBricks.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingScrollList.h"

using engine::SceneObject;
using engine::Transform;
using namespace UIAnchor;

namespace {
using namespace cheattemplate;

// Above every canvas of the game; a dropdown's shown list still draws above it.
constexpr int kCONSOLE_SORTING = 29000;

// A call on the console, if it is still there.
std::function<void()> On(engine::Ref<CheatConsole> console, void (CheatConsole::*command)()) {
    // The button keeps a Ref and a member pointer, so a tap that comes after the console is
    // destroyed does nothing.
    return [console, command] {
        if (CheatConsole* c = console.Get()) (c->*command)();
    };
}

// A popup panel in the middle of the console, hidden until a command opens it.
SceneObject* PopupPanel(Transform* root, const char* name, engine::Ref<CheatConsole> console, const std::string& title) {
    // The callers add the popup component and its list to the returned panel and call Initialize
    // themselves. The dismiss button runs the shared handler, which closes whichever popup is
    // open.
    SceneObject* panel = UIPlace(SceneObject::CreateUI(name, root), kCENTER, {1000, 660});
    UIPopupFrame(panel->GetTransform());
    Caption(panel->GetTransform(), "Title", {700, 60}, {0, 290}, title, 34);
    Button(panel->GetTransform(), "Dismiss", {90, 70}, {440, 285}, "X", On(console, &CheatConsole::OnTouchPopupDismiss), UIPalette::kVERMILION);
    panel->SetActive(false);
    return panel;
}

// Fills the given root in place. The console component comes before the controls because each
// button binds to it through `self`; its Refs are then set as the pieces are made. Later children
// draw above earlier ones, so a popup opened from the command panel covers it.
void BuildConsole(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kCONSOLE_SORTING);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Constants::kSCREEN_SIZE_BASIC);
    scaler->SetMatchWidthOrHeight(1);
    root.AddComponent<engine::GraphicRaycaster>();
    auto* console = root.AddComponent<CheatConsole>();
    engine::Ref<CheatConsole> self(console);

    // The command panel.
    SceneObject* panel = UIPlace(SceneObject::CreateUI("Popup", t), kCENTER, {1300, 640});
    UIPopupFrame(panel->GetTransform());
    Caption(panel->GetTransform(), "Title", {800, 60}, {0, 275}, "치트", 38);
    // One row makes one button: the object's name, the text on it and the method it runs.
    struct Command {
        const char* Name;
        const char* Label;
        void (CheatConsole::*Run)();
    };
    // The order here is the order on the panel, left to right and then down, five to a row.
    const Command commands[] = {
        {"ItemAdd", "아이템 지급", &CheatConsole::OnTouchItemAdd},
        {"EsperAdd", "에스퍼 지급", &CheatConsole::OnTouchEsperAdd},
        {"GuideAdd", "가이드 지급", &CheatConsole::OnTouchGuideAdd},
        {"ChipsetAdd", "칩셋 지급", &CheatConsole::OnTouchChipsetAdd},
        {"MailAdd", "메일 보내기", &CheatConsole::OnTouchMailAdd},
        {"Stage", "스테이지 클리어", &CheatConsole::OnTouchStage},
        {"Attendance", "출석 +1일", &CheatConsole::OnTouchAttendance},
        {"EsperAllAdd", "에스퍼 전부", &CheatConsole::OnTouchEsperAllAdd},
        {"GuideAllAdd", "가이드 전부", &CheatConsole::OnTouchGuideAllAdd},
        {"Exploration", "탐험 완료", &CheatConsole::OnTouchExploration},
        {"PassExpAdd", "패스 경험치", &CheatConsole::OnTouchPassExpAdd},
        {"GuideStoryOpenAll", "스토리 오픈", &CheatConsole::OnTouchGuideStoryOpenAll},
        {"UserLevelUp", "레벨업", &CheatConsole::OnTouchUserLevelUp},
        {"Tutorial", "튜토리얼 클리어", &CheatConsole::OnTouchTutorial},
        {"ReturnUserAttendance", "복귀 유저 출석", &CheatConsole::OnTouchReturnUserAttendance},
        {"SessionOut", "세션 아웃", &CheatConsole::OnTouchSessionOut},
        {"DeleteUser", "계정 삭제", &CheatConsole::OnTouchDeleteUser},
        {"ServerInit", "서버 초기화", &CheatConsole::OnTouchServerInit},
        {"CheatDisable", "치트 끄기", &CheatConsole::OnTouchCheatDisable},
    };
    const engine::Vector2 cell{236, 100};
    for (size_t i = 0; i < std::size(commands); ++i) {
        // Index 7 gives column 2 and row 1, so the button sits at x = -500 + 500 = 0 and y = 170 -
        // 115 = 55. The panel reaches down to -320. Four rows fit, the last centred at -175, but a
        // fifth would be centred at -290 and end at -340, so more than 20 commands need a taller
        // panel or smaller steps.
        const float column = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
        Button(panel->GetTransform(), commands[i].Name, cell, {-500 + column * 250, 170 - row * 115}, commands[i].Label,
               On(self, commands[i].Run));
    }
    console->m_ObjectOfPopup = panel;
    // Sits over the panel's top right corner but is a child of the root, so hiding the panel does
    // not hide it; UpdateCheatOpen switches it through its own Ref. It can use the toggle command
    // because it shows only while the console is open.
    console->m_ObjectOfClose = Button(t, "Close", {140, 80}, {570, 320}, "닫기", On(self, &CheatConsole::OnTouchCheatOpenClose), UIPalette::kVERMILION);

    // The grant list, searched by id or name.
    SceneObject* items = PopupPanel(t, "ItemPopup", self, "지급");
    auto* itemPopup = items->AddComponent<CheatItemPopup>();
    // The field and the list must be set before Initialize, which attaches its callbacks to
    // whatever these Refs hold at that moment and skips an unset one.
    itemPopup->m_InputField = Input(items->GetTransform(), "Search", {600, 70}, {0, 215}, "id 또는 이름", 28);
    itemPopup->m_Scroll = List(items->GetTransform(), "Scroll", {940, 440}, {0, -70}, false);
    itemPopup->m_Scroll->SetConstraintCount(6);
    itemPopup->m_Scroll->SetSpacing({14, 14});
    itemPopup->Initialize();
    console->m_ItemPopup = itemPopup;

    SceneObject* stages = PopupPanel(t, "StagePopup", self, "스테이지 클리어");
    auto* stagePopup = stages->AddComponent<CheatStagePopup>();
    // With no search field above it, this list can be 540 high instead of 440: it runs from 230
    // down to -310, inside a panel that ends at -330.
    stagePopup->m_Scroll = List(stages->GetTransform(), "Scroll", {940, 540}, {0, -40}, false);
    stagePopup->m_Scroll->SetSpacing({0, 8});
    stagePopup->Initialize();
    console->m_StagePopup = stagePopup;

    SceneObject* boards = PopupPanel(t, "AttendancePopup", self, "출석 +1일");
    auto* attendancePopup = boards->AddComponent<CheatAttendancePopup>();
    attendancePopup->m_Scroll = List(boards->GetTransform(), "Scroll", {940, 540}, {0, -40}, false);
    attendancePopup->m_Scroll->SetSpacing({0, 8});
    attendancePopup->Initialize();
    console->m_AttendancePopup = attendancePopup;

    // The mail popup builds its own panel and gets the dismiss command as a plain function, so it
    // closes the same way as the others.
    console->m_MailPopup = BuildCheatMailPopup(*t, std::function<void()>(On(self, &CheatConsole::OnTouchPopupDismiss)));

    // Last, so that it draws above the panels; it starts in the middle of the right edge.
    SceneObject* flying = UIChild(t, "FlyingButton", {110, 110});
    flying->AddComponent<engine::Image>()->SetColor(UIPalette::kVERMILION);
    Caption(flying->GetTransform(), "Label", {100, 60}, {}, "CHEAT", 24);
    // No position is given to the button's object. CheatFlyingButton reads the exact centre as
    // "not placed yet" and moves it to the right edge in Start, for which it needs the canvas set
    // here.
    auto* button = flying->AddComponent<CheatFlyingButton>();
    button->m_Canvas = canvas;
    console->m_ObjectOfFlyingButton = flying;
}

} // namespace

// Place() calls this each time; the check keeps a template already registered under this path.
void CheatConsole::RegisterTemplate() {
    if (!engine::Resources::HasTemplate(kPREFAB_PATH)) engine::Resources::RegisterTemplate(kPREFAB_PATH, BuildConsole);
}
