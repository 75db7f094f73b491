/*
 * Prepares the engine and the UI managers for a benchmark that shows screens. The steps run in a
 * fixed order: wiring and a reset engine, then the content, then the two tagged canvases, and last
 * the managers that are given those tags. A failed content boot stops the sequence before any
 * canvas is made.
 */
#pragma once
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/runner/GameWiring.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace bench {

// The sample content booted under a phone-sized UI canvas and popup canvas; false when it does not boot.
inline bool BootScreens(benchmark::State& state) {
    WireGame();
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    // SkipWithError only marks the run as skipped and does not leave the function, so the caller
    // must return when it gets false.
    if (BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR) < 1) {
        state.SkipWithError("the sample content does not boot");
        return false;
    }
    // The popup canvas has the higher sorting order, 10 against 0, to place it above the ordinary
    // UI.
    const std::pair<const char*, int> canvases[] = {{"UICanvas", 0}, {"PopupCanvas", 10}};
    for (const auto& [tag, order] : canvases) {
        engine::SceneObject* canvas = engine::SceneObject::CreateUI(tag);
        canvas->SetTag(tag);
        canvas->AddComponent<engine::Canvas>()->SetSortingOrder(order);
        canvas->GetTransform()->SetSizeDelta({2340, 1080});
    }
    const std::vector<kTAG> tags{kTAG::PopupCanvas, kTAG::UICanvas};
    CanvasManager::Instance()->Initilaization(tags);
    UIOrderManager::Instance()->Initilaization(tags);
    UIInstanceManager::Instance()->Initialization(kTAG::PopupCanvas, tags);
    CommonAssetSlot::RegisterTemplate();
    return true;
}

} // namespace bench
