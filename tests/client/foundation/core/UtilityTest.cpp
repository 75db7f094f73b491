/*
 * Checks time, number, layout, address, GUID and table helpers against worked values. The time
 * tests move between three scales: UTC epoch milliseconds, the same kind of count for a Korean
 * wall clock nine hours ahead, and the device's local zone, which ScopedZone pins. The last test
 * follows a JSON table from plain text, through a pack in memory, to a resource file on disk. It
 * changes shared settings on the way and sets them back, so the order of its steps matters.
 */
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/TimeExtension.h"
#include "client/foundation/content/BundleRecords.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/core/Utility.h"
#include "client/services/net/NetworkManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/Engine.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/DateTime.h"
#include "support/EngineTest.h"
#include "support/ScopedZone.h"

namespace {

constexpr int64_t kHOUR = 3600000;
constexpr int64_t kMINUTE = 60000;

// Epoch milliseconds of a Korean wall-clock time, and the UTC instant it is.
int64_t KoreanWall(int year, int month, int day, int hour, int minute) {
    // The parts are counted as if they were UTC, so the number is a wall-clock reading and not an
    // instant. FromParts is dereferenced unchecked, so the date must exist.
    return platform::DateTime::FromParts(year, month, day, hour, minute)->ToEpochMilliseconds();
}
// Nine hours earlier: 05:00 on 1 May in Korea is 20:00 UTC on 30 April.
int64_t UtcOfKorean(int year, int month, int day, int hour, int minute) {
    return platform::KoreanToUtcTime(KoreanWall(year, month, day, hour, minute));
}

// The defaults "unnamed" and 1 differ from empty and zero, so a member missing from the JSON can
// be told from one that was merely cleared.
struct StageRow {
    int Index = 0;
    std::string Name = "unnamed";
    float Rate = 1;
    BRACKWEN_FIELDS(Index, Name, Rate)
};

using UtilityTest = EngineTest;

TEST_F(UtilityTest, GameDaysTurnAtTheResetInKoreanTime) {
    const int64_t reset = 5 * kHOUR;
    struct Case {
        const char* Name;
        int64_t Stored; // UTC
        // A Korean wall-clock count, nine hours ahead of the scale of Stored; a UTC value here
        // would shift the day boundary.
        int64_t NowKst;
        bool Different;
    };
    // Taking the five reset hours off the Korean time gives the date of the game day. 04:59 on 1
    // May becomes 23:59 on 30 April and 05:01 becomes 00:01 on 1 May, so they differ, while 04:59
    // on 2 May still belongs to 1 May. The reset minute itself opens the new day. A stored day
    // later than now also counts as different.
    const Case cases[] = {
        {"04:59 and 05:01 the same morning", UtcOfKorean(2024, 5, 1, 4, 59), KoreanWall(2024, 5, 1, 5, 1), true},
        {"05:01 and 04:59 the next morning", UtcOfKorean(2024, 5, 1, 5, 1), KoreanWall(2024, 5, 2, 4, 59), false},
        {"05:01 and the next reset exactly", UtcOfKorean(2024, 5, 1, 5, 1), KoreanWall(2024, 5, 2, 5, 0), true},
        {"02:00 and 04:59 the same morning", UtcOfKorean(2024, 5, 1, 2, 0), KoreanWall(2024, 5, 1, 4, 59), false},
        {"23:00 and 01:00 across midnight", UtcOfKorean(2024, 5, 1, 23, 0), KoreanWall(2024, 5, 2, 1, 0), false},
        {"a stored time in a later game day", UtcOfKorean(2024, 5, 3, 6, 0), KoreanWall(2024, 5, 2, 6, 0), true},
        {"never set", 0, KoreanWall(2024, 5, 2, 6, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Utility::IsDifferentGameDay(c.Stored, c.NowKst, reset), c.Different);
    }
}

TEST_F(UtilityTest, TheDayMarkReadsTheServerClockInKoreanTime) {
    // No reset is configured, so the game day is the Korean calendar day. Now is
    // 00:30 in Korea, still the previous day in UTC.
    DataManager::Instance()->SetServerDT(UtcOfKorean(2024, 5, 1, 0, 30));
    EXPECT_EQ(ServerClock::GetKST(), KoreanWall(2024, 5, 1, 0, 30));
    // True means the stamp is from another game day. 23:50 and 00:30 are 40 minutes apart yet on
    // two Korean dates; in UTC the stamps here all fall on 30 April, so a comparison in UTC would
    // miss the change.
    EXPECT_TRUE(Utility::IsValidFromResetTime(UtcOfKorean(2024, 4, 30, 23, 50)));
    EXPECT_FALSE(Utility::IsValidFromResetTime(UtcOfKorean(2024, 5, 1, 0, 10)));
    EXPECT_FALSE(Utility::IsValidFromAttendanceResetTime(UtcOfKorean(2024, 5, 1, 0, 10)));

    std::vector<int64_t> marks{UtcOfKorean(2024, 4, 30, 23, 50), UtcOfKorean(2024, 5, 1, 0, 10)};
    Utility::RemoveDiffDates(marks);
    EXPECT_EQ(marks, std::vector<int64_t>{UtcOfKorean(2024, 5, 1, 0, 10)});

    // The clock runs on with the frames since the stamp.
    engine::Engine::StepFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(static_cast<double>(ServerClock::GetUniversalTime() - UtcOfKorean(2024, 5, 1, 0, 30)), 1000.0, 20.0);
}

TEST_F(UtilityTest, TimeWindows) {
    struct Case {
        int64_t Start, Now, End;
        bool Valid;
    };
    // Start and end both 0 mean no window, so even -5 passes. Otherwise both ends are inclusive:
    // 100 and 200 pass, 201 does not. An end of 0 beside a real start still limits, so 150 fails.
    for (const Case& c : {Case{0, -5, 0, true}, Case{0, 123456789, 0, true}, Case{100, 50, 200, false},
                          Case{100, 100, 200, true}, Case{100, 200, 200, true}, Case{100, 201, 200, false},
                          Case{100, 150, 0, false}, Case{0, 50, 100, true}}) {
        EXPECT_EQ(UtilManager::IsValidTime(c.Start, c.Now, c.End), c.Valid) << c.Start << " " << c.Now << " " << c.End;
    }
}

TEST_F(UtilityTest, DifferentDayUsesTheDeviceZone) {
    // 23:00 and 00:30 in Korea; 14:00 and 15:30 in UTC.
    int64_t a = UtcOfKorean(2024, 5, 1, 23, 0), b = UtcOfKorean(2024, 5, 2, 0, 30);
    EXPECT_TRUE(UtilManager::IsDifferentDay(a, 0));
    {
        // In this POSIX form the sign is reversed: KST-9 is nine hours ahead of UTC, so midnight
        // falls between the two times.
        ScopedZone zone("KST-9");
        EXPECT_TRUE(UtilManager::IsDifferentDay(a, b));
    }
    {
        ScopedZone zone("UTC0");
        EXPECT_FALSE(UtilManager::IsDifferentDay(a, b));
    }
}

TEST_F(UtilityTest, DateAndNumberConversions) {
    int day = -1, hour = -1, min = -1, sec = -1;
    // 90061000 ms is 86400000 + 3600000 + 60000 + 1000, one of each unit. The next value is 1 ms
    // short of a day, and its last 999 ms are dropped, not rounded up.
    Utility::SplitEpochDate(90061000, day, hour, min, sec);
    EXPECT_EQ((std::vector<int>{day, hour, min, sec}), (std::vector<int>{1, 1, 1, 1}));
    Utility::SplitEpochDate(86399999, day, hour, min, sec);
    EXPECT_EQ((std::vector<int>{day, hour, min, sec}), (std::vector<int>{0, 23, 59, 59}));
    Utility::SplitEpochDate(-90061000, day, hour, min, sec);
    EXPECT_EQ((std::vector<int>{day, hour, min, sec}), (std::vector<int>{-1, -1, -1, -1})) << "truncated toward zero";

    EXPECT_EQ(Utility::StringToEpochDate("202405010500", "yyyyMMddHHmm"), KoreanWall(2024, 5, 1, 5, 0));
    // The pattern has no date, so 1 January of year 1 is used, 62135596800000 ms before 1970, plus
    // five hours.
    EXPECT_EQ(Utility::StringToEpochDate("0500", "HHmm"), -62135596800000 + 5 * kHOUR) << "a time of day lies on day one";
    engine::LogCapture log;
    EXPECT_EQ(Utility::StringToEpochDate("2024-05-01", "yyyyMMddHHmm"), 0);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1);

    struct Cut {
        float Value;
        Utility::Per Per;
        int Places;
        double Expected;
    };
    // The value is scaled, then cut toward zero at the given places: 0.12345 x 100 is 12.345,
    // giving 12.34. 0.29f is stored just under 0.29, so a cut on the exact stored value would give
    // 28, not 29; 123456.7f likewise must keep its written digits. Places of -1 acts as 0.
    for (const Cut& c : {Cut{0.12345f, Utility::Per::Percentage, 2, 12.34}, Cut{0.29f, Utility::Per::Percentage, 0, 29},
                         Cut{0.29f, Utility::Per::Literal, 2, 0.29}, Cut{-0.12345f, Utility::Per::Percentage, 2, -12.34},
                         Cut{0.000123456f, Utility::Per::BasisPotint, 1, 1.2}, Cut{1.5f, Utility::Per::Literal, -1, 1},
                         Cut{123456.7f, Utility::Per::Permillage, 2, 123456700}}) {
        EXPECT_EQ(Utility::CutFloating(c.Value, c.Per, c.Places), c.Expected) << c.Value << " x" << int(c.Per) << " " << c.Places;
    }
    EXPECT_FLOAT_EQ(Utility::BP2Percent(1250), 12.5f);

    engine::Vector2 p = Utility::RotatedPoint(1, 0, 90);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST_F(UtilityTest, EpochAndDates) {
    ScopedZone zone("KST-9");
    auto date = *platform::DateTime::FromParts(2024, 5, 1, 5, 0, 0, 0);
    int64_t utc = date.ToEpochMilliseconds();
    EXPECT_EQ(TimeExtension::ParseToEpoch(date, TimeExtension::kDATE_KIND::Utc), utc);
    EXPECT_EQ(TimeExtension::ParseToEpoch(date), utc - 9 * kHOUR) << "a date of no kind is local time";
    // 05:00 UTC reads 14:00 on a clock nine hours ahead, so nine hours are added; the Local date
    // in the next check is already on that clock and gets none.
    EXPECT_EQ(TimeExtension::ParseToLocalEpoch(date, TimeExtension::kDATE_KIND::Utc), utc + 9 * kHOUR);
    EXPECT_EQ(TimeExtension::ParseToLocalEpoch(date, TimeExtension::kDATE_KIND::Local), utc);
    EXPECT_EQ(TimeExtension::ParseToGMTTime(utc), date);
    EXPECT_EQ(TimeExtension::ParseToLocalTime(utc).Hour(), 14);

    // Sub-millisecond ticks round to the nearest, halves to even.
    auto half = platform::DateTime::FromTicks(date.Ticks() + 5000);
    // A tick is 100 ns, so 5000 ticks are 0.5 ms and 15000 are 1.5 ms. Half to even gives 0 and 2;
    // rounding halves up would give 1 for the first, and cutting would give 1 for the second.
    auto halfOdd = platform::DateTime::FromTicks(date.Ticks() + 15000);
    EXPECT_EQ(TimeExtension::ParseToEpoch(half, TimeExtension::kDATE_KIND::Utc), utc);
    EXPECT_EQ(TimeExtension::ParseToEpoch(halfOdd, TimeExtension::kDATE_KIND::Utc), utc + 2);
}

TEST_F(UtilityTest, LayoutSizes) {
    engine::SceneObject* obj = engine::SceneObject::CreateUI("grid");
    auto* grid = obj->AddComponent<engine::GridLayoutGroup>();
    grid->SetConstraint(engine::kGRID_CONSTRAINT::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetPadding({5, 5, 5, 5});
    // Ten cells in 4 columns need 3 rows. Width is 4 x 100 + 3 gaps of 10 + 20, height 3 x 50 + 2
    // gaps of 20 + 20. Fixing the rows at 4 below turns this into 3 columns and 4 rows.
    EXPECT_EQ(UtilManager::GetGridScrollContentSize(*grid, 10), engine::Vector2(450, 210));
    grid->SetConstraint(engine::kGRID_CONSTRAINT::FixedRowCount);
    EXPECT_EQ(UtilManager::GetGridScrollContentSize(*grid, 10), engine::Vector2(100 * 3 + 20 + 20, 50 * 4 + 60 + 20));

    EXPECT_EQ(UtilManager::FixedToMaxSize(200, 100, 150, 80), engine::Vector2(150, 80));
    // Width 400 is twice the limit of 200, so both sides are halved and the ratio kept; the 150 by
    // 80 size above fits and is not enlarged.
    EXPECT_EQ(UtilManager::FixedToMaxSize(200, 100, 400, 100), engine::Vector2(200, 50));
    EXPECT_EQ(UtilManager::ClampPositionWithScreenSize({900, -400, 3}), engine::Vector3(780, -360, 3));

    engine::SceneObject* root = engine::SceneObject::Create("root");
    engine::SceneObject* mid = engine::SceneObject::Create("mid", root->GetTransform());
    engine::SceneObject* leaf = engine::SceneObject::Create("leaf", mid->GetTransform());
    root->GetTransform()->SetLocalPosition({100, 100, 100});
    mid->GetTransform()->SetLocalPosition({1, 2, 3});
    leaf->GetTransform()->SetLocalPosition({10, 20, 30});
    EXPECT_EQ(UtilManager::GetObjectPosition(leaf), engine::Vector3(11, 22, 33)) << "the topmost is left out";
}

TEST_F(UtilityTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    UtilManager::SetURLOpener([&](const std::string& url) { opened.push_back(url); });
    struct Case {
        const char* Url;
        bool Opens;
    };
    // The scheme must be http or https, in upper or lower case, followed by two slashes and a
    // host. A space or a trailing newline is enough to refuse the address.
    for (const Case& c : {Case{"https://example.com/notice?id=3", true}, Case{"HTTP://Example.com", true},
                          Case{"https://user@example.com:8080/", true}, Case{"javascript:alert(1)", false},
                          Case{"file:///data/data/app/prefs", false}, Case{"intent://scan/#Intent;end", false},
                          Case{"mailto:help@example.com", false}, Case{"https://", false}, Case{"https:///path", false},
                          Case{"https://exa mple.com", false}, Case{"https://example.com\n", false},
                          Case{"http:/example.com", false}, Case{"", false}}) {
        SCOPED_TRACE(c.Url);
        opened.clear();
        EXPECT_EQ(Utility::OpenURL(c.Url), c.Opens);
        EXPECT_EQ(opened.size(), c.Opens ? 1u : 0u);
    }

    // The resume callback runs once, when focus comes back.
    GameManager::Instance();
    int resumed = 0;
    EXPECT_TRUE(UtilManager::Instance()->OpenURL("https://example.com/terms", [&] { ++resumed; }));
    engine::Engine::SetApplicationFocus(false);
    EXPECT_EQ(resumed, 0);
    engine::Engine::SetApplicationFocus(true);
    // This second loss and return of focus would raise the count to 2 if the callback were kept
    // after its first run.
    engine::Engine::SetApplicationFocus(false);
    engine::Engine::SetApplicationFocus(true);
    EXPECT_EQ(resumed, 1);

    EXPECT_FALSE(UtilManager::Instance()->OpenURL("market://details?id=x", [&] { ++resumed; }));
    engine::Engine::SetApplicationFocus(false);
    engine::Engine::SetApplicationFocus(true);
    EXPECT_EQ(resumed, 1) << "a refused address keeps no callback";
    // The opener holds a reference to the local vector, so it is removed before that vector goes
    // out of scope.
    UtilManager::SetURLOpener(nullptr);
}

TEST_F(UtilityTest, GuidsAndEscaping) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string guid = UtilManager::GetNewGuid();
        EXPECT_EQ(guid.find('/'), std::string::npos);
        // Sixteen bytes in base64 take 22 characters and ==, 24 in all; the check is an upper
        // bound, so text made shorter by leaving out slashes also passes.
        EXPECT_LE(guid.size(), 24u);
        EXPECT_TRUE(guid.ends_with("=="));
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(UtilManager::EscapeURL("a b+c/d?\xC3\xA9~"), "a%20b%2bc%2fd%3f%c3%a9~");
}

TEST_F(UtilityTest, TablesFromTextPacksAndResources) {
    engine::LogCapture log;
    auto rows = UtilManager::ParseToJsonData<StageRow>(R"([{"Index":1,"Name":"a","Extra":true},{"Index":2,"Rate":0.5}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "a");
    EXPECT_EQ(rows[1].Name, "unnamed") << "a missing member keeps its default";
    EXPECT_FLOAT_EQ(rows[1].Rate, 0.5f);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);

    EXPECT_TRUE(UtilManager::ParseToJsonData<StageRow>("").empty());
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0) << "empty text is an empty table";
    EXPECT_TRUE(UtilManager::ParseToJsonData<StageRow>(R"({"Index":1})").empty());
    EXPECT_TRUE(UtilManager::ParseToJsonData<StageRow>(R"([{"Index":1)").empty());
    // The 5 and the row with a text Index are skipped, leaving 1 and 4. Two bad rows still make
    // one report, which with the two broken texts above gives the 3 below.
    EXPECT_EQ(UtilManager::ParseToJsonData<StageRow>(R"([{"Index":1},5,{"Index":"x"},{"Index":4}])").size(), 2u);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 3) << "one report per bad text";

    // A pack of kind Scripts under the pack resource root.
    std::vector<uint8_t> bytes;
    std::string error;
    std::string table = R"([{"Index":7,"Name":"pack"}])";
    // The path is the resource root set below, then the table name asked for, then .json; these
    // must agree for the table to be found.
    engine::PackSourceAsset asset{"Assets/Bundles/Table/StageRow.json", engine::kASSET_KIND::Json,
                                  nlohmann::ordered_json::object(), std::vector<uint8_t>(table.begin(), table.end())};
    ASSERT_TRUE(engine::PackBuilder::WritePack("scripts", {asset}, nullptr, bytes, error)) << error;
    auto pack = engine::AssetPack::OpenMemory(std::move(bytes), "scripts", &error);
    ASSERT_TRUE(pack) << error;
    AssetBundleSetting::Instance()->SetBundleResourcePath("Assets/Bundles/");
    BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::Scripts), pack);
    auto packed = UtilManager::ParseToBundleJson<StageRow>(kBUNDLE::Scripts, "Table/StageRow");
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_EQ(packed[0].Index, 7);
    EXPECT_TRUE(UtilManager::ParseToBundleJson<StageRow>(kBUNDLE::Scripts, "Table/Missing").empty());
    EXPECT_TRUE(UtilManager::ParseToBundleJson<StageRow>(kBUNDLE::Atlas, "Table/StageRow").empty());
    // The sheet rule: Always reads the (absent) online sheet, so every table is empty; Possible
    // falls back to the pack.
    const std::vector<std::pair<AssetBundleSetting::kSHEET_TYPE, size_t>> sheets = {
        {AssetBundleSetting::kSHEET_TYPE::Always, 0}, {AssetBundleSetting::kSHEET_TYPE::Possible, 1}, {AssetBundleSetting::kSHEET_TYPE::None, 1}};
    for (const auto& [sheet, count] : sheets) {
        AssetBundleSetting::Instance()->SetSheetType(sheet);
        EXPECT_EQ(UtilManager::ParseToBundleJson<StageRow>(kBUNDLE::Scripts, "Table/StageRow").size(), count)
            << static_cast<int>(sheet);
    }
    AssetBundleSetting::Instance()->SetSheetType(AssetBundleSetting::kSHEET_TYPE::Always);
    EXPECT_EQ(ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, "Table/Missing"), std::string()) << "the empty text, not nothing";
    AssetBundleSetting::Instance()->SetSheetType(AssetBundleSetting::kSHEET_TYPE::None);
    EXPECT_EQ(ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, "Table/Missing"), std::nullopt);
    AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Local);
    EXPECT_TRUE(UtilManager::ParseToBundleJson<StageRow>(kBUNDLE::Scripts, "Table/StageRow").empty())
        << "packs are read only when served from the content host";
    AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
    // A freshly built setting supplies the default path, so the literal is not repeated here.
    AssetBundleSetting::Instance()->SetBundleResourcePath(AssetBundleSetting().BundleResourcePath());
    BundleManager::Instance()->ClearLoadedBundles();

    // A built-in resource.
    auto folder = std::filesystem::temp_directory_path() / ("brackwen-util-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Table");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder / "Table" / "Local.json") << R"([{"Index":3}])";
    std::string oldRoot = engine::Resources::ResourceRoot();
    engine::Resources::SetResourceRoot(folder.string());
    auto local = UtilManager::ParseToResourceJson<StageRow>("Table/Local");
    EXPECT_EQ(local.size(), 1u);
    // The Always rule covers built-in resources too: the file is there, yet the table comes back
    // empty.
    AssetBundleSetting::Instance()->SetSheetType(AssetBundleSetting::kSHEET_TYPE::Always);
    EXPECT_TRUE(UtilManager::ParseToResourceJson<StageRow>("Table/Local").empty());
    AssetBundleSetting::Instance()->SetSheetType(AssetBundleSetting::kSHEET_TYPE::None);
    EXPECT_TRUE(UtilManager::ParseToResourceJson<StageRow>("Table/Absent").empty());
    engine::Resources::SetResourceRoot(oldRoot);
    std::filesystem::remove_all(folder);
}

} // namespace
