/*
 * Creates screens from templates and passes calls on to them by C++ type. Create uses
 * CreatePrefabSUI to instantiate and check the copy, enters it in m_DictOfSUI, then runs
 * Initialization and the caller's callback; the forms taking a path load the template first. Typed
 * calls such as Show and Notify go through GetObject and do nothing, or give false, when no such
 * screen lives. UIOrderManager consults this registry before it sorts a screen, so a screen must
 * be entered here before it can be ordered.
 */
#pragma once
#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"

// The registry of live screens: at most one per exact screen type.
class UIInstanceManager : public SingletonGameObject<UIInstanceManager> {
public:
    template <typename T>
    using InitCallback = std::function<void(T*)>;
    using DisposeCallback = std::function<void()>;

    void Initialization(kTAG defaultCanvas, std::vector<kTAG> escapeCanvasTags);
    kTAG DefaultCanvasTag() const { return m_DefaultCanvasTag; }
    const std::vector<kTAG>& EscapeEventCanvasTags() const { return m_EscapeEventCanvasTags; }
    // Null when the canvas manager has no canvas for the tag.
    engine::Transform* GetCanvasTransform(kTAG canvasTag) const;

    // Creates, registers and initialises a screen; nothing (and no callback)
    // when one of the type is registered.
    template <typename T>
    T* Create(const engine::Template* prefab, InitCallback<T> initialzationCallback = nullptr,
              DisposeCallback disposeCallback = nullptr);
    template <typename T>
    T* Create(const std::string& path) { return CreateFromPath<T>(path, nullptr, nullptr); }
    template <typename T>
    T* Create(InitCallback<T> initialzationCallback, const std::string& path) {
        return CreateFromPath<T>(path, std::move(initialzationCallback), nullptr);
    }
    template <typename T>
    T* Create(const std::string& path, DisposeCallback disposeCallback) {
        return CreateFromPath<T>(path, nullptr, std::move(disposeCallback));
    }
    template <typename T>
    T* Create(const std::string& path, InitCallback<T> initialzationCallback, DisposeCallback disposeCallback) {
        return CreateFromPath<T>(path, std::move(initialzationCallback), std::move(disposeCallback));
    }

    // Instantiates without registering; none when a T is registered.
    template <typename T>
    T* CreatePrefabSUI(const engine::Template* prefab, engine::Transform* parent);
    template <typename T>
    T* CreatePrefabSUI(const std::string& path, engine::Transform* parent) {
        if (IsCreated<T>()) return nullptr;
        // The shared pointer keeps the template alive until the copy has been made.
        std::shared_ptr<const engine::Template> prefab = engine::Resources::Load(path);
        return prefab ? CreatePrefabSUI<T>(prefab.get(), parent) : nullptr;
    }

    template <typename T>
    T* GetObject() const {
        // The key is exactly T: asking for a base class does not find a screen created as a
        // derived one. The cast relies on Create storing a T under T's key.
        auto it = m_DictOfSUI.find(std::type_index(typeid(T)));
        return it == m_DictOfSUI.end() ? nullptr : static_cast<T*>(it->second.Get());
    }
    template <typename T>
    bool IsCreated() const { return IsCreated(std::type_index(typeid(T))); }
    bool IsCreated(std::type_index type) const;
    // Whether the screen's own class is registered with this very screen.
    bool IsRegisteredScreen(const SUI* screen) const;
    template <typename T>
    bool IsActive() const {
        T* t = GetObject<T>();
        return t && t->GetSceneObject()->ActiveSelf();
    }
    template <typename T>
    void Show() {
        if (T* t = GetObject<T>()) t->Show();
    }
    template <typename T>
    void Hide() {
        if (T* t = GetObject<T>()) t->Hide();
    }
    template <typename T>
    void Notify(const std::any& notice) {
        if (T* t = GetObject<T>()) t->Notify(notice);
    }
    template <typename T>
    void SendObject(const std::any& message, SBehaviour* behaviour) {
        if (T* t = GetObject<T>()) t->ReceiveObject(message, behaviour);
    }
    template <typename T>
    bool IsValidCheck(const std::any& requset) {
        T* t = GetObject<T>();
        return t && t->IsValidCheck(requset);
    }
    template <typename T>
    void Destroy() { Destroy(std::type_index(typeid(T))); }
    // Does nothing for an empty optional or a type that is not registered.
    void Destroy(std::optional<std::type_index> type);
    void DestroyAll(std::function<void()> callback = nullptr);

    void EscapeTopSUI(bool ignoreDeactive);
    void EscapeTopAll(bool ignoreDeactive);
    // What EscapeTopAll also does in the lobby scene (the lobby closes its menu
    // panel); installed by the runner's wiring. Without it nothing more happens.
    static void SetLobbyEscapeHandler(std::function<void(UIInstanceManager& screens)> handler);

    void DisposeObject() override;

    // Registered screens in registry order.
    std::vector<SUI*> Registered() const;

private:
    template <typename T>
    T* CreateFromPath(const std::string& path, InitCallback<T> init, DisposeCallback dispose) {
        // Tested before the load, so asking again for a live screen loads nothing.
        if (IsCreated<T>()) return nullptr;
        std::shared_ptr<const engine::Template> prefab = engine::Resources::Load(path);
        if (!prefab) return nullptr;
        return Create<T>(prefab.get(), std::move(init), std::move(dispose));
    }
    // Moves a copy to the canvas its screen names, unless the caller chose the parent.
    SUI* Place(engine::SceneObject* copy, bool parentGiven);

    std::vector<kTAG> m_EscapeEventCanvasTags;
    kTAG m_DefaultCanvasTag = kTAG::UICanvas;
    // Keeps insertion order. A Ref goes empty when its screen is destroyed elsewhere; IsCreated is
    // then false, and the next Create refills the entry at its old position.
    tsl::ordered_map<std::type_index, engine::Ref<SUI>> m_DictOfSUI;
};

template <typename T>
T* UIInstanceManager::CreatePrefabSUI(const engine::Template* prefab, engine::Transform* parent) {
    if (IsCreated<T>() || !prefab) return nullptr;
    // Without a parent the copy starts under the default canvas, and Place then moves it to the
    // one in its ParentCanvasTag, which is known only once the copy exists.
    engine::Transform* under = parent ? parent : GetCanvasTransform(m_DefaultCanvasTag);
    engine::SceneObject* copy = engine::Instantiate(*prefab, under);
    if (!copy) return nullptr;
    T* screen = copy->GetComponent<T>();
    if (!screen) {
        engine::Log::Error("template " + prefab->Path() + " has no " + TypeName<T>());
        // A copy without the component is removed at once, so a failed call leaves nothing in the
        // scene.
        engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    if (!parent) Place(copy, false);
    return screen;
}

template <typename T>
T* UIInstanceManager::Create(const engine::Template* prefab, InitCallback<T> initialzationCallback,
                             DisposeCallback disposeCallback) {
    T* screen = CreatePrefabSUI<T>(prefab, nullptr);
    if (!screen) return nullptr;
    engine::Ref<T> ref(screen);
    // Entered before Initialization, so the screen can already be found from there and RegisterSUI
    // accepts it. The key is T while IsRegisteredScreen looks up the run-time class, so T must be
    // the screen's own class for it to be sorted.
    m_DictOfSUI[std::type_index(typeid(T))] = static_cast<SUI*>(screen);
    screen->Initialization();
    // Initialization may destroy the screen. The raw pointer would not show that, the Ref does;
    // neither callback is then used.
    if (!ref) return nullptr;
    // Set before the init callback, so a screen closed inside that callback already has it.
    if (disposeCallback) screen->SetDisposeCallback(std::move(disposeCallback));
    if (initialzationCallback) initialzationCallback(screen);
    // Read through the Ref again, since the init callback may have destroyed the screen too; the
    // caller then gets null.
    return ref.Get();
}
