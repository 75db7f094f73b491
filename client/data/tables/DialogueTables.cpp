/*
 * Fills and clears the tutorial and bubble dialogue tables and answers the queries on them.
 * TableManager's load step files the rows in the shared stores under their Index; DialogueQueries
 * then reads those same stores, by key or by a scan over the groups.
 */
#include "client/data/tables/DialogueTables.h"

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

// Clearing destroys the rows, so pointers obtained earlier from DialogueQueries dangle afterwards
// and have to be fetched again.
void TableManager::ReleaseDialogueDatas() {
    m_Stores->m_DictOfTutorialDialogueData.clear();
    m_Stores->m_DictOfBubbleDialogueData.clear();
}

void TableManager::LoadDialogueDatas() {
    LoadDataToDict(m_PathOfTutorialDialogue, m_Stores->m_DictOfTutorialDialogueData,
                   [](const TutorialDialogueData& row) { return row.Index; });
    LoadDataToDict(m_PathOfBubbleDialogue, m_Stores->m_DictOfBubbleDialogueData, [](const BubbleDialogueData& row) { return row.Index; });
}

// Scans the whole table, since rows are keyed by Index and not by group; a group without rows
// gives an empty list.
std::vector<const TutorialDialogueData*> DialogueQueries::GetTutorialDatas(TutorialDialogueData::kTUTORIAL_GROUP groupId) const {
    std::vector<const TutorialDialogueData*> list;
    for (const auto& [key, row] : Stores()->m_DictOfTutorialDialogueData)
        if (row.Group == groupId) list.push_back(&row);
    return list;
}

std::vector<const BubbleDialogueData*> DialogueQueries::GetBubbleDatas(int group) const {
    std::vector<const BubbleDialogueData*> list;
    for (const auto& [key, row] : Stores()->m_DictOfBubbleDialogueData)
        if (row.Group == group) list.push_back(&row);
    return list;
}

const TutorialDialogueData* DialogueQueries::GetTutorialData(int index) const {
    return Find(Stores()->m_DictOfTutorialDialogueData, index);
}
std::vector<const TutorialDialogueData*> DialogueQueries::GetTutorialDatas() const {
    return Values(Stores()->m_DictOfTutorialDialogueData);
}
std::vector<const TutorialDialogueData*> DialogueQueries::GetBookTutorialDatas() const { return GetTutorialDatas(); }
const BubbleDialogueData* DialogueQueries::GetBubbleData(int index) const {
    return Find(Stores()->m_DictOfBubbleDialogueData, index);
}
