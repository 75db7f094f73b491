/*
 * Checks what the client keeps in its preferences: the device-wide LocalData record and one record
 * per account. Values are compared as the store returns them and as the JSON text under their key,
 * and Restart forces a real read from the saved file. Account tests sign in first, because the key
 * is built from the user id and without one there is no record.
 */
#include <string>

#include "PlayerFixture.h"
#include "client/app/SettingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace {

using platform::JSONNode;

class LocalDataTest : public PlayerTest {
protected:
    // A new store over the same preference file, as after a restart of the process.
    void Restart() {
        // The save must come before the close so the file holds the latest values, and the store
        // is disposed last so that nothing it held in memory can answer for the file. A failed
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(engine::Preferences::Save());
        engine::Preferences::Close();
        engine::Preferences::Open(m_Dir.string());
        Store().DisposeObject();
    }
    // The id is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    static void SignIn(const std::string& userId) { Merge(R"({"userInfo":{"userId":")" + userId + R"("}})"); }
};

TEST_F(LocalDataTest, FirstStartDefaultsAndTheirSave) {
    SettingData& settings = Store().SettingData();
    EXPECT_TRUE(settings.IS_FIRST_CONNECTION);
    EXPECT_EQ(settings.LOGIN_TYPE, kLOGIN_TYPE::None);
    EXPECT_FALSE(settings.IS_AGREE_TOS);
    EXPECT_EQ(settings.AGREE_PUSH_DAY(), platform::DateTime());
    // Reading the defaults writes nothing; the setters below save without a separate call.
    EXPECT_FALSE(engine::Preferences::HasKey("LocalData"));

    Store().SetFirstConnection();
    Store().SetLoginType(kLOGIN_TYPE::Vantrel);
    Store().SetAgreetoTermsData(true, false);
    Restart();
    // The settings reference was taken before the store was disposed, so the checks ask the store
    // again instead of using it.
    EXPECT_FALSE(Store().SettingData().IS_FIRST_CONNECTION);
    EXPECT_EQ(Store().SettingData().LOGIN_TYPE, kLOGIN_TYPE::Vantrel);
    EXPECT_TRUE(Store().SettingData().IS_AGREE_TOS);
    EXPECT_FALSE(Store().SettingData().IS_AGREE_PRIVACY_POLICY);
    Store().ResetLoginType();
    // The saved text is read directly, without a restart, so the reset has to be written at once.
    EXPECT_EQ(JSONNode::Parse(engine::Preferences::GetString("LocalData"))["SETTING_DATA"]["LOGIN_TYPE"].AsInt(), 0);
}

TEST_F(LocalDataTest, PushDayAndNightChoice) {
    SettingData& settings = Store().SettingData();
    auto day = *platform::DateTime::FromParts(2024, 5, 1, 9, 30);
    settings.SetAGREE_PUSH_DAY(day);
    EXPECT_EQ(settings.AGREE_PUSH_DAY(), day);
    // A default DateTime means that no day is set, and it is held as 0 ticks.
    settings.SetAGREE_PUSH_DAY(platform::DateTime());
    EXPECT_EQ(settings.AGREE_PUSH_DAY_TICKS, 0);

    // The second argument is the night choice. It has to reach two saved records, UserSettings and
    // LocalData, and the live settings object as well.
    Store().SetAgreePush(false, true);
    EXPECT_TRUE(SettingManager::Settings()->IsNightAlarm);
    EXPECT_TRUE(JSONNode::Parse(engine::Preferences::GetString("UserSettings"))["IsNightAlarm"].AsBool());
    EXPECT_TRUE(JSONNode::Parse(engine::Preferences::GetString("LocalData"))["SETTING_DATA"]["IS_AGREE_NIGHT_PUSH"].AsBool());
    Store().SetAgreePush(true, false);
    EXPECT_FALSE(SettingManager::Settings()->IsNightAlarm);
}

TEST_F(LocalDataTest, ASavedRecordWithABadFieldKeepsTheOthers) {
    engine::Preferences::SetString("LocalData", R"({"SETTING_DATA":{"LOGIN_TYPE":"four","IS_AGREE_TOS":true},"IS_LOBBY_NOTICE_SHOWN":"yes"})");
    // The capture has to exist before the first read below, because it is the read that logs the
    // warning.
    engine::LogCapture log;
    // The text "four" is not a login type, so this field alone falls back to its default.
    // IS_AGREE_TOS beside it is kept, and IS_FIRST_CONNECTION, which the text lacks, keeps its
    // default of true.
    EXPECT_EQ(Store().SettingData().LOGIN_TYPE, kLOGIN_TYPE::None);
    EXPECT_TRUE(Store().SettingData().IS_AGREE_TOS);
    EXPECT_TRUE(Store().SettingData().IS_FIRST_CONNECTION);
    EXPECT_FALSE(Store().LocalData().IS_LOBBY_NOTICE_SHOWN);
    EXPECT_GE(log.Count(engine::kLOG_LEVEL::Warning), 1);
}

TEST_F(LocalDataTest, TheAccountRecordLivesUnderTheAccountsKey) {
    EXPECT_EQ(LocalUserData::GetKeyFormat(), std::nullopt);
    engine::Preferences::SetString("u1.LocalUserData", R"({"CURRENT_FORMATION_INDEX":3,"IS_BATTLE_AUTO_MODE":true})");
    // Before sign-in there is no record, and nothing is cached.
    EXPECT_EQ(Store().LocalUserData(), nullptr);
    // With no account record to read the index from, the query falls back to 0, not to the saved
    // 3.
    EXPECT_EQ(Store().GetCurrentFormationIndex(), 0);

    SignIn("u1");
    EXPECT_EQ(LocalUserData::GetKeyFormat(), "u1.LocalUserData");
    auto local = Store().LocalUserData();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->CURRENT_FORMATION_INDEX, 3);
    EXPECT_TRUE(local->IS_BATTLE_AUTO_MODE);
    EXPECT_EQ(Store().LocalUserData(), local);

    local->IS_BATTLE_SPEED_MODE = true;
    local->Save();
    EXPECT_TRUE(JSONNode::Parse(engine::Preferences::GetString("u1.LocalUserData"))["IS_BATTLE_SPEED_MODE"].AsBool());

    // Within one run the record is not read again for a new root.
    Store().ResetUserData();
    // The answer is null while nobody is signed in, although the store still holds the record, as
    // the next lookup shows.
    EXPECT_EQ(Store().LocalUserData(), nullptr);
    SignIn("u2");
    EXPECT_EQ(Store().LocalUserData(), local);
}

TEST_F(LocalDataTest, DeleteForgetsTheCachedRecord) {
    SignIn("u1");
    auto local = Store().LocalUserData();
    // A value other than the default is saved first, so the 0 read after the delete proves that
    // neither the cache nor the saved text was reused.
    local->CURRENT_FORMATION_INDEX = 4;
    local->Save();
    local->Delete();
    EXPECT_FALSE(engine::Preferences::HasKey("u1.LocalUserData"));
    auto fresh = Store().LocalUserData();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, local);
    EXPECT_EQ(fresh->CURRENT_FORMATION_INDEX, 0);
    fresh->Save();
    EXPECT_EQ(JSONNode::Parse(engine::Preferences::GetString("u1.LocalUserData"))["CURRENT_FORMATION_INDEX"].AsInt(), 0);
}

TEST_F(LocalDataTest, BlockedGachaPopupCarriesTheServerTime) {
    SignIn("u1");
    Store().SetServerDT(1714521600000);
    auto local = Store().LocalUserData();
    local->SetBlockGachaPopup(12);
    local->SetBlockGachaPopup(3);
    // Each entry is the id, a bar and the server time set above. Entries keep the order of the
    // calls, so 12 stays ahead of 3.
    EXPECT_EQ(local->BLOCK_GACHA_POPUPS_TODAY, (std::vector<std::string>{"12|1714521600000", "3|1714521600000"}));
}

} // namespace
