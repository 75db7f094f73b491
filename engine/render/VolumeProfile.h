/*
 * Stores post-processing settings as a profile that owns a list of effects, each made of
 * parameters that pair a value with an override flag. Callers add or find an effect by its C++
 * type, then change its parameters through the references it hands out. Copying a profile goes
 * through each effect's Clone, which takes values and flags along.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// A value of a post-processing effect and whether the profile overrides it (only overridden
// values would take part in blending volumes).
template <class T>
class VolumeParameter {
public:
    explicit VolumeParameter(T value = {}, bool overrideState = false) : m_Value(value), m_Override(overrideState) {}

    const T& Value() const { return m_Value; }
    void SetValue(T value) { m_Value = value; }
    bool OverrideState() const { return m_Override; }
    void SetOverrideState(bool state) { m_Override = state; }
    // Sets the value and marks it overridden.
    void Override(T value) {
        m_Override = true;
        SetValue(value);
    }

protected:
    T m_Value;
    bool m_Override;
};

// A float kept inside [min, max].
class ClampedFloatParameter : public VolumeParameter<float> {
public:
    // Clamp is static, so it can run for the base before m_Min and m_Max are set; min must not
    // exceed max.
    ClampedFloatParameter(float value, float min, float max, bool overrideState = false)
        : VolumeParameter(Clamp(value, min, max), overrideState), m_Min(min), m_Max(max) {}

    float Min() const { return m_Min; }
    float Max() const { return m_Max; }
    // Hides the base version, which is not virtual, so the clamp applies only to calls made
    // through this type.
    void SetValue(float value) { m_Value = Clamp(value, m_Min, m_Max); }
    // Repeated here because the base Override would call the base SetValue and skip the clamp.
    void Override(float value) {
        m_Override = true;
        SetValue(value);
    }

private:
    // NaN and both infinities give the lower bound: between -100 and 100, +infinity becomes -100,
    // while 250 becomes 100.
    static float Clamp(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }
    float m_Min;
    float m_Max;
};

// One effect of a profile.
class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;

    bool Active() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }
    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<VolumeComponent> Clone() const = 0;
    virtual void SetAllOverridesTo(bool state) = 0;

private:
    bool m_Active = true;
};

// T must be the class that derives from this, or the cast in Clone is invalid. T's copy
// constructor carries over the active flag and the parameters.
template <class T>
class VolumeComponentOf : public VolumeComponent {
public:
    std::unique_ptr<VolumeComponent> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

// Darkened edges.
class Vignette : public VolumeComponentOf<Vignette> {
public:
    const char* TypeName() const override { return "Vignette"; }
    // Changes the flags and leaves the values; a parameter added to this class needs a line here
    // too, since Add relies on it.
    void SetAllOverridesTo(bool s) override {
        m_Color.SetOverrideState(s);
        m_Center.SetOverrideState(s);
        m_Intensity.SetOverrideState(s);
        m_Smoothness.SetOverrideState(s);
        m_Rounded.SetOverrideState(s);
    }

    // The type is qualified because this method hides its name inside the class.
    VolumeParameter<engine::Color>& Color() { return m_Color; }
    VolumeParameter<Vector2>& Center() { return m_Center; }
    ClampedFloatParameter& Intensity() { return m_Intensity; }
    ClampedFloatParameter& Smoothness() { return m_Smoothness; }
    VolumeParameter<bool>& Rounded() { return m_Rounded; }

private:
    VolumeParameter<engine::Color> m_Color{engine::Color::Black()};
    VolumeParameter<Vector2> m_Center{Vector2{0.5f, 0.5f}};
    ClampedFloatParameter m_Intensity{0.0f, 0.0f, 1.0f};
    ClampedFloatParameter m_Smoothness{0.2f, 0.01f, 1.0f};
    VolumeParameter<bool> m_Rounded{false};
};

// Colour grading basics.
class ColorAdjustments : public VolumeComponentOf<ColorAdjustments> {
public:
    const char* TypeName() const override { return "ColorAdjustments"; }
    void SetAllOverridesTo(bool s) override {
        m_Saturation.SetOverrideState(s);
        m_ColorFilter.SetOverrideState(s);
    }

    // -100 (grey) to 100.
    ClampedFloatParameter& Saturation() { return m_Saturation; }
    VolumeParameter<engine::Color>& ColorFilter() { return m_ColorFilter; }

private:
    ClampedFloatParameter m_Saturation{0.0f, -100.0f, 100.0f};
    VolumeParameter<engine::Color> m_ColorFilter{engine::Color::White()};
};

// A set of effects, at most one of each kind. Copies are deep.
class VolumeProfile {
public:
    explicit VolumeProfile(std::string name = {}) : m_Name(std::move(name)) {}
    VolumeProfile(const VolumeProfile& other);
    VolumeProfile& operator=(const VolumeProfile& other);
    // Declared because the copy operations suppress the implicit moves; a move hands over the
    // effects without cloning them.
    VolumeProfile(VolumeProfile&&) = default;
    VolumeProfile& operator=(VolumeProfile&&) = default;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return m_Components; }

    // Searches in the order added, by dynamic_cast, so a base class as T matches the first effect
    // derived from it.
    template <class T>
    T* Get() const {
        for (auto& c : m_Components)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    bool TryGet(T*& out) const {
        out = Get<T>();
        return out != nullptr;
    }
    template <class T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    // Adds the effect with its defaults, every value overridden when asked. A profile that has
    // one already keeps it and returns it, with a warning.
    template <class T>
    T* Add(bool overrides = false) {
        // The overrides argument has no effect here: the existing flags and values stay.
        if (T* existing = Get<T>()) {
            Log::Warning(std::string("VolumeProfile '") + m_Name + "' already has a " + existing->TypeName());
            return existing;
        }
        auto added = std::make_unique<T>();
        added->SetAllOverridesTo(overrides);
        // Taken before the move empties added. Growth of the vector moves only the owning
        // pointers, so this one stays valid until the effect is destroyed.
        T* raw = added.get();
        m_Components.push_back(std::move(added));
        return raw;
    }
    template <class T>
    bool Remove() {
        T* found = Get<T>();
        if (!found) return false;
        // Matches by address; pointers to this effect from Get or Add dangle afterwards.
        std::erase_if(m_Components, [found](auto& c) { return c.get() == found; });
        return true;
    }

private:
    std::string m_Name;
    std::vector<std::unique_ptr<VolumeComponent>> m_Components;
};

} // namespace engine
