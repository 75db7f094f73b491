/*
 * Gives the profile tests a player whose state is known, with helpers to open the profile and to
 * read what it shows. SetUp builds on the popup fixture: it registers the profile's template,
 * fills in the user data and hands out the owned items. Tests then open the profile through
 * OpenProfile, and can change the player through State. TearDown destroys the open windows before
 * it resets the server clock and lets the base fixture finish.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/features/profile/UserProfile.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/core/Preferences.h"

// The sample world with the profile's templates and a player "U-1" (Wren, level 3)
// whose icon is guide 20106 of group 2101, who holds the first frames and titles
// 1401001 and 1401007, and has obtained guides 20101, 20106 and 20102.
class ProfileTest : public PopupTest {
protected:
    static constexpr const char* kUID = "U-1";
    static constexpr int kOWNED_PROFILE_FRAME = 1402001;
    // Locked only because SetUp gives the player no such item. A test that needs it owned can call
    // SetItem for it.
    static constexpr int kLOCKED_PROFILE_FRAME = 1402002;
    static constexpr int kOWNED_ILLUST_FRAME = 1403001;
    static constexpr int kLOCKED_ILLUST_FRAME = 1403002;

    void SetUp() override {
        PopupTest::SetUp();
        UserProfile::RegisterTemplate();
        UserData& user = User();
        user.userInfo = std::make_shared<UserInfoData>();
        user.userInfo->userId = kUID;
        user.userInfo->nickname = "Wren";
        user.userInfo->level = 3;
        user.userState = std::make_shared<UserStateData>();
        user.userState->profileCharacterType = UserCharacterData::kCLASS::Guide;
        user.userState->profileCharacterIndex = 20106;
        user.userState->getGuideTidList = {20101, 20106, 20102};
        // Only 1401001 is both in this list and held as an item. 1401002 is listed without an
        // item, and 1401007 below is held without being listed.
        user.userState->titleList = {1401001, 1401002};
        for (int item : {kOWNED_PROFILE_FRAME, kOWNED_ILLUST_FRAME, 1401001, 1401007}) SetItem(item, 1);
    }
    void TearDown() override {
        UIInstanceManager::Instance()->DestroyAll();
        // Runs a frame after DestroyAll, so the windows are processed while the base fixture is
        // still up.
        Frame();
        ServerClock::Reset();
        PopupTest::TearDown();
    }

    // Valid only after SetUp, which creates the object. Changes made through the reference reach
    // the live user data, but an open profile may need a redraw to show them.
    static UserStateData& State() { return *User().userState; }
    // A second call while the profile is open updates and shows the existing one instead of making
    // another.
    static UserProfile* OpenProfile() {
        PrefabCreator::CreateOrGetBundleSUI<UserProfile>([](UserProfile* profile) {
            profile->UpdateUI();
            profile->Show();
        });
        Frame();
        return Get<UserProfile>();
    }
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        // Asks whether there is a canvas before touching Instance, so a test with no toast gets an
        // empty list. Below, inactive toasts are skipped and the texts come in child order.
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    // Looks at the whole hierarchy: an object that is active itself but sits under a hidden parent
    // counts as not shown, and so does an empty reference.
    static bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->ActiveInHierarchy(); }
    // A loose image, to see what a setter draws.
    static engine::Image* NewImage() { return engine::SceneObject::CreateUI("Reference")->AddComponent<engine::Image>(); }
};
