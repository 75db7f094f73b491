#pragma once
#include "client/foundation/core/Singleton.h"

// The attribution analytics. Here only its start, which the start-up runs once.
class AdjustManager : public SingletonGameObject<AdjustManager> {
public:
    void Initialization() { ++m_InitializationCount; }
    int InitializationCount() const { return m_InitializationCount; }

private:
    int m_InitializationCount = 0;
};
