#include <gtest/gtest.h>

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
    EXPECT_EQ(data->Bones()[static_cast<size_t>(hip->Parent)].Name, "root");
    ASSERT_EQ(hip->Children.size(), 2u);
    EXPECT_EQ(data->Bones()[static_cast<size_t>(hip->Children[0])].Name, "head");
    EXPECT_FLOAT_EQ(data->FindBone("head")->Rotation, 90);
    EXPECT_FLOAT_EQ(hip->Y, 100);

    const SlotData* face = data->FindSlot("face");
    ASSERT_TRUE(face);
    EXPECT_EQ(data->Bones()[static_cast<size_t>(face->Bone)].Name, "head");
    EXPECT_FLOAT_EQ(face->SetupColor.r, 1);
    EXPECT_FLOAT_EQ(face->SetupColor.g, 0);
    EXPECT_NEAR(face->SetupColor.a, 128 / 255.0f, 1e-6);

    ASSERT_EQ(data->Skins().size(), 3u);
    EXPECT_EQ(data->Skins()[1]->Name(), "cos_000");
    ASSERT_TRUE(data->DefaultSkin());
    EXPECT_EQ(data->DefaultSkin()->Name(), "default");

    // The duration defaults to the last key; events keep their own values over the defaults.
    EXPECT_FLOAT_EQ(data->FindAnimation("Raise")->Duration(), 2);
    const Animation* attack = data->FindAnimation("Attack");
    ASSERT_EQ(attack->Events().size(), 1u);
    EXPECT_EQ(attack->Events()[0].Name(), "hit");
    EXPECT_EQ(attack->Events()[0].Int, 7);
    EXPECT_EQ(data->FindAnimation("idle"), nullptr);  // case matters
}

TEST(SkeletonDataTest, MalformedDataIsRefusedWithTheReason) {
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
        std::string error;
        EXPECT_EQ(SkeletonData::FromJson(text, "Broken", error), nullptr) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << "\n  gave: " << error;
    }
}

TEST(SkeletonDataTest, SkeletonPoseWorldTransformAndBounds) {
    Skeleton skeleton(spinetest::LoadSample());
    // head: hip (0, 100) + (0, 50); hand: hip + (30, 0); the head's own rotation turns its x axis up.
    EXPECT_FLOAT_EQ(skeleton.FindBone("head")->WorldY(), 150);
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->WorldX(), 30);
    EXPECT_NEAR(skeleton.FindBone("head")->WorldRotationX(), 90, 1e-4);

    Rect bounds;
    ASSERT_TRUE(skeleton.GetBounds(bounds));
    EXPECT_FLOAT_EQ(bounds.x, -50);
    EXPECT_FLOAT_EQ(bounds.y, 0);
    EXPECT_FLOAT_EQ(bounds.width, 100);
    EXPECT_FLOAT_EQ(bounds.height, 200);

    skeleton.FindBone("root")->X = 40;
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->WorldX(), 70);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->WorldX(), 30);
}

TEST(SkeletonDataTest, UnknownSkinIsRefusedAndTheCurrentSkinStays) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    Skeleton skeleton(spinetest::LoadSample());
    EXPECT_EQ(skeleton.GetAttachment(*skeleton.FindSlot("face")), nullptr);
    ASSERT_TRUE(skeleton.SetSkin("cos_000"));
    EXPECT_NE(skeleton.GetAttachment(*skeleton.FindSlot("face")), nullptr);
    // The default skin still serves what the costume lacks.
    EXPECT_NE(skeleton.GetAttachment(*skeleton.FindSlot("body")), nullptr);

    for (const char* name : {"cos_999", "COS_000", "Default "}) {
        EXPECT_FALSE(skeleton.SetSkin(name));
        EXPECT_EQ(skeleton.SkinName(), "cos_000");
        EXPECT_EQ(log.CountContaining(name), 1) << name;
    }
    Log::SetEchoToStderr(true);
}

TEST(SkeletonDataTest, LoadsFromAPackAndRefusesABrokenOne) {
    Log::SetEchoToStderr(false);
    RegisterSpineAssetLoaders();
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
    auto pack = AssetPack::OpenMemory(std::move(bytes), "character", &error);
    ASSERT_TRUE(pack) << error;

    auto hero = pack->LoadAsset<SkeletonData>("Character/Spine/Hero_SkeletonData.asset", &error);
    ASSERT_TRUE(hero) << error;
    EXPECT_EQ(hero->Name(), "Hero_SkeletonData");
    EXPECT_NE(hero->FindAnimation("Attack"), nullptr);

    error.clear();
    EXPECT_EQ(pack->LoadAsset<SkeletonData>("Character/Spine/Broken_SkeletonData.asset", &error), nullptr);
    EXPECT_NE(error.find("bone 'ghost' does not exist"), std::string::npos) << error;
    AssetLoaders::Unregister<SkeletonData>(kASSET_KIND::Skeleton);
    Log::SetEchoToStderr(true);
}

} // namespace
