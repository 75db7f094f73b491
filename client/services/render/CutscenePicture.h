#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/Constants.h"
#include "engine/assets/AssetTypes.h"

// The cutscene pictures of the Cutscene pack, shown by the story player and by
// the collection's picture setters, so the rule sits below both.
class CutscenePicture {
public:
    static constexpr const char* kIMAGE_PATH = "UI/Story/Cutscene/Image/";

    // The variant's mark for a censorable picture: "_IsPrevent" while the
    // player's censoring setting is on; with it off, "_mosaic" in the QPX
    // edition and none elsewhere.
    static std::string CensoredMark(bool censored, bool isCensoredSetting, kPLATFORM_TYPE platform = Constants::kPLATFORM);
    // The picture at kIMAGE_PATH + name (".png" added when the name has no
    // extension): the marked variant first, then the plain name.
    static std::shared_ptr<engine::Sprite> Load(bool censored, const std::string& assetName);
};
