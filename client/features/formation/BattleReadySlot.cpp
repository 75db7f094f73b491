/*
 * Fills one place of the battle-ready formation and opens the editing screens from it. The
 * UpdateSlot overloads turn a formation entry, a stage's guest or a blocked flag into visible
 * roots, palettes, level texts and the effect that marks an esper matching its guide. Touches take
 * two ways: a short one opens the formation screen or the guide inventory, while a held one runs
 * PressRoutine and opens the details of what stands in the slot. The screens hide the battle-ready
 * popup and bring it back through callbacks, which refresh it when they close. Slots are pooled,
 * so DisposeObject must end a running press and reset the effects before the slot is handed back.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/features/formation/BattleReadySlot.h"

#include <array>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/StageTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/ui/common/HeartDivideLine.h"
#include "engine/core/Time.h"
#include "engine/particles/UIParticle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Built on the first call and kept in a function-local static, so the addresses stay the same for
// the life of the process. IsEmptyActor depends on that, because it compares addresses and not
// Index values.
const std::array<ActorData, BattleReadySlot::kSLOT_COUNT>& EmptyActors() {
    static const std::array<ActorData, BattleReadySlot::kSLOT_COUNT> actors = [] {
        std::array<ActorData, BattleReadySlot::kSLOT_COUNT> made{};
        for (int slot = 0; slot < BattleReadySlot::kSLOT_COUNT; ++slot) made[static_cast<size_t>(slot)].Index = ~slot;
        return made;
    }();
    return actors;
}

// Palette colours are written as hex text with a separate alpha out of 255; the guide palette's
// 62, for example, is about 24 percent opaque.
engine::Color Hex(const char* hex, std::uint8_t alpha = 255) { return ColorHelper::HexToColor(hex, alpha).ToColor(); }

using sceneobjects::SetActive;

void Paint(const engine::Ref<engine::Image>& image, engine::Color colour) {
    if (engine::Image* i = image.Get()) i->SetColor(colour);
}

void ShowBattleReady() { UIInstanceManager::Instance()->Show<BattleReadyPopup>(); }
void HideBattleReady() { UIInstanceManager::Instance()->Hide<BattleReadyPopup>(); }
// Used as the closing callback by screens that take no snapshot of the formation: the popup is
// shown and then told to refresh whether or not something changed.
void RefreshBattleReady() {
    UIInstanceManager::Instance()->Show<BattleReadyPopup>();
    UIInstanceManager::Instance()->Notify<BattleReadyPopup>(BattleReadyPopup::kNOTIFY::RefreshFormations);
}

// The ready formation's esper at a slot, or the slot's empty stand-in.
const ActorData* ReadyActor(int slotIndex) {
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    const int value = ready ? ready->FORM()[static_cast<size_t>(slotIndex)] : 0;
    const ActorData* actor = value != 0 ? TableManager::Instance()->GetActorData(value) : nullptr;
    return actor ? actor : BattleReadySlot::EmptyActor(slotIndex);
}
} // namespace

// ---- Statics --------------------------------------------------------------------

const ActorData* BattleReadySlot::EmptyActor(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= kSLOT_COUNT) return nullptr;
    return &EmptyActors()[static_cast<size_t>(slotIndex)];
}

// Null counts as not empty here, so callers that can hold a null row test for it separately.
bool BattleReadySlot::IsEmptyActor(const ActorData* actor) {
    if (!actor) return false;
    for (const ActorData& empty : EmptyActors())
        if (actor == &empty) return true;
    return false;
}

// Grades without an entry are skipped by UpdateEsperSlot, which then leaves the images' colours as
// they are. A new grade with its own look needs a row here.
const std::map<kGRADE, BattleReadySlot::ColorPalette>& BattleReadySlot::kESPER_PALETTE() {
    static const std::map<kGRADE, ColorPalette> palettes{
        {kGRADE::SSR, {Hex("#E3BE5D"), Hex("#543F1B"), Hex("#DEFF59"), "Team_EsperSlotDecoSSR", Hex("#FFD96D")}},
        {kGRADE::SR, {Hex("#B48BFF"), Hex("#25082D"), Hex("#6C8AFF"), "Team_EsperSlotDecoSR", Hex("#CD7FFF")}},
    };
    return palettes;
}

// Shares the ColorPalette struct with the espers, but ApplyGuidePalette reads just the top
// gradient, the light and the line; the two fields left as {} have no use for a guide.
const std::map<kGRADE, BattleReadySlot::ColorPalette>& BattleReadySlot::kGUIDE_PALETTE() {
    static const std::map<kGRADE, ColorPalette> palettes{
        {kGRADE::SSR, {Hex("#FFCF66", 62), {}, Hex("#F8DA71", 60), {}, Hex("#E8B335")}},
        {kGRADE::SR, {Hex("#440198", 62), {}, Hex("#9252E0", 60), {}, Hex("#AF5EE1")}},
        {kGRADE::R, {Hex("#017AFF", 62), {}, Hex("#3680D1", 60), {}, Hex("#36A0F6")}},
    };
    return palettes;
}

// One event shared by every slot, created on first use, so a listener can subscribe without
// holding a slot.
engine::Event<>& BattleReadySlot::OnFormationDirty() {
    static engine::Event<> event;
    return event;
}

// ---- State ----------------------------------------------------------------------

bool BattleReadySlot::IsExperienceSlot() const { return m_ExperienceData && m_ExperienceData->Index != 0; }

// Callers get one answer for both kinds of slot: the touch code can test the result without
// knowing whether a guest or the player's esper is shown.
const ActorData* BattleReadySlot::GetActorData() const {
    // The experience display keeps the player's row; what stands in the slot is the guest.
    if (IsExperienceSlot()) return TableManager::Instance()->GetActorData(m_ExperienceData->ActorID);
    return m_ActorData;
}

// Puts the slot back to a neutral state before it goes into the pool. Push has to stay last, after
// the slot has finished with its own members.
void BattleReadySlot::DisposeObject() {
    m_ExperienceData = nullptr;
    m_ExperienceEsper.reset();
    m_ExperienceGuide.reset();
    m_FormationIndex = 0;
    m_FormationSlotIndex = 0;
    if (HeartDivideLine* heart = m_HeartDivideLine.Get()) heart->SetColor(false);
    UpdatePairState(false);
    SetActive(m_RootBlocked, false);
    // The press callback captures this slot; stopping the routine here keeps a held touch from
    // opening a screen for a slot that is already pooled.
    OnTouchExit();
    Pooling::Instance()->Push<BattleReadySlot>(this);
}

// Blocking covers the slot and hides its contents. Unblocking removes just the cover, so one of
// the other overloads must follow to bring the contents back.
void BattleReadySlot::UpdateSlot(bool isBlocked) {
    SetActive(m_RootBlocked, isBlocked);
    if (!isBlocked) return;
    for (const auto* root : {&m_RootEsperType, &m_RootEsperHeart, &m_RootEmptyEsperSlot, &m_RootEquipEsperSlot, &m_RootEmptyGuideSlot,
                             &m_RootEquipGuideSlot})
        SetActive(*root, false);
}

// The esper comes from the ready formation whatever formationIndex says; that number is passed on
// to be stored and to detect a change of formation. With no ready formation or a slot outside 0 to
// 3 the value is 0, which draws an empty slot.
void BattleReadySlot::UpdateSlot(int formationIndex, int slotIndex) {
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    const int value = ready && slotIndex >= 0 && slotIndex < kSLOT_COUNT ? ready->FORM()[static_cast<size_t>(slotIndex)] : 0;
    UpdateSlot(formationIndex, slotIndex, value);
}

// Draws the player's own esper and guide, and clears what an experience guest left behind. Level
// and guide come from the player's records, while m_ActorData and m_GuideData are table rows, kept
// for the touch handlers.
void BattleReadySlot::UpdateSlot(int formationIndex, int slotIndex, int esperIndex) {
    // Resetting the pair state on a change of formation lets the one-time effect play again. Going
    // from formation 2 to 3 replays it for a matching pair; redrawing formation 3 does not.
    if (formationIndex != m_FormationIndex) UpdatePairState(false);
    SetActive(m_RootExperience, false);
    m_FormationIndex = formationIndex;
    m_FormationSlotIndex = slotIndex;
    DataManager* store = DataManager::Instance();
    std::shared_ptr<UserEsperData> esper = esperIndex != 0 ? store->GetEsperData(esperIndex) : nullptr;
    std::shared_ptr<UserGuideData> guide = esper ? store->GetEsperEquipGuide(esperIndex) : nullptr;
    UpdateEsperSlot(esper.get());
    UpdateGuideSlot(guide.get(), esperIndex);
    m_ExperienceData = nullptr;
    m_ExperienceEsper.reset();
    m_ExperienceGuide.reset();
    const ActorData* actor = esperIndex != 0 ? TableManager::Instance()->GetActorData(esperIndex) : nullptr;
    m_ActorData = actor ? actor : EmptyActor(slotIndex);
    const int guideIndex = esper ? esper->GetEquipGuideIndex() : 0;
    m_GuideData = guideIndex != 0 ? TableManager::Instance()->GetGuideData(guideIndex) : nullptr;
}

// Draws a guest from the temporary records its stage data supplies. m_ActorData and the formation
// numbers are left alone, which is why GetActorData looks at the experience data first.
void BattleReadySlot::UpdateSlot(const SpawnerNPCData* experienceData) {
    SetActive(m_RootExperience, true);
    m_ExperienceData = experienceData;
    if (!experienceData) {
        UpdateEsperSlot(nullptr);
        return;
    }
    m_ExperienceEsper = experienceData->TempUserEsperData();
    m_ExperienceGuide = experienceData->TempUserGuideData();
    UpdateEsperSlot(m_ExperienceEsper.get());
    UpdateGuideSlot(m_ExperienceGuide.get(), experienceData->ActorID);
}

void BattleReadySlot::ApplyEsperPalette(const ColorPalette& palette) {
    Paint(m_EsperGradientTop, palette.BGGradientTop);
    Paint(m_EsperGradientBottom, palette.BGGradientBottom);
    Paint(m_TextureLight, palette.TextureLightColor);
    Paint(m_SpriteLine, palette.SpriteLine);
    ResourcesLoad::UpdateSprite(m_LeftDeco.Get(), kSPRITE::Team, palette.SpriteLeftDeco);
}

void BattleReadySlot::ApplyGuidePalette(const ColorPalette& palette) {
    Paint(m_GuideBackground, palette.BGGradientTop);
    Paint(m_GuideLight, palette.TextureLightColor);
    Paint(m_GuideLine, palette.SpriteLine);
}

// Hides the four esper roots first and then turns on those of the new state, so a reused slot
// cannot show the empty and the filled look together.
void BattleReadySlot::UpdateEsperSlot(const UserEsperData* esper) {
    for (const auto* root : {&m_RootEsperType, &m_RootEsperHeart, &m_RootEmptyEsperSlot, &m_RootEquipEsperSlot}) SetActive(*root, false);
    if (!esper) {
        EsperSlotState = kSTATE::Empty;
        SetActive(m_RootEmptyEsperSlot, true);
        return;
    }
    EsperSlotState = kSTATE::Equip;
    SetActive(m_RootEsperType, true);
    SetActive(m_RootEsperHeart, true);
    SetActive(m_RootEquipEsperSlot, true);
    const ActorData* row = TableManager::Instance()->GetActorData(esper->tid);
    if (engine::Text* level = m_LevelText.Get())
        level->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_ESPER_LEVEL, {esper->level}));
    // The level text is already set by now, since it needs only the player's record; portrait,
    // element and palette need the table row.
    if (!row) return;
    auto palette = kESPER_PALETTE().find(row->Grade);
    if (palette != kESPER_PALETTE().end()) ApplyEsperPalette(palette->second);
    ResourcesLoad::UpdateInGameCharacterUIImage(m_CharacterImage.Get(), "TeamFace_" + std::to_string(row->Index));
    ResourcesLoad::UpdateElementalIcon(m_ElementIcon.Get(), row->Elemental, true);
    // The marker needs an existing popup with a stage, a team buff on that stage and a matching
    // team type. If one of these is missing it is switched off, which also clears it from an
    // earlier esper.
    bool buffed = false;
    if (const BattleReadyPopup* popup = UIInstanceManager::Instance()->GetObject<BattleReadyPopup>())
        if (const StageSeqData* stage = popup->m_StageData) buffed = stage->IsTeamBuff && row->TeamType == stage->DungeonConditionTeam;
    SetActive(m_TeamBuffMarker, buffed);
}

void BattleReadySlot::UpdateGuideSlot(const UserGuideData* guide, int esperIndex) {
    SetActive(m_RootEmptyGuideSlot, false);
    SetActive(m_RootEquipGuideSlot, false);
    // The guide half belongs to an esper: with index 0 the whole half disappears, while an esper
    // without a guide still shows the empty guide place.
    SetActive(m_RootGuideSlot, esperIndex != 0);
    if (esperIndex == 0) return;
    // A guide record with tid 0 counts as no guide, just like a null one.
    GuideSlotState = !guide || guide->tid == 0 ? kSTATE::Empty : kSTATE::Equip;
    // The button's target graphic has to follow the state, because the empty and the filled look
    // use different graphics. The first entry with the matching state wins; with no match the
    // target becomes an empty reference.
    if (engine::Button* button = m_GuideButton.Get()) {
        engine::Ref<engine::Graphic> target;
        for (const StatePairGraphic& pair : m_GuideStateGraphic)
            if (pair.State == GuideSlotState) {
                target = pair.TargetGraphic;
                break;
            }
        button->SetTargetGraphic(target);
    }
    // Stays false for an empty place and for a guide without a table row, so the call at the end
    // also switches off the effect of a previous pair.
    bool pairing = false;
    if (GuideSlotState == kSTATE::Empty) {
        SetActive(m_RootEmptyGuideSlot, true);
    } else {
        SetActive(m_RootEquipGuideSlot, true);
        if (const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid)) {
            auto palette = kGUIDE_PALETTE().find(row->Grade);
            if (palette != kGUIDE_PALETTE().end()) ApplyGuidePalette(palette->second);
            pairing = row->IsPairing(esperIndex);
        }
        ResourcesLoad::UpdateGuideSlotImage(m_GuideImage.Get(), guide->tid, false);
        if (engine::Text* level = m_GuideLevelText.Get())
            level->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_GUIDE_LEVEL, {guide->level}));
    }
    UpdatePairState(pairing);
}

// m_IsPlayedPairEffect has two jobs: it keeps the one-time effect from repeating while the pair
// stays matched, and it tells RefreshPairEffect whether the loops should run. Loops are started on
// each matching call.
void BattleReadySlot::UpdatePairState(bool isPairing) {
    if (isPairing) {
        if (!m_IsPlayedPairEffect) {
            m_IsPlayedPairEffect = true;
            for (const auto& effect : m_PairEffectOnce)
                if (engine::UIParticle* p = effect.Get()) p->Play();
        }
        for (const auto& effect : m_PairEffectLoop)
            if (engine::UIParticle* p = effect.Get()) p->Play();
    } else {
        m_IsPlayedPairEffect = false;
        for (const auto* effects : {&m_PairEffectOnce, &m_PairEffectLoop})
            for (const auto& effect : *effects)
                if (engine::UIParticle* p = effect.Get()) {
                    p->Stop();
                    p->Clear();
                }
    }
    if (HeartDivideLine* heart = m_HeartDivideLine.Get()) heart->SetColor(isPairing);
}

// Restarts the loops without touching the flag or the one-time effect, so a matched pair resumes
// quietly and an unmatched one stays stopped.
void BattleReadySlot::RefreshPairEffect() {
    for (const auto& effect : m_PairEffectLoop) {
        engine::UIParticle* p = effect.Get();
        if (!p) continue;
        p->Stop();
        if (m_IsPlayedPairEffect) p->Play();
    }
}

// ---- Touches --------------------------------------------------------------------

engine::Routine BattleReadySlot::PressRoutine(std::function<void()> endAction) {
    m_PressTime = 0;
    while (true) {
        // An existing character screen ends the wait early, and endAction still runs.
        if (UIInstanceManager::Instance()->IsCreated<CharacterInformation>()) {
            endAction();
            co_return;
        }
        co_await engine::NextFrame();
        m_PressTime += engine::Time::DeltaTime();
        if (m_PressTime >= kESPER_PRESS_TIME) {
            endAction();
            co_return;
        }
    }
}

// Ends an earlier press first, so a slot never has two timers adding to the same m_PressTime.
void BattleReadySlot::StartPress(std::function<void()> endAction) {
    OnTouchExit();
    m_PressRoutine = StartRoutine(PressRoutine(std::move(endAction)));
}

// Also called when no press is running, as from StartPress and DisposeObject; the handle is then
// empty and just the time is reset.
void BattleReadySlot::OnTouchExit() {
    m_PressTime = 0;
    if (m_PressRoutine) StopRoutine(m_PressRoutine);
    m_PressRoutine = nullptr;
}

void BattleReadySlot::OnTouchBeginEsperSlot() {
    // An empty slot has no details to open.
    const ActorData* actor = GetActorData();
    // A guest passes this test, since GetActorData returns its row; its held touch then ends in
    // the locked message of OpenEsperDetails.
    if (!actor || IsEmptyActor(actor)) return;
    StartPress([this] { OpenEsperDetails(); });
}

void BattleReadySlot::OnTouchBeginGuideSlot() {
    // An experience slot is let through even without m_GuideData, so that holding it shows the
    // locked message.
    if (!m_GuideData && !IsExperienceSlot()) return;
    StartPress([this] { OpenGuidePage(); });
}

void BattleReadySlot::OnTouchEsperSlot() {
    // A press already turned long has opened the details.
    if (!UIInstanceManager::Instance()->IsCreated<CharacterInformation>()) {
        CreateCharacterInformation(false);
        // These steps act on the screen requested above. For an experience slot that call gave
        // only a message, so GetObject can return null and the tab step is skipped.
        UIInstanceManager::Instance()->Notify<CharacterInformation>(CharacterInformation::kNOTIFY::ShowEsperGrid);
        if (CharacterInformation* screen = UIInstanceManager::Instance()->GetObject<CharacterInformation>())
            screen->ShowTabOnly({CharacterInformation::kTAB_TYPE::Esper});
    }
    // Cancels a timer still counting from the start of this touch, which would otherwise go on to
    // open the details as well.
    OnTouchExit();
}

void BattleReadySlot::OnTouchGuideSlot() {
    CreateGuideInventory();
    OnTouchExit();
}

void BattleReadySlot::OnTouchBlocked() { UIToastCanvas::Instance()->ShowToast(kTEXT_BLOCKED, false); }

// Opens the screen for editing the whole formation, starting at this slot. The popup hides when
// the opening animation ends and returns when the closing one starts, so it stays behind the
// screen during both.
void BattleReadySlot::CreateCharacterInformation(bool isActiveBackgroundEvent) {
    if (IsExperienceSlot()) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_EXPERIENCE_LOCKED, false);
        return;
    }
    // The callbacks capture the slot number and not this object, which may have been pooled and
    // reused by the time they run.
    const int slot = m_FormationSlotIndex;
    PrefabCreator::CreateBundleSUI<CharacterInformation>(
        [slot, isActiveBackgroundEvent](CharacterInformation* screen) {
            std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
            // Copies the formation as it is on opening. On closing, {101, 0, 0, 0} against {101,
            // 102, 0, 0} counts as a change, and so does the same team in another order; an equal
            // list raises no event and no refresh.
            const std::vector<int> snapshot = ready ? ready->FORM() : UserFormationData::kFORMATION;
            screen->SetHideAnimationStartCallback([snapshot] {
                ShowBattleReady();
                std::shared_ptr<UserFormationData::Formation> now = UserFormationData::ReadyFormation();
                if (now && now->FORM() != snapshot) {
                    OnFormationDirty().Invoke();
                    UIInstanceManager::Instance()->Notify<BattleReadyPopup>(BattleReadyPopup::kNOTIFY::RefreshFormations);
                }
            });
            screen->SetShowAnimationEndCallback(HideBattleReady);
            screen->UpdateFormation(ReadyActor(slot), isActiveBackgroundEvent, false);
        },
        ShowBattleReady);
}

// Reached by holding the esper. Unlike the formation screen, it shows a single esper and refreshes
// the popup on every close, without comparing formations or raising OnFormationDirty.
void BattleReadySlot::OpenEsperDetails() {
    if (IsExperienceSlot()) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_EXPERIENCE_LOCKED, false);
        return;
    }
    const ActorData* actor = ReadyActor(m_FormationSlotIndex);
    if (IsEmptyActor(actor)) return;
    PrefabCreator::CreateBundleSUI<CharacterInformation>(
        [actor](CharacterInformation* screen) {
            screen->SetHideAnimationStartCallback(RefreshBattleReady);
            screen->SetShowAnimationEndCallback(HideBattleReady);
            screen->UpdateEsper(actor, true);
        },
        ShowBattleReady);
}

// Opens the same character screen as OpenEsperDetails, but narrowed to its guide tab and with the
// vertical list hidden.
void BattleReadySlot::OpenGuidePage() {
    if (IsExperienceSlot()) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_EXPERIENCE_LOCKED, false);
        return;
    }
    const ActorData* actor = ReadyActor(m_FormationSlotIndex);
    if (IsEmptyActor(actor)) return;
    PrefabCreator::CreateBundleSUI<CharacterInformation>([actor](CharacterInformation* screen) {
        screen->SetHideAnimationStartCallback(RefreshBattleReady);
        screen->SetShowAnimationEndCallback(HideBattleReady);
        screen->UpdateEsper(actor, true);
        screen->ShowTabOnly({CharacterInformation::kTAB_TYPE::Guide});
        screen->Notify(CharacterInformation::kNOTIFY::HideVerticalList);
    });
}

void BattleReadySlot::CreateGuideInventory() {
    if (IsExperienceSlot()) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_EXPERIENCE_LOCKED, false);
        return;
    }
    // A guide is equipped to an esper, so an empty place has nothing to open the inventory for.
    if (!m_ActorData || IsEmptyActor(m_ActorData)) return;
    const int esperIndex = m_ActorData->Index;
    // An inventory that already exists is reused, hence the explicit move to the top and the Show.
    // The popup is hidden at once here, not after an animation, and comes back refreshed when the
    // inventory is disposed.
    PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([esperIndex](GuideInformation* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->UpdateUI(GuideInformation::kTAB_TYPE::Equip, esperIndex);
        screen->Show();
        screen->SetDisposeCallback(RefreshBattleReady);
        HideBattleReady();
    });
}
