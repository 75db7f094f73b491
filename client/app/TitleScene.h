#pragma once
#include "client/foundation/core/SBehaviour.h"

// The title scene's controller: its canvases and screen registry, then the
// title road. The first start of the process runs the start-up and the whole
// road (splash, rating, version and pack checks, queue, terms, sign-in); every
// later opening only the platform data, the pack check, the queue and the sign-in.
class TitleScene : public SBehaviour {
public:
    static constexpr int kTITLE_BGM = 100000;
    static constexpr float kTITLE_BGM_FADE_SECONDS = 1.0f;

    // The splash and the country's rating screen, both hidden until their turn.
    static void CreateEarlyPopup();
    static void RequestPlatformData();
    // False when the file-access popup opened and the road waits for it.
    static bool CheckPermission();
    static bool CheckFirstLogin();
    static void PlayTitleBGM();

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
