/*
 * Turns the background records of a story step into pictures with running transitions.
 * Background::PlayDirection groups the records by identifier, finds or pops a slot for each group
 * and hands it the records through UpdateUI, where BackgroundSlot joins one tween per record into
 * m_Sequence. Some tweens change the image's alpha or colour, others the wrapper transforms around
 * it, so a wrapper's zoom or position carries over to the next step while its slot is kept.
 * FinishCheck then polls the slots and ends the layer's direction once none of them is still
 * directing. Slots that a step no longer names are disposed after the new transitions are built.
 */
#include "client/story/Background.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/DOTweenExtension.h"
#include "client/foundation/ui/ImageExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/StoryManager.h"
#include "client/story/StorySlots.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ContentSizeFitter.h"

namespace Brackwen::StoryMode {

namespace {
// Anchors at both corners with zero offsets make the rect follow its parent's size. Null and
// non-rect transforms are left alone.
void Stretch(engine::Transform* t) {
    if (!t || !t->IsRect()) return;
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetOffsetMin({0, 0});
    t->SetOffsetMax({0, 0});
    t->SetSizeDelta({0, 0});
}

// Leaves the anchors as they are, so on a stretched rect a zero size delta means the parent's full
// size.
void ResetLocal(engine::Transform* t) {
    if (!t) return;
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::Identity());
    if (t->IsRect()) t->SetSizeDelta({0, 0});
}

// Wraps an angle into one turn: -90 becomes 270 and 370 becomes 10.
float Normalized(float degrees) { return engine::Repeat(degrees, 360); }
} // namespace

// ---- BackgroundSlot -----------------------------------------------------------------------

BackgroundSlot::BackgroundSlot() { m_TweenUsedTransform = {kEFFECT::ZoomWithMove, kEFFECT::Shake}; }

// UpdateUI calls this for every step, so the early return keeps the chain from being built again.
// The base call comes first because the loop stretches the wrappers it has made.
void BackgroundSlot::InitializeTween() {
    if (m_TweenTransforms) return;
    DirectionSlot::InitializeTween();
    for (kEFFECT effect : m_TweenUsedTransform) Stretch(Wrapper(effect));
    if (engine::Transform* root = m_RootTransform.Get(); root && root->IsRect()) root->SetSizeDelta({0, 0});
}

// Null when the chain isn't built yet, when the effect has no wrapper, or when the wrapper is
// gone.
engine::Transform* BackgroundSlot::Wrapper(kEFFECT effect) const {
    if (!m_TweenTransforms) return nullptr;
    auto it = m_TweenTransforms->find(effect);
    return it == m_TweenTransforms->end() ? nullptr : it->second.Get();
}

engine::Vector3 BackgroundSlot::Position() const {
    engine::Transform* t = Wrapper(kEFFECT::ZoomWithMove);
    if (!t) return {};
    const engine::Vector2 p = t->AnchoredPosition();
    return {p.x, p.y, 0};
}

void BackgroundSlot::SetPosition(engine::Vector3 value) {
    if (engine::Transform* t = Wrapper(kEFFECT::ZoomWithMove)) t->SetAnchoredPosition({value.x, value.y});
}

// Reads back within one turn, so SetRotation(-90) gives 270 here. Without a wrapper it is 0.
float BackgroundSlot::Rotation() const {
    engine::Transform* t = Wrapper(kEFFECT::ZoomWithMove);
    return t ? Normalized(t->EulerAngles().z) : 0;
}

void BackgroundSlot::SetRotation(float degrees) {
    if (engine::Transform* t = Wrapper(kEFFECT::ZoomWithMove)) t->SetRotation(engine::Quaternion::Euler({0, 0, degrees}));
}

// The x scale stands for the whole, since the zooms here give x and y the same value. Without a
// wrapper it is 1.
float BackgroundSlot::Scale() const {
    engine::Transform* t = Wrapper(kEFFECT::ZoomWithMove);
    return t ? t->LocalScale().x : 1;
}

void BackgroundSlot::SetScale(float value) {
    if (engine::Transform* t = Wrapper(kEFFECT::ZoomWithMove)) t->SetLocalScale({value, value, value});
}

// DOFade switches the fitter off while the slot wears another slot's copied size, and on again
// when its own picture comes in.
void BackgroundSlot::SetFitter(bool enabled) {
    if (PrettySizeMaker* pretty = PrettySize.Get())
        if (engine::AspectRatioFitter* fitter = pretty->RatioFitter()) fitter->SetEnabled(enabled);
}

void BackgroundSlot::UpdateSprite(const std::string& imageName) {
    engine::Image* image = Image.Get();
    if (!image || imageName.empty()) return;
    if (const auto& shown = image->GetSprite(); shown && shown->Name() == imageName) return;
    std::shared_ptr<engine::Sprite> sprite = StoryManager::Instance()->BackgroundSprite(imageName);
    // A picture that can't be found disables the image as well as emptying it; the next one that
    // is found enables it again.
    if (!sprite) {
        ResourcesLoad::SetEmptySprite(image);
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    image->SetSprite(std::move(sprite));
    MakePrettySize();
}

void BackgroundSlot::MakePrettySize() {
    if (PrettySizeMaker* pretty = PrettySize.Get()) pretty->MakePrettySize();
}

// Copies the image's look and its own transform, but not the wrappers around it: zoom or movement
// held by the other slot's wrappers does not come along.
void BackgroundSlot::SlotCopyFrom(const BackgroundSlot& otherSlot) {
    engine::Image* image = Image.Get();
    const engine::Image* other = otherSlot.Image.Get();
    if (!image || !other) return;
    image->SetSprite(other->GetSprite());
    image->SetMaterial(other->GetMaterial());
    image->SetColor(other->GetColor());
    image->SetEnabled(other->Enabled());
    engine::Transform* to = image->GetSceneObject()->GetTransform();
    const engine::Transform* from = other->GetSceneObject()->GetTransform();
    to->SetSizeDelta(from->SizeDelta());
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalScale(from->LocalScale());
    to->SetLocalRotation(from->LocalRotation());
}

// An empty list returns before anything is touched, so a running transition goes on. Otherwise the
// first record becomes m_Data and each record adds at most one part to the sequence.
void BackgroundSlot::UpdateUI(const std::vector<BackgroundData>& directionDatas) {
    if (directionDatas.empty()) return;
    m_Data = directionDatas.front();
    m_DirectionDatas = directionDatas;
    Stretch(CacheTransform());
    InitializeTween();
    // Has to run while m_Sequence is still the previous step's; after the next line it would act
    // on the new one.
    FinishDirection();
    m_Sequence = engine::TweenEngine::CreateSequence();
    bool built = false;
    for (const BackgroundData& data : directionDatas) {
        engine::TweenPtr tween;
        engine::SequencePtr sequence;
        const auto effect = data.EffectEnum();
        // FadeInOut and FadeOutIn change the picture themselves in the middle or at the end of the
        // fade, so setting it here would show it too early. Values outside 1 to 14 have no case
        // below either.
        if (effect != kEFFECT::FadeInOut && effect != kEFFECT::FadeOutIn && effect != kEFFECT::None &&
            static_cast<int>(effect) >= 1 && static_cast<int>(effect) <= 14)
            UpdateSprite(data.AssetName());
        switch (effect) {
        case kEFFECT::FadeOut: tween = DOFadeOut(data); break;
        case kEFFECT::FadeIn: tween = DOFadeIn(data); break;
        case kEFFECT::FadeInOut: sequence = DOFade(data, m_DefaultTweenEase, kTWEEN_WAY::In); break;
        case kEFFECT::FadeOutIn: sequence = DOFade(data, m_DefaultTweenEase, kTWEEN_WAY::Out); break;
        case kEFFECT::Flicker: sequence = DOFlicker(data); break;
        case kEFFECT::Zoom: tween = DOZoom(data); break;
        case kEFFECT::Zoom3Step: sequence = DOZoom3Step(data, m_DefaultTweenEase); break;
        // The value is a turn about the x axis for HorizontalRotate and about the y axis for
        // VerticalRotate.
        case kEFFECT::HorizontalRotate: tween = DORotate(data, {data.VALUE(), 0, 0}); break;
        case kEFFECT::VerticalRotate: tween = DORotate(data, {0, data.VALUE(), 0}); break;
        case kEFFECT::Reset: sequence = DOReset(data, m_DefaultTweenEase); break;
        case kEFFECT::LookLeft: tween = DOLook(data, kLOOK_DIRECTION::Left); break;
        case kEFFECT::LookRight: tween = DOLook(data, kLOOK_DIRECTION::Right); break;
        case kEFFECT::ZoomWithMove: sequence = DOZoomWithMove(data, m_DefaultTweenEase); break;
        case kEFFECT::Shake: sequence = DOShake(data, m_DefaultTweenEase); break;
        default: break;
        }
        // At most one of the two is set. Both are null for None, for an unknown effect, or when
        // the builder lacked its image or wrapper, and the record is then skipped.
        engine::TweenPtr part = tween ? tween : std::static_pointer_cast<engine::Tween>(sequence);
        if (!part) continue;
        built = true;
        // A zero duration is applied at once, callbacks included, instead of being joined. Later
        // records are built after it, so a Zoom3Step following an instant zoom starts from the
        // zoomed scale. It still counts as built, which keeps the fallback below from running.
        if (GetDurarionOrDefault(data) == 0) {
            part->Complete(true);
            continue;
        }
        // Single tweens get their ease here; the sequence builders have already applied it to
        // their parts.
        if (tween) tween->SetEase(m_DefaultTweenEase);
        m_Sequence->Join(part);
    }
    // With no transition at all the first record's picture is simply shown. m_Sequence is cleared
    // before the kill, so the slot no longer holds a sequence that has ended.
    if (!built) {
        engine::SequencePtr empty = std::exchange(m_Sequence, nullptr);
        empty->Kill();
        UpdateSprite(directionDatas.front().AssetName());
        return;
    }
    // The callback runs later, when the slot may be gone, so it holds a reference it can check
    // instead of a bare this.
    engine::Ref<BackgroundSlot> self(this);
    m_Sequence->OnComplete([self] {
        if (BackgroundSlot* slot = self.Get()) slot->FinishDirection();
    });
}

// Alpha is set to 1 right away, so the fade covers the full range whatever an earlier effect left
// behind. DOFadeIn does the same from 0.
engine::TweenPtr BackgroundSlot::DOFadeOut(const BackgroundData& data) {
    engine::Image* image = Image.Get();
    if (!image) return nullptr;
    ImageExtension::SetAlpha(*image, kFADE_IN);
    return engine::DOFade(image, kFADE_OUT, GetDurarionOrDefault(data));
}

engine::TweenPtr BackgroundSlot::DOFadeIn(const BackgroundData& data) {
    engine::Image* image = Image.Get();
    if (!image) return nullptr;
    ImageExtension::SetAlpha(*image, kFADE_OUT);
    return engine::DOFade(image, kFADE_IN, GetDurarionOrDefault(data));
}

// The value is the final scale, not a factor on the current one: from 1.2 with a value of 1.5 the
// picture ends at 1.5. Depth stays at 1.
engine::TweenPtr BackgroundSlot::DOZoom(const BackgroundData& data) {
    const float v = data.VALUE();
    return engine::DOScale(Wrapper(kEFFECT::ZoomWithMove), engine::Vector3{v, v, 1}, GetDurarionOrDefault(data));
}

// The turn is added to the present angles, each first wrapped into one turn. A wrapper at x = -10
// counts as 350, so a value of 20 gives a target of 370.
engine::TweenPtr BackgroundSlot::DORotate(const BackgroundData& data, engine::Vector3 rotation) {
    engine::Transform* wrapper = Wrapper(kEFFECT::ZoomWithMove);
    if (!wrapper) return nullptr;
    const engine::Vector3 e = wrapper->LocalEulerAngles();
    const engine::Vector3 to{Normalized(e.x) + rotation.x, Normalized(e.y) + rotation.y, Normalized(e.z) + rotation.z};
    return engine::DOLocalRotate(wrapper, to, GetDurarionOrDefault(data));
}

// The picture moves against the look. With a value of 200, Left (1) shifts it by +200 and brings
// its left part into view, while Right (-1) shifts it by -200.
engine::Vector3 BackgroundSlot::GetLookPosition(const BackgroundData& data, kLOOK_DIRECTION direction) const {
    return {data.VALUE() * static_cast<float>(static_cast<int>(direction)), 0, 0};
}

// A negative duration means the record's own; 0 is taken as given. The target is relative to the
// position at the time of the call, so two finished looks of 200 to the left add up to 400.
engine::TweenPtr BackgroundSlot::DOLook(const BackgroundData& data, kLOOK_DIRECTION lookDirection, float duration) {
    engine::Transform* wrapper = Wrapper(kEFFECT::ZoomWithMove);
    if (!wrapper) return nullptr;
    const float d = duration < 0 ? GetDurarionOrDefault(data) : duration;
    return engine::DOLocalMove(wrapper, wrapper->LocalPosition() + GetLookPosition(data, lookDirection), d);
}

// Each fade takes half the duration, 1 second of 2. Out goes to alpha 0, swaps the picture unseen
// and returns to 1. In goes to 1, then to 0, and swaps last, so it ends transparent with the new
// picture in place.
engine::SequencePtr BackgroundSlot::DOFade(const BackgroundData& data, engine::kEASE ease, kTWEEN_WAY firstFade) {
    engine::Image* image = Image.Get();
    if (!image) return nullptr;
    const float half = GetDurarionOrDefault(data) * 0.5f;
    BackgroundSlot* replaced = nullptr;
    // ValueA may name another slot whose picture this one takes over, so that the fade starts from
    // what that slot shows. An empty or unknown name, or the slot itself, skips the copy.
    if (Background* layer = UIInstanceManager::Instance()->GetObject<Background>();
        layer && layer->TryGetSlot(data.ValueA, replaced) && replaced && replaced != this) {
        SetFitter(false);
        SlotCopyFrom(*replaced);
    }
    engine::Ref<BackgroundSlot> self(this);
    // Copied by value because the swap runs long after the record passed in may be gone.
    const std::string asset = data.AssetName();
    auto swap = [self, asset] {
        if (BackgroundSlot* slot = self.Get()) {
            slot->SetFitter(true);
            slot->UpdateSprite(asset);
        }
    };
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    if (firstFade == kTWEEN_WAY::Out) {
        sequence->Append(engine::DOFade(image, kFADE_OUT, half)->SetEase(ease));
        sequence->AppendCallback(swap);
        sequence->Append(engine::DOFade(image, kFADE_IN, half)->SetEase(ease));
    } else {
        sequence->Append(engine::DOFade(image, kFADE_IN, half)->SetEase(ease));
        sequence->Append(engine::DOFade(image, kFADE_OUT, half)->SetEase(ease));
        sequence->AppendCallback(swap);
    }
    return sequence;
}

engine::SequencePtr BackgroundSlot::DOFlicker(const BackgroundData& data) {
    engine::Image* image = Image.Get();
    if (!image) return nullptr;
    // The flicker goes to the opposite alpha: 1 flickers towards 0, and 0.3 towards 0.7.
    const float alpha = image->Alpha();
    engine::SequencePtr sequence =
        ImageExtension::DOFliker(*image, std::fabs(alpha - 1), ImageExtension::FlikerCount(data.VALUE(), "story"), data.Duration, 0);
    if (sequence) sequence->SetEase(m_DefaultTweenEase);
    return sequence;
}

// Three equal scale steps of 30% of the duration each, then a 5% pause. From 1 to 1.6 in 2 seconds
// the stops are 1.2, 1.4 and 1.6, at 0.6 seconds apiece, plus 0.1 of waiting: 1.9 in all.
engine::SequencePtr BackgroundSlot::DOZoom3Step(const BackgroundData& data, engine::kEASE ease) {
    engine::Transform* wrapper = Wrapper(kEFFECT::ZoomWithMove);
    if (!wrapper) return nullptr;
    const float d = GetDurarionOrDefault(data);
    const float from = wrapper->LocalScale().x;
    const float to = data.VALUE();
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    for (int k = 1; k <= kZOOM_3STEP; ++k) {
        const float f = from + (to - from) * static_cast<float>(k) / kZOOM_3STEP;
        sequence->Append(engine::DOScale(wrapper, engine::Vector3{f, f, f}, d * 0.3f)->SetEase(ease));
    }
    sequence->AppendInterval(d * 0.05f);
    return sequence;
}

engine::SequencePtr BackgroundSlot::DOReset(const BackgroundData& data, engine::kEASE ease) {
    engine::Transform* wrapper = Wrapper(kEFFECT::ZoomWithMove);
    engine::Image* image = Image.Get();
    if (!wrapper || !image) return nullptr;
    const float d = GetDurarionOrDefault(data);
    engine::Ref<engine::Image> imageRef(image);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    // The material is dropped when the sequence starts rather than when it is built, so the
    // present look holds until then.
    sequence->OnStart([imageRef] {
        if (engine::Image* i = imageRef.Get()) i->SetMaterial(nullptr);
    });
    // White also brings alpha back to 1, so a faded picture becomes visible again during the
    // reset.
    sequence->Join(engine::DOColor(image, engine::Color::White(), d)->SetEase(ease));
    sequence->Join(engine::DOSizeDelta(wrapper, {0, 0}, d)->SetEase(ease));
    sequence->Join(engine::DOLocalMove(wrapper, {0, 0, 0}, d)->SetEase(ease));
    sequence->Join(engine::DOScale(wrapper, 1.0f, d)->SetEase(ease));
    sequence->Join(engine::DOLocalRotate(wrapper, {0, 0, 0}, d)->SetEase(ease));
    return sequence;
}

engine::SequencePtr BackgroundSlot::DOZoomWithMove(const BackgroundData& data, engine::kEASE ease) {
    engine::Transform* wrapper = Wrapper(kEFFECT::ZoomWithMove);
    if (!wrapper) return nullptr;
    const float d = GetDurarionOrDefault(data);
    const engine::Vector3 begin = data.BeginPos();
    const engine::Vector3 end = data.EndPos();
    engine::Ref<engine::Transform> ref(wrapper);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    // The jump to the begin position waits for the start, so building the sequence doesn't move
    // the picture. Depth is flattened to 0 at both ends.
    sequence->OnStart([ref, begin] {
        if (engine::Transform* t = ref.Get()) t->SetLocalPosition({begin.x, begin.y, 0});
    });
    sequence->Join(DOZoom(data)->SetEase(ease));
    sequence->Join(engine::DOLocalMove(wrapper, {end.x, end.y, 0}, d)->SetEase(ease));
    return sequence;
}

engine::SequencePtr BackgroundSlot::DOShake(const BackgroundData& data, engine::kEASE ease) {
    engine::Transform* wrapper = Wrapper(kEFFECT::Shake);
    if (!wrapper) return nullptr;
    const float d = GetDurarionOrDefault(data);
    const float v = data.VALUE();
    // The size is read before the wrapper grows, as it is the value the second tween returns to.
    // With a size delta of 0 and a value of 30, the rect is 30 larger each way at once and shrinks
    // back to 0 over the shake.
    const engine::Vector2 size = wrapper->SizeDelta();
    wrapper->SetSizeDelta({size.x + v, size.y + v});
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->Join(engine::DOShakePosition(wrapper, d, engine::Vector3{v, v, 0}, m_ShakeCount, 90, false, true)->SetEase(ease));
    sequence->Join(engine::DOSizeDelta(wrapper, size, d)->SetEase(DOTweenExtension::InverseEase(ease)));
    return sequence;
}

// The slot may be popped again for any other background, so picture, material, colour and
// transforms all go back to plain values before the push. FinishDirection comes first, so the
// sequence is dealt with before those values are set.
void BackgroundSlot::DisposeObject() {
    FinishDirection();
    m_Sequence = nullptr;
    if (engine::Image* image = Image.Get()) {
        ResourcesLoad::SetEmptySprite(image);
        image->SetMaterial(nullptr);
        image->SetColor(engine::Color::White());
        ResetLocal(image->GetSceneObject()->GetTransform());
    }
    // The wrappers stay anchored to their parents, which matters because InitializeTween won't
    // stretch them again when the slot is reused.
    for (kEFFECT effect : m_TweenUsedTransform) ResetLocal(Wrapper(effect));
    // Without a pool, or without a pool entry for this type, the slot is just hidden.
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<BackgroundSlot>()) Pooling::Instance()->Push(this);
    else Hide();
}

// ---- Background ---------------------------------------------------------------------------

void Background::Initialization() {
    m_Slots.clear();
    PrefabCreator::CreatePoolBundle<BackgroundSlot>(1);
    UIBaseStory::Initialization();
}

// The out parameter is nulled first, so it is defined on every path. An entry whose slot is gone
// counts as not found, and PlayDirection then replaces it.
bool Background::TryGetSlot(const std::string& identifier, BackgroundSlot*& slot) const {
    slot = nullptr;
    if (identifier.empty()) return false;
    auto it = m_Slots.find(identifier);
    if (it == m_Slots.end()) return false;
    slot = it->second.Get();
    return slot != nullptr;
}

// Walks the children because m_Slots is sorted by identifier, not by drawing order. Children that
// are not in m_Slots are left out.
std::vector<BackgroundSlot*> Background::Slots() const {
    std::vector<BackgroundSlot*> slots;
    engine::Transform* root = m_RootTransform.Get();
    if (!root) return slots;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (BackgroundSlot* slot = root->GetChild(i)->GetSceneObject()->GetComponent<BackgroundSlot>()) {
            for (const auto& [id, kept] : m_Slots)
                if (kept.Get() == slot) {
                    slots.push_back(slot);
                    break;
                }
        }
    return slots;
}

void Background::PlayDirection(const std::vector<StoryData>& storyList) {
    // A vector rather than a map, to keep the order in which identifiers first appear: records a,
    // b, a give a with two records, then b with one. New slots are stacked in that order.
    std::vector<std::pair<std::string, std::vector<BackgroundData>>> groups;
    for (const StoryData& row : storyList)
        for (const BackgroundData& record : row.Bg) {
            const std::string id = record.Identifier();
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == id; });
            if (it == groups.end()) groups.emplace_back(id, std::vector<BackgroundData>{record});
            else it->second.push_back(record);
        }
    // A step without background records clears the backgrounds that are showing.
    if (groups.empty()) {
        DisposeBackgroundSlot();
        return;
    }
    // FinishDirection does nothing until this is set.
    m_IsEnableDirection = true;
    engine::Transform* root = m_RootTransform.Get() ? m_RootTransform.Get() : CacheTransform();
    std::set<std::string> used;
    for (const auto& [id, records] : groups) {
        BackgroundSlot* slot = nullptr;
        // A slot kept from an earlier step is used again with its wrappers as they stand and keeps
        // its place in the drawing order.
        if (!TryGetSlot(id, slot)) {
            slot = Pooling::Instance()->Pop<BackgroundSlot>(root);
            // A failed pop skips this group alone; the remaining groups still play.
            if (!slot) {
                engine::Log::Error("story: no background slot template at " + PrefabPaths::GetPath<BackgroundSlot>());
                continue;
            }
            slot->CacheTransform()->SetAsLastSibling();
            m_Slots[id] = slot;
        }
        used.insert(id);
        slot->FinishDirection();
        slot->UpdateUI(records);
        slot->Show();
    }
    // New slots were just added as last siblings, so the overlay has to be moved behind them in
    // the order to be drawn on top again.
    if (engine::Transform* shadow = m_ShadowGradient.Get()) shadow->SetAsLastSibling();
    // Must follow the loop: a fade may copy its starting picture from a slot that this step no
    // longer names, and disposing empties that picture.
    storyslots::DisposeUnused(m_Slots, used);
    // A check left from the previous step would otherwise also end this step's direction.
    if (m_Coroutine.Routine) m_Coroutine.Routine->Stop();
    SetCoroutine(StartRoutine(FinishCheck()));
}

// Ends without waiting a frame if no slot is directing. The routine is cleared before
// FinishDirection, so the finish doesn't find this one still registered.
engine::Routine Background::FinishCheck() {
    while (storyslots::AnyDirecting(m_Slots)) co_await engine::NextFrame();
    ClearCoroutine();
    FinishDirection();
}

void Background::DisposeBackgroundSlot() {
    storyslots::DisposeAll(m_Slots);
}

void Background::FinishDirection() {
    if (m_IsEnableDirection) UIBaseStory::FinishDirection();
}

void Background::Hide() {
    UIBaseStory::Hide();
    // With the picture emptied, UpdateSprite no longer sees the old name as already shown and
    // loads it again when a later step asks for it.
    for (const auto& [id, ref] : m_Slots)
        if (BackgroundSlot* slot = ref.Get())
            if (engine::Image* image = slot->Image.Get()) ResourcesLoad::SetEmptySprite(image);
}

void Background::DisposeObject() {
    // The slots sit under this layer's root, so they are handed back before the layer itself is
    // disposed.
    DisposeBackgroundSlot();
    UIBaseStory::DisposeObject();
}

} // namespace Brackwen::StoryMode
