/*
 * Delivers clip events to behaviours, keeps a process-wide table of named float setters, and turns
 * a clip's time into events or property values. CollectEvents only copies out the events a sweep
 * meets and calls no handler; Dispatch does the calling. Sampling evaluates each curve and passes
 * the value to the setter registered for its property. Setters and target objects are cached by
 * curve index, so an edit of the curves has to drop the setters and take a new edition. Handlers
 * and setters can run code that changes the clip being read, hence the copies and repeated
 * lookups.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {
namespace {

// A stack, because a handler may itself cause another Dispatch: Current() then gives the inner
// event and, once that returns, the outer one again. The pointers lead to locals of the Dispatch
// calls under way.
std::vector<const AnimationEvent*> g_EventStack;

// A long frame over a very short looping clip fires at most this many loops of events.
constexpr int kMAX_CYCLES_PER_FRAME = 100;

struct PropertyRegistry {
    std::unordered_map<std::string, AnimationProperties::Setter> Setters;
    std::unordered_set<std::string> Reported;
    uint64_t Registrations = 0;
};

// Registers one setter per axis, under names such as m_LocalScale.y. A curve drives a single
// float, so the setter reads the whole vector, replaces one component and writes the other two
// back as read.
void AddVectorProperty(PropertyRegistry& r, const std::string& name, Vector3 (*get)(Transform*),
                       void (*set)(Transform*, Vector3)) {
    const char* axes[] = {".x", ".y", ".z"};
    for (int axis = 0; axis < 3; ++axis)
        r.Setters[name + axes[axis]] = [get, set, axis](SceneObject* o, float v) {
            Transform* t = o->GetTransform();
            Vector3 p = get(t);
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
            set(t, p);
        };
}

void AddColorProperty(PropertyRegistry& r, const char* channel, float Color::*field) {
    r.Setters[std::string("m_Color.") + channel] = [field](SceneObject* o, float v) {
        if (auto g = o->GetComponent<Graphic>()) {
            Color c = g->GetColor();
            c.*field = v;
            g->SetColor(c);
        } else if (auto s = o->GetComponent<SpriteRenderer>()) {
            Color c = s->GetColor();
            c.*field = v;
            s->SetColor(c);
        }
    };
}

// Built on first use, so a Register made during another file's static initialization still finds
// the built-in setters in place and can replace them.
PropertyRegistry& Registry() {
    static PropertyRegistry r = [] {
        PropertyRegistry reg;
        AddVectorProperty(
            reg, "m_LocalPosition", [](Transform* t) { return t->LocalPosition(); },
            [](Transform* t, Vector3 v) { t->SetLocalPosition(v); });
        AddVectorProperty(
            reg, "m_LocalScale", [](Transform* t) { return t->LocalScale(); },
            [](Transform* t, Vector3 v) { t->SetLocalScale(v); });
        AddVectorProperty(
            reg, "m_LocalEulerAngles", [](Transform* t) { return t->LocalEulerAngles(); },
            [](Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); });
        AddVectorProperty(
            reg, "m_AnchoredPosition", [](Transform* t) { return Vector3(t->AnchoredPosition()); },
            [](Transform* t, Vector3 v) { t->SetAnchoredPosition(static_cast<Vector2>(v)); });
        AddVectorProperty(
            reg, "m_SizeDelta", [](Transform* t) { return Vector3(t->SizeDelta()); },
            [](Transform* t, Vector3 v) { t->SetSizeDelta(static_cast<Vector2>(v)); });
        reg.Setters["m_IsActive"] = [](SceneObject* o, float v) { o->SetActive(v > 0.5f); };
        AddColorProperty(reg, "r", &Color::r);
        AddColorProperty(reg, "g", &Color::g);
        AddColorProperty(reg, "b", &Color::b);
        AddColorProperty(reg, "a", &Color::a);
        reg.Setters["m_Alpha"] = [](SceneObject* o, float v) {
            if (auto g = o->GetComponent<CanvasGroup>()) g->SetAlpha(v);
        };
        Engine::AddResetHook([] { Registry().Reported.clear(); });
        return reg;
    }();
    return r;
}

} // namespace

const AnimationEvent* AnimationEvent::Current() { return g_EventStack.empty() ? nullptr : g_EventStack.back(); }

bool AnimationEvent::Dispatch(SceneObject* target, const AnimationEvent& event,
                              std::unordered_set<std::string>& reported) {
    if (!target) return false;
    // Receivers are collected before any handler runs, since a handler may add or remove
    // components and upset the walk over Components(). A Ref whose behaviour has gone by its turn
    // gives null and is passed over.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : target->Components())
        if (auto b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyPending() && b->HasAction(event.FunctionName))
            receivers.emplace_back(b);
    if (receivers.empty()) {
        if (reported.insert(event.FunctionName).second)
            Log::Error("animation event " + event.FunctionName + " on " + target->Name() + " has no handler");
        return false;
    }
    // The clip's list may change while the handlers run.
    AnimationEvent current = event;
    g_EventStack.push_back(&current);
    for (auto& r : receivers)
        if (Behaviour* b = r.Get()) b->CallAction(current.FunctionName);
    g_EventStack.pop_back();
    return true;
}

void AnimationProperties::Register(const std::string& property, Setter setter) {
    auto& r = Registry();
    // Assigning over an existing name keeps the map's element in place, so pointers given out by
    // Find lead to the new setter. The count still has to rise, because a clip may hold null for a
    // name that was unknown until now.
    r.Setters[property] = std::move(setter);
    ++r.Registrations;
}

const AnimationProperties::Setter* AnimationProperties::Find(const std::string& property) {
    auto& r = Registry();
    auto it = r.Setters.find(property);
    return it == r.Setters.end() ? nullptr : &it->second;
}

uint64_t AnimationProperties::Registrations() { return Registry().Registrations; }

bool AnimationProperties::Has(const std::string& property) { return Registry().Setters.count(property) != 0; }

bool AnimationProperties::Apply(SceneObject* target, const std::string& property, float value) {
    if (!target) return false;
    auto& r = Registry();
    auto it = r.Setters.find(property);
    if (it == r.Setters.end()) {
        if (r.Reported.insert(property).second) Log::Warning("no animatable property named " + property);
        return false;
    }
    // A name registered with an empty function counts as known: it does nothing and returns true,
    // where calling it would throw.
    if (it->second) it->second(target, value);
    return true;
}

AnimationClip::AnimationClip(std::string name, float length, kWRAP_MODE wrapMode)
    : m_Name(std::move(name)), m_Length(length > 0 ? length : 0), m_WrapMode(wrapMode) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, kWRAP_MODE wrapMode) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrapMode);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto it = std::upper_bound(m_Events.begin(), m_Events.end(), event.Time,
                               [](float t, const AnimationEvent& e) { return t < e.Time; });
    m_Events.insert(it, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    m_Events = std::move(events);
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
}

void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
    auto it = std::find_if(m_Curves.begin(), m_Curves.end(),
                           [&](const AnimationClipCurve& c) { return c.Path == path && c.Property == property; });
    if (curve.Length() == 0) {
        if (it != m_Curves.end()) m_Curves.erase(it);
        m_Setters.clear();
        m_CurvesEdition = NextEdition();
        return;
    }
    // The clip only grows here: a 3 second curve on a 2 second clip makes it 3, and removing that
    // curve later leaves it at 3.
    m_Length = std::max(m_Length, curve.EndTime());
    // Setters are paired with curves by index and ClipTargets compares editions, so both must
    // change with the list, or a later sample could write to the wrong property or object.
    m_Setters.clear();
    m_CurvesEdition = NextEdition();
    if (it != m_Curves.end())
        it->Curve = std::move(curve);
    else
        m_Curves.push_back({path, property, std::move(curve)});
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, kWRAP_MODE wrap,
                                  std::vector<AnimationEvent>& out) const {
    if (m_Events.empty()) return;
    double length = m_Length;
    bool forward = to >= from;
    // Forward sweeps take times after `from` up to and including `to`, and backward ones mirror
    // that, so consecutive sweeps sharing an end point do not fire an event there twice. When both
    // times are equal, only includeFrom can let an event through.
    auto occurs = [&](double t) {
        if (includeFrom && t == from) return true;
        return forward ? (t > from && t <= to) : (t < from && t >= to);
    };
    // An event placed past the end counts as being at the end: one at 3 in a clip of length 1 is
    // met by a sweep from 0.9 to 1.2.
    auto local = [&](const AnimationEvent& e) { return std::clamp<double>(e.Time, 0.0, length); };
    size_t n = m_Events.size();

    bool repeating = (wrap == kWRAP_MODE::Loop || wrap == kWRAP_MODE::PingPong) && length > 0;
    if (!repeating) {
        for (size_t k = 0; k < n; ++k) {
            const AnimationEvent& e = m_Events[forward ? k : n - 1 - k];
            if (occurs(local(e))) out.push_back(e);
        }
        return;
    }
    // Times here run on across loops instead of wrapping, so floor gives the cycle of each end,
    // below zero too. With length 1, a Loop sweep from 0.5 to 2.5 covers cycles 0 to 2, and an
    // event at 0.25 is tried at 0.25, 1.25 and 2.25; the last two are taken.
    long long first = static_cast<long long>(std::floor(std::min(from, to) / length));
    long long last = static_cast<long long>(std::floor(std::max(from, to) / length));
    // The cycles nearest `to` are kept: a forward sweep over cycles 0 to 250 is cut to 150 to 250,
    // a backward one to 0 to 100.
    if (last - first > kMAX_CYCLES_PER_FRAME) {
        if (forward)
            first = last - kMAX_CYCLES_PER_FRAME;
        else
            last = first + kMAX_CYCLES_PER_FRAME;
    }
    for (long long i = 0; i <= last - first; ++i) {
        long long cycle = forward ? first + i : last - i;
        bool mirrored = wrap == kWRAP_MODE::PingPong && (cycle % 2 != 0);
        // In the order the sweep meets them: a mirrored cycle meets the events backwards.
        bool reverse = forward ? mirrored : !mirrored;
        double base = static_cast<double>(cycle) * length;
        for (size_t k = 0; k < n; ++k) {
            const AnimationEvent& e = m_Events[reverse ? n - 1 - k : k];
            // With length 2, an event at 0.5 falls at 0.5 in cycle 0 and, mirrored, at 2 + (2 -
            // 0.5) = 3.5 in cycle 1. One at 2 falls at 2 in both, and the check below drops the
            // second.
            double at = base + (mirrored ? length - local(e) : local(e));
            // A ping-pong turn is one moment: the event there fires once.
            if (wrap == kWRAP_MODE::PingPong && cycle != 0 && at == base) continue;
            if (occurs(at)) out.push_back(e);
        }
    }
}

// The counter is shared by all clips and its first value is 1. A new clip at the address of a dead
// one therefore does not match a ClipTargets filled for the old one.
uint64_t AnimationClip::NextEdition() {
    static uint64_t editions = 0;
    return ++editions;
}

// The setters are looked up once per clip, again only after a registration or a curve change.
void AnimationClip::RefreshSetters() const {
    // Equal sizes are enough to show that the curves are unchanged, because every edit of them
    // empties m_Setters. An unknown property keeps a null entry until a Register call moves the
    // count.
    if (m_Setters.size() == m_Curves.size() && m_SettersAt == AnimationProperties::Registrations()) return;
    m_Setters.clear();
    for (const auto& c : m_Curves) m_Setters.push_back(AnimationProperties::Find(c.Property));
    m_SettersAt = AnimationProperties::Registrations();
}

void AnimationClip::ApplyCurve(size_t i, SceneObject* target, float time) const {
    const AnimationClipCurve& c = m_Curves[i];
    // `c` refers into m_Curves, so the value is taken before the setter runs and `c` is not used
    // after it; a setter that edits the curves could leave it dangling.
    const float value = c.Curve.Evaluate(time);
    // A setter's callbacks may change the clip's curves: past that, the name is looked up.
    if (const AnimationProperties::Setter* setter = i < m_Setters.size() ? m_Setters[i] : nullptr) {
        if (*setter) (*setter)(target, value);
    } else {
        // An unknown property has a null entry and also comes here, so that Apply can give its one
        // warning.
        AnimationProperties::Apply(target, c.Property, value);
    }
}

void AnimationClip::SampleAnimation(SceneObject* root, float time) const {
    if (!root) return;
    RefreshSetters();
    for (size_t i = 0; i < m_Curves.size(); ++i) {
        const AnimationClipCurve& c = m_Curves[i];
        SceneObject* target = root;
        if (!c.Path.empty()) {
            Transform* t = root->GetTransform()->Find(c.Path);
            if (!t) continue;
            target = t->GetSceneObject();
        }
        ApplyCurve(i, target, time);
    }
}

void AnimationClip::SampleAnimation(SceneObject* root, float time, ClipTargets& targets) const {
    if (!root) return;
    RefreshSetters();
    if (targets.m_Clip != this || targets.m_Root != root || targets.m_Curves != m_CurvesEdition ||
        targets.m_PathClock != Transform::PathClock()) {
        targets.m_Clip = this;
        targets.m_Root = root;
        targets.m_Curves = m_CurvesEdition;
        targets.m_PathClock = Transform::PathClock();
        targets.m_Objects.clear();
        for (const auto& c : m_Curves) {
            Transform* t = c.Path.empty() ? root->GetTransform() : root->GetTransform()->Find(c.Path);
            // A path that leads nowhere still takes a slot, so that m_Objects[i] belongs to
            // m_Curves[i].
            targets.m_Objects.push_back(t ? t->GetSceneObject() : nullptr);
        }
    }
    for (size_t i = 0; i < m_Curves.size(); ++i) {
        SceneObject* target;
        // A setter's callbacks may change the curves or the objects: past that, each path is looked up.
        if (targets.m_Curves == m_CurvesEdition && targets.m_PathClock == Transform::PathClock()) {
            target = targets.m_Objects[i];
        } else {
            const AnimationClipCurve& c = m_Curves[i];
            Transform* t = c.Path.empty() ? root->GetTransform() : root->GetTransform()->Find(c.Path);
            target = t ? t->GetSceneObject() : nullptr;
        }
        if (target) ApplyCurve(i, target, time);
    }
}

} // namespace engine
