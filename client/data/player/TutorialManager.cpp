/*
 * Keeps one current tutorial step and a queue of waiting step ids, and decides from the tutorial
 * table and the player's cleared groups which group to start. Both start methods queue a group's
 * first step and use BeginNextStep to make a step current. Ending a step only clears the current
 * id, so the next one needs another BeginNextStep call.
 */
#include "client/data/player/TutorialManager.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/TableManager.h"
#include "engine/core/Log.h"

TutorialManager* TutorialManager::Instance() {
    if (!m_Singleton) {
        // The template has to be registered before the singleton is built on its path; one
        // registered earlier is kept.
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        m_Singleton = std::make_unique<PrefabSingleton<TutorialManager>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void TutorialManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) { root.AddComponent<TutorialManager>(); });
}

int TutorialManager::BeginNextStep() {
    // With an empty queue the current step is left as it is, so a return of 0 does not mean that
    // it was cleared.
    if (m_StepQueue.empty()) return 0;
    m_CurrentStep = m_StepQueue.front();
    m_StepQueue.pop_front();
    return m_CurrentStep;
}

bool TutorialManager::StartTutorial() {
    DataManager* store = DataManager::Instance();
    for (const TutorialDialogueData* row : TableManager::Instance()->GetTutorialDatas()) {
        if (row->Trigger != TutorialDialogueData::kTRIGGER_TYPE::GameStart || row->Group == TutorialDialogueData::kTUTORIAL_GROUP::None ||
            store->IsTutorialClear(row->Group))
            continue;
        // Group 2 starts with step 201. The loop returns after the first matching row, so one call
        // starts at most one group.
        EnqueueStep(static_cast<int>(row->Group) * 100 + 1);
        engine::Log::Info("tutorial: step " + std::to_string(BeginNextStep()) + " starts");
        return true;
    }
    return false;
}

void TutorialManager::StartTutorialGroup(TutorialDialogueData::kTUTORIAL_GROUP group) {
    if (group == TutorialDialogueData::kTUTORIAL_GROUP::None || DataManager::Instance()->IsTutorialClear(group)) return;
    // The steps are the group's rows of the tutorial table: a group without rows has nothing to play.
    const std::vector<const TutorialDialogueData*> rows = TableManager::Instance()->GetTutorialDatas();
    if (std::none_of(rows.begin(), rows.end(), [group](const TutorialDialogueData* row) { return row && row->Group == group; })) {
        engine::Log::Info("tutorial: group " + std::to_string(static_cast<int>(group)) + " has no steps");
        return;
    }
    const int first = static_cast<int>(group) * 100 + 1;
    // Repeated calls add no second copy while the group's first step is current or waiting.
    if (m_CurrentStep == first || std::find(m_StepQueue.begin(), m_StepQueue.end(), first) != m_StepQueue.end()) return;
    EnqueueStep(first);
    // If another step is current, the new one stays queued until a later BeginNextStep.
    if (m_CurrentStep == 0) engine::Log::Info("tutorial: step " + std::to_string(BeginNextStep()) + " starts");
}
