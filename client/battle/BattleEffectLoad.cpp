/*
 * Forwards effect lookups unchanged to ResourcesLoad, which keeps that loader's header out of
 * battle code.
 */
#include "client/battle/BattleEffectLoad.h"

#include "client/services/render/ResourcesLoad.h"

namespace BattleEffectLoad {

std::shared_ptr<const engine::Template> LoadEffect(const std::string& FolderPath, const std::string& skillName) {
    return ResourcesLoad::LoadEffect(FolderPath, skillName);
}

} // namespace BattleEffectLoad
