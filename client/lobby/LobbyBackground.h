#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/GyroMover.h"
#include "client/foundation/ui/PrettySizeMaker.h"
#include "engine/ui/Image.h"

struct BookData;

// The lobby background: one picture, or an animated element built over it,
// with a tilt parallax that the sticker editor switches off.
class LobbyBackground : public SBehaviour {
public:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<PrettySizeMaker> m_PrettySizeMaker;
    engine::Ref<GyroMover> m_Gyro;

    void UpdateBackgroundImage(const BookData& row);
    // False, with the background unchanged, when the row's element template is missing.
    bool UpdateBackgroundPrefab(const BookData& row);
    bool IsGyroEnable() const;
    void SetIsGyroEnable(bool value);
    engine::SceneObject* PrefabInstance() const { return m_PrefabInstance.Get(); }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Ref<engine::SceneObject> m_PrefabInstance;
};
