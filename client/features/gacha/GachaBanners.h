#pragma once
#include <array>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UIGradient;

// One banner tab of the gacha screen.
class GachaBanner : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaBanner")
    static void RegisterTemplate();

    void UpdateSlot(const GachaData* gachaData);
    void SetToggle(bool isOn);
    void SetToggleGroup(engine::ToggleGroup* group);
    void OnToggle(bool isOn);
    // Back to the pool, off and out of its group.
    void DisposeObject() override;
    const GachaData* Data() const { return m_GachaData; }

    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Image> m_BannerImage;
    engine::Ref<engine::SceneObject> m_RootLimitedBanner;
    engine::Ref<engine::SceneObject> m_RootAlwaysBanner;
    engine::Ref<engine::Text> m_TextOfTitle;

protected:
    bool WantsUpdate() const override { return false; }

private:
    const GachaData* m_GachaData = nullptr;
};

// The tabs of the open banners: limited banners first, then by index.
class GachaBannerList : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaBannerList")
    // The open banners in the order of the tabs.
    static std::vector<const GachaData*> OrderedBanners();

    void UpdateList(int selectBanner);
    // Every tab back to its pool.
    void ReleaseSlots();
    void DisposeObject() override;
    const std::vector<engine::Ref<GachaBanner>>& BannerSlots() const { return m_BannerSlots; }

    engine::Ref<engine::SceneObject> m_SlotRoot;
    engine::Ref<engine::ToggleGroup> m_SlotToggleGroup;

protected:
    bool WantsUpdate() const override { return false; }

private:
    std::vector<engine::Ref<GachaBanner>> m_BannerSlots;
};

// The name label on an illustration; touched, it opens the character's preview.
class GachaPickupLabel : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaPickupLabel")
    static constexpr const char* kSSR_GRADE_IMAGE = "Gacha_SSR_Fx";

    void UpdateLabel(const GachaData* gachaData, const UserCharacterData* characterData);
    void OnTouchLabel();
    const UserCharacterData* Pickup() const { return m_Pickup; }
    const GachaData* Data() const { return m_GachaData; }

    engine::Ref<engine::Image> m_GradeImage;
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Image> m_ElementalIcon;
    engine::Ref<UIGradient> m_ElementalIconBox;
    engine::Ref<engine::Text> m_SubName;

protected:
    bool WantsUpdate() const override { return false; }

private:
    const UserCharacterData* m_Pickup = nullptr;
    const GachaData* m_GachaData = nullptr;
};

// The featured illustration of a banner.
class GachaBackIllust : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaBackIllust")
    virtual void UpdateIllust(const GachaData* gachaData, const UserCharacterData* mainData,
                              const std::vector<const UserCharacterData*>& subDatas) {}
    // The illustration's scale for the gacha screen's canvas against its reference resolution.
    static float ResolutionScaling();
    static float ResolutionScaling(engine::Vector2 reference, engine::Vector2 canvas, float match);

protected:
    bool WantsUpdate() const override { return false; }
};

class GachaBackIllustEsper : public GachaBackIllust {
public:
    BRACKWEN_CLASS_NAME("GachaBackIllustEsper")
    void UpdateIllust(const GachaData* gachaData, const UserCharacterData* mainData,
                      const std::vector<const UserCharacterData*>& subDatas) override;
    void Show() override;
    void Hide() override;

    engine::Ref<engine::Image> m_CharacterImage;
    engine::Ref<engine::Image> m_CharacterBackgroundImage;
    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<GachaPickupLabel> m_PickupLabel;
    float m_OriginScale = 0;

private:
    bool m_HasOriginScale = false;
};

class GachaBackIllustGuide : public GachaBackIllust {
public:
    BRACKWEN_CLASS_NAME("GachaBackIllustGuide")
    void UpdateIllust(const GachaData* gachaData, const UserCharacterData* mainData,
                      const std::vector<const UserCharacterData*>& subDatas) override;
    void Show() override;
    void Hide() override;

    // The guide card: the guide's banner picture.
    engine::Ref<engine::Image> m_GuideCard;
    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<GachaPickupLabel> m_PickupLabel;
    float m_OriginScale = 0;

private:
    bool m_HasOriginScale = false;
};

class GachaBackIllustRegular : public GachaBackIllust {
public:
    BRACKWEN_CLASS_NAME("GachaBackIllustRegular")
    struct GachaBackImage {
        UserCharacterData::kCLASS Class{};
        int Index = 0;
        engine::Ref<engine::Image> Image;
        engine::Ref<GachaPickupLabel> PickupLabel;
    };
    struct GachaSubSlot {
        UserCharacterData::kCLASS Class{};
        int Index = 0;
    };

    // Writes this illustration's main characters into the banner row, so that
    // the preview opened from a label browses exactly them.
    void UpdatePickupData(GachaData& row) const;
    void UpdateIllust(const GachaData* gachaData, const UserCharacterData* mainData,
                      const std::vector<const UserCharacterData*>& subDatas) override;
    void Show() override;
    void Hide() override;

    std::vector<GachaBackImage> m_MainCharacters;
    std::vector<GachaSubSlot> m_SubCharacters;
};

// A sub pick-up esper's small picture.
class GachaOtherPickupEsper : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaOtherPickupEsper")
    void UpdatePickup(int esperIndex);
    int EsperIndex() const { return m_EsperIndex; }

    engine::Ref<engine::Image> m_EsperImage;

protected:
    bool WantsUpdate() const override { return false; }

private:
    int m_EsperIndex = 0;
};

// A small pick-up cell: the picture set of the character's class, with only
// the entries of its grade shown.
class GachaOtherPickup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaOtherPickup")
    struct GradePairImage {
        kGRADE Grade = kGRADE::None;
        engine::Ref<engine::Image> Image;
        engine::Ref<engine::Image> Card;
        engine::Ref<engine::SceneObject> Root;
    };

    void UpdatePickup(const UserCharacterData* character);
    // Back to its pool.
    void DisposeObject() override;

    std::vector<GradePairImage> m_EsperImages;
    std::vector<GradePairImage> m_GuideImages;

protected:
    bool WantsUpdate() const override { return false; }
};
