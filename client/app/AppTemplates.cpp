/*
 * Keeps a process-wide list of registration functions and registers the popup templates the app
 * builds its interface from. RegisterAppTemplates runs the title templates, then the queue popup
 * built here, then the listed functions, then the common popups and slots. AddScreenTemplates only
 * stores a function, so it has to be called before RegisterAppTemplates for its screens to be part
 * of that run.
 */
#include "client/app/AppTemplates.h"

#include <algorithm>
#include <vector>

#include "client/app/QueuePopup.h"
#include "client/app/TitleTemplates.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventorySortingPopup.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "client/ui/common/UserLevelUPPopup.h"
#include "client/ui/common/RewardItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// The list is created on first use, so a function can be added during static initialization
// without depending on the order in which source files are initialized.
std::vector<void (*)()>& ScreenTemplates() {
    static std::vector<void (*)()> registrations;
    return registrations;
}

// Without the screens' registrations only the app shell's own templates exist (said once).
void RegisterScreenTemplates() {
    const std::vector<void (*)()>& registrations = ScreenTemplates();
    if (registrations.empty()) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::Error("RegisterAppTemplates: no screen templates are added; the lobby's screens have none");
        }
        return;
    }
    // A registration must not call AddScreenTemplates from here: growing the vector would
    // invalidate the iterators of this loop.
    for (void (*registration)() : registrations) registration();
}

// The type T selects both the path and the component. The build function runs after the component
// exists, so it can fill in the popup's fields; passing null leaves a root with the component
// alone.
template <typename T>
void RegisterPopup(void (*build)(engine::SceneObject&, T&)) {
    const std::string& path = PrefabPaths::GetPath<T>();
    // The first registration of a path stays in place, which lets RegisterAppTemplates be called
    // again without replacing this popup's builder.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [build](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        T* popup = root.AddComponent<T>();
        // Set before build runs, so a popup's own build function can still choose another canvas.
        popup->ParentCanvasTag = kTAG::PopupCanvas;
        if (build) build(root, *popup);
    });
}
} // namespace

void RegisterAppTemplates() {
    RegisterTitleTemplates();
    // The queue's content is hidden until the first update; the waiting view
    // holds the place and a cancel, the failed view a message and a confirm.
    RegisterPopup<QueuePopup>([](engine::SceneObject& root, QueuePopup& popup) {
        using namespace UIAnchor;
        UIPlace(&root, kCENTER, {1200, 600});
        UIPopupFrame(root.GetTransform());
        engine::SceneObject* content = engine::SceneObject::CreateUI("Root", root.GetTransform());
        UIStretch(content->GetTransform());
        popup.m_Root = content;
        // The waiting and failed views are siblings stretched over the same area, so they overlap
        // when both are active. The popup gets each through its own list and can switch them
        // separately.
        engine::SceneObject* waiting = engine::SceneObject::CreateUI("Waiting", content->GetTransform());
        UIStretch(waiting->GetTransform());
        popup.m_ListOfWaitingObject.push_back(waiting);
        popup.m_TextOfWaitingQueue = UITextStyle(
            UIPlace(engine::SceneObject::CreateUI("Queue", waiting->GetTransform()), kTOP, {1100, 300}, {0, -60})->AddComponent<engine::Text>(), 40);
        // The taps hold this reference instead of the raw popup pointer, so a tap that arrives
        // after the popup is gone finds null and does nothing.
        engine::Ref<QueuePopup> self(&popup);
        // Both views use this helper, and the parent argument decides which view owns the button.
        // Cancel and Confirm therefore sit at the same spot at the bottom and appear or disappear
        // with their view.
        auto button = [](engine::SceneObject& parent, const char* name, int label, std::function<void()> tap) {
            engine::SceneObject* object = UIPlace(engine::SceneObject::CreateUI(name, parent.GetTransform()), kBOTTOM, {360, 100}, {0, 60});
            object->AddComponent<engine::Image>();  // the graphic taps land on
            object->AddComponent<engine::Button>()->OnClick().AddListener(std::move(tap));
            engine::Text* text = UITextStyle(engine::SceneObject::CreateUI("Text", object->GetTransform())->AddComponent<engine::Text>(), 36);
            UIStretch(text->GetTransform());
            TMPExtension::SetLocalText(text, label);
        };
        button(*waiting, "Cancel", 7, [self] {
            if (QueuePopup* p = self.Get()) p->OnTouchWaitingCancel();
        });
        engine::SceneObject* failed = engine::SceneObject::CreateUI("Failed", content->GetTransform());
        UIStretch(failed->GetTransform());
        popup.m_ListOfFailedObject.push_back(failed);
        popup.m_TextOfFailed = UITextStyle(
            UIPlace(engine::SceneObject::CreateUI("Message", failed->GetTransform()), kTOP, {1100, 300}, {0, -60})->AddComponent<engine::Text>(), 40);
        TMPExtension::SetLocalText(popup.m_TextOfFailed.Get(), 1601);
        button(*failed, "Confirm", 6, [self] {
            if (QueuePopup* p = self.Get()) p->OnTouchConfirm();
        });
    });
    // The lobby's screens and those the scene loader reopens after a load.
    RegisterScreenTemplates();
    // The registrations from here on run even when no screens were added, because
    // RegisterScreenTemplates merely returns in that case.
    RewardItem::RegisterTemplate();
    // The message box (built in) and the reward and item information popups.
    CommonPopup::RegisterTemplate();
    CommonRewardPopup::RegisterTemplate();
    ItemInfoPopup::RegisterTemplate();
    InventoryGetInfoSlot::RegisterTemplate();
    // The currency slot, the charge and level-up popups and the sort and filter popups.
    CommonAssetSlot::RegisterTemplate();
    StaminaChargePopup::RegisterTemplate();
    UserLevelUPPopup::RegisterTemplate();
    InventorySortingPopup::RegisterTemplate();
    InventoryFilteringPopup::RegisterTemplate();
    CharacterGridListPopup::RegisterTemplate();
}

void AddScreenTemplates(void (*registerTemplates)()) {
    std::vector<void (*)()>& registrations = ScreenTemplates();
    // Null is ignored and repeats are recognized by function address, so adding A, B and A again
    // leaves A, B in that order.
    if (registerTemplates && std::find(registrations.begin(), registrations.end(), registerTemplates) == registrations.end())
        registrations.push_back(registerTemplates);
}
