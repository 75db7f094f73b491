/*
 * Copies the player's level, experience progress and nickname from the account data into whichever
 * of the block's widgets are bound.
 */
#include "client/lobby/LobbyUserInformaiton.h"

#include "client/data/player/DataManager.h"
#include "client/foundation/text/TextManager.h"

namespace {
constexpr int kTEXT_LEVEL = 331044;
} // namespace

void LobbyUserInformaiton::UpdateUserInfo() {
    const auto& user = DataManager::Instance()->UserData();
    // The account can exist without its user info, so both are checked before the dereference
    // below.
    if (!user || !user->userInfo) return;
    const UserInfoData& info = *user->userInfo;
    if (auto* gauge = m_LevelGauage.Get()) gauge->SetFillAmount(info.LevelUpProgress());
    if (auto* percentage = m_LevelPercentage.Get()) percentage->SetText(info.LevelUpPercentage());
    if (auto* level = m_LevelText.Get())
        level->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_LEVEL, {info.level}));
    if (auto* name = m_NameText.Get()) name->SetText(info.nickname);
}
