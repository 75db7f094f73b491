/*
 * Opens the turn-order popup in a running battle and checks its column of slots, its information
 * tab and its skill tab. A turn-list entry goes in through Open, which reuses or creates the popup
 * and fills it; the tests then read the widgets or click another slot. Entries are snapshots of
 * the round, so a test can change the live unit and see which of the two a value comes from. The
 * last test covers the popup's life: closing keeps the object, while the back key destroys it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/battle/HudQueries.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UIBattleHudOrderInfoPopup.h"
#include "client/battle/UnitFixture.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/battle/enemy/EnemySkillInformation.h"
#include "client/services/render/ColorHelper.h"

namespace {

// Reads a colour with full opacity, so it can be compared with a widget's colour including alpha.
engine::Color Hex(const char* hex) { return ColorHelper::HexToColor(hex, 255).ToColor(); }

// The order popup over 101003's first wave (Seorin, Ara, two monsters), opened
// as the strip opens it.
class OrderInfoPopupTest : public SampleUnitsTest {
protected:
    void SetUp() override {
        SampleUnitsTest::SetUp();
        LoadBundleTexts();
    }
    // Reuses the popup if one exists and creates it otherwise, so two calls in one test normally
    // return the same object. It is activated before InitData fills it. Returns null if it can't
    // be created.
    UIBattleHudOrderInfoPopup* Open(const UnitBaseData& entry) {
        UIBattleHudOrderInfoPopup* popup = UIInstanceManager::Instance()->GetObject<UIBattleHudOrderInfoPopup>();
        if (!popup) popup = PrefabCreator::CreateBundleSUI<UIBattleHudOrderInfoPopup>();
        if (!popup) return nullptr;
        popup->GetSceneObject()->SetActive(true);
        popup->InitData(entry);
        return popup;
    }
    // The strip's entry at a position.
    const UnitBaseData& StripEntry(size_t i) const { return hud->m_Order->m_OrderSlotList.at(i)->unitBase; }
    // Makes a live buff record by hand, with a duration of 2 and the table row for its id. The
    // kind is passed in and not taken from the table, so the caller decides whether it shows as a
    // buff or a debuff.
    static std::shared_ptr<SkillBuffData> Record(int buffId, kBuffType type) {
        auto record = std::make_shared<SkillBuffData>();
        record->buff.Index = buffId;
        record->buff.Duration = 2;
        record->buffTableData = TableManager::Instance()->GetBuffData(buffId);
        record->buffType = type;
        return record;
    }
    // Returns the list's size when the suid is missing. Callers pass the result to at(), which
    // then throws and fails the test instead of reading past the end.
    static size_t IndexOf(const std::vector<UnitBaseData>& list, uint64_t suid) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].m_Suid == suid) return i;
        return list.size();
    }
};

TEST_F(OrderInfoPopupTest, TheThirdStripSlotSelectsTheThirdColumnSlotAndActedEntriesAreCovered) {
    // Marks the first entry as having acted. It stays in the turn list, so the column still has a
    // slot for it at index 0, and that slot is the covered one.
    Characters().RemoveFirstUnit();
    ASSERT_GE(hud->m_Order->m_OrderSlotList.size(), 3u);
    UIBattleHudOrderInfoPopup* popup = Open(StripEntry(2));
    ASSERT_NE(popup, nullptr);
    const std::vector<UnitBaseData> turns = Characters().GetTurnList();
    ASSERT_EQ(popup->m_OrderSlotList.size(), turns.size());
    for (size_t i = 0; i < turns.size(); ++i) {
        UIBattleHudOrderInfoSlot* slot = popup->m_OrderSlotList[i].Get();
        EXPECT_EQ(slot->m_suid, turns[i].m_Suid);
        EXPECT_EQ(slot->IsCurrentOrder(), i == 2) << i;
        EXPECT_EQ(slot->IsCovered(), i == 0) << "only the first entry has acted: " << i;
        EXPECT_EQ(slot->m_SpriteBlackBGOff->ActiveSelf(), i == 0) << i;
    }
    // Another slot of the column takes the selection and the pages.
    UIBattleHudOrderInfoSlot* other = popup->m_OrderSlotList[1].Get();
    // A click moves the selection from index 2 to index 1, and the name shown must be that of the
    // newly selected entry.
    popup->OnSlotClicked(other);
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(popup->m_OrderSlotList[i]->IsCurrentOrder(), i == 1) << i;
    const CharacterData* row = TableManager::Instance()->GetCharacterData(turns[1].m_Cuid);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(popup->textName->GetText(), TextManager::Instance()->GetBundleText(row->Name_DESC));
}

TEST_F(OrderInfoPopupTest, AnEsperShowsItsMentalBarAndAMonsterItsWeaknessesFromTheRoundsSnapshot) {
    // The entries are copied before the HP fields are changed. With the live HP at 1, a bar that
    // read the unit would show almost nothing, while the snapshot gives the round's own ratio.
    const std::vector<UnitBaseData> turns = Characters().GetTurnList();
    const UnitBaseData esper = turns.at(IndexOf(turns, seorin->m_Suid));
    const UnitBaseData monster = turns.at(IndexOf(turns, crawler->m_Suid));
    // The live units change after the snapshot; the bars keep the round's values.
    seorin->_CurrentHp = 1;
    crawler->_CurrentHp = 1;

    UIBattleHudOrderInfoPopup* popup = Open(esper);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_bpObj->ActiveSelf());
    EXPECT_FALSE(popup->m_EnemyWeaknessObj->ActiveSelf());
    EXPECT_EQ(popup->m_hpGradient->ColorA, Hex("#168D38"));
    // The cast matters: dividing the two integers directly would cut a part-filled bar down to 0.
    EXPECT_FLOAT_EQ(popup->m_hpImage->FillAmount(), static_cast<float>(esper._CurrentHp) / esper._MaxHp);
    EXPECT_FLOAT_EQ(popup->m_bpImage->FillAmount(), static_cast<float>(esper._CurrentBp) / esper._MaxBp);
    EXPECT_EQ(popup->textLV->GetText(), TextManager::Instance()->GetBundleTextFormating(300004, {esper.m_Lv}));
    // Makes sure the level really was put into the text. Comparing two texts that both lack the
    // number would not show that.
    EXPECT_NE(popup->textLV->GetText().find(std::to_string(esper.m_Lv)), std::string::npos);

    popup = Open(monster);
    EXPECT_FALSE(popup->m_bpObj->ActiveSelf());
    EXPECT_TRUE(popup->m_EnemyWeaknessObj->ActiveSelf());
    EXPECT_EQ(popup->m_hpGradient->ColorB, Hex("#BF1313"));
    EXPECT_FLOAT_EQ(popup->m_hpImage->FillAmount(), static_cast<float>(monster._CurrentHp) / monster._MaxHp);
    // The same popup has now been filled twice. All eight element icons exist once, and filling it
    // switches them on or off instead of adding more.
    ASSERT_EQ(popup->m_EnemyWeakenssDict.size(), 8u) << "one icon per element, made once";
    const SpawnerMonData* spawner = TableManager::Instance()->GetSpawnerMonDataByActorID(monster.m_Cuid);
    ASSERT_NE(spawner, nullptr);
    std::vector<kELEMENTAL> weak;
    for (const auto& entry : spawner->Weak) weak.push_back(entry.Elemental);
    // An empty list would let the loop below pass with each icon hidden, so the monster must have
    // at least one weakness.
    ASSERT_FALSE(weak.empty());
    for (const auto& [element, icon] : popup->m_EnemyWeakenssDict)
        EXPECT_EQ(icon->GetSceneObject()->ActiveSelf(), std::find(weak.begin(), weak.end(), element) != weak.end())
            << static_cast<int>(element);
}

TEST_F(OrderInfoPopupTest, LiveBuffsWithoutAnEffectShowNoIconAndTheOthersShowTheirKind) {
    // The records are put straight into the unit's buffs, three in all. 3025 has no effect to
    // show, so two icons are expected: one in the buff frame and one in the debuff frame.
    seorin->activeBuffs[3001] = Record(3001, kBuffType::Beneficial);
    seorin->activeBuffs[3025] = Record(3025, kBuffType::Beneficial);
    seorin->activeBuffs[3002] = Record(3002, kBuffType::Detrimental);
    const std::vector<UnitBaseData> turns = Characters().GetTurnList();
    UIBattleHudOrderInfoPopup* popup = Open(turns.at(IndexOf(turns, seorin->m_Suid)));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_buffObj->ActiveSelf());
    ASSERT_EQ(popup->m_BattleHudBuffList.size(), 2u);
    EXPECT_EQ(hud::IconOf(popup->m_BattleHudBuffList, 3025), nullptr);
    UIBattleHudBuff* buff = hud::IconOf(popup->m_BattleHudBuffList, 3001);
    UIBattleHudBuff* debuff = hud::IconOf(popup->m_BattleHudBuffList, 3002);
    ASSERT_TRUE(buff && debuff);
    EXPECT_TRUE(buff->m_buffObj->ActiveSelf());
    EXPECT_TRUE(debuff->m_deBuffObj->ActiveSelf());
    EXPECT_FALSE(debuff->m_buffObj->ActiveSelf());

    // A unit without buffs hides the row; the earlier icons are gone.
    popup = Open(turns.at(IndexOf(turns, ara->m_Suid)));
    EXPECT_TRUE(popup->m_BattleHudBuffList.empty());
    EXPECT_FALSE(popup->m_buffObj->ActiveSelf());
}

TEST_F(OrderInfoPopupTest, SkillsAreNumberedWithoutGapsAndADeadUnitShowsThemWithoutLevels) {
    const std::vector<UnitBaseData> turns = Characters().GetTurnList();
    const UnitBaseData entry = turns.at(IndexOf(turns, seorin->m_Suid));
    UIBattleHudOrderInfoPopup* popup = Open(entry);
    ASSERT_NE(popup, nullptr);
    // Seorin's group has no second and third active skills.
    const ActorBaseSkillGroup& group = seorin->actorDataInfo->BaseSkillGroup;
    // The gap is the point of this test: with no second active skill, the ultimate must follow the
    // first active one directly. The four skills are numbered 1 to 4 and not by their position in
    // the group.
    ASSERT_EQ(group.Active2S, 0);
    struct Expected {
        int skill;
        kSkillType type;
    };
    const std::vector<Expected> expected{{group.NormalAttack, kSkillType::Normal},
                                         {group.Active1S, kSkillType::Active},
                                         {group.Ultimate, kSkillType::Special},
                                         {group.Passive, kSkillType::Passive_Always}};
    // Run once while the unit lives and once after its death, on the same popup. The skills and
    // their numbers must not change, but a dead unit has level 0 and its level text is hidden. A
    // failed ASSERT leaves just this lambda.
    auto check = [&](bool alive) {
        ASSERT_EQ(popup->m_SkillInfoList.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EnemySkillInformation* info = popup->m_SkillInfoList[i].Get();
            EXPECT_EQ(info->m_Order, static_cast<int>(i) + 1);
            ASSERT_NE(info->m_SkillData, nullptr);
            EXPECT_EQ(info->m_SkillData->Index, expected[i].skill);
            EXPECT_EQ(info->m_Level, alive ? UnitBase::GetEsperDataSkillLevel(10101, expected[i].type) : 0) << i;
            EXPECT_EQ(info->m_TextLevel->GetSceneObject()->ActiveSelf(), alive) << i;
        }
    };
    check(true);

    // Seorin dies while the popup is open; her column slot still opens her entry.
    seorin->_CurrentHp = 0;
    // The HP and the alive flag are both set by hand, since no attack is played here that would do
    // it.
    seorin->SetIsAlive(false);
    // The index comes from the list taken before the death. The column was built from that round,
    // so it still has her slot at the same place.
    UIBattleHudOrderInfoSlot* slot = popup->m_OrderSlotList.at(IndexOf(turns, seorin->m_Suid)).Get();
    popup->OnSlotClicked(slot);
    check(false);
}

TEST_F(OrderInfoPopupTest, TheBackKeyDestroysThePopupAndTheNextOpensOnTheInformationTab) {
    const std::vector<UnitBaseData> turns = Characters().GetTurnList();
    UIBattleHudOrderInfoPopup* popup = Open(turns.at(0));
    ASSERT_NE(popup, nullptr);
    // Leaves the skill tab open before closing, so finding the information tab afterwards shows
    // that activation resets it.
    popup->m_SkillInfoToggle->SetIsOn(true);
    EXPECT_TRUE(popup->m_skill->ActiveSelf());
    EXPECT_FALSE(popup->m_info->ActiveSelf());
    // Closing keeps it; the next activation is back on the information tab.
    popup->OnTouchEnd();
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf());
    // The pointer is compared to show that closing merely hid the popup and Open found the same
    // object again.
    ASSERT_EQ(Open(turns.at(0)), popup);
    EXPECT_TRUE(popup->m_info->ActiveSelf());
    EXPECT_FALSE(popup->m_skill->ActiveSelf());

    popup->m_SkillInfoToggle->SetIsOn(true);
    popup->OnEscapeEvent();
    // The frame lets the destruction take effect before the manager is asked for the popup; null
    // then means that Open has to create a new one.
    Frame(kFRAME);
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<UIBattleHudOrderInfoPopup>(), nullptr);
    UIBattleHudOrderInfoPopup* fresh = Open(turns.at(1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->m_InfoToggle->IsOn());
    EXPECT_TRUE(fresh->m_info->ActiveSelf());
    EXPECT_FALSE(fresh->m_skill->ActiveSelf());
    EXPECT_EQ(fresh->m_OrderSlotList.size(), turns.size());
    size_t skills = 0;
    // AllSkill lists 0 for a skill the unit does not have, so the expected number of rows counts
    // the non-zero ids; each adds 1.
    for (int id : TableManager::Instance()->GetActorData(turns.at(1).m_Cuid)->BaseSkillGroup.AllSkill()) skills += id != 0;
    EXPECT_EQ(fresh->m_SkillInfoList.size(), skills) << "a fresh pool serves the new popup";
}

} // namespace
