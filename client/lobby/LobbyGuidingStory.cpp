/*
 * Lists the guiding stories of the espers in service and opens the story of an owned one when its
 * row is tapped. RegisterTemplate builds the screen and names the row template, Initialization
 * passes that template to the scroll list, and UpdateUI collects the rows and has the list fill
 * its cells from them. A tap goes from the row's button through CollectionStorySideSlot to
 * OnSlotTouchEvent, which either refuses with a toast or creates the story screen.
 */
#include "client/lobby/LobbyGuidingStory.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/features/collection/CollectionStorySideSlot.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"

namespace {
constexpr int kSOUND_SLOT = 2;
constexpr int kSOUND_CLOSE = 7;
constexpr int kSOUND_REFUSED = 13;

// One row: the esper's name on the left, its open stories on the right; the whole row is the button.
const engine::Template& GuidingSlotTemplate() {
    // Built on the first call and kept until the program ends, so the pointer stored in
    // m_ObjectOfGuidingSlot stays valid for every screen made from the template.
    static const engine::Template slot("Prefabs/Lobby/Elements/CollectionStorySideSlot", [](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        root.GetTransform()->SetSizeDelta({1600, 120});
        root.AddComponent<engine::Image>()->SetColor({0.2f, 0.22f, 0.27f, 1});
        auto* slot = root.AddComponent<CollectionStorySideSlot>();
        // The listener holds a Ref instead of the raw pointer, so a click that comes after the
        // slot is gone does nothing.
        engine::Ref<CollectionStorySideSlot> self(slot);
        root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnTouch();
        });
        auto label = [&](const char* name, engine::Vector2 size, engine::Vector2 at, engine::kTEXT_ALIGNMENT alignment) {
            auto* text = UIChild(root.GetTransform(), name, size, at)->AddComponent<engine::Text>();
            text->SetFontSize(40);
            text->SetAlignment(alignment);
            return text;
        };
        slot->m_TextOfName = label("Name", {1000, 80}, {-240, 0}, engine::kTEXT_ALIGNMENT::Left);
        slot->m_TextOfCount = label("Count", {300, 80}, {600, 0}, engine::kTEXT_ALIGNMENT::Right);
    });
    return slot;
}
} // namespace

void LobbyGuidingStory::Initialization() {
    SUI::Initialization();
    // Has to happen before UpdateSlot can draw: without a cell template it collects the rows and
    // returns.
    if (m_ObjectOfGuidingSlot)
        if (engine::RecyclingScrollList* scroll = m_Scroll.Get()) scroll->SetCellTemplate(*m_ObjectOfGuidingSlot);
    Hide();
}

void LobbyGuidingStory::UpdateUI() {
    ++m_Updates;
    UpdateSlot();
}

void LobbyGuidingStory::UpdateSlot() {
    TableManager* tables = TableManager::Instance();
    m_Rows.clear();
    for (const ActorData* actor : tables->GetActorDatas()) {
        if (!actor || actor->Type != ActorData::kTYPE::Esper) continue;
        const CharacterData* character = tables->GetCharacterData(actor->Index);
        // Ownership is not tested here, so espers the player lacks are listed too and refused only
        // on a tap.
        if (character && character->IsService) m_Rows.push_back(actor);
    }
    engine::RecyclingScrollList* scroll = m_Scroll.Get();
    if (!scroll || !scroll->HasCellTemplate()) return;
    engine::Ref<LobbyGuidingStory> self(this);
    // The callback keeps no copy of the rows; it reads m_Rows whenever a cell is filled, so it
    // follows a later rebuild.
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        LobbyGuidingStory* list = self.Get();
        auto* slot = cell ? cell->GetComponent<CollectionStorySideSlot>() : nullptr;
        // Guards against an index from before the list became shorter: with 12 rows, 0 to 11 pass
        // and 12 is ignored.
        if (!list || !slot || index < 0 || index >= static_cast<int>(list->m_Rows.size())) return;
        slot->UpdateUI(list->m_Rows[index], false);
        // Named after the actor's index, not the row: if row 0 holds actor 1001, its cell becomes
        // Slot_1001.
        cell->SetName("Slot_" + std::to_string(list->m_Rows[index]->Index));
        // Set on each fill, because a recycled cell moves on to other rows. The actor arrives as
        // an argument, so the callback is not tied to one row.
        slot->SetTouchCallback([self](const ActorData* actor) {
            if (LobbyGuidingStory* l = self.Get()) l->OnSlotTouchEvent(actor);
        });
    });
    // The fill callback and the count must both be in place before RefillCells, which builds the
    // cells from them.
    scroll->SetTotalCount(static_cast<int>(m_Rows.size()));
    scroll->RefillCells();
}

void LobbyGuidingStory::Show() {
    UIOrderManager* order = UIOrderManager::Instance();
    // Begin and End have to stay paired around the base call; an early return between them would
    // leave the change open. Hide follows the same pattern.
    order->BeginChangeTopShowSUI();
    SUI::Show();
    order->EndChangeTopShowSUI();
}

void LobbyGuidingStory::Hide() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Hide();
    order->EndChangeTopShowSUI();
}

void LobbyGuidingStory::OnEscapeEvent() {
    Hide();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
}

void LobbyGuidingStory::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void LobbyGuidingStory::OnSlotTouchEvent(const ActorData* actor) {
    if (!actor) return;
    // An esper counts as owned when the player data has an entry for it.
    if (!DataManager::Instance()->GetEsperData(actor->Index)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_NOT_OWNED, false);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_SLOT);
    // The setup callback takes the index and looks the actor up again, so it does not depend on
    // the pointer held by the row.
    const int index = actor->Index;
    PrefabCreator::CreateBundleSUI<GuidingStory>([index](GuidingStory* story) {
        UIOrderManager::Instance()->SetTopSUI(story);
        story->UpdateUI(TableManager::Instance()->GetActorData(index), GuidingStory::kCALL_TYPE::Lobby);
    });
}

void LobbyGuidingStory::RegisterTemplate() {
    RegisterScreenTemplate<LobbyGuidingStory>(kTAG::UICanvas, [](engine::SceneObject& root, LobbyGuidingStory& screen) {
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0.1f, 0.11f, 0.14f, 1});
        auto* title = UIPinned(rect, "Title", {0.5f, 1}, {900, 90}, {0, -30})->AddComponent<engine::Text>();
        title->SetFontSize(52);
        title->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
        title->SetText("Guiding Stories");
        engine::Ref<LobbyGuidingStory> self(&screen);
        UIPinned(rect, "Back", {0, 1}, {140, 100}, {30, -25})->AddComponent<engine::Image>();
        // AddComponent returned the image, so the object just made is found again by name to
        // receive its button. Renaming one string without the other would break the lookup; Home
        // works the same way.
        rect->Find("Back")->GetSceneObject()->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnTouchBack();
        });
        UIPinned(rect, "Home", {1, 1}, {140, 100}, {-30, -25})->AddComponent<engine::Image>();
        rect->Find("Home")->GetSceneObject()->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (auto* s = self.Get()) s->OnTouchHome();
        });
        engine::SceneObject* view = UIChild(rect, "Scroll", {1700, 820}, {0, -70});
        view->AddComponent<engine::Mask>();
        view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.2f});
        auto* scroll = view->AddComponent<engine::RecyclingScrollList>();
        scroll->SetHorizontal(false);
        // As wide as a row, 1600, inside a view of 1700, which leaves 50 free on each side.
        engine::SceneObject* content = UIPinned(view->GetTransform(), "Content", {0.5f, 1}, {1600, 0}, {0, 0});
        scroll->SetContent(content->GetTransform());
        scroll->SetViewport(view->GetTransform());
        // Rows are 120 high, so six of them with five gaps take 6 * 120 + 5 * 16 = 800 and fit the
        // view's 820.
        scroll->SetSpacing({0, 16});
        screen.m_Scroll = scroll;
        // Initialization reads this pointer and m_Scroll, so both have to be set while the
        // template is being built.
        screen.m_ObjectOfGuidingSlot = &GuidingSlotTemplate();
    });
}
