#include "client/features/tutorial/TutorialManager.h"

TutorialManager* TutorialManager::Instance() {
    if (!m_Singleton) {
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        m_Singleton = std::make_unique<PrefabSingleton<TutorialManager>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void TutorialManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) { root.AddComponent<TutorialManager>(); });
}

int TutorialManager::BeginNextStep() {
    if (m_StepQueue.empty()) return 0;
    m_CurrentStep = m_StepQueue.front();
    m_StepQueue.pop_front();
    return m_CurrentStep;
}
