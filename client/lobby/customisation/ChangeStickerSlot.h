#pragma once
#include <string>

#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

class LobbySticker;

// One owned sticker item in the sticker editor's list: turning it on places a
// new sticker of the item at the centre of the sticker area.
class ChangeStickerSlot : public SBehaviour {
public:
    static constexpr int kMAX_STICKER_COUNT = 10;
    static constexpr int kTEXT_STICKER_LIMIT = 331035;

    const Item* m_Data = nullptr;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Image> m_Image;
    std::string m_StickerPrefab;
    engine::Ref<engine::Transform> m_StickerArea;
    engine::Ref<engine::SceneObject> m_Highlight;
    engine::Ref<LobbySticker> m_Active;

    void UpdateUI(int index, const Item* data);
    void SetGroup(engine::ToggleGroup* group);
    void InitContext(engine::Transform* area);
    void ForceDeselect();
    void SetActiveSticker(LobbySticker* sticker);
    void OnToggleChanged();
    void Show() override {}
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Toggle* Toggle();
};
