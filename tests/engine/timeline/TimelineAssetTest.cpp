/*
 * Checks how timeline JSON becomes a TimelineAsset with tracks, clips and signals, and how bad
 * input is turned down. The text is parsed by TimelineAsset::FromJson directly, or stored in an
 * in-memory pack and read back through the registered loader. On failure both ways give null and
 * fill an error string, which the tests search for the reason.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Log.h"
#include "engine/timeline/TimelineAsset.h"

using namespace engine;

namespace {

// The signals are listed with the later one first, to show that parsing sorts them. The signal at
// 3 lies beyond the end of the clip at 2.5, so it is what decides the timeline's length.
const char* kTIMELINE_JSON = R"({
  "tracks": [
    { "name": "Battle_Start_Up", "kind": "CameraTrack",
      "clips": [ { "name": "Wide", "start": 0.5, "duration": 2, "payload": { "zoom": 3 } } ],
      "signals": [ { "time": 3, "name": "Late" }, { "time": 1, "name": "Early" } ] },
    { "name": "Battle_Normal", "kind": "CameraTrack", "muted": true }
  ]
})";

TEST(TimelineAssetTest, ReadsTracksClipsSignalsAndOutputs) {
    std::string error;
    auto timeline = TimelineAsset::FromJson(kTIMELINE_JSON, "Camera", error);
    ASSERT_TRUE(timeline) << error;
    ASSERT_EQ(timeline->GetRootTracks().size(), 2u);
    const TrackAsset* start = timeline->FindTrack("Battle_Start_Up");
    ASSERT_TRUE(start);
    // The first track has no "muted" entry, so this checks the default, while the second track
    // sets it.
    EXPECT_FALSE(start->Muted());
    EXPECT_TRUE(timeline->FindTrack("Battle_Normal")->Muted());
    ASSERT_EQ(start->GetClips().size(), 1u);
    // A clip's end is its start plus its duration: 0.5 + 2.
    EXPECT_DOUBLE_EQ(start->GetClips()[0].End(), 2.5);
    EXPECT_EQ(start->GetClips()[0].Payload["zoom"], 3);
    // Signals come sorted; the timeline lasts until its latest content.
    EXPECT_EQ(start->GetSignals()[0].Name, "Early");
    EXPECT_DOUBLE_EQ(timeline->Duration(), 3);

    // Outputs come one for each track in track order, and the muted track is listed too.
    auto outputs = timeline->Outputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[1].StreamName, "Battle_Normal");
    // The output points at the very track object held by the timeline, so the addresses can be
    // compared.
    EXPECT_EQ(outputs[0].SourceObject, start);

    // A given duration is used as it stands, even with an empty track list that has no content to
    // measure.
    auto fixed = TimelineAsset::FromJson(R"({"duration": 1.5, "tracks": []})", "Short", error);
    ASSERT_TRUE(fixed) << error;
    EXPECT_DOUBLE_EQ(fixed->Duration(), 1.5);
}

TEST(TimelineAssetTest, MalformedTimelinesAreRefusedWithTheReason) {
    // Each row breaks one rule and names a fragment of the expected message. Limits are covered as
    // well: a clip duration of 0 is refused, a start of -2 is refused, and a "muted" of 1 does not
    // pass for true. The text "tracks" in quotes is valid JSON but a string, so it fails the check
    // for an object instead.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tracks": [)", "not valid JSON"},
        {R"("tracks")", "must be an object"},
        {R"({"tracks": {}})", "'tracks' must be a list"},
        {R"({"duration": -1})", "'duration'"},
        {R"({"tracks": [ { "kind": "A" } ]})", "needs a non-empty 'name'"},
        {R"({"tracks": [ { "name": "T" } ]})", "needs a non-empty 'kind'"},
        {R"({"tracks": [ { "name": "T", "kind": "A", "muted": 1 } ]})", "'muted'"},
        {R"({"tracks": [ { "name": "T", "kind": "A", "clips": [ { "duration": 1 } ] } ]})", "needs 'start'"},
        {R"({"tracks": [ { "name": "T", "kind": "A", "clips": [ { "start": 0, "duration": 0 } ] } ]})", "above 0"},
        {R"({"tracks": [ { "name": "T", "kind": "A", "clips": [ { "start": -2, "duration": 1 } ] } ]})", "not negative"},
        {R"({"tracks": [ { "name": "T", "kind": "A", "clips": [ { "start": 0, "duration": 1, "payload": 5 } ] } ]})", "'payload'"},
        {R"({"tracks": [ { "name": "T", "kind": "A", "signals": [ { "time": 1 } ] } ]})", "needs a non-empty 'name'"},
        {R"({"tracks": [ { "name": "T", "kind": "A", "signals": [ { "name": "S", "time": "soon" } ] } ]})", "'time'"},
    };
    for (const auto& [text, reason] : cases) {
        // A new string for each row keeps an earlier message from matching by accident.
        std::string error;
        EXPECT_EQ(TimelineAsset::FromJson(text, "Broken", error), nullptr) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << "\n  gave: " << error;
    }
}

TEST(TimelineAssetTest, LoadsFromAPackAndRefusesABrokenOne) {
    Log::SetEchoToStderr(false);
    // Registration comes before any LoadAsset call, as the pack needs a loader for the Timeline
    // kind. The matching Unregister at the end keeps it from reaching other tests.
    RegisterTimelineAssetLoaders();
    auto bytesOf = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::vector<PackSourceAsset> assets = {
        {"Timeline/Camera.playable", kASSET_KIND::Timeline, nlohmann::ordered_json::object(), bytesOf(kTIMELINE_JSON)},
        {"Timeline/Broken.playable", kASSET_KIND::Timeline, nlohmann::ordered_json::object(),
         bytesOf(R"({"tracks":[{"name":"T","kind":"A","clips":[{"start":0}]}]})")},
    };
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Packing succeeds even though one entry holds a clip without a duration. The content is
    // checked when that asset is loaded, not when the pack is written or opened.
    ASSERT_TRUE(PackBuilder::WritePack("timelines", assets, nullptr, bytes, error)) << error;
    auto pack = AssetPack::OpenMemory(std::move(bytes), "timelines", &error);
    ASSERT_TRUE(pack) << error;

    auto camera = pack->LoadAsset<TimelineAsset>("Timeline/Camera.playable", &error);
    ASSERT_TRUE(camera) << error;
    EXPECT_EQ(camera->Name(), "Camera");
    EXPECT_NE(camera->FindTrack("Battle_Normal"), nullptr);

    error.clear();
    // One bad entry does not spoil the pack: the camera timeline has already loaded from it, and
    // this load alone fails.
    EXPECT_EQ(pack->LoadAsset<TimelineAsset>("Timeline/Broken.playable", &error), nullptr);
    EXPECT_NE(error.find("needs 'duration'"), std::string::npos) << error;
    AssetLoaders::Unregister<TimelineAsset>(kASSET_KIND::Timeline);
    Log::SetEchoToStderr(true);
}

} // namespace
