/*
 * Shows the tip rows of one topic as pages in a popup, with page marks, previous and next buttons
 * and a way into the full browser. Show gathers the rows, clamps the start page and draws
 * everything. Later moves come from PageButtonFlow or from a tapped mark; both change
 * m_CurrentPage and then redraw text, picture and marks. Closing plays the hide clip and destroys
 * the popup after a delay, which Show can cancel while it is pending.
 */
#include "client/ui/tips/TipPopup.h"

#include <algorithm>

#include "client/data/tables/LoadingTables.h"
#include "client/ui/tips/TipFullPopup.h"
#include "client/ui/tips/TipRules.h"
#include "client/ui/tips/TipWidgets.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"

void TipPopup::Show(int listGroupDesc, int startPage) {
    // A reopening within the closing clip keeps the popup.
    if (m_Closing && m_DestroyRoutine) StopRoutine(m_DestroyRoutine);
    m_DestroyRoutine = nullptr;
    m_Closing = false;
    SBehaviour::Show();
    SoundManager::Instance()->PlayUI(4, true, false, std::nullopt);
    PreparePages(listGroupDesc);
    // Needs the pages from the line above. With 3 rows a startPage of 7 becomes 2. With no rows
    // PageCount() - 1 is -1, and the inner max lifts it to 0, because std::clamp needs an upper
    // bound that is not below the lower one.
    m_CurrentPage = std::clamp(startPage, 0, std::max(PageCount() - 1, 0));
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(listGroupDesc));
    ShowCurrentPageText();
    RebuildIndicators(PageCount());
    UpdateIndicators();
    UpdateTipImageByCurrentTip();
    PlayAnimation(m_AnimationShow, nullptr);
}

void TipPopup::PreparePages(int listGroupDesc) {
    m_CurrentListGroupDesc = listGroupDesc;
    m_PagedTips.clear();
    // The browser's hidden range does not apply here: every row of the topic is a page.
    for (const TipListData* row : TipRules::SortedRows(TableManager::Instance()->GetAllTipListData(), 0))
        if (row->ListGroup_DESC == listGroupDesc) m_PagedTips.push_back({row});
}

void TipPopup::ShowCurrentPageText() {
    engine::Text* detail = m_DetailText.Get();
    if (m_PagedTips.empty()) {
        if (detail) detail->SetText("");
        return;
    }
    if (detail) detail->SetText(TipRules::PageText(m_PagedTips[static_cast<size_t>(m_CurrentPage)]));
    UpdateTipImageByCurrentTip();
}

void TipPopup::UpdateTipImageByCurrentTip() {
    TipImage* image = m_TipImage.Get();
    if (!image || m_PagedTips.empty()) return;
    const auto& page = m_PagedTips[static_cast<size_t>(std::clamp(m_CurrentPage, 0, PageCount() - 1))];
    if (!page.empty()) image->ShowByIndex(page.front()->Index);
}

void TipPopup::RebuildIndicators(int count) {
    engine::Ref<TipPopup> self(this);
    tippages::Rebuild(m_PageIndicators, m_PageIndicatorPrefab, m_PageIndicatorParent.Get(), count, m_CurrentPage, [self](int page) {
        TipPopup* p = self.Get();
        if (!p) return;
        p->m_CurrentPage = page;
        p->ShowCurrentPageText();
        p->UpdateIndicators();
    });
}

void TipPopup::UpdateIndicators() { tippages::Mark(m_PageIndicators, m_CurrentPage); }

engine::Toggle* TipPopup::Indicator(int i) const {
    return i >= 0 && i < IndicatorCount() ? m_PageIndicators[static_cast<size_t>(i)].Get() : nullptr;
}

const TipListData* TipPopup::CurrentTip() const {
    if (m_CurrentPage < 0 || m_CurrentPage >= PageCount()) return nullptr;
    const auto& page = m_PagedTips[static_cast<size_t>(m_CurrentPage)];
    return page.empty() ? nullptr : page.front();
}

void TipPopup::OnClickNextPage() { StartRoutine(PageButtonFlow(m_NextButtonAnimation.Get(), true)); }
void TipPopup::OnClickPrevPage() { StartRoutine(PageButtonFlow(m_PrevButtonAnimation.Get(), false)); }

engine::Routine TipPopup::PageButtonFlow(engine::Animation* button, bool next) {
    // One flag serves both buttons, so a tap on either during the 0.2 second wait is dropped, not
    // queued.
    if (m_IsTransitioning) co_return;
    m_IsTransitioning = true;
    if (button && !m_ButtonPageClip.empty()) button->Play(m_ButtonPageClip);
    co_await engine::WaitSeconds(0.2);
    PlayAnimation(m_ContentChange, nullptr);
    // The page is read after the wait, so a mark tapped meanwhile becomes the starting point. With
    // 3 pages, next on page 2 fails 2 + 1 < 3 and the page stays.
    if (next && m_CurrentPage + 1 < PageCount()) ++m_CurrentPage;
    if (!next && m_CurrentPage - 1 >= 0) --m_CurrentPage;
    ShowCurrentPageText();
    UpdateIndicators();
    m_IsTransitioning = false;
}

void TipPopup::OnClickOpenFullPopup() {
    if (m_CurrentListGroupDesc < 0) return;
    // Topic and page are copied so that the callback needs nothing from this popup, which the call
    // to OnEscapeEvent below sends to its end.
    const int topic = m_CurrentListGroupDesc;
    const int page = m_CurrentPage;
    PrefabCreator::CreateOrGetBundleSUI<TipFullPopup>([topic, page](TipFullPopup* browser) {
        UIOrderManager::Instance()->SetTopSUI(browser);
        browser->OpenAt(topic, page);
    });
    OnEscapeEvent();
}

void TipPopup::PlayAnimation(const std::string& anim, std::function<void()> callback) {
    m_OnEndAnimation = std::move(callback);
    engine::Animation* animation = m_Animation.Get();
    if (animation && !anim.empty() && animation->HasClip(anim)) animation->Play(anim);
}

void TipPopup::OnEndAnimation() {
    // Moved out and cleared before the call, so a callback that itself calls PlayAnimation does
    // not have its newly stored callback wiped.
    auto callback = std::move(m_OnEndAnimation);
    m_OnEndAnimation = nullptr;
    if (callback) callback();
}

void TipPopup::OnEscapeEvent() {
    // A second close would start another destroy routine and overwrite the handle that Show needs
    // to cancel the first.
    if (m_Closing) return;
    m_Closing = true;
    SoundManager::Instance()->PlayUI(5, true, false, std::nullopt);
    PlayAnimation(m_AnimationHide, nullptr);
    m_DestroyRoutine = StartRoutine(DestroyLater());
}

engine::Routine TipPopup::DestroyLater() {
    // Longer than the 0.3 second hide clip built in the template, so the fade can finish before
    // the object goes.
    co_await engine::WaitSeconds(0.5);
    UIInstanceManager::Instance()->Destroy<TipPopup>();
}
