/*
 * Builds the dated header for generated sources, and checks that the record mapper can read back
 * what it wrote for the types without a table.
 */
#include "client/app/DeveloperTools.h"

#include <cstdio>

#include "client/data/tables/StageJsonData.h"

namespace {
constexpr const char* kRULE = "// ------------------------------------------------------------------------";

template <typename T>
bool MapsBack() {
    // Only the mapper's own success counts; the two values are never compared.
    T value{};
    T back{};
    return platform::FromJSON(platform::ToJSON(value), back);
}
} // namespace

std::string ScriptGeneratorPreset::BuildHeader(std::time_t now) const {
    // Names from fixed tables, not the locale: the header reads the same on every machine.
    static const char* const kDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&now, &local);
    // Two digits and the terminator fill the buffer exactly, since tm_mday runs from 1 to 31: day
    // 7 gives "07".
    char day[3];
    std::snprintf(day, sizeof day, "%02d", local.tm_mday);
    const std::string year = std::to_string(local.tm_year + 1900);
    std::string header;
    header += std::string(kRULE) + "\n";
    header += std::string("// ") + kDAYS[local.tm_wday] + " " + kMONTHS[local.tm_mon] + " " + day + " " + year + "\n";
    header += "//\n";
    header += "// " + year + " " + m_DeveloperName + "\n";
    header += std::string(kRULE) + "\n";
    return header;
}

bool JsonAOTHelper::RegisterAOTTypes() {
    using Brackwen::StageNodeTool::StageJsonData;
    // The chain stops at the first type that fails, so the converters after it are not built by
    // this call.
    return MapsBack<std::vector<std::string>>() && MapsBack<std::vector<int>>() && MapsBack<StageJsonData>() &&
           MapsBack<std::vector<StageJsonData>>();
}
