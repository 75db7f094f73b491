/*
 * Fills one row of a story list from an esper's table data and the player's own data, and passes
 * taps on to a callback. UpdateUI remembers the actor, counts the stories, then writes to the
 * widgets, leaving the tint to UpdateGrade. A widget whose reference is empty is skipped. OnTouch
 * later works with the actor the last UpdateUI stored.
 */
#include "client/features/collection/CollectionStorySideSlot.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/ui/badges/RedDotComponents.h"

void CollectionStorySideSlot::UpdateUI(const ActorData* actor, bool isShowRead) {
    // Stored before the null check, so a null actor makes later taps do nothing, while the widgets
    // keep what they last showed.
    m_ActorData = actor;
    if (!actor) return;
    const auto esper = DataManager::Instance()->GetEsperData(actor->Index);
    int total = 0;
    int open = 0;
    if (const ActorSideStory* stories = TableManager::Instance()->GetActorSideStory(actor->Index)) {
        total = static_cast<int>(stories->GetActualSideStories().size());
        // With no esper data the open count stays 0: an unowned esper with 4 stories shows 0 and
        // 4. With no table entry both numbers are 0.
        if (esper) open = static_cast<int>(stories->GetOpenSideStories(esper->PROMOTION()).size());
    }
    TextManager* texts = TextManager::Instance();
    if (engine::Text* count = m_TextOfCount.Get()) count->SetText(texts->GetBundleTextFormating(kTEXT_STORY_OPEN, {open, total}));
    if (engine::Text* name = m_TextOfName.Get()) name->SetText(texts->GetBundleText(actor->NAME_INDEX()));
    if (engine::Image* grade = m_ImageOfGrade.Get()) ResourcesLoad::UpdateCollectionStoryGuideSlotGrade(grade, actor->Grade);
    UpdateGrade(actor->Grade == kGRADE::SSR);
    if (engine::Image* image = m_ImageOfEsper.Get()) ResourcesLoad::UpdateCollectionStoryGuideSlotCharacter(image, actor->Index);
    if (engine::SceneObject* lock = m_ObjectOfLock.Get()) lock->SetActive(!esper);
    // The archive's badge is one for every row; the lobby's list marks each esper.
    if (RedDotManualComponent* dot = m_RedDot.Get()) dot->Initialize({isShowRead ? 0 : actor->Index});
}

void CollectionStorySideSlot::UpdateGrade(bool isSSR) {
    if (UIGradient* gradient = m_GradientOfGrade.Get()) {
        gradient->ColorA = ColorHelper::HexToColor(isSSR ? kSSR_GRADIENT_LEFT : kSR_GRADIENT_LEFT).ToColor();
        gradient->ColorB = ColorHelper::HexToColor(isSSR ? kSSR_GRADIENT_RIGHT : kSR_GRADIENT_RIGHT).ToColor();
        // The colours are plain fields, so the gradient has to be told to rebuild its vertices.
        gradient->SetVerticesDirty();
    }
    if (engine::Image* deco = m_ImageOfGradeDeco.Get()) deco->SetColor(ColorHelper::HexToColor(isSSR ? kSSR_BOTTOM_DECO : kSR_BOTTOM_DECO, 20).ToColor());
    if (engine::Image* bar = m_ImageOfEsperNameDeco.Get()) bar->SetColor(ColorHelper::HexToColor(isSSR ? kSSR_SPRITE_BAR : kSR_SPRITE_BAR, 255).ToColor());
    if (engine::Image* grade = m_ImageOfGrade.Get()) grade->SetColor(ColorHelper::HexToColor(isSSR ? kSSR_SPRITE_GRADE : kSR_SPRITE_GRADE, 40).ToColor());
}

void CollectionStorySideSlot::OnTouch() {
    // A tap before a callback is set, or on a row without an actor, is ignored.
    if (m_OnTouch && m_ActorData) m_OnTouch(m_ActorData);
}
