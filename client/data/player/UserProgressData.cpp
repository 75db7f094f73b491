#include "client/data/player/UserProgressData.h"

#include <algorithm>

#include "client/foundation/core/Utility.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/net/NetworkManager.h"

std::vector<bool> UserStageDataNew::stageInfo::GetStar() const {
    std::vector<bool> stars;
    stars.reserve(star.size());
    for (char c : star) stars.push_back(c == '1');
    return stars;
}

bool UserExplorationData::IsRewardable() const { return endDate != 0 && NetworkManager::GetUniversalTime() >= endDate; }

bool UserPurchaseInfo::IsValidDate() const {
    const int64_t now = NetworkManager::GetUniversalTime();
    return updateDate <= now && now < endDate;
}

int64_t UserPurchaseInfo::RestEpoch() const { return std::max<int64_t>(0, endDate - NetworkManager::GetUniversalTime()); }

std::string UserPurchaseInfo::RestTimeText() const {
    int day = 0, hour = 0, min = 0, sec = 0;
    Utility::SplitEpochDate(RestEpoch(), day, hour, min, sec);
    TextManager* text = TextManager::Instance();
    if (day > 10) return text->GetBundleTextFormating(333023, {day});
    if (day >= 1) return text->GetBundleTextFormating(333024, {day, hour});
    if (hour >= 1) return text->GetBundleTextFormating(333025, {hour, min});
    return text->GetBundleTextFormating(333026, {min, sec});
}

const UserGachaInfo& UserGachaInfo::Default() {
    static const UserGachaInfo kDefault{};
    return kDefault;
}

const UserRouletteInfo& UserRouletteInfo::Default() {
    static const UserRouletteInfo kDefault{};
    return kDefault;
}

namespace {

template <typename Entry>
const Entry* PickLanguage(const std::vector<Entry>& entries) {
    const std::string current = LocalizationSettings::GetCurrentLanguage();
    for (const Entry& entry : entries)
        if (entry.LANGUAGE == current) return &entry;
    for (const Entry& entry : entries)
        if (entry.LANGUAGE == "English") return &entry;
    return nullptr;
}

} // namespace

const UserMailData::Localizing* UserMailData::MessageData::ClientLocalized() const { return PickLanguage(msgInfoList); }

const NotificationData::MessageData* NotificationData::ClientLocalized() const { return PickLanguage(message); }
