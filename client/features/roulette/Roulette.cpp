/*
 * Runs a prize wheel page: it lays table rows out on the slots, sends spins to the server, moves a
 * light to the winning slots and then shows the rewards. Show caches the groups that
 * BuildByEventUI takes the title from, so it should run first. A spin goes from RunSpin through
 * two requests into a light coroutine, which ends in AfterLight. m_IsSlotAnimation keeps the spin
 * buttons off meanwhile, and m_LastReceivedMap is the snapshot that tells which prizes are new.
 * Network and popup callbacks hold the page through a Ref and check it, because the page may be
 * gone when they run.
 */
#include "client/features/roulette/Roulette.h"

#include <algorithm>
#include <cmath>

#include "client/app/Initializer.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/PassTables.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/ui/common/EventRemain.h"
#include "client/features/events/EventScreens.h"
#include "client/features/roulette/RouletteInfoPopup.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/app/LobbyNavigation.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/common/RewardItem.h"
#include "engine/core/Random.h"

namespace {

constexpr float kDECO_ALPHA = 0.2f;
// Used when the first slot has no rotation clip or the clip reports no frame rate.
constexpr float kDEFAULT_FPS = 60;

using sceneobjects::SetActive;

// An id without a table row gives grade None, so callers can colour a slot without looking the
// item up first.
kGRADE GradeOf(int itemId) {
    const Item* item = TableManager::Instance()->GetItem(itemId);
    return item ? item->Grade : kGRADE::None;
}

// The gradient and the frame are each optional; a null one is skipped and the other is still
// coloured.
void ColourByGrade(UIGradient* gradient, engine::Image* frame, int itemId) {
    const kGRADE grade = GradeOf(itemId);
    if (gradient) {
        const ColorHelper::ColorPair colors = ColorHelper::GradeToInventorySlotColor(grade);
        gradient->ColorA = colors.first.ToColor();
        gradient->ColorB = colors.second.ToColor();
        // The two colours are plain fields, so the gradient has to be marked dirty for its
        // vertices to pick them up.
        gradient->SetVerticesDirty();
    }
    if (frame) frame->SetColor(ColorHelper::InventorySlotLineColor(grade));
}

// Stopping and rewinding first makes the clip begin at its first frame even if it is still running
// from the light's previous pass over the same slot.
void Restart(engine::Animation& animation, const char* clip) {
    animation.Stop(clip);
    animation.Rewind(clip);
    animation.Play(clip);
}

} // namespace

// ---- Wheel slot -----------------------------------------------------------------

void RouletteSlot::UpdateFromRow(const RouletteData& row, bool isLimited) {
    // Only the address of the row is kept, so the table's storage has to outlive the slot's use of
    // it.
    m_Data = &row;
    m_IsLimited = isLimited;
    // The slot shows just the first random reward. A row without rewards keeps its old icon, is
    // coloured as item 0 and gets an empty quantity.
    const RouletteData::RouletteRandomReward* first = row.RandomReward.empty() ? nullptr : &row.RandomReward.front();
    if (RewardItem* icon = m_RewardItem.Get(); icon && first)
        icon->UpdateRewardSlot(first->ItemID, first->Qty, kREWARD_TYPE::Item, kDECO_ALPHA);
    ColourByGrade(m_Background.Get(), m_SlotFrame.Get(), first ? first->ItemID : 0);
    if (engine::Text* lock = m_LockText.Get()) lock->SetText(first ? std::to_string(first->Qty) : std::string());
    if (!isLimited) SetActive(m_RemainObject, false);
}

void RouletteSlot::SetRemain(int remain) {
    engine::Text* text = m_RemainText.Get();
    if (!text) return;
    text->SetColor(engine::Color::White());
    text->SetText(std::to_string(remain));
    // Unlocked and white are set first, so a slot that was sold out earlier recovers when its
    // count rises again.
    SetActive(m_Locked, false);
    // Zero left locks the slot on a limited board only; on other boards a row may have no limit at
    // all, which also comes out as 0 here.
    if (remain <= 0 && m_IsLimited) {
        SetActive(m_Locked, true);
        text->SetColor({1, 0, 0, 1});
    }
}

// ---- Wheel --------------------------------------------------------------------------

void Roulette_Base::Build(int groupId, bool isLimited) {
    // Cleared before the table lookup, so a group without a pool leaves no positions from the
    // previous board behind.
    _orderedIndices.clear();
    const std::vector<RouletteData>* rows = TableManager::Instance()->GetRoulettePool(groupId);
    if (!rows) return;
    // A row's place in this list is its slot number on the wheel. Rows beyond the last slot are
    // listed too, so a position taken from it still needs a range check.
    for (const RouletteData& row : *rows) _orderedIndices.push_back(row.Index);
    // Surplus rows or surplus slots are left alone: 10 rows on 8 slots fill the first 8.
    const size_t count = std::min(slots.size(), rows->size());
    for (size_t i = 0; i < count; ++i)
        if (RouletteSlot* slot = slots[i].Get()) slot->UpdateFromRow((*rows)[i], isLimited);
}

void Roulette_Base::ApplyRemaining(int groupId, const RouletteReceivedMap& receivedMap) {
    const std::vector<RouletteData>* rows = TableManager::Instance()->GetRoulettePool(groupId);
    if (!rows) return;
    const size_t count = std::min(slots.size(), rows->size());
    for (size_t i = 0; i < count; ++i) {
        const RouletteData& row = (*rows)[i];
        const int limited = row.RandomReward.empty() ? 0 : row.RandomReward.front().LimitedQty;
        // A row absent from the map has not been won yet. With a limit of 5 and 3 received the
        // slot shows 2; with 7 received it shows 0, not -2.
        const auto it = receivedMap.find(row.Index);
        const int received = it == receivedMap.end() ? 0 : it->second;
        if (RouletteSlot* slot = slots[i].Get()) slot->SetRemain(std::max(0, limited - received));
    }
}

// Translates a table index into a wheel position, or -1 when the built board has no such row.
// Build must have run for the same group.
int Roulette_Base::GetOrderByIndex(int index) const {
    const auto it = std::ranges::find(_orderedIndices, index);
    return it == _orderedIndices.end() ? -1 : static_cast<int>(it - _orderedIndices.begin());
}

// ---- Milestone ------------------------------------------------------------------------

void RoulettePityItemSlot::UpdateUI(const RouletteGroupData::RouletteCountRewardData& data, int groupId) {
    m_Data = data;
    m_PityItemId = data.ItemID;
    m_GroupId = groupId;
    if (engine::Text* count = m_PityCount.Get()) count->SetText(std::to_string(data.Pity));
    if (engine::Image* icon = m_RewardIcon.Get()) ResourcesLoad::UpdateItemImage(icon, data.ItemID);
    ColourByGrade(m_PityGradient.Get(), m_SlotFrame.Get(), data.ItemID);
}

void RoulettePityItemSlot::SetState(bool isPity, bool isReward) {
    m_IsPity = isPity;
    m_IsReward = isReward;
    // Reached but not yet claimed is the one state that glows and shows the red dot; a claimed
    // milestone shows its done marks instead.
    const bool active = isPity && !isReward;
    SetActive(m_On, active);
    SetActive(m_Reddot, active);
    SetActive(m_GoalOn, isReward);
    SetActive(m_Done, isReward);
    // Refreshes repeat the same state often. Leaving here keeps the looping animation from jumping
    // back to its start each time; the first call finds no stored state and goes through.
    if (m_LastState && *m_LastState == active) return;
    m_LastState = active;
    engine::Animation* animation = m_Aniamtion.Get();
    if (!animation || !animation->HasClip(m_RewardAnimation)) return;
    if (active) {
        if (engine::AnimationState* state = animation->GetState(m_RewardAnimation)) {
            state->SetWrapMode(engine::kWRAP_MODE::Loop);
            state->SetSpeed(1);
        }
        Restart(*animation, m_RewardAnimation.c_str());
    } else {
        animation->Stop(m_RewardAnimation);
        // Stopping alone would freeze the slot in mid-motion, so the clip's first frame is applied
        // to bring it back to rest.
        animation->Sample(m_RewardAnimation, 0);
    }
}

void RoulettePityItemSlot::OnTouchSlot() {
    // The id is copied so that the popup callback does not depend on this slot still existing.
    const int item = m_Data.ItemID;
    PrefabCreator::CreateOrGetBundleSUI<ItemInfoPopup>([item](ItemInfoPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(item);
    });
}

// ---- Rules ------------------------------------------------------------------------------

int Roulette::PityCountCycle(int spin, int cycle) {
    // Without a positive cycle the count is returned as it is, which also avoids a modulo by zero.
    if (cycle <= 0) return spin;
    const int rest = spin % cycle;
    if (rest != 0) return rest;
    // A completed cycle reads as full, not empty: with a cycle of 100, 250 gives 50, 200 gives 100
    // and only 0 gives 0. Returning 0 at 200 would hide the milestone just reached.
    return spin > 0 ? cycle : 0;
}

// Turns the server's two counters into what the gauge and the two milestone slots show, without
// touching the page. A group with no milestones gives nullopt.
std::optional<Roulette::PityView> Roulette::ComputePity(const RouletteGroupData& group, int spinCount, int pityCount) {
    const auto& rows = group.CountReward;
    if (rows.empty()) return std::nullopt;
    PityView view;
    // The last row's threshold is the gauge's end and, on repeating boards, the length of a cycle.
    view.Last = rows.back().Pity;
    const int first = rows[0].Pity;
    // A board with one milestone shows it alone, the gauge running to it.
    view.Slot2Shown = rows.size() > 1;
    const int second = view.Slot2Shown ? rows[1].Pity : 0;
    const bool pityLimited = TableManager::IsPityLimitedRoulette(group);
    int progress = std::max(spinCount, 0);
    // Repeating boards fold the total into the current cycle, while limited ones keep the running
    // total. With milestones 50 and 100 and 130 spins, the first kind stands at 30 with nothing
    // reached, the second at 130 with both reached.
    if (view.Last > 0 && !pityLimited) progress = progress == 0 ? 0 : PityCountCycle(progress, view.Last);
    view.Progress = progress;
    view.Slot1Reached = progress >= first;
    view.Slot2Reached = view.Slot2Shown && progress >= second;
    const int count = static_cast<int>(rows.size());
    if (pityLimited) {
        // On a limited board pityCount is the number of claims made: 0 is none, 1 the first, 2
        // both. At progress 120 with milestones 50 and 100, a count of 1 is still claimable
        // through the second and a count of 2 is not.
        view.Slot1Claimed = pityCount > 0;
        view.Slot2Claimed = view.Slot2Shown && pityCount > 1;
        view.Claimable = (pityCount == 0 && progress >= first) || (view.Slot2Shown && pityCount <= 1 && progress >= second);
    } else {
        // On a repeating board the claims wrap with the number of milestones. With two of them, 3
        // % 2 = 1 marks the first as claimed, and 4 % 2 = 0 starts over with a fresh cycle.
        view.Slot1Claimed = pityCount % count != 0;
        view.Slot2Claimed = false;
        view.Claimable = (pityCount % count == 0 && progress >= first) || (view.Slot2Shown && progress >= second);
    }
    return view;
}

// Finds the winning rows by comparing the received counts from before and after a spin. Before
// {1:2} and after {1:2, 3:1} gives 3. A row won several times in one batch appears once, so the
// result can be shorter than the number of spins.
std::vector<int> Roulette::HitPrizes(const RouletteReceivedMap& before, const RouletteReceivedMap& after, int spins) {
    std::vector<int> hits;
    for (const auto& [index, count] : after) {
        const auto it = before.find(index);
        if (count <= (it == before.end() ? 0 : it->second)) continue;
        hits.push_back(index);
        // One spin can light one slot only, so the first risen count is enough even if others rose
        // as well.
        if (spins <= kSPIN_1) break;
    }
    return hits;
}

std::string Roulette::FormatRemain(int64_t milliseconds) {
    // Zero and negative times end here and never reach the formatter.
    if (milliseconds < 1) return TextManager::Instance()->GetBundleText(kTEXT_ENDED);
    return FormatEventRemain(milliseconds, {kTEXT_DAYS, kTEXT_DAYS_HOURS, kTEXT_HOURS_MINUTES, kTEXT_MINUTES_SECONDS});
}

// The share of the gauge to fill, kept within 0 to 1: 30 of 100 gives 0.3 and 130 of 100 gives 1.
// A threshold below 1 gives an empty gauge instead of a division by zero.
float Roulette::GaugeFill(int cur, int pity) {
    if (pity < 1) return 0;
    const float ratio = static_cast<float>(cur) / static_cast<float>(pity);
    return ratio < 0 ? 0 : std::min(ratio, 1.0f);
}

// Gives the pause after one light step in seconds. The steps split into a main phase slowing from
// fast to slow and a tail slowing from slow to very slow; a run of fewer than two steps uses the
// base length.
float Roulette::StepWaitSec(int step, int totalSteps, float fps) {
    float frames = kBaseFrames;
    if (totalSteps >= 2) {
        // The tail length is drawn once and then kept, because the steps of a run must agree on
        // where the tail begins.
        if (m_TailCount < 1) m_TailCount = engine::Random::Range(kTAIL_MIN, kTAIL_MAX + 1);
        const int tail = m_TailCount;
        // When the run is shorter than the tail, the main phase has no steps and the light starts
        // slow. With 20 steps and a tail of 5, steps 0 to 14 are the main phase and 15 to 19 the
        // tail.
        const int main = std::max(totalSteps - tail, 0);
        if (step < main) {
            // The ramp reaches 1 on the phase's last step, hence main - 1; a single-step phase
            // takes 1 directly, since that divisor would be 0.
            const float t = main >= 2 ? static_cast<float>(step) / static_cast<float>(main - 1) : 1.0f;
            frames = std::lerp(static_cast<float>(kFastFrames), static_cast<float>(kSlowFrames), std::clamp(t, 0.0f, 1.0f));
            // Keeps the main phase's mean step at the base length.
            frames *= 2.0f * kBaseFrames / static_cast<float>(kFastFrames + kSlowFrames);
        } else {
            const float t = tail >= 2 ? static_cast<float>(step - main) / static_cast<float>(tail - 1) : 1.0f;
            frames = std::lerp(static_cast<float>(kSlowFrames), static_cast<float>(kVerySlowFrames), std::clamp(t, 0.0f, 1.0f));
        }
    }
    // Both floors keep the wait positive and the division valid: 6 frames at 60 fps wait 0.1 s,
    // and a frame rate of 0 counts as 1.
    frames = std::max(frames, 1.0f);
    return frames / std::max(fps, 1.0f);
}

// ---- Building -----------------------------------------------------------------------------

void Roulette::Show() {
    SUI::Show();
    m_CachedGroups = TableManager::Instance()->GetAllRouletteGroups();
    // Null rows have to go before the sort, which reads a field of each row.
    std::erase(m_CachedGroups, nullptr);
    std::ranges::stable_sort(m_CachedGroups, {}, &RouletteGroupData::RouletteGroup);
}

void Roulette::BuildByEventUI(int groupId) {
    // Group 0 leaves whatever the page shows unchanged.
    if (groupId == 0) return;
    // Rearms the one automatic claim for the newly built board.
    m_AutoPityChecked = false;
    m_GroupId = groupId;
    m_Group = TableManager::Instance()->GetRouletteGroupData(groupId);
    m_IsLimited = m_Group && TableManager::IsLimitedRoulette(*m_Group);
    // -1 stands for not known yet. On a limited board it keeps both spin buttons off until the
    // first answer brings the real stock.
    m_TotalRemaining = -1;
    m_EventUI = nullptr;
    // Takes the nearest event screen above the page. If there is none, SetBlock does nothing and
    // the wheel still works.
    for (engine::Transform* t = CacheTransform()->Parent(); t; t = t->Parent())
        if (EventUI* screen = t->GetSceneObject()->GetComponent<EventUI>()) {
            m_EventUI = screen;
            break;
        }

    const auto cached = std::ranges::find_if(m_CachedGroups, [groupId](const RouletteGroupData* g) { return g->RouletteGroup == groupId; });
    if (engine::Text* title = m_TitleText.Get())
        title->SetText(cached != m_CachedGroups.end() ? "<i>" + TextManager::Instance()->GetBundleText((*cached)->Index_DESC) + "</i>"
                                                      : std::string());
    // Must come after m_GroupId is set, because the remaining time is looked up by it.
    StartRemainTick();
    if (Roulette_Base* wheel = m_Base.Get()) wheel->Build(groupId, m_IsLimited);
    if (!m_AssetSlots.empty())
        if (CommonAssetSlot* first = m_AssetSlots.front().Get()) {
            // Type and item are set before the loop below initializes the slots, so the first one
            // starts with this board's currency.
            first->SetAssetType(CommonAssetSlot::kASSETS::Custom);
            first->SetAssetIndex(m_Group ? m_Group->RouletteCurrencyItemID : 0);
        }
    for (const auto& ref : m_AssetSlots)
        if (CommonAssetSlot* slot = ref.Get()) slot->Initialize();
    RefreshRemainingCounts(groupId);
    UpdateSpinButton(groupId);
    if (m_Group) {
        if (engine::Image* bg = m_BGImage.Get()) ResourcesLoad::UpdateRouletteResource(bg, m_Group->BGResource);
        if (engine::Image* deco = m_DecoImage.Get()) ResourcesLoad::UpdateRouletteResource(deco, m_Group->Resource);
    }
}

// ---- Received counts and milestones --------------------------------------------------------

void Roulette::RefreshRemainingCounts(int groupId) {
    // The callback may arrive after the page is destroyed, so it keeps a Ref and checks it instead
    // of using this.
    engine::Ref<Roulette> self(this);
    NetworkManager::Instance()->ReqRouletteGetReceived(groupId, [self, groupId](const platform::JSONNode& answer, bool isError) {
        Roulette* page = self.Get();
        // An answer for a board the page no longer shows changes nothing.
        if (!page || page->m_GroupId != groupId) return;
        UserRouletteInfo info;
        RouletteReceivedMap map;
        if (!isError && DataManager::Instance()->TryParseRouletteReceived(answer, info))
            for (const auto& [index, count] : info.list) map[index] += count;
        const RouletteGroupData* group = page->m_Group;
        if (group && !group->CountReward.empty()) {
            if (RoulettePityItemSlot* slot = page->m_PitySlot1.Get()) slot->UpdateUI(group->CountReward[0], groupId);
            if (RoulettePityItemSlot* slot = page->m_PitySlot2.Get()) {
                slot->GetSceneObject()->SetActive(group->CountReward.size() > 1);
                if (group->CountReward.size() > 1) slot->UpdateUI(group->CountReward[1], groupId);
            }
            // After an error the counters are unknown: the gauge goes to 0 with the last threshold
            // still named, and the milestone states are not touched.
            if (isError) {
                const int last = group->CountReward.back().Pity;
                if (engine::Text* text = page->m_PityText2.Get())
                    text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_LAST_PITY, {last}));
                page->SetPityGauge(0, last);
            } else {
                // Runs before the claim check below, which reads the m_PityClaimable it sets.
                page->UpdatePity(group, info.spinCount, info.pityCount);
                // Only the build's first answer claims by itself: a later refresh (after a
                // spin) leaves the claim to the end of the spin, which would send it twice.
                if (!page->m_AutoPityChecked) {
                    page->m_AutoPityChecked = true;
                    if (page->m_PityClaimable) page->GetPityReward();
                }
            }
        }
        if (Roulette_Base* wheel = page->m_Base.Get()) wheel->ApplyRemaining(groupId, map);
        // Becomes the "before" side of the next spin's comparison, so counts that are already
        // shown are not taken for new prizes.
        page->m_LastReceivedMap = map;
        int total = 0;
        if (const std::vector<RouletteData>* rows = TableManager::Instance()->GetRoulettePool(groupId))
            for (const RouletteData& row : *rows) {
                int stock = 0;
                for (const auto& reward : row.RandomReward) stock += std::max(0, reward.LimitedQty);
                const auto it = map.find(row.Index);
                // Clamped per row, so a row received beyond its stock cannot eat into another's: 5
                // in stock with 2 received adds 3, 1 in stock with 2 received adds 0.
                total += std::max(0, stock - (it == map.end() ? 0 : it->second));
            }
        // Has to be stored before the button update, which compares it with the size of a spin.
        page->m_TotalRemaining = total;
        page->UpdateSpinButton(groupId);
    });
}

void Roulette::UpdatePity(const RouletteGroupData* group, int spinCount, int pityCount) {
    if (!group) return;
    const std::optional<PityView> view = ComputePity(*group, spinCount, pityCount);
    if (!view) return;
    // Remembered for later steps: a spin asks first while it is true, and AfterLight claims the
    // milestone when it is.
    m_PityClaimable = view->Claimable;
    if (RoulettePityItemSlot* slot = m_PitySlot1.Get()) slot->SetState(view->Slot1Reached, view->Slot1Claimed);
    if (RoulettePityItemSlot* slot = m_PitySlot2.Get()) slot->SetState(view->Slot2Reached, view->Slot2Claimed);
    if (engine::Text* text = m_PityText2.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_LAST_PITY, {view->Last}));
    SetPityGauge(view->Progress, view->Last);
}

void Roulette::SetPityGauge(int cur, int pity) {
    if (engine::Image* gauge = m_PityGauge.Get()) gauge->SetFillAmount(GaugeFill(cur, pity));
    // On a limited board the count runs on past the last milestone, so the text stops there: 130
    // spins with a last threshold of 100 show 100. Other boards arrive here already folded into
    // the cycle.
    int shown = cur;
    if (m_Group && TableManager::IsPityLimitedRoulette(*m_Group) && !m_Group->CountReward.empty())
        shown = std::min(cur, m_Group->CountReward.back().Pity);
    if (engine::Text* text = m_PityCount.Get()) text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_PITY_COUNT, {shown}));
}

// Both buttons stay off during a spin. A limited board also needs enough prizes left, so with 7
// remaining the single spin works and the ten-spin does not.
void Roulette::UpdateSpinButton(int) {
    const bool free = !m_IsSlotAnimation;
    if (engine::Button* one = m_SpinButton.Get()) one->SetInteractable(free && (!m_IsLimited || m_TotalRemaining > 0));
    if (engine::Button* ten = m_Spin10Button.Get()) ten->SetInteractable(free && (!m_IsLimited || m_TotalRemaining > 9));
}

void Roulette::ShowRewardsThen(const std::vector<ViewRewardItem>& rewards, std::function<void()> closed) {
    CommonRewardPopup* popup = PrefabCreator::CreateBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* p) {
        p->UpdatePopupSorting(rewards);
        p->Show();
    });
    // Without a popup to close, what follows it must not wait for one.
    if (!popup) {
        // Callers with nothing to do afterwards pass nullptr, so the callback is checked before
        // the call.
        if (closed) closed();
        return;
    }
    popup->SetDisposeCallback(std::move(closed));
}

void Roulette::GetPityReward() {
    if (!m_PityClaimable || !m_Group) return;
    engine::Ref<Roulette> self(this);
    const int groupId = m_GroupId;
    // The true flag marks the request as a milestone claim; RunSpin sends the same request with
    // false.
    NetworkManager::Instance()->ReqRouletteSpin(groupId, kSPIN_1, true, [self, groupId](const platform::JSONNode& answer, bool isError) {
        Roulette* page = self.Get();
        if (!page) return;
        const std::vector<ViewRewardItem> rewards =
            isError ? std::vector<ViewRewardItem>{} : DataManager::Instance()->ParseToRewardData(answer, true, false).value_or(std::vector<ViewRewardItem>{});
        // Shared by both endings: run at once when there is nothing to show, otherwise when the
        // reward popup closes. The reread brings m_PityClaimable up to date after the claim.
        const auto refresh = [self, groupId] {
            if (Roulette* p = self.Get()) {
                p->RefreshRemainingCounts(groupId);
                p->UpdateSpinButton(groupId);
            }
        };
        if (rewards.empty()) return refresh();
        page->ShowRewardsThen(rewards, refresh);
    });
}

// ---- Spins ----------------------------------------------------------------------------------

void Roulette::OnTouchSpin() { AskThenSpin(kSPIN_1); }
void Roulette::OnTouchSpin10() { AskThenSpin(kSPIN_10); }

// With a milestone waiting to be claimed the player is asked first. Confirming spins anyway and
// cancelling does nothing; without one the spin starts directly.
void Roulette::AskThenSpin(int n) {
    if (!m_PityClaimable) return RunSpin(n);
    engine::Ref<Roulette> self(this);
    const std::string message = TextManager::Instance()->GetBundleTextFormating(kTEXT_CLAIM_FIRST, {n});
    PrefabCreator::CreateOrGetSUI<CommonPopup>([self, n, message](CommonPopup* popup) {
        popup->SetEscapeEvent(true);
        popup->ShowConfirmCancelPopup(
            [self, n] {
                if (Roulette* page = self.Get()) page->RunSpin(n);
            },
            nullptr, message, std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
    });
}

void Roulette::RunSpin(int n) {
    if (!m_Group) return;
    // Too little currency leads to the exchange popup for the requested amount. This comes before
    // any state changes, so there is nothing to undo.
    if (DataManager::Instance()->GetUserItemQty(m_Group->RouletteCurrencyItemID) < n) return OnTouchExchange(n);
    if (m_IsSlotAnimation) return;
    // Set before the request goes out, so a second tap while waiting for the answer is dropped by
    // the check above.
    m_IsSlotAnimation = true;
    UpdateSpinButton(m_GroupId);
    // From here taps on the event screen are blocked, so every way out of the spin has to release
    // them: EndSpinVisuals, AfterLight or FinishSpinUI.
    SetBlock(true);
    PlayCenter(kCenterONClip);
    StartGaugeGlow();
    m_LightPath.clear();
    // Copied now because a refresh answered while the spin is under way may replace the member,
    // and the comparison needs the counts from before the spin.
    RouletteReceivedMap before = m_LastReceivedMap;
    engine::Ref<Roulette> self(this);
    const int groupId = m_GroupId;
    NetworkManager::Instance()->ReqRouletteSpin(
        groupId, n, false, [self, n, groupId, before = std::move(before)](const platform::JSONNode& answer, bool isError) {
            Roulette* page = self.Get();
            if (!page) return;
            // A failed spin undoes the visuals started above and leaves the stock and the
            // milestones as they were.
            if (isError) {
                page->StopGaugeGlow();
                page->PlayCenter(kCenterOFFClip);
                page->EndSpinVisuals();
                return;
            }
            std::vector<ViewRewardItem> rewards =
                DataManager::Instance()->ParseToRewardData(answer, true, false).value_or(std::vector<ViewRewardItem>{});
            RedDotManager::Instance()->LocalRedDot(RedDotManager::RefreshType::Roulette);
            // The slots to light are worked out from the counts, so these are read again and
            // compared with the copy. The rewards travel along until the light has finished.
            NetworkManager::Instance()->ReqRouletteGetReceived(
                groupId, [self, n, before, rewards = std::move(rewards)](const platform::JSONNode& received, bool failed) {
                    Roulette* p = self.Get();
                    if (!p) return;
                    UserRouletteInfo info;
                    RouletteReceivedMap after;
                    if (!failed && DataManager::Instance()->TryParseRouletteReceived(received, info))
                        for (const auto& [index, count] : info.list) after[index] += count;
                    const std::vector<int> hits = HitPrizes(before, after, n);
                    // Done before the light starts, so that AfterLight knows whether a milestone
                    // has become claimable through this spin.
                    p->UpdatePity(p->m_Group, info.spinCount, info.pityCount);
                    p->UpdateSpinButton(p->m_GroupId);
                    if (!hits.empty()) {
                        // Only one light may run at a time, since two would restart each other's
                        // slot clips.
                        if (p->m_SlotAnimationCoRoutine) p->StopRoutine(p->m_SlotAnimationCoRoutine);
                        p->m_SlotAnimationCoRoutine = p->StartRoutine(n == kSPIN_1 ? p->SlotAnimationCoroutine(hits.front(), rewards)
                                                                                   : p->SlotAnimationCoroutineMulti(hits, rewards));
                        return;
                    }
                    // The server granted the spin even when its counts could not be read:
                    // the rewards are shown without the light.
                    p->StopGaugeGlow();
                    p->PlayCenter(kCenterOFFClip);
                    p->EndSpinVisuals();
                    if (!rewards.empty()) p->ShowRewardsThen(rewards, [self] {
                        if (Roulette* q = self.Get()) q->RefreshRemainingCounts(q->m_GroupId);
                    });
                });
        });
}

// Positions from GetOrderByIndex index this list, so the group's children must stand in wheel
// order and each slot needs an Animation: one without it is left out and shifts those behind it.
// Refs let the coroutines notice a slot destroyed during a wait.
std::vector<engine::Ref<engine::Animation>> Roulette::SlotAnimations() const {
    std::vector<engine::Ref<engine::Animation>> animations;
    if (engine::Transform* group = m_SlotGroup.Get())
        for (int i = 0; i < group->ChildCount(); ++i)
            if (engine::Animation* animation = group->GetChild(i)->GetSceneObject()->GetComponent<engine::Animation>())
                animations.emplace_back(animation);
    return animations;
}

// Moves the light through kROTATION full laps and on to the winner. The rewards are taken by value
// because the coroutine outlives the call that started it.
engine::Routine Roulette::SlotAnimationCoroutine(int winnerIndex, std::vector<ViewRewardItem> rewards) {
    const auto animations = SlotAnimations();
    const int count = static_cast<int>(animations.size());
    const int winner = m_Base ? m_Base->GetOrderByIndex(winnerIndex) : -1;
    if (count == 0 || winner < 0 || winner >= count) {
        // A prize the wheel does not show: the rewards still came.
        StopGaugeGlow();
        PlayCenter(kCenterOFFClip);
        RefreshRemainingCounts(m_GroupId);
        FinishSpinUI();
        if (!rewards.empty()) ShowRewardsThen(rewards, nullptr);
        co_return;
    }
    float fps = kDEFAULT_FPS;
    if (engine::Animation* first = animations.front().Get())
        if (auto clip = first->GetClip(kRotationClip); clip && clip->FrameRate() > 0) fps = clip->FrameRate();
    // The whole laps plus the steps up to and including the winner. On 8 slots with the winner at
    // position 2 that is kROTATION * 8 + 3, and StepWaitSec needs the total to place its slowdown.
    const int total = kROTATION * count + winner + 1;
    int k = 0;
    // Lights one slot and returns how long to wait before the next. The captured locals live in
    // the coroutine's frame, so the references stay valid across the waits.
    const auto step = [&](int position) {
        m_LightPath.push_back(position);
        if (engine::Animation* animation = animations[position].Get(); animation && animation->HasClip(kRotationClip))
            Restart(*animation, kRotationClip);
        return StepWaitSec(k++, total, fps);
    };
    for (int lap = 0; lap < kROTATION; ++lap)
        for (int i = 0; i < count; ++i) co_await engine::WaitRealSeconds(step(i));
    for (int i = 0; i < winner; ++i) co_await engine::WaitRealSeconds(step(i));
    // Looked up only now, after the laps, because the slot may have been destroyed during the
    // waits.
    engine::Animation* win = animations[winner].Get();
    if (win && win->HasClip(kRotationClip)) co_await engine::WaitRealSeconds(step(winner));
    else m_LightPath.push_back(winner);
    // Fetched again for the same reason: another wait may have passed since the last lookup.
    if ((win = animations[winner].Get()) && win->HasClip(kRotationEndClip)) {
        Restart(*win, kRotationEndClip);
        // Waits for the end clip, but no longer than kEND_CLIP_MAX, so a long clip cannot hold
        // back the rewards.
        co_await engine::WaitRealSeconds(std::min(win->GetClip(kRotationEndClip)->Length(), kEND_CLIP_MAX));
    }
    co_await AfterLight(std::move(rewards));
}

// One run of the light serves all winners of a batch: after the laps it goes on to the farthest
// winner, then the winning slots play their end clip together.
engine::Routine Roulette::SlotAnimationCoroutineMulti(std::vector<int> winnerIndexes, std::vector<ViewRewardItem> rewards) {
    const auto animations = SlotAnimations();
    const int count = static_cast<int>(animations.size());
    if (count == 0) {
        StopGaugeGlow();
        PlayCenter(kCenterOFFClip);
        RefreshRemainingCounts(m_GroupId);
        FinishSpinUI();
        if (!rewards.empty()) ShowRewardsThen(rewards, nullptr);
        co_return;
    }
    std::vector<int> positions;
    for (int index : winnerIndexes) {
        const int position = m_Base ? m_Base->GetOrderByIndex(index) : -1;
        // Prizes without a slot on this wheel are dropped from the light only; their rewards are
        // still in the list.
        if (position >= 0 && position < count) positions.push_back(position);
    }
    // With winners at 1, 4 and 6 the last pass ends at 6, which adds 7 steps. If no winner is on
    // the wheel, -1 adds none and just the full laps run.
    const int maxOrder = positions.empty() ? -1 : *std::ranges::max_element(positions);
    float fps = kDEFAULT_FPS;
    if (engine::Animation* first = animations.front().Get())
        if (auto clip = first->GetClip(kRotationClip); clip && clip->FrameRate() > 0) fps = clip->FrameRate();
    const int total = std::max(maxOrder + 1, 0) + kROTATION * count;
    int k = 0;
    const auto step = [&](int position) {
        m_LightPath.push_back(position);
        if (engine::Animation* animation = animations[position].Get(); animation && animation->HasClip(kRotationClip))
            Restart(*animation, kRotationClip);
        return StepWaitSec(k++, total, fps);
    };
    for (int lap = 0; lap < kROTATION; ++lap)
        for (int i = 0; i < count; ++i) co_await engine::WaitRealSeconds(step(i));
    for (int i = 0; i <= maxOrder; ++i) co_await engine::WaitRealSeconds(step(i));
    for (int position : positions)
        if (engine::Animation* animation = animations[position].Get(); animation && animation->HasClip(kRotationEndClip))
            Restart(*animation, kRotationEndClip);
    // Several end clips may be running with different lengths, so one fixed wait covers them.
    co_await engine::WaitRealSeconds(kEND_CLIP_MAX);
    co_await AfterLight(std::move(rewards));
}

engine::Routine Roulette::AfterLight(std::vector<ViewRewardItem> rewards) {
    StopGaugeGlow();
    PlayCenter(kCenterOFFClip);
    // The counts are reread while the pause below runs. This refresh sends no claim of its own
    // once the board's first answer has been handled.
    RefreshRemainingCounts(m_GroupId);
    // Taps on the event screen come back before the pause, but m_IsSlotAnimation is still set, so
    // the spin buttons stay off until FinishSpinUI.
    SetBlock(false);
    co_await engine::WaitRealSeconds(kBEFORE_REWARD);
    engine::Ref<Roulette> self(this);
    if (!rewards.empty()) {
        // The claim waits until the player closes the rewards, so two reward popups do not
        // overlap. The flag is read at that moment, after the refresh may have changed it.
        ShowRewardsThen(rewards, [self] {
            if (Roulette* page = self.Get(); page && page->m_PityClaimable) page->GetPityReward();
        });
    } else if (m_PityClaimable) {
        GetPityReward();
    }
    FinishSpinUI();
}

void Roulette::StartGaugeGlow() {
    engine::Animation* glow = m_GaugeAnim.Get();
    if (!glow || !glow->HasClip(kGaugeClip)) return;
    // StopGaugeGlow switches the component off, so it is enabled again before anything is played.
    glow->SetEnabled(true);
    if (glow->IsPlaying(kGaugeClip)) return;
    if (engine::AnimationState* state = glow->GetState(kGaugeClip)) {
        state->SetWrapMode(engine::kWRAP_MODE::Loop);
        state->SetSpeed(1);
    }
    Restart(*glow, kGaugeClip);
}

void Roulette::StopGaugeGlow() {
    engine::CanvasGroup* layer = m_GlowCanvas.Get();
    if (!layer) return;
    if (engine::Animation* glow = m_GaugeAnim.Get()) {
        glow->Stop();
        glow->SetEnabled(false);
    }
    // The fade starts from the current alpha, so stopping again in the middle of a fade continues
    // from there without a jump.
    const float from = layer->Alpha();
    if (m_FadeCo) StopRoutine(m_FadeCo);
    m_FadeCo = StartRoutine(FadeGlow(from));
}

engine::Routine Roulette::FadeGlow(float from) {
    for (int i = 1; i <= kGLOW_FADE_FRAMES; ++i) {
        co_await engine::NextFrame();
        // Falls in equal parts and ends at exactly 0: from 0.8, half of the frames leave 0.4. The
        // layer is looked up each frame because it may disappear in between.
        if (engine::CanvasGroup* layer = m_GlowCanvas.Get())
            layer->SetAlpha(from * (1.0f - static_cast<float>(i) / kGLOW_FADE_FRAMES));
    }
    // Drops the handle of the finished routine, so the next StopGaugeGlow does not try to stop it.
    m_FadeCo.reset();
}

void Roulette::PlayCenter(const char* clip) {
    engine::Animation* center = m_CenterAnim.Get();
    if (!center || !center->HasClip(clip)) return;
    // Stops whatever the centre is playing, so the on and off clips do not run over each other.
    center->Stop();
    center->Play(clip);
}

void Roulette::SetBlock(bool on) {
    if (EventUI* screen = m_EventUI.Get()) screen->ClickBlock(on);
}

// Ends a spin from outside its coroutine, after a failed request or when the page is disabled, so
// a light still running is stopped here.
void Roulette::EndSpinVisuals() {
    if (m_SlotAnimationCoRoutine) StopRoutine(m_SlotAnimationCoRoutine);
    m_SlotAnimationCoRoutine.reset();
    m_IsSlotAnimation = false;
    UpdateSpinButton(m_GroupId);
    SetBlock(false);
}

// Ends a spin from inside the coroutine that plays it. It therefore only forgets the handle, where
// EndSpinVisuals would stop the routine that is calling.
void Roulette::FinishSpinUI() {
    m_IsSlotAnimation = false;
    UpdateSpinButton(m_GroupId);
    m_SlotAnimationCoRoutine.reset();
    SetBlock(false);
}

// ---- Pity touch, currency and information ---------------------------------------------------------

void Roulette::OnTouchPity() {
    if (!m_IsPity) {
        const int item = m_PityItemId;
        PrefabCreator::CreateOrGetBundleSUI<ItemInfoPopup>([item](ItemInfoPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(item);
        });
        return;
    }
    engine::Ref<Roulette> self(this);
    const int groupId = m_GroupId;
    NetworkManager::Instance()->ReqRouletteSpin(groupId, kSPIN_1, true, [self, groupId](const platform::JSONNode& answer, bool isError) {
        Roulette* page = self.Get();
        if (!page || isError) return;
        const std::vector<ViewRewardItem> rewards =
            DataManager::Instance()->ParseToRewardData(answer, true, false).value_or(std::vector<ViewRewardItem>{});
        if (rewards.empty()) return;
        page->ShowRewardsThen(rewards, [self, groupId] {
            if (Roulette* p = self.Get()) p->RefreshRemainingCounts(groupId);
        });
    });
}

void Roulette::OnTouchShop() {
    LobbyNavigation::OpenShop();
}

void Roulette::OnTouchRouletteCurrency() { OnTouchShop(); }

void Roulette::OnTouchTicket() {
    if (!m_Group || m_Group->RouletteCurrencyExchange.empty()) return;
    const auto& cost = m_Group->RouletteCurrencyExchange.front();
    // Asks for as many as the player can pay for: 25 of the cost item at a price of 10 gives 2.
    // The lower bound of 1 on the price avoids a division by zero.
    OnTouchExchange(DataManager::Instance()->GetUserItemQty(cost.ItemID) / std::max(cost.Qty, 1));
}

void Roulette::OnTouchExchange(int need) {
    if (!m_Group || m_Group->RouletteCurrencyExchange.empty()) return;
    const auto& cost = m_Group->RouletteCurrencyExchange.front();
    const int affordable = std::max(0, DataManager::Instance()->GetUserItemQty(cost.ItemID) / std::max(cost.Qty, 1));
    // The popup opens on the wanted amount or on what is affordable, whichever is less: wanting 5
    // while able to pay for 2 starts at 2.
    const int slider = std::min(need, affordable);
    const RouletteGroupData* group = m_Group;
    GachaPropertyBuyPopup* popup = PrefabCreator::CreateBundleSUI<GachaPropertyBuyPopup>([group, slider](GachaPropertyBuyPopup* p) {
        UIOrderManager::Instance()->SetTopSUI(p);
        p->UpdateUIForRoulette(group, slider);
        p->Show();
    });
    if (!popup) return;
    engine::Ref<Roulette> self(this);
    // The handler below is stored in the popup itself, so it refers back to it through a Ref and
    // checks that before use.
    engine::Ref<GachaPropertyBuyPopup> box(popup);
    popup->Confirmed.Add(this, [self] {
        if (Roulette* page = self.Get()) {
            page->RefreshRemainingCounts(page->m_GroupId);
            page->UpdateSpinButton(page->m_GroupId);
        }
    });
    popup->Currency.Add(this, [self, box] {
        GachaPropertyBuyPopup* p = box.Get();
        if (!p) return;
        p->Hide();
        // The next popup opens only after this one has closed, and one frame later still. A page
        // that has been hidden meanwhile opens nothing.
        p->Closed.Add([self] {
            if (Roulette* page = self.Get(); page && page->GetSceneObject()->ActiveInHierarchy())
                page->StartRoutine(page->OpenExchangeNextFrame());
        });
    });
}

engine::Routine Roulette::OpenExchangeNextFrame() {
    co_await engine::NextFrame();
    OnTouch2Currency();
}

void Roulette::OnTouch2Currency() {
    PrefabCreator::CreateBundleSUI<GachaPropertyBuyPopup>([](GachaPropertyBuyPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateExchangeUI(kCURRENCY_EXCHANGE, 0);
        popup->Show();
    });
}

void Roulette::OnTouch1Currency() {
    const TableManager* tables = TableManager::Instance();
    // Without the config row the touch does nothing. Its first value is the shortcut and its
    // second the argument, and the pair is checked before moving.
    if (!tables->GetConfigData(kSHOP_NAVIGATE)) return;
    const int shortcut = tables->GetConfigDataValue<int>(kSHOP_NAVIGATE, 0);
    const int argument = tables->GetConfigDataValue<int>(kSHOP_NAVIGATE, 1);
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    if (shortcuts->IsValidShortcut(shortcut, {argument})) shortcuts->MoveToAcquireLocation(shortcut, {argument});
}

void Roulette::OnTouchInfo() {
    const int groupId = m_GroupId;
    PrefabCreator::CreateOrGetBundleSUI<RouletteInfoPopup>([groupId](RouletteInfoPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show();
        popup->Init(groupId);
    });
}

// ---- Remaining time ---------------------------------------------------------------------------------

int64_t Roulette::GetCloseUtcMs(const RouletteGroupData& row) {
    const EventData* event = TableManager::Instance()->GetEventDataByType(EventData::kEVENT_TYPE::Roulette, row.RouletteGroup);
    int64_t open = 0, close = 0;
    // 0 means that no closing time is known, either because the group has no event or because the
    // event has no readable window.
    if (!event || !TableManager::TryGetEventWindow(event, open, close)) return 0;
    return close;
}

void Roulette::StartRemainTick() {
    // Set before the first update, since UpdateRemain clears it when the event is over or has no
    // window; the check below then starts no ticker.
    m_TickRemain = true;
    UpdateRemain(ServerClock::GetKST());
    // An existing ticker is kept, so building the page again does not run two of them side by
    // side.
    if (!m_TimeCoroutine && m_TickRemain && GetSceneObject()->ActiveInHierarchy() && Enabled()) m_TimeCoroutine = StartRoutine(RemainTicker());
}

void Roulette::StopRemainTick() {
    m_TickRemain = false;
    if (m_TimeCoroutine) StopRoutine(m_TimeCoroutine);
    m_TimeCoroutine.reset();
}

engine::Routine Roulette::RemainTicker() {
    while (m_TickRemain) {
        co_await engine::WaitSeconds(1);
        // The flag may have been cleared during the wait, so it is checked again before the text
        // is touched.
        if (!m_TickRemain) break;
        UpdateRemain(ServerClock::GetKST());
    }
    // An empty handle lets StartRemainTick start a new ticker later.
    m_TimeCoroutine.reset();
}

void Roulette::UpdateRemain(int64_t now) {
    engine::Text* text = m_RemainText.Get();
    if (!text) return;
    const RouletteGroupData* row = nullptr;
    for (const RouletteGroupData* cached : m_CachedGroups)
        if (cached->RouletteGroup == m_GroupId) row = cached;
    // The cached list is empty until Show has run, so the table is asked directly as a fallback.
    if (!row) row = TableManager::Instance()->GetRouletteGroupData(m_GroupId);
    const EventData* event = row ? TableManager::Instance()->GetEventDataByType(EventData::kEVENT_TYPE::Roulette, row->RouletteGroup) : nullptr;
    int64_t open = 0, close = 0;
    if (!event || !TableManager::TryGetEventWindow(event, open, close)) {
        // With no window to count down to, the text says ended and the ticker stops, but the
        // client is not restarted.
        m_CachedRemainText = TextManager::Instance()->GetBundleText(kTEXT_ENDED);
        text->SetText(m_CachedRemainText);
        m_TickRemain = false;
        return;
    }
    const int64_t remain = close - now;
    const std::string shown = FormatRemain(std::max<int64_t>(remain, 0));
    // Called every second, yet the formatted text may stay the same for longer, so the label is
    // set only when it differs.
    if (shown != m_CachedRemainText) {
        m_CachedRemainText = shown;
        text->SetText(shown);
    }
    // Once the closing time is reached the client restarts. The flag is cleared first to stop the
    // ticker. This also happens when a board is built after its close, because StartRemainTick
    // calls this at once.
    if (remain <= 0) {
        m_TickRemain = false;
        Initializer::Instance()->ReStart();
    }
}

// ---- Lifetime --------------------------------------------------------------------------------------

void Roulette::ReleaseAssetSlots() {
    // Reached from both OnDisable and DisposeObject, so a slot's DisposeObject has to tolerate a
    // second call.
    for (const auto& ref : m_AssetSlots)
        if (CommonAssetSlot* slot = ref.Get()) slot->DisposeObject();
}

void Roulette::OnDisable() {
    // Leaving the page stops its routines: a spin under way must not keep the
    // buttons off and the event screen's taps blocked for good.
    if (m_IsSlotAnimation) EndSpinVisuals();
    // The fade ended with the page's other routines, so only its handle is left to drop.
    m_FadeCo.reset();
    // Clears the flag and the handle together, so the next build can start a fresh ticker.
    StopRemainTick();
    ReleaseAssetSlots();
    SUI::OnEscapeEvent();
    UIOrderManager::Instance()->UnRegisterSUI(this);
    SUI::OnDisable();
}

void Roulette::OnEscapeEvent() { SUI::OnEscapeEvent(); }

void Roulette::DisposeObject() {
    ReleaseAssetSlots();
    SUI::DisposeObject();
}
