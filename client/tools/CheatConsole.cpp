/*
 * Carries out the commands behind the console's buttons: a command opens a popup, sends a request
 * through NetworkManager or switches parts of the console on and off. Awake decides which console
 * is the held one, and Start puts it into its closed state. The panel, the buttons and the popups
 * are reached through Refs that the template fills, and an unset one is skipped. Many requests
 * take a Toast handler, so success shows on screen while a failure shows nothing from here.
 * Callbacks that need the console after an answer hold a Ref to it instead of `this`, as it may be
 * gone by then.
 */
#include "client/tools/CheatConsole.h"

#include <string>
#include <vector>

#include "client/app/ReconnectScheduler.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/tools/CheatItemPopup.h"
#include "client/tools/CheatListPopups.h"
#include "client/tools/CheatMailPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kSHORTCUT_LOBBY = 100000;

// The toast of a command, shown only when its request went through.
NetworkManager::OnRequestHandler Toast(std::string text) {
    // The text moves into the handler because the answer comes after the command has returned.
    return [text = std::move(text)](const platform::JSONNode&, bool isError) {
        if (!isError) UIToastCanvas::Instance()->ShowToast(text);
    };
}

// The popup is made active before `fill` runs, so its content is built anew on each opening. An
// unset or destroyed popup turns the command into a no-op.
template <typename T>
void Open(const engine::Ref<T>& popup, auto fill) {
    T* target = popup.Get();
    if (!target) return;
    target->GetSceneObject()->SetActive(true);
    fill(*target);
}

void Close(engine::SceneObject* object) {
    if (object) object->SetActive(false);
}

} // namespace

void CheatConsole::Awake() {
    // A live build carries no console: this one goes at the frame's end.
    if (Constants::kBUILD_TYPE == kBUILD_ENVIRONMENT::LIVE) engine::Object::Destroy(GetSceneObject());
    // The console already held wins over a newcomer. If the held one has been destroyed, its Ref
    // reads as null and the newcomer takes the place.
    if (m_Instance && m_Instance.Get() != this) {
        // Out of the way at once; the object itself goes at the frame's end, as its builder still holds it.
        GetSceneObject()->SetActive(false);
        engine::Object::Destroy(GetSceneObject());
        return;
    }
    m_Instance = this;
    engine::SceneObject::DontDestroyOnLoad(GetSceneObject());
}

// The template builds the panel and its close button visible; this hides both and leaves the
// floating button.
void CheatConsole::Start() { UpdateCheatOpen(false); }

// Returns the console of the new copy, not the held one. When one is already held, Awake takes the
// copy away again, so Instance() is the one to keep using.
CheatConsole* CheatConsole::Place() {
    RegisterTemplate();
    auto tmpl = engine::Resources::Load(kPREFAB_PATH);
    if (!tmpl) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*tmpl);
    return copy ? copy->GetComponent<CheatConsole>() : nullptr;
}

// With no active scene the answer is false, so the commands guarded by it go ahead.
bool CheatConsole::IsTitleScene() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->BuildIndex() == static_cast<int>(kSCENE::Title);
}

bool CheatConsole::HasLoginType() { return DataManager::Instance()->SettingData().LOGIN_TYPE != kLOGIN_TYPE::None; }

// The floating button shows exactly when the panel does not, so there is a way to open or close
// the console in either state. The popups are siblings of the panel and keep their own state here.
void CheatConsole::UpdateCheatOpen(bool isOpen) {
    m_IsCheatPopupOpen = isOpen;
    if (auto* close = m_ObjectOfClose.Get()) close->SetActive(isOpen);
    if (auto* panel = m_ObjectOfPopup.Get()) panel->SetActive(isOpen);
    if (auto* button = m_ObjectOfFlyingButton.Get()) button->SetActive(!isOpen);
}

void CheatConsole::OnTouchCheatOpenClose() { UpdateCheatOpen(!m_IsCheatPopupOpen); }

// All popups share this one handler, so it closes each of them without asking which was open.
// Hiding the item popup also runs its OnDisable, which drops a count still in progress.
void CheatConsole::OnTouchPopupDismiss() {
    if (m_ItemPopup) Close(m_ItemPopup->GetSceneObject());
    if (m_MailPopup) Close(m_MailPopup->GetSceneObject());
    if (m_StagePopup) Close(m_StagePopup->GetSceneObject());
    if (m_AttendancePopup) Close(m_AttendancePopup->GetSceneObject());
}

// Takes an int because the header only forward-declares CheatItemPopup and cannot name its nested
// enum.
void CheatConsole::OpenItemPopup(int type) {
    if (IsTitleScene()) return;
    Open(m_ItemPopup, [type](CheatItemPopup& popup) { popup.UpdateUI(static_cast<CheatItemPopup::kTYPE>(type)); });
}

void CheatConsole::OnTouchItemAdd() { OpenItemPopup(static_cast<int>(CheatItemPopup::kTYPE::Item)); }
void CheatConsole::OnTouchEsperAdd() { OpenItemPopup(static_cast<int>(CheatItemPopup::kTYPE::Esper)); }
void CheatConsole::OnTouchGuideAdd() { OpenItemPopup(static_cast<int>(CheatItemPopup::kTYPE::Guide)); }
void CheatConsole::OnTouchChipsetAdd() { OpenItemPopup(static_cast<int>(CheatItemPopup::kTYPE::Chipset)); }

void CheatConsole::OnTouchMailAdd() {
    if (IsTitleScene()) return;
    Open(m_MailPopup, [](CheatMailPopup& popup) { popup.UpdateUI(true); });
}

void CheatConsole::OnTouchStage() {
    if (IsTitleScene()) return;
    Open(m_StagePopup, [](CheatStagePopup& popup) { popup.UpdateUI(); });
}

void CheatConsole::OnTouchAttendance() {
    Open(m_AttendancePopup, [](CheatAttendancePopup& popup) { popup.UpdateUI(); });
}

void CheatConsole::OnTouchEsperAllAdd() { NetworkManager::Instance()->ReqCheatEsperAllAdd(Toast("지급 완료!")); }

void CheatConsole::OnTouchGuideAllAdd() { NetworkManager::Instance()->ReqCheatGuideAllAdd(Toast("지급 완료!")); }

void CheatConsole::OnTouchExploration() {
    if (IsTitleScene()) return;
    NetworkManager::Instance()->ReqCheatExplorationCompleteAll(Toast("탐험 완료"));
}

void CheatConsole::OnTouchPassExpAdd() {
    const std::vector<const PassGroupData*> groups = TableManager::Instance()->GetOpenPassGroups();
    // Only the first open group receives the request; with none open, nothing is sent.
    if (groups.empty() || !groups.front()) return;
    NetworkManager::Instance()->ReqCheatPassExpAdd(groups.front()->Index, 1, Toast("지급 완료!"));
}

void CheatConsole::OnTouchGuideStoryOpenAll() { NetworkManager::Instance()->ReqCheatGuideStoryOpenAll(Toast("스토리 오픈 완료!")); }

void CheatConsole::OnTouchUserLevelUp() { NetworkManager::Instance()->ReqCheatUserLevelUp(Toast("레벨업 완료!")); }

// Everything happens in the answer, and only on success: a tutorial manager that exists is
// disposed first, then the game moves on, so the move does not run under the old tutorial.
void CheatConsole::OnTouchTutorial() {
    NetworkManager::Instance()->ReqCheatTutorialClear([](const platform::JSONNode&, bool isError) {
        if (isError) return;
        if (TutorialManager::HasInstance()) TutorialManager::Instance()->DisposeObject();
        ShortcutManager::Instance()->MoveToAcquireLocation(kSHORTCUT_LOBBY, {});
    });
}

void CheatConsole::OnTouchReturnUserAttendance() {
    const auto groups = TableManager::Instance()->GetAttendanceGroupListByType({AttendanceGroupData::kATTENDANCE_TYPE::ReturnUser});
    if (groups.empty() || !groups.front()) return;
    NetworkManager::Instance()->ReqCheatReturnUserAttendance(groups.front()->Index,
                                                              Toast("복귀 유저 출석 처리 완료. 게임을 종료했다가 켜주세요."));
}

void CheatConsole::OnTouchSessionOut() {
    if (!HasLoginType()) return;
    engine::Ref<CheatConsole> self(this);
    // The order matters: the access token is replaced once the logout has been answered, and only
    // then is the session update sent, so that request already runs with the new token state.
    NetworkManager::Instance()->ReqLogout([self](const platform::JSONNode&, bool) {
        DataManager::Instance()->SetAccessToken(std::string());
        if (CheatConsole* console = self.Get()) console->UpdateCheatOpen(false);
        NetworkManager::Instance()->ReqSessionUpdate([](const platform::JSONNode&, bool) {});
    });
}

void CheatConsole::OnTouchDeleteUser() {
    if (!HasLoginType()) return;
    engine::Ref<CheatConsole> self(this);
    // The question shows on the popup canvas, below the console's panel.
    UpdateCheatOpen(false);
    PrefabCreator::CreateOrGetSUI<CommonPopup>([self](CommonPopup* popup) {
        popup->SetEscapeEvent(true);
        // Only the first callback sends the request. The second is null, so declining does nothing
        // here.
        popup->ShowConfirmCancelPopup(
            [self] {
                NetworkManager::Instance()->ReqCheatDeleteUser([self](const platform::JSONNode&, bool) {
                    DataManager::Instance()->ResetLoginType();
                    if (CheatConsole* console = self.Get()) console->UpdateCheatOpen(false);
                });
            },
            nullptr, "계정을 초기화할까요? 되돌릴 수 없습니다.", std::nullopt, CommonPopupButton::kTYPE::Cancel,
            CommonPopupButton::kTYPE::Confirm);
    });
}

void CheatConsole::OnTouchServerInit() { ReconnectScheduler::Instance()->OnReconnect(); }

// Switches off the root, floating button included, so no control of the console can bring it back.
// The object itself stays alive and held.
void CheatConsole::OnTouchCheatDisable() {
    if (auto* debugger = m_ObjectOfInGameDebugger.Get()) debugger->SetActive(false);
    GetSceneObject()->SetActive(false);
}
