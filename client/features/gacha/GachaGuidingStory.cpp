/*
 * Runs an endless sideways strip of an esper's story pictures and opens the preview of the one
 * touched. Build makes the clipped row of buttons, UpdateGuidingStory loads the pictures, and a
 * coroutine moves the row until the strip is stopped or goes inactive. The coroutine's handle
 * doubles as the running flag, so whatever ends the scroll has to clear it.
 */
#include "client/features/gacha/GachaGuidingStory.h"

#include "client/data/tables/CharacterTables.h"
#include "client/features/gacha/GachaGuidingStoryPreview.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Mask.h"

void GachaGuidingStory::UpdateGuidingStory(int esperIndex) {
    m_EsperIndex = esperIndex;
    for (const auto& ref : m_ScrollImages)
        if (engine::Image* image = ref.Get()) ResourcesLoad::UpdateGachaGuidingStory(image, esperIndex);
    StartScroll();
}

void GachaGuidingStory::StartScroll() {
    // A live handle means a scroll is running, and a second one would fight it over the row's
    // position. An inactive strip is left for OnEnable to start, and m_ScrollGroup is empty until
    // Build has set it.
    if (m_Scroll || !GetSceneObject()->ActiveInHierarchy() || !m_ScrollGroup) return;
    m_Scroll = StartRoutine(Scroll());
}

void GachaGuidingStory::StopScroll() {
    if (m_Scroll) StopRoutine(m_Scroll);
    // Without the reset, StartScroll would take the stopped routine for a running one and not
    // start again.
    m_Scroll = nullptr;
}

void GachaGuidingStory::OnEnable() { StartScroll(); }

void GachaGuidingStory::OnDisable() { StopScroll(); }

engine::Routine GachaGuidingStory::Scroll() {
    engine::SceneObject* group = m_ScrollGroup.Get();
    engine::Transform* row = group ? group->GetTransform() : nullptr;
    if (!row) {
        m_Scroll = nullptr;
        co_return;
    }
    const engine::Image* first = m_ScrollImages.empty() ? nullptr : m_ScrollImages.front().Get();
    const float width = first ? first->GetTransform()->SizeDelta().x : 0;
    const float spacing = m_ScrollLayoutGroup ? m_ScrollLayoutGroup->Spacing() : 0;
    // One step is a picture plus its gap: width 300 and spacing 10 end at x = -310, and with
    // m_ScrollTime 3 the row is at -155 after 1.5 seconds.
    const engine::Vector2 end{-(width + spacing), row->AnchoredPosition().y};
    while (true) {
        for (float t = 0; t < m_ScrollTime; t += engine::Time::DeltaTime()) {
            row->SetAnchoredPosition(engine::Vector2::Lerp({0, 0}, end, t / m_ScrollTime));
            co_await engine::NextFrame();
        }
        // One picture further on the strip looks as it did at the start.
        row->SetAnchoredPosition({0, 0});
        // This wait also keeps the outer loop from spinning: with m_ScrollTime at 0 the inner loop
        // never runs, and this is the only place that yields.
        co_await engine::NextFrame();
        if (!GetSceneObject()->ActiveInHierarchy()) break;
    }
    m_Scroll = nullptr;
}

void GachaGuidingStory::OnTouch(int index) {
    const ActorSideStory* row = TableManager::Instance()->GetActorSideStory(m_EsperIndex);
    if (!row) return;
    const auto entries = row->GetActualSideStories();
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    const int esper = m_EsperIndex;
    // The callback takes the table entry's pointer and a copy of the index, so it needs neither
    // the local list nor this strip when the preview is created.
    const ActorSideStory::AscendPairSideStory* entry = entries[index].second;
    PrefabCreator::CreateBundleSUI<GachaGuidingStoryPreview>([esper, index, entry](GachaGuidingStoryPreview* preview) {
        UIOrderManager::Instance()->SetTopSUI(preview);
        preview->UpdateUI(esper, index + 1, *entry);
        preview->Show();
    });
}

GachaGuidingStory* GachaGuidingStory::Build(engine::SceneObject& strip, int count, engine::Vector2 size, float spacing) {
    strip.AddComponent<engine::RectMask2D>();
    auto* story = strip.AddComponent<GachaGuidingStory>();
    // Room for the extra picture too: 3 pictures of width 300 with spacing 10 give 310 * 4 = 1240.
    engine::SceneObject* group = UIChild(strip.GetTransform(), "ScrollGroup", {(size.x + spacing) * (count + 1), size.y});
    engine::Transform* g = group->GetTransform();
    // Anchor and pivot on the left edge make x = 0 the resting place, from which Scroll moves the
    // row into negative x.
    g->SetAnchorMin({0, 0.5f});
    g->SetAnchorMax({0, 0.5f});
    g->SetPivot({0, 0.5f});
    g->SetAnchoredPosition({0, 0});
    auto* layout = group->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(spacing);
    // The layout only places the pictures; they keep the given size, which Scroll reads back as
    // its step width.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    story->m_ScrollGroup = group;
    story->m_ScrollLayoutGroup = layout;
    engine::Ref<GachaGuidingStory> self(story);
    // One picture more than the strip shows, so that the row never shows a gap while it moves.
    for (int i = 0; i < count + 1; ++i) {
        const std::string name = "Picture_" + std::to_string(i);
        const int index = i;
        engine::SceneObject* picture = UIButtonChild(g, name.c_str(), size, {}, [self, index] {
            if (GachaGuidingStory* s = self.Get()) s->OnTouch(index);
        });
        story->m_ScrollImages.emplace_back(picture->GetComponent<engine::Image>());
    }
    return story;
}
