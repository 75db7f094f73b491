/*
 * Turns a class into its template path and hands the work to the manager that fits:
 * UIInstanceManager for screens, Pooling for pools, or a plain instantiation under a parent.
 * Built-in screens are passed on by path, while pack screens are loaded here first and passed on
 * as a template. The class keeps no state of its own.
 */
#pragma once
#include <functional>

#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"

// The entry points that open screens, reach open ones and set up pools by
// naming only the class; the template path comes from PrefabPaths.
class PrefabCreator {
public:
    template <typename T>
    using Init = std::function<void(T*)>;
    using Dispose = std::function<void()>;

    static const std::string& GetPath(std::string_view className) { return PrefabPaths::GetPath(className); }

    // From the built-in resources.
    template <typename T>
    static T* CreateSUI(Init<T> initializationCallback = nullptr, Dispose disposeCallback = nullptr) {
        return UIInstanceManager::Instance()->Create<T>(PrefabPaths::GetPath<T>(), std::move(initializationCallback),
                                                        std::move(disposeCallback));
    }
    // A lambda without parameters selects this overload, because std::function<void(T*)> does not
    // accept a target that cannot be called with a T*.
    template <typename T>
    static T* CreateSUI(Dispose disposeCallback) {
        return UIInstanceManager::Instance()->Create<T>(PrefabPaths::GetPath<T>(), std::move(disposeCallback));
    }

    // From the Prefabs pack.
    template <typename T>
    static T* CreateBundleSUI(Init<T> initializationCallback = nullptr, Dispose disposeCallback = nullptr) {
        auto prefab =
            ResourceManager::Instance()->LoadBundle<engine::Template>(kBUNDLE::Prefabs, PrefabPaths::GetPath<T>(), ".prefab");
        // Without a template both callbacks are dropped unrun, so a caller must not count on the
        // dispose callback after a null result.
        if (!prefab) {
            engine::Log::Error("no pack template for " + TypeName<T>() + " at " + PrefabPaths::GetPath<T>());
            return nullptr;
        }
        // Create gets a bare pointer; the local `prefab` holds the template until the call
        // returns.
        return UIInstanceManager::Instance()->Create<T>(prefab.get(), std::move(initializationCallback), std::move(disposeCallback));
    }

    // Returns nothing: the caller reaches the screen through the callback, which runs on the open
    // instance at once or goes along with the creation.
    template <typename T>
    static void CreateOrGetSUI(Init<T> initializationCallback) {
        if (T* open = UIInstanceManager::Instance()->GetObject<T>()) {
            if (initializationCallback) initializationCallback(open);
            return;
        }
        CreateSUI<T>(std::move(initializationCallback));
    }
    template <typename T>
    static void CreateOrGetBundleSUI(Init<T> initializationCallback) {
        // The lookup goes by type alone, so an instance opened from the built-in resources also
        // counts as open here.
        if (T* open = UIInstanceManager::Instance()->GetObject<T>()) {
            if (initializationCallback) initializationCallback(open);
            return;
        }
        CreateBundleSUI<T>(std::move(initializationCallback));
    }

    // The last argument tells Pooling the source: false for the built-in resources, true for the
    // pack.
    template <typename T>
    static void CreatePoolLocal(int count) { Pooling::Instance()->Create<T>(PrefabPaths::GetPath<T>(), count, false); }
    template <typename T>
    static void CreatePoolBundle(int count) { Pooling::Instance()->Create<T>(PrefabPaths::GetPath<T>(), count, true); }

    // Instantiates the pack template under the parent; nothing is registered.
    template <typename T>
    static T* CreateBundle(engine::Transform* parent) {
        auto prefab =
            ResourceManager::Instance()->LoadBundle<engine::Template>(kBUNDLE::Prefabs, PrefabPaths::GetPath<T>(), ".prefab");
        // Unlike CreateBundleSUI this adds no log line of its own, so the caller has to check for
        // null.
        if (!prefab) return nullptr;
        engine::SceneObject* copy = engine::Instantiate(*prefab, parent);
        // Also null when the copy has no T.
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};
