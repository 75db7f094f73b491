#pragma once
#include "client/data/tables/TableQuery.h"

struct ExploreData;

// The queries of the exploration table.
class ExploreQueries : public TableQuery<ExploreQueries> {
public:
    // Destinations in table order, with or without the locked ones (defined
    // beside the exploration records).
    class ExploreSequence;

    const ExploreData* GetExploreData(int index) const;
    ExploreSequence GetExploreDataAll(bool includeLock) const;
};
