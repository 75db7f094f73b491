#pragma once
#include <string>

#include "client/foundation/ui/ToastStyle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class ToastPopup;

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

private:
    template <typename T>
    T* TakeToast(const std::string& toastMessage);
    static std::string TextOf(int toastTextCode, bool isLocalText);
    void ShowPopup(const std::string& toastMessage, ToastStyle style, const int* value);

    static inline engine::Ref<UIToastCanvas> m_Singleton;
    static inline engine::Ref<UIToastCanvas> s_StandIn;
};
