#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InventoryGetInfoSlot;
class UserElementData;
class UserGuideData;

// The detail widgets of guides, items and chipsets that the inventory's and the
// guide screen's pages are built from. Each draws the record it is given and
// keeps none of it; a record of a kind the widget does not show leaves it as it is.

// Lock and unlock marks of a guide or a chipset, and the toggle.
class InventoryItemLock {
public:
    using Callback = std::function<void(const std::shared_ptr<UserElementData>&)>;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfUnLock;
    // Run with the stored record once the server agreed to the change.
    Callback m_Callback;

    // None hides both marks.
    void UpdateUI(const UserElementData* data);
    // Flips the player's stored record at once (a copy that is not stored, such
    // as a preview, changes nothing), plays the lock or unlock sound and tells
    // the server. A refused request keeps the flip: the request layer reports it.
    void OnTouch(const UserElementData* data);
};

// The name of a guide, an item or a chipset.
class InventoryItemName {
public:
    engine::Ref<engine::Text> m_TextOfName;
    void UpdateUI(const UserElementData* data);
};

// An item's type names, one per line.
class InventoryItemTypeInfo {
public:
    engine::Ref<engine::Text> m_TextOfType;
    void UpdateUI(const UserElementData* data);
};

// An item's description.
class InventoryItemDesc {
public:
    engine::Ref<engine::Text> m_TextOfDesc;
    void UpdateUI(const UserElementData* data);
};

// An item's story text; hidden when the item has none.
class InventoryItemStory {
public:
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::Text> m_TextOfStory;
    void UpdateUI(const UserElementData* data);
};

// The places an item is obtained, one pooled row each; hidden when it lists none.
class InventoryGetInfoContents {
public:
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::SceneObject> m_Content;
    // Needs the rows' pool (PrefabCreator::CreatePoolBundle<InventoryGetInfoSlot>).
    void UpdateUI(const UserElementData* data);
    // The rows back to their pool.
    void Clear();
    std::vector<InventoryGetInfoSlot*> Slots() const;

private:
    std::vector<engine::Ref<InventoryGetInfoSlot>> m_Slots;
};

// A guide's nickname.
class InventoryGuideSubTitleInfo {
public:
    engine::Ref<engine::Text> m_TextOfSubTitle;
    void UpdateUI(const UserElementData* data);
};

// A guide's banner picture.
class InventoryGuideBannerInfo {
public:
    engine::Ref<engine::Image> m_ImageOfBanner;
    void UpdateUI(const UserElementData* data);
};

// A guide's level over the level limit of its promotion.
class InventoryGuideLevelInfo {
public:
    static constexpr int kLEVEL_STRING = 359004;
    engine::Ref<engine::Text> m_TextOfLevel;
    void UpdateUI(const UserElementData* data);
};

// A guide's promotion stars: as many lit as promotions taken.
class InventoryGuidePromotionInfo {
public:
    static constexpr std::uint8_t kACTIVE_ALPHA = 255;
    static constexpr std::uint8_t kDISABLE_ALPHA = 76;
    std::vector<engine::Ref<engine::Image>> m_ListOfStar;
    void UpdateUI(const UserElementData* data);
};

// A guide's limit-break icon and count.
class InventoryLimitBreakInfo {
public:
    static constexpr int kLIMIT_BREAK_STRING = 320000;
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::Image> m_ImageOfLimitBreak;
    engine::Ref<engine::Text> m_TextOfLimitBreak;
    void UpdateUI(const UserElementData* data);
};

// The esper that holds a guide or a chipset; hidden when none does.
class InventoryEsperEquipped {
public:
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::Image> m_ImageOfEsper;
    engine::Ref<engine::Text> m_TextOfEsper;
    void UpdateUI(const UserElementData* data);
};

// One pair-skill row of a guide: the pair esper and the passive it grants.
class InventoryGuidePairDescSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryGuidePairDescSlot")
    engine::Ref<engine::Image> m_ImageOfEsper;
    engine::Ref<engine::Text> m_TextOfEsper;
    engine::Ref<engine::Text> m_TextOfDesc;
    // `setLimitBreak` -1 describes the guide's own limit break.
    void UpdateUI(const UserElementData* guide, int coupleActorID, int coupleSkillID, int setLimitBreak);
    int CoupleActorID() const { return m_CoupleActorID; }

private:
    int m_CoupleActorID = 0;
};

// A guide's guiding-skill row.
class InventoryGuideSkillDescSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryGuideSkillDescSlot")
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfDesc;
    void UpdateUI(const UserElementData* guide, int setLimitBreak);
};

// A guide's pair-skill rows, one per pair esper of its row, then its guiding-skill row.
class InventoryGuideDesc {
public:
    // The rows are laid out under this.
    engine::Ref<engine::SceneObject> m_Content;
    void UpdateUI(const UserElementData* data);
    const std::vector<engine::Ref<InventoryGuidePairDescSlot>>& PairRows() const { return m_PairRows; }
    InventoryGuideSkillDescSlot* SkillRow() const { return m_SkillRow.Get(); }
    // Registers the two rows' templates (once).
    static void RegisterTemplates();

private:
    void Clear();
    std::vector<engine::Ref<InventoryGuidePairDescSlot>> m_PairRows;
    engine::Ref<InventoryGuideSkillDescSlot> m_SkillRow;
};
