/*
 * Closes the illustration archive on escape: the close sound plays, then the instance manager
 * destroys the screen by its type.
 */
#include "client/features/gacha/CollectionIllust.h"

#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
constexpr int kSOUND_CLOSE = 7;
} // namespace

void CollectionIllust::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<CollectionIllust>();
}
