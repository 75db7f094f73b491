/*
 * Installs the login popup's prefab as a test bundle and checks that asking for the sign-in screen
 * twice leaves the one popup in place. The popup lives in the shared UIInstanceManager, so the
 * fixture destroys it after the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/FirebasePlatform.h"
#include "client/app/LoginFullPopup.h"
#include "client/services/net/NetFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(BRACKWEN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CloudSignInScreenTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        const std::string path = "Prefabs/Login/LoginFullPopup.prefab";
        testpacks::Install(kBUNDLE::Prefabs, "prefabs",
                           {testpacks::Asset(path, engine::kASSET_KIND::Template, ReadSource("content/sample/packs/prefabs/" + path))});
    }
    void TearDown() override {
        // The popup goes before the base fixture is torn down, and only if a test created it.
        if (UIInstanceManager::Instance()->IsCreated<LoginFullPopup>()) UIInstanceManager::Instance()->Destroy<LoginFullPopup>();
        NetTest::TearDown();
    }
};

TEST_F(CloudSignInScreenTest, OpenSignInOpensTheSignInScreenOnce) {
    FirebasePlatform platform;
    platform.OpenSignIn();
    LoginFullPopup* first = UIInstanceManager::Instance()->GetObject<LoginFullPopup>();
    // Without this stop, two null pointers would compare equal below and pass.
    ASSERT_NE(first, nullptr);
    platform.OpenSignIn();
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<LoginFullPopup>(), first);
}

} // namespace
