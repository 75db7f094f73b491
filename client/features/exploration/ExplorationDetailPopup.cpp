#include "client/features/exploration/ExplorationDetailPopup.h"

#include "client/data/tables/ExploreTables.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"

void ExplorationDetailPopup::UpdateUI(const ExploreData& exploreData) {
    m_Data = &exploreData;
    if (engine::Text* title = m_TitleText.Get()) title->SetText(TextManager::Instance()->GetBundleText(exploreData.Index_DESC));
}

void ExplorationDetailPopup::OnEscapeEvent() {
    Hide();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    OnEscape.Invoke();
}
