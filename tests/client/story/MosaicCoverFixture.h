#pragma once
#include "client/story/StoryMosaicCoverManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace mosaictest {

// A picture with an opacity and a covering box, in world units, registered with
// the story's mosaic cover manager while it lives.
class Cover : public IStoryMosaicCoverable {
public:
    Cover(float alpha, engine::Rect box) : m_Alpha(alpha) {
        m_Object = engine::SceneObject::Create("Cover");
        m_Box = m_Object->AddComponent<engine::BoxCollider2D>();
        m_Box->SetOffset(box.center());
        m_Box->SetSize(box.size());
        StoryMosaicCoverManager::Instance()->Register(this);
    }
    ~Cover() override {
        StoryMosaicCoverManager::Instance()->Unregister(this);
        engine::Object::DestroyImmediate(m_Object);
    }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    float Alpha() const override { return m_Alpha; }
    engine::BoxCollider2D* CoverBox() const override { return m_Box; }
    engine::Transform* CoverTransform() override { return m_Object->GetTransform(); }

private:
    float m_Alpha;
    engine::SceneObject* m_Object;
    engine::BoxCollider2D* m_Box;
};

} // namespace mosaictest
