/*
 * Plain record that ties a text to its index and a sound id, with its fields listed for the record
 * mapping.
 */
#pragma once
#include <string>

#include "platform/RecordMapping.h"

struct StringData {
    int Index = 0;
    std::string String;
    int SoundID = 0;
    BRACKWEN_FIELDS(Index, String, SoundID)
};
