/*
 * Exercises the currency slots of the top bar, the popup that sells stamina and ticket charges,
 * the level-up popup and a divider line with two looks. A test writes item counts and spent
 * charges into the user data, then builds a slot or opens a popup and reads its widgets back.
 * Confirming a charge leaves a request pending in the scripted network until the test answers it,
 * and the answer is merged into the same user data the widgets draw from. Data therefore has to be
 * set before the slot or popup is made, or be followed by the update event.
 */
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "client/foundation/core/Constants.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/HeartDivideLine.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "client/ui/common/UserLevelUPPopup.h"
#include "engine/scene/Resources.h"

namespace {

using kASSETS = CommonAssetSlot::kASSETS;
using ChargeType = StaminaChargePopup::ChargeType;

// The templates are registered after the base set-up and before a test can instantiate them. The
// canvas made here is the one MakeSlot later finds by its tag, so both places must use the same
// name.
class CurrencyTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        StaminaChargePopup::RegisterTemplate();
        UserLevelUPPopup::RegisterTemplate();
        MakeCanvas("TopBar", 5);
    }
    // Type and index go in before Initialize, so the first drawing already shows the right
    // resource. The tests pass an item code as the index for Custom and ChallengeDungeonTicket and
    // leave it at 0 for the other types.
    static CommonAssetSlot* MakeSlot(kASSETS type, int index = 0) {
        engine::SceneObject* canvas = engine::SceneObject::FindWithTag("TopBar");
        engine::SceneObject* obj = engine::Instantiate(PrefabPaths::GetPath<CommonAssetSlot>(), canvas->GetTransform());
        auto* slot = obj->GetComponent<CommonAssetSlot>();
        slot->SetAssetType(type);
        slot->SetAssetIndex(index);
        slot->Initialize();
        return slot;
    }
    // Sets the number of charges already used, not the number left. The state record is created
    // only when it is absent, so its other fields survive a second call within a test.
    static void SetCharges(int stamina, int dungeon, int chat) {
        UserData& user = User();
        if (!user.userState) user.userState = std::make_shared<UserStateData>();
        user.userState->chargeCountStamina = stamina;
        user.userState->chargeCountDungeonTicket = dungeon;
        user.userState->chargeCountChat = chat;
    }
    // The page is chosen inside the creation callback, before Show, and one frame runs before the
    // popup is looked up. The result can be null, so callers assert on it before reading widgets.
    static StaminaChargePopup* OpenCharge(ChargeType type) {
        PrefabCreator::CreateBundleSUI<StaminaChargePopup>([type](StaminaChargePopup* popup) {
            popup->ChargingPopup(type);
            popup->Show();
        });
        Frame();
        return Get<StaminaChargePopup>();
    }
    // A config row holds several values under one key. These tests use position 0 for an item
    // code, position 1 for the holding maximum or the reward per level, and position 2 for the
    // maximum shown in a slot. The row is dereferenced without a check, so the key must exist.
    static int ConfigValue(const char* key, size_t position) {
        return TableManager::Instance()->GetConfigData(key)->ConfigValue[position].ToInt();
    }
    // Counts over all requests sent so far in the test, answered or not. A test that expects one
    // more charge has to allow for the earlier ones.
    size_t ChargeRequests() {
        size_t n = 0;
        for (const auto& request : m_Network.Sent())
            if (ScriptedNetwork::Path(request).find("charge") != std::string::npos) ++n;
        return n;
    }
    // Goes through the input driver rather than calling the handler, so the button itself is part
    // of the check. A failed assertion here leaves only this helper; the calling test runs on.
    static void TapConfirm() {
        StaminaChargePopup* popup = Get<StaminaChargePopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(popup->m_ConfirmButton->GetSceneObject())));
    }
};

// Stamina and the two daily tickets read "count/maximum", while the other resources show the bare
// count. With 95 stamina the expected text is "95/" followed by position 2 of the MaxStamina row,
// so a table change does not break the test.
TEST_F(CurrencyTest, SlotsShowTheirCountAndTheChargedOnesTheirDisplayMaximum) {
    SetItem(Constants::StaminaItemCode, 95);
    SetItem(Constants::GoldItemCode, 12345);
    SetItem(Constants::DungeonTicketItemCode, 3);
    SetItem(Constants::AIChattingTicketItemCode, 4);
    SetItem(Constants::BlueChipItemCode, 7);
    SetItem(Constants::ChallengeTicketItemCode, 2);
    struct Case {
        kASSETS Type;
        int Index;
        std::string Text;
    } cases[] = {
        {kASSETS::Stamina, 0, "95/" + std::to_string(ConfigValue("MaxStamina", 2))},
        {kASSETS::DailyDungeonTicket, 0, "3/" + std::to_string(ConfigValue("MaxDungeonTicket", 2))},
        {kASSETS::AIChattingTicket, 0, "4/" + std::to_string(ConfigValue("MaxChat", 2))},
        {kASSETS::Gold, 0, "12345"},
        {kASSETS::Custom, Constants::BlueChipItemCode, "7"},
        {kASSETS::ChallengeDungeonTicket, Constants::ChallengeTicketItemCode, "2"},
    };
    // The dedicated BlueChip slot supplies the reference icon. A Custom slot given the blue chip's
    // item code must arrive at the same sprite by way of the item row. The check for an empty name
    // keeps two missing icons from comparing equal.
    const std::string blueChipIcon = SpriteName(MakeSlot(kASSETS::BlueChip)->m_AssetIcon.Get());
    EXPECT_FALSE(blueChipIcon.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        CommonAssetSlot* slot = MakeSlot(c.Type, c.Index);
        EXPECT_EQ(slot->m_AssetText->GetText(), c.Text);
        if (c.Type == kASSETS::Custom) {
            EXPECT_EQ(SpriteName(slot->m_AssetIcon.Get()), blueChipIcon);
        }
    }
    // Ties the config row to the constant: the item that MaxChat limits must be the one whose
    // count the chat slot shows.
    EXPECT_EQ(ConfigValue("MaxChat", 0), Constants::AIChattingTicketItemCode);
}

// Changing the item alone does not redraw the slot; the update event does. After disposal the
// event still fires, but the text stays at "20" although the data says 30.
TEST_F(CurrencyTest, ASlotFollowsMergedAnswersUntilItIsDisposed) {
    SetItem(Constants::GoldItemCode, 10);
    CommonAssetSlot* slot = MakeSlot(kASSETS::Gold);
    SetItem(Constants::GoldItemCode, 20);
    DataManager::Instance()->OnUpdatedUserData.Invoke();
    EXPECT_EQ(slot->m_AssetText->GetText(), "20");
    slot->DisposeObject();
    SetItem(Constants::GoldItemCode, 30);
    DataManager::Instance()->OnUpdatedUserData.Invoke();
    EXPECT_EQ(slot->m_AssetText->GetText(), "20");
}

// A screen destroyed without its escape never disposes its slots: the slot's
// own end drops its listener, and a later merge reaches nothing freed.
TEST_F(CurrencyTest, ASlotDestroyedWithoutDisposalStopsListening) {
    SetItem(Constants::GoldItemCode, 10);
    CommonAssetSlot* slot = MakeSlot(kASSETS::Gold);
    // Taken after the slot has subscribed, so the count includes its listener. Destruction must
    // remove exactly that one and leave the others in place.
    const size_t before = DataManager::Instance()->OnUpdatedUserData.Count();
    engine::SceneObject::DestroyImmediate(slot->GetSceneObject());
    EXPECT_EQ(DataManager::Instance()->OnUpdatedUserData.Count(), before - 1);
    SetItem(Constants::GoldItemCode, 30);
    DataManager::Instance()->OnUpdatedUserData.Invoke();
    // A new slot reads the present data when it is initialized, so it shows "30" without another
    // event.
    CommonAssetSlot* other = MakeSlot(kASSETS::Gold);
    EXPECT_EQ(other->m_AssetText->GetText(), "30");
}

// A tap on a slot leads to one of three results: item information for a resource that cannot be
// charged, the charge popup for one that can, or a toast when the chat ticket's charges are used
// up.
TEST_F(CurrencyTest, TapsChargeTheChargedResourcesAndInformOnTheRest) {
    SetItem(Constants::BlueChipItemCode, 7);
    SetCharges(0, 0, 0);
    const std::string blueChip = TextManager::Instance()->GetBundleText(TableManager::Instance()->GetItem(Constants::BlueChipItemCode)->Index_Name);
    CommonAssetSlot* custom = MakeSlot(kASSETS::Custom, Constants::BlueChipItemCode);
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(custom->GetSceneObject())));
    ASSERT_NE(Get<ItemInfoPopup>(), nullptr);
    EXPECT_EQ(Get<ItemInfoPopup>()->m_TextOfItemName->GetText(), blueChip);
    // The information popup is removed and a frame run, so the charge cases below start without
    // it.
    UIInstanceManager::Instance()->Destroy<ItemInfoPopup>();
    Frame();

    struct Case {
        kASSETS Type;
        ChargeType Charge;
    } cases[] = {{kASSETS::Stamina, ChargeType::Stamina},
                 {kASSETS::DailyDungeonTicket, ChargeType::DailyDungeonTicket},
                 {kASSETS::AIChattingTicket, ChargeType::AIChattingTicket}};
    // Each slot type must open the popup on its own charge type, with the charge page active and
    // the notice page hidden. Cancelling and running a frame must remove the popup, or the next
    // round would find the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        MakeSlot(c.Type)->OnTouchSlot();
        Frame();
        StaminaChargePopup* popup = Get<StaminaChargePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CurrentChargeType(), c.Charge);
        EXPECT_TRUE(popup->m_RootCharge->ActiveSelf());
        EXPECT_FALSE(popup->m_RootNotice->ActiveSelf());
        popup->OnTouchCancel();
        Frame();
        EXPECT_EQ(Get<StaminaChargePopup>(), nullptr);
    }

    // The chat ticket's charges are spent: a toast instead of the popup.
    SetCharges(0, 0, TableManager::Instance()->GetStaminaChargeMaxCount(StaminaChargeData::kGROUP::AIChattingTicket));
    // The used count now equals the table's maximum, so nothing is left to buy and the toast text
    // has to appear in the dumped UI.
    MakeSlot(kASSETS::AIChattingTicket)->OnTouchSlot();
    Frame();
    EXPECT_EQ(Get<StaminaChargePopup>(), nullptr);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(CommonAssetSlot::kTEXT_NO_CHAT_CHARGE)));
}

// Charge rows are numbered from 1, so the next charge after `used` is row used + 1. With a maximum
// of 3, used 0 shows row 1, used 1 shows row 2, and used 3 would ask for row 4 but is held at row
// 3.
TEST_F(CurrencyTest, TheChargePagePricesTheNextChargeAndTheLastOneAfterTheEnd) {
    SetItem(Constants::StaminaItemCode, 40);
    TableManager* tables = TableManager::Instance();
    const int max = tables->GetStaminaChargeMaxCount(StaminaChargeData::kGROUP::Stamina);
    // At least two charges are needed for 0, 1 and the maximum to be three different cases.
    ASSERT_GE(max, 2);
    for (int used : {0, 1, max}) {
        SCOPED_TRACE(used);
        SetCharges(used, 0, 0);
        StaminaChargePopup* popup = OpenCharge(ChargeType::Stamina);
        ASSERT_NE(popup, nullptr);
        // The same clamp the popup is expected to apply: past the end it goes on showing the last
        // price instead of finding no row.
        const StaminaChargeData* row = tables->GetStaminaChargeData(StaminaChargeData::kGROUP::Stamina, std::min(used + 1, max));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(popup->RestChargeCount(), max - used);
        EXPECT_EQ(popup->m_TextNeedCurrecny->GetText(), std::to_string(row->Qty));
        EXPECT_EQ(popup->m_TextStaminaBefore->GetText(), "40");
        // The preview adds the row's amount to the 40 held now; nothing has been bought at this
        // point.
        EXPECT_EQ(popup->m_TextStaminaAfter->GetText(), std::to_string(40 + row->AmountValue));
        EXPECT_EQ(popup->m_TextRestChargeCount->GetText(), "Charges left " + std::to_string(max - used) + "/" + std::to_string(max));
        EXPECT_EQ(popup->m_TextPopupTitle->GetText(), "Charge Stamina");
        // Price and preview stay visible after the last charge, so the disabled button is what
        // tells the player that no more can be bought.
        EXPECT_EQ(popup->m_ConfirmButton->IsInteractable(), used < max);
        EXPECT_EQ(popup->ChargeItem(), tables->GetItem(Constants::StaminaItemCode));
        UIInstanceManager::Instance()->Destroy<StaminaChargePopup>();
        Frame();
    }
}

// Each case breaks one condition and keeps the other two satisfied, so a refusal can be traced to
// a single guard. Price and amount come from the first charge row because the last two cases have
// used none.
TEST_F(CurrencyTest, AChargeTheGuardsRefuseSendsNothing) {
    const int holding = ConfigValue("MaxStamina", 1);
    const int price = TableManager::Instance()->GetStaminaChargeData(StaminaChargeData::kGROUP::Stamina, 1)->Qty;
    const int amount = TableManager::Instance()->GetStaminaChargeData(StaminaChargeData::kGROUP::Stamina, 1)->AmountValue;
    struct Case {
        const char* Name;
        int Used, Stamina, Leptonium;
        bool MessageBox;
    } cases[] = {
        {"no charge left", 3, 10, 10000, false},
        {"unaffordable", 0, 10, price - 1, true},
        {"over the holding maximum", 0, holding - amount + 1, 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetCharges(c.Used, 0, 0);
        SetItem(Constants::StaminaItemCode, c.Stamina);
        SetItem(Constants::LeptoniumItemCode, c.Leptonium);
        StaminaChargePopup* popup = OpenCharge(ChargeType::Stamina);
        ASSERT_NE(popup, nullptr);
        // The handler is called directly because the confirm button is not interactable when no
        // charge is left. This way the guard in the handler is tested, not just the button state.
        popup->OnTouchConfirm();
        EXPECT_EQ(PlayingUISound(), StaminaChargePopup::kSOUND_REFUSED);
        EXPECT_FALSE(popup->IsWaitForResponse());
        // Running out of charges gives only the refusal sound; the other two refusals also open a
        // message box.
        EXPECT_EQ(Get<CommonPopup>() != nullptr, c.MessageBox);
        UIInstanceManager::Instance()->Destroy<CommonPopup>();
        UIInstanceManager::Instance()->Destroy<StaminaChargePopup>();
        Frame();
    }
    // Checked once after the loop, so it covers all three refusals together.
    EXPECT_EQ(ChargeRequests(), 0u);
}

// The second tap comes while the first request is still unanswered. The popup's waiting state must
// swallow it, otherwise the player would pay twice.
TEST_F(CurrencyTest, TwoQuickConfirmsSendOneChargeAndTheAnswerRedrawsThePage) {
    SetCharges(0, 0, 0);
    SetItem(Constants::StaminaItemCode, 40);
    SetItem(Constants::LeptoniumItemCode, 1000);
    int refreshed = 0;
    // The event is static and outlives the test, while the lambda refers to a local counter. The
    // listener therefore has to be removed, with the same owner key, before the counter goes out
    // of scope.
    StaminaChargePopup::OnRefreshStamina.Add(this, [&refreshed] { ++refreshed; });
    StaminaChargePopup* popup = OpenCharge(ChargeType::Stamina);
    ASSERT_NE(popup, nullptr);
    TapConfirm();
    TapConfirm();
    EXPECT_EQ(ChargeRequests(), 1u);
    // With exactly one request pending there is no doubt which one the answer below belongs to.
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_NE(m_Network.Pending()[0].Content.value_or("").find("\"chargeGroup\":1"), std::string::npos);
    // Counts in an answer are new totals, not increments: stamina goes from 40 to 100, not to 140.
    m_Network.Answer(R"({"userState":{"chargeCountStamina":1},"itemList":[{"tid":1011001,"count":100},{"tid":1002001,"count":950}]})");
    popup = Get<StaminaChargePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsWaitForResponse());
    EXPECT_EQ(PlayingUISound(), StaminaChargePopup::kSOUND_CHARGED);
    EXPECT_EQ(popup->m_TextStaminaBefore->GetText(), "100");
    // One of three charges is now used, so two are left.
    EXPECT_EQ(popup->RestChargeCount(), 2);
    EXPECT_EQ(refreshed, 1);
    StaminaChargePopup::OnRefreshStamina.Remove(this);
}

// Two endings of a request: the popup is gone when the answer arrives, or the answer is a failure
// while the popup is still open. Neither may raise the refresh event.
TEST_F(CurrencyTest, AnAnswerAfterCancelHarmsNothingAndAFailedOneKeepsThePage) {
    SetCharges(0, 0, 0);
    SetItem(Constants::StaminaItemCode, 40);
    SetItem(Constants::LeptoniumItemCode, 1000);
    int refreshed = 0;
    StaminaChargePopup::OnRefreshStamina.Add(this, [&refreshed] { ++refreshed; });
    StaminaChargePopup* open = OpenCharge(ChargeType::Stamina);
    TapConfirm();
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(open->CacheTransform()->Find("Window/CancelButton")->GetSceneObject())));
    // The frame lets the cancelled popup disappear before the answer is delivered, so the answer
    // finds no page to redraw.
    Frame();
    EXPECT_EQ(Get<StaminaChargePopup>(), nullptr);
    m_Network.Answer(R"({"userState":{"chargeCountStamina":1},"itemList":[{"tid":1011001,"count":100},{"tid":1002001,"count":950}]})");
    EXPECT_EQ(DataManager::Instance()->GetStaminaChargeCount(), 1) << "the answer still merges";
    EXPECT_EQ(refreshed, 0);

    // The new popup starts from the merged data, so it shows 100 rather than the 40 set at the
    // top.
    StaminaChargePopup* popup = OpenCharge(ChargeType::Stamina);
    TapConfirm();
    // A failed answer must end the waiting state, or the page could never send again. The shown
    // count stays as it was.
    m_Network.Answer("", true);
    EXPECT_FALSE(popup->IsWaitForResponse());
    EXPECT_EQ(popup->m_TextStaminaBefore->GetText(), "100");
    EXPECT_EQ(refreshed, 0);
    StaminaChargePopup::OnRefreshStamina.Remove(this);
}

// The confirm button has two meanings in turn. On the notice page it only switches to the charge
// page; after that it sends the charge. If the first action stayed attached, the second tap would
// run both.
TEST_F(CurrencyTest, TheShortagePageAsksOnceThenBecomesTheChargePage) {
    SetCharges(0, 0, 0);
    SetItem(Constants::StaminaItemCode, 40);
    SetItem(Constants::LeptoniumItemCode, 1000);
    PrefabCreator::CreateBundleSUI<StaminaChargePopup>([](StaminaChargePopup* popup) {
        popup->QuestionPopup(StageReqData::kTYPE::Stamina);
        popup->Show();
    });
    Frame();
    StaminaChargePopup* popup = Get<StaminaChargePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_RootNotice->ActiveSelf());
    EXPECT_FALSE(popup->m_RootCharge->ActiveSelf());
    EXPECT_EQ(popup->m_TextPopupTitle->GetText(), "Notice");
    EXPECT_EQ(popup->m_TextNoticMessage->GetText(), "Not enough Stamina. Charge it with Gem?");
    TapConfirm();
    EXPECT_TRUE(popup->m_RootCharge->ActiveSelf());
    EXPECT_EQ(ChargeRequests(), 0u) << "the asking tap charges nothing";
    TapConfirm();
    EXPECT_EQ(ChargeRequests(), 1u) << "one charge: the asking action went away";
}

// This type has no item to charge, so the popup must cope with a null item and a rest count of 0.
// It still opens, with confirm disabled, and can be closed with the back key.
TEST_F(CurrencyTest, TheChallengeTicketHasNoChargeToOffer) {
    StaminaChargePopup* popup = OpenCharge(ChargeType::ChallengeTicket);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ChargeItem(), nullptr);
    EXPECT_EQ(popup->RestChargeCount(), 0);
    EXPECT_FALSE(popup->m_ConfirmButton->IsInteractable());
    ASSERT_TRUE(engine::InputDriver::PressBack());
    Frame();
    EXPECT_EQ(Get<StaminaChargePopup>(), nullptr) << "the back key closes it";
}

// Colour and fading are kept apart: the images take the tint with their own alpha at 1, and the
// canvas group carries the transparency. Paired gives F7 7C 9F at full alpha; unpaired gives white
// at 77/255, about 0.3.
TEST_F(CurrencyTest, TheDividerLightsPinkWhenPairedAndFadesToWhite) {
    auto* obj = engine::SceneObject::CreateUI("Divider");
    auto* line = obj->AddComponent<HeartDivideLine>();
    line->m_CanvasGroup = obj->AddComponent<engine::CanvasGroup>();
    for (const char* name : {"Left", "Right"})
        line->m_AllImage.push_back(engine::SceneObject::CreateUI(name, obj->GetTransform())->AddComponent<engine::Image>());
    struct Case {
        bool Pairing;
        float R, G, B, Alpha;
    } cases[] = {{true, 0xF7 / 255.0f, 0x7C / 255.0f, 0x9F / 255.0f, 1}, {false, 1, 1, 1, 77 / 255.0f}};
    // The unpaired case runs second on the same object, so it also shows that the pink is fully
    // reset.
    for (const Case& c : cases) {
        line->SetColor(c.Pairing);
        EXPECT_FLOAT_EQ(line->m_CanvasGroup->Alpha(), c.Alpha);
        for (const auto& image : line->m_AllImage) {
            EXPECT_FLOAT_EQ(image->GetColor().r, c.R);
            EXPECT_FLOAT_EQ(image->GetColor().g, c.G);
            EXPECT_FLOAT_EQ(image->GetColor().b, c.B);
            EXPECT_FLOAT_EQ(image->GetColor().a, 1);
        }
    }
}

// Levels are drawn as separate tens and unit digits. Going from 9 to 10 gives "0" "9" and "1" "0",
// and the tens are visible because the new level needs them. From 3 to 5 the tens are hidden, yet
// their texts are still set to "0".
TEST_F(CurrencyTest, TheLevelUpPopupSplitsTheDigitsAndRewardsEveryLevel) {
    const int perLevel = ConfigValue("UserLevelUpReward", 1);
    const std::string rewardName =
        TextManager::Instance()->GetBundleText(TableManager::Instance()->GetItem(ConfigValue("UserLevelUpReward", 0))->Index_Name);
    struct Case {
        int Before, After;
        bool Tens;
        const char* BeforeTens;
        const char* BeforeUnit;
        const char* AfterTens;
        const char* AfterUnit;
    } cases[] = {{9, 10, true, "0", "9", "1", "0"}, {17, 19, true, "1", "7", "1", "9"}, {3, 5, false, "0", "3", "0", "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.After);
        PrefabCreator::CreateBundleSUI<UserLevelUPPopup>([c](UserLevelUPPopup* popup) { popup->UpdateUI(c.Before, c.After); });
        UserLevelUPPopup* popup = Get<UserLevelUPPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_ObjectOfTensDigit->ActiveSelf(), c.Tens);
        EXPECT_EQ(popup->m_TextOfBeforeTensDigitLevel->GetText(), c.BeforeTens);
        EXPECT_EQ(popup->m_TextOfBeforeUnitDigitLevel->GetText(), c.BeforeUnit);
        EXPECT_EQ(popup->m_TextOfAfterTensDigitLevel->GetText(), c.AfterTens);
        EXPECT_EQ(popup->m_TextOfAfterUnitDigitLevel->GetText(), c.AfterUnit);
        EXPECT_EQ(popup->m_TextOfRewardItem->GetText(), rewardName);
        // The reward is multiplied by the levels gained, so 17 to 19 pays twice the amount per
        // level.
        EXPECT_EQ(popup->m_TextOfRewardQty->GetText(), "x" + std::to_string(perLevel * (c.After - c.Before)));
        bool effect = false;
        // Any player in the pool may have taken the sound, and entries can be null, so the whole
        // pool is searched for one that is playing this key.
        for (const auto& player : SoundManager::Instance()->SfxPool())
            effect = effect || (player && player->IsPlaying() && player->GetKey() == UserLevelUPPopup::kSOUND_LEVEL_UP);
        EXPECT_TRUE(effect);
        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(popup->CacheTransform()->Find("Background")->GetSceneObject())));
        Frame();
        EXPECT_NE(Get<UserLevelUPPopup>(), nullptr) << "it waits for the hide clip";
        // The tap only starts the closing. One frame later the popup still exists, and it is gone
        // once the longer run has let the hide clip finish.
        Run(1);
        EXPECT_EQ(Get<UserLevelUPPopup>(), nullptr);
    }
}

} // namespace
