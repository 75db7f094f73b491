#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/StageJsonData.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Brackwen::StageNodeTool {

// One row of the background dialog: a layer's picture path and its file name.
class BackgroundSelectorSlot : public SBehaviour {
public:
    // Shared by every row: a path entered for a layer order, and a row's remove button.
    static inline engine::Event<int, const std::string&> OnInputedFilePath;
    static inline engine::Event<BackgroundSelectorSlot*> OnRemoveSlot;

    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::InputField> m_PathInput;
    engine::Ref<engine::Text> m_FileName;
    StageBackgroundData Data;

    void Initialize(int order, const std::string& path);
    // The part of the path after its last "/".
    void UpdateFileName(const std::string& path);
    void UpdateOrder(int order) { Data.Order = order; }
    void OnInputFilePath(const std::string& path);
    void OnTouchRemove();
    void Release();

protected:
    bool WantsUpdate() const override { return false; }
};

// The background dialog: one row per layer, rows pooled for the editor's lifetime.
class BackgroundSelector : public SBehaviour {
public:
    // Raised once when the dialog has closed; its handlers are then dropped.
    engine::Event<> OnClose;
    std::shared_ptr<const engine::Template> m_SlotOrigin;
    engine::Ref<engine::Transform> m_SlotRoot;
    engine::Ref<engine::Transform> m_AddButton;
    // Played together when the dialog closes; it hides once they end.
    std::vector<engine::Ref<engine::TweenAnimation>> m_TweenExiting;
    engine::SequencePtr m_CloseTweenSequence;

    void ShowSelector(const std::vector<StageBackgroundData>& backgrounds);
    BackgroundSelectorSlot* GetSlot();
    void OnTouchAddSlot();
    void OnTouchClose();
    void ReOrderAll();
    void ReleaseSlot(BackgroundSelectorSlot* slot);
    void ReleaseSlotAll();
    const std::vector<engine::Ref<BackgroundSelectorSlot>>& SlotList() const { return m_SlotList; }
    size_t PooledSlots() const { return m_SlotPool.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::vector<engine::Ref<BackgroundSelectorSlot>> m_SlotList;
    std::deque<engine::Ref<BackgroundSelectorSlot>> m_SlotPool;
};

} // namespace Brackwen::StageNodeTool
