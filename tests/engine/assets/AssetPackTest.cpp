/*
 * Builds asset packs from small source folders or hand-made entries, opens them with AssetPack and
 * checks what loads and what is refused. The path under test runs from PackBuilder, which writes a
 * sealed archive with an index, through opening, which checks the seal, the index and the entries,
 * to the loaders that turn an entry into an object. Later tests damage the bytes at one of these
 * stages and expect the error to say which check failed. Loader registration and the log's echo
 * switch are shared by the whole process, so the fixtures that change them put them back in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PackTestSupport.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace packtest;

namespace {

// Stand-ins for the media, skeleton, timeline and template classes, which register their own
// loaders; here they show what a loader receives from the pack.
struct ClipInfo {
    std::string Name;
    double Length = 0;
    int Channels = 0;
};
struct VideoInfo {
    double Length = 0;
    int Width = 0;
    int Height = 0;
};
// Holds its own copies of the path and the text, so a test can read them after the loader has
// returned.
struct PayloadInfo {
    std::string Path;
    std::string Text;
};

// Gives each test a freshly built and opened sample pack. Loads cache objects inside the pack and
// Unload ends its use, so the tests must not share one.
class AssetPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // Loaders are registered per result type and asset kind. A field that is absent from the
        // description reads as zero here instead of failing the load.
        AssetLoaders::Register<ClipInfo>(kASSET_KIND::Audio, [](const AssetBytes& a, std::string&) {
            return std::make_shared<ClipInfo>(
                ClipInfo{std::string(a.Name), a.Info.value("length", 0.0), a.Info.value("channels", 0)});
        });
        AssetLoaders::Register<VideoInfo>(kASSET_KIND::Video, [](const AssetBytes& a, std::string&) {
            return std::make_shared<VideoInfo>(
                VideoInfo{a.Info.value("length", 0.0), a.Info.value("width", 0), a.Info.value("height", 0)});
        });
        // One result type serves three kinds, so it takes three registrations, and TearDown has to
        // remove the same three.
        for (auto kind : {kASSET_KIND::Skeleton, kASSET_KIND::Timeline, kASSET_KIND::Template})
            AssetLoaders::Register<PayloadInfo>(kind, [](const AssetBytes& a, std::string&) {
                return std::make_shared<PayloadInfo>(PayloadInfo{std::string(a.Path), std::string(a.Text())});
            });
        WriteSampleSource(m_Temp / "src");
        auto built = PackBuilder::BuildFromFolder(m_Temp / "src", m_Temp / "out/sample", {"", kPREFIX});
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, so the
        // loaders registered above are removed in that case too.
        ASSERT_TRUE(built.Ok) << built.Error;
        m_Built = built;
        m_Pack = AssetPack::OpenFile(m_Temp / "out/sample", &m_Error);
        ASSERT_TRUE(m_Pack) << m_Error;
    }
    void TearDown() override {
        AssetLoaders::Unregister<ClipInfo>(kASSET_KIND::Audio);
        AssetLoaders::Unregister<VideoInfo>(kASSET_KIND::Video);
        for (auto kind : {kASSET_KIND::Skeleton, kASSET_KIND::Timeline, kASSET_KIND::Template})
            AssetLoaders::Unregister<PayloadInfo>(kind);
        Log::SetEchoToStderr(true);
    }

    // Turns a path relative to the source folder into the name the asset has in the pack, which
    // was built with the same prefix.
    static std::string P(std::string_view relative) { return kPREFIX + std::string(relative); }

    // Members are destroyed in reverse order, so the pack reference goes before the folder that
    // holds its file.
    TempFolder m_Temp;
    PackBuildResult m_Built;
    std::shared_ptr<AssetPack> m_Pack;
    std::string m_Error;
};

TEST_F(AssetPackTest, OpensWithItsNameHashAndAssetsInPathOrder) {
    EXPECT_EQ(m_Pack->Name(), "sample");
    EXPECT_EQ(m_Pack->Hash(), m_Built.Hash);
    // The pack's hash covers the complete file, including the seal at its end. It is therefore not
    // the digest stored in the seal, which covers only the bytes before it.
    EXPECT_EQ(m_Pack->Hash(), Hash128::ComputeFile(m_Temp / "out/sample"));
    EXPECT_EQ(m_Pack->Manifest(), nullptr);
    // The order is by character code and respects case: SOUND comes before Scripts because 'O'
    // sorts before 'c'. A comparison that ignored case would put Scripts first.
    std::vector<std::string> expected = {
        P("Atlas/Common.spriteatlas"),      P("Character/Spine/Hero_SkeletonData.asset"),
        P("Data/Blob.bytes"),               P("Prefabs/Popup.prefab"),
        P("SOUND/UI/Click.ogg"),            P("Scripts/Table.json"),
        P("Sprites/Badge.asset"),           P("Texts/Readme.txt"),
        P("Textures/UI/Sheet.png"),         P("Textures/UI/Single.png"),
        P("Timeline/Opening.playable"),     P("Video/Intro.mp4"),
    };
    EXPECT_EQ(m_Pack->GetAllAssetNames(), expected);
    EXPECT_EQ(m_Built.AssetCount, static_cast<int>(expected.size()));
}

TEST_F(AssetPackTest, LoadsTextJsonAndBytes) {
    auto text = m_Pack->LoadAsset<TextAsset>(P("Texts/Readme.txt"), &m_Error);
    ASSERT_TRUE(text) << m_Error;
    EXPECT_EQ(text->Name(), "Readme");
    EXPECT_EQ(text->Text(), "hello pack");

    auto json = m_Pack->LoadAsset<JsonAsset>(P("Scripts/Table.json"), &m_Error);
    ASSERT_TRUE(json) << m_Error;
    EXPECT_EQ(json->Text(), R"({"zeta":1,"alpha":[1,2,3]})");
    ASSERT_EQ(json->Document().size(), 2u);
    EXPECT_EQ(json->Document().begin().key(), "zeta");  // file order kept
    EXPECT_EQ(json->Document()["alpha"][2], 3);
    // A JSON file is also a text asset, as the table readers take it.
    EXPECT_EQ(m_Pack->LoadAsset<TextAsset>(P("Scripts/Table.json"))->Text(), json->Text());

    auto blob = m_Pack->LoadAsset<TextAsset>(P("Data/Blob.bytes"), &m_Error);
    ASSERT_TRUE(blob) << m_Error;
    // The bytes 0x00 and 0xff show that the payload is neither cut at a zero nor converted as
    // text.
    EXPECT_EQ(std::vector<std::uint8_t>(blob->Bytes().begin(), blob->Bytes().end()),
              (std::vector<std::uint8_t>{0x00, 0x01, 0x02, 0xff}));
}

TEST_F(AssetPackTest, TextureSpritesAreSubAssetsFoundByExactName) {
    auto texture = m_Pack->LoadAsset<Texture2D>(P("Textures/UI/Sheet.png"), &m_Error);
    ASSERT_TRUE(texture) << m_Error;
    EXPECT_EQ(texture->Name(), "Sheet");
    EXPECT_EQ(texture->Width(), 128);
    EXPECT_EQ(texture->Height(), 64);

    // Sub-assets come back in a fixed order, Sheet_A and then Sheet_B, and the checks below index
    // into it. Each sprite carries its own size and pivot, not those of the 128 x 64 sheet.
    auto sprites = m_Pack->LoadAssetWithSubAssets<Sprite>(P("Textures/UI/Sheet.png"), &m_Error);
    ASSERT_EQ(sprites.size(), 2u) << m_Error;
    EXPECT_EQ(sprites[0]->Name(), "Sheet_A");
    EXPECT_EQ(sprites[0]->Width(), 32);
    EXPECT_EQ(sprites[0]->Height(), 16);
    EXPECT_FLOAT_EQ(sprites[0]->PivotX(), 0.5f);
    EXPECT_EQ(sprites[1]->Name(), "Sheet_B");
    EXPECT_FLOAT_EQ(sprites[1]->PivotX(), 0.0f);
    EXPECT_FLOAT_EQ(sprites[1]->PivotY(), 1.0f);
    EXPECT_EQ(sprites[1]->TextureName(), "Sheet");
    // The texture asked for as a sprite is its first sprite, the very same object.
    EXPECT_EQ(m_Pack->LoadAsset<Sprite>(P("Textures/UI/Sheet.png")), sprites[0]);

    // A texture without a sprite list holds one sprite named after it, of its size.
    auto single = m_Pack->LoadAssetWithSubAssets<Sprite>(P("Textures/UI/Single.png"));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->Name(), "Single");
    EXPECT_EQ(single[0]->Width(), 40);
    EXPECT_EQ(single[0]->Height(), 20);
}

TEST_F(AssetPackTest, LoadsSpriteAndAtlas) {
    auto badge = m_Pack->LoadAsset<Sprite>(P("Sprites/Badge.asset"), &m_Error);
    ASSERT_TRUE(badge) << m_Error;
    EXPECT_EQ(badge->Name(), "Badge");
    EXPECT_EQ(badge->Width(), 12);
    EXPECT_EQ(badge->Height(), 14);

    auto atlas = m_Pack->LoadAsset<SpriteAtlas>(P("Atlas/Common.spriteatlas"), &m_Error);
    ASSERT_TRUE(atlas) << m_Error;
    EXPECT_EQ(atlas->Name(), "Common");
    EXPECT_EQ(atlas->SpriteCount(), 2);
    ASSERT_TRUE(atlas->GetSprite("Common_1"));
    EXPECT_EQ(atlas->GetSprite("Common_1")->Width(), 20);
    EXPECT_EQ(atlas->GetSprite("common_1")->Width(), 1);  // names differ by case: two sprites
    // A third spelling finds nothing, so the lookup does not fall back to a match that ignores
    // case. Asset paths behave differently and do ignore it.
    EXPECT_EQ(atlas->GetSprite("COMMON_1"), nullptr);
}

TEST_F(AssetPackTest, RegisteredLoadersReceiveTheDescriptionAndPayload) {
    auto clip = m_Pack->LoadAsset<ClipInfo>(P("SOUND/UI/Click.ogg"), &m_Error);
    ASSERT_TRUE(clip) << m_Error;
    EXPECT_EQ(clip->Name, "Click");
    EXPECT_DOUBLE_EQ(clip->Length, 1.25);
    EXPECT_EQ(clip->Channels, 2);  // extra meta fields reach the loader

    auto video = m_Pack->LoadAsset<VideoInfo>(P("Video/Intro.mp4"), &m_Error);
    ASSERT_TRUE(video) << m_Error;
    EXPECT_DOUBLE_EQ(video->Length, 12.5);
    EXPECT_EQ(video->Width, 1280);
    EXPECT_EQ(video->Height, 720);

    struct Case {
        const char* Path;
        const char* Text;
    };
    // Each payload must arrive unchanged, and the path must be the full pack path with its prefix
    // and original case.
    for (auto c : {Case{"Character/Spine/Hero_SkeletonData.asset", R"({"bones":[{"name":"root"}]})"},
                   Case{"Timeline/Opening.playable", R"({"tracks":[]})"}, Case{"Prefabs/Popup.prefab", R"({"root":"Popup"})"}}) {
        auto payload = m_Pack->LoadAsset<PayloadInfo>(P(c.Path), &m_Error);
        ASSERT_TRUE(payload) << c.Path << ": " << m_Error;
        EXPECT_EQ(payload->Path, P(c.Path));
        EXPECT_EQ(payload->Text, c.Text);
    }
    // The kind is known to the pack itself and can be asked for without loading the asset. The
    // Spine file and the badge both end in .asset, yet one is a skeleton and the other loads as a
    // sprite, so the extension alone does not settle it.
    EXPECT_EQ(m_Pack->KindOf(P("Character/Spine/Hero_SkeletonData.asset")), kASSET_KIND::Skeleton);
    EXPECT_EQ(m_Pack->KindOf(P("Timeline/Opening.playable")), kASSET_KIND::Timeline);
    EXPECT_EQ(m_Pack->KindOf(P("Prefabs/Popup.prefab")), kASSET_KIND::Template);
}

TEST_F(AssetPackTest, LoadingTwiceGivesTheSameObjectAndPathsIgnoreCase) {
    // Shared pointers compare by address, so these checks demand the cached object itself and not
    // an equal copy. A spelling that differs only in case must lead to the same cache entry.
    auto first = m_Pack->LoadAsset<TextAsset>(P("Texts/Readme.txt"));
    EXPECT_EQ(m_Pack->LoadAsset<TextAsset>(P("Texts/Readme.txt")), first);
    EXPECT_EQ(m_Pack->LoadAsset<TextAsset>(P("texts/README.TXT")), first);
    EXPECT_TRUE(m_Pack->Contains(P("TEXTURES/ui/sheet.png")));
}

TEST_F(AssetPackTest, MissingAssetsAndWrongTypesGiveNothingWithAReason) {
    struct Case {
        std::string Path;
        bool AsJson;
        const char* Reason;
    };
    // The first row fails because the path is unknown, the other two because no loader gives the
    // wanted type for that kind. The second row also shows that text and JSON are not
    // interchangeable: a JSON file loads as text, but a text file does not load as JSON.
    for (const auto& c : {Case{P("Texts/Nope.txt"), false, "no asset"},
                          Case{P("Texts/Readme.txt"), true, "nothing loads text asset"},
                          Case{P("Textures/UI/Sheet.png"), false, "nothing loads texture asset"}}) {
        // Starts empty for each row, so a message left by an earlier row cannot satisfy the
        // checks.
        std::string error;
        // The asset type is a template argument and cannot be chosen from the table at run time,
        // so a flag picks between two calls.
        bool loaded = c.AsJson ? m_Pack->LoadAsset<JsonAsset>(c.Path, &error) != nullptr
                               : m_Pack->LoadAsset<TextAsset>(c.Path, &error) != nullptr;
        EXPECT_FALSE(loaded) << c.Path;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
        // The message has to name the pack as well as the cause, which matters when several packs
        // are open.
        EXPECT_NE(error.find("sample"), std::string::npos) << error;
    }
    EXPECT_TRUE(m_Pack->LoadAssetWithSubAssets<Sprite>(P("Nope.png")).empty());
    EXPECT_EQ(m_Pack->KindOf(P("Nope.png")), std::nullopt);
}

TEST_F(AssetPackTest, LoadAllAssetsGathersSubAssetsInPackOrder) {
    auto sprites = m_Pack->LoadAllAssets<Sprite>(&m_Error);
    EXPECT_TRUE(m_Error.empty()) << m_Error;
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->Name());
    // Badge comes first because Sprites sorts before Textures, and the two sheet sprites stay
    // together in their own order. The sprites inside the atlas are not gathered; they are reached
    // through the atlas.
    EXPECT_EQ(names, (std::vector<std::string>{"Badge", "Sheet_A", "Sheet_B", "Single"}));

    auto texts = m_Pack->LoadAllAssets<TextAsset>();
    EXPECT_EQ(texts.size(), 3u);  // bytes, json, text
}

TEST_F(AssetPackTest, UnloadWithObjectsReleasesThemAndLaterLoadsFail) {
    auto sprite = m_Pack->LoadAsset<Sprite>(P("Textures/UI/Sheet.png"));
    auto text = m_Pack->LoadAsset<TextAsset>(P("Texts/Readme.txt"));
    ASSERT_TRUE(sprite && text);
    // Passing true marks the loaded objects as released and also drops the pack's references to
    // them. Memory still held by a caller lives on, as the checks below show.
    m_Pack->Unload(true);
    EXPECT_FALSE(m_Pack->IsLoaded());
    EXPECT_TRUE(sprite->IsReleased());
    EXPECT_TRUE(text->IsReleased());
    EXPECT_EQ(text->Text(), "hello pack");  // the caller's copy stays usable
    EXPECT_EQ(sprite.use_count(), 1);        // the pack holds it no more
    EXPECT_FALSE(m_Pack->LoadAsset<TextAsset>(P("Texts/Readme.txt"), &m_Error));
    EXPECT_NE(m_Error.find("unloaded"), std::string::npos);
    EXPECT_TRUE(m_Pack->GetAllAssetNames().empty());
}

TEST_F(AssetPackTest, UnloadWithoutObjectsKeepsThemUnreleased) {
    auto text = m_Pack->LoadAsset<TextAsset>(P("Texts/Readme.txt"));
    m_Pack->Unload(false);
    EXPECT_FALSE(m_Pack->IsLoaded());
    EXPECT_FALSE(text->IsReleased());
    // The pack lets go of its reference in this mode too. The difference from Unload(true) is only
    // that the object is not marked as released.
    EXPECT_EQ(text.use_count(), 1);
    EXPECT_TRUE(m_Pack->LoadAllAssets<TextAsset>().empty());
}

TEST_F(AssetPackTest, BadDataInAnEntryFailsThatLoadOnly) {
    TempFolder temp;
    // The builder packs a .json file without parsing it, so the broken content first shows up when
    // the asset is loaded as JSON.
    WriteFile(temp / "src/Broken.json", "{ not json");
    WriteFile(temp / "src/Good.json", "[1]");
    auto built = PackBuilder::BuildFromFolder(temp / "src", temp / "p");
    ASSERT_TRUE(built.Ok) << built.Error;
    auto pack = AssetPack::OpenFile(temp / "p", &m_Error);
    ASSERT_TRUE(pack) << m_Error;
    EXPECT_FALSE(pack->LoadAsset<JsonAsset>("Broken.json", &m_Error));
    EXPECT_NE(m_Error.find("not valid JSON"), std::string::npos) << m_Error;
    EXPECT_EQ(pack->LoadAsset<TextAsset>("Broken.json")->Text(), "{ not json");  // still readable as text
    // Loading everything does not stop at a bad entry. It returns the assets that worked and still
    // fills the error with the name of the one that did not, so a result with objects in it can
    // come with an error.
    auto all = pack->LoadAllAssets<JsonAsset>(&m_Error);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Name(), "Good");
    EXPECT_NE(m_Error.find("Broken.json"), std::string::npos);
}

// ---- Damaged files ----

class DamagedPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        WriteFile(m_Temp / "src/a.txt", "alpha");
        WriteFile(m_Temp / "src/b.json", R"({"k":"v"})");
        // Only the description is written, with no image beside it. A texture can be built from
        // its stated size alone, whereas a text asset needs its file.
        WriteFile(m_Temp / "src/c.png.meta", R"({"width":4,"height":4})");
        auto built = PackBuilder::BuildFromFolder(m_Temp / "src", m_Temp / "pack");
        ASSERT_TRUE(built.Ok) << built.Error;
        m_Bytes = ReadBytes(m_Temp / "pack");
        // Proves that the untouched bytes open, so a refusal in the tests below comes from the
        // damage and not from the sample.
        ASSERT_TRUE(AssetPack::OpenMemory(m_Bytes, "pack"));
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    TempFolder m_Temp;
    std::vector<std::uint8_t> m_Bytes;
};

TEST_F(DamagedPackTest, TruncatedPackIsRefused) {
    // The lengths cut at different depths: nothing at all, a few bytes, half the archive, the
    // 32-byte seal plus 8 bytes before it, and a single byte of the seal.
    for (std::size_t keep : {std::size_t(0), std::size_t(10), m_Bytes.size() / 2, m_Bytes.size() - 40, m_Bytes.size() - 1}) {
        WriteBytes(m_Temp / "cut", std::vector<std::uint8_t>(m_Bytes.begin(), m_Bytes.begin() + static_cast<long>(keep)));
        LogCapture log;
        std::string error;
        EXPECT_FALSE(AssetPack::OpenFile(m_Temp / "cut", &error)) << keep;
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
        EXPECT_TRUE(error.find("truncated") != std::string::npos || error.find("damaged") != std::string::npos) << error;
        // The capture is new for each length, so this means one logged error per refused pack, not
        // one for the run.
        EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
    }
}

TEST_F(DamagedPackTest, EverySingleFlippedByteIsRefused) {
    for (std::size_t i = 0; i < m_Bytes.size(); ++i) {
        // Works on a new copy each time, so that one byte differs from the good pack and earlier
        // flips do not add up.
        auto bytes = m_Bytes;
        // The bit 0x20 is what separates upper from lower case in ASCII. A flip that hits a letter
        // of the seal changes only its case, and that must be refused as well.
        bytes[i] ^= 0x20;
        std::string error;
        ASSERT_FALSE(AssetPack::OpenMemory(std::move(bytes), "flipped", &error)) << "byte " << i;
        ASSERT_FALSE(error.empty());
    }
}

// A changed payload under a recomputed seal still fails the archive's own CRC check.
TEST_F(DamagedPackTest, ResealedPayloadChangeFailsTheEntryCheck) {
    const std::string name = "data/a.txt";
    auto at = std::search(m_Bytes.begin(), m_Bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, m_Bytes.end());
    // In the ZIP format the file name follows a fixed local header of 30 bytes, so stepping back
    // 30 from the name gives the start of the header.
    auto header = static_cast<std::size_t>(at - m_Bytes.begin()) - 30;  // the local header comes first
    // Bytes 28 and 29 hold the length of the extra field, low byte first. It lies between name and
    // payload and has to be skipped.
    std::size_t extra = m_Bytes[header + 28] | (m_Bytes[header + 29] << 8);
    // With no extra field, the ten characters of the name put the payload 40 bytes after the start
    // of the header.
    std::size_t data = header + 30 + name.size() + extra;
    // Flips the lowest and then the highest bit of the first payload byte, each on its own copy.
    for (std::uint8_t mask : {0x01, 0x80}) {
        auto bytes = m_Bytes;
        bytes[data] ^= mask;
        // The seal is the digest of everything before the last 32 bytes, written as 32 hexadecimal
        // characters. Computing it again lets the changed bytes pass the outer check, so that the
        // check on the entry is the one that answers.
        auto seal = Hash128::Compute(std::span(bytes.data(), bytes.size() - 32)).ToString();
        std::copy(seal.begin(), seal.end(), bytes.end() - 32);
        std::string error;
        EXPECT_FALSE(AssetPack::OpenMemory(bytes, "resealed", &error));
        EXPECT_NE(error.find("asset 'a.txt'"), std::string::npos) << error;
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    }
}

TEST_F(DamagedPackTest, MissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(AssetPack::OpenFile(m_Temp / "absent", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Sealed archives (right digest) whose contents are wrong: what a foreign or faulty tool might write.
TEST(MalformedPackTest, ArchivesWithABadIndexAreRefusedWithTheReason) {
    Log::SetEchoToStderr(false);
    auto bytesOf = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    using Entries = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
    struct Case {
        const char* Label;
        Entries Content;
        const char* Reason;
    };
    // Left open on purpose: each row that uses it adds its asset objects and the closing brackets.
    const std::string head = R"({"format":1,"name":"x","assets":[)";
    // Each row breaks one rule of the index and names a piece of the message expected for it. In
    // the size row the entry holds the three bytes of "abc" while the index says 9; in the
    // repeated path row the kinds differ, yet the path alone must be unique.
    std::vector<Case> cases = {
        {"no index", {{"other.txt", bytesOf("x")}}, "index.json' is missing"},
        {"index not json", {{"index.json", bytesOf("{oops")}}, "not a JSON object"},
        {"wrong format", {{"index.json", bytesOf(R"({"format":2,"name":"x","assets":[]})")}}, "format"},
        {"no name", {{"index.json", bytesOf(R"({"format":1,"assets":[]})")}}, "no 'name'"},
        {"unknown kind", {{"index.json", bytesOf(head + R"({"path":"a","kind":"mesh"}]})")}}, "unknown kind 'mesh'"},
        {"repeated path", {{"index.json", bytesOf(head + R"({"path":"a","kind":"text"},{"path":"a","kind":"json"}]})")}},
         "listed twice"},
        {"missing entry",
         {{"index.json", bytesOf(head + R"({"path":"a","kind":"text","entry":"data/a","size":1}]})")}},
         "'data/a' is missing"},
        {"size mismatch",
         {{"index.json", bytesOf(head + R"({"path":"a","kind":"text","entry":"data/a","size":9}]})")}, {"data/a", bytesOf("abc")}},
         "the index says 9"},
        {"bad manifest hash", {{"index.json", bytesOf(head + R"(],"packs":[{"name":"p","hash":"123"}]})")}}, "32 hexadecimal"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        // The archive itself must be written without trouble; otherwise the refusal below would
        // say nothing about the index.
        ASSERT_TRUE(PackBuilder::WriteArchive(c.Content, bytes, error)) << error;
        EXPECT_FALSE(AssetPack::OpenMemory(bytes, c.Label, &error)) << c.Label;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Label << ": " << error;
    }
    Log::SetEchoToStderr(true);
}

// An entry whose headers claim far more bytes than the archive holds is refused before anything that
// size is allocated; an honest, highly compressed entry still loads.
TEST(MalformedPackTest, EntriesClaimingMoreThanTheArchiveHoldsAreRefused) {
    LogCapture log;
    // Writes `claimed` as the uncompressed size in the local and central headers of `name`, then reseals.
    auto claim = [](std::vector<std::uint8_t> bytes, const std::string& name, std::uint32_t claimed) {
        // Visits each place where the name occurs, since an entry's name stands in both its local
        // and its central header. The step at the end of the loop moves past the current match so
        // that the search goes on.
        for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), name.begin(), name.end())) != bytes.end(); ++at) {
            auto offset = static_cast<std::size_t>(at - bytes.begin());
            std::size_t field = 0;
            // A name directly after a local header has "PK" and 3 standing 30 bytes before it,
            // with the uncompressed size at offset 22. For a central header the distance is 46,
            // the mark is 1 and the offset is 24. Other matches, such as the name inside the index
            // text, are skipped. The offset is tested first so that the subtraction cannot go
            // below zero.
            if (offset >= 30 && bytes[offset - 30] == 'P' && bytes[offset - 29] == 'K' && bytes[offset - 28] == 3)
                field = offset - 30 + 22;
            else if (offset >= 46 && bytes[offset - 46] == 'P' && bytes[offset - 45] == 'K' && bytes[offset - 44] == 1)
                field = offset - 46 + 24;
            else
                continue;
            // ZIP numbers are stored low byte first: 1 << 26 is 0x04000000 and is written as 00 00
            // 00 04.
            for (int i = 0; i < 4; ++i) bytes[field + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
        }
        auto seal = Hash128::Compute(std::span(bytes.data(), bytes.size() - 32)).ToString();
        std::copy(seal.begin(), seal.end(), bytes.end() - 32);
        return bytes;
    };
    // The size in the index is a separate argument, so the index can repeat a false claim or state
    // the real length.
    auto packOf = [](const std::string& payload, std::uint64_t indexSize) {
        std::string index = R"({"format":1,"name":"x","assets":[{"path":"a","kind":"text","entry":"data/a","size":)" +
                            std::to_string(indexSize) + "}]}";
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(PackBuilder::WriteArchive({{"index.json", {index.begin(), index.end()}},
                                               {"data/a", {payload.begin(), payload.end()}}},
                                              bytes, error))
            << error;
        return bytes;
    };
    // This is 67,108,864 bytes, far more than any archive built in this test.
    const std::uint32_t kHuge = 1u << 26;
    // A long run of one letter shrinks to a tiny part of its length, so the honest pack shows that
    // a high compression ratio alone is no reason to refuse an entry.
    const std::string repeated(200000, 'a');
    std::string error;

    auto honest = AssetPack::OpenMemory(packOf(repeated, repeated.size()), "honest", &error);
    ASSERT_TRUE(honest) << error;
    EXPECT_EQ(honest->LoadAsset<TextAsset>("a")->Text(), repeated);

    struct Case {
        const char* Label;
        std::string Payload;
        std::string Entry;
    };
    const Case cases[] = {
        {"stored entry", "abc", "data/a"},
        {"deflated entry", repeated, "data/a"},
        {"the index", "abc", "index.json"},
    };
    for (const auto& c : cases) {
        // When the data entry lies, the index tells the same lie, so the two agree and a plain
        // size mismatch is not the cause of the refusal. When the index entry itself lies, the
        // size listed for the data stays true.
        auto bytes = claim(packOf(c.Payload, c.Entry == "data/a" ? kHuge : c.Payload.size()), c.Entry, kHuge);
        EXPECT_FALSE(AssetPack::OpenMemory(std::move(bytes), c.Label, &error)) << c.Label;
        // The message must give the entry and the claimed number, for example 'data/a' claims
        // 67108864 bytes.
        EXPECT_NE(error.find("'" + c.Entry + "' claims " + std::to_string(kHuge) + " bytes"), std::string::npos)
            << c.Label << ": " << error;
    }
}

// ---- Building ----

TEST(PackBuilderTest, SameContentBuildsTheSameBytes) {
    TempFolder temp;
    WriteSampleSource(temp / "src");
    // Both builds get the same explicit name although their output files differ. The name is
    // written into the index, so two names would make the bytes differ for a reason this test is
    // not about.
    auto a = PackBuilder::BuildFromFolder(temp / "src", temp / "a", {"same", kPREFIX});
    auto b = PackBuilder::BuildFromFolder(temp / "src", temp / "b", {"same", kPREFIX});
    ASSERT_TRUE(a.Ok && b.Ok);
    EXPECT_EQ(a.Hash, b.Hash);
    EXPECT_EQ(ReadBytes(temp / "a"), ReadBytes(temp / "b"));
}

TEST(PackBuilderTest, ReadsTheSizeOfARealPng) {
    TempFolder temp;
    // Signature and the start of the header chunk: 300 x 7.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0,    0,   1,   44,  0,    0,    0,    7,    8, 6, 0, 0,  0};
    // The length is passed along because the data contains zero bytes, and a plain C string would
    // end at the first one. The width bytes 0, 0, 1, 44 are read high byte first: 1 * 256 + 44 =
    // 300.
    WriteFile(temp / "src/Icon.png", std::string_view(reinterpret_cast<const char*>(png), sizeof png));
    // The data stops shortly after the dimensions and holds no pixels, so building a texture entry
    // needs no complete image.
    ASSERT_TRUE(PackBuilder::BuildFromFolder(temp / "src", temp / "p").Ok);
    auto pack = AssetPack::OpenFile(temp / "p");
    ASSERT_TRUE(pack);
    auto texture = pack->LoadAsset<Texture2D>("Icon.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 300);
    EXPECT_EQ(texture->Height(), 7);
    EXPECT_EQ(pack->LoadAsset<Sprite>("Icon.png")->Width(), 300);
}

TEST(PackBuilderTest, BadSourcesFailWithTheFileAndLeaveTheOutputAlone) {
    Log::SetEchoToStderr(false);
    struct Case {
        const char* Label;
        const char* File;
        const char* Content;
        const char* Reason;
    };
    // Rows whose file ends in .meta supply a description without its payload. The two with faulty
    // text descriptions still expect the error about the description, so that is reported ahead of
    // the missing file, which the last row covers.
    const Case cases[] = {
        {"unknown extension", "Thing.asset", "{}", "no kind for this extension"},
        {"meta not json", "a.txt.meta", "{", "not a JSON object"},
        {"unknown kind", "a.asset.meta", R"({"kind":"mesh"})", "unknown kind"},
        {"reserved field", "a.txt.meta", R"({"size":3})", "may not set 'size'"},
        {"audio without length", "Click.ogg.meta", "{}", "'length'"},
        {"video without size", "Intro.mp4.meta", R"({"length":1})", "'width'"},
        {"texture without size", "Pic.png", "not a png", "'width'"},
        {"negative size", "Pic.png.meta", R"({"width":-1,"height":2})", "'width'"},
        {"repeated sprite", "Pic.png.meta", R"({"width":1,"height":1,"sprites":[{"name":"s","width":1,"height":1},{"name":"s","width":1,"height":1}]})",
         "listed twice"},
        {"atlas not json", "A.spriteatlas", "[1,", "not a JSON object"},
        {"payload without file", "Gone.txt.meta", "{}", "no file"},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        // Stands in the place of an earlier build. A failed build must leave it untouched, so the
        // last check of the loop compares its content.
        WriteFile(temp / "out", "previous pack");
        WriteFile(temp / "src" / c.File, c.Content);
        auto result = PackBuilder::BuildFromFolder(temp / "src", temp / "out", {"p", ""});
        EXPECT_FALSE(result.Ok) << c.Label;
        EXPECT_NE(result.Error.find(c.Reason), std::string::npos) << c.Label << ": " << result.Error;
        // The error names the asset and not its description, so a.txt.meta becomes a.txt. For a
        // name without .meta, rfind gives npos and substr keeps the full name.
        std::string fileName = std::string(c.File).substr(0, std::string(c.File).rfind(".meta"));
        EXPECT_NE(result.Error.find(fileName), std::string::npos) << c.Label << ": " << result.Error;
        auto kept = ReadBytes(temp / "out");
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous pack") << c.Label;
    }
    Log::SetEchoToStderr(true);
}

TEST(PackBuilderTest, RefusesUnusableNamesAndFolders) {
    TempFolder temp;
    WriteFile(temp / "src/a.txt", "a");
    // A pack name that climbs out of the folder or contains a space is refused, although the
    // source folder is good. The third call has a usable name but no source folder.
    EXPECT_FALSE(PackBuilder::BuildFromFolder(temp / "src", temp / "p", {"../up", ""}).Ok);
    EXPECT_FALSE(PackBuilder::BuildFromFolder(temp / "src", temp / "p", {"has space", ""}).Ok);
    EXPECT_FALSE(PackBuilder::BuildFromFolder(temp / "missing", temp / "p").Ok);
    // Checked after all three attempts, as none of them may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(temp / "p"));
}

TEST(PackBuilderTest, SkipsHiddenFiles) {
    TempFolder temp;
    WriteFile(temp / "src/a.txt", "a");
    WriteFile(temp / "src/.DS_Store", "junk");
    // The file name config has no leading dot, so this one is skipped because of the folder it
    // lies in.
    WriteFile(temp / "src/.git/config", "junk");
    ASSERT_TRUE(PackBuilder::BuildFromFolder(temp / "src", temp / "p").Ok);
    EXPECT_EQ(AssetPack::OpenFile(temp / "p")->GetAllAssetNames(), std::vector<std::string>{"a.txt"});
}

} // namespace
