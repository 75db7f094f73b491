#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace {

using namespace platform::crypto;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(CryptoTest, Base64UrlUsesTheUrlAlphabetWithoutPadding) {
    struct Case {
        std::vector<uint8_t> Input;
        const char* Standard;
        const char* Url;
    };
    const std::vector<Case> cases = {
        {{}, "", ""},
        {Bytes("f"), "Zg==", "Zg"},
        {Bytes("fo"), "Zm8=", "Zm8"},
        {Bytes("foo"), "Zm9v", "Zm9v"},
        {Bytes("foobar"), "Zm9vYmFy", "Zm9vYmFy"},
        {{0xfb, 0xff}, "+/8=", "-_8"},
        {{0xfb, 0xef, 0xbe}, "++++", "----"},
        {{0xff, 0xff, 0xff}, "////", "____"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.Input), c.Standard);
        EXPECT_EQ(Base64UrlEncode(c.Input), c.Url);
    }
}

TEST(CryptoTest, PkceChallengeOfTheReferenceVerifier) {
    const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
    EXPECT_EQ(Base64UrlEncode(Sha256(verifier)), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // The reference verifier is itself the encoding of 32 known bytes.
    const std::vector<uint8_t> octets = {116, 24, 223, 180, 151, 153, 224, 37, 79, 250, 96, 125, 216, 173, 187, 186,
                                         22, 212, 37, 77, 105, 214, 191, 240, 91, 88, 5, 88, 83, 132, 141, 121};
    EXPECT_EQ(Base64UrlEncode(octets), verifier);
}

TEST(CryptoTest, FreshVerifiersAndGuidsDiffer) {
    std::set<std::string> verifiers;
    for (int i = 0; i < 8; ++i) {
        const std::string v = Base64UrlEncode(RandomBytes(32));
        EXPECT_EQ(v.size(), 43u);
        EXPECT_EQ(v.find_first_of("+/="), std::string::npos);
        verifiers.insert(v);
    }
    EXPECT_EQ(verifiers.size(), 8u);
    const std::string a = NewGuid(), b = NewGuid();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(a[at], '-');
    EXPECT_EQ(a[14], '4');
}

TEST(CryptoTest, HashedNonceIsLowerCaseHex) {
    EXPECT_EQ(HexLower(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(HexLower({0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
}

} // namespace
