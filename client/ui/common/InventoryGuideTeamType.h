#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UserElementData;

// The team icon and name of an esper or a guide; hidden for none.
class InventoryGuideTeamType {
public:
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::Image> m_ImageOfTeam;
    engine::Ref<engine::Text> m_TextOfTeam;
    // Records of another kind leave it as it is.
    void UpdateUI(const UserElementData* data);
};
