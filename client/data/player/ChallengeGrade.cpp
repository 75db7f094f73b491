/*
 * Turns a season's damage record into a share of the boss's hit points, a grade, a position on the
 * gauge and a text for the time left. The functions hold no state; the boss row supplies the
 * thresholds and the end date.
 */
#include "client/data/player/ChallengeGrade.h"

#include <algorithm>
#include <cmath>

#include "client/foundation/core/Constants.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/text/TextManager.h"

double ChallengeGrade::DamagedFraction(const UserChallengeInfo* record, const ChallengeBossData* boss) {
    if (!record || !boss || record->tid != boss->Index) return 0;
    return record->GetDamagedHpPercent();
}

int ChallengeGrade::Grade(const ChallengeBossData& boss, double remainPercent) {
    int grade = 0;
    // The loop does not stop at the first match, so the last one decides. With thresholds 100, 70,
    // 40, 10 and 35 percent remaining, the first three match and the grade is 3.
    for (size_t i = 0; i < boss.HpGroup.size(); ++i)
        if (boss.HpGroup[i].Group >= remainPercent) grade = static_cast<int>(i) + 1;
    return grade;
}

float ChallengeGrade::PointX(const ChallengeBossData& boss, int index, float gaugeWidth) {
    // The gauge fills with damage, so low thresholds lie to the right: 70 on a gauge 200 wide
    // gives 200 * 0.3 = 60.
    return gaugeWidth * std::clamp(1.0f - static_cast<float>(boss.GetHpGroup(index)) / 100.0f, 0.0f, 1.0f);
}

std::optional<int64_t> ChallengeGrade::EndInstant(const ChallengeBossData& boss) {
    const std::optional<int64_t> end = Utility::ReadEpochDate(boss.ChallengeEndDay, "yyyyMMddHHmm");
    if (!end) return std::nullopt;
    // The text is read as if it were universal time, then moved back by Korea's offset: 09:00
    // there is 00:00 universal.
    return *end - Constants::kKOREA_GMT;
}

std::string ChallengeGrade::RemainText(int64_t left) {
    // A season that ended while its page stayed open reads as nothing left.
    left = std::max<int64_t>(0, left);
    constexpr int64_t kMINUTE = 60'000, kHOUR = 60 * kMINUTE, kDAY = 24 * kHOUR;
    const double days = std::trunc(static_cast<double>(left) / static_cast<double>(kDAY));
    // Remainders split the rest: 90,061,000 ms gives 1 day, 1 hour and 1 minute, and the last
    // second is dropped.
    const int hours = static_cast<int>((left % kDAY) / kHOUR);
    const int minutes = static_cast<int>((left % kHOUR) / kMINUTE);
    return TextManager::Instance()->GetBundleTextFormating(324011, {days, hours, minutes});
}
