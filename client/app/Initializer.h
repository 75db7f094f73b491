#pragma once
#include "client/foundation/core/Singleton.h"

// Start-up and the way back to the title.
class Initializer : public SingletonObject<Initializer> {
public:
    // Back to the title: the reconnect scheduler forgets the connection and
    // the Title scene loads. The request manager and its queue stay as they are.
    void ReStart();
    int RestartCount() const { return m_RestartCount; }
    // The pack texts (Bundle, MainStory, GuidingStory) from the Scripts pack;
    // false when one of them did not load.
    bool InitializeBundleRes();

private:
    int m_RestartCount = 0;
};
