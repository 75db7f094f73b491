#include "client/features/exploration/ExplorationRewardPopup.h"

#include <algorithm>

#include "client/data/tables/ExploreTables.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/RewardItem.h"
#include "engine/scene/Resources.h"

void ExplorationRewardPopup::UpdateUI(const std::vector<ViewRewardItem>& viewRewards) {
    ClearRows();
    for (const ViewRewardItem& reward : viewRewards) {
        auto row = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const Row& r) { return r.step == reward.step; });
        if (row == m_Rows.end()) row = m_Rows.insert(m_Rows.end(), Row{reward.step, {}});
        row->rewards.push_back(reward);
    }
    engine::Transform* content = m_RowContent.Get();
    if (!content || m_RowTemplate.empty()) return;
    for (const Row& row : m_Rows) {
        engine::SceneObject* copy = engine::Instantiate(m_RowTemplate, content);
        if (!copy) return;
        copy->SetName("Row_" + std::to_string(row.step));
        m_RowObjects.emplace_back(copy);
        engine::Transform* t = copy->GetTransform();
        if (engine::Transform* name = t->Find("Name"))
            if (auto* text = name->GetSceneObject()->GetComponent<engine::Text>()) {
                const ExploreData* area = TableManager::Instance()->GetExploreData(row.step);
                text->SetText(area ? TextManager::Instance()->GetBundleText(area->Index_DESC) : std::string());
            }
        engine::Transform* icons = t->Find("Rewards");
        for (const ViewRewardItem& reward : row.rewards) {
            RewardItem* icon = Pooling::Instance()->Pop<RewardItem>(icons ? icons : t);
            if (!icon) continue;
            icon->UpdateRewardSlot(reward, kREWARD_DECO_ALPHA);
            icon->Show();
            m_Icons.emplace_back(icon);
        }
    }
}

void ExplorationRewardPopup::ClearRows() {
    m_Rows.clear();
    for (const auto& icon : m_Icons)
        if (RewardItem* i = icon.Get()) i->DisposeObject();
    m_Icons.clear();
    for (const auto& row : m_RowObjects)
        if (engine::SceneObject* o = row.Get()) engine::Object::Destroy(o);
    m_RowObjects.clear();
}

void ExplorationRewardPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy(std::type_index(typeid(*this)));
}

void ExplorationRewardPopup::DisposeObject() {
    ClearRows();
    SUI::DisposeObject();
}
