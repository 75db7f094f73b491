/*
 * Gives UI tests a canvas and short helpers for placing rectangles and texts on it. SetUp creates
 * the canvas that Root hands out as the parent, so a derived SetUp must call this one before it
 * uses Root or builds anything under it.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

// An overlay canvas over the default 1920 x 1080 screen.
class UIFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* obj = engine::SceneObject::CreateUI("Canvas");
        m_Canvas = obj->AddComponent<engine::Canvas>();
    }

    engine::Transform* Root() const { return m_Canvas->GetTransform(); }

    static engine::SceneObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                         engine::Vector2 offset = {}) {
        engine::SceneObject* obj = engine::SceneObject::CreateUI(name, parent);
        // The size delta is the full size here because the anchors meet in one point; with anchors
        // apart it would be added to their span.
        obj->GetTransform()->SetSizeDelta(size);
        obj->GetTransform()->SetAnchoredPosition(offset);
        return obj;
    }

    // Point size 10, ascent 8, descent -2: a line is 10 units at point size.
    // Advances: 5 for most characters, 10 for wide ones, 2.5 for a space.
    static std::shared_ptr<engine::FontAsset> TestFont() {
        return std::make_shared<engine::FontAsset>("TestFont", 10.0f, 8.0f, -2.0f);
    }

    engine::Text* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 size, float fontSize,
                           const std::string& text) {
        auto* t = MakeRect(name, parent, size)->AddComponent<engine::Text>();
        // Each text gets a font object of its own with the same metrics. At font size 20 they
        // scale by 20 / 10 = 2.
        t->SetFont(TestFont());
        t->SetFontSize(fontSize);
        t->SetText(text);
        return t;
    }

    engine::Canvas* m_Canvas = nullptr;
};
