#pragma once
#include "client/foundation/core/Singleton.h"

// The developer console of DEV and QA builds. Its disposal keeps it alive: a
// restart must not take the console from the developer using it. It sits
// with the app shell, whose restart disposes it.
class CheatConsole : public SingletonGameObject<CheatConsole> {
public:
    void DisposeObject() override { ++m_DisposeCount; }
    int DisposeCount() const { return m_DisposeCount; }

private:
    int m_DisposeCount = 0;
};
