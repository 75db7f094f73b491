#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/PooledAllocation.h"

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeHandle {
    Object* Target = nullptr;
    // Counts the ends of all objects: a holder that saw its target alive when the count
    // was the same knows it still is, without reading the handle.
    static inline uint64_t s_Ends = 0;
    void End() {
        Target = nullptr;
        ++s_Ends;
    }
};

// Base of everything the scene tree owns: scene objects and their components.
class Object : public PooledAllocation {
public:
    // Set once by the class that makes the object, so that the engine's passes over every
    // component tell a behaviour or a scene object from the rest without a cast.
    enum class kKIND : std::uint8_t { SceneObject, Component, Behaviour };

    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component goes by the name of its scene object.
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    int InstanceId() const { return m_InstanceId; }
    kKIND Kind() const { return m_Kind; }
    // True between a deferred Destroy and the end of the frame that carries it out.
    bool IsDestroyPending() const { return m_DestroyPending; }
    const std::shared_ptr<LifeHandle>& Handle() const { return m_Handle; }

    // Deferred to the end of the frame; safe on null.
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);

protected:
    explicit Object(kKIND kind);

private:
    friend class World;
    int m_InstanceId;
    bool m_DestroyPending = false;
    kKIND m_Kind;
    std::shared_ptr<LifeHandle> m_Handle;
};

// A weak handle to an engine object: reads as null once the target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : m_Ptr(obj) {
        if (obj) m_Handle = static_cast<const Object*>(obj)->Handle();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_Handle && m_Handle->Target ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { m_Handle.reset(); m_Ptr = nullptr; }

private:
    std::shared_ptr<LifeHandle> m_Handle;
    T* m_Ptr = nullptr;
};

// Only a Ref can tell a destroyed object; a raw pointer to one cannot even be read.
template <typename T>
bool IsAlive(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

} // namespace engine
