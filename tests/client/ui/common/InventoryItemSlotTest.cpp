/*
 * Tests the inventory cell inside a scrolling list: how a finger on it becomes a touch, a hold or
 * a scroll, and how the given record decides what the cell shows. Set-up builds the list and one
 * cell, and hooks the four callbacks to a log that notes the name and frame of each call. Gesture
 * tests drive one simulated finger frame by frame and compare that log; display tests fill the
 * same cell with different records and read its parts. A last small test covers a plain slot that
 * only holds its record.
 */
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/player/UserEntityData.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/ui/common/ItemSlot.h"
#include "client/services/render/UIGradient.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "client/foundation/ui/TemplateLayout.h"

namespace {

constexpr int kGEM = 1002001;
constexpr int kPROFILE_FRAME = 1402001;
constexpr int kILLUST_FRAME = 1403001;
// A chipset index, not an item id: the item row for it is found with GetItemByChipsetIndex,
// whereas the ids above go to GetItem.
constexpr int kCHIPSET = 40101;

std::shared_ptr<UserItemData> Stack(int id, int count) {
    auto item = std::make_shared<UserItemData>(id);
    item->count = count;
    return item;
}

// The references to the cell and the scroll view are set in SetUp and shared by the gesture
// helpers. Press must come before Move and Lift, because it sets the start point and the frame
// count they rely on.
class InventoryItemSlotTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        InventoryItemSlot::RegisterTemplate();
        // A horizontal scroll view filling the screen, the cell at its centre.
        engine::SceneObject* canvas = engine::SceneObject::Find("UICanvas");
        ASSERT_NE(canvas, nullptr);
        engine::SceneObject* view = engine::SceneObject::CreateUI("List", canvas->GetTransform());
        UIStretch(view->GetTransform());
        UIFill(view, {0, 0, 0, 1}, true);
        engine::SceneObject* content = engine::SceneObject::CreateUI("Content", view->GetTransform());
        content->GetTransform()->SetSizeDelta({4000, 200});
        m_Scroll = view->AddComponent<engine::ScrollRect>();
        m_Scroll->SetContent(content->GetTransform());
        m_Scroll->SetVertical(false);
        // Without inertia the content stops with the finger, which lets the test demand that the
        // lift itself moves nothing.
        m_Scroll->SetInertia(false);
        engine::SceneObject* cell = engine::Instantiate(PrefabPaths::GetPath<InventoryItemSlot>(), content->GetTransform());
        ASSERT_NE(cell, nullptr);
        m_Slot = cell->GetComponent<InventoryItemSlot>();
        ASSERT_NE(m_Slot.Get(), nullptr);
        m_Slot->UpdateUI(Stack(kGEM, 3));
        for (auto [name, setter] : std::vector<std::pair<std::string, void (InventoryItemSlot::*)(InventoryItemSlot::Callback)>>{
                 {"touch", &InventoryItemSlot::SetOnTouchCallback},
                 {"down", &InventoryItemSlot::SetOnPointerDownCallback},
                 {"up", &InventoryItemSlot::SetOnPointerUpCallback},
                 {"cancel", &InventoryItemSlot::SetOnPointerCancelCallback}})
            (m_Slot.Get()->*setter)([this, name](const std::shared_ptr<UserElementData>& data) {
                // An entry looks like "down@30". The suffix for a missing record makes a callback
                // that passes null differ from the expected text.
                m_Calls.push_back(name + "@" + std::to_string(m_Frame) + (data ? "" : " (no record)"));
            });
        Frame();
    }
    // The touch state is global, so it is cleared to keep a finger from staying down into the next
    // test. The view is looked up again because set-up may have stopped before making it.
    void TearDown() override {
        engine::Input::Clear();
        if (engine::SceneObject* view = engine::SceneObject::Find("UICanvas/List")) engine::Object::DestroyImmediate(view);
        PopupTest::TearDown();
    }

    // One finger: pressed on the cell, kept still or moved by `dx` over the
    // frames, lifted; each frame is one sixtieth of a second.
    void Press() {
        ASSERT_TRUE(engine::InputDriver::ScreenCenterOf(m_Slot->GetSceneObject(), m_Point));
        // Reset before the step, so the frame that sees the finger go down is frame 0.
        m_Frame = 0;
        engine::Input::BeginTouch(0, m_Point);
        Step(1);
    }
    // The counter goes up after the frame has run, so a callback fired during a frame records that
    // frame's own number. After Press the counter stands at 1.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            ++m_Frame;
        }
    }
    void Move(float dx, int frames) {
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the fixed start point, not from the last one.
            // Moving -300 over ten frames gives -30, -60 and so on, ending exactly at -300.
            engine::Input::MoveTouch(0, {m_Point.x + dx * static_cast<float>(i) / frames, m_Point.y});
            Step(1);
        }
    }
    void Lift() {
        engine::Input::EndTouch(0);
        Step(1);
    }
    float ContentX() const { return m_Scroll->Content()->AnchoredPosition().x; }

    engine::Ref<InventoryItemSlot> m_Slot;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Vector2 m_Point;
    std::vector<std::string> m_Calls;
    int m_Frame = 0;
};

// A finger resting for thirty frames becomes a hold, which reports down and later up. A shorter
// one reports a single touch on release. A drag goes to the list and ends the gesture: silently
// before the hold, with a cancel during it.
TEST_F(InventoryItemSlotTest, TheTouchTableOnTheFrameClock) {
    struct Case {
        std::string Name;
        int HoldFrames;   // still, after the press frame
        float DragX;      // then moved this far over ten frames
        int AfterFrames;  // still again before the lift
        std::vector<std::string> Calls;
        bool Scrolled;
    };
    // Frames counted from the press (frame 0); half a second is thirty frames.
    const Case cases[] = {
        {"tap", 10, 0, 0, {"touch@11"}, false},
        {"released just before the hold", 28, 0, 0, {"touch@29"}, false},
        {"hold", 40, 0, 0, {"down@30", "up@41"}, false},
        {"drag before the hold", 5, -300, 40, {}, true},
        {"drag in a hold", 40, -300, 5, {"down@30", "cancel@41"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Calls.clear();
        m_Scroll->Content()->SetAnchoredPosition({0, 0});
        Press();
        Step(c.HoldFrames);
        if (c.DragX != 0) Move(c.DragX, 10);
        Step(c.AfterFrames);
        // Read just before the lift, so any jump caused by the release itself would show.
        const float before = ContentX();
        Lift();
        EXPECT_EQ(m_Calls, c.Calls);
        // Only a clear shift is asked for, beyond -100 for a finger moved by -300, so the content
        // need not follow the finger exactly.
        EXPECT_EQ(ContentX() < -100, c.Scrolled) << "the drag went to the list: " << ContentX();
        EXPECT_EQ(ContentX(), before) << "the lift moves nothing";
        EXPECT_FALSE(m_Slot->IsActionActive());
    }
}

// The log stays empty after disposal even though the handlers are called directly. Because the
// record is confirmed to be still there, the silence comes from the cleared callbacks and not from
// missing data.
TEST_F(InventoryItemSlotTest, DisposalClearsTheCallbacksButKeepsTheMarksAndTheRecord) {
    PrefabCreator::CreatePoolBundle<InventoryItemSlot>(1);
    m_Slot->IsSelect(true);
    m_Slot->IsPlus(true);
    m_Slot->DisposeObject();
    EXPECT_TRUE(m_Slot->IsSelect());
    EXPECT_TRUE(m_Slot->IsPlus());
    ASSERT_NE(m_Slot->ItemData(), nullptr);
    m_Slot->OnTouchSlot();
    m_Slot->OnSlotPointerDown();
    EXPECT_TRUE(m_Calls.empty());
    Pooling::Instance()->Clear<InventoryItemSlot>();
}

// One cell is refilled with each kind of record in turn, so a part left over from the previous
// fill would show up as a failure. The expected grade colours are taken from each record's own
// table row.
TEST_F(InventoryItemSlotTest, TheRecordDecidesIconTextColoursAndMarks) {
    TextManager* texts = TextManager::Instance();
    InventoryItemSlot* slot = m_Slot.Get();
    // The level of 7 and the count of 1 differ, so the Default and Count texts of the same esper
    // cannot be confused.
    auto esper = std::make_shared<UserEsperData>();
    esper->tid = 10101;
    esper->level = 7;
    esper->limitBreak = 2;
    esper->isLock = true;
    esper->count_C = 1;
    auto chipset = std::make_shared<UserChipsetData>();
    chipset->tid = kCHIPSET;
    chipset->level = 3;
    chipset->count_C = 2;
    struct Case {
        std::string Name;
        std::shared_ptr<UserElementData> Data;
        InventoryItemSlot::kTEXT_OPTION Option;
        std::string Text;
        float IconSide;  // 0: the ordinary icon is not the one shown
        bool LimitBreak;
        bool Lock;
        kGRADE Grade;
    };
    using OPTION = InventoryItemSlot::kTEXT_OPTION;
    const Case cases[] = {
        {"esper", esper, OPTION::Default, texts->GetBundleTextFormating(321009, {7}), 120, true, true,
         TableManager::Instance()->GetActorData(10101)->Grade},
        {"esper count", esper, OPTION::Count, "1", 120, true, true, TableManager::Instance()->GetActorData(10101)->Grade},
        {"chipset", chipset, OPTION::Default, texts->GetBundleTextFormating(321001, {3}), 100, false, false,
         TableManager::Instance()->GetItemByChipsetIndex(kCHIPSET)->Grade},
        {"item", Stack(kGEM, 42), OPTION::Default, "42", 80, false, false, TableManager::Instance()->GetItem(kGEM)->Grade},
        {"item count", Stack(kGEM, 42), OPTION::Count, "42", 80, false, false, TableManager::Instance()->GetItem(kGEM)->Grade},
        {"profile frame", Stack(kPROFILE_FRAME, 1), OPTION::Default, "1", 0, false, false,
         TableManager::Instance()->GetItem(kPROFILE_FRAME)->Grade},
        {"illustration frame", Stack(kILLUST_FRAME, 1), OPTION::Default, "1", 0, false, false,
         TableManager::Instance()->GetItem(kILLUST_FRAME)->Grade},
        {"no record", nullptr, OPTION::Default, "", 0, false, false, kGRADE::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Another size before each fill shows whether the fill sets it.
        slot->m_ImageOfItemIcon->GetTransform()->SetSizeDelta({33, 33});
        slot->m_ImageOfFrameIcon->GetTransform()->SetSizeDelta({111, 111});
        // Switched on by hand before the fill; the checks below then look at the state of the
        // holder objects, not of this image.
        slot->m_ImageOfLimitBreak->GetSceneObject()->SetActive(true);
        slot->UpdateUI(c.Data, c.Option);
        EXPECT_EQ(slot->Text(), c.Text);
        if (c.IconSide > 0) EXPECT_EQ(slot->m_ImageOfItemIcon->GetTransform()->SizeDelta().x, c.IconSide);
        else EXPECT_EQ(slot->m_ImageOfItemIcon->GetTransform()->SizeDelta().x, 33) << "left as it was";
        EXPECT_EQ(slot->m_ImageOfFrameIcon->GetTransform()->SizeDelta().x, 111) << "a frame holder keeps its size";
        EXPECT_EQ(slot->m_ObjectOfLimitBreak->ActiveSelf(), c.LimitBreak);
        EXPECT_EQ(slot->m_ObjectOfLock->ActiveSelf(), c.Lock);
        EXPECT_FALSE(slot->m_ObjectOfEsperIcon->ActiveSelf());
        // The grade yields a pair of colours for the background gradient and a separate one for
        // the line. With no record the grade is None, and the cell must take the colours for that
        // as well.
        const auto colours = ColorHelper::GradeToInventorySlotColor(c.Grade);
        EXPECT_EQ(slot->m_GradientOfBG->ColorA, colours.first.ToColor());
        EXPECT_EQ(slot->m_GradientOfBG->ColorB, colours.second.ToColor());
        EXPECT_EQ(slot->m_ImageOfLineGradeDeco[0]->GetColor(), ColorHelper::InventorySlotLineColor(c.Grade));
    }
    // The equipped face: a guide or chipset held by an esper, never an esper or an item.
    auto guide = std::make_shared<UserGuideData>();
    guide->tid = 20101;
    guide->level = 4;
    guide->equipEsperId = "esper-1";
    slot->UpdateUI(guide);
    EXPECT_TRUE(slot->m_ObjectOfEsperIcon->ActiveSelf());
    EXPECT_EQ(slot->Text(), texts->GetBundleTextFormating(321009, {4}));
    EXPECT_EQ(slot->m_ImageOfItemIcon->GetTransform()->SizeDelta().x, 100);
    // The record is changed in place and not handed over again. Refresh has to read the one the
    // cell already holds.
    guide->equipEsperId.clear();
    slot->Refresh();
    EXPECT_FALSE(slot->m_ObjectOfEsperIcon->ActiveSelf());
    chipset->equipEsperId = "esper-1";
    // Turned on beforehand, so the check proves that the chipset fill turns it off and did not
    // merely find it off.
    slot->m_ObjectOfLimitBreak->SetActive(true);
    slot->UpdateUI(chipset);
    EXPECT_TRUE(slot->m_ObjectOfEsperIcon->ActiveSelf());
    EXPECT_FALSE(slot->m_ObjectOfLimitBreak->ActiveSelf()) << "a chipset never shows a limit break";

    // A profile frame has its own holder, and the ordinary icon and the other frame holder must
    // both be off, or two pictures would overlap.
    slot->UpdateUI(Stack(kPROFILE_FRAME, 1));
    EXPECT_TRUE(slot->m_ObjectOfProfileFrameIcon->ActiveSelf());
    EXPECT_FALSE(slot->m_ObjectOfFrameIcon->ActiveSelf());
    EXPECT_FALSE(slot->m_ObjectOfItemIcon->ActiveSelf());
}

TEST_F(InventoryItemSlotTest, SpendingTextsTellEnoughFromShort) {
    TextManager* texts = TextManager::Instance();
    // If the two texts were the same, the cases below could not tell enough from short.
    ASSERT_NE(texts->GetBundleText(311013), texts->GetBundleText(311014));
    // Holding exactly the needed amount counts as enough: 5 of 5 uses the same text as 9 of 5, and
    // only 4 of 5 changes to the other.
    for (auto [current, need, id] : {std::tuple{5, 5, 311013}, {9, 5, 311013}, {4, 5, 311014}}) {
        m_Slot->SetSpendingQTYText(current, need);
        EXPECT_EQ(m_Slot->Text(), texts->GetBundleTextFormating(id, {current, need})) << current << "/" << need;
    }
}

// Runs without the fixture, so it destroys its own object at the end. A null record replaces the
// earlier one instead of being ignored.
TEST(ItemSlotTest, KeepsOnlyTheRecordItWasGiven) {
    engine::SceneObject* obj = engine::SceneObject::Create("ItemSlot");
    auto* slot = obj->AddComponent<ItemSlot>();
    auto record = Stack(kGEM, 1);
    slot->UpdateUI(record);
    EXPECT_EQ(slot->ItemData(), record);
    slot->UpdateUI(nullptr);
    EXPECT_EQ(slot->ItemData(), nullptr);
    engine::Object::DestroyImmediate(obj);
}

} // namespace
