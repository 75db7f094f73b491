/*
 * Checks the page dots of the help popup and a particle effect that keeps a grid of cells filled.
 * Both components are assembled by hand from bare scene objects with their fields set directly.
 * The dots are read back by colour after each arrow press, and the particles by position, size and
 * lifetime after frames have run.
 */
#include <set>
#include <utility>

#include "client/ui/common/UIGridBlinkLoop.h"
#include "client/ui/common/UIHelpPopup.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class HelpAndBlinkTest : public EngineTest {};

TEST_F(HelpAndBlinkTest, TheHelpDotsFollowThePageWithoutWrappingAround) {
    SceneObject* obj = SceneObject::CreateUI("Help");
    auto* help = obj->AddComponent<UIHelpPopup>();
    help->m_CarouselRoot = SceneObject::CreateUI("Dots", obj->GetTransform())->GetTransform();
    // The template's root is inactive, so a copied dot stays invisible unless the popup activates
    // it; the loop further down checks that it does.
    help->m_CarouselOrigin = std::make_shared<Template>("Test/Dot", [](SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        root.AddComponent<Image>();
        root.SetActive(false);
    });
    const Color on{1, 0.5f, 0, 1}, off{0.2f, 0.2f, 0.2f, 1};
    help->m_CarouselEnabledColor = on;
    help->m_CarouselDisabledColor = off;
    help->UpdateUI();
    ASSERT_EQ(help->m_Carousels.size(), 3u);
    auto lit = [&] {
        std::vector<bool> out;
        for (auto& dot : help->m_Carousels) out.push_back(dot->GetColor() == on);
        return out;
    };
    for (auto& dot : help->m_Carousels) EXPECT_TRUE(dot->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    // Left on the first page stays at 0. Two steps right reach page 2, and a third must stay there
    // rather than return to 0.
    help->OnTouchLeftArrow();
    EXPECT_EQ(help->m_CurrentPage, 0);
    help->OnTouchRightArrow();
    help->OnTouchRightArrow();
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true}));
    help->OnTouchRightArrow();
    EXPECT_EQ(help->m_CurrentPage, 2);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true}));
}

TEST_F(HelpAndBlinkTest, TheBlinkFillsEveryCellAtStartAndKeepsTheGridFull) {
    SceneObject* obj = SceneObject::Create("Blink");
    auto* particles = obj->AddComponent<ParticleSystem>();
    auto* blink = obj->AddComponent<UIGridBlinkLoop>();
    blink->ps = particles;
    // Four columns by two rows give 8 cells. Centred on the origin with a side of 10, the columns
    // lie at -15, -5, 5 and 15 and the rows at -5 and 5.
    blink->cols = 4;
    blink->rows = 2;
    blink->cell = 10;
    blink->minLifetime = 0.5f;
    blink->maxLifetime = 1.0f;
    Frame(0.05f);
    EXPECT_EQ(blink->totalParticles, 8);
    EXPECT_EQ(particles->ParticleCount(), 8);
    EXPECT_EQ(particles->MaxParticles(), 8);
    EXPECT_FALSE(particles->Loop());
    // A set drops equal positions, so 8 entries prove that no two particles share a cell.
    std::set<std::pair<float, float>> cells;
    for (const Particle& p : particles->GetParticles()) {
        cells.insert({p.Position.x, p.Position.y});
        EXPECT_FLOAT_EQ(p.StartSize, 20);
        EXPECT_GE(p.StartLifetime, 0.5f);
        EXPECT_LE(p.StartLifetime, 1.0f);
    }
    EXPECT_EQ(cells.size(), 8u) << "one particle per cell, centred: x in -15..15, y in -5..5";
    EXPECT_TRUE(cells.count({-15, -5}) && cells.count({15, 5}));
    // Sixty frames of 0.05 are 3 seconds, well past the longest lifetime of 1 second. Every first
    // particle has died by then, so a count of 8 means replacements were made.
    for (int i = 0; i < 60; ++i) Frame(0.05f);
    EXPECT_EQ(particles->ParticleCount(), 8) << "dead particles are replaced";
}

} // namespace
