/*
 * Gathers the tip texts of one list from the tip table into a flat vector of text ids and shows
 * them one at a time. Show fills the vector and picks the page, the Prev and Next handlers move
 * the page index, and both ways end in ShowPage, which redraws from that index. RegisterTemplate
 * builds the widgets and wires the buttons to the handlers.
 */
#include "client/features/tutorial/TipPopup.h"

#include <algorithm>

#include "client/data/tables/TableManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
engine::Text* PlacedText(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize) {
    auto* text = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor({0.1f, 0.1f, 0.12f, 1});
    return text;
}
} // namespace

void TipPopup::Show(int listGroupDesc, int startPage) {
    m_ListGroupDesc = listGroupDesc;
    m_Pages.clear();
    for (const TipListData* row : TableManager::Instance()->GetAllTipListData()) {
        // Rows that share a title add their pages to one list in table order, so a list may span
        // several rows.
        if (!row || row->ListGroup_DESC != listGroupDesc) continue;
        for (const TipTextDesc& desc : row->Tip_DESC) m_Pages.push_back(desc.Desc);
    }
    // With three pages, a start page of 7 becomes 2 and -1 becomes 0. The empty case is split off
    // because std::clamp needs its upper bound not to be below the lower one, and here it would be
    // -1.
    m_Page = m_Pages.empty() ? 0 : std::clamp(startPage, 0, static_cast<int>(m_Pages.size()) - 1);
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(listGroupDesc));
    ShowPage();
    SBehaviour::Show();
}

void TipPopup::ShowPage() {
    const int id = m_Pages.empty() ? 0 : m_Pages[static_cast<size_t>(m_Page)];
    // An id of 0, from an empty list or from a row, blanks the text instead of looking it up, so
    // the previous tip doesn't stay on screen.
    if (engine::Text* desc = m_TextOfDesc.Get()) desc->SetText(id ? TextManager::Instance()->GetBundleText(id) : "");
    if (engine::Text* page = m_TextOfPage.Get())
        page->SetText(std::to_string(m_Pages.empty() ? 0 : m_Page + 1) + "/" + std::to_string(m_Pages.size()));
}

void TipPopup::OnTouchNext() {
    // Paging stops at the ends and doesn't wrap: with three pages, index 2 gives 3 >= 3 and stays.
    if (m_Page + 1 >= PageCount()) return;
    ++m_Page;
    ShowPage();
}

void TipPopup::OnTouchPrev() {
    if (m_Page <= 0) return;
    --m_Page;
    ShowPage();
}

void TipPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<TipPopup>(); }

void TipPopup::RegisterTemplate() {
    RegisterScreenTemplate<TipPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, TipPopup& popup) {
        engine::Transform* r = root.GetTransform();
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({1, 1});
        r->SetSizeDelta({0, 0});
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        // The buttons hold a Ref and resolve it at each press, so a press after the popup is gone
        // does nothing instead of using a stale pointer.
        engine::Ref<TipPopup> self(&popup);
        auto call = [self](void (TipPopup::*touch)()) {
            return [self, touch] {
                if (TipPopup* p = self.Get()) (p->*touch)();
            };
        };
        engine::SceneObject* panel = UIChild(r, "Panel", {1200, 720});
        panel->AddComponent<engine::Image>();
        engine::Transform* p = panel->GetTransform();
        popup.m_TextOfTitle = PlacedText(p, "Title", {1000, 70}, {0, 300}, 44);
        popup.m_TextOfDesc = PlacedText(p, "Desc", {1040, 420}, {0, 20}, 34);
        popup.m_TextOfPage = PlacedText(p, "Page", {200, 50}, {0, -300}, 30);
        UIButtonChild(p, "Prev", {120, 90}, {-200, -300}, call(&TipPopup::OnTouchPrev));
        UIButtonChild(p, "Next", {120, 90}, {200, -300}, call(&TipPopup::OnTouchNext));
        UIButtonChild(p, "Close", {90, 90}, {545, 305}, call(&TipPopup::OnTouchClose));
    });
}
