/*
 * Implements a pooled member icon and the pooled area row that holds such icons. The row has a
 * ready mode and a result mode; both use UpdateUI for the title and the team, and leave rewards
 * and duration to the row's preview. In ready mode the preview calculates the rewards, in result
 * mode it is handed them. GetExplorationRequest reads the team from the icons and the step from
 * the preview, so the row keeps no second copy that could drift from what is displayed.
 */
#include "client/features/exploration/ExplorationSettingListSlot.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/exploration/ExplorationPreview.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"

// ---- Member icon -------------------------------------------------------------------

void ExplorationCharacterListSlot::UpdateUI(const std::shared_ptr<UserEsperData>& esper) {
    // Stored before the table lookup, because GetExplorationRequest reads it: an esper without a
    // table row is still sent, only its colours are left unset.
    EsperData = esper;
    if (!esper) return;
    ResourcesLoad::UpdateExplorationCharacterIcon(m_Icon.Get(), esper->tid);
    const ActorData* actor = TableManager::Instance()->GetActorData(esper->tid);
    if (!actor) return;
    const auto [first, second] = ColorHelper::GradeToSlotColor(actor->Grade);
    if (UIGradient* background = m_Background.Get()) {
        background->ColorA = first.ToColor();
        background->ColorB = second.ToColor();
        background->SetVerticesDirty();
    }
    // Works on a copy, so the lowered alpha applies to the stroke and the decoration but not to
    // the gradient.
    engine::Color line = second.ToColor();
    line.a = kSTROKE_ALPHA;
    if (engine::Image* stroke = m_InnerStroke.Get()) stroke->SetColor(line);
    if (engine::Image* deco = m_Deco.Get()) deco->SetColor(line);
}

void ExplorationCharacterListSlot::DisposeObject() {
    // Released before the push, so an icon waiting in the pool does not keep the esper's data
    // alive.
    EsperData.reset();
    Pooling::Instance()->Push<ExplorationCharacterListSlot>(this);
}

// ---- Row ---------------------------------------------------------------------------

namespace {
// Keeps the order and length of the list: a null esper, or one without a table row, becomes a null
// entry, which the preview treats as an empty slot.
std::vector<const ActorData*> Rows(const UserList<UserEsperData>& espers) {
    std::vector<const ActorData*> rows;
    for (const auto& esper : espers) rows.push_back(esper ? TableManager::Instance()->GetActorData(esper->tid) : nullptr);
    return rows;
}

// A team entry that names no owned esper (a zero in a record) gets no icon and is not sent.
UserList<UserEsperData> Owned(const std::vector<int>& form) {
    // A form of 12, 0, 40 where the store has no esper 40 gives a list with esper 12 alone, so the
    // result can be shorter than the form.
    UserList<UserEsperData> espers;
    for (int tid : form)
        if (auto esper = tid == 0 ? nullptr : DataManager::Instance()->GetEsperData(tid)) espers.push_back(std::move(esper));
    return espers;
}
} // namespace

void ExplorationSettingListSlot::UpdateReadyUI(const UserList<UserEsperData>& esperDatas, const ExploreData& exploreData, int timeIndex) {
    if (engine::Toggle* toggle = m_SeletToggle.Get()) toggle->GetSceneObject()->SetActive(true);
    // The first ready fill remembers the toggle, later ones restore it. If it began on and the
    // player switched it off, the row's next ready fill turns it on again. A result fill only
    // hides the toggle and does not touch its value.
    if (!m_TemplateSelect) m_TemplateSelect = IsSelect();
    else SetIsSelect(*m_TemplateSelect);
    // Nulls are dropped, so a short team reaches the preview as fewer members, not as empty slots.
    UserList<UserEsperData> owned;
    for (const auto& esper : esperDatas)
        if (esper) owned.push_back(esper);
    UpdateUI(exploreData, owned);
    if (ExplorationPreview* preview = m_ExplorationReady.Get()) {
        preview->IsUsingRewardSlotTag = false;
        preview->UpdateUI(timeIndex, exploreData, Rows(owned), false);
        preview->SetButtonActive(true);
    }
}

void ExplorationSettingListSlot::UpdateResultUI(int exploreDataIndex, const std::vector<ViewRewardItem>& rewardItems,
                                                const std::shared_ptr<const UserExplorationData>& record) {
    if (engine::Toggle* toggle = m_SeletToggle.Get()) toggle->GetSceneObject()->SetActive(false);
    const ExploreData* area = TableManager::Instance()->GetExploreData(exploreDataIndex);
    // When neither record exists, the row shows no team and the hours of step 0.
    std::shared_ptr<const UserExplorationData> shown = record ? record : DataManager::Instance()->GetExplorationData(exploreDataIndex);
    if (area) UpdateUI(*area, shown ? Owned(shown->form) : UserList<UserEsperData>{});
    else {
        // A reused row may still show its former area, so its title and icons are cleared by hand
        // here. The rewards below are filled all the same.
        Data = nullptr;
        ReturnCharacterSlots();
        if (engine::Text* title = m_TitleText.Get()) title->SetText({});
    }
    if (ExplorationPreview* preview = m_ExplorationReady.Get()) {
        preview->IsUsingRewardSlotTag = false;
        std::vector<std::pair<int, int>> pairs;
        // These are the amounts received, so they go straight to the reward slots and bypass the
        // calculation in UpdateExploreReward.
        for (const ViewRewardItem& reward : rewardItems) pairs.emplace_back(reward.tid, reward.count);
        preview->UpdateRewardSlot(pairs, false);
        preview->SetTimeText(shown ? shown->timeStep : 0);
        preview->SetButtonActive(false);
    }
}

void ExplorationSettingListSlot::UpdateUI(const ExploreData& exploreData, const UserList<UserEsperData>& formation) {
    Data = &exploreData;
    if (engine::Text* title = m_TitleText.Get()) title->SetText(TextManager::Instance()->GetBundleText(exploreData.Index_DESC));
    // Icons of the previous fill go back first, as GetExplorationRequest would otherwise send
    // their espers along with the new team.
    ReturnCharacterSlots();
    engine::Transform* layout = m_CharacterLayout.Get() ? m_CharacterLayout.Get() : CacheTransform();
    for (const auto& esper : formation) {
        if (!esper) continue;
        auto* icon = Pooling::Instance()->Pop<ExplorationCharacterListSlot>(layout);
        if (!icon) continue;
        icon->UpdateUI(esper);
        icon->Show();
        m_CharacterSlots.emplace_back(icon);
    }
}

// The form follows the order of the icons. A row without an area asks for step 0, and one without
// a preview uses time index 0.
NetworkManager::ExplorationRequest ExplorationSettingListSlot::GetExplorationRequest() const {
    std::vector<int> form;
    for (const auto& slot : m_CharacterSlots)
        if (const ExplorationCharacterListSlot* icon = slot.Get(); icon && icon->EsperData) form.push_back(icon->EsperData->tid);
    const ExplorationPreview* preview = m_ExplorationReady.Get();
    return NetworkManager::ExplorationRequest(Data ? Data->Index : 0, preview ? preview->TimeIndex() : 0, std::move(form));
}

void ExplorationSettingListSlot::ReturnCharacterSlots() {
    for (const auto& slot : m_CharacterSlots)
        if (ExplorationCharacterListSlot* icon = slot.Get()) icon->DisposeObject();
    m_CharacterSlots.clear();
}

void ExplorationSettingListSlot::DisposeObject() {
    Data = nullptr;
    if (ExplorationPreview* preview = m_ExplorationReady.Get()) preview->DisposeObject();
    ReturnCharacterSlots();
    // The push comes last, once the row is emptied, since from then on it can be taken again.
    // m_TemplateSelect is kept on purpose for the next ready fill.
    Pooling::Instance()->Push<ExplorationSettingListSlot>(this);
}
