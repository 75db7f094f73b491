/*
 * Fills, sizes and resets the player, partner and action bubbles of the AI chat. A sender bubble
 * takes its text and portrait in UpdateUI and is resized by a routine one frame later, or after
 * the next enable when it is inactive. A receiver bubble holds a group: BeginGroup empties it, the
 * next line goes into the first bubble, and later lines become copies under the follow-up root. A
 * confirmed retry travels from the fail button through a popup back to the owning chat, with the
 * message index as its key.
 */
#include "client/features/aichat/AIChattingBubbles.h"

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/features/aichat/AIChatting.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "platform/Format.h"

void SetAIChattingPortrait(engine::Image* image, int characterIndex) {
    if (!image) return;
    const CharacterData* row = TableManager::Instance()->GetCharacterData(characterIndex);
    // An index without a table row falls through to the list face, just as a character that is no
    // guide does.
    if (row && row->Type == CharacterData::kTYPE::Guide) ResourcesLoad::UpdateAIChattingGuideImage(image, characterIndex);
    else ResourcesLoad::UpdateEsperListSlot(image, characterIndex);
}

namespace {
void RebuildIfLaidOut(engine::Transform* rect) {
    if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}
} // namespace

// ---- Sender -----------------------------------------------------------------

void AIChattingBubble_Sender::UpdateUI(const std::string& message, int senderIndex) {
    if (engine::Text* text = m_MessageText.Get()) text->SetText(message);
    SetAIChattingPortrait(m_SenderIcon.Get(), senderIndex);
    ScheduleResize();
}

void AIChattingBubble_Sender::SetFail(bool on) {
    if (engine::Button* fail = m_FailButton.Get()) fail->GetSceneObject()->SetActive(on);
}

// Reads the button's own active flag, so the answer does not depend on whether the bubble's
// parents are active. A bubble without a button reports false.
bool AIChattingBubble_Sender::IsFailShown() const {
    const engine::Button* fail = m_FailButton.Get();
    return fail && fail->GetSceneObject()->ActiveSelf();
}

void AIChattingBubble_Sender::InitOwner(AIChatting* owner, int messageIndex) {
    m_Owner = owner;
    m_MessageIndex = messageIndex;
}

std::string AIChattingBubble_Sender::GetMessage() const {
    const engine::Text* text = m_MessageText.Get();
    return text ? text->GetText() : std::string();
}

void AIChattingBubble_Sender::OnTouchFailButton() {
    // The popup waits for the player, and the bubble may be gone by then. The callbacks therefore
    // hold a Ref and look it up again on confirm.
    engine::Ref<AIChattingBubble_Sender> self(this);
    TextManager* texts = TextManager::Instance();
    const std::string message = texts->GetBundleText(kRETRY_MESSAGE);
    const std::string title = texts->GetBundleText(kRETRY_TITLE);
    // The texts are captured by value because this callback may run after the method has returned.
    PrefabCreator::CreateOrGetSUI<CommonPopup>([self, message, title](CommonPopup* popup) {
        popup->ShowConfirmCancelPopup(
            [self] {
                AIChattingBubble_Sender* bubble = self.Get();
                if (!bubble) return;
                engine::Log::Info(platform::Format("[Sender] Confirm pressed -> retry index {0}", {bubble->m_MessageIndex}));
                // The index is read on confirm, not on touch, so a SetMessageIndex made while the
                // popup is open takes effect.
                if (AIChatting* owner = bubble->m_Owner.Get()) owner->HandleRetryRequested(bubble, bubble->m_MessageIndex);
                else engine::Log::Error("[Sender] Owner is NULL, cannot retry.");
            },
            [] { engine::Log::Info("[Sender] Confirm canceled."); }, message, title, CommonPopupButton::kTYPE::Cancel,
            CommonPopupButton::kTYPE::Confirm);
    });
}

void AIChattingBubble_Sender::ScheduleResize() {
    if (GetSceneObject() && IsActiveAndEnabled()) {
        StartRoutine(ResizeRoutine());
        return;
    }
    // Calls made while the bubble is inactive collapse into this one flag, and OnEnable starts a
    // single resize for them.
    m_PendingResize = true;
}

void AIChattingBubble_Sender::OnEnable() {
    if (!m_PendingResize) return;
    // Cleared first, so that a later enable does not resize again without a new request.
    m_PendingResize = false;
    StartRoutine(ResizeRoutine());
}

engine::Routine AIChattingBubble_Sender::ResizeRoutine() {
    co_await engine::NextFrame();
    // The order matters: the text mesh is refreshed, then the inner bubble is laid out, then the
    // area around it. Only after that is the bubble's height worth reading.
    if (engine::Text* text = m_MessageText.Get()) text->ForceMeshUpdate();
    RebuildIfLaidOut(m_FirstBubble.Get());
    RebuildIfLaidOut(m_MessageArea.Get());
    const engine::Transform* first = m_FirstBubble.Get();
    // With the default margins a first bubble 40 high gives 40 + 15 + 10 = 65. Without a first
    // bubble the height is 25.
    const float height = (first ? first->GetRect().height : 0.0f) + m_ExtraTop + m_ExtraBottom;
    for (engine::Ref<engine::Transform>* rect : {&m_MessageArea, &m_Root})
        if (engine::Transform* t = rect->Get()) t->SetSizeWithCurrentAnchors(1, height);
    engine::Canvas::ForceUpdateCanvases();
}

void AIChattingBubble_Sender::DisposeObject() { SBehaviour::DisposeObject(); }

// ---- Receiver ---------------------------------------------------------------

void AIChattingBubble_Receiver::SetTyping(bool on, int senderIndex) {
    engine::Log::Info(std::string("[Receiver] typing ") + (on ? "on" : "off"));
    EnsureSenderIcon(senderIndex);
    // Switching typing off hides the first bubble as well as the typing part, so a caller that
    // wants to show text must activate the bubble again afterwards.
    for (engine::Ref<engine::SceneObject>* part : {&m_FirstBubble, &m_FirstTyping})
        if (engine::SceneObject* obj = part->Get()) obj->SetActive(on);
    if (engine::Text* text = m_MessageText.Get()) text->GetSceneObject()->SetActive(!on);
    if (engine::Animation* animation = m_Aniamtion.Get(); on && animation && animation->HasClip(kTYPING)) animation->Play(kTYPING);
}

// Call this before the first line of a group. It drops the copies of an earlier group and hides
// the first bubble until a line arrives.
void AIChattingBubble_Receiver::BeginGroup(int senderIndex) {
    m_SenderIndex = senderIndex;
    EnsureSenderIcon(senderIndex);
    if (engine::SceneObject* follow = m_FollowUpTemplate.Get()) follow->SetActive(false);
    ClearFollowUps();
    for (engine::Ref<engine::SceneObject>* part : {&m_FirstTyping, &m_FirstBubble})
        if (engine::SceneObject* obj = part->Get()) obj->SetActive(false);
    // Makes the next AddLine fill the first bubble instead of adding a copy.
    m_HasFirst = false;
}

void AIChattingBubble_Receiver::SetFirstLine(const std::string& message) {
    engine::SceneObject* first = m_FirstBubble.Get();
    // Returns before m_HasFirst is set, so without a first bubble later AddLine calls end here too
    // and add no copies.
    if (!first) return;
    first->SetActive(true);
    if (engine::Text* text = m_MessageText.Get()) {
        // SetTyping(true) hides this text object, so it has to be shown again along with its
        // bubble.
        text->GetSceneObject()->SetActive(true);
        text->SetText(message);
    }
    m_HasFirst = true;
    engine::Canvas::ForceUpdateCanvases();
    RebuildIfLaidOut(first->GetTransform());
    RebuildIfLaidOut(m_FollowUpsRoot.Get());
}

// After BeginGroup, the lines A, B and C put A in the first bubble and B and C in two copies, and
// FollowUpCount gives 2.
void AIChattingBubble_Receiver::AddLine(const std::string& message) {
    if (!m_HasFirst) {
        SetFirstLine(message);
        return;
    }
    engine::Transform* root = m_FollowUpsRoot.Get();
    if (!root || !m_FollowUpTemplate.Get() || !m_FollowUpPrefab) return;
    engine::SceneObject* copy = engine::Instantiate(*m_FollowUpPrefab, root);
    copy->SetName("FollowUp");
    copy->SetActive(true);
    if (engine::Text* text = copy->GetComponentInChildren<engine::Text>(true)) text->SetText(message);
}

void AIChattingBubble_Receiver::EnsureSenderIcon(int senderIndex) { SetAIChattingPortrait(m_SenderIcon.Get(), senderIndex); }

void AIChattingBubble_Receiver::ClearFollowUps() {
    engine::Transform* root = m_FollowUpsRoot.Get();
    if (!root) return;
    const engine::SceneObject* follow = m_FollowUpTemplate.Get();
    const engine::SceneObject* first = m_FirstBubble.Get();
    // The children are held in a local vector, so destroying them does not disturb the loop.
    std::vector<engine::Transform*> children = root->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::SceneObject* child = (*it)->GetSceneObject();
        // At once: a group begun again in the same frame counts only its own lines.
        if (child != follow && child != first) engine::Object::DestroyImmediate(child);
    }
}

int AIChattingBubble_Receiver::FollowUpCount() const {
    const engine::Transform* root = m_FollowUpsRoot.Get();
    if (!root) return 0;
    int count = 0;
    for (const engine::Transform* child : root->Children())
        if (child->GetSceneObject() != m_FollowUpTemplate.Get() && child->GetSceneObject() != m_FirstBubble.Get()) ++count;
    return count;
}

void AIChattingBubble_Receiver::UpdateUI(const std::string& message, int senderIndex, bool isFirst) {
    EnsureSenderIcon(senderIndex);
    SetTyping(false, senderIndex);
    if (!isFirst) {
        AddLine(message);
        return;
    }
    // SetTyping(false) above has just hidden this bubble.
    if (engine::SceneObject* first = m_FirstBubble.Get()) first->SetActive(true);
    if (engine::SceneObject* other = m_Bubble.Get()) other->SetActive(false);
    if (engine::Text* text = m_MessageText.Get()) text->SetText(message);
    if (engine::Text* text = m_MessageText2.Get()) text->SetText("");
    engine::Canvas::ForceUpdateCanvases();
    if (engine::SceneObject* first = m_FirstBubble.Get()) RebuildIfLaidOut(first->GetTransform());
}

// ---- Act --------------------------------------------------------------------

void AIChattingBubble_Act::UpdateUI(const std::string& message) {
    if (engine::Text* text = m_MessageText.Get()) text->SetText(message);
}

void AIChattingBubble_Act::DisposeObject() { SBehaviour::DisposeObject(); }
