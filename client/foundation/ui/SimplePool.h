/*
 * Keeps sleeping copies of a template in a vector used as a stack, which Pop takes from and Push
 * gives back to. Copies in use are not tracked, so the user has to push them back. With
 * IsAutomaticSetEnabled the pool also switches objects off on the way in and on again on the way
 * out.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

// A small stack of copies of one component, owned by the screen that made it.
// The copy pushed last is the next one popped.
template <typename T>
class SimplePool {
public:
    SimplePool(std::shared_ptr<const engine::Template> origin, engine::Transform* parent, int count, bool isAutomaticEnabled)
        : m_Origin(std::move(origin)), m_Parent(parent), IsAutomaticSetEnabled(isAutomaticEnabled) {
        // Called from the body because Create reads the flag, which is declared last and so
        // initialized last.
        Create(count);
    }

    void Create(int count) {
        if (!m_Origin) return;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* copy = engine::Instantiate(*m_Origin, m_Parent.Get());
            T* item = copy ? copy->GetComponent<T>() : nullptr;
            // Ends the whole batch; copies made before stay in the pool.
            if (!item) return;
            if (IsAutomaticSetEnabled) copy->SetActive(false);
            m_SleepPool.emplace_back(item);
        }
    }

    T* Pop() {
        while (!m_SleepPool.empty() && !m_SleepPool.back()) m_SleepPool.pop_back();
        // An empty pool grows by one, so null comes back only when no copy can be made.
        if (m_SleepPool.empty()) Create(1);
        if (m_SleepPool.empty()) return nullptr;
        T* item = m_SleepPool.back().Get();
        m_SleepPool.pop_back();
        if (IsAutomaticSetEnabled) item->GetSceneObject()->SetActive(true);
        return item;
    }

    // Nulls are skipped. After pushing {a, b}, b is popped first.
    template <typename Seq>
    void Push(const Seq& items) {
        for (T* item : items) {
            if (!item) continue;
            if (IsAutomaticSetEnabled) item->GetSceneObject()->SetActive(false);
            m_SleepPool.emplace_back(item);
        }
    }
    void Push(T* item) { Push(std::vector<T*>{item}); }
    size_t SleepingCount() const { return m_SleepPool.size(); }

private:
    std::shared_ptr<const engine::Template> m_Origin;
    engine::Ref<engine::Transform> m_Parent;
    std::vector<engine::Ref<T>> m_SleepPool;

public:
    bool IsAutomaticSetEnabled;
};
