/*
 * Drives PackCache through storing, loading, sharing and removing packs in a temporary folder,
 * then fills it from the entries of a manifest pack. The fixture builds two versions under one
 * pack name, so it takes name and hash together to pick an entry. Store and StoreFile check the
 * bytes against the hash the caller gives, and Load returns an open pack that the cache keeps
 * sharing until it is unloaded or its versions are removed. Failure tests look at the error text
 * and at what stays on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PackTestSupport.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/PackCache.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace packtest;

namespace {

class PackCacheTest : public ::testing::Test {
protected:
    // Both versions carry the same pack name and differ in their text, hence in their hash. The
    // log echo is switched through a static call that outlives the fixture, so TearDown turns it
    // back on for later tests.
    void SetUp() override {
        Log::SetEchoToStderr(false);
        m_V1 = Build("one", "first");
        m_V2 = Build("two", "second");
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    // A pack named "texts" holding "Note.txt" with the given text.
    std::vector<std::uint8_t> Build(const std::string& folder, const std::string& text) {
        WriteFile(m_Temp / folder / "Note.txt", text);
        // The pack name is fixed to "texts" whatever the folder, which makes the results versions
        // of one pack. The built file stays in the temporary folder, where the StoreFile test
        // picks up two.pack.
        auto result = PackBuilder::BuildFromFolder(m_Temp / folder, m_Temp / (folder + ".pack"), {"texts", ""});
        EXPECT_TRUE(result.Ok) << result.Error;
        return ReadBytes(m_Temp / (folder + ".pack"));
    }
    static Hash128 HashOf(const std::vector<std::uint8_t>& bytes) { return Hash128::Compute(bytes); }
    // Spells out the layout on disk: cache root, then pack name, then the hash in hex as the file
    // name.
    std::filesystem::path CachedFile(const std::vector<std::uint8_t>& bytes) const {
        return m_Temp / "cache" / "texts" / HashOf(bytes).ToString();
    }

    // Must stay declared before m_Cache, whose initializer reads it. Members are destroyed in
    // reverse order, so the cache also goes before the folder.
    TempFolder m_Temp;
    PackCache m_Cache{m_Temp / "cache"};
    std::vector<std::uint8_t> m_V1;
    std::vector<std::uint8_t> m_V2;
    std::string m_Error;
};

TEST_F(PackCacheTest, StoresAndLoadsByNameAndHash) {
    ASSERT_TRUE(m_Cache.Ready());
    EXPECT_FALSE(m_Cache.IsCached("texts", HashOf(m_V1)));
    ASSERT_TRUE(m_Cache.Store("texts", HashOf(m_V1), m_V1, &m_Error)) << m_Error;
    ASSERT_TRUE(m_Cache.StoreFile("texts", HashOf(m_V2), m_Temp / "two.pack", &m_Error)) << m_Error;
    EXPECT_TRUE(m_Cache.IsCached("texts", HashOf(m_V1)));
    EXPECT_TRUE(m_Cache.IsCached("texts", HashOf(m_V2)));
    // The hash alone does not find an entry; the name has to match too.
    EXPECT_FALSE(m_Cache.IsCached("other", HashOf(m_V1)));
    auto versions = m_Cache.CachedVersions("texts");
    EXPECT_EQ(versions.size(), 2u);

    auto pack = m_Cache.Load("texts", HashOf(m_V2), &m_Error);
    ASSERT_TRUE(pack) << m_Error;
    EXPECT_EQ(pack->Hash(), HashOf(m_V2));
    // The text proves which version came back, since both packs hold an asset of the same name.
    EXPECT_EQ(pack->LoadAsset<TextAsset>("Note.txt")->Text(), "second");
}

TEST_F(PackCacheTest, APackIsOpenedOnceAndSharedUntilUnloaded) {
    ASSERT_TRUE(m_Cache.Store("texts", HashOf(m_V1), m_V1));
    auto first = m_Cache.Load("texts", HashOf(m_V1));
    ASSERT_TRUE(first);
    // Compares pointers: the second Load hands out the same object instead of opening the file
    // again.
    EXPECT_EQ(m_Cache.Load("texts", HashOf(m_V1)), first);

    // An unloaded pack is of no use to the next caller, so the cache has to notice this and open
    // the stored file afresh.
    first->Unload(false);
    auto again = m_Cache.Load("texts", HashOf(m_V1), &m_Error);
    ASSERT_TRUE(again) << m_Error;
    EXPECT_NE(again, first);
    EXPECT_TRUE(again->IsLoaded());
    // The cache held the unloaded pack no more: only this test's copy is left.
    EXPECT_EQ(first.use_count(), 1);
}

TEST_F(PackCacheTest, AStoreWhoseBytesMissTheHashChangesNothing) {
    ASSERT_TRUE(m_Cache.Store("texts", HashOf(m_V1), m_V1));
    auto before = ReadBytes(CachedFile(m_V1));

    LogCapture log;
    // Offers the second version's bytes under the first one's hash. Were they accepted, the good
    // entry already stored there would be overwritten.
    EXPECT_FALSE(m_Cache.Store("texts", HashOf(m_V1), m_V2, &m_Error));
    EXPECT_NE(m_Error.find("not stored"), std::string::npos) << m_Error;
    // Counted before the further failing stores below, so it covers this one refusal.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
    EXPECT_FALSE(m_Cache.StoreFile("texts", HashOf(m_V1), m_Temp / "absent.pack", &m_Error));
    // One byte short is enough to change the hash, so the store is refused.
    auto truncated = std::vector<std::uint8_t>(m_V1.begin(), m_V1.end() - 1);
    EXPECT_FALSE(m_Cache.Store("texts", HashOf(m_V1), truncated));

    EXPECT_EQ(ReadBytes(CachedFile(m_V1)), before);
    EXPECT_EQ(m_Cache.CachedVersions("texts"), std::vector<Hash128>{HashOf(m_V1)});
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(m_Temp / "cache/texts")) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{HashOf(m_V1).ToString()});  // no temporary file left behind
    auto pack = m_Cache.Load("texts", HashOf(m_V1), &m_Error);
    ASSERT_TRUE(pack) << m_Error;
    EXPECT_EQ(pack->LoadAsset<TextAsset>("Note.txt")->Text(), "first");
}

TEST_F(PackCacheTest, AnEntryThatNoLongerMatchesItsHashIsNotUsed) {
    struct Case {
        const char* Label;
        std::vector<std::uint8_t> Content;
    };
    auto flipped = m_V1;
    // Flipping a single bit with XOR is certain to change the byte, whatever its value was.
    flipped[flipped.size() / 3] ^= 1;
    // Another valid pack under the first one's hash: it opens fine, but is not the pack asked for.
    for (const auto& c : {Case{"flipped byte", flipped}, Case{"other pack", m_V2}, Case{"truncated", {m_V1.begin(), m_V1.begin() + 100}}}) {
        // A separate root for each case keeps an earlier case's files and open packs out of the
        // next.
        PackCache cache(m_Temp / (std::string("cache-") + c.Label));
        ASSERT_TRUE(cache.Store("texts", HashOf(m_V1), m_V1));
        auto file = cache.Root() / "texts" / HashOf(m_V1).ToString();
        // Writes past the cache, because Store would refuse content that does not match the hash.
        WriteBytes(file, c.Content);

        LogCapture log;
        EXPECT_FALSE(cache.Load("texts", HashOf(m_V1), &m_Error)) << c.Label;
        EXPECT_NE(m_Error.find("is not used"), std::string::npos) << c.Label << ": " << m_Error;
        EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1) << c.Label;
        EXPECT_EQ(ReadBytes(file), c.Content) << c.Label;  // a failed read writes nothing
        // IsCached still says yes although Load has just refused the entry, so a true answer is no
        // promise that loading will work.
        EXPECT_TRUE(cache.IsCached("texts", HashOf(m_V1)));
    }
}

TEST_F(PackCacheTest, LoadingWhatIsNotCachedFails) {
    EXPECT_FALSE(m_Cache.Load("texts", HashOf(m_V1), &m_Error));
    EXPECT_NE(m_Error.find("not in the cache"), std::string::npos) << m_Error;
    ASSERT_TRUE(m_Cache.Store("texts", HashOf(m_V1), m_V1));
    // Another version of the same name is no substitute: Load fails rather than handing out the
    // first version.
    EXPECT_FALSE(m_Cache.Load("texts", HashOf(m_V2)));
}

TEST_F(PackCacheTest, RemoveAllVersionsDropsEveryVersionOfThatNameOnly) {
    ASSERT_TRUE(m_Cache.Store("texts", HashOf(m_V1), m_V1));
    ASSERT_TRUE(m_Cache.Store("texts", HashOf(m_V2), m_V2));
    // These bytes were built as "texts" yet are accepted under "keep". The name given to Store
    // decides the entry, not the name inside the pack.
    ASSERT_TRUE(m_Cache.Store("keep", HashOf(m_V1), m_V1));
    auto open = m_Cache.Load("texts", HashOf(m_V1));
    ASSERT_TRUE(open);

    EXPECT_TRUE(m_Cache.RemoveAllVersions("texts", &m_Error)) << m_Error;
    EXPECT_FALSE(m_Cache.IsCached("texts", HashOf(m_V1)));
    EXPECT_FALSE(m_Cache.IsCached("texts", HashOf(m_V2)));
    EXPECT_TRUE(m_Cache.CachedVersions("texts").empty());
    EXPECT_TRUE(m_Cache.IsCached("keep", HashOf(m_V1)));
    // The cache forgets the pack it kept; the holder's copy still works.
    EXPECT_FALSE(m_Cache.Load("texts", HashOf(m_V1)));
    EXPECT_EQ(open->LoadAsset<TextAsset>("Note.txt")->Text(), "first");
    // Having nothing to remove counts as success, unlike an unusable name, which makes the same
    // call return false.
    EXPECT_TRUE(m_Cache.RemoveAllVersions("never-stored"));
}

TEST_F(PackCacheTest, UnusableNamesAreRefusedWithoutTouchingTheDisk) {
    // The name becomes a folder below the cache root, so "../cache" would lead back to the root
    // itself and "a/b" would nest one folder deeper.
    for (const char* name : {"", "..", "../cache", "a/b", ".hidden", "with space"}) {
        EXPECT_FALSE(m_Cache.Store(name, HashOf(m_V1), m_V1, &m_Error)) << name;
        EXPECT_NE(m_Error.find("not a usable pack name"), std::string::npos) << m_Error;
        EXPECT_FALSE(m_Cache.IsCached(name, HashOf(m_V1)));
        EXPECT_FALSE(m_Cache.Load(name, HashOf(m_V1)));
        EXPECT_FALSE(m_Cache.RemoveAllVersions(name));
    }
    // No refused name may leave even an empty folder behind.
    EXPECT_TRUE(std::filesystem::is_empty(m_Temp / "cache"));
}

TEST_F(PackCacheTest, ACacheWhoseFolderCannotBeMadeIsNotReady) {
    // A regular file cannot have a folder beneath it, so creating the root is bound to fail.
    // Construction still completes, and the failure is told through Ready() and the later calls.
    WriteFile(m_Temp / "blocker", "a file where the folder should be");
    PackCache cache(m_Temp / "blocker" / "cache");
    EXPECT_FALSE(cache.Ready());
    EXPECT_FALSE(cache.Store("texts", HashOf(m_V1), m_V1, &m_Error));
    EXPECT_NE(m_Error.find("not ready"), std::string::npos) << m_Error;
    EXPECT_FALSE(cache.IsCached("texts", HashOf(m_V1)));
    EXPECT_FALSE(cache.Load("texts", HashOf(m_V1)));
}

TEST_F(PackCacheTest, PacksHandedOutOutliveTheCache) {
    std::shared_ptr<AssetPack> pack;
    {
        // The inner scope destroys the cache while the pack it handed out is still held.
        PackCache cache(m_Temp / "short-lived");
        ASSERT_TRUE(cache.Store("texts", HashOf(m_V1), m_V1));
        pack = cache.Load("texts", HashOf(m_V1));
        ASSERT_TRUE(pack);
    }
    EXPECT_EQ(pack->LoadAsset<TextAsset>("Note.txt")->Text(), "first");
    pack->Unload(true);  // its hook finds the cache gone and does nothing
    EXPECT_FALSE(pack->IsLoaded());
}

// ---- The manifest pack ----

TEST_F(PackCacheTest, ManifestListsEachPackWithTheHashItIsCachedUnder) {
    // Just the description is written, with no Click.ogg beside it, and the build is still
    // expected to succeed.
    WriteFile(m_Temp / "sound/Click.ogg.meta", R"({"length":1})");
    // With no name given, the pack is listed under its output file name: out/sound becomes
    // "sound".
    auto sound = PackBuilder::BuildFromFolder(m_Temp / "sound", m_Temp / "out/sound");
    auto texts = PackBuilder::BuildFromFolder(m_Temp / "one", m_Temp / "out/texts");
    ASSERT_TRUE(sound.Ok && texts.Ok);
    auto built = PackBuilder::BuildManifest(m_Temp / "out/AOS", {m_Temp / "out/texts", m_Temp / "out/sound"});
    ASSERT_TRUE(built.Ok) << built.Error;
    EXPECT_EQ(built.Name, "AOS");

    auto manifestBytes = ReadBytes(m_Temp / "out/AOS");
    // Passing built.Hash works because it is the hash of the finished file's bytes; Store would
    // turn down anything else.
    ASSERT_TRUE(m_Cache.Store("AOS", built.Hash, manifestBytes));
    auto manifestPack = m_Cache.Load("AOS", built.Hash, &m_Error);
    ASSERT_TRUE(manifestPack) << m_Error;
    const auto* manifest = manifestPack->Manifest();
    ASSERT_NE(manifest, nullptr);
    // Names come in the order the packs were given to BuildManifest, not sorted.
    EXPECT_EQ(manifest->GetAllPackNames(), (std::vector<std::string>{"texts", "sound"}));
    EXPECT_EQ(manifest->HashOf("texts"), texts.Hash);
    EXPECT_EQ(manifest->HashOf("sound"), sound.Hash);
    EXPECT_EQ(manifest->HashOf("Sound"), std::nullopt);  // names match with case

    // An entry's name and hash are what StoreFile needs as its key, so the manifest alone is
    // enough to fill the cache and later load from it.
    for (const auto& entry : manifest->Entries())
        ASSERT_TRUE(m_Cache.StoreFile(entry.Name, entry.Hash, m_Temp / "out" / entry.Name, &m_Error)) << m_Error;
    EXPECT_TRUE(m_Cache.Load("sound", *manifest->HashOf("sound")));
    EXPECT_EQ(manifest->HashOf("texts"), HashOf(ReadBytes(m_Temp / "out/texts")));
}

TEST_F(PackCacheTest, ManifestRefusesDamagedPacksAndRepeatedNames) {
    // The file names differ, but both packs call themselves "same" inside, and that inner name is
    // the one that must not repeat.
    auto a = PackBuilder::BuildFromFolder(m_Temp / "one", m_Temp / "out/a", {"same", ""});
    auto b = PackBuilder::BuildFromFolder(m_Temp / "two", m_Temp / "out/b", {"same", ""});
    ASSERT_TRUE(a.Ok && b.Ok);
    // Stands in for an earlier manifest; neither failed build below may overwrite it.
    WriteFile(m_Temp / "out/manifest", "previous");
    auto repeated = PackBuilder::BuildManifest(m_Temp / "out/manifest", {m_Temp / "out/a", m_Temp / "out/b"});
    EXPECT_FALSE(repeated.Ok);
    EXPECT_NE(repeated.Error.find("two packs are named 'same'"), std::string::npos) << repeated.Error;

    auto bytes = ReadBytes(m_Temp / "out/a");
    // Cuts the last five bytes off, so the pack can no longer be read whole.
    WriteBytes(m_Temp / "out/a", {bytes.begin(), bytes.end() - 5});
    auto damaged = PackBuilder::BuildManifest(m_Temp / "out/manifest", {m_Temp / "out/a"});
    EXPECT_FALSE(damaged.Ok);
    EXPECT_NE(damaged.Error.find("refused"), std::string::npos) << damaged.Error;
    auto kept = ReadBytes(m_Temp / "out/manifest");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous");
}

TEST_F(PackCacheTest, APackWithoutAnIndexOfPacksIsNoManifest) {
    auto pack = AssetPack::OpenMemory(m_V1, "texts");
    ASSERT_TRUE(pack);
    // Null means an ordinary pack. A manifest built from no packs is different: it has an index,
    // with a count of 0, so callers can tell the two apart.
    EXPECT_EQ(pack->Manifest(), nullptr);
    auto empty = PackBuilder::BuildManifest(m_Temp / "out/empty", {});
    ASSERT_TRUE(empty.Ok) << empty.Error;
    auto manifest = AssetPack::OpenFile(m_Temp / "out/empty");
    ASSERT_TRUE(manifest && manifest->Manifest());
    EXPECT_EQ(manifest->Manifest()->Count(), 0);
}

} // namespace
