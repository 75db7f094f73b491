/*
 * Fills a popup with a board's prize odds and the player's spin history. Init stores the board and
 * then builds both lists: the odds at once from the tables, the history when the server's answer
 * arrives. Both lists take their rows through TakeRow and give them back through ReturnRow, so
 * rows are reused when pools exist and created or destroyed when they do not. m_Details and
 * m_Histories record which rows are on loan. They have to be emptied whenever their rows are
 * returned, or a row would be handed back twice.
 */
#include "client/features/roulette/RouletteInfoPopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/core/TimeExtension.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/RewardItem.h"
#include "platform/Format.h"

namespace {

constexpr float kDECO_ALPHA = 0.2f;

// An id without a table entry gets the colour of grade None, so callers may pass an id that has no
// item.
engine::Color GradeTextColour(int itemId) {
    const Item* item = TableManager::Instance()->GetItem(itemId);
    return ColorHelper::GradeToSlotColor(item ? item->Grade : kGRADE::None).second.ToColor();
}

// A row from its pool under `parent`, or a fresh copy of its template when the pool has none.
template <typename T>
T* TakeRow(engine::Transform* parent) {
    // Pop can come back empty, so a null here leads on to instantiating the template. The result
    // can still be null, and callers have to test it.
    T* row = Pooling::HasInstance() ? Pooling::Instance()->Pop<T>(parent) : nullptr;
    if (row) return row;
    engine::SceneObject* copy = engine::Instantiate(PrefabPaths::GetPath<T>(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

template <typename T>
void ReturnRow(T* row) {
    // The lists hold references, and Get gives null for a row that no longer exists.
    if (!row) return;
    // The pool for this row type may be missing even when Pooling exists. Without one the row's
    // whole scene object is destroyed, not just the component.
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<T>()) Pooling::Instance()->Push(row);
    else engine::Object::Destroy(row->GetSceneObject());
}

} // namespace

// ---- Probability row --------------------------------------------------------------

std::string RouletteInfoDetail::FormatPercent(int prob) {
    // Divides as double so the fraction survives: 1250 gives "12.5", 500 gives "5" and 1 gives
    // "0.01".
    const double percent = static_cast<double>(prob) / 100.0;
    return platform::FormatValue(percent, prob % 100 == 0 ? "0" : "0.#####");
}

void RouletteInfoDetail::UpdateUI(const RouletteData& row) {
    // Keeps the address, not a copy, so the argument must be a lasting table row and not a
    // temporary. BuildDetailSlot passes rows from the roulette pool.
    m_Data = &row;
    TextManager* texts = TextManager::Instance();
    if (engine::Text* prob = m_ProbText.Get()) prob->SetText(texts->GetBundleTextFormating(kTEXT_PROB, {FormatPercent(row.Prob)}));
    // A prize may list several random rewards, and the first stands for it. With an empty list the
    // name is formatted from an empty string and the colour is looked up for id 0.
    const RouletteData::RouletteRandomReward* first = row.RandomReward.empty() ? nullptr : &row.RandomReward.front();
    if (RewardItem* icon = m_RewardItem.Get()) {
        icon->GetSceneObject()->SetActive(true);
        if (first) icon->UpdateRewardSlot(first->ItemID, first->Qty, kREWARD_TYPE::Item, kDECO_ALPHA);
    }
    if (engine::Text* name = m_NameText.Get()) {
        const Item* item = first ? TableManager::Instance()->GetItem(first->ItemID) : nullptr;
        name->SetText(texts->GetBundleTextFormating(kTEXT_NAME, {item ? texts->GetBundleText(item->Index_Name) : std::string()}));
        name->SetColor(GradeTextColour(first ? first->ItemID : 0));
    }
}

// ---- History line -----------------------------------------------------------------

std::optional<std::pair<int, int>> RouletteHistorySlot::PickItem(const std::vector<ViewRewardItem>& rewards) {
    // Adds up the counts per item in order of first appearance. Rewards (7, 2), (9, 3), (7, 1)
    // become 7 with 3 and 9 with 3, and item 7 is picked.
    std::vector<std::pair<int, int>> totals;
    for (const ViewRewardItem& reward : rewards) {
        auto it = std::ranges::find(totals, reward.tid, &std::pair<int, int>::first);
        if (it == totals.end()) totals.emplace_back(reward.tid, reward.count);
        else it->second += reward.count;
    }
    if (totals.empty()) return std::nullopt;
    auto best = totals.begin();
    for (auto it = totals.begin(); it != totals.end(); ++it)
        if (it->second > best->second) best = it;
    return *best;
}

std::string RouletteHistorySlot::GetItemName(int tid, int qty) {
    TextManager* texts = TextManager::Instance();
    const Item* item = TableManager::Instance()->GetItem(tid);
    return texts->GetBundleTextFormating(kTEXT_ITEM, {item ? texts->GetBundleText(item->Index_Name) : std::string(), qty});
}

void RouletteHistorySlot::ChangeTextColor(int tid) {
    const engine::Color colour = GradeTextColour(tid);
    if (engine::Text* name = m_NameText.Get()) name->SetColor(colour);
    if (engine::Text* qty = m_QtyText.Get()) qty->SetColor(colour);
}

void RouletteHistorySlot::UpdateUI(int64_t createEpochMs, bool isPity, int rouletteGroup, const std::vector<ViewRewardItem>& rewards,
                                   int rowIndex) {
    if (engine::Text* time = m_TimeText.Get())
        time->SetText(TextManager::Instance()->GetBundleTextFormating(
            kTEXT_TIME, {TimeExtension::ParseToLocalTime(createEpochMs).ToString(kTIME_FORMAT)}));
    std::vector<ViewRewardItem> shown = rewards;
    // A milestone record may arrive without rewards. It then shows the first spin-count reward of
    // its board, provided the board has one.
    if (isPity && shown.empty())
        if (const RouletteGroupData* group = TableManager::Instance()->GetRouletteGroupData(rouletteGroup); group && !group->CountReward.empty()) {
            ViewRewardItem reward;
            reward.rewardType = kREWARD_TYPE::Item;
            reward.tid = group->CountReward.front().ItemID;
            reward.count = group->CountReward.front().Qty;
            shown.push_back(reward);
        }
    std::string name;
    if (const auto picked = PickItem(shown)) {
        name = GetItemName(picked->first, picked->second);
        ChangeTextColor(picked->first);
    }
    // Runs even when nothing was picked, so a reused row does not keep the name of an earlier
    // record.
    if (engine::Text* text = m_NameText.Get()) text->SetText(name);
    // The quantity is already part of the formatted name, so the separate text is cleared.
    if (engine::Text* qty = m_QtyText.Get()) qty->SetText(std::string());
    if (engine::Image* background = m_Background.Get()) background->SetColor(rowIndex % 2 != 0 ? m_BackColorOdd : m_BackColorEven);
}

// ---- Popup -------------------------------------------------------------------------

std::vector<const RouletteData*> RouletteInfoPopup::OrderedPrizes(int groupId) {
    std::vector<const RouletteData*> prizes;
    // An unknown board has no pool and gives an empty list. The pointers refer to the table's own
    // rows, which is why the loop binds by reference.
    if (const std::vector<RouletteData>* rows = TableManager::Instance()->GetRoulettePool(groupId))
        for (const RouletteData& row : *rows) prizes.push_back(&row);
    std::ranges::stable_sort(prizes, [](const RouletteData* a, const RouletteData* b) {
        return a->Prob != b->Prob ? a->Prob > b->Prob : a->Index < b->Index;
    });
    return prizes;
}

std::vector<UserRouletteRecord> RouletteInfoPopup::ExplodeRecords(int groupId, const UserList<UserRouletteRecord>& records) {
    std::vector<UserRouletteRecord> out;
    for (const auto& record : records) {
        if (!record) continue;
        const size_t n = record->rouletteList.size();
        // Splitting needs more than one spin and more than one listed prize. A record of ten spins
        // that lists a single prize stays whole, with its own rewards and flag.
        if (record->spinCount <= 1 || n <= 1) {
            out.push_back(*record);
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            UserRouletteRecord single;
            single.isPity = false;
            single.spinCount = 1;
            single.rouletteList = {record->rouletteList[i]};
            single.rewards = DataManager::Instance()->BuildRewardsFromRouletteList(groupId, single.rouletteList);
            // Three prizes recorded at 5000 get 4998, 4999 and 5000. The distinct times let the
            // sort below put the last spin first.
            single.createDate = record->createDate - static_cast<int64_t>(n - 1 - i);
            out.push_back(std::move(single));
        }
    }
    // Stable, so records with equal times keep the order in which they came.
    std::ranges::stable_sort(out, [](const UserRouletteRecord& a, const UserRouletteRecord& b) { return a.createDate > b.createDate; });
    return out;
}

void RouletteInfoPopup::Show() {
    SUI::Show();
    if (!Pooling::HasInstance()) return;
    PrefabCreator::CreatePoolLocal<RouletteInfoDetail>(kPOOL_ROWS);
    PrefabCreator::CreatePoolLocal<RouletteHistorySlot>(kPOOL_ROWS);
}

void RouletteInfoPopup::Init(int groupId) {
    // Has to come first, because both builders read m_GroupId.
    m_GroupId = groupId;
    BuildDetailSlot();
    BuildHistorySlot();
}

void RouletteInfoPopup::BuildDetailSlot() {
    // Earlier rows go back before new ones are taken, so a rebuild can reuse them.
    for (const auto& row : m_Details) ReturnRow(row.Get());
    m_Details.clear();
    engine::Transform* content = m_Content.Get();
    if (content) {
        int i = 0;
        for (const RouletteData* prize : OrderedPrizes(m_GroupId)) {
            RouletteInfoDetail* row = TakeRow<RouletteInfoDetail>(content);
            if (!row) break;
            row->CacheTransform()->SetSiblingIndex(i++);
            row->GetSceneObject()->SetActive(true);
            row->UpdateUI(*prize);
            m_Details.emplace_back(row);
        }
    }
    engine::SceneObject* header = m_PercentText.Get();
    if (!header) return;
    const RouletteGroupData* group = TableManager::Instance()->GetRouletteGroupData(m_GroupId);
    if (group && TableManager::IsLimitedRoulette(*group)) {
        header->SetActive(true);
        // The header shares its parent with the prize rows, which have just taken the indexes from
        // 0 up. Moving it to 0 afterwards pushes them down by one; done before the loop, it would
        // end up below them.
        header->GetTransform()->SetSiblingIndex(0);
    } else {
        header->SetActive(false);
    }
}

void RouletteInfoPopup::BuildHistorySlot() {
    // The answer may come after the popup is gone, so the callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<RouletteInfoPopup> self(this);
    const int groupId = m_GroupId;
    NetworkManager::Instance()->ReqRouletteRecord(groupId, [self, groupId](std::shared_ptr<UserList<UserRouletteRecord>> records) {
        RouletteInfoPopup* popup = self.Get();
        // Drops an answer for a board the popup has since left, which would otherwise replace the
        // newer board's lines.
        if (!popup || popup->m_GroupId != groupId) return;
        for (const auto& line : popup->m_Histories) ReturnRow(line.Get());
        popup->m_Histories.clear();
        engine::Transform* content = popup->m_HistoryContent.Get();
        // Tested after the clearing, so an answer without records leaves an empty list and not the
        // old lines.
        if (!content || !records) return;
        int i = 0;
        for (const UserRouletteRecord& record : ExplodeRecords(groupId, *records)) {
            RouletteHistorySlot* line = TakeRow<RouletteHistorySlot>(content);
            if (!line) break;
            line->CacheTransform()->SetSiblingIndex(i);
            line->GetSceneObject()->SetActive(true);
            // The index also selects the stripe: 0 gets the even colour, 1 the odd one.
            line->UpdateUI(record.createDate, record.isPity, groupId, record.rewards, i);
            popup->m_Histories.emplace_back(line);
            ++i;
        }
    });
}

void RouletteInfoPopup::ReturnRows() {
    for (const auto& row : m_Details) ReturnRow(row.Get());
    for (const auto& line : m_Histories) ReturnRow(line.Get());
    m_Details.clear();
    m_Histories.clear();
}

void RouletteInfoPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    // The rows go back to their pools before the popup that holds them goes.
    ReturnRows();
    UIInstanceManager::Instance()->Destroy<RouletteInfoPopup>();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
}
