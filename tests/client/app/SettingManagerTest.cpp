/*
 * Checks how the settings record travels between the preferences store, the manager's cached copy
 * and the parts that use it: language, frame rate, censoring and volumes. The tests put raw JSON
 * into the store, have the manager read it, and compare the result, the stored text or the file on
 * disk. The cached copy would outlive a test, so it is reset before and after each one. Text
 * stored while a copy is cached counts only after ResetCache or Refresh.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "client/foundation/core/Constants.h"
#include "client/app/SettingManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/TableFixture.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SystemLanguage.h"
#include "platform/JSONNode.h"

namespace {

class SettingManagerTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        SettingManager::ResetCache();
    }
    void TearDown() override {
        SettingManager::ResetCache();
        TablesTest::TearDown();
    }
    static void Store(const std::string& json) { PreferenceManager::Instance()->Save(SettingManager::kPREFERENCE_KEY, json); }
    static std::string Stored() { return PreferenceManager::Instance()->Load(SettingManager::kPREFERENCE_KEY); }
    // Reads the file itself, so a value that is set in memory but not yet flushed is not found.
    static std::string FileText() {
        std::ifstream in(Root() / "prefs" / "preferences.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SettingManagerTest, AFirstStartWritesTheDefaultsBeforeTheFirstReadReturns) {
    engine::SystemLocale::SetLanguage(engine::kSYSTEM_LANGUAGE::French);
    DataManager::Instance()->SettingData().IS_AGREE_NIGHT_PUSH = false;
    DataManager::Instance()->SettingData().IS_AGREE_WEEKLY_PUSH = true;
    ASSERT_FALSE(PreferenceManager::Instance()->HasKey(SettingManager::kPREFERENCE_KEY));

    const auto settings = SettingManager::Settings();
    EXPECT_EQ(settings->LanguageIndex, 4);
    for (float volume : {settings->MasterVolume, settings->BGMVolume, settings->SFXVolume, settings->VoiceVolume})
        EXPECT_FLOAT_EQ(volume, 10);
    EXPECT_EQ(settings->ResolutionIndex, 2);
    EXPECT_EQ(settings->FrameIndex, 1);
    EXPECT_EQ(settings->GraphicIndex, 1);
    EXPECT_FLOAT_EQ(settings->ScriptSpeed, 5);
    EXPECT_FLOAT_EQ(settings->ScriptSpeedFloat, 1);
    EXPECT_FLOAT_EQ(settings->PageSpeed, 5);
    EXPECT_FLOAT_EQ(settings->PageDelayFloat, 1.2f);
    EXPECT_FALSE(settings->IsUltimateSkip || settings->IsGuidingSkip || settings->IsStorySkip || settings->IsSubwayMode);
    EXPECT_FALSE(settings->IsNightAlarm);
    EXPECT_TRUE(settings->IsStamina && settings->IsExplorationEnd && settings->IsSeasonStart && settings->IsSeasonEnd &&
                settings->IsEvent);

    // Stored in field order and flushed to the file.
    const platform::JSONNode stored = platform::JSONNode::Parse(Stored());
    EXPECT_EQ(stored["LanguageIndex"].AsInt(), 4);
    // Position 1 is right behind the opening brace: LanguageIndex is the first key written.
    EXPECT_EQ(Stored().find("\"LanguageIndex\""), 1u);
    EXPECT_NE(FileText().find(SettingManager::kPREFERENCE_KEY), std::string::npos);
}

TEST_F(SettingManagerTest, TheSystemLanguageGivesTheDefaultLanguageIndex) {
    using L = engine::kSYSTEM_LANGUAGE;
    // Chinese without a stated script counts as simplified, 1, and French has no index of its own
    // but shares 4 with English.
    const std::pair<L, int> cases[] = {{L::ChineseTraditional, 2}, {L::ChineseSimplified, 1}, {L::Chinese, 1},
                                       {L::Japanese, 3},           {L::Korean, 0},            {L::French, 4},
                                       {L::English, 4}};
    for (const auto& [language, index] : cases) {
        engine::SystemLocale::SetLanguage(language);
        EXPECT_EQ(SettingManager::GetLanguageIndexFromSystemLanguage(), index) << engine::SystemLanguageName(language);
    }
}

TEST_F(SettingManagerTest, ApplySettingsMapsTheFrameAndLanguageIndexes) {
    ASSERT_NE(LocalizationSettings::Instance(), nullptr);
    // Index 0 gives 30, 3 gives 120 and 4 gives 144; 5 and -1 lie outside the range and fall back
    // to 60.
    const std::pair<int, int> frames[] = {{5, 60}, {-1, 60}, {4, 144}, {0, 30}, {3, 120}};
    for (const auto& [index, rate] : frames) {
        Store("{\"FrameIndex\":" + std::to_string(index) + ",\"LanguageIndex\":4}");
        SettingManager::Refresh();
        SettingManager::ApplySettings();
        EXPECT_EQ(engine::Application::TargetFrameRate(), rate) << "FrameIndex " << index;
    }
    EXPECT_EQ(LocalizationSettings::GetCurrentLanguage(), "English");
    // 0 is Korean; 7 and -3 are out of range and end there too.
    for (int index : {0, 7, -3}) {
        // English is put back each time, otherwise Korean left by the previous index would let an
        // ApplySettings that changes nothing pass.
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, "English");
        Store("{\"LanguageIndex\":" + std::to_string(index) + "}");
        SettingManager::Refresh();
        SettingManager::ApplySettings();
        EXPECT_EQ(LocalizationSettings::GetCurrentLanguage(), "Korean") << "LanguageIndex " << index;
    }
}

TEST_F(SettingManagerTest, AKeyTheRecordLacksReadsItsDefaultAndNothingStoredChanges) {
    const std::string old = "{\"LanguageIndex\":3,\"MasterVolume\":4,\"IsStorySkip\":true}";
    Store(old);
    const auto settings = SettingManager::Settings();
    EXPECT_EQ(settings->LanguageIndex, 3);
    EXPECT_FLOAT_EQ(settings->MasterVolume, 4);
    EXPECT_TRUE(settings->IsStorySkip);
    EXPECT_FLOAT_EQ(settings->PageDelayFloat, 1.2f) << "not a zero wait per page";
    EXPECT_FLOAT_EQ(settings->BGMVolume, 10) << "not silent";
    EXPECT_EQ(settings->FrameIndex, 1);
    // Reading fills the gaps only in memory: the stored text stays the same to the character,
    // without the added keys.
    EXPECT_EQ(Stored(), old);
}

TEST_F(SettingManagerTest, UnreadableStoredSettingsAreReplacedByTheDefaultsWithOneError) {
    // Broken syntax, an array, a bare string, and an object whose one member has the wrong type:
    // each is replaced by the defaults.
    for (const char* text : {"{not json", "[1,2]", "\"text\"", "{\"FrameIndex\":\"fast\"}"}) {
        // Without this the record of the round before would be returned and the new text would not
        // be read.
        SettingManager::ResetCache();
        Store(text);
        engine::LogCapture log;
        const auto settings = SettingManager::Settings();
        EXPECT_EQ(settings->FrameIndex, 1) << text;
        EXPECT_FLOAT_EQ(settings->MasterVolume, 10) << text;
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 1) << text;
        EXPECT_EQ(platform::JSONNode::Parse(Stored())["FrameIndex"].AsInt(), 1) << "the defaults are written for " << text;
    }
}

TEST_F(SettingManagerTest, AfterSaveAndRefreshARecordReadBeforeIsAStaleCopy) {
    const auto before = SettingManager::Settings();
    // The returned pointer is the live record until Refresh, so this change is what Save writes.
    // Refresh then makes a new record from the store and leaves this pointer with the old one.
    before->IsSubwayMode = true;
    SettingManager::Save();
    SettingManager::Refresh();
    EXPECT_TRUE(Constants::IsCensored());
    before->IsSubwayMode = false;
    EXPECT_TRUE(Constants::IsCensored()) << "the stale copy changes nothing";
    SettingManager::Save();
    EXPECT_NE(Stored().find("\"IsSubwayMode\":true"), std::string::npos);

    // The censoring follows the setting at every read.
    SettingManager::Settings()->IsSubwayMode = false;
    EXPECT_FALSE(Constants::IsCensored());
}

TEST_F(SettingManagerTest, RefreshWithoutAStoredRecordGivesTheDefaultsAndSaveWritesThem) {
    SettingManager::Refresh();
    // Refresh builds the defaults in memory without storing them, unlike a first Settings call on
    // an empty store, which writes them at once.
    EXPECT_FALSE(PreferenceManager::Instance()->HasKey(SettingManager::kPREFERENCE_KEY));
    EXPECT_EQ(SettingManager::Settings()->FrameIndex, 1);
    SettingManager::Save();
    EXPECT_EQ(platform::JSONNode::Parse(Stored())["ResolutionIndex"].AsInt(), 2);
}

TEST_F(SettingManagerTest, TheVolumesArriveOneFrameLaterAsTenths) {
    // Stored volumes run on a scale of 10, so 8 becomes 0.8. The record here has no key for the UI
    // volume: it takes the SFX value, 4, giving 0.4.
    Store("{\"MasterVolume\":8,\"BGMVolume\":6,\"SFXVolume\":4,\"VoiceVolume\":2}");
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // A starting value that differs from the 0.8 to come, so the check before the next frame can
    // tell that nothing was applied yet.
    sound->SetMasterVolume(1);
    sound->StartRoutine(SettingManager::ApplySettingsLazy());
    EXPECT_FLOAT_EQ(sound->MasterVolume(), 1) << "not before the next frame";
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(sound->MasterVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sound->BGMVolume(), 0.6f);
    EXPECT_FLOAT_EQ(sound->SFXVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->UIVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->VoiceVolume(), 0.2f);
}

} // namespace
