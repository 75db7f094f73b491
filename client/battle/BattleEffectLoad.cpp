#include "client/battle/BattleEffectLoad.h"

#include "client/net/ResourceManager.h"

namespace BattleEffectLoad {

std::shared_ptr<const engine::Template> LoadEffect(const std::string& FolderPath, const std::string& skillName) {
    return ResourcesLoad::LoadObject(kBUNDLE::Effect, FolderPath + "/" + skillName, ".prefab");
}

} // namespace BattleEffectLoad
