#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

// One row of the console's plain lists: a text and the value a touch hands on.
class CheatDefaultSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CheatDefaultSlot")
    static constexpr const char* kPREFAB_PATH = "Prefabs/Cheat/CheatDefaultSlot";
    using Callback = std::function<void(int)>;

    engine::Ref<engine::Text> m_TextOfStage;
    int m_Data = 0;
    Callback m_Callback;

    static void RegisterTemplate();
    void UpdateString(const std::string& text);
    void UpdateUI(int data) { m_Data = data; }
    void SetTouchCallback(Callback callback) { m_Callback = std::move(callback); }
    void OnTouch();
};

// A list of CheatDefaultSlot rows, each a text and a value.
class CheatDefaultListPopup : public SBehaviour {
public:
    struct Row {
        int Data = 0;
        std::string Text;
    };
    engine::Ref<engine::RecyclingScrollList> m_Scroll;

    void Initialize();
    const std::vector<Row>& Rows() const { return m_Rows; }

protected:
    void Fill(std::vector<Row> rows);
    virtual void OnRowTouch(int data) = 0;

private:
    std::vector<Row> m_Rows;
};

// The normal main stages but the prologue; a touch clears the stage.
class CheatStagePopup : public CheatDefaultListPopup {
public:
    BRACKWEN_CLASS_NAME("CheatStagePopup")
    void UpdateUI();

protected:
    void OnRowTouch(int stageIndex) override;
};

// The player's attendance boards; a touch moves the board on by a day.
class CheatAttendancePopup : public CheatDefaultListPopup {
public:
    BRACKWEN_CLASS_NAME("CheatAttendancePopup")
    void UpdateUI();

protected:
    void OnRowTouch(int groupId) override;
};
