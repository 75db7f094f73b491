/*
 * Checks the UtilManager calls that deal with the device, the support mail link, the camera, the
 * pointer and animation clips. For device services and links, a test makes a call and then reads
 * back what Device or the URL opener was handed. The pointer checks place objects, move the mouse
 * over or off them and step a frame before looking up what lies beneath. Settings that would
 * outlive a test are put back by the fixture's TearDown.
 */
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/foundation/core/UtilManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Application.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Device.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class UtilManagerDeviceTest : public EngineTest {
protected:
    // The opener set by the mail test captures a local vector by reference, which is gone once the
    // body ends, so it is cleared here before the base teardown runs. Being in TearDown, the
    // cleanup also happens after a failed ASSERT.
    void TearDown() override {
        UtilManager::SetURLOpener(nullptr);
        Application::SetPersistentDataPath(".");
        Application::SetVersion(m_Version);
        EngineTest::TearDown();
    }
    // Read when the fixture is constructed, which is before the test body, so it holds the version
    // from before SetVersion.
    std::string m_Version = Application::Version();

    // The tag is what MainCamera() goes by. With the camera at z -10, objects at z 0 lie 10 units
    // in front, hence the depth of 10 passed to ScreenToWorldPoint.
    static Camera* MakeMainCamera(const std::string& name) {
        SceneObject* obj = SceneObject::Create(name);
        obj->SetTag(Camera::kMAIN_CAMERA_TAG);
        obj->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = obj->AddComponent<Camera>();
        camera->SetOrthographic(true);
        return camera;
    }
    // The frame step lets the engine take in the new position before a lookup.
    static void PointAt(Vector2 screen) {
        Input::SetMousePosition(screen);
        Engine::Step(1.0f / 60.0f);
    }
    // Turns %XX back into one byte: "%27" becomes an apostrophe, and the index moves on two more
    // to pass the digits. A percent sign with fewer than two characters after it is copied as it
    // is. The digits are taken to be hexadecimal; stoi throws when it finds none.
    static std::string PercentDecode(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    }
};
} // namespace

TEST_F(UtilManagerDeviceTest, DeviceServicesRecordWhatTheyWereAsked) {
    Device::SetAndroidApiLevel(34);
    EXPECT_EQ(UtilManager::GetAndoridAPILevel(), 34);
    ASSERT_EQ(Device::StaticFieldQueries().size(), 1u);
    EXPECT_EQ(Device::StaticFieldQueries()[0].ClassName, "android/os/Build$VERSION");
    EXPECT_EQ(Device::StaticFieldQueries()[0].FieldName, "SDK_INT");
    EXPECT_EQ(Device::StaticFieldQueries()[0].Signature, "I");

    UtilManager::Vibrator();
    ASSERT_EQ(Device::Vibrations().size(), 1u);
    EXPECT_EQ(Device::Vibrations()[0].Milliseconds, 200);
    EXPECT_EQ(Device::Vibrations()[0].Amplitude, 65);

    UtilManager::SetClipboard("coupon-42");
    EXPECT_EQ(UtilManager::Clipboard(), "coupon-42");
    EXPECT_EQ(Device::ClipboardWriteCount(), 1);

    // Named after the game clock's time of day.
    Application::SetPersistentDataPath("/data/brackwen");
    // The three whole days drop out of the file name and 45296789 ms, which is 12:34:56.789,
    // remains.
    DataManager::Instance()->SetServerDT(3 * 86400000LL + 45296789);
    EXPECT_EQ(UtilManager::ScreenShot(), "/data/brackwen/45296789.png");
    EXPECT_EQ(Device::Screenshots(), std::vector<std::string>{"/data/brackwen/45296789.png"});
}

TEST_F(UtilManagerDeviceTest, TheSupportMailCarriesTheDeviceAndVersions) {
    std::vector<std::string> opened;
    UtilManager::SetURLOpener([&](const std::string& url) { opened.push_back(url); });
    Device::SetDeviceModel("Pixel 8");
    Application::SetVersion("1.4.0");
    Application::SetPlatformName("Android");
    UtilManager::SendToMail("help@example.com", "Can't log in", "It says 504 & stops", "uid-7", "Guest", "312");
    ASSERT_EQ(opened.size(), 1u);
    const std::string& link = opened[0];
    const std::string head = "mailto:help@example.com?subject=Can%27t%20log%20in&body=";
    ASSERT_EQ(link.substr(0, head.size()), head);
    // A raw & from the message would start a new field of the mailto link and cut the body short.
    EXPECT_EQ(link.find('&', head.size()), std::string::npos) << "the body is escaped whole";
    EXPECT_EQ(PercentDecode(link.substr(head.size())),
              "<br>\n-------------------------------------<br>\nID : uid-7<br>\nDEVICE MODEL : Pixel 8"
              "<br>\nVERSION : 1.4.0<br>\nBUNDLE VERSION : 312<br>\nPLATFORM : Android<br>\nLOGIN : Guest"
              "<br>\n-------------------------------------<br>\nIt says 504 & stops");
}

TEST_F(UtilManagerDeviceTest, CameraAndTouchLookups) {
    UtilManager& util = *UtilManager::Instance();
    EXPECT_EQ(util.MainCamera(), nullptr);
    EXPECT_EQ(util.ScreenToWorldPoint({5, 6, 7}), Vector3(5, 6, 7)) << "no camera: the point as it is";
    Camera* first = MakeMainCamera("First");
    EXPECT_EQ(util.MainCamera(), first);
    Vector3 centre = util.ScreenToWorldPoint({960, 540, 10});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    // Destroyed at once, not at the end of the frame, so the next lookup already meets a dead
    // camera.
    Object::DestroyImmediate(first->GetSceneObject());
    Camera* second = MakeMainCamera("Second");
    EXPECT_EQ(util.MainCamera(), second) << "a destroyed camera is not kept";

    // A 2D collider under the pointer, with and without the tag asked for.
    SceneObject* crate = SceneObject::Create("Crate");
    crate->SetTag("Prop");
    crate->GetTransform()->SetPosition({2, 1, 0});
    crate->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    Vector3 onCrate = second->WorldToScreenPoint({2, 1, 0});
    PointAt({onCrate.x, onCrate.y});
    EXPECT_EQ(util.GetTouchObject(second), crate);
    EXPECT_EQ(util.GetTouchObject(nullptr, "Prop"), crate) << "the main camera when none is given";
    // The crate is under the pointer, but its tag is Prop, so the tag filter gives null.
    EXPECT_EQ(util.GetTouchObject(second, "Enemy"), nullptr);
    PointAt({onCrate.x + 300, onCrate.y});
    EXPECT_EQ(util.GetTouchObject(second), nullptr);

    // UI under the pointer, by canvas tag.
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The tag goes on the canvas object while the image is returned, because lookups ask by canvas
    // tag and list the objects hit. Both images cover the screen centre, so asking for UICanvas
    // must get past the popup with the higher sorting order.
    auto makeCanvas = [](const std::string& tag, int order) {
        SceneObject* obj = SceneObject::CreateUI(tag);
        obj->SetTag(tag);
        obj->AddComponent<Canvas>()->SetSortingOrder(order);
        obj->AddComponent<GraphicRaycaster>();
        SceneObject* image = SceneObject::CreateUI(tag + "Image", obj->GetTransform());
        image->GetTransform()->SetSizeDelta({200, 100});
        image->AddComponent<Image>();
        return image;
    };
    SceneObject* uiImage = makeCanvas("UICanvas", 0);
    SceneObject* popupImage = makeCanvas("PopupCanvas", 10);
    PointAt({960, 540});
    EXPECT_EQ(UtilManager::GetTouchUIAll("UICanvas"), std::vector<SceneObject*>{uiImage});
    EXPECT_EQ(UtilManager::GetTouchUIAll("PopupCanvas"), std::vector<SceneObject*>{popupImage});
    PointAt({10, 10});
    EXPECT_TRUE(UtilManager::GetTouchUIAll("UICanvas").empty());
}

TEST_F(UtilManagerDeviceTest, AnimationStatesByPositionAndName) {
    auto* animation = SceneObject::Create("Actor")->AddComponent<Animation>();
    animation->AddClip(std::make_shared<AnimationClip>("idle", 1.0f));
    animation->AddClip(std::make_shared<AnimationClip>("run", 0.5f));
    // Positions count from 1: with two clips, 1 and 2 are found, while 3, 0 and -1 give null
    // rather than a wrapped or clamped state.
    const std::vector<std::pair<int, const char*>> byIndex = {{1, "idle"}, {2, "run"}, {3, nullptr}, {0, nullptr}, {-1, nullptr}};
    for (const auto& [index, name] : byIndex) {
        AnimationState* state = UtilManager::GetAnimationState(*animation, index);
        if (name) {
            ASSERT_NE(state, nullptr) << index;
            EXPECT_EQ(state->Name(), name);
        } else {
            EXPECT_EQ(state, nullptr) << index;
        }
    }
    ASSERT_NE(UtilManager::GetAnimationState(*animation, "run"), nullptr);
    EXPECT_EQ(UtilManager::GetAnimationState(*animation, "run")->Name(), "run");
    EXPECT_EQ(UtilManager::GetAnimationState(*animation, "jump"), nullptr);
}
