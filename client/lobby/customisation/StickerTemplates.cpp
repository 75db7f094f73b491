#include "client/lobby/customisation/StickerTemplates.h"

#include <functional>

#include "client/foundation/ui/TemplateLayout.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Vector2;

// A handle that turns or resizes its sticker while it is dragged.
class LobbyStickerHandle : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    enum class kKIND { Rotate, Resize };
    engine::Ref<LobbySticker> m_Sticker;
    kKIND m_Kind = kKIND::Rotate;

    void OnPointerDown(engine::PointerEventData& data) override {
        if (LobbySticker* s = m_Sticker.Get()) m_Kind == kKIND::Rotate ? s->OnRotationDown(data) : s->OnSizeDown(data);
    }
    void OnDrag(engine::PointerEventData& data) override {
        if (LobbySticker* s = m_Sticker.Get()) m_Kind == kKIND::Rotate ? s->OnRotationDrag(data) : s->OnSizeDrag(data);
    }

protected:
    bool WantsUpdate() const override { return false; }
};

SceneObject* Handle(engine::Transform* parent, const char* name, Vector2 corner, const char* mark) {
    SceneObject* handle = UIPinned(parent, name, corner, {56, 56}, {0, 0});
    handle->GetTransform()->SetPivot({0.5f, 0.5f});
    handle->AddComponent<engine::Image>()->SetColor({0.95f, 0.94f, 0.91f, 1});
    auto* label = UIChild(handle->GetTransform(), "Label", {50, 50})->AddComponent<engine::Text>();
    label->SetText(mark);
    label->SetFontSize(28);
    label->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    label->SetColor({0.12f, 0.12f, 0.16f, 1});
    label->SetRaycastTarget(false);
    return handle;
}

void BuildSticker(SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({240, 240});
    auto* sticker = root.AddComponent<LobbySticker>();
    sticker->m_Sticker = &root;
    SceneObject* picture = UIChild(root.GetTransform(), "Picture", {});
    UIStretch(picture->GetTransform());
    sticker->m_StickerImage = picture->AddComponent<engine::Image>();
    SceneObject* buttons = UIChild(root.GetTransform(), "Buttons", {});
    UIStretch(buttons->GetTransform());
    buttons->SetActive(false);
    sticker->m_Buttons = buttons;
    engine::Ref<LobbySticker> self(sticker);
    for (auto [name, corner, mark, kind] : {std::tuple{"Rotate", Vector2{1, 0}, "R", LobbyStickerHandle::kKIND::Rotate},
                                           std::tuple{"Resize", Vector2{0, 0}, "S", LobbyStickerHandle::kKIND::Resize}}) {
        auto* handle = Handle(buttons->GetTransform(), name, corner, mark)->AddComponent<LobbyStickerHandle>();
        handle->m_Sticker = self;
        handle->m_Kind = kind;
    }
    Handle(buttons->GetTransform(), "Mirror", {0, 1}, "M")->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (LobbySticker* s = self.Get()) s->OnTouchChangeButton();
    });
    Handle(buttons->GetTransform(), "Delete", {1, 1}, "X")->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (LobbySticker* s = self.Get()) s->OnTouchDeleteButton();
    });
}
} // namespace

void RegisterStickerTemplates() {
    if (!engine::Resources::HasTemplate(kLOBBY_STICKER_TEMPLATE)) engine::Resources::RegisterTemplate(kLOBBY_STICKER_TEMPLATE, BuildSticker);
}
