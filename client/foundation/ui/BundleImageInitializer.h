#pragma once
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/content/SpriteManager.h"
#include "engine/ui/Image.h"

// Base of the components that fill a template's parts from the packs when it is created.
class BundleInitializerBase : public SBehaviour {
public:
    static constexpr const char* kPATH_BUNDLE_RESOURCES = "Assets/Editor Default Resources/";
    static constexpr const char* kEXTENSION_SCRIPTABLE_OBJECT = ".asset";
    static constexpr const char* kEXTENSION_PNG = ".png";

    // Serves the authoring tools; the empty text in the client.
    virtual std::string GetSimplePath(const engine::Object* asset, bool isRemoveExtension) { return {}; }
    // Switches the component off.
    void DisposeObject() override { SetEnabled(false); }

protected:
    bool WantsUpdate() const override { return false; }
};

// Puts a sprite of an atlas on its image when created, then switches itself off.
class BundleImageInitializer : public BundleInitializerBase {
public:
    engine::Ref<engine::Image> m_Image;
    kSPRITE m_SpriteAtlas = kSPRITE::Common;
    std::string m_SpriteName;

protected:
    void Awake() override;
};
