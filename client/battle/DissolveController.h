#pragma once
#include <memory>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/spine/SkeletonAnimation.h"

// Fades a character out through dissolve copies of its materials ("_Fade" from
// 1 to 0), then puts its own materials back and disables itself. The copies
// belong to the fade: once the own materials are back nothing holds them.
class DissolveController : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("DissolveController")
    static constexpr const char* kFADE = "_Fade";

    engine::Ref<engine::Renderer> skeletonRenderer;
    std::shared_ptr<engine::Material> dissolveMaterial;
    float dissolveDuration = 2;
    float dissolveAmount = 1;
    std::vector<std::shared_ptr<engine::Material>> originalMaterials;
    // Start the fade whenever the component is enabled.
    bool isDissovle = false;

    void StartDissolve() { SetDissolveMaterial(); }
    // One copy of the dissolve material per material of the renderer, with that material's texture.
    void SetDissolveMaterial();
    void SetDissolveAmount(float amount);
    void RestoreOriginalMaterials();

protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine FadeRoutine();
};

// Dissolves a skeleton in ("_DissolveAmount" from 0 to 1) when it starts. Each
// material of the skeleton's renderer is replaced by its own copy of the
// dissolve material carrying that material's texture.
class SpineDissolveEffect : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("SpineDissolveEffect")
    static constexpr const char* kDISSOLVE_AMOUNT = "_DissolveAmount";

    engine::Ref<engine::spine::SkeletonAnimation> skeletonAnimation;
    std::shared_ptr<engine::Material> dissolveMaterial;
    engine::TextureRef mainTexture;
    engine::TextureRef maskTexture;
    engine::TextureRef noiseTexture;
    float dissolveDuration = 2;

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    void SetAmount(float amount);
    engine::Routine DissolveRoutine();

    std::vector<std::weak_ptr<engine::Material>> m_Copies;
};
