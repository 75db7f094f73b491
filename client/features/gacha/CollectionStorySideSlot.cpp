/*
 * Fills one side-story row from the story table and the player's own esper data, and passes a
 * touch on with the actor kept from the last update.
 */
#include "client/features/gacha/CollectionStorySideSlot.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/TableManager.h"
#include <algorithm>
#include "client/foundation/text/TextManager.h"

void CollectionStorySideSlot::UpdateUI(const ActorData* actor, bool isShowRead) {
    // Stored before the null check, so a row given null stops answering touches while its texts
    // stay as they were.
    m_ActorData = actor;
    if (!actor) return;
    if (engine::Text* name = m_TextOfName.Get()) name->SetText(TextManager::Instance()->GetBundleText(actor->NAME_INDEX()));
    int total = 0;
    int open = 0;
    if (const ActorSideStory* stories = TableManager::Instance()->GetActorSideStory(actor->Index)) {
        const auto entries = stories->GetActualSideStories();
        total = static_cast<int>(entries.size());
        // A story opens with the esper's promotion: the n-th at promotion n.
        if (auto esper = DataManager::Instance()->GetEsperData(actor->Index)) open = std::min(total, esper->PROMOTION());
    }
    // With 3 stories, promotion 2 gives "2/3" and promotion 5 is capped at "3/3". An esper the
    // player has no data for reads "0/3", and an actor without a story row "0/0".
    if (engine::Text* count = m_TextOfCount.Get()) count->SetText(std::to_string(open) + "/" + std::to_string(total));
    (void)isShowRead;
}

void CollectionStorySideSlot::OnTouch() {
    if (m_OnTouch && m_ActorData) m_OnTouch(m_ActorData);
}
