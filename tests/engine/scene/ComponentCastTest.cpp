/*
 * Checks that ComponentCast gives the same pointer as dynamic_cast for components of differing
 * class layouts. One object carries a plain behaviour, behaviours with one or two interfaces, a
 * derived class, a transform, a bare component and a behaviour whose interface base comes first.
 * Each is cast to several targets in two rounds, and the results are then confirmed through
 * GetComponents and GetComponent on the same object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Not related to Component, so getting here from a Component pointer is a sideways cast that only
// the object's actual class can settle.
struct Clickable {
    virtual ~Clickable() = default;
    virtual std::string Click() const = 0;
};
struct Hoverable {
    virtual ~Hoverable() = default;
    int m_Hovers = 0;
};

class Plain : public Behaviour {};
// Interfaces after the component, so that their parts sit at an offset of their own.
class Clicker : public Behaviour, public Clickable {
public:
    std::string Click() const override { return "clicker"; }
};
// Carries two interfaces at different offsets, so an answer found for one of them would be a wrong
// address for the other.
class Both : public Behaviour, public Hoverable, public Clickable {
public:
    std::string Click() const override { return "both"; }
};
// Reaches Clickable only through Clicker, so a cast to Clicker has to accept derived classes and
// not just an exact match.
class DerivedClicker : public Clicker {
public:
    std::string Click() const override { return "derived"; }
    int m_Extra = 7;
};
// A component with no callbacks, and a behaviour whose component part is not at its start.
class Marker : public Component {};
class HoverFirst : public Hoverable, public Behaviour {};

using ComponentCastTest = EngineTest;

// Each cast is asked twice per object and over objects of mixed classes in turn, so that a
// kept answer for one class never stands for another.
TEST_F(ComponentCastTest, AgreesWithDynamicCastAcrossClasses) {
    SceneObject* obj = SceneObject::Create("Mixed");
    // The order of adding matters further down, where the clicks are expected in this same order.
    std::vector<Component*> components = {obj->AddComponent<Plain>(),          obj->AddComponent<Clicker>(),
                                          obj->AddComponent<Both>(),           obj->AddComponent<DerivedClicker>(),
                                          obj->GetTransform(),                 obj->AddComponent<Marker>(),
                                          obj->AddComponent<HoverFirst>()};
    for (int round = 0; round < 2; ++round)
        for (Component* c : components) {
            EXPECT_EQ(ComponentCast<Clickable>(c), dynamic_cast<Clickable*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Hoverable>(c), dynamic_cast<Hoverable*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Clicker>(c), dynamic_cast<Clicker*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Transform>(c), dynamic_cast<Transform*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<Marker>(c), dynamic_cast<Marker*>(c)) << typeid(*c).name();
            EXPECT_EQ(ComponentCast<HoverFirst>(c), dynamic_cast<HoverFirst*>(c)) << typeid(*c).name();
            // The kind tag must agree with the real type: the transform and Marker are components
            // but not behaviours.
            EXPECT_EQ(c->Kind() == Object::kKIND::Behaviour, dynamic_cast<Behaviour*>(c) != nullptr) << typeid(*c).name();
        }
    // The cast gives the null a type, so the call takes the same template path as a real
    // component. Null in must give null out.
    EXPECT_EQ(ComponentCast<Clickable>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(ComponentCast<Behaviour>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(obj->Kind(), Object::kKIND::SceneObject);

    std::vector<std::string> clicks;
    for (Clickable* c : obj->GetComponents<Clickable>()) clicks.push_back(c->Click());
    // Only three of the seven components implement Clickable, and "derived" shows that the
    // override is reached through the interface pointer.
    EXPECT_EQ(clicks, (std::vector<std::string>{"clicker", "both", "derived"}));
    ASSERT_NE(obj->GetComponent<Hoverable>(), nullptr);
    obj->GetComponent<Hoverable>()->m_Hovers = 3;
    // Both was added before HoverFirst, so it is the first Hoverable found. Reading the 3 back
    // through the class itself proves the interface pointer addressed the right part of the
    // object.
    EXPECT_EQ(obj->GetComponent<Both>()->m_Hovers, 3);
    EXPECT_EQ(obj->GetComponent<DerivedClicker>()->m_Extra, 7);
}

} // namespace
