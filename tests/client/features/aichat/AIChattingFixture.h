/*
 * Prepares a player who owns one character and drives the chat screen with answers the test
 * supplies itself. A test seeds ownership and group records first, because Open answers the group
 * list with an empty object and the screen then draws from the records already held. The remaining
 * helpers read back what the screen shows. Player data and preference keys are shared across the
 * process, so they are reset around each test.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/LocalData.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingListSlot.h"
#include "client/features/aichat/AIChattingPopups.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/support/TutorialTestStep.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/PopupFixture.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"

// The sample world's chat groups (1: 10101 with 2101, 2: 10105 with 2104) on the
// screen's own templates; the player owns 10101 only unless a test says otherwise.
class AIChattingTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        AIChatting::RegisterTemplate();
        User().userInfo = std::make_shared<UserInfoData>();
        // This id has to match the "chat-user" suffix of the keys in ClearKeys, otherwise stored
        // preferences would carry over between tests.
        User().userInfo->userId = "chat-user";
        Own(10101);
        SeeContentTutorials(User());
        ClearKeys();
    }
    void TearDown() override {
        // The screens go first and get a frame to finish, so keys they write up to that point are
        // still removed by ClearKeys.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        ClearKeys();
        // A view change stores its time with the account's local record.
        if (std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData()) local->Delete();
        PopupTest::TearDown();
    }
    static void ClearKeys() {
        for (const char* key : {"AIChatting.DontShow.NoticePopup", "AIChatting.DontShow.NoticePopup.chat-user",
                                "AIChatting.DontShow.NoticePopup.guest", "AIChatting.LastGroup.chat-user"})
            engine::Preferences::DeleteKey(key);
    }
    // Owning the same id twice replaces the earlier record with a fresh one in which only tid is
    // set.
    static void Own(int esper) {
        UserData& user = User();
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        auto record = std::make_shared<UserEsperData>();
        record->tid = esper;
        (*user.esperList)[esper] = record;
    }
    static std::shared_ptr<UserChatGroupInfo> Record(int group, int character, bool isInit, int64_t updated = 0) {
        UserData& user = User();
        if (!user.aichatGroupInfo) user.aichatGroupInfo = std::make_shared<UserMap<int, UserChatGroupInfo>>();
        auto record = std::make_shared<UserChatGroupInfo>();
        record->groupId = group;
        record->userCharacterId = character;
        record->isInit = isInit;
        record->lastUpdateDate = updated;
        (*user.aichatGroupInfo)[group] = record;
        // The map holds this same object, so a test can go on changing the record after seeding
        // it.
        return record;
    }

    // The screen as its shortcut opens it; the group list answered with the records held.
    AIChatting* Open(bool answer = true) {
        // The callback fills this local by reference, so it must run before the create call
        // returns; if it has not, Open returns null and answers nothing.
        AIChatting* chat = nullptr;
        PrefabCreator::CreateOrGetBundleSUI<AIChatting>([&](AIChatting* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->Show();
            screen->UpdateUI();
            chat = screen;
        });
        // With answer false the group list request stays pending, and the test can look at the
        // screen before replying.
        if (chat && answer) AnswerGroupList();
        return chat;
    }
    void AnswerGroupList() {
        // A failed ASSERT leaves only this helper; Open still returns its screen.
        ASSERT_FALSE(Pending().empty());
        EXPECT_EQ(Path(Pending().front()), "/api/v1/aiChat/getGroupList");
        Answer("{}");
    }
    static AIChattingListSlot* Row(AIChatting* chat, int group) { return chat->SlotOf(group); }
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    static bool Connectable(AIChatting* chat) {
        // Both must hold: a button that is interactable but covered by an active m_ButtonBG does
        // not count as connectable.
        return chat->m_ConnectButton->IsInteractable() && !chat->m_ButtonBG->GetSceneObject()->ActiveSelf();
    }
    static engine::AnimationState* ListSelect(AIChatting* chat) { return chat->m_Animation->GetState(chat->m_ListSelect); }
};
