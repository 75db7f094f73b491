/*
 * Looks up registered screens, tears them down and passes the back key to them. Registry entries
 * are Refs that can go empty while their key remains, so lookups test the Ref as well as the key.
 * Teardown runs a screen's own DisposeObject before destroying its scene object, then unloads
 * unused assets. The back key goes canvas by canvas in the order given to Initialization, with
 * UIOrderManager naming the top screen of each.
 */
#include "client/foundation/ui/UIInstanceManager.h"

#include <set>

#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace {
InstalledHook<void(UIInstanceManager&)>& LobbyEscapeHandler() {
    static InstalledHook<void(UIInstanceManager&)> hook("the lobby's escape");
    return hook;
}
} // namespace

void UIInstanceManager::Initialization(kTAG defaultCanvas, std::vector<kTAG> escapeCanvasTags) {
    m_DefaultCanvasTag = defaultCanvas;
    m_EscapeEventCanvasTags = std::move(escapeCanvasTags);
}

engine::Transform* UIInstanceManager::GetCanvasTransform(kTAG canvasTag) const {
    engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(canvasTag);
    return canvas ? canvas->GetTransform() : nullptr;
}

SUI* UIInstanceManager::Place(engine::SceneObject* copy, bool parentGiven) {
    SUI* screen = copy->GetComponent<SUI>();
    if (!screen || parentGiven) return screen;
    engine::Transform* canvas = GetCanvasTransform(screen->ParentCanvasTag);
    // A template is laid out in canvas units: on a canvas drawn through a camera (whose units
    // are the camera's world units, not pixels) it keeps them rather than its size in the world.
    const engine::Canvas* drawn = canvas ? canvas->GetSceneObject()->GetComponent<engine::Canvas>() : nullptr;
    // The second argument is false only for a camera-drawn canvas. When no canvas is found the
    // copy is left without a parent and keeps its place in the world.
    copy->GetTransform()->SetParent(canvas, !drawn || drawn->RenderMode() != engine::kRENDER_MODE::ScreenSpaceCamera);
    return screen;
}

bool UIInstanceManager::IsCreated(std::type_index type) const {
    auto it = m_DictOfSUI.find(type);
    return it != m_DictOfSUI.end() && it->second;
}

bool UIInstanceManager::IsRegisteredScreen(const SUI* screen) const {
    if (!screen) return false;
    // The dereferenced pointer gives the run-time class, so a second copy of a registered class
    // finds the entry but fails the pointer comparison.
    auto it = m_DictOfSUI.find(std::type_index(typeid(*screen)));
    return it != m_DictOfSUI.end() && it->second.Get() == screen;
}

std::vector<SUI*> UIInstanceManager::Registered() const {
    std::vector<SUI*> out;
    for (auto& [type, ref] : m_DictOfSUI)
        if (ref) out.push_back(ref.Get());
    return out;
}

void UIInstanceManager::Destroy(std::optional<std::type_index> type) {
    if (!type) return;
    auto it = m_DictOfSUI.find(*type);
    if (it == m_DictOfSUI.end()) return;
    engine::Ref<SUI> screen = it->second;
    // Erased before DisposeObject runs, so code called from there already sees the type as not
    // created, and no iterator is held while the map may change.
    m_DictOfSUI.erase(it);
    if (!screen) return;
    screen->DisposeObject();
    // DisposeObject may already have destroyed the screen, which empties the Ref.
    if (!screen) return;
    // Detached first, so the canvas loses this child now, whenever the destruction itself takes
    // effect.
    screen->GetTransform()->SetParent(nullptr, true);
    engine::Object::Destroy(screen->GetSceneObject());
    engine::Resources::UnloadUnusedAssets();
}

void UIInstanceManager::DestroyAll(std::function<void()> callback) {
    // A copy, because DisposeObject may change the registry during the loop. Unlike in Destroy,
    // the entries stay registered until the clear below.
    std::vector<engine::Ref<SUI>> screens;
    for (auto& [type, ref] : m_DictOfSUI) screens.push_back(ref);
    for (auto& screen : screens) {
        if (!screen) continue;
        screen->DisposeObject();
        if (screen) engine::Object::Destroy(screen->GetSceneObject());
    }
    m_DictOfSUI.clear();
    engine::Resources::UnloadUnusedAssets();
    if (callback) callback();
}

// At most one screen gets the event: the first canvas top, in tag order, that has IsEscapeEvent. A
// top without it passes the key to the next canvas, not to the screens beneath it.
void UIInstanceManager::EscapeTopSUI(bool ignoreDeactive) {
    SUI* remembered = nullptr;
    UIOrderManager* order = UIOrderManager::Instance();
    for (kTAG tag : m_EscapeEventCanvasTags) {
        SUI* top = order->GetTopSUI(tag, ignoreDeactive);
        if (!top || top == remembered) continue;
        if (top->IsEscapeEvent) {
            top->OnEscapeEvent();
            return;
        }
        remembered = top;
    }
}

void UIInstanceManager::EscapeTopAll(bool ignoreDeactive) {
    std::set<int> handled;
    UIOrderManager* order = UIOrderManager::Instance();
    for (kTAG tag : m_EscapeEventCanvasTags) {
        for (;;) {
            // Asked anew after each event, since a handler may close its screen and uncover
            // another. With A over B, A closes, B is handled and stays on top, and its id in the
            // set then ends the loop.
            SUI* top = order->GetTopSUI(tag, ignoreDeactive);
            if (!top || handled.count(top->InstanceId())) break;
            handled.insert(top->InstanceId());
            if (top->IsEscapeEvent) top->OnEscapeEvent();
        }
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Runs after the canvases are done, whether or not a screen took the event.
    if (active && active->BuildIndex() == 1)
        if (const auto* handler = LobbyEscapeHandler().Get()) (*handler)(*this);
}

void UIInstanceManager::SetLobbyEscapeHandler(std::function<void(UIInstanceManager&)> handler) {
    LobbyEscapeHandler().Set(std::move(handler));
}

void UIInstanceManager::DisposeObject() {
    // Drops the references only; Destroy and DestroyAll are what destroy the screens' objects.
    m_DictOfSUI.clear();
    SingletonGameObject<UIInstanceManager>::DisposeObject();
}
