/*
 * Runs the banner strip: sorts the rows, makes a page dot for each, shows one row's picture at a
 * time and advances it from a routine. Timer, swipe and wheel all turn the strip through Next and
 * Prev. A drag or wheel event stops the rotation, and a second routine starts it again after a
 * pause. Indices refer to the sorted list, so the list has to be built before a banner is applied,
 * and the dots follow its order.
 */
#include "client/lobby/LobbyBanner.h"

#include <algorithm>
#include <cmath>

#include "client/data/tables/ContentsTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "engine/scene/Resources.h"

void LobbyBanner::RebuildList() {
    m_Banners = TableManager::Instance()->GetAllBanners();
    // Stable, so rows with an equal Sort keep the order the table gave them.
    std::stable_sort(m_Banners.begin(), m_Banners.end(),
                     [](const BannerListData* a, const BannerListData* b) { return a->Sort < b->Sort; });
    RebuildIndicators();
}

// Goes back to the first banner and restarts the timer, whereas TryStartRotate keeps the current
// index and leaves a running rotation alone.
void LobbyBanner::UpdateUI() {
    RebuildList();
    StopRotate();
    m_CurrentIndex = 0;
    if (!IsActiveAndEnabled() || m_Banners.empty()) return;
    ApplyBanner(0);
    m_RotateRoutine = StartRoutine(Rotate());
}

void LobbyBanner::TryStartRotate() {
    RebuildList();
    if (!IsActiveAndEnabled() || m_Banners.empty() || IsRotating()) return;
    m_RotateRoutine = StartRoutine(Rotate());
}

void LobbyBanner::StopRotate() {
    if (m_RotateRoutine) StopRoutine(m_RotateRoutine);
    m_RotateRoutine.reset();
}

void LobbyBanner::RebuildIndicators() {
    m_Indicators.clear();
    engine::Transform* content = m_PageIndicatorContent.Get();
    if (!content) return;
    // Counting down keeps the remaining indices right even if a destroyed child leaves the list at
    // once.
    for (int i = content->ChildCount() - 1; i >= 0; --i) engine::Object::Destroy(content->GetChild(i)->GetSceneObject());
    if (m_PageIndicator.empty()) return;
    for (size_t i = 0; i < m_Banners.size(); ++i) {
        engine::SceneObject* dot = engine::Instantiate(m_PageIndicator, content);
        if (!dot) return;
        for (engine::Image* image : dot->GetComponentsInChildren<engine::Image>(true)) image->SetEnabled(true);
        engine::Toggle* toggle = dot->GetComponent<engine::Toggle>();
        if (!toggle) toggle = dot->AddComponent<engine::Toggle>();
        toggle->SetEnabled(true);
        // The toggle serves as a lamp only: it takes no input and is switched without notifying
        // its listeners.
        toggle->SetInteractable(false);
        toggle->SetIsOnWithoutNotify(false);
        dot->SetActive(true);
        m_Indicators.emplace_back(toggle);
    }
}

void LobbyBanner::SetIndicator(int idx) {
    for (size_t i = 0; i < m_Indicators.size(); ++i)
        if (engine::Toggle* dot = m_Indicators[i].Get()) dot->SetIsOnWithoutNotify(static_cast<int>(i) == idx);
}

void LobbyBanner::ApplyBanner(int idx) {
    if (m_Banners.empty() || idx < 0 || idx >= static_cast<int>(m_Banners.size())) return;
    // OnTouchBanner follows m_Data, so the picture and the tap's target change together.
    m_Data = m_Banners[idx];
    const LanguageTexts& images = m_Data->BannerImage;
    const std::string language = LocalizationSettings::GetCurrentLanguage();
    // English is also the default for a language not named below.
    const std::string* name = &images.English;
    if (language == "Korean") name = &images.Korean;
    else if (language == "Japanese") name = &images.Japanese;
    else if (language == "ChineseSimplified") name = &images.ChineseSimplified;
    else if (language == "ChineseTraditional") name = &images.ChineseTraditional;
    // A row without a picture for the language shows the English one rather than nothing.
    if (name->empty()) name = &images.English;
    ResourcesLoad::UpdateLobbyBanner(m_Image.Get(), *name, false);
    SetIndicator(idx);
}

void LobbyBanner::Next() {
    const int n = static_cast<int>(m_Banners.size());
    if (n == 0) return;
    // Wraps past the end: with three banners, index 2 becomes (2 + 1) % 3 = 0.
    m_CurrentIndex = (m_CurrentIndex + 1) % n;
    ApplyBanner(m_CurrentIndex);
}

void LobbyBanner::Prev() {
    const int n = static_cast<int>(m_Banners.size());
    if (n == 0) return;
    // Adding n keeps the operand from going negative, since -1 % 3 is -1 in C++. With three
    // banners, index 0 becomes (3 + 0 - 1) % 3 = 2.
    m_CurrentIndex = (n + m_CurrentIndex - 1) % n;
    ApplyBanner(m_CurrentIndex);
}

engine::Routine LobbyBanner::Rotate() {
    while (!m_Banners.empty()) {
        co_await engine::WaitSeconds(m_AutoInterval);
        // A drag stops this routine, but a resume that was already pending can start it again in
        // mid-drag; the check keeps the strip still until the finger lifts.
        if (!m_UserInteracting) Next();
    }
    m_RotateRoutine.reset();
}

engine::Routine LobbyBanner::ResumeAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    m_ResumeRoutine.reset();
    m_RotateRoutine = StartRoutine(Rotate());
}

void LobbyBanner::RestartAutoAfter(float delay) {
    StopRotate();
    // Cancelling the pending resume makes the pause start over and keeps two rotations from being
    // started. With a delay of 1, wheel events at 0 s and 0.6 s resume at 1.6 s.
    if (m_ResumeRoutine) StopRoutine(m_ResumeRoutine);
    m_ResumeRoutine = StartRoutine(ResumeAfter(delay));
}

void LobbyBanner::OnTouchBanner() {
    // The release that ends a swipe reaches the banner's button too: a swipe turns the strip only.
    if (!m_Data || m_UserInteracting) return;
    ShortcutManager::Instance()->MoveToAcquireLocation(m_Data->SceneID,
                                                       {m_Data->SceneParameter.Value_1, m_Data->SceneParameter.Value_2});
}

void LobbyBanner::OnScroll(engine::PointerEventData& eventData) {
    if (m_Banners.empty()) return;
    if (eventData.ScrollDelta.y > 0) Prev();
    else if (eventData.ScrollDelta.y < 0) Next();
    RestartAutoAfter(m_ResumeDelay);
}

void LobbyBanner::OnBeginDrag(engine::PointerEventData& eventData) {
    m_UserInteracting = true;
    m_DragStart = eventData.Position;
    StopRotate();
}

void LobbyBanner::OnEndDrag(engine::PointerEventData& eventData) {
    const float d = eventData.Position.x - m_DragStart.x;
    // Only horizontal travel counts, and moving left goes forward. With the default threshold of
    // 60, a drag from x 300 to 220 gives -80 and calls Next(), while one of 40 turns nothing.
    if (std::fabs(d) >= m_SwipeThreshold) {
        if (d < 0) Next();
        else Prev();
    }
    m_UserInteracting = false;
    RestartAutoAfter(m_ResumeDelay);
}

void LobbyBanner::OnEnable() {
    if (m_Banners.empty()) UpdateUI();
}

void LobbyBanner::OnDisable() { StopRotate(); }
