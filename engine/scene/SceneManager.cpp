#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
struct Registration {
    std::string Name;
    int BuildIndex;
    SceneManager::Builder Build;
};

struct PendingLoad {
    Registration Reg;
    kLOAD_SCENE_MODE Mode;
    AsyncOperationPtr Op;
};

// By handle: a released scene's address may be reused by a later one.
struct PendingUnload {
    int Handle;
    AsyncOperationPtr Op;
};

struct State {
    std::vector<Registration> Registered;
    std::vector<std::unique_ptr<Scene>> Scenes; // open scenes in order
    std::unique_ptr<Scene> Persistent;
    // Unloaded scenes, kept to the next tick so that pointers handed out in the frame that closed
    // them stay valid to its end.
    std::vector<std::unique_ptr<Scene>> Closed;
    Scene* Active = nullptr;
    int NextHandle = 1;
    std::deque<PendingLoad> Loads;
    std::deque<PendingUnload> Unloads;
    Event<Scene*, kLOAD_SCENE_MODE> Loaded;
    Event<Scene*> Unloaded;
    Event<Scene*, Scene*> ActiveChanged;
};

State& S() {
    static State s;
    return s;
}

const Registration* FindReg(const std::string& name) {
    for (auto& r : S().Registered)
        if (r.Name == name) return &r;
    return nullptr;
}

const Registration* FindReg(int index) {
    for (auto& r : S().Registered)
        if (r.BuildIndex == index) return &r;
    return nullptr;
}

Scene* NewScene(const std::string& name, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    scene->m_Name = name;
    scene->m_BuildIndex = buildIndex;
    scene->m_Handle = S().NextHandle++;
    scene->m_IsLoaded = true;
    Scene* raw = scene.get();
    S().Scenes.push_back(std::move(scene));
    return raw;
}

void SetActive(Scene* scene) {
    Scene* old = S().Active;
    if (old == scene) return;
    S().Active = scene;
    S().ActiveChanged.Invoke(old, scene);
}

void CloseScene(Scene* scene) {
    World::Get().DestroySceneObjects(scene);
    scene->m_IsLoaded = false;
    auto& list = S().Scenes;
    auto it = std::find_if(list.begin(), list.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == list.end()) return;
    S().Closed.push_back(std::move(*it));
    list.erase(it);
    if (S().Active == scene) SetActive(list.empty() ? nullptr : list.front().get());
    S().Unloaded.Invoke(scene);
}

Scene* Activate(const Registration& reg, kLOAD_SCENE_MODE mode) {
    if (mode == kLOAD_SCENE_MODE::Single) {
        std::vector<Scene*> others;
        for (auto& s : S().Scenes) others.push_back(s.get());
        // The new scene is created first so that objects made while the old
        // ones close land somewhere that stays.
        Scene* scene = NewScene(reg.Name, reg.BuildIndex);
        Scene* old = S().Active;
        S().Active = scene;
        for (Scene* s : others) CloseScene(s);
        World::Get().SetCreationScene(scene);
        if (reg.Build) reg.Build(*scene);
        World::Get().SetCreationScene(nullptr);
        if (old != scene) S().ActiveChanged.Invoke(old, scene);
        S().Loaded.Invoke(scene, mode);
        return scene;
    }
    Scene* scene = NewScene(reg.Name, reg.BuildIndex);
    Scene* before = World::Get().CreationScene();
    World::Get().SetCreationScene(scene);
    if (reg.Build) reg.Build(*scene);
    World::Get().SetCreationScene(before);
    S().Loaded.Invoke(scene, mode);
    return scene;
}

// Frees the closed scenes that nothing refers to any more.
void ReleaseClosedScenes() {
    std::erase_if(S().Closed, [](const std::unique_ptr<Scene>& scene) {
        return scene->m_Roots.empty() && World::Get().CreationScene() != scene.get();
    });
}

AsyncOperationPtr QueueLoad(const Registration* reg, const std::string& what, kLOAD_SCENE_MODE mode) {
    if (!reg) {
        Log::Error("scene " + what + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().Loads.push_back({*reg, mode, op});
    return op;
}
} // namespace

void Scene::SetRootsActive(bool active) {
    auto roots = m_Roots;
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) r->SetActive(active);
}

void SceneManager::RegisterScene(const std::string& name, int buildIndex, Builder builder) {
    for (auto& r : S().Registered)
        if (r.Name == name) {
            r.BuildIndex = buildIndex;
            r.Build = std::move(builder);
            return;
        }
    S().Registered.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) { return FindReg(name) != nullptr; }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, kLOAD_SCENE_MODE mode) {
    return QueueLoad(FindReg(name), name, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, kLOAD_SCENE_MODE mode) {
    return QueueLoad(FindReg(buildIndex), "#" + std::to_string(buildIndex), mode);
}

Scene* SceneManager::LoadScene(const std::string& name, kLOAD_SCENE_MODE mode) {
    const Registration* reg = FindReg(name);
    if (!reg) {
        Log::Error("scene " + name + " is not registered");
        return nullptr;
    }
    Registration copy = *reg;
    return Activate(copy, mode);
}

bool SceneManager::CancelLoad(const AsyncOperationPtr& operation) {
    if (!operation) return false;
    return std::erase_if(S().Loads, [&](const PendingLoad& load) { return load.Op == operation; }) > 0;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("scene " + name + " is not open");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || scene == S().Persistent.get()) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    S().Unloads.push_back({scene->Handle(), op});
    return op;
}

void SceneManager::Tick() {
    auto& s = S();
    ReleaseClosedScenes();
    if (!s.Unloads.empty()) {
        PendingUnload u = s.Unloads.front();
        s.Unloads.pop_front();
        auto open = std::find_if(s.Scenes.begin(), s.Scenes.end(), [&](auto& p) { return p->Handle() == u.Handle; });
        if (open != s.Scenes.end()) CloseScene(open->get());
        u.Op->Complete();
    }
    if (s.Loads.empty()) return;
    PendingLoad& load = s.Loads.front();
    if (load.Op->Progress() < 0.9f) load.Op->SetProgress(std::min(0.9f, load.Op->Progress() + 0.45f));
    if (load.Op->Progress() >= 0.9f && load.Op->AllowSceneActivation()) {
        PendingLoad done = std::move(load);
        s.Loads.pop_front();
        Activate(done.Reg, done.Mode);
        done.Op->Complete();
    }
}

Scene* SceneManager::GetActiveScene() { return S().Active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == S().Persistent.get()) return false;
    SetActive(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& sc : S().Scenes)
        if (sc->Name() == name) return sc.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& sc : S().Scenes)
        if (sc->BuildIndex() == buildIndex) return sc.get();
    return nullptr;
}

int SceneManager::ClosedSceneCount() { return static_cast<int>(S().Closed.size()); }

int SceneManager::SceneCount() { return static_cast<int>(S().Scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return S().Scenes[index].get();
}

Scene* SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.Persistent) {
        s.Persistent = std::make_unique<Scene>();
        s.Persistent->m_Name = "DontDestroyOnLoad";
        s.Persistent->m_Handle = -1;
        s.Persistent->m_IsLoaded = true;
    }
    return s.Persistent.get();
}

std::vector<Scene*> SceneManager::OpenScenes() {
    std::vector<Scene*> out;
    for (auto& sc : S().Scenes) out.push_back(sc.get());
    out.push_back(PersistentScene());
    return out;
}

Event<Scene*, kLOAD_SCENE_MODE>& SceneManager::SceneLoaded() { return S().Loaded; }
Event<Scene*>& SceneManager::SceneUnloaded() { return S().Unloaded; }
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() { return S().ActiveChanged; }

void SceneManager::Reset() {
    auto& s = S();
    s.Loads.clear();
    s.Unloads.clear();
    while (!s.Scenes.empty()) {
        Scene* sc = s.Scenes.back().get();
        World::Get().DestroySceneObjects(sc);
        s.Scenes.pop_back();
    }
    s.Closed.clear();
    World::Get().DestroySceneObjects(PersistentScene());
    s.Active = nullptr;
    s.Loaded.Clear();
    s.Unloaded.Clear();
    s.ActiveChanged.Clear();
    s.Active = NewScene("Untitled", -1);
}

} // namespace engine
