/*
 * Drives hits, heals, floating numbers, hit sounds and target marks through the units' own calls,
 * and reads the results from their fields, the HUD, the battle log and the clear data. The damage
 * tests first call MakeActor and Arm, because the unit holding the turn can decide whom a hit is
 * credited to, and because Arm also replaces the skill data that all units share. HP is often
 * raised or set by hand so that a limit is either out of reach or reached on purpose. The tests of
 * floating numbers compare the list of shown numbers before and after a call to find the one it
 * added.
 */
#include "client/battle/HudQueries.h"
#include <gtest/gtest.h>

#include <sstream>

#include "client/battle/CameraManager.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UnitFixture.h"
#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/ui/UIDump.h"

namespace {

// Damage intake and hit feedback on the units of 101003's first wave.
class UnitIntakeTest : public SampleUnitsTest {
protected:
    void SetUp() override {
        SampleUnitsTest::SetUp();
        // A fixed seed gives whatever draws from the battle's generator the same sequence on each
        // run.
        engine::Random::Battle().Seed(7);
    }
    // One hit's HP loss on the target.
    static int Hit(UnitBase* atk, UnitBase* target, bool addAttack, int hitCount) {
        // SetTargetHpBar changes the HP in place, so the loss is a difference of two readings. It
        // is 0 for a hit that does not land, and it cannot exceed the HP the target had left, so
        // exact comparisons need a target with HP to spare.
        const int before = target->_CurrentHp;
        target->SetTargetHpBar(atk, target, addAttack, hitCount, true);
        return before - target->_CurrentHp;
    }

    // The number of `now` that `before` lacks.
    static UIBattleHudDamage* Newest(const std::vector<UIBattleHudDamage*>& now, const std::vector<UIBattleHudDamage*>& before) {
        // Numbers are told apart by pointer, so `before` has to be taken just ahead of the call
        // that shows the new one. With several new numbers the first found is returned, with none
        // a null pointer.
        for (UIBattleHudDamage* number : now)
            if (std::find(before.begin(), before.end(), number) == before.end()) return number;
        return nullptr;
    }
};

TEST_F(UnitIntakeTest, TheBaseDamageIsSharedOutOverTheHitsAndAnAddedAttackTakesItWhole) {
    MakeActor(seorin);
    Arm(seorin, 101011);
    // A million HP keeps the losses below from being cut short at 0 and the crawler alive through
    // all the hits.
    crawler->_MaxHp = crawler->_CurrentHp = 1000000;
    for (int hits : {1, 2, 3, 7}) {
        const int lost = Hit(seorin, crawler, false, hits);
        // The division is an integer one and drops the remainder: a base of 100 would cost 14 a
        // hit over 7 hits, 98 in all.
        EXPECT_EQ(lost, crawler->TargeDmage / hits) << hits;
        EXPECT_GT(crawler->TargeDmage, 0) << hits;
    }
    // The whole damage of the type, not the base over the hits.
    kGameDamageType type = kGameDamageType::Normal;
    const int whole = Helper::BattleFormulaHelper::DmageHelper(101011, seorin, crawler, type);
    // The hit count of 3 has no effect here, since an added attack is not divided.
    EXPECT_EQ(Hit(seorin, crawler, true, 3), whole);
    EXPECT_GT(whole, crawler->TargeDmage / 3);
    // The first pass of the loop had one hit and so took the undivided base; the record is the
    // larger of that and the added attack.
    EXPECT_EQ(Info().clearData->maxDamage, std::max(whole, crawler->TargeDmage));
    // A monster's bar follows its HP; an esper's slot its HP and mental points.
    EXPECT_FLOAT_EQ(crawler->m_UIBattleHudHpBar->m_currentHealth, static_cast<float>(crawler->_CurrentHp));
    // The shared skill data still holds Seorin's skill, so the crawler is armed before it strikes.
    Arm(crawler, 190011);
    MakeActor(crawler);
    ASSERT_GT(Hit(crawler, seorin, false, 1), 0);
    EXPECT_EQ(seorin->GetBattleHudCharacter()->CurrentHp, seorin->_CurrentHp);
    EXPECT_EQ(seorin->GetBattleHudCharacter()->CurrentBp, seorin->_CurrentBp);
    // HP never goes below 0.
    seorin->TakeDamage(crawler, seorin, kGameDamageType::Normal, seorin->_CurrentHp + 50, seorin->_MaxBp + 5, false);
    // Both amounts passed were larger than what was left, by 50 for the HP, and both values stop
    // at 0 instead of turning negative.
    EXPECT_EQ(seorin->_CurrentHp, 0);
    EXPECT_EQ(seorin->_CurrentBp, 0);
    EXPECT_TRUE(hud::Shown(seorin->GetBattleHudCharacter()->m_Burst.Get()));
}

TEST_F(UnitIntakeTest, WhichHitsLandAndWhoTheirAttackerIs) {
    struct Case {
        const char* what;
        int skill;
        int hitCount;
        bool addAttack;
        bool lands;
    };
    MakeActor(seorin);
    for (const Case& c : {Case{"a normal attack", 101011, 1, false, true}, Case{"no hits", 101011, 0, false, false},
                          Case{"a passive skill", 101014, 1, false, false},
                          Case{"a passive skill as an added attack", 101014, 1, true, true},
                          // A weakness follow-up takes the normal attack and its hit count.
                          Case{"a weakness skill", 100, 0, false, true}}) {
        // Arming and clearing the log in each pass keeps one case's skill and log entries out of
        // the next.
        Arm(seorin, c.skill);
        BattleLog::Instance()->Clear();
        Hit(seorin, crawler, c.addAttack, c.hitCount);
        // The text counted names the attacker alone, so it matches a hit by Seorin on whichever
        // target.
        EXPECT_EQ(BattleLog::Instance()->Count("hit esper 10101"), c.lands ? 1 : 0) << c.what;
    }
    // A unit with an active counter strikes back as itself although another holds the turn.
    MakeActor(ara);
    Arm(ara, 101021);
    Arm(crawler, 190011);
    BattleLog::Instance()->Clear();
    // Ara holds the turn, so this hit is logged as hers although the crawler is passed as the
    // attacker. The same call after AddStatus is logged as the crawler's, which is why each of the
    // two names is counted once below.
    Hit(crawler, seorin, true, 1);
    crawler->AddStatus(kSTAT::Counterattack);
    Hit(crawler, seorin, true, 1);
    EXPECT_EQ(BattleLog::Instance()->Count("hit " + BattleLog::Name(*ara) + " -> " + BattleLog::Name(*seorin)), 1);
    EXPECT_EQ(BattleLog::Instance()->Count("hit " + BattleLog::Name(*crawler) + " -> " + BattleLog::Name(*seorin)), 1);
}

TEST_F(UnitIntakeTest, OnAChallengeStageEachHitOnTheEnemySideCountsTowardTheScore) {
    // The stage row is copied and the copy changed, which leaves the loaded table as it is for
    // other tests. Info() then points at this local, so the pointer must be cleared before the
    // test returns.
    StageSeqData challenge = *Info().m_StageSeqData;
    challenge.BattleType = StageSeqData::kTYPE::Challenge;
    Info().m_StageSeqData = &challenge;
    MakeActor(seorin);
    Arm(seorin, 101013);
    crawler->_MaxHp = crawler->_CurrentHp = 1000000;
    int scored = 0;
    for (int i = 0; i < 2; ++i) {
        // The score adds up over the hits, so each pass compares its growth, not its total.
        const int before = Info().totalScore();
        const int lost = Hit(seorin, crawler, false, 2);
        // Worked out after the hit, because TargeDmage is the base damage which that hit has just
        // stored.
        const float challengeDamage = Info().CalculateDamage(seorin, crawler, static_cast<float>(crawler->TargeDmage));
        // The challenge damage loses its fraction before it is divided: 101.9 over a count of 2
        // would become 101 and then 50.
        EXPECT_EQ(lost, static_cast<int>(challengeDamage) / Skill(101013)->HitCount);
        EXPECT_EQ(Info().totalScore() - before, lost);
        scored += lost;
    }
    // Without this the loop would also pass if both hits took nothing.
    EXPECT_GT(scored, 0);
    // The score is what the boss side lost: hits the espers take add nothing.
    MakeActor(crawler);
    Arm(crawler, 190011);
    seorin->_MaxHp = seorin->_CurrentHp = 1000000;
    const int score = Info().totalScore();
    // The loss is checked as well, since a hit that missed would leave the score unchanged too.
    EXPECT_GT(Hit(crawler, seorin, false, 1), 0);
    EXPECT_EQ(Info().totalScore(), score);
    // The panel took the hits: without a season row every hit shows grade 0.
    UIBattleHudChallenge* panel = hud->m_UIBattleHudChallenge.Get();
    EXPECT_EQ(panel->TextGrade->GetText(), UIBattleHudChallenge::kGRADE_TEXT);
    EXPECT_EQ(panel->m_challengeGradeiconBg->ColorA, panel->kGRADE_COLOR.at(0).first);
    // `challenge` ends with the test. The checks above are EXPECTs, which do not return on
    // failure, so this line is reached even when one of them fails.
    Info().m_StageSeqData = nullptr;
}

TEST_F(UnitIntakeTest, AHealStopsAtTheMaximumAndOnlyAnEspersNumberShowsAsAHeal) {
    // Builds the smallest record the healing needs: the stat that picks what is healed, the value
    // and the target.
    auto heal = [](UnitBase* target, kSTAT stat, float value) {
        auto record = std::make_shared<SkillBuffData>();
        record->statType = stat;
        record->buff.Value = value;
        record->target = target;
        return record;
    };
    seorin->_MaxHp = 1000;
    seorin->SetHp(950);
    // Zeroed so that the record read below can come from this heal alone.
    Info().clearData->maxHeal = 0;
    // A value of 1000 stands for a tenth of the maximum, here 100 points. From 950 that would
    // reach 1050, and the HP stops at 1000.
    seorin->ApplyHealingBuff(heal(seorin, kSTAT::RageHPUp, 1000));
    EXPECT_EQ(seorin->_CurrentHp, 1000);
    EXPECT_EQ(Info().clearData->maxHeal, 1000);
    EXPECT_EQ(seorin->GetBattleHudCharacter()->CurrentHp, 1000);
    std::vector<UIBattleHudDamage*> numbers = Numbers();
    // With an empty `before` this is the first number shown; the whole list is kept to find the
    // monster's number later.
    UIBattleHudDamage* number = Newest(numbers, {});
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(hud::Read(number->m_Hp.Get()), "+");
    // The number shows the full 100 of the heal, not the 50 points actually gained.
    EXPECT_EQ(hud::Read(number->m_HpText.Get()), "100");
    // A heal's number sits on the esper's slot.
    EXPECT_EQ(number->GetTransform()->Parent(), seorin->GetBattleHudCharacter()->GetTransform());

    // Half the maximum leaves room for a tenth, so the limit does not hide the amount healed.
    crawler->SetHp(crawler->_MaxHp / 2);
    const int before = crawler->_CurrentHp;
    crawler->ApplyHealingBuff(heal(crawler, kSTAT::Vitality, 1000));
    // The tenth is rounded up: a maximum of 1234 would heal 124, not 123.
    const int healed = static_cast<int>(std::ceil(crawler->_MaxHp * 0.1));
    EXPECT_EQ(crawler->_CurrentHp, before + healed);
    number = Newest(Numbers(), numbers);
    ASSERT_NE(number, nullptr);
    // The monster's heal is written in the field for normal damage, without the esper's plus sign.
    EXPECT_EQ(hud::Read(number->m_NormalDamage.Get()), std::to_string(healed));
    EXPECT_EQ(Info().clearData->maxHeal, 1000);

    // Mental points; any other stat heals nothing.
    seorin->_MaxBp = 200;
    seorin->SetBp(150);
    seorin->ApplyHealingBuff(heal(seorin, kSTAT::RageBPUp, 5000));
    // The heal would carry 150 past the maximum, so the points stop at 200.
    EXPECT_EQ(seorin->_CurrentBp, 200);
    // 500 of 1000 is far from both limits, so a heal applied by mistake would show.
    seorin->SetHp(500);
    seorin->ApplyHealingBuff(heal(seorin, kSTAT::ATK, 5000));
    EXPECT_EQ(seorin->_CurrentHp, 500);
}

TEST_F(UnitIntakeTest, NumbersOverAMonsterAreShownUnlessItIsBehindTheCamera) {
    const size_t before = Numbers().size();
    crawler->SetFloating(crawler, kGameDamageType::Critical, 42, "");
    ASSERT_EQ(Numbers().size(), before + 1);
    // The offsets draw from the looks' own generator: the battle's sequence is untouched.
    engine::Random::Battle().Seed(3);
    // The first draw after seed 3 is noted, then the seed is set again. The draw after SetFloating
    // can match it only if SetFloating took nothing from this generator.
    const int expected = engine::Random::Battle().Range(0, 1000);
    engine::Random::Battle().Seed(3);
    crawler->SetFloating(crawler, kGameDamageType::Normal, 1, "");
    EXPECT_EQ(engine::Random::Battle().Range(0, 1000), expected);

    crawler->GetTransform()->SetPosition({3, 0, -30});
    // The earlier numbers are still up, so the count is compared with itself and not with 0.
    const size_t shown = Numbers().size();
    crawler->SetFloating(crawler, kGameDamageType::Normal, 5, "");
    EXPECT_EQ(Numbers().size(), shown);
    // They remove themselves.
    RunFor(UIBattleHudDamage::kDESTROY_TIME + 0.1);
    EXPECT_TRUE(Numbers().empty());
}

// A number handed out again once its time is up stands where a new copy would and shows what
// a new copy would show, whatever the number it showed before.
TEST_F(UnitIntakeTest, ANumberShownAgainLooksAsANewCopyOfItsTemplate) {
    // What one call of `show` displays: the unit it stands over, the damage type and the amount.
    struct Show {
        bool overEsper;
        kGameDamageType type;
        int amount;
    };
    struct Case {
        Show before, after;
    };
    // Everything a picture or a dump of the number reads: its tree, its place and its root's layout.
    auto look = [](UIBattleHudDamage* number) {
        // The state is returned as text, so it can still be compared after the number itself is
        // destroyed.
        const engine::Transform* t = number->GetTransform();
        const engine::Vector3 p = t->LocalPosition(), s = t->LocalScale();
        const engine::Quaternion r = t->LocalRotation();
        std::ostringstream out;
        out << engine::UIDump::Dump(t) << "parent " << t->Parent()->GetSceneObject()->Name() << " at "
            << t->GetSiblingIndex() << " of " << t->Parent()->ChildCount() << "\nposition " << p.x << ',' << p.y << ','
            << p.z << " scale " << s.x << ',' << s.y << ',' << s.z << " rotation " << r.x << ',' << r.y << ',' << r.z
            << ',' << r.w << " anchors " << t->AnchorMin().x << ',' << t->AnchorMin().y << ' ' << t->AnchorMax().x << ','
            << t->AnchorMax().y << " pivot " << t->Pivot().x << ',' << t->Pivot().y << " size " << t->SizeDelta().x
            << ',' << t->SizeDelta().y << " speed " << number->moveSpeed << " time " << number->destroyTime;
        return out.str();
    };
    auto show = [&](const Show& what) {
        const std::vector<UIBattleHudDamage*> before = Numbers();
        // The same seed before each call gives the same random offsets, so a difference between
        // two looks cannot come from chance.
        engine::Presentation::Seed(11);
        UnitBase* unit = what.overEsper ? seorin : crawler;
        unit->SetFloating(unit, what.type, what.amount, "");
        return Newest(Numbers(), before);
    };
    HudPieces& pieces = UIBattleHudDamage::Pieces();
    // The pairs change type, amount and, in two of them, the side, so that leftovers of the first
    // number would show in the second.
    for (const Case& c : {Case{{false, kGameDamageType::CriticalWeakness, 912},
                               {false, kGameDamageType::Normal, 7}},
                          Case{{true, kGameDamageType::HealPlus, 40},
                               {false, kGameDamageType::Miss, 0}},
                          Case{{false, kGameDamageType::MissWeakness, 3},
                               {true, kGameDamageType::MentalPlus, 12}},
                          Case{{true, kGameDamageType::MentalMinus, 5},
                               {true, kGameDamageType::Critical, 64}}}) {
        const std::string label = EnumToString(c.before.type) + " then " + EnumToString(c.after.type);
        RunFor(UIBattleHudDamage::kDESTROY_TIME + 0.1);
        // Empties the store of parked copies: each call takes one out, and destroying it at once
        // keeps it from being parked again. The number shown next is then sure to be a new copy.
        while (pieces.ParkedCount() > 0) {
            UIBattleHudDamage* parked = show(c.after);
            ASSERT_NE(parked, nullptr) << label;
            engine::Object::DestroyImmediate(parked->GetSceneObject());
        }
        UIBattleHudDamage* first = show(c.before);
        ASSERT_NE(first, nullptr) << label;
        RunFor(UIBattleHudDamage::kDESTROY_TIME + 0.1);
        ASSERT_TRUE(Numbers().empty()) << label;
        // Exactly one parked copy means that the next call has just that one to hand out.
        ASSERT_EQ(pieces.ParkedCount(), 1u) << label;
        UIBattleHudDamage* again = show(c.after);
        ASSERT_EQ(again, first) << label << ": the parked copy is handed out again";
        const std::string reused = look(again);
        // A new copy in the same frame, over the same scene.
        engine::Object::DestroyImmediate(again->GetSceneObject());
        // The store is empty again, so this is a new copy. The reused one was destroyed first
        // because the sibling index and the child count are part of the look.
        UIBattleHudDamage* fresh = show(c.after);
        ASSERT_NE(fresh, nullptr) << label;
        EXPECT_EQ(reused, look(fresh)) << label;
    }
}

TEST_F(UnitIntakeTest, AStruckMonsterSoundsByTheSkillKindAndAttackType) {
    struct Case {
        int skill;
        int sound;
    };
    for (const Case& c : {Case{101011, 5032}, Case{190011, 5033}, Case{101031, 5034}, Case{101051, 5035}, Case{101012, 5036},
                          Case{101042, 5037}, Case{101032, 5038}, Case{190032, 5036}, Case{101014, 0}}) {
        // HitSound needs the skill row alone, so no unit is armed; the passive 101014 gives 0.
        EXPECT_EQ(UnitBase::HitSound(*Skill(c.skill)), c.sound) << c.skill;
    }
    // LastEffectKey takes the first player with a key other than 0, so the keys left by earlier
    // sounds are reset first.
    ForgetEffectSounds();
    Arm(seorin, 190032);
    crawler->HitEffect(seorin, 1, false);
    // Seorin strikes with 190032 and the sound is that row's 5036, so it follows the armed skill.
    EXPECT_EQ(LastEffectKey(), 5036);
}

TEST_F(UnitIntakeTest, TargetsShowTheirMarksAndTheAttackersWeakness) {
    MakeActor(seorin);
    Arm(seorin, 101011);
    // Seorin is of element 1, to which the crawler is weak and the sentinel is not.
    Characters().SetMultiTargets({crawler, sentinel});
    EXPECT_TRUE(crawler->m_Target->ActiveSelf());
    // An ASSERT, because the next line dereferences the icon.
    ASSERT_NE(crawler->m_UIBattleHudHpBar->GetWeakType(kELEMENTAL::Enforce), nullptr);
    EXPECT_TRUE(crawler->m_UIBattleHudHpBar->GetWeakType(kELEMENTAL::Enforce)->IsOn());
    for (const auto& [element, icon] : sentinel->m_UIBattleHudHpBar->m_weakenssDict) EXPECT_FALSE(icon->IsOn()) << int(element);
    // Called on the crawler alone, this also takes the mark off the sentinel and turns the
    // weakness icon off.
    crawler->SetTarget(false);
    EXPECT_FALSE(crawler->m_Target->ActiveSelf());
    EXPECT_FALSE(sentinel->m_Target->ActiveSelf());
    EXPECT_FALSE(crawler->m_UIBattleHudHpBar->GetWeakType(kELEMENTAL::Enforce)->IsOn());
}

} // namespace
