#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/services/render/UIGradient.h"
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

// The name of a guide or an item, coloured by its grade. Chipsets show their
// name in their own module, so a chipset hides this one.
class InventoryItemName {
public:
    static constexpr const char* kRANK_C_ITEM_NAME_COLOR = "#7A7A7A";
    static constexpr const char* kRANK_UC_ITEM_NAME_COLOR = "#77C054";
    static constexpr const char* kRANK_R_ITEM_NAME_COLOR = "#4381CE";
    static constexpr const char* kRANK_SR_ITEM_NAME_COLOR = "#9267D4";
    static constexpr const char* kRANK_SSR_ITEM_NAME_COLOR = "#EAB44B";
    // Optional: screens without it show the text alone.
    engine::Ref<engine::SceneObject> m_ObjectOfName;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Image> m_ImageOfItemNameDeco;
    void UpdateUI(const UserElementData* data);
    // Grades 2 to 5 have their own colour, every other grade the C colour.
    static const char* GetItemNameColor(int grade);
};

// An item's type names, quantity, icon and grade background (the item cell's
// gradient turned the other way); hidden for records that are not items.
class InventoryItemTypeInfo {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfItemTypeInfo;
    engine::Ref<engine::Text> m_TextOfType;
    engine::Ref<engine::Text> m_TextOfItemQty;
    engine::Ref<engine::Image> m_ImageOfItemIcon;
    engine::Ref<UIGradient> m_ImageOfBG;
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
// A guide's banner: its picture, its HP, ATK and DEF lines and its grade mark.
class InventoryGuideBannerInfo {
public:
    struct StatInfo {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> text;
    };
    engine::Ref<engine::SceneObject> m_ObjectOfGuideBanner;
    engine::Ref<engine::Image> m_ImageOfBanner;
    // The lines in order: HP, ATK, DEF.
    std::vector<StatInfo> m_ListOfStat;
    engine::Ref<engine::Image> m_ImageOfRGrade;
    engine::Ref<engine::Image> m_ImageOfSRGrade;
    engine::Ref<engine::Image> m_ImageOfSSRGrade;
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
    static constexpr std::uint8_t kDISABLE_ALPHA = 153;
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

// The esper that holds a guide, shown only while that esper is one of the
// guide's pair espers; hidden for every other record.
class InventoryEsperEquipped {
public:
    static constexpr const char* kPAIR_COLOR = "#F77C9F";
    static constexpr const char* kNON_PAIR_COLOR = "9DF2FF";
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::Image> m_ImageOfItemFrame;
    engine::Ref<engine::Image> m_ImageOfEsper;
    engine::Ref<engine::Text> m_TextOfEsper;
    void UpdateUI(const UserElementData* data);
};

// The way up from a guide's page: level-up, or promotion at the cap of a step
// that is not the last; hidden at the final level.
class InventoryGuideUpgradeButton {
public:
    static constexpr int kLEVELUP_STRING = 311004;
    static constexpr int kPROMOTION_STRING = 320007;
    engine::Ref<engine::SceneObject> m_ObjectOfUpgrade;
    engine::Ref<engine::Text> m_TextOfUpgradeButton;
    engine::Ref<engine::SceneObject> m_ObjectOfLimitBreak;
    void UpdateUI(const UserElementData* data);
    // The guide stands at its step's cap and the next step is a promotion.
    static bool IsPromotionNext(const UserGuideData& guide);
};

// One pair-skill row of a guide: the pair esper and the passive it grants.
class InventoryGuidePairDescSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryGuidePairDescSlot")
    static constexpr const char* kDESC_DEFAULT_COLOR = "#9DF2FF";
    static constexpr const char* kDESC_NON_PAIR_COLOR = "#A0A0A0";
    static constexpr const char* kDESC_PAIR_COLOR = "#F77C9F";
    static constexpr const char* kEFFECT_DEFAULT_COLOR = "#6D6D6D";
    static constexpr const char* kEFFECT_RIGHT_COLOR = "#ED2D5E";
    static constexpr int kDESC_DEFAULT_STRING = 320013;
    static constexpr int kDESC_NON_PAIR_STRING = 320014;
    static constexpr int kDESC_PAIR_STRING = 320015;
    engine::Ref<engine::Image> m_ImageOfPairLabel;
    engine::Ref<engine::Image> m_ImageOfEsperFrame;
    // The pair line: not worn, worn by this pair esper, or by another esper.
    engine::Ref<engine::Text> m_TextOfGuidePairDesc;
    engine::Ref<engine::Image> m_ImageOfEsper;
    engine::Ref<engine::Text> m_TextOfEsper;
    engine::Ref<engine::Text> m_TextOfDesc;
    // `setLimitBreak` -1 describes the guide's own limit break.
    void UpdateUI(const UserElementData* guide, int coupleActorID, int coupleSkillID, int setLimitBreak);
    int CoupleActorID() const { return m_CoupleActorID; }
    // Opens the character screen on the pair esper, when the player owns it and the screen is not open.
    void OnTouch();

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
