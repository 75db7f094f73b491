#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class kLOAD_SCENE_MODE { Single, Additive };

// Scenes registered by name and build index, each with a builder that creates
// its objects. Loads advance with the frame loop: progress climbs to 0.9, stays
// there while activation is held back, then the scene is built and the
// operation is done.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, int buildIndex, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Null (and one error) when the scene is not registered.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name, kLOAD_SCENE_MODE mode = kLOAD_SCENE_MODE::Single);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, kLOAD_SCENE_MODE mode = kLOAD_SCENE_MODE::Single);
    // Loads now, inside the call.
    static Scene* LoadScene(const std::string& name, kLOAD_SCENE_MODE mode = kLOAD_SCENE_MODE::Single);
    // Drops a queued load before its scene is built: the operation never
    // completes. False when it is not queued (done already, or unknown).
    static bool CancelLoad(const AsyncOperationPtr& operation);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static AsyncOperationPtr UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // The scene that holds objects kept through scene changes.
    static Scene* PersistentScene();
    // Open scenes in order, the persistent one last.
    static std::vector<Scene*> OpenScenes();

    // Unloaded scenes not yet released. A scene is released at the first tick after it was
    // unloaded once nothing refers to it, so a Scene* stays valid to the end of the frame
    // that unloads it and no longer.
    static int ClosedSceneCount();

    static Event<Scene*, kLOAD_SCENE_MODE>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();

    // Advances pending loads; the frame loop calls it once per frame.
    static void Tick();
    // Closes every scene and opens an empty active one; keeps registrations.
    static void Reset();
};

} // namespace engine
