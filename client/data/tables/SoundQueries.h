/*
 * Declares read-only lookups of sound rows, singly by index or as whole lists, handing out
 * pointers to const rows.
 */
#pragma once
#include <vector>

#include "client/data/tables/TableQuery.h"

class SoundData;

// The queries of the sound tables.
class SoundQueries : public TableQuery<SoundQueries> {
public:
    const SoundData* GetSoundData(int index) const;
    const SoundData* GetLocalSoundData(int index) const;
    std::vector<const SoundData*> GetSoundDatas() const;
    std::vector<const SoundData*> GetLobbyBgmDatas() const;
};
