/*
 * Drives a dropdown by simulated taps and checks the list and the blocker it puts up while open.
 * Show, or a tap on the dropdown, builds both; choosing a row, tapping elsewhere or deactivating
 * the dropdown closes it. After a choice List() and Blocker() answer null at once, while the tree
 * is checked only after a frame. The listener added in SetUp gathers the notified values in
 * m_Seen, which tells a real choice from a tap that changed nothing.
 */
#include "engine/input/InputTestSupport.h"

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

using namespace engine;

// A dropdown of three options on a canvas, with a button beside it drawn after it.
class DropdownListTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Centred at y 200 and 60 high, the dropdown has its lower edge at 170. With rows of the
        // same height below it, row 0 is centred at 140 and row 1 at 80, the spot given to
        // m_Below.
        SceneObject* obj = MakeImage("Language", Root(), {0, 200}, {300, 60});
        m_Dropdown = obj->AddComponent<Dropdown>();
        auto* caption = SceneObject::CreateUI("Label", obj->GetTransform())->AddComponent<Text>();
        caption->SetFontSize(24);
        m_Dropdown->SetCaptionText(caption);
        m_Dropdown->AddOptions(std::vector<std::string>{"Korean", "Japanese", "English"});
        m_Dropdown->SetValueWithoutNotify(2);
        m_Dropdown->OnValueChanged().AddListener([this](int v) { m_Seen.push_back(v); });
        // Where the list's second row will lie, and later in the tree than the dropdown.
        m_Below = MakeButton("Below", Root(), {0, 200 - 30 - 60 - 30}, {300, 60});
    }
    // Needs the list to be shown, since List() is null while it is hidden. The texts come in child
    // order, so comparing them also checks the order of the rows.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (Transform* row : m_Dropdown->List()->GetTransform()->Children())
            texts.push_back(row->Find("Label")->GetSceneObject()->GetComponent<Text>()->GetText());
        return texts;
    }
    // Usable only while the list is shown, and i must be the index of an option: Find answers null
    // for a name it does not have.
    Ref<SceneObject> Row(int i) const { return Ref<SceneObject>(m_Dropdown->List()->GetTransform()->Find("Item_" + std::to_string(i))->GetSceneObject()); }

    Dropdown* m_Dropdown = nullptr;
    Button* m_Below = nullptr;
    std::vector<int> m_Seen;
};

TEST_F(DropdownListTest, ATapOnTheDropdownShowsARowPerOptionAndATapOnARowChoosesIt) {
    EXPECT_EQ(m_Dropdown->List(), nullptr) << "nothing built while hidden";
    ASSERT_TRUE(InputDriver::Tap("Canvas/Language"));
    ASSERT_TRUE(m_Dropdown->IsExpanded());
    ASSERT_NE(m_Dropdown->List(), nullptr);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Korean", "Japanese", "English"}));
    EXPECT_NE(Row(2)->GetTransform()->Find("Checkmark"), nullptr) << "the chosen option is checked";
    EXPECT_EQ(Row(0)->GetTransform()->Find("Checkmark"), nullptr);
    EXPECT_FLOAT_EQ(Row(1)->GetTransform()->Find("Label")->GetSceneObject()->GetComponent<Text>()->FontSize(), 24) << "rows read like the caption";

    // The second row lies over the button drawn later: the list is on top.
    ASSERT_TRUE(InputDriver::Tap(Row(1)));
    EXPECT_EQ(m_Below->PressCount(), 0);
    EXPECT_FALSE(m_Dropdown->IsExpanded());
    EXPECT_EQ(m_Dropdown->Value(), 1);
    EXPECT_EQ(m_Dropdown->CaptionText()->GetText(), "Japanese");
    EXPECT_EQ(m_Seen, (std::vector<int>{1}));
    EXPECT_EQ(m_Dropdown->List(), nullptr);
    EXPECT_EQ(m_Dropdown->Blocker(), nullptr);
    Frame();
    EXPECT_EQ(Root()->Find("DropdownBlocker"), nullptr) << "gone from the tree";
    EXPECT_EQ(m_Dropdown->GetTransform()->Find("DropdownList"), nullptr);

    // Hidden again, the button takes its own taps.
    InputDriver::Tap(Ref<SceneObject>(m_Below->GetSceneObject()));
    EXPECT_EQ(m_Below->PressCount(), 1);
}

// Value 2 is already chosen, so tapping row 2 closes the list just as a tap outside does, without
// a notification. m_Seen is checked once at the end and covers both cases and the tap on the open
// dropdown.
TEST_F(DropdownListTest, ATapOutsideTheListOrTheChosenRowChangesNothing) {
    struct Case {
        const char* Name;
        bool OnChosenRow;
    };
    for (const Case& test : {Case{"outside", false}, Case{"the chosen row", true}}) {
        m_Dropdown->Show();
        ASSERT_NE(m_Dropdown->Blocker(), nullptr) << test.Name;
        if (test.OnChosenRow) ASSERT_TRUE(InputDriver::Tap(Row(2))) << test.Name;
        else ASSERT_TRUE(InputDriver::TapAt({100, 100})) << test.Name;
        EXPECT_FALSE(m_Dropdown->IsExpanded()) << test.Name;
        EXPECT_EQ(m_Dropdown->Value(), 2) << test.Name;
        EXPECT_EQ(m_Dropdown->List(), nullptr) << test.Name;
        // Lets the closed list and blocker leave the tree before the next round shows new ones.
        Frame();
    }
    // A tap on the dropdown itself while open lands on the blocker: closed, not reopened.
    m_Dropdown->Show();
    InputDriver::Tap("Canvas/Language");
    EXPECT_FALSE(m_Dropdown->IsExpanded());
    EXPECT_TRUE(m_Seen.empty());
}

TEST_F(DropdownListTest, AnUnusableDropdownShowsNothingAndOneTurnedOffDropsItsList) {
    m_Dropdown->SetInteractable(false);
    m_Dropdown->Show();
    EXPECT_FALSE(m_Dropdown->IsExpanded());
    EXPECT_EQ(m_Dropdown->List(), nullptr);
    m_Dropdown->SetInteractable(true);

    m_Dropdown->Show();
    m_Dropdown->Show();
    Frame();
    int blockers = 0;
    for (Transform* child : Root()->Children()) blockers += child->GetSceneObject()->Name() == "DropdownBlocker";
    EXPECT_EQ(blockers, 1) << "a second show builds nothing more";

    // Deactivating an open dropdown collapses it at once. The blocker is gone after the next
    // frame, so the button below gets its tap again.
    m_Dropdown->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(m_Dropdown->IsExpanded());
    Frame();
    EXPECT_EQ(Root()->Find("DropdownBlocker"), nullptr);
    InputDriver::Tap(Ref<SceneObject>(m_Below->GetSceneObject()));
    EXPECT_EQ(m_Below->PressCount(), 1) << "no blocker left behind";
}
