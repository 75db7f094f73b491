#pragma once
#include <memory>
#include <string>

#include "engine/scene/Resources.h"

// The battle's way to the effect templates of the effect pack, the form the
// resource loader gives them.
namespace BattleEffectLoad {

// The template "<FolderPath>/<skillName>.prefab" of the effect pack (an effect
// row's `FolderPath` and `Path`), or null.
std::shared_ptr<const engine::Template> LoadEffect(const std::string& FolderPath, const std::string& skillName);

} // namespace BattleEffectLoad
