/*
 * Tests the reward icon, the item information popup and the claimed-reward popup against the
 * sample items. Icons come from a shared pool, so many checks concern state: what one fill or one
 * owner leaves behind must not show for the next. Popup tests fill the popup before it is shown,
 * read its slots and then destroy it or press back, running frames where an animation or a
 * destruction has to take effect. Expected grades, names and orders depend on the sample tables
 * and change with them.
 */
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/support/TutorialTestStep.h"
#include "client/services/render/UIGradient.h"
#include "client/services/render/ColorHelper.h"

namespace {

class RewardPopupsTest : public PopupTest {
protected:
    // Takes an icon from the pool, puts it on the lobby canvas and fills it with a count of 3. A
    // null result is recorded as a failure and returned, because GoogleTest's ASSERT macros cannot
    // be used in a function that returns a value.
    static RewardItem* Icon(int id, kREWARD_TYPE type = kREWARD_TYPE::Item) {
        RewardItem* icon = Pooling::Instance()->Pop<RewardItem>(CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)->GetTransform());
        EXPECT_NE(icon, nullptr);
        if (!icon) return nullptr;
        icon->Show();
        icon->UpdateRewardSlot(id, 3, type, 0.2f);
        return icon;
    }
    static ViewRewardItem Reward(kREWARD_TYPE type, int tid) {
        ViewRewardItem r;
        r.rewardType = type;
        r.tid = tid;
        r.count = 1;
        return r;
    }
    // Fills the popup before Show, so its rewards are in place when the show animation starts. The
    // creation callback keeps its own copy of fill, but callers that capture locals by reference
    // rely on it running before those locals go, and the final Get relies on the popup existing by
    // then.
    static CommonRewardPopup* OpenRewards(std::function<void(CommonRewardPopup*)> fill) {
        PrefabCreator::CreateBundleSUI<CommonRewardPopup>([fill](CommonRewardPopup* popup) {
            fill(popup);
            popup->Show();
        });
        return Get<CommonRewardPopup>();
    }
    static std::vector<int> Tids(const CommonRewardPopup& popup) {
        std::vector<int> out;
        for (RewardItem* slot : popup.RewardSlots()) out.push_back(slot->m_ItemID);
        return out;
    }
};

TEST_F(RewardPopupsTest, AnItemShowsOnlyTheIconObjectOfItsType) {
    struct Case {
        int Item;
        bool ItemIcon, FrameIcon, ProfileFrameIcon;
    } cases[] = {
        {1402001, false, false, true}, // profile frame
        {1403001, false, true, false}, // illustration frame
        {1001001, true, false, false}, // gold
    };
    // One icon refilled, as a pooled icon is: each fill switches all three.
    RewardItem* icon = Icon(1402001);
    for (const Case& c : cases) {
        icon->UpdateRewardSlot(c.Item, 1, kREWARD_TYPE::Item, 0.2f);
        EXPECT_EQ(icon->m_ObjectOfItemIcon->ActiveSelf(), c.ItemIcon) << c.Item;
        EXPECT_EQ(icon->m_ObjectOfFrameIcon->ActiveSelf(), c.FrameIcon) << c.Item;
        EXPECT_EQ(icon->m_ObjectOfProfileFrameIcon->ActiveSelf(), c.ProfileFrameIcon) << c.Item;
    }
    // The first fill set the profile frame's sprite and the last one set the item's. The frame's
    // image keeps its sprite while its object is hidden, so both names can be read after the loop.
    EXPECT_EQ(SpriteName(icon->m_ImageOfProfileFrameIcon.Get()), "Frame_Profile_1402001");
    EXPECT_EQ(SpriteName(icon->m_ItemImage.Get()), "Item_1001001");
}

TEST_F(RewardPopupsTest, AnEsperGuideOrChipsetAfterAFrameShowsThePlainIcon) {
    for (auto [id, type] : {std::pair{10102, kREWARD_TYPE::Actor}, std::pair{20104, kREWARD_TYPE::Guide},
                            std::pair{40201, kREWARD_TYPE::Chipset}}) {
        // Both frame kinds are tried before each of the three types, six combinations in all.
        // Disposing at the end of a round parks the icon again, and the equality check proves that
        // the same object came back, without which the flags would say nothing about leftovers.
        for (int frame : {1402001, 1403001}) {
            RewardItem* icon = Icon(frame);
            ASSERT_NE(icon, nullptr);
            icon->DisposeObject();
            // The pool hands the same icon to the next owner.
            RewardItem* reused = Icon(id, type);
            ASSERT_EQ(reused, icon);
            EXPECT_TRUE(reused->m_ObjectOfItemIcon->ActiveSelf()) << id << " after " << frame;
            EXPECT_FALSE(reused->m_ObjectOfFrameIcon->ActiveSelf()) << id << " after " << frame;
            EXPECT_FALSE(reused->m_ObjectOfProfileFrameIcon->ActiveSelf()) << id << " after " << frame;
            reused->DisposeObject();
        }
    }
}

// Each case pairs a reward with the grade its colours must follow. Id 777 ends up with grade None:
// it must still get that grade's colours and its count, and the empty Icon skips the sprite check.
TEST_F(RewardPopupsTest, TheBackgroundAndLinesFollowTheGradeOfWhatTheRewardIs) {
    struct Case {
        int Id;
        kREWARD_TYPE Type;
        kGRADE Grade;
        const char* Icon;
    } cases[] = {
        {1001001, kREWARD_TYPE::Item, kGRADE::C, "Item_1001001"},
        {1003001, kREWARD_TYPE::Item, kGRADE::SSR, "Item_1003001"},
        {10102, kREWARD_TYPE::Actor, kGRADE::SR, "Collection_CharacterListFace_10102"},
        {20104, kREWARD_TYPE::Guide, kGRADE::R, "GuideItem_20104"}, // the guide's item row
        {40201, kREWARD_TYPE::Chipset, kGRADE::SR, "Item_40201"},   // the chipset's item row
        {777, kREWARD_TYPE::Item, kGRADE::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        RewardItem* icon = Icon(c.Id, c.Type);
        const ColorHelper::ColorPair slot = ColorHelper::GradeToInventorySlotColor(c.Grade);
        EXPECT_EQ(icon->m_Background->ColorA, slot.first.ToColor());
        EXPECT_EQ(icon->m_Background->ColorB, slot.second.ToColor());
        engine::Color32 line = ColorHelper::GradeToSlotColor(c.Grade).second;
        // The divider takes the grade's colour but not its alpha: 51 is 0.2 × 255, and 0.2 is the
        // value Icon passes to UpdateRewardSlot.
        line.a = 51;
        for (const auto& divider : icon->m_DivideLines) EXPECT_EQ(engine::Color32::FromColor(divider->GetColor()), line);
        if (*c.Icon) {
            EXPECT_EQ(SpriteName(icon->m_ItemImage.Get()), c.Icon);
        }
        EXPECT_EQ(icon->m_ItemCount->GetText(), "3");
    }
}

// Alters the tag, scale, masking and animation objects of an icon, parks it and takes it out again
// without filling it, so that whatever was not reset on the way still shows.
TEST_F(RewardPopupsTest, AnIconBackInThePoolComesOutAsNormalForItsNextOwner) {
    RewardItem* icon = Icon(1001001);
    icon->SetActiveTag(RewardItem::kTAG::Done);
    icon->SetScale(0.5f);
    icon->SetMaskable(false);
    icon->ShowAnimation();
    auto done = std::find_if(icon->m_Tags.begin(), icon->m_Tags.end(), [](auto& t) { return t.Tag == RewardItem::kTAG::Done; });
    ASSERT_NE(done, icon->m_Tags.end());
    EXPECT_TRUE(done->Root->ActiveSelf());
    icon->DisposeObject();

    RewardItem* again = Pooling::Instance()->Pop<RewardItem>();
    ASSERT_EQ(again, icon) << "the parked icon is reused";
    EXPECT_EQ(again->m_ItemID, 0);
    for (const auto& tag : again->m_Tags) EXPECT_FALSE(tag.Root->ActiveSelf()) << static_cast<int>(tag.Tag);
    EXPECT_EQ(again->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
    for (const auto& graphic : again->m_MaskableGraphics) EXPECT_TRUE(graphic->Maskable());
    for (const auto& obj : again->m_AnimationObjects) EXPECT_FALSE(obj->ActiveSelf());
}

// The case that opens a popup has to stay last: the popup remains open, and a following case that
// expects none would find it.
TEST_F(RewardPopupsTest, ATapOpensTheItemInformationExceptForEventItemsAndEspers) {
    struct Case {
        int Id;
        kREWARD_TYPE Type;
        bool Opens;
    } cases[] = {{9001001, kREWARD_TYPE::Item, false}, {10101, kREWARD_TYPE::Actor, false}, {1001001, kREWARD_TYPE::Item, true}};
    for (const Case& c : cases) {
        RewardItem* icon = Icon(c.Id, c.Type);
        icon->OnTouch();
        ASSERT_EQ(Get<ItemInfoPopup>() != nullptr, c.Opens) << c.Id;
        if (c.Opens) {
            EXPECT_EQ(Get<ItemInfoPopup>()->m_TextOfItemName->GetText(), "Gold");
        }
        icon->DisposeObject();
    }

    UIInstanceManager::Instance()->Destroy<ItemInfoPopup>();
    Frame();
    // During a tutorial step the icon ignores taps.
    ScopedTutorialStep step;
    step.Start();
    RewardItem* icon = Icon(1001001);
    icon->OnTouch();
    EXPECT_EQ(Get<ItemInfoPopup>(), nullptr);
    step.End();
}

// Item 8001001 is a pack of two contents, the first being sticker 1501001. Straight after the tap
// the pack's popup is still the open one; half a second later a different instance has taken its
// place on top of the popup canvas and names the sticker.
TEST_F(RewardPopupsTest, TappingAStickerContentReplacesTheItemPopupByTheContentsOwn) {
    PrefabCreator::CreateBundleSUI<ItemInfoPopup>([](ItemInfoPopup* popup) { popup->UpdateUI(8001001); });
    ItemInfoPopup* pack = Get<ItemInfoPopup>();
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->m_ObjectOfProductText->ActiveSelf());
    ASSERT_EQ(pack->m_RewardSlots.size(), 2u);
    EXPECT_EQ(pack->m_RewardSlots[0]->m_ItemID, 1501001);
    Run(0.3f);
    ASSERT_TRUE(engine::InputDriver::Tap(pack->m_RewardSlots[0]->GetSceneObject()));
    EXPECT_EQ(Get<ItemInfoPopup>(), pack) << "it first plays its hide clip";
    Run(0.5f);
    ItemInfoPopup* sticker = Get<ItemInfoPopup>();
    ASSERT_NE(sticker, nullptr);
    EXPECT_NE(sticker, pack);
    EXPECT_EQ(sticker->m_TextOfItemName->GetText(), "Seorin Sticker");
    EXPECT_EQ(UIOrderManager::Instance()->GetTopSUI(kTAG::PopupCanvas, true), sticker);
}

// Sorting compares kind, item type, grade from high to low, and then id from low to high. In the
// grade case 120109 is grade 3 and leads 120108 of grade 2, while 130101 and 130102 share a grade
// and fall back to their ids. UpdatePopup leaves the given order alone.
TEST_F(RewardPopupsTest, ClaimRewardsAreOrderedByKindTypeGradeAndIdUnlessTheOrderIsKept) {
    using kR = kREWARD_TYPE;
    struct Case {
        const char* Name;
        bool Sorted;
        std::vector<std::pair<kR, int>> Rewards;
        std::vector<int> Shown;
    } cases[] = {
        // Gem (1002), an esper, Gold (1001): the esper, then by item type.
        {"kind then type", true, {{kR::Item, 1002001}, {kR::Actor, 10101}, {kR::Item, 1001001}}, {10101, 1001001, 1002001}},
        // Esper exp materials of grades 2 and 3; limit-break materials of one grade.
        {"grade then id", true, {{kR::Item, 120108}, {kR::Item, 130102}, {kR::Item, 120109}, {kR::Item, 130101}},
         {120109, 120108, 130101, 130102}},
        // Chipsets after items, guides before; guide grades from their item rows (SSR 20101, R 20104).
        {"guides and chipsets", true, {{kR::Chipset, 40101}, {kR::Item, 1001001}, {kR::Guide, 20104}, {kR::Guide, 20101}},
         {20101, 20104, 1001001, 40101}},
        {"kept order", false, {{kR::Item, 1002001}, {kR::Actor, 10101}, {kR::Item, 1001001}}, {1002001, 10101, 1001001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<ViewRewardItem> rewards;
        for (auto [type, tid] : c.Rewards) rewards.push_back(Reward(type, tid));
        CommonRewardPopup* popup = OpenRewards([&](CommonRewardPopup* p) {
            if (c.Sorted)
                p->UpdatePopupSorting(rewards);
            else
                p->UpdatePopup(MissionData::kCONTENTS_TYPE::BattleAchievement, rewards);
        });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Tids(*popup), c.Shown);
        // The popup is destroyed and a frame run so that the next case reads a new popup and not
        // this one's slots.
        UIInstanceManager::Instance()->Destroy<CommonRewardPopup>();
        Frame();
    }
}

// Six icons follow each other by 1/6 second and 24 by 1/12, so the last of 24 appears 23/12, about
// 1.92, seconds after the reveal event. At 1/6 second it would take 23/6, about 3.83.
TEST_F(RewardPopupsTest, IconsAppearFromTheRevealEventAtIntervalsThatNeverExceedTwoSeconds) {
    struct Case {
        int Count;
        float Interval;
        bool Scrolls; // six icons fit the 1200-wide viewport, 24 do not
    } cases[] = {{6, 1.0f / 6, false}, {24, 1.0f / 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        std::vector<ViewRewardItem> rewards;
        for (int i = 0; i < c.Count; ++i) rewards.push_back(Reward(kREWARD_TYPE::Item, 1001001));
        CommonRewardPopup* popup = OpenRewards([&](CommonRewardPopup* p) { p->UpdatePopupSorting(rewards); });
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(std::any_of(SoundManager::Instance()->SfxPool().begin(), SoundManager::Instance()->SfxPool().end(),
                                [](const auto& p) { return p->IsPlaying() && p->GetKey() == UIRewardPopup::kSOUND_SHOW; }));
        std::vector<RewardItem*> slots = popup->RewardSlots();
        ASSERT_EQ(slots.size(), static_cast<size_t>(c.Count));
        for (RewardItem* slot : slots) EXPECT_FALSE(slot->GetSceneObject()->ActiveSelf()) << "hidden until revealed";
        // A time of -1 marks a slot not yet seen; the first frame that finds it active writes its
        // time and later frames leave it. A slot that never appears keeps -1 and fails the
        // comparison.
        std::vector<double> shownAt(slots.size(), -1);
        const double start = engine::Time::TimeSinceStart();
        constexpr float kSTEP = 1.0f / 240;
        // These 720 frames of 1/240 second cover three seconds. Appearance is sampled once a
        // frame, so the check below allows 2.5 frames, about 0.01 second.
        for (int frame = 0; frame < 240 * 3; ++frame) {
            Frame(kSTEP);
            for (size_t i = 0; i < slots.size(); ++i)
                if (shownAt[i] < 0 && slots[i]->GetSceneObject()->ActiveSelf()) shownAt[i] = engine::Time::TimeSinceStart() - start;
        }
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_NEAR(shownAt[i], CommonRewardPopup::kREVEAL_EVENT_TIME + i * c.Interval, 2.5 * kSTEP) << i;
        EXPECT_EQ(popup->m_RewardScroll->Enabled(), c.Scrolls);
        UIInstanceManager::Instance()->Destroy<CommonRewardPopup>();
        Frame();
    }
}

// The pass first learns level 1, which just sets its starting point, and then level 2, which is a
// level-up. Pressing back must do three things with no frame in between: close the popup, park its
// one icon and show the level-up.
TEST_F(RewardPopupsTest, ClosingTheRewardPopupReturnsItsIconsAndShowsAPendingPassLevelUp) {
    engine::Resources::RegisterTemplate("Prefabs/Test/SeasonPass", [](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        root.AddComponent<SeasonPass_Base>();
    });
    auto* pass = UIInstanceManager::Instance()->Create<SeasonPass_Base>("Prefabs/Test/SeasonPass");
    ASSERT_NE(pass, nullptr);
    // The first report of the group is where the player stands; the second is a rise.
    auto info = std::make_shared<UserPassData::UserPassInfo>();
    info->level = 1;
    pass->HandlePassChanged(1, info);
    auto risen = std::make_shared<UserPassData::UserPassInfo>();
    risen->level = 2;
    pass->HandlePassChanged(1, risen);
    CommonRewardPopup* popup = OpenRewards([](CommonRewardPopup* p) { p->UpdatePopupSorting({Reward(kREWARD_TYPE::Item, 1001001)}); });
    ASSERT_NE(popup, nullptr);
    Pool* pool = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetValue<RewardItem>(pool));
    const size_t parked = pool->ParkedCount();
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(pool->ParkedCount(), parked + 1);
    EXPECT_EQ(pass->ShownLevelUpCount(), 1);
}

// AddAnimationEvent is called once more by hand before Show, and the clip must still hold a single
// event that calls the slot animation; two would start the reveal twice.
TEST_F(RewardPopupsTest, TheRevealEventIsAddedOncePerClip) {
    CommonRewardPopup* popup = OpenRewards([](CommonRewardPopup* p) {
        p->UpdatePopupSorting({Reward(kREWARD_TYPE::Item, 1001001)});
        p->AddAnimationEvent();
    });
    ASSERT_NE(popup, nullptr);
    auto clip = popup->m_ShowAnimation->GetClip(popup->m_AnimationShow);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::count_if(clip->Events().begin(), clip->Events().end(),
                            [](const engine::AnimationEvent& e) { return e.FunctionName == CommonRewardPopup::kSHOW_SLOT_ANIMATION; }),
              1);
}

} // namespace
