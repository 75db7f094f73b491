#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"

// The gacha screen. Here only what its openers call: its closing event and
// the banner strip it is opened on.
class Gacha : public SUI {
public:
    BRACKWEN_CLASS_NAME("Gacha")
    engine::Event<> OnClose;

    // Rebuilds the banners with `selectBanner` chosen.
    void UpdateBanners(int selectBanner) {
        m_SelectedBanner = selectBanner;
        ++m_BannerUpdates;
    }
    int SelectedBanner() const { return m_SelectedBanner; }
    int BannerUpdates() const { return m_BannerUpdates; }

    static void RegisterTemplate();

private:
    int m_SelectedBanner = -1;
    int m_BannerUpdates = 0;
};

// Sits on the root of the gacha's camera scene: the scene is active while
// that root is.
class GachaSceneActivation : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaSceneActivation")
    static bool IsActiveScene();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
};
