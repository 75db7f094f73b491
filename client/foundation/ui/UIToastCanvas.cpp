#include "client/foundation/ui/UIToastCanvas.h"

#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ToastMessage.h"
#include "engine/core/Log.h"

namespace {
// A function-local static is constructed on first use, so the hook can be set early without
// depending on the order in which files initialise their statics.
InstalledHook<void()>& ToastPopupPoolHook() {
    static InstalledHook<void()> hook("the styled toast's pool");
    return hook;
}
// The int pointer is null for a toast without a value, which keeps a value of 0 distinct from no
// value.
InstalledHook<bool(engine::Transform*, const std::string&, ToastStyle, const int*)>& ToastPopupShowHook() {
    static InstalledHook<bool(engine::Transform*, const std::string&, ToastStyle, const int*)> hook("the styled toast");
    return hook;
}

UIToastCanvas* BuildFromPack() {
    const std::string& path = PrefabPaths::GetPath<UIToastCanvas>();
    auto prefab = ResourceManager::Instance()->LoadBundle<engine::Template>(kBUNDLE::Prefabs, path, ".prefab");
    if (!prefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*prefab);
    if (!copy) return nullptr;
    auto* canvas = copy->GetComponent<UIToastCanvas>();
    if (!canvas) {
        engine::Log::Error("the toast canvas template has no UIToastCanvas");
        // Instance() retries while there is no canvas, so rejected copies would pile up in the
        // scene if they were left alive.
        engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    engine::SceneObject::DontDestroyOnLoad(copy);
    return canvas;
}
} // namespace

UIToastCanvas* UIToastCanvas::Instance() {
    // m_Singleton is filled only on success, so a failed build is tried again on the next call.
    if (!m_Singleton) {
        if (UIToastCanvas* built = BuildFromPack()) {
            m_Singleton = built;
            if (UIToastCanvas* standIn = s_StandIn.Get()) engine::Object::Destroy(standIn->GetSceneObject());
            s_StandIn.Reset();
        }
    }
    // Pools are made again after a restart cleared them; without the pack this makes nothing.
    if (!Pooling::Instance()->HasKey<ToastMessage>()) PrefabCreator::CreatePoolBundle<ToastMessage>(1);
    // Runs on every call and not just the first, so the installed callable has to check for itself
    // whether its pool exists.
    if (const auto* makePool = ToastPopupPoolHook().Get()) (*makePool)();
    if (UIToastCanvas* live = m_Singleton.Get()) return live;

    if (!s_StandIn) {
        engine::SceneObject* obj = engine::SceneObject::Create("UIToastCanvas (no pack)");
        engine::SceneObject::DontDestroyOnLoad(obj);
        s_StandIn = obj->AddComponent<UIToastCanvas>();
    }
    return s_StandIn.Get();
}

bool UIToastCanvas::HasCanvas() { return static_cast<bool>(m_Singleton); }

// Resolves the code before the toast is attempted, so a dropped toast is logged with its readable
// message and not a bare number.
std::string UIToastCanvas::TextOf(int toastTextCode, bool isLocalText) {
    TextManager* texts = TextManager::Instance();
    return isLocalText ? texts->GetLocalText(toastTextCode) : texts->GetBundleText(toastTextCode);
}

void UIToastCanvas::ReportDropped(const std::string& reason, const std::string& toastMessage) {
    engine::Log::Warning("toast dropped (" + reason + "): " + toastMessage);
}

// Returns null only after reporting the drop, so a caller just skips showing and must not report
// again.
template <typename T>
T* UIToastCanvas::TakeToast(const std::string& toastMessage) {
    engine::SceneObject* content = m_Content.Get();
    T* toast = content ? Pooling::Instance()->Pop<T>(content->GetTransform()) : nullptr;
    if (!toast)
        ReportDropped(content ? "no " + TypeName<T>() + " in the Prefabs pack" : std::string("no toast canvas in the Prefabs pack"),
                      toastMessage);
    return toast;
}

void UIToastCanvas::ShowToast(int toastTextCode, bool isLocalText) { ShowToast(TextOf(toastTextCode, isLocalText)); }

void UIToastCanvas::ShowToast(const std::string& toastMessage) {
    if (ToastMessage* toast = TakeToast<ToastMessage>(toastMessage)) toast->Show(toastMessage);
}

void UIToastCanvas::ShowToastPopup(int toastTextCode, ToastStyle style, bool isLocalText) {
    ShowPopup(TextOf(toastTextCode, isLocalText), style, nullptr);
}

void UIToastCanvas::ShowToastPopup(const std::string& toastMessage, ToastStyle style) {
    ShowPopup(toastMessage, style, nullptr);
}

void UIToastCanvas::ShowToastPopup(int toastTextCode, ToastStyle style, int value, bool isLocalText) {
    // The pointer refers to this call's own parameter, so the installed shower must read the
    // number during the call and not keep the address.
    ShowPopup(TextOf(toastTextCode, isLocalText), style, &value);
}

void UIToastCanvas::ShowToastPopup(const std::string& toastMessage, ToastStyle style, int value) {
    ShowPopup(toastMessage, style, &value);
}

// Tests the canvas, then the installed callable, then the pool's answer, so the warning names the
// first thing that is missing.
void UIToastCanvas::ShowPopup(const std::string& toastMessage, ToastStyle style, const int* value) {
    engine::SceneObject* content = m_Content.Get();
    if (!content) {
        ReportDropped("no toast canvas in the Prefabs pack", toastMessage);
        return;
    }
    const auto* shower = ToastPopupShowHook().Get();
    if (!shower) {
        ReportDropped("no styled toast is installed", toastMessage);
        return;
    }
    if (!(*shower)(content->GetTransform(), toastMessage, style, value))
        ReportDropped("no ToastPopup in the Prefabs pack", toastMessage);
}

void UIToastCanvas::SetToastPopupPoolMaker(std::function<void()> makePool) { ToastPopupPoolHook().Set(std::move(makePool)); }
void UIToastCanvas::SetToastPopupShower(ToastPopupShower shower) { ToastPopupShowHook().Set(std::move(shower)); }
