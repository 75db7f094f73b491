/*
 * Shows attendance boards one at a time from a queue whose front is the board on screen. UpdateUI
 * replaces the queue and draws its front; each close removes the front, then draws the next board
 * or destroys the popup. UpdateUI counts no animation itself, so ShowRewardAnimation for the first
 * board is left to the caller.
 */
#include "client/features/shop/DailyRewardFullPopup.h"

#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
constexpr int kSOUND_CLOSE = 5;
}

void DailyRewardFullPopup::UpdateUI(std::deque<const AttendanceGroupData*> boards) {
    // A null at the front would make Current() report no board while others still wait; {A, null,
    // B} becomes {A, B}.
    std::erase(boards, nullptr);
    m_QueueOfData = std::move(boards);
    DrawCurrent();
}

void DailyRewardFullPopup::ShowRewardAnimation() {
    if (Current()) ++m_RewardAnimations;
}

void DailyRewardFullPopup::DrawCurrent() {
    if (engine::Text* title = m_TextOfTitle.Get())
        title->SetText(Current() ? TextManager::Instance()->GetBundleText(Current()->Index_DESC) : std::string());
}

void DailyRewardFullPopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Popped before drawing, because DrawCurrent and ShowRewardAnimation both read the front.
    if (!m_QueueOfData.empty()) m_QueueOfData.pop_front();
    if (!m_QueueOfData.empty()) {
        DrawCurrent();
        ShowRewardAnimation();
        return;
    }
    UIInstanceManager::Instance()->Destroy<DailyRewardFullPopup>();
}

void DailyRewardFullPopup::RegisterTemplate() {
    RegisterScreenTemplate<DailyRewardFullPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, DailyRewardFullPopup& popup) {
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
        engine::SceneObject* board = UIChild(rect, "Board", {1400, 800});
        board->AddComponent<engine::Image>();
        engine::SceneObject* title = UIChild(board->GetTransform(), "Title", {1200, 90}, {0, 320});
        auto* text = title->AddComponent<engine::Text>();
        text->SetFontSize(44);
        text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
        popup.m_TextOfTitle = text;
        // Held as a Ref, so the click does nothing once the popup is gone.
        engine::Ref<DailyRewardFullPopup> self(&popup);
        UIButtonChild(board->GetTransform(), "Close", {120, 80}, {620, 340}, [self] {
            if (auto* p = self.Get()) p->OnEscapeEvent();
        });
    });
}
