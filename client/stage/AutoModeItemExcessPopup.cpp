#include "client/stage/AutoModeItemExcessPopup.h"

#include "client/foundation/ui/PrefabPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/ScrollRect.h"

void AutoModeItemExcessPopup::RegisterTemplate() {
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<AutoModeItemExcessPopup>(), [](engine::SceneObject& root) {
        root.AddComponent<AutoModeItemExcessPopup>();
    });
}

void AutoModeItemExcessPopup::UpdateExessList(const std::vector<int>& itemIds) {
    m_ItemIds = itemIds;
    m_IsScrollable = static_cast<int>(m_ItemIds.size()) > kSCROLL_SLOT_COUNT;
    if (engine::ScrollRect* scroll = GetComponentInChildren<engine::ScrollRect>(true)) {
        scroll->SetEnabled(m_IsScrollable);
        scroll->SetNormalizedPosition({0, 1});
    }
}
