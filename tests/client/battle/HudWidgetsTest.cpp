/*
 * Starts a real battle, pokes its HUD widgets and reads back what they show: the turn-order strip,
 * the character slot, the HP bars, the floating numbers and the skill tooltip. The fixture begins
 * the battle and keeps Seorin's slot; a test then uses the widgets of that battle or builds its
 * own under the HUD. Tests call widget methods directly, or write unit and record fields first and
 * let the widget read them again. Animated values are read after time has been stepped by Frame or
 * RunFor, so the order of steps and expectations is part of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/battle/BattleHudTemplates.h"
#include "client/battle/BuffFixture.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/HudQueries.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudDamage.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace {

// The HUD widgets of a started battle, fed as the battle feeds them.
class HudWidgetsTest : public BuffTest {
protected:
    // The base fixture must be up before Begin can start the battle, and the slot exists only once
    // the battle does. A failed ASSERT here keeps gtest from running the test body, so the tests
    // use slot without checking it again.
    void SetUp() override {
        BuffTest::SetUp();
        Begin(101003, {10101, 0, 10102, 0});
        slot = seorin->GetBattleHudCharacter();
        ASSERT_NE(slot, nullptr);
    }
    // Instantiates a template under the battle's HUD and returns the wanted component. The result
    // is null both when the template can't be made and when it lacks that component, so callers
    // should assert on it before use.
    template <typename T>
    T* Make(const char* path) {
        engine::SceneObject* obj = engine::Instantiate(path, hud->GetTransform());
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // A missing image reads as -1. No expected fill is negative, so the comparison fails with a
    // clear value instead of crashing on a null pointer.
    static float FillOf(const engine::Image* image) { return image ? image->FillAmount() : -1; }
    // Builds a bare turn-list entry with just the fields that the strip and its portraits are
    // tested on; the rest keep their defaults. The player's data info is not among them, so a test
    // that needs a player's portrait sets it afterwards.
    static UnitBaseData Entry(uint64_t suid, bool isPlayer, int cuid, int spwActorID = 0, std::string resourceType = "") {
        UnitBaseData entry;
        entry.m_Suid = suid;
        entry.isPlayer = isPlayer;
        entry.m_Cuid = cuid;
        entry.spwActorID = spwActorID;
        entry.m_ActorResourceType = std::move(resourceType);
        return entry;
    }
    // A strip of its own, filled with six entries.
    UIBattleHudOrder* SixSlotStrip() {
        // The entries get suids 100 to 105 in order, so a slot's suid minus 100 is its starting
        // place. Even suids are players and odd ones are monsters. The tests below rely on both
        // the numbering and the count of six.
        UIBattleHudOrder* strip = BuildBattleHudOrder(hud->GetTransform(), "Strip");
        std::vector<UnitBaseData> entries;
        for (uint64_t i = 0; i < 6; ++i) entries.push_back(Entry(100 + i, i % 2 == 0, 19001, 19001, "A"));
        strip->SetInitOrderTurn(entries);
        return strip;
    }
    // Takes a slot that must not be null. The strip is vertical, so the tests follow movement by y
    // alone; a smaller y is further down.
    static float Y(const UIBattleHudOrderSlot* s) { return s->GetTransform()->AnchoredPosition().y; }

    UIBattleHudCharacterSlot* slot = nullptr;
};

// ---- Turn-order strip ----------------------------------------------------------------

TEST_F(HudWidgetsTest, TheStripCapturesNinePlacesAndSlotsEndOnThemAfterAnAction) {
    // The strip has nine places for six entries, so the captured places don't depend on how many
    // slots are filled. The list is copied, which keeps the later comparisons tied to the
    // positions as they were before the removal.
    UIBattleHudOrder* strip = SixSlotStrip();
    const std::vector<engine::Vector2> places = strip->m_ListOfSlotPos;
    ASSERT_EQ(places.size(), 9u);
    // The layout's places, then three more down the strip's direction, each one slot further on.
    for (size_t i = 1; i < places.size(); ++i) {
        // Going down the strip lowers y by one spacing per place, while x stays that of the first
        // place.
        EXPECT_FLOAT_EQ(places[i].y, places[i - 1].y - UIBattleHudOrder::kSLOT_SPACING) << i;
        EXPECT_FLOAT_EQ(places[i].x, places[0].x) << i;
    }
    // The Ref is taken before the removal because the list lets go of the slot at once while its
    // object lives on to play its exit. The Ref turns false when the object is destroyed, which is
    // how the end of that exit is seen.
    engine::Ref<UIBattleHudOrderSlot> acted = strip->m_OrderSlotList.front();
    strip->RemoveFirstSlot();
    ASSERT_EQ(strip->m_OrderSlotList.size(), 5u);
    // The two extra frames leave room for the last animation step and for the destruction that
    // follows it.
    RunFor(UIBattleHudOrder::kREMOVE_DURATION + 2 * kFRAME);
    EXPECT_FALSE(acted) << "the acted slot rose out and went";
    for (size_t i = 0; i < strip->m_OrderSlotList.size(); ++i) {
        // Each remaining slot has moved up one place: suid 101 started at place 1 and now stands
        // at place 0, 102 at place 1, and so on to 105 at place 4.
        EXPECT_FLOAT_EQ(Y(strip->m_OrderSlotList[i].Get()), places[i].y) << i;
        EXPECT_EQ(strip->m_OrderSlotList[i]->m_suid, 101 + i);
    }
}

TEST_F(HudWidgetsTest, ADeathRemovesTheRightSlotAndRelaysAFewFramesLater) {
    UIBattleHudOrder* strip = SixSlotStrip();
    const std::vector<engine::Vector2> places = strip->m_ListOfSlotPos;
    // Suid 103 sits at index 3, so this Ref watches the same slot that RemoveSlot looks up by suid
    // on the next line.
    engine::Ref<UIBattleHudOrderSlot> dead = strip->m_OrderSlotList[3];
    strip->RemoveSlot(103);
    std::vector<uint64_t> left;
    for (const auto& s : strip->m_OrderSlotList) left.push_back(s->m_suid);
    // The list closes the gap immediately and keeps its order, although the dead slot's object is
    // still on screen playing its clip.
    EXPECT_EQ(left, (std::vector<uint64_t>{100, 101, 102, 104, 105}));
    ASSERT_TRUE(dead) << "it plays its dead clip first";
    EXPECT_TRUE(dead->m_Animation->IsPlaying(UIBattleHudOrderSlot::kCLIP_DEAD));
    // Before the delay nothing moves; after it the first slot rises and the rest close up.
    RunFor(UIBattleHudOrder::kDEAD_RELAYOUT_DELAY - kFRAME);
    // Index 3 now holds suid 104, which started at place 4 and must still stand there. The list
    // has changed but the positions wait for the delay.
    EXPECT_FLOAT_EQ(Y(strip->m_OrderSlotList[3].Get()), places[4].y);
    EXPECT_FLOAT_EQ(Y(strip->m_OrderSlotList[0].Get()), places[0].y);
    // One frame completes the delay, the dead duration covers the move, and two more frames let
    // the final step and the destruction happen.
    RunFor(kFRAME + UIBattleHudOrder::kDEAD_DURATION + 2 * kFRAME);
    EXPECT_FALSE(dead);
    // After a death the first slot ends one spacing above place 0, unlike after a normal action.
    // The others take the place of their new index, so 104 ends at place 3 and 105 at place 4.
    EXPECT_FLOAT_EQ(Y(strip->m_OrderSlotList[0].Get()), places[0].y + UIBattleHudOrder::kSLOT_SPACING);
    for (size_t i = 1; i < strip->m_OrderSlotList.size(); ++i) EXPECT_FLOAT_EQ(Y(strip->m_OrderSlotList[i].Get()), places[i].y) << i;
}

TEST_F(HudWidgetsTest, ASlotDestroyedElsewhereIsDroppedAndAClearKeepsThePlaces) {
    UIBattleHudOrder* strip = SixSlotStrip();
    // The object is destroyed behind the strip's back, so the list still holds an entry for it.
    // The relayout has to drop that entry, taking the list from six to five, and must not log an
    // error while doing so.
    engine::Object::Destroy(strip->m_OrderSlotList[2]->GetSceneObject());
    Frame(kFRAME);
    engine::LogCapture log;
    strip->UpdateSlotLayout();
    EXPECT_EQ(strip->m_OrderSlotList.size(), 5u);
    strip->ClearOrderView();
    Frame(kFRAME);
    // The frame before these checks lets the destroyed slot objects leave the hierarchy. Slots and
    // children are gone, but the nine places stay, because the next round is laid out on them.
    EXPECT_TRUE(strip->m_OrderSlotList.empty());
    EXPECT_TRUE(strip->m_CurrentOrder->Children().empty());
    EXPECT_EQ(strip->m_ListOfSlotPos.size(), 9u);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);
    // The next round's slots take the places captured once.
    strip->SetInitOrderTurn({Entry(7, true, 10101)});
    ASSERT_EQ(strip->m_OrderSlotList.size(), 1u);
    EXPECT_FLOAT_EQ(Y(strip->m_OrderSlotList[0].Get()), strip->m_ListOfSlotPos[0].y);
}

TEST_F(HudWidgetsTest, ASlotsPortraitAndColoursFollowItsEntry) {
    struct Case {
        UnitBaseData entry;
        bool challenge;
        const char* face;
    };
    UnitBaseData player = Entry(1, true, 10101);
    // The player's entry gets its data info from the live unit.
    player.m_ActorDataInfo = Characters().GetUnitCuid(10101, true)->actorDataInfo;
    // The cases pin how the portrait name is built. A player's has no suffix. A monster's ends in
    // its resource type, and an empty or blank type falls back to CH01. In the challenge case the
    // two ids differ, 19001 against 19002, and the name takes spwActorID, giving 19002_A.
    for (const Case& c : {Case{player, false, "BattleHudOrderSlotFace_10101"},
                          Case{Entry(2, false, 19001, 19001, ""), false, "BattleHudOrderSlotFace_19001_CH01"},
                          Case{Entry(3, false, 19001, 19001, "  "), false, "BattleHudOrderSlotFace_19001_CH01"},
                          Case{Entry(4, false, 19001, 19001, "B"), false, "BattleHudOrderSlotFace_19001_B"},
                          Case{Entry(5, false, 19001, 19002, "A"), true, "BattleHudOrderSlotFace_19002_A"}})
        EXPECT_EQ(UIBattleHudOrderSlot::FaceName(c.entry, c.challenge), c.face) << c.entry.m_Suid;

    UIBattleHudOrder* strip = BuildBattleHudOrder(hud->GetTransform(), "Strip");
    // The first entry is the one whose turn it is, here the player. The monster behind it waits,
    // so one strip shows both looks.
    strip->SetInitOrderTurn({player, Entry(4, false, 19001, 19001, "B")});
    UIBattleHudOrderSlot* acting = strip->m_OrderSlotList[0].Get();
    UIBattleHudOrderSlot* waiting = strip->m_OrderSlotList[1].Get();
    EXPECT_EQ(hud::SpriteOf(acting->m_OrderSlotFace.Get()), "BattleHudOrderSlotFace_10101");
    EXPECT_EQ(hud::SpriteOf(waiting->m_OrderSlotFace.Get()), "BattleHudOrderSlotFace_19001_B");
    // Colour follows the side: blue for the player's inner line, dark red for the monster's
    // background. Size and brightness follow the turn: the acting slot is 93 by 66 and carries the
    // current-order mark, while the waiting one is 77 by 56 with a greyed face.
    EXPECT_EQ(acting->m_SpriteInnerLine->GetColor(), ColorHelper::HexToColor("5583A3").ToColor());
    EXPECT_EQ(waiting->m_OrderSlotBg->ColorA, ColorHelper::HexToColor("761F1F").ToColor());
    EXPECT_TRUE(hud::Shown(acting->m_CurrentOrder.Get()));
    EXPECT_FALSE(hud::Shown(waiting->m_CurrentOrder.Get()));
    EXPECT_EQ(acting->m_OrderSlotBg->GetTransform()->SizeDelta(), engine::Vector2(93, 66));
    EXPECT_EQ(waiting->m_OrderSlotBg->GetTransform()->SizeDelta(), engine::Vector2(77, 56));
    EXPECT_EQ(waiting->m_OrderSlotFace->GetColor(), ColorHelper::HexToColor("767676").ToColor());
}

// ---- Character slot ----------------------------------------------------------------------

TEST_F(HudWidgetsTest, TheSlotShowsItsUnitsPointsAsTextsAndFills) {
    struct Case {
        int maxHp, hp;
        const char* text;
        float fill;
    };
    // The second case has a maximum of 0: the text still shows both numbers as they are, and the
    // fill is 0 instead of the result of a division by zero. The first gives 500/1000 = 0.5.
    for (const Case& c : {Case{1000, 500, "500/1000", 0.5f}, Case{0, 500, "500/0", 0}, Case{1000, 0, "0/1000", 0}}) {
        seorin->_MaxHp = c.maxHp;
        seorin->_CurrentHp = c.hp;
        // InitData reads the unit's points when it is called, so the fields have to be written
        // before it.
        slot->InitData(seorin);
        EXPECT_EQ(hud::Read(slot->TextHpGauge.Get()), c.text);
        EXPECT_FLOAT_EQ(FillOf(slot->m_HpImage.Get()), c.fill) << c.text;
    }
    EXPECT_EQ(slot->Index, 10101);
    EXPECT_EQ(hud::SpriteOf(slot->m_CurrentCharacter.Get()), "BattleHudFace_10101");
    EXPECT_EQ(hud::SpriteOf(slot->m_ChargingIcon.Get()), "Icon_Battle_Ultimate_10101");
    EXPECT_EQ(hud::SpriteOf(slot->m_ElementalImage.Get()), "Common_Enforce");
    // Mental points at 0 show the burst mark.
    seorin->_MaxBp = 100;
    slot->InitData(seorin);
    // The argument is the points left, not the loss: passing 40 with a maximum of 100 reads
    // "40/100", and passing 0 brings up the burst mark.
    slot->SetTakeBpDamage(40);
    EXPECT_EQ(hud::Read(slot->TextBpGauge.Get()), "40/100");
    EXPECT_FALSE(hud::Shown(slot->m_Burst.Get()));
    slot->SetTakeBpDamage(0);
    EXPECT_TRUE(hud::Shown(slot->m_Burst.Get()));
}

TEST_F(HudWidgetsTest, TheGaugeCountsAsFullWithinATenThousandth) {
    struct Case {
        float fill;
        int currentHp;
        bool full, particles;
    };
    // The tolerance is 0.0001: 0.99995 is 0.00005 short of full and counts, while 0.9998 is 0.0002
    // short and does not. The third case is full with 0 HP: the button is still enabled, but the
    // particles stay off.
    for (const Case& c : {Case{0.99995f, 100, true, true}, Case{0.9998f, 100, false, false}, Case{1, 0, true, false},
                          Case{0.3f, 100, false, false}}) {
        slot->CurrentHp = c.currentHp;
        slot->SetUltimateGauge(c.fill);
        EXPECT_EQ(slot->ulChargingSkillButton->IsInteractable(), c.full) << c.fill;
        ASSERT_NE(slot->elementalObj.Get(), nullptr);
        EXPECT_EQ(hud::Shown(slot->elementalObj.Get()), c.particles) << c.fill << " " << c.currentHp;
        // The slider and the image keep the exact value given. A gauge that counts as full at
        // 0.99995 is not rounded up to 1.
        EXPECT_FLOAT_EQ(slot->ChargeSlider(), c.fill);
        EXPECT_FLOAT_EQ(FillOf(slot->m_ChargingImage.Get()), c.fill);
    }
    // Every slot drives its own copy of the charge material.
    UIBattleHudCharacterSlot* other = ara->GetBattleHudCharacter();
    ASSERT_NE(other, nullptr);
    // The last case left this slot at 0.3. Were the material shared, setting the other slot to 0.1
    // would change the value read back here as well.
    other->SetUltimateGauge(0.1f);
    EXPECT_NE(other->m_ChargingImage->GetMaterial(), slot->m_ChargingImage->GetMaterial());
    EXPECT_FLOAT_EQ(slot->ChargeSlider(), 0.3f);
}

TEST_F(HudWidgetsTest, ABuffWithoutAnEffectShowsNoIconAndItsRemovalFindsNone) {
    // Buff 3025 has no effect to show, so the record itself is valid but must not lead to an icon.
    // With no icon in the list, the buff row stays hidden too.
    const auto record = Made(seorin, seorin, 300016, 3025, Buff::kVALUE::AddUp, 1);
    ASSERT_NE(record, nullptr);
    engine::LogCapture log;
    slot->AddBuffUI(record);
    EXPECT_TRUE(slot->m_BattleHudBuffList.empty());
    EXPECT_FALSE(hud::Shown(slot->m_buffObj.Get()));
    // Removing a record that never got an icon must be harmless. A removal that finds an icon
    // writes an Info line, so a count of zero shows that nothing was matched.
    slot->RemoveBuffUI(record);
    EXPECT_EQ(log.CountContaining("버프 UI 제거", engine::kLOG_LEVEL::Info), 0);
    // An icon keeps no record of such a buff either.
    UIBattleHudBuff* icon = Make<UIBattleHudBuff>(UIBattleHudBuff::kTEMPLATE_PATH);
    ASSERT_NE(icon, nullptr);
    icon->InitData(record);
    EXPECT_EQ(icon->m_buffData, nullptr);
    EXPECT_FALSE(icon->GetSceneObject()->ActiveSelf());
}

TEST_F(HudWidgetsTest, OnlyTheFirstBurstIconTakesTheBerserkLookAndEitherRemovalResetsTheCount) {
    // Two records of the same buff 3024 that differ in their skill, 1 and 2. Each gets its own
    // icon, so icons are not merged by buff id.
    const auto first = Made(seorin, seorin, 1, 3024, Buff::kVALUE::RageUp, 1000);
    const auto second = Made(seorin, seorin, 2, 3024, Buff::kVALUE::RageUp, 1000);
    ASSERT_TRUE(first && second);
    slot->AddBuffUI(first);
    slot->AddBuffUI(second);
    ASSERT_EQ(slot->m_BattleHudBuffList.size(), 2u);
    EXPECT_EQ(slot->berserkCount, 2);
    UIBattleHudBuff* berserk = slot->m_BattleHudBuffList[0].Get();
    // The berserk look uses the debuff frame even though the record is a RageUp, and its picture
    // comes from the skill that gave the buff. The second icon raises the count to 2 but keeps its
    // debuff frame hidden.
    EXPECT_TRUE(hud::Shown(berserk->m_deBuffObj.Get()));
    EXPECT_FALSE(hud::Shown(berserk->m_buffObj.Get()));
    EXPECT_EQ(hud::SpriteOf(berserk->m_debuffIconImage.Get()), Skill(1)->IconPath);
    EXPECT_FALSE(hud::Shown(slot->m_BattleHudBuffList[1]->m_deBuffObj.Get()));
    EXPECT_TRUE(hud::Shown(slot->m_buffObj.Get()));
    engine::LogCapture log;
    slot->RemoveBuffUI(second);
    // The count goes straight from 2 to 0 when one of the two is removed, while the first icon is
    // still listed. It is a reset and not a decrement, so it can't be read as the number of burst
    // icons present.
    EXPECT_EQ(slot->berserkCount, 0);
    EXPECT_EQ(log.CountContaining("[BuffManager] BattleHudBuff(Clone) 버프 UI 제거", engine::kLOG_LEVEL::Info), 1);
    // Removing the last icon empties the list and hides the row that held it.
    slot->RemoveBuffUI(first);
    EXPECT_TRUE(slot->m_BattleHudBuffList.empty());
    EXPECT_FALSE(hud::Shown(slot->m_buffObj.Get()));
}

TEST_F(HudWidgetsTest, ANegativeIconsCountFollowsItsRecordOnSlotsAndBars) {
    // An esper shows its buffs in its character slot and a monster on its HP bar. The same steps
    // run on both, so the two displays must behave alike.
    for (UnitBase* unit : {seorin, crawler}) {
        const auto record = Made(crawler, unit, 101012, 3002, Buff::kVALUE::RageDown, 1000);
        ASSERT_NE(record, nullptr);
        unit->ApplyBuff(record);
        // A reference, not a copy: the lookup after RemoveBuff has to see the list as it is then.
        const UIBattleHudBuff::IconList& icons =
            unit->isPlayer ? unit->GetBattleHudCharacter()->m_BattleHudBuffList : unit->m_UIBattleHudHpBar->m_BattleHudBuffList;
        UIBattleHudBuff* icon = hud::IconOf(icons, 3002);
        ASSERT_NE(icon, nullptr) << unit->isPlayer;
        // The icon holds the very record the unit was given. That is why changing the record's
        // duration below is enough for ShowDuration to show the new count.
        EXPECT_EQ(icon->m_buffData, record);
        EXPECT_EQ(hud::SpriteOf(icon->m_debuffIconImage.Get()), "Debuff_DefDown");
        EXPECT_EQ(hud::Count(icon), "2") << unit->isPlayer;
        // The count falls from the initial 2 to 1, then to 0. Zero is shown as an empty text and
        // not as "0".
        for (int left : {1, 0}) {
            record->duration = left;
            BuffManager::ShowDuration(unit, *record);
            EXPECT_EQ(hud::Count(icon), left > 0 ? std::to_string(left) : "") << unit->isPlayer << left;
        }
        unit->RemoveBuff(record);
        EXPECT_EQ(hud::IconOf(icons, 3002), nullptr);
    }
}

// The battle's block query reads true while input is blocked; the slot reads it so.
TEST_F(HudWidgetsTest, TheSlotsButtonsActOnlyWhileInputIsNotBlocked) {
    int ultimate = 0, target = 0;
    slot->OnUltimateSkillClicked = [&ultimate](UIBattleHudCharacterSlot*) { ++ultimate; };
    slot->OnTargetClicked = [&target](UIBattleHudCharacterSlot*) { ++target; };
    GameStateManager::Instance()->ChangeState(kGameState::ActionTurn);
    MakeActor(seorin);
    // The acting slot's ultimate click is expected to get through, so the battle is put into an
    // action turn with Seorin as actor and no attack under way before the cases run.
    Info().IsAttackIng = false;
    struct Case {
        InputBlockReason stored;
        bool acting;
        int ultimate, target;
    };
    // With no block reason, an acting slot passes on both clicks, and a slot that is not acting
    // passes on just the target click. A blocking popup stops both, even for the acting slot.
    for (const Case& c : {Case{InputBlockReason::None, true, 1, 1}, Case{InputBlockReason::None, false, 0, 1},
                          Case{InputBlockReason::BlockingPopup, true, 0, 0}}) {
        Info().SetInputBlockReasons(c.stored);
        ASSERT_EQ(Info().IsInputAllowed(), c.stored != InputBlockReason::None);
        slot->m_attkCurrent = c.acting;
        // Both counters restart for each case, so each expected number is the clicks of that case
        // alone.
        ultimate = target = 0;
        slot->HandleUltimateSkillButtonClicked();
        slot->HandleTargetButtonClicked();
        EXPECT_EQ(ultimate, c.ultimate) << static_cast<int>(c.stored) << c.acting;
        EXPECT_EQ(target, c.target) << static_cast<int>(c.stored) << c.acting;
    }
}

// ---- HP bar ----------------------------------------------------------------------------------

TEST_F(HudWidgetsTest, AnOverkillEmptiesTheFutureFillAtOnceAndSlidesTheOthers) {
    UIBattleHudHpBar* boss = Make<UIBattleHudHpBar>("Prefabs/InGame/BattleHud/BossMonsterInformation");
    ASSERT_NE(boss, nullptr);
    boss->InitBoss("Fluid Mass", 100, true);
    boss->SetHp(1000);
    EXPECT_EQ(hud::Read(boss->textNameHP.Get()), "100%");
    // 1500 damage on 1000 HP must stop at 0. The future fill and the text jump to the result at
    // once, while the other two fills start sliding from 1.
    boss->TakeDamage(1500);
    EXPECT_FLOAT_EQ(FillOf(boss->futureHealthBar.Get()), 0);
    EXPECT_FLOAT_EQ(FillOf(boss->currentHealthBar.Get()), 1);
    EXPECT_EQ(hud::Read(boss->textNameHP.Get()), "0%");
    EXPECT_FALSE(boss->isDone);
    RunFor(0.25);
    // The slide takes half a second, so after 0.25 s the current fill has gone halfway, from 1 to
    // 0.5. The pre-damage fill trails it: 1 - 0.85 * 0.5 = 0.575. The tolerance of 0.06 allows for
    // the frame steps.
    EXPECT_NEAR(FillOf(boss->currentHealthBar.Get()), 0.5f, 0.06f);
    EXPECT_NEAR(FillOf(boss->preDamageHealthBar.Get()), 1 - 0.85f * 0.5f, 0.06f);
    // This makes 0.55 s in total, just past the end of the slide, so all three fills must have
    // arrived exactly at 0.
    RunFor(0.3);
    for (const engine::Image* fill : {boss->futureHealthBar.Get(), boss->currentHealthBar.Get(), boss->preDamageHealthBar.Get()})
        EXPECT_FLOAT_EQ(FillOf(fill), 0);
    EXPECT_TRUE(boss->isDone);

    // The percentage is truncated.
    boss->SetHp(10000);
    // 2345 of 10000 is 23.45 percent. The second check leaves 10000 - 7601 = 2399, or 23.99
    // percent, which rounding would show as 24. SetHp in between refills the bar, so the damage
    // counts from full.
    boss->SeturrentHp(2345);
    EXPECT_EQ(hud::Read(boss->textNameHP.Get()), "23%");
    boss->SetHp(10000);
    boss->TakeDamage(7601);
    EXPECT_EQ(hud::Read(boss->textNameHP.Get()), "23%");
}

TEST_F(HudWidgetsTest, ASecondHitSlidesOnFromWhereTheFirstStopped) {
    UIBattleHudHpBar* bar = crawler->m_UIBattleHudHpBar.Get();
    ASSERT_NE(bar, nullptr);
    bar->SetHp(1000);
    bar->ResetHealthUI();
    // 400 of 1000 leaves 0.6. Halfway through the slide the current fill has dropped from 1 to
    // about 0.8, and the second hit arrives there.
    bar->TakeDamage(400);
    RunFor(0.25);
    const float reached = FillOf(bar->currentHealthBar.Get());
    const float preReached = FillOf(bar->preDamageHealthBar.Get());
    EXPECT_NEAR(reached, 0.8f, 0.06f);
    bar->TakeDamage(200);
    // The second hit brings the target to 600 - 200 = 400 HP, or 0.4, and the future fill shows it
    // at once.
    EXPECT_FLOAT_EQ(FillOf(bar->futureHealthBar.Get()), 0.4f);
    EXPECT_FLOAT_EQ(FillOf(bar->currentHealthBar.Get()), reached) << "no jump back to the first hit's start";
    RunFor(0.25);
    // The second hit starts a new slide of full length from the reached value. With 0.8 reached,
    // halfway to 0.4 is 0.6.
    EXPECT_NEAR(FillOf(bar->currentHealthBar.Get()), reached + (0.4f - reached) * 0.5f, 0.06f);
    EXPECT_LT(FillOf(bar->preDamageHealthBar.Get()), preReached);
    // 0.55 s after the second hit both fills must rest exactly on 0.4, with nothing left over from
    // the first slide.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(FillOf(bar->currentHealthBar.Get()), 0.4f);
    EXPECT_FLOAT_EQ(FillOf(bar->preDamageHealthBar.Get()), 0.4f);
}

TEST_F(HudWidgetsTest, HidingABarDuringItsSlideCallsBackAtOnceAndLeavesItShown) {
    UIBattleHudHpBar* bar = crawler->m_UIBattleHudHpBar.Get();
    ASSERT_NE(bar, nullptr);
    bar->GetSceneObject()->SetActive(true);
    bar->SetHp(1000);
    bar->TakeDamage(1000);
    RunFor(0.1);
    // The alpha before the hide request is kept for comparison. If the hide clip had played, the
    // alpha would differ once its length has passed.
    const float shown = bar->GetComponent<engine::CanvasGroup>()->Alpha();
    int hidden = 0;
    bar->BattleHpBarHide([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(bar->IsAnimating()) << "the slide goes on";
    RunFor(kHP_BAR_CLIP_LENGTH + 2 * kFRAME);
    // Still 1: the callback ran at once and must not run a second time after a clip's length.
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::CanvasGroup>()->Alpha(), shown);

    // Once the slide is over, hiding plays the hide clip and calls back at its end.
    RunFor(1);
    ASSERT_FALSE(bar->IsAnimating());
    bar->BattleHpBarHide([&hidden] { ++hidden; });
    // No longer immediate: the counter stays at 1 until the clip has ended, then rises to 2 with
    // the alpha at 0.
    EXPECT_EQ(hidden, 1);
    RunFor(kHP_BAR_CLIP_LENGTH + 2 * kFRAME);
    EXPECT_EQ(hidden, 2);
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
}

TEST_F(HudWidgetsTest, WeaknessIconsComeOncePerElementAndLightOnlyForThem) {
    UIBattleHudHpBar* bar = crawler->m_UIBattleHudHpBar.Get();
    ASSERT_NE(bar, nullptr);
    // The crawler's weaknesses give one icon each for Enforce and Nature. The child count confirms
    // that no extra icon objects were made beside the dictionary's two.
    bar->InitWeakType(crawler);
    std::vector<kELEMENTAL> elements;
    for (const auto& [element, icon] : bar->m_weakenssDict) elements.push_back(element);
    EXPECT_EQ(elements, (std::vector<kELEMENTAL>{kELEMENTAL::Enforce, kELEMENTAL::Nature}));
    EXPECT_EQ(bar->m_weaknessRoot->Children().size(), 2u);
    // The crawler is not weak to Control, so no icon matches and none may light up.
    bar->InitShowWeakType(kELEMENTAL::Control);
    for (const auto& [element, icon] : bar->m_weakenssDict) EXPECT_FALSE(icon->IsOn());
    bar->InitShowWeakType(kELEMENTAL::Nature);
    EXPECT_TRUE(bar->GetWeakType(kELEMENTAL::Nature)->IsOn());
    EXPECT_EQ(hud::SpriteOf(bar->GetWeakType(kELEMENTAL::Nature)->m_EnemyImageWeaknessOn.Get()), "Common_Nature");
    // Hiding switches the icons off but keeps them in the dictionary, so they can still be looked
    // up and lit again.
    bar->HideAllWeakTypes();
    EXPECT_FALSE(bar->GetWeakType(kELEMENTAL::Nature)->IsOn());
    // Control (5) is named by its number in the sprite table.
    UIBattleHudWeakType* icon = Make<UIBattleHudWeakType>(UIBattleHudWeakType::kTEMPLATE_PATH);
    icon->SetWeakTypeData(kELEMENTAL::Control);
    EXPECT_EQ(hud::SpriteOf(icon->m_buffIconSprite.Get()), "Common_Regulation");
    // A unit without a spawner row gets no icons.
    UIBattleHudHpBar* other = Make<UIBattleHudHpBar>("Prefabs/InGame/BattleHud/BattleHudHpBar");
    other->InitWeakType(seorin);
    EXPECT_TRUE(other->m_weakenssDict.empty());
}

// ---- Floating numbers and the skill tooltip -------------------------------------------------

TEST_F(HudWidgetsTest, EachDamageTypeShowsItsLookAndPlaysItsSound) {
    struct Case {
        kGameDamageType type;
        const char* shown;
        int sound;
    };
    // Each expected text names the labels that are visible, in the order the loop below collects
    // them. Sound 0 means that none was played, as with the heal and mental types. The value 42 is
    // no known type and must show nothing and stay silent.
    const Case cases[] = {
        {kGameDamageType::Normal, "normal 12", 5028},
        {kGameDamageType::Miss, "miss 12", 5026},
        {kGameDamageType::Critical, "critical 12", 5030},
        {kGameDamageType::Weakness, "weak normal 12", 5029},
        {kGameDamageType::MissWeakness, "weak miss 12", 5027},
        {kGameDamageType::CriticalWeakness, "weak critical 12", 5031},
        {kGameDamageType::HealPlus, "hp + 12", 0},
        {kGameDamageType::HealMinus, "hp - 12", 0},
        {kGameDamageType::MentalPlus, "bp + 12", 0},
        {kGameDamageType::MentalMinus, "bp - 12", 0},
        {static_cast<kGameDamageType>(42), "", 0},
    };
    for (const Case& c : cases) {
        UIBattleHudDamage* number = Make<UIBattleHudDamage>("Prefabs/InGame/BattleHud/BattleHudDamage");
        ASSERT_NE(number, nullptr);
        // Clears the last played sound, so a silent type reads 0 and not the key of the case
        // before it.
        ForgetEffectSounds();
        number->SetDamage(c.type, 12);
        std::string shown;
        // Joins the visible parts with single spaces and skips empty ones, so "weak" followed by
        // "normal 12" becomes "weak normal 12".
        auto add = [&shown](const std::string& part) {
            if (!part.empty()) shown += shown.empty() ? part : " " + part;
        };
        // Normal and miss numbers count as shown when they have text. The weakness mark, the
        // critical number and the four signed pairs are judged by their object's visibility
        // instead. An unexpected extra part would end up in the string and fail the comparison.
        if (hud::Shown(number->m_Weakge.Get())) add("weak");
        add(hud::Read(number->m_NormalDamage.Get()).empty() ? "" : "normal " + hud::Read(number->m_NormalDamage.Get()));
        add(hud::Read(number->m_MissDamage.Get()).empty() ? "" : "miss " + hud::Read(number->m_MissDamage.Get()));
        if (hud::Shown(number->m_Critical.Get())) add("critical " + hud::Read(number->m_CriticalDamage.Get()));
        for (const auto& [label, sign, amount] : {std::tuple{"hp", number->m_Hp, number->m_HpText}, std::tuple{"hp", number->m_MinusHp, number->m_MinusHpText},
                                                  std::tuple{"bp", number->m_Bp, number->m_BpText}, std::tuple{"bp", number->m_MinusBp, number->m_MinusBpText}})
            if (hud::Shown(sign.Get())) add(std::string(label) + " " + hud::Read(sign.Get()) + " " + hud::Read(amount.Get()));
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.type);
        EXPECT_EQ(LastEffectKey(), c.sound) << static_cast<int>(c.type);
        engine::Object::Destroy(number->GetSceneObject());
    }
}

TEST_F(HudWidgetsTest, ANumberRisesAtItsSpeedAndGoesAfterItsTime) {
    // A sixteenth is exact in binary, so the summed frame times carry no rounding error and the
    // number ends on a precise frame.
    constexpr float kSTEP = 1.0f / 16;
    UIBattleHudDamage* number = Make<UIBattleHudDamage>("Prefabs/InGame/BattleHud/BattleHudDamage");
    ASSERT_NE(number, nullptr);
    number->moveSpeed = 50;
    engine::Ref<engine::SceneObject> obj = number->GetSceneObject();
    const float start = number->GetTransform()->LocalPosition().y;
    // 1.5 s in sixteenths is 24 frames. The loop runs 23 of them, for a rise of 50 / 16 * 23 =
    // 71.875 with the number still there. The frame after it reaches 1.5 s and puts the number
    // away.
    const int frames = static_cast<int>(UIBattleHudDamage::kDESTROY_TIME / kSTEP);
    for (int i = 1; i < frames; ++i) Frame(kSTEP);
    ASSERT_TRUE(obj);
    EXPECT_FLOAT_EQ(number->GetTransform()->LocalPosition().y - start, 50 * kSTEP * (frames - 1));
    Frame(kSTEP);
    ASSERT_TRUE(obj) << "put away for the next number, not destroyed";
    EXPECT_FALSE(obj->ActiveInHierarchy()) << "gone from the screen after 1.5 s, having risen 75";
}

TEST_F(HudWidgetsTest, TheTooltipShowsEachSkillsKindAndBuffs) {
    // The texts must be loaded before the tooltip is filled, as the expected kind and name come
    // from the same tables.
    LoadBundleTexts();
    UIToolTip* tip = Make<UIToolTip>("Prefabs/Common/ToolTip");
    ASSERT_NE(tip, nullptr);
    tip->InitToolTip(true);
    const TextManager* texts = TextManager::Instance();
    struct Case {
        int skill;
        int kindText;
        std::vector<std::string> icons;
    };
    // In order: a Passive skill leaves the previous kind.
    for (const Case& c : {Case{101012, 310010, {"Debuff_DefDown"}}, Case{101011, 310009, {}}, Case{101013, 310011, {}},
                          Case{101014, 310011, {"Buff_AtkUp"}}, Case{201011, 310021, {"Buff_AtkUp"}}}) {
        const SkillData* skill = Skill(c.skill);
        ASSERT_NE(skill, nullptr) << c.skill;
        // The same tooltip is refilled for each skill, so the icons of the previous skill have to
        // go. 101011 follows a skill with an icon and must end with none.
        tip->SetSkillInfo(*skill);
        Frame(kFRAME);
        // Without this check a missing text would be empty on both sides and the comparison would
        // pass.
        ASSERT_FALSE(texts->GetBundleText(c.kindText).empty());
        EXPECT_EQ(hud::Read(tip->textType.Get()), texts->GetBundleText(c.kindText)) << c.skill;
        EXPECT_EQ(hud::Read(tip->textName.Get()), texts->GetBundleText(skill->Index_DESC)) << c.skill;
        std::vector<std::string> icons;
        for (const auto& icon : tip->m_BattleHudBuffList) {
            const bool buffLook = hud::Shown(icon->m_buffObj.Get());
            // An icon shows either its buff or its debuff frame, and the picture is read from the
            // frame that is visible.
            icons.push_back(hud::SpriteOf(buffLook ? icon->m_buffIconImage.Get() : icon->m_debuffIconImage.Get()));
            // These icons describe what a skill would give, so there is no live buff record behind
            // them.
            EXPECT_EQ(icon->m_buffData, nullptr);
        }
        EXPECT_EQ(icons, c.icons) << c.skill;
        EXPECT_EQ(hud::Shown(tip->m_buffObj.Get()), !c.icons.empty()) << c.skill;
        EXPECT_EQ(tip->m_buffObj->GetTransform()->Children().size(), c.icons.size()) << c.skill;
    }
}

} // namespace
