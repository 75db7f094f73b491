/*
 * Splits a picture's name into stem and extension so that the censoring mark can go between them,
 * then tries the marked address before the plain one.
 */
#include "client/services/render/CutscenePicture.h"

#include "client/services/render/ResourcesLoad.h"

std::string CutscenePicture::CensoredMark(bool censored, bool isCensoredSetting, kPLATFORM_TYPE platform) {
    if (!censored) return {};
    if (isCensoredSetting) return "_IsPrevent";
    return platform == kPLATFORM_TYPE::QPX ? "_mosaic" : "";
}

std::shared_ptr<engine::Sprite> CutscenePicture::Load(bool censored, const std::string& assetName) {
    const size_t slash = assetName.find_last_of('/');
    const size_t dot = assetName.find_last_of('.');
    // A dot in a folder name or at the very end is not an extension: "Ch1/Pic.jpg" can become
    // "Ch1/Pic_mosaic.jpg", while "v1.2/Pic" keeps its whole name and gets ".png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < assetName.size();
    const std::string stem = hasExtension ? assetName.substr(0, dot) : assetName;
    const std::string extension = hasExtension ? assetName.substr(dot) : std::string(ResourcesLoad::kEXTENSION_PNG);
    if (const std::string mark = CensoredMark(censored, Constants::IsCensored()); !mark.empty())
        if (auto variant = ResourcesLoad::LoadObject<engine::Sprite>(kBUNDLE::Cutscene, kIMAGE_PATH + stem + mark, extension))
            return variant;
    return ResourcesLoad::LoadObject<engine::Sprite>(kBUNDLE::Cutscene, kIMAGE_PATH + stem, extension);
}
