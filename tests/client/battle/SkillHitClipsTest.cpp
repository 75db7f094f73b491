/*
 * Plays the hit clips of skill timelines through a director, one game frame at a time, and checks
 * when they fire, whom they hit and what they do to the turn, the cameras and the HP bars. Most
 * tests build a timeline with a single clip, run it for a set time, and then read BattleLog lines,
 * unit fields or CameraManager. The acting unit, the current skill and the target list are shared
 * battle state that the clips read, so they must be set before a clip plays. A closing clip also
 * changes that state: its action end empties the target list. One test calls the closing clip's
 * frame processing directly, without a running director, to compare bar positions after single
 * changes.
 */
#include <gtest/gtest.h>

#include "client/battle/SkillHitClips.h"
#include "client/battle/CameraManager.h"
#include "client/battle/UnitFixture.h"
#include "client/battle/UnitSpineModel.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/render/Camera.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonPlayer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Screen.h"

namespace {

// 101003 up to the Start state; esper 10101 acts with its ultimate on both monsters.
class SkillHitClipsTest : public SampleUnitsTest {
protected:
    void SetUp() override {
        // The base fixture runs first because the lines below use the units it provides. The actor
        // and its skill are set before the list is filled.
        SampleUnitsTest::SetUp();
        MakeActor(seorin);
        Arm(seorin, 101013);
        Characters().SetMultiTargets(Characters().GetUnitType(false));
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on two
        // targets being present.
        ASSERT_EQ(Characters().m_TargetUnitList.size(), 2u);
    }
    // A director on a new object playing one clip of the kind, from 0 for `length` seconds.
    static engine::PlayableDirector* Director(const char* kind, double length) {
        auto timeline = std::make_shared<engine::TimelineAsset>("Test_Ultimate");
        timeline->AddTrack("Spine Track", kind).AddClip({"Clip", 0, length, {{"timeLineStart", "First"}}});
        engine::PlayableDirector* director = engine::SceneObject::Create("Ultimate")->AddComponent<engine::PlayableDirector>();
        // With this mode the director stops by itself at the end of the timeline, which the tests
        // read as the Stopped state.
        director->SetExtrapolationMode(engine::kDIRECTOR_WRAP_MODE::None);
        director->SetPlayableAsset(timeline);
        return director;
    }
    // Game seconds from now until the log gains a line with the prefix, or -1 within `limit`.
    static double SecondsUntilLine(const std::string& prefix, double limit) {
        // Counted first, because the log keeps the lines of earlier plays and only a new one may
        // end the wait.
        const int before = BattleLog::Instance()->Count(prefix);
        const double begin = engine::Time::TimeSinceStart();
        // Time moves in whole frames, so the result is rounded up to the frame in which the line
        // appeared. The limit is checked before each frame, so the last one may run slightly past
        // it.
        while (engine::Time::TimeSinceStart() - begin < limit) {
            Frame(kFRAME);
            if (BattleLog::Instance()->Count(prefix) > before) return engine::Time::TimeSinceStart() - begin;
        }
        return -1;
    }
};

TEST_F(SkillHitClipsTest, AClipFiresItsHitsOncePerPlayAtItsLeadBeforeTheEnd) {
    struct Case {
        const char* kind;
        const char* line;
        double fireAt;
    };
    // Both clips last 2 s. The main kind fires 0.1 s before the end, at 1.9 s, and the closing
    // kind 0.5 s before it, at 1.5 s.
    for (const Case& c : {Case{SkillHitClips::kMAIN_TRACK_KIND, "clip main", 1.9},
                          Case{SkillHitClips::kEND_TRACK_KIND, "clip end", 1.5}}) {
        engine::PlayableDirector* director = Director(c.kind, 2.0);
        const std::string line = std::string(c.line) + " " + BattleLog::Name(*seorin) + " -> monster";
        for (int play = 0; play < 2; ++play) {
            // Filled again for each play, since the closing clip's previous play has emptied the
            // list and a hit without targets logs no line.
            Characters().SetMultiTargets(Characters().GetUnitType(false));
            // The second round plays the same director again, which shows that having fired once
            // does not silence the clip in a later play.
            director->Play();
            const double seconds = SecondsUntilLine(line, 3);
            // Half a frame on either side leaves room for just the frame nearest the due time. A
            // hit one frame early or late is a whole kFRAME off and fails.
            EXPECT_GT(seconds, c.fireAt - kFRAME / 2) << c.kind << " play " << play;
            EXPECT_LT(seconds, c.fireAt + kFRAME / 2) << c.kind << " play " << play;
            // Long enough for the closing clip's action end, which clears the targets.
            RunFor(3);
            EXPECT_EQ(director->State(), engine::kPLAY_STATE::Stopped) << c.kind;
            // The log is not cleared between plays, so the total grows by one each time: 1 after
            // the first play, 2 after the second. A clip that fired again on a later frame would
            // push it higher.
            EXPECT_EQ(BattleLog::Instance()->Count(line), play + 1) << c.kind << ": once per play";
        }
    }
}

TEST_F(SkillHitClipsTest, TheMainClipHitsEveryTargetAndTheClosingClipEndsTheAction) {
    std::vector<UnitBase*> monsters = Characters().GetUnitType(false);
    std::vector<int> hpBefore;
    for (UnitBase* monster : monsters) {
        // Cleared beforehand, so that finding it set afterwards can only come from the clip's hit.
        // The HP values are kept in the same order as the monsters and compared by index.
        monster->isCollisionHandled = false;
        hpBefore.push_back(monster->_CurrentHp);
    }
    Director(SkillHitClips::kMAIN_TRACK_KIND, 1.0)->Play();
    // The hit is due at 0.9 s in this 1 s clip. Running one frame past the end also covers the
    // director's stop.
    RunFor(1 + kFRAME);
    for (size_t i = 0; i < monsters.size(); ++i) {
        EXPECT_TRUE(monsters[i]->isCollisionHandled) << monsters[i]->m_Suid;
        EXPECT_LT(monsters[i]->_CurrentHp, hpBefore[i]) << monsters[i]->m_Suid;
    }
    // The main clip's hits leave the turn to the closing clip.
    RunFor(2);
    // About three seconds have passed since Play and the state is still Start, so the main clip
    // alone does not finish the action.
    EXPECT_EQ(MachineState(), kGameState::Start);

    Director(SkillHitClips::kEND_TRACK_KIND, 1.0)->Play();
    // The closing hit comes at 0.5 s. The rest of the time lets the action end that follows it run
    // through, and the count of 1 shows that the turn result is entered once, not once for each
    // target.
    RunFor(4);
    EXPECT_EQ(BattleLog::Instance()->Count("state TurnResult"), 1);
}

TEST_F(SkillHitClipsTest, TheClipTakesTheActingUnitAsItsCasterWhenItIsBuilt) {
    engine::PlayableDirector* director = Director(SkillHitClips::kMAIN_TRACK_KIND, 2.0);
    // Evaluate is enough to build the clip behaviours. No time has to pass and nothing has to fire
    // for the caster to be set.
    director->Evaluate();
    auto clips = director->GetClipBehaviours();
    // Fatal, because the next line indexes the first element.
    ASSERT_EQ(clips.size(), 1u);
    auto* clip = dynamic_cast<SpineAnimationPosition*>(clips[0]);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Caster(), seorin);
    EXPECT_EQ(clip->obj.Get(), seorin->GetSceneObject());
    EXPECT_EQ(clip->timeLineStart, kTIMELINE::First);
    // Stopping lets the next Evaluate build a new behaviour. The caster is taken at that moment,
    // so the change of actor shows up only in the new one, and the pointer is fetched again
    // instead of reusing the old one.
    director->Stop();

    MakeActor(ara);
    director->Evaluate();
    clip = dynamic_cast<SpineAnimationPosition*>(director->GetClipBehaviours().at(0));
    EXPECT_EQ(clip->Caster(), ara);
}

TEST_F(SkillHitClipsTest, EveryEsperHasAnUltimateWithAMainAndAClosingClip) {
    for (int esper : kULTIMATE_ESPERS) {
        auto ultimate = ResourcesLoad::LoadUltimateSkillEffect(true, esper);
        // The assertions in this loop leave the whole test, so after one failure the remaining
        // espers go unchecked. The id in the message tells which one it was.
        ASSERT_NE(ultimate, nullptr) << esper;
        engine::SceneObject* instance = engine::Instantiate(*ultimate);
        engine::PlayableDirector* director = instance->GetComponent<engine::PlayableDirector>();
        ASSERT_NE(director, nullptr) << esper;
        ASSERT_NE(director->PlayableAsset(), nullptr) << esper;
        int main = 0, end = 0;
        // Without this there would be no behaviours to count, as the director has not been played.
        director->Evaluate();
        for (engine::PlayableBehaviour* behaviour : director->GetClipBehaviours()) {
            // Each behaviour is tried against both types. The expected counts need the two types
            // to be unrelated: if the closing type derived from the main one, it would be counted
            // twice and main would be 2.
            if (dynamic_cast<SpineAnimationPosition*>(behaviour)) ++main;
            if (dynamic_cast<SpineAnimationPositionEnd*>(behaviour)) ++end;
        }
        EXPECT_EQ(main, 1) << esper;
        EXPECT_EQ(end, 1) << esper;
        EXPECT_NE(director->PlayableAsset()->FindTrack("Spine Track"), nullptr) << esper;
        EXPECT_NE(director->PlayableAsset()->FindTrack("Spine End Track"), nullptr) << esper;
        // Removed at once, so the instances do not pile up in the scene while the loop goes
        // through the espers.
        engine::Object::DestroyImmediate(instance);
    }
}

TEST_F(SkillHitClipsTest, AMalformedPayloadIsReportedAndTheClipStillFires) {
    struct Case {
        const char* what;
        nlohmann::ordered_json payload;
    };
    // Three ways to be wrong: a value of the wrong JSON type, a position name that is not known,
    // and a position number outside the range. Each must return false and also fill in the error
    // text.
    for (const Case& c : {Case{"a number for a text", {{"animationReference", 3}}},
                          Case{"an unknown position", {{"timeLineStart", "Last"}}},
                          Case{"a position out of range", {{"timeLineStart", 9}}}}) {
        engine::TimelineClip clip{"Clip", 0, 1, c.payload};
        SpineSkillClipAsset asset;
        std::string error;
        EXPECT_FALSE(SpineSkillClipAsset::FromClip(clip, asset, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    SpineSkillClipAsset asset;
    std::string error;
    // A position may be given by number as well as by name. Here 2 reads as Middle, while the 9
    // above is refused.
    ASSERT_TRUE(SpineSkillClipAsset::FromClip({"Clip", 0, 1, {{"timeLineStart", 2}, {"boneName", ""}}}, asset, error)) << error;
    EXPECT_EQ(asset.timeLineStart, kTIMELINE::Middle);
    EXPECT_EQ(asset.boneName, "root");

    auto timeline = std::make_shared<engine::TimelineAsset>("Broken");
    // The same kind of mistake, now played through a director: the bad field is reported, but it
    // must not cost the skill its hit.
    timeline->AddTrack("Spine Track", SkillHitClips::kMAIN_TRACK_KIND).AddClip({"Clip", 0, 1, {{"boneName", false}}});
    engine::PlayableDirector* director = engine::SceneObject::Create("Broken")->AddComponent<engine::PlayableDirector>();
    director->SetPlayableAsset(timeline);
    // The capture has to exist before Play, or a message logged while the clip is being built
    // would be missed.
    engine::LogCapture log;
    director->Play();
    RunFor(1 + kFRAME);
    // Exactly one message for the whole play, so the payload is not reported again on every frame.
    EXPECT_EQ(log.CountContaining("\"boneName\" is not a text"), 1);
    EXPECT_EQ(BattleLog::Instance()->Count("clip main"), 1);
}

TEST_F(SkillHitClipsTest, OnlyTheFirstMainClipOfAnEnemyTargetedSkillFramesTheTargets) {
    CameraManager& cameras = *CameraManager::Instance();
    struct Case {
        int skill;
        const char* timeLineStart;
        bool targetCamera;
    };
    // Only 101011 with First turns the target camera on. The other rows change one thing from it,
    // either the skill or the position, and each change alone is enough to keep the camera off.
    for (const Case& c : {Case{101011, "First", true}, Case{101013, "First", false}, Case{101011, "Middle", false},
                          Case{300012, "First", false}}) {
        Characters().m_skillData = Skill(c.skill);
        // Each round starts from the opposite of what the clip may bring about: target camera off,
        // wide object shown, 2D UI camera off. Without this, a result left by the round before
        // could pass for the clip's own work.
        cameras.SetSkillTargetCamera(false);
        cameras.multipleTarget->SetActive(true);
        cameras.Set2DUICameraView(false);
        auto timeline = std::make_shared<engine::TimelineAsset>("Framing");
        timeline->AddTrack("Spine Track", SkillHitClips::kMAIN_TRACK_KIND).AddClip({"Clip", 0, 0.5, {{"timeLineStart", c.timeLineStart}}});
        engine::PlayableDirector* director = engine::SceneObject::Create("Framing")->AddComponent<engine::PlayableDirector>();
        director->SetExtrapolationMode(engine::kDIRECTOR_WRAP_MODE::None);
        director->Play(timeline);
        // With its 0.1 s lead the hit falls at 0.4 s, inside this run.
        RunFor(0.5);
        EXPECT_EQ(cameras.IsSkillTargetCameraOn(), c.targetCamera) << c.skill << " " << c.timeLineStart;
        // A wide skill's framing keeps the wide object hidden; the others leave it alone.
        const bool wideFramed = c.skill == 101013;
        EXPECT_EQ(cameras.multipleTarget->ActiveSelf(), !wideFramed) << c.skill;
        EXPECT_TRUE(cameras.GetUICamera()->GetSceneObject()->ActiveSelf()) << "the 2D UI camera comes on with the hit";
    }
}

TEST_F(SkillHitClipsTest, TheClosingClipEndsTheSkillCameraASecondAfterItsHitEvenWithoutTargets) {
    CameraManager& cameras = *CameraManager::Instance();
    Characters().m_skillData = Skill(101011);
    // The list is emptied on purpose: the end of the skill camera must not depend on there being
    // anyone to hit.
    Characters().TargetClear();
    cameras.SetSkillTargetCamera(true);
    Director(SkillHitClips::kEND_TRACK_KIND, 1.0)->Play();
    // The hit is due at 0.5 s and the camera ends 1 s later, at 1.5 s. This run stops one frame
    // short of that, and the two frames below carry the time past it, so the change is pinned to a
    // narrow window.
    RunFor(0.5 + 1 - kFRAME);
    EXPECT_TRUE(cameras.IsSkillTargetCameraOn());
    RunFor(2 * kFRAME);
    EXPECT_FALSE(cameras.IsSkillTargetCameraOn());
    EXPECT_EQ(BattleLog::Instance()->Count("clip end " + BattleLog::Name(*seorin) + " -> monster"), 0) << "no targets, no hits";
}

TEST_F(SkillHitClipsTest, AFrameLongerThanTheClipStillFiresItOnce) {
    engine::PlayableDirector* director = Director(SkillHitClips::kMAIN_TRACK_KIND, 0.2);
    director->Play();
    // The hit is due at 0.1 s and the clip ends at 0.2 s, so this single 0.3 s frame jumps over
    // both. A clip that fired only on a frame landing between them would miss its hit.
    Frame(0.3f);
    EXPECT_EQ(BattleLog::Instance()->Count("clip main"), 1);
    EXPECT_EQ(director->State(), engine::kPLAY_STATE::Stopped);
}

// The closing clip keeps the monsters' HP bars and target marks over their heads on every frame
// it processes, and leaves them alone on a frame where nothing they follow moved. Whatever
// changed since the frame before, the bars stand where a fresh placement puts them.
TEST_F(SkillHitClipsTest, TheClosingClipKeepsTheMonstersBarsWhereAFreshPlacementPutsThem) {
    auto timeline = std::make_shared<engine::TimelineAsset>("Test_Follow");
    engine::TrackAsset& track = timeline->AddTrack("Spine Track", SkillHitClips::kEND_TRACK_KIND);
    // Long enough that no processed frame reaches the hit.
    track.AddClip({"Clip", 0, 100, {}});
    engine::PlayableDirector* director = engine::SceneObject::Create("Follow")->AddComponent<engine::PlayableDirector>();
    // The playable is put together by hand and the director is not played, so a frame is processed
    // only when the test asks for it and no game time passes between a change and the check.
    const engine::Playable playable(*director, track, track.GetClips().front(), 0);
    SpineAnimationPositionEnd clip;

    const std::vector<UnitBase*> monsters = Characters().GetAllUnitIsPlayer(false);
    UnitSpineModel* model = crawler->m_UnitSpineModel.Get();
    // The cases below change each of these, so the crawler must start with a model, a bar and a
    // mark, and must not be a boss.
    ASSERT_TRUE(model && crawler->m_HpBar && crawler->m_Target && !crawler->isBoss);
    engine::spine::Bone* head = model->FindBone("UI_B");
    ASSERT_NE(head, nullptr);
    engine::Camera* main = engine::Camera::Main();
    engine::Camera* ui = CameraManager::Instance()->GetUICamera();
    ASSERT_TRUE(main && ui);
    engine::Transform* bar = crawler->m_HpBar->GetTransform();
    // A second camera to take the main camera's tag, a second mark to take the crawler's.
    engine::SceneObject* other = engine::SceneObject::Create("OtherCamera");
    other->AddComponent<engine::Camera>();
    // Stands apart from the main camera, so that handing over the tag changes where the bars are
    // drawn.
    other->GetTransform()->SetPosition(main->GetTransform()->Position() + engine::Vector3(4, 1, 0));
    engine::SceneObject* otherMark = engine::SceneObject::Create("OtherMark");
    // Created under the bar's present parent and shifted by 50 and 30, so a bar that keeps its
    // local position on moving here ends up somewhere else.
    engine::SceneObject* otherParent = engine::SceneObject::CreateUI("OtherBarParent", bar->Parent());
    otherParent->GetTransform()->SetAnchoredPosition({50, 30});

    // Flattens the placement into one list of numbers, always in the same unit order, so two
    // moments can be compared as a whole. A monster with both a bar and a mark adds nine: the
    // bar's x, y and scale, the mark's position and the head position. The comparison is exact, so
    // following must give the very same floats as a fresh placement.
    auto placed = [&] {
        std::vector<float> at;
        for (UnitBase* monster : monsters) {
            if (engine::SceneObject* hpBar = monster->m_HpBar.Get()) {
                const engine::Vector2 p = hpBar->GetTransform()->AnchoredPosition();
                at.insert(at.end(), {p.x, p.y, hpBar->GetTransform()->LocalScale().x});
            }
            if (engine::SceneObject* mark = monster->m_Target.Get()) {
                const engine::Vector3 p = mark->GetTransform()->Position();
                at.insert(at.end(), {p.x, p.y, p.z});
            }
            at.insert(at.end(), {monster->headWorldPosition.x, monster->headWorldPosition.y, monster->headWorldPosition.z});
        }
        return at;
    };
    auto process = [&] { clip.ProcessFrame(playable, {}, nullptr); };

    struct Change {
        const char* name;
        bool moves; // the bars and marks stand elsewhere afterwards
        std::function<void()> apply;
    };
    // Read before any change, as it serves both to widen the screen and to restore it at the end.
    const engine::Vector2 screen = engine::Screen::Size();
    // The cases run in this order on the same scene and are not undone. The last one relies on the
    // crawler having been made a boss just before it.
    const Change changes[] = {
        {"nothing", false, [] {}},
        {"the main camera moves", true, [&] { main->GetTransform()->SetPosition(main->GetTransform()->Position() + engine::Vector3(0.5f, 0, 0)); }},
        {"the main camera's projection", true,
         [&] {
             // Only one of the two values affects a camera, depending on its mode, so the case
             // changes the one in use.
             if (main->Orthographic()) main->SetOrthographicSize(main->OrthographicSize() * 1.2f);
             else main->SetFieldOfView(main->FieldOfView() + 5);
         }},
        {"the main camera's viewport", true, [&] { main->SetViewportRect({0, 0, 0.8f, 1}); }},
        {"the screen's size", true, [&] { engine::Screen::SetResolution(static_cast<int>(screen.x) + 100, static_cast<int>(screen.y)); }},
        {"another camera is the main one", true,
         [&] {
             // The old camera gives up the tag first, so that the two never carry it together and
             // the lookup of the main camera has one answer.
             main->GetSceneObject()->SetTag("Untagged");
             other->SetTag(engine::Camera::kMAIN_CAMERA_TAG);
         }},
        {"the UI camera moves", true, [&] { ui->GetTransform()->SetPosition(ui->GetTransform()->Position() + engine::Vector3(0, 0.3f, 0)); }},
        {"the UI camera's projection", true,
         [&] {
             if (ui->Orthographic()) ui->SetOrthographicSize(ui->OrthographicSize() * 1.1f);
             else ui->SetFieldOfView(ui->FieldOfView() + 3);
         }},
        {"the UI camera's near plane", true, [&] { ui->SetNearClipPlane(ui->NearClipPlane() + 0.25f); }},
        {"the model moves", true, [&] { model->GetTransform()->SetLocalPosition(model->GetTransform()->LocalPosition() + engine::Vector3(0.4f, 0, 0)); }},
        {"the head bone moves", true,
         [&] {
             head->Y += 20;
             // Changing the bone's local Y has no effect on its world position until the
             // skeleton's world transforms are computed again.
             model->GetPlayer()->Skeleton()->UpdateWorldTransform();
         }},
        {"the bar's parent moves", true, [&] { bar->Parent()->SetLocalPosition(bar->Parent()->LocalPosition() + engine::Vector3(7, 0, 0)); }},
        {"the bar moves to another parent", true, [&] { bar->SetParent(otherParent->GetTransform(), false); }},
        // Put where the old one stood: only a fresh placement moves it there.
        {"the mark is another object", false, [&] { crawler->m_Target = otherMark; }},
        // A boss's bar stays where it is: pushed aside, then followed again once it is no boss.
        {"the crawler is a boss", true,
         [&] {
             crawler->isBoss = true;
             bar->SetAnchoredPosition(bar->AnchoredPosition() + engine::Vector2(40, 0));
         }},
        {"the crawler is no boss again", true, [&] { crawler->isBoss = false; }},
    };
    for (const Change& change : changes) {
        // Twice: the first places the bars, the second finds them settled.
        process();
        process();
        const std::vector<float> before = placed();
        change.apply();
        process();
        const std::vector<float> shown = placed();
        // This is the reference placement. It must come after the clip's result has been read,
        // because it moves the bars itself and would hide one that the clip had failed to move.
        for (UnitBase* monster : monsters) monster->UpdateHpBarPositionOnce();
        EXPECT_EQ(placed(), shown) << change.name;
        if (change.moves) EXPECT_NE(shown, before) << change.name << " moves nothing: the case shows no fault";
        else EXPECT_EQ(shown, before) << change.name;
    }
    // The resolution is set through a static call and not on an object of this test, so it is put
    // back here.
    engine::Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

} // namespace
