#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "client/battle/BattleFixture.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/UIBattleHudDamage.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/sound/SoundManager.h"

// A table row changed by a test, put back as it was when the test leaves: the
// tables are loaded once for every test of the program.
template <typename T>
class ChangedRow {
public:
    explicit ChangedRow(const T* row) : m_Row(const_cast<T*>(row)), m_Saved(row ? *row : T()) {}
    ~ChangedRow() {
        if (m_Row) *m_Row = m_Saved;
    }
    ChangedRow(const ChangedRow&) = delete;
    ChangedRow& operator=(const ChangedRow&) = delete;
    T* operator->() const { return m_Row; }
    T* get() const { return m_Row; }

private:
    T* m_Row;
    T m_Saved;
};

// A battle started by its own entry up to the Start state, with the screen,
// the camera and the units' models; each test then acts on the units itself.
class UnitTest : public BattleTest {
protected:
    void StartBattle(int stageId, std::vector<int> formation) {
        EnterStage(stageId, std::move(formation));
        InGameManager::Instance()->InGameStart();
        RunFor(5);
        ParkTurnLoop();
        hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
        ASSERT_NE(hud, nullptr);
        Helper::BattleFormulaHelper::LoadConfigValues();
        if (!Info().clearData) Info().clearData = std::make_unique<ClearData>();
        BattleLog::Instance()->Clear();
    }
    // Makes the unit the one acting, on its side's turn.
    static void MakeActor(UnitBase* unit) {
        Info().SetActionTurn(unit->isPlayer);
        for (UnitBase* other : Characters().GetUnitAll()) other->isActionTurn = other == unit;
    }
    // The key of the effect player that took the last effect sound, with its speed.
    static int LastEffectKey(float* pitch = nullptr) {
        for (const auto& player : SoundManager::Instance()->SfxPool())
            if (player && player->GetKey() != 0) {
                if (pitch) *pitch = player->AudioSource()->Pitch();
                return player->GetKey();
            }
        return 0;
    }
    static void ForgetEffectSounds() {
        for (const auto& player : SoundManager::Instance()->SfxPool())
            if (player) player->Play(0, 0, 1.0f, true, kBUNDLE::SFX);
    }
    // The floating numbers that are still shown.
    static std::vector<UIBattleHudDamage*> Numbers() {
        std::vector<UIBattleHudDamage*> shown;
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene()->RootObjects())
            for (UIBattleHudDamage* number : root->GetComponentsInChildren<UIBattleHudDamage>(true))
                if (!number->GetSceneObject()->IsDestroyPending() && number->GetSceneObject()->ActiveInHierarchy())
                    shown.push_back(number);
        return shown;
    }
    static const SkillData* Skill(int id) { return TableManager::Instance()->GetSkillData(id); }
    // The unit's next action uses the skill.
    static void Arm(UnitBase* unit, int skillId) {
        const SkillData* skill = Skill(skillId);
        ASSERT_NE(skill, nullptr) << skillId;
        unit->m_SkillIndex = skillId;
        unit->m_SkillType = skill->Type;
        Characters().m_skillData = skill;
    }

    UIBattleHud* hud = nullptr;
};

// 101003's first wave with Seorin and Ara on the field: the units most unit
// tests act on.
class SampleUnitsTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(101003, {10101, 0, 10102, 0});
        seorin = Characters().GetUnitCuid(10101, true);
        ara = Characters().GetUnitCuid(10102, true);
        crawler = Characters().GetUnitSuid(190010);
        sentinel = Characters().GetUnitSuid(190021);
        ASSERT_TRUE(seorin && ara && crawler && sentinel);
    }

    UnitBase* seorin = nullptr;
    UnitBase* ara = nullptr;
    UnitBase* crawler = nullptr;
    UnitBase* sentinel = nullptr;
};
