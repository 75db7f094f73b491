/*
 * Plays the screen-wide effects of a story step. PlayDirection groups the step's records by
 * identifier, gives each group to a pooled slot, and starts the FullEffect and PartEffect records
 * as particles. A slot turns its records into tweens joined in one sequence, so they run side by
 * side on wrappers, picture, gradient, film bars and volume. CheckFinishDirection polls the slots
 * and ends the step when none is directing. Slots and particles report back through notices, which
 * clear m_IsWaitingForEnd or drop a particle from the lists.
 */
#include "client/story/ScreenEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/DOTweenExtension.h"
#include "client/foundation/ui/ImageExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/ScreenParticle.h"
#include "client/story/StorySlots.h"
#include "engine/core/Log.h"
#include "engine/render/VolumeProfile.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "platform/Format.h"

namespace Brackwen::StoryMode {

namespace {
// With the anchors on the parent's corners, the size delta is what the rect has beyond its
// parent's size, so zero means an exact fit. DOShake, DOBounce and DOSlide build on this when they
// enlarge a wrapper.
void Stretch(engine::Transform* t) {
    if (!t) return;
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetOffsetMin({0, 0});
    t->SetOffsetMax({0, 0});
    t->SetSizeDelta({0, 0});
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

// A tween over a colour reached through a getter and a setter.
engine::TweenPtr ColorTween(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color to, float seconds) {
    return engine::TweenEngine::To<engine::Color>(std::move(get), std::move(set), to, seconds);
}
} // namespace

// ---- ScreenEffectSlot ---------------------------------------------------------------------

ScreenEffectSlot::ScreenEffectSlot() {
    // Separate wrappers let effects of one group move, scale or resize the picture together
    // without overwriting each other's values. The list also tells InitializeTween what to stretch
    // and DisposeObject what to reset.
    m_TweenUsedTransform = {kEFFECT::Slide, kEFFECT::FlashOut, kEFFECT::FocusLine, kEFFECT::Shaking, kEFFECT::Bounce,
                            kEFFECT::VerticalGradient};
}

void ScreenEffectSlot::InitializeTween() {
    // The wrappers are set up once per slot and kept while it goes in and out of the pool.
    if (m_TweenTransforms) return;
    Stretch(CacheTransform());
    DirectionSlot::InitializeTween();
    // Must follow the base call: Wrapper returns null until m_TweenTransforms exists, and Stretch
    // silently ignores null.
    for (kEFFECT effect : m_TweenUsedTransform) Stretch(Wrapper(effect));
    if (engine::Transform* root = m_RootTransform.Get(); root && root->IsRect()) root->SetSizeDelta({0, 0});
}

// Null before InitializeTween and for an effect without a wrapper. The effect methods that need
// one then return no tween, and UpdateUI goes on with the next record.
engine::Transform* ScreenEffectSlot::Wrapper(kEFFECT effect) const {
    if (!m_TweenTransforms) return nullptr;
    auto it = m_TweenTransforms->find(effect);
    return it == m_TweenTransforms->end() ? nullptr : it->second.Get();
}

float ScreenEffectSlot::TweenSeconds(const ScreenData& record) const {
    // A looping record repeats its whole step sequence; each of its tweens reaches its end at once.
    return IsLooping(record) ? 0 : GetDurarionOrDefault(record);
}

// The slot holds no pointer to its layer; the notice ends in ScreenEffect::Notify, which clears
// m_IsWaitingForEnd. Without an instance manager it is dropped.
void ScreenEffectSlot::NotifyProcessNext() const {
    if (UIInstanceManager::HasInstance())
        UIInstanceManager::Instance()->Notify<ScreenEffect>(ScreenEffect::kNOTIFY::ProcessNextDirection);
}

void ScreenEffectSlot::JoinDirectionSequence(const engine::TweenPtr& tween) {
    if (!tween) return;
    // Created with the first tween that needs it, so a null m_Sequence after the loop in UpdateUI
    // means that no record joined anything.
    if (!m_Sequence) m_Sequence = engine::TweenEngine::CreateSequence();
    m_Sequence->Join(tween);
}

void ScreenEffectSlot::SetImageFullScreen(engine::Image* image) {
    if (image) Stretch(image->GetTransform());
}

void ScreenEffectSlot::UpdateTexture(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    if (!image) return;
    engine::Transform* t = image->GetTransform();
    // Undoes what an earlier record of the same group did to the anchors and the type, for example
    // through SetImageFullScreen, before this record's effect sets its own.
    t->SetAnchorMin(m_DefaultImage.AnchorMin);
    t->SetAnchorMax(m_DefaultImage.AnchorMax);
    image->SetType(m_DefaultImage.Type);
    const std::string name = record.AssetName();
    // Effects that need no picture, such as DOFade or DOWhiteFlicker, switch the image on again
    // themselves.
    if (name.empty()) {
        image->SetEnabled(false);
        return;
    }
    image->SetColor(engine::Color::White());
    t->SetLocalPosition({0, 0, 0});
    const auto& shown = image->GetSprite();
    // A picture already shown under this name is not loaded again. The empty sprite left by
    // DOSlide counts as no picture, whatever its name.
    if (!shown || shown == ResourcesLoad::EmptySprite() || shown->Name() != name) {
        const std::string path = platform::Format(m_BundlePath, {name});
        std::shared_ptr<engine::Sprite> sprite = ResourcesLoad::LoadObject<engine::Sprite>(m_BundleName, path, m_FileExtension);
        if (sprite) image->SetSprite(std::move(sprite));
        else engine::Log::Warning("story: no screen effect picture at " + path + m_FileExtension);
        image->SetEnabled(sprite != nullptr);
    }
    if (const auto& sprite = image->GetSprite(); sprite && sprite != ResourcesLoad::EmptySprite()) {
        image->SetEnabled(true);
        // The native size holds for effects that leave the size alone; those that cover the screen
        // call SetImageFullScreen after this.
        image->SetNativeSize();
    }
}

// Expects any earlier sequence to be finished already, since m_Sequence is merely let go here;
// PlayDirection calls FinishDirection on the slot first. All records given belong to one
// identifier and play at the same time.
void ScreenEffectSlot::UpdateUI(const std::vector<ScreenData>& records) {
    if (records.empty()) return;
    Show();
    InitializeTween();
    // DOFocusLine mirrors this wrapper by a negative y scale and can stop while it is mirrored.
    if (engine::Transform* focus = Wrapper(kEFFECT::FocusLine)) focus->SetLocalScale({1, 1, 1});
    // Read before a record is applied, because UpdateTexture puts these values back for each
    // record of the group.
    if (engine::Image* image = m_Image.Get())
        m_DefaultImage = {image->GetTransform()->AnchorMin(), image->GetTransform()->AnchorMax(), image->Type()};
    m_DirectionDatas = records;
    m_Data = records.front();
    m_Sequence = nullptr;
    bool closesFilm = false;
    bool looping = false;
    for (const ScreenData& r : records) {
        const kEFFECT effect = r.EffectEnum();
        // The film bars belong to Flashback and Curtain. One record with another effect, even one
        // the switch does not handle, is enough to close them after the loop.
        if (effect != kEFFECT::Flashback && effect != kEFFECT::Curtain) closesFilm = true;
        UpdateTexture(r);
        engine::TweenPtr tween;
        engine::SequencePtr sequence;
        switch (effect) {
        case kEFFECT::FadeOut: tween = DOFade(r, kTWEEN_WAY::Out); break;
        case kEFFECT::FadeIn: tween = DOFade(r, kTWEEN_WAY::In); break;
        case kEFFECT::Shaking: tween = DOShake(r); break;
        case kEFFECT::FadeInOut: sequence = DOFade(r, m_DefaultTweenEase, kTWEEN_WAY::In); break;
        case kEFFECT::FadeOutIn: sequence = DOFade(r, m_DefaultTweenEase, kTWEEN_WAY::Out); break;
        case kEFFECT::Flicker: sequence = DOFlicker(r); break;
        case kEFFECT::FlashOut: sequence = DOFlashOut(r); break;
        case kEFFECT::Bounce: sequence = DOBounce(r); break;
        case kEFFECT::CinemaTone: sequence = DOCinemaTone(r); break;
        case kEFFECT::FocusLine: sequence = DOFocusLine(r); break;
        case kEFFECT::Slide: sequence = DOSlide(r); break;
        case kEFFECT::VerticalGradient: sequence = DOVerticalGradient(r); break;
        case kEFFECT::Flashback: sequence = DOFlashback(r); break;
        case kEFFECT::WhiteFlicker: sequence = DOWhiteFlicker(r); break;
        case kEFFECT::Curtain: sequence = DOCurtain(r); break;
        default: break;
        }
        // Single tweens get their ease here, while the methods that return a sequence choose their
        // own eases inside.
        if (tween) {
            tween->SetEase(engine::kEASE::OutSine);
            JoinDirectionSequence(tween);
        } else if (sequence) {
            // A record with a duration of 0 is brought to its end right here and does not join. A
            // looping record has a nonzero duration of its own, so it joins even though
            // TweenSeconds gives 0 for its tweens.
            if (GetDurarionOrDefault(r) != 0) JoinDirectionSequence(sequence);
            else sequence->Complete(true);
        }
        if (IsLooping(r)) looping = true;
    }
    if (closesFilm) CloseFilm(0, engine::kEASE::OutExpo);
    if (!m_Sequence) return;
    // The callbacks can fire after the slot is destroyed, so they hold a reference that is checked
    // on use instead of the bare pointer.
    engine::Ref<ScreenEffectSlot> self(this);
    // A looping step repeats until the next step ends it, letting the director on after each round;
    // one whose effects take no time has its one round over at once.
    const bool timed = m_Sequence->Duration(false) > 0;
    // As TweenSeconds gives 0 for looping records, the time usually comes from a FocusLine record,
    // which measures its own length, or from a record in the group that does not loop.
    if (looping && timed) {
        m_Sequence->SetLoops(kLOOP_DURATION, engine::kLOOP_TYPE::Restart);
        m_Sequence->OnStepComplete([self] {
            if (ScreenEffectSlot* slot = self.Get()) slot->NotifyProcessNext();
        });
    }
    // A looping group is reported through one path or the other: OnStepComplete when its rounds
    // take time, this flag when they do not. A group without looping records sends no notice from
    // here.
    const bool notifyAtEnd = looping && !timed;
    m_Sequence->OnComplete([self, notifyAtEnd] {
        ScreenEffectSlot* slot = self.Get();
        if (!slot) return;
        if (notifyAtEnd) slot->NotifyProcessNext();
        slot->FinishDirection();
    });
}

engine::TweenPtr ScreenEffectSlot::DOFade(const ScreenData& record, kTWEEN_WAY way) {
    engine::Image* image = m_Image.Get();
    if (!image) return nullptr;
    SetImageFullScreen(image);
    image->SetEnabled(true);
    const bool in = way == kTWEEN_WAY::In;
    // The starting alpha is set outright, so the fade runs its full range whatever the effect
    // before it left behind.
    ImageExtension::SetAlpha(*image, in ? kFADE_OUT : kFADE_IN);
    return engine::DOFade(image, in ? kFADE_IN : kFADE_OUT, TweenSeconds(record));
}

engine::SequencePtr ScreenEffectSlot::DOFade(const ScreenData& record, engine::kEASE ease, kTWEEN_WAY firstFade) {
    engine::Image* image = m_Image.Get();
    if (!image) return nullptr;
    SetImageFullScreen(image);
    image->SetEnabled(true);
    const bool in = firstFade == kTWEEN_WAY::In;
    ImageExtension::SetAlpha(*image, in ? kFADE_OUT : kFADE_IN);
    // Each fade takes half the time and has the ease to itself: a record of 2 seconds fades for 1
    // second, then back for 1 second, and ends at the alpha it began with.
    const float half = TweenSeconds(record) / 2;
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Append(engine::DOFade(image, in ? kFADE_IN : kFADE_OUT, half)->SetEase(ease));
    sequence->Append(engine::DOFade(image, in ? kFADE_OUT : kFADE_IN, half)->SetEase(ease));
    return sequence;
}

engine::SequencePtr ScreenEffectSlot::DOFlicker(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    if (!image) return nullptr;
    SetImageFullScreen(image);
    const float alpha = image->Alpha();
    engine::SequencePtr sequence =
        ImageExtension::DOFliker(*image, std::fabs(alpha - 1), ImageExtension::FlikerCount(record.VALUE(), "story"), TweenSeconds(record), 0);
    // The ease spans the whole flicker. Its target is the opposite of the present alpha: 0.2
    // flickers towards 0.8, and 1 towards 0.
    sequence->SetEase(m_DefaultTweenEase);
    return sequence;
}

engine::SequencePtr ScreenEffectSlot::DOFlashOut(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    engine::Transform* wrapper = Wrapper(kEFFECT::FlashOut);
    if (!image || !wrapper) return nullptr;
    SetImageFullScreen(image);
    const float d = TweenSeconds(record);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(engine::DOScale(wrapper, record.VALUE(), d)->SetEase(m_DefaultTweenEase));
    sequence->Join(engine::DOFade(image, kFADE_OUT, d)->SetEase(DOTweenExtension::InverseEase(m_DefaultTweenEase)));
    engine::Ref<engine::Transform> ref(wrapper);
    // The scale has to be put back here because Stretch resets anchors, offsets and size but not
    // the scale; the next flash would otherwise begin enlarged.
    sequence->OnComplete([ref] {
        if (engine::Transform* t = ref.Get()) t->SetLocalScale({1, 1, 1});
    });
    return sequence;
}

engine::SequencePtr ScreenEffectSlot::DOBounce(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    engine::Transform* wrapper = Wrapper(kEFFECT::Bounce);
    if (!image || !wrapper) return nullptr;
    SetImageFullScreen(image);
    const float v = record.VALUE();
    // A punch swings the scale below 1 as well as above it, so the picture first gets a margin
    // that hides its edges. With a value of 0.1 and a width of 1000, the size delta becomes about
    // 141, and it shrinks to 0 as the punch dies down. The absolute value keeps the margin
    // positive for negative values.
    const float c = std::fabs(v) * std::numbers::sqrt2_v<float>;
    wrapper->SetSizeDelta({c * wrapper->RectWidth(), c * wrapper->RectHeight()});
    const float d = TweenSeconds(record);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(engine::DOPunchScale(wrapper, {v, v, 0}, d, m_BounceCount, 1)->SetEase(m_DefaultTweenEase));
    sequence->Join(engine::DOSizeDelta(wrapper, {0, 0}, d)->SetEase(DOTweenExtension::InverseEase(m_DefaultTweenEase)));
    return sequence;
}

engine::TweenPtr ScreenEffectSlot::DOShake(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    engine::Transform* wrapper = Wrapper(kEFFECT::Shaking);
    if (!image || !wrapper) return nullptr;
    SetImageFullScreen(image);
    const float v = record.VALUE();
    // The picture grows so that its edges stay off screen while it shakes.
    const engine::Vector2 size = wrapper->SizeDelta();
    // A value of 30 turns a 1920 by 1080 wrapper into 1950 by 1110. This method does not take the
    // extra size back; Stretch does so when the slot is disposed of.
    wrapper->SetSizeDelta({size.x + v, size.y + v});
    return engine::DOShakePosition(wrapper, TweenSeconds(record), engine::Vector3{v, v, 0}, m_ShakeCount, 90, false, true);
}

engine::SequencePtr ScreenEffectSlot::DOCinemaTone(const ScreenData& record) {
    engine::Volume* volume = m_Volume.Get();
    if (!volume) return nullptr;
    engine::VolumeProfile* profile = volume->Profile();
    engine::Vignette* vignette = profile->Get<engine::Vignette>();
    // The vignette is added once per profile and takes its colour at that moment. The settings
    // below are written on each call, and the intensity starts again from 0.
    if (!vignette) {
        vignette = profile->Add<engine::Vignette>(true);
        vignette->Color().Override(record.CinematoneColor());
    }
    vignette->Center().Override(record.CinematoneSize());
    vignette->Smoothness().Override(1);
    vignette->Rounded().Override(true);
    vignette->Intensity().Override(0);
    // Several vignettes on screen at once would darken it too much, so they share the weight: with
    // two groups each volume gets 0.5. The layer counts the groups before it updates the slots,
    // and a count of 0 leaves the weight alone, which also avoids a division by zero.
    if (UIInstanceManager::HasInstance())
        if (ScreenEffect* layer = UIInstanceManager::Instance()->GetObject<ScreenEffect>(); layer && layer->VignetteCount() > 0)
            volume->SetWeight(1.0f / static_cast<float>(layer->VignetteCount()));
    const float d = TweenSeconds(record);
    engine::Ref<engine::Volume> ref(volume);
    // Looked up on each use instead of kept as a pointer, so a tween that outlives the volume or
    // its vignette reads a default and writes nothing.
    auto current = [ref]() -> engine::Vignette* {
        engine::Volume* v = ref.Get();
        return v ? v->Profile()->Get<engine::Vignette>() : nullptr;
    };
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(engine::TweenEngine::To<float>([current] { auto* v = current(); return v ? v->Intensity().Value() : 0.0f; },
                                                  [current](float x) { if (auto* v = current()) v->Intensity().Override(x); },
                                                  record.VALUE(), d)
                       ->SetEase(engine::kEASE::InSine));
    sequence->Join(engine::TweenEngine::To<engine::Vector2>(
                       [current] { auto* v = current(); return v ? v->Center().Value() : engine::Vector2{0.5f, 0.5f}; },
                       [current](engine::Vector2 x) { if (auto* v = current()) v->Center().Override(x); }, record.CinematoneSize(), d)
                       ->SetEase(m_DefaultTweenEase));
    return sequence;
}

// One pass in DOFocusLine lasts one kFOCUS_LINE_ANIMATION, so the quotient is the number of
// passes. A length of 2.4 intervals gives 2, 2.5 also gives 2, and 3.5 gives 4; half an interval
// or less gives 0.
int ScreenEffectSlot::FocusLineFlips(float seconds) {
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(seconds / kFOCUS_LINE_ANIMATION));
}

engine::SequencePtr ScreenEffectSlot::DOFocusLine(const ScreenData& record) {
    // Sent before anything is checked or built, so focus lines do not hold up the story even when
    // the picture or wrapper is missing.
    NotifyProcessNext();
    engine::Image* image = m_Image.Get();
    engine::Transform* wrapper = Wrapper(kEFFECT::FocusLine);
    if (!image || !wrapper) return nullptr;
    SetImageFullScreen(image);
    // TweenSeconds would give 0 for a looping record and leave no passes to play, so the long loop
    // constant serves as a length in seconds here.
    const float t = IsLooping(record) ? static_cast<float>(kLOOP_DURATION) : GetDurarionOrDefault(record);
    engine::Ref<engine::Transform> ref(wrapper);
    auto flip = [ref](float y) {
        return [ref, y] {
            if (engine::Transform* w = ref.Get()) {
                engine::Vector3 s = w->LocalScale();
                s.y = y;
                w->SetLocalScale(s);
            }
        };
    };
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    // One pass mirrors the picture vertically, waits one interval and sets it upright again. Yoyo
    // plays every second pass backwards, so the two flips swap their order there.
    sequence->AppendCallback(flip(-1));
    sequence->AppendInterval(kFOCUS_LINE_ANIMATION);
    sequence->AppendCallback(flip(1));
    sequence->SetLoops(FocusLineFlips(t), engine::kLOOP_TYPE::Yoyo);
    return sequence;
}

// Gives the time of one move, in or out. The duration counts up to 1 second, and a screen wider
// than the reference stretches the time in proportion. With duration 0.5, screen aspect 2 and
// reference aspect 1.6, the result is 0.5 * 1.25 = 0.625 times kDOSLIDE_OFFSET_DURATION. A
// narrower screen does not shorten it, and a reference aspect of 0 or less counts as no widening.
float ScreenEffectSlot::SlideMoveSeconds(float duration, float screenAspect, float referenceAspect) {
    const float widening = referenceAspect > 0 ? std::max(screenAspect / referenceAspect, 1.0f) : 1.0f;
    return std::min(duration, 1.0f) * kDOSLIDE_OFFSET_DURATION * widening;
}

engine::SequencePtr ScreenEffectSlot::DOSlide(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    engine::Transform* wrapper = Wrapper(kEFFECT::Slide);
    if (!image || !wrapper) return nullptr;
    kTAG tag = kTAG::UICanvas;
    if (UIInstanceManager::HasInstance())
        if (ScreenEffect* layer = UIInstanceManager::Instance()->GetObject<ScreenEffect>()) tag = layer->ParentCanvasTag;
    // These values stay in use when no canvas manager, scaler or canvas is found; the canvas size
    // then adds nothing to the wrapper.
    engine::Vector2 reference{1, 1}, canvasSize{};
    if (CanvasManager::HasInstance()) {
        if (engine::CanvasScaler* scaler = CanvasManager::Instance()->GetCanvasScaler(tag)) reference = scaler->ReferenceResolution();
        if (engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(tag)) canvasSize = canvas->GetTransform()->SizeDelta();
    }
    const float screenW = static_cast<float>(engine::Screen::Width()), screenH = static_cast<float>(engine::Screen::Height());
    // Size and type are remembered before they are changed, for the completion callback to
    // restore.
    const engine::Vector2 size = wrapper->SizeDelta();
    const engine::kIMAGE_TYPE type = image->Type();
    SetImageFullScreen(image);
    wrapper->SetSizeDelta(size + canvasSize);
    image->SetType(engine::kIMAGE_TYPE::Sliced);
    // Read after the enlargement, since the start and exit positions must clear the widened
    // picture. A wrapper that filled a 1920-wide canvas is now 3840 wide, so it enters from x 3840
    // and leaves to -3840.
    const float w = wrapper->RectWidth();
    wrapper->SetAnchoredPosition({w, 0});
    const float d = TweenSeconds(record);
    const float t = SlideMoveSeconds(d, screenH > 0 ? screenW / screenH : 1, reference.y > 0 ? reference.x / reference.y : 1);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Append(engine::DOAnchorPos(wrapper, {0, 0}, t)->SetEase(engine::kEASE::OutCubic));
    sequence->AppendInterval(d + t * kDOSLIDE_FIRST_TWEEN);
    // The sum of the entry and the hold appended above, that is, the moment the exit begins. A
    // change to either of them must be repeated here, or the notice below drifts away from the
    // exit.
    const float exitAt = t + d + t * kDOSLIDE_FIRST_TWEEN;
    sequence->Append(engine::DOAnchorPos(wrapper, {-w, 0}, t)->SetEase(engine::kEASE::InOutCubic));
    engine::Ref<ScreenEffectSlot> self(this);
    // Shared by all copies of the callback, so the notice goes out once even if the sequence is
    // played again.
    auto notified = std::make_shared<bool>(false);
    // Falls a set share of the way into the exit, so the story can go on while the picture is
    // still leaving.
    sequence->InsertCallback(exitAt + t * kDOSLIDE_LAST_TWEEN, [self, notified] {
        if (*notified) return;
        *notified = true;
        if (ScreenEffectSlot* slot = self.Get()) slot->NotifyProcessNext();
    });
    engine::Ref<engine::Transform> wrapperRef(wrapper);
    engine::Ref<engine::Image> imageRef(image);
    // The wrapper returns to the centre, so the picture is emptied in the same callback; otherwise
    // it would appear again in the middle of the screen. UpdateTexture treats the empty sprite as
    // a reason to load anew.
    sequence->OnComplete([wrapperRef, imageRef, size, type] {
        if (engine::Transform* tr = wrapperRef.Get()) {
            tr->SetSizeDelta(size);
            tr->SetAnchoredPosition({0, 0});
        }
        if (engine::Image* i = imageRef.Get()) {
            i->SetType(type);
            ResourcesLoad::SetEmptySprite(i);
        }
    });
    return sequence;
}

engine::SequencePtr ScreenEffectSlot::DOVerticalGradient(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    UIGradient* gradient = m_Gradient.Get();
    if (!image || !gradient) return nullptr;
    // Without a sprite the image is a plain area for the gradient to colour.
    image->SetSprite(nullptr);
    image->SetEnabled(true);
    SetImageFullScreen(image);
    const engine::Color c = record.CinematoneColor();
    // A gradient that was off starts as the transparent form of the target colour, so its fade
    // changes the alpha and passes through no foreign hue. One that is already on continues from
    // its present colours.
    if (!gradient->Enabled()) {
        gradient->ColorA = WithAlpha(c, 0);
        gradient->ColorB = WithAlpha(c, 0);
    }
    gradient->SetEnabled(true);
    const float d = TweenSeconds(record);
    engine::Ref<UIGradient> ref(gradient);
    engine::Transform* t = gradient->GetTransform();
    const float lower = record.VerticalGradientOffset().y;
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    // One end of the gradient goes to the full colour and the other to its transparent form. The
    // vertices are marked dirty on each change so that the mesh is rebuilt with the new colours.
    sequence->Join(ColorTween([ref] { return ref ? ref->ColorA : engine::Color::White(); },
                              [ref](engine::Color x) { if (UIGradient* g = ref.Get()) { g->ColorA = x; g->SetVerticesDirty(); } }, c, d)
                       ->SetEase(m_DefaultTweenEase));
    sequence->Join(ColorTween([ref] { return ref ? ref->ColorB : engine::Color::White(); },
                              [ref](engine::Color x) { if (UIGradient* g = ref.Get()) { g->ColorB = x; g->SetVerticesDirty(); } },
                              WithAlpha(c, 0), d)
                       ->SetEase(m_DefaultTweenEase));
    sequence->Join(engine::DOFade(image, record.VALUE(), d)->SetEase(m_DefaultTweenEase));
    engine::Ref<engine::Transform> tref(t);
    // Moves the bottom edge alone: x is read back at each update, so the left edge stays where it
    // is.
    sequence->Join(engine::TweenEngine::To<float>([tref] { return tref ? tref->OffsetMin().y : 0.0f; },
                                                  [tref](float y) {
                                                      if (engine::Transform* tr = tref.Get()) tr->SetOffsetMin({tr->OffsetMin().x, y});
                                                  },
                                                  lower, d)
                       ->SetEase(m_DefaultTweenEase));
    return sequence;
}

engine::SequencePtr ScreenEffectSlot::DOFlashback(const ScreenData& record) {
    // DOCurtain returns a sequence in every case, if need be an empty one, so the colour tweens
    // below can join it. A censored record therefore loses its film bars but still gets its
    // colours.
    engine::SequencePtr sequence = DOCurtain(record);
    engine::Volume* volume = m_Volume.Get();
    if (!volume) return sequence;
    engine::VolumeProfile* profile = volume->Profile();
    if (!profile->Has<engine::ColorAdjustments>()) profile->Add<engine::ColorAdjustments>(true);
    const bool on = record.IsOnFlashback();
    // Switching on drains the colour to -75 saturation and dims it to about 0.78 grey; switching
    // off leads back to neutral. Both tweens start from the present value, so an interrupted
    // change goes on smoothly.
    const float saturation = on ? -75.0f : 0.0f;
    const engine::Color filter = on ? engine::Color{200.0f / 255, 200.0f / 255, 200.0f / 255, 1} : engine::Color::White();
    const float d = TweenSeconds(record);
    engine::Ref<engine::Volume> ref(volume);
    auto adjustments = [ref]() -> engine::ColorAdjustments* {
        engine::Volume* v = ref.Get();
        return v ? v->Profile()->Get<engine::ColorAdjustments>() : nullptr;
    };
    sequence->Join(engine::TweenEngine::To<float>([adjustments] { auto* a = adjustments(); return a ? a->Saturation().Value() : 0.0f; },
                                                  [adjustments](float x) { if (auto* a = adjustments()) a->Saturation().Override(x); },
                                                  saturation, d)
                       ->SetEase(m_DefaultTweenEase));
    sequence->Join(ColorTween([adjustments] { auto* a = adjustments(); return a ? a->ColorFilter().Value() : engine::Color::White(); },
                              [adjustments](engine::Color x) { if (auto* a = adjustments()) a->ColorFilter().Override(x); }, filter, d)
                       ->SetEase(m_DefaultTweenEase));
    return sequence;
}

engine::SequencePtr ScreenEffectSlot::DOWhiteFlicker(const ScreenData& record) {
    engine::Image* image = m_Image.Get();
    if (!image) return nullptr;
    image->SetSprite(nullptr);
    image->SetEnabled(true);
    SetImageFullScreen(image);
    // Starts at the faded-out alpha so that the first blink does not begin from a visible area.
    ImageExtension::SetAlpha(*image, kFADE_OUT);
    engine::SequencePtr sequence =
        ImageExtension::DOFliker(*image, kFADE_IN, ImageExtension::FlikerCount(record.VALUE(), "story"), TweenSeconds(record), 0.6666667f);
    sequence->SetEase(engine::kEASE::OutQuint);
    engine::Ref<ScreenEffectSlot> self(this);
    // The move waits for the sequence to start, so the slot stays under its layer until the
    // blinking begins.
    sequence->OnStart([self] {
        ScreenEffectSlot* slot = self.Get();
        if (!slot || !UIInstanceManager::HasInstance() || !CanvasManager::HasInstance()) return;
        ScreenEffect* layer = UIInstanceManager::Instance()->GetObject<ScreenEffect>();
        if (!layer) return;
        // Above everything on the layer's canvas while it blinks.
        if (engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(layer->ParentCanvasTag)) {
            slot->CacheTransform()->SetParent(canvas->GetTransform(), false);
            slot->CacheTransform()->SetAsLastSibling();
        }
    });
    // Returns the slot to its layer, keeping its local placement; without this it would go on
    // covering the canvas.
    sequence->OnComplete([self] {
        ScreenEffectSlot* slot = self.Get();
        if (!slot || !UIInstanceManager::HasInstance()) return;
        if (ScreenEffect* layer = UIInstanceManager::Instance()->GetObject<ScreenEffect>())
            slot->CacheTransform()->SetParent(layer->CacheTransform(), false);
    });
    return sequence;
}

engine::SequencePtr ScreenEffectSlot::DOCurtain(const ScreenData& record) {
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    engine::Transform* holder = m_FilmRoot.Get();
    if (!holder) return sequence;
    // Stored once, before the holder is ever enlarged. The size below is worked out from this
    // value, so repeated curtains do not add up.
    if (!m_FilmRootSizeDelta) m_FilmRootSizeDelta = holder->SizeDelta();
    if (Constants::IsCensored() && record.CENSORED) return sequence;
    const float d = TweenSeconds(record);
    // Cleared because OpenFilm creates no sequence for a duration of 0, and a film left from an
    // earlier call would otherwise be joined below.
    m_Film = nullptr;
    // Three cases: switched off closes the bars, heights given in the record open them to those,
    // and a record without heights opens them to what FlashbackFilm returns, but just when they
    // are closed, so open bars keep their height. The film's x is the top bar and its y the bottom
    // one.
    if (!record.IsOnFlashback()) {
        CloseFilm(d, engine::kEASE::OutExpo);
    } else if (!record.FlashbackFilmRaw().empty()) {
        const engine::Vector2 film = record.FlashbackFilm();
        OpenFilm(d, film.y, film.x, engine::kEASE::OutExpo);
    } else if (!m_IsFlashbackFilmOpend) {
        const engine::Vector2 film = record.FlashbackFilm();
        OpenFilm(d, film.y, film.x, engine::kEASE::OutExpo);
    }
    if (m_Film) sequence->Join(m_Film);
    const float a = record.VALUEC();
    holder->SetLocalRotation(engine::Quaternion::Euler({0, 0, a}));
    // Back to the stored size before measuring, as width and height must be those of the unturned
    // holder.
    holder->SetSizeDelta(*m_FilmRootSizeDelta);
    const float w = holder->RectWidth(), h = holder->RectHeight();
    const float radians = a * std::numbers::pi_v<float> / 180;
    const float cosA = std::fabs(std::cos(radians)), sinA = std::fabs(std::sin(radians));
    // The size the turned holder needs so that it still covers the unturned area. For 1920 by 1080
    // at 90 degrees it is 1080 by 1920, so the delta changes by -840 and +840; at 0 degrees
    // nothing changes. The absolute sine and cosine make angles of either sign work alike.
    const float turnedW = w * cosA + h * sinA, turnedH = w * sinA + h * cosA;
    holder->SetSizeDelta(*m_FilmRootSizeDelta + engine::Vector2{turnedW - w, turnedH - h});
    return sequence;
}

// Sets both bars to the given heights, at once for a duration of 0 and otherwise through m_Film.
// The bottom height comes before the top one in the parameters. The caller has to join or drop the
// new m_Film.
void ScreenEffectSlot::OpenFilm(float duration, float bot, float top, engine::kEASE ease) {
    // A closed bar draws nothing: its picture is on only while it has a height.
    auto shown = [](engine::Transform* bar, bool on) {
        if (engine::Image* image = bar ? bar->GetSceneObject()->GetComponent<engine::Image>() : nullptr) image->SetEnabled(on);
    };
    auto height = [shown](engine::Transform* bar, float value) {
        if (!bar) return;
        bar->SetSizeDelta({bar->SizeDelta().x, value});
        shown(bar, value > 0);
    };
    m_IsFlashbackFilmOpend = top != 0 || bot != 0;
    engine::Transform* topBar = m_FilmTop.Get();
    engine::Transform* botBar = m_FilmBot.Get();
    if (duration == 0) {
        height(topBar, top);
        height(botBar, bot);
        return;
    }
    m_Film = engine::TweenEngine::CreateSequence();
    for (auto [bar, value] : {std::pair{topBar, top}, std::pair{botBar, bot}}) {
        if (!bar) continue;
        // A growing bar must be visible from the first frame, while a closing one stays visible
        // until its tween is done, when the callback judges by the height reached.
        if (value > 0) shown(bar, true);
        engine::Ref<engine::Transform> ref(bar);
        m_Film->Join(engine::DOSizeDelta(bar, {bar->SizeDelta().x, value}, duration)->SetEase(ease)->OnComplete([ref, shown] {
            if (engine::Transform* b = ref.Get()) shown(b, b->SizeDelta().y > 0);
        }));
    }
}

void ScreenEffectSlot::CloseFilm(float duration, engine::kEASE ease) {
    OpenFilm(duration, 0, 0, ease);
    m_IsFlashbackFilmOpend = false;
}

void ScreenEffectSlot::DisposeObject() {
    if (engine::Image* image = m_Image.Get()) {
        image->SetEnabled(false);
        // Lets go of the picture, so a slot waiting in the pool does not keep it loaded.
        image->SetSprite(nullptr);
        ImageExtension::SetAlpha(*image, static_cast<std::uint8_t>(1));
        image->GetTransform()->SetSizeDelta({0, 0});
    }
    if (engine::Volume* volume = m_Volume.Get()) {
        // Drops the vignette and the colour changes together with the profile, and the weight
        // returns from the share that DOCinemaTone gave it.
        volume->SetProfile(nullptr);
        volume->SetWeight(1);
        volume->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    if (UIGradient* gradient = m_Gradient.Get()) {
        // Switched off and transparent, which makes the next DOVerticalGradient start afresh.
        gradient->SetEnabled(false);
        gradient->ColorA = {1, 1, 1, 0};
        gradient->ColorB = {1, 1, 1, 0};
        gradient->GetTransform()->SetOffsetMin({0, 0});
        gradient->GetTransform()->SetOffsetMax({0, 0});
    }
    CacheTransform()->SetLocalPosition({0, 0, 0});
    for (kEFFECT effect : m_TweenUsedTransform)
        if (engine::Transform* t = Wrapper(effect)) {
            Stretch(t);
            t->SetLocalPosition({0, 0, 0});
        }
    // Killed before the bars are closed, or a running film would go on setting their heights.
    if (m_Film) m_Film->Kill();
    m_Film = nullptr;
    CloseFilm(0, engine::kEASE::OutExpo);
    DirectionSlot::FinishDirection();
    m_Sequence = nullptr;
    // Comes last, since a pushed slot may be handed out again and has to be fully reset by then.
    // Without a pool for this type the slot is just hidden.
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<ScreenEffectSlot>()) Pooling::Instance()->Push(this);
    else Hide();
}

// ---- ScreenEffect ---------------------------------------------------------------------------

void ScreenEffect::Initialization() {
    UIBaseStory::Initialization();
    m_Slots.clear();
    m_LoopParticles.clear();
    m_ShotParticles.clear();
    PrefabCreator::CreatePoolBundle<ScreenEffectSlot>(1);
    // Created without a parent, so it is not destroyed along with the layer; OnDestroy takes care
    // of it.
    if (!m_ParticleRoot) m_ParticleRoot = engine::SceneObject::Create("ParticleRoot")->GetTransform();
}

// An entry whose slot has been destroyed counts as not found, and PlayDirection then replaces it
// with a new slot from the pool.
bool ScreenEffect::TryGetSlot(const std::string& identifier, ScreenEffectSlot*& slot) const {
    slot = nullptr;
    auto it = m_Slots.find(identifier);
    if (it == m_Slots.end()) return false;
    slot = it->second.Get();
    return slot != nullptr;
}

// Returns a copy of the living entries, so a caller can dispose of particles while ReceiveObject
// removes them from the list itself.
std::vector<ScreenParticle*> ScreenEffect::LoopParticles() const {
    std::vector<ScreenParticle*> out;
    for (const auto& ref : m_LoopParticles)
        if (ScreenParticle* p = ref.Get()) out.push_back(p);
    return out;
}

std::vector<ScreenParticle*> ScreenEffect::ShotParticles() const {
    std::vector<ScreenParticle*> out;
    for (const auto& ref : m_ShotParticles)
        if (ScreenParticle* p = ref.Get()) out.push_back(p);
    return out;
}

void ScreenEffect::PlayDirection(const std::vector<StoryData>& storyList) {
    m_IsWaitingForEnd = true;
    // A vector of pairs and not a map, so the groups play in the order in which their keys first
    // appear.
    std::vector<std::pair<std::string, std::vector<ScreenData>>> groups;
    int number = 0;
    for (const StoryData& row : storyList)
        for (ScreenData record : row.Screen_Effect) {
            ++number;
            record.CENSORED = row.IsNeedCensored();
            std::string key = record.Identifier();
            const auto effect = record.EffectEnum();
            const bool particle = effect == ScreenData::kEFFECT::FullEffect || effect == ScreenData::kEFFECT::PartEffect;
            if (key.empty()) {
                // Reported once per kind of effect, so a story that repeats the mistake does not
                // flood the log.
                if (m_ReportedEmptyKeys.insert(EnumToString(effect)).second)
                    engine::Log::Warning(std::string("story: a screen effect ") + std::string(EnumToString(effect)) +
                                         " without a picture name plays nothing");
                continue;
            }
            // The running number keeps particle records apart: the same effect in the second and
            // fifth record gets a key ending in 2 and one ending in 5. Other effects with the same
            // key share one slot.
            if (particle) key += std::to_string(number);
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
            if (it == groups.end()) groups.emplace_back(key, std::vector<ScreenData>{std::move(record)});
            else it->second.push_back(std::move(record));
        }
    // Counts groups, not records, because a group has one slot and so one volume. It must be set
    // before the slots are updated, as DOCinemaTone derives its weight from it.
    m_VignetteCount = static_cast<int>(std::count_if(groups.begin(), groups.end(), [](const auto& g) {
        return std::any_of(g.second.begin(), g.second.end(),
                           [](const ScreenData& r) { return r.EffectEnum() == ScreenData::kEFFECT::CinemaTone; });
    }));
    Show();
    // Runs before new particles are started, so a particle is not counted in the step that brings
    // it in.
    for (ScreenParticle* particle : LoopParticles()) particle->CountLife();
    // With nothing to play the slots are released and the step ends at once; looping particles are
    // left running.
    if (groups.empty()) {
        DisposeSlots();
        FinishDirection();
        return;
    }
    m_IsEnableDirection = true;
    std::set<std::string> used;
    for (const auto& [key, records] : groups) {
        const ScreenData& d = records.front();
        if (d.EffectEnum() == ScreenData::kEFFECT::FullEffect || d.EffectEnum() == ScreenData::kEFFECT::PartEffect) {
            // Particles enter neither m_Slots nor the used set, so CheckFinishDirection does not
            // wait for them.
            for (const ScreenData& record : records) StartParticle(record);
            continue;
        }
        const std::string id = d.Identifier();
        ScreenEffectSlot* slot = nullptr;
        // A slot that already plays this identifier is used again, so its picture need not be
        // loaded anew and its bars and colours carry over from the last step.
        if (!TryGetSlot(id, slot)) {
            slot = Pooling::HasInstance() ? Pooling::Instance()->Pop<ScreenEffectSlot>(CacheTransform()) : nullptr;
            if (!slot) {
                engine::Log::Error("story: no screen effect slot template at " + PrefabPaths::GetPath<ScreenEffectSlot>());
                continue;
            }
            m_Slots[id] = slot;
        }
        // Ends the slot's earlier sequence first, because UpdateUI just replaces the handle.
        slot->FinishDirection();
        slot->UpdateUI(records);
        used.insert(id);
    }
    // Slots whose identifier this step does not name are given up once the new ones are running.
    storyslots::DisposeUnused(m_Slots, used);
    // The check of the previous step is stopped, so that it cannot finish this one.
    if (m_Coroutine.Routine) m_Coroutine.Routine->Stop();
    SetCoroutine(StartRoutine(CheckFinishDirection()));
}

void ScreenEffect::StartParticle(const ScreenData& record) {
    const std::string key = record.AssetName();
    Pooling* pooling = Pooling::HasInstance() ? Pooling::Instance() : nullptr;
    if (!pooling) return;
    // The pool for a particle is made when it is first needed. A failed load leaves no pool
    // behind, so a later record tries again.
    if (!pooling->HasGameObjectPool(key)) {
        auto prefab = ResourcesLoad::LoadObject<engine::Template>(kBUNDLE::Effect, record.ParticlePath(), ".prefab");
        if (!prefab) {
            engine::Log::Warning("story: no screen particle at " + record.ParticlePath() + ".prefab");
            return;
        }
        pooling->Create(key, prefab, 2);
    }
    engine::SceneObject* copy = pooling->Pop(key, m_ParticleRoot.Get());
    ScreenParticle* particle = copy ? copy->GetComponent<ScreenParticle>() : nullptr;
    if (!particle) {
        if (copy) engine::Log::Warning("story: the screen particle " + key + " has no particle effect");
        return;
    }
    // A negative duration or the particle's own setting makes it loop. It is listed before it is
    // played, so a DisposeParticle notice sent during Play already finds it.
    const bool loops = record.Duration < 0 || particle->IsLoopingParticle;
    (loops ? m_LoopParticles : m_ShotParticles).emplace_back(particle);
    particle->UpdateParticle(record);
    particle->Play(loops);
}

engine::Routine ScreenEffect::CheckFinishDirection() {
    while (storyslots::AnyDirecting(m_Slots)) co_await engine::NextFrame();
    // The routine gives up its own handle before it ends the step, so it is no longer held as
    // running while FinishDirection works.
    ClearCoroutine();
    FinishDirection();
}

void ScreenEffect::FinishDirection() {
    for (const auto& [id, ref] : m_Slots)
        if (ScreenEffectSlot* slot = ref.Get()) slot->CacheTransform()->SetLocalScale({1, 1, 1});
    UIBaseStory::FinishDirection();
}

void ScreenEffect::DisposeSlots() {
    storyslots::DisposeAll(m_Slots);
}

void ScreenEffect::MakeInitialState() {
    m_VignetteCount = 0;
    // Walks a copy, as disposing of a particle can change the list; the lists are cleared
    // afterwards for whatever is left.
    for (ScreenParticle* particle : LoopParticles()) particle->DisposeObject();
    for (ScreenParticle* particle : ShotParticles()) particle->DisposeObject();
    m_LoopParticles.clear();
    m_ShotParticles.clear();
    DisposeSlots();
}

void ScreenEffect::Hide() {
    UIBaseStory::Hide();
    MakeInitialState();
}

void ScreenEffect::DisposeObject() {
    MakeInitialState();
    UIBaseStory::DisposeObject();
}

void ScreenEffect::Notify(const std::any& notice) {
    // The cast yields null for a notice of another type, so foreign notices are ignored.
    if (const auto* value = std::any_cast<kNOTIFY>(&notice); value && *value == kNOTIFY::ProcessNextDirection) m_IsWaitingForEnd = false;
}

void ScreenEffect::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const auto* value = std::any_cast<kNOTIFY>(&message);
    if (!value || *value != kNOTIFY::DisposeParticle) return;
    auto* particle = dynamic_cast<ScreenParticle*>(obj);
    if (!particle) return;
    auto drop = [particle](std::vector<engine::Ref<ScreenParticle>>& list) {
        // Removes entries whose particle is already gone along with the reported one. The particle
        // itself is not touched here.
        std::erase_if(list, [particle](const engine::Ref<ScreenParticle>& ref) { return !ref || ref.Get() == particle; });
    };
    drop(m_LoopParticles);
    drop(m_ShotParticles);
}

void ScreenEffect::OnDestroy() {
    // A root without a parent would outlive the layer, so it is destroyed here; one placed under a
    // parent is left to that parent.
    if (engine::Transform* t = m_ParticleRoot.Get(); t && t->Parent() == nullptr) engine::Object::Destroy(t->GetSceneObject());
    UIBaseStory::OnDestroy();
}

} // namespace Brackwen::StoryMode
