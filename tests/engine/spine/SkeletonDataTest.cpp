/*
 * Checks skeleton data from JSON text through to a posed skeleton. Data is parsed by
 * SkeletonData::FromJson, either directly or through an asset pack loader, and then looked up by
 * name or handed to a Skeleton. Malformed text must give a null result plus a message that names
 * the cause. The pose tests change bones, slots or skins, call UpdateWorldTransform, and read
 * world positions and bounds afterwards. Most expected numbers come from the sample character in
 * SpineTestData.h, so a change to that JSON has to be matched here.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "SpineTestData.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Log.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonData.h"

using namespace engine;
using namespace engine::spine;

namespace {

TEST(SkeletonDataTest, ReadsBonesSlotsSkinsEventsAndAnimations) {
    auto data = spinetest::LoadSample();
    ASSERT_TRUE(data);

    const BoneData* hip = data->FindBone("hip");
    ASSERT_TRUE(hip);
    // Parent and Children hold indexes into Bones(), not pointers, hence the cast before each
    // lookup.
    EXPECT_EQ(data->Bones()[static_cast<size_t>(hip->Parent)].Name, "root");
    ASSERT_EQ(hip->Children.size(), 2u);
    // Children follow the order of the bone list: "head" is listed before "hand", so it is child
    // 0.
    EXPECT_EQ(data->Bones()[static_cast<size_t>(hip->Children[0])].Name, "head");
    EXPECT_FLOAT_EQ(data->FindBone("head")->Rotation, 90);
    EXPECT_FLOAT_EQ(hip->Y, 100);

    const SlotData* face = data->FindSlot("face");
    ASSERT_TRUE(face);
    EXPECT_EQ(data->Bones()[static_cast<size_t>(face->Bone)].Name, "head");
    EXPECT_FLOAT_EQ(face->SetupColor.r, 1);
    EXPECT_FLOAT_EQ(face->SetupColor.g, 0);
    // The colour text is "ff000080", read as red, green, blue, alpha. The last pair, hex 80, is
    // 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(face->SetupColor.a, 128 / 255.0f, 1e-6);

    ASSERT_EQ(data->Skins().size(), 3u);
    // Skins keep their order in the JSON, with "default" at 0 and "cos_000" at 1. The pose
    // comparison test also relies on index 1 being that costume.
    EXPECT_EQ(data->Skins()[1]->Name(), "cos_000");
    ASSERT_TRUE(data->DefaultSkin());
    EXPECT_EQ(data->DefaultSkin()->Name(), "default");

    // The duration defaults to the last key; events keep their own values over the defaults.
    EXPECT_FLOAT_EQ(data->FindAnimation("Raise")->Duration(), 2);
    const Animation* attack = data->FindAnimation("Attack");
    ASSERT_EQ(attack->Events().size(), 1u);
    EXPECT_EQ(attack->Events()[0].Name(), "hit");
    // The event list gives "hit" a default int of 1, while the key in "Attack" carries 7. Reading
    // 7 shows that the key's own value wins.
    EXPECT_EQ(attack->Events()[0].Int, 7);
    EXPECT_EQ(data->FindAnimation("idle"), nullptr);  // case matters
}

TEST(SkeletonDataTest, MalformedDataIsRefusedWithTheReason) {
    // Each row pairs a text with a fragment its error message must contain. The rows go from
    // broken JSON to rules between entries: "arm" names "hand" as parent before "hand" is listed,
    // a key at time 1 lies past a duration of 0.5, and the box vertices 0,0,1,1 make two corners
    // where three are needed.
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"bones\": [ {\"name\": \"root\"} ", "not valid JSON"},
        {"[]", "must be an object"},
        {"{}", "'bones'"},
        {R"({"bones":[{"name":"root"},{"name":"arm","parent":"hand"},{"name":"hand","parent":"root"}]})", "'hand' is not listed before"},
        {R"({"bones":[{"name":"root"},{"name":"root","parent":"root"}]})", "used twice"},
        {R"({"bones":[{"name":"root"},{"name":"loose"}]})", "only the first bone"},
        {R"({"bones":[{"name":"root","x":"far"}]})", "'x' must be a finite number"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"nope"}]})", "bone 'nope' does not exist"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"red"}]})", "'color'"},
        {R"({"bones":[{"name":"root"}],"skins":[{"name":"default","attachments":[{"slot":"s","name":"a"}]}]})", "slot 's' does not exist"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":[{"name":"default","attachments":[{"slot":"s","name":"b","type":"boundingbox","vertices":[0,0,1,1]}]}]})", "three corners"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":[{"name":"default","attachments":[{"slot":"s","name":"m","type":"mesh"}]}]})", "unknown attachment type 'mesh'"},
        {R"({"bones":[{"name":"root"}],"animations":[{"name":"A","events":[{"time":0.1,"name":"boom"}]}]})", "'boom' is not listed"},
        {R"({"bones":[{"name":"root"}],"animations":[{"name":"A","duration":0.5,"bones":[{"bone":"root","rotate":[{"time":1,"angle":0}]}]}]})", "after the duration"},
        {R"({"bones":[{"name":"root"}],"animations":[{"name":"A","bones":[{"bone":"root","rotate":[{"time":1,"angle":0},{"time":0.5,"angle":0}]}]}]})", "time order"},
        {R"({"bones":[{"name":"root"}],"animations":[{"name":"A","duration":-1}]})", "must not be negative"},
        {R"({"bones":[{"name":"root"}],"animations":{"A":{}}})", "'animations' must be a list"},
    };
    for (const auto& [text, reason] : cases) {
        // The string is new for each row, so a message left from the row before cannot satisfy the
        // search.
        std::string error;
        EXPECT_EQ(SkeletonData::FromJson(text, "Broken", error), nullptr) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << "\n  gave: " << error;
    }
}

TEST(SkeletonDataTest, SkeletonPoseWorldTransformAndBounds) {
    Skeleton skeleton(spinetest::LoadSample());
    // head: hip (0, 100) + (0, 50); hand: hip + (30, 0); the head's own rotation turns its x axis up.
    EXPECT_FLOAT_EQ(skeleton.FindBone("head")->WorldY(), 150);
    // The expected position is the sum of the x offsets down the chain: root 0, hip 0, hand 30.
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->WorldX(), 30);
    EXPECT_NEAR(skeleton.FindBone("head")->WorldRotationX(), 90, 1e-4);

    Rect bounds;
    // No costume is set, so the face adds nothing. The body region, 100 by 200 and centred on the
    // hip at (0, 100), spans x -50 to 50 and y 0 to 200. The touch box, 10 to each side of the
    // hip, lies within it.
    ASSERT_TRUE(skeleton.GetBounds(bounds));
    EXPECT_FLOAT_EQ(bounds.x, -50);
    EXPECT_FLOAT_EQ(bounds.y, 0);
    EXPECT_FLOAT_EQ(bounds.width, 100);
    EXPECT_FLOAT_EQ(bounds.height, 200);

    // Moving the root must carry its descendants along: 40 from the root plus 30 from the hand
    // gives 70. The setup pose then puts the root back at 0 and the hand at 30.
    skeleton.FindBone("root")->X = 40;
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->WorldX(), 70);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->WorldX(), 30);
}

// A skeleton posed again and again keeps, bit for bit, the world transforms and bounds a skeleton
// built afresh in the same pose computes, through every change of a pose's inputs.
TEST(SkeletonDataTest, APoseAfterChangesMatchesTheSamePoseBuiltAfresh) {
    auto data = spinetest::LoadSample();
    Skeleton skeleton(data);
    // Comparing bits is stricter than comparing floats: 0.0 and -0.0 are equal as floats but
    // differ here, so even a changed sign of zero is caught.
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    // Updates the long-lived skeleton, then builds a second one from the same data, copies every
    // input of the pose that the steps change, updates it once and compares the two. An input
    // added to the steps must be copied here as well, or the fresh skeleton would stand in a
    // different pose.
    auto expectSameAsFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        skeleton.UpdateWorldTransform();
        Skeleton fresh(data);
        // Passes the skin object itself rather than a name, so both skeletons look up attachments
        // in the same skin.
        fresh.SetSkin(skeleton.Skin());
        fresh.X = skeleton.X, fresh.Y = skeleton.Y, fresh.ScaleX = skeleton.ScaleX, fresh.ScaleY = skeleton.ScaleY;
        for (size_t i = 0; i < skeleton.Bones().size(); ++i) {
            const Bone& from = *skeleton.Bones()[i];
            Bone& to = *fresh.Bones()[i];
            to.X = from.X, to.Y = from.Y, to.Rotation = from.Rotation, to.ScaleX = from.ScaleX, to.ScaleY = from.ScaleY;
        }
        for (size_t i = 0; i < skeleton.Slots().size(); ++i)
            fresh.Slots()[i]->SetAttachmentName(skeleton.Slots()[i]->AttachmentName());
        fresh.UpdateWorldTransform();
        for (size_t i = 0; i < skeleton.Bones().size(); ++i) {
            const Bone& a = *skeleton.Bones()[i];
            const Bone& b = *fresh.Bones()[i];
            for (auto [x, y] : {std::pair{a.A(), b.A()}, {a.B(), b.B()}, {a.C(), b.C()}, {a.D(), b.D()},
                                {a.WorldX(), b.WorldX()}, {a.WorldY(), b.WorldY()}})
                EXPECT_EQ(bits(x), bits(y)) << a.Name();
        }
        Rect kept, built;
        // The results of the two calls are compared as well as the rectangles, so both skeletons
        // must agree on whether there are bounds at all.
        EXPECT_EQ(skeleton.GetBounds(kept), fresh.GetBounds(built));
        for (auto [x, y] : {std::pair{kept.x, built.x}, {kept.y, built.y}, {kept.width, built.width}, {kept.height, built.height}})
            EXPECT_EQ(bits(x), bits(y));
    };
    // The skin belongs to the shared data, not to one skeleton, so an attachment added to it is
    // seen by the kept skeleton and the fresh one alike.
    Skin* costume = data->Skins()[1].get();
    const int face = skeleton.FindSlot("face")->Data().Index;
    // The steps build on each other. The hat step, for example, works only because the costume was
    // set and the face slot was given the name "hat" in the steps before it, so reordering them
    // changes what is covered.
    const struct {
        const char* Name;
        std::function<void()> Change;
    } steps[] = {
        {"as built", [] {}},
        {"a bone turned", [&] { skeleton.FindBone("head")->Rotation = 30; }},
        {"a bone mirrored", [&] { skeleton.FindBone("hip")->ScaleX = -1; }},
        {"a rotation of negative zero", [&] { skeleton.FindBone("hip")->Rotation = -0.0f; }},
        {"the skeleton moved and squashed", [&] { skeleton.X = 12, skeleton.ScaleY = 0.5f; }},
        {"a costume", [&] { skeleton.SetSkin("cos_000"); }},
        {"an attachment hidden", [&] { skeleton.FindSlot("face")->SetAttachmentName(""); }},
        {"an attachment the skin lacks", [&] { skeleton.FindSlot("face")->SetAttachmentName("hat"); }},
        {"the skin given it", [&] {
             // This step alters the skin without calling the skeleton, whose slot already names
             // "hat". The name found no attachment in the step before and must find one now, so a
             // lookup result kept from the earlier pose would show up as different bounds.
             Attachment hat;
             hat.Name = "hat";
             hat.Rotation = 45, hat.Width = 40, hat.Height = 10, hat.X = 3;
             ASSERT_TRUE(costume->AddAttachment(face, hat));
         }},
        {"the setup pose", [&] { skeleton.SetToSetupPose(); }},
        {"no costume", [&] { skeleton.SetSkin(""); }},
    };
    for (const auto& step : steps) {
        // The kept skeleton is not rebuilt between steps, so whatever it retains from earlier
        // poses is put to the test by the next change.
        step.Change();
        expectSameAsFresh(step.Name);
    }
}

TEST(SkeletonDataTest, UnknownSkinIsRefusedAndTheCurrentSkinStays) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    Skeleton skeleton(spinetest::LoadSample());
    // With no costume set, the slot names an attachment "face" that the default skin does not
    // hold, so the lookup gives null.
    EXPECT_EQ(skeleton.GetAttachment(*skeleton.FindSlot("face")), nullptr);
    ASSERT_TRUE(skeleton.SetSkin("cos_000"));
    EXPECT_NE(skeleton.GetAttachment(*skeleton.FindSlot("face")), nullptr);
    // The default skin still serves what the costume lacks.
    EXPECT_NE(skeleton.GetAttachment(*skeleton.FindSlot("body")), nullptr);

    // The names cover a skin that does not exist, one that differs in case, and one with a
    // trailing space, so a match has to be exact. Each refusal must leave one log entry that
    // contains the name asked for.
    for (const char* name : {"cos_999", "COS_000", "Default "}) {
        EXPECT_FALSE(skeleton.SetSkin(name));
        EXPECT_EQ(skeleton.SkinName(), "cos_000");
        EXPECT_EQ(log.CountContaining(name), 1) << name;
    }
    // The echo setting is static and outlives this test, so it is switched back on for the tests
    // that run later.
    Log::SetEchoToStderr(true);
}

TEST(SkeletonDataTest, LoadsFromAPackAndRefusesABrokenOne) {
    Log::SetEchoToStderr(false);
    // The loader has to be registered before LoadAsset can turn a Skeleton entry into
    // SkeletonData. It is unregistered at the end because the registration is global.
    RegisterSpineAssetLoaders();
    // The string_view ends at the terminating zero and leaves it out, so the pack stores just the
    // characters of the JSON.
    auto bytesOf = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::vector<PackSourceAsset> assets = {
        {"Character/Spine/Hero_SkeletonData.asset", kASSET_KIND::Skeleton, nlohmann::ordered_json::object(),
         bytesOf(spinetest::kSKELETON_JSON)},
        {"Character/Spine/Broken_SkeletonData.asset", kASSET_KIND::Skeleton, nlohmann::ordered_json::object(),
         bytesOf(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"ghost"}]})")},
    };
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(PackBuilder::WritePack("character", assets, nullptr, bytes, error)) << error;
    // The pack takes over the buffer, so bytes must not be read after this call.
    auto pack = AssetPack::OpenMemory(std::move(bytes), "character", &error);
    ASSERT_TRUE(pack) << error;

    auto hero = pack->LoadAsset<SkeletonData>("Character/Spine/Hero_SkeletonData.asset", &error);
    ASSERT_TRUE(hero) << error;
    // The name comes from the asset path without its folder and extension.
    EXPECT_EQ(hero->Name(), "Hero_SkeletonData");
    EXPECT_NE(hero->FindAnimation("Attack"), nullptr);

    // Cleared so that the text searched below can come from the second load alone.
    error.clear();
    EXPECT_EQ(pack->LoadAsset<SkeletonData>("Character/Spine/Broken_SkeletonData.asset", &error), nullptr);
    EXPECT_NE(error.find("bone 'ghost' does not exist"), std::string::npos) << error;
    AssetLoaders::Unregister<SkeletonData>(kASSET_KIND::Skeleton);
    Log::SetEchoToStderr(true);
}

} // namespace
