/*
 * Draws an esper's promotion chart with its cost panel, sends the promotion request and plays the
 * result. The screen hands its esper record to the cores, connecting lines, previews and right
 * tab; touches come back through callbacks wired in Initialization, so that must run before any
 * touch can have an effect. A touched core only shows a preview record in the right tab, while the
 * promote button leads to OnPromotionEvent, which works on the screen's own record. The lock
 * object in the right tab is both the picture and the state that blocks the button. After a
 * successful answer two routines run side by side, one for the effects and one that opens the
 * result popup and closes the screen.
 */
#include "client/features/character/growth/CharacterPromotion.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/character/CharacterHooks.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/ItemInfoPopup.h"

namespace {
constexpr int kSOUND_TOUCH = 1;
// Upper bound for the steps drawn; UpdateSlots also stops at the end of its slot list, so a
// shorter list is fine.
constexpr int kCORE_COUNT = 6;

using sceneobjects::SetActive;

int Owned(int itemId) { return DataManager::Instance()->GetUserItemQty(itemId); }

const LevelLimit* LimitOf(const UserEsperData& esper) { return TableManager::Instance()->GetActorLevelLimit(esper); }

// Level cap of one promotion step. A missing row gives 0, which no level above zero equals, so
// OnTouchSlot then keeps the button locked.
int CapOf(const UserEsperData& esper, int promotion) {
    const LevelLimit* limit = LimitOf(esper);
    return limit ? limit->GetAscendCount(promotion) : 0;
}

// Does nothing while a tutorial runs. The popup is filled and raised inside the creation callback,
// the point where it is handed over.
void OpenItemInfo(int itemId) {
    if (TutorialHooks::IsRunnerPlaying()) return;
    PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemId](ItemInfoPopup* popup) {
        popup->UpdateUI(itemId);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

// Plays a particle system from an empty state: the object is activated first, then live particles
// are cleared, so a second call does not mix with the remains of the first.
void Restart(engine::ParticleSystem* particles) {
    if (!particles) return;
    particles->GetSceneObject()->SetActive(true);
    particles->Stop(true, engine::kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear);
    particles->Play(true);
}
} // namespace

// Core

void CharacterPromotionCoreSlot::UpdateUI(int index, kSTAT statType, bool isOpen, bool isActivated) {
    // The step counts from 1 and is kept so that OnTouch can report which core was touched.
    m_Index = index;
    SetActive(m_ObjectOfOff, !isOpen);
    SetActive(m_ObjectOfOn, isOpen);
    SetActive(m_ObjectOfActivated, isActivated);
    ResourcesLoad::UpdateStatImage(m_ImageOfOffStatIcon.Get(), statType);
    ResourcesLoad::UpdateStatImage(m_ImageOfOnStatIcon.Get(), statType);
    ResourcesLoad::UpdateArabicNumberImage(m_ImageOfOffPromotionStepIcon.Get(), index);
    ResourcesLoad::UpdateArabicNumberImage(m_ImageOfOnPromotionStepIcon.Get(), index);
    // The decoration follows the core's place on the chart; none is ever taken off.
    if (index == 2 || index == 4 || index == 6) SetActive(m_ActivateTopRight, true);
    else if (index == 1 || index == 3) SetActive(m_ActivateBottomRight, true);
    else if (index == 5) SetActive(m_ActivateBottomLeft, true);
}

void CharacterPromotionCoreSlot::OnTouch() {
    if (m_Callback) m_Callback(m_Index);
}

// Start and end effects share one animation object, which is switched on before the particles are
// restarted beneath it.
void CharacterPromotionCoreSlot::PlayStartEffect() {
    SetActive(m_ObjectOfAnimation, true);
    Restart(m_Start.Get());
}

void CharacterPromotionCoreSlot::PlayEndEffect() {
    SetActive(m_ObjectOfAnimation, true);
    Restart(m_End.Get());
}

// Right tab

void CharacterPromotionRightTab::UpdateUI(std::shared_ptr<const UserEsperData> data, bool isWithGuide, bool isWithChipset) {
    // The record is replaced even when it is null; in that case the widgets keep what they last
    // showed.
    m_Data = std::move(data);
    if (!m_Data) return;
    m_EsperName.UpdateUI(m_Data.get());
    m_EsperFavorite.UpdateUI(m_Data.get());
    m_EsperPromotion.UpdateUI(m_Data.get());
    m_EsperElemental.UpdateUI(m_Data.get());
    m_EsperPromotionLevel.UpdateUI(*m_Data);
    // The added experience is 0 because this tab has no material selection that would raise the
    // bar.
    m_EsperUpgradeExp.UpdateUI(*m_Data, 0);
    m_EsperUpgradeStat.UpdateUI(*m_Data, isWithGuide, isWithChipset);
    UpdateCost();
}

// Fills the gold cost, the material slots and the lock for the step after the record's current
// one. Reads m_Data unchecked, so it may run only once UpdateUI has stored a record.
void CharacterPromotionRightTab::UpdateCost() {
    // All slots are hidden first, because a step with fewer materials than the last one shown
    // would otherwise leave old entries visible.
    for (const auto& slot : m_ListOfItemSlot)
        if (CharacterInformationUpgradeMaterialSlot* s = slot.Get()) s->SetActive(false);
    const LevelLimit* limit = LimitOf(*m_Data);
    const CostGroup* group = limit ? TableManager::Instance()->GetCostGroup(limit->GetCostGroup(m_Data->promotion + 1)) : nullptr;
    // The last step has no further cost group: nothing to pay and nothing to promote.
    if (!group) {
        SetActive(m_ObjectOfCost, false);
        SetLock(true);
        return;
    }
    // Stays 0 when the group has no gold entry, and the cost display is then hidden.
    int gold = 0;
    for (const auto& entry : group->Item)
        if (entry.Index == Constants::GoldItemCode) {
            gold = entry.Qty;
            break;
        }
    SetActive(m_ObjectOfCost, gold != 0);
    if (gold != 0) {
        ResourcesLoad::UpdateItemImage(m_ImageOfCost.Get(), Constants::GoldItemCode);
        if (engine::Text* text = m_TextOfCost.Get()) {
            text->SetText(std::to_string(gold));
            text->SetColor(Owned(Constants::GoldItemCode) < gold ? ColorHelper::HexToColor(kSHORT_COLOR, 255).ToColor()
                                                                 : engine::Color::White());
        }
    }
    bool isShort = false;
    size_t next = 0;
    // The touch callbacks outlive this call, so they hold a reference that is checked on use
    // instead of a bare this.
    engine::Ref<CharacterPromotionRightTab> self(this);
    for (const auto& entry : group->Item) {
        const int owned = Owned(entry.Index);
        // Tested before the gold and slot checks below, so gold and materials without a slot count
        // towards the lock too. With two slots and three materials, a shortage of the third still
        // locks the button.
        if (owned < entry.Qty) isShort = true;
        if (entry.Index == Constants::GoldItemCode) continue;
        // Continues instead of breaking, so that the remaining entries still go through the
        // shortage test.
        if (next >= m_ListOfItemSlot.size()) continue;
        CharacterInformationUpgradeMaterialSlot* slot = m_ListOfItemSlot[next++].Get();
        if (!slot) continue;
        auto item = std::make_shared<UserItemData>(entry.Index);
        item->count = entry.Qty;
        slot->SetActive(true);
        slot->UpdateUI(item);
        slot->SetActiveMinus(false);
        // Shows owned against required: 3 owned of 5 needed uses the short text with 3 and 5 and
        // also leads to the lock, while 5 of 5 uses the normal text.
        slot->SetCountText(TextManager::Instance()->GetBundleTextFormating(owned < entry.Qty ? kTEXT_SHORT : kTEXT_COUNT, {owned, entry.Qty}));
        slot->SetTouchEvents([self](std::shared_ptr<UserItemData> touched) {
            if (CharacterPromotionRightTab* tab = self.Get()) tab->OnSlotTouchEvent(std::move(touched));
        });
    }
    // Overwrites any earlier lock. A caller with another reason to lock must call SetLock after
    // UpdateUI, as OnTouchSlot does.
    SetLock(isShort);
}

void CharacterPromotionRightTab::SetLock(bool isLock) { SetActive(m_ObjectOfButtonLock, isLock); }

// Reads the state back from the lock object itself. Without such an object the tab counts as
// unlocked, and only the screen's m_IsRequested holds back a repeated request.
bool CharacterPromotionRightTab::IsLocked() const {
    const engine::SceneObject* lock = m_ObjectOfButtonLock.Get();
    return lock && lock->ActiveSelf();
}

void CharacterPromotionRightTab::OnTouchPromotion() {
    if (IsLocked()) return;
    if (m_Callback) m_Callback();
}

void CharacterPromotionRightTab::OnTouchCost() { OpenItemInfo(Constants::GoldItemCode); }

void CharacterPromotionRightTab::OnSlotTouchEvent(std::shared_ptr<UserItemData> item) {
    if (item) OpenItemInfo(item->tid);
}

// Both handlers pass the record on display, which is the preview after a core has been touched.
void CharacterPromotionRightTab::OnTouchFavorite() { m_EsperFavorite.OnTouch(m_Data.get()); }
void CharacterPromotionRightTab::OnTouchElemental() { m_EsperElemental.OnTouch(m_Data.get()); }

// Screen

const std::array<std::vector<int>, 3>& CharacterPromotion::kPreviewLineGroups() {
    static const std::array<std::vector<int>, 3> groups = {std::vector<int>{0, 1}, std::vector<int>{2}, std::vector<int>{3}};
    return groups;
}

void CharacterPromotion::Initialization() {
    SUI::Initialization();
    if (CommonAssetSlot* asset = m_AssetSlot.Get()) asset->Initialize();
    engine::Ref<CharacterPromotion> self(this);
    if (CharacterPromotionRightTab* right = m_RightTab.Get())
        right->SetPromotionCallback([self] {
            if (CharacterPromotion* screen = self.Get()) screen->OnPromotionEvent();
        });
    for (const auto& core : m_ListOfPromotionSlots)
        if (CharacterPromotionCoreSlot* slot = core.Get())
            slot->SetCallback([self](int step) {
                if (CharacterPromotion* screen = self.Get()) screen->OnTouchSlot(step);
            });
}

void CharacterPromotion::UpdateUI(std::shared_ptr<const UserEsperData> data) {
    m_Data = std::move(data);
    if (!m_Data) return;
    UpdateSlots();
    UpdateLines();
    UpdatePreview();
    if (CharacterPromotionRightTab* right = m_RightTab.Get()) right->UpdateUI(m_Data, false, false);
}

void CharacterPromotion::UpdateSlots() {
    const LevelLimit* limit = LimitOf(*m_Data);
    if (!limit || m_Data->level != limit->GetAscendCount(m_Data->promotion)) return;
    for (int step = 1; step <= kCORE_COUNT && step <= static_cast<int>(m_ListOfPromotionSlots.size()); ++step) {
        // Steps count from 1 and the list from 0, so step 1 is entry 0.
        CharacterPromotionCoreSlot* core = m_ListOfPromotionSlots[static_cast<size_t>(step - 1)].Get();
        if (!core) continue;
        // A step past the row's last one has no cap (0) and never opens.
        const bool isOpen = limit->GetAscendCount(step) > 0 && m_Data->level >= limit->GetAscendCount(step - 1);
        // The activated mark goes to the step that comes next: at promotion 2 it is core 3. That
        // core is open when the level has reached the cap of step 2 and step 3 has a cap of its
        // own.
        core->UpdateUI(step, limit->GetStatType(step, 1), isOpen, step == m_Data->promotion + 1);
    }
}

void CharacterPromotion::UpdateLines() {
    const int shown = std::min(std::max(m_Data->promotion, 0), static_cast<int>(m_ConnectLines.size()));
    for (int i = 0; i < static_cast<int>(m_ConnectLines.size()); ++i) SetActive(m_ConnectLines[static_cast<size_t>(i)], i < shown);
}

void CharacterPromotion::UpdatePreview() {
    // Three is the number of line groups; the shorter of the lock and line lists can lower it,
    // which keeps the indexing below in range.
    const size_t n = std::min({m_PreviewSlotsLock.size(), m_PreviewLines.size(), size_t{3}});
    for (size_t e = 0; e < n; ++e) {
        // An episode unlocks as soon as the promotion equals its milestone, not one step later.
        const bool locked = m_Data->promotion < kPreviewMilestones[e];
        SetActive(m_PreviewSlotsLock[e], locked);
        if (e < m_PreviewSlotsPlay.size()) SetActive(m_PreviewSlotsPlay[e], !locked);
        for (int index : kPreviewLineGroups()[e]) {
            if (index < 0 || index >= static_cast<int>(m_PreviewLines.size())) continue;
            engine::SceneObject* line = m_PreviewLines[static_cast<size_t>(index)].Get();
            if (!line) continue;
            engine::Image* image = line->GetComponent<engine::Image>();
            // The image may sit on a child instead of the line object itself.
            if (!image) image = line->GetComponentInChildren<engine::Image>(true);
            if (image) image->SetColor((locked ? kOFF : kON).ToColor());
        }
        UpdateGuidingIllust(static_cast<int>(e) + 1);
    }
}

void CharacterPromotion::UpdateGuidingIllust(int episode) {
    // Episodes count from 1. An episode of 0 would wrap to a huge index, fail the size check and
    // end in the null return.
    const size_t index = static_cast<size_t>(episode - 1);
    engine::Image* image = index < m_PreviewImage.size() ? m_PreviewImage[index].Get() : nullptr;
    if (!image) return;
    // The censored picture depends on the episode alone, the normal one also on the esper.
    if (Constants::IsCensored()) ResourcesLoad::UpdateGuidingStoryPreventIllust(image, episode);
    else ResourcesLoad::UpdateGuidingStoryIllust(image, m_Data->tid, episode);
}

void CharacterPromotion::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<CharacterPromotion>(); }

void CharacterPromotion::DisposeObject() {
    SUI::DisposeObject();
    if (CommonAssetSlot* asset = m_AssetSlot.Get()) asset->DisposeObject();
}

void CharacterPromotion::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void CharacterPromotion::OnTouchGuidingStory() {
    if (!m_Data) return;
    const ActorData* actor = TableManager::Instance()->GetActorData(m_Data->tid);
    CharacterHooks::OpenGuidingStory(actor, false);
}

void CharacterPromotion::OnTouchSlot(int promotion) {
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    if (!m_Data) return;
    CharacterPromotionRightTab* right = m_RightTab.Get();
    if (!right) return;
    // A separate record that differs from the real one only in its promotion, so looking at
    // another step leaves m_Data untouched.
    std::shared_ptr<UserEsperData> preview = UserEsperData::MakePreview(m_Data->tid, m_Data->level, m_Data->exp, promotion, m_Data->limitBreak);
    right->UpdateUI(preview, false, false);
    // Must follow UpdateUI, which sets the lock from the materials alone. This only ever adds a
    // lock: with a cap of 40 for the touched step, a level 35 esper stays locked even when every
    // material is there.
    if (m_IsRequested || m_Data->level != CapOf(*m_Data, promotion)) right->SetLock(true);
}

// Sends the request for the screen's own record, whichever step the right tab is previewing.
void CharacterPromotion::OnPromotionEvent() {
    if (!m_Data || m_IsRequested) return;
    CharacterPromotionRightTab* right = m_RightTab.Get();
    // Step, level and id are copied now, so the answer compares against the state at the time of
    // the request.
    const int step = m_Data->promotion;
    const int before = m_Data->level;
    const int tid = m_Data->tid;
    // Set before sending, so a second touch returns at the guard above. Only an error clears it;
    // after success it stays set until PromotionCoroutine closes the screen.
    m_IsRequested = true;
    if (right) right->SetLock(true);
    engine::Ref<CharacterPromotion> self(this);
    NetworkManager::Instance()->ReqEsperPromotion(m_Data->esperId, [self, step, before, tid](const platform::JSONNode&, bool isError) {
        // The screen may be gone by the time the answer arrives, and the answer is then dropped.
        CharacterPromotion* screen = self.Get();
        if (!screen) return;
        if (isError) {
            screen->m_IsRequested = false;
            if (CharacterPromotionRightTab* tab = screen->m_RightTab.Get()) tab->SetLock(false);
            return;
        }
        if (RedDotManager::HasInstance()) RedDotManager::Instance()->LocalRedDot(RedDotManager::GuidingStory);
        // The effects need kLINE_DELAY plus kEND_DELAY before the last one starts, while the other
        // routine closes the screen after kRESULT_DELAY. Changing one of these delays means
        // checking it against the others.
        screen->StartRoutine(screen->PlayPromotionEffectCoroutine(step, step + 1));
        screen->StartRoutine(screen->PromotionCoroutine(before, tid));
    });
}

// A line index outside the list is ignored, which PlayPromotionEffectCoroutine relies on for the
// first promotion.
void CharacterPromotion::PlayLineEffect(int line) {
    if (line < 0 || line >= static_cast<int>(m_ConnectLinesEffect.size())) return;
    engine::SceneObject* effect = m_ConnectLinesEffect[static_cast<size_t>(line)].Get();
    if (!effect) return;
    effect->SetActive(true);
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) Restart(particles);
}

engine::Routine CharacterPromotion::PlayPromotionEffectCoroutine(int from, int to) {
    const auto core = [this](int step) -> CharacterPromotionCoreSlot* {
        if (step < 1 || step > static_cast<int>(m_ListOfPromotionSlots.size())) return nullptr;
        return m_ListOfPromotionSlots[static_cast<size_t>(step - 1)].Get();
    };
    if (CharacterPromotionCoreSlot* start = core(from)) start->PlayStartEffect();
    co_await engine::WaitSeconds(kLINE_DELAY);
    PlayLineEffect(from - 1);
    co_await engine::WaitSeconds(kEND_DELAY);
    if (CharacterPromotionCoreSlot* end = core(to)) end->PlayEndEffect();
}

engine::Routine CharacterPromotion::PromotionCoroutine(int before, int tid) {
    co_await engine::WaitSeconds(kRESULT_DELAY);
    // Read after the wait to get the player's current data. If the esper is not found, the popup
    // shows the old level on both sides.
    std::shared_ptr<UserEsperData> fresh = DataManager::Instance()->GetEsperData(tid);
    const int after = fresh ? fresh->level : before;
    // Captures plain values only, so filling the popup does not depend on this screen, which is
    // closed just below.
    PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([before, after, tid](CharacterGrowthPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(CharacterGrowthPopup::kTYPE::EsperPromotion, before, after, tid);
        popup->Show();
    });
    // Kept last because it destroys the screen that this routine belongs to; no member may be used
    // after it.
    OnEscapeEvent();
}
