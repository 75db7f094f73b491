#pragma once
#include <vector>

#include <tsl/ordered_map.h>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Canvas.h"

namespace engine {
class GraphicRaycaster;
}

// Finds the scene's canvases by tag and hands them out.
class CanvasManager : public SingletonGameObject<CanvasManager> {
public:
    struct CanvasSet {
        engine::Ref<engine::Canvas> Canvas;
        engine::Ref<engine::CanvasScaler> CanvasScaler;
        engine::Ref<engine::GraphicRaycaster> GraphicRaycaster;
    };

    virtual void Initilaization(const std::vector<kTAG>& canvasTags);
    virtual void InitilaizeDictionary();

    engine::Canvas* GetCanvas(kTAG canvasTag) const;
    engine::CanvasScaler* GetCanvasScaler(kTAG canvasTag) const;
    engine::GraphicRaycaster* GetGraphicRaycaster(kTAG canvasTag) const;
    // By the canvases' sorting order, highest first (ties in insertion order) when ordered.
    std::vector<kTAG> GetAllCanvasTag(bool ordered) const;

private:
    tsl::ordered_map<kTAG, CanvasSet> m_DictOfCanvas;
};
