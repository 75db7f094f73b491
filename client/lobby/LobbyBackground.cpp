/*
 * Draws the lobby background from a table row, either as a still sprite or as an element
 * instantiated from the Prefabs pack. A still picture only switches the current element off, and
 * the next element destroys it, so one element at most is tracked in m_PrefabInstance.
 */
#include "client/lobby/LobbyBackground.h"

#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/data/tables/BookTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {
constexpr const char* kELEMENT_PATH = "Prefabs/Lobby/Elements/";
} // namespace

void LobbyBackground::UpdateBackgroundImage(const BookData& row) {
    std::shared_ptr<engine::Sprite> sprite;
    // The group decides which loader resolves the image name. A group outside these three leaves
    // the sprite null and ends in the empty picture.
    switch (row.LobbyBackGroundGroup) {
    case BookData::LOBBY_BACKGROUND_GROUP::Etc: sprite = ResourcesLoad::Instance()->GetLobbyEtcBackground(row.Image); break;
    case BookData::LOBBY_BACKGROUND_GROUP::Battle: sprite = ResourcesLoad::Instance()->GetLobbyBattleBackground(row.Image); break;
    case BookData::LOBBY_BACKGROUND_GROUP::StoryBackground: sprite = StoryManager::Instance()->BackgroundSprite(row.Image); break;
    default: break;
    }
    engine::Image* image = m_Image.Get();
    if (!sprite) ResourcesLoad::SetEmptySprite(image);
    else if (image) {
        ResourcesLoad::SetSprite(image, sprite);
        if (auto* maker = m_PrettySizeMaker.Get()) maker->MakePrettySize();
    }
    // Kept for the next element, which replaces it.
    if (auto* element = m_PrefabInstance.Get()) element->SetActive(false);
}

bool LobbyBackground::UpdateBackgroundPrefab(const BookData& row) {
    // The extension is passed separately: an Image of "Snow" gives "Prefabs/Lobby/Elements/Snow"
    // here.
    const std::string path = kELEMENT_PATH + row.Image;
    auto prefab = ResourceManager::Instance()->LoadBundle<engine::Template>(kBUNDLE::Prefabs, path, ".prefab");
    if (!prefab) {
        engine::Log::Warning("no lobby background element at " + path);
        return false;
    }
    // The old element goes only once the new template is known to be loaded. If the instantiation
    // then fails, the result is false and no element is left.
    if (auto* old = m_PrefabInstance.Get()) engine::Object::Destroy(old);
    engine::Image* image = m_Image.Get();
    engine::SceneObject* element = engine::Instantiate(*prefab, image ? image->GetSceneObject()->GetTransform() : CacheTransform());
    if (element) element->SetActive(true);
    m_PrefabInstance = element;
    return element != nullptr;
}

// Without a gyro the tilt reads as off, and setting it has no effect.
bool LobbyBackground::IsGyroEnable() const {
    const auto* gyro = m_Gyro.Get();
    return gyro && gyro->Enabled();
}

void LobbyBackground::SetIsGyroEnable(bool value) {
    if (auto* gyro = m_Gyro.Get()) gyro->SetEnabled(value);
}
