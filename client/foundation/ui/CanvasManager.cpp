/*
 * Builds a table from canvas tags to a canvas with its scaler and raycaster, found once in the
 * scene by Initilaization. The getters only read that table, so they return null until it has run
 * and for tags it could not resolve.
 */
#include "client/foundation/ui/CanvasManager.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

void CanvasManager::InitilaizeDictionary() { m_DictOfCanvas.clear(); }

void CanvasManager::Initilaization(const std::vector<kTAG>& canvasTags) {
    // Emptying first makes a repeated call replace the table instead of reporting its own earlier
    // tags as duplicates.
    InitilaizeDictionary();
    for (kTAG tag : canvasTags) {
        engine::SceneObject* obj = engine::SceneObject::FindWithTag(EnumToString(tag));
        if (!obj) continue;
        auto* canvas = obj->GetComponent<engine::Canvas>();
        if (!canvas) continue;
        // The first entry for a tag is kept.
        if (m_DictOfCanvas.count(tag)) {
            engine::Log::Error("canvas tag " + EnumToString(tag) + " was given twice");
            continue;
        }
        // Only the canvas is required; the scaler or raycaster may be null in a stored entry.
        m_DictOfCanvas[tag] = CanvasSet{canvas, obj->GetComponent<engine::CanvasScaler>(),
                                        obj->GetComponent<engine::GraphicRaycaster>()};
    }
}

engine::Canvas* CanvasManager::GetCanvas(kTAG canvasTag) const {
    auto it = m_DictOfCanvas.find(canvasTag);
    return it == m_DictOfCanvas.end() ? nullptr : it->second.Canvas.Get();
}

engine::CanvasScaler* CanvasManager::GetCanvasScaler(kTAG canvasTag) const {
    auto it = m_DictOfCanvas.find(canvasTag);
    return it == m_DictOfCanvas.end() ? nullptr : it->second.CanvasScaler.Get();
}

engine::GraphicRaycaster* CanvasManager::GetGraphicRaycaster(kTAG canvasTag) const {
    auto it = m_DictOfCanvas.find(canvasTag);
    return it == m_DictOfCanvas.end() ? nullptr : it->second.GraphicRaycaster.Get();
}

std::vector<kTAG> CanvasManager::GetAllCanvasTag(bool ordered) const {
    std::vector<kTAG> tags;
    for (auto& [tag, set] : m_DictOfCanvas) tags.push_back(tag);
    if (ordered) {
        auto order = [this](kTAG t) {
            engine::Canvas* c = GetCanvas(t);
            // A canvas that is gone sorts as order 0.
            return c ? c->SortingOrder() : 0;
        };
        // Orders 0, 100, 100 for tags A, B, C give B, C, A.
        std::stable_sort(tags.begin(), tags.end(), [&](kTAG a, kTAG b) { return order(a) > order(b); });
    }
    return tags;
}
