#pragma once
#include <functional>
#include <string>

#include "client/foundation/ui/ToastStyle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// The one canvas toasts appear on. Its template and the toast templates live in
// the Prefabs pack: until the pack is loaded there is no canvas and every toast
// is dropped with a warning.
class UIToastCanvas : public engine::Component {
public:
    // Where the toasts are placed; set on the template.
    engine::Ref<engine::SceneObject> m_Content;

    // Never null: before the pack is loaded it is a stand-in that drops toasts;
    // each call tries the pack again. Makes sure the toast pools exist.
    static UIToastCanvas* Instance();
    // The real canvas has been built from the pack.
    static bool HasCanvas();

    void ShowToast(int toastTextCode, bool isLocalText);
    void ShowToast(const std::string& toastMessage);
    void ShowToastPopup(int toastTextCode, ToastStyle style, bool isLocalText);
    void ShowToastPopup(const std::string& toastMessage, ToastStyle style);
    void ShowToastPopup(int toastTextCode, ToastStyle style, int value, bool isLocalText);
    void ShowToastPopup(const std::string& toastMessage, ToastStyle style, int value);

    // The styled toast (ToastPopup) is a widget above this layer; the runner's
    // wiring installs how its pool is made when missing and how a copy of it is
    // taken from the pool under `content` and shown (false when the pool gives
    // none). Without them styled toasts are dropped.
    using ToastPopupShower =
        std::function<bool(engine::Transform* content, const std::string& toastMessage, ToastStyle style, const int* value)>;
    static void SetToastPopupPoolMaker(std::function<void()> makePool);
    static void SetToastPopupShower(ToastPopupShower shower);

private:
    template <typename T>
    T* TakeToast(const std::string& toastMessage);
    static void ReportDropped(const std::string& reason, const std::string& toastMessage);
    static std::string TextOf(int toastTextCode, bool isLocalText);
    void ShowPopup(const std::string& toastMessage, ToastStyle style, const int* value);

    static inline engine::Ref<UIToastCanvas> m_Singleton;
    static inline engine::Ref<UIToastCanvas> s_StandIn;
};
