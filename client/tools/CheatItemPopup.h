#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/services/net/NetworkManager.h"
#include "engine/routine/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"

class UserElementData;
class InventoryItemSlot;

// The console's grant list: every id of one kind, filtered by a search.
// Pressing a row and holding it counts the amount up; releasing sends the grant.
class CheatItemPopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CheatItemPopup")
    enum class kTYPE { Item = 0, Esper = 1, Guide = 2, Chipset = 3 };
    static constexpr float kHOLD_SECONDS = 0.5f;
    static constexpr float kTICK_SECONDS = 0.1f;

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::RecyclingScrollList> m_Scroll;
    kTYPE m_Type = kTYPE::Item;
    int m_GiveCount = 0;
    engine::RoutineHandle m_Coroutine;

    // Gives the list its row cell and listens to the search field.
    void Initialize();
    void UpdateUI(kTYPE type);
    static std::vector<int> GetAllIndex(kTYPE type);
    static int GetNameIndex(kTYPE type, int index);
    static std::shared_ptr<UserElementData> GetTempData(kTYPE type, int index);
    // The ids of a kind whose decimal text or name holds `str`.
    static std::vector<int> Search(kTYPE type, const std::string& str);
    void InputFieldEndEditEvent(const std::string& str);
    void SlotPointerDownEvent(const std::shared_ptr<UserElementData>& data);
    void SlotPointerUpEvent(const std::shared_ptr<UserElementData>& data);
    engine::Routine ItemPressCoroutine(std::shared_ptr<UserElementData> data);
    void RequestAddItem(const std::shared_ptr<UserElementData>& data, int count);
    static bool IsMaxCount(const UserElementData& data, int addCount);
    static void NetworkEndEvent(const platform::JSONNode& node, bool isError);
    // A name is longer than the cell's count text: it wraps and shrinks to its box.
    static void FitCellText(InventoryItemSlot& slot);

    const std::vector<int>& Shown() const { return m_Shown; }
    bool IsCounting() const { return m_Coroutine != nullptr; }

protected:
    void OnDisable() override;

private:
    void Fill(std::vector<int> ids);
    void FillRow(int index, engine::SceneObject* cell);
    InventoryItemSlot* CellOf(const std::shared_ptr<UserElementData>& data) const;
    void StopCounter();

    std::vector<int> m_Shown;
};
