/*
 * Checks how UnitSpineModel picks, plays and resets the clips of a skeleton model. Two kinds of
 * model are used: those a started battle gives to its monsters, for skins, bones and the skeleton
 * cache, and models built by StandAlone over a small skeleton written as JSON, for clips whose
 * lengths are known. Running the frames for a given time carries a one-shot clip past its end, and
 * Playing turns the state of a track into text that the tests compare.
 */
#include <gtest/gtest.h>

#include "client/battle/UnitFixture.h"
#include "client/battle/UnitSpineModel.h"

namespace {

// Gives the clip's name with " loop" added when it repeats, such as "Idle loop", and an empty
// string when the model has no player or the track holds nothing.
std::string Playing(UnitSpineModel* model, int track = 0) {
    engine::spine::SkeletonPlayer* player = model->GetPlayer();
    auto entry = player ? player->AnimationState()->GetCurrent(track) : nullptr;
    return entry ? entry->AnimationName() + (entry->Loop() ? " loop" : "") : "";
}

// The skeleton models of 101005's first wave: a sentinel (19002, type 0), a
// crawler of type 1 in skin B (spawner 303) and another sentinel.
class UnitSpineModelTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(101005, {10101, 0, 0, 0});
        // These ids are the actor times ten plus the slot: 190011 is actor 19001 in slot 1, 190020
        // is actor 19002 in slot 0.
        typed = Characters().GetUnitSuid(190011);
        plain = Characters().GetUnitSuid(190020);
        ASSERT_TRUE(typed && plain);
        ASSERT_EQ(typed->m_MonsterType, 1);
    }
    // A model of its own over skeleton data with every monster type's clips.
    UnitSpineModel* StandAlone(int monsterType) {
        // The type is set on the unit before Init receives it, and the skeleton has its data
        // before Initialize. The data has prefixed clips for types 2 and 4 but none for type 3,
        // which uses the plain names.
        std::string error;
        auto data = engine::spine::SkeletonData::FromJson(
            R"({"bones": [{"name": "root"}, {"name": "Mid_B", "parent": "root", "y": 100}],
                "animations": [{"name": "Idle", "duration": 1}, {"name": "Struck", "duration": 0.4},
                               {"name": "02_Idle", "duration": 1}, {"name": "02_Struck", "duration": 0.4},
                               {"name": "04_Idle", "duration": 1}, {"name": "04_Struck", "duration": 0.4},
                               {"name": "Face_03", "duration": 0.3}]})",
            "Test", error);
        // An EXPECT, since GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_NE(data, nullptr) << error;
        engine::SceneObject* object = engine::SceneObject::Create("Model");
        UnitBase* unit = object->AddComponent<UnitBase>();
        unit->m_MonsterType = monsterType;
        auto* skeleton = object->AddComponent<engine::spine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(data);
        skeleton->Initialize(true);
        UnitSpineModel* model = object->AddComponent<UnitSpineModel>();
        model->Init(unit);
        return model;
    }

    UnitBase* typed = nullptr;
    UnitBase* plain = nullptr;
};

TEST_F(UnitSpineModelTest, MonsterClipsAreNamedByTypeAndState) {
    struct Case {
        kUnitState state;
        int type;
        const char* name;
    };
    // Types 1, 2 and 4 put their two-digit number before Idle and Struck, while 0 and 3 add
    // nothing. An attack borrows the Struck clip, and Skill stays without a prefix even for type
    // 2.
    for (const Case& c : {Case{kUnitState::Idle, 1, "01_Idle"}, Case{kUnitState::Struck, 4, "04_Struck"},
                          Case{kUnitState::Attack, 2, "02_Struck"}, Case{kUnitState::Attack, 3, "Struck"},
                          Case{kUnitState::Idle, 3, "Idle"}, Case{kUnitState::Skill, 2, "Skill"}, Case{kUnitState::Idle, 0, "Idle"}})
        EXPECT_EQ(UnitSpineModel::GetMonsterAnimationName(c.state, c.type), c.name) << c.type << " " << c.name;
    EXPECT_EQ(UnitSpineModel::GetAnimationName(kUnitState::Attack, "x"), "NormalAttack");
    // A state without a clip gives no value, which callers have to tell apart from a name.
    EXPECT_EQ(UnitSpineModel::GetAnimationName(kUnitState::Dying, "x"), std::nullopt);
    EXPECT_EQ(UnitSpineModel::GetMonsterAnimationName(kUnitState::Guard, std::string("07")), std::nullopt);
    EXPECT_EQ(UnitSpineModel::GetLDAnimationName(kLDUnitState::Face_03, 10101), "Face_03");
}

TEST_F(UnitSpineModelTest, AStateClipPlaysOnceThenTheTypesIdleLoops) {
    struct Case {
        int type;
        kUnitState state;
        const char* once;
        const char* idle;
    };
    for (const Case& c : {Case{2, kUnitState::Attack, "02_Struck", "02_Idle loop"}, Case{3, kUnitState::Attack, "Struck", "Idle loop"},
                          Case{4, kUnitState::Struck, "04_Struck", "04_Idle loop"}}) {
        UnitSpineModel* model = StandAlone(c.type);
        model->SetAnimationMonsterChange(c.state);
        EXPECT_EQ(Playing(model), c.once) << c.type;
        // Struck lasts 0.4 s: after 0.3 s it is still playing, and after 0.5 s in all the idle has
        // taken over.
        RunFor(0.3);
        EXPECT_EQ(Playing(model), c.once) << c.type;
        RunFor(0.2);
        EXPECT_EQ(Playing(model), c.idle) << c.type;
        // Idle itself loops and brings no handler along.
        model->SetAnimationMonsterChange(kUnitState::Idle);
        // Idle repeats by itself, so its entry needs no Complete handler to start a following
        // clip.
        EXPECT_TRUE(model->GetPlayer()->AnimationState()->GetCurrent(0)->Complete().Count() == 0) << c.type;
    }
}

TEST_F(UnitSpineModelTest, TheBattleModelLoadsOnceTakesItsSkinAndFindsItsBones) {
    UnitSpineModel* model = typed->m_UnitSpineModel.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Playing(model), "01_Idle loop");
    EXPECT_EQ(model->GetPlayer()->Skeleton()->SkinName(), "B");
    ASSERT_NE(model->GetRootBone(), nullptr);
    ASSERT_NE(model->GetMidBone(), nullptr);
    ASSERT_NE(model->GetHeadBone(), nullptr);
    // The model wears skin B, and the head bone found is the one that carries the same letter.
    EXPECT_EQ(model->GetHeadBone()->Name(), "UI_B");
    EXPECT_EQ(Playing(plain->m_UnitSpineModel.Get()), "Idle loop");
    EXPECT_EQ(plain->m_UnitSpineModel->GetPlayer()->Skeleton()->SkinName(), "A");

    // The same character again keeps the skeleton and only resets it; the cache holds one entry per number.
    const size_t cached = UnitSpineModel::SkeletonCacheSize();
    // The pointer is kept to show that the skeleton is the same object and not an equal new one.
    engine::spine::Skeleton* skeleton = model->GetPlayer()->Skeleton();
    // Another clip is started first, so that the return to the idle below proves the reset.
    model->SetAnimation("01_Struck", false, 0.2f);
    EXPECT_EQ(Playing(model), "01_Struck");
    model->SetAnimation(typed);
    EXPECT_EQ(model->GetPlayer()->Skeleton(), skeleton);
    EXPECT_EQ(Playing(model), "01_Idle loop");
    EXPECT_EQ(UnitSpineModel::SkeletonCacheSize(), cached);
    UnitSpineModel::ClearSkeletonCache();
    EXPECT_EQ(UnitSpineModel::SkeletonCacheSize(), 0u);
    // After the clearing, setting the same unit again fills the cache with its one entry.
    model->SetAnimation(typed);
    EXPECT_EQ(UnitSpineModel::SkeletonCacheSize(), 1u);

    // A skin already worn changes nothing; a monster's animation change without a clip does nothing.
    model->SetAnimation("01_Struck", false, 0.2f);
    // The Struck clip still playing afterwards is the sign that the skin was not applied anew.
    model->SetSkinChange("B");
    EXPECT_EQ(Playing(model), "01_Struck");
    model->SetAnimationChange(kUnitState::Guard);
    EXPECT_EQ(Playing(model), "01_Struck");
}

TEST_F(UnitSpineModelTest, AFacePlaysOnceOnItsOwnTrackAndAMissingFaceChangesNothing) {
    UnitSpineModel* model = StandAlone(0);
    // A one-shot clip on track 0 would reveal a missing face that reset the model. Face_05 is not
    // in the data, Face_03 is.
    model->SetAnimation("Struck", false, 0);
    model->SetFaceAnimation(kLDUnitState::Face_05, 10101);
    EXPECT_EQ(Playing(model), "Struck");
    EXPECT_EQ(Playing(model, 1), "");
    model->SetFaceAnimation(kLDUnitState::Face_03, 10101);
    // A face that exists also puts the body back to its idle on track 0, while the face itself
    // takes track 1.
    EXPECT_EQ(Playing(model), "Idle loop");
    EXPECT_EQ(Playing(model, 1), "Face_03");
    // 0.5 s outlasts the face's 0.3 s, so track 1 is empty again and the idle goes on.
    RunFor(0.5);
    EXPECT_EQ(Playing(model, 1), "");
    EXPECT_EQ(Playing(model), "Idle loop");
}

} // namespace
