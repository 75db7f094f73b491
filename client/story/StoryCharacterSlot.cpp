/*
 * Turns the direction records of one story step into a visible character: loading what it shows,
 * placing and scaling it, then playing the step's effects. UpdateUI takes a step's records, the
 * first of which decides picture, scale and named position, while UpdateDirection gives each
 * record its own effect. Effects move a few nested wrapper transforms, looked up by effect, so
 * that shake, zoom, rotation and position can run together. Most effects join m_Sequence;
 * off-screen moves run as routines with a completion action each. FinishDirection brings both
 * kinds to their end, and DisposeObject calls it before putting the slot back to its rest state.
 */
#include "client/story/StoryCharacterSlot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/foundation/core/ColorExtension.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"
#include "client/story/CharacterEmotion.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

namespace Brackwen::StoryMode {

namespace {
// Puts a transform back to rest in its parent. Null is accepted because Wrapper returns null for
// an effect without a wrapper, or before the wrappers exist.
void ResetLocal(engine::Transform* t) {
    if (!t) return;
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::Identity());
}

// Decides two things at once: whether UpdateUI applies Character::MatchResolution to the slot, and
// whether UpdateScenarioValue reads the character table. The guiding types are left out of both
// and get their size from the full-screen routine instead.
bool UsesWorldScale(CharacterData::kTYPE type) {
    using kTYPE = CharacterData::kTYPE;
    return type == kTYPE::Default || type == kTYPE::StandingSpine || type == kTYPE::MonsterSpine || type == kTYPE::StandingSprite;
}

// Cuts blanks from both ends; a text of blanks alone gives an empty string. For " 1.5 " begin is 1
// and end is 3, so the length is 3 - 1 + 1 = 3 and "1.5" remains.
std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}
} // namespace

// Effects that UpdateDirection skips for a record marked CENSORED while censoring is on. Fades,
// the black effects and Reset are not in the set, so they still play on a censored record.
const std::set<CharacterData::kEFFECT> StoryCharacterSlot::kCENSORED_PASS_EFFECT = {
    kEFFECT::Zoom,           kEFFECT::MoveFromTo, kEFFECT::MoveTo,      kEFFECT::MoveOutsideHor,
    kEFFECT::MoveOutsideVer, kEFFECT::ShakeJump,  kEFFECT::ShakeNormal, kEFFECT::ScaleMoveRotate,
};

// ---- CensoredRemember ---------------------------------------------------------------------

bool CensoredRemember::IsDiffierent(const DirectionData& characterData) const {
    // A record counts as censored only if both the global setting and its own mark say so. The
    // same character therefore differs again as soon as the setting is switched for a marked
    // record. SetData must store the flag by this same rule, or the two would never agree.
    const bool censored = Constants::IsCensored() && characterData.CENSORED;
    return !(Identifier == characterData.Identifier() && IsCensored == censored);
}

void CensoredRemember::SetData(const DirectionData& characterData, const engine::spine::Skeleton* skeleton) {
    // The comparison needs the previous Identifier, so the slots are gathered before it is
    // overwritten below. Without a skeleton the lists stay as they are.
    if (Identifier != characterData.Identifier() && skeleton) {
        if (SilhouetteSlots.empty()) SilhouetteSlots = SpineAnimationExtension::SilhouetteSlots(*skeleton);
        if (CutsceneSlots.empty()) CutsceneSlots = SpineAnimationExtension::CutsceneSlots(*skeleton);
    }
    Identifier = characterData.Identifier();
    IsCensored = Constants::IsCensored() && characterData.CENSORED;
}

// Assigning a fresh value also empties both slot lists, which lets the next SetData gather them
// again.
void CensoredRemember::Clear() { *this = CensoredRemember{}; }

// ---- Wrappers and properties ---------------------------------------------------------------

StoryCharacterSlot::StoryCharacterSlot() {
    // One wrapper per kind of motion. MoveTo, the off-screen moves and the named positions have no
    // wrapper of their own and share that of MoveFromTo, so Position() covers them all. DOReset
    // and DisposeObject walk this same list, so a wrapper added here is also reset there.
    m_TweenUsedTransform = {kEFFECT::Zoom, kEFFECT::MoveFromTo, kEFFECT::ShakeJump, kEFFECT::ShakeNormal, kEFFECT::ScaleMoveRotate};
}

// Called on every step, but does its work once: existing wrappers are kept, with whatever offsets
// earlier steps left on them. Rect wrappers get size zero after the base class has run.
void StoryCharacterSlot::InitializeTween() {
    if (m_TweenTransforms) return;
    DirectionSlot::InitializeTween();
    for (kEFFECT effect : m_TweenUsedTransform)
        if (engine::Transform* t = Wrapper(effect); t && t->IsRect()) t->SetSizeDelta({0, 0});
}

// Null means either that InitializeTween has not run or that the effect has no wrapper. Callers
// must check for it; the effect methods then return no tween.
engine::Transform* StoryCharacterSlot::Wrapper(kEFFECT effect) const {
    if (!m_TweenTransforms) return nullptr;
    auto it = m_TweenTransforms->find(effect);
    return it == m_TweenTransforms->end() ? nullptr : it->second.Get();
}

// The position is that of the MoveFromTo wrapper, not of the slot's own transform, and reads as
// zero before the wrappers exist. Offsets from a running shake are not included, since they sit on
// other wrappers.
engine::Vector3 StoryCharacterSlot::Position() const {
    engine::Transform* t = Wrapper(kEFFECT::MoveFromTo);
    if (!t) return {};
    const engine::Vector2 p = t->AnchoredPosition();
    return {p.x, p.y, 0};
}

void StoryCharacterSlot::SetPosition(engine::Vector3 value) {
    if (engine::Transform* t = Wrapper(kEFFECT::MoveFromTo)) t->SetAnchoredPosition({value.x, value.y});
}

// Wraps the z angle into one turn, so -90 reads as 270. Comparing it with the degrees handed to
// SetRotation needs the same wrapping.
float StoryCharacterSlot::Rotation() const {
    engine::Transform* t = Wrapper(kEFFECT::ScaleMoveRotate);
    return t ? engine::Repeat(t->EulerAngles().z, 360) : 0;
}

void StoryCharacterSlot::SetRotation(float degrees) {
    if (engine::Transform* t = Wrapper(kEFFECT::ScaleMoveRotate)) t->SetRotation(engine::Quaternion::Euler({0, 0, degrees}));
}

// Reading x is enough because SetScale and DOZoom both write the same value to x and y. z can
// differ: DOZoom leaves it at 1.
float StoryCharacterSlot::Scale() const {
    engine::Transform* t = Wrapper(kEFFECT::Zoom);
    return t ? t->LocalScale().x : 1;
}

void StoryCharacterSlot::SetScale(float value) {
    if (engine::Transform* t = Wrapper(kEFFECT::Zoom)) t->SetLocalScale({value, value, value});
}

// References whose emotion no longer exists are left out, so the result can be shorter than
// m_Emotions.
std::vector<CharacterEmotion*> StoryCharacterSlot::Emotions() const {
    std::vector<CharacterEmotion*> emotions;
    for (const auto& ref : m_Emotions)
        if (CharacterEmotion* e = ref.Get()) emotions.push_back(e);
    return emotions;
}

std::vector<CharacterEmotion*> StoryCharacterSlot::LoopingEmotions() const {
    std::vector<CharacterEmotion*> emotions;
    for (const auto& ref : m_LoopingEmotions)
        if (CharacterEmotion* e = ref.Get()) emotions.push_back(e);
    return emotions;
}

// DisposeObject switches the skeleton root off; this switches it on again when the slot is reused.
void StoryCharacterSlot::Show() {
    SBehaviour::Show();
    if (engine::SceneObject* root = m_SkeletonRootObject.Get()) root->SetActive(true);
}

// ---- A step ---------------------------------------------------------------------------------

void StoryCharacterSlot::ReleaseEmotions() {
    // A one-shot still playing ends by itself and then goes back to its pool; one already ended goes now.
    for (const auto& ref : m_Emotions)
        if (CharacterEmotion* e = ref.Get()) {
            if (e->CacheGameObject()->ActiveSelf()) e->ReleaseBoneFollower();
            else e->DisposeObject();
        }
    for (const auto& ref : m_LoopingEmotions)
        if (CharacterEmotion* e = ref.Get()) e->Stop();
    m_Emotions.clear();
    m_LoopingEmotions.clear();
}

// The emotions of the previous step are released first, even if the new step is empty. Only the
// first record can bring an emotion, and it is played after the character itself has been updated.
void StoryCharacterSlot::UpdateUI(const std::vector<CharacterData>& directionDatas, engine::Transform* emotionRoot) {
    ReleaseEmotions();
    UpdateUI(directionDatas);
    if (directionDatas.empty()) return;
    const CharacterData& first = directionDatas.front();
    if (first.Emotion.empty() || !Pooling::HasInstance()) return;
    Pooling* pooling = Pooling::Instance();
    const std::string& key = first.Emotion;
    // The pool is made the first time an emotion is used, with its name as key, and later steps
    // take from it without loading. A missing effect costs a warning and the emotion, not the rest
    // of the step, which has already been set up.
    if (!pooling->HasGameObjectPool(key)) {
        auto prefab = ResourcesLoad::LoadObject<engine::Template>(kBUNDLE::Effect, first.EmotionPath(), ".prefab");
        if (!prefab) {
            engine::Log::Warning("story: no emotion effect at " + first.EmotionPath() + ".prefab");
            return;
        }
        pooling->Create(key, prefab, 1);
    }
    engine::SceneObject* obj = pooling->Pop(key, emotionRoot);
    CharacterEmotion* emotion = obj ? obj->GetComponent<CharacterEmotion>() : nullptr;
    if (!emotion) return;
    emotion->Play(key, first.Identifier(), CharacterEmotion::kMATERIALS::Default);
    (emotion->IsLooping ? m_LoopingEmotions : m_Emotions).emplace_back(emotion);
}

// SetSkeletonFullScreen is a routine that may wait for a frame, so it must be started and not just
// called. It is virtual, so each kind of slot fits its own picture.
void StoryCharacterSlot::StartFullScreen() { StartRoutine(SetSkeletonFullScreen()); }

// Sets up a step in a fixed order: wrappers, data, picture, scale, placement, then effects. The
// wrappers come first because placement and effects write to them, and the effects come last
// because MoveTo, Zoom and the black effects start from the state found when they are created. An
// empty step changes nothing.
void StoryCharacterSlot::UpdateUI(const std::vector<CharacterData>& directionDatas) {
    if (directionDatas.empty()) return;
    InitializeTween();
    m_Data = directionDatas.front();
    m_DirectionDatas = directionDatas;
    Show();
    // A type without a scale would make the character invisible: it keeps scale 1 instead.
    auto scale = [this] {
        auto entry = std::find_if(m_Scales.begin(), m_Scales.end(), [&](const ScaleData& s) { return s.Type == m_Data.Type; });
        if (entry != m_Scales.end()) return entry->Scale;
        engine::Log::Warning("story: no character scale for the type " + std::string(EnumToString(m_Data.Type)) + ", kept at 1");
        return 1.0f;
    };
    switch (m_Data.Type) {
    // The skeleton has to be in place before its animation is asked for. An illustration, below,
    // has no skeleton to load and goes straight to its picture.
    case kTYPE::GuidingSpine:
        UpdateGuidingData();
        PlayGuidingAnimation(m_Data);
        StartFullScreen();
        break;
    case kTYPE::GuidingIllust:
        PlayGuidingAnimation(m_Data);
        StartFullScreen();
        break;
    case kTYPE::StandingSprite:
        PlayStandingSpine(m_Data.IndexNumeric());
        SetSkeletonScale(scale());
        break;
    case kTYPE::Default:
    case kTYPE::StandingSpine:
    case kTYPE::MonsterSpine:
        UpdateSkeletonData();
        PlayLDAnimation(m_Data.Face, m_Data.Body);
        SetSkeletonScale(scale());
        break;
    default: break;
    }
    UpdateScenarioValue(m_Data);
    // A named position goes through DOMoveTo with a small record built here, so that the lookup by
    // type and the slot scaling stay in one place. It runs before UpdateDirection, so a MoveTo in
    // the same step starts from the named position.
    if (m_Data.Poisition != PositionData::kPOSITION::None) {
        CharacterData named;
        named.Duration = 0;
        named.ValueA = std::to_string(static_cast<int>(m_Data.Poisition));
        named.Type = m_Data.Type;
        DOMoveTo(named);
    }
    // The speed is free text. If it is empty or no number, the time scale set earlier stays in
    // force.
    if (float speed = 0; platform::TryParseFloat(Trimmed(m_Data.SpineSpeed), speed)) SetSkeletonTimeScale(speed);
    // The slot's own transform carries the resolution match, apart from the wrappers, so zooms and
    // resets do not disturb it. It is written on every step because a reused slot may change to a
    // type that needs 1.
    const float match = UsesWorldScale(m_Data.Type) ? Character::MatchResolution() : 1;
    CacheTransform()->SetLocalScale({match, match, 1});
    UpdateDirection();
}

void StoryCharacterSlot::UpdateSkeletonData() {
    // The first field tells character skeletons (true) from guiding ones (false), so equal numbers
    // from the two kinds are not taken for the same data.
    const SpineLoadData wanted{true, m_Data.IndexNumeric(), 0};
    if (wanted != m_SkeletonLoadData) {
        // Remembered before loading, so a skeleton that failed to load is not tried again on each
        // following step with the same character. The empty data is still handed on, which
        // replaces the previous skeleton.
        m_SkeletonLoadData = wanted;
        auto data = m_Data.Type == kTYPE::StandingSpine ? ResourcesLoad::LoadSpinePlayableLD(wanted.CharacterIndex)
                                                        : ResourcesLoad::LoadSpineCharacterLD(false, wanted.CharacterIndex);
        if (!data) engine::Log::Warning("story: no skeleton for the character " + m_Data.Identifier() + "; it shows nothing");
        SetSkeletonDataAsset(std::move(data));
    }
    // The skin is set even when the skeleton data was kept.
    SetSkeletonSkin(m_Data.IndexValue);
}

void StoryCharacterSlot::UpdateGuidingData() {
    // A record without an index keeps the guiding skeleton already shown; the new step can still
    // change its animation.
    if (m_Data.IndexValue.empty()) return;
    const SpineLoadData wanted{false, m_Data.IndexNumeric(), m_Data.AnimationNumber()};
    if (wanted == m_SkeletonLoadData) return;
    m_SkeletonLoadData = wanted;
    auto data = ResourcesLoad::LoadSpineGuidingStory(wanted.CharacterIndex, wanted.AnimationNumber);
    if (!data) engine::Log::Warning("story: no skeleton for the character " + m_Data.Identifier() + "; it shows nothing");
    SetSkeletonDataAsset(std::move(data));
}

// Applies the table's offset and scale for this character to the content transform. A character
// without a row keeps the values already there. The position is multiplied by SlotScaling, like
// the other positions in this class; the scale is not.
void StoryCharacterSlot::UpdateScenarioValue(const CharacterData& data) {
    if (!UsesWorldScale(data.Type)) return;
    const ::CharacterData* row = TableManager::Instance()->GetCharacterData(data.IndexNumeric());
    engine::Transform* content = ScenarioValueTransform();
    if (!row || !content) return;
    const ::CharacterData::Scenario scenario = row->GetScenarioValue();
    content->SetLocalPosition(scenario.GetPosition() * SlotScaling());
    content->SetLocalScale(scenario.GetScale());
}

// Looks at every record of the step, not just the first, as a fade may sit in a later one.
bool StoryCharacterSlot::IsNeedEnableRenderTexture() const {
    return std::any_of(m_DirectionDatas.begin(), m_DirectionDatas.end(), [](const CharacterData& d) {
        return d.EffectEnum() == kEFFECT::FadeOut || d.EffectEnum() == kEFFECT::FadeIn;
    });
}

// ---- Effects --------------------------------------------------------------------------------

void StoryCharacterSlot::UpdateDirection() {
    m_Sequence = engine::TweenEngine::CreateSequence();
    bool joined = false;
    for (const CharacterData& r : m_DirectionDatas) {
        // Skips the effect before it is built, because building some of them already moves a
        // wrapper: DOMoveFromTo, for one, jumps to its start position.
        if (Constants::IsCensored() && r.CENSORED && kCENSORED_PASS_EFFECT.contains(r.EffectEnum())) continue;
        const float d = GetDurarionOrDefault(r);
        engine::TweenPtr tween;
        engine::SequencePtr sequence;
        switch (r.EffectEnum()) {
        case kEFFECT::FadeOut: tween = DOFade(r, kTWEEN_WAY::Out); break;
        case kEFFECT::FadeIn: tween = DOFade(r, kTWEEN_WAY::In); break;
        case kEFFECT::Zoom: tween = DOZoom(r); break;
        case kEFFECT::BlackOut: sequence = DOBlack(r, kTWEEN_BLACK::Out, m_DefaultTweenEase); break;
        case kEFFECT::BlackIn: sequence = DOBlack(r, kTWEEN_BLACK::In, m_DefaultTweenEase); break;
        // The 0 makes DOBlack set the colour at once, whatever duration the record has.
        case kEFFECT::Black: sequence = DOBlack(r, kTWEEN_BLACK::Out, m_DefaultTweenEase, 0); break;
        case kEFFECT::Deactive: sequence = DOBlack(r, kTWEEN_BLACK::Deactive, m_DefaultTweenEase); break;
        case kEFFECT::MoveFromTo: tween = DOMoveFromTo(r); break;
        case kEFFECT::MoveTo: tween = DOMoveTo(r); break;
        // Off-screen moves hand back no tween. They run as routines of their own, which is why
        // IsEnableDirection and FinishDirection look in two places.
        case kEFFECT::MoveOutsideVer: DOMoveToOutside(r, r.Vertical()); break;
        case kEFFECT::MoveOutsideHor: DOMoveToOutside(r, r.Horizontal()); break;
        case kEFFECT::ShakeJump: sequence = DOShakeJump(r); break;
        case kEFFECT::ShakeNormal: sequence = DONormalShake(r); break;
        case kEFFECT::Reset: sequence = DOReset(r); break;
        case kEFFECT::ScaleMoveRotate: sequence = DOScaleMoveRotate(r); break;
        default: break;
        }
        if (tween) {
            tween->SetEase(m_DefaultTweenEase);
            m_Sequence->Join(tween);
            joined = true;
        } else if (sequence) {
            // A sequence without duration is completed on the spot, so its result shows in this
            // step without waiting for m_Sequence to advance.
            if (d != 0) {
                m_Sequence->Join(sequence);
                joined = true;
            } else {
                sequence->Complete(true);
            }
        }
    }
    // With nothing joined, m_Sequence must not linger, or an empty sequence could be taken for a
    // running direction.
    if (!joined) std::exchange(m_Sequence, nullptr)->Kill();
}

// Only the alpha of endColor is used. Reading and writing go through the virtual alpha methods, so
// the same tween serves skeletons and illustrations. The captured reference and the link to the
// scene object cover a slot that goes away mid-fade.
engine::TweenPtr StoryCharacterSlot::DOFadeSkeleton(engine::Color endColor, float duration) {
    engine::Ref<StoryCharacterSlot> self(this);
    return engine::TweenEngine::To<float>([self] { return self ? self->GetSkeletonAlpha() : 0.0f; },
                                          [self](float a) {
                                              if (self) self->SetSkeletonAlpha(a);
                                          },
                                          endColor.a, duration)
        ->SetLink(CacheGameObject());
}

engine::TweenPtr StoryCharacterSlot::DOColorSkeleton(engine::Color endColor, float duration) {
    engine::Ref<StoryCharacterSlot> self(this);
    return engine::TweenEngine::To<engine::Color>([self] { return self ? self->GetSkeletonColor() : engine::Color::White(); },
                                                  [self](engine::Color c) {
                                                      if (self) self->SetSkeletonColor(c);
                                                  },
                                                  endColor, duration)
        ->SetLink(CacheGameObject());
}

engine::TweenPtr StoryCharacterSlot::DOFade(const CharacterData& data, kTWEEN_WAY way) {
    const bool in = way == kTWEEN_WAY::In;
    // The starting alpha is set right away, so a fade in begins at kFADE_OUT and a fade out at
    // kFADE_IN, whatever the alpha was before.
    SetSkeletonAlpha(in ? kFADE_OUT : kFADE_IN);
    engine::Color end = GetSkeletonColor();
    end.a = in ? kFADE_IN : kFADE_OUT;
    return DOFadeSkeleton(end, GetDurarionOrDefault(data));
}

engine::TweenPtr StoryCharacterSlot::DOZoom(const CharacterData& data) {
    engine::Transform* wrapper = Wrapper(kEFFECT::Zoom);
    if (!wrapper) return nullptr;
    const float v = data.VALUE();
    return engine::DOScale(wrapper, engine::Vector3{v, v, 1}, GetDurarionOrDefault(data));
}

engine::TweenPtr StoryCharacterSlot::DOMoveFromTo(const CharacterData& data) {
    engine::Transform* wrapper = Wrapper(kEFFECT::MoveFromTo);
    if (!wrapper) return nullptr;
    const float s = SlotScaling();
    const engine::Vector3 begin = data.BeginPos() * s;
    const engine::Vector3 end = data.EndPos() * s;
    // The start position is applied when the tween is built, so the character does not show at its
    // old place first.
    wrapper->SetAnchoredPosition({begin.x, begin.y});
    return engine::DOLocalMove(wrapper, {end.x, end.y, 0}, GetDurarionOrDefault(data));
}

engine::TweenPtr StoryCharacterSlot::DOMoveTo(const CharacterData& data) {
    engine::Transform* wrapper = Wrapper(kEFFECT::MoveFromTo);
    if (!wrapper) return nullptr;
    // Slot numbers have a meaning only within a list, and the type picks the list. Types other
    // than MonsterSpine and GuidingSpine, GuidingIllust included, use the standing positions.
    const std::vector<PositionData>& list = data.Type == kTYPE::MonsterSpine   ? m_MonsterPositions
                                            : data.Type == kTYPE::GuidingSpine ? m_GuidingPositions
                                                                               : m_StandingPositions;
    // The value is cut to a whole number, so 3.7 looks for slot 3. If that entry has x = 200 and
    // SlotScaling is 0.5, the target x is 100.
    const int slot = static_cast<int>(data.VALUE());
    auto p = std::find_if(list.begin(), list.end(), [&](const PositionData& e) { return static_cast<int>(e.SLOT) == slot; });
    if (p == list.end()) {
        engine::Log::Warning("story: no character position " + std::to_string(slot) + " for " + data.Identifier() + ", kept in place");
        return nullptr;
    }
    const engine::Vector3 to = p->POS * SlotScaling();
    const float d = GetDurarionOrDefault(data);
    // Without a duration the wrapper is placed here and null is returned, so UpdateDirection has
    // nothing to join.
    if (d == 0) {
        wrapper->SetLocalPosition(to);
        return nullptr;
    }
    return engine::DOLocalMove(wrapper, to, d)->SetEase(m_DefaultTweenEase);
}

// A negative duration means the record's own Duration. If the colour already has the wanted
// brightness, the sequence comes back empty; with a duration of 0 the colour is set here and it is
// empty as well.
engine::SequencePtr StoryCharacterSlot::DOBlack(const CharacterData& data, kTWEEN_BLACK way, engine::kEASE tweenEase, float duration) {
    const float d = duration < 0 ? data.Duration : duration;
    const float b = way == kTWEEN_BLACK::Out ? kBLACK_OUT : way == kTWEEN_BLACK::Deactive ? m_DeactiveBrightness : kBLACK_IN;
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    const engine::Color c = GetSkeletonColor();
    if (std::fabs(ColorExtension::GetBrightness(c) - b) <= std::numeric_limits<float>::denorm_min()) return sequence;
    const engine::Color target = ColorExtension::PreviewBrightness(c, b);
    if (d != 0) sequence->Join(DOColorSkeleton(target, d)->SetEase(tweenEase));
    else SetSkeletonColor(target);
    return sequence;
}

// The jump runs on a helper transform and each update copies its offset to the wrapper, because
// DOLocalJump hops vertically and the shake may have to go sideways. The larger component of
// BeginPos picks the axis, a tie going to vertical. With (30, 10) and SlotScaling 1 the power is
// 30; a helper offset of (0, 12) is swapped to (12, 0) and moves the wrapper 12 along x.
engine::SequencePtr StoryCharacterSlot::DOShakeJump(const CharacterData& data) {
    engine::Transform* wrapper = Wrapper(kEFFECT::ShakeJump);
    engine::Transform* helper = m_ShakeTweenHelper.Get();
    if (!wrapper || !helper) return nullptr;
    const engine::Vector3 begin = data.BeginPos();
    const bool alongX = std::fabs(begin.x) > std::fabs(begin.y);
    const float power = (alongX ? begin.x : begin.y) * SlotScaling();
    const engine::Vector3 p0 = wrapper->LocalPosition();
    // The helper starts where the wrapper is, since the offset is measured from p0. A stale helper
    // position would show as a jump on the first update.
    helper->SetLocalPosition(p0);
    engine::Ref<engine::Transform> w(wrapper), h(helper);
    engine::SequencePtr jump = engine::DOLocalJump(helper, p0, power, data.ShakeCount(), GetDurarionOrDefault(data), false);
    jump->SetEase(engine::kEASE::OutSine);
    jump->OnUpdate([w, h, p0, alongX] {
        if (!w || !h) return;
        engine::Vector3 offset = h->LocalPosition() - p0;
        if (alongX) std::swap(offset.x, offset.y);
        w->SetAnchoredPosition({p0.x + offset.x, p0.y + offset.y});
    });
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(jump);
    return sequence;
}

engine::SequencePtr StoryCharacterSlot::DONormalShake(const CharacterData& data) {
    engine::Transform* wrapper = Wrapper(kEFFECT::ShakeNormal);
    if (!wrapper) return nullptr;
    // Half of BeginPos is the strength on each axis: (20, 10) with SlotScaling 1 shakes by (10,
    // 5).
    const engine::Vector3 strength = data.BeginPos() * SlotScaling() * 0.5f;
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(engine::DOShakeAnchorPos(wrapper, GetDurarionOrDefault(data), engine::Vector2{strength.x, strength.y},
                                            data.ShakeCount(), 0, false, true)
                       ->SetEase(m_ShakeTweenEase));
    return sequence;
}

// Takes colour, alpha and every wrapper back to rest over the same duration. The slot's own
// transform and the scenario values are left alone, as they belong to the step's setup.
engine::SequencePtr StoryCharacterSlot::DOReset(const CharacterData& data) {
    const float d = GetDurarionOrDefault(data);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(DOFadeSkeleton(engine::Color::White(), d));
    sequence->Join(DOColorSkeleton(engine::Color::White(), d));
    for (kEFFECT effect : m_TweenUsedTransform)
        if (engine::Transform* t = Wrapper(effect)) {
            sequence->Join(engine::DOLocalMove(t, {0, 0, 0}, d));
            sequence->Join(engine::DOScale(t, 1.0f, d));
            sequence->Join(engine::DOLocalRotate(t, {0, 0, 0}, d));
        }
    sequence->SetEase(m_DefaultTweenEase);
    return sequence;
}

// Moves, turns and zooms together, each on a separate wrapper so the three tweens never write to
// the same transform. The position uses the MoveFromTo wrapper, so a later move continues from
// where this one ends. If there is no zoom wrapper, the other two still play.
engine::SequencePtr StoryCharacterSlot::DOScaleMoveRotate(const CharacterData& data) {
    engine::Transform* move = Wrapper(kEFFECT::MoveFromTo);
    engine::Transform* rotate = Wrapper(kEFFECT::ScaleMoveRotate);
    if (!move || !rotate) return nullptr;
    const float d = GetDurarionOrDefault(data);
    const engine::Vector3 end = data.EndPos() * SlotScaling();
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(engine::DOLocalMove(move, {end.x, end.y, 0}, d)->SetEase(engine::kEASE::OutSine));
    sequence->Join(engine::DOLocalRotate(rotate, data.Rotation().EulerAngles(), d)->SetEase(m_DefaultTweenEase));
    if (engine::TweenPtr zoom = DOZoom(data)) sequence->Join(zoom->SetEase(engine::kEASE::Linear));
    return sequence;
}

// ---- Off-screen moves ---------------------------------------------------------------------

StoryCharacterSlot::OutsideMove StoryCharacterSlot::MakeOutsideMove(const CharacterData& data, engine::Vector2 direction) const {
    OutsideMove move;
    move.Direction = direction;
    move.Size = GetSkeletonSize();
    if (CanvasManager::HasInstance())
        if (engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvasStoryBackward))
            move.CanvasSize = canvas->GetTransform()->SizeDelta();
    if (engine::Transform* graphic = GetSkeletonTransform()) move.GraphicScale = graphic->LocalScale();
    else move.GraphicScale = {1, 1, 1};
    if (engine::Transform* zoom = Wrapper(kEFFECT::Zoom)) move.ZoomScale = zoom->LocalScale().x;
    if (engine::Transform* wrapper = Wrapper(kEFFECT::MoveFromTo)) move.From = wrapper->AnchoredPosition();
    move.Duration = GetDurarionOrDefault(data);
    return move;
}

void StoryCharacterSlot::PlaceOutside(const OutsideMove& move, float t) {
    engine::Transform* wrapper = Wrapper(kEFFECT::MoveFromTo);
    if (!wrapper) return;
    // A move without duration counts as finished, so e is 1 and the wrapper goes straight to its
    // goal.
    const float e = move.Duration > 0 ? engine::Clamp01(engine::EaseManager::Evaluate(m_DefaultTweenEase, t, move.Duration, 0, 0)) : 1;
    // Avoids a division by zero when the character is zoomed down to nothing.
    const float zoom = move.ZoomScale != 0 ? move.ZoomScale : 1;
    engine::Vector2 p1 = move.From;
    // Along the chosen axis the goal is half of margin, picture and canvas together, measured from
    // the centre. With canvas width 1920, size 800, graphic scale 0.5, zoom 1 and SlotScaling 1,
    // moving right gives (kOUTSIDE_OFFSET + 400 + 1920) / 2. An axis with direction 0 keeps its
    // start value.
    if (move.Direction.x != 0)
        p1.x = move.Direction.x * (kOUTSIDE_OFFSET + move.Size.x * move.GraphicScale.x / zoom + move.CanvasSize.x) * 0.5f * SlotScaling();
    if (move.Direction.y != 0)
        p1.y = move.Direction.y * (kOUTSIDE_OFFSET + move.Size.y * move.GraphicScale.y / zoom + move.CanvasSize.y) * 0.5f * SlotScaling();
    wrapper->SetAnchoredPosition({move.From.x + (p1.x - move.From.x) * e, move.From.y + (p1.y - move.From.y) * e});
}

engine::RoutineHandle StoryCharacterSlot::DOMoveToOutside(const CharacterData& data, engine::Vector2 direction) {
    const OutsideMove move = MakeOutsideMove(data, direction);
    if (move.Duration == 0) {
        PlaceOutside(move, move.Duration);
        return {};
    }
    const int id = ++m_NextActionId;
    engine::Ref<StoryCharacterSlot> self(this);
    // The action is registered before the routine starts, because the routine removes it by id
    // when it ends. FinishDirection runs it to put the character at its goal at once.
    m_CoroutineCompleteActions.push_back({id, [self, move, id] {
                                              if (!self) return;
                                              self->PlaceOutside(move, move.Duration);
                                              self->m_Coroutines.erase(id);
                                          }});
    engine::RoutineHandle handle = StartRoutine(RunOutside(id, move));
    // If the routine has already ended inside StartRoutine, its action is gone, and storing the
    // handle would leave an entry that nothing removes.
    if (std::any_of(m_CoroutineCompleteActions.begin(), m_CoroutineCompleteActions.end(), [id](const auto& a) { return a.Id == id; }))
        m_Coroutines[id] = handle;
    return handle;
}

// Takes the move by value on purpose: the routine lives on over many frames, long after the
// caller's copy is gone.
engine::Routine StoryCharacterSlot::RunOutside(int id, OutsideMove move) {
    float t = 0;
    while (t < move.Duration) {
        PlaceOutside(move, t);
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    // Removing the action is what makes IsEnableDirection stop counting this move as running.
    m_CoroutineCompleteActions.remove_if([id](const CompleteAction& a) { return a.Id == id; });
    m_Coroutines.erase(id);
}

// ---- Finishing and disposal ----------------------------------------------------------------

void StoryCharacterSlot::FinishDirection() {
    if (m_Sequence && m_Sequence->IsActive() && m_Sequence->IsPlaying()) {
        // The local pointer keeps the sequence alive until Kill, even if m_Sequence changes while
        // it completes.
        engine::SequencePtr sequence = m_Sequence;
        sequence->Complete(true);
        sequence->Kill();
    }
    // The list is moved out first, so nothing done by the actions can alter it during the loop.
    const auto actions = std::exchange(m_CoroutineCompleteActions, {});
    for (const CompleteAction& a : actions) {
        // The routine is stopped before its action runs; otherwise it could move the wrapper back
        // on a later frame. The action also erases the entry, so the iterator is not used after
        // it.
        if (auto it = m_Coroutines.find(a.Id); it != m_Coroutines.end() && it->second) it->second->Stop();
        if (a.Action) a.Action();
    }
    m_Coroutines.clear();
}

// True while the step's effects are still running, either in the sequence or as an off-screen
// move.
bool StoryCharacterSlot::IsEnableDirection() const {
    return (m_Sequence && m_Sequence->IsActive() && m_Sequence->IsPlaying()) || !m_CoroutineCompleteActions.empty();
}

void StoryCharacterSlot::DisposeObject() {
    CacheTransform()->SetLocalScale({1, 1, 1});
    if (engine::Transform* content = ScenarioValueTransform()) {
        content->SetLocalScale({1, 1, 1});
        content->SetLocalPosition({0, 0, 0});
    }
    // Must come before the wrappers are reset: finishing writes the final positions of the
    // effects, which would otherwise remain on a slot taken into use again.
    FinishDirection();
    m_Sequence = nullptr;
    for (const auto& ref : m_Emotions)
        if (CharacterEmotion* e = ref.Get()) e->DisposeObject();
    for (const auto& ref : m_LoopingEmotions)
        if (CharacterEmotion* e = ref.Get()) {
            e->Stop();
            e->DisposeObject();
        }
    m_Emotions.clear();
    m_LoopingEmotions.clear();
    if (engine::SceneObject* root = m_SkeletonRootObject.Get()) root->SetActive(false);
    for (kEFFECT effect : m_TweenUsedTransform) ResetLocal(Wrapper(effect));
    // Forgetting the loaded data makes the next use set its skeleton afresh, even for the same
    // character.
    m_SkeletonLoadData = SpineLoadData{};
    ResetLocal(CacheTransform());
    m_Data = CharacterData{};
    m_DirectionDatas.clear();
}

} // namespace Brackwen::StoryMode
