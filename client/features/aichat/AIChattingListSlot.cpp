/*
 * Fills one row of the chat group list and animates its selection. Bind gives the row its keys,
 * texts, portraits and lock state and wires the toggle to the owning screen, so a change of the
 * toggle travels through the listener to OnSlotToggle. The lock state it stores later decides
 * whether ToggleOnAnimation plays or shows a toast. SetLastMessage runs its text through
 * CutMessage, which measures it by the UTF-8 helpers below.
 */
#include "client/features/aichat/AIChattingListSlot.h"

#include "client/data/player/DataManager.h"
#include "client/features/aichat/AIChatting.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIToastCanvas.h"

namespace {
// The length of the UTF-8 sequence a lead byte starts; 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; the 0xF4
    // bound below keeps out leads beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Length 0 marks a byte that cannot lead, so it fails at once. The size test comes before the
// loop, which would otherwise read past the end of a message that stops inside a sequence.
bool WholeSequence(std::string_view text, size_t at, int length) {
    if (length == 0 || at + length > text.size()) return false;
    for (int i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
    return true;
}
} // namespace

// Keeps two counts: `at` is the real byte offset and `sum` the weighted size compared with the
// limit. They drift apart at four-byte and broken sequences, so neither can stand in for the
// other.
std::string AIChattingListSlot::CutMessage(std::string_view message, int maxBytes) {
    int sum = 0;
    size_t at = 0;
    while (at < message.size()) {
        int length = SequenceLength(static_cast<unsigned char>(message[at]));
        int counted = 0;
        if (!WholeSequence(message, at, length)) {
            // A broken byte reads as the replacement character.
            length = 1;
            // With length 1 the scan resumes at the very next byte. A message ending in the lone
            // bytes E2 80 therefore counts 3 + 3 = 6.
            counted = 3;
        } else {
            counted = length == 4 ? 6 : length;
        }
        // Tested before adding, so a sum of exactly `maxBytes` still fits. With the limit 40,
        // thirteen three-byte characters make 39 and a fourteenth would make 42, so thirteen stay.
        // The ellipsis comes on top of the limit.
        if (sum + counted > maxBytes) return std::string(message.substr(0, at)) + "\xE2\x80\xA6";
        sum += counted;
        at += static_cast<size_t>(length);
    }
    return std::string(message);
}

// The order of the keys matters: the first is the esper, the second the guide. A row can be bound
// again, since each step replaces what the previous binding left.
void AIChattingListSlot::Bind(AIChatting* owner, int groupId, const std::vector<int>* names, const std::string& lastMessage,
                              int level) {
    m_GroupId = groupId;
    // Cleared first so that a null `names` does not leave the previous group's keys. The row keeps
    // its own copy of the list.
    m_NameKeys.clear();
    if (names) m_NameKeys = *names;
    TextManager* texts = TextManager::Instance();
    const std::string esper = m_NameKeys.empty() ? std::string() : texts->GetBundleText(m_NameKeys[0]);
    const std::string guide = m_NameKeys.size() < 2 ? std::string() : texts->GetBundleText(m_NameKeys[1]);
    if (engine::Text* text = m_NamesText.Get()) text->SetText(esper + " " + guide);
    if (engine::Image* icon = m_EsperIcon.Get()) {
        if (m_NameKeys.empty()) ResourcesLoad::SetEmptySprite(icon);
        else ResourcesLoad::UpdateEsperListSlot(icon, m_NameKeys[0]);
    }
    // A group of one member has no guide portrait.
    if (engine::Image* icon = m_GuideIcon.Get()) {
        if (m_NameKeys.size() < 2) ResourcesLoad::SetEmptySprite(icon);
        else ResourcesLoad::UpdateAIChattingGuideImage(icon, m_NameKeys[1]);
    }
    if (engine::Text* text = m_ContentsText.Get()) text->SetText(lastMessage);
    SetPairLevel(level);
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // Without this, binding again would stack listeners and one change would reach the screen
        // several times. The reset that follows is silent, so binding never reports a selection
        // change.
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->SetIsOnWithoutNotify(false);
        // The listener holds references instead of raw pointers and looks both up on each call; if
        // either gives null, the change is ignored.
        engine::Ref<AIChattingListSlot> self(this);
        engine::Ref<AIChatting> screen(owner);
        toggle->OnValueChanged().AddListener([self, screen](bool isOn) {
            AIChatting* s = screen.Get();
            AIChattingListSlot* row = self.Get();
            if (s && row) s->OnSlotToggle(row, isOn);
        });
    }
    // Without a second member there is no one to chat with: the row stays covered too.
    m_IsLock = m_NameKeys.size() < 2 || !DataManager::Instance()->HasEsper(m_NameKeys[0]);
    if (engine::SceneObject* lock = m_Lock.Get()) lock->SetActive(m_IsLock);
}

void AIChattingListSlot::SetPairLevel(int level) {
    if (engine::Text* text = m_PairLevelText.Get()) text->SetText(std::to_string(level));
}

void AIChattingListSlot::SetLastMessage(const std::string& lastMessage) {
    if (engine::Text* text = m_ContentsText.Get()) text->SetText(lastMessage.empty() ? std::string() : CutMessage(lastMessage));
}

// A locked row answers with the toast alone and leaves its images as they are. Otherwise the
// images are shown before the clip is looked up, so the row looks selected even when the clip is
// missing.
void AIChattingListSlot::ToggleOnAnimation() {
    if (m_IsLock) {
        UIToastCanvas::Instance()->ShowToast(kLOCK_TOAST, false);
        return;
    }
    for (engine::Ref<engine::Image>* image : {&m_Background, &m_Select})
        if (engine::Image* i = image->Get(); i && !i->GetSceneObject()->ActiveSelf()) i->GetSceneObject()->SetActive(true);
    engine::Animation* animation = m_ListAnimation.Get();
    if (!animation || !animation->HasClip(m_ListToggleOn)) return;
    // Holds the clip's last frame instead of returning to the start when it ends.
    if (engine::AnimationState* state = animation->GetState(m_ListToggleOn)) state->SetWrapMode(engine::kWRAP_MODE::ClampForever);
    animation->Play(m_ListToggleOn);
}

void AIChattingListSlot::ToggleOffAnimation() {
    engine::Animation* animation = m_ListAnimation.Get();
    if (!animation) return;
    // A clip still running is moved to its end and sampled, so the off clip starts from the fully
    // selected pose. Sampling has to come before Stop, while the clip still drives the row.
    if (animation->HasClip(m_ListToggleOn) && animation->IsPlaying(m_ListToggleOn)) {
        engine::AnimationState* state = animation->GetState(m_ListToggleOn);
        state->SetTime(state->Length());
        animation->Sample();
        animation->Stop(m_ListToggleOn);
    }
    if (animation->HasClip(m_ListToggleOff)) animation->Play(m_ListToggleOff);
}

void AIChattingListSlot::SetOn(bool on) {
    engine::Toggle* toggle = m_Toggle.Get();
    if (toggle && toggle->IsOn() != on) toggle->SetIsOn(on);
}

bool AIChattingListSlot::IsOn() const {
    const engine::Toggle* toggle = m_Toggle.Get();
    return toggle && toggle->IsOn();
}

// Removes the selected look at once, without a clip. ToggleOffAnimation by contrast plays its clip
// and does not deactivate these images itself.
void AIChattingListSlot::DisableSelect() {
    for (engine::Ref<engine::Image>* image : {&m_Select, &m_Background})
        if (engine::Image* i = image->Get()) i->GetSceneObject()->SetActive(false);
}
