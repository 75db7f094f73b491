/*
 * Lays the overlay out for one tutorial step and runs its clips. UpdateUI copies the step's table
 * row, fills the bubble, places blockers and glow around the hole, then starts a clip. With a
 * sized hole the popup clip runs first and the bubble waits for OnBubbleShow; without one the
 * bubble starts at once. Clips and arrow placement run as routines whose handles are kept, so that
 * a new step can stop those of the step before.
 */
#include "client/features/tutorial/Tutorial.h"

#include <algorithm>

#include "client/data/tables/DialogueTables.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

using kPORTRAIT = TutorialDialogueData::kPORTRAIT_TYPE;

namespace {
// A rect of all zeros stands for a step without a hole.
bool HasHole(const engine::Rect& r) { return r.x != 0 || r.y != 0 || r.width != 0 || r.height != 0; }

void SetActive(const engine::Ref<engine::SceneObject>& object, bool isOn) {
    if (object) object->SetActive(isOn);
}
void SetActive(const engine::Ref<engine::Transform>& rect, bool isOn) {
    if (rect) rect->GetSceneObject()->SetActive(isOn);
}
// Zero offsets make the rect fill exactly the span between its anchors, so fractions of the parent
// are all that the callers need.
void Anchor(const engine::Ref<engine::Transform>& rect, engine::Vector2 min, engine::Vector2 max) {
    if (!rect) return;
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
}
} // namespace

void Tutorial::Awake() {
    SUI::Awake();
    RegisterAction(kBUBBLE_SHOW_ACTION, [this] { OnBubbleShow(); });
}

void Tutorial::UpdateUI(TutorialData* data) {
    if (!data) return;
    // The pointer is kept without ownership and handed out by Data(), so the step's data must
    // outlive that use. The table row is copied instead, and a missing row gives a default one.
    m_Data = data;
    const TutorialDialogueData* row = TableManager::Instance()->GetTutorialData(data->TableIndex);
    m_TableData = row ? *row : TutorialDialogueData{};
    UpdateBubble(*data);
    UpdateRect(*data);
    // Puts the bubble in its opening pose now, since with a hole its clip starts only later.
    if (m_AnimationOfBubble) AnimationExtension::SampleFirstFrame(*m_AnimationOfBubble, kTUTORIAL_BUBBLE_SHOW);

    if (data->MaskRect.width != 0 || data->MaskRect.height != 0) {
        // A show routine left from the previous step is stopped before the restart; otherwise its
        // end callback could start the loop clip over the new show clip.
        if (m_CoroutineOfPopupAnimation && m_CoroutineOfPopupAnimation->IsRunning()) {
            if (m_AnimationOfPopup) {
                m_AnimationOfPopup->Stop();
                AnimationExtension::SampleFirstFrame(*m_AnimationOfPopup, kTUTORIAL_SHOW);
            }
            StopRoutine(m_CoroutineOfPopupAnimation);
        }
        engine::Ref<engine::Animation> popup = m_AnimationOfPopup;
        m_CoroutineOfPopupAnimation = StartRoutine(AnimationEndEvent(popup, kTUTORIAL_SHOW, [this, popup] {
            if (!popup) return;
            AnimationExtension::SampleLastFrame(*popup, kTUTORIAL_SHOW);
            popup->Play(kTUTORIAL_LOOP);
        }));
        // The bubble comes in from the show clip's own call of OnBubbleShow.
        return;
    }
    if (m_TableData.PortraitType == kPORTRAIT::None && m_TableData.Index_DESC == 0) return;
    // No rewind is asked for, because UpdateUI has already sampled the first frame.
    StartBubbleClip(false);
}

void Tutorial::OnBubbleShow() {
    // A step with neither portrait nor line has no bubble to animate, though the show clip still
    // makes this call.
    if (m_TableData.PortraitType == kPORTRAIT::None && m_TableData.Index_DESC == 0) return;
    StartBubbleClip(true);
}

void Tutorial::StartBubbleClip(bool rewindFirst) {
    if (m_CoroutineOfBubbleAnimation && m_CoroutineOfBubbleAnimation->IsRunning()) {
        if (m_AnimationOfBubble) {
            m_AnimationOfBubble->Stop();
            if (rewindFirst) AnimationExtension::SampleFirstFrame(*m_AnimationOfBubble, kTUTORIAL_BUBBLE_SHOW);
        }
        StopRoutine(m_CoroutineOfBubbleAnimation);
    }
    engine::Ref<engine::Animation> bubble = m_AnimationOfBubble;
    // The last frame is sampled before the loop starts, so the bubble rests in its final pose even
    // if the show clip was cut a little short.
    m_CoroutineOfBubbleAnimation = StartRoutine(AnimationEndEvent(bubble, kTUTORIAL_BUBBLE_SHOW, [this, bubble] {
        if (!bubble) return;
        AnimationExtension::SampleLastFrame(*bubble, kTUTORIAL_BUBBLE_SHOW);
        bubble->Rewind(kTUTORIAL_BUBBLE_LOOP);
        bubble->Play(kTUTORIAL_BUBBLE_LOOP);
    }));
}

engine::Routine Tutorial::AnimationEndEvent(engine::Ref<engine::Animation> animation, std::string clipName, std::function<void()> endCallback) {
    if (!animation || !animation->HasClip(clipName)) co_return;
    animation->Rewind(clipName);
    animation->Play(clipName);
    const float length = animation->GetClip(clipName)->Length();
    // The wait leaves out one frame's time because NextFrame below adds a frame: a 0.5 s clip at
    // 0.02 s per frame waits 0.48 s, then one frame. A clip shorter than a frame waits 0.
    co_await engine::Presentation::Wait(std::max(0.0f, length - engine::Time::DeltaTime()));
    if (!animation) co_return;
    // A clip that has stopped by now was interrupted, so its end callback is dropped. With
    // presentation disabled the playing state isn't consulted and the callback still runs.
    if (engine::Presentation::Enabled() && !animation->IsPlaying(clipName)) co_return;
    co_await engine::NextFrame();
    if (animation && endCallback) endCallback();
}

void Tutorial::UpdateNonTouch(bool isOn) { SetActive(m_ObjectOfNonTouch, isOn); }

// Leaves the no-touch cover and running routines as they are; those have UpdateNonTouch and
// StopRoutines.
void Tutorial::HideTutorial() {
    SetActive(m_ObjectOfIcon, false);
    SetActive(m_ObjectOfText, false);
    ActiveBlocker(false);
    ActiveGlow(false);
}

void Tutorial::StopRoutines() {
    StopAllRoutines();
    // The handles are dropped too, so IsClipRoutineRunning reports false right after the stop.
    m_CoroutineOfPopupAnimation.reset();
    m_CoroutineOfBubbleAnimation.reset();
    m_CoroutineOfDownArrow.reset();
}

bool Tutorial::IsClipRoutineRunning(bool bubble) const {
    const engine::RoutineHandle& routine = bubble ? m_CoroutineOfBubbleAnimation : m_CoroutineOfPopupAnimation;
    return routine && routine->IsRunning();
}

void Tutorial::UpdateBubble(TutorialData& data) {
    const bool hasIcon = m_TableData.PortraitType != kPORTRAIT::None;
    const bool hasText = m_TableData.Index_DESC != 0;
    SetActive(m_ObjectOfIcon, hasIcon);
    SetActive(m_ObjectOfText, hasText);
    if (hasIcon && m_ImageOfBubbleIcon) ResourcesLoad::UpdateTutorialPortrait(m_ImageOfBubbleIcon.Get(), m_TableData);
    // Without a line, the bubble keeps its earlier place and text, and the arrow isn't moved.
    if (!hasText) return;
    if (m_ObjectOfBubble) {
        engine::Transform* bubble = m_ObjectOfBubble->GetTransform();
        bubble->SetPivot(data.BubblePivot);
        bubble->SetAnchoredPosition(data.BubblePosition);
    }
    if (!m_TextOfBubble) return;
    TMPExtension::SetBundleText(m_TextOfBubble.Get(), m_TableData.Index_DESC);
    AttachImageToLastLine();
}

void Tutorial::AttachImageToLastLine() {
    // The trailing spaces lengthen the last line, whose last character gives the arrow its place.
    // The caller sets the text anew before this, so they don't pile up.
    m_TextOfBubble->SetText(m_TextOfBubble->GetText() + "   ");
    m_TextOfBubble->ForceMeshUpdate();
    if (m_CoroutineOfDownArrow && m_CoroutineOfDownArrow->IsRunning()) StopRoutine(m_CoroutineOfDownArrow);
    m_CoroutineOfDownArrow = StartRoutine(RefreshDownImage());
}

engine::Routine Tutorial::RefreshDownImage() {
    // The arrow is placed a frame later, so the references and the text layout are checked after
    // the wait, not before it.
    co_await engine::NextFrame();
    if (!m_TextOfBubble || !m_ImageOfBubbleDownArrow) co_return;
    const engine::TextInfo& info = m_TextOfBubble->GetTextInfo();
    if (info.LineCount <= 0 || info.LineInfo.empty()) co_return;
    // The smaller of the two counts bounds the index: 3 lines in an array of 8 give index 2.
    const engine::TextLineInfo& line = info.LineInfo[std::min<size_t>(info.LineCount, info.LineInfo.size()) - 1];
    if (line.LastCharacterIndex < 0 || line.LastCharacterIndex >= static_cast<int>(info.CharacterInfo.size())) co_return;
    const engine::Vector3 corner = info.CharacterInfo[line.LastCharacterIndex].TopRight;
    // The corner is in the text's local space, so it goes through the text's transform before it
    // is used as the arrow's position.
    m_ImageOfBubbleDownArrow->GetSceneObject()->GetTransform()->SetPosition(m_TextOfBubble->GetSceneObject()->GetTransform()->TransformPoint(corner));
}

void Tutorial::UpdateRect(TutorialData& data) {
    const bool hole = HasHole(data.MaskRect);
    // IsNoneBlocker drops the blockers but keeps the glow, so the hole is marked while the area
    // around it isn't covered.
    const bool blockers = hole && !data.IsNoneBlocker;
    ActiveGlow(hole);
    ActiveBlocker(blockers);
    const auto [min, max] = GetHoleSize(data.MaskRect);
    if (hole) SetGlow(min, max);
    if (blockers) SetBlocker(min, max);
}

std::pair<engine::Vector2, engine::Vector2> Tutorial::GetHoleSize(const engine::Rect& holeRect) const {
    const float width = static_cast<float>(engine::Screen::Width());
    // The margin scales with the screen: 20 pixels at a width of 1560, 10 at 780.
    const float margin = width / kREFERENCE_WIDTH * kHOLE_MARGIN;
    engine::Rect area{0, 0, width, static_cast<float>(engine::Screen::Height())};
    if (auto* canvas = GetSceneObject()->GetComponentInParent<engine::Canvas>())
        if (engine::Camera* camera = canvas->WorldCamera()) area = camera->PixelRect();
    // An empty area would divide by zero; both corners come back as zero instead.
    if (area.width <= 0 || area.height <= 0) return {};
    // In an area 1560 wide starting at 0, with a margin of 20, a hole at x 100 and 200 wide runs
    // from 80 / 1560 to 320 / 1560, about 0.05 to 0.21.
    const engine::Vector2 min{(holeRect.x - margin - area.x) / area.width, (holeRect.y - margin - area.y) / area.height};
    const engine::Vector2 max{(holeRect.x - margin + holeRect.width + 2 * margin - area.x) / area.width,
                              (holeRect.y - margin + holeRect.height + 2 * margin - area.y) / area.height};
    return {min, max};
}

// Top and bottom span the full width, while left and right fill only the band between min.y and
// max.y, so the four meet around the hole without overlapping. With min (0.2, 0.3) and max (0.6,
// 0.5), the left one covers x 0 to 0.2 and y 0.3 to 0.5.
void Tutorial::SetBlocker(engine::Vector2 min, engine::Vector2 max) {
    Anchor(m_TopBlocker, {0, max.y}, {1, 1});
    Anchor(m_BottomBlocker, {0, 0}, {1, min.y});
    Anchor(m_LeftBlocker, {0, min.y}, {min.x, max.y});
    Anchor(m_RightBlocker, {max.x, min.y}, {1, max.y});
}

// The glow takes the same corners as the blockers, so its edges meet theirs, margin included.
void Tutorial::SetGlow(engine::Vector2 min, engine::Vector2 max) { Anchor(m_GlowImage, min, max); }

void Tutorial::ActiveBlocker(bool isOn) {
    SetActive(m_TopBlocker, isOn);
    SetActive(m_BottomBlocker, isOn);
    SetActive(m_LeftBlocker, isOn);
    SetActive(m_RightBlocker, isOn);
}

void Tutorial::ActiveGlow(bool isOn) { SetActive(m_GlowImage, isOn); }
