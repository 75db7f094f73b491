/*
 * Shows a gacha's rates and its draw history as two tabs of pooled rows. UpdatePopup drops the old
 * rows and marks both tabs as not filled; the rates then come from the tables through
 * ComputeRates, the history from a server answer. Rows fill themselves from a character and go
 * back to Pooling in DisposeObject. Once a tab is filled, UpdateLayout gives its text rows one
 * frame to lay out and then switches their layout work off, which their DisposeObject turns on
 * again for the next use.
 */
#include "client/features/gacha/GachaInfoPopup.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/foundation/core/TimeExtension.h"
#include "client/foundation/core/Utility.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"

namespace {
constexpr int kSOUND_CLOSE = 5;

const char* GradeName(kGRADE grade) {
    switch (grade) {
    case kGRADE::SSR: return "SSR";
    case kGRADE::SR: return "SR";
    case kGRADE::R: return "R";
    case kGRADE::UC: return "UC";
    case kGRADE::C: return "C";
    default: return "";
    }
}

template <typename T>
void ReturnToPool(T* row) {
    // With no Pooling instance left there is nowhere to return the row, and it is left as it is.
    if (Pooling::HasInstance()) Pooling::Instance()->Push(row);
}

void ScrollToTop(const engine::Ref<engine::ScrollRect>& scroll) {
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
}
} // namespace

// ---- Rows -----------------------------------------------------------------

void GachaInfoDataSlot::UpdateSlot(const UserCharacterData* character) {
    // Without a character the row keeps its earlier texts and colours.
    if (!character) return;
    TextManager* texts = TextManager::Instance();
    const bool isGuide = character->CLASS() == UserCharacterData::kCLASS::Guide;
    if (engine::Text* kind = m_ClassText.Get()) kind->SetText(texts->GetBundleText(isGuide ? kTEXT_GUIDE : kTEXT_ESPER));
    if (engine::Text* grade = m_GradeText.Get()) grade->SetText(GradeName(character->GRADE()));
    if (engine::Text* name = m_NameText.Get()) name->SetText(texts->GetBundleText(character->NAME_INDEX()));
    // The first colour pair for the grade wins; a grade without a pair leaves the colours the row
    // already has.
    for (const GradePairColor& pair : m_GradeColors) {
        if (pair.Grade != character->GRADE()) continue;
        if (engine::Text* grade = m_GradeText.Get()) grade->SetColor(pair.Color);
        if (engine::Text* name = m_NameText.Get()) name->SetColor(pair.Color);
        break;
    }
}

void GachaInfoDataSlot::UpdateIndex(int index) {
    // Callers count rows from 1, so the first row gets the odd colour and the second the even one.
    if (engine::Image* background = m_Background.Get()) background->SetColor(index % 2 == 1 ? m_BackColorOdd : m_BackColorEven);
}

// Switches the row's layout group and the texts' automatic sizing together. Turning both off keeps
// the sizes already worked out and saves doing that work again while the list is scrolled.
void GachaInfoDataSlot::SetActiveLayoutElement(bool isActive) {
    if (auto* layout = m_LayoutGroup.Get()) layout->SetEnabled(isActive);
    for (const engine::Ref<engine::Text>& text : m_AllTexts)
        if (engine::Text* t = text.Get()) t->SetEnableAutoSizing(isActive);
}

void GachaInfoDetail::UpdateDetail(const GachaListData& entry, float percentage) {
    m_Character = TableManager::Instance()->IndexGachaData(entry);
    m_IsPickup = entry.IsPickUp;
    m_Percentage = percentage;
    if (engine::Text* text = m_PrecentageText.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_PERCENT, {percentage}));
    // The base class fills the kind, grade and name that the rate and history rows have in common.
    UpdateSlot(m_Character);
}

void GachaInfoDetail::DisposeObject() {
    // UpdateLayout switched this off for the shown row. Left off, the row would come back from the
    // pool with its old sizes and not fit its next texts.
    SetActiveLayoutElement(true);
    m_Character = nullptr;
    ReturnToPool(this);
}

void GachaInfoHistory::UpdateHistory(const UserCharacterData* character, int64_t epochTime) {
    m_Character = character;
    m_EpochTime = epochTime;
    if (engine::Text* date = m_DateText.Get())
        date->SetText(TextManager::Instance()->GetBundleTextFormating(
            kTEXT_DATE, {TimeExtension::ParseToLocalTime(epochTime).ToString("yyyy-MM-dd HH:mm")}));
    UpdateSlot(character);
}

void GachaInfoHistory::DisposeObject() {
    // Undoes UpdateLayout here too, so that a reused history row is measured again.
    SetActiveLayoutElement(true);
    m_Character = nullptr;
    ReturnToPool(this);
}

void GachaInfoSlot::UpdateSlot(const UserCharacterData* character) {
    m_Character = character;
    if (!character) return;
    // Both pictures go off first, since a pooled slot may still show the other kind from its last
    // use.
    if (auto* esperRoot = m_EsperImageRoot.Get()) esperRoot->SetActive(false);
    if (auto* guideRoot = m_GuideImageRoot.Get()) guideRoot->SetActive(false);
    // The table row's actual type decides: ActorData means an esper with an elemental icon, and
    // any other character is shown with the guide picture and no icon.
    const auto* esper = dynamic_cast<const ActorData*>(character);
    if (esper) {
        if (auto* root = m_EsperImageRoot.Get()) root->SetActive(true);
        if (engine::Image* image = m_EsperImage.Get()) ResourcesLoad::UpdateCollectionStoryGuideSlotCharacter(image, esper->Index);
    } else if (engine::Image* image = m_GuideImage.Get()) {
        if (auto* root = m_GuideImageRoot.Get()) root->SetActive(true);
        ResourcesLoad::UpdateGuideBanner(image, character->INDEX());
    }
    if (engine::Image* icon = m_ElemantalIcon.Get()) {
        icon->GetSceneObject()->SetActive(esper != nullptr);
        if (esper) ResourcesLoad::UpdateElementalIcon(icon, esper->Elemental, true);
    }
    if (engine::Text* name = m_NameText.Get()) name->SetText(TextManager::Instance()->GetBundleText(character->NAME_INDEX()));
}

void GachaInfoSlot::DisposeObject() {
    m_Character = nullptr;
    ReturnToPool(this);
}

void GachaInfoGroup::DisposeSlots() {
    for (const engine::Ref<GachaInfoSlot>& slot : m_SlotList)
        if (GachaInfoSlot* s = slot.Get()) s->DisposeObject();
    // Cleared right after the slots went back, so that a second call can't push the same slot into
    // the pool twice.
    m_SlotList.clear();
}

void GachaInfoGroup::UpdateGroup(const std::vector<const GachaListData*>& sameProbPickups, int groupRate) {
    // UpdateGroup may run on a group that is already filled; its old slots go back before new ones
    // are popped.
    DisposeSlots();
    if (sameProbPickups.empty()) return;
    TableManager* tables = TableManager::Instance();
    Probability = 0;
    for (const GachaListData* entry : sameProbPickups) {
        // Added before the slot is popped, so the total counts an entry even when no slot can be
        // made for it.
        Probability += static_cast<float>(entry->PickUpRate);
        GachaInfoSlot* slot = Pooling::HasInstance() && m_SlotRoot.Get()
                                  ? Pooling::Instance()->Pop<GachaInfoSlot>(m_SlotRoot->GetTransform())
                                  : nullptr;
        if (!slot) continue;
        slot->UpdateSlot(tables->IndexGachaData(*entry));
        slot->Show();
        m_SlotList.emplace_back(slot);
    }
    // The entries share one rate, and the first one's grade stands for the whole group.
    const UserCharacterData* first = tables->IndexGachaData(*sameProbPickups.front());
    Grade = first ? first->GRADE() : kGRADE::None;
    // The share is relative to the list's chance, not to a whole draw: two pick-ups at 75 in a
    // list with chance 300 give 150 / 300 = 0.5. A chance of 0 gives 0 instead of a division by
    // zero.
    const float share = groupRate > 0 ? Probability / static_cast<float>(groupRate) : 0.0f;
    if (engine::Text* text = m_Percentage.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(
            kTEXT_PERCENT, {Utility::CutFloating(share, Utility::Per::Percentage, FloatingPlace)}));
    if (engine::Image* grade = m_GradeSprite.Get())
        ResourcesLoad::UpdateActorGradeImage(grade, Grade, grade->GetTransform()->SizeDelta().y);
}

void GachaInfoGroup::DisposeObject() {
    DisposeSlots();
    ReturnToPool(this);
}

// ---- The popup ------------------------------------------------------------

void GachaInfoPopup::Initialization() {
    SUI::Initialization();
    // Pools for the row kinds are made here, ahead of the tabs that pop their rows from them.
    PrefabCreator::CreatePoolBundle<GachaInfoSlot>(2);
    PrefabCreator::CreatePoolBundle<GachaInfoGroup>(2);
    PrefabCreator::CreatePoolBundle<GachaInfoDetail>(10);
    PrefabCreator::CreatePoolBundle<GachaInfoHistory>(10);
}

void GachaInfoPopup::ClearPools() {
    if (!Pooling::HasInstance()) return;
    Pooling::Instance()->Clear<GachaInfoSlot>();
    Pooling::Instance()->Clear<GachaInfoGroup>();
    Pooling::Instance()->Clear<GachaInfoDetail>();
}

void GachaInfoPopup::DisposeRows() {
    for (const auto& row : m_InfoGroups)
        if (GachaInfoGroup* g = row.Get()) g->DisposeObject();
    for (const auto& row : m_InfoDetails)
        if (GachaInfoDetail* d = row.Get()) d->DisposeObject();
    for (const auto& row : m_InfoHistories)
        if (GachaInfoHistory* h = row.Get()) h->DisposeObject();
    // The lists are emptied with the rows' return, because a pooled row may soon belong to someone
    // else and must not be disposed of from here again.
    m_InfoGroups.clear();
    m_InfoDetails.clear();
    m_InfoHistories.clear();
}

void GachaInfoPopup::DisposeObject() {
    // Rows go back to the pool before the base class takes down the popup they sit in.
    DisposeRows();
    SUI::DisposeObject();
}

void GachaInfoPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<GachaInfoPopup>();
}

void GachaInfoPopup::UpdatePopup(const GachaData* gachaData) {
    // Both tabs add rows without looking for old ones, so the rows have to go before the flags are
    // reset.
    DisposeRows();
    m_GachaData = gachaData;
    m_IsUpdatedProbTab = false;
    m_IsUpdatedHistoryTab = false;
    engine::Toggle* prob = m_ToggleProb.Get();
    // A probability tab that is already on, or has no toggle, is filled directly. Otherwise the
    // toggle is switched on, and OnToggleProbTab does the filling.
    if (!prob || prob->IsOn()) UpdateProbTab(m_GachaData);
    else prob->SetIsOn(true);
}

void GachaInfoPopup::OnToggleProbTab(bool isOn) {
    if (isOn) UpdateProbTab(m_GachaData);
}

void GachaInfoPopup::OnToggleHistoryTab(bool isOn) {
    // Once filled, the history isn't asked for again when the player comes back to the tab;
    // UpdatePopup resets the flag for the next gacha.
    if (!isOn || m_IsUpdatedHistoryTab || !m_GachaData) return;
    // The answer may come after the popup was closed, so the callback holds a reference it can
    // check and not a bare this.
    engine::Ref<GachaInfoPopup> self(this);
    NetworkManager::Instance()->ReqGachaRecord(m_GachaData->Index, [self](std::shared_ptr<UserList<UserGachaRecord>> records) {
        GachaInfoPopup* popup = self.Get();
        if (!popup) return;
        // A missing answer counts as an empty history: the tab is still marked as filled, with no
        // rows.
        popup->UpdateHistoryTab(records ? *records : UserList<UserGachaRecord>{});
    });
}

GachaInfoPopup::Rates GachaInfoPopup::ComputeRates(const GachaData& gachaData) {
    TableManager* tables = TableManager::Instance();
    // The unlocked entries of each list, and its pick-ups by rate.
    std::vector<std::pair<int, std::vector<const GachaListData*>>> allDatas;
    // Keyed by list and then by rate, so pick-ups form one group only if both match; equal rates
    // in two lists stay apart. The pointers refer to table rows, which the returned Rates don't
    // own.
    std::map<int, std::map<int, std::vector<const GachaListData*>>> pickupDatas;
    for (const GachaData::ProbSet& set : gachaData.Gacha) {
        if (set.List == 0) continue;
        const auto entries = tables->GetGachaListDatas(set.List, true);
        if (!entries) continue;
        std::vector<const GachaListData*> list;
        for (const GachaListData* entry : *entries) {
            if (!entry) continue;
            list.push_back(entry);
            if (entry->IsPickUp) pickupDatas[set.List][entry->PickUpRate].push_back(entry);
        }
        allDatas.emplace_back(set.List, std::move(list));
    }

    Rates rates;
    for (const auto& [listId, byRate] : pickupDatas) {
        const int groupRate = tables->GetGachaProbData(gachaData, listId).Prob;
        for (const auto& [rate, entries] : byRate) {
            // Every group keeps its own list's chance, which UpdateGroup later divides by.
            PickupGroup group{entries, groupRate};
            const UserCharacterData* first = tables->IndexGachaData(*entries.front());
            group.Grade = first ? first->GRADE() : kGRADE::None;
            for (const GachaListData* entry : entries) group.Probability += static_cast<float>(entry->PickUpRate);
            rates.Groups.push_back(std::move(group));
        }
    }
    // Each is moved right after the heading in turn, grade and rate rising:
    // the highest grade and, within it, the highest rate end on top.
    std::stable_sort(rates.Groups.begin(), rates.Groups.end(), [](const PickupGroup& a, const PickupGroup& b) {
        // Probability is the group's sum, not the single rate: two entries at 50 rank level with
        // one at 100 of the same grade. After the reversal, groups that tie stand in the opposite
        // of their collected order.
        return std::make_tuple(static_cast<int>(a.Grade), a.Probability) < std::make_tuple(static_cast<int>(b.Grade), b.Probability);
    });
    std::reverse(rates.Groups.begin(), rates.Groups.end());

    // What the pick-ups leave of a list's chance is shared evenly by its other entries.
    for (const auto& [listId, entries] : allDatas) {
        const float prob = static_cast<float>(tables->GetGachaProbData(gachaData, listId).Prob);
        float remaining = prob;
        int pickupCount = 0;
        if (auto it = pickupDatas.find(listId); it != pickupDatas.end()) {
            for (const auto& [rate, same] : it->second) {
                // For a list with chance 300 and two pick-ups at 75 this leaves 300 - 2 * 75 =
                // 150.
                remaining -= static_cast<float>(rate) * static_cast<float>(same.size());
                pickupCount += static_cast<int>(same.size());
            }
        }
        int count = static_cast<int>(entries.size()) - pickupCount;
        // A list of nothing but pick-ups has no other entries to share with. The divisor falls
        // back to the full size, and each entry takes its own pick-up rate below anyway.
        if (count == 0) count = static_cast<int>(entries.size());
        // Pick-up rates past the list's chance cannot be met: they count as 0, as on the server.
        const bool pickupsUnmet = remaining < 0;
        if (pickupsUnmet) {
            engine::Log::Warning("gacha list " + std::to_string(listId) + ": pick-up rates exceed the list's chance");
            // With chance 100 and two pick-ups at 75 the rest would be -50. The pick-ups then show
            // 0, and the other entries share the full 100.
            remaining = prob;
        }
        // Rates are in hundredths of a percent, hence the last division: 150 left for 8 entries
        // gives 150 / 8 / 100 = 0.1875 percent each. An empty list gives 0.
        const float listRate = count > 0 ? remaining / static_cast<float>(count) / 100.0f : 0.0f;
        for (const GachaListData* entry : entries) {
            float percentage = listRate;
            if (entry->IsPickUp) percentage = pickupsUnmet ? 0.0f : static_cast<float>(entry->PickUpRate) / 100.0f;
            rates.Details.push_back({entry, percentage});
        }
    }

    // Grade falling, pick-ups first, the banner's kind first, index rising.
    const UserCharacterData::kCLASS bannerKind =
        gachaData.GachaType == GachaData::kTYPE::PickUpGuide ? UserCharacterData::kCLASS::Guide : UserCharacterData::kCLASS::Esper;
    // Tuples compare from left to right and false sorts before true, so the grade is negated and
    // the two conditions are inverted to bring the wanted rows first. An entry without a character
    // counts as grade None with index 0.
    auto key = [tables, bannerKind](const DetailRate& d) {
        const UserCharacterData* c = tables->IndexGachaData(*d.Entry);
        return std::make_tuple(-static_cast<int>(c ? c->GRADE() : kGRADE::None), !d.Entry->IsPickUp,
                               !(c && c->CLASS() == bannerKind), c ? c->INDEX() : 0);
    };
    std::stable_sort(rates.Details.begin(), rates.Details.end(),
                     [&key](const DetailRate& a, const DetailRate& b) { return key(a) < key(b); });
    return rates;
}

void GachaInfoPopup::UpdateProbTab(const GachaData* gachaData) {
    // Done before the early return, so that coming back to a filled tab also starts at the top.
    ScrollToTop(m_GachaDetailScroll);
    if (m_IsUpdatedProbTab || !gachaData) return;
    const Rates rates = ComputeRates(*gachaData);
    Pooling* pools = Pooling::HasInstance() ? Pooling::Instance() : nullptr;

    // The pick-up groups, right after the heading.
    engine::ScrollRect* detailScroll = m_GachaDetailScroll.Get();
    engine::Transform* content = detailScroll ? detailScroll->Content() : nullptr;
    engine::SceneObject* heading = m_GachaInfoTitle.Get();
    // Groups take the places after the heading in turn: with the heading at 2 they go to 3, 4 and
    // so on. Without a heading they start at 0.
    int place = heading ? heading->GetTransform()->GetSiblingIndex() + 1 : 0;
    for (const PickupGroup& shown : rates.Groups) {
        GachaInfoGroup* group = content && pools ? pools->Pop<GachaInfoGroup>(content) : nullptr;
        // A group that can't be popped is passed over without using up a place.
        if (!group) continue;
        group->UpdateGroup(shown.Entries, shown.GroupRate);
        group->GetTransform()->SetSiblingIndex(place++);
        group->Show();
        m_InfoGroups.emplace_back(group);
    }
    // The heading belongs to the pick-up groups and is hidden when the gacha has none.
    if (heading) heading->SetActive(!rates.Groups.empty());
    if (engine::Text* title = m_GachaInfoTitleText.Get())
        title->SetText(TextManager::Instance()->GetBundleTextFormating(
            kTEXT_HEADING, {gachaData->GachaTypeText(), TextManager::Instance()->GetBundleText(gachaData->BannerTitle)}));

    engine::SceneObject* root = m_GachaDetailRoot.Get();
    int index = 1;
    for (const DetailRate& rate : rates.Details) {
        GachaInfoDetail* detail = root && pools ? pools->Pop<GachaInfoDetail>(root->GetTransform()) : nullptr;
        if (!detail) continue;
        detail->UpdateDetail(*rate.Entry, rate.Percentage);
        // A pooled row may keep an old position among its siblings; moving it to the end makes the
        // shown order follow the sorted one.
        detail->GetTransform()->SetAsLastSibling();
        detail->UpdateIndex(index++);
        detail->Show();
        m_InfoDetails.emplace_back(detail);
    }
    StartRoutine(UpdateLayout(m_InfoDetails, false));
    m_IsUpdatedProbTab = true;
}

void GachaInfoPopup::UpdateHistoryTab(const std::vector<std::shared_ptr<UserGachaRecord>>& records) {
    ScrollToTop(m_GachaHistoryScroll);
    engine::ScrollRect* scroll = m_GachaHistoryScroll.Get();
    engine::Transform* content = scroll ? scroll->Content() : nullptr;
    TableManager* tables = TableManager::Instance();
    int index = 1;
    // Both loops run from the back, so the last record's last draw comes first. They share one
    // index, which limits the rows over all records and not per record.
    for (auto record = records.rbegin(); record != records.rend() && index <= kHISTORY_ROWS; ++record) {
        if (!*record) continue;
        const std::vector<int>& drawn = (*record)->gachaList;
        for (auto entry = drawn.rbegin(); entry != drawn.rend() && index <= kHISTORY_ROWS; ++entry) {
            const UserCharacterData* character = tables->IndexGachaData(*entry);
            // A draw whose character the tables don't know is left out and takes no row number.
            if (!character) continue;
            GachaInfoHistory* row = content && Pooling::HasInstance() ? Pooling::Instance()->Pop<GachaInfoHistory>(content) : nullptr;
            if (!row) return;
            row->UpdateHistory(character, (*record)->createDate);
            row->UpdateIndex(index++);
            row->Show();
            m_InfoHistories.emplace_back(row);
        }
    }
    m_IsUpdatedHistoryTab = true;
    // Hidden until UpdateLayout has settled the rows, so the player doesn't see them change size.
    if (engine::CanvasGroup* group = m_HistoryScrollGroup.Get()) group->SetAlpha(0);
    if (content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    StartRoutine(UpdateLayout(m_InfoHistories, true));
}

template <typename Row>
engine::Routine GachaInfoPopup::UpdateLayout(std::vector<engine::Ref<Row>> rows, bool revealHistory) {
    // The rows need this frame with layout and automatic sizing still on; switched off at once,
    // they would keep the sizes of their previous texts.
    co_await engine::NextFrame();
    for (const engine::Ref<Row>& row : rows)
        if (Row* r = row.Get()) r->SetActiveLayoutElement(false);
    if (revealHistory)
        if (engine::CanvasGroup* group = m_HistoryScrollGroup.Get()) group->SetAlpha(1);
}
