#include "client/app/SceneLoader.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitBase.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/features/tutorial/TutorialGameStartSteps.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/CharacterGridListSlot.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

// Groups 3 and 4: the first two stages of chapter 1's map, the formation on the
// battle preparation popup, and the guiding skill and ultimate in the battle.

namespace TutorialSteps {
namespace {

using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
constexpr int kTUTORIAL_ESPER = 1000;

UIBattleHud* OpenHud() { return UIInstanceManager::HasInstance() ? UIInstanceManager::Instance()->GetObject<UIBattleHud>() : nullptr; }

UIBattleHudSkillButton* SkillButton(UIBattleHud* hud, size_t index) {
    return hud && index < hud->m_BattleHudAtkBtn.size() ? hud->m_BattleHudAtkBtn[index].Get() : nullptr;
}

engine::Transform* OwnTransform(TouchEventButton* button) { return button ? button->GetSceneObject()->GetTransform() : nullptr; }

void SetTouchable(UIBattleHudSkillButton* button, bool isOn) {
    if (!button) return;
    if (TouchEventButton* off = button->BtnOffTouch.Get()) off->SetInteractable(isOn);
    if (TouchEventButton* on = button->BtnOnTouch.Get()) on->SetInteractable(isOn);
}

// Back to chapter 1's map: from the title by loading the lobby with the map to come,
// from anywhere else at the end of the scene change already under way.
class SceneFromTitle : public TutorialData {
public:
    void UpdateUI() override {
        MaskRect = {};
        HookLoader(&SceneLoader::OnSceneFadeOutEnd, [] { MoveToNext(); });
        if (ActiveSceneNumber() != static_cast<int>(kSCENE::Title)) return;
        SceneLoader* loader = SceneLoader::Instance();
        loader->RegistCallbackShowStage(1);
        loader->LoadScene(kSCENE::Lobby);
    }
};

// The enemy's weaknesses on the battle preparation popup; the press chooses what the
// formation still needs: an esper in the first slot, a guide for it, or nothing.
class TutorialData_403 : public TutorialData {
public:
    TutorialData_403() {
        WaitTime = 0.3f;
        TableIndex = 302;
        IsNoneTouchActive = true;
        IsNoneBlocker = true;
    }
    int ID() const override { return 403; }
    void UpdateUI() override {
        MaskRect = {};
        Seek([] { return MarkedRect(kKEY_ENEMY_WEEKNESS_RECT); },
             [this](engine::Transform& target) { MaskRect = GetScreenRectFromRectTransform(&target); });
        OnScreenTouch([] { Branch(); });
    }
    static void Branch() {
        DataManager* store = DataManager::Instance();
        const std::optional<std::vector<int>> form = store->GetFormationDatas(store->GetCurrentFormationIndex());
        const int first = form && !form->empty() ? form->front() : 0;
        if (first != 0) {
            const std::shared_ptr<UserEsperData> esper = store->GetEsperData(first);
            if (!esper) engine::Log::Warning("tutorial: the first formation slot holds esper " + std::to_string(first) + ", which the player does not own");
            SkipTo(esper && esper->IsGuideEmpty() ? 407 : 411);
        }
        MoveToNext();
    }
};

BattleReadyPopup* OpenBattleReady() { return UIInstanceManager::HasInstance() ? UIInstanceManager::Instance()->GetObject<BattleReadyPopup>() : nullptr; }

// A part of the first formation slot of the battle preparation popup, with every
// other button locked; the press moves on.
template <int Id>
class FormationSlotStep : public TutorialData {
public:
    // guide: the slot's guide half instead of the esper half.
    FormationSlotStep(float wait, int line, bool guide) : m_Guide(guide) {
        WaitTime = wait;
        TableIndex = line;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        SetButtonAllActiveInScene(false);
        const bool guide = m_Guide;
        Seek(
            [guide]() -> engine::Transform* {
                BattleReadySlot* slot = FindComponent<BattleReadySlot>([](const BattleReadySlot& s) { return s.FormationSlotIndex() == 0; });
                if (!slot) return nullptr;
                engine::Transform* target = slot->GetSceneObject()->GetTransform();
                if (!guide) return target;
                engine::Transform* first = target->ChildCount() > 0 ? target->GetChild(0) : nullptr;
                return first && first->ChildCount() > 2 ? first->GetChild(2) : nullptr;
            },
            [this, guide](engine::Transform& target) {
                MaskRect = GetScreenRectFromRectTransform(&target);
                engine::Button* button = SlotButton(guide);
                if (!button) {
                    engine::Log::Error("tutorial: step " + std::to_string(Id) + " finds no button in the first formation slot");
                    return;
                }
                HookClick(*button, [] {
                    SetButtonAllActiveInScene(true);
                    MoveToNext();
                });
                button->SetInteractable(true);
            });
    }

private:
    // The button at child 0/0/0 (the esper half) or 0/0/2 (the guide half) of the popup's slot root.
    static engine::Button* SlotButton(bool guide) {
        BattleReadyPopup* popup = OpenBattleReady();
        engine::Transform* node = popup ? popup->BattleReadySlotRoot() : nullptr;
        for (int index : {0, 0, guide ? 2 : 0}) {
            if (!node || node->ChildCount() <= index) return nullptr;
            node = node->GetChild(index);
        }
        return node->GetSceneObject()->GetComponent<engine::Button>();
    }
    bool m_Guide;
};

// The grid slot of the tutorial's esper, bubble to its right; any change of its toggle moves on.
class TutorialData_405 : public TutorialData {
public:
    TutorialData_405() {
        WaitTime = 1;
        TableIndex = 304;
    }
    int ID() const override { return 405; }
    void UpdateUI() override {
        MaskRect = {};
        SetButtonAllActiveInScene(false);
        Seek(
            []() -> engine::Transform* {
                CharacterGridListSlot* slot = FindComponent<CharacterGridListSlot>([](const CharacterGridListSlot& s) { return s.EsperIndex() == kTUTORIAL_ESPER; });
                return slot ? slot->GetSceneObject()->GetTransform() : nullptr;
            },
            [this](engine::Transform& target) {
                MaskRect = GetScreenRectFromRectTransform(&target);
                BubblePosition = GetBubbleScreenPoint({MaskRect.x + MaskRect.width + 50, MaskRect.y + MaskRect.height * 0.5f});
                auto* toggle = target.GetSceneObject()->GetComponent<engine::Toggle>();
                if (!toggle) return;
                // Keyed by the step: a run that drops it, or runs it again, leaves no second listener.
                toggle->OnValueChanged().RemoveListeners(this);
                engine::Ref<engine::Toggle> ref(toggle);
                toggle->OnValueChanged().AddListener(this, [this, ref](bool) {
                    if (engine::Toggle* t = ref.Get()) t->OnValueChanged().RemoveListeners(this);
                    if (!TutorialManager::HasInstance() || TutorialManager::Instance()->CurrentData() != this) return;
                    SetButtonAllActiveInScene(true);
                    MoveToNext();
                });
                toggle->SetInteractable(true);
            });
    }

};

// The character grid's formation button, the clone the grid lays over its own.
class TutorialData_406 : public Step<ButtonStep, 406> {
public:
    TutorialData_406() : Step<ButtonStep, 406>(0.3f, kKEY_FORMATION_ESPER_BUTTON, true) {}
    void UpdateUI() override {
        MaskRect = {};
        SetButtonAllActiveInScene(false);
        Seek(
            []() -> engine::Transform* {
                // The battle preparation slots carry the same key: only the grid's clone is meant.
                TutorialButton* marker = FindComponent<TutorialButton>([](const TutorialButton& m) {
                    return m.Key == kKEY_FORMATION_ESPER_BUTTON && m.GetSceneObject()->GetComponentInParent<CharacterGridListPopup>() != nullptr;
                });
                return marker ? marker->GetSceneObject()->GetTransform() : nullptr;
            },
            [this](engine::Transform& target) {
                MaskRect = GetScreenRectFromRectTransform(&target);
                engine::Button* button = target.GetSceneObject()->GetComponent<engine::Button>();
                m_Button = button;
                if (!button) return;
                HookClick(*button, [this] { OnTouchButton(); });
                button->SetInteractable(true);
            });
    }
};

// The guide button of the formation, bubble to its left.
class TutorialData_410 : public Step<ButtonStep, 410> {
public:
    TutorialData_410() : Step<ButtonStep, 410>(0.3f, kKEY_FORMATION_GUIDE_BUTTON, true) { TableIndex = 308; }

protected:
    void OnFound() override { PlaceBubble(*this, kBUBBLE_PLACEMENT::Left); }
};

// The battle start: the battle's options are hidden once its load completes.
class TutorialData_411 : public Step<ButtonStep, 411> {
public:
    TutorialData_411() : Step<ButtonStep, 411>(0.5f, kKEY_ENTER_BATTLE_BUTTON, true) {}

protected:
    void Continue() override {
        HookLoader(&SceneLoader::SceneLoadEndCallback, [this] {
            StartDetached(SetBattleHudDisable());
            MoveToNext();
        });
    }
};

// At the battle's fade-out the team gets one skill point, for the guiding skill;
// the step ends at the next turn start.
class TutorialData_412 : public TutorialData {
public:
    TutorialData_412() { WaitTime = 0.3f; }
    int ID() const override { return 412; }
    void UpdateUI() override {
        MaskRect = {};
        auto given = std::make_shared<bool>(false);
        HookLoader(&SceneLoader::OnSceneFadeOutEnd, [this, given] {
            if (std::exchange(*given, true)) return;
            if (GameInfoBase::HasInstance()) GameInfoBase::Instance()->SkillPoint = 1;
            auto fired = std::make_shared<bool>(false);
            UIBattleHud::OnTurnStart().Add(fired.get(), [fired] { *fired = true; });
            Watch([fired] { return *fired; },
                  [fired] {
                      UIBattleHud::OnTurnStart().Remove(fired.get());
                      MoveToNext();
                  });
        });
    }
};

// The mental-point gauge of the first character, under a glow with the screen covered.
template <int Id>
class GaugeStep : public TutorialData {
public:
    GaugeStep(int line) {
        WaitTime = 0.3f;
        TableIndex = line;
        IsNoneTouchActive = true;
        IsNoneBlocker = true;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        Seek(
            []() -> engine::Transform* {
                UIBattleHud* hud = OpenHud();
                if (!hud || hud->m_BattleHudCharacter.empty() || !hud->m_BattleHudCharacter[0]) return nullptr;
                return hud->m_BattleHudCharacter[0]->m_BpImageRectTransform.Get();
            },
            [this](engine::Transform& target) { MaskRect = GetScreenRectFromRectTransform(&target); });
        OnScreenTouch([] { MoveToNext(); });
    }
};

// The guiding skill, the normal and skill attacks locked until it is used.
class TutorialData_416 : public TutorialData {
public:
    TutorialData_416() {
        WaitTime = 0.6f;
        TableIndex = 315;
    }
    int ID() const override { return 416; }
    void UpdateUI() override {
        MaskRect = {};
        Seek([]() -> engine::Transform* {
                 UIBattleHudSkillButton* guiding = SkillButton(OpenHud(), 2);
                 return guiding ? OwnTransform(guiding->BtnOnTouch.Get()) : nullptr;
             },
             [this](engine::Transform& target) {
                 UIBattleHud* hud = OpenHud();
                 SetTouchable(SkillButton(hud, 0), false);
                 SetTouchable(SkillButton(hud, 1), false);
                 MaskRect = GetScreenRectFromRectTransform(&target);
                 PlaceBubble(*this, kBUBBLE_PLACEMENT::Left);
                 auto fired = std::make_shared<bool>(false);
                 hud->OnActionGuiding.Add(fired.get(), [fired] { *fired = true; });
                 // No handle of the HUD in the wait: it is looked up again when the skill is used.
                 Watch([fired] { return *fired; },
                       [fired] {
                           if (UIBattleHud* h = OpenHud()) {
                               for (size_t i = 0; i < 3; ++i) SetTouchable(SkillButton(h, i), true);
                               h->OnActionGuiding.Remove(fired.get());
                           }
                           MoveToNext();
                       });
             });
    }
};

// After its long wait the first player unit's ultimate gauge is charged and shown; a press moves on.
class TutorialData_417 : public TutorialData {
public:
    TutorialData_417() {
        WaitTime = 18;
        TableIndex = 316;
    }
    int ID() const override { return 417; }
    void UpdateUI() override {
        MaskRect = {};
        ChargeFirstUnit();
        OnScreenTouch([] { MoveToNext(); });
    }
    static void ChargeFirstUnit() {
        if (!CharacterManager::HasInstance()) return;
        const std::vector<UnitBase*> units = CharacterManager::Instance()->GetAllUnitIsPlayer(true);
        UnitBase* unit = units.empty() ? nullptr : units.front();
        if (!unit) {
            engine::Log::Warning("tutorial: no player unit to charge the ultimate gauge of");
            return;
        }
        Helper::BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::Tutorial, unit);
        if (UIBattleHud* hud = OpenHud())
            for (const auto& slot : hud->m_BattleHudCharacter)
                if (slot && slot->GetUnit() == unit) slot->SetUltimateGauge(unit->UltimateGaugeValue());
    }
};

// A HUD control in the hole, only it touchable; the HUD's event moves on, however the action started.
template <int Id, typename... Args>
class HudMaskEventStep : public TutorialData {
public:
    using Finder = engine::Transform* (*)(UIBattleHud*);
    HudMaskEventStep(float wait, int line, Finder find, engine::Event<Args...> UIBattleHud::*event) : m_Find(find), m_Event(event) {
        WaitTime = wait;
        TableIndex = line;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        Seek([this] { return m_Find(OpenHud()); },
             [this](engine::Transform& target) {
                 MaskRect = GetScreenRectFromRectTransform(&target);
                 PlaceBubble(*this, kBUBBLE_PLACEMENT::Left);
                 UIBattleHud* hud = OpenHud();
                 auto fired = std::make_shared<bool>(false);
                 (hud->*m_Event).Add(fired.get(), [fired](Args...) { *fired = true; });
                 Watch([fired] { return *fired; },
                       [fired, event = m_Event] {
                           MoveToNext();
                           if (UIBattleHud* h = OpenHud()) (h->*event).Remove(fired.get());
                       });
             });
    }

private:
    Finder m_Find;
    engine::Event<Args...> UIBattleHud::*m_Event;
};

engine::Transform* FirstCharacterTouch(UIBattleHud* hud) {
    if (!hud || hud->m_BattleHudCharacter.empty() || !hud->m_BattleHudCharacter[0]) return nullptr;
    return OwnTransform(hud->m_BattleHudCharacter[0]->BtnOnTouch.Get());
}
engine::Transform* UltimateTouch(UIBattleHud* hud) {
    UIBattleHudSkillButton* ultimate = SkillButton(hud, 3);
    return ultimate ? OwnTransform(ultimate->BtnOnTouch.Get()) : nullptr;
}

} // namespace

void AddFirstStageSteps(StepGroups& groups, std::vector<std::unique_ptr<TutorialData>>& steps) {
    using kKEY = TutorialData;
    groups.emplace_back(kGROUP::Trigger1_3, std::vector<TutorialData*>{
        Make<Step<SceneFromTitle, 300>>(steps, 0.0f),
        Make<Step<NodeStep, 301>>(steps, 0.3f, 101),
        Make<Step<ButtonStep, 302>>(steps, 0.8f, kKEY::kKEY_ENTER_STAGE_BUTTON, false),
        Make<SaveOnClear<303>>(steps, 0.3f, 101, kGROUP::Trigger1_3),
    });
    groups.emplace_back(kGROUP::Trigger1_4, std::vector<TutorialData*>{
        Make<Step<SceneToStageMap, 400>>(steps, 0.0f),
        Make<Step<NodeStep, 401>>(steps, 0.3f, 102),
        Make<Step<ButtonStep, 402>>(steps, 0.8f, kKEY::kKEY_ENTER_STAGE_BUTTON, false),
        Make<TutorialData_403>(steps),
        Make<FormationSlotStep<404>>(steps, 0.3f, 303, false),
        Make<TutorialData_405>(steps),
        Make<TutorialData_406>(steps),
        Make<Line<407>>(steps, 0.5f, 306),
        Make<Line<408>>(steps, 0.3f, 307),
        Make<FormationSlotStep<409>>(steps, 0.3f, 308, true),
        Make<TutorialData_410>(steps),
        Make<TutorialData_411>(steps),
        Make<TutorialData_412>(steps),
        Make<GaugeStep<413>>(steps, 312),
        Make<GaugeStep<414>>(steps, 313),
        Make<GaugeStep<415>>(steps, 314),
        Make<TutorialData_416>(steps),
        Make<TutorialData_417>(steps),
        Make<Line<418>>(steps, 0.3f, 317),
        Make<HudMaskEventStep<419, int>>(steps, 0.0f, 318, &FirstCharacterTouch, &UIBattleHud::OnActionUltimateCharacter),
        Make<HudMaskEventStep<420>>(steps, 1.5f, 319, &UltimateTouch, &UIBattleHud::OnActionUltimate),
        Make<Line<421>>(steps, 10.0f, 320),
        Make<SaveOnClear<422>>(steps, 0.0f, 102, kGROUP::Trigger1_4),
    });
}

} // namespace TutorialSteps
