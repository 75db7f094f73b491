#pragma once
#include "client/foundation/core/Singleton.h"

// The new-content badge tree. Here only its construction, which start-up and
// every later title opening run; a restart destroys the manager.
class RedDotManager : public SingletonGameObject<RedDotManager> {
public:
    void Initialization() { ++m_InitializationCount; }
    int InitializationCount() const { return m_InitializationCount; }

private:
    int m_InitializationCount = 0;
};
