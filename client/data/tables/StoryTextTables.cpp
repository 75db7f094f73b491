/*
 * Picks the caption by the current system language and returns a reference into the record itself.
 */
#include "client/data/tables/StoryTextTables.h"

#include "client/foundation/text/LocalizationSettings.h"

const std::string& FloatingTextData::Script() const {
    return LocalizationSettings::GetCurrentSystemLanguage() == engine::kSYSTEM_LANGUAGE::Korean ? Korean : English;
}
