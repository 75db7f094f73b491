/*
 * Lookups over the tutorial and bubble dialogue tables that hand out pointers to the stored rows,
 * not copies, so a result must not be used after TableManager clears those tables.
 */
#pragma once
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

// Forward declarations are enough here, because the methods deal in row pointers and take their
// group enum from TableKeys.h.
struct BubbleDialogueData;
struct TutorialDialogueData;

// The queries of the tutorial and bubble dialogue tables.
class DialogueQueries : public TableQuery<DialogueQueries> {
public:
    const TutorialDialogueData* GetTutorialData(int index) const;
    std::vector<const TutorialDialogueData*> GetTutorialDatas(TutorialDialogueDataKeys::kTUTORIAL_GROUP groupId) const;
    std::vector<const TutorialDialogueData*> GetTutorialDatas() const;
    std::vector<const TutorialDialogueData*> GetBookTutorialDatas() const;
    const BubbleDialogueData* GetBubbleData(int index) const;
    std::vector<const BubbleDialogueData*> GetBubbleDatas(int group) const;
};
