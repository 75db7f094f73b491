#include "client/app/AppTemplates.h"

#include "client/app/LoginFullPopup.h"
#include "client/app/MaintenancePopup.h"
#include "client/app/QueuePopup.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/gacha/CollectionScreens.h"
#include "client/features/inventory/Inventory.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/lobby/LobbyTemplates.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/RewardItem.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

namespace {
template <typename T>
void RegisterPopup(void (*build)(engine::SceneObject&, T&)) {
    const std::string& path = PrefabPaths::GetPath<T>();
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [build](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        T* popup = root.AddComponent<T>();
        popup->ParentCanvasTag = kTAG::PopupCanvas;
        if (build) build(root, *popup);
    });
}
} // namespace

void RegisterAppTemplates() {
    RegisterPopup<MaintenancePopup>([](engine::SceneObject& root, MaintenancePopup& popup) {
        popup.m_Message = engine::SceneObject::CreateUI("Message", root.GetTransform())->AddComponent<engine::Text>();
    });
    RegisterPopup<LoginFullPopup>(nullptr);
    RegisterPopup<QueuePopup>(nullptr);
    // The lobby's screens and those the scene loader reopens after a load.
    RegisterLobbyTemplates();
    Inventory::RegisterTemplate();
    RewardItem::RegisterTemplate();
    RegisterStageScreenTemplates();
    RegisterCollectionScreenTemplates();
    CharacterInformation::RegisterTemplate();
}
