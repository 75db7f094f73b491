/*
 * Saves values through PreferenceManager and reads them back, both through it and directly from
 * engine::Preferences, so the stored form is checked as well as the result. Records are written as
 * JSON under their type name, plain or as Base64. Absent or unreadable entries give defaults and
 * are not rewritten by the load. The store is opened on a directory of its own for each test, and
 * is closed before that directory is removed.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "client/foundation/save/EncryptManager.h"
#include "client/foundation/save/PreferenceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The initial values are what a load returns when nothing usable is stored. The order in the field
// list is also the order of the names in the saved JSON.
struct LocalData {
    bool IS_LOBBY_NOTICE_SHOWN = false;
    int LOGIN_TYPE = 0;
    std::string NICK = "guest";
    BRACKWEN_FIELDS(IS_LOBBY_NOTICE_SHOWN, LOGIN_TYPE, NICK)
};

// The names listed below turn a key into text, so kPREF_KEY::LastGroup and "LastGroup" address the
// same entry.
enum class kPREF_KEY { LastGroup, NoticeChoice };
BRACKWEN_ENUM_NAMES(kPREF_KEY, LastGroup, NoticeChoice)

using kTYPE = EncryptManager::kTYPE;

class PreferenceManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and test name keep runs that share the temporary directory from using
        // each other's files.
        m_Dir = fs::temp_directory_path() /
                ("brackwen-prefmgr-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name.
        fs::remove_all(m_Dir);
        engine::Preferences::Open(m_Dir.string());
    }
    void TearDown() override {
        engine::Preferences::Close();
        fs::remove_all(m_Dir);
        EngineTest::TearDown();
    }
    PreferenceManager& Prefs() { return *PreferenceManager::Instance(); }
    fs::path m_Dir;
};

TEST_F(PreferenceManagerTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(Prefs().Load("absent", kTYPE::None), "{}");
    EXPECT_EQ(Prefs().Load("absent", kTYPE::Base64), "{}");
    EXPECT_EQ(Prefs().LoadInt("absent", -1), -1);
    EXPECT_EQ(Prefs().LoadString("absent", "dflt"), "dflt");
    EXPECT_FALSE(Prefs().HasKey("absent"));
    Prefs().Save("blank", "", kTYPE::None);
    EXPECT_EQ(Prefs().Load("blank", kTYPE::Base64), "{}") << "an empty text is not decoded";

    LocalData fresh = Prefs().Load<LocalData>(kTYPE::Base64);
    // Loading a default record must not create the entry.
    EXPECT_FALSE(Prefs().HasKey<LocalData>());
    EXPECT_EQ(fresh.NICK, "guest");
    EXPECT_EQ(fresh.LOGIN_TYPE, 0);
}

TEST_F(PreferenceManagerTest, Base64RoundTripKeepsKoreanText) {
    const std::string text = R"({"nick":"브랙웬 길드","memo":"안녕하세요 😀"})";
    Prefs().Save("Memo", text, kTYPE::Base64);
    EXPECT_EQ(engine::Preferences::GetString("Memo"), EncryptManager::EncryptBase64(text)) << "stored encoded";
    EXPECT_NE(engine::Preferences::GetString("Memo"), text);
    EXPECT_EQ(Prefs().Load("Memo", kTYPE::Base64), text);
    // The syllable is three bytes in UTF-8, ED 95 9C, which make exactly four Base64 characters
    // with no padding.
    EXPECT_EQ(EncryptManager::EncryptBase64("한"), "7ZWc");

    Prefs().Save("Plain", text, kTYPE::MD5);
    EXPECT_EQ(engine::Preferences::GetString("Plain"), text) << "MD5 stores the text unchanged";

    // A stored text that is not Base64 reads as "{}" and stays as it was.
    engine::LogCapture log;
    // Written past the manager, so the text is stored without encoding and the Base64 load has to
    // fail.
    engine::Preferences::SetString("Broken", "not base64!");
    EXPECT_EQ(Prefs().Load("Broken", kTYPE::Base64), "{}");
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 1);
    EXPECT_EQ(engine::Preferences::GetString("Broken"), "not base64!");
}

TEST_F(PreferenceManagerTest, RecordsAreStoredUnderTheirTypeName) {
    LocalData data;
    data.IS_LOBBY_NOTICE_SHOWN = true;
    data.LOGIN_TYPE = 4;
    data.NICK = "에스퍼";
    for (kTYPE type : {kTYPE::None, kTYPE::Base64}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Without this, the entry saved in the first pass would satisfy the HasKey checks of the
        // second.
        engine::Preferences::DeleteAll();
        Prefs().Save(data, type);
        EXPECT_TRUE(Prefs().HasKey<LocalData>());
        EXPECT_TRUE(engine::Preferences::HasKey("LocalData"));
        LocalData back = Prefs().Load<LocalData>(type);
        EXPECT_TRUE(back.IS_LOBBY_NOTICE_SHOWN);
        EXPECT_EQ(back.LOGIN_TYPE, 4);
        EXPECT_EQ(back.NICK, "에스퍼");
    }
    // The last pass of the loop saved with Base64, so the raw JSON is reached by decoding.
    EXPECT_EQ(Prefs().Load("LocalData", kTYPE::Base64), R"({"IS_LOBBY_NOTICE_SHOWN":true,"LOGIN_TYPE":4,"NICK":"에스퍼"})");

    // Unreadable saves give a default record and leave the stored text alone.
    engine::LogCapture log;
    engine::Preferences::SetString("LocalData", R"({"LOGIN_TYPE":"four"})");
    // The text is valid JSON but "four" does not fit an int field, so the whole record falls back
    // to its defaults.
    EXPECT_EQ(Prefs().Load<LocalData>(kTYPE::None).LOGIN_TYPE, 0);
    // The same text fails earlier here, since braces and quotes are not Base64 characters.
    // Together the two loads log two errors.
    EXPECT_EQ(Prefs().Load<LocalData>(kTYPE::Base64).NICK, "guest");
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 2);
    EXPECT_EQ(engine::Preferences::GetString("LocalData"), R"({"LOGIN_TYPE":"four"})");
}

TEST_F(PreferenceManagerTest, AnEnumerationKeyIsTheTextKeyOfItsName) {
    Prefs().SaveInt(kPREF_KEY::LastGroup, 12);
    EXPECT_EQ(Prefs().LoadInt("LastGroup", -1), 12);
    EXPECT_TRUE(Prefs().HasKey("LastGroup"));
    Prefs().SaveString("NoticeChoice", "1");
    EXPECT_EQ(Prefs().LoadString(kPREF_KEY::NoticeChoice, ""), "1");
    EXPECT_TRUE(Prefs().HasKey(kPREF_KEY::NoticeChoice));
    // Replaces the "1" stored above under the same key, this time encoded.
    Prefs().Save(kPREF_KEY::NoticeChoice, "[1]", kTYPE::Base64);
    EXPECT_EQ(Prefs().Load("NoticeChoice", kTYPE::Base64), "[1]");
}

} // namespace
