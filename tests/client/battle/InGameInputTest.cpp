/*
 * Taps the battle screen through the input driver and checks which units become targets and when a
 * touch starts the cool-down. The fixture brings battle 101003 to a manual turn of esper 10101
 * with input unblocked and both monsters present. Tests then choose a skill, tap a monster or a
 * button, and read the target list and the cool-down state. Cool-down is measured in real time, so
 * tests either wait it out with WaitSinceAccepted or clear clickDelay. The last test checks that a
 * projectile flies at the first target.
 */
#include <gtest/gtest.h>

#include "client/battle/InGameInputManager.h"
#include "client/battle/Projectile.h"
#include "client/battle/CameraManager.h"
#include "client/battle/UnitFixture.h"
#include "client/battle/UnitSpineModel.h"
#include "engine/input/InputDriver.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

// 101003 at a manual turn of esper 10101, waiting for the player, with its two monsters on the field.
class InGameInputTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(101003, {10101, 0, 10102, 0});
        Info().InGameAuto = false;
        Info().isCurBattleTurn = false;
        Info().isCurBattleWave = false;
        // Ends the turns of other units until esper 10101 is the first entry that has not yet
        // acted. The list is copied on each pass because RemoveFirstUnit changes the turn order.
        // The limit of 8 keeps the loop from running forever.
        for (int guard = 0; guard < 8; ++guard) {
            auto list = Characters().GetTurnList();
            auto next = std::find_if(list.begin(), list.end(), [](const UnitBaseData& e) { return !e.isActionTurnEnd; });
            ASSERT_NE(next, list.end());
            if (next->isPlayer && next->m_Cuid == 10101) break;
            Characters().RemoveFirstUnit();
        }
        // Makes the entry found above the acting unit, so it has to come after the loop. The three
        // seconds that follow let the turn's opening play out, and the asserts confirm that the
        // battle now waits for input.
        ASSERT_TRUE(Characters().SetActionTurneChange());
        actor = Characters().UnitisActionTurn();
        ASSERT_NE(actor, nullptr);
        GameStateManager::Instance()->ChangeState(kGameState::ActionTurn);
        RunFor(3);
        ASSERT_EQ(MachineState(), kGameState::ActionTurn);
        ASSERT_EQ(Info().GetInputBlockReasons(), InputBlockReason::None);
        monsters = Characters().GetUnitType(false);
        ASSERT_EQ(monsters.size(), 2u);
        input = engine::FindObjectOfType<InGameInputManager>();
        ASSERT_NE(input, nullptr);
    }
    // Taps the middle of the unit's touch box on screen.
    static void TapOn(UnitBase* unit) {
        // The tap goes through the real camera: the centre of the collider's world bounds is
        // turned into a screen point. A failed ASSERT here leaves just this helper and not the
        // test that called it.
        auto* collider = unit->m_UnitSpineModel->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(collider, nullptr);
        const engine::Rect box = collider->Bounds();
        const engine::Vector3 screen =
            engine::Camera::Main()->WorldToScreenPoint({box.x + box.width / 2, box.y + box.height / 2, 0});
        ASSERT_TRUE(engine::InputDriver::TapAt({screen.x, screen.y}));
    }
    // Steps until the next tap's press lands `seconds` after the last accepted one.
    void WaitSinceAccepted(double seconds) {
        // clickDelay holds the end of the cool-down, so taking the cool time off gives the moment
        // of the last accepted touch. With a touch at 10.0 and 0.3 asked for, the press is due at
        // 10.3. The loop looks one frame ahead because the press lands a frame after the tap
        // begins, and 1e-6 absorbs rounding.
        const double pressAt = input->clickDelay - InGameInputManager::kCLICK_COOL_TIME + seconds;
        while (engine::Time::RealtimeSinceStartup() + engine::InputDriver::FrameSeconds() < pressAt - 1e-6)
            Frame(engine::InputDriver::FrameSeconds());
    }
    std::vector<uint64_t> Targets() const {
        std::vector<uint64_t> ids;
        // Empty entries in the target list are skipped, so the ids compared are those of existing
        // units.
        for (const auto& unit : Characters().m_TargetUnitList)
            if (unit) ids.push_back(unit->m_Suid);
        return ids;
    }

    UnitBase* actor = nullptr;
    std::vector<UnitBase*> monsters;
    InGameInputManager* input = nullptr;
};

TEST_F(InGameInputTest, AcceptedTouchesAreHalfASecondApartInRealTime) {
    // With no skill chosen, the first accepted touch has to pick the actor's normal attack as well
    // as the target.
    Characters().m_skillData = nullptr;
    TapOn(monsters[1]);
    EXPECT_EQ(Targets(), std::vector<uint64_t>{monsters[1]->m_Suid});
    EXPECT_EQ(Characters().m_skillData, Skill(actor->actorDataInfo->BaseSkillGroup.NormalAttack)) << "the normal attack by default";
    EXPECT_TRUE(input->isClickCoolTime());

    WaitSinceAccepted(0.3);
    TapOn(monsters[0]);
    EXPECT_EQ(Targets(), std::vector<uint64_t>{monsters[1]->m_Suid}) << "0.3 s later: ignored";

    WaitSinceAccepted(0.5);
    TapOn(monsters[0]);
    EXPECT_EQ(Targets(), std::vector<uint64_t>{monsters[0]->m_Suid}) << "0.5 s later: taken";

    // A wide skill at enemies takes every living one, wherever the touch lands.
    WaitSinceAccepted(0.5);
    Characters().m_skillData = Skill(101013);
    TapOn(monsters[0]);
    EXPECT_EQ(Targets(), (std::vector<uint64_t>{monsters[0]->m_Suid, monsters[1]->m_Suid}));
}

TEST_F(InGameInputTest, IgnoredTouchesStartNoCoolDownButARefusedTargetDoes) {
    // A copy is changed, so the shared table row keeps its own target type. The battle points at
    // this local while its case runs; choosing 101011 after the loop replaces that pointer.
    SkillData selectedAlly = *Skill(101011);
    selectedAlly.Target = TargetType::SelectedAlly;
    struct Case {
        const char* what;
        bool automatic;
        const SkillData* skill;
        bool coolDown;
    };
    // Puts monster 1 in the list as a known target. The taps all go to monster 0, so any selection
    // that slipped through would change the list.
    Characters().SetTargetClear(monsters[1]);
    for (const Case& c : {Case{"automatic battle", true, Skill(101011), false},
                          Case{"a wide skill at allies", false, Skill(101022), false},
                          Case{"an enemy under a skill at a chosen ally", false, &selectedAlly, true}}) {
        // Ends the cool-down of the case before, so a touch is judged by its own case and
        // isClickCoolTime shows whether this touch started one.
        input->clickDelay = 0;
        Info().InGameAuto = c.automatic;
        Characters().m_skillData = c.skill;
        TapOn(monsters[0]);
        EXPECT_EQ(input->isClickCoolTime(), c.coolDown) << c.what;
        EXPECT_EQ(Targets(), std::vector<uint64_t>{monsters[1]->m_Suid}) << c.what << ": no selection";
    }
    Info().InGameAuto = false;
    input->clickDelay = 0;
    Characters().m_skillData = Skill(101011);
    Info().SetInputBlockReasons(InputBlockReason::BlockingPopup);
    TapOn(monsters[0]);
    EXPECT_EQ(Targets(), std::vector<uint64_t>{monsters[1]->m_Suid}) << "a blocked input selects nothing";
}

TEST_F(InGameInputTest, ATapOnTheScreensButtonsStaysOnTheScreen) {
    UIBattleHud* screen = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    ASSERT_NE(screen, nullptr);
    // The HUD is shown, as during a manual turn.
    CameraManager::Instance()->SetUICameraView(true);
    Characters().SetTargetClear(monsters[1]);
    input->clickDelay = 0;
    Characters().m_skillData = Skill(101013);  // wide, at enemies
    // The speed button is two objects that take turns being active, and the tap must go to the
    // visible one. The flag is remembered because a tap that reached the button flips it.
    engine::SceneObject* speed = screen->speedBtn_On->ActiveInHierarchy() ? screen->speedBtn_On.Get() : screen->speedBtn_Off.Get();
    const bool before = screen->speedBtn_On->ActiveSelf();
    ASSERT_TRUE(engine::InputDriver::Tap(speed));
    Frame(kFRAME);
    EXPECT_NE(screen->speedBtn_On->ActiveSelf(), before) << "the button took the tap";
    EXPECT_EQ(Targets(), std::vector<uint64_t>{monsters[1]->m_Suid}) << "no enemy marked by a tap on the screen";
    EXPECT_FALSE(input->isClickCoolTime());
    // The field under no widget still takes it.
    TapOn(monsters[0]);
    EXPECT_EQ(Targets(), (std::vector<uint64_t>{monsters[0]->m_Suid, monsters[1]->m_Suid}));
}

TEST_F(InGameInputTest, AProjectileSteersItsBodyTowardsTheFirstTarget) {
    // The target must be set before the projectile's first frame, since that is when it picks the
    // first target by itself.
    Characters().SetTargetClear(monsters[0]);
    engine::SceneObject* shot = engine::SceneObject::Create("Projectile");
    // The shot starts 6 to the left of the target and 8 above it, a distance of 10. The velocity
    // expected below, (6, -8), points straight at the target with a speed of 10.
    shot->GetTransform()->SetPosition(monsters[0]->GetTransform()->Position() + engine::Vector3(-6, 8, 0));
    auto* body = shot->AddComponent<engine::Rigidbody2D>();
    Projectile* projectile = shot->AddComponent<Projectile>();
    Frame(kFRAME);
    EXPECT_EQ(projectile->target.Get(), monsters[0]->GetTransform());
    EXPECT_NEAR(body->Velocity().x, 6, 1e-3);
    EXPECT_NEAR(body->Velocity().y, -8, 1e-3);
    projectile->SetTarget(actor);
    EXPECT_EQ(projectile->mainUnitBase.Get(), actor);
}

} // namespace
