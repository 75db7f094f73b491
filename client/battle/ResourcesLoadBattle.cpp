// ResourcesLoad's setter of a battle unit's standing picture reads the
// battle's own unit records, so it is defined with them, above the render layer.
#include "client/services/render/ResourcesLoad.h"

#include <cctype>
#include <memory>
#include <string>

#include "client/battle/GameInfoBase.h"
#include "client/battle/UnitBaseData.h"
#include "client/foundation/content/BundleKind.h"
#include "platform/Format.h"

// Builds the picture's name from one of three patterns, then loads the sprite of that name. A
// player unit without actor data uses index 0.
void ResourcesLoad::UpdateInGameStanding(bool isPlayer, engine::Image* image, const UnitBaseData& unitBase) {
    std::string name;
    const bool isChallenge = GameInfoBase::HasInstance() && GameInfoBase::Instance()->GetChallengeBattleType();
    if (isPlayer) {
        name = platform::Format("BattleHud_OrderInfo_{0}", {unitBase.m_ActorDataInfo ? unitBase.m_ActorDataInfo->Index : 0});
    } else if (isChallenge) {
        name = platform::Format("BattleHud_OrderInfo_{0}_{1}", {unitBase.resourceID, unitBase.m_ActorResourceType});
    } else {
        // An empty or all-whitespace type counts as blank: m_Cuid 12 then gives
        // "BattleHud_OrderInfo_12_CH01", while spwActorID 7 with type "A" gives
        // "BattleHud_OrderInfo_7_A". The cast is needed because isspace is undefined for negative
        // char values.
        bool blank = true;
        for (char c : unitBase.m_ActorResourceType) blank = blank && std::isspace(static_cast<unsigned char>(c));
        name = blank ? platform::Format("BattleHud_OrderInfo_{0}_CH01", {unitBase.m_Cuid})
                     : platform::Format("BattleHud_OrderInfo_{0}_{1}", {unitBase.spwActorID, unitBase.m_ActorResourceType});
    }
    std::shared_ptr<engine::Sprite> sprite = ResourcesLoad::LoadSubObject<engine::Sprite>(
        kBUNDLE::Textures, platform::Format(ResourcesLoad::kSPRITE_PATH_UI, {name}), name);
    if (!image) return;
    // Noted before the move below, which leaves the pointer empty; without it a loaded picture
    // would be replaced by the empty sprite.
    const bool found = sprite != nullptr;
    ResourcesLoad::SetSprite(image, std::move(sprite));
    if (!found) ResourcesLoad::SetEmptySprite(image);
}
