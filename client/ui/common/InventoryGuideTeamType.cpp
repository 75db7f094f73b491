/*
 * Fills a team badge from a player's record: the record's runtime type chooses the actor or the
 * guide table, the row found there gives the team, and the team gives the icon and the text.
 */
#include "client/ui/common/InventoryGuideTeamType.h"

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"

void InventoryGuideTeamType::UpdateUI(const UserElementData* data) {
    engine::SceneObject* root = m_Root.Get();
    if (!data) {
        if (root) root->SetActive(false);
        return;
    }
    TableManager* tables = TableManager::Instance();
    kTEAM_TYPE team = kTEAM_TYPE::None;
    if (dynamic_cast<const UserEsperData*>(data)) {
        const ActorData* row = tables->GetActorData(data->INDEX());
        // A missing row returns before anything is touched, so the badge keeps the team and
        // visibility of its previous fill.
        if (!row) return;
        team = row->TeamType;
    } else if (dynamic_cast<const UserGuideData*>(data)) {
        const GuideData* row = tables->GetGuideData(data->INDEX());
        if (!row) return;
        team = row->TeamType;
    } else {
        return;
    }
    if (root) root->SetActive(true);
    if (engine::Image* icon = m_ImageOfTeam.Get()) ResourcesLoad::UpdateTeamIcon(icon, team);
    if (engine::Text* name = m_TextOfTeam.Get()) name->SetText(TextManager::Instance()->GetTeamTypeText(team).value_or(""));
}
