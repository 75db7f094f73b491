/*
 * Fills a profile picture slot, reads the frame kept on the device, hands out the icon-change
 * event and registers two screen templates.
 */
#include "client/features/exploration/UserProfile.h"

#include "client/foundation/render/ResourcesLoad.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "engine/core/Preferences.h"

void UserProfile::RegisterTemplate() { RegisterScreenTemplate<UserProfile>(); }

engine::Event<>& UserProfileIconChangePopup::OnProfileChanged() {
    // One event shared by all callers, built on the first call.
    static engine::Event<> event;
    return event;
}

int UserProfileIconChangePopup::LocalFrameStorage::Load(const std::string& uid, int defaultFrame) {
    return engine::Preferences::GetInt("LOCAL_PROFILE_FRAME_" + uid, defaultFrame);
}

void UserProfileIconSlot::UpdateUI(int characterId) {
    // Stored even when the image is missing, so CharacterId still answers with the last request.
    m_CharacterId = characterId;
    if (auto* icon = m_Icon.Get()) ResourcesLoad::UpdateProfileIcon(icon, characterId);
}

void UserProfileIconSlot::UpdateFrame(int frameIndex) {
    m_FrameIndex = frameIndex;
    if (auto* frame = m_Frame.Get()) ResourcesLoad::UpdateProfileFrameImage(frame, frameIndex);
}

void AchievementMenuFullPopup::RegisterTemplate() { RegisterScreenTemplate<AchievementMenuFullPopup>(); }
