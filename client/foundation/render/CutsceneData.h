#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"

// The story player's cutscene pictures in the Cutscene pack. The collection's
// picture setters of ResourcesLoad show them too, so it sits beside them.
class CutsceneData {
public:
    static constexpr const char* kIMAGE_PATH = "UI/Story/Cutscene/Image/";

    // The picture at kIMAGE_PATH + name (".png" added when the name has no
    // extension). A censorable picture in censored mode is asked for with
    // "_IsPrevent" ("_mosaic" in the QPX edition) before its extension first,
    // then by its plain name.
    static std::shared_ptr<engine::Sprite> LoadCutsceneImage(bool censored, const std::string& assetName);
};
